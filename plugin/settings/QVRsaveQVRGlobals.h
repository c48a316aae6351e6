// The shutdown save of every setting.
#pragma once
#include "platform/sdk/SPTypes.h"

// Writes the global keys under the global prefix, then the current model's
// port settings, chosen USB device, plotter and output settings under its
// per-model prefix. Returns 0.
ASErr saveQVRGlobals(SPPluginRef plugin);
