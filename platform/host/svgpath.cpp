// SVG path commands to host cubic paths.
#include "platform/host/svgpath.h"

#include <algorithm>
#include <cmath>

namespace korvhost {
namespace {

const double kPi = 3.14159265358979323846;

// The mapped point, or false when it leaves the drawable range.
bool apply(const SvgMatrix& m, AIRealPoint* p) {
  const double x = m.a * p->h + m.c * p->v + m.e, y = m.b * p->h + m.d * p->v + m.f;
  if (!isDrawableNumber(x) || !isDrawableNumber(y)) return false;
  *p = {(AIReal)x, (AIReal)y};
  return true;
}

bool samePoint(const AIRealPoint& a, const AIRealPoint& b) {
  return std::fabs(a.h - b.h) <= 1e-4f * std::max(1.0f, std::fabs(a.h)) &&
         std::fabs(a.v - b.v) <= 1e-4f * std::max(1.0f, std::fabs(a.v));
}

bool atAnchor(const AIRealPoint& handle, const AIRealPoint& p) { return handle.h == p.h && handle.v == p.v; }

// An anchor is smooth when both handles leave it in opposite directions
// along one line; every other anchor is a corner.
bool isCorner(const AIPathSegment& s) {
  if (atAnchor(s.in, s.p) || atAnchor(s.out, s.p)) return true;
  double ux = s.p.h - s.in.h, uy = s.p.v - s.in.v;
  double vx = s.out.h - s.p.h, vy = s.out.v - s.p.v;
  double cross = ux * vy - uy * vx;
  double dot = ux * vx + uy * vy;
  double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
  return dot <= 0 || std::fabs(cross) > 1e-3 * lengths;
}

// Cuts a subpath with more anchors than the host counts into open runs;
// neighbouring runs share an anchor, so nothing of the outline is lost.
void appendCut(std::vector<SvgSubpath>* out, SvgSubpath sub) {
  if (sub.segments.size() <= (size_t)kMaxPathSegments) {
    out->push_back(std::move(sub));
    return;
  }
  auto& s = sub.segments;
  if (sub.closed) s.push_back(s.front());
  size_t start = 0;
  while (start + 1 < s.size()) {
    size_t end = std::min(start + kMaxPathSegments - 1, s.size() - 1);
    SvgSubpath run;
    run.segments.assign(s.begin() + (long)start, s.begin() + (long)end + 1);
    run.segments.front().in = run.segments.front().p;
    run.segments.back().out = run.segments.back().p;
    out->push_back(std::move(run));
    start = end;
  }
}

// The shared anchor buffer of a thread.
struct SharedAnchors {
  std::vector<AIPathSegment> anchors;
  bool taken = false;
};
thread_local SharedAnchors tShared;

}  // namespace

SvgPathBuilder::~SvgPathBuilder() {
  if (anchors_ == &tShared.anchors) tShared.taken = false;
}

std::vector<AIPathSegment>& SvgPathBuilder::anchors() {
  if (!anchors_) {
    if (!tShared.taken) {
      tShared.taken = true;
      tShared.anchors.clear();
      anchors_ = &tShared.anchors;
    } else {
      anchors_ = &own_;
    }
  }
  return *anchors_;
}

// The current subpath goes to done_ with a vector of its own size.
void SvgPathBuilder::endSubpath(bool closed) {
  std::vector<AIPathSegment>& s = anchors();
  SvgSubpath sub;
  sub.segments.assign(s.begin(), s.end());
  sub.closed = closed;
  sub.refused = currentRefused_;
  done_.push_back(std::move(sub));
  s.clear();
  currentRefused_ = false;
  open_ = false;
}

bool isDrawableNumber(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxDrawingCoordinate; }

SvgMatrix svgConcat(const SvgMatrix& o, const SvgMatrix& i) {
  SvgMatrix r;
  r.a = o.a * i.a + o.c * i.b;
  r.b = o.b * i.a + o.d * i.b;
  r.c = o.a * i.c + o.c * i.d;
  r.d = o.b * i.c + o.d * i.d;
  r.e = o.a * i.e + o.c * i.f + o.e;
  r.f = o.b * i.e + o.d * i.f + o.f;
  return r;
}

void SvgPathBuilder::refuse(SvgPathRefusal why) {
  if (refusal_ == SvgPathRefusal::None) refusal_ = why;
  currentRefused_ = true;
}

// Points are kept as the host keeps them; a number that a point cannot hold
// refuses the subpath instead.
AIRealPoint SvgPathBuilder::at(double x, double y) {
  if (!isDrawableNumber(x) || !isDrawableNumber(y)) {
    refuse(SvgPathRefusal::CoordinateOutOfRange);
    return {0, 0};
  }
  return {(AIReal)x, (AIReal)y};
}

void SvgPathBuilder::moveTo(double x, double y) {
  if (open_) endSubpath(false);
  currentRefused_ = false;
  AIRealPoint p = at(x, y);
  anchors().push_back({p, p, p, 1});
  open_ = true;
  curX_ = startX_ = x;
  curY_ = startY_ = y;
}

// After a close, drawing goes on from the start of the closed subpath.
void SvgPathBuilder::ensureStarted() {
  if (!open_) moveTo(curX_, curY_);
}

void SvgPathBuilder::appendAnchor(double x, double y, double inX, double inY) {
  AIRealPoint p = at(x, y);
  anchors().push_back({p, at(inX, inY), p, 1});
  curX_ = x;
  curY_ = y;
}

void SvgPathBuilder::lineTo(double x, double y) {
  ensureStarted();
  appendAnchor(x, y, x, y);
}

void SvgPathBuilder::cubicTo(double x1, double y1, double x2, double y2, double x, double y) {
  ensureStarted();
  anchors().back().out = at(x1, y1);
  appendAnchor(x, y, x2, y2);
}

void SvgPathBuilder::quadTo(double x1, double y1, double x, double y) {
  ensureStarted();
  double x0 = curX_, y0 = curY_;
  cubicTo(x0 + 2.0 / 3.0 * (x1 - x0), y0 + 2.0 / 3.0 * (y1 - y0), x + 2.0 / 3.0 * (x1 - x), y + 2.0 / 3.0 * (y1 - y), x,
          y);
}

// Endpoint arc to centre form, then one cubic per piece of at most 90
// degrees (handle length 4/3·tan(θ/4) of the radius).
void SvgPathBuilder::arcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x,
                           double y) {
  ensureStarted();
  double x0 = curX_, y0 = curY_;
  if (x0 == x && y0 == y) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    lineTo(x, y);
    return;
  }
  // Radii or an angle beyond the drawable range make the centre form
  // overflow into infinities and NaN.
  if (!isDrawableNumber(rx) || !isDrawableNumber(ry) || !isDrawableNumber(rotationDegrees) ||
      !isDrawableNumber(x) || !isDrawableNumber(y)) {
    refuse(SvgPathRefusal::ArcNotComputable);
    lineTo(x, y);
    return;
  }
  double phi = rotationDegrees * kPi / 180.0;
  double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  double dx = (x0 - x) / 2, dy = (y0 - y) / 2;
  double x1p = cosPhi * dx + sinPhi * dy;
  double y1p = -sinPhi * dx + cosPhi * dy;
  double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  if (lambda > 1) {
    double s = std::sqrt(lambda);
    rx *= s;
    ry *= s;
  }
  double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  if (largeArc == sweep) coef = -coef;
  double cxp = coef * rx * y1p / ry;
  double cyp = -coef * ry * x1p / rx;
  double cx = cosPhi * cxp - sinPhi * cyp + (x0 + x) / 2;
  double cy = sinPhi * cxp + cosPhi * cyp + (y0 + y) / 2;
  double theta1 = std::atan2((y1p - cyp) / ry, (x1p - cxp) / rx);
  double theta2 = std::atan2((-y1p - cyp) / ry, (-x1p - cxp) / rx);
  double delta = theta2 - theta1;
  if (sweep && delta < 0) delta += 2 * kPi;
  if (!sweep && delta > 0) delta -= 2 * kPi;
  if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) ||
      !std::isfinite(ry)) {
    refuse(SvgPathRefusal::ArcNotComputable);
    lineTo(x, y);
    return;
  }

  int pieces = std::max(1, (int)std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9));
  double step = delta / pieces;
  double k = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double t, double* px, double* py) {
    *px = cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi;
    *py = cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi;
  };
  auto tangent = [&](double t, double* tx, double* ty) {
    *tx = -rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi;
    *ty = -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi;
  };
  double t = theta1;
  for (int i = 0; i < pieces; ++i) {
    double t2 = (i == pieces - 1) ? theta1 + delta : t + step;
    double ax, ay, bx, by, dax, day, dbx, dby;
    point(t, &ax, &ay);
    point(t2, &bx, &by);
    tangent(t, &dax, &day);
    tangent(t2, &dbx, &dby);
    if (i == pieces - 1) {
      bx = x;  // land exactly on the requested end point
      by = y;
    }
    cubicTo(ax + k * dax, ay + k * day, bx - k * dbx, by - k * dby, bx, by);
    t = t2;
  }
}

void SvgPathBuilder::close() {
  if (!open_) return;
  auto& s = anchors();
  if (s.size() > 1 && samePoint(s.back().p, s.front().p)) {
    s.front().in = s.back().in;
    s.pop_back();
  }
  endSubpath(true);
  curX_ = startX_;
  curY_ = startY_;
}

std::vector<SvgSubpath> SvgPathBuilder::finish(const SvgMatrix& ctm) {
  if (open_) endSubpath(false);
  std::vector<SvgSubpath> out;
  for (auto& sub : done_) {
    // Numbers beyond what a point can hold would reach the plotter as
    // nonsense; such a subpath is not drawn.
    bool drawable = !sub.refused;
    for (auto& seg : sub.segments) {
      if (!drawable) break;
      drawable = apply(ctm, &seg.p) && apply(ctm, &seg.in) && apply(ctm, &seg.out);
      seg.corner = isCorner(seg) ? 1 : 0;
    }
    if (drawable) {
      appendCut(&out, std::move(sub));
    } else {
      ++refused_;
      if (refusal_ == SvgPathRefusal::None) refusal_ = SvgPathRefusal::CoordinateOutOfRange;
    }
  }
  done_.clear();
  return out;
}

}  // namespace korvhost
