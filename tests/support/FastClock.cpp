// The device bundle's fast clock for tests.
#include "tests/support/FastClock.h"

#include <atomic>
#include <mutex>

#include "foundation/QVRFoundationLog.h"

namespace {

// Scales the system clock's readings, pauses and waits by kKorvFastSecond while totalling them in
// the bundle's own seconds. A pause or an expired wait goes through add, then afterWait, which
// runs the hook on the waiting thread. Total and hook belong to the process, so nested
// KorvFastClock objects must end in reverse order.
std::atomic<double> gWaited{0};
std::mutex gHookMutex;
std::function<void()> gHook;

void add(double seconds) {
  double was = gWaited.load();
  // A failed exchange reloads `was`, so concurrent waits lose no seconds.
  while (!gWaited.compare_exchange_weak(was, was + seconds)) {
  }
}

void afterWait() {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(gHookMutex);
    hook = gHook;
  }
  // Called outside the lock, so a hook may itself call onWait.
  if (hook) hook();
}

double fastNow() { return kQVR_SystemClock.now() / kKorvFastSecond; }

void fastPause(double seconds) {
  kQVR_SystemClock.pause(seconds * kKorvFastSecond);
  if (seconds > 0) add(seconds);
  afterWait();
}

int fastWaitFor(int fd, short events, double seconds, short* revents) {
  const double start = kQVR_SystemClock.now();
  const int ready = kQVR_SystemClock.waitFor(fd, events, seconds * kKorvFastSecond, revents);
  if (ready == 0) {
    add(seconds);
    afterWait();
  } else {
    add((kQVR_SystemClock.now() - start) / kKorvFastSecond);
  }
  return ready;
}

double fastRealSeconds(double seconds) { return seconds * kKorvFastSecond; }

}  // namespace

const QVR_FoundationClock kKorvFastClock = {fastNow, fastPause, fastWaitFor, fastRealSeconds};

double korvBundleSecondsWaited() { return gWaited.load(); }

KorvFastClock::KorvFastClock()
    : previous_(QVR_setFoundationClock(&kKorvFastClock)), wasSilenced_(QVR_silenceLog(true)) {}

KorvFastClock::~KorvFastClock() {
  onWait(nullptr);
  QVR_setFoundationClock(previous_);
  QVR_silenceLog(wasSilenced_);
}

void KorvFastClock::onWait(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(gHookMutex);
  gHook = std::move(hook);
}
