// A stand-in for the device-services bundle, loaded by the real loader from a
// bundle folder the test installs. It finds itself on service 1, answers the
// serial listing as the environment says, and logs every service it ran.
#include <cstdio>
#include <cstdlib>

#include "plugin/core/QVR_KorvelixStruct.h"

extern "C" __attribute__((visibility("default"))) QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct r) {
  if (const char* log = std::getenv("KORV_FAKE_BUNDLE_LOG")) {
    if (std::FILE* f = std::fopen(log, "a")) {
      std::fprintf(f, "%d\n", (int)r.QVR_serviceID);
      std::fclose(f);
    }
  }
  r.QVR_serviceDone = r.QVR_serviceID;
  r.QVR_errorID = kQVR_Success;
  if (r.QVR_serviceID == kQVR_ServiceSerialList) {
    const char* count = std::getenv("KORV_FAKE_PORT_COUNT");
    const char* answer = std::getenv("KORV_FAKE_SERIAL_ANSWER");
    r.QVR_portCount = count ? std::atoi(count) : 0;
    if (answer) r.QVR_errorID = std::atoi(answer);
  }
  return r;
}
