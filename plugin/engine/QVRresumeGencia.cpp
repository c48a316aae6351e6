// Set-up preamble of the Gencia language (17038, file output only):
// initialise, tool, offset angle and the velocities with one decimal and a
// floor of 1. No end-of-set-up or coordinate-mode command follows.
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/core/QVRconstants.h"

ASInt32 QVR_resumeGencia(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlEmul != kQVR_EmulGencia) return 0;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  if (custom) QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlTool == kQVR_ToolPen ? 2 : 1));
  if (!custom) return 0;
  if (p.KVL_PlChOffsAngle) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, p.KVL_PlOffsAng));
  if (p.KVL_PlChSpeedUp) {
    const double v = QVRR_value(p.KVL_PlUpVel, 1);
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdUpVelocity, v > 1.0 ? v : 1.0, 1));
    QVRR_upVelocityActive();
  }
  if (p.KVL_PlChSpeedDown) {
    // The down velocity belongs to the tool chosen first on its own line.
    if (QVRcommandText(plugin, kQVR_CmdSelect)[0]) {
      QVRsetupLine line;
      QVRRline_begin(line);
      QVRRline_entry(line, plugin, kQVR_CmdSelect);
      QVRRline_text(line, p.KVL_PlTool == kQVR_ToolPen ? "12 " : "11 ");
      QVRR_TRY(QVRRline_write(o, line));
    }
    const double w = QVRR_value(p.KVL_PlDownVel, 1);
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, w > 1.0 ? w : 1.0, 1));
    QVRR_downVelocityActive();
  }
  return 0;
}
