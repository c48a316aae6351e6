// Turns SVG path commands (absolute coordinates) into host paths of cubic
// segments: lines and quadratic curves become cubics, elliptical arcs are
// cut into cubic pieces of at most a quarter turn, and every point goes
// through the element's transform at the end (an affine map keeps cubics).
#pragma once
#include <cmath>
#include <cstddef>
#include <memory>

#include "platform/sdk/AIPath.h"

namespace korvhost {

// Affine map x' = a·x + c·y + e, y' = b·x + d·y + f (SVG's matrix order).
struct SvgMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};
// The map that applies `inner` first, then `outer`.
SvgMatrix svgConcat(const SvgMatrix& outer, const SvgMatrix& inner);

// The host counts segments in 16 bits.
enum { kMaxPathSegments = 32767 };

// The largest coordinate, page size or stroke width taken from a drawing, in
// points. Far inside a float's range, so that sums of a few such values (a
// point flipped about the page height, bounds widened by a stroke) stay
// finite.
constexpr double kMaxDrawingCoordinate = 1e30;

// True when v is finite and within ±kMaxDrawingCoordinate (an infinity is
// beyond it, and a NaN compares false).
inline bool isDrawableNumber(double v) { return std::fabs(v) <= kMaxDrawingCoordinate; }

// Why the subpaths of a shape were refused, for the document's warnings.
enum class SvgPathRefusal { None, CoordinateOutOfRange, ArcNotComputable };

// Takes the paths a builder hands out, one at a time, in order.
class SvgPathSink {
 public:
  // `count` segments (at least one), valid during the call only.
  virtual void path(const AIPathSegment* segments, size_t count, bool closed) = 0;
  // The same for a path of straight sides: the points of its `count`
  // anchors, every handle on its anchor and every anchor a corner.
  virtual void cornerPath(const AIRealPoint* points, size_t count, bool closed) = 0;

 protected:
  ~SvgPathSink() = default;
};

class SvgPathBuilder {
 public:
  SvgPathBuilder();
  SvgPathBuilder(const SvgPathBuilder&) = delete;
  SvgPathBuilder& operator=(const SvgPathBuilder&) = delete;
  ~SvgPathBuilder();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void cubicTo(double x1, double y1, double x2, double y2, double x, double y);
  void quadTo(double x1, double y1, double x, double y);
  void arcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x, double y);
  void close();
  // Forgets all that was drawn, as if nothing had been (a reading that gave
  // up part way, so that another can start again).
  void reset();
  // Ends the drawing and maps every point through `ctm`: the number of paths
  // handOut() will hand out. A subpath of a single anchor is kept (a lone
  // point); a closed subpath that ends on its start loses the duplicate
  // anchor; one with a coordinate that is not a finite number within
  // ±kMaxDrawingCoordinate, before or after the mapping, or an arc that
  // cannot be computed, is dropped and counted in refused(). Longer subpaths
  // than the host can count are cut into open runs that share their end
  // anchors, each one path. Corner flags are set where the two handles of an
  // anchor do not line up.
  size_t finish(const SvgMatrix& ctm);
  // The paths finish() counted, in order, to `sink`.
  void handOut(SvgPathSink& sink);
  // Subpaths dropped by finish() and the first reason, since construction.
  int refused() const { return refused_; }
  SvgPathRefusal refusal() const { return refusal_; }

  // What the anchors drawn are kept in until they are handed out: eight
  // bytes an anchor whose handles lie on it (as every anchor of a straight
  // side does), so that a path of a million segments takes little more than
  // its points while it is read.
  struct Store;

 private:
  void ensureStarted();
  void appendAnchor(double x, double y);
  AIRealPoint at(double x, double y);
  void refuse(SvgPathRefusal why);
  Store& store() { return store_ ? *store_ : takeStore(); }
  Store& takeStore();
  void endSubpath(bool closed);

  Store* store_ = nullptr;  // a store the builders of a thread share, one at a time, or one of its own
  std::unique_ptr<Store> own_;
  bool currentRefused_ = false;
  double curX_ = 0, curY_ = 0;      // current point, untransformed
  double startX_ = 0, startY_ = 0;  // start of the current subpath
  bool open_ = false;               // the store's last subpath is being drawn
  int refused_ = 0;
  SvgPathRefusal refusal_ = SvgPathRefusal::None;
};

}  // namespace korvhost
