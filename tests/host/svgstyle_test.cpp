// The reader's own reading of names and values: a style attribute split
// into declarations as CSS splits them, names found as svgpp's dictionaries
// find them (either case in a style, exactly in an attribute), and every
// paint or length taken read to the same value by svgpp's grammars (as a
// style declaration gives it), which run here beside it (compiled once in
// the host library).
#define SVGPP_USE_EXTERNAL_PAINT_PARSER
#define SVGPP_USE_EXTERNAL_LENGTH_PARSER
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <svgpp/definitions.hpp>
#include <svgpp/detail/names_dictionary.hpp>
#include <svgpp/factory/color.hpp>
#include <svgpp/factory/icc_color_stub.hpp>
#include <svgpp/factory/unitless_length.hpp>
#include <svgpp/parser/external_function/parse_length.hpp>
#include <svgpp/parser/external_function/parse_paint.hpp>

#include "platform/host/svgstyle.h"

using namespace korvhost::svgread;
namespace tag = svgpp::tag;

namespace {

// One declaration as owned text, so it can outlive the buffer it was read from. The priority is
// held apart from the value: "red !important" is stored as value "red" with important set.
// Equality covers the three fields, which is what comparing two Declarations in EXPECT_EQ rests
// on.
struct Declared {
  std::string name, value;
  bool important;
  bool operator==(const Declared& o) const {
    return name == o.name && value == o.value && important == o.important;
  }
};
typedef std::vector<Declared> Declarations;

// gtest finds this through the type's own namespace and uses it for the elements of a failing
// vector. The quotes around the value make a stray space at either end visible.
std::ostream& operator<<(std::ostream& out, const Declared& d) {
  return out << d.name << ": \"" << d.value << "\"" << (d.important ? " !important" : "");
}

// Collects what forEachDeclaration reports, in the order it reports it. The string is taken by
// reference and not const because the reader writes into it. No length is passed, so the end of
// the text is known from the null that std::string keeps after its characters.
Declarations split(std::string& style) {
  Declarations out;
  forEachDeclaration(style.data(), [&](Text name, Text value, bool important) {
    // Name and value are pieces of the style text with no null after them, so each is copied by
    // its length.
    out.push_back(Declared{std::string(name.p, name.n), std::string(value.p, value.n), important});
  });
  return out;
}

TEST(StyleDeclarations, AreSplitAsCssSplitsThem) {
  struct Case {
    const char* style;
    Declarations declared;
  };
  // The order of the expected declarations counts. A piece with an empty name, an empty value or
  // no colon is dropped, and the first colon is the one that splits, so "a:b:c" is a with "b:c". A
  // semicolon inside parentheses, quotes or a comment does not end a declaration, and an unclosed
  // comment runs to the end of the text. "fill:!important" yields nothing, as no value is left
  // once the priority is taken off.
  const Case cases[] = {
      {"fill:red", {{"fill", "red", false}}},
      {" fill : red ; stroke:blue;", {{"fill", "red", false}, {"stroke", "blue", false}}},
      {"\tfill\n:\r red  green ", {{"fill", "red  green", false}}},
      {"fill:;stroke:blue", {{"stroke", "blue", false}}},
      {":red;fill;;stroke:blue", {{"stroke", "blue", false}}},
      {"a:b:c;fill:red", {{"a", "b:c", false}, {"fill", "red", false}}},
      {"fill: url(data:x;y) ;stroke:none", {{"fill", "url(data:x;y)", false}, {"stroke", "none", false}}},
      {"font-family:'a;b';fill:red", {{"font-family", "'a;b'", false}, {"fill", "red", false}}},
      {"font-family:\"a\\\";b\";fill:red", {{"font-family", "\"a\\\";b\"", false}, {"fill", "red", false}}},
      {"{fill:blue};stroke:red", {{"stroke", "red", false}}},
      {"/* x */visibility:hidden", {{"visibility", "hidden", false}}},
      {"fill:/*;*/red/**/;stroke:/*b*/blue", {{"fill", "red", false}, {"stroke", "blue", false}}},
      {"fill:red;/*stroke:blue", {{"fill", "red", false}}},
      {"font-family:'/*';fill:red", {{"font-family", "'/*'", false}, {"fill", "red", false}}},
      {"fill:red !important", {{"fill", "red", true}}},
      {"fill:red!IMPORTANT;stroke:blue ! /*x*/ important ", {{"fill", "red", true}, {"stroke", "blue", true}}},
      {"fill:!important;stroke:blue important", {{"stroke", "blue important", false}}},
      {"fill:red !importants", {{"fill", "red !importants", false}}},
      {"", {}},
      {" ; ", {}},
  };
  for (const Case& c : cases) {
    // The reader blanks comments in its input, so it works on a copy and not on the literal.
    std::string style = c.style;
    EXPECT_EQ(split(style), c.declared) << c.style;
    // Comments are blanked in place: the same text reads the same again.
    EXPECT_EQ(split(style), c.declared) << c.style;
  }
}

// Each name of the table is svgpp's name of the same property; the
// properties come in svgpp's order.
TEST(PropertyNames, AreFoundAsSvgppFindsThem) {
  // Ties the reader's property to svgpp's id for one name. `styled` is true where the name is also
  // a property a style may declare, and false where it counts as an attribute alone.
  struct Row {
    const char* name;
    Property property;
    svgpp::detail::attribute_id id;
    bool styled;
  };
  // The styled rows must stay first and in ascending order of svgpp's id, because the loop below
  // compares each of them with the row before it. A new styled property goes in at its place by
  // id, not at the end.
  const Row rows[] = {
      {"clip-path", Property::kClipPath, tag::attribute::clip_path::attribute_id, true},
      {"display", Property::kDisplay, tag::attribute::display::attribute_id, true},
      {"fill", Property::kFill, tag::attribute::fill::attribute_id, true},
      {"marker", Property::kMarker, tag::attribute::marker::attribute_id, true},
      {"marker-end", Property::kMarkerEnd, tag::attribute::marker_end::attribute_id, true},
      {"marker-mid", Property::kMarkerMid, tag::attribute::marker_mid::attribute_id, true},
      {"marker-start", Property::kMarkerStart, tag::attribute::marker_start::attribute_id, true},
      {"mask", Property::kMask, tag::attribute::mask::attribute_id, true},
      {"stroke", Property::kStroke, tag::attribute::stroke::attribute_id, true},
      {"stroke-width", Property::kStrokeWidth, tag::attribute::stroke_width::attribute_id, true},
      {"visibility", Property::kVisibility, tag::attribute::visibility::attribute_id, true},
      {"id", Property::kId, tag::attribute::id::attribute_id, false},
      {"class", Property::kClass, tag::attribute::class_::attribute_id, false},
      {"transform", Property::kTransform, tag::attribute::transform::attribute_id, false},
      {"style", Property::kStyle, tag::attribute::style::attribute_id, false},
      {"requiredFeatures", Property::kRequiredFeatures, tag::attribute::requiredFeatures::attribute_id, false},
      {"requiredExtensions", Property::kRequiredExtensions, tag::attribute::requiredExtensions::attribute_id, false},
      {"systemLanguage", Property::kSystemLanguage, tag::attribute::systemLanguage::attribute_id, false},
  };
  typedef svgpp::detail::svg_attribute_name_to_id_dictionary Attributes;
  // Inside this test the name hides the struct Declared above.
  typedef svgpp::detail::css_property_name_to_id_dictionary Declared;
  for (size_t k = 0; k < sizeof rows / sizeof rows[0]; ++k) {
    const Row& row = rows[k];
    const std::string name = row.name;
    std::string upper = name;
    // The cast matters because toupper is undefined for a negative char.
    for (char& c : upper) c = char(std::toupper((unsigned char)c));
    SCOPED_TRACE(name);
    EXPECT_EQ(Attributes::find(name), row.id);
    EXPECT_EQ(propertyNamed(name.data(), name.size(), false), row.property);
    // Each name in the table has a small letter, so its capitals are a different text, and an
    // attribute must not match it.
    EXPECT_EQ(propertyNamed(upper.data(), upper.size(), false), Property::kOther);
    // Checks both directions at once: for "FILL" the dictionary must give fill's id, while for
    // "ID", which is not styled, it must not give id's.
    EXPECT_EQ(Declared::find_ignore_case(upper) == row.id, row.styled);
    EXPECT_EQ(propertyNamed(upper.data(), upper.size(), true), row.styled ? row.property : Property::kOther);
    // The test is strict, so a repeated row fails as well as one out of order.
    if (k > 0 && row.styled) {
      EXPECT_LT(rows[k - 1].id, row.id);
    }
  }
  // Near misses: a letter too many or too few, a dropped hyphen, a known name with more after it,
  // and the empty name. They must be refused in a style and in an attribute alike.
  for (const char* other : {"stroke-linecap", "stroke-opacity", "fill-rule", "d", "points", "x", "font-size", "filll",
                            "fil", "strokewidth", "data-guidex", "requiredFeaturesX", ""}) {
    EXPECT_EQ(propertyNamed(other, std::strlen(other), false), Property::kOther) << other;
    EXPECT_EQ(propertyNamed(other, std::strlen(other), true), Property::kOther) << other;
  }
  // The 10 is the length of the name; "data-guidex" above, one letter longer, is refused.
  EXPECT_EQ(propertyNamed("data-guide", 10, false), Property::kDataGuide);
}

// What svgpp's paint grammar reads `text` as, as a style declaration
// gives it: false when it does not read all of it; otherwise the paint, a
// colour of no ICC profile, or kOther for a url() paint or an ICC colour,
// which the reader leaves to svgpp.
enum SvgppPaint { kPaintNone, kPaintCurrentColor, kPaintInherit, kPaintColour, kPaintOther };

// The outputs are written only when the result is true. `rgb` is then set for any kind but means
// something only for kPaintColour, so a caller must look at the kind first.
bool svgppPaint(const std::string& text, SvgppPaint* kind, int* rgb) {
  typedef svgpp::factory::color::integer<> ColorFactory;
  typedef svgpp::factory::icc_color::stub IccFactory;
  const char* it = text.data();
  const char* end = it + text.size();
  svgpp::detail::paint_option main, sub = svgpp::detail::paint_option_not_set;
  boost::tuple<int, boost::optional<IccFactory::icc_color_type>> colour;
  boost::iterator_range<const char*> iri;
  static const IccFactory icc;
  // The parser moves `it` past what it read, so a paint with something unread after it counts as
  // not read. `main` has no value before this call and is looked at only once it succeeds.
  if (!svgpp::detail::parse_paint<ColorFactory>(icc, it, end, tag::source::css(), main, sub, colour, iri) ||
      it != end)
    return false;
  switch (main) {
    case svgpp::detail::paint_option_none: *kind = kPaintNone; break;
    case svgpp::detail::paint_option_currentColor: *kind = kPaintCurrentColor; break;
    case svgpp::detail::paint_option_inherit: *kind = kPaintInherit; break;
    // The second part of the tuple is set when an ICC colour was given with the plain one.
    case svgpp::detail::paint_option_color: *kind = colour.get<1>() ? kPaintOther : kPaintColour; break;
    default: *kind = kPaintOther; break;
  }
  *rgb = colour.get<0>();
  return true;
}

// The paints the reader reads itself (in an attribute or a declaration
// alike) read as svgpp reads them; the rest it leaves to svgpp.
TEST(PlainPaints, ReadAsSvgppReadsThem) {
  // `taken` is whether the reader reads the text itself. False covers malformed text as well as
  // good paints left to svgpp, such as "url(#a)".
  struct Case {
    const char* text;
    bool taken;
  };
  // Whole numbers must lie within 0 to 255 in at most three digits, so "007" is taken and "0001"
  // is not, whereas percentages beyond 0 to 100 are taken. The two forms may not be mixed. A space
  // after the closing bracket is refused, so a value has to come trimmed, as forEachDeclaration
  // gives it.
  const Case cases[] = {
      {"none", true},          {"NONE", true},           {"currentColor", true},     {"CURRENTCOLOR", true},
      {"inherit", true},       {"Inherit", true},        {"#000", true},             {"#aBc", true},
      {"#A0b1C2", true},       {"#0000", false},         {"#00000", false},          {"#ggg", false},
      {"#", false},            {"black", true},          {"BLACK", true},            {"LightGoldenRodYellow", true},
      {"grey", true},          {"blac", false},          {"blackk", false},          {"url(#a)", false},
      {"url(#a) red", false},  {"#fff icc-color(x, 1)", false},                      {"", false},
      {"nonex", false},        {"transparent", false},   {"rgb(0,0,255)", true},     {"RGB( 1 , 2 ,3 )", true},
      {"rgb(255,255,255)", true},                        {"rgb(007,08,9)", true},    {"rgb(\t1,\n2,\v3\r)", true},
      {"rgb(0%, 50%, 100%)", true},                      {"rgb(10.5%,33.3%,66.7%)", true},
      {"rgb(150%,-5%,+.5%)", true},                      {"rgb(00000000000000000050%,0%,0%)", false},
      {"rgb(256,0,0)", false}, {"rgb(-1,0,0)", false},   {"rgb(0001,0,0)", false},   {"rgb(1.5,0,0)", false},
      {"rgb(1,2)", false},     {"rgb(1,2,3", false},     {"rgb(1,2,3) ", false},     {"rgb(1,2,3)x", false},
      {"rgb(10%,0,0)", false}, {"rgb(1,2,3%)", false},   {"rgb(1e1%,0%,0%)", false}, {"rgb(5.%,0%,0%)", false},
      {"rgb(1 2 3)", false},   {"rgba(0,0,0,1)", false}, {"rgb(1,2,3) icc-color(x, 1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    std::string copy = c.text;
    PlainPaint plain{};
    ASSERT_EQ(readPlainPaint(Text{copy.data(), copy.size()}, &plain), c.taken);
    if (!c.taken) continue;
    SvgppPaint kind = kPaintOther;
    int rgb = 0;
    ASSERT_TRUE(svgppPaint(c.text, &kind, &rgb));
    // Compared as numbers, so the reader's kinds must keep the values SvgppPaint gives them: none
    // 0, currentColor 1, inherit 2, colour 3. Reordering either enum breaks this.
    EXPECT_EQ(int(plain.kind), int(kind));
    if (kind == kPaintColour) {
      EXPECT_EQ(plain.rgb, rgb);
    }
  }
}

// svgpp's length grammar as a stroke width reads it: false when it does
// not read all of `text`.
template <class Source>
bool svgppLength(const std::string& text, double* value) {
  svgpp::factory::length::unitless<> lengths;
  const char* it = text.data();
  const char* end = it + text.size();
  bool read;
  // Both branches are compiled for either Source, and the type merely picks the one that runs. The
  // css branch goes through the parser that also allows a percentage.
  if (std::is_same<Source, tag::source::css>::value)
    read = svgpp::detail::parse_percentage_or_length(lengths, it, end, *value);
  else
    read = svgpp::detail::parse_length<tag::length_dimension::not_width_nor_height, tag::source::attribute>(
        lengths, it, end, *value);
  // `*value` is to be used only when this is true; a number with unread text after it is a
  // failure.
  return read && it == end;
}

// readPlainLength is not told where its text came from, so whatever it takes must mean the same to
// svgpp in a style and in an attribute. Each case is therefore run against both grammars.
TEST(PlainLengths, ReadAsSvgppReadsThem) {
  struct Case {
    const char* text;
    bool taken;
  };
  // A number of 17 digits is taken and one of 18 is not. Leading zeros count towards the length,
  // so a long run of them before a 2 is refused although the value is small.
  const Case cases[] = {
      {"1", true},      {"0.1", true},     {"-2.5", true},   {"+.5", true},    {"3px", true},
      {"12345678901234567", true},         {"0.0000000000000001", true},       {"1.", false},
      {"1e3", false},   {"1E-3", false},   {"1PX", false},   {"1 px", false},  {"1mm", false},
      {"1%", false},    {"1em", false},    {"px", false},    {"", false},      {"- 1", false},
      {"1x", false},    {"123456789012345678", false},         {"000000000000000000002", false},
  };
  for (const Case& c : cases) {
    for (const bool declaration : {false, true}) {
      SCOPED_TRACE(std::string("\"") + c.text + (declaration ? "\" in a style" : "\" as an attribute"));
      std::string copy = c.text;
      // Starts as true so that the check below shows the reader cleared it for a number.
      bool inherit = true;
      double ours = 0, theirs = 0;
      ASSERT_EQ(readPlainLength(Text{copy.data(), copy.size()}, &inherit, &ours), c.taken);
      if (!c.taken) continue;
      EXPECT_FALSE(inherit);
      ASSERT_TRUE(declaration ? svgppLength<tag::source::css>(c.text, &theirs)
                              : svgppLength<tag::source::attribute>(c.text, &theirs));
      // Compared with no tolerance: "0.1" must round to the very same double in both.
      EXPECT_EQ(ours, theirs);
    }
  }
  // The keyword is taken in either case and reported through the flag, which starts false here so
  // that the reader has to set it. The number is not looked at.
  for (const char* inherit : {"inherit", "INHERIT"}) {
    std::string copy = inherit;
    bool isInherit = false;
    double value = 0;
    EXPECT_TRUE(readPlainLength(Text{copy.data(), copy.size()}, &isInherit, &value) && isInherit);
  }
}

}  // namespace
