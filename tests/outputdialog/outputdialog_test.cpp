// The output dialog through the host, as a user meets it after pressing Send:
// its items, places and texts for models of several makers with the
// sections open and closed, the rule that enables OK, the panel range of a
// tiled job, the number fields, the refreshes, the icons and check boxes,
// and what OK, the file button and Cancel do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/picture.h"
#include "platform/host/prefs.h"
#include "platform/host/progress.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/CommandLists.h"
#include "tests/support/FakeBundle.h"
#include "tests/support/SaveFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;
using namespace korvhost;

namespace {

const char* const kGlobals = "QVR Korvelix 3.0 Globals";
const double kMM = kQVR_PointsPerMillimetre;

// Models of several makers, by device ID.
enum {
  kSummaCutR60 = 20411,   // family 20609, DM/PL, tangential knife
  kAristoLiberty = 20259, // family 20612: heads, four tools and tool numbers
  kAristomat = 20254,     // family 20613: tool presets
  kWildTA10 = 20242,      // family 20617: two heads, return home
  kWildTA400 = 20083,     // family 20620: tools on the second line
  kZundL80 = 20533,       // family 20624: the head chooses the tools
  kZundP = 20088,         // family 20623, likewise
  kMimaki = 20332,        // family 20625
  kHPGL = 20300,          // family 20626: no expert section
  kAllen = 20320,         // family 20627: foil cut
  kGencia = 20687,        // family 20629: plain plot files only
};

// The series row that holds a model.
int seriesOf(int device) {
  for (int r = 0; r < kQVR_SeriesRowCount; ++r)
    if (kQVR_SeriesRows[r].firstDevice <= device && device <= kQVR_SeriesRows[r].lastDevice)
      return kQVR_SeriesRows[r].row;
  return -1;
}

// A drawing of straight lines only: 100 + 40 point squares and a triangle.
const char* const kSmallDrawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <rect x="20" y="20" width="100" height="100" fill="none" stroke="black"/>
  <rect x="50" y="50" width="40" height="40" fill="none" stroke="black"/>
  <path d="M160 40 L260 40 L210 160 Z" fill="none" stroke="black"/>
</svg>
)";

class OutputDialog : public ::testing::Test {
 public:
  // The scriptable device bundle is the user's; jobs spool into a Documents
  // folder of the test's own and save files into its own folder.
  KorvBundleFolders folders;
  KorvTempFolder temp{"korv-output"};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", (temp / "Documents").string()};
  const fs::path out = temp / "out";

  void SetUp() override {
    fs::create_directories(temp / "Documents");
    fs::create_directories(out);
    folders.installFoundation(folders.userFolder);
    korvfake::reset();
    korvfake::answerAlways(kQVR_ServiceSerialList, kQVR_ErrNoSerialPort);
    reset();
    std::string error;
    ASSERT_TRUE(loadResources(KORV_RESOURCE_DIR, &error)) << error;
    useEntry(QVR_PluginMain);
    korvSaveFilesInto(out);
  }
  void TearDown() override {
    setModalHandler(nullptr);
    if (g) shutdown();
    unloadModule();
    closeDocument();
    reset();
    progressReset();
    korvcarbon::reset();
  }

  // Start-up with `device` chosen before (as a saved choice), a drawing open
  // and selected, and the notifications a running host sends.
  void start(int device, const char* svg = kSmallDrawing) {
    PrefValue v;
    v.type = PrefType::Integer;
    v.integer = seriesOf(device);
    prefsPut(kGlobals, "KVL_DeviceSubGroupID", v);
    v.integer = device;
    prefsPut(kGlobals, "KVL_DeviceID", v);
    std::string error;
    ASSERT_TRUE(openDocumentFromText(svg, "drawing.svg", &error)) << error;
    selectAll();
    ASSERT_EQ(startup(), 0);
    ASSERT_EQ(g->KVL_DeviceID, device);
    fireNotification("AI Application Started Notifier");
    fireNotification("AI Document Opened Notifier");
    fireNotification("AI Art Selection Changed Notifier");
    palette = g->QVR_G_paletteDialog;
    ASSERT_NE(palette, nullptr);
  }

  // Presses Send; `body` plays the user in the output dialog. A dialog the
  // body leaves open is cancelled; other dialogs get the host's answer.
  void send(const std::function<void(ADMDialogRef)>& body) {
    bool seen = false;
    setModalHandler([&](ADMDialogRef d) {
      if (seen || d->name != "QVR Go Dialog") return;
      seen = true;
      dialog = d;
      body(d);
      if (!d->ended) clickItem(d, kQVR_GO_Cancel);
    });
    clickItem(palette, kQVR_PLT_Send);
    setModalHandler(nullptr);
    ASSERT_TRUE(seen) << "Send opened no output dialog";
  }

  ADMItemRef item(ASInt32 id) { return findItem(dialog, id); }
  bool has(ASInt32 id) { return item(id) != nullptr; }
  bool shown(ASInt32 id) { return item(id) && item(id)->visible; }
  bool enabled(ASInt32 id) { return item(id) && item(id)->enabled; }
  bool checked(ASInt32 id) { return item(id) && item(id)->checked; }
  std::string text(ASInt32 id) { return shownText(item(id)); }
  std::vector<int> bounds(ASInt32 id) {
    ADMItemRef it = item(id);
    if (!it) return {};
    return {it->bounds.top, it->bounds.left, it->bounds.bottom, it->bounds.right};
  }
  int beeps() {
    int n = 0;
    for (const auto& e : uiEvents()) n += e.kind == UiEvent::Beep;
    return n;
  }
  // Types keys into a field and confirms the entry with Tab, without the
  // Return, which presses OK here.
  void keys(ASInt32 id, const std::string& text) {
    typeKeys(dialog, id, text);
    pressKey(dialog, id, 9);
  }

  // An item of a setup section, made as the section makes it, so that the
  // dialog's trackers and refreshes can be seen at work on it.
  ADMItemRef make(ASInt32 id, ASInt32 type, ASErr (*init)(ADMItemRef) = nullptr) {
    ASRect r;
    r.top = 400;
    r.left = 4;
    r.bottom = 416;
    r.right = 100;
    return createItem(dialog, id, type, &r, init, nullptr);
  }
  static ASErr numberField(ADMItemRef field) {
    QVR_GO_installNumberField(field);
    return kNoErr;
  }
  static ASErr checkBox(ADMItemRef box) {
    sADMItem->SetTrackProc(box, QVR_GO_CheckBoxTrackProc);
    sADMItem->SetNotifyProc(box, goCheckBoxesButtonProc);
    return kNoErr;
  }
  static ASErr radio(ADMItemRef r) {
    sADMItem->SetTrackProc(r, QVR_GO_radiobuttonTrackProc);
    return kNoErr;
  }

  ADMDialogRef palette = nullptr;
  ADMDialogRef dialog = nullptr;
};

struct Place {
  ASInt32 id;
  int top, left, bottom, right;
};

void expectPlaces(OutputDialog& t, const std::vector<Place>& places) {
  for (const Place& p : places) {
    EXPECT_EQ(t.bounds(p.id), (std::vector<int>{p.top, p.left, p.bottom, p.right})) << "item " << p.id;
    EXPECT_TRUE(t.shown(p.id)) << "item " << p.id;
  }
}

// ---- The dialog's items ----

struct ModelCase {
  const char* name;
  int device;
  std::vector<Place> jobAndSession;  // both sections open
  int height;                         // both open
  std::vector<ASInt32> absent;        // never there with both open
  std::vector<std::pair<ASInt32, std::string>> texts;
  bool expertSetup = true;  // the model has the expert-setup section
};

class ModelDialogs : public OutputDialog, public ::testing::WithParamInterface<ModelCase> {};

// The frame, the button column and the title rows are the same for every
// model; the job section's family popup and tool row and the session's
// after-plot column are the model's. The setup sections are closed: only
// their title rows stand below the session, 26 high each.
TEST_P(ModelDialogs, ItemsPlacesAndTextsWithSectionsOpenAndClosed) {
  const ModelCase& c = GetParam();
  start(c.device);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_GOHideMore = 1;
  send([&](ADMDialogRef d) {
    EXPECT_EQ(d->resourceID, kQVR_GoDialogID);
    EXPECT_EQ(d->width, 370);
    EXPECT_EQ(d->height, c.height);
    expectPlaces(*this, {{kQVR_GO_PlotterTitle, 4, 4, 18, 44},
                         {kQVR_GO_PlotterName, 4, 48, 18, 274},
                         {kQVR_GO_TopLine, 22, 4, 22, 274},
                         {kQVR_GO_SecondLine, 26, 4, 26, 274},
                         {kQVR_GO_JobTriangle, 30, 4, 46, 18},
                         {kQVR_GO_JobTitle, 30, 22, 46, 172},
                         {kQVR_GO_Cancel, 30, 286, 46, 366}});
    if (c.device == kGencia) {
      // Plain plot files: the file button stands first, alone with Cancel.
      expectPlaces(*this, {{kQVR_GO_File, 4, 286, 20, 366}});
      EXPECT_FALSE(has(kQVR_GO_OK));
      EXPECT_FALSE(has(kQVR_GO_ButtonLine));
      EXPECT_EQ(d->defaultItem, kQVR_GO_File);
    } else {
      expectPlaces(
          *this,
          {{kQVR_GO_OK, 4, 286, 20, 366}, {kQVR_GO_ButtonLine, 50, 286, 50, 366}, {kQVR_GO_File, 54, 286, 70, 366}});
    }
    expectPlaces(*this, c.jobAndSession);
    for (ASInt32 id : c.absent) EXPECT_FALSE(shown(id)) << "item " << id;
    EXPECT_EQ(text(kQVR_GO_PlotterName), g->QVR_G_plotterName);
    for (const auto& [id, want] : c.texts) EXPECT_EQ(text(id), want) << "item " << id;

    // Both sections closed: the title rows and the buttons stay.
    clickItem(d, kQVR_GO_SessionTriangle);
    clickItem(d, kQVR_GO_JobTriangle);
    EXPECT_EQ(QVR_PLT.KVL_GOHideJob, 0);
    EXPECT_EQ(QVR_PLT.KVL_GOHideMore, 0);
    EXPECT_EQ(d->height, 30 + 18 + 26 + 26 + (c.expertSetup ? 26 : 0));
    expectPlaces(*this, {{kQVR_GO_SessionLine, 52, 4, 52, 274},
                         {kQVR_GO_SessionTriangle, 56, 4, 72, 18},
                         {kQVR_GO_SessionTitle, 56, 20, 72, 160}});
    expectPlaces(*this, {{kQVR_GO_PlotterSetupLine, 76, 4, 76, 366},
                         {kQVR_GO_PlotterSetupTriangle, 80, 4, 96, 18},
                         {kQVR_GO_PlotterSetupTitle, 80, 19, 96, 144}});
    if (c.expertSetup)
      expectPlaces(*this, {{kQVR_GO_ExpertLine, 102, 4, 102, 366},
                           {kQVR_GO_ExpertTriangle, 106, 4, 122, 18},
                           {kQVR_GO_ExpertTitle, 106, 19, 122, 84}});
    else
      for (ASInt32 id : {kQVR_GO_ExpertLine, kQVR_GO_ExpertTriangle, kQVR_GO_ExpertTitle})
        EXPECT_FALSE(has(id)) << "item " << id;
    for (ASInt32 id :
         {kQVR_GO_CopiesTitle, kQVR_GO_ToolLabel, kQVR_GO_ToolPen, kQVR_GO_ToolKnife, kQVR_GO_CopiesField,
          kQVR_GO_PanelCopiesField, kQVR_GO_RepeatsField, kQVR_GO_BeforeTitle, kQVR_GO_Optimise, kQVR_GO_Pause,
          kQVR_GO_QualityPopup, kQVR_GO_FamilyPopup, kQVR_GO_ToolIDPopup, kQVR_GO_Tangential})
      EXPECT_FALSE(has(id)) << "item " << id;
    // Opened again: the same places.
    clickItem(d, kQVR_GO_JobTriangle);
    clickItem(d, kQVR_GO_SessionTriangle);
    EXPECT_EQ(d->height, c.height);
    expectPlaces(*this, c.jobAndSession);
  });
}

