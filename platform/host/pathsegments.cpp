// Path anchors without the handles that lie on them, and bounds of curves.
#include "platform/host/pathsegments.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace korvhost {
namespace {

// Bit for bit, so that a handle of -0 on an anchor at 0 comes back as -0.
bool onAnchor(const AIRealPoint& handle, const AIRealPoint& p) { return std::memcmp(&handle, &p, sizeof p) == 0; }

bool samePlace(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }

void extend(AIRealRect* r, AIReal x, AIReal y) {
  r->left = std::min(r->left, x);
  r->right = std::max(r->right, x);
  r->bottom = std::min(r->bottom, y);
  r->top = std::max(r->top, y);
}

AIRealRect pointRect(const AIRealPoint& p) { return AIRealRect{p.h, p.v, p.h, p.v}; }

// Parameters in (0, 1) where one coordinate of the cubic a, b, c, d has a
// turning point: roots of the derivative, a quadratic in t.
int cubicExtrema(double a, double b, double c, double d, double ts[2]) {
  double qa = -a + 3 * b - 3 * c + d;
  double qb = 2 * (a - 2 * b + c);
  double qc = b - a;
  int n = 0;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) ts[n++] = t;
  };
  if (std::fabs(qa) < 1e-12) {
    if (std::fabs(qb) > 1e-12) keep(-qc / qb);
    return n;
  }
  double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return 0;
  double s = std::sqrt(disc);
  keep((-qb + s) / (2 * qa));
  keep((-qb - s) / (2 * qa));
  return n;
}

double cubicAt(double a, double b, double c, double d, double t) {
  double u = 1 - t;
  return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The side from `from` to `to` as a cubic: its end and its turning points.
void extendByCurve(AIRealRect* r, const AIPathSegment& from, const AIPathSegment& to) {
  extend(r, to.p.h, to.p.v);
  const double xs[4] = {from.p.h, from.out.h, to.in.h, to.p.h};
  const double ys[4] = {from.p.v, from.out.v, to.in.v, to.p.v};
  double ts[4];
  int n = cubicExtrema(xs[0], xs[1], xs[2], xs[3], ts);
  n += cubicExtrema(ys[0], ys[1], ys[2], ys[3], ts + n);
  for (int i = 0; i < n; ++i)
    extend(r, (AIReal)cubicAt(xs[0], xs[1], xs[2], xs[3], ts[i]), (AIReal)cubicAt(ys[0], ys[1], ys[2], ys[3], ts[i]));
}

}  // namespace

AIPathSegment PathSegments::operator[](size_t i) const {
  const Body& b = *body_;
  const AIRealPoint& p = b.points[i];
  if (!b.meta) return AIPathSegment{p, p, p, b.corner};
  const Meta& m = b.meta[i];
  if (m.handles == 0) return AIPathSegment{p, p, p, m.corner};
  const Handles& h = b.handles[m.handles - 1u];
  return AIPathSegment{p, h.in, h.out, m.corner};
}

void PathSegments::copyOut(size_t first, size_t count, AIPathSegment* out) const {
  for (size_t i = 0; i < count; ++i) out[i] = (*this)[first + i];
}

PathSegments::Body* PathSegments::newBody(BlockArena* memory) {
  void* at = memory ? memory->allocate(sizeof(Body), alignof(Body)) : std::malloc(sizeof(Body));
  if (!at) throw std::bad_alloc();
  Body* b = new (at) Body();
  b->memory = memory;
  return b;
}

template <class T>
void PathSegments::grow(Body& b, T** at, size_t count, size_t room) {
  T* grown =
      static_cast<T*>(b.memory ? b.memory->allocate(room * sizeof(T), alignof(T)) : std::malloc(room * sizeof(T)));
  if (!grown) throw std::bad_alloc();
  if (count > 0) std::memcpy(grown, *at, count * sizeof(T));
  if (!b.memory) std::free(*at);
  *at = grown;
}

void PathSegments::makeMeta(Body& b) {
  grow(b, &b.meta, 0, b.room);
  for (uint32_t i = 0; i < b.size; ++i) b.meta[i] = Meta{0, b.corner};
}

