// The quick reading of the points of a polyline or polygon takes a list
// only where svgpp's list grammar reads the whole of it without error, and
// then gives the same numbers to the last bit; svgpp's grammar is run here
// beside it, as its points parser runs it.

// Spirit's number parser sets its accumulator on every path that reads it;
// GCC cannot see that once the parser is inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/svgppnumbers.h"
#include <svgpp/parser/detail/parse_list_iterator.hpp>
#include <svgpp/parser/grammar/coordinate_pair.hpp>

#include "platform/host/svgpathdata.h"

using korvhost::svgread::readCommonPoints;

namespace {

// svgpp's reading of a points attribute: the numbers of the pairs it reads,
// and whether it met something it could not read.
bool svgppReadsWhole(const std::string& text, std::vector<double>& out) {
  typedef svgpp::coordinate_pair_grammar<const char*, double> Pair;
  typedef svgpp::detail::comma_wsp_rule_no_skip<const char*> Separator;
  typedef svgpp::detail::parse_list_iterator<std::pair<double, double>, const char*, Pair, Separator,
                                             svgpp::detail::character_encoding_namespace::space_type>
      List;
  static const Pair pair;
  static const Separator separator;
  List list(text.data(), text.data() + text.size(), pair, separator, svgpp::detail::character_encoding_namespace::space);
  out.clear();
  std::pair<double, double> p;
  while (list.get_next(p)) {
    out.push_back(p.first);
    out.push_back(p.second);
  }
  return !list.error();
}

std::string bits(const std::vector<double>& v) {
  std::string s;
  char text[40];
  for (double d : v) {
    std::snprintf(text, sizeof text, "%a ", d);
    s += text;
  }
  return s;
}

// Compares the two readings of `text`; true when the quick one took it.
bool expectSameReading(const std::string& text) {
  std::vector<double> quick, svgpp;
  if (!readCommonPoints(text.c_str(), quick)) return false;
  EXPECT_TRUE(svgppReadsWhole(text, svgpp)) << "taken quickly but not read whole by svgpp: \"" << text << "\"";
  EXPECT_EQ(bits(quick), bits(svgpp)) << "\"" << text << "\"";
  return true;
}

TEST(Points, CommonFormsAreTakenAndOthersLeftToSvgpp) {
  struct Case {
    const char* text;
    bool quick;
  };
  const Case cases[] = {
      {"0,0 10,0 10,10", true},
      {"  0 0, 10 0 ,10 10  ", true},
      {"0-1 -2-3", true},           // a minus sign separates within a pair
      {"1.5,-2.25\t.5\n+.5", true},
      {"", true},
      {"   ", true},
      {"12345678901234567,1", true},
      {"0000000000000000000150.5,100", false},  // 19 leading zeros: left to svgpp
      {"0,0-1,1", false},           // but not between pairs
      {"0,0 1", false},             // an odd count
      {"0,0 1,1,", false},
      {"0,,0", false},
      {"0,0,,1,1", false},
      {"1e3,2", false},             // exponents
      {"1.,2", false},              // a point with no digit after it
      {"1.5.5,2", false},
      {"123456789012345678,1", false},
      {"1+2", false},
      {"0,0 x", false},
      {"0,0 \xc3\xa9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(expectSameReading(c.text), c.quick);
  }
}

// A fraction led by hundreds of zeros is below the least double: svgpp
// reads it as 0 (an exponent after it not counted), and a fraction of as
// many places after other digits as those digits.
TEST(Points, SvgppReadsAFractionOfHundredsOfPlaces) {
  const std::string zeros(614, '0');
  std::vector<double> read;
  ASSERT_TRUE(svgppReadsWhole("0." + zeros + "1 -0." + zeros + zeros + "5e3 1." + zeros + "5 ." + zeros + "7", read));
  EXPECT_EQ(bits(read), bits({0, -0.0, 1, 0}));
}

// Random lists from pieces of every kind: whenever the quick reading takes
// one, svgpp reads all of it to the same numbers.
TEST(Points, AnyListTakenQuicklyReadsAsSvgppReadsIt) {
  const char* const separators[] = {" ", ",", ", ", " ,", "", "\t", "\n", ",,", " , ", "-"};
  std::mt19937 random(43);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  auto numberText = [&]() {
    std::string s;
    switch (pick(7)) {
      case 0: s = std::to_string(pick(1000)); break;
      case 1: s = std::to_string(pick(1000)) + "." + std::to_string(pick(100000)); break;
      case 2: s = "." + std::to_string(pick(1000)); break;
      case 3: s = std::to_string(pick(100)) + "e" + std::to_string(pick(5) - 2); break;
      case 4: s = std::to_string(pick(10)) + "."; break;
      case 5: s = std::string(size_t(pick(25)), '0') + std::to_string(pick(1000)) + "." + std::to_string(pick(100)); break;
      default: s = std::to_string(random()) + std::to_string(random()); break;
    }
    const int sign = pick(5);
    return (sign == 0 ? "-" : sign == 1 ? "+" : "") + s;
  };
  int taken = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text = pick(4) == 0 ? " " : "";
    for (int n = pick(9); n > 0; --n) text += numberText() + separators[pick(10)];
    if (expectSameReading(text)) ++taken;
    if (HasFailure()) break;
  }
  EXPECT_GT(taken, 1000);
}

}  // namespace
