// Set-up preamble of the Mutoh HP-GL dialect (17005): a short form for the
// plotter's own settings, the full form otherwise (tool, down velocity,
// acceleration, pressure, blade offset by escape sequence, offset angle).
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"

ASInt32 QVR_resumeMutoh(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  const bool toolDevice = QVR_modelSelectsToolBy33(g->KVL_DeviceID);
  if (p.KVL_PlDrMode == kQVR_DrModePlotter) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdInitialise, -1));
    if (toolDevice) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, p.KVL_PlToolID));
  } else {
    QVRR_TRY(QVRemit_entryTerm(o, kQVR_CmdSecondTool));
    if (toolDevice) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, p.KVL_PlToolID));
    if (p.KVL_PlChSpeedDown) {
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
      QVRR_downVelocityActive();
    }
    // Half the setting (QVRlanguageValues.h).
    if (p.KVL_PlChAccel)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, QVR_languageSent(&p.KVL_PlDownAcc, QVRR_value(p.KVL_PlDownAcc, 0))));
    if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
    if (p.KVL_PlChToolOffs) {
      if (p.KVL_PlOffs == 100 && QVRcommandText(plugin, kQVR_CmdToolOffset)[0]) {
        QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOffset, 1));
      } else {
        // Any other blade offset goes by device control, the setting × 40;
        // so does 100 where the language has no command of its own for it.
        QVRsetupLine line;
        QVRRline_begin(line);
        QVRRline_text(line, "\x1b;@:");
        QVRRline_number(line, QVRR_value(p.KVL_PlOffs, 0) * 40.0, 0);
        QVRRline_terminate(line, plugin);
        QVRR_TRY(QVRRline_write(o, line));
      }
    }
    if (p.KVL_PlChOffsAngle) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, p.KVL_PlOffsAng));
  }
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdEndOfSetup));
  if (QVR_coordinatesAreRelative()) return QVRemit_literal(o, "PU0,0;PR;");
  QVRR_TRY(QVRemit_literal(o, "PU0,0;"));
  return QVRemit_entry(o, kQVR_CmdEndOfSetup);
}
