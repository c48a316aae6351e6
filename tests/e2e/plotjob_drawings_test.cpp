// The plotjob command on drawings, run as a user runs it: every drawing of
// the bad-input corpus ends with its exit status and the words of its
// message, leaving no plot file behind when it fails; standard output holds
// only plot-file paths; and a drawing built of <use>, <symbol>, a nested
// <svg> and a <switch> (plain and gzip-compressed) plots every shape it shows
// at its size, read back from the HP-GL file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/E2ESupport.h"
#include "tests/support/Gzip.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(KORV_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
const fs::path kDrawings = fs::path(KORV_SOURCE_DIR) / "tests" / "e2e" / "drawings";

using Ran = KorvRan;

// A scratch folder of the test's own, gone afterwards, which is also the
// home of every plotjob run.
class PlotjobCommand : public ::testing::Test {
 protected:
  KorvTempFolder folder{"korv-drawings"};
  const fs::path tmp = folder.path();
  const fs::path out = tmp / "out";

  // The environment with an empty home (no device bundle, no preferences).
  std::vector<std::string> environment() { return korvHomeEnvironment(tmp / "home", environ); }

  // Runs build/plotjob DRAWING --out OUT --emulation 17001 and `more` with
  // standard output and standard error caught in files.
  Ran plotjob(const std::string& drawing, const std::vector<std::string>& more = {}) {
    std::vector<std::string> env = environment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {std::string(KORV_BUILD_DIR) + "/plotjob", drawing, "--out", out.string(),
                                     "--emulation", "17001"};
    args.insert(args.end(), more.begin(), more.end());
    return korvRun(args, envp.data(), tmp);
  }

  size_t filesBelowOut() {
    size_t n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      n += it->is_regular_file();
    return n;
  }
};

struct CorpusCase {
  const char* drawing;  // a file of the corpus, or an absolute path
  int exit;
  std::vector<const char*> told;  // words of the messages on standard error
};

class CorpusTest : public PlotjobCommand, public ::testing::WithParamInterface<CorpusCase> {};

