// The USB mapping unit on libusb-1.0: the error table, location IDs, the
// context kept while it is used, listing, and one device with its interface.
#include "foundation/QVRUSBLink.h"

#include <libusb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "foundation/QVRFoundationClock.h"
#include "foundation/QVRFoundationLog.h"

namespace {

// ---- The error table -------------------------------------------------------------

struct QVR_USBErrorRow {
  int libusb;
  IOReturn iokit;
};

// QVR_usbIOReturn scans these rows from the top and returns the first match, so a libusb code
// belongs in one row. A code without a row comes out as kIOReturnError.
const QVR_USBErrorRow kQVR_USBErrors[] = {
    // libusb                      IOKit
    {LIBUSB_SUCCESS,               kIOReturnSuccess},
    {LIBUSB_ERROR_IO,              kIOReturnIOError},
    {LIBUSB_ERROR_INVALID_PARAM,   kIOReturnBadArgument},
    {LIBUSB_ERROR_ACCESS,          kIOReturnNotPrivileged},
    {LIBUSB_ERROR_NO_DEVICE,       kIOReturnNoDevice},
    {LIBUSB_ERROR_NOT_FOUND,       kIOReturnNotFound},
    {LIBUSB_ERROR_BUSY,            kIOReturnExclusiveAccess},
    {LIBUSB_ERROR_TIMEOUT,         kIOReturnTimeout},
    {LIBUSB_ERROR_OVERFLOW,        kIOReturnOverrun},
    {LIBUSB_ERROR_PIPE,            kIOReturnDeviceError},  // a stalled pipe
    {LIBUSB_ERROR_INTERRUPTED,     kIOReturnAborted},
    {LIBUSB_ERROR_NO_MEM,          kIOReturnNoMemory},
    {LIBUSB_ERROR_NOT_SUPPORTED,   kIOReturnUnsupported},
    {LIBUSB_ERROR_OTHER,           kIOReturnError},
};

// Prints a failed libusb call and returns its code.
IOReturn failed(const char* function, const char* call, int result) {
  // The log line carries libusb's own error name, because the mapping on the next line can lose
  // it: an unlisted code and LIBUSB_ERROR_OTHER both become kIOReturnError.
  QVR_log("[%s] %s: %s\n", function, call, libusb_error_name(result));
  return QVR_usbIOReturn(result);
}

// ---- The context ---------------------------------------------------------------------

libusb_context* gContext = nullptr;
// Counts the listing in progress and the open links that share gContext. gContext is non-null
// exactly while this is above 0, outside the two functions that change it.
int gContextUsers = 0;

// A context for `function`, made when it is the first user.
IOReturn useContext(const char* function) {
  // A failed start leaves the count at 0, so a caller that gets an error must not call
  // leaveContext. After a success it owes exactly one such call: QVR_usbListDevices makes it
  // itself, while a successful QVR_usbOpen leaves it to QVR_usbClose.
  if (gContextUsers == 0) {
    const int r = libusb_init(&gContext);
    if (r < 0) {
      gContext = nullptr;
      failed(function, "libusb_init", r);
      return kQVR_USBNoSystem;
    }
  }
  ++gContextUsers;
  return kIOReturnSuccess;
}

void leaveContext() {
  // While other users remain, the context stays up. A listing made with a device open therefore
  // takes the count from 1 to 2 and back, and the open handle keeps its context.
  if (--gContextUsers > 0) return;
  libusb_exit(gContext);
  gContext = nullptr;
  gContextUsers = 0;
}

// The location ID of a listed device; 0 when it has none.
uint32_t locationOf(libusb_device* device) {
  // Eight entries are more than a location ID can hold, so a path of seven or eight ports is still
  // read in full and then refused by QVR_usbLocationID. A negative result from libusb ends as 0 as
  // well.
  uint8_t ports[8];
  const int depth = libusb_get_port_numbers(device, ports, sizeof ports);
  if (depth < 0) return 0;
  return QVR_usbLocationID(libusb_get_bus_number(device), ports, depth);
}

// The connected devices, for as long as the object lives.
class DeviceList {
 public:
  DeviceList() {
    const ssize_t n = libusb_get_device_list(gContext, &list_);
    // A failed listing becomes an empty range: with a null list and a count of 0, begin() equals
    // end() and the loops over it do not run.
    count_ = n < 0 ? 0 : n;
    if (n < 0) list_ = nullptr;
  }
  ~DeviceList() {
    // The 1 also drops the list's reference on each device. A device needed after this point must
    // be held by something else, as an open handle does.
    if (list_) libusb_free_device_list(list_, 1);
  }
  // A copy would free the same list twice.
  DeviceList(const DeviceList&) = delete;
  DeviceList& operator=(const DeviceList&) = delete;
  libusb_device** begin() const { return list_; }
  libusb_device** end() const { return list_ + count_; }

