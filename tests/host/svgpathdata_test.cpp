// The quick reading of path data takes a path only where svgpp's grammar
// reads the whole of it, and then gives the same commands with the same
// numbers to the last bit; svgpp's grammar (compiled once in the host
// library) is run here beside it.
#define SVGPP_USE_EXTERNAL_PATH_DATA_PARSER
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <svgpp/parser/external_function/parse_path_data.hpp>
#include <svgpp/parser/external_function/path_events_interface_proxy.hpp>

#include "platform/host/svgpathdata.h"

using korvhost::svgread::PathDataCommand;
using korvhost::svgread::readCommonPathData;

namespace {

struct Recording {
  std::vector<PathDataCommand> commands;
  bool exited = false;
};

// svgpp's grammar's events, recorded as the quick reading hands them out.
struct RecordingPolicy {
  typedef Recording context_type;
  template <class Tag>
  static bool absolute(Tag) {
    return std::is_same<Tag, svgpp::tag::coordinate::absolute>::value;
  }
  template <class Tag>
  static void add(Recording& r, PathDataCommand::Kind kind, Tag tag, std::initializer_list<double> v) {
    PathDataCommand c{kind, absolute(tag), {}};
    std::copy(v.begin(), v.end(), c.v);
    r.commands.push_back(c);
  }
  template <class Tag>
  static void path_move_to(Recording& r, double x, double y, Tag t) {
    add(r, PathDataCommand::kMove, t, {x, y});
  }
  template <class Tag>
  static void path_line_to(Recording& r, double x, double y, Tag t) {
    add(r, PathDataCommand::kLine, t, {x, y});
  }
  template <class Tag>
  static void path_line_to_ortho(Recording& r, double v, bool horizontal, Tag t) {
    add(r, horizontal ? PathDataCommand::kHorizontal : PathDataCommand::kVertical, t, {v});
  }
  template <class Tag>
  static void path_cubic_bezier_to(Recording& r, double x1, double y1, double x2, double y2, double x, double y,
                                   Tag t) {
    add(r, PathDataCommand::kCubic, t, {x1, y1, x2, y2, x, y});
  }
  template <class Tag>
  static void path_cubic_bezier_to(Recording& r, double x2, double y2, double x, double y, Tag t) {
    add(r, PathDataCommand::kSmoothCubic, t, {x2, y2, x, y});
  }
  template <class Tag>
  static void path_quadratic_bezier_to(Recording& r, double x1, double y1, double x, double y, Tag t) {
    add(r, PathDataCommand::kQuadratic, t, {x1, y1, x, y});
  }
  template <class Tag>
  static void path_quadratic_bezier_to(Recording& r, double x, double y, Tag t) {
    add(r, PathDataCommand::kSmoothQuad, t, {x, y});
  }
  template <class Tag>
  static void path_elliptical_arc_to(Recording& r, double, double, double, bool, bool, double, double, Tag) {
    r.commands.push_back(PathDataCommand{PathDataCommand::kClose, false, {-1}});  // never taken quickly
  }
  static void path_close_subpath(Recording& r) { r.commands.push_back(PathDataCommand{PathDataCommand::kClose, true, {}}); }
  static void path_exit(Recording& r) { r.exited = true; }
};

// svgpp's reading: true when it read the whole text.
bool svgppReads(const std::string& text, Recording& r) {
  svgpp::detail::path_events_interface_proxy<Recording, double, RecordingPolicy> events(r);
  const char* it = text.c_str();
  const char* end = it + text.size();
  return svgpp::detail::parse_path_data<const char*, double>(it, end, events) && it == end;
}

std::string describe(const std::vector<PathDataCommand>& commands) {
  std::string s;
  for (const PathDataCommand& c : commands) {
    s += std::to_string(int(c.kind)) + (c.absolute ? "A" : "r");
    for (double v : c.v) {
      char text[40];
      std::snprintf(text, sizeof text, " %a", v);
      s += text;
    }
    s += "\n";
  }
  return s;
}

// Compares the two readings of `text`; true when the quick one took it.
bool expectSameReading(const std::string& text) {
  std::vector<PathDataCommand> quick;
  if (!readCommonPathData(text.c_str(), quick)) return false;
  Recording svgpp;
  EXPECT_TRUE(svgppReads(text, svgpp)) << "taken quickly but refused by svgpp: \"" << text << "\"";
  EXPECT_TRUE(svgpp.exited);
  EXPECT_EQ(describe(quick), describe(svgpp.commands)) << "\"" << text << "\"";
  return true;
}

struct Case {
  const char* text;
  bool quick;  // the quick reading takes it
};

TEST(PathData, CommonFormsAreTakenAndOthersLeftToSvgpp) {
  const Case cases[] = {
      {"M10 20L30 40Z", true},
      {"  M 10,20 L 30,40 z  ", true},
      {"m1.5-2.25l.5.5.5.5h-3v+4z", true},
      {"M0 0 1 1 2 2", true},                // pairs after a move are lines
      {"m0 0 1 1 2 2", true},                // relative ones
      {"M0,0,1,1", true},                    // a comma before the implied line
      {"M0 0C1 2 3 4 5 6 7 8 9 10 11 12", true},
      {"M0 0c1,2,3,4,5,6s7,8,9,10", true},
      {"M0 0Q1 2 3 4T5 6t7 8q1 1 2 2", true},
      {"M0 0H1 2 3V4,5", true},
      {"M0\t0\n\rL\v1\f1", true},
      {"M0 0zm1 1z", true},
      {"M-0 -0.0", true},                    // negative zeros keep their sign
      {"M0.1 0.7 L 0.3 1.2345678901234567", true},
      {"M12345678901234567 1", true},        // 17 digits
      {"M123456789012345678 1", false},      // 18 digits: left to svgpp
      {"M0000000000000000000150.5 1", false},  // 19 leading zeros: left to svgpp, which reads 150.5
      {"M00 .0 0.", false},
      {"M0.000000000000000001 1", false},
      {"", true},
      {"   ", true},
      {"M1e3 2", false},                     // exponents
      {"M1E-3 2", false},
      {"M1 2A3 4 0 0 1 5 6", false},         // arcs
      {"M1. 2", false},                      // a point with no digit after it
      {"M1 2 L", false},
      {"M1 2,", false},
      {"M1 2 L3 4,", false},
      {"M1 2 L3 4,,5 6", false},
      {"M1 2 L3 4 5", false},
      {"L1 2", false},                       // no move first
      {"M1 2 Z 3 4", false},
      {"M1 2 X", false},
      {"M1,,2", false},
      {"M - 1 2", false},
      {"M1 2 L,3 4", false},
      {"M1 2 \xc3\xa9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(expectSameReading(c.text), c.quick);
  }
}

// Random path data from pieces of every kind, readable and not: whenever
// the quick reading takes one, svgpp reads all of it to the same commands.
TEST(PathData, AnyTextTakenQuicklyReadsAsSvgppReadsIt) {
  const char* const letters[] = {"M", "m", "L", "l", "H", "h", "V", "v", "C", "c", "S",
                                 "s", "Q", "q", "T", "t", "Z", "z", "A", "a", "X"};
  const char* const separators[] = {" ", " ", ",", ", ", " ,", "", "\t", "\n", ",,", " , "};
  std::mt19937 random(20261215);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  auto numberText = [&]() {
    std::string s;
    switch (pick(9)) {
      case 0: s = std::to_string(pick(1000)); break;
      case 1: s = std::to_string(pick(1000)) + "." + std::to_string(pick(100000)); break;
      case 2: s = "." + std::to_string(pick(1000)); break;
      case 3: s = std::to_string(pick(100)) + "e" + std::to_string(pick(5) - 2); break;
      case 4: s = std::to_string(pick(10)) + "."; break;
      case 5: s = "0." + std::string(size_t(pick(20)), '0') + std::to_string(pick(1000)); break;
      case 6: s = std::to_string(random()) + std::to_string(random()); break;
      case 7: s = std::string(size_t(pick(25)), '0') + std::to_string(pick(1000)) + "." + std::to_string(pick(100)); break;
      default: s = std::to_string(pick(100000)) + "." + std::to_string(pick(100000)); break;
    }
    const int sign = pick(6);
    return (sign == 0 ? "-" : sign == 1 ? "+" : "") + s;
  };
  const int arity[] = {2, 2, 2, 2, 1, 1, 1, 1, 6, 6, 4, 4, 4, 4, 2, 2, 0, 0, 7, 7, 2};
  int taken = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = pick(10) == 0 ? "" : "M" + numberText() + " " + numberText();
    const int commands = pick(8);
    for (int k = 0; k < commands; ++k) {
      const int letter = pick(pick(4) == 0 ? 21 : 18);
      text += letters[letter];
      text += separators[pick(10)];
      // One group or more, now and then a number too many or too few.
      int count = arity[letter] * (1 + pick(3)) + (pick(8) == 0 ? pick(3) - 1 : 0);
      for (int n = 0; n < count; ++n) {
        text += numberText();
        text += separators[pick(10)];
      }
    }
    if (expectSameReading(text)) ++taken;
    if (HasFailure()) break;
  }
  // Enough of them are taken for the comparison to mean something.
  EXPECT_GT(taken, 1000);
}

}  // namespace
