// The palette through the host, as a user meets it: start-up builds it with
// its items at their places, the series, model and unit popups switch the
// plotter, the number fields store what is typed, the icons make their quick
// settings, a selection change refreshes the figures, and Send opens the
// output dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/menus.h"
#include "platform/host/notifiers.h"
#include "platform/host/picture.h"
#include "platform/host/prefs.h"
#include "platform/host/resources.h"
#include "platform/host/script.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRProjectDItem.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;
using namespace korvhost;

namespace {

const double kMM = kQVR_PointsPerMillimetre;

class Palette : public ::testing::Test {
 public:
  fs::path dir;
  void SetUp() override {
    char tmpl[] = "/tmp/korv-palette-XXXXXX";
    dir = mkdtemp(tmpl);
    // No device-services bundle: the port list cannot be read.
    setenv("XDG_DATA_HOME", (dir / "user").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir / "system").c_str(), 1);
    reset();
    std::string error;
    ASSERT_TRUE(loadResources(KorvTestEnv::resourceDir(), &error)) << error;
    useEntry(QVR_PluginMain);
  }
  void TearDown() override {
    if (g) shutdown();
    unloadModule();
    closeDocument();
    reset();
    QVR_setOutputDialogInitProc(nullptr);
    fs::remove_all(dir);
  }
  // Start-up with the sample drawing open and everything selected, then
  // the notifications a host sends once it runs.
  void start(const std::string& svg = "") {
    std::string error;
    const bool opened = svg.empty()
                            ? openDocument(std::string(KORV_SOURCE_DIR) + "/examples/sample.svg", &error)
                            : openDocumentFromText(svg, "drawing.svg", &error);
    ASSERT_TRUE(opened) << error;
    selectAll();
    ASSERT_EQ(startup(), 0);
    fireNotification("AI Application Started Notifier");
    fireNotification("AI Document Opened Notifier");
    fireNotification("AI Art Selection Changed Notifier");
    palette = g->QVR_G_paletteDialog;
    ASSERT_NE(palette, nullptr);
  }
  // Axis 0, not turned: field 84 shows the panel's height (KVL_PlYPAN), 24
  // the vertical offset.
  void straighten() {
    QVR_PLT.KVL_Plotteraxis = 0;
    QVR_OUT.KVL_OUTPORTR = 0;
    QVR_update_KorvelixPalette(palette, 0);
  }
  ADMItemRef item(ASInt32 id) { return findItem(palette, id); }
  std::string text(ASInt32 id) { return shownText(item(id)); }
  ASRect bounds(ASInt32 id) {
    ADMItemRef it = item(id);
    return it ? it->bounds : ASRect{-1, -1, -1, -1};
  }
  bool shown(ASInt32 id) { return item(id) && item(id)->visible; }
  int beeps() {
    int n = 0;
    for (const auto& e : uiEvents()) n += e.kind == UiEvent::Beep;
    return n;
  }
  void openSections() {
    if (!QVR_PLT.KVL_PlProjSet) clickItem(palette, kQVR_PLT_ProjectTriangle);
    if (!QVR_PLT.KVL_PlHideTilSet) clickItem(palette, kQVR_PLT_TileTriangle);
  }
  ADMDialogRef palette = nullptr;
};

struct Place {
  ASInt32 id;
  ASInt16 top, left, bottom, right;
};

void expectPlaces(Palette& p, const std::vector<Place>& places) {
  for (const Place& e : places) {
    ASRect r = p.bounds(e.id);
    EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}),
              (std::vector<int>{e.top, e.left, e.bottom, e.right}))
        << "item " << e.id;
  }
}

TEST_F(Palette, StartUpBuildsTheTitleRowsAndTheClosedSections) {
  start();
  EXPECT_EQ(palette->name, "QVR Korvelix Plotter Dlog");
  EXPECT_EQ(palette->resourceID, 18000);
  EXPECT_TRUE(palette->visible);
  // Closed sections: the title row, the project title and the tile title.
  expectPlaces(*this, {{kQVR_PLT_PlotterTitle, 4, 1, 18, 101},
                       {kQVR_PLT_Send, 2, 120, 19, 200},
                       {kQVR_PLT_ModelPopup, 28, 4, 44, 184},
                       {kQVR_PLT_ProjectLine, 48, 2, 48, 204},
                       {kQVR_PLT_ProjectTriangle, 56, 4, 72, 18},
                       {kQVR_PLT_ProjectTitle, 58, 19, 74, 145},
                       {kQVR_PLT_UnitPopup, 52, 146, 70, 200},
                       {kQVR_PLT_TileLine, 80, 2, 80, 204},
                       {kQVR_PLT_TileTriangle, 88, 4, 104, 18},
                       {kQVR_PLT_TileTitle, 90, 19, 106, 145},
                       {kQVR_PLT_Port, 85, 146, 103, 200}});
  EXPECT_EQ(palette->width, 206);
  EXPECT_EQ(palette->height, 48 + 30 + 33 + 2);
  EXPECT_EQ(text(kQVR_PLT_PlotterTitle), "Plotter");
  EXPECT_EQ(text(kQVR_PLT_ModelPopup), "SummaCut R 60");
  EXPECT_EQ(text(kQVR_PLT_Send), "Send");
  EXPECT_EQ(text(kQVR_PLT_UnitPopup), "mm");
  EXPECT_FALSE(shown(kQVR_PLT_OriginTitle));
  EXPECT_FALSE(shown(kQVR_PLT_PanelField1));
  // First start: centred on the screen and docked alone with code 7168.
  EXPECT_EQ(palette->position.h, kScreenWidth / 2 - 206 / 2);
  EXPECT_EQ(menuItemText(g->QVR_G_menuItem), "Hide Korvelix");
}

