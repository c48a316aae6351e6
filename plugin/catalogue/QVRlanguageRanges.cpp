// The table of the ranges plotter languages give their settings.
#include "plugin/catalogue/QVRlanguageRanges.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

namespace {

struct QVRlanguageRangeRow {
  int32_t emulation;
  double customerPlotterStruct::*setting;
  double min, max;
};

// GP-GL sends the acceleration and the force as one pair, "*a,f": an
// acceleration of 1 to 3 and a force of 1 to 31.
const QVRlanguageRangeRow kQVRlanguageRanges[] = {
    {kQVR_EmulGPGL, &customerPlotterStruct::KVL_PlDownAcc, 1, 3},
    {kQVR_EmulGPGL, &customerPlotterStruct::KVL_PlPres, 1, 31},
};

}  // namespace

bool QVR_languageRange(QVRLanguageID emulation, const double* member, double* min, double* max) {
  if (!g || !member) return false;
  for (const QVRlanguageRangeRow& row : kQVRlanguageRanges) {
    if (row.emulation != emulation || member != &(QVR_PLT.*row.setting)) continue;
    *min = row.min;
    *max = row.max;
    return true;
  }
  return false;
}

double QVR_languageValue(const double* member, double value) {
  double min = 0, max = 0;
  if (!g || !QVR_languageRange(QVR_PLT.KVL_PlEmul, member, &min, &max)) return value;
  if (!(value >= min)) return min;  // a value that is no number too
  return value > max ? max : value;
}
