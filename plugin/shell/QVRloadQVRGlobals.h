// The start-up load sequence of the plug-in and the reset of the plot-run state.
#pragma once
#include "platform/sdk/SPTypes.h"

// Identity strings of the resource file (list kQVR_IdentityStrings).
enum {
  kQVR_IdentityStrings = 16001,
  kQVR_IdentityVersion = 1,
  kQVR_IdentityPrefixHead = 7,
  kQVR_IdentityPrefixTail = 8,
  kQVR_ModelNames = 19999,
  kQVR_BundleMissingAlert = 158,
};

// Fills every settings region of `g`: identity texts and prefixes, the saved
// plotter choice (checked against the catalogue) and unit, the model's
// defaults, capability block and saved settings, the run state; then makes the
// first request to the device-services bundle and, for the serial method,
// lists the serial ports. Tells the user when the bundle is missing. Returns 0.
ASErr QVR_loadGlobals(SPPluginRef plugin);

// Resets the plot-run state (KVLR10_gStuff) to its start values.
void QVR_loadGlobalStuff(SPPluginRef plugin);

// Sets the display unit: KVL_UnitID, points per unit and the two-character
// label. An ID outside the known units gives points and is stored as 0.
void QVR_setDisplayUnit(int32_t unitID);

// A change of plotter model, in its fixed order. First the defaults: port,
// output and generic plotter defaults, the maker's setup of the current
// sub-group and device, the customer port and plotter copies.
void QVR_loadModelDefaults(SPPluginRef plugin);
// Then the model's saved serial, output and plotter settings over them.
void QVR_loadModelPrefs(SPPluginRef plugin);

// The model texts of the current device: name, title "QVR <name>" and the
// per-model preference prefix "QVR <name> <version>".
void QVR_loadModelTexts(SPPluginRef plugin);