TEST_F(Palette, OpenSectionsPlaceTheirItemsInMillimetreAndInch) {
  start();
  openSections();
  // Project body from 78, the tile section below its 244 pixels.
  const std::vector<Place> open = {
      {kQVR_PLT_OriginTitle, 80, 2, 94, 72},      {kQVR_PLT_OriginSelection, 98, 4, 114, 74},
      {kQVR_PLT_SizeField1, 150, 22, 170, 72},    {kQVR_PLT_SizeUnit1, 152, 74, 168, 92},
      {kQVR_PLT_ScaleField1, 150, 121, 170, 166}, {kQVR_PLT_ProportionsIcon, 152, 180, 168, 196},
      {kQVR_PLT_ScaleIcon1, 152, 103, 168, 119},  {kQVR_PLT_CopiesField, 96, 152, 116, 197},
      {kQVR_PLT_FrameBox, 256, 4, 270, 79},       {kQVR_PLT_FrameLeft, 274, 22, 294, 72},
      {kQVR_PLT_MarginBox, 298, 4, 312, 79},      {kQVR_PLT_MarginLeft, 316, 22, 336, 72},
      {kQVR_PLT_TileLine, 338, 2, 338, 204},      {kQVR_PLT_PanelField1, 387, 22, 407, 72},
      {kQVR_PLT_PanelField2, 407, 22, 427, 72},   {kQVR_PLT_TilesTotal, 397, 172, 413, 203},
      {kQVR_PLT_AxisIcon1, 475, 103, 491, 119}};
  expectPlaces(*this, open);
  EXPECT_EQ(g->QVR_G_paletteLayout[2], 258);  // project body: the margin row's bottom + 2
  EXPECT_TRUE(shown(kQVR_PLT_SizeField1));
  EXPECT_TRUE(item(kQVR_PLT_SizeField1)->enabled);
  EXPECT_EQ(text(kQVR_PLT_SizeUnit1), "mm");
  EXPECT_EQ(text(kQVR_PLT_PanelField1), "4000");
  // Inch: the same places, the labels and values in inches.
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, 1));
  expectPlaces(*this, open);
  EXPECT_EQ(text(kQVR_PLT_SizeUnit1), "\" ");
  EXPECT_EQ(text(kQVR_PLT_PanelUnit1), "\" ");
  EXPECT_EQ(text(kQVR_PLT_MarginLeftUnit), "\" ");
  EXPECT_EQ(text(kQVR_PLT_PanelField1), "157.48");
  EXPECT_EQ(g->KVL_UnitID, 1);
  // Closing the project section moves the tiles up by its body's height.
  clickItem(palette, kQVR_PLT_ProjectTriangle);
  EXPECT_EQ(bounds(kQVR_PLT_TileLine).top, 80);
  EXPECT_FALSE(shown(kQVR_PLT_SizeField1));
}

TEST_F(Palette, ASavedHiddenPaletteIsShownLaidOut) {
  PrefValue v;
  v.type = PrefType::Boolean;
  v.boolean = false;
  prefsPut("QVR Korvelix 3.0 Globals", "Visible", v);
  start();
  EXPECT_TRUE(palette->visible);
  EXPECT_EQ(bounds(kQVR_PLT_ProjectLine).top, 48);
  EXPECT_EQ(bounds(kQVR_PLT_TileLine).top, 80);
  EXPECT_EQ(palette->height, 48 + 30 + 33 + 2);
}

TEST_F(Palette, SeriesModelAndUnitSwitchThePlotter) {
  start();
  ADMListRef series = item(kADMMenuItemID) ? &item(kADMMenuItemID)->list : nullptr;
  ASSERT_NE(series, nullptr);
  // Maker headings cannot be chosen.
  EXPECT_FALSE(chooseEntry(palette, kADMMenuItemID, 86));
  EXPECT_EQ(g->KVL_DeviceSubGroupID, 142);
  ASSERT_TRUE(chooseEntry(palette, kADMMenuItemID, 87));
  EXPECT_EQ(g->KVL_DeviceSubGroupID, 87);
  EXPECT_EQ(g->KVL_DeviceID, 20300);
  EXPECT_EQ(item(kQVR_PLT_ModelPopup)->list.entries.size(), 1u);
  EXPECT_EQ(text(kQVR_PLT_ModelPopup), "HPGL Generic");
  EXPECT_STREQ(g->QVR_G_modelPrefix, "QVR HPGL Generic 3.0");
  EXPECT_EQ(QVR_PLT.KVL_PlEmul, kQVR_EmulHPGL);
  PrefValue saved;
  ASSERT_TRUE(prefsGet("QVR Korvelix 3.0 Globals", "KVL_DeviceSubGroupID", PrefType::Integer, &saved));
  EXPECT_EQ(saved.integer, 87);
  // The series with several models: the model popup lists them, the first chosen.
  ASSERT_TRUE(chooseEntry(palette, kADMMenuItemID, 142));
  EXPECT_EQ(g->KVL_DeviceID, g->QVR_G_firstDeviceID);
  EXPECT_EQ((int)item(kQVR_PLT_ModelPopup)->list.entries.size(), g->QVR_G_lastDeviceID - g->QVR_G_firstDeviceID + 1);
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_ModelPopup, 2));
  EXPECT_EQ(g->KVL_DeviceID, g->QVR_G_firstDeviceID + 2);
  // A unit outside the menu's range changes nothing.
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, 4));
  EXPECT_DOUBLE_EQ(g->QVR_G_pointsPerUnit, 28.34646);
  EXPECT_STREQ(g->QVR_G_unitLabel, "cm");
  item(kQVR_PLT_UnitPopup)->list.entries[4]->id = 9;
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, 4));
  EXPECT_STREQ(g->QVR_G_unitLabel, "cm");
  EXPECT_EQ(std::string(g->QVR_G_unitLabel).size(), 2u);
}

