// What a row of the output dialog shows is what the plot file gets: the
// speeds with their unit in millimetres and in inches for HP-GL, DM/PL and
// GP-GL, the Zund's Z rows, GP-GL's acceleration and force pair at and
// beyond the ends of its ranges, the GCC acceleration step, the
// coordinates radio of a language that keeps its coordinates absolute, and
// a value that a row shows as one of its steps, by every road it comes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "platform/host/prefs.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/setupsections/SetupFixture.h"
#include "tools/plotjob/PlotJob.h"

namespace {

customerPlotterStruct& P() { return QVR_PLT; }

enum {
  kRolandCM28 = 20600,      // Roland HP-GL: VS in centimetres per second
  kSummaCutR60 = 20411,     // DM/PL: V in inches per second
  kCraftRoboC100 = 20297,   // GP-GL only: speed levels, the "*a,f" pair
  kGraphtecCE2000 = 20092,  // Graphtec HP-GL, or GP-GL when chosen
  kGBCLynx28 = 20654,       // GCC for GBC: acceleration steps
  kZundP = 20088,           // Z control with the milling tool
  kLibertyII = 20265,       // Aristo levels to a tenth
  kIolineLPArt = 20608,     // Ioline HP-GL, or DM/PL when chosen
  kMetric = 3,              // display units: millimetre
  kInch = 1,                // and inch
};

// The first plot file of a job (every panel begins with the set-up), as
// text.
std::string first(const std::vector<std::string>& files) {
  EXPECT_FALSE(files.empty());
  return files.empty() ? "" : files.front();
}

typedef customerPlotterStruct P_;

// The number rows a language or the model holds on steps (or whole units),
// each with its key, its field and its switch; the Liberty's acceleration
// row holds its vacuum delay.
struct SteppedRow {
  const char* key;
  int32_t field;
  QVRFlag P_::*on;
  bool z = false;  // a Z row: the router chosen, engraving on
  bool (*applies)() = nullptr;
};
bool notLiberty() { return !QVR_GO_libertyFamily(); }
const SteppedRow kSteppedRows[] = {
    {"KVL_PlUpVel", kQVR_GO_UpSpeedField, &P_::KVL_PlChSpeedUp},
    {"KVL_PlDownVel", kQVR_GO_DownSpeedField, &P_::KVL_PlChSpeedDown},
    {"KVL_PlPres", kQVR_GO_PressureField, &P_::KVL_PlChPressure},
    {"KVL_PlDownAcc", kQVR_GO_AccelerationField, &P_::KVL_PlChAccel, false, notLiberty},
    {"KVL_PlZVacDel", kQVR_GO_AccelerationField, &P_::KVL_PlVacDelay, false, QVR_GO_libertyFamily},
    {"KVL_PlZAxUp", kQVR_GO_ZUpField, &P_::KVL_PlChZParms, true},
    {"KVL_PlZAxUpVel", kQVR_GO_LiftSpeedField, &P_::KVL_PlChZParms, true},
};

double& memberOf(const QVR_PrefKey& key) {
  return *reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(g) + key.offset);
}

