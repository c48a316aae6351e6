// Set-up preamble of the Roland HP-GL dialect (17002): initialise, tool,
// one velocity and, on the models that take it, the pressure.
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRmodelQuirks.h"

ASInt32 QVR_resumeRoland(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  const int32_t device = g->KVL_DeviceID;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  const bool plain = QVR_modelHasPlainSetup(device);
  if (custom) {
    if (QVR_modelBeepsAtSetup(device))
      QVRR_TRY(QVRemit_literal(o, "BP5,1;"));
    else if (plain || p.KVL_PlChPressure || p.KVL_PlChSpeedDown || p.KVL_PlChSpeedUp)
      QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  }
  if (plain) {
    QVRR_TRY(QVRemit_literal(o, "PA0,0;"));
  } else if (!QVR_modelHasNoToolSelect(device)) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, QVR_rowToolIndex(p.KVL_PlTool)));
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, 1));
  }
  if (custom) {
    if (!QVR_modelHasNoSetupVelocity(device)) {
      QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    }
    if (p.KVL_PlChPressure && QVR_modelTakesSetupPressure(device))
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  return QVRR_closeMode(o, "PR;");
}
