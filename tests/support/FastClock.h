// A clock for the device bundle's tests: every second of the bundle's waits
// lasts kKorvFastSecond of real time, so retries, pauses and time-outs keep
// their order and their counts but no test spends the real seconds. Waits
// for a descriptor still end as soon as it is ready.
#pragma once
#include "foundation/QVRFoundationClock.h"

// Real seconds per second of the bundle's clock.
constexpr double kKorvFastSecond = 0.02;

extern const QVR_FoundationClock kKorvFastClock;

// Installs the fast clock in the bundle's code linked into this program for
// the life of the object, and silences its console log.
class KorvFastClock {
 public:
  KorvFastClock();
  ~KorvFastClock();

 private:
  const QVR_FoundationClock* previous_;
  bool wasSilenced_;
};
