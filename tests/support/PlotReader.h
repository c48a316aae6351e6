// A small reader of plot files for the tests: HP-GL and its makers'
// dialects, DM/PL and GP-GL. It plays the file as a plotter would, starting
// from the language's reset state (absolute coordinates, tool up at the
// origin), and hands back every move with the tool down and with the tool up,
// in the file's own units. It knows the commands that move the tool or change
// how coordinates are read; every other command is passed over.
#pragma once
#include <string>
#include <vector>

namespace korvtest {

enum class PlotDialect {
  HPGL,  // two-letter mnemonics, ";" or the next mnemonic ends a command
  DMPL,  // ";:" opens a block, "A"/"R" mode, "U"/"D" moves, "EC" unit, "@" ends
         // it: what stands before the next ";:" is passed over
  GPGL,  // one command per ETX (or line end): "M" move, "D" draw, "H" home
};

// The dialect the engine writes for a plotter language (17001..17038); HP-GL
// for the languages it does not know.
PlotDialect dialectOfEmulation(int emulation);

struct PlotMove {
  double x0, y0, x1, y1;
};

struct PlotReading {
  std::vector<PlotMove> cuts;     // tool down
  std::vector<PlotMove> travels;  // tool up
  // Where the tool went down and came up again without moving: a hole or
  // notch in the material (x0, y0 the point; x1, y1 the same).
  std::vector<PlotMove> plunges;
  // Millimetres per unit where the file declares its unit (the DM/PL "EC"
  // codes); 0 when it declares none.
  double unitMillimetres = 0;
  // Where the tool stands at the end of the file, whether the file left
  // it down (the reader lifts it), and whether coordinates are then read
  // as points (true) or as steps.
  double x = 0, y = 0;
  bool endedDown = false;
  bool absolute = true;
  // What the reader could not read (an unknown escape, a coordinate without
  // its partner); empty when the whole file was read.
  std::string error;
};

// The tool starts at (`x`, `y`), where an earlier file left it, reading
// coordinates as an earlier file left the plotter (`absolute`).
PlotReading readPlotFile(const std::string& bytes, PlotDialect dialect, double x = 0, double y = 0,
                         bool absolute = true);

// Bounds of a set of moves.
struct PlotBox {
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};
PlotBox boundsOf(const std::vector<PlotMove>& moves);

// Whether `m` runs along a side of `b`, within `tol` units.
bool alongSide(const PlotMove& m, const PlotBox& b, double tol);

// The bytes of the plot file at `path` ("" when it cannot be read).
std::string plotFileBytes(const std::string& path);

}  // namespace korvtest
