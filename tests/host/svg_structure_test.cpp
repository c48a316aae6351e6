// The structure real drawings use: <use> and <symbol> expanded into groups,
// nested <svg> viewports, <switch> with its conditions, gzip-compressed
// drawings, and effects that are not applied named in the warnings. Bounds
// are in points with y up on a page 100 points high.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/drawingfile.h"
#include "platform/host/svgread.h"
#include "tests/host/document_fixture.h"
#include "tests/support/Gzip.h"
#include "tests/support/TempFolder.h"

using namespace korvhost;

namespace {

size_t countPaths(const Document& doc) {
  size_t n = 0;
  for (const auto& art : doc.arts) n += art->type == kPathArt;
  return n;
}

TEST_F(DocumentTest, UseAndSymbolAreExpandedIntoGroupsWithTheirTransforms) {
  Document* doc = open(svg("<defs>"
                           "  <rect id='r' width='10' height='5'/>"
                           "  <symbol id='s' viewBox='0 0 10 10'><rect width='10' height='10'/></symbol>"
                           "  <g id='pair'><rect width='1' height='1'/><rect x='2' width='1' height='1'/></g>"
                           "  <svg id='v' width='5' height='5' viewBox='0 0 10 10'><rect width='10' height='10'/></svg>"
                           "</defs>"
                           "<use id='moved' href='#r' x='20' y='30' fill='#ff0000'/>"
                           "<use id='scaled' xlink:href='#r' transform='scale(2)' x='5'/>"
                           "<use id='sym' href='#s' x='50' width='40' height='20'/>"
                           "<use id='again' href='#moved' x='100'/>"
                           "<use id='grp' href='#pair' x='150' y='50'/>"
                           "<use id='view' href='#v' x='100' y='50' width='20' height='20'/>"));
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  EXPECT_EQ(countPaths(*doc), 7u) << "what <defs> holds is drawn only through <use>";

  Art* moved = findArt("moved");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->type, kGroupArt);
  ASSERT_EQ(members(moved).size(), 1u);
  const Art& rect = *members(moved)[0];
  EXPECT_EQ(rect.type, kPathArt);
  EXPECT_EQ(rect.segments.size(), 4u);
  EXPECT_FLOAT_EQ(rect.style->fill.color.c.rgb.red, 1) << "paint is inherited from the <use>";
  expectRect(artBounds(*moved), 20, 70, 30, 65);
  // The transform applies outside the move by x and y.
  expectRect(artBounds(*findArt("scaled")), 10, 100, 30, 90);
  // A 10 x 10 viewBox fitted into 40 x 20: scale 2, centred along x.
  expectRect(artBounds(*findArt("sym")), 60, 100, 80, 80);
  // A <use> of a <use>, and of a group of two.
  expectRect(artBounds(*findArt("again")), 120, 70, 130, 65);
  Art* grp = findArt("grp");
  ASSERT_EQ(members(grp).size(), 1u);
  EXPECT_EQ(members(members(grp)[0]).size(), 2u);
  expectRect(artBounds(*grp), 150, 50, 153, 49);
  // The size of a <use> overrides the size of the <svg> it shows.
  expectRect(artBounds(*findArt("view")), 100, 50, 120, 30);
}

struct UseProblem {
  const char* name;
  std::string body;
  std::string warning;
  std::string element;  // the <use> named
  size_t paths;         // what is still drawn
};

class UseProblemTest : public DocumentTest, public ::testing::WithParamInterface<UseProblem> {};

TEST_P(UseProblemTest, IsNamedAndDrawsNothingOfItsOwn) {
  Document* doc = open(svg(GetParam().body));
  const std::string warnings = joined(doc->warnings);
  EXPECT_NE(warnings.find(GetParam().warning), std::string::npos) << warnings;
  EXPECT_NE(warnings.find(GetParam().element), std::string::npos) << warnings;
  EXPECT_EQ(countPaths(*doc), GetParam().paths);
}

std::string useChain(int links) {
  std::string body = "<defs><g id='c0'><rect width='1' height='1'/></g>";
  for (int k = 1; k < links; ++k)
    body += "<g id='c" + std::to_string(k) + "'><use href='#c" + std::to_string(k - 1) + "'/></g>";
  return body + "</defs><use id='u' href='#c" + std::to_string(links - 1) + "'/>";
}

// Ten <use> of the level below on each of nine levels: 10^9 empty groups.
std::string useLaughs() {
  std::string body = "<defs><g id='l0'/>";
  for (int level = 1; level <= 9; ++level) {
    body += "<g id='l" + std::to_string(level) + "'>";
    for (int k = 0; k < 10; ++k) body += "<use href='#l" + std::to_string(level - 1) + "'/>";
    body += "</g>";
  }
  return body + "</defs><use id='u' href='#l9'/>";
}

