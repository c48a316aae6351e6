// The plotter-setup section and the setup title rows through the host: the
// rows and places each family gets, the port button, what each field,
// slider, check box, radio and the material list store, and the plot-file
// commands that follow a typed speed and pressure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/picture.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/settings/QVRsaveQVRGlobals.h"
#include "tests/setupsections/SetupFixture.h"

using namespace korvhost;

namespace {

// Types into a field key by key and confirms the entry with Tab, without
// the Return that would press OK.
void type(ADMDialogRef dialog, int32_t id, const std::string& text) {
  // An assertion in a helper ends just the helper, so a missing field fails the test here but the
  // caller goes on with the lines after it.
  ADMItemRef field = findItem(dialog, id);
  ASSERT_NE(field, nullptr);
  dialog->focusItem = id;
  // The first key then replaces the field's old text. Without this the typed digits would join
  // what the field already shows, and "20" would be stored as another number.
  field->selectAllPending = true;
  // Taken as unsigned char, a byte above 127 reaches pressKey as a positive key code instead of a
  // negative one.
  for (unsigned char c : text) pressKey(dialog, id, c);
  pressKey(dialog, id, 9);
}

// One model's expected layout: which items its section holds and how high the section is.
struct Rows {
  const char* name;
  int32_t device;
  int32_t head;  // 0: the model's
  int height;    // of the section
  // The two lists are checked differently: an item in present must be shown, while one in absent
  // must not exist in the dialog at all, so an item that is there but hidden fails either way.
  std::vector<int32_t> present, absent;
};

// Every command has a text here: the heights are the rows' own, and the
// line under the rows (18 high) is there only for a value the language
// does not read at all.
TEST_F(SetupDialog, EachFamilyGetsItsRowsAndHeight) {
  fillEmptyCommands();
  // The heights are written as sums so that the parts stay visible. The 18 of the note line is
  // added in just the cases that list kQVR_GO_PlotterSetupNote as present: the Summa's section is
  // 172 + 16 + 18 = 206 high. A new case with the note needs both.
  const std::vector<Rows> cases = {
      {"HPGL, coordinate row only",
       20300,
       0,
       20,
       {kQVR_GO_CoordinatesTitle, kQVR_GO_Relative, kQVR_GO_Absolute},
       {kQVR_GO_SourceTitle, kQVR_GO_SourcePlotter, kQVR_GO_SourceCustom, kQVR_GO_UpSpeedSwitch}},
      {"Dilli, speeds",
       20600,
       0,
       134 + 16,
       {kQVR_GO_SourceTitle, kQVR_GO_SourcePlotter, kQVR_GO_SourceCustom, kQVR_GO_UpSpeedSwitch,
        kQVR_GO_DownSpeedSlider},
       {kQVR_GO_SourceStoredJob, kQVR_GO_SourcePredefined, kQVR_GO_PressureSwitch, kQVR_GO_AccelerationSwitch}},
      {"Summa, speeds and pressure; DM/PL keeps its coordinates absolute",
       20042,
       0,
       172 + 16 + 18,
       {kQVR_GO_CoordinatesTitle, kQVR_GO_SourcePlotter, kQVR_GO_SourceCustom, kQVR_GO_PressureSlider,
        kQVR_GO_PlotterSetupNote},
       {kQVR_GO_SourcePredefined, kQVR_GO_AccelerationSwitch, kQVR_GO_AristoAccelerationSwitch}},
      {"Anagraph, materials",
       20105,
       0,
       191,
       {kQVR_GO_SourceTitle, kQVR_GO_SourcePlotter, kQVR_GO_SourcePredefined, kQVR_GO_MaterialPopup,
        kQVR_GO_SourceCustom, kQVR_GO_PressureSlider},
       {kQVR_GO_CoordinatesTitle, kQVR_GO_SourceStoredJob, kQVR_GO_AccelerationSwitch}},
      {"Graphtec, jobs and materials",
       20092,
       0,
       243 + 16,
       {kQVR_GO_SourceStoredJob, kQVR_GO_JobPopup, kQVR_GO_SourcePredefined, kQVR_GO_MaterialPopup,
        kQVR_GO_AccelerationSwitch, kQVR_GO_AccelerationField, kQVR_GO_AccelerationUnit, kQVR_GO_AccelerationSlider},
       {kQVR_GO_AristoAccelerationSwitch, kQVR_GO_PressureRangeSwitch}},
      {"Aristo, acceleration box",
       20065,
       0,
       190,
       {kQVR_GO_PressureSwitch, kQVR_GO_PressureSlider, kQVR_GO_AristoAccelerationSwitch},
       {kQVR_GO_AccelerationSwitch, kQVR_GO_AccelerationSlider}},
      {"Liberty head 1, vacuum delay",
       20259,
       1,
       208,
       {kQVR_GO_UpSpeedSwitch, kQVR_GO_PressureSwitch, kQVR_GO_AccelerationSwitch, kQVR_GO_AccelerationSlider},
       {kQVR_GO_AristoAccelerationSwitch}},
      {"Liberty head 2, vacuum delay only",
       20259,
       2,
       98,
       {kQVR_GO_AccelerationSwitch, kQVR_GO_AccelerationField, kQVR_GO_AccelerationUnit, kQVR_GO_AccelerationSlider},
       {kQVR_GO_UpSpeedSwitch, kQVR_GO_DownSpeedSwitch, kQVR_GO_PressureSwitch}},
      {"Aristomat, no pressure",
       20254,
       0,
       170,
       {kQVR_GO_UpSpeedSwitch, kQVR_GO_DownSpeedSlider, kQVR_GO_AccelerationSwitch},
       {kQVR_GO_PressureSwitch, kQVR_GO_PressureRangeSwitch}},
      {"Ioline, pressure range, which no Ioline language sends",
       20608,
       0,
       228 + 18,
       {kQVR_GO_PressureRangeSwitch, kQVR_GO_PressureMinTitle, kQVR_GO_PressureMinField, kQVR_GO_PressureMinUnit,
        kQVR_GO_PressureMaxTitle, kQVR_GO_PressureMaxField, kQVR_GO_PressureMaxUnit, kQVR_GO_PressureMinSlider,
        kQVR_GO_PressureMaxSlider, kQVR_GO_PlotterSetupNote},
       {kQVR_GO_PressureSwitch, kQVR_GO_AccelerationSwitch}},
      {"Graphtec 20628, no source title; GP-GL keeps its coordinates absolute",
       20297,
       0,
       189 + 16 + 18,
       {kQVR_GO_SourcePredefined, kQVR_GO_MaterialPopup, kQVR_GO_SourceCustom, kQVR_GO_AccelerationSwitch,
        kQVR_GO_PlotterSetupNote},
       {kQVR_GO_SourceTitle, kQVR_GO_SourcePlotter, kQVR_GO_SourceStoredJob}},
      {"Mimaki",
       20332,
       0,
       208,
       {kQVR_GO_PressureSwitch, kQVR_GO_AccelerationSwitch, kQVR_GO_AccelerationSlider},
       {kQVR_GO_AristoAccelerationSwitch}},
      {"Wild", 20083, 0, 170, {kQVR_GO_UpSpeedSwitch, kQVR_GO_AccelerationSwitch}, {kQVR_GO_PressureSwitch}},
  };
  for (const Rows& c : cases) {
    SCOPED_TRACE(c.name);
    useModel(c.device);
    // Device 20259 is tried with both heads: head 1 has speed and pressure rows and is 208 high,
    // head 2 has neither and is 98 high. A head of 0 leaves the one useModel set.
    if (c.head) QVR_PLT.KVL_PlHeadID = c.head;
    // In this setting 1 means open, despite its name; with 0 the section's rows would not be there
    // to measure.
    QVR_PLT.KVL_PlHideSet = 1;
    inDialog([&](ADMDialogRef) {
      // p is the top of the title row, which lies 2 above its line, and the places below are
      // measured from it as top, left, bottom, right. The triangle at {p + 6, 4, p + 22, 18} is
      // thus 16 high and 14 wide.
      const int p = bounds(kQVR_GO_PlotterSetupLine).top - 2;
      // The section's own rows start under the title row, which is 26 high.
      const int y = p + 26;
      EXPECT_EQ(place(bounds(kQVR_GO_PlotterSetupTriangle)), (std::vector<int>{p + 6, 4, p + 22, 18}));
      EXPECT_EQ(place(bounds(kQVR_GO_PlotterSetupTitle)), (std::vector<int>{p + 6, 19, p + 22, 144}));
      // Entry 5 of the layout holds the height of the title row and entry 6 that of the open
      // section below it; the two are kept apart, so a closed section still leaves the 26.
      EXPECT_EQ(g->QVR_G_goLayout[5], 26);
      EXPECT_EQ(g->QVR_G_goLayout[6], c.height);
      // The expert row is checked where the model has one. For the Wild, 170 high, its line is due
      // at p + 26 + 170 + 2 = p + 198.
      if (has(kQVR_GO_ExpertLine)) {
        EXPECT_EQ(bounds(kQVR_GO_ExpertLine).top, y + c.height + 2) << "the expert title row follows the section";
      }
      for (int32_t id : c.present) EXPECT_TRUE(shown(id)) << "item " << id;
      for (int32_t id : c.absent) EXPECT_FALSE(has(id)) << "item " << id;
      // Rows of the custom values: check box, field, unit and slider at fixed columns.
      if (has(kQVR_GO_UpSpeedSwitch)) {
        // The rows hang from the bottom of the custom radio, not from the top of the section,
        // because the radios and lists above it differ from model to model.
        EXPECT_EQ(place(bounds(kQVR_GO_UpSpeedSwitch)),
                  (std::vector<int>{bounds(kQVR_GO_SourceCustom).bottom + 4, 34,
                                    bounds(kQVR_GO_SourceCustom).bottom + 20, 184}));
        EXPECT_EQ(place(bounds(kQVR_GO_UpSpeedField)), (std::vector<int>{bounds(kQVR_GO_UpSpeedSwitch).top + 1, 202,
                                                                         bounds(kQVR_GO_UpSpeedSwitch).top + 21, 242}));
        EXPECT_EQ(place(bounds(kQVR_GO_UpSpeedSlider)),
                  (std::vector<int>{bounds(kQVR_GO_SourceCustom).bottom + 28, 54,
                                    bounds(kQVR_GO_SourceCustom).bottom + 38, 154}));
        // The down-speed row repeats the up-speed row 36 lower: the upper slider ends 38 below the
        // radio, this one 38 + 36 = 74 below it.
        EXPECT_EQ(bounds(kQVR_GO_DownSpeedSlider).bottom, bounds(kQVR_GO_SourceCustom).bottom + 74);
      }
      if (has(kQVR_GO_PressureSwitch)) {
        EXPECT_EQ(bounds(kQVR_GO_PressureSwitch).top, bounds(kQVR_GO_DownSpeedSlider).bottom + 4);
      }
      // Without speed rows, as on the Liberty's head 2, the acceleration row moves up into the
      // place the up-speed row would have had.
      if (has(kQVR_GO_AccelerationSwitch) && !has(kQVR_GO_UpSpeedSwitch)) {
        EXPECT_EQ(bounds(kQVR_GO_AccelerationSwitch).top, bounds(kQVR_GO_SourceCustom).bottom + 4);
      }
      if (has(kQVR_GO_JobPopup)) {
        EXPECT_EQ(bounds(kQVR_GO_JobPopup).right - bounds(kQVR_GO_JobPopup).left, 50);
      }
      if (has(kQVR_GO_MaterialPopup)) {
        EXPECT_EQ(bounds(kQVR_GO_MaterialPopup).right - bounds(kQVR_GO_MaterialPopup).left, 150);
      }
      if (has(kQVR_GO_PressureMinSlider)) {
        EXPECT_EQ(bounds(kQVR_GO_PressureMaxTitle).top, bounds(kQVR_GO_PressureMinSlider).bottom + 2);
      }
    });
  }
}

// The vacuum delay borrows the items of the acceleration row but has settings of its own:
// KVL_PlVacDelay for the check box and KVL_PlZVacDel for the value.
TEST_F(SetupDialog, TheLibertysAccelerationRowIsItsVacuumDelay) {
  fillEmptyCommands();  // the Liberty's list has no text for the vacuum delay
  useModel(20259);
  QVR_PLT.KVL_PlHeadID = 1;
  QVR_PLT.KVL_PlHideSet = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  // The box starts off with a value of 3 set, to show that a greyed row still displays its stored
  // value.
  QVR_PLT.KVL_PlVacDelay = 0;
  QVR_PLT.KVL_PlZVacDel = 3;
  inDialog([&](ADMDialogRef d) {
    EXPECT_EQ(text(kQVR_GO_AccelerationSwitch), "Vacuum delay");
    EXPECT_EQ(text(kQVR_GO_AccelerationField), "3");
    EXPECT_EQ(text(kQVR_GO_AccelerationUnit), "ms");
    EXPECT_EQ(item(kQVR_GO_AccelerationSlider)->minValue, 1);
    EXPECT_EQ(item(kQVR_GO_AccelerationSlider)->maxValue, 10);
    EXPECT_FALSE(enabled(kQVR_GO_AccelerationSlider));
    clickItem(d, kQVR_GO_AccelerationSwitch);
    EXPECT_EQ(QVR_PLT.KVL_PlVacDelay, 1);
    EXPECT_TRUE(on(kQVR_GO_AccelerationSwitch));
    EXPECT_TRUE(enabled(kQVR_GO_AccelerationSlider));
    // Kept to prove that the borrowed slider writes the delay and leaves the acceleration setting
    // as it was.
    const double acceleration = QVR_PLT.KVL_PlDownAcc;
    dragSlider(d, kQVR_GO_AccelerationSlider, 7);
    EXPECT_EQ(QVR_PLT.KVL_PlZVacDel, 7);
    EXPECT_EQ(QVR_PLT.KVL_PlDownAcc, acceleration);
    EXPECT_EQ(text(kQVR_GO_AccelerationField), "7");
  });
}

TEST_F(SetupDialog, TitleRowsAndThePortButton) {
  useModel(20411);
  // With 0 in these four settings the sections start closed, so the title rows stand directly
  // under one another.
  QVR_PLT.KVL_GOHideJob = 0;
  QVR_PLT.KVL_GOHideMore = 0;
  QVR_PLT.KVL_PlHideSet = 0;
  QVR_PLT.KVL_PlHideExpt = 0;
  inDialog([&](ADMDialogRef d) {
    // Taken once and used after the clicks too: the section opens below its title row, so p does
    // not move.
    const int p = bounds(kQVR_GO_PlotterSetupLine).top - 2;
    EXPECT_EQ(place(bounds(kQVR_GO_Port)), (std::vector<int>{p + 6, 312, p + 22, 366}));
    EXPECT_EQ(text(kQVR_GO_Port), "Port");
    EXPECT_EQ(bounds(kQVR_GO_ExpertLine).top, p + 26 + 2) << "a closed section: the expert row 26 below";
    // The expert title sits in its row as the plotter-setup title does in its own: 26 + 6 = 32
    // below p, and 16 high.
    EXPECT_EQ(place(bounds(kQVR_GO_ExpertTitle)), (std::vector<int>{p + 32, 19, p + 48, 84}));
    // Icon 20035 is drawn while the section is closed and 20034 while it is open.
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_PlotterSetupTriangle)), std::vector<ASInt32>{20035});
    clickItem(d, kQVR_GO_PlotterSetupTriangle);  // open the plotter setup
    EXPECT_EQ(QVR_PLT.KVL_PlHideSet, 1);
    EXPECT_EQ(iconsDrawnBy(item(kQVR_GO_PlotterSetupTriangle)), std::vector<ASInt32>{20034});
    EXPECT_EQ(bounds(kQVR_GO_ExpertLine).top, p + 26 + g->QVR_G_goLayout[6] + 2);
    // The dialog ends 4 below the last title row, since the expert section itself is still closed;
    // opening the plotter setup must therefore make the window higher.
    EXPECT_EQ(d->height, bounds(kQVR_GO_ExpertTitle).bottom + 4);
    clickItem(d, kQVR_GO_PlotterSetupTriangle);
    EXPECT_FALSE(has(kQVR_GO_SourceCustom));
    EXPECT_EQ(bounds(kQVR_GO_ExpertLine).top, p + 28);
  });
  // Without any way to reach the plotter there is no port button, and the
  // row keeps its height.
  customerSerialStruct& s = QVR_SER;
  // The port button goes when the four are 0 together, so a test that wants the button needs at
  // least one of them set.
  s.KVL_SOX_USBREADY = s.KVL_SOX_SERIALREADY = s.KVL_SOX_CENTRONICSREADY = s.KVL_SOX_QVRGO = 0;
  inDialog([&](ADMDialogRef) {
    EXPECT_FALSE(has(kQVR_GO_Port));
    EXPECT_TRUE(has(kQVR_GO_PlotterSetupTitle));
    EXPECT_EQ(g->QVR_G_goLayout[5], 26);
  });
}

