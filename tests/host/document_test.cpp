// The host's document: SVG shapes become cubic paths in points with y up,
// structure (groups, compound paths, layers, guides) is kept, bounds include
// half the stroke, and bad files open an empty document with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/host/svgpath.h"
#include "tests/host/document_fixture.h"

using namespace korvhost;

namespace {

// Each shape: anchors, closed, and its bounds in points with y up on a page
// 100 points high.
struct ShapeCase {
  // Free text such as "polygon of exponents"; caseName() turns it into a legal test name by
  // replacing the spaces with underscores.
  const char* name;
  const char* element;
  size_t anchors;
  bool closed;
  // With y up, top is the larger value: the rect spanning 20 to 60 down a page 100 high has top 80
  // and bottom 40.
  double left, top, right, bottom;
};

// DocumentTest already derives from testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base. DocumentTest's TearDown closes the document
// after every case.
class ShapeTest : public DocumentTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, BecomesOneCubicPath) {
  const ShapeCase& c = GetParam();
  Document* doc = open(svg(c.element));
  // An ASSERT, because the next line dereferences arts[0].
  ASSERT_EQ(doc->arts.size(), 1u);
  const Art& path = *doc->arts[0];
  EXPECT_EQ(path.type, kPathArt);
  EXPECT_EQ(path.segments.size(), c.anchors);
  EXPECT_EQ(path.closed, c.closed);
  expectRect(artBounds(path), c.left, c.top, c.right, c.bottom);
}

// Bounds follow the curve, not its control points: the quadratic's control point lies at y 0, but
// its midpoint is at 0.25*50 + 0.5*0 + 0.25*50 = 25, so top is 75. The arc is a half circle made
// of two cubics, hence 3 anchors, and reaches y 0, hence top 100. A final point that falls on the
// start of a closed path is merged with it, leaving 3 anchors out of 4 points. A point list is
// kept up to its unpaired number.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"rect", "<rect x='10' y='20' width='30' height='40'/>", 4, true, 10, 80, 40, 40},
        ShapeCase{"circle", "<circle cx='50' cy='50' r='10'/>", 4, true, 40, 60, 60, 40},
        ShapeCase{"ellipse", "<ellipse cx='50' cy='50' rx='20' ry='10'/>", 4, true, 30, 60, 70, 40},
        ShapeCase{"line", "<line x1='0' y1='0' x2='10' y2='20'/>", 2, false, 0, 100, 10, 80},
        ShapeCase{"polyline", "<polyline points='0,0 10,0 10,10'/>", 3, false, 0, 100, 10, 90},
        ShapeCase{"polygon", "<polygon points='0,0 10,0 10,10'/>", 3, true, 0, 100, 10, 90},
        ShapeCase{"polygon of exponents", "<polygon points='0,0 1e1,0 10,1e1'/>", 3, true, 0, 100, 10, 90},
        ShapeCase{"polyline up to a fault", "<polyline points='0,0 10,0 10,10 20'/>", 3, false, 0, 100, 10, 90},
        ShapeCase{"relative", "<path d='m10 10 h20 v20 h-20 z'/>", 4, true, 10, 90, 30, 70},
        ShapeCase{"quadratic", "<path d='M0 50 Q50 0 100 50'/>", 2, false, 0, 75, 100, 50},
        ShapeCase{"arc", "<path d='M0 50 A50 50 0 0 1 100 50'/>", 3, false, 0, 100, 100, 50},
        ShapeCase{"closed back on start", "<path d='M0 0 L10 0 L10 10 L0 0 Z'/>", 3, true, 0, 100, 10, 90},
        // Leading zeros are no digits of a number, however many there are.
        ShapeCase{"polygon of long numbers", "<polygon points='0,0 0000000000000000000150.5,0 10,10'/>", 3, true, 0,
                  100, 150.5, 90},
        ShapeCase{"polygon of long numbers and exponents",
                  "<polygon points='0,0 0000000000000000000150.5,0 1e1,10'/>", 3, true, 0, 100, 150.5, 90},
        ShapeCase{"path of long numbers", "<path d='M0 0 L0000000000000000000150.5 0 L10 10'/>", 3, false, 0, 100,
                  150.5, 90},
        ShapeCase{"arc of long numbers", "<path d='M0 50 A50 50 0 0 1 00000000000000000000000100.0 50'/>", 3, false,
                  0, 100, 100, 50},
        ShapeCase{"rect of long numbers", "<rect x='0000000000000000000010.5' y='20' width='30' height='40'/>", 4,
                  true, 10.5, 80, 40.5, 40},
        ShapeCase{"moved by long numbers",
                  "<rect width='30' height='40' transform='translate(000000000000000000000010.5 20)'/>", 4, true,
                  10.5, 80, 40.5, 40}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return caseName(info.param.name); });