INSTANTIATE_TEST_SUITE_P(
    Uses, UseProblemTest,
    ::testing::Values(
        UseProblem{"missing", "<use id='u' href='#nope'/>", "not drawn, it refers to an element that is not in the drawing",
                   "<use id=\"u\" href=\"#nope\">", 0},
        UseProblem{"other_file", "<use id='u' href='other.svg#a'/>", "not drawn, it refers to another file",
                   "<use id=\"u\" href=\"other.svg#a\">", 0},
        UseProblem{"long_link", "<use id='u' href='other.svg#" + std::string(100000, 'a') + "'/>",
                   "not drawn, it refers to another file: <use id=\"u\" href=\"other.svg#",
                   std::string(50, 'a') + "...\">", 0},
        UseProblem{"data_link", "<use id='u' href='data:image/svg+xml;base64," + std::string(100000, 'A') + "'/>",
                   "not drawn, it refers to another file: <use id=\"u\" href=\"data:image/svg+xml;base64,",
                   std::string(34, 'A') + "...\">", 0},
        UseProblem{"link_in_a_misspelt_namespace",
                   "<defs><rect id='a' width='1' height='1'/></defs>"
                   "<use id='u' xmlns:xl='http://www.w3.org/1999/xlinkk' xl:href='#a'/>",
                   "not drawn, its link is in another namespace than XLink's (\"http://www.w3.org/1999/xlink\"), "
                   "which SVG does not follow",
                   "<use id=\"u\" href=\"#a\">", 0},
        UseProblem{"link_with_an_undeclared_prefix",
                   "<defs><rect id='a' width='1' height='1'/></defs><use id='u' xlnk:href='#a'/>",
                   "not drawn, the prefix of its link is not declared", "<use id=\"u\" xlnk:href=\"#a\">", 0},
        UseProblem{"itself", "<g id='a'><rect width='1' height='1'/><use id='u' href='#a'/></g>",
                   "not drawn, it refers to an element that holds this <use> itself", "<use id=\"u\" href=\"#a\">", 1},
        UseProblem{"mutual",
                   "<defs><g id='a'><use href='#b'/></g><g id='b'><use id='u' href='#a'/></g></defs>"
                   "<use href='#a'/>",
                   "holds this <use> itself", "<use id=\"u\" href=\"#a\">", 0},
        // Each <use> of b draws a's rectangle, though b, seen from inside a,
        // showed nothing more than a.
        UseProblem{"mutual_with_art",
                   "<defs><g id='a'><use href='#b'/><rect width='1' height='1'/></g><g id='b'><use href='#a'/></g>"
                   "</defs><use href='#a'/><use href='#b'/><use href='#b' x='5'/>",
                   "holds this <use> itself", "<use href=\"#", 3},
        UseProblem{"not_art", "<defs><linearGradient id='lg'/></defs><use id='u' href='#lg'/>",
                   "not drawn, it refers to an element that is not art a <use> can show", "<use id=\"u\" href=\"#lg\">",
                   0},
        UseProblem{"too_deep", useChain(40), "more than 32 <use> elements inside one another", "<use href=\"#c7\"> (line 1)", 0}),
    [](const ::testing::TestParamInfo<UseProblem>& info) { return std::string(info.param.name); });

// A picture carried in its link (a data URI of megabytes, over lines) is a
// placed picture as any other; the lines after it are numbered as written.
TEST_F(DocumentTest, APictureCarriedInItsLinkIsPlacedAndTheLinesAfterItCounted) {
  std::string uri = "data:image/png;base64,";
  for (int line = 0; line < 50; ++line) uri += std::string(20000, 'Q') + "\n";
  Document* doc = open(svg("<image id='i' x='5' width='10' height='20' xlink:href='" + uri + "'/>\n"
                           "<path d='M0 0 L1e40 0'/>"));
  const Art* image = findArt("i");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->type, kPlacedArt);
  expectRect(artBounds(*image), 5, 100, 15, 80);
  EXPECT_EQ(doc->warnings,
            std::vector<std::string>{
                "not drawn, a coordinate is not a finite number or lies beyond 1e30 points: <path> (line 52)"});
}

