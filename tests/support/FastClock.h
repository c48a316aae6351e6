// A clock for the device bundle's tests: every second of the bundle's waits
// lasts kKorvFastSecond of real time, so retries, pauses and time-outs keep
// their order and their counts but no test spends the real seconds. Waits
// for a descriptor still end as soon as it is ready.
//
// The clock also counts the seconds of the bundle's clock that its pauses
// and waits took, so that a test bounds the time a fault costs in the
// bundle's own seconds, whatever the load of the machine; and it can call a
// test back after every pause and every wait that ran out, so that a
// simulated plotter answers when the bundle has waited rather than after a
// stretch of real time.
#pragma once
#include <functional>

#include "foundation/QVRFoundationClock.h"

// Real seconds per second of the bundle's clock.
constexpr double kKorvFastSecond = 0.02;

extern const QVR_FoundationClock kKorvFastClock;

// Seconds of the bundle's clock spent in pauses and waits since the clock
// was made; a wait that ended early counts what it lasted.
double korvBundleSecondsWaited();

// Installs the fast clock in the bundle's code linked into this program for
// the life of the object, and silences its console log.
class KorvFastClock {
 public:
  KorvFastClock();
  ~KorvFastClock();

  // `hook` runs after every pause of the bundle and every wait of it that
  // ran out, until it is replaced (an empty function: none). It runs on the
  // bundle's thread, inside the wait.
  static void onWait(std::function<void()> hook);

 private:
  const QVR_FoundationClock* previous_;
  bool wasSilenced_;
};