// The port dialog writes a choice into the settings at once, before OK, so Cancel has to put the
// old value back. The stored method is the list entry plus one: entry 0 gives 1 and entry 3 gives
// 4. Starting from 2 keeps the restored value apart from both.
TEST_F(SetupDialog, CancellingThePortDialogKeepsThePortSettings) {
  useModel(20411);
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  int portDialogs = 0;
  inDialog([&](ADMDialogRef d) {
    // The handler plays the user inside the nested dialog, so it has to be in place before the
    // click on the port button that opens it.
    setModalHandler([&](ADMDialogRef port) {
      if (port->name != "QVR Port Dialog") return;
      ++portDialogs;
      // The user switches to USB, then thinks better of it.
      ASSERT_TRUE(chooseEntry(port, kQVR_PRT_MethodPopup, 0));
      EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 1);
      clickItem(port, kQVR_PRT_Cancel);
    });
    // The main dialog's count of redraw requests, read before the click so that a refresh caused
    // by the port dialog would show as a difference.
    const long before = d->invalidations;
    clickItem(d, kQVR_GO_Port);
    EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 2);
    EXPECT_EQ(d->invalidations, before + 0) << "no refresh after a cancel";
    // Again, from the restored settings; OK keeps the choice and refreshes.
    setModalHandler([&](ADMDialogRef port) {
      if (port->name != "QVR Port Dialog") return;
      ++portDialogs;
      // The second visit opens with 2 again, which shows that the cancelled USB choice left
      // nothing behind.
      EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 2);
      ASSERT_TRUE(chooseEntry(port, kQVR_PRT_MethodPopup, 3));  // file output
      clickItem(port, kQVR_PRT_OK);
    });
    clickItem(d, kQVR_GO_Port);
    EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 4);
    EXPECT_FALSE(enabled(kQVR_GO_OK)) << "OK never sends file output";
    clickItem(d, kQVR_GO_Cancel);
  });
  // The checks inside the handlers run only if the port dialog opens; without this count the test
  // could pass with both of them skipped.
  EXPECT_EQ(portDialogs, 2);
}

