// The output dialog through the host, as a user meets it after pressing Send:
// its items, places and texts for models of several makers with the
// sections open and closed, the rule that enables OK, the panel range of a
// tiled job, the number fields, the refreshes, the icons and check boxes,
// and what OK, the file button and Cancel do.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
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
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/FakeBundle.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace korvhost;

namespace {

const char* const kGlobals = "QVR Korvelix 3.0 Globals";
const double kMM = 2.834646;

// Models of several makers, by device ID.
enum {
  kSummaCutR60 = 20411,   // family 20609, DM/PL, tangential knife
  kAristoLiberty = 20259, // family 20612: heads, four tools and tool numbers
  kAristomat = 20254,     // family 20613: tool presets
  kWildTA10 = 20242,      // family 20617: two heads, return home
  kWildTA400 = 20083,     // family 20620: tools on the second line
  kZundL80 = 20533,       // family 20624: the head chooses the tools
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
    korvcarbon::setPutFileHandler([this](const korvcarbon::PutFileRequest& request) {
      korvcarbon::PutFileAnswer answer;
      answer.error = 0;
      answer.folder = out.string();
      answer.name = request.proposedName;
      return answer;
    });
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
      if (!d->ended) clickItem(d, 2);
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
  // Types keys into a field without the Return, which presses OK here.
  void keys(ASInt32 id, const std::string& text) { typeKeys(dialog, id, text); }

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
    EXPECT_EQ(d->resourceID, 18001);
    EXPECT_EQ(d->width, 370);
    EXPECT_EQ(d->height, c.height);
    expectPlaces(*this, {{5, 4, 4, 18, 44}, {6, 4, 48, 18, 274}, {43, 22, 4, 22, 274}, {44, 26, 4, 26, 274},
                         {49, 30, 4, 46, 18}, {53, 30, 22, 46, 172}, {2, 30, 286, 46, 366}});
    if (c.device == kGencia) {
      // Plain plot files: the file button stands first, alone with Cancel.
      expectPlaces(*this, {{3, 4, 286, 20, 366}});
      EXPECT_FALSE(has(1));
      EXPECT_FALSE(has(48));
      EXPECT_EQ(d->defaultItem, 3);
    } else {
      expectPlaces(*this, {{1, 4, 286, 20, 366}, {48, 50, 286, 50, 366}, {3, 54, 286, 70, 366}});
    }
    expectPlaces(*this, c.jobAndSession);
    for (ASInt32 id : c.absent) EXPECT_FALSE(shown(id)) << "item " << id;
    EXPECT_EQ(text(6), g->QVR_G_plotterName);
    for (const auto& [id, want] : c.texts) EXPECT_EQ(text(id), want) << "item " << id;

    // Both sections closed: the title rows and the buttons stay.
    clickItem(d, 50);
    clickItem(d, 49);
    EXPECT_EQ(QVR_PLT.KVL_GOHideJob, 0);
    EXPECT_EQ(QVR_PLT.KVL_GOHideMore, 0);
    EXPECT_EQ(d->height, 30 + 18 + 26 + 26 + (c.expertSetup ? 26 : 0));
    expectPlaces(*this, {{45, 52, 4, 52, 274}, {50, 56, 4, 72, 18}, {54, 56, 20, 72, 160}});
    expectPlaces(*this, {{46, 76, 4, 76, 366}, {51, 80, 4, 96, 18}, {55, 80, 19, 96, 144}});
    if (c.expertSetup)
      expectPlaces(*this, {{47, 102, 4, 102, 366}, {52, 106, 4, 122, 18}, {56, 106, 19, 122, 84}});
    else
      for (ASInt32 id : {47, 52, 56}) EXPECT_FALSE(has(id)) << "item " << id;
    for (ASInt32 id : {13, 18, 20, 21, 25, 29, 31, 34, 37, 40, 33, 123, 151, 128})
      EXPECT_FALSE(has(id)) << "item " << id;
    // Opened again: the same places.
    clickItem(d, 49);
    clickItem(d, 50);
    EXPECT_EQ(d->height, c.height);
    expectPlaces(*this, c.jobAndSession);
  });
}

// The job section starts at 48; the copies column ends at 132 (word 3 = 88);
// the tool row starts 4 below item 13 (or the family popup) and right of item
// 27 (right edge 117). The session's title row follows at 136, its body at
// 162.
const std::vector<Place> kCopies = {{13, 50, 4, 66, 54},    {24, 70, 4, 86, 20},    {25, 68, 24, 88, 69},
                                    {26, 71, 70, 88, 80},   {27, 71, 82, 88, 117},  {28, 92, 4, 108, 20},
                                    {29, 90, 24, 110, 69},  {30, 114, 4, 130, 20},  {31, 112, 24, 132, 69}};
