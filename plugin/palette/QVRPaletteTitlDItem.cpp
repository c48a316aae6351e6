// The title row: plotter series (the palette's flyout menu) and model
// popups, the palette title and Send; the unit popup of the project title
// and the unit labels beside the fields. A change of series or model
// switches the whole plotter configuration in g.
#include "plugin/palette/QVRPaletteTitlDItem.h"

#include <cstring>

#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRProjectDItem.h"
#include "plugin/palette/QVRRegistrationDItem.h"
#include "plugin/palette/QVRTileDItem.h"
#include "plugin/palette/QVRToolHeadHooks.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/settings/QVRsaveQVRGlobals.h"

namespace {

const int32_t kQVR_UnitMenu = 18001;
// Room for every line the selection reader may give.
const size_t kSendNoteSize = 1024;

ASErr (*gOutputDialogInit)(ADMDialogRef) = nullptr;

bool userChanged(ADMNotifierRef notifier) {
  return sADMNotifier && sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier);
}

SPPluginRef pluginOf(ADMItemRef item) { return sADMItem->GetPluginRef(item); }

// What a series or model change keeps of the palette: its open sections and
// its row heights.
struct SectionState {
  QVRFlag project, tiles, plotterSetup, toolHead, registration;
  int32_t layout[sizeof(QVR_Globals::QVR_G_paletteLayout) / sizeof(int32_t)];
};

SectionState rememberSections() {
  const customerPlotterStruct& p = QVR_PLT;
  SectionState s = {p.KVL_PlProjSet, QVR_tilesOpen(p), QVR_plotterSetupOpen(p), QVR_toolHeadOriginOpen(p),
                    QVR_registrationOpen(p), {}};
  std::memcpy(s.layout, g->QVR_G_paletteLayout, sizeof s.layout);
  return s;
}

void restoreSections(const SectionState& s) {
  customerPlotterStruct& p = QVR_PLT;
  p.KVL_PlProjSet = s.project;
  QVR_tilesOpen(p) = s.tiles;
  QVR_plotterSetupOpen(p) = s.plotterSetup;
  QVR_toolHeadOriginOpen(p) = s.toolHead;
  QVR_registrationOpen(p) = s.registration;
  std::memcpy(g->QVR_G_paletteLayout, s.layout, sizeof s.layout);
}

void saveGlobalKey(int row) { QVR_savePrefKeys(g->QVR_G_globalPrefix, &kQVR_GlobalKeys[row], 1); }

// The models of the current series as the model popup's entries: position
// and identifier are the index from the series' first device.

void fillModelPopup(ADMItemRef item) {
  ADMListRef list = sADMItem->GetList(item);
  if (!list) return;
  for (ASInt32 n = sADMList->NumberOfEntries(list); n > 0; --n) sADMList->RemoveEntry(list, 0);
  const int32_t first = g->QVR_G_firstDeviceID, last = g->QVR_G_lastDeviceID;
  for (int32_t id = first; id <= last; ++id) {
    char name[255];
    name[0] = 0;
    sADMBasic->GetIndexString(pluginOf(item), kQVR_ModelNames, id - kQVR_FirstDeviceID, name, sizeof name);
    sADMList->InsertEntry(list, id - first, id - first, name);
  }
  const ASInt32 chosen = g->KVL_DeviceID - first;
  sADMList->SelectEntry(list, chosen, 1);
  char text[65];
  sADMList->GetEntryText(list, chosen, text, sizeof text);
  sADMItem->SetText(item, text);
}

// A row of the plotter menu that lists models: a series, not a maker heading.
bool seriesWithModels(QVRSubGroupID subGroup) {
  const int32_t savedSub = g->KVL_DeviceSubGroupID, savedGroup = g->QVR_G_groupID;
  const int32_t savedFirst = g->QVR_G_firstDeviceID, savedLast = g->QVR_G_lastDeviceID;
  const int32_t savedDevice = g->KVL_DeviceID;
  g->KVL_DeviceSubGroupID = subGroup;
  g->KVL_DeviceID = 0;  // no device to fall back on: a heading does not settle
  QVR_extractPlotterGroup(nullptr);
  const bool offered = g->KVL_DeviceSubGroupID == subGroup;
  g->KVL_DeviceSubGroupID = savedSub;
  g->QVR_G_groupID = savedGroup;
  g->QVR_G_firstDeviceID = savedFirst;
  g->QVR_G_lastDeviceID = savedLast;
  g->KVL_DeviceID = savedDevice;
  return offered;
}

void selectAndCheck(ADMListRef list, ASInt32 index) {
  for (ASInt32 k = 0; k < sADMList->NumberOfEntries(list); ++k) sADMEntry6->Check(sADMList->GetEntry(list, k), 0);
  ADMEntryRef entry = sADMList->GetEntry(list, index);
  sADMEntry6->Select(entry, 1);
  sADMEntry6->Check(entry, 1);
}

}  // namespace

void QVR_setOutputDialogInitProc(ASErr (*initProc)(ADMDialogRef)) { gOutputDialogInit = initProc; }