// One entry typed into one field. The pointer to member names the setting the field must change,
// so a single loop can check speeds and pressure alike.
struct Typed {
  int32_t item;
  int unit;  // display unit
  const char* text;
  double customerPlotterStruct::*setting;
  double expected;  // NAN: unchanged
  bool beeps;
};

// An entry outside the model's limits is not refused but held at the nearer limit, with a beep;
// one inside them is stored silently.
TEST_F(SetupDialog, FieldsStoreWhatIsTypedWithinTheModelsLimits) {
  useModel(20092);  // Graphtec: speeds 1..60 (display), pressure 1..31
  QVR_PLT.KVL_PlHideSet = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = QVR_PLT.KVL_PlChPressure = 1;
  const QVR_DefaultSetup& m = g->QVR_G_defaultSetup;
  using P = customerPlotterStruct;
  // The limits are read from the loaded model instead of being written out, so they follow the
  // catalogue. In the inch case 10 x 2.541 = 25.41 is held as 25, and this rounding does not beep.
  const std::vector<Typed> cases = {
      {kQVR_GO_UpSpeedField, 3, "20", &P::KVL_PlUpVel, 20, false},
      // Inches per second, at 2.541, held in the whole centimetres sent.
      {kQVR_GO_UpSpeedField, 1, "10", &P::KVL_PlUpVel, 25, false},
      {kQVR_GO_UpSpeedField, 3, "0", &P::KVL_PlUpVel, (float)m.QVR_DEF_PlUpVel.min, true},
      {kQVR_GO_UpSpeedField, 3, "999", &P::KVL_PlUpVel, (float)m.QVR_DEF_PlUpVel.max, true},
      {kQVR_GO_DownSpeedField, 3, "12", &P::KVL_PlDownVel, 12, false},
      {kQVR_GO_DownSpeedField, 4, "999", &P::KVL_PlDownVel, (float)m.QVR_DEF_PlDownVel.max, true},
      {kQVR_GO_PressureField, 1, "9", &P::KVL_PlPres, 9, false},  // pressure is never converted
      {kQVR_GO_PressureField, 3, "0", &P::KVL_PlPres, (float)m.QVR_DEF_PlPres.min, true},
      {kQVR_GO_PressureField, 3, "9999", &P::KVL_PlPres, (float)m.QVR_DEF_PlPres.max, true},
  };
  inDialog([&](ADMDialogRef d) {
    for (const Typed& c : cases) {
      SCOPED_TRACE(testing::Message() << "item " << c.item << " \"" << c.text << "\" unit " << c.unit);
      // The unit changes while the dialog stays open, so the field has to convert by the unit in
      // force when the entry is confirmed.
      g->KVL_UnitID = c.unit;
      // The beeps are counted over the whole run, so the count has to be read afresh before each
      // entry.
      const int beepsBefore = beeps();
      type(d, c.item, c.text);
      EXPECT_NEAR(QVR_PLT.*c.setting, c.expected, 1e-9);
      EXPECT_EQ(beeps() > beepsBefore, c.beeps);
    }
    // The field shows the speed in the display unit, to two decimals; the
    // slider the stored value.
    QVR_PLT.KVL_PlUpVel = 30;
    g->KVL_UnitID = kQVR_UnitInch;
    // A value written straight into the settings does not show until the dialog refreshes; leaving
    // custom and coming back forces that.
    clickItem(d, kQVR_GO_SourcePlotter);
    clickItem(d, kQVR_GO_SourceCustom);
    // 30 / 2.541 = 11.806, shown as 11.81, while the slider stays at the stored 30.
    EXPECT_EQ(text(kQVR_GO_UpSpeedField), "11.81");
    EXPECT_EQ(item(kQVR_GO_UpSpeedSlider)->value, 30);
    g->KVL_UnitID = kQVR_UnitMillimetre;
    clickItem(d, kQVR_GO_SourceCustom);
    EXPECT_EQ(text(kQVR_GO_UpSpeedField), "30");
  });
}

