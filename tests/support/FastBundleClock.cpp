// Built into the test copy of the device bundle: the bundle runs on the
// fast clock from the moment it is loaded, quietly, and tells the tests how
// many of its seconds it waited.
#include "foundation/QVRFoundationLog.h"
#include "tests/support/FastClock.h"

namespace {
__attribute__((constructor)) void useFastClock() {
  QVR_setFoundationClock(&kKorvFastClock);
  QVR_silenceLog(true);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) double korvFastBundleSecondsWaited() {
  return korvBundleSecondsWaited();
}
