// Set-up preamble of the Roland HP-GL dialect (17002): initialise, tool,
// one velocity and, on the models that take it, the pressure.
#include "plugin/engine/QVRresumeFrame.h"

namespace {

const QVRRange kQVRrolandBeep[] = {{20020, 20022}, {20580, 20581}};
const QVRRange kQVRrolandPlain[] = {{20025, 20026}};
const QVRRange kQVRrolandNoVelocity[] = {{20024, 20026}};
const QVRRange kQVRrolandPressure[] = {{20009, 20011}, {20015, 20016}, {20580, 20581},
                                       {20584, 20586}, {20595, 20597}, {20602, 20604},
                                       {20800, 20806}};

}  // namespace

ASInt32 QVR_resumeRoland(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  const int32_t device = g->KVL_DeviceID;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  const bool plain = QVRR_inRanges(device, kQVRrolandPlain, 1);
  if (custom) {
    if (QVRR_inRanges(device, kQVRrolandBeep, 2))
      QVRR_TRY(QVRemit_literal(o, "BP5,1;"));
    else if (plain || p.KVL_PlChPressure || p.KVL_PlChSpeedDown || p.KVL_PlChSpeedUp)
      QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  }
  if (plain) {
    QVRR_TRY(QVRemit_literal(o, "PA0,0;"));
  } else if (device != 20024) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlTool - 20));
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, 1));
  }
  if (custom) {
    if (!QVRR_inRanges(device, kQVRrolandNoVelocity, 1)) {
      QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    }
    if (p.KVL_PlChPressure && QVRR_inRanges(device, kQVRrolandPressure, 7))
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  return QVRR_closeMode(o, "PR;");
}
