// Bad drawings never crash, hang or eat memory: colours that cannot be read,
// numbers beyond what a point can hold, entity tricks, deep nesting, and
// files that are no drawings (devices, pipes, huge files) each get a clear
// message or a warning naming the element.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/drawingfile.h"
#include "tests/host/document_fixture.h"
#include "tests/support/TempFolder.h"

using namespace korvhost;

namespace {

// One drawing with a single flaw. A row with both a warning and drawn true loses only a property,
// such as its colour; with drawn false the whole element is left out.
struct WarningCase {
  const char* name;
  const char* body;
  const char* warning;  // "" for none
  bool drawn;           // the element with id "x" is in the document
};

class WarningTest : public DocumentTest, public ::testing::WithParamInterface<WarningCase> {};

// The sound rect comes after the flawed element, so each row also shows that reading goes on past
// the flaw and that only the flawed element may be missing.
TEST_P(WarningTest, NamesTheElementAndKeepsTheRest) {
  const WarningCase& c = GetParam();
  Document* doc = open(svg(std::string(c.body) + "<rect id='kept' width='1' height='1'/>"));
  expectWarnings(*doc, c.warning);
  EXPECT_EQ(findArt("x") != nullptr, c.drawn);
  EXPECT_NE(findArt("kept"), nullptr);
}

// Flaws of paint or stroke width keep the element, while flaws of geometry drop it. 1e40 and 1e39
// fit a double but not a float, whose largest value is about 3.4e38, and 1e308 fits a double but
// its square does not. The d of the second row is written \x64 because a plain d after \xa9 would
// be read as one more hex digit of that escape.
INSTANTIATE_TEST_SUITE_P(
    Drawings, WarningTest,
    ::testing::Values(
        WarningCase{"fill_not_ascii", "<rect id='x' width='1' height='1' fill='\xc3\xa9'/>",
                    "colour dropped, it cannot be read: <rect id=\"x\">", true},
        WarningCase{"stroke_not_ascii", "<rect id='x' width='1' height='1' stroke='r\xc3\xa9\x64'/>",
                    "colour dropped, it cannot be read: <rect id=\"x\">", true},
        WarningCase{"style_not_ascii", "<rect id='x' width='1' height='1' style='stroke:rgb(\xc3\xa9);fill:\xc3\xa9'/>",
                    "colour dropped, it cannot be read: <rect id=\"x\">", true},
        WarningCase{"url_not_ascii", "<rect id='x' width='1' height='1' fill='url(#\xc3\xa9)'/>", "", true},
        WarningCase{"empty_values", "<rect id='x' width='1' height='1' class='' style=''/>", "", true},
        WarningCase{"huge_arc_radius", "<path id='x' d='M0 0 A1e308 1e308 0 0 1 10 10'/>",
                    "not drawn, an arc whose radii or angle cannot be computed: <path id=\"x\">", false},
        WarningCase{"coordinate_beyond_float", "<path id='x' d='M0 0 L1e40 0'/>",
                    "not drawn, a coordinate is not a finite number or lies beyond 1e30 points: <path id=\"x\">",
                    false},
        WarningCase{"transform_to_infinity", "<rect id='x' width='1' height='1' transform='scale(1e300)'/>",
                    "not drawn, a coordinate is not a finite number", false},
        WarningCase{"text_beyond_float", "<text id='x' x='1e39'>far</text>",
                    "not drawn, a coordinate is not a finite number", false},
        WarningCase{"stroke_width_beyond_float", "<rect id='x' width='1' height='1' stroke='red' stroke-width='1e300'/>",
                    "stroke width dropped, it is not a finite number or lies beyond 1e30 points: <rect id=\"x\">",
                    true},
        WarningCase{"flowed_text",
                    "<flowRoot id='x'><flowRegion><rect width='10' height='10'/></flowRegion>"
                    "<flowPara>Hello</flowPara></flowRoot>",
                    "not drawn, flowed text (text in a frame): convert it to paths, or to plain text, which is "
                    "named when selected: <flowRoot id=\"x\">",
                    false}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// A warning names an element by a short piece of its id, however long.
TEST_F(DocumentTest, AWarningQuotesAShortPieceOfALongValue) {
  const std::string id(200000, 'i');
  Document* doc = open(svg("<path id='" + id + "' d='M0 0 L1e40 0'/>"));
  // An assertion that ends the test, because the lines below index the first warning.
  ASSERT_EQ(doc->warnings.size(), 1u);
  EXPECT_LT(doc->warnings[0].size(), 200u) << doc->warnings[0];
  // The id is quoted by its first 60 characters and three dots, so the length of the warning does
  // not grow with the id.
  EXPECT_NE(doc->warnings[0].find("<path id=\"" + id.substr(0, 60) + "...\">"), std::string::npos);
}

// A number whose fraction is led by hundreds of zeros is 0, on each road
// to svgpp's reading of numbers.
TEST_F(DocumentTest, AFractionOfHundredsOfPlacesIsRead) {
  // This is 1e-615, far below the smallest double (about 4.9e-324), so the nearest value is 0.
  const std::string tiny = "0." + std::string(614, '0') + "1";
  // The same number goes through path data, a transform and a stroke width, one element for each.
  Document* doc = open(svg("<path id='d' d='M" + tiny + " 0 L 0 0 L 0 100 Z'/>"
                           "<rect id='t' width='10' height='10' transform='translate(" + tiny + " 5)'/>"
                           "<rect id='w' width='10' height='10' stroke='black' stroke-width='" + tiny + "'/>"));
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
  // The bounds are given as left, top, right, bottom, with y counted upwards as 100 less the SVG's
  // y. The path runs from SVG y 0 to 100 and so spans 100 to 0. The rect below, moved down by 5,
  // covers SVG y 5 to 15 and so spans 95 to 85.
  expectRect(artBounds(*findArt("d")), 0, 100, 0, 0);
  expectRect(artBounds(*findArt("t")), 0, 95, 10, 85);
  EXPECT_EQ(findArt("w")->style->stroke.width, 0);
}

// A path of more than 10 MB is one attribute of that size: it is read, as
// any drawing within the 256 MB limit.
TEST_F(DocumentTest, AnAttributeLongerThan10MBIsRead) {
  // Each turn of the loop adds 20 characters and four lines. Starting from the 4 characters of the
  // moveto, it takes 524288 turns to pass 10485760 characters, which makes 2097152 lines.
  std::string d = "M0 0";
  while (d.size() <= (size_t(10) << 20)) d += " L1 2 L3 4 L5 6 L7 8";
  Document* doc = open(svg("<path id='long' d='" + d + "'/>"));
  size_t segments = 0;
  for (const auto& art : doc->arts) segments += art->segments.size();
  // The bound is 2097152, exactly the number of lines, so the test passes only if the moveto
  // counts as a segment too and nothing is lost. Changing the text the loop adds changes this
  // balance.
  EXPECT_GT(segments, size_t(2) << 20);
  EXPECT_TRUE(doc->warnings.empty()) << joined(doc->warnings);
}

TEST_F(DocumentTest, ManyDroppedPathsAreCountedNotListed) {
  std::string body;
  // The paths have no id, so the warning names the first by its line and only counts the other
  // four.
  for (int k = 0; k < 5; ++k) body += "<path d='M0 0 L1e40 0'/>";
  Document* doc = open(svg(body));
  ASSERT_EQ(doc->warnings.size(), 1u);
  EXPECT_NE(doc->warnings[0].find("<path> (line 1) and 4 more"), std::string::npos) << doc->warnings[0];
}

// Here text is the whole file and not a body for svg(), since some rows need a DTD, another root
// or no XML at all. It is a std::string so that it can hold NUL bytes.
struct RefusedCase {
  const char* name;
  std::string text;
  const char* message;
};

class RefusedDrawingTest : public DocumentTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDrawingTest, OpensEmptyWithAMessage) {
  std::string error;
  // Called directly, since the opening has to fail and its message is what is tested.
  EXPECT_FALSE(openDocumentFromText(GetParam().text, "bad.svg", &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  // This bound matters for the rows with names of 100000 characters, which must not reach the
  // message whole.
  EXPECT_LT(error.size(), 400u) << "a name or value of the drawing's is quoted cut";
  EXPECT_TRUE(document()->arts.empty());
}

// The svg root and the innermost rect add to the depth: 300 groups give 302 levels, over the limit
// of 256, and 250 give 252, within it.
std::string nested(int levels) {
  std::string open, close;
  for (int k = 0; k < levels; ++k) {
    open += "<g>";
    close += "</g>";
  }
  return svg(open + "<rect width='1' height='1'/>" + close);
}

// Each entity is ten of the one before: a0 is 10 characters, a1 100, and a4 100000. That is well
// under the 1 MB allowed, so the refusal comes from a1 being declared out of a0 and not from the
// size.
std::string entityLaughs() {
  std::string dtd = "<!DOCTYPE svg [<!ENTITY a0 'aaaaaaaaaa'>";
  for (int k = 1; k < 5; ++k) {
    dtd += "<!ENTITY a" + std::to_string(k) + " '";
    for (int r = 0; r < 10; ++r) dtd += "&a" + std::to_string(k - 1) + ";";
    dtd += "'>";
  }
  return dtd + "]>" + svg("<rect id='&a4;' width='1' height='1'/>");
}

// The one entity is plain text, so only the total can be refused: 1100 uses of 1000 characters
// make 1100000, more than 1 MB (1048576), out of a file of some 45 KB.
std::string entityFlood() {
  std::string body;
  for (int k = 0; k < 1100; ++k) body += "<rect id='&big;' width='1' height='1'/>";
  return "<!DOCTYPE svg [<!ENTITY big '" + std::string(1000, 'b') + "'>]>" + svg(body);
}

// 1e308in is 72 times as many points, beyond even a double, and fitting 1e-300 units onto 10 needs
// a scale of 1e301, beyond a float. The PNG row passes its length, 16, because a string built from
// the literal alone would end at the first NUL. The row of the long entity name expects only the
// end of the message, as the name before it is cut.
INSTANTIATE_TEST_SUITE_P(
    Drawings, RefusedDrawingTest,
    ::testing::Values(
        RefusedCase{"page_beyond_float", svg("<rect width='1' height='1'/>", "width='10' height='1e308in'"),
                    "the page size of <svg> (width \"10\", height \"1e308in\") is not a finite number of points"},
        RefusedCase{"viewbox_beyond_float", svg("<rect width='1' height='1'/>", "width='10' height='10' viewBox='0 0 1e-300 1e-300'"),
                    "the viewBox of <svg> (\"0 0 1e-300 1e-300\") cannot be fitted onto a page"},
        RefusedCase{"entities_within_entities", entityLaughs(),
                    "the drawing declares the entity \"a1\" out of other entities or markup, which is not read"},
        RefusedCase{"entities_standing_for_too_much", entityFlood(),
                    "the drawing's entities stand for more than 1 MB of text, which is not read"},
        RefusedCase{"nested_too_deeply", nested(300),
                    "the drawing is nested too deeply: at most 256 levels of elements inside one another are read"},
        RefusedCase{"pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< >>\nendobj\n",
                    "not an SVG drawing: it is a PDF document"},
        RefusedCase{"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not an SVG drawing: it is a PNG picture"},
        RefusedCase{"entity_with_a_long_name",
                    "<!DOCTYPE svg [<!ENTITY a 'x'><!ENTITY " + std::string(100000, 'z') + " '&a;'>]>" +
                        svg("<rect width='1' height='1'/>"),
                    "\" out of other entities or markup, which is not read"},
        RefusedCase{"tags_of_a_long_name_that_do_not_match",
                    "<svg xmlns='http://www.w3.org/2000/svg'><" + std::string(100000, 'q') + "></g></svg>",
                    "the SVG is not well-formed (line 1): Opening and ending tag mismatch: qqqqqqqqqq"},
        RefusedCase{"root_with_a_long_name", "<" + std::string(100000, 'h') + "/>",
                    "not an SVG drawing: the root element is <hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh...>"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// External entities, which are never loaded, are named on one line, each
// once however often it is referred to, with a long system ID cut.
TEST_F(DocumentTest, ExternalEntitiesAreNamedOnOneLine) {
  std::string dtd = "<!DOCTYPE svg [<!ENTITY e0 SYSTEM '" + std::string(100, 'f') + "'>", refs;
  for (int k = 1; k < 5; ++k) dtd += "<!ENTITY e" + std::to_string(k) + " SYSTEM 'e" + std::to_string(k) + ".xml'>";
  // Each of the five entities is referred to twice, ten references in all.
  for (int k = 0; k < 5; ++k) refs += "&e" + std::to_string(k) + ";&e" + std::to_string(k) + ";";
  Document* doc = open(dtd + "]>" + svg("<desc>" + refs + "</desc><rect width='1' height='1'/>"));
  // Three entities are named and two counted, which adds up to the five entities and not to the
  // ten references. The whole text is compared, so any change of wording or order shows here.
  EXPECT_EQ(joined(doc->warnings), "not loaded, an external entity, whose file is never read: &e0; (\"" +
                                      std::string(60, 'f') + "...\"), &e1; (\"e1.xml\"), &e2; (\"e2.xml\") and 2 more\n");
}

TEST_F(DocumentTest, NestingUpToTheLimitIsRead) {
  Document* doc = open(nested(250));
  // Groups are arts as well, so a path in the last place shows that the rect inside all 250 groups
  // was reached.
  EXPECT_EQ(doc->arts.back()->type, kPathArt);
}

// Files that cannot be drawings are refused before anything is read.
TEST(DrawingFile, OnlyRegularFilesWithinTheLimitAreRead) {
  KorvTempFolder folder("korv-drawingfile");
  const std::filesystem::path& dir = folder.path();
  std::string error;
  // Reading /dev/zero never comes to an end, so the refusal has to rest on the kind of file and
  // not on its content.
  EXPECT_FALSE(checkDrawingFile("/dev/zero", &error));
  EXPECT_EQ(error, "/dev/zero is not a regular file (a device, pipe or socket), not a drawing");

  const std::string fifo = (dir / "pipe.svg").string();
  // Opening a pipe for reading normally waits for a writer, and this one has none: a check that
  // simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(checkDrawingFile(fifo, &error)) << "a pipe without a writer does not block the check";
  EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;

  EXPECT_FALSE(checkDrawingFile(dir.string(), &error));
  EXPECT_EQ(error, dir.string() + " is a folder, not a drawing");

  // A sparse file: its size, not its blocks, counts.
  const std::string huge = (dir / "huge.svg").string();
  { std::ofstream(huge) << "<svg/>"; }
  // One byte over the limit, the smallest size that must be refused. Growing the file this way
  // writes no data.
  std::filesystem::resize_file(huge, kMaxDrawingBytes + 1);
  EXPECT_FALSE(checkDrawingFile(huge, &error));
  EXPECT_EQ(error, huge + " is larger than 256 MB, the largest drawing read");
  std::string text;
  // readDrawingFile is asked as well, since it must refuse the file itself and not rely on an
  // earlier check.
  EXPECT_FALSE(readDrawingFile(huge, &text, &error));

  const std::string ok = (dir / "ok.svg").string();
  { std::ofstream(ok) << svg("<rect width='1' height='1'/>"); }
  EXPECT_TRUE(checkDrawingFile(ok, &error)) << error;
  EXPECT_TRUE(readDrawingFile(ok, &text, &error)) << error;
  // The text comes back byte for byte.
  EXPECT_EQ(text, svg("<rect width='1' height='1'/>"));

  // The same refusal has to reach the caller through openDocument. This test does not use the
  // DocumentTest fixture, so it calls closeDocument itself, even after a refused opening.
  EXPECT_FALSE(openDocument("/dev/zero", &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  closeDocument();
}

}  // namespace