// The shapes become arts in drawing order, so arts[0] is the circle and arts[1] the rect.
TEST_F(DocumentTest, CircleAnchorsAreSmoothAndRectCornersAreCorners) {
  Document* doc = open(svg("<circle cx='50' cy='50' r='10'/><rect width='5' height='5'/>"));
  for (const AIPathSegment& s : doc->arts[0]->segments) EXPECT_EQ(s.corner, 0);
  for (const AIPathSegment& s : doc->arts[1]->segments) EXPECT_EQ(s.corner, 1);
  // The quarter arcs stay on the circle: the midpoint of the first cubic is
  // at radius 10 within the usual 0.03 % of the approximation.
  const auto& s = doc->arts[0]->segments;
  // A cubic at t = 0.5 weighs its four points 1/8, 3/8, 3/8 and 1/8. The curve between two anchors
  // is described by the out handle of the first and the in handle of the second.
  double mx = 0.125 * s[0].p.h + 0.375 * s[0].out.h + 0.375 * s[1].in.h + 0.125 * s[1].p.h;
  double my = 0.125 * s[0].p.v + 0.375 * s[0].out.v + 0.375 * s[1].in.v + 0.125 * s[1].p.v;
  // The centre needs no flip, as y 50 on a page 100 high is 50 in both directions. The tolerance
  // of 0.01 is 0.1 % of the radius, wider than the error of the approximation.
  EXPECT_NEAR(std::hypot(mx - 50, my - 50), 10.0, 0.01);
}

// The inner scale applies before the outer translate: the rect's far corner (2, 3) becomes (4, 6)
// and then (5, 8). The group takes arts[0], so the rect is arts[1].
TEST_F(DocumentTest, TransformsAndViewBoxAndUnitsMapToPoints) {
  // A 1 in x 1 in page showing a 10 x 10 viewBox: one user unit is 7.2 pt.
  Document* doc = open(svg("<g transform='translate(1 2)'><rect x='0' y='0' width='2' height='3' "
                           "transform='scale(2)'/></g>",
                           "width='1in' height='1in' viewBox='0 0 10 10'"));
  EXPECT_NEAR(doc->width, 72, 1e-9);
  EXPECT_NEAR(doc->height, 72, 1e-9);
  // x from 1 to 5, y from 2 to 8 in user units; flipped: top = 72 - 2*7.2.
  expectRect(artBounds(*doc->arts[1]), 7.2, 72 - 14.4, 36, 72 - 57.6);

  // A length with a unit is converted to points, 10 / 25.4 * 72 = 28.3465 for both 10mm and 1cm,
  // while the plain numbers of the page size count as points one to one. The pointer is taken
  // again because this opens another document.
  doc = open(svg("<rect x='0' y='0' width='10mm' height='1cm'/>"));
  expectRect(artBounds(*doc->arts[0]), 0, 100, 28.3465, 100 - 28.3465);
}

// With no height to flip against, the lowest edge of the artwork becomes y 0: the rect spans 20 to
// 60 downwards, so its bottom is 0 and its top 40. The x values stay as drawn.
TEST_F(DocumentTest, WithoutPageSizeTheArtworkSitsOnThePageBottom) {
  Document* doc = open(svg("<rect x='10' y='20' width='30' height='40'/>", ""));
  expectRect(artBounds(*doc->arts[0]), 10, 40, 40, 0);
}

