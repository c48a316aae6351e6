// A plotter reads a job's plot files one after the other, and one job after
// another, as one stream: where the head stands and how it reads coordinates
// carry over from each panel to the next. These tests read a job's panels,
// and two jobs, as that one stream and check that every panel cuts the
// drawing's shape from where the panel before left the head, and that a job
// in absolute coordinates cuts the same after a job in relative ones as on
// a plotter just switched on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/progress.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRresume.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

const int kGenericModel = 20300;  // HPGL Generic

// A model in a language that writes relative moves when asked to.
struct Model {
  int device;
  int emulation;
  bool own;  // the model's own language, not one chosen for it
};

std::string nameOf(const Model& m) {
  return "model " + std::to_string(m.device) + " language " + std::to_string(m.emulation) +
         (m.own ? "" : " (chosen)");
}

// Every model of the catalogue whose own language is of the HP-GL family or
// DM/PL, writes relative moves and can plot, and each other such language
// on the HP-GL generic model: the panel ends differ by model as well as by
// language.
const std::vector<Model>& relativeModels() {
  static const std::vector<Model> models = [] {
    std::vector<Model> found;
    KorvTestEnv env;
    auto relative = [&](int device, int emulation) {
      korvChooseModel(env.plugin(), device, emulation);
      QVR_PLT.KVL_PlRelMode = 1;
      return QVR_coordinatesAreRelative() && QVR_languageCanPlot(env.plugin(), QVR_PLT.KVL_PlEmul) &&
             korvtest::dialectOfEmulation(QVR_PLT.KVL_PlEmul) != korvtest::PlotDialect::GPGL;
    };
    std::set<int> languages;
    for (const int32_t device : korvCatalogueModels()) {
      if (!relative(device, 0)) continue;
      found.push_back({device, QVR_PLT.KVL_PlEmul, true});
      languages.insert(QVR_PLT.KVL_PlEmul);
    }
    for (int emulation = kQVR_FirstEmulation; emulation <= kQVR_LastEmulation; ++emulation)
      if (!languages.count(emulation) && relative(kGenericModel, emulation))
        found.push_back({kGenericModel, emulation, false});
    return found;
  }();
  return models;
}

class RelativeHead : public ::testing::Test {
 protected:
  KorvTempHome scratch{"korv-relhead"};
  const KorvTempFolder& temp = scratch.temp;
  int jobs = 0;

  void TearDown() override {
    korvhost::progressReset();
    korvcarbon::reset();
  }

  // The plot files of one job of the sample drawing on `m`, in the order
  // written.
  std::vector<std::string> job(const Model& m, std::vector<std::string> settings) {
    const fs::path out = temp / ("job" + std::to_string(++jobs));
    PlotJobOptions o;
    o.drawing = KORV_SOURCE_DIR "/examples/sample.svg";
    o.deviceID = m.device;
    if (!m.own) o.emulationID = m.emulation;
    o.settings = std::move(settings);
    o.outDir = out.string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    EXPECT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
    std::vector<std::string> files;
    for (const std::string& path : korvLines(so.str())) files.push_back(korvReadFile(path));
    fs::remove_all(out);
    return files;
  }
};

std::string text(const korvtest::PlotMove& m) {
  std::ostringstream t;
  t << "(" << m.x0 << "," << m.y0 << ")-(" << m.x1 << "," << m.y1 << ")";
  return t.str();
}

std::vector<korvtest::PlotMove> cutsOf(const Model& m, const std::string& stream) {
  const korvtest::PlotReading r = korvtest::readPlotFile(stream, korvtest::dialectOfEmulation(m.emulation));
  EXPECT_TRUE(r.error.empty()) << r.error;
  return r.cuts;
}

// A job's plot files as the one stream the plotter reads.
std::string stream(const std::vector<std::string>& files) {
  std::string all;
  for (const std::string& f : files) all += f;
  return all;
}

// The job `second`, read on after the job `first` on the same plotter, cuts
// where it cuts alone.
void expectCutsAsAlone(const Model& m, const std::string& first, const std::string& second) {
  const std::vector<korvtest::PlotMove> alone = cutsOf(m, second);
  const size_t before = cutsOf(m, first).size();
  const std::vector<korvtest::PlotMove> cuts = cutsOf(m, first + second);
  ASSERT_EQ(cuts.size(), before + alone.size());
  for (size_t i = 0; i < alone.size(); ++i) {
    const korvtest::PlotMove &a = alone[i], &b = cuts[before + i];
    if (a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1) continue;
    ADD_FAILURE() << "cut " << i << ": " << text(b) << " after the job before, " << text(a) << " alone";
    break;
  }
}

