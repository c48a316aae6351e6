// The expert setup's groups of rows through the host: the rows and places
// each maker's models get (emulation, format and Wild mode radios, tool
// offset, force and angle, optical marks, feeder, waits, pulses, Z control),
// what each switch, field and radio stores with the model's limits, the
// rows that follow a switch of language or tool, and the plot-file commands
// that change with an offset, a wait, a pulse, a Z depth, the language.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/picture.h"
#include "platform/host/resources.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/settings/QVRsaveQVRGlobals.h"
#include "tests/setupsections/SetupFixture.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;
using namespace korvhost;

namespace {

// Hands back a reference, so what a case writes through it changes the plotter settings the dialog
// works on, and a check after a click reads the live value.
customerPlotterStruct& P() { return QVR_PLT; }
// Read-only view of the current model's defaults and limits. Switching model or language changes
// what it refers to, so limits are read through it when a check needs them and not kept across a
// switch.
const QVR_DefaultSetup& M() { return g->QVR_G_defaultSetup; }

// Types into a field key by key and confirms the entry with Tab, without
// the Return that would press OK.
void keys(ADMDialogRef dialog, int32_t id, const std::string& text) {
  ADMItemRef field = findItem(dialog, id);
  // A failed ASSERT leaves this helper only; the calling test carries on with the entry missing
  // and its later checks fail as well.
  ASSERT_NE(field, nullptr) << "item " << id;
  dialog->focusItem = id;
  // Marks the old contents as selected so that the first key replaces them. Without it, typing 0
  // into a field that shows 12 would extend the old figure instead of replacing it.
  field->selectAllPending = true;
  // Reading the text as unsigned char keeps a byte above 127 from reaching pressKey as a negative
  // key code.
  for (unsigned char c : text) pressKey(dialog, id, c);
  pressKey(dialog, id, 9);
}

// The first line of a plot file that holds `text`, "" when none does.
std::string lineWith(const std::string& plot, const std::string& text) {
  // Finds the first hit anywhere in the plot, not just at the start of a command, so the searched
  // text has to be distinctive. What is returned starts at the hit itself.
  const size_t at = plot.find(text);
  if (at == std::string::npos) return "";
  // A command ends at a semicolon, a line end or the byte 3. From "FC24,3;FD2;" a search for "FC"
  // gives "FC24,3"; a last command without a terminator is returned up to the end of the plot.
  const size_t end = plot.find_first_of(";\r\n\x03", at);
  return plot.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Expert section with the plotter setup closed, the section open and the
// settings custom; `more` adjusts the model's settings before the dialog.
struct Model {
  // Used as the trace label in the table of rows; use() itself does not read it.
  const char* name;
  int32_t device;
  // May be nullptr when the model's settings serve as they are. It runs after the common settings,
  // so it can override them.
  std::function<void()> more;
};

// Fixture for the tests below. A test calls use() first, because the dialog is built from the
// settings in force when it opens, and then drives it through inDialog() or fileJob(). y0() needs
// an open dialog, since it measures a live item.
class ExpertSections : public SetupDialog {
 public:
  void use(const Model& m) {
    // Comes first because choosing a model brings in that model's stored settings, which would
    // overwrite the lines that follow.
    useModel(m.device);
    // Despite the Hide in both names, 0 closes a section here and 1 opens it. Tests that need the
    // settings-source radios set this one back to 1.
    P().KVL_PlHideSet = 0;
    P().KVL_PlHideExpt = 1;
    // Under the plotter's own settings the rows are greyed whatever their switches say, so custom
    // is the starting point for checking them.
    P().KVL_PlDrMode = kQVR_DrModeCustom;
    // With millimetres as the display unit, a typed figure is stored as typed, without conversion.
    g->KVL_UnitID = kQVR_UnitMillimetre;
    // Last, so that a case has the final word over the settings above; an empty function is
    // skipped.
    if (m.more) m.more();
  }
  // The section's first line: 26 below the top of its title row.
  int y0() const { return bounds(kQVR_GO_ExpertLine).top - 2 + 26; }
};

// ---- Rows and places ----

struct Place {
  int32_t id;
  // Listed in the order that place() is compared in. Left and right are columns of the dialog
  // itself and get no offset added.
  int top, left, bottom, right;  // top and bottom from the section's first line
};

// One case of the layout table: a model with its settings, and what its expert section must look
// like once the dialog is open.
struct Rows {
  Model model;
  // Height from the first line to 4 below the last row, plus 18 when a note line follows. For the
  // Graphtec the language row ends at 126, so 126 + 4 + 18 = 148, which is also the note's bottom
  // of 144 plus 4.
  int height;
  // A selection of the rows is enough: an item left out is simply not checked, so a new row needs
  // an entry of its own here.
  std::vector<Place> places;
  // Items that must not exist in the dialog at all. A row that is there but greyed does not belong
  // in this list.
  std::vector<int32_t> absent;
  // Expected captions, compared in full with what the item shows.
  std::vector<std::pair<int32_t, const char*>> texts;
};

// Every command has a text here: the places are the rows' own. The line a
// section gets when its language lacks a command has a test of its own.
TEST_F(ExpertSections, EachMakersModelsGetTheirRowsInPlace) {
  fillEmptyCommands();
  const std::vector<Rows> cases = {
      // Graphtec HP-GL sends neither offset nor the angle: the line under
      // the rows says so.
      {{"Graphtec: offset, force, angle, HPGL/GPGL", 20092, nullptr},
       130 + 18,
       {{kQVR_GO_OffsetSwitch, 2, 34, 18, 184},
        {kQVR_GO_OffsetField, 4, 202, 24, 242},
        {kQVR_GO_OffsetSlider, 26, 54, 36, 154},
        {kQVR_GO_ForceTitle, 38, 34, 54, 184},
        {kQVR_GO_ForceField, 40, 202, 60, 242},
        {kQVR_GO_ForceUnit, 40, 244, 60, 284},
        {kQVR_GO_ForceSlider, 62, 54, 72, 154},
        {kQVR_GO_AngleSwitch, 74, 34, 90, 184},
        {kQVR_GO_AngleSlider, 98, 54, 108, 154},
        {kQVR_GO_LanguageTitle, 110, 18, 126, 118},
        {kQVR_GO_Language1, 110, 118, 126, 168},
        {kQVR_GO_Language2, 110, 184, 126, 259},
        {kQVR_GO_ExpertNote, 128, 18, 144, 366}},
       {kQVR_GO_ResolutionTitle, kQVR_GO_UseMarks, kQVR_GO_AristomatWaitsSwitch},
       {{kQVR_GO_ForceTitle, "Offset force"}, {kQVR_GO_Language1, "HPGL"}, {kQVR_GO_Language2, "GPGL"}}},
      // No language sends the marks: the line under the section says so.
      {{"Summa in DM/PL: offsets, registration marks", 20411, nullptr},
       220 + 18,
       {{kQVR_GO_OffsetSwitch, 2, 34, 18, 184},
        {kQVR_GO_AngleSwitch, 38, 34, 54, 184},
        {kQVR_GO_AngleSlider, 62, 54, 72, 154},
        {kQVR_GO_UseMarks, 74, 34, 90, 184},
        {kQVR_GO_MarkCountTitle, 92, 16, 112, 126},
        {kQVR_GO_MarkCountField, 91, 128, 111, 158},
        {kQVR_GO_MarkCountUnit, 92, 160, 112, 190},
        {kQVR_GO_MarkXDistanceField, 125, 118, 145, 158},
        {kQVR_GO_MarkXSizeField, 125, 295, 145, 335},
        {kQVR_GO_MarkXSizeUnit, 126, 337, 146, 367},
        {kQVR_GO_MarkYDistanceField, 159, 118, 179, 158},
        {kQVR_GO_MarkYSizeUnit, 160, 337, 180, 367},
        {kQVR_GO_LanguageTitle, 182, 18, 198, 118}},
       {kQVR_GO_MarkCountSlider, kQVR_GO_MarkXDistanceSlider, kQVR_GO_MarkYDistanceSlider, kQVR_GO_MarkXSizeSlider,
        kQVR_GO_MarkYSizeSlider, kQVR_GO_ForceTitle},
       {{kQVR_GO_Language2, "DMPL"},
        {kQVR_GO_MarkCountUnit, "\xCA"},
        {kQVR_GO_MarkXDistanceUnit, "mm"},
        {kQVR_GO_MarkXSizeUnit, "\xB5m"}}},
      {{"Summa in HP-GL: the language row alone", 20411, [] { P().KVL_PlEmul = kQVR_EmulSummaHPGL; }},
       22,
       {{kQVR_GO_LanguageTitle, 2, 18, 18, 118}},
       {kQVR_GO_OffsetSwitch, kQVR_GO_AngleSwitch, kQVR_GO_UseMarks},
       {{kQVR_GO_Language1, "HPGL"}}},
      // The second DM/PL dialect has the offset row only: the language row
      // goes below it.
      {{"Summa in its second DM/PL dialect", 20053, [] { P().KVL_PlEmul = kQVR_EmulIolineDMPL; }},
       58,
       {{kQVR_GO_OffsetSwitch, 2, 34, 18, 184},
        {kQVR_GO_OffsetSlider, 26, 54, 36, 154},
        {kQVR_GO_LanguageTitle, 38, 18, 54, 118}},
       {kQVR_GO_AngleSwitch, kQVR_GO_UseMarks, kQVR_GO_ResolutionTitle},
       {{kQVR_GO_Language2, "DMPL"}}},
      {{"Aristomat in DIN 66025, knife: angle, waits, feeder", 20254, [] { P().KVL_PlTool = kQVR_ToolKnife; }},
       141,
       {{kQVR_GO_AngleSwitch, 2, 34, 18, 184},
        {kQVR_GO_AngleField, 4, 186, 24, 226},
        {kQVR_GO_AngleUnit, 4, 228, 24, 268},
        {kQVR_GO_AristomatWaitsSwitch, 38, 34, 54, 184},
        {kQVR_GO_AristomatAfterDownTitle, 56, 54, 76, 204},
        {kQVR_GO_AristomatAfterDownField, 57, 206, 77, 246},
        {kQVR_GO_AristomatAfterDownUnit, 58, 248, 78, 288},
        {kQVR_GO_AristomatAfterUpTitle, 80, 54, 100, 204},
        {kQVR_GO_AristomatAfterUpUnit, 82, 248, 102, 288},
        {kQVR_GO_LanguageTitle, 103, 18, 119, 118},
        {kQVR_GO_Feeder, 121, 34, 137, 134}},
       {kQVR_GO_OffsetSwitch},
       {{kQVR_GO_AristomatWaitsSwitch, "Pen waits"},
        {kQVR_GO_AristomatAfterDownUnit, "ms"},
        {kQVR_GO_Language2, "DIN 66025"}}},
      {{"Aristomat in DIN 66025, pen: waits at the top", 20254, [] { P().KVL_PlTool = kQVR_ToolPen; }},
       105,
       {{kQVR_GO_AristomatWaitsSwitch, 2, 34, 18, 184},
        {kQVR_GO_AristomatAfterDownTitle, 20, 32, 40, 182},
        {kQVR_GO_LanguageTitle, 67, 18, 83, 118}},
       {kQVR_GO_AngleSwitch, kQVR_GO_AngleSlider},
       {}},
      {{"Aristomat in HP-GL: no waits", 20254, [] { P().KVL_PlEmul = kQVR_EmulAristoHPGL; }},
       40 + 18,  // the Aristo HP-GL writers read nothing of the feeder
       {{kQVR_GO_LanguageTitle, 2, 18, 18, 118},
        {kQVR_GO_Feeder, 20, 34, 36, 134},
        {kQVR_GO_ExpertNote, 38, 18, 54, 366}},
       {kQVR_GO_AngleSwitch, kQVR_GO_AristomatWaitsSwitch, kQVR_GO_AristomatAfterUpField},
       {}},
      {{"Ioline in HP-GL: two delays at the top", 20627, nullptr},
       85,
       {{kQVR_GO_TwoWaitsSwitch, 2, 34, 18, 184},
        {kQVR_GO_TwoWaitsBeforeDownTitle, 20, 32, 40, 182},
        {kQVR_GO_TwoWaitsBeforeDownField, 21, 184, 41, 224},
        {kQVR_GO_TwoWaitsBeforeDownUnit, 24, 226, 40, 266},
        {kQVR_GO_TwoWaitsBeforeUpTitle, 42, 32, 58, 182},
        {kQVR_GO_TwoWaitsBeforeUpField, 43, 184, 63, 224},
        {kQVR_GO_TwoWaitsBeforeUpUnit, 46, 226, 62, 266},
        {kQVR_GO_LanguageTitle, 65, 18, 81, 118}},
       {kQVR_GO_OffsetSwitch, kQVR_GO_AngleSwitch},
       {{kQVR_GO_TwoWaitsBeforeDownTitle, "Before down"}, {kQVR_GO_TwoWaitsBeforeUpTitle, "Before up"}}},
      {{"Wild: angle, four delays, feeder, modes, pulses", 20083, nullptr},
       414 + 18,  // the Wild HP-GL writers read nothing of the feeder
       {{kQVR_GO_AngleSwitch, 2, 34, 18, 184},
        {kQVR_GO_FourWaitsSwitch, 38, 34, 54, 184},
        {kQVR_GO_FourWaitsBeforeDownTitle, 56, 54, 76, 204},
        {kQVR_GO_FourWaitsAfterDownTitle, 78, 54, 94, 204},
        {kQVR_GO_FourWaitsAfterUpField, 123, 206, 143, 246},
        {kQVR_GO_FourWaitsAfterUpUnit, 126, 248, 142, 288},
        {kQVR_GO_Feeder, 145, 34, 161, 134},
        {kQVR_GO_WildMode1, 163, 42, 181, 162},
        {kQVR_GO_WildMode4, 223, 42, 241, 162},
        {kQVR_GO_PulseSwitch, 243, 34, 259, 184},
        {kQVR_GO_DownPulseLengthTitle, 261, 54, 281, 204},
        {kQVR_GO_DownPulseLengthField, 262, 206, 282, 246},
        {kQVR_GO_DownPulseLengthUnit, 265, 248, 281, 288},
        {kQVR_GO_DownPulseTitle, 283, 54, 303, 204},
        {kQVR_GO_UpStopField, 372, 206, 392, 246},
        {kQVR_GO_UpStopUnit, 375, 248, 391, 288},
        {kQVR_GO_ExpertNote, 412, 18, 428, 366}},
       {kQVR_GO_LanguageTitle, kQVR_GO_ZSwitch, kQVR_GO_PortWaitSwitch},
       {{kQVR_GO_WildMode1, "Mode 1"},
        {kQVR_GO_WildMode3, "Mode 3"},
        {kQVR_GO_PulseSwitch, "Pen pulses"},
        {kQVR_GO_UpStopUnit, "ms"}}},
      {{"Zund, knife: waits and head timing", 20088, [] { P().KVL_PlTool = kQVR_ToolKnife; }},
       271,
       {{kQVR_GO_FourWaitsSwitch, 38, 34, 54, 184},
        {kQVR_GO_PortWaitSwitch, 144, 34, 160, 184},
        {kQVR_GO_PortWaitBeforeTitle, 162, 54, 178, 204},
        {kQVR_GO_PortWaitBeforeField, 163, 206, 183, 246},
        {kQVR_GO_PortWaitAfterTitle, 184, 54, 200, 204},
        {kQVR_GO_PortWaitAfterUnit, 188, 248, 204, 288},
        {kQVR_GO_VacuumSwitch, 206, 34, 222, 184},
        {kQVR_GO_VacuumField, 207, 206, 227, 246},
        {kQVR_GO_VacuumUnit, 210, 248, 226, 288},
        {kQVR_GO_LineTypeSwitch, 228, 34, 244, 184},
        {kQVR_GO_LineTypeField, 229, 206, 249, 246},
        {kQVR_GO_Feeder, 251, 34, 267, 134}},
       {kQVR_GO_ZSwitch, kQVR_GO_LowerSpeedSlider, kQVR_GO_LineTypeSwitch - 1},  // no item between the rows
       {{kQVR_GO_VacuumSwitch, "Vacuum delay"}, {kQVR_GO_LineTypeSwitch, "Line type"}}},
      {{"Zund engraving, milling tool: Z control", 20088,
        [] {
          // The tool brings in the Z rows; the engraving flag below makes them usable. The case
          // after this one leaves the flag out and gets the same rows with a note line, 18 higher
          // in total: 463 against 445.
          P().KVL_PlTool = kQVR_ToolMilling;
          P().KVL_PlEngrave = 1;
        }},
       445,
       {{kQVR_GO_ZSwitch, 251, 34, 267, 184},
        {kQVR_GO_DepthTitle, 269, 54, 289, 204},
        {kQVR_GO_DepthField, 270, 206, 290, 246},
        {kQVR_GO_DepthUnit, 273, 248, 289, 288},
        {kQVR_GO_LiftSpeedField, 314, 206, 334, 246},
        {kQVR_GO_LiftSpeedSlider, 335, 86, 345, 154},
        {kQVR_GO_DepthStepTitle, 347, 54, 367, 204},
        {kQVR_GO_LowerSpeedSlider, 413, 86, 423, 154},
        {kQVR_GO_Feeder, 425, 34, 441, 134}},
       {},
       {{kQVR_GO_DepthUnit, "mm"}, {kQVR_GO_LiftSpeedUnit, "mm/sec"}}},
      // The Zund language sends no depths for a model that does not
      // engrave: the rows are there, greyed, and the section says why.
      {{"Zund milling on a model that does not engrave: the Z rows greyed", 20088,
        [] { P().KVL_PlTool = kQVR_ToolMilling; }},
       463,
       {{kQVR_GO_ZSwitch, 251, 34, 267, 184},
        {kQVR_GO_LowerSpeedSlider, 413, 86, 423, 154},
        {kQVR_GO_Feeder, 425, 34, 441, 134},
        {kQVR_GO_ExpertNote, 443, 18, 459, 366}},
       {},
       {{kQVR_GO_ExpertNote, "Greyed rows: this plotter language has no command for them."}}},
      {{"Allen: golden head above the language row", 20320, nullptr},
       112,
       {{kQVR_GO_OffsetSwitch, 2, 34, 18, 184},
        {kQVR_GO_AngleSlider, 62, 54, 72, 154},
        {kQVR_GO_GoldenHead, 74, 18, 90, 118},
        {kQVR_GO_LanguageTitle, 92, 18, 108, 118},
        {kQVR_GO_Language2, 92, 184, 108, 259}},
       {},
       {{kQVR_GO_GoldenHead, "Golden head"}, {kQVR_GO_Language2, "DMPL"}}},
      {{"Graphtec with a family of its own: no language row", 20297, nullptr},
       112,
       {{kQVR_GO_AngleSwitch, 74, 34, 90, 184}},
       {kQVR_GO_LanguageTitle, kQVR_GO_Language1, kQVR_GO_Language2},
       {}},
  };
  for (const Rows& c : cases) {
    // Puts the case's name into each failure message, since the cases share the same expectations.
    SCOPED_TRACE(c.model.name);
    // The settings have to be in place before the dialog opens; the rows are laid out from them.
    use(c.model);
    inDialog([&](ADMDialogRef) {
      // Measured once per dialog, because the sections above differ in height from model to model.
      // The table's tops and bottoms count from here.
      const int y = y0();
      // Entry 8 of the layout holds the height of the expert section. A row added without its
      // height would show here even if the row itself sits correctly.
      EXPECT_EQ(g->QVR_G_goLayout[8], c.height);
      for (const Place& e : c.places) {
        EXPECT_TRUE(shown(e.id)) << "item " << e.id;
        // Only top and bottom are shifted. With y at 300, the Graphtec's offset switch of 2, 34,
        // 18, 184 is expected at 302, 34, 318, 184.
        EXPECT_EQ(place(bounds(e.id)), (std::vector<int>{y + e.top, e.left, y + e.bottom, e.right})) << "item " << e.id;
      }
      // Asks whether the item exists, not whether it is enabled, so a greyed leftover from another
      // model counts as a failure.
      for (int32_t id : c.absent) EXPECT_FALSE(has(id)) << "item " << id;
      for (const auto& [id, t] : c.texts) EXPECT_EQ(text(id), t) << "item " << id;
    });
  }
}

TEST_F(ExpertSections, FormatRadiosChooseThePanel) {
  use({"Roland PNC", 20024, [] {
         // Written through the global because M() gives read-only access. It has to happen in this
         // callback: use() picks the model first, and that would replace a family set earlier.
         g->QVR_G_defaultSetup.QVR_DEF_FamilyID = kQVR_FamilyRolandPNC1000;
         P().KVL_PlMore = 1;
         // Starts on a format other than the one clicked below, so that the click must really
         // change the setting and move the radio mark.
         P().KVL_PlFormat = kQVR_Format7;
       }});
  inDialog([&](ADMDialogRef d) {
    EXPECT_EQ(g->QVR_G_goLayout[8], 142);
    EXPECT_TRUE(on(kQVR_GO_Format7));
    EXPECT_FALSE(on(kQVR_GO_Format1));
    EXPECT_EQ(text(kQVR_GO_Format2), "Format 2");
    clickItem(d, kQVR_GO_Format2);
    // One click on a format radio sets four things: the format, the axis and both pan sizes. A
    // change to one of them has to keep the others in step.
    EXPECT_EQ(P().KVL_PlFormat, kQVR_Format2);
    EXPECT_EQ(P().KVL_Plotteraxis, 1);
    EXPECT_DOUBLE_EQ(P().KVL_PlXPAN, 756.678);
    EXPECT_DOUBLE_EQ(P().KVL_PlYPAN, 1105.26);
    // Both radios are looked at again, since choosing a format must also clear the mark on the one
    // chosen before.
    EXPECT_TRUE(on(kQVR_GO_Format2));
    EXPECT_FALSE(on(kQVR_GO_Format7));
  });
}

// ---- What the controls store ----

struct Typed {
  int32_t item;
  // Decides how the typed figure is converted before it is stored: under 3 it is taken as it
  // stands, under 1 it is multiplied by 2.541.
  int unit;  // display unit
  const char* text;
  // A pointer to member lets one table check many settings. It fits settings of type double only;
  // the one-byte switches have to be checked separately.
  double customerPlotterStruct::*setting;
  // A function rather than a number, so a model limit is looked up when the row is checked. Left
  // empty, it means the entry is refused and the old value stays.
  std::function<double()> expected;  // nullptr: unchanged
  // True asks for at least one beep during the entry, false for none; the exact number is not
  // checked.
  bool beeps;
  const char* shown;  // what the field shows afterwards (nullptr: not checked)
};

// Types each row into the same open dialog and checks the stored value, the beep and the shown
// text. The rows depend on their order: a refused entry is compared with the value the row before
// it left behind.
void typeTable(ExpertSections& t, ADMDialogRef d, const std::vector<Typed>& cases) {
  for (const Typed& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " \"" << c.text << "\" unit " << c.unit);
    // Set before typing, since the entry is converted by the unit in force. It is not put back
    // afterwards, so code after the table works in the unit of its last row.
    g->KVL_UnitID = c.unit;
    // Taken before the keys go in; it is the expected value for rows whose entry must be refused.
    const double before = P().*c.setting;
    // The counter runs on through the whole test, so a row compares against its own starting
    // count.
    const int beepsBefore = t.beeps();
    keys(d, c.item, c.text);
    // The small tolerance absorbs rounding in the unit conversion. It is tight enough to tell a
    // float from a double, which is why some expected limits are cast through float.
    EXPECT_NEAR(P().*c.setting, c.expected ? c.expected() : before, 1e-9);
    EXPECT_EQ(t.beeps() > beepsBefore, c.beeps);
    if (c.shown) {
      EXPECT_EQ(t.text(c.item), c.shown);
    }
  }
}

using PS = customerPlotterStruct;
// Wraps a fixed number for the table's function column. The number is captured by copy, so the
// function stays valid after this call returns.
auto value(double v) { return [v] { return v; }; }

TEST_F(ExpertSections, OffsetsAndMarksStoreWithinTheModelsLimits) {
  // Turns on the offset and angle switches beforehand, because their fields are greyed while the
  // switches are off.
  use({"Graphtec", 20092, [] { P().KVL_PlChToolOffs = P().KVL_PlChOffsAngle = 1; }});
  // The limit goes through float because the stored value does. A limit of 0.1, for example, would
  // become 0.10000000149 as a float, about 1.5e-9 off and outside the 1e-9 tolerance.
  const auto minOffs = [] { return (double)(float)M().QVR_DEF_PlOffs.min; };
  const auto maxOffs = [] { return (double)(float)M().QVR_DEF_PlOffs.max; };
  inDialog([&](ADMDialogRef d) {
    // Kept in a variable because the table holds only a pointer to its characters. The cast drops
    // any fraction, so the row that types this figure relies on the maximum being a whole number.
    const std::string max = std::to_string((int)M().QVR_DEF_PlOffs.max);
    // An entry outside the range is moved to the nearer limit with a beep. The row that types 0
    // therefore expects a beep only if the model's minimum lies above 0; otherwise 0 is itself an
    // allowed value.
    typeTable(*this, d,
              {{kQVR_GO_OffsetField, 3, "12", &PS::KVL_PlOffs, value(12), false, "12"},
               // The range's ends are values of the range: no beep.
               {kQVR_GO_OffsetField, 1, "0", &PS::KVL_PlOffs, minOffs, M().QVR_DEF_PlOffs.min > 0, nullptr},
               {kQVR_GO_OffsetField, 3, max.c_str(), &PS::KVL_PlOffs, maxOffs, false, nullptr},
               {kQVR_GO_AngleField, 3, "45", &PS::KVL_PlOffsAng, value(45), false, "45"},
               {kQVR_GO_AngleField, 3, "99999", &PS::KVL_PlOffsAng,
                [] { return (double)(float)M().QVR_DEF_PlOffsAng.max; }, true, nullptr}});
    // The sliders store what they are dragged to; the force slider keeps
    // the Graphtec offset force.
    dragSlider(d, kQVR_GO_ForceSlider, 3);
    // The force shares its setting with the wait before pen down that the Ioline and Wild rows
    // store. Changing how one is kept affects the other.
    EXPECT_EQ(P().KVL_PlBefDownDel, 3);
    dragSlider(d, kQVR_GO_OffsetSlider, 20);
    EXPECT_EQ(P().KVL_PlOffs, 20);
    // Dragging has to refresh the field next to the slider as well as the setting.
    EXPECT_EQ(text(kQVR_GO_OffsetField), "20");
  });
  use({"Summa marks", 20411, [] { P().KVL_PlUseOPOS = 1; }});
  inDialog([&](ADMDialogRef d) {
    // The entry as a whole: "70" is too many, which keeps the 3.
    ASSERT_LT(M().QVR_DEF_PlOPOSMax[4], 70);
    // Marks treat bad entries in two ways. A count of 0 or 70 and a distance of 0 are refused and
    // the old figure stays, so the count remains 3 and the distance 250. A Y distance above the
    // limit is cut to the limit instead. All of them beep.
    typeTable(*this, d,
              {{kQVR_GO_MarkCountField, 3, "3", &PS::KVL_PlOPOSXN, value(3), false, "3"},
               {kQVR_GO_MarkCountField, 3, "0", &PS::KVL_PlOPOSXN, nullptr, true, "3"},
               {kQVR_GO_MarkCountField, 3, "70", &PS::KVL_PlOPOSXN, nullptr, true, "3"},
               {kQVR_GO_MarkXDistanceField, 3, "250", &PS::KVL_PlOPOSXDis, value(250), false, nullptr},
               {kQVR_GO_MarkXDistanceField, 3, "0", &PS::KVL_PlOPOSXDis, nullptr, true, "250"},
               {kQVR_GO_MarkYDistanceField, 3, "999999", &PS::KVL_PlOPOSYDis,
                [] { return (double)(float)M().QVR_DEF_PlOPOSMax[1]; }, true, nullptr},
               {kQVR_GO_MarkXSizeField, 3, "20", &PS::KVL_PlOPOSXSize, value(20), false, nullptr}});
  });
}

TEST_F(ExpertSections, DelaysAndPulsesStoreWithinTheModelsLimits) {
  use({"Aristomat", 20254, [] { P().KVL_PlChPenWait = 1; }});
  inDialog([&](ADMDialogRef d) {
    // The second row types 2000 and must end at the model's maximum, which the field then shows as
    // 1000, with a beep to tell the user that the figure was changed.
    typeTable(*this, d,
              {{kQVR_GO_AristomatAfterDownField, 3, "12", &PS::KVL_PlAftDownDel, value(12), false, "12"},
               {kQVR_GO_AristomatAfterUpField, 3, "2000", &PS::KVL_PlAftUpDel,
                [] { return M().QVR_DEF_PlAftUpDel.max; }, true, "1000"}});
  });
  // The Ioline's two rows hold the waits its plotters are sent.
  use({"Ioline", 20627, [] { P().KVL_PlChPenWait = 1; }});
  inDialog([&](ADMDialogRef d) {
    // Remembered because the Ioline shows two of the waits only. Typing into its rows must leave
    // the wait after pen down alone, which is checked after the table.
    const double after = P().KVL_PlAftDownDel;
    typeTable(*this, d,
              {{kQVR_GO_TwoWaitsBeforeDownField, 3, "40", &PS::KVL_PlBefDownDel, value(40), false, "40"},
               {kQVR_GO_TwoWaitsBeforeUpField, 3, "60", &PS::KVL_PlBefUpDel, value(60), false, "60"}});
    EXPECT_EQ(P().KVL_PlAftDownDel, after);
  });
  use({"Wild", 20083, [] { P().KVL_PlChPenWait = P().KVL_PlChPenPulse = 1; }});
  inDialog([&](ADMDialogRef d) {
    // Too large a figure is cut to the limit with a beep, while the limit itself passes silently:
    // 300 becomes 255 in one wait and 255 is accepted in another, 501 becomes 500, 301 becomes
    // 300. Zero is an allowed wait.
    typeTable(*this, d,
              {{kQVR_GO_FourWaitsBeforeDownField, 3, "7", &PS::KVL_PlBefDownDel, value(7), false, "7"},
               {kQVR_GO_FourWaitsAfterDownField, 3, "300", &PS::KVL_PlAftDownDel, value(255), true, "255"},
               {kQVR_GO_FourWaitsBeforeUpField, 3, "0", &PS::KVL_PlBefUpDel, value(0), false, "0"},
               {kQVR_GO_FourWaitsAfterUpField, 3, "255", &PS::KVL_PlAftUpDel, value(255), false, "255"},
               {kQVR_GO_DownPulseLengthField, 3, "60", &PS::KVL_PlDownPulLen, value(50), true, "50"},
               {kQVR_GO_DownPulseField, 3, "120", &PS::KVL_PlDownPul, value(120), false, "120"},
               {kQVR_GO_DownStopField, 3, "300", &PS::KVL_PlDownHold, value(300), false, "300"},
               {kQVR_GO_UpPulseLengthField, 3, "9", &PS::KVL_PlUpPulLen, value(9), false, nullptr},
               {kQVR_GO_UpPulseField, 3, "501", &PS::KVL_PlUpPul, value(500), true, "500"},
               {kQVR_GO_UpStopField, 3, "301", &PS::KVL_PlUpHold, value(300), true, "300"}});
  });
}

TEST_F(ExpertSections, ZundTimingAndZValuesStoreWithinTheirLimits) {
  // The Z rows need both the milling tool and the engraving flag to be usable, and the four
  // switches set below make the Z, port, vacuum and line type fields live.
  use({"Zund milling", 20088, [] {
         P().KVL_PlTool = kQVR_ToolMilling;
         P().KVL_PlEngrave = 1;
         P().KVL_PlChZParms = P().KVL_PlChportSel = P().KVL_PlVacDelay = P().KVL_PlChangLTyp = 1;
         P().KVL_PlMatDep = 10;
       }});
  inDialog([&](ADMDialogRef d) {
    // Shows that the depth set before the dialog opened reaches its field, before the table starts
    // changing values.
    EXPECT_EQ(text(kQVR_GO_DepthField), "10");
    // The depth row comes last on purpose: it switches to inches, and the slider check below
    // depends on that. Its 4 becomes 4 x 2.541 = 10.164, is held as 10, and is shown again as 10 /
    // 2.541 = 3.94. The Z up field refuses 0 and keeps its value, whereas the speed fields move to
    // their nearest limit.
    typeTable(*this, d,
              {{kQVR_GO_PortWaitBeforeField, 3, "0", &PS::KVL_PlZBefPoDel, value(0), false, "0"},
               {kQVR_GO_PortWaitAfterField, 3, "25", &PS::KVL_PlZAftPoDel, value(25), false, "25"},
               {kQVR_GO_VacuumField, 3, "7", &PS::KVL_PlZVacDel, value(7), false, "7"},
               {kQVR_GO_LineTypeField, 3, "12", &PS::KVL_PlZLTyp, value(8), true, "8"},
               {kQVR_GO_LineTypeField, 3, "0", &PS::KVL_PlZLTyp, value(0), false, "0"},
               // Z values: millimetres, or inches at 2.541 mm.
               {kQVR_GO_ZDownField, 3, "12", &PS::KVL_PlZAxDown, value(10), true, "10"},
               {kQVR_GO_ZDownField, 3, "4", &PS::KVL_PlZAxDown, value(4), false, "4"},
               {kQVR_GO_ZUpField, 3, "0", &PS::KVL_PlZAxUp, nullptr, true, nullptr},
               {kQVR_GO_ZUpField, 3, "15", &PS::KVL_PlZAxUp, value(15), false, "15"},
               {kQVR_GO_LiftSpeedField, 3, "99", &PS::KVL_PlZAxUpVel, [] { return M().QVR_DEF_PlZAxUpVel.max; }, true,
                nullptr},
               {kQVR_GO_LowerSpeedField, 3, "0", &PS::KVL_PlZAxDownVel, [] { return M().QVR_DEF_PlZAxDownVel.min; },
                true, nullptr},
               {kQVR_GO_LowerSpeedField, 3, "12", &PS::KVL_PlZAxDownVel, value(12), false, "12"},
               // 4 tenths of an inch, 10.164 mm, held as the whole 10 sent.
               {kQVR_GO_DepthField, 1, "4", &PS::KVL_PlMatDep, value(10), false, "3.94"}});
    // Inch display: the label stays as created; the slider keeps
    // millimetres per second, which the field shows in tenths of an inch.
    dragSlider(d, kQVR_GO_LiftSpeedSlider, (ASInt32)M().QVR_DEF_PlZAxUpVel.max);
    // Compared exactly, because the slider works in whole steps and the unit does not touch what
    // it stores. This holds as long as the model's maximum is a whole number.
    EXPECT_EQ(P().KVL_PlZAxUpVel, M().QVR_DEF_PlZAxUpVel.max);
    char figure[16];
    // Builds the expected text the way the field shows it: the stored speed divided by 2.541, with
    // two decimals.
    std::snprintf(figure, sizeof figure, "%.2f", M().QVR_DEF_PlZAxUpVel.max / 2.541);
    EXPECT_EQ(text(kQVR_GO_LiftSpeedField), figure);
    EXPECT_EQ(text(kQVR_GO_DepthUnit), "mm");
  });
}

// ---- Switches, settings source, language and tool ----

TEST_F(ExpertSections, SwitchesGateTheirRowsWhileTheSettingsAreCustom) {
  fillEmptyCommands();  // every row live but for its switch and the settings source
  use({"Wild", 20083, [] {
         P().KVL_PlHideSet = 1;  // for its settings-source radios
         // Both switches start off so that the clicks below turn them on; a click toggles, and a
         // switch that started on would go the other way.
         P().KVL_PlChPenWait = P().KVL_PlChPenPulse = 0;
         P().KVL_PlFeeder = 0;
         // A known feed setting, so that the check after the Wild mode click can tell whether the
         // click wrote to the wrong place.
         P().KVL_PlFeeID = kQVR_FeedWildMode1;
       }});
  inDialog([&](ADMDialogRef d) {
    // The switch itself stays usable while its rows are greyed; otherwise the rows could never be
    // turned on.
    EXPECT_TRUE(enabled(kQVR_GO_FourWaitsSwitch));
    EXPECT_FALSE(enabled(kQVR_GO_FourWaitsBeforeDownTitle));
    EXPECT_FALSE(enabled(kQVR_GO_FourWaitsBeforeDownField));
    EXPECT_FALSE(enabled(kQVR_GO_FourWaitsBeforeDownUnit));
    EXPECT_FALSE(enabled(kQVR_GO_DownPulseLengthField));
    EXPECT_FALSE(enabled(kQVR_GO_WildMode1)) << "the Wild modes want the feeder";
    clickItem(d, kQVR_GO_FourWaitsSwitch);
    EXPECT_EQ(P().KVL_PlChPenWait, 1);
    EXPECT_TRUE(on(kQVR_GO_FourWaitsSwitch));
    // Title, field and unit are greyed and freed together; the first and the last of the four
    // waits stand for the rows between them.
    for (int32_t id :
         {kQVR_GO_FourWaitsBeforeDownTitle, kQVR_GO_FourWaitsBeforeDownField, kQVR_GO_FourWaitsBeforeDownUnit,
          kQVR_GO_FourWaitsAfterUpTitle, kQVR_GO_FourWaitsAfterUpField, kQVR_GO_FourWaitsAfterUpUnit})
      EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(kQVR_GO_DownPulseLengthField)) << "pulses have their own switch";
    clickItem(d, kQVR_GO_PulseSwitch);
    EXPECT_TRUE(enabled(kQVR_GO_DownPulseLengthField));
    EXPECT_TRUE(enabled(kQVR_GO_UpStopUnit));
    // The feeder: its box toggles the flag and foil cutting, the Wild modes
    // become usable and keep a setting of their own, apart from the
    // session's feed radios. (The Wild HP-GL writers read nothing of the
    // feeder itself: its box is greyed, and clicked here all the same.)
    EXPECT_FALSE(enabled(kQVR_GO_Feeder));
    clickItem(d, kQVR_GO_Feeder);
    EXPECT_EQ(P().KVL_PlFeeder, 1);
    // The same click also sets foil cutting, so the two flags have to be changed together.
    EXPECT_EQ(P().KVL_PlFoilCut, 1);
    // The Wild modes look at the feeder flag, not at whether the feeder's box is usable: they come
    // to life here although the box is greyed.
    EXPECT_TRUE(enabled(kQVR_GO_WildMode3));
    clickItem(d, kQVR_GO_WildMode3);
    EXPECT_EQ(P().KVL_PlWildMode, kQVR_FeedWildMode3);
    EXPECT_EQ(P().KVL_PlFeeID, kQVR_FeedWildMode1) << "the feed setting as it was";
    EXPECT_TRUE(on(kQVR_GO_WildMode3));
    EXPECT_FALSE(on(kQVR_GO_WildMode1));
    // The plotter's own settings: every row greyed, the values still shown.
    clickItem(d, kQVR_GO_SourcePlotter);
    // The waits, the pulses and the feeder are all switched on at this point, so only the settings
    // source can be the cause of the greying.
    for (int32_t id : {kQVR_GO_FourWaitsSwitch, kQVR_GO_FourWaitsBeforeDownTitle, kQVR_GO_FourWaitsBeforeDownField,
                       kQVR_GO_PulseSwitch, kQVR_GO_DownPulseLengthField, kQVR_GO_WildMode1, kQVR_GO_WildMode3})
      EXPECT_FALSE(enabled(id)) << id;
    // The wait is a whole number here, so casting it to int gives the same text as the field.
    EXPECT_EQ(text(kQVR_GO_FourWaitsBeforeDownField), std::to_string((int)P().KVL_PlBefDownDel));
    clickItem(d, kQVR_GO_SourceCustom);
    // Nobody clicked the waits switch again, so it must have kept its state while the plotter's
    // own settings were in use.
    EXPECT_TRUE(enabled(kQVR_GO_FourWaitsBeforeDownField));
  });
  use({"Zund milling", 20088, [] {
         P().KVL_PlHideSet = 1;  // for its settings-source radios
         P().KVL_PlTool = kQVR_ToolMilling;
         P().KVL_PlEngrave = 1;
         // Starts off so that the click on the Z switch turns it on. The vacuum and port switches
         // are not set here and are expected to come from the model as off.
         P().KVL_PlChZParms = 0;
       }});
  inDialog([&](ADMDialogRef d) {
    // The depth row and the two speed sliders.
    const int32_t kZRow[] = {kQVR_GO_DepthTitle, kQVR_GO_DepthField, kQVR_GO_DepthUnit, kQVR_GO_LiftSpeedSlider,
                             kQVR_GO_LowerSpeedSlider};
    EXPECT_TRUE(enabled(kQVR_GO_ZSwitch));
    for (int32_t id : kZRow) EXPECT_FALSE(enabled(id)) << id;
    clickItem(d, kQVR_GO_ZSwitch);
    EXPECT_EQ(P().KVL_PlChZParms, 1);
    for (int32_t id : kZRow) EXPECT_TRUE(enabled(id)) << id;
    clickItem(d, kQVR_GO_VacuumSwitch);
    EXPECT_EQ(P().KVL_PlVacDelay, 1);
    EXPECT_TRUE(enabled(kQVR_GO_VacuumField));
    // The vacuum and port rows have separate switches: turning on the first must leave the second
    // greyed.
    EXPECT_FALSE(enabled(kQVR_GO_PortWaitBeforeField));
    clickItem(d, kQVR_GO_SourcePlotter);
    EXPECT_FALSE(enabled(kQVR_GO_ZSwitch));
    EXPECT_TRUE(enabled(kQVR_GO_Feeder)) << "the feeder works whatever the settings source";
  });
}