// A slider holds the model's range as it is: the Houston DMP's speeds run
// from 2.541 to 7.623. What it stores is held as DM/PL sends it, in whole
// inches per second (2.541 cm), and the field shows that.
TEST_F(SetupDialog, SlidersHoldTheModelsRealRange) {
  useModel(20030);
  QVR_PLT.KVL_PlHideSet = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  const QVR_Triplet& down = g->QVR_G_defaultSetup.QVR_DEF_PlDownVel;
  // With whole limits the test would prove nothing, since a slider that cut its ends to integers
  // would pass too.
  ASSERT_NE(down.min, std::floor(down.min)) << "a model with fractional limits";
  inDialog([&](ADMDialogRef d) {
    EXPECT_EQ(item(kQVR_GO_DownSpeedSlider)->minValue, down.min);
    EXPECT_EQ(item(kQVR_GO_DownSpeedSlider)->maxValue, down.max);
    // The drags past either end stop at the limits, 1 x 2.541 and 3 x 2.541 = 7.623. The middle is
    // 5.082, exactly two steps. 6.4 is 2.52 steps and still gives two, so a value between steps
    // goes down, not to the nearest.
    const struct {
      double dragged, stored;
      const char* shows;
    } drags[] = {{down.min - 1, 2.541, "2.54"}, {down.max + 1, down.max, "7.62"},
                 {(down.min + down.max) / 2, 2 * 2.541, "5.08"}, {6.4, 2 * 2.541, "5.08"}};
    for (const auto& drag : drags) {
      dragSlider(d, kQVR_GO_DownSpeedSlider, drag.dragged);
      EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlDownVel, drag.stored) << drag.dragged;
      EXPECT_EQ(text(kQVR_GO_DownSpeedField), drag.shows);
    }
  });
}

