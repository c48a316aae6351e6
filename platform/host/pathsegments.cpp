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
  const AIRealPoint& p = points_[i];
  if (!meta_) return AIPathSegment{p, p, p, corner_};
  const Meta& m = meta_[i];
  if (m.handles == 0) return AIPathSegment{p, p, p, m.corner};
  const Handles& h = handles_[m.handles - 1u];
  return AIPathSegment{p, h.in, h.out, m.corner};
}

void PathSegments::copyOut(size_t first, size_t count, AIPathSegment* out) const {
  for (size_t i = 0; i < count; ++i) out[i] = (*this)[first + i];
}

void PathSegments::take(PathSegments& other) noexcept {
  points_ = other.points_;
  meta_ = other.meta_;
  handles_ = other.handles_;
  size_ = other.size_;
  room_ = other.room_;
  handleCount_ = other.handleCount_;
  handleRoom_ = other.handleRoom_;
  corner_ = other.corner_;
  memory_ = other.memory_;
  bounds_ = other.bounds_;
  boundsKnown_ = other.boundsKnown_;
  boundsClosed_ = other.boundsClosed_;
  other.points_ = nullptr;
  other.meta_ = nullptr;
  other.handles_ = nullptr;
  other.size_ = other.room_ = 0;
  other.handleCount_ = other.handleRoom_ = 0;
  other.boundsKnown_ = false;
}

template <class T>
void PathSegments::grow(T** at, size_t count, size_t room) {
  T* grown = static_cast<T*>(memory_ ? memory_->allocate(room * sizeof(T), alignof(T)) : std::malloc(room * sizeof(T)));
  if (!grown) throw std::bad_alloc();
  if (count > 0) std::memcpy(grown, *at, count * sizeof(T));
  if (!memory_) std::free(*at);
  *at = grown;
}

void PathSegments::makeMeta() {
  grow(&meta_, 0, room_);
  for (uint32_t i = 0; i < size_; ++i) meta_[i] = Meta{0, corner_};
}

void PathSegments::push_back(const AIPathSegment& s) {
  const bool withHandles = !onAnchor(s.in, s.p) || !onAnchor(s.out, s.p);
  if (withHandles && handleCount_ == UINT16_MAX)
    throw std::length_error("a path has more anchors than the host counts");
  if (size_ == room_) {
    if (size_ == UINT32_MAX) throw std::length_error("a path has more anchors than the host counts");
    const size_t room = std::min<size_t>(UINT32_MAX, room_ ? 2 * (size_t)room_ : 4);
    grow(&points_, size_, room);
    if (meta_) grow(&meta_, size_, room);
    room_ = (uint32_t)room;
  }
  if (size_ == 0 && !meta_) corner_ = s.corner;
  if (!meta_ && (withHandles || s.corner != corner_)) makeMeta();
  Meta m{0, s.corner};
  if (withHandles) {
    if (handleCount_ == handleRoom_) {
      const size_t room = std::min<size_t>(UINT16_MAX, handleRoom_ ? 2 * (size_t)handleRoom_ : 4);
      grow(&handles_, handleCount_, room);
      handleRoom_ = (uint16_t)room;
    }
    handles_[handleCount_++] = Handles{s.in, s.out};
    m.handles = handleCount_;
  }
  points_[size_] = s.p;
  if (meta_) meta_[size_] = m;
  ++size_;
  boundsKnown_ = false;
}

void PathSegments::clear() {
  if (!memory_) {
    std::free(points_);
    std::free(meta_);
    std::free(handles_);
  }
  points_ = nullptr;
  meta_ = nullptr;
  handles_ = nullptr;
  size_ = room_ = 0;
  handleCount_ = handleRoom_ = 0;
  boundsKnown_ = false;
}

void PathSegments::assign(const std::vector<AIPathSegment>& from, BlockArena* memory) {
  clear();
  memory_ = memory;
  size_t withHandles = 0;
  bool oneCorner = true;  // every anchor with the first one's corner flag
  for (const AIPathSegment& s : from) {
    if (!onAnchor(s.in, s.p) || !onAnchor(s.out, s.p)) ++withHandles;
    oneCorner = oneCorner && s.corner == from[0].corner;
  }
  if (from.size() > UINT32_MAX || withHandles > UINT16_MAX)
    throw std::length_error("a path has more anchors than the host counts");
  if (!from.empty()) {
    grow(&points_, 0, from.size());
    room_ = (uint32_t)from.size();
    corner_ = from[0].corner;
    if (withHandles > 0 || !oneCorner) makeMeta();
  }
  if (withHandles > 0) {
    grow(&handles_, 0, withHandles);
    handleRoom_ = (uint16_t)withHandles;
  }
  for (const AIPathSegment& s : from) push_back(s);
}

void PathSegments::extendBySide(size_t from, size_t to, AIRealRect* r) const {
  const Meta& a = meta_[from];
  const Meta& b = meta_[to];
  if (a.handles == 0 && b.handles == 0) {
    extend(r, points_[to].h, points_[to].v);
    return;
  }
  const AIPathSegment s = (*this)[from], t = (*this)[to];
  if (samePlace(s.out, s.p) && samePlace(t.in, t.p))
    extend(r, t.p.h, t.p.v);  // a straight side
  else
    extendByCurve(r, s, t);
}

void PathSegments::computeBounds(bool closed) const {
  const size_t n = size_;
  AIRealRect r = pointRect(points_[0]);
  if (!meta_) {
    // Straight sides only: the closing side ends where the path starts.
    for (size_t i = 1; i < n; ++i) extend(&r, points_[i].h, points_[i].v);
  } else {
    for (size_t i = 1; i < n; ++i) extendBySide(i - 1, i, &r);
    if (closed && n > 1) extendBySide(n - 1, 0, &r);
  }
  bounds_ = r;
  boundsKnown_ = true;
  boundsClosed_ = closed;
}

bool PathSegments::bounds(bool closed, AIRealRect* r) const {
  if (size_ == 0) return false;
  if (!boundsKnown_ || boundsClosed_ != closed) computeBounds(closed);
  *r = bounds_;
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
