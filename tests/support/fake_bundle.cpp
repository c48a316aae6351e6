// A scriptable device-services bundle for the tests. The real loader loads
// it from a bundle folder a test installs; the test reaches the same loaded
// code directly (tests/support/FakeBundle.h) to script it and to read what it
// was asked. Its state lives as long as the process, like the real bundle's.
//
// Each service answers with the codes a test queued for it, then with its
// standing answer if it has one, else with the code the loader preset
// (22007). Service 2 can list USB devices, service 3 a number of serial
// ports; a send-job request (17) notes the plot file and the job ticket it
// was given: their paths at that moment and their sizes (-1: unreadable), as
// the real bundle would stream them.
#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVR_KorvelixStruct.h"

#define KORV_FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Send {
  std::string plot, ticket;
  long plotSize = -1, ticketSize = -1;
};

std::map<int, std::deque<int>> gScript;
std::map<int, int> gStanding;
std::vector<int> gCalls;
std::vector<Send> gSends;
int gVendor = 0;
int gProduct = 0;
int gPortNumber = -1;
int gDeviceCount = 0;
int gSerialPorts = -1;
// The one serial port service 3 lists by name and paths, when set.
CFStringRef gSerialPort = nullptr;

std::string pathOf(const FSRef& ref) {
  UInt8 path[4096];
  if (FSRefMakePath(&ref, path, sizeof path) != noErr) return "-";
  return reinterpret_cast<const char*>(path);
}

long sizeOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  return (long)std::distance(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies `text` into `out` (at most `size` bytes with the NUL).
void copyOut(const std::string& text, char* out, int size) {
  if (!out || size <= 0) return;
  const size_t n = std::min(text.size(), (size_t)size - 1);
  text.copy(out, n);
  out[n] = '\0';
}

}  // namespace

KORV_FAKE_EXPORT void KorvFake_reset() {
  gScript.clear();
  gStanding.clear();
  gCalls.clear();
  gSends.clear();
  gVendor = gProduct = 0;
  gPortNumber = -1;
  gDeviceCount = 0;
  gSerialPorts = -1;
  if (gSerialPort) CFRelease(gSerialPort);
  gSerialPort = nullptr;
}

KORV_FAKE_EXPORT void KorvFake_answer(int service, int code) { gScript[service].push_back(code); }

KORV_FAKE_EXPORT void KorvFake_answerAlways(int service, int code) { gStanding[service] = code; }

KORV_FAKE_EXPORT void KorvFake_listDevice(int vendor, int product) {
  gVendor = vendor;
  gProduct = product;
}

KORV_FAKE_EXPORT void KorvFake_deviceCount(int count) { gDeviceCount = count; }

KORV_FAKE_EXPORT void KorvFake_serialPorts(int count) { gSerialPorts = count; }

KORV_FAKE_EXPORT void KorvFake_serialPort(const char* path) {
  if (gSerialPort) CFRelease(gSerialPort);
  gSerialPort = CFStringCreateWithCString(nullptr, path, kCFStringEncodingUTF8);
}

KORV_FAKE_EXPORT void KorvFake_answerSlot(int portNumber) { gPortNumber = portNumber; }

KORV_FAKE_EXPORT int KorvFake_calls(int* services, int max) {
  for (int i = 0; i < max && i < (int)gCalls.size(); ++i) services[i] = gCalls[(size_t)i];
  return (int)gCalls.size();
}

// Send `k` (0-based) into the buffers; returns how many sends there were.
KORV_FAKE_EXPORT int KorvFake_send(int k, char* plot, int plotMax, long* plotSize, char* ticket, int ticketMax,
                                   long* ticketSize) {
  if (k >= 0 && k < (int)gSends.size()) {
    const Send& s = gSends[(size_t)k];
    copyOut(s.plot, plot, plotMax);
    copyOut(s.ticket, ticket, ticketMax);
    *plotSize = s.plotSize;
    *ticketSize = s.ticketSize;
  }
  return (int)gSends.size();
}

KORV_FAKE_EXPORT QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct record) {
  const int service = record.QVR_serviceID;
  gCalls.push_back(service);
  record.QVR_serviceDone = service;
  std::deque<int>& queue = gScript[service];
  if (!queue.empty()) {
    record.QVR_errorID = queue.front();
    queue.pop_front();
  } else if (auto standing = gStanding.find(service); standing != gStanding.end()) {
    record.QVR_errorID = standing->second;
  }
  if (service == kQVR_ServiceUSBList && gVendor) {
    record.QVR_USBDevices[1].idVendor = (uint16_t)gVendor;
    record.QVR_USBDevices[1].idProduct = (uint16_t)gProduct;
    record.QVR_portCount = 1;
    for (int k = 2; k <= gDeviceCount && k < kQVR_PortSlots; ++k) {
      record.QVR_USBDevices[k] = record.QVR_USBDevices[1];
      record.QVR_portCount = k;
    }
    for (int k = 1; gDeviceCount && k <= record.QVR_portCount; ++k) record.QVR_USBDevices[k].locationID = 0x14100000u + (uint32_t)k;
  }
  if (service == kQVR_ServiceSerialList && gSerialPorts >= 0) record.QVR_portCount = gSerialPorts;
  if (service == kQVR_ServiceSerialList && gSerialPort) {
    record.QVR_portCount = 1;
    record.QVR_portNames[1] = record.QVR_portOutPaths[1] = record.QVR_portInPaths[1] = gSerialPort;
  }
  if (service == kQVR_ServiceSendJob) {
    Send s;
    s.plot = pathOf(record.QVR_Ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_itemRef);
    s.ticket = pathOf(record.QVR_Ticket.QVR_entries[kQVR_ENTRY_TICKET_FILE].QVR_container.QVR_itemRef);
    s.plotSize = sizeOf(s.plot);
    s.ticketSize = sizeOf(s.ticket);
    gSends.push_back(s);
  }
  if (gPortNumber >= 0) record.QVR_portNumber = gPortNumber;
  return record;
}