TEST_F(DocumentTest, StrokedBoundsReachHalfTheStrokeWidthScaledByTheTransform) {
  Document* doc = open(svg("<rect x='10' y='10' width='100' height='50' stroke='black' stroke-width='4'/>"
                           "<g transform='scale(2)' style='stroke:#ff0000;stroke-width:1'>"
                           "<rect x='0' y='0' width='10' height='10'/></g>"
                           "<rect x='0' y='0' width='1' height='1' stroke='none' stroke-width='9'/>"));
  // The outline spans x 10 to 110 and y 90 down to 40; half of the width 4 adds 2 on every side.
  const Art& stroked = *doc->arts[0];
  EXPECT_TRUE(stroked.style->strokePaint);
  EXPECT_FLOAT_EQ(stroked.style->stroke.width, 4);
  expectRect(artBounds(stroked), 8, 92, 112, 38);

  // The arts run in document order with a group before its members: arts[1] is the group and
  // arts[2] the rect that inherits its stroke. The scale doubles both the 10-unit side and the
  // stroke width, so half the stroke is 1 and the bounds run from -1 to 21 across.
  const Art& inherited = *doc->arts[2];
  EXPECT_FLOAT_EQ(inherited.style->stroke.width, 2);
  EXPECT_EQ(inherited.style->stroke.color.kind, kThreeColor);
  EXPECT_FLOAT_EQ(inherited.style->stroke.color.c.rgb.red, 1);
  expectRect(artBounds(inherited), -1, 101, 21, 79);

  // A width without a paint must not widen the bounds, so the 9 has no effect and the plain 1 x 1
  // outline is expected.
  EXPECT_FALSE(doc->arts[3]->style->strokePaint);
  expectRect(artBounds(*doc->arts[3]), 0, 100, 1, 99);
}

// Art in a run of one paint shares one kept copy of it; a change of paint
// starts a copy of its own, and a paint that comes back reads as it was.
TEST_F(DocumentTest, ArtOfOnePaintSharesItsKeptPaint) {
  Document* doc = open(svg("<rect width='1' height='1' fill='red'/><rect width='2' height='2' fill='red'/>"
                           "<rect width='3' height='3' fill='blue'/><rect width='4' height='4' fill='red'/>"));
  ASSERT_EQ(doc->arts.size(), 4u);
  // Compares the style pointers, not the paint values, since sharing is what is tested here.
  EXPECT_EQ(doc->arts[0]->style, doc->arts[1]->style);
  EXPECT_NE(doc->arts[1]->style, doc->arts[2]->style);
  EXPECT_FLOAT_EQ(doc->arts[2]->style->fill.color.c.rgb.blue, 1);
  EXPECT_FLOAT_EQ(doc->arts[2]->style->fill.color.c.rgb.red, 0);
  // The last red rect is checked by value only; whether it shares the first red copy or has its
  // own is left open.
  for (size_t k : {size_t(0), size_t(1), size_t(3)}) {
    EXPECT_FLOAT_EQ(doc->arts[k]->style->fill.color.c.rgb.red, 1) << k;
    EXPECT_FLOAT_EQ(doc->arts[k]->style->fill.color.c.rgb.blue, 0) << k;
  }
}

TEST_F(DocumentTest, GroupsCompoundPathsLayersAndGuidesAreKept) {
  Document* doc = open(svg("<g data-layer='Cut'>"
                           "  <g id='grp'><rect id='a' width='1' height='1'/><rect id='b' width='2' height='2'/></g>"
                           "  <path id='ring' d='M0 0 H10 V10 H0 Z M2 2 H8 V8 H2 Z'/>"
                           "</g>"
                           "<line id='guide' data-guide='true' x1='0' y1='0' x2='5' y2='0'/>"
                           "<text id='label' x='3' y='4'>Hello</text>"));
  // The data-layer group becomes a layer named after the attribute. The line and the text stand
  // outside it and land in a second layer with a default name, although the current layer remains
  // the first.
  ASSERT_EQ(doc->layers.size(), 2u);
  EXPECT_EQ(doc->layers[0]->title, "Cut");
  EXPECT_EQ(doc->layers[1]->title, "Layer 1");
  EXPECT_EQ(doc->currentLayer, doc->layers[0].get());

  Art* group = findArt("grp");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, kGroupArt);
  EXPECT_EQ(artLayer(group), doc->layers[0].get());
  ASSERT_EQ(members(group).size(), 2u);
  EXPECT_EQ(members(group)[0], findArt("a"));
  EXPECT_EQ(artParent(findArt("a")), group);

  // One path element with two subpaths becomes a compound path with a member for each subpath, in
  // drawing order, so member 1 is the inner square. The bounds are those of the outer square.
  Art* ring = findArt("ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->type, kCompoundPathArt);
  ASSERT_EQ(members(ring).size(), 2u);
  EXPECT_EQ(members(ring)[1]->type, kPathArt);
  EXPECT_TRUE(members(ring)[1]->closed);
  expectRect(artBounds(*ring), 0, 100, 10, 90);

  EXPECT_TRUE(findArt("guide")->guide);
  EXPECT_FALSE(findArt("a")->guide);
  EXPECT_EQ(findArt("label")->type, kTextFrameArt);
  EXPECT_EQ(artLayer(findArt("guide")), doc->layers[1].get());
}

