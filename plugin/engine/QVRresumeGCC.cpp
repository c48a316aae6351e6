// Set-up preambles of the GCC languages: 17022 (GCC), which hands the GBC
// series to the GBC form, and 17037 (GCC for GBC). Both first bring the
// user's values into the model's limits, cutting the velocities down to
// multiples of 3, and store them back as the user's settings.
#include <cmath>
#include <cstdio>

#include "plugin/engine/QVRresumeFrame.h"

namespace {

// The value cut to a whole 16-bit number, then down to a multiple of 3.
double QVRmultipleOf3(double v) {
  v = QVRR_value(v, 0);
  if (v > 32767.0) v = 32767.0;
  if (v < -32768.0) v = -32768.0;
  const int whole = (int)(int16_t)v;
  return 3.0 * (whole / 3);
}

// Raised to the minimum when below it (a non-finite value counts as 0).
double QVRatLeast(double v, double minimum) {
  v = QVRR_value(v, 0);
  return v < minimum ? minimum : v;
}

// The limits both GCC forms apply on every panel, whatever is sent.
void QVRgccLimits() {
  customerPlotterStruct& p = QVR_PLT;
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  p.KVL_PlUpVel = QVRR_value(p.KVL_PlUpVel, 0) < d.QVR_DEF_PlUpVel.min ? d.QVR_DEF_PlUpVel.min
                                                                       : QVRmultipleOf3(p.KVL_PlUpVel);
  p.KVL_PlDownVel = QVRR_value(p.KVL_PlDownVel, 0) < d.QVR_DEF_PlDownVel.min
                        ? d.QVR_DEF_PlDownVel.min
                        : QVRmultipleOf3(p.KVL_PlDownVel);
  p.KVL_PlPres = QVRatLeast(p.KVL_PlPres, d.QVR_DEF_PlPres.min);
  p.KVL_PlDownAcc = QVRatLeast(p.KVL_PlDownAcc, d.QVR_DEF_PlDownAcc.min);
  p.KVL_PlOffs = QVRatLeast(p.KVL_PlOffs, d.QVR_DEF_PlOffs.min);
}

// The settings hold the acceleration in tenths (7 to 42), as the plotters
// and the dialog state it; the steps are in whole units.
const double kQVRgccAccelTenths = 10.0;

// Acceleration steps; each bound belongs to the lower step.
struct QVRaccelStep {
  double upTo;
  const char* text;
};
const QVRaccelStep kQVRgccAccelSteps[] = {
    {0.7, "0.7"}, {1.4, "1.4"}, {2.1, "2.1"}, {2.8, "2.8"}, {3.5, "3.5"},
};
const char* const kQVRgccAccelTop = "4.2";

// The blade offset in millimetres: the setting counts hundredths of a
// millimetre (18 is 0.18, 5 is 0.05); the model's maximum is "1.0".
void QVRgccOffsetText(char* out, size_t size, double offset) {
  if (offset == g->QVR_G_defaultSetup.QVR_DEF_PlOffs.max) {
    std::snprintf(out, size, "1.0");
    return;
  }
  double thousandths = QVRR_value(offset, 0) * 10.0;
  if (thousandths < 0.0) thousandths = 0.0;
  const unsigned long t = (unsigned long)thousandths;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, "%03u", (unsigned)(t % 1000));
  int n = 3;
  while (n > 1 && fraction[n - 1] == '0') --n;
  fraction[n] = 0;
  // A text that does not fit is not sent cut short.
  if (std::snprintf(out, size, "%lu.%s", t / 1000, fraction) >= (int)size) out[0] = 0;
}

ASInt32 QVRgccSetup(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlToolID));
  if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
    if (p.KVL_PlChSpeedUp)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdUpVelocity, QVRmultipleOf3(p.KVL_PlUpVel)));
    else if (p.KVL_PlChSpeedDown)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, QVRmultipleOf3(p.KVL_PlDownVel)));
    if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
    QVRsetupLine line;
    if (p.KVL_PlChAccel && QVRcommandText(o.plugin, kQVR_CmdAcceleration)[0]) {
      QVRRline_begin(line);
      QVRRline_entry(line, o.plugin, kQVR_CmdAcceleration);
      QVRRline_text(line, QVR_gccAccelerationStep(p.KVL_PlDownAcc));
      QVRRline_terminate(line, o.plugin);
      QVRR_TRY(QVRRline_write(o, line));
    }
    if (p.KVL_PlChToolOffs && QVRcommandText(o.plugin, kQVR_CmdToolOffset)[0]) {
      char offset[24];
      QVRgccOffsetText(offset, sizeof offset, p.KVL_PlOffs);
      QVRRline_begin(line);
      QVRRline_entry(line, o.plugin, kQVR_CmdToolOffset);
      QVRRline_text(line, offset);
      QVRRline_terminate(line, o.plugin);
      QVRR_TRY(QVRRline_write(o, line));
    }
  }
  return QVRR_closeMode(o, "PR;");
}

}  // namespace

const char* QVR_gccAccelerationStep(double tenths) {
  const double acceleration = tenths / kQVRgccAccelTenths;
  for (const QVRaccelStep& s : kQVRgccAccelSteps)
    if (acceleration <= s.upTo) return s.text;
  return kQVRgccAccelTop;
}

ASInt32 QVR_resumeGCC_4GBC(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  QVRgccLimits();
  return QVRgccSetup(o);
}

ASInt32 QVR_resumeGCC(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  // The GBC series (sub-groups 27 to 35) belong to the GBC form; the GCC
  // form applies the same limits and writes the same set-up, so both end in
  // one place.
  return QVR_resumeGCC_4GBC(plugin, file, fileSpec);
}
