// A quick reading of path data in its common forms: moves, lines (also
// horizontal and vertical), cubic and quadratic curves with their
// shorthands, and closes; numbers with at most 17 digits and no exponent.
// It takes a path only when svgpp would read the whole of it the same way,
// and hands out the commands as svgpp's grammar does (relative coordinates
// stay relative), so that svgpp's path adapter turns them into the same
// absolute path. Anything else (arcs, exponents, long numbers, anything
// svgpp might refuse or read only in part) is left to svgpp. The numbers of
// lists of points (and of plain lengths) and of transform lists are read by
// the same reader.
#pragma once
#include <vector>

namespace korvhost {
namespace svgread {

struct PathDataCommand {
  enum Kind : unsigned char {
    kMove,         // v[0..1]
    kLine,         // v[0..1]
    kHorizontal,   // v[0]
    kVertical,     // v[0]
    kCubic,        // v[0..5]
    kSmoothCubic,  // v[0..3], the second control point and the end
    kQuadratic,    // v[0..3]
    kSmoothQuad,   // v[0..1], the end
    kClose,
  };
  Kind kind;
  bool absolute;
  double v[6];
};

// A number of path data or of a list of points as svgpp computes it: at
// most 17 digits, no exponent and no point without a digit after it. It
// advances `p` past the number; false (with `p` as it was) for any other
// text.
bool readPathNumber(const char*& p, double& value);

// Takes what a reading hands out, as it reads it.
class PathDataSink {
 public:
  virtual void command(const PathDataCommand& c) = 0;

 protected:
  ~PathDataSink() = default;
};
class PointsSink {
 public:
  virtual void point(double x, double y) = 0;

 protected:
  ~PointsSink() = default;
};

// Reads `text`, handing each command to `sink` as soon as it is read, so
// that path data of any length takes no room of its own. False when the
// text is not one this reading takes; what `sink` was handed is then to be
// forgotten.
bool readCommonPathData(const char* text, PathDataSink& sink);
// The same into `out` (cleared first).
bool readCommonPathData(const char* text, std::vector<PathDataCommand>& out);

// The points of a points attribute (<polyline>, <polygon>), read the same
// way and handed to `sink` as they are read: true when svgpp would read the
// whole list to the same numbers; false, with what `sink` was handed to be
// forgotten, for anything else (exponents, an odd count, stray text), which
// svgpp reads.
bool readCommonPoints(const char* text, PointsSink& sink);
// The same into `out` (cleared first), x and y in turn.
bool readCommonPoints(const char* text, std::vector<double>& out);

// The matrix of the transform list `text` (a, b, c, d, e, f, as SVG orders
// them; the identity for an empty list) into `m`, joined from its parts
// (matrix, translate, scale, rotate, skewX, skewY) with svgpp's own
// arithmetic: true when svgpp would read the whole list to the same matrix,
// to the last bit; false, with `m` to be ignored, for anything else
// (exponents, long numbers, separators svgpp refuses), which svgpp reads.
bool readCommonTransform(const char* text, double m[6]);

}  // namespace svgread
}  // namespace korvhost
