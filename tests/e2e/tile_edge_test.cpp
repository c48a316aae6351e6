// Art that reaches a tile's edge at a point lowers no tool there: every
// tiled job below is read back from its plot files, tile by tile, and no
// tile's file lowers the tool and lifts it again without moving it, while a
// real piece of a cut, however short, is still cut.
//
// The job: HP-GL (0.025 mm units) on panels of 80 x 60 mm with an overlap
// of 10 mm, so tile X<i>_Y<j> covers 70 i .. 70 i + 80 mm across and
// 50 j .. 50 j + 60 mm up from the art's corner, at (20, 140) in every
// drawing: a drawing point (x, y) in millimetres is at (x - 20, 140 - y) mm.
// Tile X1 starts at x = 90, row Y1 at y = 90, row Y2 at y = 40.
//
// Art on the outer edges of the tiles is cut too: a rectangle whose sides
// lie on them is cut as long on its tiles as on one panel, and on no panel
// more than the panels that divide it.
//
// The panels are counted in the step the job writes in, in the palette and
// the output dialog as in the job: a panel range names the job's panels.
// And no tile, nor a job of one panel, writes a point past its panel, on
// any language, step, orientation or origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/progress.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/e2e/HostScript.h"
#include "tests/e2e/JobReadBack.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TempFolder.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

struct EdgeArt {
  const char* name;
  const char* shapes;  // SVG elements, in millimetres
  // The tile whose file must hold a cut of at least one unit, or null.
  const char* tileWithPiece;
};

const EdgeArt kEdgeArt[] = {
    // The drawing the fault was found with: the circle meets row Y2 at its
    // lowest point, the rectangle tile X1_Y1 at a corner.
    {"reported_drawing",
     "<rect x='20' y='30' width='100' height='50'/><circle cx='160' cy='40' r='15'/>"
     "<polyline points='20,100 60,130 100,100 140,130'/>"
     "<path fill-rule='evenodd' d='M150,90 H190 V140 H150 Z M160,100 V130 H180 V100 Z'/>",
     nullptr},
    // A corner that enters row Y1 by half a unit, its sides written at one
    // point there.
    {"vertex_half_a_unit_in", "<path d='M50,100 L55.0125,89.9875 L60,100 Z'/>", nullptr},
    // A line through the lower left corner of tile X1_Y1 that passes it by.
    {"corner_grazed", "<path d='M80,80 L100,100'/>", nullptr},
    // A line along the bottom edge of row Y1, and a circle whose lowest
    // point is on that edge.
    {"along_an_edge", "<path d='M30,90 L50,90'/><circle cx='40' cy='75' r='15'/>", nullptr},
    // A line that ends a unit and a fifth inside tile X1.
    {"a_unit_inside", "<path d='M75,80 L90.03,80'/>", "X1_Y1"},
};

// A job of this process with a scratch home of its own, for each drawing
// of a table.
template <class Art>
class TiledJobs : public ::testing::TestWithParam<Art> {
 protected:
  KorvTempHome scratch{"korv-edge"};
  const KorvTempFolder& temp = scratch.temp;

  void TearDown() override {
    korvhost::progressReset();
    korvcarbon::reset();
  }
};

using TileEdge = TiledJobs<EdgeArt>;