// The points walk a grid 100 wide and 400 high, so no two neighbours coincide and no anchor can be
// merged away.
TEST_F(DocumentTest, APathLongerThanTheHostCountsBecomesRunsThatShareAnAnchor) {
  std::string points;
  for (int i = 0; i < 40000; ++i) points += std::to_string(i % 100) + "," + std::to_string(i / 100) + " ";
  Document* doc = open(svg("<polyline points='" + points + "'/>", "width='100' height='500'"));
  // The compound path comes first, followed by its two runs as members.
  ASSERT_EQ(doc->arts.size(), 3u);
  EXPECT_EQ(doc->arts[0]->type, kCompoundPathArt);
  const auto& first = doc->arts[1]->segments;
  const auto& second = doc->arts[2]->segments;
  EXPECT_EQ(first.size(), (size_t)kMaxPathSegments);
  // The anchor where the runs meet is stored in both, so 40000 points give 40001 segments.
  EXPECT_EQ(first.size() + second.size(), 40001u);
  EXPECT_EQ(first.back().p.h, second.front().p.h);
  EXPECT_EQ(first.back().p.v, second.front().p.v);
}

// Closed, and of curves: the last run goes back to the start, whose in
// handle is the one of the anchor that ended on it; the runs meet at an
// anchor that keeps its handles, each run only the one inside it.
TEST_F(DocumentTest, AClosedCurveLongerThanTheHostCountsRunsBackToItsStart) {
  const int curves = 40000;
  std::string d = "M0 0";
  for (int i = 1; i <= curves; ++i) {
    // The last curve ends on the start point exactly, so the Z has no gap to close. Anchor i lies
    // at (i % 100, i % 7), its in handle at (i % 100, 60) and its out handle at ((i + 1) % 100,
    // 50).
    const int x = i == curves ? 0 : i % 100, y = i == curves ? 0 : i % 7;
    d += " C" + std::to_string(x) + " 50 " + std::to_string(x) + " 60 " + std::to_string(x) + " " + std::to_string(y);
  }
  Document* doc = open(svg("<path d='" + d + " Z'/>", "width='100' height='100'"));
  ASSERT_EQ(doc->arts.size(), 3u);
  const auto& first = doc->arts[1]->segments;
  const auto& second = doc->arts[2]->segments;
  // Neither run may be marked closed, or it would draw a line from its own end back to its own
  // beginning.
  EXPECT_FALSE(doc->arts[1]->closed || doc->arts[2]->closed);
  ASSERT_EQ(first.size(), (size_t)kMaxPathSegments);
  // The anchors are numbered 0 to 40000, the last being the start again. The second run begins at
  // number kMaxPathSegments - 1, the last one of the first run, which gives this count.
  ASSERT_EQ(second.size(), size_t(curves + 1 - (kMaxPathSegments - 1)));
  // Flips y on the page 100 high. Exact comparison works because the coordinates are small whole
  // numbers.
  auto expectPoint = [](const AIRealPoint& p, double x, double y) {
    EXPECT_EQ(p.h, x);
    EXPECT_EQ(p.v, 100 - y);
  };
  expectPoint(first.front().p, 0, 0);
  // No curve of this run ends at its first anchor, so the in handle rests on the anchor itself.
  // The handle of the closing curve is found at the end of the second run instead.
  expectPoint(first.front().in, 0, 0);
  expectPoint(first.front().out, 1, 50);
  const AIPathSegment end = first.back(), start = second.front();
  // The shared anchor's number is also the number of the curve that ends on it, so its x follows
  // from the same modulo as in the path data.
  const double shared = (kMaxPathSegments - 1) % 100;
  expectPoint(end.p, shared, (kMaxPathSegments - 1) % 7);
  expectPoint(end.in, shared, 60);
  expectPoint(end.out, shared, (kMaxPathSegments - 1) % 7);
  expectPoint(start.p, shared, (kMaxPathSegments - 1) % 7);
  expectPoint(start.in, shared, (kMaxPathSegments - 1) % 7);
  // The out handle belongs to the next curve, number kMaxPathSegments, whose first control point
  // has that curve's x and y 50.
  expectPoint(start.out, (kMaxPathSegments % 100), 50);
  expectPoint(second.back().p, 0, 0);
  expectPoint(second.back().in, 0, 60);
  expectPoint(second.back().out, 0, 0);
}

