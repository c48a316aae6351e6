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

// Compares by value, so -0 and 0 are the same place here, unlike in onAnchor: for bounds only the
// position matters.
bool samePlace(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }

// Only widens, so *r must already hold a point of the path. The vertical axis grows upward: top
// takes the larger v.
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
  // The derivative divided by 3, as qa t² + qb t + qc. For 0, 1, 1, 0 this gives qa = 0, qb = -2,
  // qc = 1, so the one turning point is at t = 0.5, where cubicAt returns 0.75.
  double qa = -a + 3 * b - 3 * c + d;
  double qb = 2 * (a - 2 * b + c);
  double qc = b - a;
  int n = 0;
  auto keep = [&](double t) {
    // The ends t = 0 and t = 1 are left out because they are the anchors, which the bounds take in
    // anyway.
    if (t > 0 && t < 1) ts[n++] = t;
  };
  // With qa near zero the quadratic formula would divide by almost nothing, so the linear rest is
  // solved. When qb vanishes as well the slope is constant and nothing turns.
  if (std::fabs(qa) < 1e-12) {
    if (std::fabs(qb) > 1e-12) keep(-qc / qb);
    return n;
  }
  double disc = qb * qb - 4 * qa * qc;
  // Without a real root the coordinate runs one way along the whole side.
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
  // The start anchor is not added: the caller must have it in *r already.
  extend(r, to.p.h, to.p.v);
  const double xs[4] = {from.p.h, from.out.h, to.in.h, to.p.h};
  const double ys[4] = {from.p.v, from.out.v, to.in.v, to.p.v};
  // Room for two turning points in each coordinate; the vertical ones are written behind the
  // horizontal ones found.
  double ts[4];
  int n = cubicExtrema(xs[0], xs[1], xs[2], xs[3], ts);
  n += cubicExtrema(ys[0], ys[1], ys[2], ys[3], ts + n);
  for (int i = 0; i < n; ++i)
    extend(r, (AIReal)cubicAt(xs[0], xs[1], xs[2], xs[3], ts[i]), (AIReal)cubicAt(ys[0], ys[1], ys[2], ys[3], ts[i]));
}

}  // namespace

AIPathSegment PathSegments::operator[](size_t i) const {
  const Body* b = body_;
  const AIRealPoint& p = pointsOf(b)[i];
  if (!(b->flags & kMeta)) return AIPathSegment{p, p, p, b->corner};
  const Meta& m = metaOf(b)[i];
  if (m.handles == 0) return AIPathSegment{p, p, p, m.corner};
  // The stored index counts from 1, since 0 means no handles of its own: 1 is the first entry.
  const Handles& h = handlesOf(b)[m.handles - 1u];
  return AIPathSegment{p, h.in, h.out, m.corner};
}

void PathSegments::copyOutWithMeta(size_t first, size_t count, AIPathSegment* out) const {
  for (size_t i = 0; i < count; ++i) out[i] = (*this)[first + i];
}

PathSegments::Body* PathSegments::regrow(Body* b, size_t size, size_t handles, bool meta) {
  // Growing blocks have the bounds slot from the start, whatever their size. Room goes 4, 8, 16
  // and so on: 5 anchors get room for 8.
  Body* grown = static_cast<Body*>(std::malloc(blockBytes(true, roomFor(size), meta, roomFor(handles))));
  if (!grown) throw std::bad_alloc();
  // Laid out for its new counts; what `b` holds is copied to the front.
  *grown = Body{uint32_t(size), uint16_t(handles), b ? b->corner : ASBoolean(0),
                uint8_t(kBoundsSlot | kHeap | kGrowing | (meta ? kMeta : 0))};
  if (b) {
    // The accessors work out their offsets from the flags and counts in a block's head, so the new
    // head has to be written before anything is copied behind it.
    std::memcpy(pointsOf(grown), pointsOf(b), b->size * sizeof(AIRealPoint));
    // A block without meta has one corner flag for all; when the new one needs meta, that flag is
    // written out for each old anchor.
    if (b->flags & kMeta)
      std::memcpy(metaOf(grown), metaOf(b), b->size * sizeof(Meta));
    else if (meta)
      for (uint32_t i = 0; i < b->size; ++i) metaOf(grown)[i] = Meta{0, b->corner};
    std::memcpy(handlesOf(grown), handlesOf(b), b->handleCount * sizeof(Handles));
    // A block from an arena is just left behind, as its memory is the arena's.
    if (b->flags & kHeap) std::free(b);
  }
  return grown;
}