TEST_F(SetupDialog, SlidersStoreTheirSettingAndKeepThePressureRangeOrdered) {
  useModel(20092);
  QVR_PLT.KVL_PlHideSet = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = QVR_PLT.KVL_PlChPressure = QVR_PLT.KVL_PlChAccel = 1;
  inDialog([&](ADMDialogRef d) {
    const QVR_Triplet& up = g->QVR_G_defaultSetup.QVR_DEF_PlUpVel;
    EXPECT_EQ(item(kQVR_GO_UpSpeedSlider)->minValue, (int)up.min);
    EXPECT_EQ(item(kQVR_GO_UpSpeedSlider)->maxValue, (int)up.max);
    dragSlider(d, kQVR_GO_UpSpeedSlider, 25);
    EXPECT_EQ(QVR_PLT.KVL_PlUpVel, 25);
    EXPECT_EQ(text(kQVR_GO_UpSpeedField), "25");
    // A drag past the end stops at the model's maximum, so the slider cannot store a speed beyond
    // the range.
    dragSlider(d, kQVR_GO_DownSpeedSlider, 9999);  // held at the slider's end
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, (int)g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max);
    dragSlider(d, kQVR_GO_PressureSlider, 20);
    EXPECT_EQ(QVR_PLT.KVL_PlPres, 20);
    dragSlider(d, kQVR_GO_AccelerationSlider, 2);
    EXPECT_EQ(QVR_PLT.KVL_PlDownAcc, 2);
    // A plain click moves nothing.
    item(kQVR_GO_PressureSlider)->value = 5;
    clickItem(d, kQVR_GO_PressureSlider);
    EXPECT_EQ(QVR_PLT.KVL_PlPres, 20);
  });

  useModel(20608);  // Ioline: the pressure range
  QVR_PLT.KVL_PlHideSet = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  QVR_PLT.KVL_PlChPenPulse = 1;
  QVR_PLT.KVL_PlDownPul = 40;
  QVR_PLT.KVL_PlUpPul = 60;
  // A known range of 0 to 100 replaces the model's, given as value, minimum, maximum. It is set
  // before the dialog opens so that the sliders are built with it, and the drags below do not
  // depend on the catalogue.
  g->QVR_G_defaultSetup.QVR_DEF_PlDownPul = {40, 0, 100};
  g->QVR_G_defaultSetup.QVR_DEF_PlUpPul = {60, 0, 100};
  inDialog([&](ADMDialogRef d) {
    // No Ioline language sends the range: its rows are greyed, and a value
    // set all the same stays ordered.
    EXPECT_FALSE(enabled(kQVR_GO_PressureMinTitle));
    // The minimum must stay strictly below the maximum. A drag to 60, equal to the maximum, is
    // refused outright and not cut to 59; the next drag, to 59, is taken.
    dragSlider(d, kQVR_GO_PressureMinSlider, 60);
    EXPECT_EQ(QVR_PLT.KVL_PlDownPul, 40);
    EXPECT_EQ(item(kQVR_GO_PressureMinSlider)->value, 40) << "back to the stored value";
    dragSlider(d, kQVR_GO_PressureMinSlider, 59);
    EXPECT_EQ(QVR_PLT.KVL_PlDownPul, 59);
    // The same rule from the other side: the minimum is now 59, so a maximum of 59 is refused and
    // 60 stays.
    dragSlider(d, kQVR_GO_PressureMaxSlider, 59);
    EXPECT_EQ(QVR_PLT.KVL_PlUpPul, 60);
    dragSlider(d, kQVR_GO_PressureMaxSlider, 80);
    EXPECT_EQ(QVR_PLT.KVL_PlUpPul, 80);
    const int beepsBefore = beeps();
    // The maximum is 80 by now, so 90 is refused with a beep and 59 stays. Unlike an entry outside
    // the model's limits, it is not replaced by the nearest allowed value.
    type(d, kQVR_GO_PressureMinField, "90");  // not below the maximum
    EXPECT_EQ(QVR_PLT.KVL_PlDownPul, 59);
    EXPECT_GT(beeps(), beepsBefore);
    type(d, kQVR_GO_PressureMinField, "30");
    EXPECT_EQ(QVR_PLT.KVL_PlDownPul, 30);
  });
}

