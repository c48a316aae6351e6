// The set-up values each plotter language's writers read, and the command
// entry each one goes out with: one table, laid out by language as the
// preambles (QVRresume*), the tool writers (QVRtoolUpDown), the end of
// panel (QVRclosepanel) and the path opening (QVRwritepath) send them. A
// change to what a writer sends belongs in this table too; the set-up
// sections' table test walks every model against it.
#include "plugin/engine/QVRresumeReads.h"

#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRwriteCommand.h"

namespace {

// The Ioline's native block goes out under custom settings, except on the
// models without one.
bool iolineNativeBlock() { return !QVR_modelHasNoNativeBlock(g->KVL_DeviceID); }
// The Zund cuts at its Z depths and speeds only on a model that engraves.
bool engraves() { return QVR_PLT.KVL_PlEngrave != 0; }
// The Liberty sends its tool, offsets and speeds with head 1 only.
bool libertyHead1() { return QVR_PLT.KVL_PlHeadID == 1; }
// The Roland and Dilli panel ends cut the foil off where the model has a
// foil cutter (and not in the Roland's plain panel end).
bool cutsFoilAtPanelEnd() {
  return g->QVR_G_defaultSetup.QVR_DEF_PlFoilCut && !QVR_modelHasPlainSetup(g->KVL_DeviceID);
}
// The Aristomat's feed line carries the cut.
bool feeds() { return QVR_PLT.KVL_PlFeeder != 0; }
// The Roland models that take the pressure in their set-up.
bool setupPressure() { return QVR_modelTakesSetupPressure(g->KVL_DeviceID); }
// The Wild families choose the tangential option by head and tool, and
// their second form sends the step.
bool wildFamily() { return QVR_familyIsWild(g->QVR_G_defaultSetup.QVR_DEF_FamilyID); }
bool tangentialByBox() { return !wildFamily(); }

// Pressure, and the Allen's offsets, go to the knife only; the Summa DM/PL
// offset to a knife that is not tangential.
bool knife() { return QVR_PLT.KVL_PlTool == kQVR_ToolKnife; }
bool dragKnife() { return knife() && !QVR_PLT.KVL_PlTangeantial; }
// The Zund sends the pressure to a knife in a pressure head (5 or 6), and
// on the families that send it again, whatever the tool.
bool zundPressure() {
  const bool pressureHead = QVR_PLT.KVL_PlHeadID == 5 || QVR_PLT.KVL_PlHeadID == 6;
  return (pressureHead && knife()) || QVR_familyRepeatsPressure(g->QVR_G_defaultSetup.QVR_DEF_FamilyID);
}

// Choices that hold a value back: the down speed off, or on; the head going
// home.
bool downSpeedOff() { return !QVR_PLT.KVL_PlChSpeedDown; }
bool downSpeedOn() { return QVR_PLT.KVL_PlChSpeedDown != 0; }
bool goesHome() { return QVR_PLT.KVL_PlHome != 0; }

struct QVRreadRow {
  QVRLanguageID languages[3];  // 0 ends the list; an empty list: every language no row names
  QVR_SetupValue value;
  ASInt32 command;                // entry, or kQVR_SentAsText
  bool (*when)(void) = nullptr;   // null: always
  // While it holds, another choice keeps the value from going out; null:
  // nothing does.
  bool (*waits)(void) = nullptr;
};

const ASInt32 T = kQVR_SentAsText;

// Languages by group, as the rows name them.
#define HPGL kQVR_EmulHPGL
#define ROLAND kQVR_EmulRolandHPGL
#define ZUND kQVR_EmulZund, kQVR_EmulZundVariant
#define ANAGRAPH kQVR_EmulAnagraph
#define MUTOH kQVR_EmulMutoh
#define WILD_SECOND kQVR_EmulWildHPGL, kQVR_EmulWild
#define WILD_ALL kQVR_EmulWildHPGL, kQVR_EmulWild, kQVR_EmulWildNative
#define ARISTO kQVR_EmulAristoHPGL
#define ARISTOMAT kQVR_EmulAristomatDIN
#define LIBERTY kQVR_EmulLibertyHPGL
#define MIMAKI kQVR_EmulMimaki, kQVR_EmulMimaki2, kQVR_EmulMimaki3
#define GCC kQVR_EmulGCCHPGL, kQVR_EmulGBCHPGL
#define IOLINE kQVR_EmulIolineHPGL, kQVR_EmulIolineDMPL
#define DILLI kQVR_EmulDilliHPGL, kQVR_EmulDilliHPGLAbsolute

// Rows of one language and value are tried in order; the first whose
// condition holds gives the command. Values a language has no row for are
// not read by it.
// clang-format off
const QVRreadRow kQVRreads[] = {
  // languages                  value                      command  when
  {{HPGL},                      kQVR_SetupCoordinateMode,  T},

  {{ROLAND},                    kQVR_SetupUpSpeed,         28},
  {{ROLAND},                    kQVR_SetupDownSpeed,       27},
  {{ROLAND},                    kQVR_SetupPressure,        41,      setupPressure},
  {{ROLAND},                    kQVR_SetupCoordinateMode,  T},
  {{ROLAND},                    kQVR_SetupFoilCut,         T,       cutsFoilAtPanelEnd, goesHome},

  {{ZUND},                      kQVR_SetupUpSpeed,         28},
  {{ZUND},                      kQVR_SetupDownSpeed,       27},
  {{ZUND},                      kQVR_SetupPressure,        41,      zundPressure},
  {{ZUND},                      kQVR_SetupAcceleration,    2},
  {{ZUND},                      kQVR_SetupOffsetAngle,     3},
  {{ZUND},                      kQVR_SetupPenWaits,        21},
  {{ZUND},                      kQVR_SetupPortWaits,       25},
  {{ZUND},                      kQVR_SetupVacuumDelay,     26},
  {{ZUND},                      kQVR_SetupLineType,        T},
  {{ZUND},                      kQVR_SetupZSpeeds,         30,      engraves},
  // The depth at every path and the feeder at the panel end: 17003 only.
  {{kQVR_EmulZund},             kQVR_SetupZDepths,         29,      engraves},
  {{kQVR_EmulZund},             kQVR_SetupFeeder,          8},
  {{kQVR_EmulZund},             kQVR_SetupFoilCut,         7},

  {{ANAGRAPH},                  kQVR_SetupUpSpeed,         28},
  {{ANAGRAPH},                  kQVR_SetupDownSpeed,       27},
  {{ANAGRAPH},                  kQVR_SetupPressure,        41},
  {{ANAGRAPH},                  kQVR_SetupToolOffset,      42},
  {{ANAGRAPH},                  kQVR_SetupOffsetAngle,     43},
  {{ANAGRAPH},                  kQVR_SetupCoordinateMode,  T},

  // The up velocity only in front of travel moves (tool writers), which
  // send it while the down velocity is sent too; a blade offset other than
  // 100 by device control.
  {{MUTOH},                     kQVR_SetupUpSpeed,         28,      nullptr,      downSpeedOff},
  {{MUTOH},                     kQVR_SetupDownSpeed,       27},
  {{MUTOH},                     kQVR_SetupAcceleration,    2},
  {{MUTOH},                     kQVR_SetupPressure,        41},
  {{MUTOH},                     kQVR_SetupToolOffset,      T},
  {{MUTOH},                     kQVR_SetupOffsetAngle,     43},
  {{MUTOH},                     kQVR_SetupCoordinateMode,  T},
  {{MUTOH},                     kQVR_SetupFoilCut,         7},

  // The native language sends both velocities as one pair (27); the
  // second form one velocity, which stays in force while it cuts.
  {{WILD_SECOND},               kQVR_SetupUpSpeed,         28,      nullptr,      downSpeedOn},
  {{kQVR_EmulWildNative},       kQVR_SetupUpSpeed,         27},
  {{WILD_ALL},                  kQVR_SetupDownSpeed,       27},
  {{WILD_ALL},                  kQVR_SetupAcceleration,    2},
  {{WILD_ALL},                  kQVR_SetupPenWaits,        21},
  {{WILD_ALL},                  kQVR_SetupOffsetAngle,     3},
  {{WILD_SECOND},               kQVR_SetupPulses,          50},
  // A panel end that does not go home travels to the origin as going home
  // does (no feed is chosen); only the feed commands tell the two apart.
  {{kQVR_EmulWildHPGL},         kQVR_SetupReturnHome,      9},
  {{WILD_SECOND},               kQVR_SetupTangential,      24,      tangentialByBox},
  {{kQVR_EmulWildNative},       kQVR_SetupTangential,      24},
  {{kQVR_EmulWildHPGL},         kQVR_SetupWildMode,        46},
  {{kQVR_EmulWildHPGL},         kQVR_SetupFoilCut,         7},
  {{kQVR_EmulWildNative},       kQVR_SetupFeeder,          34},

  {{ARISTO},                    kQVR_SetupUpSpeed,         28},
  {{ARISTO},                    kQVR_SetupDownSpeed,       27},
  {{ARISTO},                    kQVR_SetupPressure,        41},
  {{ARISTO},                    kQVR_SetupAccelerationOn,  2},
  {{ARISTO},                    kQVR_SetupToolOffset,      42},
  {{ARISTO},                    kQVR_SetupOffsetAngle,     43},
  {{ARISTO},                    kQVR_SetupFeedMode,        9},

  // Letter commands built by the preamble and the end of panel.
  {{ARISTOMAT},                 kQVR_SetupUpSpeed,         T},
  {{ARISTOMAT},                 kQVR_SetupDownSpeed,       T},
  {{ARISTOMAT},                 kQVR_SetupAcceleration,    T},
  {{ARISTOMAT},                 kQVR_SetupPenWaits,        T},
  {{ARISTOMAT},                 kQVR_SetupOffsetAngle,     T},
  {{ARISTOMAT},                 kQVR_SetupFeeder,          T},
  {{ARISTOMAT},                 kQVR_SetupFoilCut,         T,       feeds},

  {{LIBERTY},                   kQVR_SetupUpSpeed,         28},
  {{LIBERTY},                   kQVR_SetupDownSpeed,       27},
  {{LIBERTY},                   kQVR_SetupPressure,        41},
  {{LIBERTY},                   kQVR_SetupToolOffset,      42,      libertyHead1},
  {{LIBERTY},                   kQVR_SetupOffsetAngle,     43,      libertyHead1},
  {{LIBERTY},                   kQVR_SetupVacuumDelay,     26},

  {{MIMAKI},                    kQVR_SetupUpSpeed,         28},
  {{MIMAKI},                    kQVR_SetupDownSpeed,       27},
  {{MIMAKI},                    kQVR_SetupPressure,        41},
  {{MIMAKI},                    kQVR_SetupAcceleration,    2},
  {{MIMAKI},                    kQVR_SetupToolOffset,      42},
  {{MIMAKI},                    kQVR_SetupOffsetAngle,     43},

  {{GCC},                       kQVR_SetupUpSpeed,         28},
  {{GCC},                       kQVR_SetupDownSpeed,       27},
  {{GCC},                       kQVR_SetupPressure,        41},
  {{GCC},                       kQVR_SetupAcceleration,    2},
  {{GCC},                       kQVR_SetupToolOffset,      42},
  {{GCC},                       kQVR_SetupCoordinateMode,  T},

  // 31 is the set-up's up velocity; the tool writers use 28.
  {{kQVR_EmulAllenHPGL},        kQVR_SetupUpSpeed,         31},
  {{kQVR_EmulAllenDMPL},        kQVR_SetupUpSpeed,         28},
  {{kQVR_EmulAllenHPGL, kQVR_EmulAllenDMPL}, kQVR_SetupDownSpeed, 27},
  {{kQVR_EmulAllenHPGL, kQVR_EmulAllenDMPL}, kQVR_SetupPressure,  41, knife},
  {{kQVR_EmulAllenHPGL, kQVR_EmulAllenDMPL}, kQVR_SetupToolOffset, 42, knife},
  {{kQVR_EmulAllenHPGL, kQVR_EmulAllenDMPL}, kQVR_SetupOffsetAngle, 43, knife},
  {{kQVR_EmulAllenHPGL, kQVR_EmulAllenDMPL}, kQVR_SetupCoordinateMode, T},
  {{kQVR_EmulAllenHPGL},        kQVR_SetupGoldenHead,      T},

  {{kQVR_EmulPenPlotter},       kQVR_SetupCoordinateMode,  T},

  // The native block in front of either dialect; the DM/PL dialect sends
  // both velocities with entry 28.
  {{IOLINE},                    kQVR_SetupPenWaits,        T,       iolineNativeBlock},
  {{IOLINE},                    kQVR_SetupAcceleration,    T,       iolineNativeBlock},
  {{IOLINE},                    kQVR_SetupToolOffset,      T,       iolineNativeBlock},
  {{IOLINE},                    kQVR_SetupOffsetAngle,     T,       iolineNativeBlock},
  {{kQVR_EmulIolineDMPL},       kQVR_SetupToolOffset,      42,      knife},
  {{kQVR_EmulIolineDMPL},       kQVR_SetupOffsetAngle,     43,      knife},
  {{IOLINE},                    kQVR_SetupUpSpeed,         28},
  {{kQVR_EmulIolineHPGL},       kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulIolineDMPL},       kQVR_SetupDownSpeed,       28},

