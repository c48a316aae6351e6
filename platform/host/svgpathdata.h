// A quick reading of path data in its common forms: moves, lines (also
// horizontal and vertical), cubic and quadratic curves with their
// shorthands, and closes; numbers with at most 18 digits and no exponent.
// It takes a path only when svgpp would read the whole of it the same way,
// and hands out the commands as svgpp's grammar does (relative coordinates
// stay relative), so that svgpp's path adapter turns them into the same
// absolute path. Anything else (arcs, exponents, long numbers, anything
// svgpp might refuse or read only in part) is left to svgpp.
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

// Reads `text` into `out` (cleared first). False, with `out` to be ignored,
// when the text is not one this reading takes.
bool readCommonPathData(const char* text, std::vector<PathDataCommand>& out);

}  // namespace svgread
}  // namespace korvhost
