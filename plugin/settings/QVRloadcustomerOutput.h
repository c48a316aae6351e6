// Factory defaults of the output and project settings, and the load of the
// model's saved output settings over them.
#pragma once
#include "platform/sdk/SPTypes.h"

// Writes the factory defaults of customerOutputStruct; the same record every
// time (no condition, no input).
void QVR_loadDefaultOutputSetup(SPPluginRef plugin);
// The model's saved output settings (per-model prefix), then the scale
// factors they imply; frame and margin widths that were never saved become 0.
void QVR_loadCustomerOutputPrefs(SPPluginRef plugin);
// The scale factors of the scale mode (proportional or not) from the scales
// in percent.
void QVR_settleScaleFactors(void);