// Path data too long to be copied as it is read is read where the parser
// holds it; an element kept for a <use> (one before it or one after) keeps a
// copy of its own.
TEST_F(DocumentTest, ALongPathKeptForAUseIsDrawnWhole) {
  const int lines = 2000;
  std::string d = "M0 0";
  for (int i = 1; i <= lines; ++i) d += " L" + std::to_string(i % 100) + " " + std::to_string(i % 7);
  const std::string kept = "<defs><path id='long' d='" + d + "'/></defs>", use = "<use id='shown' href='#long'/>";
  // Read on past it, so that the parser holds other text where it was.
  std::string after;
  for (int k = 0; k < 40000; ++k) after += "<path d='M0 0 L" + std::to_string(k % 90) + " 5'/>";
  // In the first order the path is known before the use refers to it; in the second the use comes
  // first and must be resolved later.
  for (const std::string& body : {kept + after + use, use + kept + after}) {
    SCOPED_TRACE(body.substr(0, 40));
    open(svg(body, "width='100' height='100'"));
    ASSERT_NE(findArt("shown"), nullptr);
    const std::vector<Art*> shown = members(findArt("shown"));
    // The use becomes an art with the drawn path as its single member.
    ASSERT_EQ(shown.size(), 1u);
    const PathSegments& s = shown[0]->segments;
    ASSERT_EQ(s.size(), size_t(lines + 1));
    // Checks every anchor, including the start at index 0, so that a cut or overwritten copy shows
    // up at the first wrong one.
    for (int i = 0; i <= lines; ++i) {
      ASSERT_EQ(s[(size_t)i].p.h, i % 100) << i;
      ASSERT_EQ(s[(size_t)i].p.v, 100 - i % 7) << i;
    }
  }
}

TEST_F(DocumentTest, SelectingAGroupSelectsItsMembers) {
  open(svg("<g id='grp'><rect id='a' width='1' height='1'/></g><rect id='b' width='1' height='1'/>"));
  EXPECT_TRUE(selectArtById("grp"));
  EXPECT_TRUE(findArt("a")->selected);
  EXPECT_FALSE(findArt("b")->selected);
  // An unknown id is reported by the return value.
  EXPECT_FALSE(selectArtById("missing"));
  selectAll();
  EXPECT_TRUE(findArt("b")->selected);
  deselectAll();
  EXPECT_FALSE(findArt("grp")->selected);
}

