// Set-up preamble of the two Allen languages: the DM/PL language 17036
// (velocities in its own unit, resolution and axis codes, "R" mode line) and
// the HP-GL language 17023 (head line, offsets, pressure scaled to the
// model's maximum).
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/core/QVRconstants.h"

namespace {

// Tool offset and offset angle go to the knife only.
ASInt32 QVRallenKnifeOffsets(const QVRemitOut& o) {
  return QVR_PLT.KVL_PlTool == kQVR_ToolKnife ? QVRR_offsets(o) : 0;
}

ASInt32 QVRallenDMPL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  if (custom) {
    QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
    if (p.KVL_PlChSpeedUp || p.KVL_PlChSpeedDown) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdStep48, 1));
    // Whole inches per second (QVRlanguageValues.h).
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, QVR_languageSent(&p.KVL_PlUpVel, QVRR_value(p.KVL_PlUpVel, 0)),
                              kQVR_CmdDownVelocity,
                              QVR_languageSent(&p.KVL_PlDownVel, QVRR_value(p.KVL_PlDownVel, 0))));
  } else {
    QVRR_TRY(QVRemit_entry(o, kQVR_CmdSetupFirst));
  }
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdStep48));
  QVRR_TRY(QVRemit_literal(o, QVRR_dmplResolutionCode()));
  const bool feedAlongX = p.KVL_Plotteraxis == 0 || p.KVL_Plotteraxis == 2;
  QVRR_TRY(QVRemit_literal(o, feedAlongX ? "EF," : "EH,"));
  QVR_RUN.QVR_G_lineTerminated = 1;
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlTool == kQVR_ToolKnife ? 1 : 2));
  if (custom) {
    QVRR_TRY(QVRallenKnifeOffsets(o));
    if (p.KVL_PlChPressure && p.KVL_PlTool == kQVR_ToolKnife)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  if (QVR_coordinatesAreRelative())
    QVRR_TRY(QVRemit_literalTerm(o, "R"));
  else
    QVRR_TRY(QVRemit_entry(o, kQVR_CmdEndOfSetup));
  QVRR_TRY(QVRemit_entryTerm(o, kQVR_CmdToolUp));
  return QVRemit_entry(o, kQVR_CmdClosing);
}

ASInt32 QVRallenHPGL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
    QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
    QVRR_TRY(QVRemit_literalTerm(o, p.KVL_PlGoldenHead ? "BJ1" : "BJ0"));
    QVRR_TRY(QVRallenKnifeOffsets(o));
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdAllenUpVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    // Hundredths of the maximum with the golden head, else eighths of it.
    if (p.KVL_PlChPressure && p.KVL_PlTool == kQVR_ToolKnife)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, QVR_languageSent(&p.KVL_PlPres, QVRR_value(p.KVL_PlPres, 0))));
  }
  return QVRR_homeThenMode(o);
}

}  // namespace

ASInt32 QVR_resumeAllen(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulAllenDMPL) return QVRallenDMPL(o);
  return QVRallenHPGL(o);
}
