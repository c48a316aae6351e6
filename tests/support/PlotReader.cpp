// The tests' plot-file reader: a plotter's view of HP-GL, DM/PL and GP-GL
// streams, reduced to the tool's moves.
#include "tests/support/PlotReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/PlotLanguages.h"

namespace korvtest {

namespace {

// The tool as the plotter holds it.
struct Pen {
  // The position is in the file's own units; nothing here converts it to millimetres.
  double x = 0, y = 0;
  bool down = false;
  bool absolute = true;
  bool stayed = false;  // the tool has not moved since it went down
  // Must be set before the first move; the pen does not own it.
  PlotReading* out;

  // Going down and up on one spot is recorded as a plunge, a move of no length. Lowering a tool
  // already down changes nothing, so "PD;PD;PU;" gives one plunge.
  void lower(bool toolDown) {
    if (toolDown && !down) stayed = true;
    if (!toolDown && down && stayed) out->plunges.push_back({x, y, x, y});
    down = toolDown;
  }
  void moveTo(double nx, double ny) {
    PlotMove m = {x, y, nx, ny};
    (down ? out->cuts : out->travels).push_back(m);
    // A move to the same point is listed as a cut but leaves `stayed` set, so lifting afterwards
    // still records a plunge.
    if (down && (nx != x || ny != y)) stayed = false;
    x = nx;
    y = ny;
  }
  void step(double a, double b) {
    if (absolute) moveTo(a, b);
    else moveTo(x + a, y + b);
  }
  void fail(const std::string& what) {
    // Only the first fault is kept; the readers mostly carry on after it.
    if (out->error.empty()) out->error = what;
  }
  // Coordinates come in pairs; a lone value is a fault of the file.
  void pairs(const std::vector<double>& v, const std::string& command) {
    if (v.size() % 2) fail(command + " with an odd number of coordinates");
    // A last value without a partner is dropped after the fault is noted.
    for (size_t k = 0; k + 1 < v.size(); k += 2) step(v[k], v[k + 1]);
  }
  // The tool down or up, then to every pair.
  void moves(bool toolDown, const std::vector<double>& v, const std::string& command) {
    lower(toolDown);
    pairs(v, command);
  }
  void home() {
    // Lifted first, so the way to the origin counts as travel and not as a cut.
    lower(false);
    moveTo(0, 0);
  }
};

bool isNumberStart(const std::string& s, size_t i) {
  if (i >= s.size()) return false;
  const char c = s[i];
  if (std::isdigit((unsigned char)c) || c == '.') return true;
  // A sign counts only before a digit or a point, so a lone "-" ends the values.
  return (c == '-' || c == '+') && i + 1 < s.size() &&
         (std::isdigit((unsigned char)s[i + 1]) || s[i + 1] == '.');
}

double number(const std::string& s, size_t* i) {
  const char* begin = s.c_str() + *i;
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  *i += (size_t)(end - begin);
  return v;
}

// The numbers from *i up to the first letter, ";" or control byte (ESC,
// ETX); separators are "," and blanks.
std::vector<double> parameters(const std::string& s, size_t* i, bool stopAtSemicolon) {
  std::vector<double> v;
  while (*i < s.size()) {
    const char c = s[*i];
    if (isNumberStart(s, *i)) {
      v.push_back(number(s, i));
    } else if (c == ',' || c == ' ') {
      ++*i;
    } else if (c == ';' && !stopAtSemicolon) {
      // HP-GL stops at ";", while for the other two languages it is one more separator.
      ++*i;
    } else {
      // The stopping byte is left unread, so the caller meets it as the next command.
      break;
    }
  }
  return v;
}

void readHPGL(const std::string& s, Pen& pen) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = (unsigned char)s[i];
    if (c == 0x1b) {
      // Device control ("ESC . letter ... :") and mode switches ("ESC % n B").
      if (i + 1 < s.size() && s[i + 1] == '.') {
        const size_t colon = s.find(':', i);
        if (colon == std::string::npos) {
          pen.fail("an ESC . instruction without its ':'");
          return;
        }
        i = colon + 1;
      } else if (i + 1 < s.size() && s[i + 1] == '%') {
        i += 2;
        while (i < s.size() && (std::isdigit((unsigned char)s[i]) || s[i] == '-')) ++i;
        if (i < s.size()) ++i;  // the letter
      } else {
        pen.fail("an unknown escape sequence");
        i += 2;
      }
      continue;
    }
    // Terminators, blanks and stray digits between instructions are passed over without a fault.
    if (!std::isalpha(c)) {
      ++i;
      continue;
    }
    if (i + 1 >= s.size() || !std::isalpha((unsigned char)s[i + 1])) {
      pen.fail(std::string("a lone letter '") + (char)c + "'");
      // Only one byte is skipped, so the next one can start an instruction.
      ++i;
      continue;
    }
    std::string m = {(char)std::toupper(c), (char)std::toupper((unsigned char)s[i + 1])};
    i += 2;
    // Values are read for every mnemonic, even those without a branch below, which are then
    // ignored.
    const std::vector<double> v = parameters(s, &i, true);
    if (m == "IN") {
      pen.absolute = true;
      // Lifting comes before the position is reset, so a plunge is recorded where the tool stood.
      // The jump to the origin itself is not listed as travel.
      pen.lower(false);
      pen.x = pen.y = 0;
    } else if (m == "DF") {
      pen.absolute = true;
    } else if (m == "PA" || m == "PR") {
      pen.absolute = m == "PA";
      // Without values this only switches the mode.
      pen.pairs(v, m);
    } else if (m == "PU" || m == "PD") {
      pen.moves(m == "PD", v, m);
    }
  }
}