std::string numberText(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

class ShownAndSent : public SetupDialog {
 public:
  // The model with nothing saved, in `emulation` (0: its own) as the
  // language radio takes it, custom settings, the plotter setup open, every
  // value switch off; `unit` the display unit.
  void use(int32_t device, int32_t emulation = 0, int32_t unit = kMetric) {
    korvhost::prefsClear();
    useModel(device);
    customerPlotterStruct& p = P();
    if (emulation) {
      const QVRLanguageID before = p.KVL_PlEmul;
      p.KVL_PlEmul = emulation;
      QVR_GO_languageChosen(before);
    }
    g->KVL_UnitID = unit;
    p.KVL_PlDrMode = kQVR_DrModeCustom;
    p.KVL_PlHideSet = 1;
    p.KVL_PlHome = 0;
    for (QVRFlag* flag : {&p.KVL_PlChSpeedUp, &p.KVL_PlChSpeedDown, &p.KVL_PlChPressure, &p.KVL_PlChAccel,
                          &p.KVL_PlChToolOffs, &p.KVL_PlChOffsAngle})
      *flag = 0;
  }

  // Whether a value that `row` shows as a step is that step, by every road
  // (below); false where the row is not live.
  bool stepHolds(int32_t device, int32_t language, const SteppedRow& row);
};

// The up speed alone, in each unit: the field's figure and label, and what
// the plot file sends, state one speed. HP-GL's VS takes centimetres per
// second, DM/PL's V inches per second (at 2.541 cm), GP-GL's "!" a level
// 1..10 of the model's greatest speed (100 cm/s for the CraftRobo), which
// the row shows as the speed it stands for.
TEST_F(ShownAndSent, SpeedRowsShowWhatThePlotFileSends) {
  const struct {
    const char* what;
    int32_t device, emulation, unit;
    double speed;  // stored: centimetres per second
    const char* figure;
    const char* label;
    const char* sent;
  } cases[] = {
      {"HP-GL in centimetres", kRolandCM28, 0, kMetric, 15, "15", "cm/s", "VS15;"},
      // 25.41 cm/s goes out as the whole 25, which the row shows in inches.
      {"HP-GL in inches", kRolandCM28, 0, kInch, 25.41, "9.84", "in/s", "VS25;"},
      {"DM/PL in centimetres", kSummaCutR60, kQVR_EmulDMPL, kMetric, 50.82, "50.82", "cm/s", "EC1,V20,"},
      {"DM/PL in inches", kSummaCutR60, kQVR_EmulDMPL, kInch, 50.82, "20", "in/s", "EC1,V20,"},
      {"GP-GL in centimetres", kCraftRoboC100, 0, kMetric, 30, "30", "cm/s", "!3\x03"},
      {"GP-GL in inches", kCraftRoboC100, 0, kInch, 76.23, "27.55", "in/s", "!7\x03"},
      // The Liberty II's levels run 1 to 6 to a tenth of its greatest 140
      // cm/s: a speed below level 1 is level 1.
      {"Aristo tenths below level 1", kLibertyII, 0, kMetric, 5, "23.33", "cm/s", "VS1;"},
      {"Aristo tenths", kLibertyII, 0, kMetric, 30, "28", "cm/s", "VS1.2;"},
      // The Ioline's least speed, stated as 2 inches of 2.5416 cm, is 2 in/s.
      {"DM/PL at the least speed", kIolineLPArt, kQVR_EmulIolineDMPL, kMetric, 5.0832, "5.08", "cm/s", "EC1,V2,"},
      {"DM/PL at the least speed in inches", kIolineLPArt, kQVR_EmulIolineDMPL, kInch, 5.0832, "2", "in/s",
       "EC1,V2,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.device, c.emulation, c.unit);
    P().KVL_PlChSpeedUp = 1;
    P().KVL_PlUpVel = c.speed;
    inDialog([&](ADMDialogRef) {
      EXPECT_EQ(text(kQVR_GO_UpSpeedField), c.figure);
      EXPECT_EQ(text(kQVR_GO_UpSpeedUnit), c.label);
      EXPECT_EQ(text(kQVR_GO_DownSpeedUnit), c.label);
    });
    const std::string file = first(fileJob());
    EXPECT_NE(file.find(c.sent), std::string::npos) << file;
  }
}

// The Zund's Z rows hold millimetres (per second), whole as they are sent;
// an inch session divides them by 2.541, which gives tenths of an inch, and
// says so.
TEST_F(ShownAndSent, ZRowsSayWhatTheirFiguresCount) {
  const struct {
    int32_t unit;
    const char *depth, *depthUnit, *speed, *speedUnit;
  } cases[] = {{kMetric, "254", "mm", "25", "mm/sec"}, {kInch, "99.96", "0.1 i", "9.84", "0.1 ips"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    use(kZundP, 0, c.unit);
    P().KVL_PlTool = kQVR_ToolMilling;
    P().KVL_PlEngrave = P().KVL_PlChZParms = 1;
    P().KVL_PlHideExpt = 1;
    P().KVL_PlMatDep = 254;
    P().KVL_PlZAxUpVel = 25;
    inDialog([&](ADMDialogRef) {
      EXPECT_EQ(text(kQVR_GO_DepthField), c.depth);
      EXPECT_EQ(text(kQVR_GO_DepthUnit), c.depthUnit);
      EXPECT_EQ(text(kQVR_GO_LiftSpeedField), c.speed);
      EXPECT_EQ(text(kQVR_GO_LiftSpeedUnit), c.speedUnit);
    });
  }
}

// GP-GL's pair carries an acceleration of 1 to 3 and a force of 1 to 31:
// each end goes out as it is, a value beyond it (a preference of an older
// range, a Graphtec switched to GP-GL) as the end, and the half whose
// switch is off as the model's default. A row shows what is sent; a row
// switched off, greyed, its own value.
TEST_F(ShownAndSent, GpglPairStaysWithinItsRanges) {
  const struct {
    const char* what;
    int32_t device, emulation;
    bool acceleration, pressure;  // the switches
    double accelerationValue, pressureValue;
    const char* sent;
    const char* accelerationShown;
    const char* pressureShown;
  } cases[] = {
      {"least acceleration", kCraftRoboC100, 0, true, false, 1, 14, "*1,14\x03", "1", "14"},
      {"greatest acceleration", kCraftRoboC100, 0, true, false, 3, 14, "*3,14\x03", "3", "14"},
      {"an acceleration beyond", kCraftRoboC100, 0, true, false, 6, 14, "*3,14\x03", "3", "14"},
      {"least force", kCraftRoboC100, 0, false, true, 2, 1, "*3,1\x03", "2", "1"},
      {"greatest force", kCraftRoboC100, 0, false, true, 2, 31, "*3,31\x03", "2", "31"},
      {"a force beyond", kCraftRoboC100, 0, false, true, 2, 40, "*3,31\x03", "2", "31"},
      {"the force alone, the acceleration the model's", kGraphtecCE2000, kQVR_EmulGPGL, false, true, 2, 20,
       "*3,20\x03", "2", "20"},
      {"the acceleration alone, the force the model's", kGraphtecCE2000, kQVR_EmulGPGL, true, false, 2, 39,
       "*2,14\x03", "2", "31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.device, c.emulation);
    P().KVL_PlChAccel = c.acceleration;
    P().KVL_PlChPressure = c.pressure;
    P().KVL_PlDownAcc = c.accelerationValue;
    P().KVL_PlPres = c.pressureValue;
    inDialog([&](ADMDialogRef) {
      EXPECT_EQ(text(kQVR_GO_AccelerationField), c.accelerationShown);
      EXPECT_EQ(text(kQVR_GO_PressureField), c.pressureShown);
      ADMItemRef acceleration = item(kQVR_GO_AccelerationSlider), pressure = item(kQVR_GO_PressureSlider);
      ASSERT_TRUE(acceleration && pressure);
      EXPECT_EQ(acceleration->minValue, 1);
      EXPECT_EQ(acceleration->maxValue, 3);
      EXPECT_EQ(pressure->minValue, 1);
      EXPECT_EQ(pressure->maxValue, 31);
    });
    const std::string file = first(fileJob());
    EXPECT_NE(file.find(c.sent), std::string::npos) << file;
  }
}

// The speed levels of GP-GL run from 1 to 10: the least and the greatest
// speed of the model are levels 1 and 10.
TEST_F(ShownAndSent, GpglSpeedLevelsSpanOneToTen) {
  for (const bool greatest : {false, true}) {
    use(kCraftRoboC100);
    const QVR_Triplet& range = g->QVR_G_defaultSetup.QVR_DEF_PlUpVel;
    P().KVL_PlChSpeedUp = 1;
    P().KVL_PlUpVel = greatest ? range.max : range.min;
    const std::string file = first(fileJob());
    EXPECT_NE(file.find(greatest ? "!10\x03" : "!1\x03"), std::string::npos) << file;
  }
}

// Choosing GP-GL in the dialog narrows the sliders to its ranges, and the
// rows show the values as it sends them; HP-GL widens them again.
TEST_F(ShownAndSent, ChoosingGpglNarrowsTheRows) {
  use(kGraphtecCE2000);
  P().KVL_PlChAccel = P().KVL_PlChPressure = 1;
  P().KVL_PlDownAcc = 6;
  P().KVL_PlPres = 39;
  P().KVL_PlHideExpt = 1;
  inDialog([&](ADMDialogRef d) {
    const auto expectRows = [&](double accelerationMax, double pressureMax, const char* acceleration,
                                const char* pressure) {
      EXPECT_EQ(item(kQVR_GO_AccelerationSlider)->maxValue, accelerationMax);
      EXPECT_EQ(item(kQVR_GO_PressureSlider)->maxValue, pressureMax);
      EXPECT_EQ(item(kQVR_GO_AccelerationSlider)->value, std::stod(acceleration));
      EXPECT_EQ(text(kQVR_GO_AccelerationField), acceleration);
      EXPECT_EQ(text(kQVR_GO_PressureField), pressure);
    };
    expectRows(6, 39, "6", "39");
    korvhost::clickItem(d, kQVR_GO_Language2);
    ASSERT_EQ(P().KVL_PlEmul, kQVR_EmulGPGL);
    expectRows(3, 31, "3", "31");
    korvhost::clickItem(d, kQVR_GO_Language1);
    expectRows(6, 39, "6", "39");
  });
}

// A force typed beyond GP-GL's end is held to it, and so is one stored by
// the preferences under an older range when the model is chosen: one rule
// for the field and the file.
TEST_F(ShownAndSent, GpglRangesHoldForTypedAndStoredValues) {
  use(kCraftRoboC100);
  P().KVL_PlChPressure = 1;
  P().KVL_PlPres = 20;
  inDialog([&](ADMDialogRef d) {
    korvhost::typeKeys(d, kQVR_GO_PressureField, "35");
    korvhost::pressKey(d, kQVR_GO_PressureField, 9);
    EXPECT_EQ(P().KVL_PlPres, 31);
    EXPECT_EQ(text(kQVR_GO_PressureField), "31");
    EXPECT_GT(beeps(), 0);
  });
  sAIPrefs->PutRealPreference(g->QVR_G_modelPrefix, "KVL_PlPres", 40);
  sAIPrefs->PutRealPreference(g->QVR_G_modelPrefix, "KVL_PlDownAcc", 6);
  useModel(kGraphtecCE2000);
  useModel(kCraftRoboC100);
  EXPECT_EQ(P().KVL_PlPres, 31);
  EXPECT_EQ(P().KVL_PlDownAcc, 3);  // GP-GL's greatest acceleration
}

// The GBC and GCC plotters take their acceleration in steps of 0.7 G; the
// row shows the step that is sent, decimal and all.
TEST_F(ShownAndSent, GccAccelerationShowsTheStepSent) {
  const struct {
    double tenths;
    const char* step;
  } cases[] = {{7, "0.7"}, {8, "1.4"}, {14, "1.4"}, {25, "2.8"}, {35, "3.5"}, {36, "4.2"}, {42, "4.2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tenths);
    use(kGBCLynx28);
    P().KVL_PlChAccel = 1;
    P().KVL_PlDownAcc = c.tenths;
    inDialog([&](ADMDialogRef) {
      EXPECT_EQ(text(kQVR_GO_AccelerationField), c.step);
      EXPECT_EQ(text(kQVR_GO_AccelerationUnit), "G");
    });
    const std::string file = first(fileJob());
    EXPECT_NE(file.find(std::string("AS") + c.step + ";"), std::string::npos) << file;
  }
}

// The coordinates radio shows what the file gets: a language that keeps
// its coordinates absolute shows Absolute, greyed, whatever the setting.
TEST_F(ShownAndSent, CoordinatesRadioShowsWhatThePlotFileGets) {
  const struct {
    const char* what;
    int32_t device, emulation;
    bool relativeSetting;
    bool relativeShown, live;
    const char* sent;  // what the set-up closes with
  } cases[] = {
      {"HP-GL, relative", kRolandCM28, 0, true, true, true, "PR;"},
      {"HP-GL, absolute", kRolandCM28, 0, false, false, true, "PA;"},
      {"DM/PL, the setting relative", kSummaCutR60, kQVR_EmulDMPL, true, false, false, "A,"},
      {"GP-GL, the setting relative", kGraphtecCE2000, kQVR_EmulGPGL, true, false, false, "H\x03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    use(c.device, c.emulation);
    P().KVL_PlRelMode = c.relativeSetting;
    inDialog([&](ADMDialogRef) {
      EXPECT_EQ(on(kQVR_GO_Relative), c.relativeShown);
      EXPECT_EQ(on(kQVR_GO_Absolute), !c.relativeShown);
      EXPECT_EQ(enabled(kQVR_GO_Relative), c.live);
    });
    const std::string file = first(fileJob());
    EXPECT_NE(file.find(c.sent), std::string::npos) << file;
    EXPECT_EQ(file.find("PR;") != std::string::npos, c.relativeShown) << file;
  }
}

// A row at a step above its least (the middle of its range, held): what
// the row shows for the step (its figure, in a metric and an inch session)
// typed into it, and that figure less 0.004, which still shows as it; the
// step less a millionth of it given to plotjob --set and read from the
// preference file, and so is the metric figure where it counts the unit
// the value is held in (7.62 for 3 in/s of 2.541 cm, which is 7.623). Each
// is held as the step, which the row shows as the step's figure and the
// plot file sends. False where the row is not live.
bool ShownAndSent::stepHolds(int32_t device, int32_t language, const SteppedRow& row) {
  SCOPED_TRACE(testing::Message() << "model " << device << " in " << language << ", " << row.key);
  const QVR_PrefKey* key = QVR_findPrefKey(row.key);
  if (!key) return ADD_FAILURE() << "no key", false;
  // The row's start: the model's, custom settings, the row's switch alone
  // on.
  auto start = [&](int32_t unit) {
    use(device, language, unit);
    P().KVL_PlHideExpt = 1;
    P().*row.on = 1;
    if (row.z) {
      P().KVL_PlTool = kQVR_ToolMilling;
      P().KVL_PlEngrave = 1;
    }
  };
  start(kMetric);
  double min = 0, max = 0;
  if ((row.applies && !row.applies()) || !QVR_prefKeyRange(*key, &min, &max)) return false;
  // Above the least, so that a value a little below it is one the range
  // takes.
  double step = QVR_prefKeyTaken(*key, (min + max) / 2);
  if (step <= min) step = QVR_prefKeyTaken(*key, max);
  if (step <= min) return false;
  EXPECT_EQ(QVR_prefKeyTaken(*key, step), step) << "a step is held as itself";
  memberOf(*key) = step;
  std::string metricFigure;
  bool live = false, typed = false;
  inDialog([&](ADMDialogRef) {
    live = enabled(row.field);
    typed = item(row.field) && item(row.field)->type == kADMTextEditType;
    metricFigure = text(row.field);
  });
  if (!live) return false;
  const std::string sent = first(fileJob());

  // Typed in each unit the row shows it in: the figure, and a little below.
  for (const int32_t unit : {kMetric, kInch}) {
    if (!typed) break;
    start(unit);
    memberOf(*key) = step;
    inDialog([&](ADMDialogRef d) {
      const std::string figure = text(row.field);
      if (unit == kInch && figure == metricFigure) return;
      auto type = [&](const std::string& text) {
        korvhost::typeKeys(d, row.field, text);
        korvhost::pressKey(d, row.field, 9);
      };
      for (const double v : {std::atof(figure.c_str()), std::atof(figure.c_str()) - 0.004}) {
        SCOPED_TRACE(testing::Message() << "typed " << numberText(v) << (unit == kInch ? " (inch)" : ""));
        type("0");  // the least the row takes, first
        type(numberText(v));
        EXPECT_EQ(memberOf(*key), step);
        // A text that reads as the value itself stays as typed.
        if (text(row.field) != numberText(v)) {
          EXPECT_EQ(text(row.field), figure);
        }
      }
    });
  }

  // Given to plotjob --set, and saved in the preference file, in the unit
  // the value is held in.
  std::vector<double> given = {step * (1 - 1e-6)};
  const double metric = std::atof(metricFigure.c_str());
  if (std::fabs(metric - step) <= 0.005 && metric != step) given.push_back(metric);
  for (const double v : given) {
    SCOPED_TRACE(testing::Message() << "given " << numberText(v));
    start(kMetric);
    std::string message;
    EXPECT_TRUE(applyPlotJobSetting(std::string(row.key) + "=" + numberText(v), &message)) << message;
    EXPECT_EQ(memberOf(*key), step) << "by --set";
    EXPECT_EQ(first(fileJob()), sent) << "by --set";

    start(kMetric);
    sAIPrefs->PutIntegerPreference(g->QVR_G_modelPrefix, "KVL_PlEmul", language);
    sAIPrefs->PutRealPreference(g->QVR_G_modelPrefix, row.key, v);
    useModel(device);
    EXPECT_EQ(memberOf(*key), step) << "by the preference file";
  }
  return true;
}

// One model of each family, language and quirks of the catalogue, in each
// language its language row offers, and each row it shows live.
TEST_F(ShownAndSent, AValueShownAsAStepIsThatStepByEveryRoad) {
  std::map<std::string, int32_t> shapes;
  for (int r = 0; r < kQVR_SeriesRowCount; ++r)
    for (int32_t device = kQVR_SeriesRows[r].firstDevice;
         kQVR_SeriesRows[r].firstDevice && device <= kQVR_SeriesRows[r].lastDevice; ++device) {
      useModel(device);
      const std::string key = modelGroupKey(device);
      const std::string shape = std::to_string(g->QVR_G_defaultSetup.QVR_DEF_FamilyID) + "|" +
                                std::to_string(P().KVL_PlEmul) + key.substr(key.rfind('|'));
      shapes.emplace(shape, device);
    }
  std::set<std::string> held;
  for (const auto& [shape, device] : shapes) {
    useModel(device);
    QVRLanguageID own = 0, other = 0;
    std::vector<QVRLanguageID> languages = {P().KVL_PlEmul};
    if (QVR_familyLanguages(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &own, &other)) languages = {own, other};
    for (const QVRLanguageID language : languages)
      for (const SteppedRow& row : kSteppedRows)
        if (stepHolds(device, language, row)) held.insert(row.key);
  }
  // The rows that no command of the catalogue's languages sends yet (the
  // Zund's Z values, the Liberty's vacuum delay) with a made-up command.
  fillEmptyCommands();
  for (const auto& [shape, device] : shapes)
    for (const SteppedRow& row : kSteppedRows)
      if (!held.count(row.key) && stepHolds(device, 0, row)) held.insert(row.key + std::string(" (made up)"));
  EXPECT_EQ(held.size(), sizeof kSteppedRows / sizeof kSteppedRows[0]);
}

}  // namespace
