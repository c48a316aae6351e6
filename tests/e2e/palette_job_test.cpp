// What the palette shows of a job against what the job writes: the panels
// it counts, the copies it lowers the count to, and the room its layout
// gives the copies that fit, against the plot files of the job run as
// plotjob runs it. For one model of each family of plotter languages, on
// each plotter axis, in both orientations, with and without a frame and the
// margin's highlight style (whose rows on some orientations put a margin
// step between copies), on one panel and on panels that cut the art along x
// or along y.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/progress.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/e2e/HostScript.h"
#include "tests/e2e/JobReadBack.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

// The art: a rectangle of 150 x 110 mm, 10 mm in from the page's corner.
constexpr double kArtWidth = 150, kArtHeight = 110;

// The first model of the catalogue that plots in each family of plotter
// languages, with its origin in a corner.
std::vector<KorvModelLanguage> modelOfEachFamily() {
  std::vector<KorvModelLanguage> models;
  std::vector<korvtest::Syntax> families;
  for (const KorvModelLanguage& m : korvModelsThatPlot()) {
    const korvtest::Language* l = korvtest::languageOf(m.language);
    // Plotters whose origin is the panel's centre reach half of it each way.
    const bool centred = m.language == 17015 || m.language == 17016 || m.language == 17017 || m.language == 17029;
    if (!l || l->syntax == korvtest::Syntax::None || centred) continue;
    if (std::find(families.begin(), families.end(), l->syntax) != families.end()) continue;
    families.push_back(l->syntax);
    models.push_back(m);
  }
  return models;
}

// What the palette shows: the panels in all and the copies, as its items
// read, and the room its layout gives the copies that fit, in millimetres
// along the plotter's x and y. The job's panels: along x and along y.
struct Shown {
  double panels = 0, copies = 0, usedX = 0, usedY = 0, panelsX = 0, panelsY = 0;
};

double itemNumber(int32_t id) {
  char text[256] = "";
  if (ADMItemRef item = QVR_paletteItem(g->QVR_G_paletteDialog, id)) sADMItem->GetText(item, text, sizeof text);
  return std::atof(text);
}

// The palette of a host whose user gave the settings, with its project and
// tile sections open.
Shown paletteOf(const fs::path& drawing, int device, std::vector<std::string> settings) {
  Shown s;
  KorvHostScript script;
  script.drawing = drawing;
  script.setUp = [&] {
    SPPluginRef plugin = korvhost::pluginRef();
    ASSERT_TRUE(changePlotterModel(plugin, device));
    settings.insert(settings.end(), {"KVL_PlProjSet=1", "KVL_PlHideTilSet=1"});
    std::string message;
    ASSERT_TRUE(applyPlotJobSettings(settings, &message)) << message;
    QVR_loadSelection(plugin);
    QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
    const customerOutputStruct& o = QVR_OUT;
    s.panels = itemNumber(kQVR_PLT_TilesTotal);
    s.copies = itemNumber(kQVR_PLT_CopiesField);
    s.panelsX = o.QVR_G_tileCountX;
    s.panelsY = o.QVR_G_tileCountY;
    // The work area's width lies along x in groups A and B, along y in C and D.
    const QVR_OrientationGroup group = QVR_orientationGroup();
    const bool widthAlongX = group == kQVR_GroupA || group == kQVR_GroupB;
    const QVRDoubleRect& u = o.QVR_DBL_USEDAREA;
    const double w = (u.right - u.left) / kQVR_PointsPerMillimetre, h = (u.top - u.bottom) / kQVR_PointsPerMillimetre;
    s.usedX = widthAlongX ? w : h;
    s.usedY = widthAlongX ? h : w;
  };
  std::string message;
  EXPECT_EQ(korvPlayHostScript(script, &message), 0) << message;
  return s;
}

KorvJobReadBack runJob(const fs::path& drawing, const KorvModelLanguage& m, const std::vector<std::string>& settings,
                       const fs::path& out) {
  PlotJobOptions o;
  o.drawing = drawing.string();
  o.deviceID = m.device;
  o.settings = settings;
  o.outDir = out.string();
  o.resourceDir = KORV_RESOURCE_DIR;
  std::ostringstream so, se;
  EXPECT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
  korvhost::progressReset();
  const KorvJobReadBack w = korvReadJobBack(out, m);
  fs::remove_all(out);
  return w;
}

