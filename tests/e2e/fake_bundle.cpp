// A stand-in for the device-services bundle that records what it is asked:
// one line per request in the file named by KORV_FAKE_BUNDLE_LOG (fields
// separated by tabs). For a
// send-job request (17) it notes the plot file and the job ticket it was
// given (their paths at that moment, and whether each could be read), as
// the real bundle would stream them. KORV_FAKE_BUNDLE_FAIL_SEND=n makes the
// n-th send-job request fail as a broken serial line does.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/carbon/Files.h"
#include "plugin/core/QVR_KorvelixStruct.h"

namespace {

int gSends = 0;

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

}  // namespace

extern "C" __attribute__((visibility("default"))) QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct record) {
  const char* logPath = std::getenv("KORV_FAKE_BUNDLE_LOG");
  std::FILE* log = logPath ? std::fopen(logPath, "a") : nullptr;
  record.QVR_serviceDone = record.QVR_serviceID;
  record.QVR_errorID = kQVR_Success;
  if (record.QVR_serviceID == kQVR_ServiceFindBundle) gSends = 0;  // a new run of the plug-in
  if (record.QVR_serviceID == kQVR_ServiceSerialList) record.QVR_errorID = kQVR_ErrNoSerialPort;
  if (record.QVR_serviceID == kQVR_ServiceSendJob) {
    ++gSends;
    const char* failAt = std::getenv("KORV_FAKE_BUNDLE_FAIL_SEND");
    if (failAt && std::atoi(failAt) == gSends) record.QVR_errorID = 25001;
    const std::string plot = pathOf(record.QVR_Ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_itemRef);
    const std::string ticket = pathOf(record.QVR_Ticket.QVR_entries[kQVR_ENTRY_TICKET_FILE].QVR_container.QVR_itemRef);
    if (log) std::fprintf(log, "17\t%s\t%ld\t%s\t%ld\t%d\n", plot.c_str(), sizeOf(plot), ticket.c_str(), sizeOf(ticket),
                          (int)record.QVR_errorID);
  } else if (log) {
    std::fprintf(log, "%d\n", (int)record.QVR_serviceID);
  }
  if (log) std::fclose(log);
  return record;
}
