// Built into the test copy of the device bundle: the bundle runs on the
// fast clock from the moment it is loaded, quietly, tells the tests how
// many of its seconds it waited, and calls a test back after its waits.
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

// KorvFastClock::onWait of the loaded bundle: `hook` (null: none) is called
// with `context` after every pause and every wait that ran out.
extern "C" __attribute__((visibility("default"))) void korvFastBundleOnWait(void (*hook)(void*), void* context) {
  if (hook) KorvFastClock::onWait([hook, context] { hook(context); });
  else KorvFastClock::onWait(nullptr);
}
