// Panel opening, end of panel and the panel rectangles, against the
// synthetic command list.
#include <gtest/gtest.h>


#include "plugin/engine/QVRclosepanel.h"
#include "plugin/engine/QVRopenpanel.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRconstants.h"
#include "tests/engine/EngineTest.h"

namespace {

// Closes and opens panels and works out the panel rectangles from plain settings, then checks the
// exact command text or the numbers that come out. The close and open helpers drain the output
// before their call, so the text they return belongs to that call alone. Settings live in shared
// records such as QVR_PLT, QVR_OUT and QVR_RUN, so a later step of a test still sees what an
// earlier step set, and the table loops rewrite what their rows vary. In the expected text <n> is
// entry n of the synthetic command list, followed by its values.
class PanelEnd : public EngineTest {
 protected:
  std::string close(double x, double y) {
    take();
    EXPECT_EQ(QVR_closePanel(plugin(), nullptr, spec, x, y), noErr);
    return take();
  }
};

// Relative mode is off in every row of the table; RelativeHomeStepsBackByTheBase covers it. The
// device number matters because one language can end differently by model: Roland 20025 writes
// PG0; where 20030 writes entry 34.
struct EndCase {
  ASInt32 emulation;
  bool home;
  bool relative;
  ASInt32 device;
  const char* stream;
};

TEST_F(PanelEnd, HomeAdvanceAndClosingByEmulation) {
  // With this feed mode the end point is the one passed to close, here (500, 60).
  // FeedModeDecidesTheEndPoint shows modes that choose another point.
  QVR_PLT.KVL_PlFeeID = 120;
  const EndCase cases[] = {
      {kQVR_EmulHPGL, true, false, 0, "<32>"},
      {kQVR_EmulHPGL, false, false, 0, "<20>500,60;"},
      {kQVR_EmulRolandHPGL, false, false, 20025, "<20>500,60;PG0;"},
      {kQVR_EmulRolandHPGL, false, false, 20030, "<20>500,60;<34>"},
      {kQVR_EmulMutoh, false, false, 20234, "<20>500,60;PG0,1;"},
      {kQVR_EmulMutoh, false, false, 20240, "<20>500,60;PG;PU;PA0,0;"},
      {kQVR_EmulMutoh, false, false, 20156, "<20>500,60;PG;PU;PA0,0;<33>0;"},
      {kQVR_EmulAristoHPGL, false, false, 0, "<20>500,60;PG500;"},  // fed once, by the advance
      {kQVR_EmulAristoHPGL, true, false, 0, "<32><34>"},
      {kQVR_EmulDMPL, false, false, 0, "<20>;<8>500;<34>@"},
      {kQVR_EmulDMPL, true, false, 0, "<20>;<34>@"},
      {kQVR_EmulGPGL, false, false, 0, "<20>500,60;"},
      {kQVR_EmulGraphtecHPGL, false, false, 20130, "<20>500,60;"},
      {kQVR_EmulGraphtecHPGL, false, false, 20200, "<20>500,60;<34>"},
      {kQVR_EmulAristomatDIN, false, false, 0, "M2I3\nM4\nM2\n"},
      {kQVR_EmulAristomatDIN, true, false, 0, "<32>M2I1\nM4\nM2\n"},
      {kQVR_EmulLibertyHPGL, false, false, 0, "<20>500,60;PG500;<10>"},
      {kQVR_EmulThreeAxis, false, false, 0, "<20>0,0;S\rN\rZ\rK\r"},
      {kQVR_EmulThreeAxis, true, false, 0, "<20>0,0;S\rN\rZ\rK\r"},
      {kQVR_EmulUnnamed20, false, false, 0, "<20>500,60;<34>"},
      {kQVR_EmulGencia, false, false, 0, ""},
      {17099, false, false, 0, ""},  // no command list: nothing stray
  };
  for (const EndCase& c : cases) {
    QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlHome = c.home;
    QVR_PLT.KVL_PlRelMode = c.relative;
    g->KVL_DeviceID = c.device;
    // The three-axis language writes its last move relative to this point, so its rows read
    // <20>0,0; only when the point is zero before each close.
    QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 0;
    EXPECT_EQ(close(500, 60), c.stream) << c.emulation << (c.home ? " home" : "");
  }
}

struct OptionCase {
  ASInt32 emulation;
  bool feeder, cutOff, jobPause;
  const char* stream;
};

// Feeder, foil cut-off (with the model's and the user's cut switches) and
// job settings with pause, on the rows that use them; end point (500, 60),
// a resolution of 20 units per millimetre and a blade offset of 4.
TEST_F(PanelEnd, FeederCutOffAndPauseRows) {
  QVR_PLT.KVL_PlFeeID = 120;
  g->QVR_G_defaultSetup.QVR_DEF_PlResX = 20;
  g->QVR_G_defaultSetup.QVR_DEF_PlOffs.value = 4;
  g->QVR_G_defaultSetup.QVR_DEF_PlFoilCut = 1;
  // Rows of one language are pairs to compare: with the feeder on, the Aristomat line ends in J1
  // with the cut-off and J-1 without it.
  const OptionCase cases[] = {
      {kQVR_EmulZund, true, true, false, "<20>500,60;<9>500;<8>;<7>;"},
      {kQVR_EmulWildNative, true, false, false, "<20>500,60;<34>25;"},
      {kQVR_EmulWildNative, false, false, false, "<20>500,60;<32>"},
      {kQVR_EmulAristomatDIN, true, true, false, "D95I500J1;M2I3\nM4\nM2\n"},
      {kQVR_EmulAristomatDIN, true, false, false, "D95I500J-1;M2I3\nM4\nM2\n"},
      {kQVR_EmulThreeAxis, true, false, false, "<8>-10,-20,100;S\rN\rZ\rK\r"},
      {kQVR_EmulSummaHPGL, false, true, true, "<20>500,60;<7><34>EC1;<33>0;<10>"},
      {kQVR_EmulDilliHPGL, false, true, false, "<20>500,60;<34>EC1;"},
      {kQVR_EmulIolineHPGL, false, false, true, "<20>500,60;<34><33>0;<10>"},
      {kQVR_EmulMutoh, false, true, true, "<20>500,60;PG;PU;PA0,0;<7><33>0;<10>;"},
  };
  for (const OptionCase& c : cases) {
    QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlFeeder = c.feeder;
    QVR_PLT.KVL_PlFoilCut = c.cutOff;
    // Both cut switches follow one column, so no row covers a cut-off with only one of them on.
    QVR_PLT.KVL_PlDoFoilcut = c.cutOff;
    QVR_PLT.KVL_PlDrMode = c.jobPause ? 62 : 61;
    QVR_OUT.KVL_OUT_PAUSECBX = c.jobPause;
    // A point other than zero, so that the three-axis feeder row shows it negated, as -10,-20, at
    // the start of entry 8.
    QVR_RUN.QVR_G_lastX = 10;
    QVR_RUN.QVR_G_lastY = 20;
    EXPECT_EQ(close(500, 60), c.stream) << c.emulation;
  }
}

// The knife comes up where it stands, in the closing line itself.
TEST_F(PanelEnd, SummaWithoutHomeWritesOneLineAndNoMove) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulDMPL;
  QVR_PLT.KVL_PlFeeID = 120;
  QVR_PLT.KVL_PlFoilCut = 1;
  QVR_PLT.KVL_PlDoFoilcut = 1;
  // The feed of 1234.9 is written as 1234: the fraction is cut off, not rounded up to 1235. The y
  // of 5 does not appear. The c before @ comes with the foil cut switches; the DMPL rows of the
  // emulation table, which leave them alone, end in a plain @.
  EXPECT_EQ(close(1234.9, 5), "<20>;<8>1234;<34>c@");
  EXPECT_EQ(QVR_RUN.QVR_G_lineTerminated, 1);
}

