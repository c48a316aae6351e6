// A scripted device bundle for the device-link tests: it answers each
// service with the codes a test queued for it (22007, as preset by the
// loader, once the queue is empty), lists one USB device on request, and
// remembers every service it was asked for. Its state lives as long as the
// process, like the real bundle's.
#include <deque>
#include <map>
#include <vector>

#include "plugin/core/QVR_KorvelixStruct.h"

#define KORV_FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::map<int, std::deque<int>> gScript;
std::vector<int> gCalls;
int gVendor = 0;
int gProduct = 0;
int gPortNumber = -1;
int gDeviceCount = 0;
int gSerialPorts = 0;
}  // namespace

KORV_FAKE_EXPORT void KorvFake_reset() {
  gScript.clear();
  gCalls.clear();
  gVendor = gProduct = 0;
  gPortNumber = -1;
  gDeviceCount = 0;
  gSerialPorts = 0;
}

// Queues `code` as the next answer to `service`.
KORV_FAKE_EXPORT void KorvFake_answer(int service, int code) { gScript[service].push_back(code); }

// Service 2 lists this device in slot 1.
KORV_FAKE_EXPORT void KorvFake_listDevice(int vendor, int product) {
  gVendor = vendor;
  gProduct = product;
}

// Service 2 finds `count` devices like the listed one (slots 1..count).
KORV_FAKE_EXPORT void KorvFake_deviceCount(int count) { gDeviceCount = count; }

// Service 3 finds `count` serial ports: the names and paths of slots
// 1..count are the ones the request carried.
KORV_FAKE_EXPORT void KorvFake_serialPorts(int count) { gSerialPorts = count; }

// Every answer carries this USB slot (-1: the request's).
KORV_FAKE_EXPORT void KorvFake_answerSlot(int portNumber) { gPortNumber = portNumber; }

// The services asked for so far, in order, into `services` (at most `max`);
// returns how many there were.
KORV_FAKE_EXPORT int KorvFake_calls(int* services, int max) {
  for (int i = 0; i < max && i < (int)gCalls.size(); ++i) services[i] = gCalls[(size_t)i];
  return (int)gCalls.size();
}

KORV_FAKE_EXPORT QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct record) {
  gCalls.push_back(record.QVR_serviceID);
  record.QVR_serviceDone = record.QVR_serviceID;
  std::deque<int>& queue = gScript[record.QVR_serviceID];
  if (!queue.empty()) {
    record.QVR_errorID = queue.front();
    queue.pop_front();
  }
  if (record.QVR_serviceID == kQVR_ServiceUSBList && gVendor) {
    record.QVR_USBDevices[1].idVendor = (uint16_t)gVendor;
    record.QVR_USBDevices[1].idProduct = (uint16_t)gProduct;
    record.QVR_portCount = 1;
    for (int k = 2; k <= gDeviceCount && k < kQVR_PortSlots; ++k) {
      record.QVR_USBDevices[k] = record.QVR_USBDevices[1];
      record.QVR_portCount = k;
    }
    for (int k = 1; gDeviceCount && k <= record.QVR_portCount; ++k) record.QVR_USBDevices[k].locationID = 0x14100000u + (uint32_t)k;
  }
  if (record.QVR_serviceID == kQVR_ServiceSerialList && gSerialPorts) record.QVR_portCount = gSerialPorts;
  if (gPortNumber >= 0) record.QVR_portNumber = gPortNumber;
  return record;
}
