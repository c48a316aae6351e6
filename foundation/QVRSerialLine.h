// The serial line of the bundle: opening the chosen port with the request's
// line settings, writing command text, and closing the port again, on POSIX
// terminal I/O. The bundle holds at most one port open, and only a
// descriptor it opened itself: QVR_serialPort in the record mirrors it for
// the caller and is never taken as a descriptor to write to or close.
// Every routine works on the record being served
// (gQVR_FoundationStruct.Answer).
#pragma once
#include <termios.h>

#include <cstddef>

// How long the line may take no byte (a plotter holding XOFF, a full
// buffer, a drain that does not end) before the write counts as stuck, in
// seconds of the bundle's clock.
constexpr double kQVR_LineStallSeconds = 60.0;

// Service 4 (not dispatched): records 4 and opens the port.
extern "C" int QVR_KorvelixService4();
// Service 5: records 4, opens the port (an open port on the same path with
// the same settings is used again), then records 5 when it opened cleanly
// and writes the command text. The port stays open. Returns the last
// routine's result.
extern "C" int QVR_KorvelixService5();
// Service 6: records 6 and closes the port when one is open (as
// QVR_SerialcloseNoticingHangUp). The close of a port that direct output
// (service 5) or a job of several panels (service 17) held open; also run
// at the end of a stream that failed. QVR_errorID stays as the work before
// left it, except that 22007 becomes 25003 when the line hung up before
// the port was let go: the plotter went away, and what it received of the
// bytes the line took cannot be told.
extern "C" int QVR_KorvelixService6();
// Records 6 and closes the port, QVR_errorID unchanged whatever the line
// says: the close at the end of the hard-clip query, whose own outcome
// stands. Result 0.
int QVR_SerialcloseAsService6();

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
extern "C" int QVR_SerialopenPort();
// QVR_SerialopenPort without the start string: the port is taken for the
// job and nothing is written to it.
int QVR_SerialtakePort();

// Writes the command text (up to its terminator, at most 255 characters)
// and waits for the line to drain. Result 0; QVR_errorID 22007, or 25002
// when no port is open or a write failed, 25001 when the line took no byte
// for kQVR_LineStallSeconds, 25003 when the line hung up (during the write
// or by the end of the drain), 25004 when a stop at once was asked while it
// waited for the line (QVR_clockStopAsked). After a failed write the port
// is closed at once (what it still held is dropped), so that the next
// request opens it anew.
extern "C" int QVR_SerialwritePlotter();

// Waits (bounded) for the output to drain, pauses 2 seconds, gives up
// exclusive use and closes the port; QVR_serialPort := -1. QVR_errorID is
// not changed. Result 0.
extern "C" int QVR_SerialclosePort();
// QVR_SerialclosePort, telling whether the line was still up after the
// drain and the pause (false: it hung up, the plotter went away before the
// port was let go). True when no port was open.
bool QVR_SerialcloseNoticingHangUp();

// True while the bundle holds a port open; its descriptor, or -1.
bool QVR_SerialisOpen();
// True when the open port's line hung up: the plotter went away. Looks
// without waiting; false when no port is open.
bool QVR_SerialhungUp();
int QVR_SerialopenDescriptor();
// How many times a port was opened since the bundle was loaded: a request
// tells by it whether QVR_SerialopenPort opened the port or found it open.
unsigned QVR_SerialopenCount();

// The last dial-in path converted for an open (ASCII, zero-terminated).
extern "C" char gQVR_bsdPath[256];
// The attributes the port had when it was opened, and those being built.
extern "C" termios gOriginalTTYAttrs;
extern "C" termios gQVR_Termios;

// ---- Operations no service uses ------------------------------------------------
// Each works on the line the bundle holds open (never on a descriptor
// taken from the record), on gQVR_bsdPath or on gQVR_Termios. An open
// takes the port for the bundle as QVR_SerialopenPort does: exclusive use
// and the lock, 24003 when another program uses it; a line already open is
// closed first. Results: 0, or -1 with QVR_errorID telling why.

// Opens gQVR_bsdPath read-write and blocking, with the request's line
// settings noted but not applied; 24001 when it does not open.
extern "C" int QVR_Serialopen_std();
// Opens gQVR_bsdPath read-write for appending and sets the line up
// (QVR_Serialsetc_cflag); 24001 when it does not open.
extern "C" int QVR_Serialopen_Keyspan2Read();
// The open with retries and the line set-up that QVR_SerialopenPort runs.
extern "C" int QVR_Serialopen_Keyspan2Write();
// The line set-up on the open line from the request's settings.
extern "C" int QVR_Serialsetc_cflag();
// Reads the open line's attributes into gOriginalTTYAttrs and copies them
// into gQVR_Termios; 24005 when they cannot be read.
extern "C" int QVR_SerialgetgOriginalTTYAttrs();
// The single steps of the set-up on gQVR_Termios, from the request: the
// speed (QVR_SerialspeedOf), the character size (cleared first), parity,
// stop bits and flow control (flags only added).
extern "C" int QVR_SerialsetBaudrate();
extern "C" int QVR_SerialsetDatabits();
extern "C" int QVR_SerialsetParity();
extern "C" int QVR_SerialsetStopbits();
extern "C" int QVR_SerialsetFlowControl();
// The start string of the request's emulation on the open line (";:" for
// 17008); 25002 when it could not be written or no line is open.
extern "C" int QVR_Serial_initPlotter();
// Asks for, or gives up, exclusive use of the open line: 24003, 24012 when
// refused (or no line is open). The lock stays as long as the line.
extern "C" int QVR_Serialset_OpenExclusive();
extern "C" int QVR_Serialset_OpenAuthorised();
// Raise or drop DTR on the open line; -1 when the line refuses it.
extern "C" int QVR_SerialsetDTR();
extern "C" int QVR_SerialclearDTR();
// The modem-line word of the open line; when it cannot be read, the
// starting word: DTR, RTS, CTS and DSR set (QVR_SerialgetCurrentHandshake,
// which also leaves a status line), DTR (QVR_SerialgetDTR), the carrier
// (QVR_SerialgetDCD).
extern "C" int QVR_SerialgetCurrentHandshake();
extern "C" int QVR_SerialgetDTR();
extern "C" int QVR_SerialgetDCD();
// Waits until CTS is up, at most kQVR_CTSWaitSeconds of the bundle's
// clock; returns the last word read (0 when none could be).
constexpr double kQVR_CTSWaitSeconds = 10.0;
extern "C" int QVR_SerialgetCTS();
// Hangs the plotter's line up: opens gQVR_bsdPath, applies speed 0 at
// once, waits a second and gives the line its attributes back, closes.
// -1 when the port does not open or takes no attributes.
extern "C" int QVR_Serial_forcePlotterHangUp();
