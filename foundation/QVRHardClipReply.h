// The hard-clip replies of the plotters' dialects: the four limits read
// out of the bytes a plotter answered, over a serial line or over USB. The
// bytes come from outside and may be anything; the parsers read no further
// than the length they are given and keep what they have not found.
#pragma once
#include <cstddef>
#include <cstdint>

// The parsers, by the dialect's family. Numbers may carry a leading '-'; a
// number ends at a '.' (its fraction is not read).
enum QVR_HardClipParser {
  kQVR_ParseHPGL,       // x1,y1,x2,y2 and a line end
  kQVR_ParseMutoh,      // values separated by blanks, '%' starts them again
  kQVR_ParseDMPL,       // the values after the reply's fourth comma
  kQVR_ParseGPGLLower,  // x1,y1 and a line end (reply to "[")
  kQVR_ParseGPGLUpper,  // x2,y2 and a line end (reply to "U")
};

// What the bytes received so far make of a reply.
enum QVR_HardClipReplyState {
  kQVR_ReplyIncomplete,  // no values yet: more may come
  kQVR_ReplyFound,       // the values are all there
  // The values are all there and the last byte ended the last number
  // ("0,0,2000,1500;"): the reply is whole unless a digit comes next, which
  // would put that byte inside the number. A reader takes the values once
  // the plotter has sent nothing more for a while.
  kQVR_ReplyWholeIfEnded,
  // A byte that is no digit stands inside a number ("4000?5", "400 00"):
  // the number cannot be told, so the reply is not valid, whatever follows.
  kQVR_ReplyRefused,
};

// Reads `reply` (length bytes, from the first byte) by `parser`; when the
// values are all there (found, or whole if the reply ended), stores them.
// values[4]: x1, y1, x2, y2; the GP-GL parsers fill only their two.
QVR_HardClipReplyState QVR_parseHardClipReply(QVR_HardClipParser parser, const char* reply, size_t length,
                                              double values[4]);

// The USB query's reading of a reply of emulation `emulation` (the
// emulation the reply is read as): the parser of its family, for DM/PL
// from the first "(0" of the reply on.
QVR_HardClipReplyState QVR_parseUSBHardClipReply(int32_t emulation, const char* reply, size_t length,
                                                 double values[4]);

// The code of a query whose plotter fell silent before the values were all
// there (a reply whole if it ended is taken, not given a code), by what it
// had sent (`length` bytes of `reply`): 27004 when it sent
// nothing, 27005 when it ended its answer (a line end) without the values,
// 27006 when its answer stopped part way.
int32_t QVR_hardClipSilenceCode(const char* reply, size_t length);
