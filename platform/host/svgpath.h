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
};

// The host counts segments in 16 bits.
enum { kMaxPathSegments = 32767 };

class SvgPathBuilder {
 public:
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void cubicTo(double x1, double y1, double x2, double y2, double x, double y);
  void quadTo(double x1, double y1, double x, double y);
  void arcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x, double y);
  void close();
  // The subpaths drawn, in order, mapped through `ctm`. A subpath of a
  // single anchor is kept (a lone point); a closed subpath that ends on its
  // start loses the duplicate anchor; one with a coordinate beyond a float's
  // range is dropped. Longer subpaths than the host can count are cut into
  // open runs that share their end anchors. Corner flags are set where the
  // two handles of an anchor do not line up.
  std::vector<SvgSubpath> finish(const SvgMatrix& ctm);

 private:
  void ensureStarted();
  void appendAnchor(double x, double y, double inX, double inY);

  std::vector<SvgSubpath> done_;
  SvgSubpath current_;
  double curX_ = 0, curY_ = 0;      // current point, untransformed
  double startX_ = 0, startY_ = 0;  // start of the current subpath
  bool open_ = false;               // current_ holds a subpath being drawn
};

}  // namespace korvhost