int32_t GetPLTPopupSelection(ADMItemRef item) {
  ADMListRef list = sADMItem->GetList(item);
  ASInt32 index = sADMList->GetActiveEntry(list);
  return index < 0 ? -1 : sADMList->GetEntryID(list, index);
}

// ---- Init procedures ----

ASErr PlotterTitlItemInitProc(ADMItemRef item) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_PlotterTitle);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

ASErr PlotterMenuItemInitProc(ADMItemRef item) {
  QVR_extractPlotterGroup(pluginOf(item));
  QVR_definePlotterGroup(pluginOf(item));
  fillModelPopup(item);
  sADMItem->SetNotifyProc(item, QVR_plotterPopupMenuProc);
  sADMItem->SetTrackProc(item, plotterPopupMenuTrackProc);
  sADMItem->Show(item, 1);
  return kNoErr;
}

ASErr PLT_SendInitProc(ADMItemRef item) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_Send);
  sADMItem->SetNotifyProc(item, QVR_sendButtonUp);
  return kNoErr;
}

ASErr PLT_SendNoteInitProc(ADMItemRef item) {
  sADMItem->SetText(item, "");
  sADMItem->Show(item, 0);
  return kNoErr;
}

ASErr PlotterUnitMenuItemInitProc(ADMItemRef item) {
  sADMItem->SetNotifyProc(item, PLT_unitPopupMenuProc);
  ADMListRef list = sADMItem->GetList(item);
  sADMList->SetMenuID(list, kQVR_UnitMenu);
  sADMList->SelectEntry(list, g->KVL_UnitID, 1);
  set_QVR_Unit(item);
  sADMItem->SetTrackProc(item, unitPopupMenuTrackProc);
  sADMItem->Show(item, 1);
  return kNoErr;
}

ASErr PLT_unitTitlItemInitProc(ADMItemRef item) {
  // The label is a terminated text of two characters at most.
  g->QVR_G_unitLabel[sizeof g->QVR_G_unitLabel - 1] = 0;
  sADMItem->SetText(item, g->QVR_G_unitLabel);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

void QVR_setUpSeriesPopup(ADMDialogRef palette) {
  ADMItemRef item = QVR_paletteItem(palette, kADMMenuItemID);
  if (!item) return;
  ADMListRef list = sADMItem->GetList(item);
  sADMList->SetMenuID(list, kQVR_SeriesMenu);
  // Maker headings (and rows without models) are labels, not choices.
  for (ASInt32 k = 0; k < sADMList->NumberOfEntries(list); ++k)
    sADMList->EnableEntry(list, k, seriesWithModels(sADMList->GetEntryID(list, k)));
  selectAndCheck(list, g->KVL_DeviceSubGroupID);
  sADMItem->SetNotifyProc(item, QVR_dialogPopupMenuProc);
  sADMItem->SetTrackProc(item, QVR_palettePopupMenuTrackProc);
  sADMItem->Show(item, 1);
}

// ---- Track procedures: the host's own tracking ----

ASBoolean QVR_palettePopupMenuTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  sADMItem->GetList(item);
  return sADMItem->DefaultTrack(item, tracker);
}
ASBoolean plotterPopupMenuTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  sADMItem->GetList(item);
  return sADMItem->DefaultTrack(item, tracker);
}
ASBoolean unitPopupMenuTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  sADMItem->GetList(item);
  return sADMItem->DefaultTrack(item, tracker);
}

// ---- Series, model, unit ----

void QVR_dialogPopupMenuProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !userChanged(notifier)) return;
  SPPluginRef plugin = pluginOf(item);
  ADMDialogRef palette = sADMItem->GetDialog(item);
  ADMListRef list = sADMItem->GetList(item);
  const ASInt32 index = sADMList->GetActiveEntry(list);
  const int32_t subGroup = index < 0 ? -1 : sADMList->GetEntryID(list, index);
  if (subGroup == g->KVL_DeviceSubGroupID || !seriesWithModels(subGroup)) {
    // A heading is no series: the current one stays chosen.
    selectAndCheck(list, g->KVL_DeviceSubGroupID);
    QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
    return;
  }
  selectAndCheck(list, index);
  const SectionState sections = rememberSections();
  // The settings of the model left behind stay with it.
  QVR_saveModelPrefs(plugin);

  g->KVL_DeviceSubGroupID = subGroup;
  saveGlobalKey(kQVR_KeySubGroup);
  QVR_extractPlotterGroup(plugin);
  QVR_definePlotterGroup(plugin);
  g->KVL_DeviceID = g->QVR_G_firstDeviceID;
  QVR_loadModelTexts(plugin);
  saveGlobalKey(kQVR_KeyDevice);
  if (ADMItemRef models = QVR_paletteItem(palette, kQVR_PLT_ModelPopup)) fillModelPopup(models);

  QVR_loadModelDefaults(plugin);
  // The model keeps what it had the last time it was chosen.
  QVR_loadModelPrefs(plugin);

  const customerSerialStruct& s = QVR_SER;
  if (s.KVL_SOX_USBREADY == 1 || s.KVL_SOX_SERIALREADY == 1 || s.KVL_SOX_CENTRONICSREADY == 1 ||
      s.KVL_SOX_QVRGO == 1)
    QVR_PRT_runPortDialogUndoneByCancel(plugin);
  QVR_OUT.QVR_G_paletteEditItem = 0;

  restoreSections(sections);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  // The new model's output defaults replaced the bounds of the selection:
  // the selection is still there, so read it again before the palette and
  // the next job use it.
  QVR_loadSelection(plugin);
  QVR_hideProjectManager(palette);
  QVR_hideTileManager(palette);
  if (QVR_PLT.QVR_G_hasToolHeadOrigin && gQVR_ToolHeadHooks.hide) gQVR_ToolHeadHooks.hide(palette);
  QVR_hideRegistrationManager(palette);
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
  // A model whose language cannot plot is still chosen, so that its
  // settings can be seen; the user hears at once why no job will run.
  QVR_tellIfModelCannotPlot(plugin);
}

