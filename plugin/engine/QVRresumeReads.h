// What the plot files of each plotter language carry of the values the
// output dialog's set-up sections edit: for every language, the value and
// the command entry that sends it (or the writer's own text), as the
// preambles, the tool writers, the end of panel and the path opening read
// them. A value the language does not read, or reads into a command its
// list leaves empty, never reaches a plotter; the dialog shows its rows
// disabled (QVR_setupValueSent).
#pragma once
#include "platform/sdk/SPTypes.h"

// The values of the set-up sections, each with the switch that sends it.
enum QVR_SetupValue {
  kQVR_SetupUpSpeed,         // KVL_PlChSpeedUp, KVL_PlUpVel
  kQVR_SetupDownSpeed,       // KVL_PlChSpeedDown, KVL_PlDownVel
  kQVR_SetupPressure,        // KVL_PlChPressure, KVL_PlPres
  kQVR_SetupPressureRange,   // KVL_PlChPenPulse, KVL_PlDownPul and KVL_PlUpPul (Ioline)
  kQVR_SetupAcceleration,    // KVL_PlChAccel, KVL_PlDownAcc
  kQVR_SetupAccelerationOn,  // KVL_PlChAccel alone: a level the language chooses
  kQVR_SetupVacuumDelay,     // KVL_PlVacDelay, KVL_PlZVacDel
  kQVR_SetupToolOffset,      // KVL_PlChToolOffs, KVL_PlOffs
  kQVR_SetupOffsetForce,     // KVL_PlBefDownDel under KVL_PlChToolOffs (Graphtec)
  kQVR_SetupOffsetAngle,     // KVL_PlChOffsAngle, KVL_PlOffsAng
  kQVR_SetupCoordinateMode,  // KVL_PlRelMode
  kQVR_SetupGoldenHead,      // KVL_PlGoldenHead
  kQVR_SetupFeedMode,        // KVL_PlChFeedMode
  kQVR_SetupFeeder,          // KVL_PlFeeder
  kQVR_SetupWildMode,        // KVL_PlWildMode
  kQVR_SetupPenWaits,        // KVL_PlChPenWait and the tool delays
  kQVR_SetupPortWaits,       // KVL_PlChportSel, KVL_PlZBefPoDel, KVL_PlZAftPoDel
  kQVR_SetupLineType,        // KVL_PlChangLTyp, KVL_PlZLTyp
  kQVR_SetupPulses,          // KVL_PlChPenPulse and the six pulse values (Wild)
  kQVR_SetupZDepths,         // KVL_PlChZParms, depth, up and down positions, increment
  kQVR_SetupZSpeeds,         // KVL_PlZAxUpVel, KVL_PlZAxDownVel under KVL_PlChZParms
  kQVR_SetupFoilCut,         // KVL_PlDoFoilcut, where the model offers it (KVL_PlFoilCut)
  kQVR_SetupPanelEnd,        // KVL_PlFeeID and KVL_PlHome: where the head goes after a panel
  kQVR_SetupReturnHome,      // KVL_PlHome alone (the families whose session has no feed choice)
  kQVR_SetupTangential,      // KVL_PlTangeantial
  kQVR_SetupMarks,           // KVL_PlUseOPOS and the optical-mark values
  kQVR_SetupStep,            // KVL_PlResID: the step the resolution radios scale the coordinates to
  kQVR_SetupValueCount
};

// The command entry that carries `value` in the current language
// (KVL_PlEmul) for the current model; kQVR_SentAsText when a writer sends
// it with a text of its own; kQVR_NotRead when nothing of the language
// reads it.
enum { kQVR_NotRead = 0, kQVR_SentAsText = -1 };
ASInt32 QVR_setupValueCommand(QVR_SetupValue value);

// True when the current language can plot (QVR_languageCanPlot) and
// carries `value`: read, in a command its list gives a text (or in a text
// of the writer's own), and where the language sends it only while another
// choice allows, that choice made.
bool QVR_setupValueSent(SPPluginRef plugin, QVR_SetupValue value);

// True when the current language would carry `value` but not with another
// choice as it stands: the Mutoh and Odyssey languages send the up speed
// only before travel moves, and only while the down speed is sent too (and
// differs from it); the Wild languages keep one speed, the down speed
// while it is sent; the Roland and Dilli panel ends cut the foil off only
// where the head does not go home.
bool QVR_setupValueAwaitsSwitch(SPPluginRef plugin, QVR_SetupValue value);
