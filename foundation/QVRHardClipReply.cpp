// The hard-clip reply parsers of the dialects.
#include "foundation/QVRHardClipReply.h"

#include <cstring>

#include "plugin/core/QVRconstants.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number being read: digits, with a '-' in front of them. A number
// ends at a '.': the digits of a fraction are passed over, never run on
// into the number.
struct QVR_Number {
  double value = 0;
  bool digits = false;
  bool negative = false;
  bool fraction = false;

  // Takes c when it belongs to the number.
  bool take(char c) {
    if (isDigit(c)) {
      if (!fraction) value = value * 10 + (c - '0');
      digits = true;
      return true;
    }
    if (c == '.' && !fraction) {
      fraction = true;
      return true;
    }
    if (c == '-' && !digits && !negative) {
      negative = true;
      return true;
    }
    return false;
  }
  double get() const { return negative ? -value : value; }
  void reset() { *this = QVR_Number{}; }
};

// Values separated by `separator`; the fourth ends with a separator or with
// any character that is not skipped. Skipped characters: `skips`.
bool parseSeparated(const char* reply, size_t length, char separator, const char* skips, double values[4]) {
  QVR_Number n;
  int count = 0;
  for (size_t k = 0; k < length; ++k) {
    const char c = reply[k];
    if (n.take(c)) continue;
    if (c == separator && (separator != ' ' || n.digits)) {
      values[count++] = n.get();
      n.reset();
      if (count == 4) return true;
    } else if (std::strchr(skips, c) && c != 0) {
      continue;
    } else if (count == 3 && n.digits) {
      values[3] = n.get();
      return true;
    }
  }
  return false;
}

bool parseHPGL(const char* reply, size_t length, double values[4]) {
  return parseSeparated(reply, length, ',', " )", values);
}

// Blank-separated values; a '%' starts the count again, so the values are
// those after the last '%'.
bool parseMutoh(const char* reply, size_t length, double values[4]) {
  size_t start = 0;
  for (size_t k = 0; k < length; ++k)
    if (reply[k] == '%') start = k + 1;
  return parseSeparated(reply + start, length - start, ' ', "),", values);
}

bool parseDMPL(const char* reply, size_t length, double values[4]) {
  int commas = 0;
  size_t k = 0;
  while (k < length && commas < 4)
    if (reply[k++] == ',') ++commas;
  if (commas < 4) return false;
  return parseSeparated(reply + k, length - k, ',', " )", values);
}

// "first,second" and a line end: the first number is taken at the comma,
// the second at the first character after its digits that is not skipped.
bool parsePair(const char* reply, size_t length, const char* skipsAfterComma, double* first, double* second) {
  QVR_Number n;
  bool passedComma = false;
  for (size_t k = 0; k < length; ++k) {
    const char c = reply[k];
    if (n.take(c)) continue;
    if (!passedComma) {
      if (c == ',') {
        *first = n.get();
        n.reset();
        passedComma = true;
      }
      continue;
    }
    if (std::strchr(skipsAfterComma, c) && c != 0) continue;
    if (n.digits) {
      *second = n.get();
      return true;
    }
  }
  return false;
}

}  // namespace

bool QVR_parseHardClipReply(QVR_HardClipParser parser, const char* reply, size_t length, double values[4]) {
  double v[4] = {values[0], values[1], values[2], values[3]};
  bool found = false;
  switch (parser) {
    case kQVR_ParseHPGL:
      found = parseHPGL(reply, length, v);
      break;
    case kQVR_ParseMutoh:
      found = parseMutoh(reply, length, v);
      break;
    case kQVR_ParseDMPL:
      found = parseDMPL(reply, length, v);
      break;
    case kQVR_ParseGPGLLower:
      found = parsePair(reply, length, "),", &v[0], &v[1]);
      break;
    case kQVR_ParseGPGLUpper:
      found = parsePair(reply, length, " ),", &v[2], &v[3]);
      break;
  }
  if (found)
    for (int k = 0; k < 4; ++k) values[k] = v[k];
  return found;
}

namespace {

// How the reply of an emulation is read over USB.
struct QVR_ReplyRule {
  QVR_HardClipParser parser;
  bool fromParenZero;  // the values follow the first "(0" of the reply
};

QVR_ReplyRule replyRuleOf(int32_t emulation) {
  if (emulation == kQVR_EmulMutoh) return {kQVR_ParseMutoh, false};
  if (emulation == kQVR_EmulDMPL || emulation == kQVR_EmulIolineDMPL) return {kQVR_ParseDMPL, true};
  if (emulation == kQVR_EmulGPGL) return {kQVR_ParseGPGLLower, false};
  return {kQVR_ParseHPGL, false};
}

}  // namespace

bool QVR_parseUSBHardClipReply(int32_t emulation, const char* reply, size_t length, double values[4]) {
  const QVR_ReplyRule rule = replyRuleOf(emulation);
  size_t start = 0;
  if (rule.fromParenZero) {
    const char* at = length >= 2 ? static_cast<const char*>(memmem(reply, length, "(0", 2)) : nullptr;
    if (at) start = (size_t)(at - reply) + 1;
  }
  return QVR_parseHardClipReply(rule.parser, reply + start, length - start, values);
}
