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
  S().shown = ProgressState{};
  S().cancel = nullptr;
}

void progressSetText(const char* text) {
  S().shown.text = text ? text : "";
  S().shown.open = true;
}

void progressUpdate(long current, long maximum) {
  S().shown.current = current;
  S().shown.maximum = maximum;
  S().shown.updates++;
  S().shown.open = true;
}

void progressClose() {
  S().shown.open = false;
  S().shown.closes++;
}

bool progressCancelled() {
  long n = ++S().shown.cancelTests;
  return S().cancel ? S().cancel(n) : false;
}

}  // namespace korvhost
