// Set-up preamble of the Summa languages: the one-line DM/PL dialect 17008
// (relative coordinates switched off for good) and the HP-GL dialect 17032.
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/core/QVRconstants.h"

namespace {

ASInt32 QVRsummaDMPL(const QVRemitOut& o) {
  customerPlotterStruct& p = QVR_PLT;
  p.KVL_PlRelMode = 0;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  QVRsetupLine line;
  QVRRline_begin(line);
  QVRRline_entry(line, o.plugin, kQVR_CmdSetupFirst);
  if (custom) QVRRline_dmplVelocity(line, o.plugin, kQVR_CmdUpVelocity, kQVR_CmdDownVelocity);
  QVRRline_text(line, QVRR_dmplResolutionCode());
  QVRRline_text(line, QVRR_dmplAxisCode());
  if (QVRcommandText(o.plugin, kQVR_CmdSelect)[0]) {
    QVRRline_entryValue(line, o.plugin, kQVR_CmdSelect, p.KVL_PlTool == kQVR_ToolKnife ? 1 : 2);
    if (!p.KVL_PlTangeantial) QVRRline_text(line, "+");
    QVRRline_terminate(line, o.plugin);
  }
  QVRRline_entry(line, o.plugin, kQVR_CmdEndOfSetup);
  QVRRline_entry(line, o.plugin, kQVR_CmdClosing);
  QVRR_TRY(QVRRline_write(o, line));
  if (custom) {
    if (p.KVL_PlTool == kQVR_ToolKnife && !p.KVL_PlTangeantial && p.KVL_PlChToolOffs)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOffset, p.KVL_PlOffs));
    if (p.KVL_PlChOffsAngle) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, p.KVL_PlOffsAng));
    if (p.KVL_PlChPressure && p.KVL_PlTool == kQVR_ToolKnife)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  return 0;
}

ASInt32 QVRsummaHPGL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
    QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
    // This dialect takes both velocities with entry 27.
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdDownVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    if (p.KVL_PlChPressure && p.KVL_PlTool == kQVR_ToolKnife)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  return QVRR_homeThenMode(o);
}

}  // namespace

ASInt32 QVR_resumeSumma(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const int32_t emulation = QVR_PLT.KVL_PlEmul;
  if (emulation == kQVR_EmulDMPL || emulation == kQVR_EmulIolineDMPL) return QVRsummaDMPL(o);
  return QVRsummaHPGL(o);
}