TEST_P(TileEdge, NoTileLowersTheToolWhereItDoesNotCut) {
  const EdgeArt& art = GetParam();
  for (int relative : {0, 1}) {
    const fs::path file = temp / "art.svg", out = temp / ("out" + std::to_string(relative));
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='200mm' height='150mm' "
                           "viewBox='0 0 200 150'><g stroke='black' fill='none'>"
                        << art.shapes << "<path d='M20,140 H21 M174,25 H175'/></g></svg>\n";
    PlotJobOptions o;
    o.drawing = file.string();
    o.deviceID = 20300;  // HPGL Generic
    o.settings = {"KVL_PlRelMode=" + std::to_string(relative), "KVL_PlXPAN=226.7717", "KVL_PlYPAN=170.0787",
                  "KVL_OUT_OVERLCBX=1", "KVL_PLT_OVERL=28.3465"};
    o.outDir = out.string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    ASSERT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();

    bool pieceFound = false;
    int tiles = 0;
    for (const auto& [name, bytes] : korvPlotFilesBelow(out)) {
      ++tiles;
      const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::PlotDialect::HPGL);
      EXPECT_TRUE(r.error.empty()) << name << ": " << r.error;
      for (const korvtest::PlotMove& p : r.plunges)
        ADD_FAILURE() << "relative " << relative << ", " << name << ": the tool goes down and up at " << p.x0
                      << "," << p.y0;
      if (art.tileWithPiece && name.find(std::string("_") + art.tileWithPiece + ".") != std::string::npos)
        for (const korvtest::PlotMove& c : r.cuts)
          pieceFound = pieceFound || std::hypot(c.x1 - c.x0, c.y1 - c.y0) >= 1;
    }
    EXPECT_EQ(tiles, 9) << "relative " << relative;
    if (art.tileWithPiece) {
      EXPECT_TRUE(pieceFound) << "relative " << relative << ": no cut in " << art.tileWithPiece;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, TileEdge, ::testing::ValuesIn(kEdgeArt),
                         [](const auto& info) { return std::string(info.param.name); });

struct OuterEdgeArt {
  const char* name;
  const char* svg;
  const char* panelLength;  // points
  const char* panelHeight;
  size_t panels;
};

const OuterEdgeArt kOuterEdgeArt[] = {
    // Panels of exactly half the art: its right and top sides lie on the
    // far edges of the last column and row.
    {"panels_divide_the_art",
     "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200'>"
     "<rect x='50' y='50' width='200' height='100'/></svg>",
     "100", "50", 4},
    // A stroked rectangle on panels of 150 x 100 mm as the palette takes
    // them: the selection's bounds, less half the stroke, place its bottom
    // side a rounding below the first row.
    {"stroked_side_at_the_bottom",
     "<svg xmlns='http://www.w3.org/2000/svg' width='300mm' height='200mm' viewBox='0 0 300 200'>"
     "<rect width='300' height='200' fill='none' stroke='black'/></svg>",
     "425.1969", "283.4646", 4},
    // The same on panels of exactly 150 x 100 mm: the selection's bounds
    // place its top side a rounding above the second row, which the row
    // takes.
    {"panels_of_whole_millimetres",
     "<svg xmlns='http://www.w3.org/2000/svg' width='300mm' height='200mm' viewBox='0 0 300 200'>"
     "<rect width='300' height='200' fill='none' stroke='black'/></svg>",
     "425.1968503937008", "283.46456692913387", 4},
};

using TileOuterEdge = TiledJobs<OuterEdgeArt>;

TEST_P(TileOuterEdge, EverySideIsCutAsOnOnePanel) {
  const OuterEdgeArt& art = GetParam();
  const fs::path file = temp / "art.svg";
  std::ofstream(file) << art.svg;
  // The length the job's files cut, in units, and their count.
  auto cutLength = [&](const std::string& folder, std::vector<std::string> settings, size_t* files = nullptr) {
    PlotJobOptions o;
    o.drawing = file.string();
    o.deviceID = 20300;  // HPGL Generic
    o.settings = std::move(settings);
    o.settings.insert(o.settings.end(), {"KVL_OUT_CADRECBX=0", "KVL_OUT_OVERLCBX=0"});
    o.outDir = (temp / folder).string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    EXPECT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
    double length = 0;
    const auto written = korvPlotFilesBelow(temp / folder);
    if (files) *files = written.size();
    for (const auto& [name, bytes] : written) {
      const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::PlotDialect::HPGL);
      EXPECT_TRUE(r.error.empty()) << name << ": " << r.error;
      for (const korvtest::PlotMove& c : r.cuts) length += std::hypot(c.x1 - c.x0, c.y1 - c.y0);
    }
    return length;
  };
  for (const char* relative : {"KVL_PlRelMode=0", "KVL_PlRelMode=1"}) {
    const double whole = cutLength(std::string("one") + relative, {relative});
    size_t files = 0;
    const double tiled = cutLength(std::string("tiles") + relative,
                                   {relative, std::string("KVL_PlXPAN=") + art.panelLength,
                                    std::string("KVL_PlYPAN=") + art.panelHeight},
                                   &files);
    EXPECT_EQ(files, art.panels) << relative;
    // A side is cut a unit short at most where it crosses into a tile.
    EXPECT_NEAR(tiled, whole, 8) << relative;
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, TileOuterEdge, ::testing::ValuesIn(kOuterEdgeArt),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A job whose step is settled only as it starts (a DM/PL step chosen, GP-GL
// given to a model of another language) counts its panels in that step, as
// the palette and the output dialog count them: the art passes two panels
// of 100 mm by less than half a unit of the job's step, and by more than
// half a unit of the step the model starts on (0.025 mm). So does a job
// whose plotter axis is settled as it starts (0 in the Wild languages,
// whatever axis is set).
struct StepJob {
  const char* name;
  int device;
  std::vector<std::string> settings;
  const char* end;  // where the art ends, in millimetres
};

const StepJob kStepJobs[] = {
    {"dmpl_coarse_step", 20411, {"KVL_PlResID=88"}, "200.03"},                       // 0.1 mm
    {"dmpl_coarse_inch_step", 20411, {"KVL_PlResUnit=3", "KVL_PlResID=88"}, "200.05"},  // 0.005 in
    {"gpgl_on_an_hpgl_model", 20300, {"KVL_PlEmul=17009"}, "200.02"},                // 0.05 mm
    {"wild_hpgl_on_another_axis", 20246, {"KVL_Plotteraxis=2"}, "200.005"},          // plots on axis 0
};

using TileCountStep = TiledJobs<StepJob>;

TEST_P(TileCountStep, APanelRangeNamesThePanelsOfTheJob) {
  const StepJob& job = GetParam();
  const fs::path file = temp / "art.svg";
  std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='300mm' height='100mm' "
                         "viewBox='0 0 300 100'><path d='M0,50 H"
                      << job.end << "' stroke='black' fill='none'/></svg>\n";
  // The files a job of the given panel range writes.
  auto files = [&](const std::string& folder, std::vector<std::string> range) {
    PlotJobOptions o;
    o.drawing = file.string();
    o.deviceID = job.device;
    o.settings = job.settings;
    o.settings.insert(o.settings.end(), {"KVL_PlXPAN=283.46456692913387", "KVL_OUT_CADRECBX=0",
                                         "KVL_OUT_OVERLCBX=0"});
    o.settings.insert(o.settings.end(), range.begin(), range.end());
    o.outDir = (temp / folder).string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    EXPECT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : korvPlotFilesBelow(temp / folder)) names.push_back(name.substr(name.rfind('_') - 2));
    return names;
  };
  EXPECT_EQ(files("all", {}), (std::vector<std::string>{"X0_Y0.TXT", "X1_Y0.TXT"}));
  EXPECT_EQ(files("first", {"KVL_OUT_FRPAN=1", "KVL_OUT_TOPAN=1"}), std::vector<std::string>{"X0_Y0.TXT"});
  EXPECT_EQ(files("last", {"KVL_OUT_FRPAN=2", "KVL_OUT_TOPAN=2"}), std::vector<std::string>{"X1_Y0.TXT"});
}

INSTANTIATE_TEST_SUITE_P(Steps, TileCountStep, ::testing::ValuesIn(kStepJobs),
                         [](const auto& info) { return std::string(info.param.name); });

// The output dialog's range is the job's: a step chosen there that counts
// a panel fewer leaves the range no panel the job has not.
TEST(TileCountStepChosen, TheOutputDialogsRangeFollowsTheStep) {
  KorvTempHome scratch{"korv-edge"};
  const fs::path file = scratch.temp / "art.svg";
  std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='300mm' height='100mm' "
                         "viewBox='0 0 300 100'><path d='M0,50 H200.03' stroke='black' fill='none'/></svg>\n";
  KorvHostScript s;
  s.drawing = file;
  s.setUp = [] {
    std::string error;
    for (const char* setting : {"KVL_OUT_CADRECBX=0", "KVL_OUT_OVERLCBX=0"})
      EXPECT_TRUE(applyPlotJobSetting(setting, &error)) << error;
  };
  // SummaCut R 60 in DM/PL, the model of a fresh start, on panels of 100 mm:
  // 0.025 mm, then 0.1 mm and 0.025 mm again.
  s.lines = {"unless palette 84: click palette 81",
             "type palette 84 100",
             "expect palette 99 3",
             "click palette 110",
             "click output 9",
             "expect output 12 3",
             "unless output 88: click output 52",
             "click output 88",
             "click output 9",
             "expect output 12 2",
             "click output 87",
             "click output 9",
             "expect output 12 3",
             "click output 2"};
  std::string message;
  EXPECT_EQ(korvPlayHostScript(s, &message), 1);
  EXPECT_EQ(message, "status 1: the output dialog was cancelled (script:14: click output 2)");
}

}  // namespace

namespace {

// A panel that is no whole number of units: 283.45 points are 3999.79
// units of 0.025 mm, 3936.79 of 0.001 inch, 4999.74 of 0.02 mm, 1999.89 of
// 0.05 mm and 999.95 of 0.1 mm. The art passes two of them (less the
// overlap), or one, by 0.025 points, which the last tile or the one panel
// takes (less than half a unit of each) and which lies past the panel's
// last whole unit: a point there written whole is a unit past what the
// plotter can reach.
constexpr double kPanelPoints = 283.45, kPastPoints = 0.025;

// One model of each language that plots, from the catalogue as plotjob
// --models lists it.
std::vector<std::pair<int, int>> modelOfEachLanguage() {
  std::vector<std::pair<int, int>> models;  // device, language
  for (const KorvModelLanguage& m : korvModelsThatPlot())
    if (std::none_of(models.begin(), models.end(), [&](const auto& k) { return k.second == m.language; }))
      models.emplace_back(m.device, m.language);
  return models;
}

TEST(TilePanelReach, NoPointIsWrittenPastThePanel) {
  KorvTempHome scratch{"korv-edge"};
  const std::vector<std::pair<int, int>> models = modelOfEachLanguage();
  EXPECT_GE(models.size(), 15u);
  const struct {
    const char* name;
    std::vector<std::string> settings;
    double overlap;  // points
    int panels = 2;  // along x
  } ways[] = {
      {"as drawn", {}, 0},
      {"relative", {"KVL_PlRelMode=1"}, 0},
      {"turned", {"KVL_OUTPORTR=1"}, 0},
      {"mirrored", {"KVL_OUT_MIRCBX=1"}, 0},
      {"overlapping", {"KVL_OUT_OVERLCBX=1", "KVL_PLT_OVERL=20"}, 20},
      // A frame of no width, on the art's outline.
      {"framed", {"KVL_OUT_CADRECBX=1"}, 0},
      // The art on one panel, which takes it whole.
      {"one panel", {}, 0, 1},
      {"one panel, relative, two copies of the panel", {"KVL_PlRelMode=1", "KVL_OUT_PANCOP=2"}, 0, 1},
      {"one panel, turned and mirrored", {"KVL_OUTPORTR=1", "KVL_OUT_MIRCBX=1"}, 0, 1},
      {"one panel, framed", {"KVL_OUT_CADRECBX=1"}, 0, 1},
  };
  int n = 0;
  for (const auto& [device, language] : models) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::to_string(device) + " " + way.name);
      const double width = way.panels * kPanelPoints - (way.panels - 1) * way.overlap + kPastPoints,
                   height = kPanelPoints + kPastPoints;
      const fs::path file = scratch.temp / "art.svg", out = scratch.temp / std::to_string(++n);
      std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
                          << "'><rect width='" << width << "' height='" << height
                          << "' fill='none' stroke='black'/></svg>\n";
      PlotJobOptions o;
      o.drawing = file.string();
      o.deviceID = device;
      o.settings = {"KVL_PlXPAN=283.45", "KVL_PlYPAN=283.45", "KVL_OUT_CADRECBX=0", "KVL_OUT_MARGECBX=0",
                    "KVL_OUT_OVERLCBX=0"};
      o.settings.insert(o.settings.end(), way.settings.begin(), way.settings.end());
      o.outDir = out.string();
      o.resourceDir = KORV_RESOURCE_DIR;
      std::ostringstream so, se;
      ASSERT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
      for (const auto& [name, bytes] : korvPlotFilesBelow(out)) {
        const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::dialectOfEmulation(language));
        double units = r.unitMillimetres > 0 ? 1 / r.unitMillimetres : 0;
        if (!units) units = korvtest::modelUnitsPerMm(device);
        const double panel = kPanelPoints * 25.4 / 72 * units;
        ASSERT_GT(panel, 0);
        // The plotters whose origin is the panel's centre reach half the
        // panel each way.
        const bool centred = language == 17015 || language == 17016 || language == 17017 || language == 17029;
        const double low = centred ? -panel / 2 : 0, high = centred ? panel / 2 : panel;
        double least = 0, most = 0;
        for (const auto* moves : {&r.cuts, &r.travels})
          for (const korvtest::PlotMove& m : *moves)
            for (const double v : {m.x0, m.y0, m.x1, m.y1}) least = std::min(least, v), most = std::max(most, v);
        EXPECT_GE(least, low) << name << " on a panel of " << panel << " units";
        EXPECT_LE(most, high) << name << " on a panel of " << panel << " units";
      }
    }
  }
}

