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
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/picture.h"
#include "platform/host/resources.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/settings/QVRsaveQVRGlobals.h"
#include "tests/setupsections/SetupFixture.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;
using namespace korvhost;

namespace {

customerPlotterStruct& P() { return QVR_PLT; }
const QVR_DefaultSetup& M() { return g->QVR_G_defaultSetup; }

// Types into a field key by key, without the Return that would press OK.
void keys(ADMDialogRef dialog, int32_t id, const std::string& text) {
  ADMItemRef field = findItem(dialog, id);
  ASSERT_NE(field, nullptr) << "item " << id;
  dialog->focusItem = id;
  field->selectAllPending = true;
  for (unsigned char c : text) pressKey(dialog, id, c);
}

// The first line of a plot file that holds `text`, "" when none does.
std::string lineWith(const std::string& plot, const std::string& text) {
  const size_t at = plot.find(text);
  if (at == std::string::npos) return "";
  const size_t end = plot.find_first_of(";\r\n\x03", at);
  return plot.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Expert section with the plotter setup closed, the section open and the
// settings custom; `more` adjusts the model's settings before the dialog.
struct Model {
  const char* name;
  int32_t device;
  std::function<void()> more;
};

class ExpertSections : public SetupDialog {
 public:
  void use(const Model& m) {
    useModel(m.device);
    P().KVL_PlHideSet = 0;
    P().KVL_PlHideExpt = 1;
    P().KVL_PlDrMode = 66;
    g->KVL_UnitID = 3;
    if (m.more) m.more();
  }
  // The section's first line: 26 below the top of its title row.
  int y0() const { return bounds(47).top - 2 + 26; }

  // The shipped resources, each empty or missing command entry (up to 50)
  // given its made-up text "<N>": the languages whose texts are unknown
  // then show what the engine writes for them.
  void fillEmptyCommands() {
    const fs::path folder = temp / "filled";
    fs::copy(KorvTestEnv::resourceDir(), folder, fs::copy_options::recursive);
    std::ifstream in(folder / "commands.toml");
    std::stringstream text;
    const std::regex entry(R"re(^(\s*)("[^"]*"),(\s*#\s*)(\d+))re");
    int last = 0;
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, entry)) {
        last = std::stoi(m[4]);
        if (m[2] == "\"\"") line = m.prefix().str() + m[1].str() + "\"<" + m[4].str() + ">\"," + m[3].str() + m[4].str() + m.suffix().str();
      } else if (line == "]") {
        for (int n = last + 1; n <= 50; ++n) text << "  \"<" << n << ">\",\n";
        last = 0;
      }
      text << line << "\n";
    }
    in.close();
    std::ofstream(folder / "commands.toml") << text.str();
    std::string error;
    ASSERT_TRUE(loadResources(folder.string(), &error)) << error;
    QVRresetCommandList();
  }
};

// ---- Rows and places ----

struct Place {
  int32_t id;
  int top, left, bottom, right;  // top and bottom from the section's first line
};

struct Rows {
  Model model;
  int height;
  std::vector<Place> places;
  std::vector<int32_t> absent;
  std::vector<std::pair<int32_t, const char*>> texts;
};

TEST_F(ExpertSections, EachMakersModelsGetTheirRowsInPlace) {
  const std::vector<Rows> cases = {
      {{"Graphtec: offset, force, angle, HPGL/GPGL", 20092, nullptr},
       130,
       {{92, 2, 34, 18, 184}, {93, 4, 202, 24, 242}, {95, 26, 54, 36, 154}, {96, 38, 34, 54, 184},
        {98, 40, 243, 60, 283}, {99, 62, 54, 72, 154}, {100, 74, 34, 90, 184}, {103, 98, 54, 108, 154},
        {83, 110, 18, 126, 118}, {84, 110, 118, 126, 168}, {85, 110, 184, 126, 259}},
       {97, 86, 129, 153},
       {{96, "Offset force"}, {84, "HPGL"}, {85, "GPGL"}}},
      {{"Summa in DM/PL: offsets, registration marks", 20411, nullptr},
       220,
       {{92, 2, 34, 18, 184}, {100, 38, 34, 54, 184}, {103, 62, 54, 72, 154}, {129, 74, 34, 90, 184},
        {130, 92, 16, 112, 126}, {131, 91, 128, 111, 158}, {132, 92, 159, 112, 189}, {135, 125, 118, 145, 158},
        {143, 125, 295, 145, 335}, {144, 126, 336, 146, 366}, {139, 159, 118, 179, 158}, {148, 160, 336, 180, 366},
        {83, 182, 18, 198, 118}},
       {133, 137, 141, 145, 149, 96},
       {{85, "DMPL"}, {132, "\xCA"}, {136, "mm"}, {144, "\xB5m"}}},
      {{"Summa in HP-GL: the language row alone", 20411, [] { P().KVL_PlEmul = kQVR_EmulSummaHPGL; }},
       22,
       {{83, 2, 18, 18, 118}},
       {92, 100, 129},
       {{84, "HPGL"}}},
      // The second DM/PL dialect has the offset row only: the language row
      // goes below it.
      {{"Summa in its second DM/PL dialect", 20053, [] { P().KVL_PlEmul = kQVR_EmulIolineDMPL; }},
       58,
       {{92, 2, 34, 18, 184}, {95, 26, 54, 36, 154}, {83, 38, 18, 54, 118}},
       {100, 129, 86},
       {{85, "DMPL"}}},
      {{"Aristomat in DIN 66025, knife: angle, waits, feeder", 20254, [] { P().KVL_PlTool = 21; }},
       141,
       {{100, 2, 34, 18, 184}, {101, 4, 186, 24, 226}, {102, 4, 227, 24, 267}, {153, 38, 34, 54, 184},
        {154, 56, 54, 76, 204}, {155, 57, 206, 77, 246}, {156, 58, 247, 78, 287}, {157, 80, 54, 100, 204},
        {159, 82, 247, 102, 287}, {83, 103, 18, 119, 118}, {152, 121, 34, 137, 134}},
       {92},
       {{153, "Pen waits"}, {156, "ms"}, {85, "DIN 66025"}}},
      {{"Aristomat in DIN 66025, pen: waits at the top", 20254, [] { P().KVL_PlTool = 20; }},
       105,
       {{153, 2, 34, 18, 184}, {154, 20, 32, 40, 182}, {83, 67, 18, 83, 118}},
       {100, 103},
       {}},
      {{"Aristomat in HP-GL: no waits", 20254, [] { P().KVL_PlEmul = kQVR_EmulAristoHPGL; }},
       40,
       {{83, 2, 18, 18, 118}, {152, 20, 34, 36, 134}},
       {100, 153, 158},
       {}},
      {{"Ioline in HP-GL: two delays at the top", 20627, nullptr},
       85,
       {{169, 2, 34, 18, 184}, {170, 20, 32, 40, 182}, {171, 21, 184, 41, 224}, {172, 24, 225, 40, 265},
        {173, 42, 32, 58, 182}, {174, 43, 184, 63, 224}, {175, 46, 225, 62, 265}, {83, 65, 18, 81, 118}},
       {92, 100},
       {{170, "Before down"}, {173, "Before up"}}},
      {{"Wild: angle, four delays, feeder, modes, pulses", 20083, nullptr},
       414,
       {{100, 2, 34, 18, 184}, {185, 38, 34, 54, 184}, {186, 56, 54, 76, 204}, {189, 78, 54, 94, 204},
        {196, 123, 206, 143, 246}, {197, 126, 247, 142, 287}, {152, 145, 34, 161, 134}, {198, 163, 42, 181, 162},
        {201, 223, 42, 241, 162}, {202, 243, 34, 259, 184}, {203, 261, 54, 281, 204}, {204, 262, 206, 282, 246},
        {205, 265, 247, 281, 287}, {206, 283, 54, 303, 204}, {219, 372, 206, 392, 246}, {220, 375, 247, 391, 287}},
       {83, 221, 242},
       {{198, "Mode 1"}, {200, "Mode 3"}, {202, "Pen pulses"}, {220, "ms"}}},
      {{"Zund, knife: waits and head timing", 20088, [] { P().KVL_PlTool = 21; }},
       271,
       {{185, 38, 34, 54, 184}, {242, 144, 34, 160, 184}, {243, 162, 54, 178, 204}, {244, 163, 206, 183, 246},
        {246, 184, 54, 200, 204}, {248, 188, 247, 204, 287}, {249, 206, 34, 222, 184}, {250, 207, 206, 227, 246},
        {251, 210, 247, 226, 287}, {253, 228, 34, 244, 184}, {254, 229, 206, 249, 246}, {152, 251, 34, 267, 134}},
       {221, 241, 252},
       {{249, "Vacuum delay"}, {253, "Line type"}}},
      {{"Zund engraving, milling tool: Z control", 20088,
        [] {
          P().KVL_PlTool = 22;
          P().KVL_PlEngrave = 1;
        }},
       445,
       {{221, 251, 34, 267, 184}, {222, 269, 54, 289, 204}, {223, 270, 206, 290, 246}, {224, 273, 247, 289, 287},
        {229, 314, 206, 334, 246}, {231, 335, 86, 345, 154}, {232, 347, 54, 367, 204}, {241, 413, 86, 423, 154},
        {152, 425, 34, 441, 134}},
       {},
       {{224, "mm"}, {230, "mm/sec"}}},
      {{"Zund milling on a model that does not engrave: no Z control", 20088, [] { P().KVL_PlTool = 22; }},
       271,
       {{152, 251, 34, 267, 134}},
       {221, 223, 241},
       {}},
      {{"Allen: golden head above the language row", 20320, nullptr},
       112,
       {{92, 2, 34, 18, 184}, {103, 62, 54, 72, 154}, {261, 74, 18, 90, 118}, {83, 92, 18, 108, 118},
        {85, 92, 184, 108, 259}},
       {},
       {{261, "Golden head"}, {85, "DMPL"}}},
      {{"Graphtec with a family of its own: no language row", 20297, nullptr},
       112,
       {{100, 74, 34, 90, 184}},
       {83, 84, 85},
       {}},
  };
  for (const Rows& c : cases) {
    SCOPED_TRACE(c.model.name);
    use(c.model);
    inDialog([&](ADMDialogRef) {
      const int y = y0();
      EXPECT_EQ(g->QVR_G_goLayout[8], c.height);
      for (const Place& e : c.places) {
        EXPECT_TRUE(shown(e.id)) << "item " << e.id;
        EXPECT_EQ(place(bounds(e.id)), (std::vector<int>{y + e.top, e.left, y + e.bottom, e.right})) << "item " << e.id;
      }
      for (int32_t id : c.absent) EXPECT_FALSE(has(id)) << "item " << id;
      for (const auto& [id, t] : c.texts) EXPECT_EQ(text(id), t) << "item " << id;
    });
  }
}

TEST_F(ExpertSections, FormatRadiosChooseThePanel) {
  use({"Roland PNC", 20024, [] {
         g->QVR_G_defaultSetup.QVR_DEF_FamilyID = kQVR_FamilyRolandPNC1000;
         P().KVL_PlMore = 1;
         P().KVL_PlFormat = 111;
       }});
  inDialog([&](ADMDialogRef d) {
    EXPECT_EQ(g->QVR_G_goLayout[8], 142);
    EXPECT_TRUE(on(111));
    EXPECT_FALSE(on(105));
    EXPECT_EQ(text(106), "Format 2");
    clickItem(d, 106);
    EXPECT_EQ(P().KVL_PlFormat, 106);
    EXPECT_EQ(P().KVL_Plotteraxis, 1);
    EXPECT_DOUBLE_EQ(P().KVL_PlXPAN, 756.678);
    EXPECT_DOUBLE_EQ(P().KVL_PlYPAN, 1105.26);
    EXPECT_TRUE(on(106));
    EXPECT_FALSE(on(111));
  });
}

// ---- What the controls store ----

struct Typed {
  int32_t item;
  int unit;  // display unit
  const char* text;
  double customerPlotterStruct::*setting;
  std::function<double()> expected;  // nullptr: unchanged
  bool beeps;
  const char* shown;  // what the field shows afterwards (nullptr: not checked)
};

void typeTable(ExpertSections& t, ADMDialogRef d, const std::vector<Typed>& cases) {
  for (const Typed& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " \"" << c.text << "\" unit " << c.unit);
    g->KVL_UnitID = c.unit;
    const double before = P().*c.setting;
    const int beepsBefore = t.beeps();
    keys(d, c.item, c.text);
    EXPECT_NEAR(P().*c.setting, c.expected ? c.expected() : before, 1e-9);
    EXPECT_EQ(t.beeps() > beepsBefore, c.beeps);
    if (c.shown) {
      EXPECT_EQ(t.text(c.item), c.shown);
    }
  }
}

