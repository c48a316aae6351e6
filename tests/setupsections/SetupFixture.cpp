/*
 * Runs the plug-in inside the test host and gives tests a way into its output dialog. Set-up loads
 * the resources, opens and selects a drawing and starts the plug-in; tear-down undoes this. Dialog
 * work passes through a handler on the host's modal call, on which the job helper builds to gather
 * plot files. The model helpers read the plug-in's globals through g, so they need a started
 * plug-in.
 */
#include "tests/setupsections/SetupFixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/progress.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/CommandLists.h"
#include "tests/support/SaveFiles.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;
using namespace korvhost;

void SetupDialog::SetUp() {
  reset();
  std::string error;
  ASSERT_TRUE(loadResources(KorvTestEnv::resourceDir(), &error)) << error;
  startPlugin();
}

// The document is open and selected before startup, and the notifications follow it. A failed
// ASSERT returns from this function alone; its caller carries on.
void SetupDialog::startPlugin() {
  useEntry(QVR_PluginMain);
  std::string error;
  ASSERT_TRUE(openDocument(drawing(), &error)) << error;
  selectAll();
  ASSERT_EQ(startup(), 0);
  fireNotification("AI Application Started Notifier");
  fireNotification("AI Document Opened Notifier");
  fireNotification("AI Art Selection Changed Notifier");
  ASSERT_NE(g->QVR_G_paletteDialog, nullptr);
}

void SetupDialog::stopPlugin() {
  ASSERT_EQ(shutdown(), 0);
  unloadModule();
  closeDocument();
}

std::string SetupDialog::drawing() const { return KORV_SOURCE_DIR "/examples/sample.svg"; }

// Also runs after a failed SetUp or a test that stopped the plug-in itself, hence the check of g.
// The result of shutdown is ignored so the remaining cleanup still happens.
void SetupDialog::TearDown() {
  setModalHandler(nullptr);
  korvcarbon::setPutFileHandler(nullptr);
  if (g) shutdown();
  unloadModule();
  closeDocument();
  progressReset();
  korvcarbon::reset();
  reset();
}

void SetupDialog::fillEmptyCommands() { ASSERT_TRUE(korvLoadFilledCommandLists(temp / "filled")); }

void SetupDialog::useModel(int32_t deviceID) {
  SPPluginRef plugin = pluginRef();
  ASSERT_TRUE(changePlotterModel(plugin, deviceID)) << "no model " << deviceID;
  QVR_loadSelection(plugin);
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
}

void SetupDialog::inDialog(const std::function<void(ADMDialogRef)>& body) {
  bool ran = false;
  setModalHandler([&](ADMDialogRef d) {
    // Setting ran before the body keeps a second opening of this dialog from running it again.
    if (ran || d->name != kQVR_GoDialogName) return;
    ran = true;
    dialog = d;
    body(d);
    if (!d->ended) clickItem(d, kQVR_GO_Cancel);
  });
  sADMDialog->Modal(pluginRef(), kQVR_GoDialogName, kQVR_GoDialogID, kADMModalDialogStyle, QVR_GO_DlgInitProc,
                    nullptr, 0);
  // The handler holds references to ran and body, so it must go before they do.
  setModalHandler(nullptr);
  dialog = nullptr;
  ASSERT_TRUE(ran);
}

std::vector<std::string> SetupDialog::fileJob(const std::function<void(ADMDialogRef)>& before) {
  const fs::path out = temp / ("job" + std::to_string(++jobs));
  korvSaveFilesInto(out);
  inDialog([&](ADMDialogRef d) {
    if (before) before(d);
    clickItem(d, kQVR_GO_File);
  });
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(out))
    if (e.is_regular_file() && e.path().extension() != ".plist" && e.path().extension() != ".xml") files.push_back(e.path());
  // Directory order is unspecified. Paths compare as text, so p10 sorts before p2.
  std::sort(files.begin(), files.end());
  std::vector<std::string> texts;
  for (const fs::path& p : files) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    // An empty or unreadable file still adds an empty text, keeping one entry per file found.
    s << in.rdbuf();
    texts.push_back(s.str());
  }
  return texts;
}

int SetupDialog::beeps() const {
  int n = 0;
  for (const auto& e : uiEvents()) n += e.kind == UiEvent::Beep;
  return n;
}

std::string modelGroupKey(int32_t device) {
  QVR_DefaultSetup block = g->QVR_G_defaultSetup;
  // Clears the media in the copy; the loaded block stays as it is.
  block.QVR_DEF_MediaX = block.QVR_DEF_MediaY = 0;
  std::string key(reinterpret_cast<const char*>(&block), sizeof block);
  key += "|" + std::to_string(g->KVL_DeviceSubGroupID) + "|";
  // The quirk digits must stay last, without a bar: every_control_test.cpp cuts them off at the
  // last one. A quirk numbered past the end of this range would not separate two models.
  for (int q = kQVR_QuirkNone + 1; q <= kQVR_QuirkStepSizes1And2; ++q)
    key += QVR_modelHasQuirk(device, static_cast<QVR_ModelQuirk>(q)) ? '1' : '0';
  return key;
}

std::vector<int> everyMakerGroup() {
  std::vector<int> makers;
  for (int i = 0; i < kQVR_MakerGroupCount; ++i) makers.push_back(i);
  return makers;
}

// GoogleTest wants letters, digits and underscores, so "A-B 2" becomes "A_B_2". Names must still
// differ afterwards.
std::string makerGroupTestName(const ::testing::TestParamInfo<int>& info) {
  std::string name = kQVR_MakerGroups[info.param].maker;
  for (char& c : name)
    if (!std::isalnum((unsigned char)c)) c = '_';
  return name;
}

std::vector<int> place(const ASRect& r) { return {r.top, r.left, r.bottom, r.right}; }
