// Copies lie on their panel: a job of as many copies as fit, and of one
// fewer, writes every copy, and none past the panel, for one model of the
// catalogue on each plotter axis (an axis no model has is set on another
// model), in both orientations, on one panel and on panels that tile the art
// along x or along y, without a margin and with the margin's highlight
// style, whose rows on some orientations put a margin step between copies.
// The panels are not square and hold a different number of copies along x
// than along y, so a row of copies laid along the wrong axis runs off them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/progress.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/e2e/HostScript.h"
#include "tests/e2e/JobReadBack.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

// The art: a rectangle of 150 x 110 mm.
constexpr double kArtWidth = 150, kArtHeight = 110;

struct Model {
  int device, axis, language;
};

// For each value the plotter axis takes, the first model of the catalogue on
// it whose plot files the tests read from the origin in a corner; an axis no
// model has is set on the first model chosen.
std::vector<Model> modelOfEachAxis(const fs::path& drawing) {
  std::map<int, Model> first;
  KorvHostScript s;
  s.drawing = drawing;
  s.setUp = [&] {
    for (const int32_t device : korvCatalogueModels()) {
      if (!changePlotterModel(korvhost::pluginRef(), device)) continue;
      const int language = QVR_PLT.KVL_PlEmul;
      const korvtest::Language* l = korvtest::languageOf(language);
      // Plotters whose origin is the panel's centre reach half of it each way.
      const bool centred = language == 17015 || language == 17016 || language == 17017 || language == 17029;
      if (l && l->syntax != korvtest::Syntax::None && !centred)
        first.emplace(QVR_PLT.KVL_Plotteraxis, Model{device, QVR_PLT.KVL_Plotteraxis, language});
    }
  };
  std::string message;
  korvPlayHostScript(s, &message);
  double lowest = 0, highest = 0;
  const QVR_PrefKey* key = QVR_findPrefKey("KVL_Plotteraxis");
  EXPECT_TRUE(key && QVR_prefKeyRange(*key, &lowest, &highest));
  EXPECT_FALSE(first.empty());
  std::vector<Model> models;
  for (int axis = (int)lowest; axis <= (int)highest && !first.empty(); ++axis) {
    const auto it = first.find(axis);
    Model m = it != first.end() ? it->second : first.begin()->second;
    m.axis = axis;
    models.push_back(m);
  }
  return models;
}

TEST(CopyLayout, EveryCopyThatFitsLiesOnThePanel) {
  KorvTempHome scratch{"korv-copies"};
  const fs::path drawing = scratch.temp / "art.svg";
  korvWriteRectangleDrawing(drawing, kArtWidth, kArtHeight);
  const std::vector<Model> models = modelOfEachAxis(drawing);
  EXPECT_EQ(models.size(), 4u);
  // Panels in millimetres: two that hold the art whole (the larger one holds
  // rows long enough that a margin step between their copies adds up to
  // more than the room a row leaves), and two that cut it into tiles along x
  // or along y, whatever the orientation, with room for copies along the
  // other axis.
  const struct {
    const char* name;
    double x, y;
  } panels[] = {{"one panel", 610, 420},
                {"a larger panel", 780, 620},
                {"tiles along x", 100, 520},
                {"tiles along y", 620, 80}};
  int n = 0;
  for (const Model& m : models)
    for (const int portrait : {0, 1})
      for (const auto& panel : panels)
        for (const KorvMarginCase& margin : kKorvMarginCases) {
          const std::string what = std::to_string(m.device) + " on axis " + std::to_string(m.axis) +
                                   (portrait ? " as drawn, " : " turned, ") + panel.name + ", " + margin.name;
          SCOPED_TRACE(what);
          const double mm = kQVR_PointsPerMillimetre;
          auto run = [&](int copies, std::string* said) {
            PlotJobOptions o;
            o.drawing = drawing.string();
            o.deviceID = m.device;
            o.settings = {"KVL_Plotteraxis=" + std::to_string(m.axis),
                          "KVL_OUTPORTR=" + std::to_string(portrait),
                          "KVL_PlXPAN=" + std::to_string(panel.x * mm),
                          "KVL_PlYPAN=" + std::to_string(panel.y * mm),
                          "KVL_PlRelMode=0",
                          "KVL_OUT_OVERLCBX=0",
                          "KVL_OUT_CADRECBX=0",
                          "KVL_OUT_COP=" + std::to_string(copies)};
            o.settings.insert(o.settings.end(), margin.settings.begin(), margin.settings.end());
            const fs::path out = scratch.temp / std::to_string(++n);
            o.outDir = out.string();
            o.resourceDir = KORV_RESOURCE_DIR;
            std::ostringstream so, se;
            EXPECT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
            korvhost::progressReset();
            if (said) *said = se.str();
            const KorvJobReadBack w = korvReadJobBack(out, {m.device, m.language});
            fs::remove_all(out);
            return w;
          };
          const KorvJobReadBack one = run(1, nullptr);
          ASSERT_GT(one.length, 0);
          // As many as fit: plotjob says how many that is.
          std::string said;
          const KorvJobReadBack all = run(99999, &said);
          const size_t at = said.find("but only ");
          ASSERT_NE(at, std::string::npos) << said;
          const int fit = std::atoi(said.c_str() + at + 9);
          // Tiles take copies only in some orientations; one panel always
          // takes several.
          if (panel.x > kArtWidth && panel.y > kArtWidth) {
            EXPECT_GE(fit, 3) << said;
          }
          for (const int copies : {fit, fit - 1}) {
            if (copies < 2) continue;
            const KorvJobReadBack w = copies == fit ? all : run(copies, nullptr);
            EXPECT_EQ(w.files, one.files) << copies << " copies";
            EXPECT_NEAR(w.length / one.length, copies, 0.01 * copies) << copies << " copies";
            // In millimetres, to a tenth.
            EXPECT_GE(w.least, 0) << copies << " copies";
            EXPECT_LE(w.mostX, panel.x + 0.1) << copies << " copies";
            EXPECT_LE(w.mostY, panel.y + 0.1) << copies << " copies";
          }
        }
}

}  // namespace
