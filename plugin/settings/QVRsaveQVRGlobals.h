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
// What settles the model's settings as its next job takes them (the engine's
// QVR_settlePlotterSetup), run before they are saved, so that the saved
// values do not depend on whether a job or the output dialog ran; set by
// whoever wires the floors together. Until one is set, nothing is settled.
void QVR_setSettleBeforeSave(void (*settle)(void));
