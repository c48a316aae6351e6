// Built into the test copy of the device bundle: the bundle runs on the
// fast clock from the moment it is loaded, quietly.
#include "foundation/QVRFoundationLog.h"
#include "tests/support/FastClock.h"

namespace {
__attribute__((constructor)) void useFastClock() {
  QVR_setFoundationClock(&kKorvFastClock);
  QVR_silenceLog(true);
}
}  // namespace
