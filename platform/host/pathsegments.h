// A path's anchors as the document keeps them, and the bounds of its curves.
// Handed out whole (AIPathSegment, with both handles); stored in one block
// of its own: the points, with the handles of an anchor only where they lie
// off it, and with each anchor's handle index and corner flag only when some
// anchor has handles or the corner flags differ. A path of straight sides,
// as most are, takes eight bytes an anchor and eight more. The bounds of a
// path of more than a few anchors, or of curves, are computed once and kept
// in the block until a point changes; those of a few straight sides are
// computed when asked. Art without anchors (a group) carries only a null
// pointer.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/blockarena.h"
#include "platform/sdk/AIPath.h"

namespace korvhost {

class PathSegments {
 public:
  PathSegments() = default;
  PathSegments(PathSegments&& other) noexcept : body_(other.body_) { other.body_ = nullptr; }
  PathSegments& operator=(PathSegments&& other) noexcept {
    if (this != &other) {
      clear();
      body_ = other.body_;
      other.body_ = nullptr;
    }
    return *this;
  }
  ~PathSegments() { clear(); }

  size_t size() const { return body_ ? body_->size : 0; }
  bool empty() const { return size() == 0; }
  AIPathSegment operator[](size_t i) const;
  AIPathSegment front() const { return (*this)[0]; }
  AIPathSegment back() const { return (*this)[size() - 1]; }
  // Segments [first, first + count) into `out`; the range must lie inside.
  void copyOut(size_t first, size_t count, AIPathSegment* out) const {
    const Body* b = body_;
    if (count == 0) return;
    if (b->flags & kMeta) return copyOutWithMeta(first, count, out);
    // Straight sides alike: every handle on its anchor, one corner flag.
    const AIRealPoint* points = pointsOf(b) + first;
    const ASBoolean corner = b->corner;
    for (size_t i = 0; i < count; ++i) out[i] = AIPathSegment{points[i], points[i], points[i], corner};
  }

  // Adds an anchor at the end; the path then lives on the heap, with room
  // to grow. At most 65535 anchors of a path can have handles
  // off the anchor (the host counts a path's anchors in 16 bits): one more
  // throws std::length_error, as a lack of memory throws std::bad_alloc.
  void push_back(const AIPathSegment& s);
  // No anchors; the room taken from the heap goes back.
  void clear();
  // The `count` segments at `from`, in `memory` (the heap when null) and
  // taking exactly the room they need.
  void assign(const AIPathSegment* from, size_t count, BlockArena* memory);
  void assign(const std::vector<AIPathSegment>& from, BlockArena* memory) {
    assign(from.data(), from.size(), memory);
  }
  // The same for `count` anchors of straight sides at `points`, every
  // handle on its anchor and every anchor a corner.
  void assignCorners(const AIRealPoint* points, size_t count, BlockArena* memory);

  // Every stored point (anchors and handles) replaced by f(point); handles
  // that lay on their anchor still do when f maps equal points alike.
  template <class F>
  void mapPoints(F f) {
    if (!body_) return;
    AIRealPoint* points = pointsOf(body_);
    for (uint32_t i = 0; i < body_->size; ++i) points[i] = f(points[i]);
    Handles* handles = handlesOf(body_);
    for (uint32_t i = 0; i < body_->handleCount; ++i) {
      handles[i].in = f(handles[i].in);
      handles[i].out = f(handles[i].out);
    }
    body_->flags &= uint8_t(~kBoundsKnown);
  }

  // The tight bounds of the path's curves (the closing side too when
  // `closed`): false when it has no anchor. A straight side gives its end
  // points, a curved one its end points and turning points.
  bool bounds(bool closed, AIRealRect* r) const {
    if (empty()) return false;
    if (body_->flags & kBoundsSlot) return keptBounds(closed, r);
    // A few straight sides: a block without the slot has no handles.
    *r = straightBounds(pointsOf(body_), body_->size);
    return true;
  }
  // Computes the bounds now where the path keeps them (a short path of
  // straight sides keeps none: its bounds are computed when asked for).
  void keepBounds(bool closed) const;

