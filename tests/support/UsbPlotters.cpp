// Emulated USB plotters on umockdev: the sysfs entries and descriptors of
// each plotter and its hubs, and the usbdevfs requests of its device node.
#include "tests/support/UsbPlotters.h"

#include "tests/support/Waiting.h"

#include <linux/capability.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <libusb.h>
#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace {

// usbdevfs requests that libusb makes and <linux/usbdevice_fs.h> may not
// name on every system.
#ifndef USBDEVFS_DISCONNECT_CLAIM
struct usbdevfs_disconnect_claim {
  unsigned int interface;
  unsigned int flags;
  char driver[256];
};
#define USBDEVFS_DISCONNECT_CLAIM _IOR('U', 27, struct usbdevfs_disconnect_claim)
#endif

// Two lower-case digits a byte, so 18, 1 becomes "1201"; the third char of the buffer holds the
// terminator.
std::string hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

// USB descriptors store words low byte first: 0x0200 goes out as 00 02.
void put16(std::vector<uint8_t>& d, uint16_t v) {
  d.push_back(v & 0xff);
  d.push_back(v >> 8);
}

// The descriptors file of sysfs: the device descriptor, then each
// configuration with its interface settings and endpoints.
std::vector<uint8_t> descriptorsOf(const KorvUsbPlotterSpec& s, bool hub) {
  std::vector<uint8_t> d = {18, 1};
  put16(d, 0x0200);
  // Class 9 marks a hub; 0 leaves the class to the interface. The 64 is the packet size of
  // endpoint 0.
  d.insert(d.end(), {(uint8_t)(hub ? 9 : 0), 0, 0, 64});
  put16(d, s.vendor);
  put16(d, s.product);
  put16(d, 0x0100);
  d.insert(d.end(), {0, 0, 0, s.configurations});
  const int endpoints = 1 + (s.inEndpoint ? 1 : 0);
  for (uint8_t c = 1; c <= s.configurations; ++c) {
    // The length must cover everything up to the next configuration, or a parser loses its place.
    // One alternate with both endpoints gives 9 + (9 + 14) = 32.
    const size_t total = 9 + (size_t)s.alternates * (9 + 7 * endpoints);
    d.insert(d.end(), {9, 2});
    put16(d, (uint16_t)total);
    // One interface, then the configuration's value, counted from 1. 0xc0 says self-powered and 50
    // means 100 mA, in steps of 2 mA.
    d.insert(d.end(), {1, c, 0, 0xc0, 50});
    for (uint8_t alt = 0; alt < s.alternates; ++alt) {
      // Every alternate describes the same interface 0 with the same endpoints; class 7 is a
      // printer, class 9 a hub.
      d.insert(d.end(), {9, 4, 0, alt, (uint8_t)endpoints, (uint8_t)(hub ? 9 : 7), 1, 2, 0});
      d.insert(d.end(), {7, 5, s.outEndpoint, 2});
      put16(d, 64);
      d.push_back(0);
      if (s.inEndpoint) {
        // Transfer type 3 is interrupt and 2 is bulk; just the interrupt kind gets a polling
        // interval.
        d.insert(d.end(), {7, 5, s.inEndpoint, (uint8_t)(s.inInterrupt ? 3 : 2)});
        put16(d, 64);
        d.push_back(s.inInterrupt ? 10 : 0);
      }
    }
  }
  return d;
}

// The sysfs name of a device on `bus` at `ports` ("usb3", "3-2", "3-2.4").
std::string sysName(uint8_t bus, const std::vector<uint8_t>& ports) {
  if (ports.empty()) return "usb" + std::to_string(bus);
  std::string name = std::to_string(bus) + "-" + std::to_string(ports[0]);
  for (size_t k = 1; k < ports.size(); ++k) name += "." + std::to_string(ports[k]);
  return name;
}

}  // namespace

// What one emulated plotter knows and does. The tests set its limits and refusals and read its
// counters, while handleIoctl drives it: a submitted URB is finished at once or parked, and a
// finished one waits in `done` until it is reaped.
struct KorvUsbPlotter::State {
  // Held by the ioctl handler for a whole request and by the test-side methods for each access. It
  // is not recursive, so the State methods below expect it held and never lock it themselves.
  mutable std::mutex mutex;
  KorvUsbPlotterSpec spec;
  UMockdevTestbed* testbed = nullptr;
  std::string syspath;
  uint32_t location = 0;

