// A path's anchors as the document keeps them, and the bounds of its curves.
// Handed out whole (AIPathSegment, with both handles); stored as points,
// with the handles of an anchor only where they lie off it, and with each
// anchor's handle index and corner flag only when some anchor has handles or
// the corner flags differ. A path of straight sides, as most are, takes
// eight bytes an anchor. The bounds are computed once and kept until a point
// changes. All of it lives in a body of its own, made with the first anchor:
// art without anchors (a group) carries only a null pointer.
#pragma once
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
  void copyOut(size_t first, size_t count, AIPathSegment* out) const;

  // Adds an anchor at the end, on the heap unless the anchors so far were
  // assigned in an arena. At most 65535 anchors of a path can have handles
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

  // Every stored point (anchors and handles) replaced by f(point); handles
  // that lay on their anchor still do when f maps equal points alike.
  template <class F>
  void mapPoints(F f) {
    if (!body_) return;
    Body& b = *body_;
    for (uint32_t i = 0; i < b.size; ++i) b.points[i] = f(b.points[i]);
    for (uint32_t i = 0; i < b.handleCount; ++i) {
      b.handles[i].in = f(b.handles[i].in);
      b.handles[i].out = f(b.handles[i].out);
    }
    b.boundsKnown = false;
  }

  // The tight bounds of the path's curves (the closing side too when
  // `closed`): false when it has no anchor. Computed on the first call and
  // kept; a straight side gives its end points, a curved one its end points
  // and turning points.
  bool bounds(bool closed, AIRealRect* r) const;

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
    uint16_t handles;  // 0: both handles on the point; else 1 + index in handles
    ASBoolean corner;
  };
  struct Handles {
    AIRealPoint in, out;
  };
  struct Body {
    // The arrays live in `memory`, as the body does, or on the heap (freed
    // by clear()) when it is null.
    AIRealPoint* points = nullptr;
    Meta* meta = nullptr;  // null: no anchor has handles, each has `corner`
    Handles* handles = nullptr;
    uint32_t size = 0, room = 0;
    uint16_t handleCount = 0, handleRoom = 0;
    ASBoolean corner = 0;
    bool boundsKnown = false;
    bool boundsClosed = false;
    BlockArena* memory = nullptr;
    AIRealRect bounds{};
  };
  // A body in `memory` (the heap when null); throws std::bad_alloc.
  static Body* newBody(BlockArena* memory);
  // Room for `room` pieces in `*at`, which holds `count` of them.
  template <class T>
  static void grow(Body& b, T** at, size_t count, size_t room);
  // b.meta made, with room for as many anchors as b.points, for the anchors
  // so far: no handles, b.corner.
  static void makeMeta(Body& b);
  void computeBounds(bool closed) const;
  void extendBySide(size_t from, size_t to, AIRealRect* r) const;

  Body* body_ = nullptr;  // null: no anchor
};

// The bounds of a path by the general computation, every side taken as a
// cubic and widened to its turning points; false for no anchor. What
// PathSegments::bounds gives, the long way.
bool generalPathBounds(const std::vector<AIPathSegment>& segments, bool closed, AIRealRect* r);

}  // namespace korvhost
