// Emulated USB plotters for the device bundle's tests, on umockdev: each
// plotter is a device of a testbed's sysfs (with its hub and root hub, so
// that its port path and location ID are real), and an ioctl handler
// answers its device node as the kernel's usbdevfs would: capabilities,
// configuration, the claim and release of its interface (one opening of
// the node holds it at a time), alternate
// settings, stall clears, and bulk transfers on one OUT and one IN endpoint.
// The real libusb runs against them unchanged. A plotter keeps every byte
// of its OUT endpoint, answers on its IN endpoint with scripted replies, and
// can be told to refuse (busy), to stall, to stop taking data, or to vanish.
//
// The program must run under umockdev's preload
// (LD_PRELOAD=libumockdev-preload.so.0; the tests' CTest environment sets it).
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct libusb_context;
struct libusb_device_handle;

struct KorvUsbPlotterSpec {
  uint16_t vendor = 0x0b4d;
  uint16_t product = 0x1114;
  uint8_t bus = 3;
  std::vector<uint8_t> ports = {2};  // from the root hub down
  uint8_t outEndpoint = 0x01;
  uint8_t inEndpoint = 0x82;         // 0: none
  bool inInterrupt = false;          // the IN endpoint is an interrupt one
  bool configured = true;            // false: no configuration active yet
  uint8_t configurations = 1;
  uint8_t alternates = 1;            // alternate settings of the interface
  // The system driver bound to its interface ("usblp"); empty: none. The
  // kernel refuses a plain claim of an interface a driver holds.
  std::string driver;
};

// The start-up model's USB plotter (the catalogue's default, a Summa), at
// root port `port` of bus 3.
KorvUsbPlotterSpec korvStartupModelPlotter(uint8_t port);

class KorvUsbTestbed;

// One emulated plotter. Every call is safe while the bundle talks to it.
class KorvUsbPlotter {
 public:
  // The bytes its OUT endpoint took, in order.
  std::string received() const;
  // received(), once it holds at least `count` bytes (or after two seconds).
  std::string receivedAtLeast(size_t count) const;
  // When the bytes taken end with `trigger`, `reply` is put on the IN
  // endpoint (once per trigger seen); an empty `reply` is a zero-length
  // packet.
  void answer(const std::string& trigger, const std::string& reply);

  // Faults.
  // The next `times` claims of its interface are refused as busy (-1: all).
  void refuseClaims(int times);
  // The next `times` configuration changes are refused with `error` (as
  // busy, by default).
  void refuseConfigurations(int times, int error = EBUSY);
  // The OUT transfers number `first` (from 1) to first + times - 1 stall:
  // they take nothing and report a stall.
  void stallOut(int first, int times);
  // Once `bytes` bytes were taken, the OUT endpoint takes no more: a
  // transfer that reaches that point takes what fits before it and then
  // hangs until it is cancelled. `once`: only that transfer hangs; the pipe
  // takes everything again afterwards.
  void holdAfter(size_t bytes, bool once);
  // Once `bytes` bytes were taken the plotter is unplugged: a transfer that
  // would go past that point fails, and so does every later request.
  void vanishAfter(size_t bytes);

  // The endpoint `address` reports its halt bit set (GET_STATUS) until a
  // clear of its stall.
  void halt(uint8_t address);

  // What it was asked.
  int statusRequests() const;         // GET_STATUS requests to an endpoint
  // The system driver: bound now, and how often it was detached and bound
  // again.
  bool driverBound() const;
  int driverDetaches() const;
  int driverAttaches() const;
  int configurationRequests() const;  // refused ones included
  int configurationChanges() const;
  int stallClears() const;
  int claims() const;
  // Device nodes open on it once their count is `expected` (the emulation
  // hears of a close a moment after it), or as it stands when the tests'
  // patience runs out.
  int openDescriptors(int expected = 0) const;
  int alternateSetting() const;
  // Where the bundle finds it: the bus in the top byte, a nibble per port
  // (a root port above 15 in a byte after a nibble 0); for a port path
  // past that, a value no listing gives.
  uint32_t locationID() const;

  struct State;

 private:
  friend class KorvUsbTestbed;
  explicit KorvUsbPlotter(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// A umockdev testbed for the life of the object; its folder is removed
// with it.
class KorvUsbTestbed {
 public:
  KorvUsbTestbed();
  ~KorvUsbTestbed();
  KorvUsbTestbed(const KorvUsbTestbed&) = delete;
  KorvUsbTestbed& operator=(const KorvUsbTestbed&) = delete;

  // False (with the reason) when the program does not run under umockdev's
  // preload.
  bool ready(std::string* why) const;
  // Connects a plotter; it lives as long as the testbed.
  KorvUsbPlotter& add(const KorvUsbPlotterSpec& spec);
  // Unplugs a plotter: gone from sysfs, and its node fails every request.
  void unplug(KorvUsbPlotter& plotter);
  // The plotter's device node may be opened by no one: its mode becomes
  // 000. Root, who may open anything, is held to it only inside a
  // KorvWithoutFileRights.
  void denyAccess(KorvUsbPlotter& plotter);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Another program on the USB plotter of `spec`, with a libusb of its own:
// the plotter opened for the life of the object.
class KorvUsbOtherProgram {
 public:
  explicit KorvUsbOtherProgram(const KorvUsbPlotterSpec& spec);
  ~KorvUsbOtherProgram();
  KorvUsbOtherProgram(const KorvUsbOtherProgram&) = delete;
  KorvUsbOtherProgram& operator=(const KorvUsbOtherProgram&) = delete;

  // Claims the plotter's interface, as the bundle does; true when it got it.
  bool claim();
  // Sends `text` to the plotter's out endpoint (the interface claimed).
  void send(const std::string& text);

 private:
  KorvUsbPlotterSpec spec_;
  libusb_context* context_ = nullptr;
  libusb_device_handle* handle_ = nullptr;
  bool claimed_ = false;
};

// For the life of the object, the calling thread opens files as a user
// without rights would: root's power to pass over file modes is dropped
// from its effective capabilities (and given back after). Other threads
// keep theirs; for a user who is not root it changes nothing.
class KorvWithoutFileRights {
 public:
  KorvWithoutFileRights();
  ~KorvWithoutFileRights();
  KorvWithoutFileRights(const KorvWithoutFileRights&) = delete;
  KorvWithoutFileRights& operator=(const KorvWithoutFileRights&) = delete;

 private:
  bool dropped_ = false;
};