TEST_F(Palette, AModelFindsItsSettingsAgainAfterAChangeOfModelOrSeries) {
  start();
  openSections();
  straighten();
  typeInto(palette, kQVR_PLT_OverlapField, "7");  // overlap, millimetre
  QVR_OUT.KVL_OUT_OVERLCBX = 1;
  typeInto(palette, kQVR_PLT_PanelField1, "500");
  const double panel = QVR_PLT.KVL_PlYPAN;
  ASSERT_DOUBLE_EQ(panel, 500 * kMM);
  const int32_t first = g->KVL_DeviceID;
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_ModelPopup, 1));  // another model of the series
  EXPECT_NE(QVR_PLT.KVL_PlYPAN, panel);
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_ModelPopup, first - g->QVR_G_firstDeviceID));
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlYPAN, panel);
  // Away to another series and back by the series menu.
  ASSERT_TRUE(chooseEntry(palette, kADMMenuItemID, 87));
  ASSERT_TRUE(chooseEntry(palette, kADMMenuItemID, 142));
  EXPECT_EQ(g->KVL_DeviceID, first);
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlYPAN, panel);
}

struct Typed {
  ASInt32 item;
  int unit;
  const char* text;
  double customerOutputStruct::*out;
  double customerPlotterStruct::*plt;
  double expected;  // NAN: unchanged
  bool refused;     // the last key beeps
};

TEST_F(Palette, NumberFieldsStoreWhatIsTyped) {
  start();
  openSections();
  straighten();
  QVR_OUT.KVL_OUT_KPCOPIES = 0;
  QVR_OUT.KVL_OUT_OVERLCBX = 1;
  const double width = QVR_OUT.QVR_DBL_PROJET.right;
  const double maxCopies = QVR_OUT.QVR_G_maxCopies;
  ASSERT_GT(maxCopies, 2);
  using O = customerOutputStruct;
  using P = customerPlotterStruct;
  const std::vector<Typed> cases = {
      {kQVR_PLT_CopiesField, 3, "2", &O::KVL_OUT_COP, nullptr, 2, false},
      {kQVR_PLT_CopiesField, 3, "2.5", &O::KVL_OUT_COP, nullptr, 2, true},  // a count: the 2 stands
      {kQVR_PLT_CopiesField, 3, "0", &O::KVL_OUT_COP, nullptr, NAN, true},
      {kQVR_PLT_CopyGridField1, 3, "1.5", &O::QVR_G_userCopiesX, nullptr, NAN, true},
      {kQVR_PLT_CopyGridField1, 3, "1", &O::QVR_G_userCopiesX, nullptr, 1, false},
      {kQVR_PLT_PanelField1, 3, "31", nullptr, &P::KVL_PlYPAN, 31 * kMM, false},
      {kQVR_PLT_PanelField2, 1, "10", nullptr, &P::KVL_PlXPAN, 720, false},
      {kQVR_PLT_PanelField2, 0, "0", nullptr, &P::KVL_PlXPAN, NAN, true},
      {kQVR_PLT_OverlapField, 3, "5,5", nullptr, &P::KVL_PLT_OVERL, 5.5 * kMM, false},
      {kQVR_PLT_ScaleField1, 3, "50", &O::KVL_OUT_SCAL, nullptr, 50, false},
      {kQVR_PLT_ScaleField1, 3, "0", &O::KVL_OUT_SCAL, nullptr, NAN, true},
      {kQVR_PLT_SizeField1, 0, "100", &O::KVL_OUT_SCAL, nullptr, 100 * 100 / width, false},
      {kQVR_PLT_OffsetField1, 3, "12", &O::QVR_G_originOffsetY, nullptr, 12 * kMM, false},
      {kQVR_PLT_OffsetField2, 3, "0", &O::QVR_G_originOffsetX, nullptr, 0, false},
  };
  for (const Typed& c : cases) {
    ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, c.unit));
    double& target = c.out ? QVR_OUT.*c.out : QVR_PLT.*c.plt;
    const double before = target;
    const int beepsBefore = beeps();
    typeInto(palette, c.item, c.text);
    SCOPED_TRACE(testing::Message() << "item " << c.item << " \"" << c.text << "\" unit " << c.unit);
    if (std::isnan(c.expected)) EXPECT_EQ(target, before);
    else EXPECT_DOUBLE_EQ(target, c.expected);
    if (c.refused) EXPECT_GT(beeps(), beepsBefore);
    else EXPECT_EQ(beeps(), beepsBefore);
  }
  // The largest count that fits is a valid count.
  typeInto(palette, kQVR_PLT_ScaleField1, "10");
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, 3));
  char most[16];
  std::snprintf(most, sizeof most, "%d", (int)QVR_OUT.QVR_G_maxCopies);
  typeInto(palette, kQVR_PLT_CopiesField, most);
  EXPECT_EQ(QVR_OUT.KVL_OUT_COP, QVR_OUT.QVR_G_maxCopies);
}

TEST_F(Palette, TypingKeepsWhatTheUserMeans) {
  start();
  openSections();
  straighten();
  QVR_OUT.KVL_OUT_OVERLCBX = 0;  // no overlap: a panel of 3 mm is a panel
  typeInto(palette, kQVR_PLT_PanelField1, "31");
  EXPECT_EQ(text(kQVR_PLT_PanelField1), "31");  // 31 mm stays 31 mm
  const double stored = QVR_PLT.KVL_PlYPAN;
  // Backspace changes the value once confirmed; it is not undone by the
  // refresh.
  pressKey(palette, 84, 8);
  EXPECT_EQ(text(kQVR_PLT_PanelField1), "3");
  pressKey(palette, 84, 13);
  EXPECT_EQ(text(kQVR_PLT_PanelField1), "3");
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlYPAN, 3 * kMM);
  typeInto(palette, kQVR_PLT_PanelField1, "31");
  // A value shown rounded is not read back: 31.5 mm shows "31" after a
  // value refresh, and a click or a refused key stores nothing.
  QVR_PLT.KVL_PlYPAN = 31.5 * kMM;
  QVR_update_KorvelixPalette(palette, 0);
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, 3));
  clickItem(palette, kQVR_PLT_PanelField1);
  pressKey(palette, 84, 'x');
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlYPAN, 31.5 * kMM);
  EXPECT_NE(stored, QVR_PLT.KVL_PlYPAN);
}