// The job section starts at 48; the copies column ends at 132 (word 3 = 88);
// the tool row starts 4 below the copies title (or the family popup) and
// right of the copy count (right edge 117). The session's title row follows
// at 136, its body at 162.
const std::vector<Place> kCopies = {
    {kQVR_GO_CopiesTitle, 50, 4, 66, 54},        {kQVR_GO_CopiesIcon, 70, 4, 86, 20},
    {kQVR_GO_CopiesField, 68, 24, 88, 69},       {kQVR_GO_CopiesSlash, 71, 70, 88, 80},
    {kQVR_GO_MaxCopies, 71, 82, 88, 117},        {kQVR_GO_PanelCopiesIcon, 92, 4, 108, 20},
    {kQVR_GO_PanelCopiesField, 90, 24, 110, 69}, {kQVR_GO_RepeatsIcon, 114, 4, 130, 20},
    {kQVR_GO_RepeatsField, 112, 24, 132, 69}};
// The session section of a job section of 88 pixels; `dy` more for a taller
// one.
std::vector<Place> sessionTop(int dy = 0) {
  std::vector<Place> p = {{kQVR_GO_SessionLine, 140, 4, 140, 366},    {kQVR_GO_SessionTriangle, 144, 4, 160, 18},
                          {kQVR_GO_SessionTitle, 144, 20, 160, 160},  {kQVR_GO_BeforeTitle, 162, 4, 178, 124},
                          {kQVR_GO_Optimise, 180, 8, 196, 135},       {kQVR_GO_Mirror, 198, 8, 214, 135},
                          {kQVR_GO_AfterTitle, 162, 135, 178, 270},   {kQVR_GO_QualityTitle, 162, 278, 178, 358},
                          {kQVR_GO_QualityPopup, 178, 278, 200, 358}, {kQVR_GO_Pause, 180, 135, 196, 270}};
  for (Place& x : p) x.top += dy, x.bottom += dy;
  return p;
}

std::vector<Place> join(std::initializer_list<std::vector<Place>> parts) {
  std::vector<Place> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Makers, ModelDialogs,
    ::testing::Values(
        // Summa: pen and knife, the tangential knife on the second line, the
        // feed-type radios; the hard clip can be read.
        ModelCase{"summa",
                  kSummaCutR60,
                  join({kCopies,
                        sessionTop(),
                        {{kQVR_GO_ToolLabel, 70, 121, 86, 188},
                         {kQVR_GO_ToolPen, 70, 192, 86, 208},
                         {kQVR_GO_ToolKnife, 70, 212, 86, 228},
                         {kQVR_GO_Tangential, 88, 196, 104, 336},
                         {kQVR_GO_ReadHardClip, 216, 8, 232, 135},
                         {kQVR_GO_FeedTitle, 198, 135, 214, 270},
                         {kQVR_GO_FeedOneInFromAxis, 216, 139, 234, 339},
                         {kQVR_GO_FeedPastCopies, 236, 139, 254, 339},
                         {kQVR_GO_FeedHome, 256, 139, 274, 339}}}),
                  // The session's line under its greyed feed radios: DM/PL
                  // has no command for the feed.
                  30 + 18 + 88 + 26 + 116 + 18 + 26 + 26,
                  {kQVR_GO_FamilyPopupTitle, kQVR_GO_FamilyPopup, kQVR_GO_ToolIDLabel, kQVR_GO_ToolIDPopup,
                   kQVR_GO_ToolMilling, kQVR_GO_ToolInkPen, kQVR_GO_ReturnHome, kQVR_GO_FoilCut, kQVR_GO_FeedNone},
                  {{kQVR_GO_OK, "OK"},
                   {kQVR_GO_Cancel, "Cancel"},
                   {kQVR_GO_File, "Save as file"},
                   {kQVR_GO_CopiesTitle, "Copies"},
                   {kQVR_GO_ToolLabel, "Tool"},
                   {kQVR_GO_CopiesSlash, "/"},
                   {kQVR_GO_Tangential, "Tangential knife"},
                   {kQVR_GO_JobTitle, "Job"},
                   {kQVR_GO_SessionTitle, "Session"},
                   {kQVR_GO_QualityPopup, "Normal"},
                   {kQVR_GO_FeedTitle, "Then the head goes"}}},
        // Aristo Liberty: the head popup, four tools and the tool number.
        ModelCase{"liberty",
                  kAristoLiberty,
                  join({kCopies,
                        sessionTop(),
                        {{kQVR_GO_FamilyPopupTitle, 50, 121, 66, 221},
                         {kQVR_GO_FamilyPopup, 68, 121, 90, 274},
                         {kQVR_GO_ToolLabel, 112, 121, 128, 188},
                         {kQVR_GO_ToolPen, 112, 192, 128, 208},
                         {kQVR_GO_ToolKnife, 112, 212, 128, 228},
                         {kQVR_GO_ToolIDLabel, 112, 270, 128, 290},
                         {kQVR_GO_ToolIDPopup, 112, 290, 128, 340},
                         {kQVR_GO_ReadHardClip, 216, 8, 232, 135}}}),
                  30 + 18 + 88 + 26 + 116 + 26 + 26,
                  {kQVR_GO_Tangential, kQVR_GO_ReturnHome},
                  {{kQVR_GO_FamilyPopupTitle, "Head"}, {kQVR_GO_FamilyPopup, "Head 1"}, {kQVR_GO_ToolIDLabel, "No."}}},
        // Wild TA400: the tools on the second line, return home without the
        // sheet feeder, the foil cut below it, greyed (its language has no
        // command for it) with the line that says so.
        ModelCase{"wild",
                  kWildTA400,
                  join({kCopies,
                        sessionTop(8),
                        {{kQVR_GO_FamilyPopupTitle, 50, 121, 66, 188},
                         {kQVR_GO_FamilyPopup, 68, 121, 84, 274},
                         {kQVR_GO_ToolLabel, 106, 121, 122, 188},
                         {kQVR_GO_ToolPen, 124, 121, 140, 137},
                         {kQVR_GO_ToolKnife, 124, 141, 140, 157},
                         {kQVR_GO_ToolIDLabel, 124, 159, 140, 179},
                         {kQVR_GO_ToolIDPopup, 124, 179, 140, 229},
                         {kQVR_GO_ReturnHome, 206, 135, 222, 270},
                         {kQVR_GO_FoilCut, 224, 135, 240, 270},
                         {kQVR_GO_SessionNote, 242, 18, 258, 366}}}),
                  30 + 18 + 96 + 26 + 74 + 18 + 26 + 26,
                  {kQVR_GO_FeedTitle, kQVR_GO_FeedOneInFromAxis, kQVR_GO_Tangential},
                  {{kQVR_GO_ReturnHome, "Return home"},
                   {kQVR_GO_FoilCut, "Cut the foil off"},
                   {kQVR_GO_SessionNote, "Greyed rows: this plotter language has no command for them."}}},
        // HP-GL: pen and knife, no family popup, no tool numbers, and the
        // hard clip is not offered.
        ModelCase{"hpgl",
                  kHPGL,
                  join({kCopies,
                        sessionTop(),
                        {{kQVR_GO_ToolLabel, 70, 121, 86, 188},
                         {kQVR_GO_ToolPen, 70, 192, 86, 208},
                         {kQVR_GO_ToolKnife, 70, 212, 86, 228}}}),
                  30 + 18 + 88 + 26 + 116 + 26,
                  {kQVR_GO_FamilyPopupTitle, kQVR_GO_FamilyPopup, kQVR_GO_ToolIDLabel, kQVR_GO_ToolIDPopup,
                   kQVR_GO_Tangential, kQVR_GO_ReadHardClip},
                  {},
                  false},
        // Gencia: plain plot files, no after-plot column beyond the pause.
        ModelCase{"gencia",
                  kGencia,
                  join({kCopies,
                        sessionTop(),
                        {{kQVR_GO_ToolLabel, 70, 121, 86, 188},
                         {kQVR_GO_ToolPen, 70, 192, 86, 208},
                         {kQVR_GO_ToolKnife, 70, 212, 86, 228}}}),
                  30 + 18 + 88 + 26 + 74 + 26 + 26,
                  {kQVR_GO_OK, kQVR_GO_ButtonLine, kQVR_GO_ReturnHome, kQVR_GO_FeedTitle, kQVR_GO_FeedOneInFromAxis,
                   kQVR_GO_FoilCut},
                  {{kQVR_GO_File, "Save as file"}}}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

// ---- OK, its rule and the buttons ----

struct OkCase {
  const char* what;
  int32_t method;
  int usbDevices;     // -1: the USB list fails
  int32_t usbSlot;    // chosen before
  const char* port;   // serial port name
  bool okEnabled;
  int32_t slotAfter;
  ASInt32 defaultItem;
};

// OK is enabled when a USB device is chosen or a serial port named; never for
// Centronics or file output. A slot beyond the devices found falls back to the
// first, and with none found there is none to choose.
TEST_F(OutputDialog, OkRuleByMethodPortsAndDevices) {
  const OkCase cases[] = {
      {"USB, slot 2 of 2", kQVR_OutputUSB, 2, 2, "", true, 2, kQVR_GO_OK},
      {"USB, slot 3 of 2", kQVR_OutputUSB, 2, 3, "", true, 1, kQVR_GO_OK},
      {"USB, no device found", kQVR_OutputUSB, 0, 2, "", false, 0, kQVR_GO_File},
      {"USB, the list fails", kQVR_OutputUSB, -1, 1, "", false, 0, kQVR_GO_File},
      {"serial, no port", kQVR_OutputSerial, 0, 0, "", false, 0, kQVR_GO_File},
      {"serial, a port", kQVR_OutputSerial, 0, 0, "ttyS0", true, 0, kQVR_GO_OK},
      {"Centronics", kQVR_OutputCentronics, 0, 0, "ttyS0", false, 0, kQVR_GO_OK},
      {"file output", kQVR_OutputFile, 0, 0, "ttyS0", false, 0, kQVR_GO_OK},
  };
  start(kSummaCutR60);
  for (const OkCase& c : cases) {
    SCOPED_TRACE(c.what);
    korvfake::reset();
    if (c.usbDevices > 0) {
      korvfake::listDevice(0x099f, 0x0100);
      korvfake::deviceCount(c.usbDevices);
    }
    if (c.usbDevices < 0) korvfake::answer(kQVR_ServiceUSBList, kQVR_ErrNoUSBDevice);
    g->QVR_Answer.QVR_portCount = 0;
    QVR_SER.SER_OSX_OUTPUT_METHOD = c.method;
    QVR_SER.QVR_USBPORT = c.usbSlot;
    std::snprintf(QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName, "%s", c.port);
    const int beepsBefore = beeps();
    send([&](ADMDialogRef d) {
      EXPECT_EQ(enabled(kQVR_GO_OK), c.okEnabled);
      EXPECT_TRUE(enabled(kQVR_GO_Cancel));
      EXPECT_TRUE(enabled(kQVR_GO_File));
      EXPECT_EQ(QVR_SER.QVR_USBPORT, c.slotAfter);
      EXPECT_EQ(d->defaultItem, c.defaultItem);
      EXPECT_EQ(d->cancelItem, kQVR_GO_Cancel);
    });
    EXPECT_EQ(beeps() > beepsBefore, c.usbDevices < 0) << "a failed list beeps";
  }
}

// What each button does: OK sends to the device or writes files by the
// method, the file button always writes files, Cancel runs no job; no button
// can be pressed while the job runs, and the palette is refreshed after.
TEST_F(OutputDialog, OkFileButtonAndCancelDoWhatTheySay) {
  const struct {
    const char* what;
    ASInt32 button;
    int32_t method;
    const char* port;
    bool job;
    size_t sends, files;
    ASInt32 result;
  } cases[] = {
      {"OK to a serial port", kQVR_GO_OK, kQVR_OutputSerial, "ttyS0", true, 1, 0, kQVR_GO_File},
      {"OK with the file method", kQVR_GO_OK, kQVR_OutputFile, "", false, 0, 0, kQVR_GO_Cancel},
      {"the file button with a port", kQVR_GO_File, kQVR_OutputSerial, "ttyS0", true, 0, 1, kQVR_GO_File},
      {"the file button without one", kQVR_GO_File, kQVR_OutputUSB, "", true, 0, 1, kQVR_GO_File},
      {"Cancel", kQVR_GO_Cancel, kQVR_OutputSerial, "ttyS0", false, 0, 0, kQVR_GO_Cancel},
  };
  start(kSummaCutR60);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    korvfake::reset();
    fs::remove_all(out);
    fs::create_directories(out);
    QVR_SER.SER_OSX_OUTPUT_METHOD = c.method;
    std::snprintf(QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName, "%s", c.port);
    // The buttons as the job sees them, at its first progress test.
    std::vector<bool> duringJob;
    setCancelHook([&](long) {
      if (duringJob.empty()) duringJob = {enabled(kQVR_GO_OK), enabled(kQVR_GO_Cancel), enabled(kQVR_GO_File)};
      return false;
    });
    const long paletteDrawn = palette->invalidations;
    send([&](ADMDialogRef) { clickItem(dialog, c.button); });
    setCancelHook(nullptr);
    EXPECT_EQ(dialog->modalResult, c.result);
    EXPECT_EQ(!duringJob.empty(), c.job);
    if (c.job) {
      EXPECT_EQ(duringJob, (std::vector<bool>{false, false, false}));
      // Enabled again once the job is done, OK by its rule.
      EXPECT_EQ(enabled(kQVR_GO_OK), c.method == kQVR_OutputSerial);
      EXPECT_TRUE(enabled(kQVR_GO_Cancel) && enabled(kQVR_GO_File));
      EXPECT_FALSE(QVR_GO_jobFailed());
    }
    EXPECT_EQ(korvfake::sends().size(), c.sends);
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(out)) files += e.path().extension() == ".TXT";
    EXPECT_EQ(files, c.files);
    if (c.job || c.button == kQVR_GO_Cancel) {
      EXPECT_GT(palette->invalidations, paletteDrawn) << "the palette is refreshed";
    }
  }
}

