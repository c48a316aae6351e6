// Progress display and cancel requests of the host stand-in.
#include "platform/host/progress.h"

namespace korvhost {
namespace {

struct State {
  ProgressState shown;
  CancelHook cancel;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

const ProgressState& progress() { return S().shown; }

void setCancelHook(CancelHook hook) { S().cancel = std::move(hook); }

void cancelAtTest(long n) {
  const long from = S().shown.cancelTests;
  setCancelHook([from, n](long test) { return test - from >= n; });
}

void progressReset() {
  State& s = S();
  s.shown = ProgressState{};
  s.cancel = nullptr;
}

void progressSetText(const char* text) {
  State& s = S();
  s.shown.text = text ? text : "";
  s.shown.open = true;
}

void progressUpdate(long current, long maximum) {
  ProgressState& shown = S().shown;
  shown.current = current;
  shown.maximum = maximum;
  shown.updates++;
  shown.open = true;
}

void progressClose() {
  ProgressState& shown = S().shown;
  shown.open = false;
  shown.closes++;
}

bool progressCancelled() {
  State& s = S();
  long n = ++s.shown.cancelTests;
  const bool cancelled = s.cancel && s.cancel(n);
  if (cancelled) s.shown.cancelsAnswered++;
  return cancelled;
}

}  // namespace korvhost