TEST_F(SetupDialog, TheSettingsSourceGatesTheCustomRows) {
  useModel(20092);
  QVR_PLT.KVL_PlHideSet = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModePlotter;
  // The up speed's box off and the down speed's on is the state in which the up speed takes over
  // the down speed.
  QVR_PLT.KVL_PlChSpeedUp = 0;
  QVR_PLT.KVL_PlChSpeedDown = 1;
  QVR_PLT.KVL_PlRelMode = 0;
  inDialog([&](ADMDialogRef d) {
    EXPECT_FALSE(enabled(kQVR_GO_UpSpeedSwitch));
    EXPECT_FALSE(enabled(kQVR_GO_JobPopup));
    clickItem(d, kQVR_GO_SourceStoredJob);
    EXPECT_EQ(QVR_PLT.KVL_PlDrMode, kQVR_DrModeStoredJob);
    EXPECT_TRUE(enabled(kQVR_GO_JobPopup));
    // Jobs are numbered from 1 and list entries from 0, so entry 4 stores job 5.
    ASSERT_TRUE(chooseEntry(d, kQVR_GO_JobPopup, 4));
    EXPECT_EQ(QVR_PLT.KVL_PlJobID, 5);
    clickItem(d, kQVR_GO_SourceCustom);
    EXPECT_EQ(QVR_PLT.KVL_PlDrMode, kQVR_DrModeCustom);
    EXPECT_TRUE(on(kQVR_GO_SourceCustom));
    EXPECT_FALSE(on(kQVR_GO_SourceStoredJob));
    EXPECT_FALSE(enabled(kQVR_GO_JobPopup));
    EXPECT_TRUE(enabled(kQVR_GO_UpSpeedSwitch));
    EXPECT_FALSE(enabled(kQVR_GO_UpSpeedField)) << "the up speed follows the down speed while its box is off";
    EXPECT_TRUE(enabled(kQVR_GO_DownSpeedField));
    type(d, kQVR_GO_DownSpeedField, "17");
    // The radio is already chosen; the click serves just to refresh the dialog, which copies the
    // 17 into the up speed.
    clickItem(d, kQVR_GO_SourceCustom);  // the next refresh couples the speeds
    EXPECT_EQ(QVR_PLT.KVL_PlUpVel, 17);
    // Switching the box on ends the coupling, and the up speed gets a live field and slider of its
    // own.
    clickItem(d, kQVR_GO_UpSpeedSwitch);
    EXPECT_EQ(QVR_PLT.KVL_PlChSpeedUp, 1);
    EXPECT_TRUE(enabled(kQVR_GO_UpSpeedField));
    EXPECT_TRUE(enabled(kQVR_GO_UpSpeedSlider));
    clickItem(d, kQVR_GO_Relative);
    EXPECT_EQ(QVR_PLT.KVL_PlRelMode, 1);
    EXPECT_TRUE(on(kQVR_GO_Relative));
    EXPECT_FALSE(on(kQVR_GO_Absolute));
  });
}

