// The signal handling of plotjob and korvelix-host armed in a test's own
// process, for the life of the object, with the plug-in taken as started
// (a job may hold a plotter): the first interrupt asks the work under way
// to stop, the second to stop at once.
#pragma once
#include <signal.h>

#include "platform/host/progress.h"

class KorvInterrupts {
 public:
  KorvInterrupts() {
    korvhost::cancelOnSignals("");
    korvhost::setPluginStartedForSignals(true);
  }
  ~KorvInterrupts() {
    korvhost::setPluginStartedForSignals(false);
    korvhost::cancelOnSignals(nullptr);
  }
  KorvInterrupts(const KorvInterrupts&) = delete;
  KorvInterrupts& operator=(const KorvInterrupts&) = delete;

  // The user's Ctrl-C, handled on the calling thread before this returns.
  static void interrupt() { raise(SIGINT); }
};