TEST(PaletteAndJob, ThePaletteShowsWhatTheJobWrites) {
  KorvTempHome scratch{"korv-palette-job"};
  const fs::path drawing = scratch.temp / "art.svg";
  korvWriteRectangleDrawing(drawing, kArtWidth, kArtHeight);
  const std::vector<KorvModelLanguage> models = modelOfEachFamily();
  EXPECT_EQ(models.size(), 3u);
  // Panels in millimetres, not square, each holding a different number of
  // copies along x than along y.
  const struct {
    const char* name;
    double x, y;
  } panels[] = {{"one panel", 610, 420}, {"tiles along x", 100, 520}, {"tiles along y", 620, 80}};
  // Sides in points, each of its own width, so that a side taken for
  // another shows.
  const struct {
    const char* name;
    std::vector<std::string> settings;
  } frames[] = {
      {"no frame", {"KVL_OUT_CADRECBX=0"}},
      {"a frame", {"KVL_OUT_CADRECBX=1", "KVL_USE_RECT4CADCBX=1", "KVL_USE_HL4CADCBX=0", "KVL_OUT_FRA_L=3",
                   "KVL_OUT_FRA_R=6", "KVL_OUT_FRA_T=9", "KVL_OUT_FRA_B=12"}},
  };
  // The last copy's margin lies beyond its art, within the copies' room.
  constexpr double kWidestMargin = kKorvWidestMarginPoints / kQVR_PointsPerMillimetre;
  double lowest = 0, highest = 0;
  const QVR_PrefKey* axisKey = QVR_findPrefKey("KVL_Plotteraxis");
  ASSERT_TRUE(axisKey && QVR_prefKeyRange(*axisKey, &lowest, &highest));
  int n = 0;
  for (const KorvModelLanguage& m : models)
    for (int axis = (int)lowest; axis <= (int)highest; ++axis)
      for (const int portrait : {0, 1})
        for (const auto& panel : panels)
          for (const auto& frame : frames)
            for (const KorvMarginCase& margin : kKorvMarginCases) {
              SCOPED_TRACE(std::to_string(m.device) + " on axis " + std::to_string(axis) +
                           (portrait ? " as drawn, " : " turned, ") + panel.name + ", " + frame.name + ", " +
                           margin.name);
              const double mm = kQVR_PointsPerMillimetre;
              std::vector<std::string> settings = {"KVL_Plotteraxis=" + std::to_string(axis),
                                                   "KVL_OUTPORTR=" + std::to_string(portrait),
                                                   "KVL_PlXPAN=" + std::to_string(panel.x * mm),
                                                   "KVL_PlYPAN=" + std::to_string(panel.y * mm),
                                                   "KVL_PlRelMode=0",
                                                   "KVL_OUT_OVERLCBX=0"};
              settings.insert(settings.end(), frame.settings.begin(), frame.settings.end());
              settings.insert(settings.end(), margin.settings.begin(), margin.settings.end());
              std::vector<std::string> one = settings, all = settings;
              one.push_back("KVL_OUT_COP=1");
              all.push_back("KVL_OUT_COP=99999");
              // The palette lowers the copies asked for to what fits.
              const Shown shown = paletteOf(drawing, m.device, all);
              const KorvJobReadBack single = runJob(drawing, m, one, scratch.temp / std::to_string(++n));
              const KorvJobReadBack w = runJob(drawing, m, all, scratch.temp / std::to_string(++n));
              ASSERT_GT(single.length, 0);
              EXPECT_EQ(w.files, shown.panels);
              EXPECT_NEAR(w.length / single.length, shown.copies, 0.01 * shown.copies);
              EXPECT_GE(w.least, 0);
              EXPECT_LE(w.mostX, panel.x + 0.1);
              EXPECT_LE(w.mostY, panel.y + 0.1);
              // Along a side of one panel, the art reaches the end of the
              // copies' room but for the last copy's margin.
              if (shown.panelsX == 1) {
                EXPECT_LE(w.mostX, shown.usedX + 0.1);
                EXPECT_GE(w.mostX, shown.usedX - kWidestMargin - 0.1);
              }
              if (shown.panelsY == 1) {
                EXPECT_LE(w.mostY, shown.usedY + 0.1);
                EXPECT_GE(w.mostY, shown.usedY - kWidestMargin - 0.1);
              }
            }
}

}  // namespace