  std::string received;
  // Replies waiting on the IN endpoint, each its own transfer (an empty
  // one a zero-length packet); a long one fills as many reads as it takes.
  std::deque<std::string> replies;
  // Pairs of trigger and reply, compared with the end of what has been received.
  std::vector<std::pair<std::string, std::string>> answers;
  // A negative refuseClaims refuses every claim until it is set anew; refuseConfigurations has no
  // such endless form.
  int refuseClaims = 0, refuseConfigurations = 0, configurationError = EBUSY;
  // OUT transfers are numbered from 1: stallFirst 3 with stallTimes 2 stalls the third and fourth.
  // Both at 0 stall none.
  int stallFirst = 0, stallTimes = 0, outTransfers = 0;
  // Offsets into all bytes received since the start; SIZE_MAX stands for no limit.
  size_t holdAt = SIZE_MAX, vanishAt = SIZE_MAX;
  bool holdOnce = false, gone = false;
  int configurationRequests = 0, configurationChanges = 0, stallClears = 0, claims = 0, alternate = 0;
  std::set<uint8_t> halted;  // endpoints whose halt bit is set
  int statusRequests = 0;
  bool driverBound = false;
  int driverDetaches = 0, driverAttaches = 0;
  std::string node;  // its device node
  std::vector<UMockdevIoctlClient*> clients;  // every opening of its node
  // The opening that holds its interface, as the kernel keeps it: another
  // opening's claim is refused as busy until it is released or closed.
  UMockdevIoctlClient* claimedBy = nullptr;

  // URBs by their state: done and waiting to be reaped; hanging until
  // cancelled (OUT) or until a reply comes (IN).
  std::deque<UMockdevIoctlData*> done;
  // Each URB sits in one of the three lists with one reference, which is dropped when it is reaped
  // or when the State goes.
  std::vector<UMockdevIoctlData*> hanging, reading;

  ~State() {
    for (UMockdevIoctlClient* c : clients) g_object_unref(c);
    for (auto* list : {&hanging, &reading})
      for (UMockdevIoctlData* u : *list) g_object_unref(u);
    for (UMockdevIoctlData* u : done) g_object_unref(u);
  }

  static usbdevfs_urb* urbOf(UMockdevIoctlData* d) { return reinterpret_cast<usbdevfs_urb*>(d->data); }

  // Takes over the caller's reference, so the URB must already be out of the other lists. The
  // status is 0 or a negative errno, as the kernel reports it, and is seen by the client at the
  // reap.
  void finish(UMockdevIoctlData* urbData, int status, int length) {
    usbdevfs_urb* urb = urbOf(urbData);
    urb->status = status;
    urb->actual_length = length;
    done.push_back(urbData);
  }

  // Puts waiting reply bytes into the reads that wait for them.
  void deliver() {
    // A read takes bytes from one reply at most. A 100-byte reply meeting 64-byte reads fills one
    // with 64 and the next with 36; an empty reply ends a read with length 0.
    while (!replies.empty() && !reading.empty()) {
      UMockdevIoctlData* urbData = reading.front();
      reading.erase(reading.begin());
      usbdevfs_urb* urb = urbOf(urbData);
      UMockdevIoctlData* buffer =
          umockdev_ioctl_data_resolve(urbData, G_STRUCT_OFFSET(usbdevfs_urb, buffer), urb->buffer_length, nullptr);
      std::string& next = replies.front();
      const size_t n = std::min(next.size(), (size_t)urb->buffer_length);
      std::memcpy(buffer->data, next.data(), n);
      next.erase(0, n);
      // A reply that exactly fills a read is gone here, so no zero-length read follows it.
      if (next.empty()) replies.pop_front();
      g_object_unref(buffer);
      finish(urbData, 0, (int)n);
    }
  }

  void take(const char* bytes, size_t n) {
    received.append(bytes, n);
    // A trigger may be split over several transfers, since the whole tail is compared, but it must
    // end where the transfer's accepted bytes end. When several triggers match, their replies
    // queue in the order they were added.
    for (const auto& a : answers)
      if (received.size() >= a.first.size() &&
          received.compare(received.size() - a.first.size(), a.first.size(), a.first) == 0)
        replies.push_back(a.second);
    deliver();
  }

