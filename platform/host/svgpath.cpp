// SVG path commands to host cubic paths.
#include "platform/host/svgpath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/host/row.h"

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

}  // namespace

// Anchors as points, with the handles of those whose handles lie off them
// beside (in anchor order), and each subpath as a range of both.
struct SvgPathBuilder::Store {
  struct Handles {
    uint32_t anchor;
    AIRealPoint in, out;
  };
  struct Subpath {
    uint32_t first = 0, end = 0;              // its anchors
    uint32_t firstHandle = 0, endHandle = 0;  // its handles
    bool closed = false;
    bool refused = false;  // a coordinate or an arc could not be had
    // A closed subpath that ended on its start gives the start the in
    // handle of the anchor it lost.
    bool startIn = false;
    AIRealPoint in{};
  };
  Row<AIRealPoint> points;
  Row<Handles> handles;
  Row<Subpath> subpaths;
  // The path being handed out.
  std::vector<AIPathSegment> run;
  bool taken = false;

  void clear() {
    points.clear();
    handles.clear();
    subpaths.clear();
  }
  // Gives back the room of a shape far larger than most.
  void trim() {
    constexpr size_t kKept = size_t(1) << 16;
    if (points.room() > kKept) points.release();
    if (handles.room() > kKept) handles.release();
    if (subpaths.room() > kKept) subpaths.release();
    if (run.capacity() > kKept) std::vector<AIPathSegment>().swap(run);
  }
  // The handles of the last anchor, made (on the anchor) when it has none.
  Handles& lastHandles() {
    const uint32_t last = uint32_t(points.size() - 1);
    if (handles.empty() || handles.back().anchor != last)
      handles.push_back(Handles{last, points.back(), points.back()});
    return handles.back();
  }
  // Anchor k of subpath s, whole; *handle is the first handles entry not
  // before it.
  AIPathSegment segment(const Subpath& s, uint32_t k, uint32_t* handle) const {
    const AIRealPoint& p = points[k];
    AIPathSegment out{p, p, p, 1};
    if (*handle < s.endHandle && handles[*handle].anchor == k) {
      out.in = handles[*handle].in;
      out.out = handles[*handle].out;
      ++*handle;
    }
    if (k == s.first && s.startIn) out.in = s.in;
    out.corner = isCorner(out) ? 1 : 0;
    return out;
  }
};

namespace {

// The store the builders of a thread share.
thread_local SvgPathBuilder::Store tShared;

// A subpath's points mapped in place: false when one leaves the drawable
// range.
bool mapSubpath(SvgPathBuilder::Store& st, SvgPathBuilder::Store::Subpath& s, const SvgMatrix& m) {
  for (uint32_t k = s.first; k < s.end; ++k)
    if (!apply(m, &st.points[k])) return false;
  for (uint32_t h = s.firstHandle; h < s.endHandle; ++h)
    if (!apply(m, &st.handles[h].in) || !apply(m, &st.handles[h].out)) return false;
  return !s.startIn || apply(m, &s.in);
}

// How many paths a subpath is handed out as: one, or the open runs it is
// cut into when the host cannot count its anchors; neighbouring runs share
// an anchor (and a closed one goes back to its start), so nothing of the
// outline is lost.
size_t runsOf(const SvgPathBuilder::Store::Subpath& s) {
  const size_t anchors = s.end - s.first;
  if (anchors <= (size_t)kMaxPathSegments) return 1;
  const size_t n = anchors + (s.closed ? 1 : 0);
  return (n - 2) / (kMaxPathSegments - 1) + 1;
}

}  // namespace

SvgPathBuilder::SvgPathBuilder() = default;

// The shared store is reached once in each of these: every reach of a
// thread_local with a destructor tests whether it was made yet.
SvgPathBuilder::~SvgPathBuilder() {
  if (!store_ || own_) return;
  Store& shared = *store_;
  shared.clear();
  shared.trim();
  shared.taken = false;
}

SvgPathBuilder::Store& SvgPathBuilder::takeStore() {
  Store& shared = tShared;
  if (!shared.taken) {
    shared.taken = true;  // left empty by the builder before
    store_ = &shared;
  } else {
    own_.reset(new Store);
    store_ = own_.get();
  }
  return *store_;
}

void SvgPathBuilder::endSubpath(bool closed) {
  Store& st = store();
  Store::Subpath& s = st.subpaths.back();
  s.end = (uint32_t)st.points.size();
  s.endHandle = (uint32_t)st.handles.size();
  s.closed = closed;
  s.refused = currentRefused_;
  currentRefused_ = false;
  open_ = false;
}