// The session section of a job section of 88 pixels; `dy` more for a taller
// one.
std::vector<Place> sessionTop(int dy = 0) {
  std::vector<Place> p = {{45, 140, 4, 140, 366},   {50, 144, 4, 160, 18},    {54, 144, 20, 160, 160},
                          {34, 162, 4, 178, 124},   {37, 180, 8, 196, 135},   {36, 198, 8, 214, 135},
                          {38, 162, 135, 178, 270}, {32, 162, 278, 178, 358}, {33, 178, 278, 200, 358},
                          {40, 180, 135, 196, 270}};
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
                  join({kCopies, sessionTop(),
                        {{18, 70, 121, 86, 188}, {20, 70, 192, 86, 208}, {21, 70, 212, 86, 228},
                         {128, 88, 196, 104, 336}, {35, 216, 8, 232, 135}, {117, 198, 135, 214, 270},
                         {119, 216, 139, 234, 339}, {120, 236, 139, 254, 339}, {121, 256, 139, 274, 339}}}),
                  30 + 18 + 88 + 26 + 116 + 26 + 26,
                  {122, 123, 150, 151, 22, 23, 39, 41, 118},
                  {{1, "OK"}, {2, "Cancel"}, {3, "Save as file"}, {13, "Copies"}, {18, "Tool"}, {26, "/"},
                   {128, "Tangential knife"}, {53, "Job"}, {54, "Session"}, {33, "Normal"}, {117, "Then the head goes"}}},
        // Aristo Liberty: the head popup, four tools and the tool number.
        ModelCase{"liberty",
                  kAristoLiberty,
                  join({kCopies, sessionTop(),
                        {{122, 50, 121, 66, 221}, {123, 68, 121, 90, 274}, {18, 112, 121, 128, 188},
                         {20, 112, 192, 128, 208}, {21, 112, 212, 128, 228}, {150, 112, 270, 128, 290},
                         {151, 112, 290, 128, 340}, {35, 216, 8, 232, 135}}}),
                  30 + 18 + 88 + 26 + 116 + 26 + 26,
                  {128, 39},
                  {{122, "Head"}, {123, "Head 1"}, {150, "No."}}},
        // Wild TA400: the tools on the second line, return home without the
        // sheet feeder, the foil cut below it.
        ModelCase{"wild",
                  kWildTA400,
                  join({kCopies, sessionTop(8),
                        {{122, 50, 121, 66, 188}, {123, 68, 121, 84, 274}, {18, 106, 121, 122, 188},
                         {20, 124, 121, 140, 137}, {21, 124, 141, 140, 157}, {150, 124, 159, 140, 179},
                         {151, 124, 179, 140, 229}, {39, 206, 135, 222, 270}, {41, 224, 135, 240, 270}}}),
                  30 + 18 + 96 + 26 + 74 + 26 + 26,
                  {117, 119, 128},
                  {{39, "Return home"}, {41, "Cut the foil off"}}},
        // HP-GL: pen and knife, no family popup, no tool numbers, and the
        // hard clip is not offered.
        ModelCase{"hpgl",
                  kHPGL,
                  join({kCopies, sessionTop(), {{18, 70, 121, 86, 188}, {20, 70, 192, 86, 208}, {21, 70, 212, 86, 228}}}),
                  30 + 18 + 88 + 26 + 116 + 26,
                  {122, 123, 150, 151, 128, 35},
                  {},
                  false},
        // Gencia: plain plot files, no after-plot column beyond the pause.
        ModelCase{"gencia",
                  kGencia,
                  join({kCopies, sessionTop(), {{18, 70, 121, 86, 188}, {20, 70, 192, 86, 208}, {21, 70, 212, 86, 228}}}),
                  30 + 18 + 88 + 26 + 74 + 26 + 26,
                  {1, 48, 39, 117, 119, 41},
                  {{3, "Save as file"}}}),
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
      {"USB, slot 2 of 2", kQVR_OutputUSB, 2, 2, "", true, 2, 1},
      {"USB, slot 3 of 2", kQVR_OutputUSB, 2, 3, "", true, 1, 1},
      {"USB, no device found", kQVR_OutputUSB, 0, 2, "", false, 0, 3},
      {"USB, the list fails", kQVR_OutputUSB, -1, 1, "", false, 0, 3},
      {"serial, no port", kQVR_OutputSerial, 0, 0, "", false, 0, 3},
      {"serial, a port", kQVR_OutputSerial, 0, 0, "ttyS0", true, 0, 1},
      {"Centronics", kQVR_OutputCentronics, 0, 0, "ttyS0", false, 0, 1},
      {"file output", kQVR_OutputFile, 0, 0, "ttyS0", false, 0, 1},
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
      EXPECT_EQ(enabled(1), c.okEnabled);
      EXPECT_TRUE(enabled(2));
      EXPECT_TRUE(enabled(3));
      EXPECT_EQ(QVR_SER.QVR_USBPORT, c.slotAfter);
      EXPECT_EQ(d->defaultItem, c.defaultItem);
      EXPECT_EQ(d->cancelItem, 2);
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
      {"OK to a serial port", 1, kQVR_OutputSerial, "ttyS0", true, 1, 0, 3},
      {"OK with the file method", 1, kQVR_OutputFile, "", false, 0, 0, 2},
      {"the file button with a port", 3, kQVR_OutputSerial, "ttyS0", true, 0, 1, 3},
      {"the file button without one", 3, kQVR_OutputUSB, "", true, 0, 1, 3},
      {"Cancel", 2, kQVR_OutputSerial, "ttyS0", false, 0, 0, 2},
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
      if (duringJob.empty()) duringJob = {enabled(1), enabled(2), enabled(3)};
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
      EXPECT_EQ(enabled(1), c.method == kQVR_OutputSerial);
      EXPECT_TRUE(enabled(2) && enabled(3));
      EXPECT_FALSE(QVR_GO_jobFailed());
    }
    EXPECT_EQ(korvfake::sends().size(), c.sends);
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(out)) files += e.path().extension() == ".TXT";
    EXPECT_EQ(files, c.files);
    if (c.job || c.button == 2) {
      EXPECT_GT(palette->invalidations, paletteDrawn) << "the palette is refreshed";
    }
  }
}

