// The shutdown save of every setting.
#pragma once
#include "platform/sdk/SPTypes.h"

// Writes the global keys under the global prefix, then the current model's
// port settings, chosen USB device, plotter and output settings under its
// per-model prefix. Returns 0.
ASErr saveQVRGlobals(SPPluginRef plugin);
// The current model's settings under its per-model prefix: port settings,
// chosen USB device, plotter and output settings (what shutdown saves of the
// model). Run before a change of model, so that the model finds them again.
void QVR_saveModelPrefs(SPPluginRef plugin);
