// The serial port list (service 3): the ports of the machine as the system's
// port library finds them, after the extra device paths named in the
// environment variable KORVELIX_EXTRA_SERIAL_PORTS (paths separated by
// ':'), so that a pseudo-terminal such as the plotter simulator's can be
// chosen like a real port. An extra path that is no character device is
// left out; a path listed twice is listed once.
#pragma once

#define kQVR_ExtraSerialPortsVariable "KORVELIX_EXTRA_SERIAL_PORTS"

// Records 3 and runs the list. Returns its result.
extern "C" int QVR_KorvelixService3();

// Lists the ports into slots 1..6 of QVR_portNames (the path without a
// leading "/dev/"), QVR_portOutPaths and QVR_portInPaths (the device path,
// both). QVR_errorID 23005 and QVR_portCount 0 when there is none, 22007
// when ports were listed. Six ports at most are listed, in the order found:
// a seventh and any after it are left out (the status line names the first
// of them), so that slot k is always the k-th port and the count never
// exceeds the slots. A path longer than 39 characters or not ASCII ends the
// listing with 23009. Result 0, or 22002 when the system's list could not
// be read.
extern "C" int QVR_SerialgetServices();
