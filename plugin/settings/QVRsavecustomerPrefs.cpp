// The customer-record savers: each walks its key table under the model prefix.
#include "plugin/settings/QVRsavecustomerPrefs.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/settings/QVRprefKeys.h"

// Writes the current model's settings by handing key tables to QVR_savePrefKeys under the prefix
// held in g, so a change of model must save before that prefix is replaced; without g nothing is
// written.
void saveCustomerOutputPrefs(SPPluginRef) {
  if (g) QVR_savePrefKeys(g->QVR_G_modelPrefix, kQVR_OutputKeys, kQVR_OutputKeyCount);
}

void saveCustomerPlotterPrefs(SPPluginRef) {
  if (g) QVR_savePrefKeys(g->QVR_G_modelPrefix, kQVR_PlotterKeys, kQVR_PlotterKeyCount);
}

void saveCustomerSerialPrefs(SPPluginRef) {
  if (!g) return;
  QVR_savePrefKeys(g->QVR_G_modelPrefix, kQVR_PortChoiceKeys, kQVR_PortChoiceKeyCount);
  QVR_savePrefKeys(g->QVR_G_modelPrefix, kQVR_SerialKeys, kQVR_SerialKeyCount);
}
