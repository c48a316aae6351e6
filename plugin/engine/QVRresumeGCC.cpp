// Set-up preambles of the GCC languages: 17022 (GCC), which hands the GBC
// series to the GBC form, and 17037 (GCC for GBC). Both send the user's
// values within the model's limits: the velocities in multiples of 3 cm/s,
// on which the settings hold them (QVRlanguageValues.h). What is sent is
// what the user set; nothing is written back.
#include <cmath>
#include <cstdio>

#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRlanguageValues.h"

namespace {

// Raised to the minimum when below it (a non-finite value counts as 0).
double QVRatLeast(double v, double minimum) {
  v = QVRR_value(v, 0);
  return v < minimum ? minimum : v;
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
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlToolID));
  if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
    if (p.KVL_PlChSpeedUp)
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdUpVelocity, QVR_languageSent(&p.KVL_PlUpVel, QVRR_value(p.KVL_PlUpVel, 0))));
    else if (p.KVL_PlChSpeedDown)
      QVRR_TRY(
          QVRR_cmdValue(o, kQVR_CmdDownVelocity, QVR_languageSent(&p.KVL_PlDownVel, QVRR_value(p.KVL_PlDownVel, 0))));
    if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, QVRatLeast(p.KVL_PlPres, d.QVR_DEF_PlPres.min)));
    QVRsetupLine line;
    if (p.KVL_PlChAccel && QVRcommandText(o.plugin, kQVR_CmdAcceleration)[0]) {
      QVRRline_begin(line);
      QVRRline_entry(line, o.plugin, kQVR_CmdAcceleration);
      QVRRline_text(line, QVR_gccAccelerationStep(QVRatLeast(p.KVL_PlDownAcc, d.QVR_DEF_PlDownAcc.min)));
      QVRRline_terminate(line, o.plugin);
      QVRR_TRY(QVRRline_write(o, line));
    }
    if (p.KVL_PlChToolOffs && QVRcommandText(o.plugin, kQVR_CmdToolOffset)[0]) {
      char offset[24];
      QVRgccOffsetText(offset, sizeof offset, QVRatLeast(p.KVL_PlOffs, d.QVR_DEF_PlOffs.min));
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
  return QVRgccSetup({plugin, file, fileSpec});
}

ASInt32 QVR_resumeGCC(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  // The GBC series (sub-groups 27 to 35) belong to the GBC form; the GCC
  // form writes the same set-up, so both end in one place.
  return QVR_resumeGCC_4GBC(plugin, file, fileSpec);
}
