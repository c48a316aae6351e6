// Set-up preamble of the Zund languages (17003, 17028): tool by family,
// head and tool, tangential control, pressure, speeds and the head timing
// (pen waits, Z delays, vacuum, line type, engraving).
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/catalogue/QVRzundHeads.h"
#include "plugin/core/QVRconstants.h"

ASInt32 QVR_resumeZund(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  if (QVRcommandText(plugin, kQVR_CmdZStep19)[0]) {
    QVRsetupLine line;
    QVRRline_begin(line);
    QVRRline_entry(line, plugin, kQVR_CmdZStep19);
    QVRRline_text(line, "0,1");
    QVRRline_terminate(line, plugin);
    QVRR_TRY(QVRRline_write(o, line));
  }
  const int32_t family = g->QVR_G_defaultSetup.QVR_DEF_FamilyID;
  const int tool = QVR_zundToolNumber(family, p.KVL_PlHeadID, p.KVL_PlTool);
  if (tool != kQVR_ZundNotWritten) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, tool));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOption, QVR_zundTangential(family, p.KVL_PlHeadID, p.KVL_PlTool)));
  if (p.KVL_PlDrMode != kQVR_DrModePlotter) {
    const bool pressureHead = p.KVL_PlHeadID == 5 || p.KVL_PlHeadID == 6;
    if (p.KVL_PlChPressure && pressureHead && p.KVL_PlTool == kQVR_ToolKnife)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
    if (p.KVL_PlChAccel) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, p.KVL_PlDownAcc));
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngleWZ, p.KVL_PlOffsAng));
    if (p.KVL_PlChSpeedDown)
      QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel, p.KVL_PlUpVel, true));
    else if (p.KVL_PlChSpeedUp)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel));
    if (QVR_familyRepeatsPressure(g->QVR_G_defaultSetup.QVR_DEF_FamilyID) && p.KVL_PlChPressure)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
    if (p.KVL_PlChPenWait) {
      const double waits[] = {p.KVL_PlBefDownDel, p.KVL_PlAftDownDel, p.KVL_PlBefUpDel, p.KVL_PlAftUpDel};
      QVRR_TRY(QVRR_timingLine(o, kQVR_CmdPenWait, waits, 4));
    }
    // Port waiting before and after; the Z speeds lowering and lifting.
    if (p.KVL_PlChportSel) QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdZStep25, p.KVL_PlZBefPoDel, p.KVL_PlZAftPoDel, true));
    if (p.KVL_PlVacDelay) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdZStep26, p.KVL_PlZVacDel));
    if (p.KVL_PlChangLTyp) QVRR_TRY(QVRR_literalValue(o, "LT", p.KVL_PlZLTyp));
    if (p.KVL_PlEngrave && p.KVL_PlChZParms)
      QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdZStep30, p.KVL_PlZAxDownVel, p.KVL_PlZAxUpVel, true));
  }
  QVRR_TRY(QVRR_closeMode(o, "PR;"));
  if (p.QVR_G_chSpeedDown2) QVRR_TRY(QVRemit_entry(o, kQVR_CmdPanelToggle));
  // Engraving: entry 31 with 1; the terminator follows only on models that
  // want every line terminated.
  if (p.KVL_PlEngrave) QVRR_TRY(QVRR_cmdValueTerm(o, kQVR_CmdAllenUpVelocity, 1, kQVR_TermNone));
  return 0;
}
