// Every model of the catalogue plots a 16 x 8 mm rectangle at its size and
// shape: the drawing goes through the headless job runner with a frame of
// 2 mm and a margin of 1 mm on every side (the whole fits the smallest panel
// of the catalogue either way round), on each of the four plotter axes, and
// the plot file is read back from the language's reset state with the
// tests' own reader, in the unit its plotter reads: the language's own, the
// catalogue's step of the model, or the one the file declares, never the
// unit the plug-in says it wrote in. Every language does the same in
// absolute and in relative coordinates. A model whose language cannot plot
// stops its job before any file is written, with a message naming the model
// and its language.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;
using korvtest::PlotBox;
using korvtest::PlotMove;

namespace {

const double kPointsPerMm = 72.0 / 25.4;
const double kArtWidth = 16, kArtHeight = 8;  // mm
const double kFrame = 2, kMargin = 1;         // mm, every side
const int kDefaultModel = 20411;

std::string number(double v) {
  std::ostringstream s;
  s.precision(12);
  s << v;
  return s.str();
}

std::string drawing() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">"
         "<rect x=\"20\" y=\"20\" width=\"" + number(kArtWidth * kPointsPerMm) + "\" height=\"" +
         number(kArtHeight * kPointsPerMm) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"0\"/></svg>\n";
}

// A model in a language, with the plotter units per millimetre its plotter
// reads: the language's own unit where it fixes one (GP-GL), else the
// catalogue's step of the model; 0 where the file declares its unit
// (DM/PL).
struct Expected {
  int device;
  int emulation;
  double unitsPerMm;
  bool canPlot;
};

Expected expected(int device, int emulation, double catalogueUnitsPerMm) {
  const korvtest::Language* l = korvtest::languageOf(emulation);
  Expected m = {device, emulation, catalogueUnitsPerMm, l && l->syntax != korvtest::Syntax::None};
  if (l && l->syntax == korvtest::Syntax::DMPL) m.unitsPerMm = 0;
  if (l && l->unitMm) m.unitsPerMm = 1 / l->unitMm;
  return m;
}

// The model chosen as the job runner chooses it, in its own language.
std::vector<Expected> everyModel() {
  std::vector<Expected> models;
  KorvTestEnv env;
  for (const int32_t device : korvCatalogueModels()) {
    korvChooseModel(env.plugin(), device, 0);
    models.push_back(expected(device, QVR_PLT.KVL_PlEmul, korvtest::modelUnitsPerMm(device)));
  }
  return models;
}

// What is wrong with the plot file, or "" when it shows the rectangle in
// its frame at their sizes, either way round.
std::string fault(const Expected& m, const std::string& bytes) {
  const korvtest::PlotReading reading = readPlotFile(bytes, korvtest::dialectOfEmulation(m.emulation));
  if (!reading.error.empty()) return "unreadable: " + reading.error;
  if (reading.cuts.empty()) return "nothing cut";
  std::ostringstream why;
  if (m.unitsPerMm == 0 && reading.unitMillimetres == 0) return "no unit declared";
  // Sizes in the unit the file declares, else in the one its plotter reads.
  const double mm = m.unitsPerMm == 0 ? reading.unitMillimetres : 1 / m.unitsPerMm;
  const double tol = 2.0;  // units: coordinates are cut, not rounded
  for (const PlotMove& c : reading.cuts)
    if (std::fabs(c.x0 - c.x1) > tol && std::fabs(c.y0 - c.y1) > tol) {
      why << "slanted cut; ";
      break;
    }
  const PlotBox frame = korvtest::boundsOf(reading.cuts);
  std::vector<PlotMove> inside;
  for (const PlotMove& c : reading.cuts)
    if (!korvtest::alongSide(c, frame, tol)) inside.push_back(c);
  if (inside.empty()) return why.str() + "no artwork inside the frame";
  const PlotBox art = korvtest::boundsOf(inside);
  const bool turned = art.height() > art.width();
  const double w = turned ? kArtHeight : kArtWidth, h = turned ? kArtWidth : kArtHeight;
  const double near = 0.25;  // mm
  auto off = [near](double a, double b) { return std::fabs(a - b) > near; };
  if (off(art.width() * mm, w) || off(art.height() * mm, h))
    why << "artwork " << art.width() * mm << " x " << art.height() * mm << " mm; ";
  if (off(frame.width() * mm, w + 2 * kFrame) || off(frame.height() * mm, h + 2 * kFrame))
    why << "frame " << frame.width() * mm << " x " << frame.height() * mm << " mm; ";
  if (off((art.left - frame.left) * mm, kFrame) || off((art.bottom - frame.bottom) * mm, kFrame))
    why << "artwork at " << (art.left - frame.left) * mm << ", " << (art.bottom - frame.bottom) * mm
        << " mm in the frame; ";
  return why.str();
}

