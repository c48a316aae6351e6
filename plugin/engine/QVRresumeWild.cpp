// Set-up preamble of the Wild languages: the first form for the native
// language 17011, the second form for 17006 and 17012 (resolution, tool
// option, timing lines, and the panel step of sub-group 161).
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRconstants.h"

namespace {

// Pen waits of the native language are sent in units of 1.25 ms.
const double kQVRwildWaitUnit = 1.25;

// The offset angle decides whether the plotter lifts the tool itself.
double QVRwildAngle(double scale) {
  customerPlotterStruct& p = QVR_PLT;
  p.KVL_PlAutoPenup = p.KVL_PlChOffsAngle ? 1 : 0;
  return p.KVL_PlChOffsAngle ? QVRR_value(p.KVL_PlOffsAng, 0) * scale : -1.0;
}

ASInt32 QVRwildNative(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  QVRR_TRY(QVRemit_entryTerm(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlToolID));
  if (p.KVL_PlDrMode == kQVR_DrModePlotter) return 0;
  if (p.KVL_PlToolID == 1 && p.KVL_PlTangeantial) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOption, 1));
    if (p.KVL_PlChPenWait)
      QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdPenWait, QVRR_value(p.KVL_PlBefDownDel, 0) / kQVRwildWaitUnit,
                            QVRR_value(p.KVL_PlBefUpDel, 0) / kQVRwildWaitUnit, true));
  } else {
    if (p.KVL_PlToolID == 1 && p.KVL_PlTool == kQVR_ToolPen) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOption, 2));
    if (p.KVL_PlToolID == 1 && p.KVL_PlTool == kQVR_ToolKnife) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOption, 3));
    if (p.KVL_PlChAccel) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, p.KVL_PlDownAcc));
  }
  // The velocity pair is (working, travel); with the up velocity alone the
  // travel velocity stands in for both.
  if (p.KVL_PlChSpeedDown) {
    QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel, p.KVL_PlUpVel, true));
    QVRR_downVelocityActive();
  } else if (p.KVL_PlChSpeedUp) {
    QVRR_TRY(QVRR_cmdPair(o, kQVR_CmdDownVelocity, p.KVL_PlUpVel, p.KVL_PlUpVel, true));
    QVRR_upVelocityActive();
  }
  return QVRR_cmdValue(o, kQVR_CmdOffsetAngleWZ, QVRwildAngle(100.0));
}

int QVRwildToolOption() {
  const customerPlotterStruct& p = QVR_PLT;
  if (!QVR_familyIsWild(g->QVR_G_defaultSetup.QVR_DEF_FamilyID)) return p.KVL_PlTangeantial ? 1 : 0;
  if (p.KVL_PlToolID == 1) return (p.KVL_PlHeadID == 1 || p.KVL_PlHeadID == 2) ? 1 : 0;
  if (p.KVL_PlToolID == 2) return p.KVL_PlHeadID == 2 ? 1 : 0;
  return 1;
}

ASInt32 QVRwildSecond(const QVRemitOut& o) {
  customerPlotterStruct& p = QVR_PLT;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  p.KVL_Plotteraxis = 0;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdStep49));
  if (QVR_familyIsWild(g->QVR_G_defaultSetup.QVR_DEF_FamilyID))
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdStep48, p.KVL_PlResX));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlToolID));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOption, QVRwildToolOption()));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngleWZ, QVRwildAngle(1.0)));
  if (p.KVL_PlChAccel)
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, QVRR_value(p.KVL_PlDownAcc, 0) - 4.0));
  if (p.KVL_PlDrMode != kQVR_DrModePlotter) {
    // The plotter keeps the one velocity it is sent, cutting as well as
    // travelling (nothing switches it before a move): the down velocity
    // while it is ticked, else the up velocity.
    if (p.KVL_PlChSpeedDown) {
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
      QVRR_downVelocityActive();
    } else if (p.KVL_PlChSpeedUp) {
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel));
      QVRR_upVelocityActive();
    }
    if (p.KVL_PlChPenWait) {
      const double waits[] = {p.KVL_PlBefDownDel, p.KVL_PlAftDownDel, p.KVL_PlBefUpDel, p.KVL_PlAftUpDel};
      QVRR_TRY(QVRR_timingLine(o, kQVR_CmdPenWait, waits, 4));
    }
    if (p.KVL_PlChPenPulse) {
      const double pulses[] = {p.KVL_PlDownPulLen, p.KVL_PlDownPul, p.KVL_PlDownHold,
                               p.KVL_PlUpPulLen,   p.KVL_PlUpPul,   p.KVL_PlUpHold};
      QVRR_TRY(QVRR_timingLine(o, kQVR_CmdStep50, pulses, 6));
    }
  }
  QVRR_TRY(QVRR_closeMode(o, "PR;"));
  // Sub-group 161 opens its first panel with step 47, the number 1 and the
  // terminator, each written on its own; the number never goes without it.
  if (g->KVL_DeviceSubGroupID == kQVR_SeriesWildTA40 && QVRcommandText(o.plugin, kQVR_CmdPanelStep47)[0]) {
    QVRR_TRY(QVRemit_entry(o, kQVR_CmdPanelStep47));
    QVRR_TRY(QVRemit_number(o, 1));
    QVRR_TRY(QVRemit_terminator(o));
  }
  return 0;
}

}  // namespace

ASInt32 QVR_resumeWild(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulWildNative) return QVRwildNative(o);
  return QVRwildSecond(o);
}
