// A change of plotter model, in its fixed order, and the settings that
// follow the model: its texts and preference prefix, the display unit and the
// reset of the plot-run state.
#include "plugin/settings/QVRmodelChange.h"

#include "plugin/catalogue/QVRloadDefaultPlotterSetup.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"
#include "plugin/settings/QVRloadcustomerOutput.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "plugin/settings/QVRloadcustomerSerial.h"

namespace {

struct QVR_DisplayUnit {
  int32_t unitID;
  double pointsPerUnit;
  char label[3];
};
// clang-format off
const QVR_DisplayUnit kQVR_DisplayUnits[] = {
  // unit                points per unit                    label
  {kQVR_UnitPoint,       1.0,                               "pt"},
  {kQVR_UnitInch,        72.0,                              "\" "},
  {kQVR_UnitFoot,        864.22134146,                      "' "},   // not 864
  {kQVR_UnitMillimetre,  kQVR_PointsPerMillimetre,          "mm"},
  {kQVR_UnitCentimetre,  kQVR_PointsPerMillimetre * 10,     "cm"},
  {kQVR_UnitMetre,       kQVR_PointsPerMillimetre * 1000,   "m "},
};
// clang-format on

}  // namespace

void QVR_setDisplayUnit(int32_t unitID) {
  const QVR_DisplayUnit* unit = &kQVR_DisplayUnits[0];
  for (const auto& row : kQVR_DisplayUnits)
    if (row.unitID == unitID) unit = &row;
  g->KVL_UnitID = unit->unitID;
  g->QVR_G_pointsPerUnit = unit->pointsPerUnit;
  SUsafestrncpy(g->QVR_G_unitLabel, unit->label, sizeof g->QVR_G_unitLabel);
}

void QVR_settleGivenSettings(SPPluginRef plugin) {
  QVR_setDisplayUnit(g->KVL_UnitID);
  QVR_settleScaleFactors();
  QVR_settleOutputMethod(plugin);
  QVR_settleGivenSerialPort();
  QVR_settleReturnHome();
}

void QVR_loadModelTexts(SPPluginRef plugin) {
  g->QVR_G_plotterName[0] = 0;
  if (sADMBasic)
    sADMBasic->GetIndexString(plugin, kQVR_ModelNames, g->KVL_DeviceID - kQVR_FirstDeviceID,
                              g->QVR_G_plotterName, sizeof g->QVR_G_plotterName);
  SUsafestrncpy(g->QVR_G_modelPrefix, "QVR ", sizeof g->QVR_G_modelPrefix);
  SUsafestrncat(g->QVR_G_modelPrefix, g->QVR_G_plotterName, sizeof g->QVR_G_modelPrefix);
  SUsafestrncat(g->QVR_G_modelPrefix, " ", sizeof g->QVR_G_modelPrefix);
  SUsafestrncat(g->QVR_G_modelPrefix, g->KVL_Version, sizeof g->QVR_G_modelPrefix);
  SUsafestrncpy(g->QVR_G_plotterTitle, "QVR ", sizeof g->QVR_G_plotterTitle);
  SUsafestrncat(g->QVR_G_plotterTitle, g->QVR_G_plotterName, sizeof g->QVR_G_plotterTitle);
}

void QVR_loadModelDefaults(SPPluginRef plugin) {
  QVR_loadDefaultPortSetup(plugin);
  QVR_loadDefaultOutputSetup(plugin);
  QVR_loadDefaultPlotterSetup(plugin);
  QVR_loadPlotterGroupSetup(plugin);
  QVR_loadCustomerDefaultPortSetup(plugin);
  QVR_loadCustomerPlotterSetup(plugin);
}

void QVR_loadModelPrefs(SPPluginRef plugin) {
  // The connection method saved with the model comes back with its port:
  // the model's saved serial port is the job's only on the serial method.
  QVR_loadSavedPortChoice();
  QVR_loadCustomerSerialPrefs(plugin);
  QVR_loadCustomerOutputPrefs(plugin);
  QVR_loadCustomerPlotterPrefs(plugin);
  // A saved method the model no longer offers is not kept.
  QVR_settleOutputMethod(plugin);
}

void QVR_loadGlobalStuff(SPPluginRef) {
  KVLR10_gStuffStruct& r = QVR_RUN;
  r = KVLR10_gStuffStruct{};
  r.QVR_G_tileNumber = 1;
  r.QVR_G_tileStartFlag = 1;
  r.tileLoopWord = 1;
  r.QVR_G_pathSerial = 1;
  r.tileLoopWord2 = 1;
}

