// A path's anchors as the document keeps them, and the bounds of its curves.
// Handed out whole (AIPathSegment, with both handles); stored as points,
// with the handles of an anchor only where they lie off it, and with each
// anchor's handle index and corner flag only when some anchor has handles or
// the corner flags differ. A path of straight sides, as most are, takes
// eight bytes an anchor. The bounds are computed once and kept until a point
// changes.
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
  PathSegments(PathSegments&& other) noexcept { take(other); }
  PathSegments& operator=(PathSegments&& other) noexcept {
    if (this != &other) {
      clear();
      take(other);
    }
    return *this;
  }
  ~PathSegments() { clear(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  AIPathSegment operator[](size_t i) const;
  AIPathSegment front() const { return (*this)[0]; }
  AIPathSegment back() const { return (*this)[size() - 1]; }
  // Segments [first, first + count) into `out`; the range must lie inside.
  void copyOut(size_t first, size_t count, AIPathSegment* out) const;

  // Adds an anchor at the end. At most 65535 anchors of a path can have
  // handles off the anchor (the host counts a path's anchors in 16 bits):
  // one more throws std::length_error, as a lack of memory throws
  // std::bad_alloc.
  void push_back(const AIPathSegment& s);
  // No anchors; the room taken from the heap goes back.
  void clear();
  // The segments of `from`, in `memory` (the heap when null) and taking
  // exactly the room they need.
  void assign(const std::vector<AIPathSegment>& from, BlockArena* memory);

  // Every stored point (anchors and handles) replaced by f(point); handles
  // that lay on their anchor still do when f maps equal points alike.
  template <class F>
  void mapPoints(F f) {
    for (uint32_t i = 0; i < size_; ++i) points_[i] = f(points_[i]);
    for (uint32_t i = 0; i < handleCount_; ++i) {
      handles_[i].in = f(handles_[i].in);
      handles_[i].out = f(handles_[i].out);
    }
    boundsKnown_ = false;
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
    uint16_t handles;  // 0: both handles on the point; else 1 + index in handles_
    ASBoolean corner;
  };
  struct Handles {
    AIRealPoint in, out;
  };
  // Everything of `other`, which is left empty.
  void take(PathSegments& other) noexcept;
  // Room for `room` pieces in `*at`, which holds `count` of them.
  template <class T>
  void grow(T** at, size_t count, size_t room);
  // meta_ made, with room for as many anchors as points_, for the anchors
  // so far: no handles, corner_.
  void makeMeta();
  void computeBounds(bool closed) const;
  void extendBySide(size_t from, size_t to, AIRealRect* r) const;

  // The arrays live in memory_, or on the heap (freed here) when it is null.
  AIRealPoint* points_ = nullptr;
  Meta* meta_ = nullptr;  // null: no anchor has handles, each has corner_
  Handles* handles_ = nullptr;
  uint32_t size_ = 0, room_ = 0;
  uint16_t handleCount_ = 0, handleRoom_ = 0;
  ASBoolean corner_ = 0;
  mutable bool boundsKnown_ = false;
  mutable bool boundsClosed_ = false;
  BlockArena* memory_ = nullptr;
  mutable AIRealRect bounds_{};
};

// The bounds of a path by the general computation, every side taken as a
// cubic and widened to its turning points; false for no anchor. What
// PathSegments::bounds gives, the long way.
bool generalPathBounds(const std::vector<AIPathSegment>& segments, bool closed, AIRealRect* r);

}  // namespace korvhost
