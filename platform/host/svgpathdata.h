// A quick reading of path data in its common forms: moves, lines (also
// horizontal and vertical), cubic and quadratic curves with their
// shorthands, and closes; numbers with at most 17 digits and no exponent.
// It takes a path only when svgpp would read the whole of it the same way,
// and hands out the commands as svgpp's grammar does (relative coordinates
// stay relative), so that svgpp's path adapter turns them into the same
// absolute path. Anything else (arcs, exponents, long numbers, anything
// svgpp might refuse or read only in part) is left to svgpp. The numbers of
// lists of points (and of plain lengths) and of transform lists are read by
// the same reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvhost {
namespace svgread {

struct PathDataCommand {
  enum Kind : unsigned char {
    kMove,         // v[0..1]
    kLine,         // v[0..1]
    kHorizontal,   // v[0]
    kVertical,     // v[0]
    kCubic,        // v[0..5]
    kSmoothCubic,  // v[0..3], the second control point and the end
    kQuadratic,    // v[0..3]
    kSmoothQuad,   // v[0..1], the end
    kClose,
  };
  Kind kind;
  bool absolute;
  double v[6];
};

// A number of path data or of a list of points as svgpp computes it: at
// most 17 digits, no exponent and no point without a digit after it. It
// advances `p` past the number; false (with `p` as it was) for any other
// text.
bool readPathNumber(const char*& p, double& value);

class PointsSink {
 public:
  virtual void point(double x, double y) = 0;

