// The bundle's console log and status line.
#include "foundation/QVRFoundationLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "foundation/KorvelixCS3Foundation.h"
#include "platform/corefoundation/CFConsole.h"

namespace {

// Console output passes through one switch, gSilenced, which drops it before it reaches the
// console. The status line ignores that switch and goes into the global record as a string kept by
// the bundle.
bool gSilenced = false;

enum { kStatusSize = 1024, kMaxKeptText = 65536 };

void print(const char* format, va_list args) {
  if (!gSilenced) KorvConsoleVPrintf(format, args);
}

}  // namespace

void QVR_log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  print(format, args);
  va_end(args);
}

void QVR_logLine(const char* text) {
  if (!gSilenced) KorvConsolePrintf("%s\n", text);
}

void QVR_logError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  print(format, args);
  va_end(args);
}

// The returned state lets a caller put back what it found, so silenced stretches can nest.
bool QVR_silenceLog(bool silenced) {
  const bool previous = gSilenced;
  gSilenced = silenced;
  return previous;
}

void QVR_setStatus(const char* format, ...) {
  char text[kStatusSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  gQVR_FoundationStruct.Answer.QVR_statusMessage = QVR_keepCString(text);
}

CFStringRef QVR_keepCString(const char* text) { return text ? __CFStringMakeConstantString(text) : nullptr; }

CFStringRef QVR_keepString(CFStringRef text) {
  if (!text) return nullptr;
  // The limit is checked against the worst-case size for this length, not the bytes really used.
  // When that size is too large to express, kCFNotFound (-1) plus 1 gives 0, which is refused
  // below.
  const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(text), kCFStringEncodingUTF8) + 1;
  if (size <= 0 || size > kMaxKeptText) return nullptr;
  std::vector<char> buffer((size_t)size);
  if (!CFStringGetCString(text, buffer.data(), size, kCFStringEncodingUTF8)) return nullptr;
  return __CFStringMakeConstantString(buffer.data());
}