// A job that is cancelled still ends the dialog, clears the abort flag and
// gives the buttons back.
TEST_F(OutputDialog, ACancelledJobEndsTheDialogAndClearsTheAbortFlag) {
  start(kSummaCutR60);
  cancelAtTest(1);
  send([&](ADMDialogRef) { clickItem(dialog, kQVR_GO_File); });
  EXPECT_TRUE(dialog->ended);
  EXPECT_TRUE(QVR_GO_jobFailed());
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  EXPECT_TRUE(enabled(kQVR_GO_Cancel) && enabled(kQVR_GO_File));
}

// What the buttons report is the job of this opening: one that runs none
// has no failed job.
TEST_F(OutputDialog, AnOpeningThatRunsNoJobReportsNoFailedJob) {
  start(kSummaCutR60);
  cancelAtTest(1);
  send([&](ADMDialogRef) { clickItem(dialog, 3); });
  ASSERT_TRUE(QVR_GO_jobFailed());
  send([&](ADMDialogRef) { clickItem(dialog, 2); });
  EXPECT_FALSE(QVR_GO_jobFailed());
}

// Return in a field presses the default button, Escape presses Cancel; a
// disabled OK is never pressed, by Return or by anyone else.
TEST_F(OutputDialog, ReturnAndEscapeInAField) {
  start(kSummaCutR60);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_SER.SER_OSX_OUTPUT_METHOD = kQVR_OutputSerial;
  QVR_SER.KVL_SOX_bsdName[0] = 0;
  const int beepsBefore = beeps();
  send([&](ADMDialogRef d) {
    ASSERT_FALSE(enabled(kQVR_GO_OK));
    pressKey(d, kQVR_GO_CopiesField, 13);
    EXPECT_FALSE(d->ended) << "Return does not press a disabled OK";
    notifyItem(item(kQVR_GO_OK), "ADM User Changed Notifier");
    EXPECT_FALSE(d->ended);
    pressKey(d, kQVR_GO_CopiesField, 27);
    EXPECT_TRUE(d->ended);
    EXPECT_EQ(d->modalResult, kQVR_GO_Cancel);
  });
  EXPECT_GE(beeps(), beepsBefore + 2);
  EXPECT_TRUE(korvfake::sends().empty());

  std::snprintf(QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName, "ttyS0");
  send([&](ADMDialogRef d) { pressKey(d, kQVR_GO_CopiesField, 13); });
  EXPECT_EQ(dialog->modalResult, kQVR_GO_File);
  EXPECT_EQ(korvfake::sends().size(), 1u) << "Return pressed OK";
}

// Its language cannot plot yet: the job that Return starts stops with the
// message that names it.
TEST_F(OutputDialog, ReturnInAFieldOfAPlainPlotFileModelPressesTheFileButton) {
  start(kGencia);
  QVR_PLT.KVL_GOHideJob = 1;
  const size_t shownBefore = uiEvents().size();
  send([&](ADMDialogRef d) { pressKey(d, kQVR_GO_PanelCopiesField, 13); });
  EXPECT_EQ(dialog->modalResult, kQVR_GO_File);
  EXPECT_TRUE(QVR_GO_jobFailed());
  std::string told;
  for (size_t k = shownBefore; k < uiEvents().size(); ++k) told += uiEvents()[k].text;
  EXPECT_NE(told.find("uses the plotter language 17038"), std::string::npos) << told;
}

// A model whose language cannot plot: the dialog says why as it opens,
// before any button is pressed.
TEST_F(OutputDialog, OpeningForAModelThatCannotPlotSaysWhy) {
  start(kGencia);
  const size_t shownBefore = uiEvents().size();
  std::string told;
  send([&](ADMDialogRef) {
    for (size_t k = shownBefore; k < uiEvents().size(); ++k) told += uiEvents()[k].text;
  });
  EXPECT_NE(told.find("uses the plotter language 17038"), std::string::npos) << told;
}

// Without a document there is nothing to plot: a message, and Cancel to go.
TEST_F(OutputDialog, WithoutADocumentTheDialogSaysSoAndCanBeLeft) {
  start(kSummaCutR60);
  closeDocument();
  setModalHandler([&](ADMDialogRef d) {
    dialog = d;
    EXPECT_TRUE(shown(kQVR_GO_NoDocument));
    EXPECT_NE(text(kQVR_GO_NoDocument), "");
    EXPECT_TRUE(enabled(kQVR_GO_Cancel));
    EXPECT_FALSE(enabled(kQVR_GO_OK));
    EXPECT_FALSE(enabled(kQVR_GO_File));
    EXPECT_EQ(d->defaultItem, kQVR_GO_Cancel);
    EXPECT_FALSE(has(kQVR_GO_CopiesTitle));
    EXPECT_GE(d->height, bounds(kQVR_GO_File)[2]);
    clickItem(d, kQVR_GO_Cancel);
  });
  runModal("QVR Go Dialog", kQVR_GoDialogID, 7, QVR_GO_DlgInitProc, nullptr, pluginRef());
  setModalHandler(nullptr);
  EXPECT_EQ(dialog->modalResult, kQVR_GO_Cancel);
}

// Every opening gives back what it took: suites, the access reference to the
// plug-in and the application context; the placement is kept.
TEST_F(OutputDialog, OpeningsLeaveNothingHeldAndKeepThePlacement) {
  start(kSummaCutR60);
  const int suites = outstandingAcquisitions(), access = pluginAccessHeld(), contexts = appContextDepth();
  for (int k = 0; k < 3; ++k) {
    send([&](ADMDialogRef d) {
      EXPECT_EQ(d->position.h, k ? 140 : 100);
      EXPECT_EQ(d->position.v, k ? 120 : 100);
      d->position = {140, 120};
    });
    EXPECT_EQ(outstandingAcquisitions(), suites);
    EXPECT_EQ(pluginAccessHeld(), access);
    EXPECT_EQ(appContextDepth(), contexts);
  }
  PrefValue v;
  ASSERT_TRUE(prefsGet(kGlobals, "kQVR_Go_sizeStr", PrefType::Point, &v));
  EXPECT_EQ(v.point.v, 120 + dialog->height);
  EXPECT_EQ(v.point.h, 140 + 370);
  ASSERT_TRUE(prefsGet(kGlobals, "kQVR_Go_LocationStr", PrefType::Point, &v));
  EXPECT_EQ(v.point.v, 120);
  EXPECT_EQ(v.point.h, 140);
}

// ---- Saved settings ----

// A saved number past the model's limit is held at the limit, as the
// pressure field holds one typed (FC21xx: FS15, not the model's FS14), and
// the host says so once, at start-up.
TEST_F(OutputDialog, ASavedNumberPastTheModelsLimitIsHeldThereAndToldOnce) {
  PrefValue v;
  v.type = PrefType::Real;
  v.real = 16;
  prefsPut("QVR Graphtec FC21xx 47 3.0", "KVL_PlPres", v);
  start(20120);
  EXPECT_EQ(QVR_PLT.KVL_PlPres, 15);
  fireNotification("AI Art Selection Changed Notifier");
  std::vector<std::string> alerts;
  for (const auto& e : uiEvents())
    if (e.kind == UiEvent::Alert) alerts.push_back(e.text);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0],
            "Some saved settings of Graphtec FC21xx 47 were not taken as they were saved: Pressure 16 lies outside "
            "1..15, so 15 is used.");
}

// ---- The panel range ----

class PanelRange : public OutputDialog {
 public:
  // Panels of 200 by 100 points: the drawing takes two by two.
  void startTiled(int device = kSummaCutR60) {
    start(device);
    QVR_PLT.KVL_PlXPAN = 200;
    QVR_PLT.KVL_PlYPAN = 100;
    QVR_PLT.KVL_Plotteraxis = 0;
    QVR_PLT.KVL_GOHideJob = 1;
    fireNotification("AI Art Selection Changed Notifier");
    ASSERT_EQ(QVR_OUT.KVL_OUT_MAXTOP, 4);
  }
};

// A job of more than one panel gets the panel-range row 8 below the tool row;
// all panels is the choice until the user picks a range, and the range
// fields keep to 1..panel count and first <= last.
TEST_F(PanelRange, TheRowAppearsForSeveralPanelsAndItsFieldsKeepTheRange) {
  startTiled();
  send([&](ADMDialogRef d) {
    // The tool row of this model ends with the tangential knife at 104.
    expectPlaces(*this, {{kQVR_GO_PanelTitle, 112, 121, 128, 188},
                         {kQVR_GO_AllPanels, 112, 188, 128, 288},
                         {kQVR_GO_PanelRange, 130, 188, 148, 228},
                         {kQVR_GO_PanelFrom, 128, 233, 148, 263},
                         {kQVR_GO_PanelToLabel, 131, 264, 147, 294},
                         {kQVR_GO_PanelTo, 129, 295, 149, 325},
                         {kQVR_GO_PanelFlowIcon, 131, 341, 147, 357}});
    EXPECT_EQ(g->QVR_G_goLayout[2], 149 + 4 - 48);
    EXPECT_EQ(text(kQVR_GO_PanelTitle), "Panels");
    EXPECT_TRUE(checked(kQVR_GO_AllPanels));
    EXPECT_FALSE(checked(kQVR_GO_PanelRange));
    EXPECT_FALSE(enabled(kQVR_GO_PanelFrom));
    EXPECT_FALSE(enabled(kQVR_GO_PanelTo));
    EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 4);

    clickItem(d, kQVR_GO_PanelRange);
    EXPECT_EQ(QVR_OUT.KVL_OUT_PANAL, 0);
    EXPECT_EQ(QVR_OUT.QVR_G_goEditItem, kQVR_GO_PanelFrom);
    EXPECT_TRUE(enabled(kQVR_GO_PanelFrom) && enabled(kQVR_GO_PanelTo));
    EXPECT_EQ(text(kQVR_GO_PanelFrom), "1");
    EXPECT_EQ(text(kQVR_GO_PanelTo), "4");
    const struct {
      ASInt32 field;
      const char* typed;
      double from, to;
      const char* shows;
    } steps[] = {
        {kQVR_GO_PanelTo, "9", 1, 4, "4"},    // beyond the panel count: the count
        {kQVR_GO_PanelTo, "0", 1, 4, "4"},    // refused
        {kQVR_GO_PanelFrom, "3", 3, 4, "3"},
        {kQVR_GO_PanelTo, "2", 3, 3, "3"},    // below the first panel: the first panel
        {kQVR_GO_PanelFrom, "4", 3, 3, "3"},  // beyond the last panel: the last panel
    };
    for (const auto& st : steps) {
      SCOPED_TRACE(st.typed);
      keys(st.field, st.typed);
      EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, st.from);
      EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, st.to);
      EXPECT_EQ(text(st.field), st.shows);
    }
    clickItem(d, kQVR_GO_PanelFlowIcon);  // the panel-flow icon: every panel again
    EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, 1);
    EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 4);
    clickItem(d, kQVR_GO_AllPanels);
    EXPECT_EQ(QVR_OUT.KVL_OUT_PANAL, 1);
    EXPECT_EQ(QVR_OUT.QVR_G_goEditItem, kQVR_GO_CopiesField);
    EXPECT_FALSE(enabled(kQVR_GO_PanelFrom));
  });
}