 protected:
  ~PointsSink() = default;
};

// Reads `text`, handing each command to `sink` (anything with a
// `void command(const PathDataCommand&)`) as soon as it is read, so that
// path data of any length takes no room of its own; the reading is
// compiled into the caller, with the sink's work inlined. False when the
// text is not one this reading takes; what `sink` was handed is then to be
// forgotten.
template <class Sink>
bool readCommonPathData(const char* text, Sink& sink);
// The same into `out` (cleared first).
bool readCommonPathData(const char* text, std::vector<PathDataCommand>& out);

// The points of a points attribute (<polyline>, <polygon>), read the same
// way and handed to `sink` as they are read: true when svgpp would read the
// whole list to the same numbers; false, with what `sink` was handed to be
// forgotten, for anything else (exponents, an odd count, stray text), which
// svgpp reads.
bool readCommonPoints(const char* text, PointsSink& sink);
// The same into `out` (cleared first), x and y in turn.
bool readCommonPoints(const char* text, std::vector<double>& out);

// The matrix of the transform list `text` (a, b, c, d, e, f, as SVG orders
// them; the identity for an empty list) into `m`, joined from its parts
// (matrix, translate, scale, rotate, skewX, skewY) with svgpp's own
// arithmetic: true when svgpp would read the whole list to the same matrix,
// to the last bit; false, with `m` to be ignored, for anything else
// (exponents, long numbers, separators svgpp refuses), which svgpp reads.
bool readCommonTransform(const char* text, double m[6]);

namespace pathdata {

// Digits a number may have here: their value fits the 64-bit accumulator
// exactly, and svgpp reads every one of them (it reads at most 17 before
// the decimal point, leading zeros not counted: see svgppnumbers.h; a
// number of more digits, leading zeros or not, is left to it).
constexpr int kMaxDigits = 17;
extern const double kPow10[kMaxDigits + 1];

// Blank, tab, line feed, vertical tab, form feed, carriage return: one bit
// each of a set of the codes up to the blank's.
inline bool isSpace(char c) {
  constexpr uint64_t kBlanks = uint64_t(1) << ' ' | uint64_t(1) << '\t' | uint64_t(1) << '\n' | uint64_t(1) << '\v' |
                               uint64_t(1) << '\f' | uint64_t(1) << '\r';
  return unsigned(c) <= unsigned(' ') && (kBlanks >> unsigned(c) & 1);
}
inline bool isDigit(char c) { return unsigned(c - '0') <= 9; }
inline bool mayStartNumber(char c) { return isDigit(c) || c == '.' || c == '-' || c == '+'; }

[[gnu::always_inline]] inline void skipSpace(const char*& p) {
  while (isSpace(*p)) ++p;
}

// A number as svgpp's real parser computes it: the digits before and after
// the point accumulated as one integer, then divided by the power of ten of
// the digits after the point.
[[gnu::always_inline]] inline bool number(const char*& p, double& value) {
  const char* s = p;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  // The digits are counted once they are read: a longer run than the
  // accumulator holds wraps it (unsigned) and is then refused for its count.
  uint64_t digits = 0;
  unsigned d;
  const char* integral = s;
  while ((d = unsigned(*s) - '0') <= 9) {
    digits = digits * 10 + d;
    ++s;
  }
  ptrdiff_t count = s - integral;
  ptrdiff_t fraction = 0;
  if (*s == '.') {
    const char* decimals = ++s;
    while ((d = unsigned(*s) - '0') <= 9) {
      digits = digits * 10 + d;
      ++s;
    }
    fraction = s - decimals;
    if (fraction == 0) return false;  // a point with no digit after it
    count += fraction;
  }
  if (size_t(count - 1) >= size_t(kMaxDigits) || (*s | 0x20) == 'e') return false;  // none, or too many
  // At most 17 digits: below 2^63, so converted as a signed integer.
  const double magnitude = fraction ? double(int64_t(digits)) / kPow10[fraction] : double(int64_t(digits));
  value = negative ? -magnitude : magnitude;
  p = s;
  return true;
}

// `count` numbers, separated by white space and at most one comma.
[[gnu::always_inline]] inline bool numbers(const char*& p, double* v, int count) {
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

inline int argumentCount(PathDataCommand::Kind kind) {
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

// The command a letter other than a move or a close names, with its
// coordinates absolute or not; false for any other letter.
inline bool commandOf(char letter, PathDataCommand& c) {
  c.absolute = letter < 'a';
  switch (letter | 0x20) {
    case 'l': c.kind = PathDataCommand::kLine; break;
    case 'h': c.kind = PathDataCommand::kHorizontal; break;
    case 'v': c.kind = PathDataCommand::kVertical; break;
    case 'c': c.kind = PathDataCommand::kCubic; break;
    case 's': c.kind = PathDataCommand::kSmoothCubic; break;
    case 'q': c.kind = PathDataCommand::kQuadratic; break;
    case 't': c.kind = PathDataCommand::kSmoothQuad; break;
    default: return false;
  }
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

// The argument groups of command `c` after its first: each may follow the
// one before after white space and at most one comma. The list ends where
// no number follows; a comma with no group after it is refused (svgpp
// cannot read past it). Blanks after the last group are passed by.
template <class Sink>
[[gnu::always_inline]] inline bool moreGroups(const char*& p, PathDataCommand c, Sink& out) {
  const int count = argumentCount(c.kind);
  for (;;) {
    const char* s = p;
    skipSpace(s);
    const bool comma = *s == ',';
    if (comma) {
      ++s;
      skipSpace(s);
    }
    if (!mayStartNumber(*s)) {
      if (comma) return false;
      p = s;  // the blanks before the next command, passed by once
      return true;
    }
    if (!numbers(s, c.v, count)) return false;
    out.command(c);
    p = s;
  }
}

}  // namespace pathdata

template <class Sink>
bool readCommonPathData(const char* p, Sink& out) {
  using namespace pathdata;
  skipSpace(p);
  while (*p) {
    if (*p != 'M' && *p != 'm') return false;
    PathDataCommand c;
    c.kind = PathDataCommand::kMove;
    c.absolute = *p++ == 'M';
    skipSpace(p);
    if (!numbers(p, c.v, 2)) return false;
    out.command(c);
    // Pairs after a move's own are lines.
    c.kind = PathDataCommand::kLine;
    if (!moreGroups(p, c, out)) return false;
    for (;;) {
      skipSpace(p);
      const char letter = *p;
      if (letter == '\0' || letter == 'M' || letter == 'm') break;
      ++p;
      if (letter == 'Z' || letter == 'z') {
        c.kind = PathDataCommand::kClose;
        c.absolute = true;
        out.command(c);
        continue;
      }
      if (!commandOf(letter, c)) return false;
      skipSpace(p);
      if (!numbers(p, c.v, argumentCount(c.kind))) return false;
      out.command(c);
      if (!moreGroups(p, c, out)) return false;
    }
  }
  return true;
}

}  // namespace svgread
}  // namespace korvhost