TEST_F(PanelEnd, JobSettingsWithPauseAddTheToolStoreAndInitialise) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulRolandHPGL;
  QVR_PLT.KVL_PlHome = 1;
  QVR_PLT.KVL_PlDrMode = 64;
  QVR_OUT.KVL_OUT_PAUSECBX = 1;
  EXPECT_EQ(close(0, 0), "<32><34><33>0;<10>");
  QVR_PLT.KVL_PlEmul = kQVR_EmulOdyssey;
  EXPECT_EQ(close(0, 0), "<32><34><33>0;<10>;");
}

TEST_F(PanelEnd, FeedModeDecidesTheEndPoint) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
  QVR_PLT.KVL_PlXPAN = 100;
  QVR_PLT.KVL_PlYPAN = 50;
  QVR_PLT.KVL_PlRes = 2;
  QVR_PLT.KVL_PlFeeID = 119;
  QVR_PLT.KVL_Plotteraxis = 1;
  // Feed mode 119 ignores the passed point and takes the panel size times the resolution. Axis 1
  // gives 50 * 2 = 100 along y, and axis 0 below gives 100 * 2 = 200 along x.
  EXPECT_EQ(close(7, 8), "<20>0,100;");
  QVR_PLT.KVL_Plotteraxis = 0;
  EXPECT_EQ(close(7, 8), "<20>200,0;");
  QVR_PLT.KVL_PlFeeID = 0;
  QVR_PLT.KVL_Plotteraxis = 2;
  // Back on the passed point, axis 2 swaps (7, 8) to (8, 7) in landscape and keeps it as it is in
  // portrait.
  EXPECT_EQ(close(7, 8), "<20>8,7;");
  QVR_OUT.KVL_OUTPORTR = 1;
  EXPECT_EQ(close(7, 8), "<20>7,8;");
}

