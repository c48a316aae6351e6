// The serial line of the bundle: opening the chosen port with the request's
// line settings, writing command text, and closing the port again, on POSIX
// terminal I/O. The bundle holds at most one port open, and only a
// descriptor it opened itself: QVR_serialPort in the record mirrors it for
// the caller and is never taken as a descriptor to write to or close.
// Every routine works on the record being served
// (gQVR_FoundationStruct.Answer).
#pragma once
#include <cstddef>

// How long the line may take no byte (a plotter holding XOFF, a full
// buffer, a drain that does not end) before the write counts as stuck, in
// seconds of the bundle's clock.
constexpr double kQVR_LineStallSeconds = 60.0;

// Service 4 (not dispatched): records 4 and opens the port.
int QVR_KorvelixService4();
// Service 5: records 4, opens the port (an open port on the same path with
// the same settings is used again), then records 5 when it opened cleanly
// and writes the command text. The port stays open. Returns the last
// routine's result.
int QVR_KorvelixService5();
// Records 6 and closes the port when one is open; QVR_errorID stays as the
// work before left it. Used at the end of services 7 and 17.
int QVR_KorvelixService6();

// Opens the port whose dial-in path stands in slot 0 of QVR_portInPaths and
// sets the line up from the request's settings. Result -1 with 27010 when no
// path is given, -1 with 23009 when the path does not fit 255 ASCII
// characters; otherwise 0 with the outcome in QVR_errorID (22007 and the
// descriptor in QVR_serialPort, or 24001 after 11 failed attempts one
// second apart, at once for a path that is no character device; 24003 at
// once when another program uses the port: the bundle takes it for
// exclusive use and locks it while it is open; 24005 or
// 24006 when the line could not be set up, the port then closed). For
// emulation 17008 the start string ";:" follows a new open.
int QVR_SerialopenPort();

// Writes the command text (up to its terminator, at most 255 characters)
// and waits for the line to drain. Result 0; QVR_errorID 22007, or 25002
// when no port is open or a write failed, 25001 when the line took no byte
// for kQVR_LineStallSeconds. After a failed write the port is closed at once
// (what it still held is dropped), so that the next request opens it anew.
int QVR_SerialwritePlotter();

// Waits (bounded) for the output to drain, pauses 2 seconds, gives up
// exclusive use and closes the port; QVR_serialPort := -1. QVR_errorID is
// not changed. Result 0.
int QVR_SerialclosePort();

// True while the bundle holds a port open; its descriptor, or -1.
bool QVR_SerialisOpen();
int QVR_SerialopenDescriptor();

// The last dial-in path converted for an open (ASCII, zero-terminated).
extern char gQVR_bsdPath[256];