void SvgPathBuilder::reset() {
  store().clear();
  currentRefused_ = false;
  curX_ = curY_ = startX_ = startY_ = 0;
  open_ = false;
  refused_ = 0;
  refusal_ = SvgPathRefusal::None;
}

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
  Store& st = store();
  Store::Subpath s;
  s.first = (uint32_t)st.points.size();
  s.firstHandle = (uint32_t)st.handles.size();
  st.subpaths.push_back(s);
  st.points.push_back(at(x, y));
  open_ = true;
  curX_ = startX_ = x;
  curY_ = startY_ = y;
}

// After a close, drawing goes on from the start of the closed subpath.
void SvgPathBuilder::ensureStarted() {
  if (!open_) moveTo(curX_, curY_);
}

void SvgPathBuilder::appendAnchor(double x, double y) {
  Store& st = store();
  st.points.push_back(at(x, y));
  curX_ = x;
  curY_ = y;
}

void SvgPathBuilder::lineTo(double x, double y) {
  ensureStarted();
  appendAnchor(x, y);
}

void SvgPathBuilder::cubicTo(double x1, double y1, double x2, double y2, double x, double y) {
  ensureStarted();
  Store& st = store();
  st.lastHandles().out = at(x1, y1);
  appendAnchor(x, y);
  st.lastHandles().in = at(x2, y2);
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
  Store& st = store();
  Store::Subpath& sub = st.subpaths.back();
  const uint32_t last = (uint32_t)st.points.size() - 1;
  if (last > sub.first && samePoint(st.points[last], st.points[sub.first])) {
    const bool handles = !st.handles.empty() && st.handles.back().anchor == last;
    sub.startIn = true;
    sub.in = handles ? st.handles.back().in : st.points[last];
    if (handles) st.handles.pop_back();
    st.points.pop_back();
  }
  endSubpath(true);
  curX_ = startX_;
  curY_ = startY_;
}

size_t SvgPathBuilder::finish(const SvgMatrix& ctm) {
  if (open_) endSubpath(false);
  Store& st = store();
  size_t paths = 0;
  for (Store::Subpath& sub : st.subpaths) {
    // Numbers beyond what a point can hold would reach the plotter as
    // nonsense; such a subpath is not drawn.
    if (sub.refused || !mapSubpath(st, sub, ctm)) {
      sub.refused = true;
      ++refused_;
      if (refusal_ == SvgPathRefusal::None) refusal_ = SvgPathRefusal::CoordinateOutOfRange;
      continue;
    }
    paths += runsOf(sub);
  }
  return paths;
}

void SvgPathBuilder::handOut(SvgPathSink& sink) {
  Store& st = store();
  std::vector<AIPathSegment>& run = st.run;
  for (const Store::Subpath& sub : st.subpaths) {
    if (sub.refused) continue;
    uint32_t handle = sub.firstHandle;
    const size_t anchors = sub.end - sub.first;
    if (anchors <= (size_t)kMaxPathSegments) {
      if (sub.firstHandle == sub.endHandle && !sub.startIn) {
        // Straight sides only: every handle on its anchor, every anchor a
        // corner.
        sink.cornerPath(&st.points[sub.first], anchors, sub.closed);
        continue;
      }
      run.resize(anchors);
      for (size_t i = 0; i < anchors; ++i) run[i] = st.segment(sub, sub.first + (uint32_t)i, &handle);
      sink.path(run.data(), anchors, sub.closed);
      continue;
    }
    // Runs of the anchors in order (a closed subpath's first one again at
    // the end), each starting where the one before ended.
    const size_t total = anchors + (sub.closed ? 1 : 0);
    const AIPathSegment first = st.segment(sub, sub.first, &handle);
    AIPathSegment shared = first;
    for (size_t start = 0; start + 1 < total;) {
      const size_t end = std::min(start + kMaxPathSegments - 1, total - 1);
      run.resize(end - start + 1);
      run[0] = shared;
      for (size_t i = start + 1; i <= end; ++i)
        run[i - start] = i < anchors ? st.segment(sub, sub.first + (uint32_t)i, &handle) : first;
      shared = run.back();
      run.front().in = run.front().p;
      run.back().out = run.back().p;
      sink.path(run.data(), run.size(), false);
      start = end;
    }
  }
}

}  // namespace korvhost