// An entry is stored when it is confirmed: by Return, or by the user going
// on to another item; one never confirmed goes with the palette.
TEST_F(Palette, AnEntryIsStoredWhenItIsConfirmed) {
  start();
  openSections();
  const double scale = QVR_OUT.KVL_OUT_SCAL;
  typeKeys(palette, kQVR_PLT_ScaleField1, "50");
  EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, scale);
  EXPECT_EQ(text(kQVR_PLT_ScaleField1), "50");
  clickItem(palette, kQVR_PLT_OriginSelection);  // another item: the entry ends
  EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, 50);
  typeKeys(palette, kQVR_PLT_ScaleField1, "25");
  ASSERT_TRUE(QVR_entryPending(palette, kQVR_PLT_ScaleField1));
  ASSERT_EQ(shutdown(), 0);
  EXPECT_FALSE(QVR_entryPending(palette, kQVR_PLT_ScaleField1));
}

TEST_F(Palette, APanelFieldStoresTheDimensionItShows) {
  start();
  openSections();
  QVR_PLT.KVL_Plotteraxis = 2;  // axes 2 and 3, not turned: the first field shows the length
  QVR_OUT.KVL_OUTPORTR = 0;
  QVR_update_KorvelixPalette(palette, 0);
  const double height = QVR_PLT.KVL_PlYPAN;
  typeInto(palette, kQVR_PLT_PanelField1, "250");
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlXPAN, 250 * kMM);
  EXPECT_EQ(QVR_PLT.KVL_PlYPAN, height);
  EXPECT_EQ(text(kQVR_PLT_PanelField1), "250");
}

TEST_F(Palette, PercentFieldsWithoutAnExtentRefuse) {
  start();
  openSections();
  deselectAll();
  fireNotification("AI Art Selection Changed Notifier");
  QVR_OUT.QVR_DBL_PROJET = QVRDoubleRect{0, 0, 0, 0};
  const double scale = QVR_OUT.KVL_OUT_SCAL;
  const int beepsBefore = beeps();
  typeInto(palette, kQVR_PLT_SizeField1, "20");
  EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, scale);
  EXPECT_TRUE(std::isfinite(QVR_OUT.KVL_OUT_SCAL));
  EXPECT_GT(beeps(), beepsBefore);
}

TEST_F(Palette, FrameAndMarginIconsSetModesAndWidths) {
  start();
  openSections();
  clickItem(palette, kQVR_PLT_FramePairs);  // frame: pairs
  EXPECT_TRUE(QVR_OUT.KVL_OUT_CADRECBX);
  EXPECT_TRUE(QVR_OUT.KVL_USE_HL4CADCBX);
  EXPECT_FALSE(QVR_OUT.KVL_USE_RECT4CADCBX);
  EXPECT_DOUBLE_EQ(QVR_OUT.KVL_OUT_FRA_T, kMM);
  EXPECT_TRUE(shown(kQVR_PLT_FrameTop));
  EXPECT_FALSE(shown(kQVR_PLT_FrameRight));
  typeInto(palette, kQVR_PLT_FrameLeft, "4");  // pairs: left and right
  EXPECT_DOUBLE_EQ(QVR_OUT.KVL_OUT_FRA_L, 4 * kMM);
  EXPECT_DOUBLE_EQ(QVR_OUT.KVL_OUT_FRA_R, 4 * kMM);
  EXPECT_DOUBLE_EQ(QVR_OUT.KVL_OUT_FRA_T, kMM);
  clickItem(palette, kQVR_PLT_FrameFourSides);  // four sides: line 2 shown, the margin below it
  EXPECT_TRUE(shown(kQVR_PLT_FrameBottom));
  EXPECT_EQ(bounds(kQVR_PLT_MarginBox).top, bounds(kQVR_PLT_FrameRightIcon).bottom + 4);
  // The margin's pairs icon zeroes its widths only when pairs is already chosen.
  QVR_OUT.KVL_OUT_MAR_T = QVR_OUT.KVL_OUT_MAR_B = QVR_OUT.KVL_OUT_MAR_L = QVR_OUT.KVL_OUT_MAR_R = 5;
  clickItem(palette, kQVR_PLT_MarginPairs);
  EXPECT_EQ(QVR_OUT.KVL_OUT_MAR_T, 5);
  clickItem(palette, kQVR_PLT_MarginPairs);
  EXPECT_EQ(QVR_OUT.KVL_OUT_MAR_T, 0);
  // Width icons of a side the mode does not show beep.
  QVR_OUT.KVL_USE_RECT4CADCBX = 0;
  QVR_OUT.KVL_USE_HL4CADCBX = 0;
  const int beepsBefore = beeps();
  clickItem(palette, kQVR_PLT_FrameRightIcon);
  EXPECT_GT(beeps(), beepsBefore);
}

