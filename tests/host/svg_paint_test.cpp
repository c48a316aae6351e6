// Paint and visibility as a drawing gives them, in attributes and in style
// declarations of every spelling drawing programs and hand-written drawings
// use, read as CSS reads them: a style declaration over the attribute, the
// last declaration of a property over those before it, !important over
// both, names of either case in a style, keywords of either case and blanks
// around a value in an attribute, comments passed by, and a declaration
// that cannot be read ignored (the one below it applies). visibility="hidden"
// keeps an element off the plot while what it holds may still be shown.
// Every row is drawn as a renderer draws it (rsvg-convert of librsvg 2.54,
// run by hand on the same drawings), but where a row says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/host/document_fixture.h"

using namespace korvhost;

namespace {

constexpr int kNone = -1;     // not painted
constexpr int kBlack = 0x000000;
constexpr int kRed = 0xff0000;    // the group's fill
constexpr int kGreen = 0x00ff00;  // the group's stroke
constexpr int kBlue = 0x0000ff;
constexpr int kCyan = 0x00ffff;

int paintOf(bool painted, const AIColor& colour) {
  if (!painted || colour.kind != kThreeColor) return kNone;
  auto byte = [](float v) { return int(std::lround(v * 255)); };
  return byte(colour.c.rgb.red) << 16 | byte(colour.c.rgb.green) << 8 | byte(colour.c.rgb.blue);
}

struct PaintCase {
  const char* name;
  const char* attributes;  // of a rect in a group of fill red, stroke green, stroke-width 3
  int fill, stroke;
  double width;
  bool dropped;  // "colour dropped" is reported
};

class PaintTest : public DocumentTest, public ::testing::WithParamInterface<PaintCase> {};

void expectPaint(const Art* rect, const PaintCase& c) {
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(paintOf(rect->style->fillPaint, rect->style->fill.color), c.fill);
  EXPECT_EQ(paintOf(rect->style->strokePaint, rect->style->stroke.color), c.stroke);
  if (c.stroke != kNone) {
    EXPECT_NEAR(rect->style->stroke.width, c.width, 1e-5);
  }
}

TEST_P(PaintTest, ReadsAsItAlwaysRead) {
  const PaintCase& c = GetParam();
  Document* doc = open(svg(std::string("<g fill='#ff0000' stroke='#00ff00' stroke-width='3'><rect id='r' "
                                       "width='10' height='10' ") +
                           c.attributes + "/></g>"));
  expectPaint(findArt("r"), c);
  expectWarnings(*doc, c.dropped ? "colour dropped, it cannot be read" : "");
}

// Shapes of the same attributes, as a drawing of many alike shapes has
// them, read alike: each rect without an id, after one of another paint and
// after one of its own attributes, reads as the rect with an id.
TEST_P(PaintTest, ReadsAlikeInARunOfShapes) {
  const PaintCase& c = GetParam();
  const std::string rect = std::string("<rect width='10' height='10' ") + c.attributes + "/>";
  Document* doc = open(svg("<g id='g' fill='#ff0000' stroke='#00ff00' stroke-width='3'>"
                           "<rect width='10' height='10' fill='#00ffff' stroke='#0000ff' stroke-width='1'/>" +
                           rect + rect + "</g>"));
  const std::vector<Art*> rects = members(findArt("g"));
  ASSERT_EQ(rects.size(), 3u);
  expectPaint(rects[1], c);
  expectPaint(rects[2], c);
  expectWarnings(*doc, c.dropped ? "colour dropped, it cannot be read: <rect> (line 1) and 1 more\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, PaintTest,
    ::testing::Values(
        PaintCase{"plain attributes", "fill='#0000ff' stroke='none'", kBlue, kNone, 0, false},
        PaintCase{"style", "style='fill:#0000ff;stroke:#00ffff;stroke-width:2'", kBlue, kCyan, 2, false},
        PaintCase{"upper case names", "style='FILL:#0000ff;Stroke-Width:2;STROKE:NONE'", kBlue, kNone, 0, false},
        PaintCase{"spaces", "style=' fill :\t#0000ff ; ;stroke-width:  2  ;'", kBlue, kGreen, 2, false},
        PaintCase{"important", "style='fill:#0000ff !important'", kBlue, kGreen, 3, false},
        PaintCase{"important over a later declaration", "style='fill:#0000ff!IMPORTANT;fill:#00ffff'", kBlue,
                  kGreen, 3, false},
        PaintCase{"important in an attribute cannot be read", "fill='#0000ff !important'", kRed, kGreen, 3, true},
        PaintCase{"comments", "style='/* x */fill:#0000ff;stroke:/*;*/#00ffff'", kBlue, kCyan, 3, false},
        PaintCase{"unknown properties", "style='-x-thing:1;stroke-linecap:round;opacity:.5;fill:#0000ff'", kBlue,
                  kGreen, 3, false},
        // A renderer paints a paint server it cannot find with its fallback
        // (here none, and blue); the reader shows every paint server black.
        PaintCase{"url paint", "fill='url(#gradient)' style='stroke:url(#g) #0000ff'", kBlack, kBlack, 3, false},
        PaintCase{"inherit", "fill='inherit' style='stroke:INHERIT;stroke-width:inherit'", kRed, kGreen, 3, false},
        PaintCase{"currentColor", "fill='currentColor' style='stroke:currentcolor'", kBlack, kBlack, 3, false},
        PaintCase{"keywords of any case", "fill='Blue' style='stroke:CYAN'", kBlue, kCyan, 3, false},
        PaintCase{"attribute keywords of any case", "fill='NONE' stroke='CurrentColor'", kNone, kBlack, 3, false},
        PaintCase{"rgb", "fill='rgb(0, 0, 255)' style='stroke:RGB(0%,100%,100%)'", kBlue, kCyan, 3, false},
        PaintCase{"rgb of any case in an attribute, percentages clamped",
                  "fill='RGB(0,0,255)' stroke='rgb(0%,150%,100%)'", kBlue, kCyan, 3, false},
        PaintCase{"the style over the attribute", "fill='#0000ff' style='fill:#00ffff'", kCyan, kGreen, 3, false},
        PaintCase{"the style over a later attribute", "style='fill:#00ffff' fill='#0000ff'", kCyan, kGreen, 3,
                  false},
        PaintCase{"the last declaration", "style='fill:#0000ff;fill:#00ffff'", kCyan, kGreen, 3, false},
        PaintCase{"an unreadable declaration leaves the attribute", "fill='#0000ff' style='fill:bogus'", kBlue,
                  kGreen, 3, true},
        PaintCase{"an unreadable declaration after a readable one", "style='fill:#0000ff;fill:rgb(1,2)'", kBlue,
                  kGreen, 3, true},
        PaintCase{"attribute names are exact", "FILL='#0000ff' Stroke='none'", kRed, kGreen, 3, false},
        PaintCase{"bad colours", "fill='#12' stroke='#ggg'", kRed, kGreen, 3, true},
        PaintCase{"blanks around an attribute", "fill=' #0000ff ' stroke-width=' 2 '", kBlue, kGreen, 2, false},
        PaintCase{"a colon in a value", "style='fill:#0000ff:#00ffff;stroke:#0000ff'", kRed, kBlue, 3, true},
        PaintCase{"a quoted semicolon does not split", "style='font-family:\"x;fill:#0000ff\";stroke:#0000ff'",
                  kRed, kBlue, 3, false},
        PaintCase{"lengths in px", "stroke-width='2px' style='stroke:#0000ff'", kRed,
                  kBlue, 2, false},
        PaintCase{"units of a style of any case", "style='stroke-width:2PX'", kRed, kGreen, 2, false},
        PaintCase{"units of an attribute of any case", "stroke-width='2PX'", kRed, kGreen, 2, false},
        PaintCase{"millimetres", "stroke-width='2.54mm'", kRed, kGreen, 7.2, false},
        PaintCase{"a percentage", "stroke-width='1%'", kRed, kGreen, 1.5811388, false},
        PaintCase{"an exponent", "stroke-width='2e0'", kRed, kGreen, 2, false},
        PaintCase{"an exponent in a style", "style='stroke-width:2e0'", kRed, kGreen, 2, false},
        PaintCase{"leading zeros", "stroke-width='0000000000000000000002'", kRed, kGreen, 2, false},
        PaintCase{"a bad width", "stroke-width='wide' style='fill:#0000ff'", kBlue, kGreen, 3, false},
        PaintCase{"a negative width strokes nothing", "stroke-width='-1'", kRed, kNone, 0, false}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return caseName(info.param.name); });

// Alike attributes where the values read are not the same: the paths'
// strokes, in order, read each where it stands; and the paths' ids, where a
// row gives them, each path's own.
TEST_F(DocumentTest, AlikeShapesReadWhereTheyStand) {
  struct Stroke {
    int colour;
    double width;
  };
  const std::string line = "<path d='M0 0L1 1' ";
  const struct {
    const char* name;
    std::string body;
    std::vector<Stroke> strokes;
    std::vector<std::string> ids = {};  // none: the ids are not checked
  } cases[] = {
      {"percentages of two viewports",
       "<svg id='a' width='100' height='100'>" + line + "stroke='#0000ff' stroke-width='10%'/></svg>" +
           "<svg id='b' width='50' height='50'>" + line + "stroke='#0000ff' stroke-width='10%'/></svg>",
       {{kBlue, 10}, {kBlue, 5}}},
      {"a style sheet read after them",
       line + "stroke='#0000ff'/>" + line + "stroke='#0000ff'/><style>path{stroke:#00ff00}</style>" + line +
           "stroke='#0000ff'/>",
       {{kGreen, 1}, {kGreen, 1}, {kGreen, 1}}},
      {"a sheet of class rules alone, a shape of its class between",
       "<style>.c{stroke:#00ffff}</style>" + line + "stroke='#0000ff'/>" + line + "stroke='#0000ff' class='c'/>" +
           line + "stroke='#0000ff'/>" + line + "stroke='#0000ff'/>",
       {{kBlue, 1}, {kCyan, 1}, {kBlue, 1}, {kBlue, 1}}},
      {"a sheet of class rules, then one of an element name",
       "<style>.c{stroke:#00ffff}</style>" + line + "stroke='#0000ff'/>" + line + "stroke='#0000ff'/>" +
           "<style>path{stroke:#00ff00}</style>" + line + "stroke='#0000ff'/>",
       {{kGreen, 1}, {kGreen, 1}, {kGreen, 1}}},
      {"a name in another namespace",
       "<g stroke='#00ff00' xmlns:x='urn:x'>" + line + "stroke='#0000ff'/>" + line + "x:stroke='#0000ff'/></g>",
       {{kBlue, 1}, {kGreen, 1}}},
      {"groups of other strokes, at the root and in a group",
       "<g id='a' stroke='#0000ff'>" + line + "fill='none'/></g><g id='b' stroke='#00ff00'>" + line +
           "fill='none'/></g><g><g id='c' stroke='#0000ff'>" + line + "fill='none'/></g><g id='d' stroke='#00ff00'>" +
           line + "fill='none'/></g></g>",
       {{kBlue, 1}, {kGreen, 1}, {kBlue, 1}, {kGreen, 1}}},
      {"more than a few attributes, or long values",
       line + "stroke='" + std::string(300, ' ') + "#0000ff'/>" + line + "stroke='" + std::string(300, ' ') +
           "#0000ff'/>" + line + "a1='' a2='' a3='' a4='' a5='' a6='' a7='' stroke='#0000ff'/>" + line +
           "a1='' a2='' a3='' a4='' a5='' a6='' a7='' stroke='#0000ff'/>",
       {{kBlue, 1}, {kBlue, 1}, {kBlue, 1}, {kBlue, 1}}},
      {"elements that set nothing between them, of three kinds",
       "<g stroke='#00ff00'>" + line + "stroke='#0000ff'/><use x='1'/><rect width='1' height='1' stroke='#0000ff'/>" +
           line + "stroke='#0000ff'/><g/>" + line + "fill='none'/><use/>" + line + "stroke='#0000ff'/></g>",
       {{kBlue, 1}, {kBlue, 1}, {kBlue, 1}, {kGreen, 1}, {kBlue, 1}}},
      {"an attribute fewer",
       "<g stroke='#00ff00'>" + line + "stroke-width='2' stroke='#0000ff'/>" + line + "stroke-width='2'/></g>",
       {{kBlue, 2}, {kGreen, 2}}},
      {"an id on part of a run, in either place",
       "<g stroke='#00ff00'>" + line + "stroke='#0000ff'/>" + line + "id='a' stroke='#0000ff'/>" + line +
           "id='b' stroke='#0000ff'/>" + line + "stroke='#0000ff'/>" + line + "stroke='#0000ff' id='c'/>" + line +
           "id='d'/>" + line + "id='e' stroke='#0000ff'/></g>",
       {{kBlue, 1}, {kBlue, 1}, {kBlue, 1}, {kBlue, 1}, {kBlue, 1}, {kGreen, 1}, {kBlue, 1}},
       {"", "a", "b", "", "c", "d", "e"}},
      // Shapes alike but for a sheet, the last row's last shape and the
      // next row's.
      {"ids under a sheet of an id rule",
       "<style>#b{stroke:#00ff00}</style>" + line + "id='a' stroke='#0000ff'/>" + line + "id='b' stroke='#0000ff'/>",
       {{kBlue, 1}, {kGreen, 1}},
       {"a", "b"}},
      {"an id after them, with no sheet", line + "id='c' stroke='#0000ff'/>", {{kBlue, 1}}, {"c"}},
      // A <use> of an id given twice shows the first element of it (and
      // its id).
      {"duplicate ids",
       line + "id='a' stroke='#0000ff'/>" + line + "id='a' stroke='#0000ff'/>" + line + "id='a' stroke='#00ff00'/>" +
           "<use href='#a'/>",
       {{kBlue, 1}, {kBlue, 1}, {kGreen, 1}, {kBlue, 1}},
       {"a", "a", "a", "a"}},
      {"an id a later use names, in another group",
       "<g stroke='#00ff00'>" + line + "id='a' fill='none'/>" + line + "id='b' fill='none'/></g>" +
           "<g stroke='#0000ff'><use href='#b'/>" + line + "id='c' fill='none'/></g>",
       {{kGreen, 1}, {kGreen, 1}, {kBlue, 1}, {kBlue, 1}},
       {"a", "b", "b", "c"}},
      {"ids with a sheet later in the drawing",
       line + "id='a' stroke='#0000ff'/>" + line + "id='b' stroke='#0000ff'/><style>#b{stroke:#00ff00}</style>" +
           line + "id='c' stroke='#0000ff'/>",
       {{kBlue, 1}, {kGreen, 1}, {kBlue, 1}},
       {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document* doc = open(svg(c.body));
    std::vector<Stroke> strokes;
    std::vector<std::string> ids;
    for (size_t k = 0; k < doc->arts.size(); ++k)
      if (doc->arts[k]->type == kPathArt) {
        strokes.push_back({paintOf(doc->arts[k]->style->strokePaint, doc->arts[k]->style->stroke.color),
                           doc->arts[k]->style->stroke.width});
        ids.push_back(artId(doc->arts[k]));
      }
    if (!c.ids.empty()) {
      EXPECT_EQ(ids, c.ids);
    }
    ASSERT_EQ(strokes.size(), c.strokes.size());
    for (size_t k = 0; k < strokes.size(); ++k) {
      EXPECT_EQ(strokes[k].colour, c.strokes[k].colour) << k;
      EXPECT_NEAR(strokes[k].width, c.strokes[k].width, 1e-5) << k;
    }
    korvhost::closeDocument();
  }
}

struct ShownCase {
  const char* name;
  const char* body;  // the rect "r" is plotted, or not
  bool plotted;
};

class ShownTest : public DocumentTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownTest, IsPlottedAsADrawingProgramShowsIt) {
  Document* doc = open(svg(GetParam().body));
  EXPECT_EQ(findArt("r") != nullptr, GetParam().plotted);
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Visibility, ShownTest,
    ::testing::Values(
        ShownCase{"visible", "<rect id='r' width='1' height='1' visibility='visible'/>", true},
        ShownCase{"hidden", "<rect id='r' width='1' height='1' visibility='hidden'/>", false},
        ShownCase{"hidden in a style", "<rect id='r' width='1' height='1' style='visibility:Hidden'/>", false},
        ShownCase{"collapse", "<rect id='r' width='1' height='1' visibility='collapse'/>", false},
        ShownCase{"attribute keywords of any case", "<rect id='r' width='1' height='1' visibility='Hidden'/>",
                  false},
        ShownCase{"blanks around an attribute", "<rect id='r' width='1' height='1' visibility=' hidden '/>", false},
        ShownCase{"the style over the attribute",
                  "<rect id='r' width='1' height='1' visibility='hidden' style='visibility:visible'/>", true},
        ShownCase{"an unreadable declaration leaves the attribute",
                  "<rect id='r' width='1' height='1' visibility='hidden' style='visibility:bogus'/>", false},
        ShownCase{"important", "<rect id='r' width='1' height='1' style='visibility:hidden !important'/>", false},
        ShownCase{"important over a later declaration",
                  "<rect id='r' width='1' height='1' style='visibility:hidden !important;visibility:visible'/>",
                  false},
        ShownCase{"a comment beside a declaration",
                  "<rect id='r' width='1' height='1' style='/* x */visibility:hidden'/>", false},
        ShownCase{"inside a hidden group", "<g visibility='hidden'><g><rect id='r' width='1' height='1'/></g></g>",
                  false},
        ShownCase{"visible inside a hidden group",
                  "<g style='visibility:hidden'><rect id='r' width='1' height='1' visibility='visible'/></g>", true},
        ShownCase{"visible then unreadable inside a hidden group",
                  "<g visibility='hidden'><rect id='r' width='1' height='1' "
                  "style='visibility:visible;visibility:bogus'/></g>",
                  true},
        ShownCase{"inherit inside a hidden group",
                  "<g visibility='hidden'><rect id='r' width='1' height='1' visibility='inherit'/></g>", false},
        ShownCase{"a bad value inherits",
                  "<g visibility='hidden'><rect id='r' width='1' height='1' visibility='shown'/></g>", false},
        ShownCase{"visible inside display none",
                  "<g display='none'><rect id='r' width='1' height='1' visibility='visible'/></g>", false},
        ShownCase{"display none in a style of any case", "<rect id='r' width='1' height='1' style='DISPLAY:None'/>",
                  false},
        ShownCase{"display keywords of attributes of any case",
                  "<rect id='r' width='1' height='1' display='NONE'/>", false},
        ShownCase{"another display over the attribute",
                  "<rect id='r' width='1' height='1' display='none' style='display:inline'/>", true},
        ShownCase{"an unreadable display declaration leaves the attribute",
                  "<rect id='r' width='1' height='1' display='none' style='display:nothing'/>", false},
        ShownCase{"an unreadable display after a readable one",
                  "<rect id='r' width='1' height='1' style='display:none;display:bogus'/>", false},
        ShownCase{"display none important", "<rect id='r' width='1' height='1' style='display:none!important'/>",
                  false},
        ShownCase{"a comment before an attribute's display", "<rect id='r' width='1' height='1' display='/**/none'/>",
                  false},
        ShownCase{"a comment after an attribute's visibility",
                  "<rect id='r' width='1' height='1' visibility='hidden/* x */'/>", false},
        ShownCase{"a comment inside an attribute's keyword", "<rect id='r' width='1' height='1' display='no/**/ne'/>",
                  true},
        ShownCase{"a link in a link", "<a href='#x'><a href='#y'><rect id='r' width='1' height='1'/></a></a>", true},
        ShownCase{"a hidden use shows a visible original",
                  "<defs><rect id='o' width='1' height='1' visibility='visible'/></defs>"
                  "<use id='r' href='#o' visibility='hidden'/>",
                  true},
        ShownCase{"a hidden use", "<defs><rect id='o' width='1' height='1'/></defs><use href='#o' visibility='hidden'/>"
                                  "<rect id='r' width='1' height='1' visibility='hidden'/>",
                  false}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return caseName(info.param.name); });

// Every display CSS knows shows the element but none, over a sheet's
// display:none: the CSS-wide keywords as CSS has them for display, which is
// not inherited (unset is initial, which is inline; revert and revert-layer
// go back to no display the user agent's sheet gives these elements;
// inherit takes the parent's), and the values of one, two and three
// keywords. What is no display value is passed by for the sheet's.
TEST_F(DocumentTest, DisplayValuesShowAsCssHasThem) {
  const struct {
    const char* value;
    bool shown;
  } cases[] = {
      {"initial", true},       {"unset", true},         {"revert", true},        {"revert-layer", true},
      {"inherit", true},       {"inline-block", true},  {"flex", true},          {"GRID", true},
      {"contents", true},      {"block flow", true},    {"flow-root inline", true}, {"list-item", true},
      {"inline flow list-item", true}, {"table-cell", true}, {"none", false},  {"None", false},
      {"flex grid", false},    {"list-item table", false}, {"block block", false}, {"blocks", false},
      {"none block", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Document* doc = open(svg(std::string("<style>.h{display:none}</style><g><rect id='r' class='h' width='1' "
                                         "height='1' style='display:") +
                             c.value + "'/></g>"));
    EXPECT_EQ(findArt("r") != nullptr, c.shown);
    EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
    closeDocument();
  }
}

// A hidden group that holds a visible child is still the child's group;
// hidden text is no art to select either.
TEST_F(DocumentTest, HiddenElementsLeaveOnlyWhatIsShown) {
  Document* doc = open(svg("<g id='g' visibility='hidden'><rect id='a' width='1' height='1'/>"
                           "<rect id='b' width='2' height='2' visibility='visible'/>"
                           "<text id='t' x='1' y='1'>words</text></g>"));
  ASSERT_NE(findArt("g"), nullptr);
  ASSERT_EQ(members(findArt("g")).size(), 1u);
  EXPECT_EQ(members(findArt("g"))[0], findArt("b"));
  EXPECT_EQ(findArt("a"), nullptr);
  EXPECT_EQ(findArt("t"), nullptr);
  EXPECT_EQ(doc->arts.size(), 2u);
}

}  // namespace