// A job that is cancelled still ends the dialog, clears the abort flag and
// gives the buttons back.
TEST_F(OutputDialog, ACancelledJobEndsTheDialogAndClearsTheAbortFlag) {
  start(kSummaCutR60);
  cancelAtTest(1);
  send([&](ADMDialogRef) { clickItem(dialog, 3); });
  EXPECT_TRUE(dialog->ended);
  EXPECT_TRUE(QVR_GO_jobFailed());
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  EXPECT_TRUE(enabled(2) && enabled(3));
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
    ASSERT_FALSE(enabled(1));
    pressKey(d, 25, 13);
    EXPECT_FALSE(d->ended) << "Return does not press a disabled OK";
    notifyItem(item(1), "ADM User Changed Notifier");
    EXPECT_FALSE(d->ended);
    pressKey(d, 25, 27);
    EXPECT_TRUE(d->ended);
    EXPECT_EQ(d->modalResult, 2);
  });
  EXPECT_GE(beeps(), beepsBefore + 2);
  EXPECT_TRUE(korvfake::sends().empty());

  std::snprintf(QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName, "ttyS0");
  send([&](ADMDialogRef d) { pressKey(d, 25, 13); });
  EXPECT_EQ(dialog->modalResult, 3);
  EXPECT_EQ(korvfake::sends().size(), 1u) << "Return pressed OK";
}

// Its language cannot plot yet: the job that Return starts stops with the
// message that names it.
TEST_F(OutputDialog, ReturnInAFieldOfAPlainPlotFileModelPressesTheFileButton) {
  start(kGencia);
  QVR_PLT.KVL_GOHideJob = 1;
  const size_t shownBefore = uiEvents().size();
  send([&](ADMDialogRef d) { pressKey(d, 29, 13); });
  EXPECT_EQ(dialog->modalResult, 3);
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
    EXPECT_TRUE(shown(57));
    EXPECT_NE(text(57), "");
    EXPECT_TRUE(enabled(2));
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(enabled(3));
    EXPECT_EQ(d->defaultItem, 2);
    EXPECT_FALSE(has(13));
    EXPECT_GE(d->height, bounds(3)[2]);
    clickItem(d, 2);
  });
  runModal("QVR Go Dialog", kQVR_GoDialogID, 7, QVR_GO_DlgInitProc, nullptr, pluginRef());
  setModalHandler(nullptr);
  EXPECT_EQ(dialog->modalResult, 2);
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
    expectPlaces(*this, {{7, 112, 121, 128, 188},  {8, 112, 188, 128, 288},  {9, 130, 188, 148, 228},
                         {10, 128, 233, 148, 263}, {11, 131, 264, 147, 294}, {12, 129, 295, 149, 325},
                         {42, 131, 341, 147, 357}});
    EXPECT_EQ(g->QVR_G_goLayout[2], 149 + 4 - 48);
    EXPECT_EQ(text(7), "Panels");
    EXPECT_TRUE(checked(8));
    EXPECT_FALSE(checked(9));
    EXPECT_FALSE(enabled(10));
    EXPECT_FALSE(enabled(12));
    EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 4);

    clickItem(d, 9);
    EXPECT_EQ(QVR_OUT.KVL_OUT_PANAL, 0);
    EXPECT_EQ(QVR_OUT.QVR_G_goEditItem, 10);
    EXPECT_TRUE(enabled(10) && enabled(12));
    EXPECT_EQ(text(10), "1");
    EXPECT_EQ(text(12), "4");
    const struct {
      ASInt32 field;
      const char* typed;
      double from, to;
      const char* shows;
    } steps[] = {
        {12, "9", 1, 4, "4"},  // beyond the panel count: the count
        {12, "0", 1, 4, "4"},  // refused
        {10, "3", 3, 4, "3"},
        {12, "2", 3, 3, "3"},  // below the first panel: the first panel
        {10, "4", 3, 3, "3"},  // beyond the last panel: the last panel
    };
    for (const auto& st : steps) {
      SCOPED_TRACE(st.typed);
      keys(st.field, st.typed);
      EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, st.from);
      EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, st.to);
      EXPECT_EQ(text(st.field), st.shows);
    }
    clickItem(d, 42);  // the panel-flow icon: every panel again
    EXPECT_EQ(QVR_OUT.KVL_OUT_FRPAN, 1);
    EXPECT_EQ(QVR_OUT.KVL_OUT_TOPAN, 4);
    clickItem(d, 8);
    EXPECT_EQ(QVR_OUT.KVL_OUT_PANAL, 1);
    EXPECT_EQ(QVR_OUT.QVR_G_goEditItem, 25);
    EXPECT_FALSE(enabled(10));
  });
}

