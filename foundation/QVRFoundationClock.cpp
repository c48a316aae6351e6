// The bundle's clock: the system's monotonic clock unless another is set.
#include "foundation/QVRFoundationClock.h"

#include <poll.h>
#include <time.h>

#include <cerrno>
#include <cmath>

// The program's word, when it gives one (see QVR_clockStopAsked).
extern "C" __attribute__((weak)) int KorvelixStopAtOnce(void);

// The symbol is weak, so its address is null when the program does not define the function; the
// address must be tested before the call.
bool QVR_clockStopAsked() { return KorvelixStopAtOnce && KorvelixStopAtOnce() != 0; }

namespace {

double systemNow() {
  timespec t = {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// Written as !(seconds > 0) so that a NaN is turned away too. 2.5 becomes 2 s and 500000000 ns.
// nanosleep puts the unslept rest back into t, so a pause resumed after a signal does not start
// over.
void systemPause(double seconds) {
  if (!(seconds > 0)) return;
  timespec t = {};
  t.tv_sec = (time_t)seconds;
  t.tv_nsec = (long)((seconds - (double)t.tv_sec) * 1e9);
  // The signal that asks for a stop at once ends the pause.
  while (nanosleep(&t, &t) != 0 && errno == EINTR && !QVR_clockStopAsked()) {
  }
}

// The end is fixed once, so signals cannot stretch the wait. The rest is rounded up: 0.4 ms polls
// for 1 ms, not 0. With no time left the descriptor is still polled once.
int systemWaitFor(int fd, short events, double seconds, short* revents) {
  const double end = systemNow() + (seconds > 0 ? seconds : 0);
  for (;;) {
    const double left = end - systemNow();
    pollfd p = {fd, events, 0};
    const int r = poll(&p, 1, left > 0 ? (int)std::ceil(left * 1000.0) : 0);
    if (r > 0) {
      if (revents) *revents = p.revents;
      return 1;
    }
    if (r == 0) return 0;
    if (errno != EINTR) return -1;
    if (QVR_clockStopAsked()) return 0;
  }
}

double systemRealSeconds(double seconds) { return seconds; }

const QVR_FoundationClock* gClock = &kQVR_SystemClock;

}  // namespace

const QVR_FoundationClock kQVR_SystemClock = {systemNow, systemPause, systemWaitFor, systemRealSeconds};

// Only the pointer is kept, so `clock` must outlive its use here.
const QVR_FoundationClock* QVR_setFoundationClock(const QVR_FoundationClock* clock) {
  const QVR_FoundationClock* previous = gClock;
  gClock = clock ? clock : &kQVR_SystemClock;
  return previous;
}

double QVR_clockNow() { return gClock->now(); }
void QVR_clockPause(double seconds) {
  if (!QVR_clockStopAsked()) gClock->pause(seconds);
}
int QVR_clockWaitFor(int fd, short events, double seconds, short* revents) {
  return QVR_clockStopAsked() ? 0 : gClock->waitFor(fd, events, seconds, revents);
}
double QVR_clockRealSeconds(double seconds) { return gClock->realSeconds(seconds); }
