// The start-up load sequence of the plug-in.
#pragma once
#include "platform/sdk/SPTypes.h"

enum { kQVR_BundleMissingAlert = 158 };

// Fills every settings region of `g`: identity texts and prefixes, the saved
// plotter choice (checked against the catalogue) and unit, the model's
// defaults, capability block and saved settings, the run state; then makes the
// first request to the device-services bundle and, for the serial method,
// lists the serial ports. Tells the user when the bundle is missing. Returns 0.
ASErr QVR_loadGlobals(SPPluginRef plugin);