  // A bulk or interrupt URB submitted; `urbData` is kept by the callee.
  int submit(UMockdevIoctlData* urbData) {
    // Returns 0 or a positive errno for the submission itself; trouble during the transfer shows
    // up later, in the URB's status.
    usbdevfs_urb* urb = urbOf(urbData);
    if (urb->endpoint == spec.inEndpoint && spec.inEndpoint != 0) {
      // The buffer is fetched now, so that a reply can fill it later.
      g_object_unref(umockdev_ioctl_data_resolve(urbData, G_STRUCT_OFFSET(usbdevfs_urb, buffer),
                                                 urb->buffer_length, nullptr));
      // Parked first and served by deliver, so reads are filled in the order they were submitted,
      // even when a reply is already waiting.
      reading.push_back(urbData);
      deliver();
      return 0;
    }
    if (urb->endpoint != spec.outEndpoint) {
      // A refused URB never reaches a list, so its reference has to be dropped here.
      g_object_unref(urbData);
      return EINVAL;
    }
    ++outTransfers;
    if (outTransfers >= stallFirst && outTransfers < stallFirst + stallTimes) {
      // The submission succeeds and the stall appears at the reap as -EPIPE. None of the
      // transfer's bytes are received, so a repeat after the halt is cleared does not double them.
      halted.insert(spec.outEndpoint);
      finish(urbData, -EPIPE, 0);
      return 0;
    }
    UMockdevIoctlData* buffer =
        umockdev_ioctl_data_resolve(urbData, G_STRUCT_OFFSET(usbdevfs_urb, buffer), urb->buffer_length, nullptr);
    const char* bytes = reinterpret_cast<const char*>(buffer->data);
    const size_t length = (size_t)urb->buffer_length;
    // The nearer of the two limits decides. With the limit at 100 and 64 bytes received, a
    // transfer of 36 still completes, while one of 64 has only its first 36 bytes taken.
    const size_t limit = std::min(holdAt, vanishAt);
    if (received.size() + length <= limit) {
      take(bytes, length);
      finish(urbData, 0, (int)length);
      // Reaching the limit exactly lets this transfer succeed; the plotter is gone from the next
      // request on.
      if (received.size() >= vanishAt) gone = true;
    } else {
      // The limit may have been set below what has already arrived; the check keeps the unsigned
      // difference from wrapping round.
      const size_t fits = limit > received.size() ? limit - received.size() : 0;
      take(bytes, fits);
      // When both limits are equal, vanishing wins over holding.
      if (vanishAt <= holdAt) {
        gone = true;
        finish(urbData, -ENODEV, 0);
      } else {
        // The partial count is stored now, because discard reports it when the client cancels: 36
        // in the example above.
        urb->actual_length = (int)fits;
        hanging.push_back(urbData);
        // Lifting the limit lets later transfers through, while this one stays hanging until it is
        // cancelled.
        if (holdOnce) holdAt = SIZE_MAX;
      }
    }
    g_object_unref(buffer);
    return 0;
  }

  // A control URB: its setup packet, then its data. A GET_STATUS to an
  // endpoint answers the endpoint's halt bit; other requests move nothing.
  void control(UMockdevIoctlData* urbData) {
    usbdevfs_urb* urb = urbOf(urbData);
    enum { kSetup = 8, kGetStatus = 0, kToEndpointIn = 0x82 };
    // The buffer holds the 8-byte setup packet and then the data; without room for the two status
    // bytes the request ends with nothing moved.
    if (urb->buffer_length < kSetup + 2) {
      finish(urbData, 0, 0);
      return;
    }
    UMockdevIoctlData* buffer =
        umockdev_ioctl_data_resolve(urbData, G_STRUCT_OFFSET(usbdevfs_urb, buffer), urb->buffer_length, nullptr);
    unsigned char* b = reinterpret_cast<unsigned char*>(buffer->data);
    int moved = 0;
    if (b[0] == kToEndpointIn && b[1] == kGetStatus) {
      ++statusRequests;
      // Byte 4 is the low byte of the setup packet's index field, which holds the endpoint's
      // address.
      b[kSetup] = halted.count(b[4]) ? 1 : 0;
      b[kSetup + 1] = 0;
      // The count covers the data alone, without the setup packet.
      moved = 2;
    }
    g_object_unref(buffer);
    finish(urbData, 0, moved);
  }

