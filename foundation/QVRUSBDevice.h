// The USB layer of the bundle: the list of connected plotters of the wanted
// make and model (service 2), the set-up of the chosen device (service 8),
// the interface that the plot-file stream and the USB hard-clip query write
// through and read from, the pipes chosen by maker, command writes
// (service 9) and the close (service 10). A device is named by its vendor
// and product ID (which make and model) and by its location ID (which
// socket); slot 0 of the record's QVR_USBDevices is the wanted one, slots
// 1..6 the ones found. Devices are reached through the mapping unit
// QVRUSBLink; every routine works on the record being served.
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/QVRUSBLink.h"

// The interface of the chosen device while one is held, else null. The
// interface look-up finds it (the device open, the interface not yet
// claimed), its users open it, QVR_USBclose_Plotterinterface closes it. It
// outlives the request that found it.
extern "C" QVR_USBLink* gQVR_interfaceInterface;

// How long the out pipe may take no byte (a plotter whose buffer is full)
// before a write counts as stuck, in seconds of the bundle's clock, counted
// from the last byte it took; and the longest single transfer of a write.
constexpr double kQVR_USBStallSeconds = 60.0;
constexpr double kQVR_USBTransferSlice = 1.0;

// ---- Services ------------------------------------------------------------------

// Service 2: records 2, lists and selects (QVR_USB_initPlotterList).
extern "C" int QVR_KorvelixService2();
// Service 8: records 2, lists and selects, then sets the chosen device up.
// When slot 0 named a location and no listed device is there, nothing is
// set up: 28022. A failed listing: QVR_USB_InterfaceisOpen 0, count 0.
extern "C" int QVR_KorvelixService8();
// Service 9: records 9; when no interface is open, looks it up and opens
// it (and chooses the pipes); writes the command text; closes the
// interface.
extern "C" int QVR_KorvelixService9();
// Service 10: records 10, turns 29005 into 22007, closes the interface.
extern "C" int QVR_KorvelixService10();
// Records 12 and resets the interface state (QVR_USB_initInterfaceList).
extern "C" int QVR_KorvelixService12();

// ---- Listing and selection ---------------------------------------------------------

// QVR_errorID := 22007, lists, and selects when the listing found devices;
// otherwise slot 1 counts as empty. Returns the listing's result.
extern "C" int QVR_USB_initPlotterList();
// Lists the connected devices of slot 0's vendor and product into slots
// 1..6, in the order of their location IDs (slots left over are emptied);
// QVR_portCount := how many. QVR_errorID: 22007 when one was found, 28022
// when none, 22002 when the USB system could not be reached (its code is
// returned). Returns 0 otherwise.
extern "C" int QVR_USB_getPlotterList();
// Copies the chosen device into slot 0. The device at slot 0's location is
// chosen when it is listed (QVR_portNumber := its slot), so that a list in
// another order never swaps plotters; else the slot QVR_portNumber is
// (an empty slot 2..6 falls back to 1; 0, a negative or a choice above 6
// copies slot 1). 22005 when slot 1 is empty, else 22007. Returns 0.
extern "C" int QVR_loadUSBDEVICE_0_values();

// ---- Device and interface ------------------------------------------------------------

// Opens the device at slot 0's location and makes its configurations active
// (QVR_usbSetConfigurations), then closes it again. While another driver or
// program holds it, up to 60 more attempts follow, one second apart; any
// other refusal gives up. QVR_errorID: 22007 (QVR_USB_DeviceisOpen 0),
// 28004 when it could not be opened or set up, 28022 when it is not there,
// 22002 when the USB system could not be reached. Returns 0 or the code.
extern "C" int QVR_USB_getCustomergQVR_deviceInterface();
// Finds the device at slot 0's location (of slot 0's vendor and product)
// and keeps it open in gQVR_interfaceInterface (an interface held before is
// closed first). QVR_errorID: 22007; 28002 when it is not there; 22002
// when the USB system could not be reached. Returns 0 or the code.
extern "C" int QVR_USB_getCustomergQVR_interfaceInterface();
// Opens the interface for the stream, the hard-clip query and service 9:
// when none is open it is looked up first; then claimed. Refused for
// exclusive access: 29002 at once; refused otherwise: up to 20 more
// attempts one second apart, then 29002 (a device that went away ends at
// once). Vendor 2933 then gets alternate setting 1. On success
// QVR_USB_InterfaceisOpen 1 and 22007; on failure the interface is closed
// and null. Returns 0 or the code of the failure.
int QVR_USBopenPlotterInterface();
// Closes and releases the interface when one is held; QVR_USB_InterfaceisOpen
// := 0. Returns 0.
extern "C" int QVR_USBclose_Plotterinterface();