using PS = customerPlotterStruct;
auto value(double v) { return [v] { return v; }; }

TEST_F(ExpertSections, OffsetsAndMarksStoreWithinTheModelsLimits) {
  use({"Graphtec", 20092, [] { P().KVL_PlChToolOffs = P().KVL_PlChOffsAngle = 1; }});
  const auto minOffs = [] { return (double)(float)M().QVR_DEF_PlOffs.min; };
  const auto maxOffs = [] { return (double)(float)M().QVR_DEF_PlOffs.max; };
  inDialog([&](ADMDialogRef d) {
    const std::string max = std::to_string((int)M().QVR_DEF_PlOffs.max);
    typeTable(*this, d,
              {{93, 3, "12", &PS::KVL_PlOffs, value(12), false, "12"},
               {93, 1, "0", &PS::KVL_PlOffs, minOffs, true, nullptr},
               {93, 3, max.c_str(), &PS::KVL_PlOffs, maxOffs, true, nullptr},
               {101, 3, "45", &PS::KVL_PlOffsAng, value(45), false, "45"},
               {101, 3, "99999", &PS::KVL_PlOffsAng, [] { return (double)(float)M().QVR_DEF_PlOffsAng.max; }, true,
                nullptr}});
    // The sliders store what they are dragged to; the force slider keeps
    // the Graphtec offset force.
    dragSlider(d, 99, 3);
    EXPECT_EQ(P().KVL_PlBefDownDel, 3);
    dragSlider(d, 95, 20);
    EXPECT_EQ(P().KVL_PlOffs, 20);
    EXPECT_EQ(text(93), "20");
  });
  use({"Summa marks", 20411, [] { P().KVL_PlUseOPOS = 1; }});
  inDialog([&](ADMDialogRef d) {
    // Key by key: "7" is a count, "70" too many, which keeps the 7.
    ASSERT_LT(M().QVR_DEF_PlOPOSMax[4], 70);
    typeTable(*this, d,
              {{131, 3, "3", &PS::KVL_PlOPOSXN, value(3), false, "3"},
               {131, 3, "0", &PS::KVL_PlOPOSXN, nullptr, true, "3"},
               {131, 3, "70", &PS::KVL_PlOPOSXN, value(7), true, "7"},
               {135, 3, "250", &PS::KVL_PlOPOSXDis, value(250), false, nullptr},
               {135, 3, "0", &PS::KVL_PlOPOSXDis, nullptr, true, "250"},
               {139, 3, "999999", &PS::KVL_PlOPOSYDis, [] { return (double)(float)M().QVR_DEF_PlOPOSMax[1]; }, true,
                nullptr},
               {143, 3, "20", &PS::KVL_PlOPOSXSize, value(20), false, nullptr}});
  });
}