TEST_F(Palette, ProjectIconsMakeTheirQuickSettings) {
  start();
  openSections();
  QVR_OUT.KVL_OUT_KPROP = 1;
  clickItem(palette, kQVR_PLT_SizeIcon1);  // largest scale
  EXPECT_DOUBLE_EQ(QVR_OUT.KVL_OUT_SCAL, QVR_OUT.QVR_G_maxScale);
  clickItem(palette, kQVR_PLT_ScaleIcon1);  // back to 100 %
  EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, 100);
  clickItem(palette, kQVR_PLT_ProportionsIcon);  // proportions off: the second scale row appears
  EXPECT_FALSE(QVR_OUT.KVL_OUT_KPROP);
  EXPECT_TRUE(shown(kQVR_PLT_ScaleField2));
  clickItem(palette, kQVR_PLT_ProportionsIcon);
  EXPECT_FALSE(shown(kQVR_PLT_ScaleField2));
  QVR_OUT.QVR_G_originOffsetX = 10;
  QVR_OUT.QVR_G_originOffsetY = 20;
  const QVRFlag turned = QVR_OUT.KVL_OUTPORTR;
  clickItem(palette, turned ? kQVR_PLT_RotateOff : kQVR_PLT_RotateOn);
  clickItem(palette, turned ? kQVR_PLT_RotateOn : kQVR_PLT_RotateOff);
  EXPECT_EQ(QVR_OUT.KVL_OUTPORTR, turned);
  EXPECT_EQ(QVR_OUT.QVR_G_originOffsetX, 10);
  EXPECT_EQ(QVR_OUT.QVR_G_originOffsetY, 20);
  QVR_OUT.KVL_OUT_KPCOPIES = 0;
  QVR_update_KorvelixPalette(palette, 0);
  QVR_OUT.KVL_OUT_COP = 1;
  clickItem(palette, kQVR_PLT_CopiesIcon);
  EXPECT_EQ(QVR_OUT.KVL_OUT_COP, QVR_OUT.QVR_G_userCopies);
  clickItem(palette, kQVR_PLT_CopiesIcon);
  EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1);
}

TEST_F(Palette, PicturesFollowTheAxisAndAreFoundByID) {
  start();
  openSections();
  struct Case {
    int32_t axis;
    QVRFlag turned;
    ASInt32 item;
    ASInt32 icon;
  };
  const Case cases[] = {
      {0, 0, kQVR_PLT_SizeIcon1, 16001},  {0, 1, kQVR_PLT_SizeIcon1, 19001},     {2, 0, kQVR_PLT_SizeIcon1, 27001},
      {2, 1, kQVR_PLT_ScaleIcon1, 26004}, {2, 0, kQVR_PLT_MarginUniform, 29028}, {3, 1, kQVR_PLT_CopiesIcon, 29006},
      {1, 0, kQVR_PLT_AxisIcon1, 18019},  {0, 0, kQVR_PLT_AxisIcon2, 16019},     {2, 0, kQVR_PLT_PanelIcon1, 27021},
      {3, 1, kQVR_PLT_PanelIcon1, 26021},
  };
  for (const Case& c : cases) {
    QVR_PLT.KVL_Plotteraxis = c.axis;
    QVR_OUT.KVL_OUTPORTR = c.turned;
    QVR_OUT.KVL_OUT_KPROP = 0;
    QVR_OUT.KVL_OUT_MARGECBX = 1;
    EXPECT_EQ(iconsDrawnBy(item(c.item)), std::vector<ASInt32>{c.icon})
        << "axis " << c.axis << " turned " << (int)c.turned << " item " << c.item;
  }
  // A closed section draws none of its pictures.
  clickItem(palette, kQVR_PLT_ProjectTriangle);
  EXPECT_TRUE(iconsDrawnBy(item(kQVR_PLT_SizeIcon1)).empty());
  EXPECT_EQ(iconsDrawnBy(item(kQVR_PLT_ProjectTriangle)), std::vector<ASInt32>{20035});
}

// A Wild job plots on axis 0 whatever axis is set (given or hand-edited):
// the palette shows it so, its pictures and the order of its X and Y fields
// as on axis 0, and a field stores the dimension it shows.
TEST_F(Palette, AWildModelShowsTheAxisItsJobPlotsOn) {
  start();
  korvChooseModel(pluginRef(), 20246, 0);  // Wild TA30, Wild HP-GL
  openSections();
  const ASInt32 shownItems[] = {kQVR_PLT_PanelField1, kQVR_PLT_PanelField2, kQVR_PLT_TilesCount1,
                                kQVR_PLT_TilesCount2};
  const ASInt32 pictures[] = {kQVR_PLT_PanelIcon1, kQVR_PLT_SizeIcon1, kQVR_PLT_TilesIcon1};
  auto seen = [&](int32_t axis, QVRFlag turned) {
    QVR_PLT.KVL_Plotteraxis = axis;
    QVR_OUT.KVL_OUTPORTR = turned;
    QVR_update_KorvelixPalette(palette, 0);
    std::vector<std::string> shown;
    for (ASInt32 id : shownItems) shown.push_back(text(id));
    for (ASInt32 id : pictures) shown.push_back(std::to_string(iconsDrawnBy(item(id)).at(0)));
    return shown;
  };
  for (const QVRFlag turned : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "turned " << (int)turned);
    const std::vector<std::string> onAxis0 = seen(0, turned);
    for (const int32_t axis : {1, 2, 3}) EXPECT_EQ(seen(axis, turned), onAxis0) << "axis " << axis;
  }
  // Axis 2 set, not turned: the first field shows the height, as on axis 0.
  seen(2, 0);
  const double length = QVR_PLT.KVL_PlXPAN;
  typeInto(palette, kQVR_PLT_PanelField1, "250");
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlYPAN, 250 * kMM);
  EXPECT_EQ(QVR_PLT.KVL_PlXPAN, length);
}