// open() also expects success, so none of these oddities may fail the whole drawing. The text is
// written out in full because the helper svg() declares no foreign namespace. The 1e40 in the last
// path exceeds the range of a float.
TEST_F(DocumentTest, ForeignMarkupUnreadableValuesAndHiddenElementsAreLeftOut) {
  Document* doc = open(
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:x='urn:other' width='10' height='10'>"
      "<x:meta/><title>t</title><defs><rect id='hidden' width='1' height='1'/></defs>"
      "<rect x:foo='1' data-note='n' style='-vendor-thing:1;fill:red' width='bad' height='2'/>"
      "<rect id='ok' width='3' height='3'/><rect id='off' display='none' width='3' height='3'/>"
      "<g style='display:none'><rect id='offToo' width='3' height='3'/></g>"
      "<path id='huge' d='M0 0 L1e40 0'/></svg>");
  EXPECT_EQ(findArt("huge"), nullptr);
  EXPECT_EQ(findArt("hidden"), nullptr);
  EXPECT_EQ(findArt("off"), nullptr);
  EXPECT_EQ(findArt("offToo"), nullptr);
  ASSERT_NE(findArt("ok"), nullptr);
  EXPECT_EQ(doc->layers.size(), 1u);
}

// Bad input: a clear message, an empty document (one layer, no art), no crash.
struct BadCase {
  // Used as the test name unchanged, without caseName(), so it may hold only letters, digits and
  // underscores.
  const char* name;
  const char* text;
  // A part of the expected error text, not the whole of it.
  const char* message;
};

class BadDrawingTest : public DocumentTest, public ::testing::WithParamInterface<BadCase> {};

// A failed open still leaves a current document that callers can use, carrying the name that was
// passed in.
TEST_P(BadDrawingTest, OpensEmptyWithAMessage) {
  std::string error;
  EXPECT_FALSE(openDocumentFromText(GetParam().text, "bad.svg", &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  ASSERT_NE(document(), nullptr);
  EXPECT_TRUE(document()->arts.empty());
  EXPECT_EQ(document()->layers.size(), 1u);
  EXPECT_EQ(document()->name, "bad.svg");
}

// In the malformed case the rect is still open when the closing svg tag arrives. In the last case
// the space after \x04 ends the hex escape, so the letters after it stay text.
INSTANTIATE_TEST_SUITE_P(Bad, BadDrawingTest,
                         ::testing::Values(BadCase{"empty", "", "empty"}, BadCase{"blank", "  \n ", "empty"},
                                           BadCase{"malformed", "<svg><rect></svg>", "not well-formed (line 1)"},
                                           BadCase{"not_svg", "<html/>", "root element is <html>"},
                                           BadCase{"not_xml", "PK\x03\x04 zip", "not an SVG drawing: it holds no XML markup"}),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Needs a system where /tmp is a folder and /nonexistent does not exist. Both calls write to the
// same error string.
TEST_F(DocumentTest, MissingFileOrFolderSaysWhy) {
  std::string error;
  EXPECT_FALSE(openDocument("/nonexistent/drawing.svg", &error));
  EXPECT_NE(error.find("cannot open /nonexistent/drawing.svg"), std::string::npos) << error;
  EXPECT_TRUE(document()->arts.empty());
  EXPECT_FALSE(openDocument("/tmp", &error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST_F(DocumentTest, DrawingsWithoutOrWithAnEntityNamespaceAreStillSvg) {
  // Complete drawings, since the helper svg() would add the namespace declaration. The second one
  // gets its namespace through an entity declared in the DOCTYPE, which must be expanded before
  // the root element is recognised.
  const char* drawings[] = {
      "<svg width='10' height='10'><rect id='r' width='5' height='5'/></svg>",
      "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY ns_svg 'http://www.w3.org/2000/svg'>]>"
      "<svg xmlns='&ns_svg;' width='10' height='10'><rect id='r' width='5' height='5'/></svg>",
  };
  for (const char* text : drawings) {
    Document* doc = open(text);
    ASSERT_EQ(doc->arts.size(), 1u) << text;
    EXPECT_EQ(findArt("r")->segments.size(), 4u);
  }
}


// A handle outlives the art it names, so looking it up after the close must give null and not a
// pointer to art that is gone.
TEST_F(DocumentTest, StaleHandlesAreRefusedAfterClosing) {
  open(svg("<rect id='a' width='1' height='1'/>"));
  AIArtHandle handle = artHandle(findArt("a"));
  EXPECT_EQ(artFromHandle(handle), findArt("a"));
  // TearDown closes again after this, so closeDocument() has to accept being called with no
  // document open.
  closeDocument();
  EXPECT_EQ(artFromHandle(handle), nullptr);
  EXPECT_EQ(document(), nullptr);
}

}  // namespace
