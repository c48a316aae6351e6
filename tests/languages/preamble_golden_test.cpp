// Set-up preambles written with the synthetic command lists (entry N is
// "<N>", 39 is ",", 40 is ";"): the exact bytes of each language's set-up for
// the settings that choose its branches, and the settings it changes.

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "plugin/engine/QVRresume.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "tests/engine/EngineTest.h"

namespace {

// One row of the preamble table: the settings callback prepares the job, the emulation picks the
// language, and the bytes written must equal the expected text exactly. The settings are a
// callback rather than values because the table is built at program start, while the globals they
// write to belong to the running test.
struct GoldenCase {
  // Becomes part of the test's name through the generator at the end of the table, so it must be
  // unique and hold letters, digits or underscores only.
  const char* name;
  int32_t emulation;
  // Runs once, just before the set-up is written. It changes just the settings the row is about;
  // the others keep what the fixture starts with, which an empty callback shows plainly in
  // DinAlwaysRelative.
  std::function<void()> settings;
  // The whole output, not a fragment: an extra, missing or reordered command fails the row. An
  // empty text means that the language must write nothing.
  const char* expected;
};

// Short names for the job's plotter settings and, below, for the model's defaults and limits. Both
// return references to the live globals, so a write through them is what the engine reads next.
// D() goes through g and may be called only while g points at a live environment.
customerPlotterStruct& P() { return QVR_PLT; }
QVR_DefaultSetup& D() { return g->QVR_G_defaultSetup; }

// Selects the mode in which flagged values go out. It leaves the flags themselves alone, so a test
// that calls it in a loop keeps flags raised earlier. The GCC and Graphtec rows with mode 61 show
// the contrast: there a flagged speed is left out.
void custom() { P().KVL_PlDrMode = 66; }
// Raises the up-speed flag and sets its value, but does not clear the down-speed flag. Rows that
// want both speeds raise the second flag after calling it, and a flag already raised stays.
void upOnly(double v) {
  custom();
  P().KVL_PlChSpeedUp = 1;
  P().KVL_PlUpVel = v;
}

// Base of the tests that write a set-up: a test changes the globals through P(), D() and g, then
// calls run() for the bytes. Settings stay in place between two runs of one test, including those
// that the set-up itself changed, so loops must set again whatever they depend on.
class PreambleTest : public EngineTest {
 protected:
  // Stores the language, writes its set-up and hands over the text. QVR_settlePlotterSetup() is
  // not called here, so tests about what is settled before the job call it themselves. Exact
  // comparisons after repeated runs rely on take() returning the latest run's bytes alone.
  std::string run(int32_t emulation) {
    P().KVL_PlEmul = emulation;
    result = QVR_resumePlotterSetup(plugin(), nullptr, spec);
    return take();
  }
  // Return value of the latest run only: each call overwrites it, so a check after a loop speaks
  // for the last language of that loop.
  ASInt32 result = 0;
};

// Reading a row: in HpglCustomRelative, "<10>" is entry 10 standing bare, "<22>3;" is entry 22
// with the tool number 3 and the terminator, and "PR;" is the closing mode for relative moves. The
// first row has mode 61 and no relative flag, so it lacks "<10>" and closes with "PA;". Text
// outside the angle brackets is written by the set-up code itself, not taken from the list.
const GoldenCase kGoldenCases[] = {
    // Generic HP-GL and Dilli.
    {"HpglPlotterSettings", kQVR_EmulHPGL, [] { P().KVL_PlDrMode = 61; P().KVL_PlToolID = 3; }, "<22>3;PA;"},
    {"HpglCustomRelative", kQVR_EmulHPGL, [] { custom(); P().KVL_PlToolID = 3; P().KVL_PlRelMode = 1; }, "<10><22>3;PR;"},
    {"DilliKnife", kQVR_EmulDilliHPGL, [] { P().KVL_PlDrMode = 61; P().KVL_PlTool = kQVR_ToolKnife; }, "<22>1;<17>"},
    {"DilliPressureFlagInitialisesOnly", kQVR_EmulDilliHPGL, [] { custom(); P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlChPressure = 1; P().KVL_PlPres = 90; }, "<10><22>0;<17>"},
    {"DilliBothSpeedsSendsUp", kQVR_EmulDilliHPGL, [] { upOnly(40); P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 20; }, "<10><22>1;<28>40;<17>"},
    {"DilliAbsoluteListNeverRelative", kQVR_EmulDilliHPGLAbsolute, [] { P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlRelMode = 1; }, "<22>1;<17>"},
    {"DilliRelative", kQVR_EmulDilliHPGL, [] { P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlRelMode = 1; }, "<22>1;PR;"},
    // Odyssey: device-control block by handshake (1 hardware, any other
    // XON/XOFF, as the serial line reads it), command 17 twice in absolute mode.
    {"OdysseyXonAbsolute", kQVR_EmulOdyssey, [] { QVR_SER.KVL_SHandshake = 2; P().KVL_PlDrMode = 61; P().KVL_PlChSpeedDown = 1; },
     "\x1b.P1:\x1b.@;2:\x1b.I256;0;17:\x1b.M0;0;10;13:\x1b.N10;19:<10>;<17>PU0,0;<17>"},
    {"OdysseyHardwareRelative", kQVR_EmulOdyssey,
     [] { QVR_SER.KVL_SHandshake = 1; P().KVL_PlDrMode = 62; P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 30;
          // Down speed 30 and pressure 50 go out as <27>30 and <41>50, but the raised up-speed
          // flag adds no entry 28. The relative flag replaces the second <17> with "PR;"; the
          // first one and "PU0,0;" stay. Mode 61 in the row above drops even the flagged down
          // speed.
          P().KVL_PlChPressure = 1; P().KVL_PlPres = 50; P().KVL_PlChSpeedUp = 1; P().KVL_PlRelMode = 1; },
     "\x1b.P3:\x1b.@;3:\x1b.I256;0;0:\x1b.M:\x1b.N:<10>;<27>30;<41>50;<17>PU0,0;PR;"},
    // Allen DM/PL.
    {"AllenDmplCustomUp", kQVR_EmulAllenDMPL, [] { upOnly(40); P().KVL_PlTool = kQVR_ToolPen; },
     "<10><48>1;<28>15;<48>EC5,EF,<22>2;<17><20>;<32>"},
    {"AllenDmplPlotterSettings", kQVR_EmulAllenDMPL,
     [] { P().KVL_PlDrMode = 61; P().KVL_PlResID = 87; P().KVL_PlResUnit = 4; P().KVL_Plotteraxis = 3; P().KVL_PlTool = kQVR_ToolKnife; },
     "<5><48>EC1,EH,<22>1;<17><20>;<32>"},
    {"AllenDmplMetricKnifeRelative", kQVR_EmulAllenDMPL,
     [] { custom(); P().KVL_PlResID = 87; P().KVL_PlResUnit = 2; P().KVL_Plotteraxis = 2; P().KVL_PlTool = kQVR_ToolKnife;
          // Resolution 87 with unit 2 gives "ECN," and axis 2 gives "EF,"; the row above, with
          // unit 4 and axis 3, gives "EC1," and "EH,".
          P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 25; P().KVL_PlChOffsAngle = 1; P().KVL_PlOffsAng = 5;
          // The values follow the tool in a fixed order: offset 25, angle 5, pressure 80. Relative
          // mode puts "R;" where the absolute rows have <17>. The next row raises the offset and
          // pressure flags with a pen, and neither value is sent.
          P().KVL_PlChPressure = 1; P().KVL_PlPres = 80; P().KVL_PlRelMode = 1; },
     "<10><48>ECN,EF,<22>1;<42>25;<43>5;<41>80;R;<20>;<32>"},
    {"AllenDmplPenIgnoresKnifeValues", kQVR_EmulAllenDMPL,
     [] { custom(); P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlChToolOffs = 1; P().KVL_PlChPressure = 1; P().KVL_PlPres = 80; },
     "<10><48>EC5,EF,<22>2;<17><20>;<32>"},
    // Allen HP-GL: pressure scaled to the model's maximum.
    {"AllenHpglGoldenHeadPressure", kQVR_EmulAllenHPGL,
     [] { custom(); P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlGoldenHead = 1; P().KVL_PlChPressure = 1; P().KVL_PlPres = 130; D().QVR_DEF_PlPres.max = 260; },
     "<10>BJ1;<41>50;<17><20>;<32>"},
    {"AllenHpglEighthsPressure", kQVR_EmulAllenHPGL,
     [] { custom(); P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlChPressure = 1; P().KVL_PlPres = 130; D().QVR_DEF_PlPres.max = 260; },
     "<10>BJ0;<41>4;<17><20>;<32>"},
    {"AllenHpglNoMaximumGivesTheLeastLevel", kQVR_EmulAllenHPGL,
     [] { custom(); P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlChPressure = 1; P().KVL_PlPres = 130; },
     "<10>BJ0;<41>1;<17><20>;<32>"},
    {"AllenHpglBothSpeeds", kQVR_EmulAllenHPGL, [] { upOnly(30); P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 10; },
     "<10>BJ0;<31>30;<17><20>;<32>"},
    {"AllenHpglPlotterSettingsRelative", kQVR_EmulAllenHPGL, [] { P().KVL_PlDrMode = 64; P().KVL_PlRelMode = 1; }, "<17><20>;<32>PR;"},
    // Anagraph: resolution table, feed, settings blocks; no closing mode in
    // absolute coordinates (the initialise's own), "PR;" for relative moves.
    {"AnagraphFineResolution", kQVR_EmulAnagraph,
     [] { g->KVL_DeviceID = 20104; P().KVL_PlResID = 90; P().KVL_PlFeeID = 118; P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlRelMode = 1; },
     "<10><45>393;<22>1;PR;"},
    {"AnagraphSecondGroup", kQVR_EmulAnagraph, [] { g->KVL_DeviceID = 20108; P().KVL_PlResID = 88; P().KVL_PlFeeID = 118; },
     "<10><45>40;<22>0;"},
    {"AnagraphOtherDevicePanelFeed", kQVR_EmulAnagraph,
     [] { g->KVL_DeviceID = 20090; P().KVL_PlResID = 90; P().KVL_PlFeeID = 119; P().KVL_PlXPAN = 100; P().KVL_PlRes = 10; },
     "<10><45>39;<34>1000;<22>0;"},
    {"AnagraphProjectFeed", kQVR_EmulAnagraph, [] { P().KVL_PlFeeID = 120; QVR_OUT.QVR_PLU_PROJET_ROT_CAD_MARGE.right = 555.5; },
     "<10><45>39;<34>555;<22>0;"},
    {"AnagraphPredefinedIgnoresFlags", kQVR_EmulAnagraph,
     [] { P().KVL_PlFeeID = 118; P().KVL_PlDrMode = 64; P().KVL_PlUpVel = 40; P().KVL_PlDownVel = 20; P().KVL_PlPres = 90;
          // Mode 64 sends speeds 40 and 20 and pressure 90 although their flags are not raised.
          // The offset is converted with the resolution: 50 x 14 / 100 = 7, hence <42>7.
          P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 50; P().KVL_PlRes = 14; },
     "<10><45>39;<22>0;<28>40;<27>20;<41>90;<42>7;"},
    {"AnagraphCustomBothSpeeds", kQVR_EmulAnagraph,
     [] { P().KVL_PlFeeID = 118; upOnly(40); P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 20; },
     "<10><45>39;<22>0;<28>40;<27>20;"},
    // Aristo HP-GL: velocity as a level of the maximum.
    {"AristoFineVelocity", kQVR_EmulAristoHPGL, [] { g->KVL_DeviceID = 20265; upOnly(40); P().KVL_PlToolID = 2; D().QVR_DEF_PlUpVel.max = 70; },
     "<10><22>2;<9>0;<2>1;<28>3.4;<17>"},
    {"AristoCoarseVelocity", kQVR_EmulAristoHPGL, [] { g->KVL_DeviceID = 20065; upOnly(40); D().QVR_DEF_PlUpVel.max = 70; P().KVL_PlChFeedMode = 1; },
     "<10><22>0;<9>1;<2>2;<28>2;<17>"},
    {"AristoVelocityFloor", kQVR_EmulAristoHPGL, [] { g->KVL_DeviceID = 20072; upOnly(10); D().QVR_DEF_PlUpVel.max = 70; P().KVL_PlChAccel = 1; },
     "<10><22>0;<9>0;<2>2;<28>1;<17>"},
    {"AristoInvertedAcceleration", kQVR_EmulAristoHPGL, [] { g->KVL_DeviceID = 20066; custom(); P().KVL_PlChAccel = 1; },
     "<10><22>0;<9>0;<2>1;<17>"},
    {"AristoNoMaximumGivesFloor", kQVR_EmulAristoHPGL, [] { upOnly(40); }, "<10><22>0;<9>0;<2>1;<28>1;<17>"},
    {"AristoAbsoluteOnly", kQVR_EmulAristoHPGL, [] { P().KVL_PlRelMode = 1; }, "<22>0;<17>"},
    {"AristoLibertyOtherHead", kQVR_EmulLibertyHPGL, [] { P().KVL_PlHeadID = 2; custom(); P().KVL_PlChSpeedUp = 1; }, "<17>"},
    {"AristoLibertyHeadOne", kQVR_EmulLibertyHPGL,
     [] { P().KVL_PlHeadID = 1; P().KVL_PlToolID = 4; P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlChOffsAngle = 1; P().KVL_PlOffsAng = 12;
          // Head one gets its tool, the knife code and the flagged angle 12 even in mode 61. The
          // row above, with head 2, gets nothing but <17>, although it is in custom mode with a
          // speed flagged.
          P().KVL_PlDrMode = 61; },
     "<22>4;<24>1;<43>12;<17>"},
    // Aristomat letter commands.
    {"AristomatKnife", kQVR_EmulAristomatDIN,
     [] { custom(); P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlToolID = 1; P().KVL_PlOffsAng = 30; },
     "<10>D63S1K0O100P100Q30\bD23I10\bG0\bG90\b"},
    {"AristomatUnknownToolCode", kQVR_EmulAristomatDIN, [] { P().KVL_PlDrMode = 61; P().KVL_PlTool = kQVR_ToolMilling; P().KVL_PlToolID = 7; },
     "<10>D63G7\bD23I70\bG0\bG90\b"},
    {"AristomatVelocityWhateverTheSource", kQVR_EmulAristomatDIN,
     [] { P().KVL_PlDrMode = 61; P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlToolID = 2; P().KVL_PlChSpeedUp = 1; P().KVL_PlUpVel = 12;
          // The speed is sent in tenths, 12 x 10 = I120, and acceleration 3 travels with it as J3
          // without a flag of its own. The two delays become L5 and M6, and tool 2 becomes I20 by
          // the same factor of ten.
          P().KVL_PlDownAcc = 3; P().KVL_PlChPenWait = 1; P().KVL_PlAftDownDel = 5; P().KVL_PlAftUpDel = 6; },
     "<10>D63I2K2200L5M6\bD69I120J3\bD23I20\bG0\bG90\b"},
    {"DinAlwaysRelative", kQVR_EmulDIN, [] {}, "G91;"},
    // GCC and GBC: limits, multiples of 3, steps, offset in millimetres.
    {"GbcVelocityMultipleOf3", kQVR_EmulGBCHPGL,
     [] { upOnly(152.4); D().QVR_DEF_PlUpVel.min = 3; P().KVL_PlToolID = 1; }, "<10><22>1;<28>150;<17>"},
    {"GbcVelocityRaisedToMinimum", kQVR_EmulGBCHPGL, [] { upOnly(2); D().QVR_DEF_PlUpVel.min = 3; }, "<10><22>0;<28>3;<17>"},
    {"GbcAccelerationSteps", kQVR_EmulGBCHPGL,
     [] { custom(); P().KVL_PlChAccel = 1; P().KVL_PlDownAcc = 7.1; D().QVR_DEF_PlDownAcc.min = 1; }, "<10><22>0;<2>1.4;<17>"},
    {"GbcOffsetHundredths", kQVR_EmulGBCHPGL,
     [] { custom(); P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 5; D().QVR_DEF_PlOffs.max = 100; }, "<10><22>0;<42>0.05;<17>"},
    {"GbcOffsetMaximum", kQVR_EmulGBCHPGL,
     [] { custom(); P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 100; D().QVR_DEF_PlOffs.max = 100; P().KVL_PlRelMode = 1; },
     "<10><22>0;<42>1.0;PR;"},
    {"GccHandsGbcSeriesOn", kQVR_EmulGCCHPGL,
     [] { g->KVL_DeviceSubGroupID = 30; upOnly(121); D().QVR_DEF_PlUpVel.min = 3; P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 18;
          // Series 30 on the GCC emulation gets the GBC treatment: speed 121 is cut to 40 x 3 =
          // 120, and offset 18 is sent as 18 / 100 = 0.18.
          D().QVR_DEF_PlOffs.max = 100; },
     "<10><22>0;<28>120;<42>0.18;<17>"},
    {"GccPlotterSettings", kQVR_EmulGCCHPGL, [] { P().KVL_PlDrMode = 61; P().KVL_PlChSpeedUp = 1; P().KVL_PlToolID = 2; }, "<10><22>2;<17>"},
    // Gencia.
    {"GenciaVelocityFloor", kQVR_EmulGencia, [] { upOnly(0.4); P().KVL_PlTool = kQVR_ToolKnife; }, "<10><22>1;<28>1;"},
    {"GenciaDownVelocityLine", kQVR_EmulGencia,
     [] { custom(); P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 12.75; P().KVL_PlChOffsAngle = 1; P().KVL_PlOffsAng = 8; },
     "<10><22>2;<43>8;<22>12 <27>12.7;"},
    // Graphtec GP-GL and HP-GL.
    {"GpglDownLevel", kQVR_EmulGPGL,
     [] { custom(); P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 30; D().QVR_DEF_PlDownVel.max = 100; P().KVL_PlJobID = 4; },
     "<10><22>4;<27>3;<32>"},
    // The acceleration alone sends the pair with the model's own force, not
    // the pressure switched off.
    {"GpglLevelFloorAndPairs", kQVR_EmulGPGL,
     [] { custom(); P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 5; D().QVR_DEF_PlDownVel.max = 100; P().KVL_PlChAccel = 1;
          // Speed 5 of a maximum of 100 is level 5 x 10 / 100 = 0.5, raised to the lowest level 1.
          // The pressure flag is off, so acceleration 2 is paired with the model's default 14 and
          // not with the setting 17.
          P().KVL_PlDownAcc = 2; P().KVL_PlPres = 17; D().QVR_DEF_PlPres.value = 14; P().KVL_PlChToolOffs = 1;
          // Offset 3 is paired with the delay 9 as <42>3,9. The second down-speed flag adds
          // "<4>0;" after the closing <32>, so it is the last thing written.
          P().KVL_PlOffs = 3; P().KVL_PlBefDownDel = 9; P().QVR_G_chSpeedDown2 = 1; },
     "<10><22>0;<27>1;<2>2,14;<42>3,9;<32><4>0;"},
    {"GpglPlotterSettings", kQVR_EmulGPGL, [] { P().KVL_PlDrMode = 61; P().KVL_PlRelMode = 1; }, "<10><32>"},
    // A tool-head sub-manager merely chosen leaves a plot a plot; a move of the
    // head is no plot.
    {"GpglToolHeadSectionActive", kQVR_EmulGPGL,
     [] { P().KVL_PlDrMode = 61; P().KVL_PlRelMode = 1; g->QVR_G_toolHeadAction = 13; }, "<10><32>"},
    {"GpglToolHeadMove", kQVR_EmulGPGL,
     [] { P().KVL_PlDrMode = 61; P().KVL_PlRelMode = 1; g->QVR_G_toolHeadAction = 15; }, "<10>"},
    {"GpglSwitchedInterfaceToolHead", kQVR_EmulGPGL,
     [] { g->KVL_DeviceID = 20117; P().KVL_PlDrMode = 62; P().KVL_PlJobID = 2; g->QVR_G_toolHeadAction = 6; },
     "NP7,76;NP7,75;<10><22>2;"},
    // The plotter's own job: the custom speed its dialog greys is not sent.
    {"GraphtecHpglSwitchedInterface", kQVR_EmulGraphtecHPGL,
     [] { g->KVL_DeviceID = 20118; P().KVL_PlDrMode = 62; P().KVL_PlJobID = 1; P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 20;
          // Relative mode shows as "PR;" in front of <20>, in the place where the absolute
          // Graphtec rows have "PA;". The switching sequence comes before <10>.
          P().KVL_PlRelMode = 1; },
     "\x1b%0B\x03NP4,\x03NP7,70,\x03NP7,76,!ST1;<10><33>1;PR;<20>;<32>"},
    {"GraphtecHpglCustom", kQVR_EmulGraphtecHPGL,
     [] { P().KVL_PlDrMode = 66; P().KVL_PlJobID = 1; P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 20; },
     "<10><33>1;<27>20;PA;<20>;<32>"},
    {"GraphtecHpglPredefined", kQVR_EmulGraphtecHPGL,
     [] { P().KVL_PlDrMode = 64; P().KVL_PlDownVel = 20; P().KVL_PlDownAcc = 2; P().KVL_PlPres = 60; },
     "<10><33>0;<27>20;<2>2;<41>60;PA;<20>;<32>"},
    {"GraphtecHpglPlotterSettings", kQVR_EmulGraphtecHPGL, [] { P().KVL_PlDrMode = 61; P().KVL_PlChSpeedUp = 1; }, "<10>PA;<20>;<32>"},
    {"GraphtecHpglToolHeadSectionActive", kQVR_EmulGraphtecHPGL,
     [] { P().KVL_PlDrMode = 61; P().KVL_PlChSpeedUp = 1; g->QVR_G_toolHeadAction = 18; }, "<10>PA;<20>;<32>"},
    // Roland.
    {"RolandPlotterSettingsRelative", kQVR_EmulRolandHPGL,
     [] { g->KVL_DeviceID = 20005; P().KVL_PlDrMode = 61; P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlRelMode = 1; }, "<22>1;<33>1;PR;"},
    {"RolandNoToolModel", kQVR_EmulRolandHPGL,
     [] { g->KVL_DeviceID = 20024; upOnly(20); P().KVL_PlChSpeedDown = 1; P().KVL_PlChPressure = 1; }, "<10><17>"},
    {"RolandBeepAndPressure", kQVR_EmulRolandHPGL,
     [] { g->KVL_DeviceID = 20580; upOnly(20); P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlChSpeedDown = 1; P().KVL_PlChPressure = 1; P().KVL_PlPres = 90; },
     "BP5,1;<22>0;<33>1;<28>20;<41>90;<17>"},
    {"RolandPlainModel", kQVR_EmulRolandHPGL, [] { g->KVL_DeviceID = 20025; custom(); }, "<10>PA0,0;<17>"},
    // Mimaki: pen by series, pressure steps, absolute only.
    {"MimakiSeries107Pressure", kQVR_EmulMimaki,
     [] { g->KVL_DeviceSubGroupID = 107; custom(); P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlChPressure = 1; P().KVL_PlPres = 60; P().KVL_PlRelMode = 1; },
     "<10>SP1;<41>28;<17>"},
    {"MimakiOffsetWithDelay", kQVR_EmulMimaki2,
     [] { g->KVL_DeviceSubGroupID = 98; custom(); P().KVL_PlToolID = 3; P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 25;
          // The delay 40 follows the offset as "ZF40;" without a flag of its own. Acceleration 2
          // is written before the offset, and the tool number 3 picks "SP3;" for this series.
          P().KVL_PlBefDownDel = 40; P().KVL_PlChAccel = 1; P().KVL_PlDownAcc = 2; },
     "<10>SP3;<2>2;<42>25;ZF40;<17>"},
    {"MimakiNoPenSeries", kQVR_EmulMimaki3, [] { g->KVL_DeviceSubGroupID = 104; }, "<10><17>"},
    // Mutoh.
    {"MutohPlotterSettingsAbsolute", kQVR_EmulMutoh,
     [] { P().KVL_PlDrMode = 61; P().KVL_PlChSpeedDown = 1; P().KVL_PlChToolOffs = 1; }, "<10>-1;<17>PU0,0;<17>"},
    {"MutohPlotterSettingsRelative", kQVR_EmulMutoh,
     [] { g->KVL_DeviceID = 20155; P().KVL_PlDrMode = 61; P().KVL_PlToolID = 2; P().KVL_PlRelMode = 1; },
     "<10>-1;<33>2;<17>PU0,0;PR;"},
    {"MutohEscapeOffset", kQVR_EmulMutoh,
     [] { custom(); P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 25; P().KVL_PlChAccel = 1; P().KVL_PlDownAcc = 5;
          // With both speeds flagged, only the down speed 30 is sent. Offset 25 takes the escape
          // form, whereas offset 100 in the next row is sent as an ordinary <42>1.
          P().KVL_PlChSpeedUp = 1; P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 30; },
     "<33>;<27>30;<2>2;\x1b;@:1000;<17>PU0,0;<17>"},
    {"MutohFullOffset", kQVR_EmulMutoh, [] { custom(); P().KVL_PlChToolOffs = 1; P().KVL_PlOffs = 100; }, "<33>;<42>1;<17>PU0,0;<17>"},
    // Ioline.
    {"IolineNativeBlock", kQVR_EmulIolineHPGL,
     [] { g->KVL_DeviceID = 20612; custom(); P().KVL_PlXPAN = 1000; P().KVL_PlYPAN = 500; P().KVL_PlChAccel = 1;
          // The panel size scales linearly into the UR corner and is written with three decimals:
          // width 1000 gives 13882.947 and height 500 gives half of that. With accelerations 3 and
          // 5 the block holds "SA3,3", so the down value 5 does not appear.
          P().KVL_PlUpAcc = 3; P().KVL_PlDownAcc = 5; P().KVL_PlTool = kQVR_ToolKnife; },
     "!HTO1\rPT3\rLL0,0\rUR13882.947,6941.473\rSS100,100\rSR0\rSA3,3\rUD\rPR;@;:\r<22>1;<33>1;<17>"},
    {"IolineNoNativeBlock", kQVR_EmulIolineHPGL,
     [] { g->KVL_DeviceID = 20608; upOnly(25); P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlRelMode = 1; }, "<10><22>0;<33>1;<28>25;<17>"},
    {"IolineDmplPlotterSettings", kQVR_EmulIolineDMPL,
     [] { P().KVL_PlDrMode = 61; P().KVL_PlToolID = 2; P().KVL_PlResID = 87; P().KVL_PlResUnit = 1; },
     "<5>P2;ECN,EF,<17><20>;<32>"},
    {"IolineDmplDownVelocity", kQVR_EmulIolineDMPL,
     [] { g->KVL_DeviceID = 20608; custom(); P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 100; P().KVL_PlToolID = 1;
          // Down speed 100 is converted and cut to a whole number: 100 / 2.54 = 39.37, sent as 39,
          // and with entry 28 although it is the down speed. Unit 2 gives "ECM," and axis 1 gives
          // "EH,". The relative flag has no effect here: the set-up still closes with <17>.
          P().KVL_PlResUnit = 2; P().KVL_Plotteraxis = 1; P().KVL_PlRelMode = 1; },
     "<10>P1;EC1,<28>39;ECM,EH,<17><20>;<32>"},
    // Summa.
    {"SummaDmplClearsRelative", kQVR_EmulDMPL,
     [] { P().KVL_PlRelMode = 1; P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlDrMode = 61; }, "<5>EC5,EF,<22>2+;<17><32>"},
    {"SummaDmplTangential", kQVR_EmulDMPL,
     [] { custom(); P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlTangeantial = 1; P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 50; },
     "<5>EC1,<27>19;EC5,EF,<22>2;<17><32>"},
    {"SummaHpglUpVelocityWithEntry27", kQVR_EmulSummaHPGL, [] { upOnly(40); P().KVL_PlRelMode = 1; }, "<10><27>40;<17><20>;<32>PR;"},
    {"SummaHpglPlotterSettings", kQVR_EmulSummaHPGL, [] { P().KVL_PlDrMode = 61; }, "<17><20>;<32>"},
    // Wild.
    {"WildNativePlotterSettings", kQVR_EmulWildNative, [] { P().KVL_PlDrMode = 61; P().KVL_PlToolID = 4; }, "<10>;<22>4;"},
    {"WildNativeTangentialWaits", kQVR_EmulWildNative,
     [] { custom(); P().KVL_PlToolID = 1; P().KVL_PlTangeantial = 1; P().KVL_PlChPenWait = 1; P().KVL_PlBefDownDel = 10;
          // Both waits shrink by the same factor, 10 to 8 and 5 to 4, and the angle is sent in
          // hundredths: 0.5 x 100 = 50. Without the angle flag, as in the next row, <3> carries
          // -1.
          P().KVL_PlBefUpDel = 5; P().KVL_PlChOffsAngle = 1; P().KVL_PlOffsAng = 0.5; },
     "<10>;<22>1;<24>1;<21>8,4;<3>50;"},
    {"WildNativeUpVelocityPair", kQVR_EmulWildNative, [] { upOnly(30); P().KVL_PlToolID = 1; P().KVL_PlTool = kQVR_ToolKnife; },
     "<10>;<22>1;<24>3;<27>30,30;<3>-1;"},
    {"WildSecondFormFamilyTable", kQVR_EmulWildHPGL,
     [] { D().QVR_DEF_FamilyID = kQVR_FamilyWildTA400Tools; P().KVL_PlToolID = 2; P().KVL_PlHeadID = 1; P().KVL_PlResX = 40; P().KVL_PlDrMode = 61;
          // In mode 61 the flagged acceleration 3 is not sent as such: <2> still appears, but with
          // -1, like <3>. The relative flag is ignored as well, since the set-up closes with <17>.
          P().KVL_PlChAccel = 1; P().KVL_PlDownAcc = 3; P().KVL_PlRelMode = 1; },
     "<10><49><48>40;<22>2;<24>0;<3>-1;<2>-1;<17>"},
    // One velocity: the down velocity, in force while the plotter cuts.
    {"WildSecondFormBothSpeedsAndTimings", kQVR_EmulWild,
     [] { D().QVR_DEF_FamilyID = kQVR_FamilyWildTA30; P().KVL_PlTangeantial = 1; upOnly(40); P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 20;
          // Each delay has its own digit so that a swapped pair would show: the order sent is
          // before down, after down, before up, after up.
          P().KVL_PlChPenWait = 1; P().KVL_PlBefDownDel = 1; P().KVL_PlAftDownDel = 2; P().KVL_PlBefUpDel = 3; P().KVL_PlAftUpDel = 4;
          // The pulse command takes six values. The two set here, 9 and 7, land first and last,
          // and those between them go out as 0.
          P().KVL_PlChPenPulse = 1; P().KVL_PlDownPulLen = 9; P().KVL_PlUpHold = 7; },
     "<10><49><22>0;<24>1;<3>-1;<27>20;<21>1,2,3,4;<50>9,0,0,0,0,7;<17>"},
    {"WildSeries161", kQVR_EmulWildHPGL, [] { g->KVL_DeviceSubGroupID = 161; P().KVL_PlDrMode = 61; }, "<10><49><22>0;<24>0;<3>-1;<17><47>1;"},
    // Zund.
    {"ZundPlotterSettings", kQVR_EmulZund,
     [] { D().QVR_DEF_FamilyID = kQVR_FamilyZundP; P().KVL_PlHeadID = 8; P().KVL_PlTool = kQVR_ToolPen; P().KVL_PlDrMode = 61; P().QVR_G_chSpeedDown2 = 1;
          // The angle 9 is not sent in this mode, but the second down-speed flag and engraving
          // still add <4> and <31>1 after the closing <17>. Both stand without a terminator.
          P().KVL_PlEngrave = 1; P().KVL_PlOffsAng = 9; },
     "<10><19>0,1;<22>2;<24>0;<17><4><31>1"},
    {"ZundTangentialHead", kQVR_EmulZundVariant,
     [] { D().QVR_DEF_FamilyID = kQVR_FamilyZundP; P().KVL_PlHeadID = 8; P().KVL_PlTool = kQVR_ToolMilling; custom(); P().KVL_PlOffsAng = 9;
          // One flag sends the pair: down speed 20 comes first and up speed 50 goes with it
          // although its own flag is not raised. Relative mode changes nothing for this language,
          // so <17> closes the set-up.
          P().KVL_PlChSpeedDown = 1; P().KVL_PlDownVel = 20; P().KVL_PlUpVel = 50; P().KVL_PlRelMode = 1; },
     "<10><19>0,1;<22>3;<24>1;<3>9;<27>20,50;<17>"},
    {"ZundFamily24TimingAndHead", kQVR_EmulZund,
     [] { D().QVR_DEF_FamilyID = kQVR_FamilyZund; P().KVL_PlHeadID = 5; P().KVL_PlTool = kQVR_ToolKnife; custom(); P().KVL_PlChPressure = 1; P().KVL_PlPres = 70;
          // Pressure 70 is written twice, before and after <3>0. The port delay is a pair whose
          // second value was not set, hence <25>12,0.
          P().KVL_PlChportSel = 1; P().KVL_PlZBefPoDel = 12; P().KVL_PlVacDelay = 1; P().KVL_PlZVacDel = 3; P().KVL_PlChangLTyp = 1;
          // The lift speed is also sent as a pair, <30>6,0, with 0 for the up speed that was not
          // set. Line type 2 becomes the plain text "LT2;".
          P().KVL_PlZLTyp = 2; P().KVL_PlEngrave = 1; P().KVL_PlChZParms = 1; P().KVL_PlZAxDownVel = 6; },
     "<10><19>0,1;<22>1;<24>1;<41>70;<3>0;<41>70;<25>12,0;<26>3;LT2;<30>6,0;<17><31>1"},
    {"ZundPortWaitingAfterAndLiftSpeed", kQVR_EmulZund,
     [] { D().QVR_DEF_FamilyID = kQVR_FamilyZundP; P().KVL_PlHeadID = 1; P().KVL_PlTool = kQVR_ToolMilling; custom(); P().KVL_PlChportSel = 1;
          // Different values fix the order within the pair: the delay before comes first,
          // <25>20,15.
          P().KVL_PlZBefPoDel = 20; P().KVL_PlZAftPoDel = 15; P().KVL_PlEngrave = 1; P().KVL_PlChZParms = 1;
          // Likewise the lift speeds go down first, then up: <30>10,30.
          P().KVL_PlZAxDownVel = 10; P().KVL_PlZAxUpVel = 30; },
     "<10><19>0,1;<22>2;<24>0;<3>0;<25>20,15;<30>10,30;<17><31>1"},
    {"ZundUnknownFamilyNoTool", kQVR_EmulZund, [] { D().QVR_DEF_FamilyID = kQVR_FamilyRolandPNC1000; P().KVL_PlHeadID = 13; P().KVL_PlTool = kQVR_ToolKnife; P().KVL_PlDrMode = 61; },
     "<10><19>0,1;<24>1;<17>"},
    // Models that want every line terminated still get lone commands bare.
    {"NeedTerminatorKeepsLoneCommandsBare", kQVR_EmulAllenHPGL, [] { custom(); P().KVL_PlNeedT = 1; }, "<10>BJ0;<17><20>;<32>"},
    {"NeedTerminatorEndsEngravingStep", kQVR_EmulZund,
     [] { P().KVL_PlNeedT = 1; P().KVL_PlDrMode = 61; P().KVL_PlEngrave = 1; }, "<10><19>0,1;<24>0;<17><31>1;"},
    // Languages without a set-up.
    {"NoSetupLanguage", kQVR_EmulUnnamed20, [] { custom(); P().KVL_PlChSpeedUp = 1; }, ""},
    {"UnknownEmulation", 17999, [] { custom(); }, ""},
};

// Test names and failure messages show the case by its name.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's run() to one table row for each test, so every row gets a fixture object of
// its own and appears as a separate test.
class PreambleGolden : public PreambleTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(PreambleGolden, WritesExactSetup) {
  // The settings must be in place before run(), which reads them. The emulation is not part of the
  // callback because run() stores it from the row.
  GetParam().settings();
  EXPECT_EQ(run(GetParam().emulation), GetParam().expected);
  // Zero is expected of the rows with an empty text too: a language without a set-up, or the
  // unknown number 17999, is no error.
  EXPECT_EQ(result, 0);
}

// Names each test after its row instead of its index, so that inserting a row does not rename the
// tests behind it.
INSTANTIATE_TEST_SUITE_P(Languages, PreambleGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// Five languages get both speed flags, and the running state must end with the up speed in force.
// That state matters beyond the bytes: it records which velocity the plotter was last given.
TEST_F(PreambleTest, UpVelocityEndsActiveWhenBothAreFlagged) {
  for (int32_t emulation : {kQVR_EmulRolandHPGL, kQVR_EmulAllenHPGL, kQVR_EmulIolineHPGL, kQVR_EmulDilliHPGL, kQVR_EmulMimaki}) {
    upOnly(40);
    P().KVL_PlChSpeedDown = 1;
    P().KVL_PlDownVel = 20;
    // Set again before each run, so that the 0 checked below can only come from the run just made,
    // not from an earlier language.
    QVR_RUN.QVR_G_downVelocityActive = 1;
    run(emulation);
    EXPECT_EQ(QVR_RUN.QVR_G_upVelocityActive, 1) << emulation;
    EXPECT_EQ(QVR_RUN.QVR_G_downVelocityActive, 0) << emulation;
  }
}

// In mode 61 the set-up must leave the velocity state as it found it, even with the up-speed flag
// raised. The state starts with down in force and is checked once after six languages, so a change
// made by one of them shows unless a later one undoes it.
TEST_F(PreambleTest, PlotterOwnSettingsKeepTheVelocityState) {
  P().KVL_PlDrMode = 61;
  P().KVL_PlChSpeedUp = 1;
  QVR_RUN.QVR_G_downVelocityActive = 1;
  for (int32_t emulation : {kQVR_EmulHPGL, kQVR_EmulRolandHPGL, kQVR_EmulGPGL, kQVR_EmulGraphtecHPGL, kQVR_EmulMimaki, kQVR_EmulDilliHPGL}) run(emulation);
  EXPECT_EQ(QVR_RUN.QVR_G_downVelocityActive, 1);
  EXPECT_EQ(QVR_RUN.QVR_G_upVelocityActive, 0);
}

// A set-up also writes to the settings, and later steps of the job read them there. The test runs
// several languages in turn and checks what each leaves behind.
TEST_F(PreambleTest, SettingsChangedByTheSetupStay) {
  P().KVL_PlRelMode = 1;
  run(kQVR_EmulGPGL);
  EXPECT_EQ(P().KVL_PlRelMode, 0) << "GP-GL works in absolute coordinates";

  // Raised again because the GP-GL run has just cleared it; without this the next check would pass
  // whatever the Summa language did.
  P().KVL_PlRelMode = 1;
  run(kQVR_EmulDMPL);
  EXPECT_EQ(P().KVL_PlRelMode, 0) << "the Summa line language works in absolute coordinates";

  // The second Wild form forces axis 2 back to 0. The automatic pen-up follows the offset-angle
  // flag: 1 here, with the flag raised, and 0 after the native run below, with the flag cleared.
  P().KVL_Plotteraxis = 2;
  P().KVL_PlChOffsAngle = 1;
  run(kQVR_EmulWild);
  EXPECT_EQ(P().KVL_Plotteraxis, 0);
  EXPECT_EQ(P().KVL_PlAutoPenup, 1);
  P().KVL_PlChOffsAngle = 0;
  run(kQVR_EmulWildNative);
  EXPECT_EQ(P().KVL_PlAutoPenup, 0);

  // Here run() alone puts the resolution chosen by device and resolution number into the model's
  // defaults, without a prior call to QVR_settlePlotterSetup().
  g->KVL_DeviceID = 20104;
  P().KVL_PlResID = 89;
  run(kQVR_EmulAnagraph);
  EXPECT_DOUBLE_EQ(D().QVR_DEF_PlResX, 236.22);
}

// The GCC plotters get their values within the model's limits, the
// velocities cut down to multiples of 3 cm/s; the job writes nothing back,
// so that what the user set stays as it was.
TEST_F(PreambleTest, GccSendsWithinLimitsAndWritesNothingBack) {
  struct {
    // Cut down to a multiple of 3, 121 becomes 120 and 7.9 becomes 6. The value 2 would be cut to
    // 0 and is sent as 3, the lowest step. Negative, NaN and infinite speeds also end at 3;
    // infinity does not become the maximum.
    double in, sent;
  } const velocities[] = {{121, 120}, {2, 3}, {7.9, 6}, {-5, 3}, {std::numeric_limits<double>::quiet_NaN(), 3},
                          {std::numeric_limits<double>::infinity(), 3}};
  // Everything is set afresh on each pass, so that a value written back during one pass could not
  // hide in the next.
  for (const auto& v : velocities) {
    custom();
    P().KVL_PlChSpeedUp = P().KVL_PlChPressure = P().KVL_PlChAccel = 1;
    P().KVL_PlUpVel = v.in;
    D().QVR_DEF_PlUpVel = {30, 1, 130};
    P().KVL_PlPres = 10;
    // The minimum 30 lies above the setting 10, so <41>30 is expected.
    D().QVR_DEF_PlPres.min = 30;
    P().KVL_PlDownAcc = 2;
    // Acceleration 2 is raised to the minimum 7 and sent in tenths as 0.7.
    D().QVR_DEF_PlDownAcc.min = 7;
    char expected[64];
    // The format %g prints whole speeds without decimals, "120" rather than "120.000000", as the
    // set-up writes them.
    std::snprintf(expected, sizeof expected, "<10><22>0;<28>%g;<41>30;<2>0.7;<17>", v.sent);
    EXPECT_EQ(run(kQVR_EmulGCCHPGL), expected) << v.in;
    // NaN never equals itself, so whether the stored speed is still NaN is checked first, and the
    // plain comparison below is kept for the other values.
    EXPECT_EQ(std::isnan(v.in), std::isnan(P().KVL_PlUpVel));
    if (!std::isnan(v.in)) {
      EXPECT_EQ(P().KVL_PlUpVel, v.in) << "the job changed the user's speed";
    }
    // The stored pressure and acceleration must still be 10 and 2, although 30 and 7 were used for
    // the command.
    EXPECT_EQ(P().KVL_PlPres, 10);
    EXPECT_EQ(P().KVL_PlDownAcc, 2);
  }
}

// The acceleration is held in tenths (the catalogue's 7 to 42) and sent in
// steps of whole units.
TEST_F(PreambleTest, GbcAccelerationAndOffsetTexts) {
  struct {
    // Values are raised to the next multiple of 7 and then divided by ten: 7.1 goes to 14 and is
    // sent as 1.4, while 7 and 21 stay as they are. The result ends at 42: both 35.1 and 50 give
    // 4.2.
    double value;
    const char* line;
  } const accelerations[] = {{5, "<2>0.7;"}, {7, "<2>0.7;"}, {7.1, "<2>1.4;"}, {21, "<2>2.1;"},
                             {35, "<2>3.5;"}, {35.1, "<2>4.2;"}, {50, "<2>4.2;"}};
  for (const auto& a : accelerations) {
    custom();
    P().KVL_PlChAccel = 1;
    P().KVL_PlDownAcc = a.value;
    D().QVR_DEF_PlDownAcc.min = 1;
    EXPECT_EQ(run(kQVR_EmulGBCHPGL), std::string("<10><22>0;") + a.line + "<17>") << a.value;
  }
  // The settings outlast the first loop and custom() clears no flags, so without this line each
  // offset text below would have an acceleration command in front of it.
  P().KVL_PlChAccel = 0;
  struct {
    // Offsets are divided by 100 and keep at least one decimal: 0 gives "0.0" and 100 gives "1.0",
    // while 12.5 keeps all three as "0.125". The value 150 is sent as 1.5 although the model's
    // maximum is set to 100.
    double offset;
    const char* text;
  } const offsets[] = {{18, "0.18"}, {5, "0.05"}, {29, "0.29"}, {12.5, "0.125"}, {0, "0.0"}, {150, "1.5"}, {100, "1.0"}};
  for (const auto& o : offsets) {
    custom();
    P().KVL_PlChToolOffs = 1;
    P().KVL_PlOffs = o.offset;
    D().QVR_DEF_PlOffs.max = 100;
    EXPECT_EQ(run(kQVR_EmulGBCHPGL), std::string("<10><22>0;<42>") + o.text + ";<17>") << o.offset;
  }
}

// Mimaki models take the pressure as a step that depends on the series and, in some series, on the
// device: 200 in series 97 gives 23 on device 20333 but 22 on 20335. Series 99 passes its 77 on
// unchanged.
TEST_F(PreambleTest, MimakiPressureSteps) {
  struct {
    int32_t series, device;
    double pressure, sent;
  } const steps[] = {
      {107, 0, 60, 28},     {100, 0, 50, 16},     {100, 0, 20, 8},      {100, 0, 120, 28},   {97, 20333, 200, 23},
      {97, 20335, 200, 22}, {106, 20335, 120, 19}, {98, 20356, 120, 19}, {98, 20356, 80, 13}, {99, 20300, 77, 77},
      {101, 0, 10, 1},      {103, 0, 60, 3},      {104, 0, 200, 8},     {120, 0, 20, 8},
  };
  for (const auto& s : steps) {
    g->KVL_DeviceSubGroupID = s.series;
    g->KVL_DeviceID = s.device;
    custom();
    P().KVL_PlChPressure = 1;
    P().KVL_PlPres = s.pressure;
    const std::string out = run(kQVR_EmulMimaki);
    char expected[32];
    std::snprintf(expected, sizeof expected, "<41>%g;", s.sent);
    // Only the pressure command is looked for, because the commands around it differ between
    // series, such as the pen selection. The terminator in the searched text keeps step 1 from
    // matching 16 or 19.
    EXPECT_NE(out.find(expected), std::string::npos) << s.series << "/" << s.device << " P=" << s.pressure << ": " << out;
  }
}

// Follows an unusable pressure through languages that treat it differently: Dilli leaves it out,
// and Roland sends it only for listed devices. None of these runs may put a non-number into the
// plot file.
TEST_F(PreambleTest, ValuesFromSettingsAreMadeSafe) {
  custom();
  P().KVL_PlTool = kQVR_ToolKnife;
  P().KVL_PlChPressure = 1;
  P().KVL_PlPres = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(run(kQVR_EmulDilliHPGL), "<10><22>1;<17>") << "Dilli sends no pressure";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(run(kQVR_EmulRolandHPGL), "<10><22>1;<33>1;<17>") << "device not in the pressure list";
  // Moves to a device that does get the pressure command. Without this change the checks below
  // would see no <41> at all and could not show how the number is written.
  g->KVL_DeviceID = 20009;
  EXPECT_EQ(run(kQVR_EmulRolandHPGL), "<10><22>1;<33>1;<41>0;<17>") << "a non-finite value is sent as 0";
  P().KVL_PlPres = 1e20;
  EXPECT_EQ(run(kQVR_EmulRolandHPGL), "<10><22>1;<33>1;<41>4294967295;<17>") << "clamped to what the number can carry";
  // The limit is symmetrical: the sign is kept and the size is held to 4294967295, which is 2^32 -
  // 1.
  P().KVL_PlPres = -1e20;
  EXPECT_EQ(run(kQVR_EmulRolandHPGL), "<10><22>1;<33>1;<41>-4294967295;<17>");
}

// The level is the speed as tenths of the model's maximum, as in GpglDownLevel, where 30 of 100
// gives 3. With no maximum there is nothing to scale by, so speed 50 is sent as level 1 and the
// set-up still succeeds.
TEST_F(PreambleTest, GpglLevelWithoutMaximumIsTheLowest) {
  custom();
  P().KVL_PlChSpeedUp = 1;
  P().KVL_PlUpVel = 50;
  EXPECT_EQ(run(kQVR_EmulGPGL), "<10><22>0;<28>1;<32>");
  EXPECT_EQ(result, 0);
}

// Cancelling must silence the whole range of languages, including those that write something with
// no settings at all, such as DIN with its "G91;". It counts as a normal end: the return value
// checked after the loop is 0, not an error.
TEST_F(PreambleTest, CanceledRunWritesNothing) {
  QVR_RUN.CANCELED = 1;
  custom();
  P().KVL_PlChSpeedUp = 1;
  P().KVL_PlUpVel = 10;
  for (int32_t emulation = kQVR_FirstEmulation; emulation <= kQVR_LastEmulation; ++emulation)
    EXPECT_EQ(run(emulation), "") << emulation;
  EXPECT_EQ(result, 0);
}

// The resolution that the Anagraph choice implies must be known before coordinates are computed,
// so QVR_settlePlotterSetup() has to set it without any set-up being written: 40 becomes 100 here.
TEST_F(PreambleTest, AnagraphResolutionIsSettledBeforeTheJob) {
  g->KVL_DeviceID = 20105;
  P().KVL_PlResID = 88;
  D().QVR_DEF_PlResX = 40;
  P().KVL_PlEmul = kQVR_EmulAnagraph;
  QVR_settlePlotterSetup();
  EXPECT_DOUBLE_EQ(D().QVR_DEF_PlResX, 100);
  P().KVL_PlEmul = kQVR_EmulHPGL;
  // Put back by hand, because the first half has just replaced it with 100. The second half then
  // shows that HP-GL leaves it alone and that the job's units are read from it.
  D().QVR_DEF_PlResX = 40;
  QVR_settlePlotterSetup();
  EXPECT_DOUBLE_EQ(D().QVR_DEF_PlResX, 40) << "other languages keep the model's resolution";
  EXPECT_DOUBLE_EQ(QVR_jobUnitsPerMm(), 40);
}

// The DM/PL unit code sent and the plotter units of the coordinates come from
// the one resolution choice, whichever DM/PL language the model was given.
TEST_F(PreambleTest, DmplUnitCodeAndCoordinatesComeFromOneChoice) {
  const struct {
    // The two numbers choose both the code sent and the units per millimetre, which must describe
    // the same step: 40 is a step of 1 / 40 = 0.025 mm, 39.37 is 0.001 inch, 10 is 0.1 mm, and
    // 7.874 = 39.37 / 5 is 0.005 inch.
    int32_t resID, resUnit;
    const char* code;
    double unitsPerMm;
  } rows[] = {{87, 1, "ECN,", 40}, {87, 3, "EC1,", 39.37}, {88, 2, "ECM,", 10}, {90, 4, "EC5,", 7.874}};
  for (int32_t emulation : {kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}) {
    for (const auto& r : rows) {
      P().KVL_PlEmul = emulation;
      P().KVL_PlResID = r.resID;
      P().KVL_PlResUnit = r.resUnit;
      // Differs from all four expected units, so a job that fell back to the model's resolution
      // would be noticed.
      D().QVR_DEF_PlResX = 100;  // the model's own resolution, no DM/PL unit
      // Must come before the units are read, since the choice is settled here. The set-up is
      // written afterwards and has to name the same unit.
      QVR_settlePlotterSetup();
      EXPECT_DOUBLE_EQ(QVR_jobUnitsPerMm(), r.unitsPerMm) << emulation << " " << r.code;
      EXPECT_DOUBLE_EQ(D().QVR_DEF_PlResX, 100) << "kept for the model's other languages";
      EXPECT_NE(run(emulation).find(r.code), std::string::npos) << emulation << " " << r.code;
    }
  }
}

// No set-up is written in this test, so the axis must already be right after settling, before
// moves are computed. The native form is the counter-example and keeps axis 2.
TEST_F(PreambleTest, TheSecondWildFormWorksOnAxisZeroFromTheJobsStart) {
  for (int32_t emulation : {kQVR_EmulWildHPGL, kQVR_EmulWild, kQVR_EmulWildNative}) {
    P().KVL_PlEmul = emulation;
    // Set on each pass, because settling the previous language may have put it to 0.
    P().KVL_Plotteraxis = 2;
    QVR_settlePlotterSetup();
    EXPECT_EQ(P().KVL_Plotteraxis, emulation == kQVR_EmulWildNative ? 2 : 0) << emulation;
  }
}

TEST_F(PreambleTest, LineThatWouldNotFitIsNotCutShort) {
  // A Zund list whose Z-step text leaves no room for "0,1" and the terminator.
  std::vector<std::string> list = korvSyntheticList();
  // List entries are numbered from 1 and the vector from 0, hence 19 - 1. With "0,1" and the
  // terminator the line would be 252 + 3 + 1 = 256 characters long.
  list[19 - 1] = std::string(252, 'Z');
  // Stops the test if the list is not accepted; otherwise the run would use the earlier list, in
  // which the line fits.
  ASSERT_TRUE(korvLoadStringLists({{QVR_commandList(kQVR_EmulZund), list}}));
  P().KVL_PlDrMode = 61;
  EXPECT_EQ(run(kQVR_EmulZund), "<10>") << "nothing of the line, and nothing after it";
  // Unlike a cancelled run, a line that does not fit is reported as an error, although the <10>
  // written before it stays in the output.
  EXPECT_EQ(result, kBadParameterErr);
}

// Shows that the relative setting is a request the language may overrule. It needs no set-up
// output, so it uses a plain environment instead of the fixture; env must live to the end because
// the globals are used throughout.
TEST(CoordinateModes, RelativeClosingOnlyWhereCoordinatesAreRelative) {
  KorvTestEnv env;
  struct {
    int32_t emulation;
    // Three patterns occur: true and false follows the setting, as HP-GL does; false twice ignores
    // it and stays absolute, as Zund does; true twice is relative even when the setting is off, as
    // DIN is. They agree with the closing commands of the golden rows.
    bool withSetting, without;
  } const modes[] = {
      {kQVR_EmulHPGL, true, false},     {kQVR_EmulRolandHPGL, true, false},         {kQVR_EmulZund, false, false},
      {kQVR_EmulMutoh, true, false},    {kQVR_EmulAristoHPGL, false, false},        {kQVR_EmulDMPL, false, false},
      {kQVR_EmulGPGL, false, false},    {kQVR_EmulLibertyHPGL, false, false},       {kQVR_EmulMimaki, false, false},
      {kQVR_EmulThreeAxis, true, true}, {kQVR_EmulIolineHPGL, false, false},        {kQVR_EmulIolineDMPL, false, false},
      {kQVR_EmulDIN, true, true},       {kQVR_EmulDilliHPGLAbsolute, false, false}, {kQVR_EmulAllenDMPL, true, false},
      {kQVR_EmulGBCHPGL, true, false},
  };
  // Both values of the setting are tried for each language, since one alone could not tell a
  // language that follows it from one that ignores it.
  for (const auto& m : modes) {
    QVR_PLT.KVL_PlEmul = m.emulation;
    QVR_PLT.KVL_PlRelMode = 1;
    EXPECT_EQ(QVR_coordinatesAreRelative(), m.withSetting) << m.emulation;
    QVR_PLT.KVL_PlRelMode = 0;
    EXPECT_EQ(QVR_coordinatesAreRelative(), m.without) << m.emulation;
  }
}

}  // namespace