// All panels are all panels, whether the job section is open or not, and
// whatever range an earlier job left.
TEST_F(PanelRange, AllPanelsAreWrittenWithTheJobSectionClosed) {
  startTiled();
  QVR_PLT.KVL_GOHideJob = 0;
  QVR_OUT.KVL_OUT_FRPAN = QVR_OUT.KVL_OUT_TOPAN = 1;
  send([&](ADMDialogRef d) {
    EXPECT_FALSE(has(8));
    clickItem(d, 3);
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
    for (ASInt32 id : {7, 8, 9, 10, 11, 12, 42}) EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(g->QVR_G_goLayout[2], 88);
  });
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
    case 25: return QVR_OUT.KVL_OUT_COP;
    case 29: return QVR_OUT.KVL_OUT_PANCOP;
    case 31: return QVR_OUT.KVL_OUT_STPS;
    case 68: return QVR_PLT.KVL_PlUpVel;
    case 72: return QVR_PLT.KVL_PlDownVel;
    case 229: return QVR_PLT.KVL_PlZAxUpVel;
    case 239: return QVR_PLT.KVL_PlZAxDownVel;
    case 247: return QVR_PLT.KVL_PlZAftPoDel;
    case 254: return QVR_PLT.KVL_PlZLTyp;
    default: return NAN;
  }
}

// Each field stores what the user typed, key by key: speeds and Z values in
// a unit of inches are held metric (x 2.541); counts keep their bounds.
TEST_F(OutputDialog, NumberFieldsStoreWhatIsTyped) {
  const FieldCase cases[] = {
      {72, 3, "1.5", 1.5, false},    {72, 1, "1.5", 3.8115, false}, {72, 0, "1,5", 3.8115, false},
      {72, 4, "2", 2, false},        {72, 2, "2", 5.082, false},    {68, 5, "3", 3, false},
      {29, 1, "3", 3, false},        {29, 3, "99999", 9999, true},     {31, 3, "99999", 99999, false},
      {31, 3, "0", 1, true},         {25, 3, "5", 5, false},        {25, 3, "6", 6, true},
      {25, 3, "0", 1, true},         {254, 3, "12", 8, true},       {254, 3, "7", 7, false},
      {229, 1, "2", 5.082, false},   {239, 3, "2", 2, false},       {247, 3, "15", 15, false},
  };
  start(kZundL80);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  for (QVR_Triplet* t : {&d.QVR_DEF_PlDownVel, &d.QVR_DEF_PlUpVel, &d.QVR_DEF_PlZAxUpVel, &d.QVR_DEF_PlZAxDownVel})
    *t = {1, 0.5, 50};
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

// Only what the user types is stored: a click, a Tab, an arrow or a refused
// key in a field that shows a rounded number leave the setting as it is.
TEST_F(OutputDialog, ClicksAndKeysThatEditNothingStoreNothing) {
  start(kSummaCutR60);
  g->KVL_UnitID = 1;  // inch: 30 shows as 11 (11.806 without decimals)
  QVR_PLT.KVL_PlDownVel = 30;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  QVR_PLT.KVL_PlDrMode = 66;
  send([&](ADMDialogRef d) {
    make(72, kADMTextEditType, numberField);
    QVR_update_GO_DIALOG(d);
    EXPECT_EQ(text(72), "11");
    clickItem(d, 72);
    for (int key : {9, 28, 29, (int)'x', 32}) pressKey(d, 72, (ASUInt16)key);
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, 30) << "not 11 x 2.541";
    EXPECT_EQ(text(72), "11");
    keys(72, "12");
    EXPECT_NEAR(QVR_PLT.KVL_PlDownVel, 12 * 2.541, 1e-9);
  });
}

// Typing a number keeps its text while it reads as what is stored: "1." and
// then "1.5", not "1" and then "15".
TEST_F(OutputDialog, ADecimalPointStaysWhileTheNumberIsTyped) {
  start(kSummaCutR60);
  g->KVL_UnitID = 3;
  QVR_PLT.KVL_PlDownVel = 1;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  send([&](ADMDialogRef d) {
    make(72, kADMTextEditType, numberField);
    QVR_update_GO_DIALOG(d);
    keys(72, "1.");
    EXPECT_EQ(text(72), "1.");
    pressKey(d, 72, '5');
    EXPECT_EQ(text(72), "1.5");
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, 1.5);
    pressKey(d, 72, 8);  // deleting is typing too
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, 1);
  });
}

