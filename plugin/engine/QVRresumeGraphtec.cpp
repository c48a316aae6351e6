// Set-up preamble of the Graphtec languages: GP-GL (17009: velocities as a
// level of the model's maximum, value pairs, absolute coordinates only, the
// panel toggle) and Graphtec HP-GL (17010, also the Encad series).
#include <cmath>

#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRconstants.h"

namespace {

ASInt32 QVRgpglSettings(const QVRemitOut& o, bool predefined) {
  const customerPlotterStruct& p = QVR_PLT;
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlJobID));
  const double downLevel = QVR_languageSent(&p.KVL_PlDownVel, QVRR_value(p.KVL_PlDownVel, 0));
  if (predefined) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, downLevel));
    QVRR_downVelocityActive();
  } else {
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, QVR_languageSent(&p.KVL_PlUpVel, QVRR_value(p.KVL_PlUpVel, 0)),
                              kQVR_CmdDownVelocity, downLevel));
  }
  // One command carries the acceleration and the force, each within the
  // language's range: either switch sends the pair, and a half whose switch
  // is off goes out as the model's default, not as a value switched off.
  if (predefined || p.KVL_PlChAccel || p.KVL_PlChPressure) {
    const double acceleration = predefined || p.KVL_PlChAccel ? p.KVL_PlDownAcc : d.QVR_DEF_PlDownAcc.value;
    const double force = predefined || p.KVL_PlChPressure ? p.KVL_PlPres : d.QVR_DEF_PlPres.value;
    QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdAcceleration, QVR_languageSent(&p.KVL_PlDownAcc, acceleration),
                          QVR_languageSent(&p.KVL_PlPres, force), false));
  }
  if (predefined || p.KVL_PlChToolOffs)
    QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdToolOffset, p.KVL_PlOffs, QVR_offsetForce(p), false));
  if (predefined || p.KVL_PlChOffsAngle)
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, p.KVL_PlOffsAng));
  return 0;
}

ASInt32 QVRgraphtecGPGL(const QVRemitOut& o) {
  customerPlotterStruct& p = QVR_PLT;
  // GP-GL is written in absolute coordinates only; the setting stays off.
  p.KVL_PlRelMode = 0;
  if (QVR_modelSwitchesInterface(g->KVL_DeviceID)) {
    QVRsetupLine line;
    QVRRline_begin(line);
    // Two commands: each ends with the terminator, as every GP-GL command
    // does.
    QVRRline_text(line, "NP7,76");
    QVRRline_terminate(line, o.plugin);
    QVRRline_text(line, "NP7,75");
    QVRRline_terminate(line, o.plugin);
    QVRR_TRY(QVRRline_write(o, line));
  }
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  switch (p.KVL_PlDrMode) {
    case kQVR_DrModeStoredJob:
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlJobID));
      break;
    case kQVR_DrModePredefined:
      QVRR_TRY(QVRgpglSettings(o, true));
      break;
    case kQVR_DrModeCustom:
      QVRR_TRY(QVRgpglSettings(o, false));
      break;
    default:
      break;
  }
  if (!QVR_isToolHeadJob(g->QVR_G_toolHeadAction)) QVRR_TRY(QVRemit_entry(o, kQVR_CmdClosing));
  if (p.QVR_G_chSpeedDown2) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPanelToggle, 0));
  return 0;
}

ASInt32 QVRgraphtecHPGL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_modelSwitchesInterface(g->KVL_DeviceID))
    QVRR_TRY(QVRemit_literal(o, "\x1b%0B\x03NP4,\x03NP7,70,\x03NP7,76,!ST1;"));
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  const int32_t mode = p.KVL_PlDrMode;
  if (mode == kQVR_DrModePredefined) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, p.KVL_PlJobID));
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    QVRR_downVelocityActive();
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, p.KVL_PlDownAcc));
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  } else if (mode == kQVR_DrModeStoredJob) {
    // The plotter's own job: the custom values, greyed in the dialog, are
    // not sent over it.
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, p.KVL_PlJobID));
  } else if (mode == kQVR_DrModeCustom) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, p.KVL_PlJobID));
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    if (p.KVL_PlChAccel) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, p.KVL_PlDownAcc));
    if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  QVRR_TRY(QVRR_closeMode(o, "PR;", "PA;"));
  QVRR_TRY(QVRemit_entryTerm(o, kQVR_CmdToolUp));
  if (!QVR_isToolHeadJob(g->QVR_G_toolHeadAction)) QVRR_TRY(QVRemit_entry(o, kQVR_CmdClosing));
  return 0;
}

}  // namespace

ASInt32 QVR_resumeGraphtec(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulGPGL) return QVRgraphtecGPGL(o);
  return QVRgraphtecHPGL(o);
}