// A warning is one line for its reason, whatever differs from one element
// to the next: the number of elements and the first three of them. An
// element shown by several <use> elements counts once.
TEST_F(DocumentTest, AWarningIsOneLineAReasonWithItsCountAndFirstElements) {
  std::string body = "<defs><g id='twice'><path id='far' d='M0 0 L1e40 0'/><use id='lost' href='#gone'/></g></defs>";
  for (int k = 0; k < 5; ++k) body += "<use id='m" + std::to_string(k) + "' href='#n" + std::to_string(k) + "'/>";
  Document* doc = open(svg(body + "<use href='#twice'/><use href='#twice' x='5'/>"));
  EXPECT_EQ(doc->warnings,
            (std::vector<std::string>{
                "not drawn, it refers to an element that is not in the drawing: <use id=\"m0\" href=\"#n0\">, "
                "<use id=\"m1\" href=\"#n1\">, <use id=\"m2\" href=\"#n2\"> and 3 more",
                "not drawn, a coordinate is not a finite number or lies beyond 1e30 points: <path id=\"far\">"}));
}

// Clones are drawn as far as the same art written out would be: 400 copies
// of a path of 1,000 points are drawn whole. What <use> elements would add
// beyond that refuses the drawing before anything is drawn, however much
// more they would add (10^9 groups here).
TEST_F(DocumentTest, ClonesAreDrawnWholeAndARunawayExpansionIsRefusedAtOnce) {
  std::string points;
  for (int k = 0; k < 1000; ++k) points += (k ? " L" : "M") + std::to_string(k % 97) + " " + std::to_string(k % 89);
  std::string body = "<defs><g id='art'><path d='" + points + "' stroke='black'/></g></defs>";
  for (int k = 0; k < 400; ++k) body += "<use href='#art' x='" + std::to_string(k) + "'/>";
  Document* doc = open(svg(body));
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  EXPECT_EQ(countPaths(*doc), 400u);
  closeDocument();

  std::string error;
  EXPECT_FALSE(openDocumentFromText(svg(useLaughs()), "laughs.svg", &error));
  EXPECT_EQ(error, "the drawing is not read: its <use> elements would add more than 16777216 elements and points to "
                   "it (from <use id=\"u\"> on)");
  EXPECT_TRUE(document()->arts.empty());
}

struct ViewportCase {
  const char* name;
  std::string body;
  double left, top, right, bottom;
  const char* warning;  // "" for none
};

class ViewportTest : public DocumentTest, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(ViewportTest, PlacesAndSizesItsContent) {
  const ViewportCase& c = GetParam();
  Document* doc = open(svg(c.body));
  ASSERT_EQ(countPaths(*doc), 1u);
  const Art* path = nullptr;
  for (const auto& art : doc->arts)
    if (art->type == kPathArt) path = art;
  expectRect(artBounds(*path), c.left, c.top, c.right, c.bottom);
  expectWarnings(*doc, c.warning);
}

const char* const kTall = "<rect width='10' height='20'/></svg>";