  class const_iterator {
   public:
    const_iterator(const PathSegments* s, size_t i) : s_(s), i_(i) {}
    AIPathSegment operator*() const { return (*s_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const PathSegments* s_;
    size_t i_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

 private:
  // An anchor's own part beyond its point.
  struct Meta {
    uint16_t handles;  // 0: both handles on the point; else 1 + index in the handles
    ASBoolean corner;
  };
  struct Handles {
    AIRealPoint in, out;
  };
  // The block's head. After it: the bounds (kBoundsSlot), the points, each
  // anchor's meta (kMeta), the handles. A block that grows anchor by anchor
  // (kGrowing, on the heap) has room for roomFor(size) points and meta and
  // roomFor(handleCount) handles; any other, for exactly what it holds.
  struct Body {
    uint32_t size;
    uint16_t handleCount;
    ASBoolean corner;  // every anchor's corner flag, while there is no meta
    uint8_t flags;
  };
  enum : uint8_t { kMeta = 1, kBoundsSlot = 2, kBoundsKnown = 4, kBoundsClosed = 8, kHeap = 16, kGrowing = 32 };
  // Paths of more straight sides than this keep their bounds.
  static constexpr uint32_t kBoundsComputedMost = 8;

  static size_t roomFor(size_t n) {
    size_t room = 4;
    while (room < n) room *= 2;
    return n == 0 ? 0 : room;
  }
  static size_t pointRoom(const Body* b) { return b->flags & kGrowing ? roomFor(b->size) : b->size; }
  static size_t handleRoom(const Body* b) { return b->flags & kGrowing ? roomFor(b->handleCount) : b->handleCount; }
  static size_t blockBytes(bool boundsSlot, size_t points, bool meta, size_t handles) {
    return sizeof(Body) + (boundsSlot ? sizeof(AIRealRect) : 0) + points * sizeof(AIRealPoint) +
           (meta ? points * sizeof(Meta) : 0) + handles * sizeof(Handles);
  }
  static AIRealRect* boundsOf(const Body* b) {
    return reinterpret_cast<AIRealRect*>(const_cast<Body*>(b) + 1);
  }
  static AIRealPoint* pointsOf(const Body* b) {
    return reinterpret_cast<AIRealPoint*>(reinterpret_cast<char*>(const_cast<Body*>(b) + 1) +
                                          (b->flags & kBoundsSlot ? sizeof(AIRealRect) : 0));
  }
  static Meta* metaOf(const Body* b) { return reinterpret_cast<Meta*>(pointsOf(b) + pointRoom(b)); }
  static Handles* handlesOf(const Body* b) {
    return reinterpret_cast<Handles*>(reinterpret_cast<char*>(metaOf(b)) +
                                      (b->flags & kMeta ? pointRoom(b) * sizeof(Meta) : 0));
  }
  // A growing block on the heap holding `size` anchors and `handles`
  // handles (meta when `meta`), the first of them copied from `b` (null for
  // none), which is given back; the rest are the caller's to fill. Throws
  // std::bad_alloc.
  static Body* regrow(Body* b, size_t size, size_t handles, bool meta);
  void copyOutWithMeta(size_t first, size_t count, AIPathSegment* out) const;
  // The bounds the block keeps (computed first when it does not hold them).
  bool keptBounds(bool closed, AIRealRect* r) const;
  // The bounds of the `n` (> 0) anchors of straight sides: the closing side
  // ends where the path starts.
  static AIRealRect straightBounds(const AIRealPoint* points, size_t n) {
    AIRealRect r{points[0].h, points[0].v, points[0].h, points[0].v};
    for (size_t i = 1; i < n; ++i) {
      r.left = std::min(r.left, points[i].h);
      r.right = std::max(r.right, points[i].h);
      r.bottom = std::min(r.bottom, points[i].v);
      r.top = std::max(r.top, points[i].v);
    }
    return r;
  }
  // A block of exactly the room for `count` (> 0) anchors, `handles`
  // handles and meta when `meta`, in `memory` (the heap when null), its
  // head filled in. Throws std::bad_alloc.
  static Body* newBlock(size_t count, size_t handles, bool meta, ASBoolean corner, BlockArena* memory);
  void computeBounds(bool closed, AIRealRect* r) const;
  void extendBySide(size_t from, size_t to, AIRealRect* r) const;

  Body* body_ = nullptr;  // null: no anchor
};

// The bounds of a path by the general computation, every side taken as a
// cubic and widened to its turning points; false for no anchor. What
// PathSegments::bounds gives, the long way.
bool generalPathBounds(const std::vector<AIPathSegment>& segments, bool closed, AIRealRect* r);

}  // namespace korvhost
