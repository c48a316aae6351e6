// Plot-file streaming (service 17): the job ticket is read, the plot file it
// names is checked, the link is opened and the file is sent piece by piece
// through the command text of the record. A piece ends where the next one
// can start (in front of a pen-down command, after the dialect's
// terminator), so the plotter never gets half a command from one write;
// every byte of the file is sent once, in order.
#pragma once
#include <cstddef>
#include <cstdint>

// Service 17. The ticket and the plot file are checked before anything is
// sent. Serial output (method 2): the port is opened and the file streamed.
// Any other method is USB: the chosen device is set up (service 8), its
// interface opened, the dialect's start strings and the file streamed. A
// job of several panels holds its link from the first panel to the last:
// the port or interface stays open after a panel that was sent whole, a
// later panel's request finds it open and uses it (starting with the start
// strings a new open would send), and the job lets go of it with service 6
// (serial) or 10 (USB); a stream that failed closes it at once. The
// outcome is in QVR_errorID: 22007
// when every byte was written (and, on a serial line, drained); the
// ticket's codes (37001, 37003, 37004); 38000, 38001 or 38004 when the plot
// file cannot be opened or read; 23009 when it holds a NUL or a byte above
// 127; the codes of the link's open and writes (a failed or stuck write ends
// the stream at once). Returns 0 or the failing system code.
extern "C" int QVR_KorvelixService17();

// Service 19: the link of a device job taken before the job's first
// question, so that a job that cannot have its plotter is told so before
// the user is asked to load the media. Nothing is sent: no start string, no
// byte. Serial output (method 2): the port opened and taken for the job as
// service 17 opens it (an open port on the same path with the same
// settings is kept); any other method: the chosen device set up (service
// 8) and its interface opened, unless the job holds it already. The link
// stays open for service 17, which then sends the start strings before the
// first panel as on a link just opened; the job lets go of it as of any
// link it held (service 6 or 10). The outcome is in QVR_errorID: 22007, or
// the codes of the serial open (24003: another program uses the port), of
// service 8 and of the interface's open (29002, its status line naming
// IOKit's exclusive access: another program holds the plotter). Returns 0
// or the failing system code.
extern "C" int QVR_KorvelixService19();

// Writes the command text by output method: 2 through the serial line, 1
// through the USB interface; any other method writes nothing. Returns the
// writer's result (0 for none).
extern "C" int QVR_writePlotter();

// Prints a piece of a plot file on the console as plain text.
extern "C" void QVR_show(const char* text);

// The length of the piece to send from a chunk of `length` bytes (more of
// the file follows it) of emulation `emulation` whose commands end with
// `terminator`: up to the pen-down command in front of the chunk's last
// terminator, by the dialect's rule. A chunk where no such command lies far
// enough in gives the piece up to its last terminator, else the whole
// chunk; the result is never 0 for a chunk that is not empty.
size_t QVR_cutPiece(int32_t emulation, const char* chunk, size_t length, const char* terminator,
                    size_t terminatorLength);
