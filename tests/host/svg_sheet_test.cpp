// The drawing's style sheets: their rules apply to the elements they select
// with CSS's cascade (the style attribute over the sheet over the
// presentation attribute, !important over all of them, then specificity,
// then order), wherever the <style> element stands; what a sheet holds that
// is not applied is named in the warnings. Every row of the cascade is
// drawn as a renderer draws it (rsvg-convert of librsvg 2.54, run by hand
// on the same drawings).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/host/document_fixture.h"

using namespace korvhost;

namespace {

constexpr int kRed = 0xff0000;  // the group's fill
constexpr int kGreen = 0x00ff00;
constexpr int kBlue = 0x0000ff;
constexpr int kCyan = 0x00ffff;

int fillOf(const Art& art) {
  const AIColor& c = art.style->fill.color;
  if (!art.style->fillPaint || c.kind != kThreeColor) return -1;
  auto byte = [](float v) { return int(std::lround(v * 255)); };
  return byte(c.c.rgb.red) << 16 | byte(c.c.rgb.green) << 8 | byte(c.c.rgb.blue);
}

struct CascadeCase {
  const char* name;
  const char* sheet;  // the text of a <style> element before the group
  const char* rect;   // the attributes of a rect "r" in a group of fill red
  int fill;
  bool dropped = false;  // "colour dropped" is reported
};

class CascadeTest : public DocumentTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeTest, ChoosesAsCssChooses) {
  const CascadeCase& c = GetParam();
  const std::string rect = std::string("<rect id='r' width='10' height='10' ") + c.rect + "/>";
  const std::string sheet = std::string("<style>") + c.sheet + "</style>";
  const std::string group = "<g fill='#ff0000'>" + rect + "</g>";
  // A sheet after the art it styles, or inside the art's own group, gives
  // the same.
  for (const std::string& body : {sheet + group, group + sheet, "<g fill='#ff0000'>" + sheet + rect + "</g>"}) {
    SCOPED_TRACE(body);
    Document* doc = open(svg(body));
    const Art* r = findArt("r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(fillOf(*r), c.fill);
    expectWarnings(*doc, c.dropped ? "colour dropped, it cannot be read" : "");
    closeDocument();
  }
}

// A class attribute of many words (the rest of a drawing program's), "a"
// among them twice.
const std::string kManyClasses = [] {
  std::string attribute = "class='";
  for (int k = 0; k < 40; ++k) attribute += "w" + std::to_string(k) + (k == 20 ? " a z " : " ");
  return attribute + "a'";
}();

// Two sheets of many rules each, the first one's class rule the rect's.
const std::string kTwoLongSheets = [] {
  std::string sheets = ".a{fill:#0000ff}";
  for (int k = 0; k < 40; ++k) sheets += ".v" + std::to_string(k) + "{fill:#00ff00}";
  sheets += "</style><style>";
  for (int k = 0; k < 40; ++k) sheets += ".u" + std::to_string(k) + "{fill:#00ff00}";
  return sheets + ".w39.zz{fill:#00ffff}";
}();

INSTANTIATE_TEST_SUITE_P(
    Sheets, CascadeTest,
    ::testing::Values(
        CascadeCase{"a class over the attribute", ".a{fill:#0000ff}", "class='a' fill='#00ff00'", kBlue},
        CascadeCase{"the style attribute over a class", ".a{fill:#0000ff}", "class='a' style='fill:#00ffff'", kCyan},
        CascadeCase{"important over the style attribute", ".a{fill:#0000ff!important}",
                    "class='a' style='fill:#00ffff'", kBlue},
        CascadeCase{"an important style attribute over an important rule", ".a{fill:#0000ff!important}",
                    "class='a' style='fill:#00ffff !important'", kCyan},
        CascadeCase{"an unreadable style declaration leaves the rule", ".a{fill:#0000ff}",
                    "class='a' fill='#00ff00' style='fill:bogus'", kBlue, true},
        CascadeCase{"an id over a later class", "#r{fill:#0000ff}.a{fill:#00ffff}", "class='a'", kBlue},
        CascadeCase{"a class over a later element name", ".a{fill:#0000ff}rect{fill:#00ffff}", "class='a'", kBlue},
        CascadeCase{"a compound over a later class", "rect.a{fill:#0000ff}.a{fill:#00ffff}", "class='a'", kBlue},
        CascadeCase{"an id and a class over a later id", "#r.a{fill:#0000ff} #r{fill:#00ffff}", "class='a'", kBlue},
        CascadeCase{"the later of two classes", ".a{fill:#00ffff}.b{fill:#0000ff}", "class=' b  a '", kBlue},
        CascadeCase{"an unreadable rule leaves the one before", ".a{fill:#0000ff}.a{fill:bogus}", "class='a'",
                    kBlue, true},
        CascadeCase{"all classes of a compound", ".a.b{fill:#0000ff}", "class='a'", kRed},
        CascadeCase{"all classes of a compound there", ".a.b{fill:#0000ff}", "class='b a'", kBlue},
        CascadeCase{"a list", ".x, .a{fill:#0000ff}", "class='a'", kBlue},
        CascadeCase{"compounds that share their first class",
                    ".st.k2{fill:#0000ff}.st.k1{fill:#00ffff}.st{fill:#00ff00}.k2.st{fill:#ff00ff}", "class='k1 st'",
                    kCyan},
        CascadeCase{"classes among many", ".a.z{fill:#0000ff}.w39.a{fill:#0000ff}.a.q{fill:#00ffff}",
                    kManyClasses.c_str(), kBlue},
        CascadeCase{"a class of a sheet before a long one", kTwoLongSheets.c_str(), kManyClasses.c_str(), kBlue},
        CascadeCase{"element names are exact", "RECT{fill:#0000ff}", "", kRed},
        CascadeCase{"classes are exact", ".A{fill:#0000ff}", "class='a'", kRed},
        CascadeCase{"any element", "*{fill:#0000ff}", "", kBlue},
        CascadeCase{"the root's fill inherited", "svg{fill:#0000ff} g{fill:inherit}", "", kBlue},
        CascadeCase{"comments", "/* .a{fill:#00ffff} */ .a /* x */ { fill : #0000ff /* ; */ }", "class='a'", kBlue},
        CascadeCase{"an old-style hidden sheet", "<![CDATA[<!-- .a{fill:#0000ff} -->]]>", "class='a'", kBlue},
        CascadeCase{"a block left open", ".a{fill:#0000ff", "class='a'", kBlue},
        CascadeCase{"a declaration block inside a block", ".a{{fill:#00ffff};fill:#0000ff}", "class='a'", kBlue}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return caseName(info.param.name); });

// A sheet in CDATA, in <defs>, and a clone of an element a class selects,
// or a clone whose <use> a class selects.
TEST_F(DocumentTest, SheetsStyleClonesAndTheirUse) {
  open(svg("<defs><style><![CDATA[ .a{fill:#0000ff} .u{fill:#00ffff} ]]></style>"
           "<rect id='o' class='a' width='10' height='10'/><circle id='c' r='5'/></defs>"
           "<use href='#o'/><use href='#c' class='u'/>"));
  ASSERT_NE(findArt("o"), nullptr);
  ASSERT_NE(findArt("c"), nullptr);
  EXPECT_EQ(fillOf(*findArt("o")), kBlue);
  EXPECT_EQ(fillOf(*findArt("c")), kCyan);
}

// A sheet after a <use> that shows an element freed before it: the drawing
// is read again with ids kept and the sheet known.
TEST_F(DocumentTest, ALateSheetAndALateUseTogether) {
  Document* doc = open(svg("<rect id='o' class='a' width='10' height='10'/><g><use href='#o'/></g>"
                           "<style>.a{fill:#0000ff}</style>"));
  size_t paths = 0;
  for (const auto& art : doc->arts)
    if (art->type == kPathArt) {
      ++paths;
      EXPECT_EQ(fillOf(*art), kBlue);
    }
  EXPECT_EQ(paths, 2u);  // the rect and its clone
}

// Whatever a sheet holds that is not applied is named, each kind once,
// with the text it is named by and the <style> element's line.
TEST_F(DocumentTest, WhatASheetDoesNotApplyIsNamed) {
  Document* doc = open(svg("\n<style>@import url(more.css);\n"
                           "@media print { .a { fill: #0000ff } }\n"
                           "g > rect, .a:hover, [class~=a], .a, *|rect {fill:#00ff00}\n"
                           "@font-face{font-family:x}\n"
                           ".b rect {display:none} p ; .a{stroke:#0000ff} stray text</style>"
                           "<rect class='a' id='r' width='10' height='10'/>"));
  ASSERT_EQ(doc->warnings.size(), 3u) << joined(doc->warnings);
  EXPECT_EQ(doc->warnings[0],
            "style sheet at-rule not applied: @import (line 2), @media (line 2), @font-face (line 2)");
  EXPECT_EQ(doc->warnings[1],
            "style sheet rule not applied, only element, .class and #id selectors (and lists of them) are read: "
            "\"g > rect\" (line 2), \".a:hover\" (line 2), \"[class~=a]\" (line 2) and 3 more");
  EXPECT_EQ(doc->warnings[2], "style sheet rule not applied, its selector list is not valid CSS: \"p ; .a\" (line 2)");
  // What the sheet does apply applies.
  EXPECT_EQ(fillOf(*findArt("r")), kGreen);
  EXPECT_EQ(artBounds(*findArt("r")).right, 10);
}

struct ListCase {
  const char* name;
  const char* sheet;    // for a rect "r" of class "a b" in a group of class "g", itself of fill red
  int fill;
  std::string warnings;  // all of them, a line each
};

class SelectorListTest : public DocumentTest, public ::testing::WithParamInterface<ListCase> {};

// A selector list with a member that is no CSS selector drops the whole
// rule, as CSS has it, and says so once, with the whole list; a member CSS
// knows but this reader does not apply leaves the rest of the list. CSS
// passes a comment by as nothing.
TEST_P(SelectorListTest, IsAppliedOrDroppedAsCssHasIt) {
  const ListCase& c = GetParam();
  Document* doc = open(svg(std::string("<style>") + c.sheet +
                           "</style><g class='g'><rect id='r' class='a b' width='10' height='10' fill='#ff0000'/></g>"));
  EXPECT_EQ(fillOf(*findArt("r")), c.fill);
  EXPECT_EQ(joined(doc->warnings), c.warnings);
}

const std::string kInvalid = "style sheet rule not applied, its selector list is not valid CSS: ";
const std::string kNotApplied =
    "style sheet rule not applied, only element, .class and #id selectors (and lists of them) are read: ";

INSTANTIATE_TEST_SUITE_P(
    Lists, SelectorListTest,
    ::testing::Values(
        ListCase{"an invalid member", ".a, .1b {fill:#0000ff}", kRed, kInvalid + "\".a, .1b\" (line 1)\n"},
        ListCase{"a trailing comma", "rect.a, {fill:#0000ff}", kRed, kInvalid + "\"rect.a,\" (line 1)\n"},
        ListCase{"an empty member", ".a,,.b {fill:#0000ff}", kRed, kInvalid + "\".a,,.b\" (line 1)\n"},
        ListCase{"an id that is no name", "#1r, .a {fill:#0000ff}", kRed, kInvalid + "\"#1r, .a\" (line 1)\n"},
        ListCase{"an unknown pseudo-class", ".a, .b:hovered {fill:#0000ff}", kRed,
                 kInvalid + "\".a, .b:hovered\" (line 1)\n"},
        ListCase{"a namespace prefix not declared", ".a, svg|rect {fill:#0000ff}", kRed,
                 kInvalid + "\".a, svg|rect\" (line 1)\n"},
        ListCase{"two names between which a comment stands", ".a/**/b, .a {fill:#0000ff}", kRed,
                 kInvalid + "\".a/**/b, .a\" (line 1)\n"},
        ListCase{"members not applied", ".g > .a, .a, rect:first-child::before, [class|=a] {fill:#0000ff}", kBlue,
                 kNotApplied + "\".g > .a\" (line 1), \"rect:first-child::before\" (line 1), \"[class|=a]\" "
                             "(line 1)\n"},
        ListCase{"a namespace prefix declared",
                 "@namespace svg url(http://www.w3.org/2000/svg); .a, svg|rect {fill:#0000ff}", kBlue,
                 "style sheet at-rule not applied: @namespace (line 1)\n" + kNotApplied + "\"svg|rect\" (line 1)\n"},
        ListCase{"an at-rule of a long name", "@" "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"
                 " {} .a {fill:#0000ff}", kBlue,
                 "style sheet at-rule not applied: @abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefg... "
                 "(line 1)\n"},
        ListCase{"a comment in a compound", ".a/* and */.b {fill:#0000ff}", kBlue, ""},
        ListCase{"a comment between compounds", ".g /**/.a {fill:#0000ff}", kRed, kNotApplied + "\".g .a\" (line 1)\n"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return caseName(info.param.name); });

// A warning about the root element names it.
TEST_F(DocumentTest, AWarningAboutTheRootNamesIt) {
  Document* doc = open(svg("<rect width='10' height='10'/>", "id='drawing' width='20' height='20' fill='#12'"));
  expectWarnings(*doc, "colour dropped, it cannot be read: <svg id=\"drawing\">");
  closeDocument();
  doc = open("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'\n stroke='bogus'><rect width='1' "
             "height='1'/></svg>");
  expectWarnings(*doc, "colour dropped, it cannot be read: <svg> (line 2)");
}

}  // namespace
