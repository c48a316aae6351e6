// The reader's own reading of names and values gives what svgpp gives: a
// style attribute split into the declarations svgpp's style iterator finds,
// names found as svgpp's dictionaries find them (either case in a style,
// exactly in an attribute), and every paint or length taken read to the
// same value by svgpp's grammars, which run here beside it (compiled once
// in the host library).
#define SVGPP_USE_EXTERNAL_PAINT_PARSER
#define SVGPP_USE_EXTERNAL_LENGTH_PARSER
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <svgpp/definitions.hpp>
#include <svgpp/detail/names_dictionary.hpp>
#include <svgpp/factory/color.hpp>
#include <svgpp/factory/icc_color_stub.hpp>
#include <svgpp/factory/unitless_length.hpp>
#include <svgpp/parser/css_style_iterator.hpp>
#include <svgpp/parser/external_function/parse_length.hpp>
#include <svgpp/parser/external_function/parse_paint.hpp>

#include "platform/host/svgstyle.h"

using namespace korvhost::svgread;
namespace tag = svgpp::tag;

namespace {

typedef std::vector<std::pair<std::string, std::string>> Declarations;

Declarations ours(std::string style) {
  Declarations out;
  forEachDeclaration(style.data(), style.data() + style.size(), [&](Text name, Text value) {
    out.emplace_back(std::string(name.p, name.n), std::string(value.p, value.n));
  });
  return out;
}

Declarations svgpps(const std::string& style) {
  Declarations out;
  for (svgpp::css_style_iterator<const char*> it(style.data(), style.data() + style.size()); !it.eof(); ++it)
    out.emplace_back(std::string(it->first.begin(), it->first.end()), std::string(it->second.begin(), it->second.end()));
  return out;
}

TEST(StyleDeclarations, AreSplitAsSvgppSplitsThem) {
  const char* const styles[] = {
      "fill:red", "fill:red;", " fill : red ; stroke:blue", "fill:;stroke:blue", ":red;fill:blue", "fill;stroke:blue",
      "a:b:c;fill:red", "fill: url(http://x/#a) ;stroke:none", "font-family:'a;b';fill:red", ";;fill:red;;",
      "\tfill\n:\r red  green ", "", "   ", ";", ":", "fill:red !important",
  };
  for (const char* style : styles) EXPECT_EQ(ours(style), svgpps(style)) << style;
  // Texts made of the pieces declarations are made of.
  const char* const pieces[] = {"fill", "stroke-width", ":", ";", " ", "\t", "red", "1px", "url(#a)", ":", ";", "x y"};
  std::mt19937 random(43);
  for (int i = 0; i < 20000; ++i) {
    std::string style;
    for (int n = int(random() % 12); n > 0; --n) style += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    ASSERT_EQ(ours(style), svgpps(style)) << '"' << style << '"';
  }
}

// Each name of the table is svgpp's name of the same property; the
// properties come in svgpp's order.
TEST(PropertyNames, AreFoundAsSvgppFindsThem) {
  struct Row {
    const char* name;
    Property property;
    svgpp::detail::attribute_id id;
    bool styled;
  };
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
      {"transform", Property::kTransform, tag::attribute::transform::attribute_id, false},
      {"style", Property::kStyle, tag::attribute::style::attribute_id, false},
      {"requiredFeatures", Property::kRequiredFeatures, tag::attribute::requiredFeatures::attribute_id, false},
      {"requiredExtensions", Property::kRequiredExtensions, tag::attribute::requiredExtensions::attribute_id, false},
      {"systemLanguage", Property::kSystemLanguage, tag::attribute::systemLanguage::attribute_id, false},
  };
  typedef svgpp::detail::svg_attribute_name_to_id_dictionary Attributes;
  typedef svgpp::detail::css_property_name_to_id_dictionary Declared;
  for (size_t k = 0; k < sizeof rows / sizeof rows[0]; ++k) {
    const Row& row = rows[k];
    const std::string name = row.name;
    std::string upper = name;
    for (char& c : upper) c = char(std::toupper((unsigned char)c));
    SCOPED_TRACE(name);
    EXPECT_EQ(Attributes::find(name), row.id);
    EXPECT_EQ(propertyNamed(name.data(), name.size(), false), row.property);
    EXPECT_EQ(propertyNamed(upper.data(), upper.size(), false), Property::kOther);
    EXPECT_EQ(Declared::find_ignore_case(upper) == row.id, row.styled);
    EXPECT_EQ(propertyNamed(upper.data(), upper.size(), true), row.styled ? row.property : Property::kOther);
    if (k > 0 && row.styled) {
      EXPECT_LT(rows[k - 1].id, row.id);
    }
  }
  for (const char* other : {"stroke-linecap", "stroke-opacity", "fill-rule", "d", "points", "x", "font-size", "filll",
                            "fil", "strokewidth", "data-guidex", "requiredFeaturesX", ""}) {
    EXPECT_EQ(propertyNamed(other, std::strlen(other), false), Property::kOther) << other;
    EXPECT_EQ(propertyNamed(other, std::strlen(other), true), Property::kOther) << other;
  }
  EXPECT_EQ(propertyNamed("data-guide", 10, false), Property::kDataGuide);
}

// What svgpp's paint grammar reads `text` as: false when it does not read
// all of it; otherwise the paint, a colour of no ICC profile, or kOther for
// a url() paint or an ICC colour, which the reader leaves to svgpp.
enum SvgppPaint { kPaintNone, kPaintCurrentColor, kPaintInherit, kPaintColour, kPaintOther };