  // A cancelled URB: it ends with what it moved.
  bool discard(gulong clientAddress) {
    // URBs are matched by their address in the client's memory, which is what the client passes to
    // cancel. One already in `done` is not found, and keeps the status it has.
    for (auto* list : {&hanging, &reading}) {
      for (auto it = list->begin(); it != list->end(); ++it) {
        if ((*it)->client_addr != clientAddress) continue;
        // Saved first, since erasing makes the iterator invalid.
        UMockdevIoctlData* urbData = *it;
        list->erase(it);
        // -ENOENT is the kernel's status for a cancelled URB. A held write keeps its partial
        // count, so the sender can tell how far it got.
        finish(urbData, -ENOENT, urbOf(urbData)->actual_length);
        return true;
      }
    }
    return false;
  }
};

namespace {

// Answers one usbdevfs request of a plotter's node.
gboolean handleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data) {
  // Runs each request under the lock from start to answer, so a test never sees one half done.
  // Every path completes the request exactly once through `reply`.
  KorvUsbPlotter::State& s = *static_cast<KorvUsbPlotter::State*>(data);
  const gulong request = umockdev_ioctl_client_get_request(client);
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  std::lock_guard<std::mutex> lock(s.mutex);
  auto reply = [client](long result, int error) {
    umockdev_ioctl_client_complete(client, result, error);
    return TRUE;
  };
  // Reaps still pass once the device is gone, in keeping with the reap-after-disconnect capability
  // announced below; otherwise a client could not collect its finished URBs.
  if (s.gone && request != USBDEVFS_REAPURBNDELAY && request != USBDEVFS_REAPURB) return reply(-1, ENODEV);
  switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(guint32), nullptr);
      *reinterpret_cast<guint32*>(d->data) = USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
                                             USBDEVFS_CAP_REAP_AFTER_DISCONNECT | USBDEVFS_CAP_ZERO_PACKET;
      g_object_unref(d);
      return reply(0, 0);
    }
    case USBDEVFS_DISCONNECT_CLAIM:
    case USBDEVFS_CLAIMINTERFACE:
      // Refusals asked for by the test come before the other checks, and change neither the driver
      // nor the holder.
      if (s.refuseClaims != 0) {
        if (s.refuseClaims > 0) --s.refuseClaims;
        return reply(-1, EBUSY);
      }
      // Disconnect-and-claim takes the interface from the system's driver
      // (libusb asks so for every driver but its own); a plain claim of an
      // interface a driver holds is refused.
      if (s.driverBound && request == USBDEVFS_CLAIMINTERFACE) return reply(-1, EBUSY);
      // An opening that has closed its node no longer counts as connected, so its claim lapses
      // without a release.
      if (s.claimedBy && s.claimedBy != client && umockdev_ioctl_client_get_connected(s.claimedBy))
        return reply(-1, EBUSY);
      // Just the disconnecting form gets here with a driver bound, as the plain claim was turned
      // away above.
      if (s.driverBound) {
        s.driverBound = false;
        ++s.driverDetaches;
      }
      ++s.claims;
      s.claimedBy = client;
      return reply(0, 0);
    case USBDEVFS_GETDRIVER: {
      if (!s.driverBound) return reply(-1, ENODATA);
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_getdriver), nullptr);
      auto* g = reinterpret_cast<usbdevfs_getdriver*>(d->data);
      std::snprintf(g->driver, sizeof g->driver, "%s", s.spec.driver.c_str());
      g_object_unref(d);
      return reply(0, 0);
    }
    case USBDEVFS_IOCTL: {
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_ioctl), nullptr);
      // This request is an envelope: the operation meant for the driver is in its ioctl_code.
      const int code = reinterpret_cast<usbdevfs_ioctl*>(d->data)->ioctl_code;
      g_object_unref(d);
      // The system's driver given back, or taken away.
      if (code == (int)USBDEVFS_CONNECT && !s.spec.driver.empty() && !s.driverBound) {
        s.driverBound = true;
        ++s.driverAttaches;
        return reply(0, 0);
      }
      if (code == (int)USBDEVFS_DISCONNECT && s.driverBound) {
        s.driverBound = false;
        ++s.driverDetaches;
        return reply(0, 0);
      }
      // Also the answer to connecting when no driver is named or it is already bound, and to
      // disconnecting when none is bound.
      return reply(-1, ENODATA);
    }
    case USBDEVFS_SETCONFIGURATION: {
      // Counted before the refusal, so requests include the refused ones and configurationChanges
      // does not. Two refusals and a success give 3 and 1.
      ++s.configurationRequests;
      if (s.refuseConfigurations > 0) {
        --s.refuseConfigurations;
        return reply(-1, s.configurationError);
      }
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned int), nullptr);
      const unsigned int value = *reinterpret_cast<unsigned int*>(d->data);
      g_object_unref(d);
      ++s.configurationChanges;
      // The active configuration is kept in sysfs as well, so the attribute has to follow the
      // request for readers there to see it.
      umockdev_testbed_set_attribute(s.testbed, s.syspath.c_str(), "bConfigurationValue",
                                     (std::to_string(value) + "\n").c_str());
      return reply(0, 0);
    }
    case USBDEVFS_SETINTERFACE: {
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_setinterface), nullptr);
      s.alternate = (int)reinterpret_cast<usbdevfs_setinterface*>(d->data)->altsetting;
      g_object_unref(d);
      return reply(0, 0);
    }
    case USBDEVFS_CLEAR_HALT: {
      // Counts every clear, even for an endpoint that was not halted.
      ++s.stallClears;
      UMockdevIoctlData* d = umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned int), nullptr);
      s.halted.erase((uint8_t)*reinterpret_cast<unsigned int*>(d->data));
      g_object_unref(d);
      return reply(0, 0);
    }
    case USBDEVFS_RELEASEINTERFACE:
      // A release from an opening that does not hold the interface leaves the holder's claim in
      // place.
      if (s.claimedBy == client) s.claimedBy = nullptr;
      return reply(0, 0);
    case USBDEVFS_RESETEP:
    case USBDEVFS_RESET:
      return reply(0, 0);
    case USBDEVFS_SUBMITURB: {
      UMockdevIoctlData* urbData = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
      if (!urbData) return reply(-1, EFAULT);
      const int type = KorvUsbPlotter::State::urbOf(urbData)->type;
      if (type == USBDEVFS_URB_TYPE_CONTROL) {
        // Control URBs are finished within the submission and can be reaped straight away.
        s.control(urbData);
        return reply(0, 0);
      }
      if (type != USBDEVFS_URB_TYPE_BULK && type != USBDEVFS_URB_TYPE_INTERRUPT) {
        g_object_unref(urbData);
        return reply(-1, EINVAL);
      }
      // submit takes over the reference even when it refuses the URB, so it must not be dropped
      // here again.
      const int error = s.submit(urbData);
      return reply(error ? -1 : 0, error);
    }
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY: {
      // Both reap forms answer an empty queue at once; neither blocks. After the device is gone,
      // ENODEV comes only when the finished URBs have run out.
      if (s.done.empty()) return reply(-1, s.gone ? ENODEV : EAGAIN);
      UMockdevIoctlData* urbData = s.done.front();
      s.done.pop_front();
      UMockdevIoctlData* pointer = umockdev_ioctl_data_resolve(arg, 0, sizeof(gpointer), nullptr);
      // Hands the client the address of its own URB, by which it recognises the transfer.
      umockdev_ioctl_data_set_ptr(pointer, 0, urbData);
      g_object_unref(pointer);
      // Ends the reference held since the submission.
      g_object_unref(urbData);
      return reply(0, 0);
    }
    case USBDEVFS_DISCARDURB: {
      // The argument is the URB's address itself, not a pointer to it, so it is read directly and
      // not resolved.
      const gulong address = *reinterpret_cast<gulong*>(arg->data);
      return s.discard(address) ? reply(0, 0) : reply(-1, EINVAL);
    }
    default:
      return reply(-1, ENOTTY);
  }
}

void clientConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer data) {
  KorvUsbPlotter::State& s = *static_cast<KorvUsbPlotter::State*>(data);
  std::lock_guard<std::mutex> lock(s.mutex);
  // The reference keeps the object valid after its node is closed, so openDescriptors can still
  // ask it and claimedBy cannot come to name a newer client at the same address.
  s.clients.push_back(static_cast<UMockdevIoctlClient*>(g_object_ref(client)));
}

}  // namespace

// ---- KorvUsbPlotter -----------------------------------------------------------------

std::string KorvUsbPlotter::received() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->received;
}

// Polls received(), which locks on each call, so the lock must not be held here. If the bytes do
// not come, the test is marked failed but still gets what did arrive.
std::string KorvUsbPlotter::receivedAtLeast(size_t count) const {
  EXPECT_TRUE(korvWaitUntil([&] { return received().size() >= count; }))
      << "the plotter received " << received().size() << " bytes, not " << count;
  return received();
}

void KorvUsbPlotter::answer(const std::string& trigger, const std::string& reply) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->answers.emplace_back(trigger, reply);
}

// Replaces what is left of an earlier count; 0 ends the refusals.
void KorvUsbPlotter::refuseClaims(int times) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->refuseClaims = times;
}

void KorvUsbPlotter::refuseConfigurations(int times, int error) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->refuseConfigurations = times;
  state_->configurationError = error;
}

