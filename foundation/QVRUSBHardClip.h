// The USB hard-clip query (service 11), the twin of the serial one: the
// chosen plotter's interface is opened, its in pipe found among its
// endpoints, the dialect's start strings and a query chosen by the maker
// (the USB vendor ID) are written, and the reply read from the in pipe is
// parsed as the serial query parses it. The four values go to
// QVR_HARDC_1..4 (x1, y1, x2, y2, in the plotter's units).
#pragma once

// Service 11: QVR_errorID := 0, the interface state reset (service 12),
// records 11, runs the query, then service 10 closes the interface; unless
// the request asks to hold it (QVR_holdLink) for the job that follows: then
// the interface stays open and claimed, as a job's is between its panels,
// until that job lets go of it.
extern "C" int QVR_KorvelixService11();

// The query on the interface of slot 0's device. The emulation and device
// words of QVR_Ticket are copied into QVR_jobValues first (the start
// strings and the query follow that emulation, the reply's parser
// QVR_emulationID). The reply is read as it comes, over as many reads as it
// takes, until the parser has all four values; kQVR_USBHardClipSilence
// seconds without a byte and the plotter counts as silent. Emulation 17009
// asks twice ("[[" for the lower-left corner, then "UU" for the upper-right
// one); what the plotter sends after the first answer, until a read brings
// no byte, is dropped before the second question. QVR_errorID: 22007 with the values set; the interface's codes
// (28002, 29002, 22002); 29008 when a start string or the query could not be
// written; 27004 when the plotter did not answer (nothing, or only empty
// packets); 27005 when its answer is not valid (a byte that is no digit
// inside a number, an answer ended without the values); 27006 when its
// answer stopped part way; 29006 when the device went away; the IOKit code
// kIOReturnNotOpen when the in pipe could not be read. Returns 0 or the
// IOKit code of the failure.
extern "C" int QVR_USBreadHardClip();

// Seconds of the bundle's clock a plotter may stay silent before its reply.
constexpr double kQVR_USBHardClipSilence = 10.0;