// The reader plays a file from the reset state as a plotter does: relative
// moves that nothing announced are read as absolute ones.
TEST(PlotReader, ReadsAFileFromTheLanguagesResetState) {
  using korvtest::PlotDialect;
  auto cuts = [](const korvtest::PlotReading& r) {
    std::ostringstream s;
    for (const PlotMove& m : r.cuts) s << m.x0 << "," << m.y0 << ">" << m.x1 << "," << m.y1 << " ";
    return s.str() + r.error;
  };
  EXPECT_EQ(cuts(readPlotFile("IN;PU0,20;PD40,0;PD0,-20;", PlotDialect::HPGL)), "0,20>40,0 40,0>0,-20 ");
  EXPECT_EQ(cuts(readPlotFile("\x1b.P1:IN;PR;PU0,20;PD40,0,0,-20;PA;PD5,5;", PlotDialect::HPGL)),
            "0,20>40,20 40,20>40,0 40,0>5,5 ");
  EXPECT_EQ(cuts(readPlotFile("IN;PD1;", PlotDialect::HPGL)), "PD with an odd number of coordinates");
  const korvtest::PlotReading dmpl =
      readPlotFile(";:EC1,V10,ECN,A,U0,10,D20,10,R,D0,5,H,@D9,9,;:D1,2,@D7,7,", PlotDialect::DMPL);
  EXPECT_EQ(cuts(dmpl), "0,10>20,10 20,10>20,15 0,0>1,2 ") << "nothing read outside a block";
  EXPECT_EQ(dmpl.unitMillimetres, 0.025) << "the last code declared";
  EXPECT_EQ(dmpl.travels.size(), 2u) << "the move up and the way home";
  EXPECT_EQ(cuts(readPlotFile("H\x03" "M0,10\x03" "D20,10,20,0\x03" "J1\x03", PlotDialect::GPGL)), "0,10>20,10 20,10>20,0 ");
}

class ModelShapes : public ::testing::Test {
 protected:
  KorvTempFolder tmp{"korv-shapes"};
  void SetUp() override { std::ofstream(tmp / "rect.svg") << drawing(); }

  // Runs the job in `emulation` (0: the model's own language) and says what
  // is wrong with it ("" when nothing is).
  std::string check(const Expected& m, int emulation, const std::vector<std::string>& settings) {
    PlotJobOptions o;
    o.drawing = (tmp / "rect.svg").string();
    o.deviceID = m.device;
    if (emulation) o.emulationID = emulation;
    o.resourceDir = KORV_RESOURCE_DIR;
    o.outDir = (tmp / "out").string();
    o.settings = {"KVL_OUT_CADRECBX=1", "KVL_USE_RECT4CADCBX=1", "KVL_OUT_MARGECBX=1", "KVL_USE_RECT4MARCBX=1"};
    for (const char* side : {"T", "B", "R", "L"}) {
      o.settings.push_back(std::string("KVL_OUT_FRA_") + side + "=" + number(kFrame * kPointsPerMm));
      o.settings.push_back(std::string("KVL_OUT_MAR_") + side + "=" + number(kMargin * kPointsPerMm));
    }
    o.settings.insert(o.settings.end(), settings.begin(), settings.end());
    std::ostringstream out, err;
    const int code = runPlotJob(o, out, err);
    std::vector<std::string> files;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) files.push_back(line);
    const std::string bytes = files.size() == 1 ? korvtest::plotFileBytes(files[0]) : "";
    fs::remove_all(o.outDir);
    if (!m.canPlot) {
      const std::string named = "(model " + std::to_string(m.device) + ") uses the plotter language " +
                                std::to_string(m.emulation);
      if (code != kPlotJobFailed || !files.empty() || err.str().find(named) == std::string::npos)
        return "a job in a language that cannot plot must stop with its message: " + err.str();
      return "";
    }
    if (code != kPlotJobDone) return "job failed: " + err.str();
    if (files.size() != 1) return "plot files: " + std::to_string(files.size());
    const std::string why = fault(m, bytes);
    return why.empty() ? "" : why + "\n" + bytes;
  }
};

// One plotter axis a test, so that the four run side by side.
class ModelShapesOnAxis : public ModelShapes, public ::testing::WithParamInterface<int> {};