TEST_F(ExpertSections, ASwitchOfLanguageRebuildsTheRowsAboveTheLanguageRow) {
  fillEmptyCommands();  // the rows alone, without the line of a language lacking a command
  use({"Summa", 20411, nullptr});
  inDialog([&](ADMDialogRef d) {
    // The section's top follows the job section, whose tangential knife
    // only the Summa's own language sends (the line under it says so).
    clickItem(d, kQVR_GO_Language1);
    // Read after the click, because the note under the job section pushes the expert section down.
    // It is read again after switching back, when the note goes and the top moves up.
    int y = y0();
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulSummaHPGL);
    EXPECT_TRUE(has(kQVR_GO_JobNote));
    // These rows must be removed, not just greyed, so that the language row can move up to the top
    // of the section.
    for (int32_t id : {kQVR_GO_OffsetSwitch, kQVR_GO_OffsetSlider, kQVR_GO_AngleSwitch, kQVR_GO_AngleSlider,
                       kQVR_GO_UseMarks, kQVR_GO_MarkYSizeField, kQVR_GO_ResolutionTitle, kQVR_GO_Resolution1})
      EXPECT_FALSE(has(id)) << id;
    // With nothing above it the language row sits 2 below the section's first line, the place a
    // first row gets.
    EXPECT_EQ(place(bounds(kQVR_GO_LanguageTitle)), (std::vector<int>{y + 2, 18, y + 18, 118}));
    EXPECT_TRUE(on(kQVR_GO_Language1));
    clickItem(d, kQVR_GO_Language2);
    y = y0();
    EXPECT_FALSE(has(kQVR_GO_JobNote));
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulDMPL);
    // Changing the language also reloads the model's resolution for that language, so code that
    // keeps a copy from before the click would be out of date.
    EXPECT_DOUBLE_EQ(M().QVR_DEF_PlResX, 40);
    EXPECT_TRUE(has(kQVR_GO_UseMarks));
    // Measured against the row above rather than as a fixed figure, so the check is about the
    // rule: the next row starts 2 below the last one.
    EXPECT_EQ(bounds(kQVR_GO_LanguageTitle).top, bounds(kQVR_GO_MarkYDistanceTitle).bottom + 2);
    EXPECT_EQ(bounds(kQVR_GO_Language1).top, bounds(kQVR_GO_LanguageTitle).top);
    EXPECT_TRUE(on(kQVR_GO_Language2));
    // The resolution row counts, and the line that says no language sends
    // the marks.
    EXPECT_EQ(g->QVR_G_goLayout[8], bounds(kQVR_GO_ResolutionTitle).bottom + 4 - y + 18);
    EXPECT_TRUE(has(kQVR_GO_ExpertNote));
  });
  // The Aristomat's feeder follows its language row up and down.
  use({"Aristomat", 20254, [] { P().KVL_PlTool = kQVR_ToolKnife; }});
  inDialog([&](ADMDialogRef d) {
    // Holds for the whole dialog: on this model a change of language leaves the top of the expert
    // section where it was, as the check for y + 2 after the click confirms.
    const int y = y0();
    clickItem(d, kQVR_GO_Language1);
    EXPECT_FALSE(has(kQVR_GO_AristomatWaitsSwitch));
    EXPECT_EQ(bounds(kQVR_GO_LanguageTitle).top, y + 2);
    // The language row now ends at y + 18, and the feeder follows 2 below it.
    EXPECT_EQ(place(bounds(kQVR_GO_Feeder)), (std::vector<int>{y + 20, 34, y + 36, 134}));
    // The Aristo HP-GL writers read nothing of the feeder: the line that
    // says so comes under it, and goes with the language.
    EXPECT_EQ(place(bounds(kQVR_GO_ExpertNote)), (std::vector<int>{y + 38, 18, y + 54, 366}));
    // The feeder ends at 36, plus 4 makes 40, plus 18 for the note line.
    EXPECT_EQ(g->QVR_G_goLayout[8], 40 + 18);
    clickItem(d, kQVR_GO_Language2);
    EXPECT_FALSE(has(kQVR_GO_ExpertNote));
    EXPECT_EQ(bounds(kQVR_GO_AristomatWaitsSwitch).top, bounds(kQVR_GO_AngleSlider).bottom + 2);
    EXPECT_EQ(bounds(kQVR_GO_Feeder).top, bounds(kQVR_GO_LanguageTitle).bottom + 2);
    // No 18 is added this time, because the note has gone with the HP-GL language.
    EXPECT_EQ(g->QVR_G_goLayout[8], bounds(kQVR_GO_Feeder).bottom + 4 - y);
    EXPECT_EQ(d->height, bounds(kQVR_GO_Feeder).bottom + 4) << "the dialog ends with the section";
  });
  // The Ioline in its own language gets its offsets, and the waits go
  // below them.
  use({"Ioline", 20627, nullptr});
  inDialog([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_Language2);
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulIolineDMPL);
    EXPECT_TRUE(has(kQVR_GO_OffsetSwitch));
    EXPECT_EQ(bounds(kQVR_GO_TwoWaitsSwitch).top, bounds(kQVR_GO_AngleSlider).bottom + 2);
    // Below an angle row the waits are indented like its slider, at 54. When they open the
    // section, as in the Ioline's HP-GL, their titles start at 32.
    EXPECT_EQ(bounds(kQVR_GO_TwoWaitsBeforeDownTitle).left, bounds(kQVR_GO_AngleSlider).left);
    EXPECT_EQ(bounds(kQVR_GO_LanguageTitle).top, bounds(kQVR_GO_TwoWaitsBeforeUpField).bottom + 2);
  });
  // Cleared first, so that the one click below must set it.
  use({"Allen", 20320, [] { P().KVL_PlGoldenHead = 0; }});
  inDialog([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_GoldenHead);
    EXPECT_EQ(P().KVL_PlGoldenHead, 1);
    EXPECT_TRUE(on(kQVR_GO_GoldenHead));
  });
}

