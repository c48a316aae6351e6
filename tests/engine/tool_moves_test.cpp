// Tool up and tool down: the velocity command in front of a move, by
// emulation and settings source, and the tool-19 moves.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/carbon/CarbonHost.h"
#include "plugin/engine/QVRjobSize.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/core/QVRconstants.h"
#include "tests/engine/EngineTest.h"

namespace {

class ToolMoves : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    QVR_PLT.KVL_PlDrMode = 66;
    QVR_PLT.KVL_PlChSpeedUp = 1;
    QVR_PLT.KVL_PlChSpeedDown = 1;
    QVR_PLT.KVL_PlUpVel = 40;
    QVR_PLT.KVL_PlDownVel = 20;
    g->QVR_G_defaultSetup.QVR_DEF_PlUpVel.max = 600;
    g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max = 600;
  }
  void up(double x = 1, double y = 2) { QVRtoolUpTo(plugin(), nullptr, spec, x, y); }
  void down(double x = 3, double y = 4) { QVRtoolDownTo(plugin(), nullptr, spec, x, y); }
  // Starts a move sequence with neither velocity held.
  void fresh(ASInt32 emulation) {
    take();
    QVR_PLT.KVL_PlEmul = emulation;
    QVR_RUN.QVR_G_upVelocityActive = 0;
    QVR_RUN.QVR_G_downVelocityActive = 0;
  }
};

TEST_F(ToolMoves, AVelocityIsSentOnlyWhenThePlotterHoldsTheOther) {
  fresh(kQVR_EmulGraphtecHPGL);
  up();
  up();
  down();
  down();
  up();
  EXPECT_EQ(take(), "<28>40;<20>1,2;<20>1,2;<27>20;<18>3,4;<18>3,4;<28>40;<20>1,2;");
  EXPECT_EQ(QVR_RUN.QVR_G_upVelocityActive, 1);
  EXPECT_EQ(QVR_RUN.QVR_G_downVelocityActive, 0);
  EXPECT_EQ(QVR_RUN.QVR_G_toolIsDown, 0);
}

TEST_F(ToolMoves, NoVelocityWithEqualSpeedsOrWithoutBothSendFlags) {
  fresh(kQVR_EmulGPGL);
  QVR_PLT.KVL_PlDownVel = 40;
  up();
  down();
  fresh(kQVR_EmulGPGL);
  QVR_PLT.KVL_PlDownVel = 20;
  QVR_PLT.KVL_PlChSpeedDown = 0;
  up();
  down();
  EXPECT_EQ(output(), "<20>1,2;<18>3,4;<20>1,2;<18>3,4;");
}

struct SourceCase {
  ASInt32 emulation;
  ASInt32 source;
  bool sends;
};

TEST_F(ToolMoves, TheSettingsSourceGatesTheVelocity) {
  const SourceCase cases[] = {
      {kQVR_EmulGPGL, 61, false},        {kQVR_EmulGPGL, 62, true},        {kQVR_EmulGPGL, 65, true},
      {kQVR_EmulGraphtecHPGL, 64, true}, {kQVR_EmulRolandHPGL, 63, false}, {kQVR_EmulAristoHPGL, 62, false},
      {kQVR_EmulAristoHPGL, 66, true},   {kQVR_EmulHPGL, 66, false},       {kQVR_EmulThreeAxis, 66, false},
      {kQVR_EmulPenPlotter, 66, false},  {kQVR_EmulGencia, 64, false},
  };
  for (const SourceCase& c : cases) {
    fresh(c.emulation);
    QVR_PLT.KVL_PlDrMode = c.source;
    up();
    bool sent = take().find("<28>") != std::string::npos;
    EXPECT_EQ(sent, c.sends) << c.emulation << " source " << c.source;
  }
}

