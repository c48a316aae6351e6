// The bundle's one clock. Every wait of the device services (retry pauses,
// the pause before a port is closed, waiting for a plotter's reply or for a
// line held by XOFF, the time-outs of USB transfers) goes through it, so
// that a build can run the same code on a clock of its own.
#pragma once

// A clock: a table of the ways the bundle waits.
struct QVR_FoundationClock {
  // Seconds on a clock that never goes back; the origin is the clock's.
  double (*now)();
  // Pauses for `seconds` (nothing for 0 or less).
  void (*pause)(double seconds);
  // Waits until descriptor `fd` is ready for `events` (poll events) or
  // `seconds` have passed. Returns 1 with the ready events in *revents, 0
  // when the time ran out, -1 on a failure of the wait (errno set). A signal
  // does not end the wait early, unless it asked for a stop at once (0).
  int (*waitFor)(int fd, short events, double seconds, short* revents);
  // The real seconds that `seconds` of this clock last: the time-out handed
  // to a library that waits by itself (a USB transfer).
  double (*realSeconds)(double seconds);
};

// The system's clock: monotonic time, real pauses and real waits.
extern const QVR_FoundationClock kQVR_SystemClock;

// Makes `clock` the bundle's clock (null: the system's). Returns the clock
// used so far.
const QVR_FoundationClock* QVR_setFoundationClock(const QVR_FoundationClock* clock);

// True once the program that runs the bundle asked every wait to end at
// once (plotjob and korvelix-host after a second interrupt): every pause
// and wait of the clock then ends at once, and the work under way ends
// with 25004, what a serial line still holds to send dropped. A program
// asks through the word it may export, `int KorvelixStopAtOnce(void)`;
// without it, never.
bool QVR_clockStopAsked();

// The calls of the current clock.
double QVR_clockNow();
void QVR_clockPause(double seconds);
int QVR_clockWaitFor(int fd, short events, double seconds, short* revents);
double QVR_clockRealSeconds(double seconds);
