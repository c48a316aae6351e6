// The job ticket reader: before a spooled plot file is sent, the XML
// property list that the plug-in wrote beside it is read into the
// QVR_jobValues block of the request's QVR_Ticket, where the stream finds
// the plot file, its terminator, the emulation, the tool strings and the
// chunk size.
#pragma once
#include <cstddef>
#include <cstdint>

#include "plugin/core/QVR_KorvelixStruct.h"

// Largest ticket read; a larger file is no ticket of this system.
constexpr int64_t kQVR_MaxTicketBytes = 1 << 20;

// Reads the ticket file of entry 7 (kQVR_ENTRY_TICKET_FILE) and copies the
// plot file's reference of entry 9 into the block. Keys that are missing
// keep their presets; a key whose value has the wrong type makes the ticket
// invalid. The read size follows the emulation (64; 255 for 17008 and 17032;
// 16 for 17022 and 17037). Returns 0 or the failing file-system code, with
// QVR_errorID 22007 after a complete read; 37001 when the ticket cannot be
// read, is larger than kQVR_MaxTicketBytes, is no dictionary or holds a
// value of the wrong type; 37003 when it names no plot-file terminator (or
// one that is not ASCII); 37004 when emulation 17008 with tools lacks one of
// its eight tool strings. The strings stored in the block are kept by the
// bundle for as long as it is loaded.
extern "C" int QVR_readJobFile();

// The reading of the ticket's bytes (an XML property list of `size` bytes)
// into `v`, whose presets the caller has set. Returns the code the ticket
// gives: 22007, 37001, 37003 or 37004, as QVR_readJobFile.
int32_t QVR_readJobTicketXML(const UInt8* bytes, size_t size, QVR_jobValues& v);
