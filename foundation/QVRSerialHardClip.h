// The serial hard-clip query (service 7): the plotter is asked, in its own
// dialect, for the limits of the area it can reach, and the four numbers of
// its reply become QVR_HARDC_1..4 (x1, y1, x2, y2, in the plotter's units).
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/QVRHardClipReply.h"

// Service 7: opens the port (or uses the one held open), runs the query and
// closes the port again, unless the request asks to hold it (QVR_holdLink)
// for the job that follows and the query gave the values: then it stays
// open, as a job's port does between its panels, until that job lets go of
// it. The dispatcher has set
// the four values to 0.0 and QVR_errorID to 22007 before. Returns 0, or the
// open's result when no dial-in path is given (27010, nothing to close).
extern "C" int QVR_KorvelixService7();

// The query on the open port: the dialect's query (by QVR_emulationID and
// QVR_queryVariant) is written, then the reply is read as it comes, over as
// many reads as it takes, until the dialect's parser has the four values;
// 14 waits of one second in a row without a byte and the plotter counts as
// silent. Emulation 17009 asks twice ("[" for the lower-left
// corner, then "U" for the upper-right one); what the plotter sends after
// the first answer, until its line is quiet for one wait, is dropped before
// the second question. QVR_errorID: 22007 with the
// values set; 25002 when no port is open or the query could not be written,
// 25001 when the line took no byte; 25003 when the line hung up before the
// answer was whole (the plotter went away); 27004 when the plotter did not
// answer; 27005 when its answer is not valid (a
// byte that is no digit inside a number, or an answer ended without the
// values); 27006 when its answer stopped part way. Result 0.
extern "C" int QVR_SerialreadHardClip();

// Shared with the USB query:
// The serial query of `emulation` for `variant` (";:EF,EC5,ER,Q@" for
// 17008 and variant 0).
const char* QVR_hardClipQuery(int32_t emulation, int32_t variant);
// Stores values[4] into QVR_HARDC_1..4 with QVR_errorID 22007, the console
// lines and the status line of a query that is done.
void QVR_storeHardClip(const double values[4]);