 private:
  libusb_device** list_ = nullptr;
  ssize_t count_ = 0;
};

// Size of the pipe table in a link. loadPipes stops when it is full, and QVR_usbTransfer refuses
// an endpoint that did not get in.
enum { kMaxPipes = 32 };
// How long a standard request to the device may take.
constexpr double kQVR_USBControlSeconds = 5.0;

}  // namespace

// Made by QVR_usbOpen and deleted by QVR_usbClose; in between it accounts for one use of the
// context. The interface number and alternate setting select the descriptor that loadPipes reads,
// so both must be current before the pipe table is rebuilt.
struct QVR_USBLink {
  libusb_device_handle* handle = nullptr;
  libusb_device* device = nullptr;  // kept by the handle
  uint32_t locationID = 0;
  int interfaceNumber = -1;         // the claimed interface; -1: none
  uint8_t alternate = 0;
  int pipeCount = 0;
  QVR_USBPipe pipes[kMaxPipes] = {};
};

namespace {

// Reads the pipes of the claimed interface in its current setting.
void loadPipes(QVR_USBLink* link) {
  // Emptied first, so that a descriptor that cannot be read leaves no pipes of an earlier setting
  // behind. The interface then stays claimed, but QVR_usbTransfer answers kIOReturnNotFound for
  // it.
  link->pipeCount = 0;
  libusb_config_descriptor* config = nullptr;
  if (libusb_get_active_config_descriptor(link->device, &config) != 0) return;
  for (int i = 0; i < config->bNumInterfaces; ++i) {
    const libusb_interface& interface = config->interface[i];
    for (int s = 0; s < interface.num_altsetting; ++s) {
      const libusb_interface_descriptor& d = interface.altsetting[s];
      // One interface number appears once per alternate setting, often with different endpoints,
      // so both values have to match.
      if (d.bInterfaceNumber != link->interfaceNumber || d.bAlternateSetting != link->alternate) continue;
      for (int e = 0; e < d.bNumEndpoints && link->pipeCount < kMaxPipes; ++e) {
        const libusb_endpoint_descriptor& ep = d.endpoint[e];
        // The low two bits of bmAttributes are the transfer type and match QVR_USBPipeType: an
        // attribute byte of 0x02 gives kQVR_PipeBulk. The higher bits are masked off because they
        // would spoil the comparison in QVR_usbTransfer.
        link->pipes[link->pipeCount++] = {ep.bEndpointAddress, (uint8_t)(ep.bmAttributes & 3), ep.wMaxPacketSize};
      }
    }
  }
  libusb_free_config_descriptor(config);
}

const QVR_USBPipe* pipeOf(const QVR_USBLink* link, uint8_t address) {
  for (int k = 0; k < link->pipeCount; ++k)
    if (link->pipes[k].address == address) return &link->pipes[k];
  return nullptr;
}

// A time-out in milliseconds for libusb, where 0 would mean no time-out.
unsigned int timeoutOf(double seconds) {
  // Rounding up keeps a short wait from being cut: 0.0125 real seconds are 12.5 ms and become 13.
  const double ms = std::ceil(QVR_clockRealSeconds(seconds) * 1000.0);
  // Written as a negation so that NaN, which fails every comparison, also ends as 1 ms, together
  // with zero and negative times.
  if (!(ms >= 1)) return 1;
  return ms > (double)UINT_MAX ? UINT_MAX : (unsigned int)ms;
}

}  // namespace

