// Helpers shared by the catalogue tests.
#include "tests/catalogue/CatalogueTestSupport.h"

// Sets the model only after the group steps have run, so nothing they store in g replaces it.
void choosePlotter(SPPluginRef plugin, int32_t row, int32_t device) {
  g->KVL_DeviceSubGroupID = row;
  QVR_extractPlotterGroup(plugin);
  QVR_definePlotterGroup(plugin);
  g->KVL_DeviceID = device;
  QVR_loadDefaultPlotterSetup(plugin);
  QVR_loadPlotterGroupSetup(plugin);
}
