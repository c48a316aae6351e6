// Set-up preambles of the generic HP-GL language (17001), the Dilli
// languages (17033, 17034) and the Odyssey language (17035), whose set-up
// begins with HP-GL device-control instructions for the serial handshake.
#include "plugin/engine/QVRresumeFrame.h"

ASInt32 QVR_resumeHPGL(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  if (QVR_PLT.KVL_PlDrMode == kQVR_DrModeCustom) QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, QVR_PLT.KVL_PlToolID));
  return QVRR_closeMode(o, "PR;", "PA;");
}

ASInt32 QVR_resumeDilli(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  // The pressure flag asks for the initialise although no pressure follows.
  if (custom && (p.KVL_PlChPressure || p.KVL_PlChSpeedDown || p.KVL_PlChSpeedUp))
    QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, QVR_rowToolIndex(p.KVL_PlTool)));
  if (custom) {
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
  }
  return QVRR_closeMode(o, "PR;");
}

namespace {

// Device-control block by serial handshake, read as the serial line reads
// the same setting: 1 is the hardware handshake, any other value XON/XOFF.
const char* const kQVRodysseyHandshake[2][5] = {
    {"\x1b.P1:", "\x1b.@;2:", "\x1b.I256;0;17:", "\x1b.M0;0;10;13:", "\x1b.N10;19:"},
    {"\x1b.P3:", "\x1b.@;3:", "\x1b.I256;0;0:", "\x1b.M:", "\x1b.N:"},
};

}  // namespace

ASInt32 QVR_resumeOdyssey(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  for (const char* literal : kQVRodysseyHandshake[QVR_SER.KVL_SHandshake == 1 ? 1 : 0])
    QVRR_TRY(QVRemit_literal(o, literal));
  QVRR_TRY(QVRemit_entryTerm(o, kQVR_CmdInitialise));
  if (p.KVL_PlDrMode != kQVR_DrModePlotter) {
    if (p.KVL_PlChSpeedDown) {
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
      QVRR_downVelocityActive();
    }
    if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdEndOfSetup));
  QVRR_TRY(QVRemit_literal(o, "PU0,0;"));
  return QVRR_closeMode(o, "PR;");
}