// All panels are all panels, whether the job section is open or not, and
// whatever range an earlier job left.
TEST_F(PanelRange, AllPanelsAreWrittenWithTheJobSectionClosed) {
  startTiled();
  QVR_PLT.KVL_GOHideJob = 0;
  QVR_OUT.KVL_OUT_FRPAN = QVR_OUT.KVL_OUT_TOPAN = 1;
  send([&](ADMDialogRef d) {
    EXPECT_FALSE(has(kQVR_GO_AllPanels));
    clickItem(d, kQVR_GO_File);
  });
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(out / "QVR_drawing.svg"))
    if (e.path().extension() == ".TXT") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"QVR_drawing.svg_X0_Y0.TXT", "QVR_drawing.svg_X0_Y1.TXT",
                                             "QVR_drawing.svg_X1_Y0.TXT", "QVR_drawing.svg_X1_Y1.TXT"}));
}

// One panel: no range row, and the range radios and fields are left alone.
TEST_F(PanelRange, OnePanelHasNoRangeRow) {
  start(kSummaCutR60);
  QVR_PLT.KVL_GOHideJob = 1;
  ASSERT_EQ(QVR_OUT.KVL_OUT_MAXTOP, 1);
  send([&](ADMDialogRef) {
    for (ASInt32 id : {kQVR_GO_PanelTitle, kQVR_GO_AllPanels, kQVR_GO_PanelRange, kQVR_GO_PanelFrom,
                       kQVR_GO_PanelToLabel, kQVR_GO_PanelTo, kQVR_GO_PanelFlowIcon})
      EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(g->QVR_G_goLayout[2], 88);
  });
}

// A range names panels of the grid it was chosen on. When the grid changes
// under it (here the panel size) it becomes all panels, and the dialog
// shows it; a refresh that keeps the grid keeps the range.
TEST_F(PanelRange, ARangeBecomesAllPanelsWhenTheGridChanges) {
  startTiled();
  send([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_PanelRange);
    keys(kQVR_GO_PanelFrom, "2");
    keys(kQVR_GO_PanelTo, "3");
  });
  fireNotification("AI Art Selection Changed Notifier");
  EXPECT_EQ(QVR_OUT.KVL_OUT_PANAL, 0);
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, 2);
  EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 3);

  QVR_PLT.KVL_PlXPAN = 100;
  fireNotification("AI Art Selection Changed Notifier");
  ASSERT_EQ(QVR_OUT.KVL_OUT_MAXTOP, 6);
  EXPECT_EQ(QVR_OUT.KVL_OUT_PANAL, 1);
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, 1);
  EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 6);
  send([&](ADMDialogRef) {
    EXPECT_TRUE(checked(kQVR_GO_AllPanels));
    EXPECT_FALSE(checked(kQVR_GO_PanelRange));
    EXPECT_FALSE(enabled(kQVR_GO_PanelFrom));
    EXPECT_FALSE(enabled(kQVR_GO_PanelTo));
  });
}

// A range names panels of the grid's shape, not only of its count: 2..2 of
// a 1 x 2 grid, turned by the rotation icon to 2 x 1 (still two panels),
// would name other art; it becomes all panels, and the dialog shows it.
TEST_F(PanelRange, ARangeBecomesAllPanelsWhenTheGridTurns) {
  start(kSummaCutR60);
  QVR_PLT.KVL_PlXPAN = QVR_PLT.KVL_PlYPAN = 200;  // the drawing lies 140 x 240 points on this plotter
  QVR_PLT.KVL_Plotteraxis = 0;
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_OUT.KVL_OUTPORTR = 0;
  fireNotification("AI Art Selection Changed Notifier");
  ASSERT_EQ(QVR_OUT.QVR_G_tileCountX, 1);
  ASSERT_EQ(QVR_OUT.QVR_G_tileCountY, 2);
  send([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_PanelRange);
    keys(kQVR_GO_PanelFrom, "2");
    keys(kQVR_GO_PanelTo, "2");
  });
  ASSERT_EQ(QVR_OUT.KVL_OUT_FRPAN, 2);
  ASSERT_EQ(QVR_OUT.KVL_OUT_PANAL, 0);

  clickItem(palette, kQVR_PLT_ProjectTriangle);
  clickItem(palette, kQVR_PLT_RotateOn);
  ASSERT_EQ(QVR_OUT.KVL_OUTPORTR, 1);
  ASSERT_EQ(QVR_OUT.QVR_G_tileCountX, 2);
  ASSERT_EQ(QVR_OUT.QVR_G_tileCountY, 1);
  EXPECT_EQ(QVR_OUT.KVL_OUT_PANAL, 1);
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, 1);
  EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 2);
  send([&](ADMDialogRef) {
    EXPECT_TRUE(checked(kQVR_GO_AllPanels));
    EXPECT_FALSE(enabled(kQVR_GO_PanelFrom));
  });
}

// A saved range is the range of the grid saved with it: shown as it was on a
// grid of that count and shape, as all panels on another (a range 4..5 of 5
// saved, the job of 4 panels; 3..4 of 4 x 1, the job of 2 x 2). A range
// saved without its grid's shape is known by its count.
class SavedRange : public PanelRange {
 public:
  // Starts with the range `saved` - 1 .. `saved` of `saved` panels saved
  // (in `columns` x `rows`, 0 x 0 for none), on the panel that cuts the
  // drawing in four.
  void startWithSavedRange(double saved, double columns = 0, double rows = 0) {
    const char* const prefix = "QVR SummaCut R 60 3.0";
    PrefValue v;
    v.type = PrefType::Real;
    std::vector<std::pair<const char*, double>> keys = {
        {"KVL_PlXPAN", 200},     {"KVL_PlYPAN", 100},      {"KVL_OUT_FRPAN", saved - 1},
        {"KVL_OUT_TOPAN", saved}, {"KVL_OUT_MAXTOP", saved}};
    if (columns) keys.insert(keys.end(), {{"KVL_OUT_TILESX", columns}, {"KVL_OUT_TILESY", rows}});
    for (const auto& [key, value] : keys) {
      v.real = value;
      prefsPut(prefix, key, v);
    }
    v.type = PrefType::Integer;
    v.integer = 0;
    prefsPut(prefix, "KVL_Plotteraxis", v);
    v.type = PrefType::Boolean;
    v.boolean = false;
    prefsPut(prefix, "KVL_OUT_PANAL", v);
    start(kSummaCutR60);
    QVR_PLT.KVL_GOHideJob = 1;
    ASSERT_EQ(QVR_OUT.KVL_OUT_MAXTOP, 4);
  }
  void expectAllPanels() {
    send([&](ADMDialogRef) {
      EXPECT_TRUE(checked(kQVR_GO_AllPanels));
      EXPECT_FALSE(enabled(kQVR_GO_PanelFrom));
      EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, 1);
      EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 4);
    });
  }
};

TEST_F(SavedRange, OfTheJobsGridShowsAsSaved) {
  startWithSavedRange(4);
  send([&](ADMDialogRef) {
    EXPECT_TRUE(checked(kQVR_GO_PanelRange));
    EXPECT_EQ(text(kQVR_GO_PanelFrom), "3");
    EXPECT_EQ(text(kQVR_GO_PanelTo), "4");
  });
}

TEST_F(SavedRange, OfTheJobsGridAndShapeShowsAsSaved) {
  startWithSavedRange(4, 2, 2);
  send([&](ADMDialogRef) {
    EXPECT_TRUE(checked(kQVR_GO_PanelRange));
    EXPECT_EQ(text(kQVR_GO_PanelFrom), "3");
  });
}

TEST_F(SavedRange, OfAnotherGridShowsAsAllPanels) {
  startWithSavedRange(5);
  expectAllPanels();
}

TEST_F(SavedRange, OfAnotherShapeShowsAsAllPanels) {
  startWithSavedRange(4, 4, 1);
  expectAllPanels();
}

// ---- Number fields ----

struct FieldCase {
  ASInt32 field;
  int32_t unit;       // display unit
  const char* typed;  // keys
  double stored;
  bool beeps;
};

// The setting a number field of these tests stores into.
double settingOf(ASInt32 field) {
  switch (field) {
    case kQVR_GO_CopiesField: return QVR_OUT.KVL_OUT_COP;
    case kQVR_GO_PanelCopiesField: return QVR_OUT.KVL_OUT_PANCOP;
    case kQVR_GO_RepeatsField: return QVR_OUT.KVL_OUT_STPS;
    case kQVR_GO_UpSpeedField: return QVR_PLT.KVL_PlUpVel;
    case kQVR_GO_DownSpeedField: return QVR_PLT.KVL_PlDownVel;
    case kQVR_GO_LiftSpeedField: return QVR_PLT.KVL_PlZAxUpVel;
    case kQVR_GO_LowerSpeedField: return QVR_PLT.KVL_PlZAxDownVel;
    case kQVR_GO_PortWaitAfterField: return QVR_PLT.KVL_PlZAftPoDel;
    case kQVR_GO_LineTypeField: return QVR_PLT.KVL_PlZLTyp;
    default: return NAN;
  }
}

// Each field stores what the user typed, as the field shows it: whole
// numbers (halves away from zero); speeds and Z values in a unit of inches
// are held metric (x 2.541); counts keep their bounds.
TEST_F(OutputDialog, NumberFieldsStoreWhatIsTyped) {
  const FieldCase cases[] = {
      {kQVR_GO_DownSpeedField, 3, "1.5", 2, false},
      {kQVR_GO_DownSpeedField, 3, "1.49", 1, false},
      // Inches per second held in the whole centimetres the plotter is sent.
      {kQVR_GO_DownSpeedField, 1, "1.5", 4, false},
      {kQVR_GO_DownSpeedField, 0, "1,4", 4, false},
      {kQVR_GO_DownSpeedField, 4, "2", 2, false},
      {kQVR_GO_DownSpeedField, 2, "2", 5, false},
      {kQVR_GO_UpSpeedField, 5, "3", 3, false},
      {kQVR_GO_PanelCopiesField, 1, "3", 3, false},
      {kQVR_GO_PanelCopiesField, 3, "998", 998, false},
      {kQVR_GO_PanelCopiesField, 3, "99999", 1, true},
      {kQVR_GO_RepeatsField, 3, "99999", 99999, false},
      {kQVR_GO_RepeatsField, 3, "0", 1, true},
      {kQVR_GO_CopiesField, 3, "5", 5, false},
      {kQVR_GO_CopiesField, 3, "6", 6, true},
      {kQVR_GO_CopiesField, 3, "0", 1, true},
      {kQVR_GO_LineTypeField, 3, "12", 8, true},
      {kQVR_GO_LineTypeField, 3, "7", 7, false},
      {kQVR_GO_LiftSpeedField, 1, "2", 5, false},
      {kQVR_GO_LowerSpeedField, 3, "2", 2, false},
      {kQVR_GO_PortWaitAfterField, 3, "15", 15, false},
  };
  start(kZundL80);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  for (QVR_Triplet* t : {&d.QVR_DEF_PlDownVel, &d.QVR_DEF_PlUpVel, &d.QVR_DEF_PlZAxUpVel, &d.QVR_DEF_PlZAxDownVel})
    *t = {1, 0.5, 50};
  // Both speeds the user's own: neither follows the other.
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.field << " unit " << c.unit << " typed " << c.typed);
    g->KVL_UnitID = c.unit;
    QVR_OUT.KVL_OUT_COP = QVR_OUT.KVL_OUT_PANCOP = QVR_OUT.KVL_OUT_STPS = 1;
    // Three by two copies fit the media.
    QVR_OUT.KVL_OUT_KPCOPIES = 0;
    QVR_OUT.QVR_G_userCopiesX = 3;
    QVR_OUT.QVR_G_userCopiesY = 2;
    send([&](ADMDialogRef) {
      if (!has(c.field)) make(c.field, kADMTextEditType, numberField);
      const int before = beeps();
      keys(c.field, c.typed);
      EXPECT_NEAR(settingOf(c.field), c.stored, 1e-9);
      EXPECT_EQ(beeps() > before, c.beeps);
    });
  }
}