TEST_F(ExpertSections, DelaysAndPulsesStoreWithinTheModelsLimits) {
  use({"Aristomat", 20254, [] { P().KVL_PlChPenWait = 1; }});
  inDialog([&](ADMDialogRef d) {
    typeTable(*this, d,
              {{155, 3, "12", &PS::KVL_PlAftDownDel, value(12), false, "12"},
               {158, 3, "2000", &PS::KVL_PlAftUpDel, [] { return M().QVR_DEF_PlAftUpDel.max; }, true, "1000"}});
  });
  // The Ioline's two rows hold the waits its plotters are sent.
  use({"Ioline", 20627, [] { P().KVL_PlChPenWait = 1; }});
  inDialog([&](ADMDialogRef d) {
    const double after = P().KVL_PlAftDownDel;
    typeTable(*this, d,
              {{171, 3, "40", &PS::KVL_PlBefDownDel, value(40), false, "40"},
               {174, 3, "60", &PS::KVL_PlBefUpDel, value(60), false, "60"}});
    EXPECT_EQ(P().KVL_PlAftDownDel, after);
  });
  use({"Wild", 20083, [] { P().KVL_PlChPenWait = P().KVL_PlChPenPulse = 1; }});
  inDialog([&](ADMDialogRef d) {
    typeTable(*this, d,
              {{187, 3, "7", &PS::KVL_PlBefDownDel, value(7), false, "7"},
               {190, 3, "300", &PS::KVL_PlAftDownDel, value(255), true, "255"},
               {193, 3, "0", &PS::KVL_PlBefUpDel, value(0), false, "0"},
               {196, 3, "255", &PS::KVL_PlAftUpDel, value(255), false, "255"},
               {204, 3, "60", &PS::KVL_PlDownPulLen, value(50), true, "50"},
               {207, 3, "120", &PS::KVL_PlDownPul, value(120), false, "120"},
               {210, 3, "300", &PS::KVL_PlDownHold, value(300), false, "300"},
               {213, 3, "9", &PS::KVL_PlUpPulLen, value(9), false, nullptr},
               {216, 3, "501", &PS::KVL_PlUpPul, value(500), true, "500"},
               {219, 3, "301", &PS::KVL_PlUpHold, value(300), true, "300"}});
  });
}

