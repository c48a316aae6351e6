// A plotter reads a job's plot files one after the other, and one job after
// another, as one stream: where the head stands and how it reads coordinates
// carry over from each panel to the next. These tests read a job's panels,
// and two jobs, as that one stream and check that every panel cuts the
// drawing's shape from where the panel before left the head, and that a job
// in absolute coordinates cuts the same after a job in relative ones as on
// a plotter just switched on.
#include <gtest/gtest.h>

#include <algorithm>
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

// One model for each language of relativeModels(): the first found.
std::vector<Model> oneModelPerLanguage() {
  std::vector<Model> picked;
  std::set<int> languages;
  for (const Model& m : relativeModels())
    if (languages.insert(m.emulation).second) picked.push_back(m);
  return picked;
}

// Each panel of a job in relative coordinates, read on from where the panel
// before left the plotter's mode and taking the head for the panel's origin,
// cuts what the same panel of the job in absolute coordinates cuts, and
// leaves the head where that one leaves it, on tiles, copies, frames, panel
// ranges, pauses, repeats, plotter axes and panel ends. With the origin at
// the panel's centre the relative panel is the absolute one moved as a
// whole.
TEST_F(RelativeHead, EveryPanelCutsWhereTheAbsoluteJobCutsIt) {
  // The drawing at its size on a panel that cuts it into 3 x 3 tiles, or
  // at a fifth of it on one panel.
  const std::vector<std::string> tiles = {"KVL_OUT_PAUSECBX=0", "KVL_PlXPAN=100", "KVL_PlYPAN=80"};
  const std::vector<std::string> small = {"KVL_OUT_PAUSECBX=0", "KVL_OUT_SCAL=20"};
  auto with = [](std::vector<std::string> base, std::initializer_list<const char*> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  const std::vector<std::vector<std::string>> rows = {
      with(tiles, {"KVL_PlFeeID=119", "KVL_OUT_OVERLCBX=1", "KVL_PLT_OVERL=7.3"}),
      with(tiles, {"KVL_PlFeeID=120", "KVL_OUT_CADRECBX=1"}),
      with(tiles, {"KVL_PlFeeID=121", "KVL_PlHome=1"}),
      with(tiles, {"KVL_OUT_FRPAN=5", "KVL_OUT_TOPAN=7", "KVL_OUT_CADRECBX=1"}),
      with(tiles, {"KVL_OUT_PAUSECBX=1", "KVL_OUT_PANCOP=2", "KVL_OUT_STPS=2"}),
      with(tiles, {"KVL_Plotteraxis=1", "KVL_OUT_CADRECBX=1"}),
      with(tiles, {"KVL_Plotteraxis=2", "KVL_OUTPORTR=1"}),
      with(tiles, {"KVL_Plotteraxis=3", "KVL_PlFeeID=119"}),
      with(tiles, {"KVL_PlAxe=1", "KVL_OUT_CADRECBX=1"}),
      with(tiles, {"KVL_PlAxe=1", "KVL_Plotteraxis=2", "KVL_PlFeeID=119", "KVL_OUT_OPTICBX=1"}),
      with(tiles, {"KVL_PlAxe=1", "KVL_Plotteraxis=1", "KVL_OUTPORTR=1", "KVL_OUT_FRPAN=2", "KVL_OUT_TOPAN=4"}),
      with(tiles, {"KVL_Plotteraxis=3", "KVL_OUT_OPTICBX=1", "KVL_OUT_PAUSECBX=1", "KVL_PlHome=1", "KVL_OUT_MIRCBX=1"}),
      with(small, {"KVL_OUT_COP=4", "KVL_OUT_MARGECBX=1", "KVL_OUT_CADRECBX=1", "KVL_OUTPORTR=1", "KVL_Plotteraxis=2"}),
      with(small, {"KVL_OUT_COP=4", "KVL_OUT_CADRECBX=1", "KVL_OUT_PANCOP=2"}),
      with(small, {"KVL_OUT_COP=3", "KVL_Plotteraxis=1", "KVL_OUTPORTR=1", "KVL_PlFeeID=119"}),
      with(small, {"KVL_OUT_COP=2", "KVL_PlAxe=1", "KVL_PlHome=1", "KVL_OUT_STPS=3"}),
  };
  const std::vector<Model> models = oneModelPerLanguage();
  ASSERT_FALSE(models.empty());
  for (const Model& m : models) {
    const korvtest::PlotDialect dialect = korvtest::dialectOfEmulation(m.emulation);
    for (const std::vector<std::string>& row : rows) {
      std::string settings;
      for (const std::string& s : row) settings += " " + s;
      SCOPED_TRACE(nameOf(m) + ":" + settings);
      [&] {
        const bool centre = std::find(row.begin(), row.end(), "KVL_PlAxe=1") != row.end();
        const std::vector<std::string> relative = job(m, with(row, {"KVL_PlRelMode=1"}));
        const std::vector<std::string> absolute = job(m, with(row, {"KVL_PlRelMode=0"}));
        ASSERT_EQ(relative.size(), absolute.size());
        ASSERT_GT(relative.size(), 0u);
        bool readAbsolute = true;  // as the panel before left the plotter
        for (size_t k = 0; k < relative.size(); ++k) {
          const korvtest::PlotReading r = korvtest::readPlotFile(relative[k], dialect, 0, 0, readAbsolute);
          const korvtest::PlotReading a = korvtest::readPlotFile(absolute[k], dialect);
          readAbsolute = r.absolute;
          ASSERT_TRUE(r.error.empty() && a.error.empty()) << r.error << a.error;
          ASSERT_EQ(r.cuts.size(), a.cuts.size()) << "panel " << k + 1;
          if (r.cuts.empty()) continue;
          const double dx = centre ? r.cuts[0].x0 - a.cuts[0].x0 : 0;
          const double dy = centre ? r.cuts[0].y0 - a.cuts[0].y0 : 0;
          for (size_t i = 0; i < r.cuts.size(); ++i) {
            const korvtest::PlotMove &p = r.cuts[i], &q = a.cuts[i];
            if (p.x0 - q.x0 == dx && p.y0 - q.y0 == dy && p.x1 - q.x1 == dx && p.y1 - q.y1 == dy) continue;
            ADD_FAILURE() << "panel " << k + 1 << " of " << relative.size() << ", cut " << i << ": " << text(p)
                          << " relative, " << text(q) << " absolute, moved by (" << dx << "," << dy << ")";
            return;
          }
          if (!centre && (r.x != a.x || r.y != a.y)) {
            ADD_FAILURE() << "panel " << k + 1 << " of " << relative.size() << " leaves the head at (" << r.x
                          << "," << r.y << ") relative, (" << a.x << "," << a.y << ") absolute";
            return;
          }
        }
      }();
    }
  }
}

}  // namespace