  // Both velocities with entry 27.
  {{kQVR_EmulSummaHPGL},        kQVR_SetupUpSpeed,         27},
  {{kQVR_EmulSummaHPGL},        kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulSummaHPGL},        kQVR_SetupPressure,        41,      knife},
  {{kQVR_EmulSummaHPGL},        kQVR_SetupCoordinateMode,  T},
  {{kQVR_EmulSummaHPGL},        kQVR_SetupFoilCut,         T},
  // The preamble keeps DM/PL coordinates absolute; its line names the
  // tangential knife.
  {{kQVR_EmulDMPL},             kQVR_SetupTangential,      T},
  {{kQVR_EmulDMPL},             kQVR_SetupUpSpeed,         28},
  {{kQVR_EmulDMPL},             kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulDMPL},             kQVR_SetupPressure,        41,      knife},
  {{kQVR_EmulDMPL},             kQVR_SetupToolOffset,      42,      dragKnife},
  {{kQVR_EmulDMPL},             kQVR_SetupOffsetAngle,     43},
  // The DM/PL panel end: "c" in its closing line, and the feed of entry 8
  // to the end point; nothing moves the head home.
  {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}, kQVR_SetupFoilCut, T},
  {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}, kQVR_SetupPanelEnd, 8},

  {{DILLI},                     kQVR_SetupUpSpeed,         28},
  {{DILLI},                     kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulDilliHPGL},        kQVR_SetupCoordinateMode,  T},
  {{kQVR_EmulDilliHPGL},        kQVR_SetupFoilCut,         T,       cutsFoilAtPanelEnd, goesHome},

  {{kQVR_EmulOdyssey},          kQVR_SetupUpSpeed,         28,      nullptr,      downSpeedOff},
  {{kQVR_EmulOdyssey},          kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulOdyssey},          kQVR_SetupPressure,        41},
  {{kQVR_EmulOdyssey},          kQVR_SetupCoordinateMode,  T},

  {{kQVR_EmulGencia},           kQVR_SetupUpSpeed,         28},
  {{kQVR_EmulGencia},           kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulGencia},           kQVR_SetupOffsetAngle,     43},

  // GP-GL: the acceleration and the force travel as one pair, and so do
  // the blade offset and its force; coordinates are absolute only.
  {{kQVR_EmulGPGL},             kQVR_SetupUpSpeed,         28},
  {{kQVR_EmulGPGL},             kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulGPGL},             kQVR_SetupAcceleration,    2},
  {{kQVR_EmulGPGL},             kQVR_SetupPressure,        2},
  {{kQVR_EmulGPGL},             kQVR_SetupToolOffset,      42},
  {{kQVR_EmulGPGL},             kQVR_SetupOffsetForce,     42},
  {{kQVR_EmulGPGL},             kQVR_SetupOffsetAngle,     43},
  {{kQVR_EmulGraphtecHPGL},     kQVR_SetupUpSpeed,         28},
  {{kQVR_EmulGraphtecHPGL},     kQVR_SetupDownSpeed,       27},
  {{kQVR_EmulGraphtecHPGL},     kQVR_SetupAcceleration,    2},
  {{kQVR_EmulGraphtecHPGL},     kQVR_SetupPressure,        41},
  {{kQVR_EmulGraphtecHPGL},     kQVR_SetupCoordinateMode,  T},

  // The optical marks go out of the job ticket, in front of the job, on
  // the series that take them; no command list has a command for them.
  {{kQVR_EmulDMPL},             kQVR_SetupMarks,           T,       QVR_jobCarriesMarks},

  // The step the resolution radios scale the coordinates to: the
  // Anagraph's resolution command, the step command of the Wild families'
  // second form, the resolution code of the DM/PL set-up.
  {{ANAGRAPH},                  kQVR_SetupStep,            45},
  {{WILD_SECOND},               kQVR_SetupStep,            48,      wildFamily},
  {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}, kQVR_SetupStep, T},

  // Every other language ends a panel where the head is told to go.
  {{},                          kQVR_SetupPanelEnd,        T},
  {{},                          kQVR_SetupReturnHome,      T},
};
// clang-format on