TEST_F(ExpertSections, ZundTimingAndZValuesStoreWithinTheirLimits) {
  use({"Zund milling", 20088, [] {
         P().KVL_PlTool = 22;
         P().KVL_PlEngrave = 1;
         P().KVL_PlChZParms = P().KVL_PlChportSel = P().KVL_PlVacDelay = P().KVL_PlChangLTyp = 1;
         P().KVL_PlMatDep = 10;
       }});
  inDialog([&](ADMDialogRef d) {
    EXPECT_EQ(text(223), "10");
    typeTable(*this, d,
              {{244, 3, "0", &PS::KVL_PlZBefPoDel, value(0), false, "0"},
               {247, 3, "25", &PS::KVL_PlZAftPoDel, value(25), false, "25"},
               {250, 3, "7", &PS::KVL_PlZVacDel, value(7), false, "7"},
               {254, 3, "12", &PS::KVL_PlZLTyp, value(8), true, "8"},
               {254, 3, "0", &PS::KVL_PlZLTyp, value(0), false, "0"},
               // Z values: millimetres, or inches at 2.541 mm.
               {236, 3, "12", &PS::KVL_PlZAxDown, value(10), true, "10"},
               {236, 3, "4", &PS::KVL_PlZAxDown, value(4), false, "4"},
               {226, 3, "0", &PS::KVL_PlZAxUp, nullptr, true, nullptr},
               {226, 3, "15", &PS::KVL_PlZAxUp, value(15), false, "15"},
               {229, 3, "99", &PS::KVL_PlZAxUpVel, [] { return M().QVR_DEF_PlZAxUpVel.max; }, true, nullptr},
               {239, 3, "0", &PS::KVL_PlZAxDownVel, [] { return M().QVR_DEF_PlZAxDownVel.min; }, true, nullptr},
               {239, 3, "12", &PS::KVL_PlZAxDownVel, value(12), false, "12"},
               {223, 1, "4", &PS::KVL_PlMatDep, value(4 * 2.541), false, "4"}});
    // Inch display: the depth 10.164 mm shows as 4, its label stays as
    // created; the slider keeps millimetres per second.
    dragSlider(d, 231, (ASInt32)M().QVR_DEF_PlZAxUpVel.max);
    EXPECT_EQ(P().KVL_PlZAxUpVel, M().QVR_DEF_PlZAxUpVel.max);
    EXPECT_EQ(text(229), std::to_string((int)(M().QVR_DEF_PlZAxUpVel.max / 2.541)));
    EXPECT_EQ(text(224), "mm");
  });
}