TEST_F(ExpertSections, TheAristomatsKnifeBringsTheAngleRowAndMovesTheWaits) {
  use({"Aristomat", 20254, [] { P().KVL_PlTool = kQVR_ToolPen; }});
  inDialog([&](ADMDialogRef d) {
    // Stays valid through both tool changes: the rows move inside the section, but the section's
    // top does not.
    const int y = y0();
    EXPECT_FALSE(has(kQVR_GO_AngleSwitch));
    EXPECT_EQ(place(bounds(kQVR_GO_AristomatWaitsSwitch)), (std::vector<int>{y + 2, 34, y + 18, 184}));
    clickItem(d, kQVR_GO_ToolKnife);  // the knife
    ASSERT_TRUE(has(kQVR_GO_AngleSlider));
    // The angle row takes up 36, so the waits switch goes from y + 2 to y + 38 and keeps its
    // columns.
    EXPECT_EQ(place(bounds(kQVR_GO_AristomatWaitsSwitch)), (std::vector<int>{y + 38, 34, y + 54, 184}));
    EXPECT_EQ(place(bounds(kQVR_GO_AristomatAfterDownField)), (std::vector<int>{y + 57, 206, y + 77, 246}));
    EXPECT_EQ(bounds(kQVR_GO_LanguageTitle).top, bounds(kQVR_GO_AristomatAfterUpField).bottom + 2);
    clickItem(d, kQVR_GO_ToolPen);
    EXPECT_FALSE(has(kQVR_GO_AngleSwitch));
    // Back with the pen, the unit is 36 higher and 22 further left than under the knife: 46 and
    // 226 against 82 and 248. The rows must return fully to their first layout, indent included.
    EXPECT_EQ(place(bounds(kQVR_GO_AristomatAfterUpUnit)), (std::vector<int>{y + 46, 226, y + 66, 266}));
  });
}