// The model's printed range ends, typed into a speed field: each end is
// taken without a beep (the Houston DMP's 3 x 2.541 is held as
// 7.622999999999999 and printed 7.623), one step beyond is clamped with a
// beep; the setting is held on the whole inches per second its language
// sends, and the field shows it so (a typed text that reads as the setting
// stays). The acceleration's slider stores what its field shows too: the
// GBC's steps of 0.7 G.
TEST_F(OutputDialog, FieldsTakeThePrintedEndsOfTheirModel) {
  enum { kSpeed, kAccelerationSlider };
  const struct {
    int device, unit, field;
    const char* typed;
    bool beeps;
    double stored;
    const char* shows;
  } cases[] = {
      {20030, 3, kSpeed, "7.623", false, 3 * 2.541, "7.623"},  // 8 would pass the maximum
      {20030, 3, kSpeed, "7.624", true, 3 * 2.541, "7.62"},
      {20030, 3, kSpeed, "2.541", false, 2.541, "2.541"},
      {20030, 3, kSpeed, "2.54", true, 2.541, "2.54"},  // the minimum
      {20030, 1, kSpeed, "3", false, 3 * 2.541, "3"},
      {20030, 1, kSpeed, "1", false, 2.541, "1"},
      {20030, 1, kSpeed, "3.01", true, 3 * 2.541, "3"},
      {20075, 3, kSpeed, "114.3", false, 114, "114"},  // Anagraph HP-GL
      {20075, 3, kSpeed, "114.4", true, 114, "114"},
      // GBC: 7..42 tenths, in the steps of 0.7 G it is sent in.
      {20690, 3, kAccelerationSlider, "25", false, 28, "2.8"},
      {20690, 3, kAccelerationSlider, "7", false, 7, "0.7"},
      {20690, 3, kAccelerationSlider, "42", false, 42, "4.2"},  // the model's own default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.device << " unit " << c.unit << " typed " << c.typed);
    start(c.device);
    QVR_PLT.KVL_PlHideSet = 1;
    QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
    QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = QVR_PLT.KVL_PlChAccel = 1;
    QVR_PLT.KVL_PlDownVel = 5.082;
    QVR_PLT.KVL_PlDownAcc = 20;
    const ASInt32 field = c.field == kSpeed ? kQVR_GO_DownSpeedField : kQVR_GO_AccelerationField;
    const double& setting = c.field == kSpeed ? QVR_PLT.KVL_PlDownVel : QVR_PLT.KVL_PlDownAcc;
    send([&](ADMDialogRef d) {
      g->KVL_UnitID = c.unit;
      ASSERT_TRUE(enabled(field));
      const int before = beeps();
      if (c.field == kSpeed) keys(field, c.typed);
      else dragSlider(d, kQVR_GO_AccelerationSlider, std::strtod(c.typed, nullptr));
      EXPECT_EQ(beeps() > before, c.beeps);
      EXPECT_DOUBLE_EQ(setting, c.stored);
      EXPECT_EQ(text(field), c.shows);
    });
    ASSERT_EQ(shutdown(), 0);
    unloadModule();
    closeDocument();
    useEntry(QVR_PluginMain);
  }
}

// Only what the user types is stored: a click, a Tab, an arrow or a refused
// key in a field that shows a rounded number leave the setting as it is.
TEST_F(OutputDialog, ClicksAndKeysThatEditNothingStoreNothing) {
  start(kSummaCutR60);
  g->KVL_UnitID = kQVR_UnitInch;  // 30 shows as 11: DM/PL sends whole inches per second
  QVR_PLT.KVL_PlDownVel = 30;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  send([&](ADMDialogRef d) {
    make(kQVR_GO_DownSpeedField, kADMTextEditType, numberField);
    QVR_update_GO_DIALOG(d);
    EXPECT_EQ(text(kQVR_GO_DownSpeedField), "11");
    clickItem(d, kQVR_GO_DownSpeedField);
    for (int key : {9, 28, 29, (int)'x', 32}) pressKey(d, kQVR_GO_DownSpeedField, (ASUInt16)key);
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, 30) << "not 11 x 2.541";
    EXPECT_EQ(text(kQVR_GO_DownSpeedField), "11");
    keys(kQVR_GO_DownSpeedField, "12");
    EXPECT_NEAR(QVR_PLT.KVL_PlDownVel, 12 * 2.541, 1e-9);
  });
}

// Typing a number keeps its text while it is typed: "1." and then "1.5",
// not "1" and then "15"; once confirmed, the field shows the whole number
// stored.
TEST_F(OutputDialog, ADecimalPointStaysWhileTheNumberIsTyped) {
  start(kSummaCutR60);
  QVR_PLT.KVL_PlEmul = kQVR_EmulSummaHPGL;  // whole centimetres per second
  g->KVL_UnitID = kQVR_UnitMillimetre;
  g->QVR_G_defaultSetup.QVR_DEF_PlDownVel = {1, 0.5, 50};
  QVR_PLT.KVL_PlDownVel = 1;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  send([&](ADMDialogRef d) {
    make(kQVR_GO_DownSpeedField, kADMTextEditType, numberField);
    QVR_update_GO_DIALOG(d);
    keys(kQVR_GO_DownSpeedField, "1.");
    EXPECT_EQ(text(kQVR_GO_DownSpeedField), "1.");
    pressKey(d, kQVR_GO_DownSpeedField, '5');
    EXPECT_EQ(text(kQVR_GO_DownSpeedField), "1.5");
    pressKey(d, kQVR_GO_DownSpeedField, 9);
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, 2);
    EXPECT_EQ(text(kQVR_GO_DownSpeedField), "2");
    pressKey(d, kQVR_GO_DownSpeedField, 8);  // deleting is typing too
    keys(kQVR_GO_DownSpeedField, "1");
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, 1);
  });
}

// The depth increment keeps to its own range and never passes the material
// depth; the down position stops at the depth. Both are held in the whole
// millimetres the plotter is sent, in any session: a depth between two
// (saved from inches) holds them at the one below it, which the field
// shows in the session's unit.
TEST_F(OutputDialog, ZFieldsKeepToTheirRangeAndTheDepth) {
  start(kZundL80);
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  d.QVR_DEF_PlDepIncr = {1, 1, 5};
  const double inch = 2.541;  // millimetres per tenth of an inch shown
  const struct {
    double depth;
    ASInt32 field;
    const char* typed;
    double stored;
    const char* shows;
    int unit = 3;  // millimetre
  } cases[] = {
      {20, kQVR_GO_DepthStepField, "3", 3, "3"},
      {20, kQVR_GO_DepthStepField, "9", 5, "5"},  // the range's maximum
      {2, kQVR_GO_DepthStepField, "3", 2, "2"},
      {0, kQVR_GO_DepthStepField, "3", 1, "1"},  // the depth, but never below the range
      {1.5 * inch, kQVR_GO_DepthStepField, "9", 3, "3"},  // 4 would pass the depth
      {1.5 * inch, kQVR_GO_DepthStepField, "3.9", 3, "3"},
      {20, kQVR_GO_ZDownField, "25", 20, "20"},
      {20, kQVR_GO_ZDownField, "7", 7, "7"},
      {3 * inch, kQVR_GO_ZDownField, "25", 7, "7"},  // 3 tenths saved: 8 would pass it
      {3 * inch, kQVR_GO_ZDownField, "7.6", 7, "7"},
      {3 * inch, kQVR_GO_ZDownField, "3", 7, "2.75", 1},  // 3 tenths of an inch: 8 mm would pass it
      {8, kQVR_GO_ZDownField, "3", 8, "3.15", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " depth " << c.depth << " unit " << c.unit << " typed " << c.typed);
    g->KVL_UnitID = c.unit;
    QVR_PLT.KVL_PlMatDep = c.depth;
    QVR_PLT.KVL_PlDepIncr = QVR_PLT.KVL_PlZAxDown = 1;
    send([&](ADMDialogRef) {
      make(c.field, kADMTextEditType, numberField);
      keys(c.field, c.typed);
      EXPECT_EQ(text(c.field), c.shows);
    });
    EXPECT_NEAR(c.field == kQVR_GO_DepthStepField ? QVR_PLT.KVL_PlDepIncr : QVR_PLT.KVL_PlZAxDown, c.stored, 1e-6);
  }
}

// The copies: the icon toggles between one copy and every copy that fits;
// with nothing selected there is still one copy, never none; in red-line
// mode the copies cannot be changed.
TEST_F(OutputDialog, CopiesIconAndFieldKeepAtLeastOneCopy) {
  start(kSummaCutR60);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_OUT.KVL_OUT_KPCOPIES = 0;
  QVR_OUT.QVR_G_userCopiesX = 3;
  QVR_OUT.QVR_G_userCopiesY = 2;
  QVR_OUT.QVR_G_userCopies = 6;
  send([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_CopiesIcon);
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 6);
    EXPECT_EQ(text(kQVR_GO_CopiesField), "6");
    clickItem(d, kQVR_GO_CopiesIcon);
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1);
  });

  deselectAll();
  fireNotification("AI Art Selection Changed Notifier");
  QVR_OUT.QVR_G_userCopiesX = QVR_OUT.QVR_G_userCopiesY = QVR_OUT.QVR_G_userCopies = 0;
  setModalHandler([&](ADMDialogRef d) {
    dialog = d;
    clickItem(d, kQVR_GO_CopiesIcon);
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1) << "the icon";
    keys(kQVR_GO_CopiesField, "5");
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1) << "the field";
    keys(kQVR_GO_CopiesField, "0");
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1);
    clickItem(d, kQVR_GO_Cancel);
  });
  runModal("QVR Go Dialog", kQVR_GoDialogID, 7, QVR_GO_DlgInitProc, nullptr, pluginRef());
  setModalHandler(nullptr);

  selectAll();
  fireNotification("AI Art Selection Changed Notifier");
  QVR_OUT.KVL_OUT_REDLINE = 1;
  QVR_OUT.KVL_OUT_COP = 2;
  send([&](ADMDialogRef d) {
    const size_t shownBefore = uiEvents().size();
    clickItem(d, kQVR_GO_CopiesIcon);
    keys(kQVR_GO_CopiesField, "3");
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 2);
    bool alerted = false;
    for (size_t k = shownBefore; k < uiEvents().size(); ++k) alerted |= uiEvents()[k].kind != UiEvent::Beep;
    EXPECT_TRUE(alerted) << "the user is told";
  });
}

// ---- Check boxes ----

struct BoxCase {
  const char* what;
  int device;
  ASInt32 item;
  uint8_t& (*flag)();
};

// Every check box toggles one setting, and the refresh shows that same
// setting: the click and the refresh never read two different ones. Every
// command has a text here, so that every row is live.
TEST_F(OutputDialog, EachCheckBoxTogglesTheSettingTheRefreshShows) {
  ASSERT_TRUE(korvLoadFilledCommandLists(temp / "filled"));
  const BoxCase cases[] = {
      {"read the hard clip", kSummaCutR60, kQVR_GO_ReadHardClip,
       []() -> uint8_t& { return QVR_OUT.KVL_OUT_DORARDCBX; }},
      {"mirror", kSummaCutR60, kQVR_GO_Mirror, []() -> uint8_t& { return QVR_OUT.KVL_OUT_MIRCBX; }},
      {"optimise", kSummaCutR60, kQVR_GO_Optimise, []() -> uint8_t& { return QVR_OUT.KVL_OUT_OPTICBX; }},
      {"pause", kSummaCutR60, kQVR_GO_Pause, []() -> uint8_t& { return QVR_OUT.KVL_OUT_PAUSECBX; }},
      {"tangential knife", kSummaCutR60, kQVR_GO_Tangential, []() -> uint8_t& { return QVR_PLT.KVL_PlTangeantial; }},
      {"own up speed", kSummaCutR60, kQVR_GO_UpSpeedSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChSpeedUp; }},
      {"own down speed", kSummaCutR60, kQVR_GO_DownSpeedSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChSpeedDown; }},
      {"own pressure", kSummaCutR60, kQVR_GO_PressureSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChPressure; }},
      {"tool offset", kSummaCutR60, kQVR_GO_OffsetSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChToolOffs; }},
      {"offset angle", kSummaCutR60, kQVR_GO_AngleSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChOffsAngle; }},
      {"return home", kWildTA10, kQVR_GO_ReturnHome, []() -> uint8_t& { return QVR_PLT.KVL_PlHome; }},
      {"Ioline waits", kWildTA10, kQVR_GO_TwoWaitsSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChPenWait; }},
      {"vacuum delay of the Liberty", kAristoLiberty, kQVR_GO_AccelerationSwitch,
       []() -> uint8_t& { return QVR_PLT.KVL_PlVacDelay; }},
      {"Wild waits", kWildTA400, kQVR_GO_FourWaitsSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChPenWait; }},
      {"Wild pulses", kWildTA400, kQVR_GO_PulseSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChPenPulse; }},
      {"Z control", kZundL80, kQVR_GO_ZSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChZParms; }},
      {"port waiting", kZundL80, kQVR_GO_PortWaitSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChportSel; }},
      {"Zund vacuum", kZundL80, kQVR_GO_VacuumSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlVacDelay; }},
      {"line type", kZundL80, kQVR_GO_LineTypeSwitch, []() -> uint8_t& { return QVR_PLT.KVL_PlChangLTyp; }},
      {"golden head", kAllen, kQVR_GO_GoldenHead, []() -> uint8_t& { return QVR_PLT.KVL_PlGoldenHead; }},
      {"foil cut", kWildTA400, kQVR_GO_FoilCut, []() -> uint8_t& { return QVR_PLT.KVL_PlDoFoilcut; }},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.device);
    QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = 1;
    QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
    QVR_PLT.KVL_PlTool = kQVR_ToolKnife;
    QVR_PLT.KVL_PlEngrave = 1;  // the Zund's Z depths are an engraving model's
    c.flag() = 0;
    send([&](ADMDialogRef d) {
      if (!has(c.item)) make(c.item, kADMTextCheckBoxType, checkBox);
      QVR_update_GO_DIALOG(d);
      ASSERT_TRUE(shown(c.item) && enabled(c.item));
      EXPECT_FALSE(checked(c.item));
      clickItem(d, c.item);
      EXPECT_EQ(c.flag(), 1);
      EXPECT_TRUE(checked(c.item));
      clickItem(d, c.item);
      EXPECT_EQ(c.flag(), 0);
      EXPECT_FALSE(checked(c.item));
    });
    shutdown();
    closeDocument();
  }
}

