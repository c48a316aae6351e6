// Every row of the session and setup sections that sends a value, with the
// shipped command lists (no made-up texts): for each model family in each of
// its languages, a row the dialog shows enabled changes the plot file when
// its value changes, and a row it shows disabled changes nothing, its
// command being empty or unread, or waiting for another switch; a disabled
// row's section carries the line that says why. Each row is tried with every
// switch on, and ticked alone with the others off, its value at the two ends
// of the range the setting takes for the model in its language.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "platform/host/dialogs.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/setupsections/SetupFixture.h"

namespace {

customerPlotterStruct& P() { return QVR_PLT; }

// A value control of a row and how it takes one of two values.
struct Field {
  int32_t item;
  std::function<void(bool second)> value;
};

// A row of the dialog: its switch (or its only control) and how a click
// sets it, the control of its value and two values it may hold, and the
// row's further value controls; a control the row lacks is 0.
struct Row {
  const char* name;
  int32_t control;
  std::function<void(bool second)> click;
  int32_t valueControl;
  std::function<void(bool second)> value;
  std::vector<Field> moreFields = {};
};

double pick(bool second, double a, double b) { return second ? b : a; }

// The switch of a row: its flag off, or on.
std::function<void(bool)> flag(QVRFlag customerPlotterStruct::*member) {
  return [member](bool on) { P().*member = on; };
}
// A value of a row: the first or the second of two; the ends of the range
// the setting takes for the model in its language where the model states
// one for the value.
std::function<void(bool)> value(double customerPlotterStruct::*member, double a, double b,
                                QVR_Triplet QVR_DefaultSetup::*range = nullptr) {
  return [member, a, b, range](bool second) {
    double min = 0, max = 0;
    const bool ranged = range && QVR_settingRange(&(P().*member), 0, &min, &max) != kQVR_NoRange && min < max;
    P().*member = ranged ? pick(second, min, max) : pick(second, a, b);
  };
}

bool liberty() { return g->QVR_G_defaultSetup.QVR_DEF_FamilyID == kQVR_FamilyLiberty; }

const std::vector<Row>& rows() {
  using C = customerPlotterStruct;
  using D = QVR_DefaultSetup;
  static const std::vector<Row> kRows = {
      {"coordinates", kQVR_GO_Relative, flag(&C::KVL_PlRelMode), 0, nullptr},
      {"up speed", kQVR_GO_UpSpeedSwitch, flag(&C::KVL_PlChSpeedUp), kQVR_GO_UpSpeedSlider,
       value(&C::KVL_PlUpVel, 10, 40, &D::QVR_DEF_PlUpVel)},
      {"down speed", kQVR_GO_DownSpeedSwitch, flag(&C::KVL_PlChSpeedDown), kQVR_GO_DownSpeedSlider,
       value(&C::KVL_PlDownVel, 20, 50, &D::QVR_DEF_PlDownVel)},
      {"pressure", kQVR_GO_PressureSwitch, flag(&C::KVL_PlChPressure), kQVR_GO_PressureSlider,
       value(&C::KVL_PlPres, 20, 90, &D::QVR_DEF_PlPres)},
      {"pressure range", kQVR_GO_PressureRangeSwitch, flag(&C::KVL_PlChPenPulse), kQVR_GO_PressureMinSlider,
       value(&C::KVL_PlDownPul, 20, 60, &D::QVR_DEF_PlDownPul),
       {{kQVR_GO_PressureMaxSlider, value(&C::KVL_PlUpPul, 60, 90, &D::QVR_DEF_PlUpPul)}}},
      // The Aristo Liberty's acceleration row is its vacuum delay.
      {"acceleration", kQVR_GO_AccelerationSwitch,
       [](bool on) { (liberty() ? P().KVL_PlVacDelay : P().KVL_PlChAccel) = on; }, kQVR_GO_AccelerationSlider,
       [](bool s) {
         if (liberty()) return value(&customerPlotterStruct::KVL_PlZVacDel, 3, 9)(s);
         value(&customerPlotterStruct::KVL_PlDownAcc, 2, 6, &QVR_DefaultSetup::QVR_DEF_PlDownAcc)(s);
       }},
      {"the Aristo's acceleration", kQVR_GO_AristoAccelerationSwitch, flag(&C::KVL_PlChAccel), 0, nullptr},
      {"tool offset", kQVR_GO_OffsetSwitch, flag(&C::KVL_PlChToolOffs), kQVR_GO_OffsetSlider,
       value(&C::KVL_PlOffs, 10, 40, &D::QVR_DEF_PlOffs)},
      {"offset force", 0, nullptr, kQVR_GO_ForceSlider, value(&C::KVL_PlBefDownDel, 5, 25, &D::QVR_DEF_PlBefDownDel)},
      {"offset angle", kQVR_GO_AngleSwitch, flag(&C::KVL_PlChOffsAngle), kQVR_GO_AngleSlider,
       value(&C::KVL_PlOffsAng, 10, 40, &D::QVR_DEF_PlOffsAng)},
      {"golden head", kQVR_GO_GoldenHead, flag(&C::KVL_PlGoldenHead), 0, nullptr},
      {"feed mode", kQVR_GO_FeedMode, flag(&C::KVL_PlChFeedMode), 0, nullptr},
      {"feeder", kQVR_GO_Feeder, [](bool on) { P().KVL_PlFeeder = P().KVL_PlFoilCut = on; }, 0, nullptr},
      {"Wild mode", kQVR_GO_WildMode1,
       [](bool s) { P().KVL_PlWildMode = s ? kQVR_FeedWildMode4 : kQVR_FeedWildMode1; }, 0, nullptr},
      {"the Aristomat's waits", kQVR_GO_AristomatWaitsSwitch, flag(&C::KVL_PlChPenWait),
       kQVR_GO_AristomatAfterDownField, value(&C::KVL_PlAftDownDel, 10, 60),
       {{kQVR_GO_AristomatAfterUpField, value(&C::KVL_PlAftUpDel, 10, 60)}}},
      {"two waits", kQVR_GO_TwoWaitsSwitch, flag(&C::KVL_PlChPenWait), kQVR_GO_TwoWaitsBeforeDownField,
       value(&C::KVL_PlBefDownDel, 10, 60), {{kQVR_GO_TwoWaitsBeforeUpField, value(&C::KVL_PlBefUpDel, 10, 60)}}},
      {"four waits", kQVR_GO_FourWaitsSwitch, flag(&C::KVL_PlChPenWait), kQVR_GO_FourWaitsBeforeDownField,
       value(&C::KVL_PlBefDownDel, 10, 60),
       {{kQVR_GO_FourWaitsAfterDownField, value(&C::KVL_PlAftDownDel, 10, 60)},
        {kQVR_GO_FourWaitsBeforeUpField, value(&C::KVL_PlBefUpDel, 10, 60)},
        {kQVR_GO_FourWaitsAfterUpField, value(&C::KVL_PlAftUpDel, 10, 60)}}},
      {"pulses", kQVR_GO_PulseSwitch, flag(&C::KVL_PlChPenPulse), kQVR_GO_DownPulseLengthField,
       value(&C::KVL_PlDownPulLen, 10, 60, &D::QVR_DEF_PlDownPulLen),
       {{kQVR_GO_DownPulseField, value(&C::KVL_PlDownPul, 100, 200, &D::QVR_DEF_PlDownPul)},
        {kQVR_GO_DownStopField, value(&C::KVL_PlDownHold, 100, 200)},
        {kQVR_GO_UpPulseLengthField, value(&C::KVL_PlUpPulLen, 10, 60, &D::QVR_DEF_PlUpPulLen)},
        {kQVR_GO_UpPulseField, value(&C::KVL_PlUpPul, 100, 200, &D::QVR_DEF_PlUpPul)},
        {kQVR_GO_UpStopField, value(&C::KVL_PlUpHold, 100, 200)}}},
      {"Z depths", kQVR_GO_ZSwitch, flag(&C::KVL_PlChZParms), kQVR_GO_ZDownField, value(&C::KVL_PlZAxDown, 2, 6),
       {{kQVR_GO_DepthField, value(&C::KVL_PlMatDep, 2, 6, &D::QVR_DEF_PlMatDep)},
        {kQVR_GO_ZUpField, value(&C::KVL_PlZAxUp, 2, 6)},
        {kQVR_GO_DepthStepField, value(&C::KVL_PlDepIncr, 1, 3, &D::QVR_DEF_PlDepIncr)}}},
      {"Z speeds", 0, nullptr, kQVR_GO_LiftSpeedSlider, value(&C::KVL_PlZAxUpVel, 5, 25, &D::QVR_DEF_PlZAxUpVel),
       {{kQVR_GO_LowerSpeedSlider, value(&C::KVL_PlZAxDownVel, 5, 25, &D::QVR_DEF_PlZAxDownVel)}}},
      {"port waiting", kQVR_GO_PortWaitSwitch, flag(&C::KVL_PlChportSel), kQVR_GO_PortWaitBeforeField,
       value(&C::KVL_PlZBefPoDel, 10, 60), {{kQVR_GO_PortWaitAfterField, value(&C::KVL_PlZAftPoDel, 10, 60)}}},
      {"vacuum delay", kQVR_GO_VacuumSwitch, flag(&C::KVL_PlVacDelay), kQVR_GO_VacuumField,
       value(&C::KVL_PlZVacDel, 3, 9)},
      {"line type", kQVR_GO_LineTypeSwitch, flag(&C::KVL_PlChangLTyp), kQVR_GO_LineTypeField,
       value(&C::KVL_PlZLTyp, 1, 5)},
      {"foil cut", kQVR_GO_FoilCut, flag(&C::KVL_PlDoFoilcut), 0, nullptr},
  };
  return kRows;
}

// A model of a family in one of its languages (0: the model's own), with
// the tool and head whose rows the preambles send.
struct Case {
  const char* name;
  int32_t device, family, emulation, tool, head;
};

const Case kCases[] = {
    {"Roland Stika", 20024, kQVR_FamilyRolandStika, 0, kQVR_ToolKnife, 0},
    {"Roland PNC-1000", 20005, kQVR_FamilyRolandPNC1000, 0, kQVR_ToolKnife, 0},
    {"Roland CM", 20600, kQVR_FamilyRolandDilli, 0, kQVR_ToolKnife, 0},
    {"Omega, Dilli HP-GL", 20661, kQVR_FamilyRolandDilli, kQVR_EmulDilliHPGL, kQVR_ToolKnife, 0},
    {"Roland", 20602, kQVR_FamilyRoland, 0, kQVR_ToolKnife, 0},
    {"Odyssey", 20677, kQVR_FamilyRoland, kQVR_EmulOdyssey, kQVR_ToolKnife, 0},
    {"Anagraph", 20105, kQVR_FamilyAnagraph, 0, kQVR_ToolKnife, 0},
    {"Graphtec in HP-GL", 20092, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, kQVR_ToolKnife, 0},
    {"Graphtec in GP-GL", 20092, kQVR_FamilyGraphtec, kQVR_EmulGPGL, kQVR_ToolKnife, 0},
    {"Graphtec Craft Robo", 20297, kQVR_FamilyCraftRobo, 0, kQVR_ToolKnife, 0},
    {"Houston", 20030, kQVR_FamilySummaHouston, 0, kQVR_ToolKnife, 0},
    {"Summa D1000 in DM/PL", 20042, kQVR_FamilySummaD1000, kQVR_EmulDMPL, kQVR_ToolKnife, 0},
    {"Summa D1000 in HP-GL", 20042, kQVR_FamilySummaD1000, kQVR_EmulSummaHPGL, kQVR_ToolKnife, 0},
    {"SummaCut in DM/PL", 20053, kQVR_FamilySummaCut, kQVR_EmulDMPL, kQVR_ToolKnife, 0},
    {"SummaCut R in DM/PL", 20411, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, kQVR_ToolKnife, 0},
    {"SummaCut R in HP-GL", 20411, kQVR_FamilySummaCutSE, kQVR_EmulSummaHPGL, kQVR_ToolKnife, 0},
    {"Mutoh", 20674, kQVR_FamilyMutoh, 0, kQVR_ToolKnife, 0},
    {"Aristo", 20065, kQVR_FamilyAristo, 0, kQVR_ToolKnife, 0},
    {"Aristo Liberty, head 1", 20259, kQVR_FamilyLiberty, 0, kQVR_ToolKnife, 1},
    {"Aristomat in its letter commands", 20254, kQVR_FamilyAristomat, kQVR_EmulAristomatDIN, kQVR_ToolKnife, 0},
    {"Aristomat in HP-GL", 20254, kQVR_FamilyAristomat, kQVR_EmulAristoHPGL, kQVR_ToolKnife, 0},
    {"Aristograph", 20064, kQVR_FamilyAristograph, 0, kQVR_ToolKnife, 0},
    {"Ioline in HP-GL", 20627, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, kQVR_ToolKnife, 0},
    {"Ioline in DM/PL", 20627, kQVR_FamilyIoline, kQVR_EmulIolineDMPL, kQVR_ToolKnife, 0},
    {"GBC", 20654, kQVR_FamilyGCC, 0, kQVR_ToolKnife, 0},
    {"Wild TA10", 20242, kQVR_FamilyWildTA10, 0, kQVR_ToolKnife, 0},
    {"Wild TA30", 20246, kQVR_FamilyWildTA30, 0, kQVR_ToolKnife, 0},
    {"Wild TA100", 20250, kQVR_FamilyWildTA100, 0, kQVR_ToolKnife, 0},
    {"Wild TA400, the first three", 20080, kQVR_FamilyWildTA400Tools, 0, kQVR_ToolKnife, 0},
    {"Wild TA400", 20083, kQVR_FamilyWildTA400, 0, kQVR_ToolKnife, 0},
    {"Wild TA500", 20086, kQVR_FamilyWildTA500, 0, kQVR_ToolKnife, 0},
    {"Zund P, milling", 20088, kQVR_FamilyZundP, 0, kQVR_ToolMilling, 0},
    {"Zund L, knife", 20533, kQVR_FamilyZund, 0, kQVR_ToolKnife, 0},
    {"Mimaki", 20332, kQVR_FamilyMimaki, 0, kQVR_ToolKnife, 0},
    {"HP-GL", 20300, kQVR_FamilyHPGL, 0, kQVR_ToolKnife, 0},
    {"Allen in HP-GL", 20365, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, kQVR_ToolKnife, 0},
    {"Allen in DM/PL", 20365, kQVR_FamilyAllen, kQVR_EmulAllenDMPL, kQVR_ToolKnife, 0},
    {"Gencia", 20687, kQVR_FamilyGencia, 0, kQVR_ToolKnife, 0},
};

class LiveRows : public SetupDialog {
 public:
  // The case's model and language, custom settings, both setup sections
  // open, and every switch on (a row is disabled then only for its
  // language) or off (a switch then acts alone).
  void use(const Case& c, bool switchesOn = true) {
    useModel(c.device);
    customerPlotterStruct& p = P();
    if (c.emulation) p.KVL_PlEmul = c.emulation;
    p.KVL_PlTool = c.tool;
    if (c.head) p.KVL_PlHeadID = c.head;
    p.KVL_PlDrMode = kQVR_DrModeCustom;
    p.KVL_PlMore = 1;
    p.KVL_PlHideSet = p.KVL_PlHideExpt = 1;
    p.KVL_PlHome = 0;
    p.KVL_GOHideMore = 1;
    for (QVRFlag* flag : {&p.KVL_PlChSpeedUp, &p.KVL_PlChSpeedDown, &p.KVL_PlChPressure, &p.KVL_PlChAccel,
                          &p.KVL_PlVacDelay, &p.KVL_PlChToolOffs, &p.KVL_PlChOffsAngle, &p.KVL_PlChPenWait,
                          &p.KVL_PlChPenPulse, &p.KVL_PlChFeedMode, &p.KVL_PlFeeder, &p.KVL_PlChZParms,
                          &p.KVL_PlChportSel, &p.KVL_PlChangLTyp, &p.KVL_PlDoFoilcut})
      *flag = switchesOn;
    // The model's foil cutter, or the sheet feeder, offers the foil cut.
    p.KVL_PlFoilCut = g->QVR_G_defaultSetup.QVR_DEF_PlFoilCut || p.KVL_PlFeeder;
    // Two speeds apart, as the tool writers send them only then.
    p.KVL_PlUpVel = 30;
    p.KVL_PlDownVel = 15;
  }
};

// A control of a row, and how the test sets it as a user would.
struct Control {
  const char* what;
  int32_t item;
  std::function<void(bool)> set;
  bool isSwitch;
};

std::vector<Control> controlsOf(const Row& r) {
  std::vector<Control> all = {{"switch", r.control, r.click, true}, {"value", r.valueControl, r.value, false}};
  for (const Field& f : r.moreFields) all.push_back({"value", f.item, f.value, false});
  std::vector<Control> present;
  for (const Control& k : all)
    if (k.item) present.push_back(k);
  return present;
}

// What the dialog shows in one configuration of the settings: each control
// of the rows it shows and whether that control is enabled; whether a
// control is disabled, a switch is, and a section has a line that says why.
struct Seen {
  std::vector<std::pair<Control, bool>> controls;
  bool dead = false, deadSwitch = false, noted = false;
};

class LiveRowsInDialog : public LiveRows {
 public:
  Seen see(const std::function<void()>& arrange) {
    Seen seen;
    arrange();
    inDialog([&](ADMDialogRef) {
      for (const Row& r : rows())
        for (const Control& k : controlsOf(r)) {
          if (!shown(k.item)) continue;
          seen.controls.push_back({{r.name, k.item, k.set, k.isSwitch}, enabled(k.item)});
          seen.dead = seen.dead || !enabled(k.item);
          seen.deadSwitch = seen.deadSwitch || (k.isSwitch && !enabled(k.item));
        }
      for (int32_t note : {kQVR_GO_SessionNote, kQVR_GO_PlotterSetupNote, kQVR_GO_SpeedNote, kQVR_GO_ExpertNote})
        seen.noted = seen.noted || has(note);
    });
    return seen;
  }
  // The plot file after `arrange` and the control set one way, and after
  // `arrange` and the control set the other way, differ.
  bool changes(const std::function<void()>& arrange, const Control& k) {
    arrange();
    k.set(false);
    const std::vector<std::string> first = fileJob();
    arrange();
    k.set(true);
    return first != fileJob();
  }
  bool rightFamily(const Case& c) {
    use(c);
    if (g->QVR_G_defaultSetup.QVR_DEF_FamilyID == c.family) return true;
    ADD_FAILURE() << "model " << c.device << " is of family " << g->QVR_G_defaultSetup.QVR_DEF_FamilyID;
    return false;
  }
};

void expectAgrees(bool changed, bool live) {
  EXPECT_EQ(changed, live) << (live ? "enabled, and the file stays as it was" : "disabled, yet the file changes");
}

// Every switch on: a value changes the file where it is enabled; a switch
// with the others on or with them off (a switch may act only together with
// another, or only alone).
TEST_F(LiveRowsInDialog, WithEverySwitchOnAnEnabledControlChangesThePlotFileAndADisabledOneNothing) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (!rightFamily(c)) continue;
    const auto allOn = [&] { use(c, true); };
    const auto allOff = [&] { use(c, false); };
    const Seen seen = see(allOn);
    EXPECT_EQ(seen.noted, seen.dead) << "the line under a section stands for its disabled rows";
    for (const auto& [k, live] : seen.controls) {
      SCOPED_TRACE(testing::Message() << k.what << ", item " << k.item);
      expectAgrees(changes(allOn, k) || (k.isSwitch && changes(allOff, k)), live);
    }
  }
}