// ---- Switches, settings source, language and tool ----

TEST_F(ExpertSections, SwitchesGateTheirRowsWhileTheSettingsAreCustom) {
  use({"Wild", 20083, [] {
         P().KVL_PlHideSet = 1;  // for its settings-source radios
         P().KVL_PlChPenWait = P().KVL_PlChPenPulse = 0;
         P().KVL_PlFeeder = 0;
         P().KVL_PlFeeID = 198;
       }});
  inDialog([&](ADMDialogRef d) {
    EXPECT_TRUE(enabled(185));
    EXPECT_FALSE(enabled(186));
    EXPECT_FALSE(enabled(187));
    EXPECT_FALSE(enabled(188));
    EXPECT_FALSE(enabled(204));
    EXPECT_FALSE(enabled(198)) << "the Wild modes want the feeder";
    clickItem(d, 185);
    EXPECT_EQ(P().KVL_PlChPenWait, 1);
    EXPECT_TRUE(on(185));
    for (int32_t id : {186, 187, 188, 195, 196, 197}) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(204)) << "pulses have their own switch";
    clickItem(d, 202);
    EXPECT_TRUE(enabled(204));
    EXPECT_TRUE(enabled(220));
    // The feeder: its box toggles the flag and foil cutting, the Wild modes
    // become usable and share the feed setting with the session's radios.
    clickItem(d, 152);
    EXPECT_EQ(P().KVL_PlFeeder, 1);
    EXPECT_EQ(P().KVL_PlFoilCut, 1);
    EXPECT_TRUE(enabled(200));
    clickItem(d, 200);
    EXPECT_EQ(P().KVL_PlFeeID, 200);
    EXPECT_TRUE(on(200));
    EXPECT_FALSE(on(198));
    // The plotter's own settings: every row greyed, the values still shown.
    clickItem(d, 61);
    for (int32_t id : {185, 186, 187, 202, 204, 198, 200}) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(152)) << "the feeder works whatever the settings source";
    EXPECT_EQ(text(187), std::to_string((int)P().KVL_PlBefDownDel));
    clickItem(d, 66);
    EXPECT_TRUE(enabled(187));
  });
  use({"Zund milling", 20088, [] {
         P().KVL_PlTool = 22;
         P().KVL_PlEngrave = 1;
         P().KVL_PlChZParms = 0;
       }});
  inDialog([&](ADMDialogRef d) {
    EXPECT_TRUE(enabled(221));
    for (int32_t id : {222, 223, 224, 231, 241}) EXPECT_FALSE(enabled(id)) << id;
    clickItem(d, 221);
    EXPECT_EQ(P().KVL_PlChZParms, 1);
    for (int32_t id : {222, 223, 224, 231, 241}) EXPECT_TRUE(enabled(id)) << id;
    clickItem(d, 249);
    EXPECT_EQ(P().KVL_PlVacDelay, 1);
    EXPECT_TRUE(enabled(250));
    EXPECT_FALSE(enabled(244));
  });
}