// `first` counts from the plotter's first OUT transfer, not from this call.
void KorvUsbPlotter::stallOut(int first, int times) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->stallFirst = first;
  state_->stallTimes = times;
}

// `bytes` counts from the first byte ever received; a transfer already hanging is not released by
// a new limit.
void KorvUsbPlotter::holdAfter(size_t bytes, bool once) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->holdAt = bytes;
  state_->holdOnce = once;
}

void KorvUsbPlotter::vanishAfter(size_t bytes) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->vanishAt = bytes;
}

// Sets only the bit that a status request reports. Transfers do not look at it and still move.
void KorvUsbPlotter::halt(uint8_t address) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->halted.insert(address);
}

int KorvUsbPlotter::statusRequests() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->statusRequests;
}

bool KorvUsbPlotter::driverBound() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->driverBound;
}

int KorvUsbPlotter::driverDetaches() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->driverDetaches;
}

int KorvUsbPlotter::driverAttaches() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->driverAttaches;
}

int KorvUsbPlotter::configurationChanges() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->configurationChanges;
}

int KorvUsbPlotter::configurationRequests() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->configurationRequests;
}

int KorvUsbPlotter::stallClears() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->stallClears;
}

int KorvUsbPlotter::claims() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->claims;
}

int KorvUsbPlotter::openDescriptors(int expected) const {
  // Locks afresh on each poll, which leaves the handler free to run between polls and see the
  // close.
  auto count = [this] {
    int open = 0;
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (UMockdevIoctlClient* c : state_->clients) open += umockdev_ioctl_client_get_connected(c) ? 1 : 0;
    return open;
  };
  // The handler hears of a closed node a moment after the close.
  EXPECT_TRUE(korvWaitUntil([&] { return count() == expected; })) << "open nodes: " << count() << ", not " << expected;
  return count();
}

int KorvUsbPlotter::alternateSetting() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->alternate;
}

uint32_t KorvUsbPlotter::locationID() const { return state_->location; }

// ---- KorvUsbTestbed -----------------------------------------------------------------

struct KorvUsbTestbed::Impl {
  UMockdevTestbed* testbed = nullptr;
  std::set<std::string> devices;  // sysfs paths added
  // Device numbers start at 1 on each bus and are not reused after an unplug.
  int nextDevnum[256] = {};
  std::vector<std::unique_ptr<KorvUsbPlotter>> plotters;
  // Entry k serves plotters[k]; the destructor relies on the two lists growing together.
  std::vector<UMockdevIoctlBase*> handlers;

  // Adds a device at `ports` of `bus`, its hubs first. Returns its sysfs
  // path and device node.
  std::pair<std::string, std::string> addDevice(uint8_t bus, const std::vector<uint8_t>& ports,
                                                const KorvUsbPlotterSpec* plotter) {
    // Walks from the root hub down, one path part per level. Bus 3 with ports 2, 4 gives usb3, 3-2
    // and 3-2.4, numbered 1, 2, 3 on a fresh bus.
    std::string parent = "/devices/pci0000:00";
    for (size_t depth = 0; depth <= ports.size(); ++depth) {
      const std::vector<uint8_t> path(ports.begin(), ports.begin() + (long)depth);
      parent += "/" + sysName(bus, path);
      const bool last = depth == ports.size();
      // Hubs are shared with plotters added earlier. An occupied final place returns an empty
      // node, which the caller reports.
      if (!last && devices.count(parent)) continue;
      if (last && devices.count(parent)) return {parent, ""};
      devices.insert(parent);
      KorvUsbPlotterSpec hub;
      hub.vendor = 0x1d6b;
      hub.product = depth == 0 ? 2 : 0x5411;
      hub.inEndpoint = 0x81;
      hub.inInterrupt = true;
      const KorvUsbPlotterSpec& spec = last && plotter ? *plotter : hub;
      const int devnum = ++nextDevnum[bus];
      char node[64];
      std::snprintf(node, sizeof node, "/dev/bus/usb/%03d/%03d", bus, devnum);
      // umockdev's text form: P is the sysfs path, N the node without "/dev/" (hence the 5
      // skipped), E a udev property, A an attribute and H a binary one in hex.
      std::string entry = "P: " + parent + "\nN: " + std::string(node + 5) + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\n";
      entry += "E: DEVNAME=" + std::string(node) + "\nE: BUSNUM=" + std::to_string(bus) +
               "\nE: DEVNUM=" + std::to_string(devnum) + "\n";
      entry += "A: busnum=" + std::to_string(bus) + "\\n\nA: devnum=" + std::to_string(devnum) + "\\n\n";
      // An unconfigured device's attribute is empty, without a line end.
      entry += spec.configured ? "A: bConfigurationValue=1\\n\n" : "A: bConfigurationValue=\n";
      entry += "A: speed=12\\n\nH: descriptors=" + hex(descriptorsOf(spec, !(last && plotter))) + "\n";
      GError* error = nullptr;
      if (!umockdev_testbed_add_from_string(testbed, entry.c_str(), &error)) {
        std::fprintf(stderr, "umockdev: %s\n", error ? error->message : "?");
        if (error) g_error_free(error);
        return {"", ""};
      }
      if (last) return {parent, node};
    }
    return {"", ""};
  }
};