TEST_F(Palette, AxisIconsTurnTheJobWhenTheUserAgrees) {
  start();
  openSections();
  straighten();
  QVR_PLT.KVL_Plotteraxis = 0;
  QVR_OUT.KVL_OUTPORTR = 0;
  QVR_PLT.KVL_PlXPAN = 100;
  QVR_PLT.KVL_PlYPAN = 200;
  queueQuestionAnswer(false);
  clickItem(palette, kQVR_PLT_AxisIcon1);
  EXPECT_EQ(QVR_PLT.KVL_Plotteraxis, 0);
  clickItem(palette, kQVR_PLT_AxisIcon1);  // yes, the default answer
  EXPECT_EQ(QVR_PLT.KVL_Plotteraxis, 1);
  EXPECT_EQ(QVR_OUT.KVL_OUTPORTR, 1);
  EXPECT_EQ(QVR_PLT.KVL_PlXPAN, 200);
  EXPECT_EQ(QVR_PLT.KVL_PlYPAN, 100);
  const size_t asked = uiEvents().size();
  clickItem(palette, kQVR_PLT_AxisIcon1);  // the current orientation: no question
  for (size_t k = asked; k < uiEvents().size(); ++k) EXPECT_NE(uiEvents()[k].kind, UiEvent::Question);
  clickItem(palette, kQVR_PLT_AxisIcon2);
  EXPECT_EQ(QVR_PLT.KVL_Plotteraxis, 0);
  EXPECT_EQ(QVR_PLT.KVL_PlXPAN, 100);
}

TEST_F(Palette, ASelectionChangeRefreshesTheFigures) {
  start();
  openSections();
  EXPECT_TRUE(item(kQVR_PLT_SizeField1)->enabled);
  const std::string size = text(kQVR_PLT_SizeField1);
  deselectAll();
  fireNotification("AI Art Selection Changed Notifier");
  EXPECT_FALSE(item(kQVR_PLT_SizeField1)->enabled);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 0);
  selectAll();
  fireNotification("AI Art Selection Changed Notifier");
  EXPECT_TRUE(item(kQVR_PLT_SizeField1)->enabled);
  EXPECT_EQ(text(kQVR_PLT_SizeField1), size);
}

TEST_F(Palette, TheTileSectionHasItsFullHeightAfterAValueChange) {
  start();
  openSections();
  ASSERT_EQ(QVR_OUT.KVL_OUT_MAXTOP, 1);
  EXPECT_FALSE(shown(kQVR_PLT_OverlapField));
  typeInto(palette, kQVR_PLT_PanelField1, "20");  // a panel smaller than the drawing: several tiles
  ASSERT_GE(QVR_OUT.KVL_OUT_MAXTOP, 2);
  EXPECT_TRUE(shown(kQVR_PLT_OverlapField));
  const int32_t* h = g->QVR_G_paletteLayout;
  EXPECT_EQ(h[4], bounds(kQVR_PLT_OverlapUnit).bottom + 8 - (h[0] + h[1] + h[2] + h[3]));
  EXPECT_EQ(palette->height, h[0] + h[1] + h[2] + h[3] + h[4] + 2);
}

TEST_F(Palette, IconTwentyOneMovesWithItsRowOnce) {
  start();
  openSections();
  EXPECT_EQ(bounds(kQVR_PLT_ProportionsIcon).top, bounds(kQVR_PLT_ScaleIcon1).top);
  EXPECT_EQ(bounds(kQVR_PLT_ProportionsIcon).top, bounds(kQVR_PLT_ScaleField1).top + 2);
}

TEST_F(Palette, ToolHeadOffsetFieldsShowTheirPair) {
  start();
  straighten();  // axis group A, not turned: the first field shows Y
  QVR_OUT.QVR_G_originOffsetX = 3 * kMM;
  QVR_OUT.QVR_G_originOffsetY = -2 * kMM;
  const ASRect r = {0, 0, 40, 20};
  ADMItemRef first = sADMItem->Create(palette, kQVR_PLT_HeadOffsetField1, kADMTextEditType, &r,
                                      QVR_TOOLHEAD_OFFSET_1_FlditemInitProc, nullptr);
  ADMItemRef second = sADMItem->Create(palette, kQVR_PLT_HeadOffsetField2, kADMTextEditType, &r,
                                       QVR_TOOLHEAD_OFFSET_2_FlditemInitProc, nullptr);
  EXPECT_EQ(shownText(first), "0");  // a negative offset shows as 0
  EXPECT_EQ(shownText(second), "3");
  QVR_OUT.KVL_OUTPORTR = 1;
  first = sADMItem->Create(palette, kQVR_PLT_HeadOffsetField1, kADMTextEditType, &r,
                           QVR_TOOLHEAD_OFFSET_1_FlditemInitProc, nullptr);
  EXPECT_EQ(shownText(first), "3");
}

