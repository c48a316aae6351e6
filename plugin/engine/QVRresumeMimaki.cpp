// Set-up preamble of the Mimaki HP-GL dialect (17015 to 17017): initialise,
// pen by series, one velocity, the pressure as the series' level
// (QVRlanguageValues.h), acceleration, blade offset with its delay, and
// offset angle.
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"

namespace {

// Pen selection by series: pen 1 or 2 by tool, or the tool ID.
const int32_t kQVRmimakiPenByTool[] = {97, 100, 102, 105, 106, 107, 108};
const int32_t kQVRmimakiPenByID[] = {kQVR_SeriesMimakiCB, kQVR_SeriesMimakiC2, 101, 103};

bool QVRcontains(const int32_t* list, int count, int32_t value) {
  for (int i = 0; i < count; ++i)
    if (list[i] == value) return true;
  return false;
}

}  // namespace

ASInt32 QVR_resumeMimaki(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  const int32_t series = g->KVL_DeviceSubGroupID;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  if (QVRcontains(kQVRmimakiPenByTool, 7, series))
    QVRR_TRY(QVRR_literalValue(o, "SP", p.KVL_PlTool == kQVR_ToolPen ? 1 : 2));
  else if (QVRcontains(kQVRmimakiPenByID, 4, series))
    QVRR_TRY(QVRR_literalValue(o, "SP", p.KVL_PlToolID));
  if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    if (p.KVL_PlChPressure)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, QVR_languageSent(&p.KVL_PlPres, QVRR_value(p.KVL_PlPres, 0))));
    if (p.KVL_PlChAccel) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, p.KVL_PlDownAcc));
    // The offset's delay goes with the offset, never alone.
    if (p.KVL_PlChToolOffs && QVRcommandText(plugin, kQVR_CmdToolOffset)[0]) {
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOffset, p.KVL_PlOffs));
      QVRR_TRY(QVRR_literalValue(o, "ZF", p.KVL_PlBefDownDel));
    }
    if (p.KVL_PlChOffsAngle) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, p.KVL_PlOffsAng));
  }
  return QVRR_closeMode(o, "PR;");
}