// The sheet feeder brings foil cutting with it and takes it away again;
// the session body, built for the feeder as it was, goes whole.
TEST_F(OutputDialog, TheFeederSwitchesFoilCutAndTheSessionGoesWhole) {
  start(kWildTA400);
  QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  QVR_PLT.KVL_PlFeeder = 0;
  QVR_PLT.KVL_PlFoilCut = 1;
  QVR_PLT.KVL_PlDoFoilcut = 1;
  send([&](ADMDialogRef d) {
    make(kQVR_GO_Feeder, kADMTextCheckBoxType, checkBox);
    ASSERT_TRUE(has(kQVR_GO_ReturnHome) && shown(kQVR_GO_FoilCut));
    clickItem(d, kQVR_GO_Feeder);
    EXPECT_EQ(QVR_PLT.KVL_PlFeeder, 1);
    EXPECT_EQ(QVR_PLT.KVL_PlFoilCut, 1);
    clickItem(d, kQVR_GO_Feeder);
    EXPECT_EQ(QVR_PLT.KVL_PlFoilCut, 0);
    EXPECT_FALSE(shown(kQVR_GO_FoilCut));
    EXPECT_EQ(QVR_PLT.KVL_PlDoFoilcut, 0) << "no foil cut without the feeder";
    // The feeder is on now: the body was built for return home.
    clickItem(d, kQVR_GO_Feeder);
    clickItem(d, kQVR_GO_SessionTriangle);
    for (ASInt32 id :
         {kQVR_GO_QualityTitle, kQVR_GO_QualityPopup, kQVR_GO_BeforeTitle, kQVR_GO_ReadHardClip, kQVR_GO_Mirror,
          kQVR_GO_Optimise, kQVR_GO_AfterTitle, kQVR_GO_ReturnHome, kQVR_GO_Pause, kQVR_GO_FoilCut, kQVR_GO_FeedTitle,
          kQVR_GO_FeedNone, kQVR_GO_FeedOneInFromAxis, kQVR_GO_FeedPastCopies, kQVR_GO_FeedHome})
      EXPECT_FALSE(has(id)) << "item " << id;
    clickItem(d, kQVR_GO_SessionTriangle);
    EXPECT_TRUE(has(kQVR_GO_FeedTitle) && has(kQVR_GO_FeedOneInFromAxis) && !has(kQVR_GO_ReturnHome))
        << "built again for the feeder";
  });
}

// Opening a section changes no setting: the expert section builds the
// feeder's box, and the foil cut the user ticked stays ticked, offered and
// saved so.
TEST_F(OutputDialog, OpeningTheExpertSectionKeepsTheFoilCut) {
  start(kWildTA400);
  QVR_PLT.KVL_GOHideMore = 1;
  QVR_PLT.KVL_PlHideExpt = 0;
  QVR_PLT.KVL_PlFeeder = 0;
  QVR_PLT.KVL_PlFoilCut = 1;
  QVR_PLT.KVL_PlDoFoilcut = 0;
  send([&](ADMDialogRef d) {
    ASSERT_TRUE(shown(kQVR_GO_FoilCut));
    clickItem(d, kQVR_GO_FoilCut);
    ASSERT_EQ(QVR_PLT.KVL_PlDoFoilcut, 1);
    clickItem(d, kQVR_GO_ExpertTriangle);
    ASSERT_TRUE(has(kQVR_GO_Feeder));
    EXPECT_TRUE(shown(kQVR_GO_FoilCut) && checked(kQVR_GO_FoilCut));
  });
  EXPECT_EQ(QVR_PLT.KVL_PlFoilCut, 1);
  EXPECT_EQ(QVR_PLT.KVL_PlDoFoilcut, 1);
  send([&](ADMDialogRef) { EXPECT_TRUE(shown(kQVR_GO_FoilCut) && checked(kQVR_GO_FoilCut)); });
}

// The selection emptied while the dialog is open: the file button writes
// nothing and says why.
TEST_F(OutputDialog, TheFileButtonWithNothingSelectedSaysSo) {
  start(kSummaCutR60);
  const size_t shownBefore = uiEvents().size();
  send([&](ADMDialogRef d) {
    deselectAll();
    fireNotification("AI Art Selection Changed Notifier");
    clickItem(d, kQVR_GO_File);
  });
  bool told = false;
  for (size_t k = shownBefore; k < uiEvents().size(); ++k)
    told |= uiEvents()[k].text.find("nothing to plot") != std::string::npos;
  EXPECT_TRUE(told);
  size_t files = 0;
  for (auto& e : fs::recursive_directory_iterator(out)) files += e.path().extension() == ".TXT";
  EXPECT_EQ(files, 0u);
  EXPECT_TRUE(QVR_GO_jobFailed());
}

// ---- Refreshes ----

// The job and session items show the model's settings.
TEST_F(OutputDialog, TheJobAndSessionItemsShowTheSettings) {
  start(kAllen);
  QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = 1;
  QVR_OUT.KVL_OUT_COP = 2;
  QVR_OUT.KVL_OUT_PANCOP = 3;
  QVR_OUT.KVL_OUT_STPS = 4;
  QVR_OUT.KVL_OUT_OPTICBX = 1;
  QVR_OUT.KVL_OUT_MIRCBX = 0;
  QVR_OUT.KVL_OUT_PAUSECBX = 1;
  QVR_OUT.KVL_OUT_DORARDCBX = 1;
  QVR_OUT.KVL_OUTQual = 3;
  QVR_PLT.KVL_PlFeeID = kQVR_FeedPastCopies;
  QVR_PLT.KVL_PlDoFoilcut = 1;
  send([&](ADMDialogRef) {
    EXPECT_EQ(text(kQVR_GO_CopiesField), "2");
    EXPECT_EQ(text(kQVR_GO_PanelCopiesField), "3");
    EXPECT_EQ(text(kQVR_GO_RepeatsField), "4");
    EXPECT_TRUE(checked(kQVR_GO_Optimise));
    EXPECT_FALSE(checked(kQVR_GO_Mirror));
    EXPECT_TRUE(checked(kQVR_GO_Pause));
    EXPECT_TRUE(checked(kQVR_GO_ReadHardClip) && enabled(kQVR_GO_ReadHardClip));
    EXPECT_EQ(text(kQVR_GO_QualityPopup), "Fine");
    EXPECT_FALSE(checked(kQVR_GO_FeedOneInFromAxis));
    EXPECT_TRUE(checked(kQVR_GO_FeedPastCopies));
    EXPECT_FALSE(checked(kQVR_GO_FeedHome));
    EXPECT_TRUE(shown(kQVR_GO_FoilCut) && checked(kQVR_GO_FoilCut));
  });
}

// Settings from the preferences that name no entry of a menu choose none:
// the popup is empty and nothing is read beyond the menu.
TEST_F(OutputDialog, MenuPositionsOutsideTheMenuChooseNothing) {
  start(kAristoLiberty);
  QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = 1;
  QVR_OUT.KVL_OUTQual = 9;
  QVR_PLT.KVL_PlHeadID = 1;
  QVR_PLT.KVL_PlToolID = 12;
  send([&](ADMDialogRef d) {
    EXPECT_EQ(text(kQVR_GO_QualityPopup), "");
    EXPECT_EQ(text(kQVR_GO_ToolIDPopup), "");
    EXPECT_EQ(item(kQVR_GO_ToolIDPopup)->list.entries.size(), 4u)
        << "the Liberty's four tool numbers, refreshed or not";
    QVR_PLT.KVL_PlHeadID = 40;
    QVR_update_GO_DIALOG(d);
    EXPECT_EQ(text(kQVR_GO_FamilyPopup), "");
    for (const auto& e : item(kQVR_GO_FamilyPopup)->list.entries) EXPECT_FALSE(e->selected);
  });
}

struct RefreshCase {
  const char* what;
  int device;
  std::function<void()> settings;
  ASInt32 item;
  const char* shows;  // null: not looked at
  int enabledState;   // -1: not looked at
};

// The setup sections' refreshes on the sections' own items, both sections
// open: values by unit and family, what custom mode enables, and texts a
// refresh leaves as they stand. Every command has a text here, so that
// every row is live.
TEST_F(OutputDialog, SetupRefreshesShowTheModelsValues) {
  ASSERT_TRUE(korvLoadFilledCommandLists(temp / "filled"));
  const RefreshCase cases[] = {
      // The up speed follows the down speed, half as fast again in DM/PL
      // (12 inches per second), and its field and slider follow its own
      // switch.
      {"coupled up speed", kSummaCutR60, [] {
         QVR_PLT.KVL_PlChSpeedUp = 0;
         QVR_PLT.KVL_PlDownVel = 8 * 2.541;
       }, kQVR_GO_UpSpeedField, "30.49", 0},
      {"down speed in inches", kSummaCutR60, [] {
         g->KVL_UnitID = kQVR_UnitInch;
         QVR_PLT.KVL_PlChSpeedDown = 1;
         QVR_PLT.KVL_PlDownVel = 25.41;
       }, kQVR_GO_DownSpeedField, "10", 1},
      {"the switches are custom mode's", kSummaCutR60, [] { QVR_PLT.KVL_PlDrMode = kQVR_DrModePlotter; },
       kQVR_GO_UpSpeedSwitch, nullptr, 0},
      {"Allen: a quarter of the acceleration", kAllen, [] { QVR_PLT.KVL_PlDownAcc = 2; }, kQVR_GO_AccelerationField,
       "0.5", 0},
      {"Mimaki: the level's acceleration", kMimaki, [] { QVR_PLT.KVL_PlDownAcc = 2; }, kQVR_GO_AccelerationField, "1.0",
       -1},
      {"Mimaki: no level, no text", kMimaki, [] { QVR_PLT.KVL_PlDownAcc = 2.5; }, kQVR_GO_AccelerationField, "before",
       -1},
      {"Mimaki: a level beyond the table", kMimaki, [] { QVR_PLT.KVL_PlDownAcc = 9; }, kQVR_GO_AccelerationField,
       "before", -1},
      {"Wild: the level's acceleration", kWildTA400, [] { QVR_PLT.KVL_PlDownAcc = 3; }, kQVR_GO_AccelerationField,
       "0.31", -1},
      {"Zund: the depth in inches", kZundL80, [] {
         g->KVL_UnitID = kQVR_UnitInch;
         // The Z rows are the engraving milling tool's.
         QVR_PLT.KVL_PlTool = kQVR_ToolMilling;
         QVR_PLT.KVL_PlEngrave = 1;
         QVR_PLT.KVL_PlMatDep = 25.41;
         QVR_PLT.KVL_PlChZParms = 1;
       }, kQVR_GO_DepthField, "10", 1},
      {"Zund: the vacuum delay as it stands", kZundL80, [] {
         g->KVL_UnitID = kQVR_UnitInch;
         QVR_PLT.KVL_PlZVacDel = 7;
       }, kQVR_GO_VacuumField, "7", -1},
      {"Wild pulses outside custom mode", kWildTA400, [] { QVR_PLT.KVL_PlDrMode = kQVR_DrModePlotter; },
       kQVR_GO_PulseSwitch, nullptr, 0},
      {"Wild pulses in custom mode again", kWildTA400, [] {}, kQVR_GO_PulseSwitch, nullptr, 1},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.device);
    QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
    g->KVL_UnitID = kQVR_UnitMillimetre;
    QVR_PLT.KVL_PlHideSet = QVR_PLT.KVL_PlHideExpt = 1;
    c.settings();
    send([&](ADMDialogRef d) {
      ASSERT_TRUE(has(c.item)) << "the section builds item " << c.item;
      item(c.item)->text = "before";
      // The pulse switch is disabled while not custom; the refresh enables
      // it again.
      item(c.item)->enabled = c.item != kQVR_GO_PulseSwitch;
      QVR_update_GO_DIALOG(d);
      if (c.shows) {
        EXPECT_EQ(text(c.item), c.shows);
      }
      if (c.enabledState >= 0) {
        EXPECT_EQ(enabled(c.item), c.enabledState == 1);
      }
    });
    shutdown();
    closeDocument();
  }
}