TEST_P(CorpusTest, EndsWithItsStatusAndMessage) {
  const CorpusCase& c = GetParam();
  const fs::path drawing = c.drawing[0] == '/' ? fs::path(c.drawing) : kCorpus / c.drawing;
  const Ran ran = plotjob(drawing.string());
  EXPECT_EQ(ran.code, c.exit) << ran.err;
  for (const char* words : c.told) EXPECT_NE(ran.err.find(words), std::string::npos) << "want: " << words << "\n" << ran.err;
  if (c.exit == 0) {
    EXPECT_FALSE(korvLines(ran.out).empty());
    for (const std::string& line : korvLines(ran.out)) EXPECT_TRUE(fs::is_regular_file(line)) << line;
  } else {
    EXPECT_EQ(ran.out, "") << "a failed job lists no plot file";
    EXPECT_EQ(filesBelowOut(), 0u) << "a failed job leaves no file behind";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, CorpusTest,
    ::testing::Values(
        CorpusCase{"not_xml.svg", 1, {"not_xml.svg: not an SVG drawing: it holds no XML markup"}},
        CorpusCase{"not_svg.svg", 1, {"not an SVG drawing: the root element is <html>"}},
        CorpusCase{"empty.svg", 1, {"empty.svg: the drawing is empty"}},
        CorpusCase{"empty_drawing.svg", 1, {"nothing to plot: the drawing holds no path of two or more points"}},
        CorpusCase{"lone_points.svg", 1, {"nothing to plot", "only 2 lone points"}},
        CorpusCase{"coordinates_beyond_float.svg",
                   1,
                   {"warning: not drawn, a coordinate is not a finite number or lies beyond 1e30 points: "
                    "<path id=\"far\">, <rect> (line 3)",
                    "nothing to plot", "the warnings above say what was not drawn"}},
        CorpusCase{"arc_huge_radius.svg",
                   1,
                   {"warning: not drawn, an arc whose radii or angle cannot be computed: <path id=\"arc\">",
                    "nothing to plot"}},
        CorpusCase{"page_height_1e308in.svg", 1, {"the page size of <svg>", "height \"1e308in\""}},
        CorpusCase{"colour_not_ascii.svg",
                   0,
                   {"warning: colour dropped, it cannot be read: <rect id=\"fill\">, <rect id=\"stroke\">, "
                    "<rect id=\"style\">\n"}},
        CorpusCase{"empty_attributes.svg", 0, {"warning: colour dropped, it cannot be read: <rect> (line 2)\n"}},
        CorpusCase{"nested_too_deeply.svg", 1, {"the drawing is nested too deeply: at most 256 levels"}},
        CorpusCase{"entities_within_entities.svg", 1, {"declares the entity \"a1\" out of other entities"}},
        CorpusCase{"entities_standing_for_too_much.svg", 1, {"entities stand for more than 1 MB of text"}},
        CorpusCase{"external_entity.svg", 0, {}},
        CorpusCase{"use_cycle.svg",
                   0,
                   {"warning: not drawn, it refers to an element that holds this <use> itself: "
                    "<use id=\"back\" href=\"#loop\">\n"}},
        // Ten <use> of a missing element, shown a million times over.
        CorpusCase{"use_fanout_missing.svg",
                   1,
                   {"warning: not drawn, it refers to an element that is not in the drawing: <use href=\"#l2\"> "
                    "(line 2) and 9 more\n",
                    "nothing to plot"}},
        // The same with a cycle among the levels.
        CorpusCase{"use_fanout_cycle.svg",
                   1,
                   {"warning: not drawn, it refers to an element that holds this <use> itself: <use href=\"#l5\"> "
                    "(line 2)\n",
                    "nothing to plot"}},
        CorpusCase{"use_expansion_too_large.svg",
                   1,
                   {"use_expansion_too_large.svg: the drawing is not read: its <use> elements would add more than "
                    "16777216 elements and points to it"}},
        CorpusCase{"use_symbol_viewport_switch.svg", 0, {}},
        CorpusCase{"style_sheet.svg",
                   0,
                   {"warning: style sheet at-rule not applied: @media (line 2)\n",
                    "warning: style sheet rule not applied, only element, .class and #id selectors (and lists of "
                    "them) are read: \"g > rect\" (line 2)\n"}},
        CorpusCase{"drawing.svgz", 0, {}},
        CorpusCase{"gzip_cut_short.svgz", 1, {"gzip_cut_short.svgz: the compressed drawing is cut short"}},
        // What cannot be a drawing file is a bad argument.
        CorpusCase{"/dev/zero", 2, {"/dev/zero is not a regular file (a device, pipe or socket), not a drawing"}},
        CorpusCase{"/nonexistent/drawing.svg", 2, {"cannot open /nonexistent/drawing.svg"}},
        CorpusCase{"/", 2, {"/ is a folder, not a drawing"}}),
    [](const ::testing::TestParamInfo<CorpusCase>& info) {
      std::string n = fs::path(info.param.drawing).filename().string();
      if (n.empty()) n = "root_folder";
      for (char& ch : n)
        if (!std::isalnum((unsigned char)ch)) ch = '_';
      return n;
    });

TEST_F(PlotjobCommand, StandardOutputHoldsOnlyThePlotFiles) {
  const std::string sample = (fs::path(KORV_SOURCE_DIR) / "examples" / "sample.svg").string();
  for (const bool verbose : {false, true}) {
    fs::remove_all(out);
    const Ran ran = verbose ? plotjob(sample, {"--verbose"}) : plotjob(sample);
    ASSERT_EQ(ran.code, 0) << ran.err;
    const std::vector<std::string> listed = korvLines(ran.out);
    ASSERT_EQ(listed.size(), 1u) << ran.out;
    EXPECT_EQ(fs::path(listed[0]), out / "QVR_sample.svg" / "QVR_sample.svg.TXT");
    EXPECT_TRUE(fs::is_regular_file(listed[0]));
    // The plug-in's console lines are there only when asked for, and then
    // on standard error.
    EXPECT_EQ(ran.err.find("[BundleLoader CS3]") != std::string::npos, verbose) << ran.err;
  }
}

// Every outline drawn with the pen down, as a box in plotter units: the
// file read by the tests' plot reader from the plotter's reset state, an
// outline going on while each cut starts where the one before ended.
std::vector<korvtest::PlotBox> outlines(const std::string& hpgl) {
  const korvtest::PlotReading r = korvtest::readPlotFile(hpgl, korvtest::PlotDialect::HPGL);
  EXPECT_EQ(r.error, "");
  std::vector<std::vector<korvtest::PlotMove>> runs;
  for (const korvtest::PlotMove& c : r.cuts) {
    if (runs.empty() || runs.back().back().x1 != c.x0 || runs.back().back().y1 != c.y0) runs.emplace_back();
    runs.back().push_back(c);
  }
  std::vector<korvtest::PlotBox> found;
  for (const auto& run : runs) found.push_back(korvtest::boundsOf(run));
  return found;
}

TEST_F(PlotjobCommand, UseSymbolViewportAndSwitchPlotEveryShapeAtItsSize) {
  const Ran plain = plotjob((kDrawings / "structure.svg").string());
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.err.find("warning"), std::string::npos) << plain.err;
  ASSERT_EQ(korvLines(plain.out).size(), 1u);
  const std::string hpgl = korvReadFile(korvLines(plain.out)[0]);
  const std::vector<korvtest::PlotBox> drawn = outlines(hpgl);

  // HP-GL units are 0.025 mm; a point is 25.4 / 72 mm.
  const double unitsPerPoint = 25.4 / 72 / 0.025;
  const struct {
    double w, h;
  } sizes[] = {{10, 10}, {30, 20}, {80, 40}, {60, 30}, {50, 25}};
  for (const auto& size : sizes) {
    size_t matches = 0;
    for (const korvtest::PlotBox& o : drawn)
      matches += std::fabs(o.width() - size.w * unitsPerPoint) <= 2 && std::fabs(o.height() - size.h * unitsPerPoint) <= 2;
    EXPECT_EQ(matches, 1u) << size.w << " x " << size.h << " pt in\n" << hpgl;
  }
  for (const korvtest::PlotBox& o : drawn)
    EXPECT_FALSE(std::fabs(o.width() - 5 * unitsPerPoint) <= 2 && std::fabs(o.height() - 5 * unitsPerPoint) <= 2)
        << "the <switch> shows only its first child whose conditions hold";

  // The same drawing gzip-compressed plots the same bytes.
  const fs::path packed = tmp / "structure.svgz";
  std::ofstream(packed, std::ios::binary) << korvGzip(korvReadFile(kDrawings / "structure.svg"));
  fs::remove_all(out);
  const Ran unpacked = plotjob(packed.string());
  ASSERT_EQ(unpacked.code, 0) << unpacked.err;
  ASSERT_EQ(korvLines(unpacked.out).size(), 1u);
  EXPECT_EQ(korvReadFile(korvLines(unpacked.out)[0]), hpgl);
}