TEST_F(PanelEnd, RelativeHomeStepsBackByTheBase) {
  QVR_PLT.KVL_PlHome = 1;
  QVR_PLT.KVL_PlRelMode = 1;
  const std::pair<ASInt32, const char*> cases[] = {{kQVR_EmulHPGL, "<20>-150,-80;"},
                                                   {kQVR_EmulRolandHPGL, "<20>-150,-80;<34>"}};
  for (const auto& [emulation, stream] : cases) {
    QVR_PLT.KVL_PlEmul = emulation;
    // Set again for each language, because closing brings the base back to zero. The step home is
    // the negated base, so (150, 80) gives -150,-80 in place of entry 32.
    QVR_RUN.QVR_G_lastX = 150;
    QVR_RUN.QVR_G_lastY = 80;
    EXPECT_EQ(close(0, 0), stream) << emulation;
    EXPECT_EQ(QVR_RUN.QVR_G_lastX, 0);
    EXPECT_EQ(QVR_RUN.QVR_G_lastY, 0);
  }
  QVR_PLT.KVL_PlEmul = kQVR_EmulThreeAxis;
  QVR_RUN.QVR_G_lastX = 30;
  QVR_RUN.QVR_G_lastY = 40;
  EXPECT_EQ(close(0, 0), "<20>-30,-40;S\rN\rZ\rK\r");
}

TEST_F(PanelEnd, AristoHomeVelocityLevelAndVacuum) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulLibertyHPGL;
  QVR_PLT.KVL_PlHome = 1;
  QVR_PLT.KVL_PlDrMode = 66;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  QVR_PLT.KVL_PlUpVel = 100;
  QVR_PLT.KVL_PlDownVel = 50;
  g->QVR_G_defaultSetup.QVR_DEF_PlUpVel.max = 600;
  g->KVL_DeviceID = 20300;
  QVR_PLT.KVL_PlVacDelay = 1;
  QVR_PLT.KVL_PlZVacDel = 7;
  EXPECT_EQ(close(0, 0), "<28>1;<32><26>7;");
  QVR_PLT.KVL_PlUpVel = 1e9;
  // A maximum of 0 cannot serve as a divisor, so even a huge up velocity has to end at level 1
  // here.
  g->QVR_G_defaultSetup.QVR_DEF_PlUpVel.max = 0;  // no scale: the lowest level
  EXPECT_EQ(close(0, 0), "<28>1;<32><26>7;");
}

TEST_F(PanelEnd, WildSequences) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulWildHPGL;
  QVR_PLT.KVL_PlFeeID = 120;
  QVR_PLT.KVL_PlWildMode = kQVR_FeedWildMode3;
  QVR_PLT.QVR_G_chSpeedDown2 = 1;
  QVR_PLT.KVL_PlDoFoilcut = 1;
  g->KVL_DeviceSubGroupID = 161;
  // Without home the whole sequence is written: entry 9 carries the end x of 40, and entry 46
  // carries 2 for the third Wild mode, counted from 0. With home on, below, the move, the feed,
  // the step and the cut all drop out.
  EXPECT_EQ(close(40, 9), "<20>40,9;<9>40;<4>1;<46>2;<8><7><47>0;");
  QVR_PLT.KVL_PlHome = 1;
  EXPECT_EQ(close(40, 9), "<32><4>1;<47>0;");
}