IOReturn QVR_usbIOReturn(int libusbResult) {
  for (const QVR_USBErrorRow& row : kQVR_USBErrors)
    if (row.libusb == libusbResult) return row.iokit;
  return kIOReturnError;
}

uint32_t QVR_usbLocationID(uint8_t bus, const uint8_t* ports, int depth) {
  // The depth is checked before the ports are read, so the shifts below never go under 0. A depth
  // of 0 is valid and gives the bus alone: bus 3 becomes 0x03000000.
  if (bus == 0 || depth < 0 || depth > kQVR_USBMaxTiers) return 0;
  for (int k = 0; k < depth; ++k)
    if (ports[k] == 0) return 0;
  uint32_t location = (uint32_t)bus << 24;
  if (depth > 0 && ports[0] > kQVR_USBMaxNibble) {
    // A root hub of many ports: a nibble 0 first, which no port path of
    // the one-nibble form starts with, then the root port in a byte and
    // the ports below it in a nibble each.
    if (depth > kQVR_USBMaxWideTiers) return 0;
    // The root port fills bits 12 to 19, leaving bits 20 to 23 zero as the mark of this form. Port
    // 18 is 0x12 and gives 0x00012000; a port 4 below it is shifted by 8 and adds 0x400.
    location |= (uint32_t)ports[0] << 12;
    for (int k = 1; k < depth; ++k) {
      if (ports[k] > kQVR_USBMaxNibble) return 0;
      location |= (uint32_t)ports[k] << (12 - 4 * k);
    }
    return location;
  }
  for (int k = 0; k < depth; ++k) {
    if (ports[k] > kQVR_USBMaxNibble) return 0;
    // The shift runs from 20 for the first port to 0 for the sixth. Ports 2 then 4 give 0x00200000
    // and 0x00040000.
    location |= (uint32_t)ports[k] << (20 - 4 * k);
  }
  return location;
}

IOReturn QVR_usbListDevices(uint16_t vendor, uint16_t product, QVR_USBFound* found, int capacity, int* count,
                            int* leftOut) {
  *count = 0;
  if (leftOut) *leftOut = 0;
  const IOReturn rc = useContext("QVR_usbListDevices");
  if (rc != kIOReturnSuccess) return rc;
  std::vector<QVR_USBFound> all;
  {
    // The inner block ends the list's life before leaveContext, since the list must be freed while
    // its context still exists.
    DeviceList devices;
    for (libusb_device* device : devices) {
      libusb_device_descriptor d = {};
      if (libusb_get_device_descriptor(device, &d) != 0 || d.idVendor != vendor || d.idProduct != product) continue;
      const uint32_t location = locationOf(device);
      if (location == 0) {
        QVR_log("[QVR_usbListDevices] device %04x:%04x on bus %d: its port path has no location ID, left out\n",
                vendor, product, libusb_get_bus_number(device));
        if (leftOut) ++*leftOut;
        continue;
      }
      all.push_back({d.idVendor, d.idProduct, location, d.bNumConfigurations});
    }
  }
  leaveContext();
  // Sorting comes before the cut to `capacity`, so the lowest locations are kept whatever order
  // libusb lists them in. With room for one, 0x01200000 is kept and 0x03240000 dropped; *count is
  // then 1 and does not tell that there were more.
  std::sort(all.begin(), all.end(),
            [](const QVR_USBFound& a, const QVR_USBFound& b) { return a.locationID < b.locationID; });
  for (const QVR_USBFound& f : all) {
    if (*count >= capacity) break;
    found[(*count)++] = f;
  }
  return kIOReturnSuccess;
}