void QVR_plotterPopupMenuProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !userChanged(notifier)) return;
  SPPluginRef plugin = pluginOf(item);
  ADMListRef list = sADMItem->GetList(item);
  const ASInt32 index = sADMList->GetActiveEntry(list);
  if (index < 0) return;
  const SectionState sections = rememberSections();
  // Everything of the model left behind stays with it, not only its port.
  QVR_saveModelPrefs(plugin);
  g->KVL_DeviceID = sADMList->GetEntryID(list, index) + g->QVR_G_firstDeviceID;
  QVR_loadModelTexts(plugin);
  saveGlobalKey(kQVR_KeyDevice);
  QVR_loadModelDefaults(plugin);
  QVR_loadModelPrefs(plugin);
  QVR_loadGlobalStuff(plugin);
  // The reset cleared the count of selected paths: the selection is still
  // there, so read it again before the palette shows the project.
  QVR_loadSelection(plugin);
  restoreSections(sections);
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
  QVR_tellIfModelCannotPlot(plugin);
}

void set_QVR_Unit(ADMItemRef item) {
  const int32_t unit = GetPLTPopupSelection(item);
  // Another value leaves the unit, its factor and its label as they are.
  if (QVR_isDisplayUnit(unit)) QVR_setDisplayUnit(unit);
  sADMList->SelectEntry(sADMItem->GetList(item), g->KVL_UnitID, 1);
}

void PLT_unitPopupMenuProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !userChanged(notifier)) return;
  set_QVR_Unit(item);
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
}

// ---- Send ----

void QVR_sendButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !userChanged(notifier)) return;
  if (!gOutputDialogInit) return;
  ADMDialogRef palette = sADMItem->GetDialog(item);
  // What the user typed last counts for the job.
  QVR_confirmEntry(palette);
  sADMDialog->Activate(palette, 0);
  sADMDialog->Modal(pluginOf(item), kQVR_GoDialogName, kQVR_GoDialogID, kADMModalDialogStyle, gOutputDialogInit,
                    nullptr, 0);
  sADMDialog->Activate(palette, 1);
}

bool QVR_setPaletteNote(ADMDialogRef palette) {
  ADMItemRef send = QVR_paletteItem(palette, kQVR_PLT_Send);
  ADMItemRef note = QVR_paletteItem(palette, kQVR_PLT_SendNote);
  if (!send || !note) return false;
  char why[kSendNoteSize] = "";
  if (!sADMItem->IsEnabled(send)) QVR_describeUnplottableSelection(why, sizeof why);
  char read[kSendNoteSize];
  if (QVR_describeGreyedRead(read, sizeof read)) {
    if (why[0]) SUsafestrncat(why, "\n", sizeof why);
    SUsafestrncat(why, read, sizeof why);
  }
  sADMItem->SetText(note, why);
  ASRect r;
  sADMItem->GetBounds(note, &r);
  ASPoint best = {};
  if (why[0]) sADMItem->GetBestSize(note, &best);
  r.bottom = (ASInt16)(r.top + best.v);
  sADMItem->SetBounds(note, &r);
  sADMItem->Show(note, why[0] != 0);
  // The sections stand below the title row: they follow its new height.
  return QVR_itemTop(palette, kQVR_PLT_ProjectLine) != QVR_paletteTitleHeight(palette);
}

void QVR_enableSend(ADMDialogRef palette, bool enabled) {
  ADMItemRef send = QVR_paletteItem(palette, kQVR_PLT_Send);
  if (!send) return;
  sADMItem->Enable(send, enabled);
  if (QVR_setPaletteNote(palette))
    QVR_update_KorvelixPalette(palette, 1);
  else
    QVR_redrawPalette(palette);
}

void QVR_enableSendBySelection(ADMDialogRef palette) {
  QVR_enableSend(palette, QVR_RUN.QVR_G_selectedPathCount != 0);
}
