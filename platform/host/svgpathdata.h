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

// Reads `text` into `out` (cleared first). False, with `out` to be ignored,
// when the text is not one this reading takes.
bool readCommonPathData(const char* text, std::vector<PathDataCommand>& out);

// The coordinates of a points attribute (<polyline>, <polygon>), x and y
// in turn, read the same way: true when svgpp would read the whole list to
// the same numbers; false, with `out` to be ignored, for anything else
// (exponents, an odd count, stray text), which svgpp reads.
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
