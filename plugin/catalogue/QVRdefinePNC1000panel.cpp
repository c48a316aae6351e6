// Panel sizes of the PNC-1000's twelve formats: the panel of such a job
// follows the chosen sheet or roll, not the model's media size.
#include "plugin/catalogue/QVRdefinePNC1000panel.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

namespace {

// A roll's long side is 1600 mm; kRoll marks it in the table.
constexpr double kRoll = -1;
constexpr double kRollLengthMillimetres = 1600;

struct PanelFormat {
  int32_t format;
  double xpan;  // points
  double ypan;
};

const PanelFormat kFormats[] = {
    {kQVR_Format1,   757.8116, 1138.7012},
    {kQVR_Format2,   756.678, 1105.26},
    {kQVR_Format3,   1023.074, kRoll},
    {kQVR_Format4,   1136.434, kRoll},
    {kQVR_Format5,   1218.62, kRoll},
    {kQVR_Format6,   1331.98, kRoll},
    {kQVR_Format7,   1498.6192, 1138.7012},
    {kQVR_Format8,   1598.376, 1105.26},
    {kQVR_Format9,   kRoll, 994.734},
    {kQVR_Format10,  kRoll, 1136.434},
    {kQVR_Format11,  kRoll, 1218.62},
    {kQVR_Format12,  kRoll, 1331.98},
};

double panelSide(double side) {
  if (side != kRoll) return side;
  double points = kRollLengthMillimetres;
  points *= kQVR_PointsPerMillimetre;
  return points;
}

}  // namespace

void QVRdefinePNC1000panel() {
  customerPlotterStruct& plt = QVR_PLT;
  for (const PanelFormat& f : kFormats) {
    if (f.format != plt.KVL_PlFormat) continue;
    plt.KVL_PlXPAN = panelSide(f.xpan);
    plt.KVL_PlYPAN = panelSide(f.ypan);
    return;
  }
}
