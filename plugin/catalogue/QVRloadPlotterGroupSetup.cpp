// The plotter menu's maker groups, the way from a menu row to its group and
// device range, and the dispatch to the maker setups.
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRGlobals.h"

void QVR_loadAllenSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_AllenSetup); }
void QVR_loadAnagraphSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_AnagraphSetup); }
void QVR_loadAristoSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_AristoSetup); }
void QVR_loadDilliSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_DilliSetup); }
void QVR_loadGBCSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_GBCSetup); }
void QVR_loadGCCSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_GCCSetup); }
void QVR_loadOdysseySetup(SPPluginRef) { QVR_runMakerSetup(kQVR_OdysseySetup); }
void QVR_loadGraphtecSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_GraphtecSetup); }
void QVR_loadHoustonSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_HoustonSetup); }
void QVR_loadHPGLSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_HPGLSetup); }
void QVR_loadIolineSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_IolineSetup); }
void QVR_loadMimakiSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_MimakiSetup); }
void QVR_loadMutohSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_MutohSetup); }
void QVR_loadRolandSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_RolandSetup); }
void QVR_loadSummaSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_SummaSetup); }
void QVR_loadWildSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_WildSetup); }
void QVR_loadZundSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_ZundSetup); }
void QVR_loadGenciaSetup(SPPluginRef) { QVR_runMakerSetup(kQVR_GenciaSetup); }
// Encad's one row runs on the Graphtec setup, the Gerber cutters on Mutoh's.
void QVR_loadEncadSetup(SPPluginRef plugin) { QVR_loadGraphtecSetup(plugin); }
void QVR_loadGerberSetup(SPPluginRef plugin) { QVR_loadMutohSetup(plugin); }

// Group (heading row), maker, series rows, setup; Gerber's row 55 is Odyssey.
const QVR_MakerGroup kQVR_MakerGroups[] = {
    {0, "Allen", 0, 6, QVR_loadAllenSetup, -1, nullptr},  // no heading row
    {7, "Anagraph", 8, 9, QVR_loadAnagraphSetup, -1, nullptr},
    {10, "Aristo", 11, 21, QVR_loadAristoSetup, -1, nullptr},
    {22, "Dilli", 23, 23, QVR_loadDilliSetup, -1, nullptr},
    {24, "Encad", 25, 25, QVR_loadEncadSetup, -1, nullptr},
    {26, "GBC", 27, 35, QVR_loadGBCSetup, -1, nullptr},
    {36, "GCC", 37, 51, QVR_loadGCCSetup, -1, nullptr},
    {52, "Gerber", 53, 55, QVR_loadGerberSetup, 55, QVR_loadOdysseySetup},
    {56, "Gencia", 57, 57, QVR_loadGenciaSetup, -1, nullptr},
    {58, "Graphtec", 59, 83, QVR_loadGraphtecSetup, -1, nullptr},
    {84, "Houston", 85, 85, QVR_loadHoustonSetup, -1, nullptr},
    {86, "HPGL", 87, 87, QVR_loadHPGLSetup, -1, nullptr},
    {88, "Ioline", 89, 95, QVR_loadIolineSetup, -1, nullptr},
    {96, "Mimaki", 97, 108, QVR_loadMimakiSetup, -1, nullptr},
    {109, "Mutoh", 110, 119, QVR_loadMutohSetup, -1, nullptr},
    {120, "Roland", 121, 137, QVR_loadRolandSetup, -1, nullptr},
    {138, "Summa", 139, 155, QVR_loadSummaSetup, -1, nullptr},
    {156, "Wild", 157, 163, QVR_loadWildSetup, -1, nullptr},
    {164, "Zund", 165, 168, QVR_loadZundSetup, -1, nullptr},
};
const int kQVR_MakerGroupCount = sizeof(kQVR_MakerGroups) / sizeof(kQVR_MakerGroups[0]);

namespace {

// A row that the model menu can list: a series with models.
const QVR_SeriesRow* offeredRow(QVRSubGroupID subGroup) {
  const QVR_SeriesRow* row = QVR_findSeriesRow(subGroup);
  return row && row->firstDevice != 0 ? row : nullptr;
}

const QVR_SeriesRow* startUpChoice() {
  g->KVL_DeviceSubGroupID = kQVR_DefaultSubGroupID;
  g->KVL_DeviceID = kQVR_DefaultDeviceID;
  return offeredRow(kQVR_DefaultSubGroupID);
}

// The row of the current sub-group, mended when the sub-group offers no
// models: the device keeps the series it belongs to, or the start-up choice
// comes back.
const QVR_SeriesRow* settledSubGroup() {
  if (const QVR_SeriesRow* row = offeredRow(g->KVL_DeviceSubGroupID)) return row;
  const QVR_SeriesRow* row = QVR_findDeviceRow(g->KVL_DeviceID);
  if (!row) return startUpChoice();
  g->KVL_DeviceSubGroupID = row->row;
  return row;
}

void storeGroupAndRange(const QVR_SeriesRow& row) {
  g->QVR_G_groupID = row.group;
  g->QVR_G_firstDeviceID = row.firstDevice;
  g->QVR_G_lastDeviceID = row.lastDevice;
}

}  // namespace

void QVR_extractPlotterGroup(SPPluginRef /*plugin*/) {
  g->QVR_G_groupID = settledSubGroup()->group;
}

void QVR_definePlotterGroup(SPPluginRef /*plugin*/) {
  storeGroupAndRange(*settledSubGroup());
}

void QVR_settlePlotterChoice(SPPluginRef /*plugin*/) {
  const QVR_SeriesRow* row = settledSubGroup();
  const int32_t device = g->KVL_DeviceID;
  if (device < row->firstDevice || device > row->lastDevice) {
    row = QVR_findDeviceRow(device);
    if (row) g->KVL_DeviceSubGroupID = row->row;
    else row = startUpChoice();
  }
  storeGroupAndRange(*row);
}

void QVR_loadPlotterGroupSetup(SPPluginRef plugin) {
  QVR_settlePlotterChoice(plugin);
  for (const QVR_MakerGroup& group : kQVR_MakerGroups) {
    if (group.group != g->QVR_G_groupID) continue;
    if (group.exceptRow == g->KVL_DeviceSubGroupID) group.exceptSetup(plugin);
    else group.setup(plugin);
    return;
  }
}