// ---- The plot file ----

TEST_F(ExpertSections, TheOffsetAndTheLanguageReachThePlotFile) {
  use({"Graphtec", 20092, nullptr});
  // A job with the dialog left as it is gives the HP-GL plot to compare with. The emptiness check
  // after it protects the access to the first plot.
  const std::vector<std::string> hpgl = fileJob();
  ASSERT_FALSE(hpgl.empty());
  EXPECT_EQ(hpgl[0].substr(0, 3), "IN;");
  // An empty result means the command occurs nowhere in the plot: HP-GL sends no offset.
  EXPECT_EQ(lineWith(hpgl[0], "FC"), "");
  const std::vector<std::string> gpgl = fileJob([&](ADMDialogRef d) {
    // The language goes first because changing it rebuilds the rows that the following steps work
    // on.
    clickItem(d, kQVR_GO_Language2);
    clickItem(d, kQVR_GO_OffsetSwitch);
    keys(d, kQVR_GO_OffsetField, "24");
    dragSlider(d, kQVR_GO_ForceSlider, 3);
    clickItem(d, kQVR_GO_AngleSwitch);
    keys(d, kQVR_GO_AngleField, "2");
  });
  ASSERT_FALSE(gpgl.empty());
  EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulGPGL);
  EXPECT_EQ(gpgl[0].find("IN;"), std::string::npos) << "GP-GL, not HP-GL";
  // Two controls meet in one command: the 24 typed as offset and the 3 dragged as force. The
  // dragged value has to be sent second.
  EXPECT_EQ(lineWith(gpgl[0], "FC"), "FC24,3") << "offset and offset force";
  EXPECT_EQ(lineWith(gpgl[0], "FD"), "FD2");
}

