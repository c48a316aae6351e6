// The quick readings of path data and of lists of points; see svgpathdata.h.
#include "platform/host/svgpathdata.h"

#include <cstdint>

namespace korvhost {
namespace svgread {

namespace {

// Digits a number may have here: their value fits the 64-bit accumulator
// exactly, and svgpp reads every one of them (it reads at most 17 before
// the decimal point).
constexpr int kMaxDigits = 17;

const double kPow10[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool mayStartNumber(char c) { return isDigit(c) || c == '.' || c == '-' || c == '+'; }

void skipSpace(const char*& p) {
  while (isSpace(*p)) ++p;
}

// A number as svgpp's real parser computes it: the digits before and after
// the point accumulated as one integer, then divided by the power of ten of
// the digits after the point. (Inlined in the loops of the readers below.)
inline bool number(const char*& p, double& value) {
  const char* s = p;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  uint64_t digits = 0;
  int count = 0;
  int fraction = 0;
  while (isDigit(*s)) {
    if (++count > kMaxDigits) return false;
    digits = digits * 10 + uint64_t(*s++ - '0');
  }
  if (*s == '.') {
    ++s;
    while (isDigit(*s)) {
      if (++count > kMaxDigits) return false;
      digits = digits * 10 + uint64_t(*s++ - '0');
      ++fraction;
    }
    if (fraction == 0) return false;  // a point with no digit after it
  }
  if (count == 0 || *s == 'e' || *s == 'E') return false;
  const double magnitude = fraction ? double(digits) / kPow10[fraction] : double(digits);
  value = negative ? -magnitude : magnitude;
  p = s;
  return true;
}

}  // namespace

bool readPathNumber(const char*& p, double& value) { return number(p, value); }

namespace {

// `count` numbers, separated by white space and at most one comma.
bool numbers(const char*& p, double* v, int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      skipSpace(p);
      if (*p == ',') {
        ++p;
        skipSpace(p);
      }
    }
    if (!number(p, v[i])) return false;
  }
  return true;
}

int argumentCount(PathDataCommand::Kind kind) {
  switch (kind) {
    case PathDataCommand::kHorizontal:
    case PathDataCommand::kVertical:
      return 1;
    case PathDataCommand::kCubic:
      return 6;
    case PathDataCommand::kSmoothCubic:
    case PathDataCommand::kQuadratic:
      return 4;
    default:
      return 2;
  }
}

// The argument groups of one command after the first: each may follow the
// one before after white space and at most one comma. The list ends where
// no number follows; a comma with no group after it is refused (svgpp
// cannot read past it).
bool moreGroups(const char*& p, PathDataCommand::Kind kind, bool absolute, std::vector<PathDataCommand>& out) {
  for (;;) {
    const char* s = p;
    skipSpace(s);
    const bool comma = *s == ',';
    if (comma) {
      ++s;
      skipSpace(s);
    }
    if (!mayStartNumber(*s)) return !comma;
    PathDataCommand c{kind, absolute, {}};
    if (!numbers(s, c.v, argumentCount(kind))) return false;
    out.push_back(c);
    p = s;
  }
}

bool commandKind(char letter, PathDataCommand::Kind& kind) {
  switch (letter | 0x20) {
    case 'l': kind = PathDataCommand::kLine; return true;
    case 'h': kind = PathDataCommand::kHorizontal; return true;
    case 'v': kind = PathDataCommand::kVertical; return true;
    case 'c': kind = PathDataCommand::kCubic; return true;
    case 's': kind = PathDataCommand::kSmoothCubic; return true;
    case 'q': kind = PathDataCommand::kQuadratic; return true;
    case 't': kind = PathDataCommand::kSmoothQuad; return true;
    default: return false;
  }
}

// A separator of points (svgpp's comma-wsp): a comma and blanks after it,
// or blanks and then perhaps a comma and blanks.
bool pointSeparator(const char*& p) {
  const char* s = p;
  if (*s == ',') {
    ++s;
  } else {
    if (!isSpace(*s)) return false;
    skipSpace(s);
    if (*s == ',') ++s;
  }
  skipSpace(s);
  p = s;
  return true;
}

}  // namespace

bool readCommonPoints(const char* p, std::vector<double>& out) {
  out.clear();
  skipSpace(p);
  while (*p) {
    double x, y;
    if (!out.empty() && !pointSeparator(p)) return false;
    if (!number(p, x)) return false;
    // Within a pair a minus sign also separates.
    if (*p != '-' && !pointSeparator(p)) return false;
    if (!number(p, y)) return false;
    out.push_back(x);
    out.push_back(y);
    // Blanks at the end.
    const char* s = p;
    skipSpace(s);
    if (!*s) break;
  }
  return true;
}

bool readCommonPathData(const char* p, std::vector<PathDataCommand>& out) {
  out.clear();
  skipSpace(p);
  while (*p) {
    if (*p != 'M' && *p != 'm') return false;
    const bool moveAbsolute = *p++ == 'M';
    skipSpace(p);
    PathDataCommand move{PathDataCommand::kMove, moveAbsolute, {}};
    if (!numbers(p, move.v, 2)) return false;
    out.push_back(move);
    // Pairs after a move's own are lines.
    if (!moreGroups(p, PathDataCommand::kLine, moveAbsolute, out)) return false;
    for (;;) {
      skipSpace(p);
      const char letter = *p;
      if (letter == '\0' || letter == 'M' || letter == 'm') break;
      ++p;
      if (letter == 'Z' || letter == 'z') {
        out.push_back(PathDataCommand{PathDataCommand::kClose, true, {}});
        continue;
      }
      PathDataCommand c{PathDataCommand::kLine, letter < 'a', {}};
      if (letter < 'A' || (letter > 'Z' && letter < 'a') || letter > 'z' || !commandKind(letter, c.kind)) return false;
      skipSpace(p);
      if (!numbers(p, c.v, argumentCount(c.kind))) return false;
      out.push_back(c);
      if (!moreGroups(p, c.kind, c.absolute, out)) return false;
    }
  }
  return true;
}

}  // namespace svgread
}  // namespace korvhost