TEST_F(ExpertSections, ASwitchOfLanguageRebuildsTheRowsAboveTheLanguageRow) {
  use({"Summa", 20411, nullptr});
  inDialog([&](ADMDialogRef d) {
    const int y = y0();
    clickItem(d, 84);
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulSummaHPGL);
    for (int32_t id : {92, 95, 100, 103, 129, 147, 86, 87}) EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(place(bounds(83)), (std::vector<int>{y + 2, 18, y + 18, 118}));
    EXPECT_TRUE(on(84));
    clickItem(d, 85);
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulDMPL);
    EXPECT_DOUBLE_EQ(M().QVR_DEF_PlResX, 40);
    EXPECT_TRUE(has(129));
    EXPECT_EQ(bounds(83).top, bounds(138).bottom + 2);
    EXPECT_EQ(bounds(84).top, bounds(83).top);
    EXPECT_TRUE(on(85));
    EXPECT_EQ(g->QVR_G_goLayout[8], bounds(86).bottom + 4 - y) << "the resolution row counts";
  });
  // The Aristomat's feeder follows its language row up and down.
  use({"Aristomat", 20254, [] { P().KVL_PlTool = 21; }});
  inDialog([&](ADMDialogRef d) {
    const int y = y0();
    clickItem(d, 84);
    EXPECT_FALSE(has(153));
    EXPECT_EQ(bounds(83).top, y + 2);
    EXPECT_EQ(place(bounds(152)), (std::vector<int>{y + 20, 34, y + 36, 134}));
    EXPECT_EQ(g->QVR_G_goLayout[8], 40);
    clickItem(d, 85);
    EXPECT_EQ(bounds(153).top, bounds(103).bottom + 2);
    EXPECT_EQ(bounds(152).top, bounds(83).bottom + 2);
    EXPECT_EQ(g->QVR_G_goLayout[8], bounds(152).bottom + 4 - y);
    EXPECT_EQ(d->height, bounds(152).bottom + 4) << "the dialog ends with the section";
  });
  // The Ioline in its own language gets its offsets, and the waits go
  // below them.
  use({"Ioline", 20627, nullptr});
  inDialog([&](ADMDialogRef d) {
    clickItem(d, 85);
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulIolineDMPL);
    EXPECT_TRUE(has(92));
    EXPECT_EQ(bounds(169).top, bounds(103).bottom + 2);
    EXPECT_EQ(bounds(170).left, bounds(103).left);
    EXPECT_EQ(bounds(83).top, bounds(174).bottom + 2);
  });
  use({"Allen", 20320, [] { P().KVL_PlGoldenHead = 0; }});
  inDialog([&](ADMDialogRef d) {
    clickItem(d, 261);
    EXPECT_EQ(P().KVL_PlGoldenHead, 1);
    EXPECT_TRUE(on(261));
  });
}