void PathSegments::push_back(const AIPathSegment& s) {
  const bool withHandles = !onAnchor(s.in, s.p) || !onAnchor(s.out, s.p);
  Body* b = body_;
  const size_t size = b ? b->size : 0, handles = b ? b->handleCount : 0;
  // 65535 is also the highest handle index that Meta can hold, counting from 1.
  if ((withHandles && handles == UINT16_MAX) || size == UINT32_MAX)
    throw std::length_error("a path has more anchors than the host counts");
  const bool hadMeta = b && (b->flags & kMeta);
  // A first anchor without handles never needs meta, as its corner flag becomes the shared one.
  const bool meta = hadMeta || withHandles || (size > 0 && s.corner != b->corner);
  const size_t moreHandles = handles + (withHandles ? 1 : 0);
  // Adding in place works only while no part of the block moves. From 4 to 5 anchors the room goes
  // from 4 to 8 and the block is rebuilt; from 5 to 6 it stays at 8. The first handles or the
  // first differing corner flag also force a rebuild, as does a block of exact size.
  if (!b || !(b->flags & kGrowing) || roomFor(size + 1) != roomFor(size) || meta != hadMeta ||
      roomFor(moreHandles) != roomFor(handles)) {
    body_ = b = regrow(b, size + 1, moreHandles, meta);
  } else {
    b->size = uint32_t(size + 1);
    b->handleCount = uint16_t(moreHandles);
  }
  if (size == 0) b->corner = s.corner;
  pointsOf(b)[size] = s.p;
  Meta m{0, s.corner};
  if (withHandles) {
    handlesOf(b)[handles] = Handles{s.in, s.out};
    m.handles = uint16_t(handles + 1);
  }
  if (meta) metaOf(b)[size] = m;
  // The flag for a closed path may stay, since it is read only while the bounds are known.
  b->flags &= uint8_t(~kBoundsKnown);
}

void PathSegments::clear() {
  if (body_ && (body_->flags & kHeap)) std::free(body_);
  body_ = nullptr;
}

PathSegments::Body* PathSegments::newBlock(size_t count, size_t handles, bool meta, ASBoolean corner,
                                           BlockArena* memory) {
  // Up to 8 anchors without meta go without the slot, and bounds() then computes theirs at each
  // call.
  const bool boundsSlot = meta || count > kBoundsComputedMost;
  const size_t bytes = blockBytes(boundsSlot, count, meta, handles);
  void* at = memory ? memory->allocate(bytes, alignof(Body)) : std::malloc(bytes);
  if (!at) throw std::bad_alloc();
  Body* b = static_cast<Body*>(at);
  *b = Body{uint32_t(count), uint16_t(handles), corner,
            uint8_t((meta ? kMeta : 0) | (boundsSlot ? kBoundsSlot : 0) | (memory ? 0 : kHeap))};
  return b;
}

void PathSegments::assignCorners(const AIRealPoint* points, size_t count, BlockArena* memory) {
  clear();
  if (count > UINT32_MAX) throw std::length_error("a path has more anchors than the host counts");
  if (count == 0) return;
  Body* b = newBlock(count, 0, false, 1, memory);
  std::memcpy(pointsOf(b), points, count * sizeof(AIRealPoint));
  body_ = b;
}