// Each switch ticked alone, the others off: the switch, and each value of
// its row at the two ends of its range, change the file where the dialog
// shows them enabled in that state.
TEST_F(LiveRowsInDialog, EachSwitchTickedAloneChangesThePlotFileWhereItIsEnabled) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (!rightFamily(c)) continue;
    for (const Row& r : rows()) {
      if (!r.control || !r.click) continue;
      SCOPED_TRACE(r.name);
      const auto alone = [&] {
        use(c, false);
        r.click(true);
      };
      // The values of the switches off are disabled for that alone.
      const Seen seen = see(alone);
      EXPECT_EQ(seen.noted, seen.deadSwitch) << "the line under a section stands for its disabled switches";
      std::set<int32_t> own;
      for (const Control& k : controlsOf(r)) own.insert(k.item);
      for (const auto& [k, live] : seen.controls) {
        if (!own.count(k.item)) continue;
        SCOPED_TRACE(testing::Message() << k.what << ", item " << k.item);
        if (k.isSwitch)
          expectAgrees(changes([&] { use(c, false); }, k), live);
        else
          expectAgrees(changes(alone, k), live);
      }
    }
  }
}

// A row greyed for its language becomes live when the user chooses a
// language that sends it, and greyed again when the user goes back: the
// Graphtec's tool offset and angle go out in GP-GL only.
TEST_F(LiveRowsInDialog, ChoosingALanguageThatSendsARowMakesItLive) {
  use({"Graphtec in HP-GL", 20092, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, kQVR_ToolKnife, 0});
  inDialog([&](ADMDialogRef d) {
    const int32_t offsetRows[] = {kQVR_GO_OffsetSwitch, kQVR_GO_OffsetSlider, kQVR_GO_AngleSwitch};
    for (int32_t id : offsetRows) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(has(kQVR_GO_ExpertNote));
    korvhost::clickItem(d, kQVR_GO_Language2);
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulGPGL);
    for (int32_t id : offsetRows) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(has(kQVR_GO_ExpertNote));
    korvhost::clickItem(d, kQVR_GO_Language1);
    for (int32_t id : offsetRows) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(has(kQVR_GO_ExpertNote));
  });
}

}  // namespace