TEST_F(ExpertSections, TypedWaitsReachThePlotFile) {
  // The Aristomat's letter commands have no known tool commands: a job in
  // them is refused unless they are given texts.
  fillEmptyCommands();
  // The wait switch starts off, so the click in the dialog turns it on and the waits are sent.
  use({"Aristomat", 20254, [] { P().KVL_PlChPenWait = 0; }});
  const std::vector<std::string> aristomat = fileJob([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_AristomatWaitsSwitch);
    keys(d, kQVR_GO_AristomatAfterDownField, "12");
    keys(d, kQVR_GO_AristomatAfterUpField, "30");
  });
  ASSERT_FALSE(aristomat.empty());
  // Searched for as one piece, since the two waits follow each other directly: the one after pen
  // down first, then the one after pen up. A failure prints the first 120 characters of the plot
  // only.
  EXPECT_NE(aristomat[0].find("L12M30"), std::string::npos) << aristomat[0].substr(0, 120);
  // The Ioline's native block sends the waits it shows.
  use({"Ioline", 20627, [] { P().KVL_PlChPenWait = 0; }});
  const std::vector<std::string> ioline = fileJob([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_TwoWaitsSwitch);
    keys(d, kQVR_GO_TwoWaitsBeforeDownField, "40");
    keys(d, kQVR_GO_TwoWaitsBeforeUpField, "60");
  });
  ASSERT_FALSE(ioline.empty());
  // The wait before pen down comes first, the wait before pen up second, matching the rows from
  // top to bottom.
  EXPECT_EQ(lineWith(ioline[0], "SD"), "SD40,60");
}