KorvUsbTestbed::KorvUsbTestbed() : impl_(new Impl) { impl_->testbed = umockdev_testbed_new(); }

KorvUsbTestbed::~KorvUsbTestbed() {
  // Requests that still arrive get ENODEV from here on. The handlers are then cut off while their
  // State objects live, since they hold bare pointers to them.
  for (auto& p : impl_->plotters) {
    std::lock_guard<std::mutex> lock(p->state_->mutex);
    p->state_->gone = true;
  }
  for (size_t k = 0; k < impl_->handlers.size(); ++k) {
    g_signal_handlers_disconnect_by_data(impl_->handlers[k], impl_->plotters[k]->state_.get());
    g_object_unref(impl_->handlers[k]);
  }
  g_object_unref(impl_->testbed);
}

bool KorvUsbTestbed::ready(std::string* why) const {
  // `why` is written only on failure, and must then not be null.
  if (umockdev_in_mock_environment()) return true;
  *why = "not running under umockdev's preload: run with LD_PRELOAD=libumockdev-preload.so.0 (as CTest does)";
  return false;
}

KorvUsbPlotter& KorvUsbTestbed::add(const KorvUsbPlotterSpec& spec) {
  // Shared with the KorvUsbPlotter, which keeps it alive for the signal handlers.
  auto state = std::make_shared<KorvUsbPlotter::State>();
  state->spec = spec;
  state->testbed = impl_->testbed;
  // A port per nibble; a root port above 15 in a byte after a nibble 0.
  uint32_t location = (uint32_t)spec.bus << 24;
  const bool wide = !spec.ports.empty() && spec.ports[0] > 15;
  // Bus 3 with ports 2, 4 gives 0x03240000; with ports 18, 4 the wide form gives 0x03012400.
  for (size_t k = 0; k < spec.ports.size() && k < 6; ++k)
    location |= (uint32_t)spec.ports[k] << (wide ? 12 - 4 * (int)k : 20 - 4 * (int)k);
  state->location = location;
  const auto [syspath, node] = impl_->addDevice(spec.bus, spec.ports, &spec);
  // The testbed's calls take the path with "/sys" in front, while `devices` keeps it without.
  state->syspath = "/sys" + syspath;
  state->node = node;
  state->driverBound = !spec.driver.empty();
  UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
  // Connected before the node is attached, so that no opening or request goes unheard.
  g_signal_connect(handler, "handle-ioctl", G_CALLBACK(handleIoctl), state.get());
  g_signal_connect(handler, "client-connected", G_CALLBACK(clientConnected), state.get());
  GError* error = nullptr;
  if (node.empty() || !umockdev_testbed_attach_ioctl(impl_->testbed, node.c_str(), handler, &error)) {
    std::fprintf(stderr, "umockdev: cannot emulate %s: %s\n", node.c_str(), error ? error->message : "?");
    if (error) g_error_free(error);
  }
  // Recorded even after a failure, so that the indexes stay paired and the caller gets a plotter
  // to refer to.
  impl_->handlers.push_back(handler);
  impl_->plotters.push_back(std::unique_ptr<KorvUsbPlotter>(new KorvUsbPlotter(state)));
  // The reference stays good as the list grows, because the list holds pointers.
  return *impl_->plotters.back();
}

