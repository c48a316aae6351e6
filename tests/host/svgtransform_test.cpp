// The quick reading of transform lists takes a list only where svgpp's
// grammar reads the whole of it, and then gives the matrix svgpp's join of
// the list gives, to the last bit; svgpp's grammar (compiled once in the
// host library) and its join are run here beside it.
#define SVGPP_USE_EXTERNAL_TRANSFORM_PARSER
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include <svgpp/adapter/transform.hpp>
#include <svgpp/parser/external_function/parse_transform.hpp>
#include <svgpp/parser/external_function/transform_events_interface_proxy.hpp>

#include "platform/host/svgpathdata.h"

using korvhost::svgread::readCommonTransform;

namespace {

struct Joined {
  boost::array<double, 6> m{};
  void transform_matrix(const boost::array<double, 6>& matrix) { m = matrix; }
};

// svgpp's reading, joined as the reader has svgpp join it: true when it read
// the whole text.
bool svgppReads(const std::string& text, double m[6]) {
  Joined joined;
  typedef svgpp::transform_adapter<Joined> Adapter;
  Adapter adapter(joined);
  svgpp::detail::transform_events_interface_proxy<Adapter, double,
                                                  svgpp::policy::transform_events::forward_to_method<Adapter>>
      events(adapter);
  const char* it = text.c_str();
  const char* end = it + text.size();
  if (!svgpp::detail::parse_transform<const char*, double>(it, end, events) || it != end) return false;
  adapter.on_exit_attribute();
  std::copy(joined.m.begin(), joined.m.end(), m);
  return true;
}

std::string describe(const double m[6]) {
  std::string s;
  for (int i = 0; i < 6; ++i) {
    char text[40];
    std::snprintf(text, sizeof text, " %a", m[i]);
    s += text;
  }
  return s;
}

// Compares the two readings of `text`; true when the quick one took it.
bool expectSameReading(const std::string& text) {
  double quick[6], slow[6];
  if (!readCommonTransform(text.c_str(), quick)) return false;
  EXPECT_TRUE(svgppReads(text, slow)) << "taken quickly but refused by svgpp: \"" << text << "\"";
  EXPECT_EQ(describe(quick), describe(slow)) << "\"" << text << "\"";
  return true;
}

struct Case {
  const char* text;
  bool quick;  // the quick reading takes it
};

TEST(Transform, CommonFormsAreTakenAndOthersLeftToSvgpp) {
  const Case cases[] = {
      {"translate(10,20)", true},
      {"translate(10)", true},
      {"  translate ( 10 , 20 )  ", true},
      {"translate(-0.5-2)", false},  // svgpp wants a comma or white space between the numbers
      {"translate(1 2 3)", false},
      {"translate(1,)", false},
      {"translate(1e2)", false},  // exponents
      {"translate(123456789012345678)", false},
      {"scale(2)", true},
      {"scale(2,-3)", true},
      {"rotate(30)", true},
      {"rotate(-45 10 20)", true},
      {"rotate(30 10)", false},
      {"skewX(10)", true},
      {"skewY(-10.5)", true},
      {"skewx(10)", false},
      {"matrix(1 0 0 1 5 6)", true},
      {"matrix(0.866,0.5,-0.5,0.866,12.25,-7)", true},
      {"matrix(1 0 0 1 5)", false},
      {"translate(1,2) scale(3) rotate(4 5 6)", true},
      {"translate(1,2),scale(3)", true},
      {"translate(1,2) , ,scale(3)", true},
      {"translate(1,2)scale(3)", true},
      {"translate(1,2),", false},
      {",translate(1,2)", false},
      {"translate(1,2) foo(3)", false},
      {"translate(1,2", false},
      {"", true},
      {"   ", true},
      {"translate(-0,+0.0)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(expectSameReading(c.text), c.quick);
  }
}

// Random lists of every kind of transform, readable and not: whenever the
// quick reading takes one, svgpp reads all of it to the same matrix.
TEST(Transform, AnyListTakenQuicklyReadsAsSvgppReadsIt) {
  const char* const names[] = {"matrix", "translate", "scale", "rotate", "skewX", "skewY", "Scale"};
  const int arity[] = {6, 2, 2, 3, 1, 1, 1};
  const char* const separators[] = {" ", ",", ", ", " ,", "", "\t", "\n", ",,", " , "};
  std::mt19937 random(20261216);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  auto numberText = [&]() {
    std::string s;
    switch (pick(6)) {
      case 0: s = std::to_string(pick(1000)); break;
      case 1: s = "." + std::to_string(pick(1000)); break;
      case 2: s = std::to_string(pick(100)) + "e" + std::to_string(pick(5) - 2); break;
      case 3: s = std::to_string(pick(10)) + "."; break;
      default: s = std::to_string(pick(100000)) + "." + std::to_string(pick(100000)); break;
    }
    const int sign = pick(6);
    return (sign == 0 ? "-" : sign == 1 ? "+" : "") + s;
  };
  int taken = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = pick(4) == 0 ? " " : "";
    const int transforms = pick(4);
    for (int k = 0; k < transforms; ++k) {
      const int name = pick(7);
      text += names[name];
      text += pick(5) == 0 ? " (" : "(";
      // Now and then a number too many or too few.
      const int count = (name == 1 || name == 2 || name == 3) && pick(2) ? 1 : arity[name];
      const int given = count + (pick(8) == 0 ? pick(3) - 1 : 0);
      for (int n = 0; n < given; ++n) text += (n ? separators[pick(9)] : "") + numberText();
      text += pick(5) == 0 ? " )" : ")";
      if (k + 1 < transforms || pick(10) == 0) text += separators[pick(9)];
    }
    if (expectSameReading(text)) ++taken;
    if (HasFailure()) break;
  }
  // Enough of them are taken for the comparison to mean something.
  EXPECT_GT(taken, 2000);
}

}  // namespace