// The depth increment keeps to its own range and never passes the material
// depth; the down position stops at the depth.
TEST_F(OutputDialog, ZFieldsKeepToTheirRangeAndTheDepth) {
  start(kZundL80);
  g->KVL_UnitID = 3;
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  d.QVR_DEF_PlDepIncr = {1, 0.5, 5};
  const struct {
    double depth;
    ASInt32 field;
    const char* typed;
    double stored;
  } cases[] = {
      {20, 233, "3", 3},  {20, 233, "9", 5},   // the range's maximum
      {2, 233, "3", 2},   {0.1, 233, "3", 0.5},  // the depth, but never below the range
      {20, 236, "25", 20}, {20, 236, "7", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " depth " << c.depth << " typed " << c.typed);
    QVR_PLT.KVL_PlMatDep = c.depth;
    QVR_PLT.KVL_PlDepIncr = QVR_PLT.KVL_PlZAxDown = 1;
    send([&](ADMDialogRef) {
      make(c.field, kADMTextEditType, numberField);
      keys(c.field, c.typed);
    });
    EXPECT_NEAR(c.field == 233 ? QVR_PLT.KVL_PlDepIncr : QVR_PLT.KVL_PlZAxDown, c.stored, 1e-6);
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
    clickItem(d, 24);
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 6);
    EXPECT_EQ(text(25), "6");
    clickItem(d, 24);
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1);
  });

  deselectAll();
  fireNotification("AI Art Selection Changed Notifier");
  QVR_OUT.QVR_G_userCopiesX = QVR_OUT.QVR_G_userCopiesY = QVR_OUT.QVR_G_userCopies = 0;
  setModalHandler([&](ADMDialogRef d) {
    dialog = d;
    clickItem(d, 24);
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1) << "the icon";
    keys(25, "5");
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1) << "the field";
    keys(25, "0");
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1);
    clickItem(d, 2);
  });
  runModal("QVR Go Dialog", kQVR_GoDialogID, 7, QVR_GO_DlgInitProc, nullptr, pluginRef());
  setModalHandler(nullptr);

  selectAll();
  fireNotification("AI Art Selection Changed Notifier");
  QVR_OUT.KVL_OUT_REDLINE = 1;
  QVR_OUT.KVL_OUT_COP = 2;
  send([&](ADMDialogRef d) {
    const size_t shownBefore = uiEvents().size();
    clickItem(d, 24);
    keys(25, "3");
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
// setting: the click and the refresh never read two different ones.
TEST_F(OutputDialog, EachCheckBoxTogglesTheSettingTheRefreshShows) {
  const BoxCase cases[] = {
      {"read the hard clip", kSummaCutR60, 35, [] () -> uint8_t& { return QVR_OUT.KVL_OUT_DORARDCBX; }},
      {"mirror", kSummaCutR60, 36, [] () -> uint8_t& { return QVR_OUT.KVL_OUT_MIRCBX; }},
      {"optimise", kSummaCutR60, 37, [] () -> uint8_t& { return QVR_OUT.KVL_OUT_OPTICBX; }},
      {"pause", kSummaCutR60, 40, [] () -> uint8_t& { return QVR_OUT.KVL_OUT_PAUSECBX; }},
      {"tangential knife", kSummaCutR60, 128, [] () -> uint8_t& { return QVR_PLT.KVL_PlTangeantial; }},
      {"own up speed", kSummaCutR60, 67, [] () -> uint8_t& { return QVR_PLT.KVL_PlChSpeedUp; }},
      {"own down speed", kSummaCutR60, 71, [] () -> uint8_t& { return QVR_PLT.KVL_PlChSpeedDown; }},
      {"own pressure", kSummaCutR60, 75, [] () -> uint8_t& { return QVR_PLT.KVL_PlChPressure; }},
      {"tool offset", kSummaCutR60, 92, [] () -> uint8_t& { return QVR_PLT.KVL_PlChToolOffs; }},
      {"offset angle", kSummaCutR60, 100, [] () -> uint8_t& { return QVR_PLT.KVL_PlChOffsAngle; }},
      {"optical marks", kSummaCutR60, 129, [] () -> uint8_t& { return QVR_PLT.KVL_PlUseOPOS; }},
      {"return home", kWildTA10, 39, [] () -> uint8_t& { return QVR_PLT.KVL_PlHome; }},
      {"Ioline waits", kWildTA10, 169, [] () -> uint8_t& { return QVR_PLT.KVL_PlChPenWait; }},
      {"vacuum delay of the Liberty", kAristoLiberty, 79, [] () -> uint8_t& { return QVR_PLT.KVL_PlVacDelay; }},
      {"Wild waits", kWildTA400, 185, [] () -> uint8_t& { return QVR_PLT.KVL_PlChPenWait; }},
      {"Wild pulses", kWildTA400, 202, [] () -> uint8_t& { return QVR_PLT.KVL_PlChPenPulse; }},
      {"Z control", kZundL80, 221, [] () -> uint8_t& { return QVR_PLT.KVL_PlChZParms; }},
      {"port waiting", kZundL80, 242, [] () -> uint8_t& { return QVR_PLT.KVL_PlChportSel; }},
      {"Zund vacuum", kZundL80, 249, [] () -> uint8_t& { return QVR_PLT.KVL_PlVacDelay; }},
      {"line type", kZundL80, 253, [] () -> uint8_t& { return QVR_PLT.KVL_PlChangLTyp; }},
      {"golden head", kAllen, 261, [] () -> uint8_t& { return QVR_PLT.KVL_PlGoldenHead; }},
      {"foil cut", kAllen, 41, [] () -> uint8_t& { return QVR_PLT.KVL_PlDoFoilcut; }},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.device);
    QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = 1;
    QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
    QVR_PLT.KVL_PlTool = 21;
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
    make(152, kADMTextCheckBoxType, checkBox);
    ASSERT_TRUE(has(39) && shown(41));
    clickItem(d, 152);
    EXPECT_EQ(QVR_PLT.KVL_PlFeeder, 1);
    EXPECT_EQ(QVR_PLT.KVL_PlFoilCut, 1);
    clickItem(d, 152);
    EXPECT_EQ(QVR_PLT.KVL_PlFoilCut, 0);
    EXPECT_FALSE(shown(41));
    EXPECT_EQ(QVR_PLT.KVL_PlDoFoilcut, 0) << "no foil cut without the feeder";
    // The feeder is on now: the body was built for return home.
    clickItem(d, 152);
    clickItem(d, 50);
    for (ASInt32 id : {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 117, 118, 119, 120, 121})
      EXPECT_FALSE(has(id)) << "item " << id;
    clickItem(d, 50);
    EXPECT_TRUE(has(117) && has(119) && !has(39)) << "built again for the feeder";
  });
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
  QVR_PLT.KVL_PlFeeID = 120;
  QVR_PLT.KVL_PlDoFoilcut = 1;
  send([&](ADMDialogRef) {
    EXPECT_EQ(text(25), "2");
    EXPECT_EQ(text(29), "3");
    EXPECT_EQ(text(31), "4");
    EXPECT_TRUE(checked(37));
    EXPECT_FALSE(checked(36));
    EXPECT_TRUE(checked(40));
    EXPECT_TRUE(checked(35) && enabled(35));
    EXPECT_EQ(text(33), "Fine");
    EXPECT_FALSE(checked(119));
    EXPECT_TRUE(checked(120));
    EXPECT_FALSE(checked(121));
    EXPECT_TRUE(shown(41) && checked(41));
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
    EXPECT_EQ(text(33), "");
    EXPECT_EQ(text(151), "");
    EXPECT_EQ(item(151)->list.entries.size(), 4u) << "the Liberty's four tool numbers, refreshed or not";
    QVR_PLT.KVL_PlHeadID = 40;
    QVR_update_GO_DIALOG(d);
    EXPECT_EQ(text(123), "");
    for (const auto& e : item(123)->list.entries) EXPECT_FALSE(e->selected);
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
// refresh leaves as they stand.
TEST_F(OutputDialog, SetupRefreshesShowTheModelsValues) {
  const RefreshCase cases[] = {
      // The up speed follows the down speed, half as fast again in DM/PL, and
      // its field and slider follow its own switch.
      {"coupled up speed", kSummaCutR60, [] {
         QVR_PLT.KVL_PlChSpeedUp = 0;
         QVR_PLT.KVL_PlDownVel = 20;
       }, 68, "30", 0},
      {"down speed in inches", kSummaCutR60, [] {
         g->KVL_UnitID = 1;
         QVR_PLT.KVL_PlChSpeedDown = 1;
         QVR_PLT.KVL_PlDownVel = 25.41;
       }, 72, "10", 1},
      {"the switches are custom mode's", kSummaCutR60, [] { QVR_PLT.KVL_PlDrMode = 61; }, 67, nullptr, 0},
      {"Allen: a quarter of the acceleration", kAllen, [] { QVR_PLT.KVL_PlDownAcc = 2; }, 80, "0.5", 0},
      {"Mimaki: the level's acceleration", kMimaki, [] { QVR_PLT.KVL_PlDownAcc = 2; }, 80, "1.0", -1},
      {"Mimaki: no level, no text", kMimaki, [] { QVR_PLT.KVL_PlDownAcc = 2.5; }, 80, "before", -1},
      {"Mimaki: a level beyond the table", kMimaki, [] { QVR_PLT.KVL_PlDownAcc = 9; }, 80, "before", -1},
      {"Wild: the level's acceleration", kWildTA400, [] { QVR_PLT.KVL_PlDownAcc = 3; }, 80, "0.31", -1},
      {"Zund: the depth in inches", kZundL80, [] {
         g->KVL_UnitID = 1;
         // The Z rows are the engraving milling tool's.
         QVR_PLT.KVL_PlTool = 22;
         QVR_PLT.KVL_PlEngrave = 1;
         QVR_PLT.KVL_PlMatDep = 25.41;
         QVR_PLT.KVL_PlChZParms = 1;
       }, 223, "10", 1},
      {"Zund: the vacuum delay as it stands", kZundL80, [] {
         g->KVL_UnitID = 1;
         QVR_PLT.KVL_PlZVacDel = 7;
       }, 250, "7", -1},
      {"Wild pulses outside custom mode", kWildTA400, [] { QVR_PLT.KVL_PlDrMode = 61; }, 202, nullptr, 0},
      {"Wild pulses in custom mode again", kWildTA400, [] {}, 202, nullptr, 1},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.device);
    QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
    g->KVL_UnitID = 3;
    QVR_PLT.KVL_PlHideSet = QVR_PLT.KVL_PlHideExpt = 1;
    c.settings();
    send([&](ADMDialogRef d) {
      ASSERT_TRUE(has(c.item)) << "the section builds item " << c.item;
      item(c.item)->text = "before";
      // 202 is disabled while not custom; the refresh enables it again.
      item(c.item)->enabled = c.item != 202;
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
      {"Summa, 0.025 mm", kSummaCutR60, 17008, 1, 87, 40},
      {"Summa, 0.1 mm", kSummaCutR60, 17008, 1, 88, 10},
      {"Summa, 1000 per inch", kSummaCutR60, 17008, 3, 87, 39.354584809},
      {"Summa in its other language", kSummaCutR60, 17032, 1, 88, 40},
      {"Aristomat", kAristomat, 17013, 1, 87, 100},
      {"Anagraph Express, 0.0025 mm", 20105, 17004, 1, 90, 393.7},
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
  QVR_PLT.KVL_PlResID = 91;
  send([&](ADMDialogRef) { EXPECT_NEAR(QVR_PLT.KVL_PlRes, 236.22 / kMM, 1e-9); });
}

// ---- Heads, tools and radios ----

TEST_F(OutputDialog, AHeadChangeRefitsTheToolsAndToolNumbers) {
  start(kWildTA10);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlHeadID = 1;
  QVR_PLT.KVL_PlToolID = 2;
  send([&](ADMDialogRef d) {
    ASSERT_EQ(item(151)->list.entries.size(), 2u);
    chooseEntry(d, 123, 1);  // head 2: four tools, the number stays
    EXPECT_EQ(QVR_PLT.KVL_PlHeadID, 2);
    EXPECT_EQ(item(151)->list.entries.size(), 4u);
    EXPECT_EQ(QVR_PLT.KVL_PlToolID, 2);
    chooseEntry(d, 151, 2);
    EXPECT_EQ(QVR_PLT.KVL_PlToolID, 3);
    chooseEntry(d, 123, 0);  // head 1 again: two tools, the number from 1
    EXPECT_EQ(item(151)->list.entries.size(), 2u);
    EXPECT_EQ(QVR_PLT.KVL_PlToolID, 1);
    EXPECT_EQ(text(151), "1");
  });
  shutdown();
  closeDocument();

  // The Zund L: the head decides which tools there are.
  start(kZundL80);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlHeadID = 1;
  QVR_PLT.KVL_PlTool = 20;
  send([&](ADMDialogRef d) {
    chooseEntry(d, 123, 11);  // head 12 carries none of them
    for (ASInt32 id : {20, 21, 22, 23}) EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(QVR_PLT.KVL_PlTool, 20);
    chooseEntry(d, 123, 1);  // head 2
    EXPECT_EQ(QVR_PLT.KVL_PlTool, 21);
    const ASInt16 top = item(18)->bounds.top;
    const std::vector<std::vector<int>> places = {bounds(20), bounds(21), bounds(23), bounds(22)};
    const int left = item(18)->bounds.right + 4;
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
    chooseEntry(d, 123, 2);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, 22);
    EXPECT_TRUE(shown(22));
    EXPECT_FALSE(shown(20) || shown(21) || shown(150) || shown(151));
    chooseEntry(d, 123, 1);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, 21);
    EXPECT_TRUE(shown(20) && shown(21) && shown(150) && shown(151) && enabled(151));
    EXPECT_FALSE(shown(22));
  });
  shutdown();
  closeDocument();

  // The Liberty shows its tools for head 1 only.
  start(kAristoLiberty);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlHeadID = 1;
  send([&](ADMDialogRef d) {
    EXPECT_TRUE(shown(18) && shown(20) && shown(21));
    chooseEntry(d, 123, 1);
    EXPECT_FALSE(shown(18) || shown(20) || shown(21));
    chooseEntry(d, 123, 0);
    EXPECT_TRUE(shown(18) && shown(20) && shown(21));
  });
}

TEST_F(OutputDialog, TheAristomatLoadsEachToolsPresets) {
  start(kAristomat);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_PlTool = 20;
  QVR_PLT.KVL_PlToolID = 2;
  const QVR_DefaultSetup& m = g->QVR_G_defaultSetup;
  send([&](ADMDialogRef d) {
    clickItem(d, 21);  // the knife, tool number 2
    EXPECT_EQ(QVR_PLT.KVL_PlTool, 21);
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 7);
    EXPECT_EQ(QVR_PLT.KVL_PlOffs, 15);
    chooseEntry(d, 151, 0);  // tool number 1
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 148);
    EXPECT_EQ(QVR_PLT.KVL_PlAftUpDel, 96);
    EXPECT_NEAR(QVR_PLT.KVL_PlDownAcc, m.QVR_DEF_PlDownAcc.max / 10 * 6, 1e-9);
    clickItem(d, 23);  // the ink pen
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 32);
    EXPECT_NEAR(QVR_PLT.KVL_PlDownVel, m.QVR_DEF_PlDownVel.max * 0.5, 1e-9);
    QVR_PLT.KVL_PlAftDownDel = 1;
    clickItem(d, 23);  // the tool already chosen: nothing
    EXPECT_EQ(QVR_PLT.KVL_PlAftDownDel, 1);
  });
}

