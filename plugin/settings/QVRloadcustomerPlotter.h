// The customer plotter settings of the current model: copied from the
// capability block, and the model's saved plotter settings loaded over them.
#pragma once
#include "platform/sdk/SPTypes.h"

// Copies the capability block into customerPlotterStruct (sections closed,
// the tool-head manager never offered), derives the panel size in points
// from the media size and axis, and the plotter units per point.
void QVR_loadCustomerPlotterSetup(SPPluginRef plugin);
// The model's saved plotter settings (per-model prefix); an emulation outside
// the known languages keeps the model's own. The output-dialog mode is 15
// after every load.
void QVR_loadCustomerPlotterPrefs(SPPluginRef plugin);