TEST_F(ExpertSections, PulsesWildModesAndZundTimingReachThePlotFile) {
  fillEmptyCommands();
  // All three switches start off because the clicks below toggle them.
  use({"Wild", 20083, [] { P().KVL_PlChPenWait = P().KVL_PlChPenPulse = P().KVL_PlFeeder = 0; }});
  const std::vector<std::string> wild = fileJob([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_FourWaitsSwitch);
    keys(d, kQVR_GO_FourWaitsAfterDownField, "33");
    clickItem(d, kQVR_GO_PulseSwitch);
    keys(d, kQVR_GO_DownPulseLengthField, "12");
    keys(d, kQVR_GO_UpStopField, "99");
    // Switched on before the Wild mode is picked, since the modes depend on the feeder flag.
    clickItem(d, kQVR_GO_Feeder);
    clickItem(d, kQVR_GO_WildMode4);
  });
  ASSERT_FALSE(wild.empty());
  const std::string& w = wild[0];
  // Only the 33 was typed, as the wait after pen down, and it must arrive in second place. The 5,
  // 20 and 5 around it are what the model already held.
  EXPECT_EQ(lineWith(w, "<21>"), "<21>5,33,20,5") << w.substr(0, 300);
  // The first and the last of the six figures were typed, the four between them come from the
  // model. A shift in the order of the pulse settings would show at either end.
  EXPECT_EQ(lineWith(w, "<50>"), "<50>12,150,150,10,150,99");
  // The fourth mode is sent as 3, not as 4. Whatever follows that figure in the command is not
  // checked.
  EXPECT_NE(lineWith(w, "<46>3"), "") << "the fourth Wild mode";

  use({"Zund", 20088, [] {
         P().KVL_PlTool = kQVR_ToolKnife;
         // Both switches start off, so that one click turns each of them on.
         P().KVL_PlChportSel = P().KVL_PlChangLTyp = 0;
       }});
  const std::vector<std::string> zund = fileJob([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_PortWaitSwitch);
    keys(d, kQVR_GO_PortWaitBeforeField, "30");
    keys(d, kQVR_GO_PortWaitAfterField, "45");
    clickItem(d, kQVR_GO_LineTypeSwitch);
    keys(d, kQVR_GO_LineTypeField, "3");
  });
  ASSERT_FALSE(zund.empty());
  // The wait before goes out ahead of the wait after.
  EXPECT_EQ(lineWith(zund[0], "<25>"), "<25>30,45");
  EXPECT_EQ(lineWith(zund[0], "LT"), "LT3");
}