double dmplUnit(char code) {
  switch (code) {
    case 'N': return 0.025;
    case '1': return 0.0254;
    case 'M': return 0.1;
    case '5': return 0.127;
    // Zero marks an unknown code; the caller then reports a fault and keeps the unit it had.
    default: return 0;
  }
}

void readDMPL(const std::string& s, Pen& pen, PlotReading& out) {
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (!std::isalpha((unsigned char)c) && c != '@') {
      ++i;
      continue;
    }
    ++i;
    switch (c) {
      case '@': {
        // The block ends; what stands before the next ";:" is read by no
        // DM/PL plotter.
        const size_t next = s.find(";:", i);
        if (next == std::string::npos) return;
        i = next + 2;
        break;
      }
      case 'E':
        if (i < s.size() && s[i] == 'C') {
          const double unit = i + 1 < s.size() ? dmplUnit(s[i + 1]) : 0;
          if (unit == 0) pen.fail("an unknown EC resolution code");
          else out.unitMillimetres = unit;
          // Passes "C" and its code together, so that a code such as "M" is not taken for a
          // command.
          i += 2;
        } else if (i < s.size()) {
          ++i;
        }
        break;
      case 'A':
        pen.absolute = true;
        break;
      case 'R':
        pen.absolute = false;
        break;
      case 'U':
      case 'D':
        pen.moves(c == 'D', parameters(s, &i, false), std::string(1, c));
        break;
      case 'H':
        pen.home();
        break;
      default:
        parameters(s, &i, false);
        break;
    }
  }
}

void readGPGL(const std::string& s, Pen& pen) {
  size_t i = 0;
  while (i < s.size()) {
    size_t end = s.find_first_of("\x03\r\n", i);
    if (end == std::string::npos) end = s.size();
    const std::string command = s.substr(i, end - i);
    i = end + 1;
    // Two terminators in a row, such as CR LF, leave an empty command between them.
    if (command.empty()) continue;
    // Starts after the command's letter: "M100,200" gives 100 and 200.
    size_t k = 1;
    const std::vector<double> v = parameters(command, &k, false);
    switch (command[0]) {
      case 'M':
      case 'D':
        pen.moves(command[0] == 'D', v, command.substr(0, 1));
        break;
      case 'H':
        pen.home();
        break;
      default:
        break;
    }
  }
}

}  // namespace

PlotDialect dialectOfEmulation(int emulation) {
  const Language* l = languageOf(emulation);
  if (l && l->syntax == Syntax::DMPL) return PlotDialect::DMPL;
  if (l && l->syntax == Syntax::GPGL) return PlotDialect::GPGL;
  // HP-GL is also the answer for an unknown number and for a language of no known syntax.
  return PlotDialect::HPGL;
}

PlotReading readPlotFile(const std::string& bytes, PlotDialect dialect, double x, double y, bool absolute) {
  PlotReading out;
  Pen pen;
  pen.out = &out;
  pen.x = x;
  pen.y = y;
  pen.absolute = absolute;
  switch (dialect) {
    case PlotDialect::HPGL: readHPGL(bytes, pen); break;
    case PlotDialect::DMPL: readDMPL(bytes, pen, out); break;
    case PlotDialect::GPGL: readGPGL(bytes, pen); break;
  }
  // Noted before the lift below, which clears `down` and may add a last plunge.
  out.endedDown = pen.down;
  pen.lower(false);  // a file left with the tool down ends with it lifted
  out.x = pen.x;
  out.y = pen.y;
  out.absolute = pen.absolute;
  return out;
}

PlotBox boundsOf(const std::vector<PlotMove>& moves) {
  PlotBox b;
  bool first = true;
  for (const PlotMove& m : moves) {
    const double l = std::min(m.x0, m.x1), r = std::max(m.x0, m.x1);
    const double lo = std::min(m.y0, m.y1), hi = std::max(m.y0, m.y1);
    // The first move sets the box, so the default one does not stretch it. An empty list returns
    // that default.
    if (first) {
      b = {l, lo, r, hi};
      first = false;
      continue;
    }
    b.left = std::min(b.left, l);
    b.right = std::max(b.right, r);
    b.bottom = std::min(b.bottom, lo);
    b.top = std::max(b.top, hi);
  }
  return b;
}

bool alongSide(const PlotMove& m, const PlotBox& b, double tol) {
  // Compares with the side's line, not its length: with a tolerance of 0.5 and left at 0, a move
  // from x 0 to 0.4 counts at any height.
  auto near = [tol](double a, double v) { return std::fabs(a - v) <= tol; };
  return (near(m.x0, m.x1) && (near(m.x0, b.left) || near(m.x0, b.right))) ||
         (near(m.y0, m.y1) && (near(m.y0, b.bottom) || near(m.y0, b.top)));
}

std::string plotFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // A file that cannot be opened gives an empty string, the same as an empty file.
  return s.str();
}

}  // namespace korvtest