IOReturn QVR_usbOpen(uint32_t locationID, uint16_t vendor, uint16_t product, QVR_USBLink** link) {
  *link = nullptr;
  IOReturn rc = useContext("QVR_usbOpen");
  if (rc != kIOReturnSuccess) return rc;
  rc = kIOReturnNotFound;
  {
    DeviceList devices;
    for (libusb_device* device : devices) {
      // A location of 0 is refused here because locationOf also gives 0 for devices it cannot
      // express, and those would otherwise match.
      if (locationID == 0 || locationOf(device) != locationID) continue;
      libusb_device_descriptor d = {};
      if (libusb_get_device_descriptor(device, &d) != 0 || (vendor != 0 && d.idVendor != vendor) ||
          (product != 0 && d.idProduct != product)) {
        QVR_log("[QVR_usbOpen] the device at location 0x%08x is no %04x:%04x\n", locationID, vendor, product);
        // The search ends with rc still kIOReturnNotFound, as a location names one place and no
        // later device can fit it.
        break;
      }
      libusb_device_handle* handle = nullptr;
      const int r = libusb_open(device, &handle);
      if (r != 0) {
        rc = failed("QVR_usbOpen", "libusb_open", r);
        break;
      }
      // The system's printer driver may hold the plotter's interface; it is
      // detached while the bundle holds the interface, and given back after.
      libusb_set_auto_detach_kernel_driver(handle, 1);
      *link = new QVR_USBLink;
      (*link)->handle = handle;
      (*link)->device = libusb_get_device(handle);
      (*link)->locationID = locationID;
      rc = kIOReturnSuccess;
      break;
    }
  }
  // On success the context use passes to the new link. The device list is already freed here;
  // link->device stays valid through the reference the open handle holds.
  if (rc != kIOReturnSuccess) leaveContext();
  return rc;
}

uint32_t QVR_usbLocationOf(const QVR_USBLink* link) { return link ? link->locationID : 0; }

void QVR_usbClose(QVR_USBLink* link) {
  if (!link) return;
  // The order matters: the interface is released while the handle is open, which lets libusb
  // attach the system's driver again, and the handle is closed before the context can go.
  if (link->interfaceNumber >= 0) libusb_release_interface(link->handle, link->interfaceNumber);
  libusb_close(link->handle);
  delete link;
  leaveContext();
}

IOReturn QVR_usbSetConfigurations(QVR_USBLink* link) {
  libusb_device_descriptor d = {};
  int r = libusb_get_device_descriptor(link->device, &d);
  if (r != 0) return failed("QVR_usbSetConfigurations", "libusb_get_device_descriptor", r);
  // Must run before QVR_usbClaimInterface, because libusb refuses to change the configuration
  // while an interface is claimed. With values 1 and 2 and 2 active, it sets 1 and then 2, so the
  // last configuration ends up active; with 1 active, it sets just 2.
  for (uint8_t index = 0; index < d.bNumConfigurations; ++index) {
    libusb_config_descriptor* config = nullptr;
    r = libusb_get_config_descriptor(link->device, index, &config);
    if (r != 0) return failed("QVR_usbSetConfigurations", "libusb_get_config_descriptor", r);
    // libusb_set_configuration takes this value from the descriptor, not the index, and the two
    // may differ. It is copied out before the descriptor is freed.
    const int value = config->bConfigurationValue;
    libusb_free_config_descriptor(config);
    int active = -1;
    // Asked again in each round, since the round before may have changed it.
    r = libusb_get_configuration(link->handle, &active);
    if (r != 0) return failed("QVR_usbSetConfigurations", "libusb_get_configuration", r);
    if (active == value) continue;
    r = libusb_set_configuration(link->handle, value);
    if (r != 0) return failed("QVR_usbSetConfigurations", "libusb_set_configuration", r);
    QVR_clockPause(1.0);
  }
  return kIOReturnSuccess;
}

IOReturn QVR_usbClaimInterface(QVR_USBLink* link) {
  // A second claim succeeds without touching the device, and keeps the alternate setting chosen in
  // between.
  if (link->interfaceNumber >= 0) return kIOReturnSuccess;
  libusb_config_descriptor* config = nullptr;
  int r = libusb_get_active_config_descriptor(link->device, &config);
  if (r != 0) return failed("QVR_usbClaimInterface", "libusb_get_active_config_descriptor", r);
  int number = -1;
  if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0)
    number = config->interface[0].altsetting[0].bInterfaceNumber;
  libusb_free_config_descriptor(config);
  if (number < 0) {
    QVR_log("[QVR_usbClaimInterface] the active configuration has no interface\n");
    return kIOReturnNotFound;
  }
  r = libusb_claim_interface(link->handle, number);
  if (r != 0) return failed("QVR_usbClaimInterface", "libusb_claim_interface", r);
  // Set after the claim has succeeded, because other calls take a number of 0 or more as a held
  // interface and QVR_usbClose releases it. loadPipes needs both fields.
  link->interfaceNumber = number;
  link->alternate = 0;
  loadPipes(link);
  return kIOReturnSuccess;
}