void PathSegments::assign(const AIPathSegment* from, size_t count, BlockArena* memory) {
  // The old anchors go first, so a throw further down leaves the path empty rather than half
  // replaced.
  clear();
  size_t withHandles = 0;
  bool oneCorner = true;  // every anchor with the first one's corner flag
  // A first pass counts the anchors with handles, as the exact size of the block must be known
  // before it is taken.
  for (size_t i = 0; i < count; ++i) {
    const AIPathSegment& s = from[i];
    if (!onAnchor(s.in, s.p) || !onAnchor(s.out, s.p)) ++withHandles;
    oneCorner = oneCorner && s.corner == from[0].corner;
  }
  if (count > UINT32_MAX || withHandles > UINT16_MAX)
    throw std::length_error("a path has more anchors than the host counts");
  if (count == 0) return;
  const bool meta = withHandles > 0 || !oneCorner;
  Body* b = newBlock(count, withHandles, meta, from[0].corner, memory);
  AIRealPoint* points = pointsOf(b);
  for (size_t i = 0; i < count; ++i) points[i] = from[i].p;
  if (meta) {
    Meta* m = metaOf(b);
    Handles* h = handlesOf(b);
    // Raised before it is stored, so indices count from 1: a curved, a straight and a curved
    // anchor get 1, 0 and 2.
    uint16_t handles = 0;
    for (size_t i = 0; i < count; ++i) {
      const AIPathSegment& s = from[i];
      m[i] = Meta{0, s.corner};
      if (onAnchor(s.in, s.p) && onAnchor(s.out, s.p)) continue;
      h[handles++] = Handles{s.in, s.out};
      m[i].handles = handles;
    }
  }
  body_ = b;
}

// Needs a block with meta, and the point of `from` already in *r.
void PathSegments::extendBySide(size_t from, size_t to, AIRealRect* r) const {
  const Meta* meta = metaOf(body_);
  if (meta[from].handles == 0 && meta[to].handles == 0) {
    const AIRealPoint& p = pointsOf(body_)[to];
    extend(r, p.h, p.v);
    return;
  }
  // An anchor with handles can still end a straight side: only the out handle of the start and the
  // in handle of the end shape this one.
  const AIPathSegment s = (*this)[from], t = (*this)[to];
  if (samePlace(s.out, s.p) && samePlace(t.in, t.p))
    extend(r, t.p.h, t.p.v);  // a straight side
  else
    extendByCurve(r, s, t);
}

void PathSegments::computeBounds(bool closed, AIRealRect* out) const {
  const Body& b = *body_;
  const size_t n = b.size;
  const AIRealPoint* points = pointsOf(&b);
  // Closed or not makes no difference here: a straight closing side adds no point beyond the
  // anchors.
  if (!(b.flags & kMeta)) {
    *out = straightBounds(points, n);
    return;
  }
  AIRealRect r = pointRect(points[0]);
  for (size_t i = 1; i < n; ++i) extendBySide(i - 1, i, &r);
  // The closing side ends on the first anchor, already counted, but its curve may swing out
  // further.
  if (closed && n > 1) extendBySide(n - 1, 0, &r);
  *out = r;
}

// Only for a block with the slot. It holds one result, for either the open or the closed path, so
// asking for the other kind computes it again and replaces it.
bool PathSegments::keptBounds(bool closed, AIRealRect* r) const {
  Body* b = body_;
  if (!(b->flags & kBoundsKnown) || bool(b->flags & kBoundsClosed) != closed) {
    computeBounds(closed, boundsOf(b));
    b->flags = uint8_t((b->flags | kBoundsKnown) & ~kBoundsClosed) | (closed ? kBoundsClosed : 0);
  }
  *r = *boundsOf(b);
  return true;
}

// The result is dropped; the call is made for what keptBounds leaves in the block.
void PathSegments::keepBounds(bool closed) const {
  AIRealRect r;
  if (!empty() && (body_->flags & kBoundsSlot)) bounds(closed, &r);
}

bool generalPathBounds(const std::vector<AIPathSegment>& s, bool closed, AIRealRect* r) {
  if (s.empty()) return false;
  *r = pointRect(s[0].p);
  // A straight side needs no case of its own: with both handles on their anchors the derivative's
  // roots are t = 0 and t = 1, which cubicExtrema leaves out.
  for (size_t i = 1; i < s.size(); ++i) extendByCurve(r, s[i - 1], s[i]);
  if (closed && s.size() > 1) extendByCurve(r, s.back(), s[0]);
  return true;
}

}  // namespace korvhost