// The resolution the expert choices give is the job's whether or not the
// expert section shows them.
TEST_F(OutputDialog, TheChosenResolutionIsAppliedWithTheExpertSectionClosed) {
  const struct {
    const char* what;
    int device;
    int32_t emulation, unit, resolution;
    double unitsPerMm;
  } cases[] = {
      {"Summa, 0.025 mm", kSummaCutR60, kQVR_EmulDMPL, 1, kQVR_Resolution1, 40},
      {"Summa, 0.1 mm", kSummaCutR60, kQVR_EmulDMPL, 1, kQVR_Resolution2, 10},
      {"Summa, 1000 per inch", kSummaCutR60, kQVR_EmulDMPL, 3, kQVR_Resolution1, 39.354584809},
      {"Summa in its other language", kSummaCutR60, kQVR_EmulSummaHPGL, 1, kQVR_Resolution2, 40},
      {"Aristomat", kAristomat, kQVR_EmulAristomatDIN, 1, kQVR_Resolution1, 100},
      {"Anagraph Express, 0.0025 mm", 20105, kQVR_EmulAnagraph, 1, kQVR_Resolution4, 393.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.device);
    QVR_PLT.KVL_PlHideExpt = 0;
    QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlResUnit = c.unit;
    QVR_PLT.KVL_PlResID = c.resolution;
    send([&](ADMDialogRef) {
      EXPECT_NEAR(g->QVR_G_defaultSetup.QVR_DEF_PlResX, c.unitsPerMm, 1e-9);
      EXPECT_NEAR(g->QVR_G_defaultSetup.QVR_DEF_PlResY, c.unitsPerMm, 1e-9);
      EXPECT_NEAR(QVR_PLT.KVL_PlRes, c.unitsPerMm / kMM, 1e-9);
    });
    shutdown();
    closeDocument();
  }
  // An Anagraph Express of group P keeps its resolution with the fifth radio.
  start(20105);
  g->QVR_G_defaultSetup.QVR_DEF_PlResX = 236.22;
  QVR_PLT.KVL_PlResID = kQVR_Resolution5;
  send([&](ADMDialogRef) { EXPECT_NEAR(QVR_PLT.KVL_PlRes, 236.22 / kMM, 1e-9); });
}

// ---- Heads, tools and radios ----

TEST_F(OutputDialog, AHeadChangeRefitsTheToolsAndToolNumbers) {
  start(kWildTA10);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlHeadID = 1;
  QVR_PLT.KVL_PlToolID = 2;
  send([&](ADMDialogRef d) {
    ASSERT_EQ(item(kQVR_GO_ToolIDPopup)->list.entries.size(), 2u);
    chooseEntry(d, kQVR_GO_FamilyPopup, 1);  // head 2: four tools, the number stays
    EXPECT_EQ(QVR_PLT.KVL_PlHeadID, 2);
    EXPECT_EQ(item(kQVR_GO_ToolIDPopup)->list.entries.size(), 4u);
    EXPECT_EQ(QVR_PLT.KVL_PlToolID, 2);
    chooseEntry(d, kQVR_GO_ToolIDPopup, 2);
    EXPECT_EQ(QVR_PLT.KVL_PlToolID, 3);
    chooseEntry(d, kQVR_GO_FamilyPopup, 0);  // head 1 again: two tools, the number from 1
    EXPECT_EQ(item(kQVR_GO_ToolIDPopup)->list.entries.size(), 2u);
    EXPECT_EQ(QVR_PLT.KVL_PlToolID, 1);
    EXPECT_EQ(text(kQVR_GO_ToolIDPopup), "1");
  });
  shutdown();
  closeDocument();

  // The Zund L: the head decides which tools there are.
  start(kZundL80);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlHeadID = 1;
  QVR_PLT.KVL_PlTool = kQVR_ToolPen;
  send([&](ADMDialogRef d) {
    EXPECT_FALSE(chooseEntry(d, kQVR_GO_FamilyPopup, 11));  // head 12 carries none of them: not offered
    EXPECT_EQ(QVR_PLT.KVL_PlHeadID, 1);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolPen);
    chooseEntry(d, kQVR_GO_FamilyPopup, 1);  // head 2
    EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolKnife);
    const ASInt16 top = item(kQVR_GO_ToolLabel)->bounds.top;
    const std::vector<std::vector<int>> places = {bounds(kQVR_GO_ToolPen), bounds(kQVR_GO_ToolKnife),
                                                  bounds(kQVR_GO_ToolInkPen), bounds(kQVR_GO_ToolMilling)};
    const int left = item(kQVR_GO_ToolLabel)->bounds.right + 4;
    for (size_t k = 0; k < places.size(); ++k)
      EXPECT_EQ(places[k], (std::vector<int>{top, left + 20 * (int)k, top + 16, left + 20 * (int)k + 16})) << k;
  });
  shutdown();
  closeDocument();

  // Head 3 of the Wild TA400 120x127 carries a single tool.
  start(20080);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlHeadID = 1;
  send([&](ADMDialogRef d) {
    chooseEntry(d, kQVR_GO_FamilyPopup, 2);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolMilling);
    EXPECT_TRUE(shown(kQVR_GO_ToolMilling));
    EXPECT_FALSE(shown(kQVR_GO_ToolPen) || shown(kQVR_GO_ToolKnife) || shown(kQVR_GO_ToolIDLabel) ||
                 shown(kQVR_GO_ToolIDPopup));
    chooseEntry(d, kQVR_GO_FamilyPopup, 1);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolKnife);
    EXPECT_TRUE(shown(kQVR_GO_ToolPen) && shown(kQVR_GO_ToolKnife) && shown(kQVR_GO_ToolIDLabel) &&
                shown(kQVR_GO_ToolIDPopup) && enabled(kQVR_GO_ToolIDPopup));
    EXPECT_FALSE(shown(kQVR_GO_ToolMilling));
  });
  shutdown();
  closeDocument();

  // The Liberty shows its tools for head 1 only.
  start(kAristoLiberty);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlHeadID = 1;
  send([&](ADMDialogRef d) {
    EXPECT_TRUE(shown(kQVR_GO_ToolLabel) && shown(kQVR_GO_ToolPen) && shown(kQVR_GO_ToolKnife));
    chooseEntry(d, kQVR_GO_FamilyPopup, 1);
    EXPECT_FALSE(shown(kQVR_GO_ToolLabel) || shown(kQVR_GO_ToolPen) || shown(kQVR_GO_ToolKnife));
    chooseEntry(d, kQVR_GO_FamilyPopup, 0);
    EXPECT_TRUE(shown(kQVR_GO_ToolLabel) && shown(kQVR_GO_ToolPen) && shown(kQVR_GO_ToolKnife));
  });
}

// The head popup of every model with a head menu offers the heads that
// hold tools: a Zund head whose tool row would stay empty (while the job
// still chose a tool for it) is greyed in the list. Every head it offers
// shows its one tool row, whether the dialog builds it for the saved head or
// the head is chosen in the popup, and a tool given with --set is taken just
// where that row shows it. One model of each family with a head menu.
TEST_F(OutputDialog, TheHeadPopupOffersTheHeadsThatHoldTools) {
  // The rows shown, head by head (P pen, K knife, M milling tool, I ink
  // pen, left to right; "-" a greyed head).
  const std::map<int32_t, std::vector<std::string>> rows = {
      {kQVR_FamilyLiberty, {"PKIM", "IM", "IM", "IM"}},
      {kQVR_FamilyWildTA10, {"PKIM", "PKIM", "PKIM", "PKIM"}},
      {kQVR_FamilyWildTA100, {"PKIM", "PKIM", "PKIM", "PKIM"}},
      {kQVR_FamilyWildTA30, {"PK", "PK", "PK", "PK"}},
      {kQVR_FamilyWildTA400, {"PK", "PK", "PK", "PK"}},
      {kQVR_FamilyWildTA400Tools, {"PK", "PK", "M", "PK"}},
      {kQVR_FamilyWildTA500, {"PK", "PK", "PK", "PK"}},
      {kQVR_FamilyZundP, {"KP", "-", "KP", "MP", "KP", "MP", "-", "KPI", "KPM", "-"}},
      {kQVR_FamilyZund,
       {"PK", "PKIM", "-", "KP", "K", "KP", "-", "KP", "MP", "KP", "MP", "-", "KPI", "KPM", "-"}},
  };
  // The tool icons the dialog shows, left to right.
  auto icons = [&] {
    std::vector<std::pair<int, ASInt32>> at;
    for (ASInt32 id = kQVR_GO_FirstTool; id <= kQVR_GO_LastTool; ++id)
      if (shown(id)) at.push_back({bounds(id)[1], id});
    std::sort(at.begin(), at.end());
    std::vector<ASInt32> ids;
    for (const auto& a : at) ids.push_back(a.second);
    return ids;
  };
  auto letters = [](const std::vector<ASInt32>& ids) {
    std::string row;
    for (ASInt32 id : ids) row += "PKMI"[id - kQVR_GO_FirstTool];
    return row.empty() ? "-" : row;
  };
  std::vector<int> models;
  std::set<int32_t> families;
  start(kSummaCutR60);
  for (const int32_t device : korvCatalogueModels()) {
    korvChooseModel(pluginRef(), device, 0);
    if (QVR_headMenuEntries() && families.insert(QVR_modelFamily()).second) models.push_back(device);
  }
  shutdown();
  closeDocument();
  for (const int device : models) {
    start(device);
    QVR_PLT.KVL_GOHideJob = 1;
    QVR_PLT.KVL_PlHeadID = 1;
    const auto family = rows.find(QVR_modelFamily());
    ASSERT_NE(family, rows.end()) << "model " << device;
    std::vector<bool> offered;
    send([&](ADMDialogRef d) {
      for (const auto& e : findItem(d, kQVR_GO_FamilyPopup)->list.entries) offered.push_back(e->enabled);
    });
    ASSERT_EQ(offered.size(), family->second.size());
    for (int head = 1; head <= (int)offered.size(); ++head) {
      SCOPED_TRACE(testing::Message() << "model " << device << ", head " << head);
      QVR_PLT.KVL_PlHeadID = head;
      send([&](ADMDialogRef d) {
        const std::vector<ASInt32> built = icons();  // the row as built for a saved head
        EXPECT_EQ(letters(built), family->second[head - 1]);
        EXPECT_EQ(!built.empty(), offered[head - 1]);
        if (!offered[head - 1]) return;
        for (int other = 0; other < (int)offered.size(); ++other)
          if (other != head - 1 && offered[other] && chooseEntry(d, kQVR_GO_FamilyPopup, other)) break;
        EXPECT_TRUE(chooseEntry(d, kQVR_GO_FamilyPopup, head - 1));
        EXPECT_EQ(icons(), built);  // and as choosing it builds it
        for (ASInt32 tool = kQVR_GO_FirstTool; tool <= kQVR_GO_LastTool; ++tool)
          EXPECT_EQ(QVR_givenPlotterChoiceNamed("KVL_PlTool", tool, 0, nullptr),
                    std::count(built.begin(), built.end(), tool) == 1)
              << "tool " << tool;
      });
    }
    shutdown();
    closeDocument();
  }
}

// The head popup greys just the heads that a saved or given head is not
// taken as (the settings' check, which plotjob --set applies too): on every
// model of the catalogue with a head menu, entry k is enabled exactly when
// head k + 1 passes that check, and the model's own head is offered.
TEST_F(OutputDialog, TheHeadPopupOffersTheHeadsASavedOrGivenHeadIsTakenAs) {
  std::vector<int> models;
  start(kSummaCutR60);
  for (const int32_t device : korvCatalogueModels()) {
    korvChooseModel(pluginRef(), device, 0);
    if (QVR_headMenuEntries()) models.push_back(device);
  }
  shutdown();
  closeDocument();
  ASSERT_FALSE(models.empty());
  int greyed = 0;
  for (const int device : models) {
    SCOPED_TRACE(testing::Message() << "model " << device);
    start(device);
    QVR_PLT.KVL_GOHideJob = 1;
    EXPECT_TRUE(QVR_plotterChoiceNamed("KVL_PlHeadID", QVR_PLT.KVL_PlHeadID, nullptr));
    send([&](ADMDialogRef d) {
      const auto& entries = findItem(d, kQVR_GO_FamilyPopup)->list.entries;
      ASSERT_EQ((int)entries.size(), QVR_headMenuEntries());
      for (int k = 0; k < (int)entries.size(); ++k) {
        EXPECT_EQ(entries[k]->enabled, QVR_plotterChoiceNamed("KVL_PlHeadID", k + 1, nullptr)) << "head " << k + 1;
        greyed += !entries[k]->enabled;
      }
    });
    shutdown();
    closeDocument();
  }
  EXPECT_GT(greyed, 0);  // the Zund families grey heads that hold no tools
}