void KorvUsbTestbed::unplug(KorvUsbPlotter& plotter) {
  {
    std::lock_guard<std::mutex> lock(plotter.state_->mutex);
    // Marked before the device leaves sysfs, so open handles already fail when its removal is
    // noticed.
    plotter.state_->gone = true;
  }
  umockdev_testbed_remove_device(impl_->testbed, plotter.state_->syspath.c_str());
  // Drops "/sys" to match the stored path and frees the place for another plotter; the hubs above
  // it stay.
  impl_->devices.erase(plotter.state_->syspath.substr(4));
}

// Mode 0 does not stop a root process with its usual capabilities; KorvWithoutFileRights takes
// those away.
void KorvUsbTestbed::denyAccess(KorvUsbPlotter& plotter) {
  gchar* root = umockdev_testbed_get_root_dir(impl_->testbed);
  const std::string path = std::string(root) + plotter.state_->node;
  g_free(root);
  if (chmod(path.c_str(), 0) != 0) std::fprintf(stderr, "umockdev: cannot take the rights of %s\n", path.c_str());
}

// ---- KorvWithoutFileRights ------------------------------------------------------------

namespace {

// The capabilities that let root pass over a file's mode.
constexpr uint32_t kFileRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool setThreadCapabilities(bool withFileRights) {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 spreads the capabilities over two 32-bit words, so two entries are needed; both
  // rights used here are in the first.
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  // Only permitted rights may be made effective. Dropping leaves the permitted set whole, which is
  // what lets them be raised again.
  if (withFileRights) data[0].effective |= kFileRights & data[0].permitted;
  else data[0].effective &= ~kFileRights;
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

// For other users nothing is dropped and the destructor does nothing.
KorvWithoutFileRights::KorvWithoutFileRights() { dropped_ = geteuid() == 0 && setThreadCapabilities(false); }

KorvWithoutFileRights::~KorvWithoutFileRights() {
  // Capabilities belong to a thread, so the object must end on the thread that made it.
  if (dropped_) setThreadCapabilities(true);
}

KorvUsbPlotterSpec korvStartupModelPlotter(uint8_t port) {
  KorvUsbPlotterSpec spec;
  spec.vendor = 2463;
  spec.product = 256;
  spec.ports = {port};
  spec.outEndpoint = 0x02;
  spec.inEndpoint = 0x81;
  return spec;
}

// Uses a libusb context of its own, so its opening is a separate client that can contend for the
// interface. The device is found by bus and full port path; when none matches or opens, handle_
// stays null.
KorvUsbOtherProgram::KorvUsbOtherProgram(const KorvUsbPlotterSpec& spec) : spec_(spec) {
  if (libusb_init(&context_) != 0) {
    context_ = nullptr;
    return;
  }
  libusb_device** list = nullptr;
  const ssize_t count = libusb_get_device_list(context_, &list);
  for (ssize_t k = 0; k < count && !handle_; ++k) {
    uint8_t ports[8];
    const int depth = libusb_get_port_numbers(list[k], ports, sizeof ports);
    // The depth is compared before the ports, so only entries libusb filled in are read.
    if (libusb_get_bus_number(list[k]) == spec.bus && depth == (int)spec.ports.size() &&
        std::equal(spec.ports.begin(), spec.ports.end(), ports) && libusb_open(list[k], &handle_) != 0)
      handle_ = nullptr;
  }
  // Dropping the list's references leaves the device usable, since an open handle keeps its own.
  if (list) libusb_free_device_list(list, 1);
}

KorvUsbOtherProgram::~KorvUsbOtherProgram() {
  // Release, close and exit must come in this order, each needing what the next one ends.
  if (claimed_) libusb_release_interface(handle_, 0);
  if (handle_) libusb_close(handle_);
  if (context_) libusb_exit(context_);
}

bool KorvUsbOtherProgram::claim() {
  claimed_ = handle_ && libusb_claim_interface(handle_, 0) == 0;
  return claimed_;
}

// Needs an open device, so call it after claim() has returned true. The copy is there because
// libusb takes a non-const buffer; the wait is at most 1000 ms.
void KorvUsbOtherProgram::send(const std::string& text) {
  std::string bytes = text;
  int done = 0;
  EXPECT_EQ(libusb_bulk_transfer(handle_, spec_.outEndpoint, reinterpret_cast<unsigned char*>(&bytes[0]),
                                 (int)bytes.size(), &done, 1000),
            0);
}