// What choosing one entry of a model's material list must leave in the settings.
struct Preset {
  int32_t device;
  int entry;  // of the material list, from 0
  int32_t tool;                       // -1: unchanged
  double downVel, upVel, pres, offs;  // NAN: unchanged
};

TEST_F(SetupDialog, AMaterialLoadsItsPreset) {
  // Offsets are stored in points but the presets are thought of in millimetres. At 72 points to
  // the inch 28 mm is about 79.4 points, expected as 79, and 39 mm would be about 110.5, which is
  // held at the row's end of 100.
  const double mm = kQVR_PointsPerMillimetre;
  const std::vector<Preset> cases = {
      {20092, 0, kQVR_ToolKnife, 28, NAN, 18, NAN},  // Graphtec: up speed and offset stay
      {20092, 4, kQVR_ToolPen, 30, NAN, 12, NAN},
      {20105, 2, kQVR_ToolKnife, 91, 91, 120, std::round(28 * mm)},  // Anagraph: whole units
      // 39 mm is more than the offset row takes: its end.
      {20105, 3, kQVR_ToolKnife, 50, 50, 250, 100},
      {20105, 10, kQVR_ToolPen, 101, 101, 80, 0},
  };
  for (const Preset& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device << " entry " << c.entry);
    useModel(c.device);
    QVR_PLT.KVL_PlHideSet = 1;
    QVR_PLT.KVL_PlDrMode = kQVR_DrModePredefined;
    QVR_PLT.KVL_PlMat = 12;  // none of the list
    QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;  // the speeds uncoupled
    QVR_PLT.KVL_PlTool = kQVR_ToolMilling;
    // The 7s are markers: no preset in the cases holds a 7, so a setting that still reads 7 was
    // not touched by the material.
    QVR_PLT.KVL_PlUpVel = 7;
    QVR_PLT.KVL_PlDownVel = 7;
    QVR_PLT.KVL_PlPres = 7;
    QVR_PLT.KVL_PlOffs = 7;
    QVR_PLT.KVL_PlOffsAng = 7;
    inDialog([&](ADMDialogRef d) {
      EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolMilling) << "a material the list lacks loads nothing";
      EXPECT_TRUE(enabled(kQVR_GO_MaterialPopup));
      ASSERT_TRUE(chooseEntry(d, kQVR_GO_MaterialPopup, c.entry));
      EXPECT_EQ(QVR_PLT.KVL_PlMat, c.entry + 1);
      // NAN compares equal to nothing, itself included, so the unchanged case has to be asked for
      // with isnan and checked against the marker.
      auto expect = [](double got, double want) {
        if (std::isnan(want)) EXPECT_EQ(got, 7);
        else EXPECT_DOUBLE_EQ(got, want);
      };
      EXPECT_EQ(QVR_PLT.KVL_PlTool, c.tool < 0 ? kQVR_ToolMilling : c.tool);
      expect(QVR_PLT.KVL_PlDownVel, c.downVel);
      expect(QVR_PLT.KVL_PlUpVel, c.upVel);
      expect(QVR_PLT.KVL_PlPres, c.pres);
      expect(QVR_PLT.KVL_PlOffs, c.offs);
      // The Anagraph's materials also set the offset angle, to the model's default; the Graphtec's
      // leave it at the marker.
      const double angle = c.device == 20105 ? g->QVR_G_defaultSetup.QVR_DEF_PlOffsAng.value : 7;
      EXPECT_EQ(QVR_PLT.KVL_PlOffsAng, angle);
      // An edit is put back by the next refresh while the material is chosen.
      if (c.tool >= 0) {
        QVR_PLT.KVL_PlPres = 1;
        // The radio is already chosen, so the click just refreshes. The refresh loads the preset
        // again: for the first case the pressure goes from 1 back to 18.
        clickItem(d, kQVR_GO_SourcePredefined);
        expect(QVR_PLT.KVL_PlPres, c.pres);
      }
    });
  }
  // Anagraph material 1: the model's own values.
  useModel(20105);
  QVR_PLT.KVL_PlHideSet = 1;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModePredefined;
  // Starting from material 3 makes the choice of entry 0 a real change, so the model's values must
  // come from material 1 and not from what was there already.
  QVR_PLT.KVL_PlMat = 3;
  inDialog([&](ADMDialogRef d) {
    ASSERT_TRUE(chooseEntry(d, kQVR_GO_MaterialPopup, 0));
    const QVR_DefaultSetup& m = g->QVR_G_defaultSetup;
    EXPECT_EQ(QVR_PLT.KVL_PlDownVel, m.QVR_DEF_PlDownVel.value);
    EXPECT_EQ(QVR_PLT.KVL_PlUpVel, m.QVR_DEF_PlUpVel.value);
    EXPECT_EQ(QVR_PLT.KVL_PlPres, m.QVR_DEF_PlPres.value);
    EXPECT_EQ(QVR_PLT.KVL_PlOffs, m.QVR_DEF_PlOffs.value);
    EXPECT_EQ(QVR_PLT.KVL_PlTool, kQVR_ToolKnife);
  });
}