TEST_F(ToolMoves, LanguageFormsOfTheVelocity) {
  fresh(kQVR_EmulLibertyHPGL);  // levels of the maximum, at least 1
  QVR_PLT.KVL_PlUpVel = 100;
  QVR_PLT.KVL_PlDownVel = 300;
  up();
  down();
  EXPECT_EQ(take(), "<28>1;<20>1,2;<27>2;<18>3,4;");
  fresh(kQVR_EmulLibertyHPGL);
  g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max = 0;  // no scale: the lowest level
  down();
  EXPECT_EQ(take(), "<27>1;<18>3,4;");
  g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max = 600;

  fresh(kQVR_EmulAristoHPGL);
  g->KVL_DeviceID = 20265;  // six levels, the travel level with one decimal
  up();
  down();
  EXPECT_EQ(take(), "<28>1;<20>1,2;<27>3;<18>3,4;");
  g->KVL_DeviceID = 0;

  fresh(kQVR_EmulGPGL);  // GP-GL: the speed level 1..10 of the set-up, tenths of the maximum
  g->QVR_G_defaultSetup.QVR_DEF_PlUpVel.max = 50;
  g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max = 50;
  QVR_PLT.KVL_PlUpVel = 45;
  QVR_PLT.KVL_PlDownVel = 2;
  up();
  down();
  EXPECT_EQ(take(), "<28>9;<20>1,2;<27>1;<18>3,4;");
  g->QVR_G_defaultSetup.QVR_DEF_PlUpVel.max = 0;  // no maximum: the lowest level
  fresh(kQVR_EmulGPGL);
  QVR_PLT.KVL_PlUpVel = 45;
  QVR_PLT.KVL_PlDownVel = 2;
  up();
  EXPECT_EQ(take(), "<28>1;<20>1,2;");
  g->QVR_G_defaultSetup.QVR_DEF_PlUpVel.max = 600;
  g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max = 600;

  // DM/PL: command 27 for both, in whole inches per second as the set-up
  // sends them; in a metric unit the inches are declared first and the
  // job's unit after.
  fresh(kQVR_EmulDMPL);
  QVR_PLT.KVL_PlResUnit = 3;
  QVR_PLT.KVL_PlUpVel = 25.41;
  QVR_PLT.KVL_PlDownVel = 500;
  up();
  QVR_PLT.KVL_PlResUnit = 1;
  down();
  EXPECT_EQ(take(), "<27>10;<20>1,2;EC1,<27>196;ECM,<18>3,4;");
}

TEST_F(ToolMoves, AristomatAndGenciaBlocks) {
  fresh(kQVR_EmulAristomatDIN);
  QVR_PLT.KVL_PlUpVel = 4.25;
  QVR_PLT.KVL_PlDownAcc = 3;
  up();
  EXPECT_EQ(take(), "D69I42J3;X1Y2;");

  fresh(kQVR_EmulGencia);
  QVR_PLT.KVL_PlDownVel = 0.5;
  QVR_PLT.KVL_PlTool = kQVR_ToolPen;
  down();
  EXPECT_EQ(take(), "<22>12 <27>1;<18>3,4;");
  QVR_PLT.KVL_PlUpVel = 7.25;
  up();
  EXPECT_EQ(take(), "<28>7.2;<20>1,2;");
}

TEST_F(ToolMoves, ARaisedToolMovesWithTheTravelCommand) {
  QVR_PLT.KVL_PlDrMode = 61;
  QVR_PLT.KVL_PlTool = kQVR_ToolRaised;
  fresh(kQVR_EmulHPGL);
  down();
  fresh(kQVR_EmulRolandHPGL);
  down();
  EXPECT_EQ(output(), "<18>;<20>3,4;<20>3,4;");
  EXPECT_EQ(QVR_RUN.QVR_G_toolIsDown, 1);
}

TEST_F(ToolMoves, AFailedVelocityLeavesTheMoveUnwrittenAndTheToolState) {
  fresh(kQVR_EmulAristomatDIN);
  QVR_RUN.QVR_G_toolIsDown = 1;
  korvcarbon::failNthWrite(1, dskFulErr);
  std::string big(20000, 'a');  // forces the write that fails
  QVRWriteCstring(plugin(), nullptr, spec, big.c_str());
  QVR_RUN.CANCELED = 0;
  EXPECT_NE(QVRtoolUpTo(plugin(), nullptr, spec, 1, 2), noErr);
  EXPECT_EQ(QVR_RUN.QVR_G_toolIsDown, 1);
}

// A job measures its moves by writing the longest one as the writers would:
// a relative step across the whole panel with the velocity before it. It
// writes nothing and leaves the plotter's state as it found it.
TEST_F(ToolMoves, TheLongestMoveIsCountedAndNothingWritten) {
  fresh(kQVR_EmulGraphtecHPGL);
  QVR_PLT.KVL_PlRelMode = 1;
  QVR_PLT.KVL_PlXPAN = 1000;
  QVR_PLT.KVL_PlYPAN = 500;
  QVR_PLT.KVL_PlRes = 10;
  QVR_RUN.QVR_G_lastX = 7;
  QVR_RUN.QVR_G_upVelocityActive = 1;
  const KVLR10_gStuffStruct run = QVR_RUN;
  const customerPlotterStruct plotter = QVR_PLT;
  EXPECT_EQ(QVR_mostBytesPerMove(plugin(), 1), std::string("<28>40;<20>-10000,-10000;").size());
  EXPECT_EQ(output(), "");
  EXPECT_EQ(std::memcmp(&run, &QVR_RUN, sizeof run), 0);
  EXPECT_EQ(std::memcmp(&plotter, &QVR_PLT, sizeof plotter), 0);
  up();
  EXPECT_EQ(take(), "<20>-6,2;") << "the next move is written, relative to where the tool stood";
}

}  // namespace