TEST_F(OutputDialog, RadiosStoreTheirChoice) {
  start(kAristomat);
  QVR_PLT.KVL_GOHideMore = 1;
  send([&](ADMDialogRef d) {
    clickItem(d, 121);
    EXPECT_EQ(QVR_PLT.KVL_PlFeeID, 121);
    EXPECT_EQ(QVR_PLT.KVL_PlHome, 1);
    clickItem(d, 119);
    EXPECT_EQ(QVR_PLT.KVL_PlFeeID, 119);
    EXPECT_EQ(QVR_PLT.KVL_PlHome, 0);
    // The Aristomat's two languages set its resolution.
    make(84, kADMTextRadioButtonType, radio);
    make(85, kADMTextRadioButtonType, radio);
    clickItem(d, 84);
    EXPECT_EQ(QVR_PLT.KVL_PlEmul, 17007);
    EXPECT_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResX, 40);
    clickItem(d, 85);
    EXPECT_EQ(QVR_PLT.KVL_PlEmul, 17013);
    EXPECT_NEAR(QVR_PLT.KVL_PlRes, 100 / kMM, 1e-12);
    const long drawn = d->invalidations;
    clickItem(d, 85);  // the language already set: nothing, not even a refresh
    EXPECT_EQ(d->invalidations, drawn);
    make(256, kADMTextRadioButtonType, radio);
    clickItem(d, 256);
    EXPECT_EQ(QVR_PLT.KVL_PlRelMode, 1);
  });
}