// Two panels of one drawing, without a pause between them: the second, read
// on from where the first left the plotter, is the first moved as a whole.
TEST_F(RelativeHead, EachPanelCutsItsShapeFromWhereThePanelBeforeLeftTheHead) {
  ASSERT_FALSE(relativeModels().empty());
  for (const Model& m : relativeModels()) {
    SCOPED_TRACE(nameOf(m));
    [&] {
      // The drawing at a fifth of its size fits the least panel of the
      // catalogue: a panel and its copy, two files.
      const std::vector<std::string> panels = job(m, {"KVL_PlRelMode=1", "KVL_OUT_PAUSECBX=0", "KVL_OUT_PANCOP=2",
                                                      "KVL_PlHome=0", "KVL_PlFeeID=120", "KVL_OUT_SCAL=20"});
      ASSERT_EQ(panels.size(), 2u);
      const size_t n = cutsOf(m, panels[0]).size();
      const std::vector<korvtest::PlotMove> cuts = cutsOf(m, panels[0] + panels[1]);
      ASSERT_GT(n, 0u);
      ASSERT_EQ(cuts.size(), 2 * n);
      const double dx = cuts[n].x0 - cuts[0].x0, dy = cuts[n].y0 - cuts[0].y0;
      for (size_t i = 0; i < n; ++i) {
        const korvtest::PlotMove &a = cuts[i], &b = cuts[n + i];
        if (std::fabs(b.x0 - a.x0 - dx) < 0.5 && std::fabs(b.y0 - a.y0 - dy) < 0.5 &&
            std::fabs(b.x1 - a.x1 - dx) < 0.5 && std::fabs(b.y1 - a.y1 - dy) < 0.5)
          continue;
        ADD_FAILURE() << "cut " << i << " of the second panel: " << text(b) << ", the first panel's " << text(a)
                      << " moved by (" << dx << "," << dy << ")";
        break;
      }
    }();
  }
}

// A plotter whose origin lies at the panel's centre starts each panel with
// the head there. Every panel, copy and pass is then cut where it is cut
// from a corner origin, moved as a whole by that centre, whatever the end of
// each panel: a return home, a travel past the art or a feed of one panel.
// The panel is small enough for the art to reach past its centre, and its
// centre falls between whole units.
TEST_F(RelativeHead, ACentreOriginMovesEveryPanelAsTheCornerOriginDoes) {
  ASSERT_FALSE(relativeModels().empty());
  for (const Model& m : relativeModels()) {
    // A DM/PL panel ends with no move: the next starts where the last cut
    // left the head, not at a base of its own.
    if (korvtest::dialectOfEmulation(m.emulation) == korvtest::PlotDialect::DMPL) continue;
    for (const char* feed : {"KVL_PlFeeID=119", "KVL_PlFeeID=120", "KVL_PlFeeID=121"}) {
      SCOPED_TRACE(nameOf(m) + ", " + feed);
      [&] {
        auto cuts = [&](const char* axe) {
          return cutsOf(m, stream(job(m, {"KVL_PlRelMode=1", "KVL_OUT_PAUSECBX=0", "KVL_OUT_PANCOP=3", "KVL_OUT_STPS=2",
                                       "KVL_OUT_SCAL=20", "KVL_PlXPAN=61.3", "KVL_PlYPAN=51.3", feed, axe})));
        };
        const std::vector<korvtest::PlotMove> corner = cuts("KVL_PlAxe=0"), centre = cuts("KVL_PlAxe=1");
        ASSERT_FALSE(corner.empty());
        ASSERT_EQ(centre.size(), corner.size());
        const double dx = centre[0].x0 - corner[0].x0, dy = centre[0].y0 - corner[0].y0;
        for (size_t i = 0; i < corner.size(); ++i) {
          const korvtest::PlotMove &a = corner[i], &b = centre[i];
          if (b.x0 - a.x0 == dx && b.y0 - a.y0 == dy && b.x1 - a.x1 == dx && b.y1 - a.y1 == dy) continue;
          ADD_FAILURE() << "cut " << i << " of " << corner.size() << " from the centre: " << text(b)
                        << ", from the corner " << text(a) << " moved by (" << dx << "," << dy << ")";
          break;
        }
      }();
    }
  }
}

// A job in absolute coordinates after one in relative coordinates, on the
// same plotter, cuts where it cuts alone.
TEST_F(RelativeHead, AnAbsoluteJobAfterARelativeOneCutsAsItDoesAlone) {
  ASSERT_FALSE(relativeModels().empty());
  for (const Model& m : relativeModels()) {
    SCOPED_TRACE(nameOf(m));
    const std::string relative = stream(job(m, {"KVL_PlRelMode=1"}));
    expectCutsAsAlone(m, relative, stream(job(m, {"KVL_PlRelMode=0"})));
  }
}

// The languages whose set-up sends the head home once the tool is raised.
bool setupGoesHome(int emulation) {
  for (int e : {kQVR_EmulMutoh, kQVR_EmulGraphtecHPGL, kQVR_EmulAllenHPGL, kQVR_EmulSummaHPGL, kQVR_EmulOdyssey})
    if (e == emulation) return true;
  return false;
}

// Where the set-up sends the head home, a job in relative coordinates
// starts there, as one in absolute coordinates does, whatever place the
// job before left the head in.
TEST_F(RelativeHead, ARelativeJobStartsFromTheHomeItsSetUpGoesTo) {
  size_t checked = 0;
  for (const Model& m : relativeModels()) {
    if (!setupGoesHome(m.emulation)) continue;
    ++checked;
    SCOPED_TRACE(nameOf(m));
    const std::string before = stream(job(m, {"KVL_PlRelMode=1", "KVL_PlFeeID=120", "KVL_OUT_PAUSECBX=0"}));
    expectCutsAsAlone(m, before, stream(job(m, {"KVL_PlRelMode=1"})));
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