#undef HPGL
#undef ROLAND
#undef ZUND
#undef ANAGRAPH
#undef MUTOH
#undef WILD_SECOND
#undef WILD_ALL
#undef ARISTO
#undef ARISTOMAT
#undef LIBERTY
#undef MIMAKI
#undef GCC
#undef IOLINE
#undef DILLI

bool speaks(const QVRreadRow& row, QVRLanguageID emulation) {
  if (row.languages[0] == 0) return true;
  for (QVRLanguageID language : row.languages)
    if (language != 0 && language == emulation) return true;
  return false;
}

// The row of the current language that gives `value`; null where none does.
const QVRreadRow* readRow(QVR_SetupValue value) {
  const int32_t emulation = QVR_PLT.KVL_PlEmul;
  for (const QVRreadRow& row : kQVRreads) {
    if (row.value != value || !speaks(row, emulation)) continue;
    if (!row.when || row.when()) return &row;
  }
  return nullptr;
}

// The language carries the value when its own switch is on.
bool carried(SPPluginRef plugin, const QVRreadRow* row) {
  if (!row || !QVR_languageCanPlot(plugin, QVR_PLT.KVL_PlEmul)) return false;
  return row->command == kQVR_SentAsText || QVRcommandText(plugin, row->command)[0] != 0;
}

bool awaits(const QVRreadRow* row) { return row->waits && row->waits(); }

}  // namespace

ASInt32 QVR_setupValueCommand(QVR_SetupValue value) {
  const QVRreadRow* row = readRow(value);
  return row ? row->command : kQVR_NotRead;
}

bool QVR_setupValueSent(SPPluginRef plugin, QVR_SetupValue value) {
  const QVRreadRow* row = readRow(value);
  return carried(plugin, row) && !awaits(row);
}

bool QVR_setupValueAwaitsSwitch(SPPluginRef plugin, QVR_SetupValue value) {
  const QVRreadRow* row = readRow(value);
  return carried(plugin, row) && awaits(row);
}