void PathSegments::push_back(const AIPathSegment& s) {
  if (!body_) body_ = newBody(nullptr);
  Body& b = *body_;
  const bool withHandles = !onAnchor(s.in, s.p) || !onAnchor(s.out, s.p);
  if (withHandles && b.handleCount == UINT16_MAX)
    throw std::length_error("a path has more anchors than the host counts");
  if (b.size == b.room) {
    if (b.size == UINT32_MAX) throw std::length_error("a path has more anchors than the host counts");
    const size_t room = std::min<size_t>(UINT32_MAX, b.room ? 2 * (size_t)b.room : 4);
    grow(b, &b.points, b.size, room);
    if (b.meta) grow(b, &b.meta, b.size, room);
    b.room = (uint32_t)room;
  }
  if (b.size == 0 && !b.meta) b.corner = s.corner;
  if (!b.meta && (withHandles || s.corner != b.corner)) makeMeta(b);
  Meta m{0, s.corner};
  if (withHandles) {
    if (b.handleCount == b.handleRoom) {
      const size_t room = std::min<size_t>(UINT16_MAX, b.handleRoom ? 2 * (size_t)b.handleRoom : 4);
      grow(b, &b.handles, b.handleCount, room);
      b.handleRoom = (uint16_t)room;
    }
    b.handles[b.handleCount++] = Handles{s.in, s.out};
    m.handles = b.handleCount;
  }
  b.points[b.size] = s.p;
  if (b.meta) b.meta[b.size] = m;
  ++b.size;
  b.boundsKnown = false;
}

void PathSegments::clear() {
  if (!body_) return;
  if (!body_->memory) {
    std::free(body_->points);
    std::free(body_->meta);
    std::free(body_->handles);
    std::free(body_);
  }
  body_ = nullptr;
}

void PathSegments::assign(const AIPathSegment* from, size_t count, BlockArena* memory) {
  clear();
  size_t withHandles = 0;
  bool oneCorner = true;  // every anchor with the first one's corner flag
  for (size_t i = 0; i < count; ++i) {
    const AIPathSegment& s = from[i];
    if (!onAnchor(s.in, s.p) || !onAnchor(s.out, s.p)) ++withHandles;
    oneCorner = oneCorner && s.corner == from[0].corner;
  }
  if (count > UINT32_MAX || withHandles > UINT16_MAX)
    throw std::length_error("a path has more anchors than the host counts");
  if (count == 0) return;
  body_ = newBody(memory);
  Body& b = *body_;
  grow(b, &b.points, 0, count);
  b.room = (uint32_t)count;
  b.corner = from[0].corner;
  if (withHandles > 0 || !oneCorner) makeMeta(b);
  if (withHandles > 0) {
    grow(b, &b.handles, 0, withHandles);
    b.handleRoom = (uint16_t)withHandles;
  }
  for (size_t i = 0; i < count; ++i) push_back(from[i]);
}

void PathSegments::extendBySide(size_t from, size_t to, AIRealRect* r) const {
  const Body& b = *body_;
  const Meta& m = b.meta[from];
  const Meta& n = b.meta[to];
  if (m.handles == 0 && n.handles == 0) {
    extend(r, b.points[to].h, b.points[to].v);
    return;
  }
  const AIPathSegment s = (*this)[from], t = (*this)[to];
  if (samePlace(s.out, s.p) && samePlace(t.in, t.p))
    extend(r, t.p.h, t.p.v);  // a straight side
  else
    extendByCurve(r, s, t);
}

void PathSegments::computeBounds(bool closed) const {
  Body& b = *body_;
  const size_t n = b.size;
  AIRealRect r = pointRect(b.points[0]);
  if (!b.meta) {
    // Straight sides only: the closing side ends where the path starts.
    for (size_t i = 1; i < n; ++i) extend(&r, b.points[i].h, b.points[i].v);
  } else {
    for (size_t i = 1; i < n; ++i) extendBySide(i - 1, i, &r);
    if (closed && n > 1) extendBySide(n - 1, 0, &r);
  }
  b.bounds = r;
  b.boundsKnown = true;
  b.boundsClosed = closed;
}

bool PathSegments::bounds(bool closed, AIRealRect* r) const {
  if (empty()) return false;
  if (!body_->boundsKnown || body_->boundsClosed != closed) computeBounds(closed);
  *r = body_->bounds;
  return true;
}

bool generalPathBounds(const std::vector<AIPathSegment>& s, bool closed, AIRealRect* r) {
  if (s.empty()) return false;
  *r = pointRect(s[0].p);
  for (size_t i = 1; i < s.size(); ++i) extendByCurve(r, s[i - 1], s[i]);
  if (closed && s.size() > 1) extendByCurve(r, s.back(), s[0]);
  return true;
}

}  // namespace korvhost