// ---- Icons ----

TEST_F(OutputDialog, IconsFollowTheSectionsTheToolAndTheAxis) {
  start(kSummaCutR60);
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_GOHideMore = 0;
  QVR_PLT.KVL_PlTool = 21;
  QVR_PLT.KVL_Plotteraxis = 3;
  QVR_OUT.KVL_OUTPORTR = 0;
  send([&](ADMDialogRef d) {
    EXPECT_EQ(iconsDrawnBy(item(49)), (std::vector<ASInt32>{20034}));
    EXPECT_EQ(iconsDrawnBy(item(50)), (std::vector<ASInt32>{20035}));
    EXPECT_EQ(iconsDrawnBy(item(20)), (std::vector<ASInt32>{20004}));
    EXPECT_EQ(iconsDrawnBy(item(21)), (std::vector<ASInt32>{20000}));
    EXPECT_EQ(iconsDrawnBy(item(24)), (std::vector<ASInt32>{27006}));
    EXPECT_EQ(iconsDrawnBy(item(28)), (std::vector<ASInt32>{27022}));
    EXPECT_EQ(iconsDrawnBy(item(30)), (std::vector<ASInt32>{20033}));
    clickItem(d, 20);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, 20);
    EXPECT_EQ(iconsDrawnBy(item(20)), (std::vector<ASInt32>{20001}));
    EXPECT_FALSE(shown(128)) << "the tangential knife goes with the knife";
    QVR_PLT.KVL_Plotteraxis = 0;
    QVR_OUT.KVL_OUTPORTR = 1;
    EXPECT_EQ(iconsDrawnBy(item(24)), (std::vector<ASInt32>{19006}));
  });
}

