// The process's console switch and its traces.
#include "platform/corefoundation/CFConsole.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

bool KorvConsoleOn(void) {
  const char* on = std::getenv(kKorvConsoleVariable);
  return on && on[0] && !(on[0] == '0' && on[1] == 0);
}

void KorvSetConsole(bool on) {
  if (on) setenv(kKorvConsoleVariable, "1", 1);
  else unsetenv(kKorvConsoleVariable);
}

namespace {
// Whether this copy's last trace ended its line.
bool gAtLineStart = true;
}  // namespace

void KorvConsoleVPrintf(const char* format, va_list args) {
  if (!KorvConsoleOn()) return;
  va_list again;
  va_copy(again, args);
  char small[512];
  const int n = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  if (n >= (int)sizeof small) {
    text.resize((size_t)n + 1);
    std::vsnprintf(&text[0], text.size(), format, again);
    text.resize((size_t)n);
  } else if (n > 0) {
    text.assign(small, (size_t)n);
  }
  va_end(again);
  if (text.empty()) return;
  // On a terminal the host may show a job's progress on the last line,
  // rewritten in place and never ended: a trace that starts a line clears
  // it first rather than run on from it. The progress comes back at its
  // next step.
  if (gAtLineStart && isatty(STDERR_FILENO)) std::fputs("\r\033[K", stderr);
  std::fwrite(text.data(), 1, text.size(), stderr);
  gAtLineStart = text.back() == '\n';
}

void KorvConsolePrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  KorvConsoleVPrintf(format, args);
  va_end(args);
}

void KorvConsoleNote(const char* text) {
  if (!text) return;
  if (!gAtLineStart) std::fputc('\n', stderr);
  else if (isatty(STDERR_FILENO)) std::fputs("\r\033[K", stderr);
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text);
  gAtLineStart = true;
}
