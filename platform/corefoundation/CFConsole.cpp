// The process's console switch and its traces.
#include "platform/corefoundation/CFConsole.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The length of the well-formed UTF-8 sequence that starts at s[at] (the
// shortest form of a character, no surrogate), 0 when none does; *code is
// its character.
size_t utf8Length(const std::string& s, size_t at, uint32_t* code) {
  const unsigned char c = (unsigned char)s[at];
  const size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  if (n == 0 || at + n > s.size()) return 0;
  uint32_t v = c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const unsigned char t = (unsigned char)s[at + k];
    if ((t & 0xC0) != 0x80) return 0;
    v = v << 6 | (t & 0x3F);
  }
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < least[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *code = v;
  return n;
}

// Characters that are well-formed but no text a message may show as they
// are: the C1 controls (a terminal takes U+009B as the start of a control
// sequence) and the marks, embeddings, overrides and isolates that turn the
// direction of what follows them.
bool isHiddenControl(uint32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Whether this copy's last trace ended its line.
bool gAtLineStart = true;
}  // namespace

std::string KorvPrintableText(const std::string& text, const char* keep, size_t most, size_t* taken) {
  std::string out;
  size_t shown = 0, at = 0;
  for (; at < text.size() && shown < most; ++shown) {
    const unsigned char c = (unsigned char)text[at];
    uint32_t code = 0;
    const size_t n = c >= 0x80 ? utf8Length(text, at, &code) : 0;
    if ((c >= 0x20 && c < 0x7F) || (c != 0 && std::strchr(keep, c))) {
      out += (char)c;
      ++at;
    } else if (n && !isHiddenControl(code)) {
      out.append(text, at, n);
      at += n;
    } else {
      for (const size_t end = at + std::max<size_t>(n, 1); at < end; ++at) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", (unsigned char)text[at]);
        out += hex;
      }
    }
  }
  if (taken) *taken = at;
  return out;
}

void KorvPrintableLines::end() {
  if (line_.empty()) return;
  const bool ended = line_.back() == '\n';
  if (ended) line_.pop_back();
  const std::string shown = KorvPrintableText(line_, "\t") + (ended ? "\n" : "");
  out_->sputn(shown.data(), (std::streamsize)shown.size());
  line_.clear();
}

int KorvPrintableLines::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  line_ += (char)c;
  if (c == '\n') end();
  return c;
}

int KorvPrintableLines::sync() { return out_->pubsync(); }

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
  // A trace may carry bytes from outside (a port's path, a plotter's answer).
  text = KorvPrintableText(text, "\n\t");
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
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, KorvPrintableText(text).c_str());
  gAtLineStart = true;
}