// The job-mode radios, where a dialog provides them: a mode without the tool
// row takes it down, optimises the paths and hands the focus to the copies;
// back in mode 15 the row is built again under radio 17.
TEST_F(OutputDialog, JobModesTakeTheToolRowDownAndBuildItAgain) {
  start(kSummaCutR60);
  QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = 1;
  QVR_OUT.KVL_OUT_OPTICBX = 0;
  send([&](ADMDialogRef d) {
    for (ASInt32 id : {15, 16, 17}) {
      ASRect r;
      r.top = 136;
      r.bottom = 152;
      r.left = (ASInt16)(121 + 50 * (id - 15));
      r.right = (ASInt16)(r.left + 48);
      createItem(d, id, kADMTextRadioButtonType, &r, radio, nullptr);
    }
    clickItem(d, 16);
    EXPECT_EQ(QVR_PLT.KVL_PlAdvMode, 16);
    for (ASInt32 id : {18, 20, 21, 128, 30, 31}) EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(QVR_OUT.KVL_OUT_OPTICBX, 1);
    EXPECT_EQ(QVR_OUT.QVR_G_goEditItem, 25);
    EXPECT_TRUE(has(45) && has(37)) << "the rows below are built again";
    clickItem(d, 17);
    EXPECT_EQ(QVR_PLT.KVL_PlAdvMode, 17);
    clickItem(d, 15);
    EXPECT_EQ(QVR_PLT.KVL_PlAdvMode, 15);
    EXPECT_EQ(bounds(18), (std::vector<int>{156, 121, 172, 188})) << "below radio 17, right of item 27";
    EXPECT_TRUE(has(20) && has(21));
  });
}

}  // namespace