TEST_F(ExpertSections, ZDepthsReachThePlotFileOfAnEngravingModel) {
  fillEmptyCommands();
  use({"Zund milling", 20088, [] {
         P().KVL_PlTool = kQVR_ToolMilling;
         P().KVL_PlEngrave = 1;
         P().KVL_PlChZParms = 0;
         P().KVL_PlMatDep = 20;
       }});
  const std::vector<std::string> plots = fileJob([&](ADMDialogRef d) {
    // The Z switch was cleared above and is turned on here before any value is typed; its rows are
    // greyed until then.
    clickItem(d, kQVR_GO_ZSwitch);
    keys(d, kQVR_GO_ZUpField, "15");
    keys(d, kQVR_GO_ZDownField, "6");
    keys(d, kQVR_GO_LowerSpeedField, "12");
    keys(d, kQVR_GO_LiftSpeedField, "25");
  });
  ASSERT_FALSE(plots.empty());
  // The up position is sent before the depth, although the two values are typed into separate
  // fields.
  EXPECT_EQ(lineWith(plots[0], "<29>"), "<29>15,6") << "up position and depth at every path";
  // The lowering speed comes first and the lift speed second, so swapping the two settings would
  // be noticed.
  EXPECT_EQ(lineWith(plots[0], "<30>"), "<30>12,25") << "lowering and lift speeds";
}

