// The hard-clip reply parsers of the dialects.
#include "foundation/QVRHardClipReply.h"

#include <cstring>

#include "foundation/KorvelixCS3Foundation.h"
#include "plugin/core/QVRconstants.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The number being read: digits, with a '-' in front of them. A number
// ends at a '.': the digits of a fraction are passed over, never run on
// into the number. Once a skipped character (a blank, ')') followed its
// digits it is closed: a digit after that lies inside the number, which
// then cannot be told.
struct QVR_Number {
  double value = 0;
  bool digits = false;
  bool negative = false;
  bool fraction = false;
  bool closed = false;

  // Takes c when it belongs to the number; leaves the number as it was
  // otherwise.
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

bool skipped(const char* skips, char c) { return c != 0 && std::strchr(skips, c); }

// What reply[k], a stray byte right after the last number, makes of the
// reply. A line end ends the number. Any other byte ends it only once the
// byte after it is known to be no digit; with nothing after it yet, the
// reply is whole if it ended there ("1500;"), but "2500?" may yet be
// "2500?5", which is refused: a reply must not be taken or refused by where
// a read happened to split it.
QVR_HardClipReplyState afterTheLastNumber(const char* reply, size_t length, size_t k) {
  if (isLineEnd(reply[k])) return kQVR_ReplyFound;
  if (k + 1 == length) return kQVR_ReplyWholeIfEnded;
  return isDigit(reply[k + 1]) ? kQVR_ReplyRefused : kQVR_ReplyFound;
}

bool valuesThere(QVR_HardClipReplyState state) {
  return state == kQVR_ReplyFound || state == kQVR_ReplyWholeIfEnded;
}

// Values separated by `separator`; the fourth ends with a separator or with
// any character that is not skipped. Skipped characters: `skips`. A byte
// that is neither digit, separator nor skipped, standing after a number's
// digits, refuses the reply (for the fourth value: when a digit follows it
// directly; a line end ends the reply; see afterTheLastNumber). A
// `restart` byte (0: none) drops the values read so far and starts the
// count again.
QVR_HardClipReplyState parseSeparated(const char* reply, size_t length, char separator, const char* skips,
                                      char restart, double values[4]) {
  QVR_Number n;
  int count = 0;
  for (size_t k = 0; k < length; ++k) {
    const char c = reply[k];
    if (n.take(c)) {
      if (n.closed) return kQVR_ReplyRefused;
      continue;
    }
    if (restart != 0 && c == restart) {
      n.reset();
      count = 0;
    } else if (c == separator && (separator != ' ' || n.digits)) {
      values[count++] = n.get();
      n.reset();
      if (count == 4) return kQVR_ReplyFound;
    } else if (skipped(skips, c)) {
      n.closed = n.digits;
    } else if (count == 3 && n.digits) {
      const QVR_HardClipReplyState state = afterTheLastNumber(reply, length, k);
      if (valuesThere(state)) values[3] = n.get();
      return state;
    } else if (n.digits) {
      return kQVR_ReplyRefused;
    }
  }
  return kQVR_ReplyIncomplete;
}

QVR_HardClipReplyState parseHPGL(const char* reply, size_t length, double values[4]) {
  return parseSeparated(reply, length, ',', " )", 0, values);
}

// Blank-separated values; a '%' starts the count again where it stands.
// What came before it was read as it came: a reply found or refused
// before a '%' stays so, as it does for a reader that got the bytes after
// the '%' in a later read.
QVR_HardClipReplyState parseMutoh(const char* reply, size_t length, double values[4]) {
  return parseSeparated(reply, length, ' ', "),", '%', values);
}

QVR_HardClipReplyState parseDMPL(const char* reply, size_t length, double values[4]) {
  int commas = 0;
  size_t k = 0;
  while (k < length && commas < 4)
    if (reply[k++] == ',') ++commas;
  if (commas < 4) return kQVR_ReplyIncomplete;
  return parseSeparated(reply + k, length - k, ',', " )", 0, values);
}

// "first,second" and a line end: the first number is taken at the comma,
// the second at the first character after its digits that is not skipped
// (as the last number of afterTheLastNumber).
// Before the comma a byte that is no digit ends the first number (a digit
// after it refuses the reply); after the comma `skipsAfterComma` are
// skipped.
QVR_HardClipReplyState parsePair(const char* reply, size_t length, const char* skipsAfterComma, double* first,
                                 double* second) {
  QVR_Number n;
  bool passedComma = false;
  for (size_t k = 0; k < length; ++k) {
    const char c = reply[k];
    if (n.take(c)) {
      if (n.closed) return kQVR_ReplyRefused;
      continue;
    }
    if (!passedComma) {
      if (c == ',') {
        *first = n.get();
        n.reset();
        passedComma = true;
      } else {
        n.closed = n.digits;
      }
      continue;
    }
    if (skipped(skipsAfterComma, c)) {
      n.closed = n.digits;
      continue;
    }
    if (n.digits) {
      const QVR_HardClipReplyState state = afterTheLastNumber(reply, length, k);
      if (valuesThere(state)) *second = n.get();
      return state;
    }
  }
  return kQVR_ReplyIncomplete;
}

}  // namespace

QVR_HardClipReplyState QVR_parseHardClipReply(QVR_HardClipParser parser, const char* reply, size_t length,
                                              double values[4]) {
  double v[4] = {values[0], values[1], values[2], values[3]};
  QVR_HardClipReplyState state = kQVR_ReplyIncomplete;
  switch (parser) {
    case kQVR_ParseHPGL:
      state = parseHPGL(reply, length, v);
      break;
    case kQVR_ParseMutoh:
      state = parseMutoh(reply, length, v);
      break;
    case kQVR_ParseDMPL:
      state = parseDMPL(reply, length, v);
      break;
    case kQVR_ParseGPGLLower:
      state = parsePair(reply, length, "),", &v[0], &v[1]);
      break;
    case kQVR_ParseGPGLUpper:
      state = parsePair(reply, length, " ),", &v[2], &v[3]);
      break;
  }
  if (valuesThere(state))
    for (int k = 0; k < 4; ++k) values[k] = v[k];
  return state;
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

QVR_HardClipReplyState QVR_parseUSBHardClipReply(int32_t emulation, const char* reply, size_t length,
                                                 double values[4]) {
  const QVR_ReplyRule rule = replyRuleOf(emulation);
  size_t start = 0;
  if (rule.fromParenZero) {
    const char* at = length >= 2 ? static_cast<const char*>(memmem(reply, length, "(0", 2)) : nullptr;
    if (at) start = (size_t)(at - reply) + 1;
  }
  return QVR_parseHardClipReply(rule.parser, reply + start, length - start, values);
}

int32_t QVR_hardClipSilenceCode(const char* reply, size_t length) {
  if (length == 0) return kQVR_ErrHardClipSilent;
  return isLineEnd(reply[length - 1]) ? kQVR_ErrHardClipReply : kQVR_ErrHardClipCut;
}
