// AI User: the host's number/text conversions (length-prefixed texts).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/progress.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Fills the AI User function table with converters between numbers and texts led by a length byte,
// and with progress calls forwarded to the progress functions. Both converters reject null
// pointers; unusable numbers become zero.
AIErr realToString(AIReal value, ASInt16 precision, unsigned char* pstr) {
  if (!pstr) return kBadParameterErr;
  if (precision < 0) precision = 0;
  if (precision > 10) precision = 10;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%.*f", (int)precision, std::isfinite(value) ? (double)value : 0.0);
  if (n < 0) n = 0;
  if (n > 255) n = 255;
  // The length byte replaces a terminating zero: 1.5 at precision 2 stores 4, then "1.50".
  pstr[0] = (unsigned char)n;
  std::memcpy(pstr + 1, buf, (size_t)n);
  return kNoErr;
}

AIErr stringToReal(const unsigned char* pstr, AIReal* value) {
  if (!pstr || !value) return kBadParameterErr;
  char buf[256];
  // A length byte is at most 255, so the text and its added zero fit in 256 bytes.
  std::memcpy(buf, pstr + 1, pstr[0]);
  buf[pstr[0]] = 0;
  char* end = nullptr;
  double d = std::strtod(buf, &end);
  *value = (end == buf || !std::isfinite(d)) ? 0.0f : (AIReal)d;
  return kNoErr;
}

void setProgressText(const char* text) { progressSetText(text); }
void updateProgress(long current, long max) { progressUpdate(current, max); }
void closeProgress() { progressClose(); }
ASBoolean cancel() { return progressCancelled() ? 1 : 0; }

}  // namespace

AIUserSuite gAIUser = {realToString, stringToReal, setProgressText, updateProgress, closeProgress, cancel};

}  // namespace korvhost
