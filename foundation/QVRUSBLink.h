// The bundle's one door to USB: libusb-1.0 behind the few calls the USB
// layer makes, in that layer's own terms: devices by vendor, product and
// location ID, the one interface a plotter is driven through, pipes by
// endpoint address, and IOKit return codes. libusb's results are turned into
// those codes here, in one table, and nowhere else; no other unit of the
// bundle includes libusb. Every console line goes through the bundle's log.
//
// A libusb context exists only while it is used: a listing opens and closes
// one, and an open device keeps one until it is closed. So every listing
// sees the devices connected at that moment.
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/QVRIOKitErrors.h"

// ---- Codes and locations -------------------------------------------------------

// The IOKit return code for a libusb result: 0 for success, a code of the
// IOKit error texts for every libusb error (kIOReturnError for one that
// libusb may add later).
IOReturn QVR_usbIOReturn(int libusbResult);

// The answer of every call that needs the USB system when libusb cannot
// start (no USB device file system, as in many containers).
constexpr IOReturn kQVR_USBNoSystem = kIOReturnNotReady;

// Deepest port path a location ID can hold; the same below a root port
// above 15; the highest port a nibble holds.
enum { kQVR_USBMaxTiers = 6, kQVR_USBMaxWideTiers = 4, kQVR_USBMaxNibble = 15 };

// The location ID of a device on bus `bus` reached through the port numbers
// `ports[0..depth-1]`, from the root hub down: the bus number in the top
// byte, then one nibble per port, the first port in the highest nibble
// (bus 3, ports 2 then 4: 0x03240000). A root port above 15 (root hubs of
// many ports) is written after a nibble 0, in a byte of its own, and the
// ports below it in a nibble each (bus 3, ports 18 then 4: 0x03012400):
// no path of the first form starts with a nibble 0, so the two never meet.
// 0 when the path cannot be written either way (no bus, a port of 0, a port
// above 15 below the root, more than kQVR_USBMaxTiers ports, or more than
// kQVR_USBMaxWideTiers below a root port above 15), as 0 is no location.
uint32_t QVR_usbLocationID(uint8_t bus, const uint8_t* ports, int depth);

// ---- Listing -------------------------------------------------------------------

// One connected device: what a device slot of the record keeps of it.
struct QVR_USBFound {
  uint16_t idVendor;
  uint16_t idProduct;
  uint32_t locationID;
  uint8_t bNumConfigurations;
};

// Lists the connected devices of `vendor` and `product` in the order of
// their location IDs, the first `capacity` of them into `found`; *count :=
// how many were kept. A device whose location cannot be written as a
// location ID is left out (with a console line) and counted in *leftOut
// (may be null). Returns 0, or kQVR_USBNoSystem (*count 0).
IOReturn QVR_usbListDevices(uint16_t vendor, uint16_t product, QVR_USBFound* found, int capacity, int* count,
                            int* leftOut = nullptr);

// ---- One device ----------------------------------------------------------------

// An open device, and the interface claimed on it. Owned by its opener until
// QVR_usbClose.
struct QVR_USBLink;

// Opens the device at `locationID`, when it is of `vendor` and `product`
// (0 for either: any). kIOReturnNotFound when no such device is there;
// kQVR_USBNoSystem; the mapped libusb code when it cannot be opened
// (kIOReturnNotPrivileged for a device the user may not use).
IOReturn QVR_usbOpen(uint32_t locationID, uint16_t vendor, uint16_t product, QVR_USBLink** link);

// The location ID `link` was opened at; 0 for null.
uint32_t QVR_usbLocationOf(const QVR_USBLink* link);

// Closes a device: the interface is given back (and the system's driver
// attached again, if one was detached), the device closed, `link` freed.
// Null is allowed.
void QVR_usbClose(QVR_USBLink* link);

// Makes each configuration of the device, from the first to the last, the
// active one, unless it already is; one second of the bundle's clock passes
// after each change. A device of one configuration that is already
// configured is not touched. Returns 0 or the code of the refusal
// (kIOReturnExclusiveAccess while another driver or program holds an
// interface).
IOReturn QVR_usbSetConfigurations(QVR_USBLink* link);

// Claims the first interface of the active configuration, detaching the
// system's driver from it for as long as it is held.
// kIOReturnExclusiveAccess when another program holds it.
IOReturn QVR_usbClaimInterface(QVR_USBLink* link);

// Chooses alternate setting `setting` of the claimed interface.
IOReturn QVR_usbSetAlternate(QVR_USBLink* link, uint8_t setting);

// The pipes (endpoints) of the claimed interface in its current setting.
enum QVR_USBPipeType { kQVR_PipeControl = 0, kQVR_PipeIsochronous = 1, kQVR_PipeBulk = 2, kQVR_PipeInterrupt = 3 };
struct QVR_USBPipe {
  uint8_t address;  // endpoint number, 0x80 set for an IN pipe
  uint8_t type;     // QVR_USBPipeType
  uint16_t maxPacketSize;
};
// Copies at most `capacity` pipes, in the interface's order; returns how
// many the interface has (0 without a claimed interface).
int QVR_usbPipes(const QVR_USBLink* link, QVR_USBPipe* pipes, int capacity);

// Clears a stall of the pipe `address`, on the host and on the device.
IOReturn QVR_usbClearStall(QVR_USBLink* link, uint8_t address);

// Asks the device for the status of the pipe `address` (the standard
// GET_STATUS request to its endpoint). kIOReturnSuccess when it runs,
// kIOUSBPipeStalled when its halt bit is set, else the failure's code
// (kIOReturnNotOpen without a claimed interface).
IOReturn QVR_usbPipeStatus(QVR_USBLink* link, uint8_t address);

// Moves `length` bytes through the bulk or interrupt pipe `address` (out of
// `data` for an OUT pipe, into it for an IN pipe), waiting at most `seconds`
// of the bundle's clock. *done := the bytes moved, also when the transfer
// failed or timed out part way. kIOReturnNotFound for a pipe the interface
// does not have; a stall answers kIOReturnDeviceError.
IOReturn QVR_usbTransfer(QVR_USBLink* link, uint8_t address, unsigned char* data, size_t length, size_t* done,
                         double seconds);
