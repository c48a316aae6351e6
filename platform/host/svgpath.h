// Turns SVG path commands (absolute coordinates) into host paths of cubic
// segments: lines and quadratic curves become cubics, elliptical arcs are
// cut into cubic pieces of at most a quarter turn, and every point goes
// through the element's transform at the end (an affine map keeps cubics).
#pragma once
#include <vector>

#include "platform/sdk/AIPath.h"

namespace korvhost {

// Affine map x' = a·x + c·y + e, y' = b·x + d·y + f (SVG's matrix order).
struct SvgMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};
// The map that applies `inner` first, then `outer`.
SvgMatrix svgConcat(const SvgMatrix& outer, const SvgMatrix& inner);

struct SvgSubpath {
  std::vector<AIPathSegment> segments;
  bool closed = false;
  bool refused = false;  // a coordinate or an arc could not be had
};

// The host counts segments in 16 bits.
enum { kMaxPathSegments = 32767 };

// The largest coordinate, page size or stroke width taken from a drawing, in
// points. Far inside a float's range, so that sums of a few such values (a
// point flipped about the page height, bounds widened by a stroke) stay
// finite.
constexpr double kMaxDrawingCoordinate = 1e30;

// True when v is finite and within ±kMaxDrawingCoordinate.
bool isDrawableNumber(double v);

// Why the subpaths of a shape were refused, for the document's warnings.
enum class SvgPathRefusal { None, CoordinateOutOfRange, ArcNotComputable };

class SvgPathBuilder {
 public:
  SvgPathBuilder() = default;
  SvgPathBuilder(const SvgPathBuilder&) = delete;
  SvgPathBuilder& operator=(const SvgPathBuilder&) = delete;
  ~SvgPathBuilder();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void cubicTo(double x1, double y1, double x2, double y2, double x, double y);
  void quadTo(double x1, double y1, double x, double y);
  void arcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x, double y);
  void close();
  // The subpaths drawn, in order, mapped through `ctm`. A subpath of a
  // single anchor is kept (a lone point); a closed subpath that ends on its
  // start loses the duplicate anchor; one with a coordinate that is not a
  // finite number within ±kMaxDrawingCoordinate, before or after the
  // mapping, or an arc that cannot be computed, is dropped and counted in
  // refused(). Longer subpaths than the host can count are cut into open runs
  // that share their end anchors. Corner flags are set where the two handles
  // of an anchor do not line up. Every subpath's segments take exactly the
  // room they need.
  std::vector<SvgSubpath> finish(const SvgMatrix& ctm);
  // Subpaths dropped by finish() and the first reason, since construction.
  int refused() const { return refused_; }
  SvgPathRefusal refusal() const { return refusal_; }

 private:
  void ensureStarted();
  void appendAnchor(double x, double y, double inX, double inY);
  AIRealPoint at(double x, double y);
  void refuse(SvgPathRefusal why);
  std::vector<AIPathSegment>& anchors();
  void endSubpath(bool closed);

  std::vector<SvgSubpath> done_;
  // The anchors of the subpath being drawn: a buffer the builders of a
  // thread share, one at a time (a builder that finds it taken uses own_).
  std::vector<AIPathSegment>* anchors_ = nullptr;
  std::vector<AIPathSegment> own_;
  bool currentRefused_ = false;
  double curX_ = 0, curY_ = 0;      // current point, untransformed
  double startX_ = 0, startY_ = 0;  // start of the current subpath
  bool open_ = false;               // current_ holds a subpath being drawn
  int refused_ = 0;
  SvgPathRefusal refusal_ = SvgPathRefusal::None;
};

}  // namespace korvhost