// A style sheet does what the same declarations written inline do: each
// drawing is written with the declaration in the style attribute of its
// target (a shape, a group or a layer) and with a sheet whose rule selects
// the target by its element name, class or id, and both plot the same
// file, which differs from the drawing without the declaration when that
// hides something. Conflicting rules of different specificity, !important
// and a sheet after the art it styles are rows of their own.
struct SheetCase {
  std::string name;
  std::string inlineBody, sheetBody, plainBody;
  bool hides;  // the plain drawing plots more
};

std::vector<SheetCase> sheetCases() {
  // A reference shape that is always plotted, then the target.
  const std::string reference = "<path d='M10 10 L20 10 L20 20 Z'/>";
  const struct {
    const char* name;
    const char* element;
    std::string open, close;  // around the target's attributes
  } targets[] = {
      {"shape", "rect", "<rect x='40' y='10' width='20' height='20' ", "/>"},
      {"group", "g", "<g ", "><rect x='40' y='10' width='20' height='20'/><circle cx='100' cy='50' r='10' "
                           "visibility='visible'/></g>"},
      {"layer", "g", "<g data-layer='Cut' ", "><rect x='40' y='10' width='20' height='20'/><circle cx='100' "
                                           "cy='50' r='10' visibility='visible'/></g>"},
  };
  const char* const declarations[] = {"display:none", "visibility:hidden"};
  std::vector<SheetCase> cases;
  for (const auto& target : targets)
    for (const char* declaration : declarations)
      for (const char* by : {"element", "class", "id"}) {
        const std::string selector = by[0] == 'e' ? target.element : by[0] == 'c' ? ".t" : "#t";
        const std::string attributes = by[0] == 'e' ? "" : by[0] == 'c' ? "class='t'" : "id='t'";
        SheetCase c;
        c.name = std::string(target.name) + "_" + (declaration[0] == 'd' ? "display" : "visibility") + "_by_" + by;
        c.inlineBody = reference + target.open + "style='" + declaration + "'" + target.close;
        c.sheetBody = "<defs><style>" + selector + "{" + declaration + "}</style></defs>" + reference + target.open +
                      attributes + target.close;
        c.plainBody = reference + target.open + target.close;
        c.hides = true;
        cases.push_back(c);
      }
  const std::string rect = "<rect x='40' y='10' width='20' height='20' ";
  const std::string layer = "<g data-layer='Cut' ";
  const std::string inLayer = "><rect x='40' y='10' width='20' height='20'/></g>";
  auto row = [&](const char* name, const std::string& inlineBody, const std::string& sheetBody,
                 const std::string& plainBody, bool hides) {
    cases.push_back(SheetCase{name, reference + inlineBody, sheetBody, reference + plainBody, hides});
  };
  row("an_id_over_a_later_class", rect + "style='visibility:hidden'/>",
      "<style>#t{visibility:hidden} .t{visibility:visible}</style>" + reference + rect + "id='t' class='t'/>",
      rect + "/>", true);
  row("a_class_over_a_later_element_name", rect + "style='display:none'/>",
      "<style>.t{display:none} rect{display:inline}</style>" + reference + rect + "class='t'/>", rect + "/>", true);
  row("an_id_over_a_class_that_hides", rect + "/>",
      "<style>.t{display:none} #t{display:inline}</style>" + reference + rect + "id='t' class='t'/>", rect + "/>",
      false);
  row("a_class_over_an_element_name_on_a_layer", layer + "style='visibility:hidden'" + inLayer,
      "<style>.t{visibility:hidden} g{visibility:visible}</style>" + reference + layer + "class='t'" + inLayer,
      layer + inLayer, true);
  row("important_over_the_style_attribute", rect + "style='visibility:hidden'/>",
      "<style>.t{visibility:hidden!important}</style>" + reference + rect + "class='t' style='visibility:visible'/>",
      rect + "/>", true);
  row("a_sheet_after_the_layer_it_hides", layer + "style='display:none'" + inLayer,
      reference + layer + "class='st0'" + inLayer + "<style>.st0{display:none}</style>", layer + inLayer, true);
  return cases;
}

class StyleSheetTest : public PlotjobCommand, public ::testing::WithParamInterface<SheetCase> {
 protected:
  // The plot file of a drawing of `body`, with no warning told.
  std::string plotOf(const std::string& name, const std::string& body) {
    const fs::path drawing = tmp / (name + ".svg");
    std::ofstream(drawing) << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>" << body
                           << "</svg>";
    const Ran ran = plotjob(drawing.string());
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err.find("warning"), std::string::npos) << ran.err;
    const std::vector<std::string> files = korvLines(ran.out);
    return files.size() == 1 ? korvReadFile(files[0]) : "";
  }
};

TEST_P(StyleSheetTest, PlotsAsTheDeclarationWrittenInline) {
  const SheetCase& c = GetParam();
  const std::string written = plotOf("inline", c.inlineBody);
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(plotOf("sheet", c.sheetBody), written);
  EXPECT_EQ(plotOf("plain", c.plainBody) != written, c.hides);
}

INSTANTIATE_TEST_SUITE_P(Drawings, StyleSheetTest, ::testing::ValuesIn(sheetCases()),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

}  // namespace
