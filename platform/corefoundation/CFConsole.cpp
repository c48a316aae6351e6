// The process's console switch and its traces.
#include "platform/corefoundation/CFConsole.h"

#include <cstdio>
#include <cstdlib>

bool KorvConsoleOn(void) {
  const char* on = std::getenv(kKorvConsoleVariable);
  return on && on[0] && !(on[0] == '0' && on[1] == 0);
}

void KorvSetConsole(bool on) {
  if (on) setenv(kKorvConsoleVariable, "1", 1);
  else unsetenv(kKorvConsoleVariable);
}

void KorvConsoleVPrintf(const char* format, va_list args) {
  if (!KorvConsoleOn()) return;
  std::vfprintf(stderr, format, args);
}

void KorvConsolePrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  KorvConsoleVPrintf(format, args);
  va_end(args);
}