TEST_F(ExpertSections, MarkSettingsReachTheJobTicket) {
  use({"Summa", 20411, [] { P().KVL_PlUseOPOS = 0; }});
  // The returned plots are not used: the mark settings are looked for in the files that the job
  // leaves on disk.
  fileJob([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_UseMarks);
    keys(d, kQVR_GO_MarkCountField, "4");
    keys(d, kQVR_GO_MarkXDistanceField, "300");
  });
  std::string ticket;
  // Joins the contents of all files under the first job's folder, so the test does not depend on
  // the ticket's file name. The order of the files is not fixed, so a search may only look for
  // text that lies within a single file.
  for (auto& e : fs::recursive_directory_iterator(temp / "job1")) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    // A new stream for each file matters: copying from an empty file puts the stream into a failed
    // state, which would otherwise block the files after it.
    std::stringstream s;
    s << in.rdbuf();
    ticket += s.str();
  }
  // The closing point is part of the search, so that a count of 40 would not pass for 4.
  EXPECT_NE(ticket.find("SET MARKER_X_N=4."), std::string::npos);
  // The distance is written in plotter steps: 300 mm at the 40 steps per millimetre of this
  // model's DM/PL gives 12000.
  EXPECT_NE(ticket.find("SET MARKER_X_DIS=12000."), std::string::npos);
}

TEST_F(ExpertSections, TheSettingsStayWithTheirModel) {
  use({"Wild", 20083, nullptr});
  inDialog([&](ADMDialogRef d) {
    clickItem(d, kQVR_GO_FourWaitsSwitch);
    keys(d, kQVR_GO_FourWaitsBeforeUpField, "44");
    clickItem(d, kQVR_GO_PulseSwitch);
    keys(d, kQVR_GO_UpPulseLengthField, "8");
  });
  // Copies, because choosing another model overwrites the settings. The switches were toggled from
  // whatever state the model had, so the result is remembered instead of assumed to be 1.
  const uint8_t waits = P().KVL_PlChPenWait, pulses = P().KVL_PlChPenPulse;
  // Has to come before the change of model; the values typed above would otherwise not be stored
  // for the way back.
  QVR_saveModelPrefs(pluginRef());
  // A detour over another model replaces the current settings, so the values checked below can
  // only come from what was saved.
  useModel(20411);
  useModel(20083);
  EXPECT_EQ(P().KVL_PlBefUpDel, 44);
  EXPECT_EQ(P().KVL_PlUpPulLen, 8);
  EXPECT_EQ(P().KVL_PlChPenWait, waits);
  EXPECT_EQ(P().KVL_PlChPenPulse, pulses);
}

}  // namespace
