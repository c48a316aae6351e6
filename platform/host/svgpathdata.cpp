// The quick readings of path data and of lists of points; see svgpathdata.h.
#include "platform/host/svgpathdata.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <boost/math/constants/constants.hpp>

namespace korvhost {
namespace svgread {

namespace {

// Digits a number may have here: their value fits the 64-bit accumulator
// exactly, and svgpp reads every one of them (it reads at most 17 before
// the decimal point, leading zeros not counted: see svgppnumbers.h; a
// number of more digits, leading zeros or not, is left to it).
constexpr int kMaxDigits = 17;

const double kPow10[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool mayStartNumber(char c) { return isDigit(c) || c == '.' || c == '-' || c == '+'; }

// In every loop of the readings: always inlined.
[[gnu::always_inline]] inline void skipSpace(const char*& p) {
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
bool moreGroups(const char*& p, PathDataCommand::Kind kind, bool absolute, PathDataSink& out) {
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
    out.command(c);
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

// svgpp's comma-wsp, between points and between the numbers of a
// transform: a comma and blanks after it, or blanks and then perhaps a comma
// and blanks.
bool commaWsp(const char*& p) {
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

bool readCommonPoints(const char* p, PointsSink& out) {
  skipSpace(p);
  for (bool first = true; *p; first = false) {
    double x, y;
    if (!first && !commaWsp(p)) return false;
    if (!number(p, x)) return false;
    // Within a pair a minus sign also separates.
    if (*p != '-' && !commaWsp(p)) return false;
    if (!number(p, y)) return false;
    out.point(x, y);
    // Blanks at the end.
    const char* s = p;
    skipSpace(s);
    if (!*s) break;
  }
  return true;
}

bool readCommonPoints(const char* text, std::vector<double>& out) {
  struct Collect : PointsSink {
    std::vector<double>* out;
    void point(double x, double y) override {
      out->push_back(x);
      out->push_back(y);
    }
  } collect;
  collect.out = &out;
  out.clear();
  return readCommonPoints(text, collect);
}

bool readCommonPathData(const char* p, PathDataSink& out) {
  skipSpace(p);
  while (*p) {
    if (*p != 'M' && *p != 'm') return false;
    const bool moveAbsolute = *p++ == 'M';
    skipSpace(p);
    PathDataCommand move{PathDataCommand::kMove, moveAbsolute, {}};
    if (!numbers(p, move.v, 2)) return false;
    out.command(move);
    // Pairs after a move's own are lines.
    if (!moreGroups(p, PathDataCommand::kLine, moveAbsolute, out)) return false;
    for (;;) {
      skipSpace(p);
      const char letter = *p;
      if (letter == '\0' || letter == 'M' || letter == 'm') break;
      ++p;
      if (letter == 'Z' || letter == 'z') {
        out.command(PathDataCommand{PathDataCommand::kClose, true, {}});
        continue;
      }
      PathDataCommand c{PathDataCommand::kLine, letter < 'a', {}};
      if (letter < 'A' || (letter > 'Z' && letter < 'a') || letter > 'z' || !commandKind(letter, c.kind)) return false;
      skipSpace(p);
      if (!numbers(p, c.v, argumentCount(c.kind))) return false;
      out.command(c);
      if (!moreGroups(p, c.kind, c.absolute, out)) return false;
    }
  }
  return true;
}

bool readCommonPathData(const char* text, std::vector<PathDataCommand>& out) {
  struct Collect : PathDataSink {
    std::vector<PathDataCommand>* out;
    void command(const PathDataCommand& c) override { out->push_back(c); }
  } collect;
  collect.out = &out;
  out.clear();
  return readCommonPathData(text, collect);
}

namespace {

// Up to `most` numbers in parentheses, at least `least` of them, the count
// read in *count; blanks may stand before the parenthesis and around the
// numbers, which comma-wsp separates.
bool arguments(const char*& p, double* v, int least, int most, int* count) {
  const char* s = p;
  skipSpace(s);
  if (*s++ != '(') return false;
  skipSpace(s);
  int n = 0;
  for (;;) {
    if (!number(s, v[n])) return false;
    ++n;
    const char* after = s;
    skipSpace(after);
    if (*after == ')') {
      if (n < least) return false;
      s = after + 1;
      break;
    }
    if (n == most || !commaWsp(s)) return false;
  }
  *count = n;
  p = s;
  return true;
}

// The matrix `m` followed by `t`, as svgpp joins the parts of a list.
void join(double m[6], const double t[6]) {
  double joined[6];
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) joined[i + j * 2] = m[i] * t[j * 2] + m[i + 2] * t[j * 2 + 1];
    joined[i + 4] += m[i + 4];
  }
  std::memcpy(m, joined, sizeof joined);
}

void translate(double m[6], double tx, double ty) {
  const double t[6] = {1, 0, 0, 1, tx, ty};
  join(m, t);
}

// An angle in degrees in radians, as svgpp turns it.
double radians(double degrees) { return degrees * boost::math::constants::degree<double>(); }

// The transform named at `p`, joined to `m`.
bool transform(const char*& p, double m[6]) {
  auto named = [&p](const char* name) {
    size_t k = 0;
    for (; name[k]; ++k)
      if (p[k] != name[k]) return false;  // a shorter text differs at its end
    p += k;
    return true;
  };
  double v[6];
  int n = 0;
  if (named("translate")) {
    if (!arguments(p, v, 1, 2, &n)) return false;
    translate(m, v[0], n == 2 ? v[1] : 0);
  } else if (named("matrix")) {
    if (!arguments(p, v, 6, 6, &n)) return false;
    join(m, v);
  } else if (named("scale")) {
    if (!arguments(p, v, 1, 2, &n)) return false;
    const double t[6] = {v[0], 0, 0, n == 2 ? v[1] : v[0], 0, 0};
    join(m, t);
  } else if (named("rotate")) {
    if (!arguments(p, v, 1, 3, &n) || n == 2) return false;
    const double cosa = std::cos(radians(v[0])), sina = std::sin(radians(v[0]));
    const double t[6] = {cosa, sina, -sina, cosa, 0, 0};
    if (n == 3) translate(m, v[1], v[2]);
    join(m, t);
    if (n == 3) translate(m, -v[1], -v[2]);
  } else if (named("skewX") || named("skewY")) {
    const bool x = p[-1] == 'X';
    if (!arguments(p, v, 1, 1, &n)) return false;
    const double tangent = std::tan(radians(v[0]));
    const double t[6] = {1, x ? 0 : tangent, x ? tangent : 0, 1, 0, 0};
    join(m, t);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool readCommonTransform(const char* p, double m[6]) {
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  std::memcpy(m, identity, sizeof identity);
  skipSpace(p);
  if (!*p) return true;
  for (;;) {
    if (!transform(p, m)) return false;
    // Between two transforms: blanks and commas, any number of each; after
    // the last one blanks only.
    bool comma = false;
    for (; isSpace(*p) || *p == ','; ++p) comma = comma || *p == ',';
    if (!*p) return !comma;
  }
}

}  // namespace svgread
}  // namespace korvhost