template <class Source>
bool svgppPaint(const std::string& text, SvgppPaint* kind, int* rgb) {
  typedef svgpp::factory::color::integer<> ColorFactory;
  typedef svgpp::factory::icc_color::stub IccFactory;
  const char* it = text.data();
  const char* end = it + text.size();
  svgpp::detail::paint_option main, sub = svgpp::detail::paint_option_not_set;
  boost::tuple<int, boost::optional<IccFactory::icc_color_type>> colour;
  boost::iterator_range<const char*> iri;
  static const IccFactory icc;
  if (!svgpp::detail::parse_paint<ColorFactory>(icc, it, end, Source(), main, sub, colour, iri) || it != end)
    return false;
  switch (main) {
    case svgpp::detail::paint_option_none: *kind = kPaintNone; break;
    case svgpp::detail::paint_option_currentColor: *kind = kPaintCurrentColor; break;
    case svgpp::detail::paint_option_inherit: *kind = kPaintInherit; break;
    case svgpp::detail::paint_option_color: *kind = colour.get<1>() ? kPaintOther : kPaintColour; break;
    default: *kind = kPaintOther; break;
  }
  *rgb = colour.get<0>();
  return true;
}

// Whenever the reader takes a paint, svgpp reads it the same; the forms it
// is meant to take, it takes.
void expectPaintAsSvgpp(const std::string& text, bool declaration, bool taken) {
  std::string copy = text;
  PlainPaint plain;
  const bool ours = readPlainPaint(Text{copy.data(), copy.size()}, declaration, &plain);
  SvgppPaint kind = kPaintOther;
  int rgb = 0;
  const bool read = declaration ? svgppPaint<tag::source::css>(text, &kind, &rgb)
                                : svgppPaint<tag::source::attribute>(text, &kind, &rgb);
  SCOPED_TRACE("\"" + text + (declaration ? "\" in a style" : "\" as an attribute"));
  EXPECT_EQ(ours, taken);
  if (!ours) return;
  ASSERT_TRUE(read);
  EXPECT_EQ(int(plain.kind), int(kind));
  if (kind == kPaintColour) {
    EXPECT_EQ(plain.rgb, rgb);
  }
}

TEST(PlainPaints, ReadAsSvgppReadsThem) {
  struct Case {
    const char* text;
    bool attribute, declaration;  // taken as an attribute, in a style
  };
  const Case cases[] = {
      {"none", true, true},           {"NONE", false, true},         {"None", false, true},
      {"currentColor", true, true},   {"currentcolor", false, true}, {"CURRENTCOLOR", false, true},
      {"inherit", true, true},        {"Inherit", false, true},      {"#000", true, true},
      {"#aBc", true, true},           {"#A0b1C2", true, true},       {"#0000", false, false},
      {"#00000", false, false},       {"#ggg", false, false},        {"#", false, false},
      {"black", true, true},          {"BLACK", true, true},         {"LightGoldenRodYellow", true, true},
      {"grey", true, true},           {"blac", false, false},        {"blackk", false, false},
      {"rgb(1,2,3)", false, false},   {"url(#a)", false, false},     {"url(#a) red", false, false},
      {"#fff icc-color(x, 1)", false, false}, {" red", false, false}, {"red ", false, false},
      {"", false, false},             {"nonex", false, false},       {"transparent", false, false},
  };
  for (const Case& c : cases) {
    expectPaintAsSvgpp(c.text, false, c.attribute);
    expectPaintAsSvgpp(c.text, true, c.declaration);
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
  if (std::is_same<Source, tag::source::css>::value)
    read = svgpp::detail::parse_percentage_or_length(lengths, it, end, *value);
  else
    read = svgpp::detail::parse_length<tag::length_dimension::not_width_nor_height, tag::source::attribute>(
        lengths, it, end, *value);
  return read && it == end;
}

TEST(PlainLengths, ReadAsSvgppReadsThem) {
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {"1", true},      {"0.1", true},     {"-2.5", true},   {"+.5", true},    {"3px", true},
      {"12345678901234567", true},         {"0.0000000000000001", true},       {"1.", false},
      {"1e3", false},   {"1E-3", false},   {"1PX", false},   {"1 px", false},  {"1mm", false},
      {"1%", false},    {"1em", false},    {"px", false},    {"", false},      {"- 1", false},
      {"1x", false},    {"123456789012345678", false},
  };
  for (const Case& c : cases) {
    for (const bool declaration : {false, true}) {
      SCOPED_TRACE(std::string("\"") + c.text + (declaration ? "\" in a style" : "\" as an attribute"));
      std::string copy = c.text;
      bool inherit = true;
      double ours = 0, theirs = 0;
      ASSERT_EQ(readPlainLength(Text{copy.data(), copy.size()}, declaration, &inherit, &ours), c.taken);
      if (!c.taken) continue;
      EXPECT_FALSE(inherit);
      ASSERT_TRUE(declaration ? svgppLength<tag::source::css>(c.text, &theirs)
                              : svgppLength<tag::source::attribute>(c.text, &theirs));
      EXPECT_EQ(ours, theirs);
    }
  }
  for (const char* inherit : {"inherit", "INHERIT"}) {
    std::string copy = inherit;
    bool isInherit = false;
    double value = 0;
    const bool exact = inherit[0] == 'i';
    EXPECT_EQ(readPlainLength(Text{copy.data(), copy.size()}, false, &isInherit, &value) && isInherit, exact);
    EXPECT_TRUE(readPlainLength(Text{copy.data(), copy.size()}, true, &isInherit, &value) && isInherit);
  }
}

}  // namespace