TEST_F(ExpertSections, TheAristomatsKnifeBringsTheAngleRowAndMovesTheWaits) {
  use({"Aristomat", 20254, [] { P().KVL_PlTool = 20; }});
  inDialog([&](ADMDialogRef d) {
    const int y = y0();
    EXPECT_FALSE(has(100));
    EXPECT_EQ(place(bounds(153)), (std::vector<int>{y + 2, 34, y + 18, 184}));
    clickItem(d, 21);  // the knife
    ASSERT_TRUE(has(103));
    EXPECT_EQ(place(bounds(153)), (std::vector<int>{y + 38, 34, y + 54, 184}));
    EXPECT_EQ(place(bounds(155)), (std::vector<int>{y + 57, 206, y + 77, 246}));
    EXPECT_EQ(bounds(83).top, bounds(158).bottom + 2);
    clickItem(d, 20);
    EXPECT_FALSE(has(100));
    EXPECT_EQ(place(bounds(159)), (std::vector<int>{y + 46, 225, y + 66, 265}));
  });
}

// ---- The plot file ----

TEST_F(ExpertSections, TheOffsetAndTheLanguageReachThePlotFile) {
  use({"Graphtec", 20092, nullptr});
  const std::vector<std::string> hpgl = fileJob();
  ASSERT_FALSE(hpgl.empty());
  EXPECT_EQ(hpgl[0].substr(0, 3), "IN;");
  EXPECT_EQ(lineWith(hpgl[0], "FC"), "");
  const std::vector<std::string> gpgl = fileJob([&](ADMDialogRef d) {
    clickItem(d, 85);
    clickItem(d, 92);
    keys(d, 93, "24");
    dragSlider(d, 99, 3);
    clickItem(d, 100);
    keys(d, 101, "2");
  });
  ASSERT_FALSE(gpgl.empty());
  EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulGPGL);
  EXPECT_EQ(gpgl[0].find("IN;"), std::string::npos) << "GP-GL, not HP-GL";
  EXPECT_EQ(lineWith(gpgl[0], "FC"), "FC24,3") << "offset and offset force";
  EXPECT_EQ(lineWith(gpgl[0], "FD"), "FD2");
}

TEST_F(ExpertSections, TypedWaitsReachThePlotFile) {
  // The Aristomat's letter commands have no known tool commands: a job in
  // them is refused unless they are given texts.
  fillEmptyCommands();
  use({"Aristomat", 20254, [] { P().KVL_PlChPenWait = 0; }});
  const std::vector<std::string> aristomat = fileJob([&](ADMDialogRef d) {
    clickItem(d, 153);
    keys(d, 155, "12");
    keys(d, 158, "30");
  });
  ASSERT_FALSE(aristomat.empty());
  EXPECT_NE(aristomat[0].find("L12M30"), std::string::npos) << aristomat[0].substr(0, 120);
  // The Ioline's native block sends the waits it shows.
  use({"Ioline", 20627, [] { P().KVL_PlChPenWait = 0; }});
  const std::vector<std::string> ioline = fileJob([&](ADMDialogRef d) {
    clickItem(d, 169);
    keys(d, 171, "40");
    keys(d, 174, "60");
  });
  ASSERT_FALSE(ioline.empty());
  EXPECT_EQ(lineWith(ioline[0], "SD"), "SD40,60");
}