// A greyed Send says why, in the selection reader's words, for every kind
// of art the reader refuses, a lone anchor point, a guide and nothing
// selected: the note stands below the model popup, the sections below it
// and the palette grows by its height; selecting a path (with the sections
// closed, as they start) enables Send, and the note goes.
TEST_F(Palette, AGreyedSendSaysWhy) {
  struct Row {
    std::string what;
    std::vector<std::string> select;
    short kind;  // the art kind "odd" takes, -1 when it is not selected
  };
  std::vector<Row> rows = {{"nothing selected", {}, -1}, {"a lone anchor point", {"point"}, -1},
                           {"a guide", {"guide"}, -1}};
  for (int k = 0; k < QVR_refusedArtKindCount(); ++k)
    rows.push_back({"art of kind " + std::to_string(QVR_refusedArtKind(k)), {"odd", "path"}, QVR_refusedArtKind(k)});
  start("<svg xmlns='http://www.w3.org/2000/svg'><rect id='path' width='10' height='10'/>"
        "<image id='odd' width='5' height='5'/><path id='point' d='M50 50'/>"
        "<line id='guide' data-guide='true' x2='100'/></svg>");
  deselectAll();
  selectArtById("path");
  fireNotification("AI Art Selection Changed Notifier");
  ASSERT_FALSE(shown(kQVR_PLT_SendNote));
  const int lineTop = bounds(kQVR_PLT_ProjectLine).top, tileTop = bounds(kQVR_PLT_TileLine).top;
  const int height = palette->height;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    deselectAll();
    if (row.kind >= 0) findArt("odd")->type = row.kind;
    for (const std::string& id : row.select) selectArtById(id);
    fireNotification("AI Art Selection Changed Notifier");
    EXPECT_FALSE(item(kQVR_PLT_Send)->enabled);
    char why[1024];
    ASSERT_TRUE(QVR_describeUnplottableSelection(why, sizeof why));
    EXPECT_EQ(text(kQVR_PLT_SendNote), why);
    if (row.kind >= 0) {
      EXPECT_EQ(text(kQVR_PLT_SendNote).rfind("the selection holds 1 ", 0), 0u);
    }
    ASSERT_TRUE(shown(kQVR_PLT_SendNote));
    const ASRect note = bounds(kQVR_PLT_SendNote);
    EXPECT_GE(note.top, bounds(kQVR_PLT_ModelPopup).bottom);
    EXPECT_GT(note.bottom, note.top);
    const int down = bounds(kQVR_PLT_ProjectLine).top - lineTop;
    EXPECT_GT(bounds(kQVR_PLT_ProjectLine).top, note.bottom);
    EXPECT_EQ(bounds(kQVR_PLT_TileLine).top, tileTop + down);
    EXPECT_EQ(palette->height, height + down);
    const std::vector<std::string> faults = pictureFaults(palette);
    EXPECT_TRUE(faults.empty()) << faults.front();

    deselectAll();
    selectArtById("path");
    fireNotification("AI Art Selection Changed Notifier");
    EXPECT_TRUE(item(kQVR_PLT_Send)->enabled);
    EXPECT_FALSE(shown(kQVR_PLT_SendNote));
    EXPECT_EQ(bounds(kQVR_PLT_ProjectLine).top, lineTop);
    EXPECT_EQ(bounds(kQVR_PLT_TileLine).top, tileTop);
    EXPECT_EQ(palette->height, height);
  }
}

// Before any document is open there is nothing to plot: Send is greyed and
// the note says so. The document opened, its selection decides.
TEST_F(Palette, WithNoDocumentOpenSendIsGreyedAndSaysSo) {
  ASSERT_EQ(startup(), 0);
  fireNotification("AI Application Started Notifier");
  palette = g->QVR_G_paletteDialog;
  ASSERT_NE(palette, nullptr);
  EXPECT_FALSE(item(kQVR_PLT_Send)->enabled);
  EXPECT_EQ(text(kQVR_PLT_SendNote), "no document is open");
  EXPECT_GT(bounds(kQVR_PLT_ProjectLine).top, bounds(kQVR_PLT_SendNote).bottom);
  EXPECT_TRUE(pictureFaults(palette).empty());
  std::string error;
  ASSERT_TRUE(openDocument(std::string(KORV_SOURCE_DIR) + "/examples/sample.svg", &error)) << error;
  selectAll();
  fireNotification("AI Document Opened Notifier");
  EXPECT_TRUE(item(kQVR_PLT_Send)->enabled);
  EXPECT_FALSE(shown(kQVR_PLT_SendNote));
}

// A selection that cannot be plotted shows its own size, greyed: that of
// all its art, as the same art made of paths shows it; with nothing
// selected, none.
TEST_F(Palette, ARefusedSelectionShowsItsOwnSize) {
  start("<svg xmlns='http://www.w3.org/2000/svg'><rect id='a' width='100' height='50'/>"
        "<rect id='b' x='200' y='100' width='60' height='90'/>"
        "<image id='odd' x='200' y='100' width='60' height='90'/></svg>");
  openSections();
  auto sizeOf = [&](std::vector<std::string> ids) {
    deselectAll();
    for (const std::string& id : ids) selectArtById(id);
    fireNotification("AI Art Selection Changed Notifier");
    return std::vector<std::string>{text(kQVR_PLT_SizeField1), text(kQVR_PLT_SizeField2)};
  };
  const std::vector<std::string> paths = sizeOf({"a", "b"});
  EXPECT_TRUE(item(kQVR_PLT_SizeField1)->enabled);
  EXPECT_NE(sizeOf({"a"}), paths);
  EXPECT_EQ(sizeOf({"a", "odd"}), paths);
  EXPECT_FALSE(item(kQVR_PLT_SizeField1)->enabled);
  EXPECT_EQ(sizeOf({}), (std::vector<std::string>{"0", "0"}));
}

// Only a serial or USB plotter can be asked for its hard clip: with every
// other connection method the read button is greyed and the note says why;
// the note goes with the tile section.
TEST_F(Palette, TheReadButtonIsGreyedWhereNoPlotterIsReached) {
  start();
  openSections();
  ASSERT_TRUE(QVR_PLT.KVL_PlHardC) << "the start-up model reports its hard clip";
  for (int method = kQVR_OutputUSB; method <= kQVR_OutputFile; ++method) {
    SCOPED_TRACE("method " + std::to_string(method));
    QVR_SER.SER_OSX_OUTPUT_METHOD = method;
    QVR_update_KorvelixPalette(palette, 0);
    const bool reaches = method == kQVR_OutputSerial || method == kQVR_OutputUSB;
    ASSERT_TRUE(shown(kQVR_PLT_ReadHardClip));
    EXPECT_EQ(item(kQVR_PLT_ReadHardClip)->enabled, reaches);
    EXPECT_EQ(shown(kQVR_PLT_SendNote), !reaches);
    EXPECT_EQ(text(kQVR_PLT_SendNote).rfind("Read hard clip needs", 0) == 0, !reaches) << text(kQVR_PLT_SendNote);
    EXPECT_GT(bounds(kQVR_PLT_ProjectLine).top, bounds(kQVR_PLT_ModelPopup).bottom);
    const std::vector<std::string> faults = pictureFaults(palette);
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
  // The user's road: the file method chosen in the port dialog of the
  // port button, after the serial one.
  QVR_SER.SER_OSX_OUTPUT_METHOD = kQVR_OutputSerial;
  QVR_update_KorvelixPalette(palette, 0);
  setModalHandler([](ADMDialogRef d) {
    // Without the device bundle no serial port is listed, and the dialog
    // may show the file method already.
    chooseEntry(d, kQVR_PRT_MethodPopup, kQVR_OutputFile - 1);  // entries from 0
    clickItem(d, 1);
  });
  clickItem(palette, kQVR_PLT_Port);
  setModalHandler(nullptr);
  ASSERT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, kQVR_OutputFile);
  EXPECT_FALSE(item(kQVR_PLT_ReadHardClip)->enabled);
  EXPECT_EQ(text(kQVR_PLT_SendNote), "Read hard clip needs a serial or USB plotter: choose one with Port");
  clickItem(palette, kQVR_PLT_TileTriangle);
  EXPECT_FALSE(shown(kQVR_PLT_SendNote)) << "no read button shown, nothing to say of it";
}

