// Set-up preamble of the Ioline languages: a native block of its own (plot
// area, pen waits, acceleration, offset and angle) under custom settings,
// then the HP-GL dialect 17029 or the one-line DM/PL dialect 17030.
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRconstants.h"

namespace {

// Points to thousandths of an inch, with the maker's constants.
double QVRiolineMils(double points) { return QVRR_value(points, 0) / 25.41666 / 2.834 * 1000.0; }

// One native line: the letters, then the values with 3 decimals separated by
// commas, then a carriage return.
ASInt32 QVRiolineNative(const QVRemitOut& o, const char* letters, const double* values, int count) {
  QVRsetupLine line;
  QVRRline_begin(line);
  QVRRline_text(line, letters);
  for (int i = 0; i < count; ++i) {
    if (i > 0) QVRRline_text(line, ",");
    QVRRline_number(line, values[i], 3);
  }
  QVRRline_text(line, "\r");
  return QVRRline_write(o, line);
}

ASInt32 QVRiolineNativeBlock(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  QVRsetupLine line;
  QVRRline_begin(line);
  QVRRline_text(line, "!HTO1\rPT3\rLL0,0\rUR");
  QVRRline_number(line, QVRiolineMils(p.KVL_PlXPAN), 3);
  QVRRline_text(line, ",");
  QVRRline_number(line, QVRiolineMils(p.KVL_PlYPAN), 3);
  QVRRline_text(line, "\rSS100,100\rSR0\r");
  QVRR_TRY(QVRRline_write(o, line));
  if (p.KVL_PlChPenWait) {
    const double waits[] = {p.KVL_PlBefDownDel, p.KVL_PlBefUpDel};
    QVRR_TRY(QVRiolineNative(o, "SD", waits, 2));
  }
  if (p.KVL_PlChAccel) {
    const double lower = p.KVL_PlDownAcc < p.KVL_PlUpAcc ? p.KVL_PlDownAcc : p.KVL_PlUpAcc;
    const double accel[] = {p.KVL_PlUpAcc, lower};
    QVRR_TRY(QVRiolineNative(o, "SA", accel, 2));
  }
  if (p.KVL_PlChToolOffs) QVRR_TRY(QVRiolineNative(o, "KO", &p.KVL_PlOffs, 1));
  if (p.KVL_PlChRes) QVRR_TRY(QVRiolineNative(o, "KV", &p.KVL_PlDownPulLen, 1));
  if (p.KVL_PlChOffsAngle) QVRR_TRY(QVRiolineNative(o, "KA", &p.KVL_PlOffsAng, 1));
  return QVRemit_literal(o, "UD\rPR;@;:\r");
}

ASInt32 QVRiolineHPGL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  if (custom && (p.KVL_PlChSpeedDown || p.KVL_PlChSpeedUp)) QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, QVR_rowToolIndex(p.KVL_PlTool)));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSecondTool, 1));
  if (custom) {
    QVRR_TRY(QVRR_oneVelocity(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
  }
  return QVRR_closeMode(o, "PR;");
}

ASInt32 QVRiolineDMPL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  QVRsetupLine line;
  QVRRline_begin(line);
  QVRRline_entry(line, o.plugin, custom ? kQVR_CmdInitialise : kQVR_CmdSetupFirst);
  QVRRline_text(line, "P");
  QVRRline_number4Write(line, o.plugin, p.KVL_PlToolID, 0);
  QVRRline_terminate(line, o.plugin);
  // Both velocities go with entry 28 in this dialect.
  if (custom) QVRRline_dmplVelocity(line, o.plugin, kQVR_CmdUpVelocity, kQVR_CmdUpVelocity);
  QVRRline_text(line, QVRR_dmplResolutionCode());
  QVRRline_text(line, QVRR_dmplAxisCode());
  QVRR_TRY(QVRRline_write(o, line));
  if (custom && p.KVL_PlTool == kQVR_ToolKnife) QVRR_TRY(QVRR_offsets(o));
  // The "R" (relative) line never fits this dialect: its coordinates are
  // always written absolute.
  QVRR_TRY(QVRR_closeMode(o, "R"));
  QVRR_TRY(QVRemit_entryTerm(o, kQVR_CmdToolUp));
  return QVRemit_entry(o, kQVR_CmdClosing);
}

}  // namespace

ASInt32 QVR_resumeIoline(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  if (QVR_PLT.KVL_PlDrMode == kQVR_DrModeCustom && !QVR_modelHasNoNativeBlock(g->KVL_DeviceID))
    QVRR_TRY(QVRiolineNativeBlock(o));
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulIolineHPGL) return QVRiolineHPGL(o);
  return QVRiolineDMPL(o);
}
