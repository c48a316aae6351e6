// A change of plotter model and the settings that follow the model.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

// Resets the plot-run state (KVLR10_gStuff) to its start values.
void QVR_loadGlobalStuff(SPPluginRef plugin);

// Sets the display unit: KVL_UnitID, points per unit and the two-character
// label. An ID outside the known units gives points and is stored as 0.
void QVR_setDisplayUnit(int32_t unitID);

// A change of plotter model, in its fixed order. First the defaults: port,
// output and generic plotter defaults, the maker's setup of the current
// sub-group and device, the customer port and plotter copies.
void QVR_loadModelDefaults(SPPluginRef plugin);
// Then the model's saved connection method, serial, output and plotter
// settings over them (the availability of USB and serial stays the
// model's); the output method ends as one the model offers.
void QVR_loadModelPrefs(SPPluginRef plugin);

// Settles what the loads settle from the settings they load, for settings
// given over the loaded ones (plotjob --set): the display unit of
// KVL_UnitID, the scale factors, an output method the model offers and
// where the head goes after a panel.
void QVR_settleGivenSettings(SPPluginRef plugin);

// The model texts of the current device: name, title "QVR <name>" and the
// per-model preference prefix "QVR <name> <version>".
void QVR_loadModelTexts(SPPluginRef plugin);