// The step counts the Wild mode alone: the session's feed radio (a
// model whose own feed setting was a Wild mode) never makes it negative.
TEST_F(PanelEnd, TheWildStepCountsTheWildModeAlone) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulWildHPGL;
  g->QVR_G_defaultSetup.QVR_DEF_PlFeeID = kQVR_FeedWildMode1;
  QVR_PLT.KVL_PlFeeID = kQVR_FeedOneInFromAxis;
  const std::pair<int32_t, const char*> cases[] = {
      {kQVR_FeedWildMode1, "<46>0;"}, {kQVR_FeedWildMode4, "<46>3;"}, {0, "<46>0;"}, {kQVR_FeedHome, "<46>0;"}};
  for (const auto& [mode, step] : cases) {
    QVR_PLT.KVL_PlWildMode = mode;
    // Mode 0 and the home feed are not Wild modes and must give step 0, not a negative one. The
    // close inside the message runs only when the check fails, and then ends the panel a second
    // time.
    EXPECT_NE(close(40, 9).find(step), std::string::npos) << mode << ": " << close(40, 9);
  }
}

TEST_F(PanelEnd, AToolHeadMoveWritesNoEndOfPanel) {
  for (ASInt32 action : {14, 15, 16}) {
    g->QVR_G_toolHeadAction = action;
    EXPECT_EQ(close(10, 10), "");
  }
}

// The synthetic list for `emulation` with entry `missing` left empty.
void loadListWithout(int missing, int emulation) {
  std::vector<std::string> list = korvSyntheticList();
  list[(size_t)missing - 1] = "";
  ASSERT_TRUE(korvLoadStringLists({{QVR_commandList(emulation), list}}));
}

TEST_F(PanelEnd, BuiltLinesLeaveNoValueWhereTheLanguageLacksTheCommand) {
  QVR_PLT.KVL_PlFeeID = 120;
  loadListWithout(8, kQVR_EmulDMPL);
  QVR_PLT.KVL_PlEmul = kQVR_EmulDMPL;
  // The full list gives <20>;<8>500;<34>@ here. Without entry 8 its value 500 and the separator
  // must go too, or the plotter would read a stray number.
  EXPECT_EQ(close(500, 60), "<20>;<34>@");

  loadListWithout(47, kQVR_EmulWildHPGL);
  QVR_PLT.KVL_PlEmul = kQVR_EmulWildHPGL;
  QVR_PLT.KVL_PlHome = 1;
  g->KVL_DeviceSubGroupID = 161;
  EXPECT_EQ(close(500, 60), "<32>");

  loadListWithout(22, kQVR_EmulGencia);
  QVR_PLT.KVL_PlEmul = kQVR_EmulGencia;
  QVR_PLT.KVL_PlDrMode = 66;
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  QVR_PLT.KVL_PlUpVel = 9;
  QVR_PLT.KVL_PlDownVel = 3;
  // The tool move is called directly, not through close, so the output has to be drained by hand
  // first.
  take();
  QVRtoolDownTo(plugin(), nullptr, spec, 1, 2);
  EXPECT_EQ(take(), "<27>3;<18>1,2;");
}

class PanelOpening : public EngineTest {
 protected:
  std::string open(ASInt32 panel) {
    take();
    EXPECT_EQ(QVR_openPanel(plugin(), nullptr, spec, panel), noErr);
    return take();
  }
};

TEST_F(PanelOpening, LaterPanelsGetThePauseOrTheWildPanelStep) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulUnnamed20;  // a language without set-up
  EXPECT_EQ(open(0), "");
  EXPECT_EQ(open(1), "");
  // A later panel writes nothing between panels until the pause is switched on.
  QVR_OUT.KVL_OUT_PAUSECBX = 1;
  EXPECT_EQ(open(1), "<35>");
  QVR_OUT.KVL_OUT_PAUSECBX = 0;
  QVR_PLT.KVL_PlEmul = kQVR_EmulWildHPGL;
  EXPECT_EQ(open(2), "<47>1;");
}

TEST_F(PanelOpening, TheBaseStartsAtTheOriginOrThePanelCentre) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulUnnamed20;
  QVR_PLT.KVL_PlXPAN = 100;
  QVR_PLT.KVL_PlYPAN = 60;
  QVR_PLT.KVL_PlRes = 4;
  // Starts from a value other than 0, so the check proves that opening the panel resets the base.
  QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 9;
  open(0);
  EXPECT_EQ(QVR_RUN.QVR_G_lastX, 0);
  QVR_PLT.KVL_PlAxe = 1;
  open(0);
  // Half the panel size times the resolution: 100 * 4 / 2 = 200 along x and 60 * 4 / 2 = 120 along
  // y.
  EXPECT_EQ(QVR_RUN.QVR_G_lastX, 200);
  EXPECT_EQ(QVR_RUN.QVR_G_lastY, 120);
}