TEST_P(ModelShapesOnAxis, EveryModelPlotsTheRectangleAtItsSize) {
  const int axis = GetParam();
  const std::vector<Expected> models = everyModel();
  ASSERT_EQ(models.size(), 480u);
  for (const Expected& m : models) {
    if (!m.canPlot && axis > 0) continue;  // refused before the axis matters
    EXPECT_EQ(check(m, 0, {"KVL_Plotteraxis=" + std::to_string(axis)}), "")
        << "model " << m.device << " language " << m.emulation << " axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, ModelShapesOnAxis, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "axis" + std::to_string(info.param); });

TEST_F(ModelShapes, EveryLanguageInAbsoluteAndRelativeCoordinates) {
  // The default model is a Summa, whose steps are HP-GL's 0.025 mm; an
  // Anagraph on a model without its columns of step sizes reads 0.001 inch.
  for (int emulation = 17001; emulation <= 17038; ++emulation) {
    const Expected l = expected(kDefaultModel, emulation, emulation == kQVR_EmulAnagraph ? 39.37 : 40);
    for (int relative = 0; relative <= 1; ++relative) {
      EXPECT_EQ(check(l, l.emulation, {"KVL_PlRelMode=" + std::to_string(relative)}), "")
          << "language " << l.emulation << (relative ? " relative" : " absolute");
      if (!l.canPlot) break;
    }
  }
}

// A frame and a margin of four different sides (in the drawing's
// orientation: top, bottom, right, left) turn with the artwork: on every axis
// and in both orientations each side lands beside the side of the artwork
// it belongs to, the margin between the panel's origin and the frame.
TEST_F(ModelShapes, FourDifferentSidesTurnWithTheArtwork) {
  enum Turn { kAsDrawn, kUp, kRight };  // up: the drawing's left side at the top
  const struct {
    int axis;
    bool portrait;
    Turn turn;
  } cases[] = {{0, false, kUp},      {0, true, kAsDrawn},  {1, false, kRight}, {1, true, kAsDrawn},
               {2, false, kAsDrawn}, {2, true, kRight},    {3, false, kAsDrawn}, {3, true, kUp}};
  const double frame[4] = {1, 2, 3, 4};         // mm: top, bottom, right, left
  const double margin[4] = {0.5, 1, 1.5, 2.5};  // mm
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << (c.portrait ? " portrait" : " turned"));
    PlotJobOptions o;
    o.drawing = (tmp / "rect.svg").string();
    o.deviceID = kDefaultModel;
    o.emulationID = kQVR_EmulHPGL;
    o.resourceDir = KORV_RESOURCE_DIR;
    o.outDir = (tmp / "out").string();
    o.settings = {"KVL_Plotteraxis=" + std::to_string(c.axis), std::string("KVL_OUTPORTR=") + (c.portrait ? "1" : "0"),
                  "KVL_PlRelMode=0", "KVL_OUT_CADRECBX=1", "KVL_USE_RECT4CADCBX=1", "KVL_OUT_MARGECBX=1",
                  "KVL_USE_RECT4MARCBX=1"};
    const char* sides[4] = {"T", "B", "R", "L"};
    for (int k = 0; k < 4; ++k) {
      o.settings.push_back(std::string("KVL_OUT_FRA_") + sides[k] + "=" + number(frame[k] * kPointsPerMm));
      o.settings.push_back(std::string("KVL_OUT_MAR_") + sides[k] + "=" + number(margin[k] * kPointsPerMm));
    }
    std::ostringstream out, err;
    ASSERT_EQ(runPlotJob(o, out, err), kPlotJobDone) << err.str();
    std::string file;
    std::getline(std::istringstream(out.str()) >> std::ws, file);
    const std::string bytes = korvtest::plotFileBytes(file);
    fs::remove_all(o.outDir);
    const korvtest::PlotReading reading = readPlotFile(bytes, korvtest::PlotDialect::HPGL);
    ASSERT_EQ(reading.error, "");
    const PlotBox outer = korvtest::boundsOf(reading.cuts);
    std::vector<PlotMove> inside;
    for (const PlotMove& m : reading.cuts)
      if (!korvtest::alongSide(m, outer, 2)) inside.push_back(m);
    const PlotBox art = korvtest::boundsOf(inside);
    const double mm = 1 / 40.0;  // HP-GL on the Summa: 0.025 mm
    // The drawing's sides (top, bottom, right, left) on the plotter's sides.
    int top = 0, bottom = 1, right = 2, left = 3;
    if (c.turn == kUp) top = 3, bottom = 2, right = 0, left = 1;
    if (c.turn == kRight) top = 2, bottom = 3, right = 1, left = 0;
    EXPECT_NEAR(art.width() * mm, c.turn == kAsDrawn ? kArtWidth : kArtHeight, 0.1) << bytes;
    EXPECT_NEAR((outer.top - art.top) * mm, frame[top], 0.1) << bytes;
    EXPECT_NEAR((art.bottom - outer.bottom) * mm, frame[bottom], 0.1) << bytes;
    EXPECT_NEAR((outer.right - art.right) * mm, frame[right], 0.1) << bytes;
    EXPECT_NEAR((art.left - outer.left) * mm, frame[left], 0.1) << bytes;
    EXPECT_NEAR(outer.left * mm, margin[left], 0.1) << bytes;
    EXPECT_NEAR(outer.bottom * mm, margin[bottom], 0.1) << bytes;
  }
}

}  // namespace
