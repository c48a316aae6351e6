// The quick readings of path data and of lists of points; see svgpathdata.h.
#include "platform/host/svgpathdata.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <boost/math/constants/constants.hpp>

namespace korvhost {
namespace svgread {

using namespace pathdata;

const double pathdata::kPow10[kMaxDigits + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                                 1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

bool readPathNumber(const char*& p, double& value) { return number(p, value); }

namespace {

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

bool readCommonPathData(const char* text, std::vector<PathDataCommand>& out) {
  // Each command whole, the numbers it does not have zero.
  struct Collect {
    std::vector<PathDataCommand>* out;
    void command(const PathDataCommand& c) {
      PathDataCommand whole{c.kind, c.absolute, {}};
      if (c.kind != PathDataCommand::kClose) std::copy(c.v, c.v + argumentCount(c.kind), whole.v);
      out->push_back(whole);
    }
  } collect{&out};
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