INSTANTIATE_TEST_SUITE_P(
    Viewports, ViewportTest,
    ::testing::Values(
        ViewportCase{"placed_and_scaled",
                     "<svg x='10' y='20' width='50' height='25' viewBox='0 0 100 50'><rect width='100' "
                     "height='50'/></svg>",
                     10, 80, 60, 55, ""},
        ViewportCase{"min_meet",
                     std::string("<svg x='100' width='50' height='50' viewBox='0 0 10 20' "
                                 "preserveAspectRatio='xMinYMin meet'>") + kTall,
                     100, 100, 125, 50, ""},
        ViewportCase{"max_meet",
                     std::string("<svg x='100' width='50' height='50' viewBox='0 0 10 20' "
                                 "preserveAspectRatio='xMaxYMid'>") + kTall,
                     125, 100, 150, 50, ""},
        ViewportCase{"stretched",
                     std::string("<svg x='100' width='50' height='50' viewBox='0 0 10 20' "
                                 "preserveAspectRatio='none'>") + kTall,
                     100, 100, 150, 50, ""},
        ViewportCase{"percentages",
                     "<svg x='10%' y='10%' width='50%' height='50%' viewBox='0 0 1 1' preserveAspectRatio='none'>"
                     "<rect width='1' height='1'/></svg>",
                     20, 90, 120, 40, ""},
        ViewportCase{"without_viewbox", "<svg x='5' y='5'><rect width='3' height='3'/></svg>", 5, 95, 8, 92, ""},
        ViewportCase{"sliced",
                     std::string("<svg width='50' height='50' viewBox='0 0 10 20' "
                                 "preserveAspectRatio='xMidYMid slice'>") + kTall,
                     0, 125, 50, 25, "not clipped to its viewport, art outside it is plotted: <svg> (line 1)"},
        ViewportCase{"sliced_overflow_visible",
                     std::string("<svg width='50' height='50' viewBox='0 0 10 20' overflow='visible' "
                                 "preserveAspectRatio='xMidYMid slice'>") + kTall,
                     0, 125, 50, 25, ""},
        ViewportCase{"empty_viewport_draws_nothing",
                     "<svg width='0' height='10'><rect width='1' height='1'/></svg><rect width='2' height='2'/>", 0,
                     100, 2, 98, ""}),
    [](const ::testing::TestParamInfo<ViewportCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, TheRootsAspectRuleAlsoPlacesTheViewBox) {
  Document* doc = open(svg("<rect width='10' height='10'/>",
                           "width='200' height='100' viewBox='0 0 10 10' preserveAspectRatio='xMinYMin meet'"));
  expectRect(artBounds(*doc->arts[0]), 0, 100, 100, 0);
}

// The user's language comes from the locale; the test sets it.
const char* const kSwitch =
    "<switch id='sw'>"
    "  <rect id='fr' systemLanguage='fr' width='1' height='1'/>"
    "  <foreignObject requiredExtensions='http://ns.adobe.com/AdobeIllustrator/10.0/' width='1' height='1'/>"
    "  <rect id='filter' requiredFeatures='http://www.w3.org/TR/SVG11/feature#Filter' width='1' height='1'/>"
    "  <g id='chosen'><rect width='2' height='2'/></g>"
    "  <rect id='after' width='3' height='3'/>"
    "</switch>"
    "<switch><rect id='shape' requiredFeatures='http://www.w3.org/TR/SVG11/feature#Shape' width='1' height='1'/>"
    "  <rect id='second' width='1' height='1'/></switch>"
    "<rect id='en' systemLanguage='de, en-GB' width='1' height='1'/>"
    "<rect id='de' systemLanguage='de' width='1' height='1'/>"
    "<rect id='none' systemLanguage='' width='1' height='1'/>";

TEST_F(DocumentTest, ASwitchDrawsTheFirstChildWhoseConditionsHold) {
  KorvScopedEnv english("LC_ALL", "en_US.UTF-8");
  open(svg(kSwitch));
  EXPECT_NE(findArt("chosen"), nullptr);
  EXPECT_EQ(members(findArt("chosen")).size(), 1u);
  for (const char* gone : {"fr", "filter", "after", "second", "de", "none"}) EXPECT_EQ(findArt(gone), nullptr) << gone;
  EXPECT_NE(findArt("shape"), nullptr);
  EXPECT_NE(findArt("en"), nullptr) << "conditions hold outside a <switch> too";

  KorvScopedEnv french("LC_ALL", "fr_CH.UTF-8");
  open(svg(kSwitch));
  EXPECT_NE(findArt("fr"), nullptr);
  EXPECT_EQ(findArt("chosen"), nullptr);
  EXPECT_EQ(findArt("en"), nullptr);
}

TEST_F(DocumentTest, CompressedDrawingsAreUnpackedOnTheWayIn) {
  const std::string plain = svg("<rect id='a' x='10' y='10' width='30' height='20'/><circle id='b' cx='100' "
                                "cy='50' r='10'/>");
  Document* doc = open(korvGzip(plain));
  ASSERT_EQ(countPaths(*doc), 2u);
  expectRect(artBounds(*findArt("a")), 10, 90, 40, 70);
  expectRect(artBounds(*findArt("b")), 90, 60, 110, 40);

  // From a file, as .svgz; two members one after the other make one drawing.
  KorvTempFolder folder("korv-svgz");
  const std::filesystem::path file = folder / "drawing.svgz";
  const std::string half = plain.substr(0, plain.size() / 2);
  std::ofstream(file, std::ios::binary) << korvGzip(half) << korvGzip(plain.substr(half.size()));
  std::string error;
  EXPECT_TRUE(openDocument(file.string(), &error)) << error;
  EXPECT_EQ(countPaths(*document()), 2u);
  EXPECT_EQ(document()->name, "drawing.svgz");
}

TEST(CompressedDrawing, DamagedShortOrOversizedDataIsRefused) {
  const std::string packed = korvGzip(svg(std::string(5000, ' ')));
  std::string out, error;
  EXPECT_FALSE(gunzipDrawing(packed.substr(0, packed.size() - 20), 1 << 20, &out, &error));
  EXPECT_EQ(error, "the compressed drawing is cut short");
  std::string damaged = packed;
  damaged[12] ^= 0x55;
  damaged[13] ^= 0x55;
  EXPECT_FALSE(gunzipDrawing(damaged, 1 << 20, &out, &error));
  EXPECT_NE(error.find("the compressed drawing is damaged"), std::string::npos) << error;
  EXPECT_FALSE(gunzipDrawing(packed, 1000, &out, &error));
  EXPECT_EQ(error, "the compressed drawing unpacks to more than 0 MB, the largest drawing read");
  EXPECT_TRUE(gunzipDrawing(packed, 1 << 20, &out, &error)) << error;
  EXPECT_EQ(out.size(), svg(std::string(5000, ' ')).size());
}

struct EffectCase {
  const char* name;
  const char* body;
  const char* warning;  // "" for none
};

class EffectTest : public DocumentTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTest, ThatIsNotAppliedIsNamed) {
  Document* doc = open(svg(GetParam().body));
  EXPECT_GE(countPaths(*doc), 1u) << "the art is still drawn";
  expectWarnings(*doc, GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectTest,
    ::testing::Values(
        EffectCase{"clip_on_group",
                   "<clipPath id='c'><rect width='5' height='5'/></clipPath>"
                   "<g id='g' clip-path='url(#c)'><rect width='10' height='10'/></g>",
                   "clip path not applied, plotted unclipped: <g id=\"g\">"},
        EffectCase{"clip_in_style", "<rect width='10' height='10' style='fill:red; clip-path: url(#c)'/>",
                   "clip path not applied, plotted unclipped: <rect> (line 1)"},
        EffectCase{"clip_none", "<rect width='10' height='10' clip-path='none'/>", ""},
        EffectCase{"mask", "<rect id='m' width='10' height='10' mask='url(#m)'/>",
                   "mask not applied, plotted unmasked: <rect id=\"m\">"},
        EffectCase{"markers_inherited", "<g marker-end='url(#arrow)'><path id='p' d='M0 0 L10 0'/></g>",
                   "markers not drawn: <path id=\"p\">"},
        EffectCase{"markers_not_on_rects", "<g style='marker-start:url(#a)'><rect width='1' height='1'/></g>", ""}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

bool samePaint(const AIPathStyle& a, const AIPathStyle& b) {
  return a.fillPaint == b.fillPaint && a.strokePaint == b.strokePaint && a.fill.color.kind == b.fill.color.kind &&
         a.stroke.color.kind == b.stroke.color.kind && a.fill.color.c.rgb.red == b.fill.color.c.rgb.red &&
         a.fill.color.c.rgb.green == b.fill.color.c.rgb.green && a.fill.color.c.rgb.blue == b.fill.color.c.rgb.blue &&
         a.stroke.color.c.rgb.red == b.stroke.color.c.rgb.red &&
         a.stroke.color.c.rgb.green == b.stroke.color.c.rgb.green &&
         a.stroke.color.c.rgb.blue == b.stroke.color.c.rgb.blue && a.stroke.width == b.stroke.width;
}

}  // namespace

// The plainest fill and stroke attributes are read without svgpp; they must
// paint what svgpp paints for the same value, and a style property or an
// unreadable value still has its say.
TEST_F(DocumentTest, PlainPaintPaintsWhatTheGeneralReaderPaints) {
  struct PaintCase {
    const char* plain;    // the attributes of the first rect
    const char* general;  // the second, read by svgpp
  };
  const PaintCase cases[] = {
      {"fill='none' stroke='none'", "style='fill:none;stroke:none'"},
      {"fill='black' stroke='white'", "style='fill:black;stroke:white'"},
      {"fill='#abc' stroke='#0F8'", "style='fill:#aabbcc;stroke:#00ff88'"},
      {"fill='#A0b1C2' stroke='#123456'", "fill='rgb(160,177,194)' stroke='rgb(18,52,86)'"},
      {"stroke='#fff' style='stroke:red'", "style='stroke:red'"},
      {"fill='#ggg'", "fill='#ggg'"},
      {"fill='#abcd'", "fill='#abcd'"},
  };
  for (const PaintCase& c : cases) {
    Document* doc = open(svg(std::string("<g fill='#ff0000' stroke='#00ff00'><rect id='a' width='1' height='1' ") +
                             c.plain + "/><rect id='b' width='1' height='1' " + c.general + "/></g>"));
    const Art* a = findArt("a");
    const Art* b = findArt("b");
    ASSERT_TRUE(a && b) << c.plain;
    EXPECT_TRUE(samePaint(*a->style, *b->style)) << c.plain << " against " << c.general;
    (void)doc;
  }
  // An unreadable value is named, as ever.
  expectWarnings(*open(svg("<rect width='1' height='1' fill='#ggg'/>")), "colour dropped");
}

// A drawing reaches the parser in pieces, and a piece may end anywhere: in a
// tag, in an attribute value, in a name; packed drawings too.
TEST_F(DocumentTest, ADrawingReadInPiecesIsReadWhole) {
  std::string body;
  const int paths = 3000;
  for (int k = 0; k < paths; ++k) {
    body += "<path id='p" + std::to_string(k) + "' d='M" + std::to_string(k % 100) + " 1";
    for (int s = 0; s < 20; ++s) body += " L" + std::to_string(s) + "." + std::to_string(k % 7) + " " + std::to_string(k % 90);
    body += " Z' stroke='black' fill='none'/>\n";
  }
  const std::string text = svg(body);
  ASSERT_GT(text.size(), size_t(4) << 16) << "several pieces";
  KorvTempFolder folder("korv-pieces");
  for (const bool packed : {false, true}) {
    const std::filesystem::path file = folder / (packed ? "drawing.svgz" : "drawing.svg");
    std::ofstream(file, std::ios::binary) << (packed ? korvGzip(text) : text);
    std::string error;
    ASSERT_TRUE(openDocument(file.string(), &error)) << error;
    const Document* doc = document();
    EXPECT_EQ(countPaths(*doc), (size_t)paths) << file;
    const Art* last = findArt("p" + std::to_string(paths - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->segments.size(), 21u);
    EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  }
}

// Elements under the root are walked as they are read and freed unless a
// <use> may show them: a <use> still finds what comes before it (also inside
// a group of no id) and what comes after it, in a drawing in the SVG
// namespace or in none.
TEST_F(DocumentTest, AUseFindsWhatComesBeforeAndAfterIt) {
  const std::string body =
      "<g><rect id='inner' width='1' height='1'/></g>"
      "<rect width='2' height='2'/>"
      "<use id='back' href='#inner' x='10'/>"
      "<use id='ahead' href='#later' x='20'/>"
      "<rect id='later' width='3' height='3'/>";
  for (const std::string& text :
       {svg(body), "<svg width='200' height='100' xmlns:xlink='http://www.w3.org/1999/xlink'>" + body + "</svg>"}) {
    SCOPED_TRACE(text);
    Document* doc = open(text);
    EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
    EXPECT_EQ(countPaths(*doc), 5u);
    ASSERT_NE(findArt("back"), nullptr);
    ASSERT_NE(findArt("ahead"), nullptr);
    expectRect(artBounds(*findArt("back")), 10, 100, 11, 99);
    expectRect(artBounds(*findArt("ahead")), 20, 100, 23, 97);
  }
}

// Elements freed and kept in turn, over more memory than one block of the
// tree holds: every one is drawn, in order.
TEST_F(DocumentTest, ElementsFreedAndKeptInTurnAreAllDrawn) {
  std::string body;
  const int paths = 30000;
  for (int k = 0; k < paths; ++k)
    body += "<path " + std::string(k % 2 ? "id='p" + std::to_string(k) + "' " : "") + "d='M" +
            std::to_string(k % 100) + " 1 L5 5 L" + std::to_string(k % 90) + " 9' stroke='black' fill='none'/>";
  Document* doc = open(svg(body));
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  ASSERT_EQ(countPaths(*doc), (size_t)paths);
  for (int k = paths - 3; k < paths; ++k) {
    const Art& path = *doc->arts[(size_t)k];
    EXPECT_EQ(artId(&path), k % 2 ? "p" + std::to_string(k) : "");
    ASSERT_EQ(path.segments.size(), 3u);
    EXPECT_EQ(path.segments[0].p.h, k % 100);
    EXPECT_EQ(path.segments[2].p.h, k % 90);
  }
}

// A drawing program's layers hold the whole drawing: a group is walked as
// it is read, each element in it as soon as it is whole, with the group's
// transform and paint, and nested groups alike.
TEST_F(DocumentTest, GroupsAreWalkedAsTheyAreRead) {
  std::string body = "<g id='layer' data-layer='Cut' transform='translate(10 0)' stroke='#0000ff'>";
  const int paths = 20000;
  for (int k = 0; k < paths; ++k) {
    if (k == paths / 2) body += "<g id='inner' transform='translate(0 5)'>";
    body += "<path id='p" + std::to_string(k) + "' d='M0 0 L" + std::to_string(k % 50) + " 1'/>";
  }
  body += "</g><g display='none'><rect id='hidden' width='1' height='1'/></g></g><rect id='after' width='2' height='2'/>";
  Document* doc = open(svg(body));
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  ASSERT_EQ(countPaths(*doc), size_t(paths + 1));
  EXPECT_EQ(findArt("hidden"), nullptr);
  const Art* first = findArt("p0");
  const Art* last = findArt("p" + std::to_string(paths - 1));
  ASSERT_TRUE(first && last);
  EXPECT_EQ(artLayer(first)->title, "Cut");
  EXPECT_EQ(artParent(last), findArt("inner"));
  EXPECT_EQ(artParent(findArt("inner")), findArt("layer"));
  EXPECT_FLOAT_EQ(last->style->stroke.color.c.rgb.blue, 1);
  expectRect(artBounds(*first), 9.5, 100.5, 10.5, 98.5);  // half the stroke around it
  EXPECT_NEAR(last->segments[0].p.h, 10, 1e-9);
  EXPECT_NEAR(last->segments[0].p.v, 95, 1e-9);
  EXPECT_EQ(doc->arts.back(), findArt("after"));
}

// A <use> in a group may show what the group walked and let go before it,
// or what comes after it; the elements after it are drawn in the group's
// context all the same.
TEST_F(DocumentTest, AUseInAGroupFindsWhatCameBeforeAndAfterIt) {
  Document* doc = open(svg("<g transform='translate(100 0)'><rect id='before' width='1' height='1'/>"
                           "<g><use id='back' href='#before' x='10'/><rect id='inside' width='3' height='3'/></g>"
                           "<use id='ahead' href='#later' x='20'/><rect id='last' width='4' height='4'/></g>"
                           "<rect id='later' width='2' height='2'/>"));
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  EXPECT_EQ(countPaths(*doc), 6u);
  for (const char* id : {"before", "back", "inside", "ahead", "last", "later"}) ASSERT_NE(findArt(id), nullptr) << id;
  expectRect(artBounds(*findArt("back")), 110, 100, 111, 99);
  expectRect(artBounds(*findArt("ahead")), 120, 100, 122, 98);
  expectRect(artBounds(*findArt("last")), 100, 100, 104, 96);
  // In the order of the drawing.
  auto at = [&](const Art* art) { return doc->arts.find(art); };
  EXPECT_LT(at(findArt("before")), at(findArt("back")));
  EXPECT_LT(at(findArt("back")), at(findArt("inside")));
  EXPECT_LT(at(findArt("inside")), at(findArt("ahead")));
  EXPECT_LT(at(findArt("ahead")), at(findArt("last")));
  EXPECT_STREQ(artId(doc->arts.back()), "later");
  EXPECT_EQ(artParent(doc->arts.back()), nullptr);
}

// Links and nested <svg> viewports are walked as they are read, as groups
// are: the document is the one the same elements make when they are walked
// with the whole drawing at hand (as they are after a <use> of what comes
// later, here of an empty group).
TEST_F(DocumentTest, LinksAndNestedViewportsWalkedAsTheyAreReadDrawWhatTheWholeDrawingDraws) {
  const std::string body =
      "<a href='#x' transform='translate(5 0)' stroke='#00ff00'>"
      "<rect id='r1' width='2' height='2'/>"
      "<a id='inner'><rect id='r2' x='3' width='2' height='2' stroke-width='3'/></a>"
      "<svg id='port' x='10' y='10' width='40' height='20' viewBox='0 0 20 20' preserveAspectRatio='xMaxYMid'>"
      "<g transform='translate(1 1)' data-layer='Not a layer'><path id='p1' d='M0 0 L5 5'/></g>"
      "<path id='outside' d='M0 0 L40 0'/>"
      "<svg width='0' height='5'><rect id='empty' width='1' height='1'/></svg>"
      "<switch><rect id='chosen' width='1' height='1'/><rect id='other' width='2' height='2'/></switch>"
      "</svg>"
      "<a display='none'><rect id='hidden' width='1' height='1'/></a>"
      "<g fill='none'><rect id='r3' y='50' width='4' height='4'/></g>"
      "</a>"
      "<svg id='top' x='60' viewBox='0 0 10 10' width='10' height='10'><circle id='c' cx='5' cy='5' r='5'/></svg>"
      "<rect id='last' x='90' width='1' height='1'/>";
  Document* streamed = open(svg(body));
  auto describeAll = [](const Document& doc) {
    std::vector<std::string> out;
    for (const Art* art : doc.arts) {
      std::string line = std::to_string(art->type) + " " + artId(art) + " in " +
                         std::to_string(artParent(art) ? doc.arts.find(artParent(art)) : -1) + " " +
                         std::to_string(art->closed) + " " + std::to_string(art->style->stroke.width) + " " +
                         std::to_string(art->style->fillPaint) + std::to_string(art->style->strokePaint);
      for (const AIPathSegment& s : art->segments)
        line += " " + std::to_string(s.p.h) + "," + std::to_string(s.p.v) + "/" + std::to_string(s.in.h) + "," +
                std::to_string(s.out.v);
      out.push_back(line);
    }
    return out;
  };
  const std::vector<std::string> asRead = describeAll(*streamed);
  const std::vector<std::string> warnings = streamed->warnings;
  EXPECT_EQ(findArt("hidden"), nullptr);
  EXPECT_EQ(findArt("empty"), nullptr);
  EXPECT_EQ(findArt("other"), nullptr);
  ASSERT_NE(findArt("p1"), nullptr);
  expectRect(artBounds(*findArt("p1")), 35.5, 89.5, 41.5, 83.5);  // half the stroke around it
  expectWarnings(*streamed, "not clipped to its viewport");
  EXPECT_EQ(streamed->layers.size(), 1u);

  Document* whole = open(svg("<use href='#late'/>" + body + "<g id='late'/>"));
  EXPECT_EQ(describeAll(*whole), asRead);
  EXPECT_EQ(whole->warnings, warnings);
}

// A <use> finds what it shows wherever that stands: in a <defs> or <symbol>
// kept as it is read (at the top, or in a layer, or pages of text before
// the <use>), among thousands of elements freed before it, or in something
// kept that shows what was freed after it was read.
struct FoundCase {
  const char* name;
  std::string body;
  friend void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.name; }
};

class UseFindsTest : public DocumentTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(UseFindsTest, WhatItShows) {
  Document* doc = open(svg(GetParam().body));
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  ASSERT_NE(findArt("shown"), nullptr);
  expectRect(artBounds(*findArt("shown")), 70, 100, 72, 98);
}

std::string manyFreed() {
  std::string out;
  for (int k = 0; k < 5000; ++k) out += "<rect id='r" + std::to_string(k) + "' width='1' height='1'/>";
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Places, UseFindsTest,
    ::testing::Values(
        FoundCase{"defs_at_the_top", "<defs id='d'><rect id='t' width='2' height='2'/></defs><rect width='1' height='1'/>"
                                     "<use id='shown' href='#t' x='70'/>"},
        FoundCase{"symbol", "<symbol id='t' viewBox='0 0 2 2'><rect width='2' height='2'/></symbol>"
                            "<use id='shown' href='#t' x='70' width='2' height='2'/>"},
        FoundCase{"defs_in_a_layer", "<g id='layer' data-layer='L'><defs><rect id='t' width='2' height='2'/></defs>"
                                     "<rect id='a' width='1' height='1'/></g><g><rect id='b' width='1' height='1'/></g>"
                                     "<use id='shown' href='#t' x='70'/>"},
        FoundCase{"one_of_many_freed", manyFreed() + "<rect id='t' width='2' height='2'/><use id='shown' href='#t' x='70'/>"},
        FoundCase{"kept_before_many_freed", "<defs><rect id='t' width='2' height='2'/></defs>" + manyFreed() +
                                                "<use id='shown' href='#t' x='70'/>"},
        FoundCase{"kept_showing_what_was_freed_after_it",
                  "<defs><g id='t'><use href='#later'/></g></defs><rect id='later' width='2' height='2'/>"
                  "<use id='shown' href='#t' x='70'/>"},
        FoundCase{"use_in_defs_of_what_was_freed",
                  "<rect id='earlier' width='2' height='2'/><defs><use id='t' href='#earlier'/></defs>"
                  "<use id='shown' href='#t' x='70'/>"}),
    [](const ::testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });

// The ids freed are searched through while a drawing asks seldom, then
// indexed: an id is found whether it came before the index or after, and
// one never added is not.
TEST(FreedIdsTest, TellsTheIdsAddedBeforeAndAfterTheyAreIndexed) {
  svgread::FreedIds freed;
  auto id = [](int k) { return "p" + std::to_string(k); };
  auto holds = [&](const std::string& s) { return freed.mayHold(s.data(), s.size()); };
  EXPECT_FALSE(holds(id(0)));
  for (int k = 0; k < 1000; ++k) {
    freed.add(id(k).data(), id(k).size());
    if (k % 50 == 0) {
      SCOPED_TRACE(k);
      EXPECT_TRUE(holds(id(k / 2)));
      EXPECT_TRUE(holds(id(k)));
      EXPECT_FALSE(holds(id(k + 1)));
    }
  }
  for (int k = 0; k < 1000; ++k) EXPECT_TRUE(holds(id(k))) << k;
  EXPECT_FALSE(holds(id(1000)));
}
