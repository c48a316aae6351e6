// ADM Basic: indexed strings of the resource file, alerts and beeps.
#include <cstring>
#include <string>

#include "platform/host/resources.h"
#include "platform/host/suites_impl.h"
#include "platform/host/uilog.h"

namespace korvhost {
namespace {

ASErr getIndexString(SPPluginRef, ASInt32 stringID, ASInt32 index, char* buffer, ASInt32 maxLen) {
  if (!buffer || maxLen <= 0) return kBadParameterErr;
  buffer[0] = 0;
  std::string s;
  if (!indexString(stringID, index, &s)) return kBadParameterErr;
  size_t n = s.size() < (size_t)(maxLen - 1) ? s.size() : (size_t)(maxLen - 1);
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  return kNoErr;
}

void beep() { logEvent(UiEvent::Beep, ""); }
void messageAlert(const char* m) { logEvent(UiEvent::Alert, m ? m : ""); }
void errorAlert(const char* m) { logEvent(UiEvent::ErrorAlert, m ? m : ""); }

}  // namespace

ADMBasicSuite9 gADMBasic = {getIndexString, beep, messageAlert, errorAlert};

}  // namespace korvhost
