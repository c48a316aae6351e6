/*
 * Runs the palette inside the emulated host: SetUp() loads the resources and sets the plug-in's
 * entry, start() opens the sample drawing and performs the start-up, and the helpers then click
 * items or reach into the plug-in's globals. A handler answers each job's put-file dialog and
 * notes the folder in lastJobFolder, where lastPlotFile() searches. Only start() sets `palette`,
 * so the helpers that look up items come after it.
 */
#include "tests/toolhead/ToolHeadFixture.h"

#include <cmath>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/prefs.h"
#include "platform/host/resources.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;
using namespace korvhost;

void ToolHeadPalette::SetUp() {
  fs::create_directories(temp / "home" / "share");
  fs::create_directories(outDir());
  reset();
  std::string error;
  ASSERT_TRUE(loadResources(KorvTestEnv::resourceDir(), &error)) << error;
  useEntry(QVR_PluginMain);
  korvcarbon::setPutFileHandler([this](const korvcarbon::PutFileRequest& request) {
    ++putFileAsked;
    // Runs before lastJobFolder changes, so the callback still sees the previous job's folder.
    if (duringJob) duringJob();
    korvcarbon::PutFileAnswer answer;
    answer.error = 0;
    answer.folder = outDir().string();
    // The count keeps jobs of one proposed name apart: "plot" becomes "plot-1", then "plot-2".
    answer.name = request.proposedName + "-" + std::to_string(putFileAsked);
    lastJobFolder = outDir() / answer.name;
    return answer;
  });
}

void ToolHeadPalette::TearDown() {
  // A test may end before start-up made the globals.
  if (g) shutdown();
  unloadModule();
  closeDocument();
  reset();
  // The handler captures this fixture, so it must not outlive it.
  korvcarbon::setPutFileHandler(nullptr);
  korvcarbon::reset();
}

void ToolHeadPalette::start(bool offered) {
  PrefValue on;
  on.type = PrefType::Boolean;
  on.boolean = offered;
  // Stored before startup(), so that the preference is there when the plug-in starts.
  prefsPut("QVR SummaCut R 60 3.0", "KVL_PlToolHeadOrigin", on);
  std::string error;
  ASSERT_TRUE(openDocument(std::string(KORV_SOURCE_DIR) + "/examples/sample.svg", &error)) << error;
  selectAll();
  ASSERT_EQ(startup(), 0);
  fireNotification("AI Application Started Notifier");
  fireNotification("AI Art Selection Changed Notifier");
  palette = g->QVR_G_paletteDialog;
  ASSERT_NE(palette, nullptr);
}

void ToolHeadPalette::press(std::initializer_list<ASInt32> ids) {
  for (ASInt32 id : ids) {
    if (id >= kQVR_TH_OffsetActivator && id <= kQVR_TH_PositionActivator && !shown(id)) continue;
    // A failure leaves only this helper: the remaining clicks are dropped, but the calling test
    // goes on.
    ASSERT_TRUE(shown(id)) << "item " << id;
    click(id);
  }
}

void ToolHeadPalette::orient(int32_t axis, uint8_t rotated) {
  QVR_PLT.KVL_Plotteraxis = axis;
  QVR_OUT.KVL_OUTPORTR = rotated;
  QVR_update_KorvelixPalette(palette, 0);
}

double& ToolHeadPalette::pointX(int sub) {
  customerOutputStruct& o = QVR_OUT;
  return sub == 0 ? o.QVR_G_originOffsetX : sub == 1 ? o.QVR_G_toolHeadParkingX : o.QVR_G_toolHeadPositionX;
}

double& ToolHeadPalette::pointY(int sub) {
  customerOutputStruct& o = QVR_OUT;
  return sub == 0 ? o.QVR_G_originOffsetY : sub == 1 ? o.QVR_G_toolHeadParkingY : o.QVR_G_toolHeadPositionY;
}

ASRect ToolHeadPalette::bounds(ASInt32 id) {
  ADMItemRef it = item(id);
  return it ? it->bounds : ASRect{-1, -1, -1, -1};
}

int ToolHeadPalette::heightAbove() {
  const int32_t* h = g->QVR_G_paletteLayout;
  // Entries 2 and 4 count only while their flag is set: heights 20, 30, 50, 10, 40 with only
  // KVL_PlHideTilSet on give 100.
  return h[0] + h[1] + (QVR_PLT.KVL_PlProjSet ? h[2] : 0) + h[3] + (QVR_PLT.KVL_PlHideTilSet ? h[4] : 0);
}

std::string ToolHeadPalette::lastPlotFile() {
  std::error_code ec;
  if (lastJobFolder.empty() || !fs::is_directory(lastJobFolder, ec)) return "";
  for (const auto& e : fs::recursive_directory_iterator(lastJobFolder))
    if (e.is_regular_file() && e.path().extension() == ".TXT") return e.path().string();
  return "";
}

bool korvLastTravel(const std::string& plotFile, long* x, long* y) {
  return korvLastTravelIn(korvReadFile(plotFile), x, y);
}

bool korvLastTravelIn(const std::string& text, long* x, long* y) {
  const korvtest::PlotReading r = korvtest::readPlotFile(text, korvtest::PlotDialect::HPGL);
  // Without a travel, `x` and `y` keep their old values.
  if (r.travels.empty()) return false;
  *x = std::lround(r.travels.back().x1);
  *y = std::lround(r.travels.back().y1);
  return true;
}
