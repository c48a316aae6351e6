// The device bundle's fast clock for tests.
#include "tests/support/FastClock.h"

#include "foundation/QVRFoundationLog.h"

namespace {

double fastNow() { return kQVR_SystemClock.now() / kKorvFastSecond; }
void fastPause(double seconds) { kQVR_SystemClock.pause(seconds * kKorvFastSecond); }
int fastWaitFor(int fd, short events, double seconds, short* revents) {
  return kQVR_SystemClock.waitFor(fd, events, seconds * kKorvFastSecond, revents);
}
double fastRealSeconds(double seconds) { return seconds * kKorvFastSecond; }

}  // namespace

const QVR_FoundationClock kKorvFastClock = {fastNow, fastPause, fastWaitFor, fastRealSeconds};

KorvFastClock::KorvFastClock()
    : previous_(QVR_setFoundationClock(&kKorvFastClock)), wasSilenced_(QVR_silenceLog(true)) {}

KorvFastClock::~KorvFastClock() {
  QVR_setFoundationClock(previous_);
  QVR_silenceLog(wasSilenced_);
}