// On a panel of a whole number of units whose product of the point figures
// falls a hair short (288 points, 4064 units of 0.025 mm), art on the
// panel's edge is written on that unit, which the plotter reaches, on one
// panel as on the last of a row of tiles.
TEST(TilePanelReach, ArtOnAWholePanelsEdgeIsWrittenOnItsLastUnit) {
  KorvTempHome scratch{"korv-edge"};
  constexpr double kWholePoints = 288;
  for (const int panels : {1, 2}) {
    SCOPED_TRACE(std::to_string(panels) + " panels");
    const double width = panels * kWholePoints + kPastPoints, height = kWholePoints + kPastPoints;
    const fs::path file = scratch.temp / "art.svg", out = scratch.temp / std::to_string(panels);
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
                        << "'><rect width='" << width << "' height='" << height
                        << "' fill='none' stroke='black'/></svg>\n";
    PlotJobOptions o;
    o.drawing = file.string();
    o.deviceID = 20300;  // HPGL Generic, 0.025 mm
    o.settings = {"KVL_PlXPAN=288", "KVL_PlYPAN=288", "KVL_OUT_CADRECBX=0", "KVL_OUT_MARGECBX=0",
                  "KVL_OUT_OVERLCBX=0"};
    o.outDir = out.string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    ASSERT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
    const auto files = korvPlotFilesBelow(out);
    EXPECT_EQ(files.size(), (size_t)panels);
    for (const auto& [name, bytes] : files) {
      const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::PlotDialect::HPGL);
      double most = 0;
      for (const korvtest::PlotMove& m : r.cuts) most = std::max({most, m.x0, m.y0, m.x1, m.y1});
      EXPECT_EQ(most, 4064) << name << ": " << bytes;
    }
  }
}

}  // namespace