// A settings source or a place for the head after a panel given with --set
// is taken just where the dialog shows its radio on the model, in a state
// the dialog reaches (its own language or its second, a Wild's feeder on or
// off): one model of each family and language, with no value held before.
TEST_F(OutputDialog, AGivenSourceOrFeedIsTakenJustWhereItsRadioShows) {
  struct Kind {
    int device;
    std::vector<QVRLanguageID> languages;
  };
  std::vector<Kind> kinds;
  std::set<std::tuple<int, int, int>> seen;
  start(kSummaCutR60);
  for (const int32_t device : korvCatalogueModels()) {
    korvChooseModel(pluginRef(), device, 0);
    const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
    if (!seen.insert({d.QVR_DEF_FamilyID, d.QVR_DEF_PlEmul, d.QVR_DEF_PlotterSetup}).second) continue;
    kinds.push_back({device, {d.QVR_DEF_PlEmul}});
    QVRLanguageID second = 0;
    int32_t unit = 0, id = 0;
    if (QVR_secondLanguageStep(d.QVR_DEF_FamilyID, &second, &unit, &id)) kinds.back().languages.push_back(second);
  }
  shutdown();
  closeDocument();
  const ASInt32 sources[] = {kQVR_GO_SourcePlotter, kQVR_GO_SourceStoredJob, kQVR_GO_SourcePredefined,
                             kQVR_GO_SourceCustom};
  int refused = 0;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(testing::Message() << "model " << k.device);
    std::set<int32_t> shownSources, shownFeeds;
    for (const QVRLanguageID language : k.languages)
      for (const uint8_t feeder : {0, 1}) {
        start(k.device);
        QVR_PLT.KVL_PlEmul = language;
        QVR_PLT.KVL_PlFeeder = feeder;
        QVR_sessionOpen(QVR_PLT) = 1;
        QVR_plotterSetupOpen(QVR_PLT) = 1;
        send([&](ADMDialogRef) {
          for (const ASInt32 id : sources)
            if (has(id)) shownSources.insert(id);
          for (ASInt32 id = kQVR_GO_FeedNone; id <= kQVR_GO_FeedHome; ++id)
            if (has(id)) shownFeeds.insert(id);
        });
        shutdown();
        closeDocument();
      }
    start(k.device);
    for (int32_t v = kQVR_DrModePlotter; v <= kQVR_DrModeCustom; ++v) {
      const bool taken = QVR_givenPlotterChoiceNamed("KVL_PlDrMode", v, 0, nullptr);
      EXPECT_EQ(taken, shownSources.count(v) == 1) << "source " << v;
      refused += !taken;
    }
    for (const int32_t v : {kQVR_FeedNone, kQVR_FeedOneInFromAxis, kQVR_FeedPastCopies, kQVR_FeedHome,
                            kQVR_FeedAristomat1, kQVR_FeedAristomat2}) {
      const bool taken = QVR_givenPlotterChoiceNamed("KVL_PlFeeID", v, 0, nullptr);
      EXPECT_EQ(taken, shownFeeds.count(v) == 1) << "feed " << v;
      refused += !taken;
    }
    shutdown();
    closeDocument();
  }
  EXPECT_GT(refused, 0);
}

// A saved head the popup greys gives way to the model's own as the host
// loads it, and the host says so once: the popup shows the head the job
// uses.
TEST_F(OutputDialog, ASavedHeadThePopupGreysGivesWayToTheModelsOwn) {
  start(kZundL80);
  const std::string section = g->QVR_G_modelPrefix;
  const int32_t own = QVR_PLT.KVL_PlHeadID;
  shutdown();
  closeDocument();
  PrefValue v;
  v.type = PrefType::Integer;
  v.integer = 3;  // holds no tools
  prefsPut(section.c_str(), "KVL_PlHeadID", v);
  const size_t shownBefore = uiEvents().size();
  start(kZundL80);
  EXPECT_EQ(QVR_PLT.KVL_PlHeadID, own);
  std::string told;
  for (size_t k = shownBefore; k < uiEvents().size(); ++k)
    if (uiEvents()[k].kind == UiEvent::Alert) told += uiEvents()[k].text;
  EXPECT_NE(told.find("KVL_PlHeadID 3 names no head the head menu offers, so " + std::to_string(own) + " is used."),
            std::string::npos)
      << told;
  QVR_PLT.KVL_GOHideJob = 1;
  send([&](ADMDialogRef) { EXPECT_EQ(text(kQVR_GO_FamilyPopup), "Head " + std::to_string(own)); });
}

TEST_F(OutputDialog, TheAristomatLoadsEachToolsPresets) {
  start(kAristomat);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlTool = kQVR_ToolPen;
  QVR_PLT.KVL_PlToolID = 2;
  const QVR_DefaultSetup& m = g->QVR_G_defaultSetup;
  send([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_ToolKnife);  // the knife, tool number 2
    EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolKnife);
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 7);
    EXPECT_EQ(QVR_PLT.KVL_PlOffs, 15);
    chooseEntry(d, kQVR_GO_ToolIDPopup, 0);  // tool number 1
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 148);
    EXPECT_EQ(QVR_PLT.KVL_PlAftUpDel, 96);
    EXPECT_NEAR(QVR_PLT.KVL_PlDownAcc, m.QVR_DEF_PlDownAcc.max / 10 * 6, 1e-9);
    clickItem(d, kQVR_GO_ToolInkPen);  // the ink pen
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 32);
    EXPECT_NEAR(QVR_PLT.KVL_PlDownVel, m.QVR_DEF_PlDownVel.max * 0.5, 1e-9);
    QVR_PLT.KVL_PlAftDownDel = 1;
    clickItem(d, kQVR_GO_ToolInkPen);  // the tool already chosen: nothing
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 1);
  });
}

TEST_F(OutputDialog, RadiosStoreTheirChoice) {
  start(kAristomat);
  QVR_PLT.KVL_GOHideMore = 1;
  send([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_FeedHome);
    EXPECT_EQ(QVR_PLT.KVL_PlFeeID, kQVR_FeedHome);
    EXPECT_EQ(QVR_PLT.KVL_PlHome, 1);
    clickItem(d, kQVR_GO_FeedOneInFromAxis);
    EXPECT_EQ(QVR_PLT.KVL_PlFeeID, kQVR_FeedOneInFromAxis);
    EXPECT_EQ(QVR_PLT.KVL_PlHome, 0);
    // The Aristomat's two languages set its resolution.
    make(kQVR_GO_Language1, kADMTextRadioButtonType, radio);
    make(kQVR_GO_Language2, kADMTextRadioButtonType, radio);
    clickItem(d, kQVR_GO_Language1);
    EXPECT_EQ(QVR_PLT.KVL_PlEmul, kQVR_EmulAristoHPGL);
    EXPECT_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResX, 40);
    clickItem(d, kQVR_GO_Language2);
    EXPECT_EQ(QVR_PLT.KVL_PlEmul, kQVR_EmulAristomatDIN);
    EXPECT_NEAR(QVR_PLT.KVL_PlRes, 100 / kMM, 1e-12);
    const long drawn = d->invalidations;
    clickItem(d, kQVR_GO_Language2);  // the language already set: nothing, not even a refresh
    EXPECT_EQ(d->invalidations, drawn);
    make(kQVR_GO_Relative, kADMTextRadioButtonType, radio);
    clickItem(d, kQVR_GO_Relative);
    EXPECT_EQ(QVR_PLT.KVL_PlRelMode, 1);
  });
}

// ---- Icons ----

TEST_F(OutputDialog, IconsFollowTheSectionsTheToolAndTheAxis) {
  start(kSummaCutR60);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_GOHideMore = 0;
  QVR_PLT.KVL_PlTool = kQVR_ToolKnife;
  QVR_PLT.KVL_Plotteraxis = 3;
  QVR_OUT.KVL_OUTPORTR = 0;
  send([&](ADMDialogRef d) {
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_JobTriangle)), (std::vector<ASInt32>{20034}));
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_SessionTriangle)), (std::vector<ASInt32>{20035}));
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_ToolPen)), (std::vector<ASInt32>{20004}));
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_ToolKnife)), (std::vector<ASInt32>{20000}));
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_CopiesIcon)), (std::vector<ASInt32>{27006}));
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_PanelCopiesIcon)), (std::vector<ASInt32>{27022}));
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_RepeatsIcon)), (std::vector<ASInt32>{20033}));
    clickItem(d, kQVR_GO_ToolPen);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolPen);
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_ToolPen)), (std::vector<ASInt32>{20001}));
    EXPECT_FALSE(shown(kQVR_GO_Tangential)) << "the tangential knife goes with the knife";
    QVR_PLT.KVL_Plotteraxis = 0;
    QVR_OUT.KVL_OUTPORTR = 1;
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_CopiesIcon)), (std::vector<ASInt32>{19006}));
  });
}

// A Wild job plots on axis 0 whatever axis is set (given or hand-edited):
// the copies pictures show it so, turned or not.
TEST_F(OutputDialog, AWildModelPicturesTheAxisItsJobPlotsOn) {
  start(kWildTA400);
  QVR_PLT.KVL_GOHideJob = 1;
  send([&](ADMDialogRef) {
    auto pictures = [&](int32_t axis, QVRFlag turned) {
      QVR_PLT.KVL_Plotteraxis = axis;
      QVR_OUT.KVL_OUTPORTR = turned;
      return std::vector<std::vector<ASInt32>>{iconsDrawnBy(item(kQVR_GO_CopiesIcon)),
                                               iconsDrawnBy(item(kQVR_GO_PanelCopiesIcon))};
    };
    for (const QVRFlag turned : {0, 1}) {
      const auto onAxis0 = pictures(0, turned);
      for (const int32_t axis : {1, 2, 3})
        EXPECT_EQ(pictures(axis, turned), onAxis0) << "axis " << axis << ", turned " << (int)turned;
    }
  });
}

// The job-mode radios, where a dialog provides them: a mode without the tool
// row takes it down, optimises the paths and hands the focus to the copies;
// back in the standard mode the row is built again under the last radio.
TEST_F(OutputDialog, JobModesTakeTheToolRowDownAndBuildItAgain) {
  start(kSummaCutR60);
  QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = 1;
  QVR_OUT.KVL_OUT_OPTICBX = 0;
  send([&](ADMDialogRef d) {
    for (ASInt32 id = kQVR_GO_FirstJobMode; id <= kQVR_GO_LastJobMode; ++id) {
      ASRect r;
      r.top = 136;
      r.bottom = 152;
      r.left = (ASInt16)(121 + 50 * (id - kQVR_GO_FirstJobMode));
      r.right = (ASInt16)(r.left + 48);
      createItem(d, id, kADMTextRadioButtonType, &r, radio, nullptr);
    }
    clickItem(d, kQVR_GO_JobModeAdvanced1);
    EXPECT_EQ(QVR_PLT.KVL_PlAdvMode, kQVR_JobModeAdvanced1);
    for (ASInt32 id : {kQVR_GO_ToolLabel, kQVR_GO_ToolPen, kQVR_GO_ToolKnife, kQVR_GO_Tangential, kQVR_GO_RepeatsIcon,
                       kQVR_GO_RepeatsField})
      EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(QVR_OUT.KVL_OUT_OPTICBX, 1);
    EXPECT_EQ(QVR_OUT.QVR_G_goEditItem, kQVR_GO_CopiesField);
    EXPECT_TRUE(has(kQVR_GO_SessionLine) && has(kQVR_GO_Optimise)) << "the rows below are built again";
    clickItem(d, kQVR_GO_JobModeAdvanced2);
    EXPECT_EQ(QVR_PLT.KVL_PlAdvMode, kQVR_JobModeAdvanced2);
    clickItem(d, kQVR_GO_JobModeStandard);
    EXPECT_EQ(QVR_PLT.KVL_PlAdvMode, kQVR_JobModeStandard);
    EXPECT_EQ(bounds(kQVR_GO_ToolLabel), (std::vector<int>{156, 121, 172, 188}))
        << "below the last radio, right of the copy count";
    EXPECT_TRUE(has(kQVR_GO_ToolPen) && has(kQVR_GO_ToolKnife));
  });
}

}  // namespace