// The command of the plot file's set-up that starts with `prefix`, up to
// its terminator.
std::string command(const std::string& plot, const std::string& prefix) {
  // The first match counts, wherever it stands: asked for "VS", a plot with VS44 in the set-up and
  // VS21 later gives the former. In "IN;SP2;VS44;" the match is at 7 and its semicolon at 11, so
  // 11 - 7 + 1 = 5 characters come back, the semicolon included.
  const size_t at = plot.find(prefix);
  if (at == std::string::npos) return "";
  return plot.substr(at, plot.find(';', at) - at + 1);
}

TEST_F(SetupDialog, TypedSpeedsPressureAndAccelerationReachThePlotFile) {
  useModel(20092);  // Graphtec, HP-GL: VS, FS and AS in the set-up
  QVR_PLT.KVL_PlHideSet = 1;
  g->KVL_UnitID = kQVR_UnitMillimetre;
  // This job is made first, before anything is chosen in the dialog, to show that the pressure
  // command in the second job comes from the custom settings.
  const std::vector<std::string> plain = fileJob();
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(command(plain[0], "FS"), "") << "the plotter's own settings: no pressure";
  const std::vector<std::string> custom = fileJob([&](ADMDialogRef d) {
    // The order matters: the custom source makes the check boxes live, and each box makes its
    // field or slider live, so the values come last.
    clickItem(d, kQVR_GO_SourceCustom);
    clickItem(d, kQVR_GO_UpSpeedSwitch);
    clickItem(d, kQVR_GO_DownSpeedSwitch);
    clickItem(d, kQVR_GO_PressureSwitch);
    clickItem(d, kQVR_GO_AccelerationSwitch);
    type(d, kQVR_GO_UpSpeedField, "44");
    type(d, kQVR_GO_DownSpeedField, "21");
    type(d, kQVR_GO_PressureField, "19");
    dragSlider(d, kQVR_GO_AccelerationSlider, 2);
  });
  ASSERT_FALSE(custom.empty());
  const std::string& plot = custom[0];
  // The up speed belongs to the set-up and follows the pen selection; the down speed is sent
  // later, just before the pen goes down.
  EXPECT_EQ(plot.substr(0, 8), "IN;SP2;V");
  EXPECT_EQ(command(plot, "VS"), "VS44;");
  EXPECT_NE(plot.find("PU0,2398;VS21;PD"), std::string::npos) << "down speed before the first cut";
  EXPECT_EQ(command(plot, "FS"), "FS19;");
  EXPECT_EQ(command(plot, "AS"), "AS2;");
}

TEST_F(SetupDialog, TheSettingsStayWithTheirModel) {
  useModel(20092);
  QVR_PLT.KVL_PlHideSet = 1;
  inDialog([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_SourceCustom);
    clickItem(d, kQVR_GO_PressureSwitch);
    type(d, kQVR_GO_PressureField, "23");
    clickItem(d, kQVR_GO_Absolute);
  });
  // Read back after the dialog instead of assumed, so the test compares with whatever the click on
  // Absolute left for this model.
  const int32_t relative = QVR_PLT.KVL_PlRelMode;
  // Away to another model and back: the palette saves the model's settings
  // and loads them again.
  SPPluginRef plugin = pluginRef();
  // The save has to come before the next useModel, which fills the same settings with the other
  // model's values.
  QVR_saveModelPrefs(plugin);
  useModel(20411);
  // If the other model also showed 23, finding 23 after the return would not prove that it had
  // been loaded again.
  EXPECT_NE(QVR_PLT.KVL_PlPres, 23);
  useModel(20092);
  EXPECT_EQ(QVR_PLT.KVL_PlPres, 23);
  EXPECT_EQ(QVR_PLT.KVL_PlDrMode, kQVR_DrModeCustom);
  EXPECT_EQ(QVR_PLT.KVL_PlChPressure, 1);
  EXPECT_EQ(QVR_PLT.KVL_PlRelMode, relative);
  EXPECT_EQ(QVR_PLT.KVL_PlHideSet, 1);
}

}  // namespace