class PanelRects : public EngineTest {};

TEST_F(PanelRects, FrameAndMarginFollowTheirSwitches) {
  QVR_OUT.QVR_PLU_CADRE_ROTATED = {4, 3, 2, 1};
  QVR_OUT.QVR_PLU_MARGE_ROTATED = {40, 30, 20, 10};
  // This switch alone brings in no frame; KVL_OUT_CADRECBX has to be on as well.
  QVR_OUT.KVL_USE_RECT4CADCBX = 1;
  QVR_get_PLU_CadreRotatedRect(plugin(), nullptr, spec);
  EXPECT_EQ(QVR_PANEL.QVR_G_frameRotatedRect.top, 0);  // frame off
  QVR_OUT.KVL_OUT_CADRECBX = 1;
  QVR_get_PLU_CadreRotatedRect(plugin(), nullptr, spec);
  EXPECT_EQ(QVR_PANEL.QVR_G_frameRotatedRect.left, 1);

  QVR_OUT.KVL_OUT_MARGECBX = 1;
  QVR_get_PLU_MargeRotatedRect(plugin(), nullptr, spec);
  // A reference, so the last check reads the margin worked out by the second call. Until
  // KVL_USE_HL4MARCBX is on, only top and right are taken and the other two sides stay 0.
  const QVRDoubleRect& m = QVR_PANEL.QVR_G_marginRotatedRect;
  EXPECT_EQ(m.top, 40);
  EXPECT_EQ(m.right, 20);
  EXPECT_EQ(m.bottom, 0);
  EXPECT_EQ(m.left, 0);
  QVR_OUT.KVL_USE_HL4MARCBX = 1;
  QVR_get_PLU_MargeRotatedRect(plugin(), nullptr, spec);
  EXPECT_EQ(m.bottom, 30);
}

TEST_F(PanelRects, FrameOnPanelMovesByCopyMarginAndOffset) {
  QVR_OUT.QVR_PLU_PROJET_ROT_CADRE = {100, 0, 200, 0};
  QVR_PANEL.QVR_G_tileShift = {1000, 2000};
  QVR_PANEL.QVR_G_offsetShift = {10, 20};
  QVR_PANEL.QVR_G_marginRotatedRect = {0, 5, 7, 3};
  QVR_OUT.KVL_USE_RECT4MARCBX = 1;
  QVR_get_PLU_XY_Cadre(plugin(), nullptr, spec);
  const QVRDoubleRect& r = QVR_PANEL.QVR_G_frameOnPanel;
  // The frame's top of 100 moves by the copy shift 2000, the offset 20 and the margin's bottom 5,
  // giving 2125. Along x the shift is 1000 + 10 + 3 = 1013, which takes the right side from 200 to
  // 1213.
  EXPECT_EQ(r.top, 2125);
  EXPECT_EQ(r.bottom, 2025);
  EXPECT_EQ(r.left, 1013);  // the margin's left, in plot orientation like the paths
  EXPECT_EQ(r.right, 1213);
}

TEST_F(PanelRects, TheWorkAreaHasThePanelLengthAlongXInEveryOrientation) {
  QVR_PLT.KVL_PlXPAN = 300;
  QVR_PLT.KVL_PlYPAN = 100;
  QVR_PLT.KVL_PlRes = 2;
  for (ASInt32 axis = 0; axis <= 3; ++axis) {
    for (int portrait = 0; portrait <= 1; ++portrait) {
      QVR_PLT.KVL_Plotteraxis = axis;
      QVR_OUT.KVL_OUTPORTR = portrait;
      QVR_get_PLU_XY_PanelWorkArea(plugin(), nullptr, spec);
      const QVRDoubleRect& a = QVR_PANEL.QVR_G_panelWorkArea;
      // 300 * 2 = 600 along x and 100 * 2 = 200 along y for all eight pairs of axis and portrait:
      // turning the project must not swap the sides of the panel.
      EXPECT_EQ(a.right, 600) << axis << portrait;
      EXPECT_EQ(a.top, 200) << axis << portrait;
      EXPECT_EQ(a.left + a.bottom, 0);
    }
  }
}

}  // namespace
