// Set-up preamble of the Mimaki HP-GL dialect (17015 to 17017): initialise,
// pen by series, one velocity, the pressure converted to the series' steps,
// acceleration, blade offset with its delay, and offset angle.
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRmodelQuirks.h"

namespace {

// One piece of a pressure conversion: (P − from) / divisor + add, or the
// constant `add` when the divisor is 0.
struct QVRpressurePiece {
  double from;
  double divisor;
  double add;
};

// A series' conversion: the first piece up to bound1, the second up to
// bound2 (absent when bound2 equals bound1), the third above. Rows are
// tried in order; a row with no series is the fallback, a row with a model
// quirk applies to the models that have it only.
struct QVRpressureRow {
  int32_t series[4];
  QVR_ModelQuirk devices;
  double bound1;
  QVRpressurePiece first;
  double bound2;
  QVRpressurePiece second;
  QVRpressurePiece above;
};

const double kQVRnoBound = 1e300;

const QVRpressureRow kQVRmimakiPressure[] = {
    // series             devices                        bound1       first       bound2       second         above
    {{97, 106},           kQVR_QuirkPressureCappedAt23,  100,         {0, 5, -3}, 150,         {100, 10, 17}, {0, 0, 23}},
    {{97, 106, 102, 105}, kQVR_QuirkNone,                100,         {0, 5, -3}, 150,         {100, 10, 17}, {150, 50, 21}},
    {{kQVR_SeriesMimakiCB, kQVR_SeriesMimakiC2}, kQVR_QuirkPressureTwoPieces,   100,         {0, 5, -3}, 100,         {},            {100, 10, 17}},
    {{kQVR_SeriesMimakiCB, kQVR_SeriesMimakiC2}, kQVR_QuirkNone,                kQVRnoBound, {0, 1, 0},  kQVRnoBound, {},            {}},
    {{101, 103, 104},     kQVR_QuirkNone,                20,          {0, 0, 1},  120,         {20, 20, 1},   {100, 50, 6}},
    {{107},               kQVR_QuirkNone,                20,          {0, 1, 0},  100,         {20, 5, 20},   {100, 10, 36}},
    {{},                  kQVR_QuirkNone,                20,          {0, 2, -2}, 100,         {20, 5, 10},   {100, 10, 26}},
};

double QVRpiece(const QVRpressurePiece& piece, double p) {
  if (piece.divisor == 0) return piece.add;
  return (p - piece.from) / piece.divisor + piece.add;
}

bool QVRrowMatches(const QVRpressureRow& row, QVRSubGroupID series, QVRDeviceID device) {
  bool anySeries = false, seriesHit = false;
  for (int32_t s : row.series) {
    if (s == 0) continue;
    anySeries = true;
    seriesHit = seriesHit || s == series;
  }
  if (anySeries && !seriesHit) return false;
  return QVR_modelHasQuirk(device, row.devices);
}

double QVRmimakiPressure(double p) {
  for (const QVRpressureRow& row : kQVRmimakiPressure) {
    if (!QVRrowMatches(row, g->KVL_DeviceSubGroupID, g->KVL_DeviceID)) continue;
    if (p <= row.bound1) return QVRpiece(row.first, p);
    if (p <= row.bound2) return QVRpiece(row.second, p);
    return QVRpiece(row.above, p);
  }
  return p;
}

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
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, QVRmimakiPressure(QVRR_value(p.KVL_PlPres, 0))));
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