// Whether the caller holds the chosen plotter's interface open from an
// earlier request (its last panel, its hard-clip query, or taking it before
// its first question): only the chosen plotter's interface is the caller's.
bool QVR_USBholdsChosenInterface();
// QVR_errorID := 22007, QVR_portCount := 0, QVR_USB_InterfaceisOpen := 0.
// Returns 0.
extern "C" int QVR_USB_initInterfaceList();

// ---- Pipes and writes --------------------------------------------------------------

// The pipes of QVR_jobValues by slot 0's USB vendor ID (USB output only):
// 2933 (device 20595..20597: out 1, in 2; others out 2, in 2); 17022 and
// 17037, vendor IDs that merely equal two language numbers (out 2, in 129);
// 3120 and 2463 (out 2, in 1); any other (out 1, in 2).
// Returns 0.
extern "C" int QVR_USBloadQVR_pipe_inANDout();
// The endpoint address that pipe number `pipe` (an endpoint number, or a
// whole address with 0x80 for IN) names on the open interface for the
// direction `in`. A pipe the interface lacks in that direction (or that
// is neither bulk nor interrupt) gives way to the interface's first bulk
// pipe of that direction (its first interrupt pipe, when it has no bulk
// one), so the table can never write into a wrong pipe. 0 when the
// interface has none.
uint8_t QVR_USBpipeAddress(uint8_t pipe, bool in);

// The console lines of a write, by the service that writes (null: none):
// after each attempt that ended, with its IOKit code; and for a failed
// attempt, before its IOKit text, with the out pipe.
struct QVR_USBWriteLines {
  const char* attemptEnded;
  const char* notWritten;
};
// The lines of the shared writer (service 9, the stream), and those of the
// hard-clip query's writes (service 11).
extern const QVR_USBWriteLines kQVR_S9WriteLines;
extern const QVR_USBWriteLines kQVR_S11WriteLines;

// Writes `length` bytes to the out pipe of QVR_jobValues. A transfer that
// stops part way is resumed from where it stopped; a stall is cleared once,
// then ends the write; a pipe that takes no byte for kQVR_USBStallSeconds
// after the last one it took (kIOReturnTimeout) and a device that went away
// end it at once, as does a stop at once asked (kIOReturnAborted,
// QVR_clockStopAsked); other failures are tried up to `attempts` times. Each
// failure is logged with its IOKit text, after `lines`. Returns 0 when every
// byte was written, else the IOKit code of the last failure.
IOReturn QVR_USBwriteBytes(const char* bytes, size_t length, int attempts,
                           const QVR_USBWriteLines& lines = kQVR_S9WriteLines);
// Writes the command text (up to its terminator) through
// QVR_USBwriteBytes with 6 attempts. QVR_errorID 22007 and result 0, or
// 29008 (25004 for a stop at once) and the code QVR_logIOError returned for
// the last failure.
extern "C" int QVR_USBwritePlotter();
// QVR_USBwritePlotter with the console lines of another service.
int QVR_USBwriteCommandText(const QVR_USBWriteLines& lines);
// Who sends the start strings, for their console lines: the plot-file
// stream ([S18] lines) or the hard-clip query ([S11] lines, and the in
// pipe's status read and printed before "IN;").
enum QVR_StartStringsSender { kQVR_StartForStream, kQVR_StartForHardClip };
// The start strings of the dialect `emulation` over USB: "IN;" once
// (17002), ";:ECN,EF,P0,A,U,U0,0,K," twice (17008). False with 29008 when
// one could not be written.
bool QVR_USBsendStartStrings(int32_t emulation, QVR_StartStringsSender sender);
// Reads the status of the pipe `address` and prints it on the console
// (kIOReturnSuccess, kIOReturnNoDevice, kIOReturnNotOpen or
// kIOUSBPipeStalled; other results print nothing).
void QVR_USBprintPipeStatus(uint8_t address);

// ---- Not used by a service ---------------------------------------------------------

// Returns 0.
extern "C" int QVR_USB_moveToolHead();
// With QVR_errorID 22007: chooses the first listed slot at slot 0's
// location, else slot 1 when it has a location (28008 and choice 0 when
// none). Otherwise clears slot 0 and copies the chosen slot into it as the
// selection does. Returns 0.
extern "C" int QVR_USB_initPlotterDeviceInterface();
