// A row greyed for its language becomes live when the user chooses a
// language that sends it, and greyed again when the user goes back. (Every
// control of every model in each of its languages: every_control_test.cpp.)
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/setupsections/SetupFixture.h"
#include "tests/support/PrefKeyTables.h"

namespace {

customerPlotterStruct& P() { return QVR_PLT; }

// The Graphtec's tool offset and angle go out in GP-GL only.
TEST_F(SetupDialog, ChoosingALanguageThatSendsARowMakesItLive) {
  useModel(20092);
  P().KVL_PlEmul = kQVR_EmulGraphtecHPGL;
  P().KVL_PlDrMode = kQVR_DrModeCustom;
  P().KVL_PlHideSet = P().KVL_PlHideExpt = 1;
  P().KVL_PlChToolOffs = P().KVL_PlChOffsAngle = 1;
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

// The Summa's HP-GL has no command for the tangential knife, whose box shows
// with the knife only: greyed with the job section's line beside the knife,
// gone with the pen, and the line with it.
TEST_F(SetupDialog, TheJobSectionsLineGoesWithTheBoxThePenHides) {
  useModel(20411);
  P().KVL_PlEmul = kQVR_EmulSummaHPGL;
  P().KVL_GOHideJob = 1;
  P().KVL_PlTool = kQVR_ToolKnife;
  inDialog([&](ADMDialogRef d) {
    ASSERT_TRUE(shown(kQVR_GO_Tangential));
    EXPECT_FALSE(enabled(kQVR_GO_Tangential));
    EXPECT_TRUE(has(kQVR_GO_JobNote));
    korvhost::clickItem(d, kQVR_GO_ToolPen);
    EXPECT_FALSE(shown(kQVR_GO_Tangential));
    EXPECT_FALSE(has(kQVR_GO_JobNote));
    korvhost::clickItem(d, kQVR_GO_ToolKnife);
    EXPECT_TRUE(has(kQVR_GO_JobNote));
  });
}

// The pressure goes to the knife only on these plotters: with the pen its
// row is greyed with its note; the knife makes it live.
TEST_F(SetupDialog, PressureIsLiveWithTheKnifeOnly) {
  const struct {
    int32_t device, emulation;
  } cases[] = {{20320, kQVR_EmulAllenHPGL}, {20365, kQVR_EmulAllenHPGL}, {20411, kQVR_EmulSummaHPGL},
               {20440, kQVR_EmulSummaHPGL}};
  for (const auto& c : cases)
    for (const int32_t tool : {kQVR_ToolPen, kQVR_ToolKnife}) {
      SCOPED_TRACE(testing::Message() << "model " << c.device << ", tool " << tool);
      useModel(c.device);
      P().KVL_PlEmul = c.emulation;
      P().KVL_PlDrMode = kQVR_DrModeCustom;
      P().KVL_PlHideSet = 1;
      P().KVL_PlTool = tool;
      P().KVL_PlChPressure = 1;
      inDialog([&](ADMDialogRef) {
        EXPECT_EQ(enabled(kQVR_GO_PressureSwitch), tool == kQVR_ToolKnife);
        if (tool != kQVR_ToolKnife) {
          EXPECT_TRUE(has(kQVR_GO_PlotterSetupNote));
        }
      });
      const std::string file = fileJob().front();
      EXPECT_EQ(file.find("FS") != std::string::npos, tool == kQVR_ToolKnife) << file;
    }
}

// The optical marks of the Summa cutters in DM/PL go to the plotter in the
// job's ticket: the box is live with custom settings and sets the choice
// both ways; with the plotter's own settings no marks are sent, and the
// box is greyed and off.
TEST_F(SetupDialog, MarksAreLiveWhereTheJobCarriesThem) {
  for (const int32_t device : {20411, 20440}) {
    SCOPED_TRACE(device);
    useModel(device);
    P().KVL_PlEmul = kQVR_EmulDMPL;
    P().KVL_PlDrMode = kQVR_DrModeCustom;
    P().KVL_PlHideSet = P().KVL_PlHideExpt = 1;
    P().KVL_PlUseOPOS = 1;
    inDialog([&](ADMDialogRef d) {
      ASSERT_TRUE(enabled(kQVR_GO_UseMarks));
      EXPECT_TRUE(item(kQVR_GO_UseMarks)->checked);
      EXPECT_TRUE(enabled(kQVR_GO_MarkCountField));
      korvhost::clickItem(d, kQVR_GO_UseMarks);
      EXPECT_EQ(P().KVL_PlUseOPOS, 0);
      EXPECT_FALSE(enabled(kQVR_GO_MarkCountField));
      korvhost::clickItem(d, kQVR_GO_UseMarks);
      EXPECT_EQ(P().KVL_PlUseOPOS, 1);
      korvhost::clickItem(d, kQVR_GO_SourcePlotter);
      EXPECT_FALSE(enabled(kQVR_GO_UseMarks));
      EXPECT_FALSE(item(kQVR_GO_UseMarks)->checked);
      EXPECT_FALSE(enabled(kQVR_GO_MarkCountField));
    });
  }
}

// A value the Allen's HP-GL held in eighths of its greatest pressure is
// held in whole grams once DM/PL is chosen, as a start in DM/PL loads it:
// what is shown is what is saved and loaded again.
TEST_F(SetupDialog, ALanguageOfOtherStepsHoldsTheValueAsItsOwn) {
  useModel(20320);
  ASSERT_EQ(P().KVL_PlPres, 97.5);
  P().KVL_PlDrMode = kQVR_DrModeCustom;
  P().KVL_PlHideSet = P().KVL_PlHideExpt = 1;
  inDialog([&](ADMDialogRef d) {
    korvhost::clickItem(d, kQVR_GO_Language2);
    ASSERT_EQ(P().KVL_PlEmul, kQVR_EmulAllenDMPL);
    EXPECT_EQ(P().KVL_PlPres, 98);
    EXPECT_EQ(text(kQVR_GO_PressureField), "98");
  });
}

// The settings whose range and default are the model's (speeds, pressure,
// offsets, accelerations, waits, pulses, Z values): each language holds
// them on steps or in ranges of its own.
std::vector<double> modelRanged() {
  std::vector<double> values;
  for (size_t k = 0; k < kQVR_PlotterKeyCount; ++k)
    if (kQVR_PlotterKeys[k].range.capValue != kQVR_BoundFixed) values.push_back(korvPrefNumber(kQVR_PlotterKeys[k]));
  return values;
}

// Choosing the other language and then the first again gives back what was
// set, however often the user goes round, and what a language holds is what
// a start in it reads back (the Summa's 14 in/s went 35 cm/s in HP-GL, was
// kept as 35 in DM/PL while its row showed and sent 13 in/s, and was read
// back as 13 at the next start). A model of each family with language
// radios, in a metric and an inch session.
TEST_F(SetupDialog, GoingRoundTheLanguagesMovesNoValue) {
  std::set<int32_t> families;
  int tried = 0;
  for (int r = 0; r < kQVR_SeriesRowCount; ++r) {
    const QVR_SeriesRow& row = kQVR_SeriesRows[r];
    for (int32_t device = row.firstDevice; row.firstDevice && device <= row.lastDevice; ++device) {
      useModel(device);
      if (!families.insert(g->QVR_G_defaultSetup.QVR_DEF_FamilyID).second) continue;
      for (const int32_t unit : {kQVR_UnitMillimetre, kQVR_UnitInch}) {
        SCOPED_TRACE(testing::Message() << "model " << device << ", unit " << unit);
        useModel(device);
        QVR_setDisplayUnit(unit);
        P().KVL_PlDrMode = kQVR_DrModeCustom;
        P().KVL_PlHideSet = P().KVL_PlHideExpt = 1;
        bool radios = false;
        std::vector<double> first, second;
        inDialog([&](ADMDialogRef d) {
          radios = has(kQVR_GO_Language1);
          if (!radios) return;
          korvhost::clickItem(d, kQVR_GO_Language1);
          first = modelRanged();
          korvhost::clickItem(d, kQVR_GO_Language2);
          second = modelRanged();
          for (int turn = 1; turn <= 3; ++turn) {
            SCOPED_TRACE(testing::Message() << "turn " << turn);
            korvhost::clickItem(d, kQVR_GO_Language1);
            EXPECT_EQ(modelRanged(), first);
            korvhost::clickItem(d, kQVR_GO_Language2);
            EXPECT_EQ(modelRanged(), second);
          }
        });
        if (!radios) break;
        ++tried;
        stopPlugin();
        startPlugin();
        EXPECT_EQ(modelRanged(), second) << "read back by the next start";
      }
    }
  }
  EXPECT_GE(tried, 10) << "the Graphtec, Summa, Aristomat, Ioline and Allen families, in two units";
}

}  // namespace