TEST_F(ExpertSections, PulsesWildModesAndZundTimingReachThePlotFile) {
  fillEmptyCommands();
  use({"Wild", 20083, [] { P().KVL_PlChPenWait = P().KVL_PlChPenPulse = P().KVL_PlFeeder = 0; }});
  const std::vector<std::string> wild = fileJob([&](ADMDialogRef d) {
    clickItem(d, 185);
    keys(d, 190, "33");
    clickItem(d, 202);
    keys(d, 204, "12");
    keys(d, 219, "99");
    clickItem(d, 152);
    clickItem(d, 201);
  });
  ASSERT_FALSE(wild.empty());
  const std::string& w = wild[0];
  EXPECT_EQ(lineWith(w, "<21>"), "<21>5,33,20,5") << w.substr(0, 300);
  EXPECT_EQ(lineWith(w, "<50>"), "<50>12,150,150,10,150,99");
  EXPECT_NE(lineWith(w, "<46>3"), "") << "the fourth Wild mode";

  use({"Zund", 20088, [] {
         P().KVL_PlTool = 21;
         P().KVL_PlChportSel = P().KVL_PlChangLTyp = 0;
       }});
  const std::vector<std::string> zund = fileJob([&](ADMDialogRef d) {
    clickItem(d, 242);
    keys(d, 244, "30");
    keys(d, 247, "45");
    clickItem(d, 253);
    keys(d, 254, "3");
  });
  ASSERT_FALSE(zund.empty());
  EXPECT_EQ(lineWith(zund[0], "<25>"), "<25>30,45");
  EXPECT_EQ(lineWith(zund[0], "LT"), "LT3");
}

TEST_F(ExpertSections, ZDepthsReachThePlotFileOfAnEngravingModel) {
  fillEmptyCommands();
  use({"Zund milling", 20088, [] {
         P().KVL_PlTool = 22;
         P().KVL_PlEngrave = 1;
         P().KVL_PlChZParms = 0;
         P().KVL_PlMatDep = 20;
       }});
  const std::vector<std::string> plots = fileJob([&](ADMDialogRef d) {
    clickItem(d, 221);
    keys(d, 226, "15");
    keys(d, 236, "6");
    keys(d, 239, "12");
    keys(d, 229, "25");
  });
  ASSERT_FALSE(plots.empty());
  EXPECT_EQ(lineWith(plots[0], "<29>"), "<29>15,6") << "up position and depth at every path";
  EXPECT_EQ(lineWith(plots[0], "<30>"), "<30>12,25") << "lowering and lift speeds";
}

TEST_F(ExpertSections, MarkSettingsReachTheJobTicket) {
  use({"Summa", 20411, [] { P().KVL_PlUseOPOS = 0; }});
  fileJob([&](ADMDialogRef d) {
    clickItem(d, 129);
    keys(d, 131, "4");
    keys(d, 135, "300");
  });
  std::string ticket;
  for (auto& e : fs::recursive_directory_iterator(temp / "job1")) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    std::stringstream s;
    s << in.rdbuf();
    ticket += s.str();
  }
  EXPECT_NE(ticket.find("SET MARKER_X_N=4."), std::string::npos);
  EXPECT_NE(ticket.find("SET MARKER_X_DIS=12000."), std::string::npos);
}

TEST_F(ExpertSections, TheSettingsStayWithTheirModel) {
  use({"Wild", 20083, nullptr});
  inDialog([&](ADMDialogRef d) {
    clickItem(d, 185);
    keys(d, 193, "44");
    clickItem(d, 202);
    keys(d, 213, "8");
  });
  const uint8_t waits = P().KVL_PlChPenWait, pulses = P().KVL_PlChPenPulse;
  QVR_saveModelPrefs(pluginRef());
  useModel(20411);
  useModel(20083);
  EXPECT_EQ(P().KVL_PlBefUpDel, 44);
  EXPECT_EQ(P().KVL_PlUpPulLen, 8);
  EXPECT_EQ(P().KVL_PlChPenWait, waits);
  EXPECT_EQ(P().KVL_PlChPenPulse, pulses);
}

}  // namespace
