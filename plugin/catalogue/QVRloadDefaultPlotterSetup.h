// The generic defaults of the capability block, written before a maker's
// setup fills in the current model.
#pragma once
#include "platform/sdk/SPTypes.h"

// Writes the generic default into every field of g->QVR_G_defaultSetup except
// the port fields (the port defaults write those first). Run directly before
// QVR_loadPlotterGroupSetup each time the current model changes.
void QVR_loadDefaultPlotterSetup(SPPluginRef plugin);
