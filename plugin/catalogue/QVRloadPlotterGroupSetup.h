// The plotter menu: a row (sub-group) gives the maker group, the device range
// that the model menu offers, and with the device ID the capability block.
#pragma once
#include "platform/sdk/SPTypes.h"

// The start-up choice: the first model of the Summa row 142.
enum { kQVR_DefaultSubGroupID = 142, kQVR_DefaultDeviceID = 20411 };

// Sets g->QVR_G_groupID from g->KVL_DeviceSubGroupID. A sub-group that names no
// row with models (a maker heading, a row outside 0..168, or row 68) is
// replaced by the row of the current device ID, and when that is no model of
// the catalogue either, by the start-up choice (sub-group and device ID).
void QVR_extractPlotterGroup(SPPluginRef plugin);

// Sets g->QVR_G_firstDeviceID and g->QVR_G_lastDeviceID, the device range of
// the current sub-group (settled as by QVR_extractPlotterGroup; the group is
// set to match). Run after QVR_extractPlotterGroup.
void QVR_definePlotterGroup(SPPluginRef plugin);

// Makes sub-group, device ID, group and device range agree: the sub-group is
// settled as above; a device ID outside the sub-group's range moves the
// sub-group to the row that holds the device, and a device ID that is no model
// of the catalogue brings back the start-up choice. Run by
// QVR_loadPlotterGroupSetup; also right after a saved device ID is loaded, so
// that the model's name is taken from a device that stays chosen.
void QVR_settlePlotterChoice(SPPluginRef plugin);

// Settles the choice (QVR_settlePlotterChoice) and runs the setup of the maker
// group, which fills g->QVR_G_defaultSetup over the generic defaults for the
// current sub-group and device ID.
void QVR_loadPlotterGroupSetup(SPPluginRef plugin);

// The maker setups that QVR_loadPlotterGroupSetup runs. Each writes the maker's
// defaults over the block, runs the series loader of the current row (which
// may move the sub-group to the row that holds the device) and adjusts the
// velocities the maker's way.
void QVR_loadAllenSetup(SPPluginRef plugin);
void QVR_loadAnagraphSetup(SPPluginRef plugin);
void QVR_loadAristoSetup(SPPluginRef plugin);
void QVR_loadDilliSetup(SPPluginRef plugin);
void QVR_loadEncadSetup(SPPluginRef plugin);
void QVR_loadGBCSetup(SPPluginRef plugin);
void QVR_loadGCCSetup(SPPluginRef plugin);
void QVR_loadGerberSetup(SPPluginRef plugin);
void QVR_loadOdysseySetup(SPPluginRef plugin);
void QVR_loadGraphtecSetup(SPPluginRef plugin);
void QVR_loadHoustonSetup(SPPluginRef plugin);
void QVR_loadHPGLSetup(SPPluginRef plugin);
void QVR_loadIolineSetup(SPPluginRef plugin);
void QVR_loadMimakiSetup(SPPluginRef plugin);
void QVR_loadMutohSetup(SPPluginRef plugin);
void QVR_loadRolandSetup(SPPluginRef plugin);
void QVR_loadSummaSetup(SPPluginRef plugin);
void QVR_loadWildSetup(SPPluginRef plugin);
void QVR_loadZundSetup(SPPluginRef plugin);
void QVR_loadGenciaSetup(SPPluginRef plugin);