IOReturn QVR_usbSetAlternate(QVR_USBLink* link, uint8_t setting) {
  if (link->interfaceNumber < 0) return kIOReturnNotOpen;
  const int r = libusb_set_interface_alt_setting(link->handle, link->interfaceNumber, setting);
  if (r != 0) return failed("QVR_usbSetAlternate", "libusb_set_interface_alt_setting", r);
  // A refused change returns earlier, so the recorded setting and the pipe table still describe
  // the old one.
  link->alternate = setting;
  loadPipes(link);
  return kIOReturnSuccess;
}

int QVR_usbPipes(const QVR_USBLink* link, QVR_USBPipe* pipes, int capacity) {
  if (!link || link->interfaceNumber < 0) return 0;
  // The result can exceed `capacity`, so a caller can ask with a capacity of 0 first, for which
  // `pipes` is not touched, and then make room.
  for (int k = 0; k < link->pipeCount && k < capacity; ++k) pipes[k] = link->pipes[k];
  return link->pipeCount;
}

IOReturn QVR_usbClearStall(QVR_USBLink* link, uint8_t address) {
  const int r = libusb_clear_halt(link->handle, address);
  return r == 0 ? kIOReturnSuccess : failed("QVR_usbClearStall", "libusb_clear_halt", r);
}

IOReturn QVR_usbPipeStatus(QVR_USBLink* link, uint8_t address) {
  if (!link || link->interfaceNumber < 0) return kIOReturnNotOpen;
  enum { kEndpointHalt = 0x01, kStatusBytes = 2 };
  unsigned char status[kStatusBytes] = {};
  // The request travels over the control endpoint with `address` as its index, so it gets an
  // answer even when the pipe it asks about is stalled.
  const int r = libusb_control_transfer(
      link->handle, (uint8_t)LIBUSB_ENDPOINT_IN | (uint8_t)LIBUSB_REQUEST_TYPE_STANDARD | (uint8_t)LIBUSB_RECIPIENT_ENDPOINT,
      LIBUSB_REQUEST_GET_STATUS, 0, address, status, kStatusBytes, timeoutOf(kQVR_USBControlSeconds));
  if (r < 0) return failed("QVR_usbPipeStatus", "libusb_control_transfer", r);
  // The status is two bytes with the halt bit lowest in the first; a shorter answer is treated as
  // an I/O error.
  if (r < kStatusBytes) return kIOReturnIOError;
  return (status[0] & kEndpointHalt) ? kIOUSBPipeStalled : kIOReturnSuccess;
}

IOReturn QVR_usbTransfer(QVR_USBLink* link, uint8_t address, unsigned char* data, size_t length, size_t* done,
                         double seconds) {
  *done = 0;
  const QVR_USBPipe* pipe = link ? pipeOf(link, address) : nullptr;
  if (!pipe || (pipe->type != kQVR_PipeBulk && pipe->type != kQVR_PipeInterrupt)) return kIOReturnNotFound;
  // libusb takes the length as an int, so a larger one would be garbled by the casts below.
  if (length > INT_MAX) return kIOReturnBadArgument;
  int moved = 0;
  const int r = pipe->type == kQVR_PipeBulk
                    ? libusb_bulk_transfer(link->handle, address, data, (int)length, &moved, timeoutOf(seconds))
                    : libusb_interrupt_transfer(link->handle, address, data, (int)length, &moved, timeoutOf(seconds));
  *done = moved > 0 ? (size_t)moved : 0;
  // *done is set whatever the result: 1,024 of 4,096 bytes moved before a time-out give 1,024 and
  // kIOReturnTimeout, and the caller can go on from there. Failures here are not logged.
  return QVR_usbIOReturn(r);
}
