// The command emitter against the synthetic command list: the forms, the
// terminator rule and its flag, and the coordinate form of each emulation.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/resources.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRconstants.h"
#include "tests/engine/EngineTest.h"

namespace {

// Drives the command writers with the synthetic list and compares the bytes that reach the plot
// file, along with the line flag and the relative base. The two helpers fill in the arguments that
// the tests leave alone, so a test sets the emulation and mode globals, writes a line and reads it
// back. Reading with take() consumes the text, so later checks in the same test see just the newer
// bytes, while output() returns the file from its start.
class CommandEmitter : public EngineTest {
 protected:
  ASInt32 full(const char* text, ASInt32 command, double form, double x, double y, double z,
               double terminator, short decimals = 0, double method = 1.0) {
    return QVRWriteFullCommand(plugin(), nullptr, spec, text, command, form, x, y, z, terminator,
                               99, 99, decimals, method);
  }
  ASInt32 common(double x, double y, unsigned char terminated = 1) {
    return QVRwriteCommand_CommonCoord(plugin(), nullptr, spec, 20, x, y, 7, terminated);
  }
};

struct FormCase {
  const char* text;
  double form;
  double terminator;
  bool needT;
  const char* line;
  int flagAfter;  // QVR_G_lineTerminated after the line; it starts at 5
};

TEST_F(CommandEmitter, FormsAndTheTerminatorRule) {
  // Terminator code 2 ends the line with ";" and sets the flag to 1. Code 1 writes "," unless
  // needT is set, which turns it into ";". The forms 0.0 and 0.6 write the entry or the text
  // alone, so needT adds nothing to them. A "," clears the flag after forms 0.4 and 0.5 but leaves
  // it alone after a number or a pair.
  const FormCase cases[] = {
      {"T", 0.0, 2.0, false, "<22>", 5},
      {"T", 0.0, 2.0, true, "<22>", 5},
      {"T", 0.6, 2.0, true, "T", 5},
      {"T", 0.1, 2.0, false, "T12.3;", 1},
      {"T", 0.1, 1.0, false, "T12.3,", 5},
      {"T", 0.1, 1.0, true, "T12.3;", 1},
      {"T", 0.1, 0.0, false, "T12.3", 5},
      {"T", 0.2, 1.0, false, "T12.3,-4.5,", 5},
      {"T", 0.2, 1.0, true, "T12.3,-4.5;", 1},
      {"T", 0.3, 2.0, false, "T12.3,-4.5,6;", 1},
      {"T", 0.3, 1.0, true, "T12.3,-4.5,6;", 1},
      {"T", 0.4, 2.0, false, "T;", 1},
      {"T", 0.4, 1.0, false, "T,", 0},
      {nullptr, 0.4, 3.0, false, "", 5},
      {"T", 0.5, 2.0, false, "<22>;", 1},
      {"T", 0.5, 1.0, false, "<22>,", 0},
      {"T", 0.5, 1.0, true, "<22>;", 1},
  };
  for (const FormCase& c : cases) {
    QVR_PLT.KVL_PlNeedT = c.needT;
    // 5 is a value that no row's line sets, so finding it afterwards means the flag was not
    // touched.
    QVR_RUN.QVR_G_lineTerminated = 5;
    EXPECT_EQ(full(c.text, 22, c.form, 12.34, -4.56, 6, c.terminator, 1), noErr);
    EXPECT_EQ(take(), c.line) << "form " << c.form << " terminator " << c.terminator;
    EXPECT_EQ(QVR_RUN.QVR_G_lineTerminated, c.flagAfter) << "form " << c.form;
  }
}

TEST_F(CommandEmitter, NumberAndCoordinateForms) {
  full(nullptr, 41, 1.0, 12.99, 0, 0, 2.0);
  EXPECT_EQ(take(), "<41>12;");
  full(nullptr, 41, 1.0, 0.9, 0, 0, 1.0);
  EXPECT_EQ(take(), "<41>0,");
  full(nullptr, 20, 2.0, 10.7, 20.2, 0, 2.0, 0, 2.0);
  EXPECT_EQ(take(), "<20>10,20;");
  full(nullptr, 20, 2.0, 10, 20, 0, 5.0, 0, 2.0);  // any other code: the separator
  EXPECT_EQ(take(), "<20>10,20,");
  // Method 3 has no coordinate form here: the call succeeds but writes nothing, not even the
  // command.
  EXPECT_EQ(full(nullptr, 20, 2.0, 10, 20, 0, 2.0, 0, 3.0), noErr);
  EXPECT_EQ(take(), "");
  full(nullptr, 8, 3.0, 1, 2, 3, 2.0);
  EXPECT_EQ(take(), "<8>1,2,3;");
  // Starts at 1 so that the clearing by a line ended with "," can be seen.
  QVR_RUN.QVR_G_lineTerminated = 1;
  QVRwriteCommand_3DCoord(plugin(), nullptr, spec, 8, 1, 2, 3, 0);
  EXPECT_EQ(take(), "<8>1,2,3,");
  EXPECT_EQ(QVR_RUN.QVR_G_lineTerminated, 0);
  QVRwriteAristomatCoord(plugin(), nullptr, spec, 5, 6, 1);
  EXPECT_EQ(take(), "X5Y6;");
  // Without decimals, a value from -0.5 down to just above -1 is written as -1, not cut to 0.
  QVRWriteDouble(plugin(), nullptr, spec, -0.7, 0);
  EXPECT_EQ(take(), "-1");
  QVRWritekTERM(plugin(), nullptr, spec);
  EXPECT_EQ(take(), ";");
}

struct CommonCase {
  ASInt32 emulation;
  unsigned char terminated;
  const char* line;
};

TEST_F(CommandEmitter, CommonCoordinatesByEmulationClampNegativesAndKeepTheTerminator) {
  // The rows with terminated 0 show which emulations heed it: HPGL, the pen plotter and DIN end in
  // ";" all the same, while Roland, Mimaki, Aristomat and number 20 end in ",".
  const CommonCase cases[] = {
      {kQVR_EmulHPGL, 0, "<20>0,7;"},      {kQVR_EmulPenPlotter, 0, "<20>0,7;"}, {kQVR_EmulRolandHPGL, 0, "<20>0,7,"},
      {kQVR_EmulAllenDMPL, 1, "<20>0,7;"}, {kQVR_EmulMimaki, 0, "<20>0,7,"},     {kQVR_EmulIolineHPGL, 1, "<20>0,7;"},
      {kQVR_EmulAristomatDIN, 0, "X0Y7,"}, {kQVR_EmulUnnamed20, 0, "<20>0,7,"},  {kQVR_EmulGencia, 1, "<20>0,7;"},
      {kQVR_EmulDIN, 0, "<20>SX0Y7;"},
  };
  for (const CommonCase& c : cases) {
    QVR_PLT.KVL_PlEmul = c.emulation;
    // Set again on each pass because a DIN line switches relative mode on, which would change the
    // rows after it.
    QVR_PLT.KVL_PlRelMode = 0;
    // With the base at 0 the DIN step equals the target: -5 is clamped to 0, so the line reads X0
    // and Y7.
    QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 0;
    common(-5, 7, c.terminated);
    EXPECT_EQ(take(), c.line) << c.emulation;
  }
}

TEST_F(CommandEmitter, RelativeModesStepFromTheBase) {
  QVR_PLT.KVL_PlRelMode = 1;
  QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 100;
  // The target is cut to whole numbers before the step is taken: 150.7 becomes 150 and steps 50,
  // 80.2 becomes 80 and steps -20. Cutting the difference of -19.8 instead would give -19, and the
  // base would no longer match what was sent.
  common(150.7, 80.2);
  EXPECT_EQ(take(), "<20>50,-20;");
  EXPECT_EQ(QVR_RUN.QVR_G_lastX, 150);
  EXPECT_EQ(QVR_RUN.QVR_G_lastY, 80);

  QVR_PLT.KVL_PlEmul = kQVR_EmulDIN;
  QVR_PLT.KVL_PlRelMode = 0;
  QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 0;
  // DIN keeps fractions in the base as well: the first move goes to 10.5,2, so the second steps 4
  // - 10.5 = -6.5 and 3 - 2 = 1.
  common(10.5, 2, 0);
  common(4, 3, 0);
  EXPECT_EQ(take(), "<20>SX10.5Y2;<20>SX-6.5Y1;");
  EXPECT_EQ(QVR_PLT.KVL_PlRelMode, 1);  // the setting stays switched on

  QVR_PLT.KVL_PlEmul = kQVR_EmulThreeAxis;
  QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 10;
  common(4, 30);
  // With the Z tool on, z follows the pair as an absolute 7, while x and y still step from the
  // 4,30 that the call before left as base.
  g->QVR_G_defaultSetup.QVR_DEF_PlZToolOn = 1;
  common(5, 30);
  EXPECT_EQ(take(), "<20>-6,20;<20>1,0,7;");

  QVR_PLT.KVL_PlEmul = kQVR_EmulMimaki2;
  QVR_PLT.KVL_PlAxe = 1;
  QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 50;
  // 30 - 50 gives -20 and 70 - 50 gives 20. For device 20332 the x step changes sign to 20; y
  // stays as it is.
  common(30, 70, 1);
  g->KVL_DeviceID = 20332;
  common(30, 70, 1);
  EXPECT_EQ(take(), "<20>-20,20;<20>20,20;");
  EXPECT_EQ(QVR_RUN.QVR_G_lastX, 50);  // no base update for these
}

// The relative modes look the command up before they step: a command the
// language lacks writes nothing and leaves the base; a base that is not a
// finite number stops the job before a line is written.
TEST_F(CommandEmitter, RelativeStepsOfAMissingCommandOrFromABrokenBase) {
  for (ASInt32 emulation : {kQVR_EmulHPGL, kQVR_EmulDIN}) {
    QVR_PLT.KVL_PlEmul = emulation;
    QVR_PLT.KVL_PlRelMode = 1;
    QVR_RUN.QVR_G_lastX = QVR_RUN.QVR_G_lastY = 100;
    EXPECT_EQ(QVRwriteCommand_CommonCoord(plugin(), nullptr, spec, 99, 150, 80, 0, 1), noErr) << emulation;
    EXPECT_EQ(take(), "") << emulation;
    EXPECT_EQ(QVR_RUN.QVR_G_lastX, 100) << emulation;
    QVR_RUN.QVR_G_lastX = INFINITY;
    EXPECT_EQ(common(150, 80), paramErr) << emulation;
    EXPECT_EQ(take(), "") << emulation;
    EXPECT_EQ(QVR_RUN.QVR_G_lastX, INFINITY) << emulation;
    // Cleared so that the job stopped by the broken base does not spoil the pass for the next
    // emulation.
    QVR_RUN.CANCELED = 0;
  }
}

// A list whose only entry is the terminator (40 = ";").
TEST_F(CommandEmitter, AnEmptyEntryWritesNothingAtAllNotEvenItsTerminator) {
  // Entries count from 1, so 39 empty ones put the ";" at 40.
  std::vector<std::string> entries(39, "");
  entries.push_back(";");
  ASSERT_TRUE(korvLoadStringLists({{QVR_commandList(kQVR_EmulHPGL), entries}}));
  // Starts at 0 because a terminator written by mistake would turn it to 1.
  QVR_RUN.QVR_G_lineTerminated = 0;
  full(nullptr, 2, 1.0, 12, 0, 0, 2.0);
  full(nullptr, 20, 2.0, 12, 13, 0, 2.0, 0, 2.0);
  full(nullptr, 8, 3.0, 1, 2, 3, 2.0);
  full(nullptr, 7, 0.5, 0, 0, 0, 2.0);    // entry and terminator
  full(nullptr, 34, 0.0, 0, 0, 0, 0);     // entry alone
  full(nullptr, 99, 1.0, 12, 0, 0, 2.0);  // beyond the list
  EXPECT_EQ(output(), "");
  EXPECT_EQ(QVR_RUN.QVR_G_lineTerminated, 0) << "nothing was written, no line was ended";
  full("SP", 0, 0.1, 2, 0, 0, 2.0);  // its own text: written with the terminator
  EXPECT_EQ(output(), "SP2;");
}

TEST_F(CommandEmitter, NonFiniteNumbersAreRefused) {
  double nan = std::nan("");
  double inf = INFINITY;
  // The bad number moves through x, y and z across the forms. The command in front of it must be
  // held back too, or a half line would reach the plotter.
  EXPECT_EQ(full(nullptr, 41, 1.0, nan, 0, 0, 2.0), paramErr);
  EXPECT_EQ(full(nullptr, 20, 2.0, inf, 0, 0, 2.0, 0, 1.0), paramErr);
  EXPECT_EQ(full("PA", 0, 0.2, 1, -inf, 0, 2.0), paramErr);
  EXPECT_EQ(full(nullptr, 8, 3.0, 1, 2, nan, 2.0), paramErr);
  EXPECT_EQ(output(), "");
}

TEST_F(CommandEmitter, TheListIsReadOnceAndKept) {
  full(nullptr, 10, 0.0, 0, 0, 0, 0);
  korvhost::clearResources();  // later look-ups must not need the host
  // Entry 17 was not asked for before, so this passes only if the whole list was kept and not just
  // the entry already used.
  full(nullptr, 17, 0.0, 0, 0, 0, 0);
  EXPECT_EQ(output(), "<10><17>");
}

TEST_F(CommandEmitter, AFullLineIsCutAt255Characters) {
  std::string text(300, 'x');
  // The terminator falls beyond the limit along with the last 45 characters, so a cut line ends
  // without ";".
  full(text.c_str(), 0, 0.4, 0, 0, 0, 2.0);
  EXPECT_EQ(output(), std::string(255, 'x'));
}

TEST_F(CommandEmitter, ANumberAfterALongTextIsCutWithTheLine) {
  // Short of 64 free characters the point is made aside and cut like any part.
  for (int length : {190, 192, 193, 250, 255}) {
    // The numbers and ";" add 10 characters: 190 fits whole at 200, 250 keeps just "12.3,", and
    // 255 keeps none of them. 192 and 193 lie beside the limit of 64 free characters.
    std::string text((size_t)length, 'x');
    full(text.c_str(), 0, 0.2, 12.34, -4.56, 0, 2.0, 1);
    EXPECT_EQ(take(), (text + "12.3,-4.5;").substr(0, 255)) << length;
  }
}

}  // namespace