// A selection changed while the palette was hidden: shown again, with its
// sections closed, the palette makes room for the note that came meanwhile.
TEST_F(Palette, APaletteShownAgainMakesRoomForItsNote) {
  start();
  const int lineTop = bounds(kQVR_PLT_ProjectLine).top;
  std::string message;
  ASSERT_EQ(runScript({"menu Hide Korvelix", "select none", "menu Show Korvelix"}, ScriptOptions{}, &message),
            kScriptDone)
      << message;
  EXPECT_FALSE(item(kQVR_PLT_Send)->enabled);
  EXPECT_EQ(text(kQVR_PLT_SendNote), "nothing is selected: select the paths to plot");
  EXPECT_GT(bounds(kQVR_PLT_ProjectLine).top, lineTop);
  EXPECT_GT(bounds(kQVR_PLT_ProjectLine).top, bounds(kQVR_PLT_SendNote).bottom);
  EXPECT_TRUE(pictureFaults(palette).empty());
}

// The note makes the palette taller for a while: the next start lays it out
// at its own height, where it was.
TEST_F(Palette, APaletteShutWithTheNoteOpensAtItsOwnHeight) {
  start();
  const int height = palette->height;
  palette->position = {300, 120};
  deselectAll();
  fireNotification("AI Art Selection Changed Notifier");
  ASSERT_TRUE(shown(kQVR_PLT_SendNote));
  ASSERT_GT(palette->height, height);
  ASSERT_EQ(shutdown(), 0);
  closeDocument();
  start();
  EXPECT_FALSE(shown(kQVR_PLT_SendNote));
  EXPECT_EQ(palette->height, height);
  EXPECT_EQ((std::vector<int>{palette->position.h, palette->position.v}), (std::vector<int>{300, 120}));
}

ASInt32 gSeenDialogID = 0;
ASErr recordingInit(ADMDialogRef dialog) {
  gSeenDialogID = dialog->resourceID;
  EXPECT_FALSE(g->QVR_G_paletteDialog->active);
  return kNoErr;
}

TEST_F(Palette, SendOpensTheOutputDialog) {
  start();
  std::string name;
  setModalHandler([&name](ADMDialogRef d) {
    name = d->name;
    clickItem(d, 2);
  });
  clickItem(palette, kQVR_PLT_Send);
  EXPECT_EQ(name, "QVR Go Dialog");
  EXPECT_TRUE(palette->active);
  QVR_setOutputDialogInitProc(recordingInit);
  clickItem(palette, kQVR_PLT_Send);
  EXPECT_EQ(gSeenDialogID, 18001);
  setModalHandler(nullptr);
}

TEST_F(Palette, ASavedLocationOffTheScreenIsBroughtBackOntoIt) {
  struct Case {
    ASInt16 left, top;
    bool stays;  // else it goes to the nearest place where it shows whole
  } cases[] = {{-5000, -5000, false}, {5000, 3000, false}, {300, 120, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    PrefValue v;
    v.type = PrefType::Rect;
    v.rect = {c.left, c.top, (ASInt16)(c.left + 206), (ASInt16)(c.top + 113)};
    prefsPut("QVR Korvelix 3.0 Globals", "Location", v);
    start();
    const ASPoint at = palette->position;
    EXPECT_GE(at.h, 0);
    EXPECT_GE(at.v, 0);
    EXPECT_LE(at.h + palette->width, kScreenWidth);
    EXPECT_LE(at.v + palette->height, kScreenHeight);
    if (c.stays) {
      EXPECT_EQ((std::vector<int>{at.h, at.v}), (std::vector<int>{c.left, c.top}));
    }
    ASSERT_EQ(shutdown(), 0);
    closeDocument();
  }
}

TEST_F(Palette, ShutdownSavesThePlacement) {
  start();
  palette->position = {300, 120};
  ASSERT_EQ(shutdown(), 0);
  PrefValue v;
  ASSERT_TRUE(prefsGet("QVR Korvelix 3.0 Globals", "Location", PrefType::Rect, &v));
  EXPECT_EQ(v.rect.left, 300);
  EXPECT_EQ(v.rect.top, 120);
  ASSERT_TRUE(prefsGet("QVR Korvelix 3.0 Globals", "DockCode", PrefType::Integer, &v));
  EXPECT_EQ(v.integer, 7168);
  ASSERT_TRUE(prefsGet("QVR Korvelix 3.0 Globals", "Visible", PrefType::Boolean, &v));
  EXPECT_TRUE(v.boolean);
  EXPECT_EQ(pluginAccessHeld(), 0);
}

}  // namespace
