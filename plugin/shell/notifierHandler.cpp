// Notifiers: registered at start-up in the order of the table; while the
// plug-in changes the document itself the watched ones are off, and every
// notification ends by setting them to the selection notifier's activity.
#include "plugin/shell/notifierHandler.h"

#include "plugin/geometry/QVRloadselection.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRPlotterADMHandler.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/shell/QVRmenuHandler.h"
#include "plugin/core/QVRsuites.h"

namespace {

struct QVR_NotifierRow {
  const char* name;
  const char* type;
  AINotifierHandle QVR_Globals::* handle;
};

// clang-format off
const QVR_NotifierRow kQVR_Notifiers[] = {
  {"KVG Startup Notifier",           "AI Application Started Notifier",   &QVR_Globals::QVR_G_appStartedNotifier},
  {"KVG SelectionChange Notifier",   "AI Art Selection Changed Notifier", &QVR_Globals::QVR_G_selectionNotifier},
  {"KVG PropertiesChange Notifier",  "AI Art Properties Changed Notifier",&QVR_Globals::QVR_G_propertiesNotifier},
  {"KVG Document Closed Notifier",   "AI Document Closed Notifier",       &QVR_Globals::QVR_G_docClosedNotifier},
  {"KVG Document Opened Notifier",   "AI Document Opened Notifier",       &QVR_Globals::QVR_G_docOpenedNotifier},
  {"KVG Document New Notifier",      "AI Document New Notifier",          &QVR_Globals::QVR_G_docNewNotifier},
  {"KVG DocumentChange Notifier",    "AI Document Changed Notifier",      &QVR_Globals::QVR_G_docChangedNotifier},
  {"KVG Layer Set Notifier",         "AI Layer Set Notifier",             &QVR_Globals::QVR_G_layerSetNotifier},
  {"KVG Tool Selected Notifier",     "AI Tool Selected Notifier",         &QVR_Globals::QVR_G_toolSelectedNotifier},
  {"KVG Tool Deselected Notifier",   "AI Tool Deselected Notifier",       &QVR_Globals::QVR_G_toolDeselectedNotifier},
  {"KVG Tool Changed Notifier",      "AI Tool Changed Notifier",          &QVR_Globals::QVR_G_toolChangedNotifier},
};
// clang-format on

void setActive(AINotifierHandle n, ASBoolean active) {
  if (n) sNotify->SetNotifierActive(n, active);
}

// The activity value: whether the selection notifier is active.
ASErr readActivity(ASBoolean* active) {
  if (!g->QVR_G_selectionNotifier) return kBadParameterErr;
  return sNotify->IsNotifierActive(g->QVR_G_selectionNotifier, active);
}

bool fired(const AINotifierMessage* m, AINotifierHandle h) { return h && m->notifier == h; }

void setMenuTextByVisibility(SPPluginRef plugin) {
  QVR_setMenuText(plugin, kQVR_NotifierMenuStrings,
                  QVR_isPaletteVisible() ? kQVR_MenuTextVisible : kQVR_MenuTextHidden);
}

// No document or no selection yet: nothing counted, no bounds.
void resetSelectionState() {
  const QVRDoubleRect zero = {0, 0, 0, 0};
  QVR_RUN.QVR_G_selectedPathCount = 0;
  QVR_PLT.QVR_G_singlePointSelected = 0;
  QVR_OUT.QVR_G_artBounds = zero;
  QVR_OUT.QVR_G_artPathBounds = zero;
  QVR_OUT.QVR_G_selectionBounds = zero;
  QVR_OUT.QVR_G_selectionPathBounds = zero;
  QVR_OUT.QVR_G_selectionStrokeMargins = zero;
  QVR_OUT.QVR_G_halfStrokeWidth = 0;
}

void selectionChanged(SPPluginRef plugin, ADMDialogRef palette, ASBoolean* active) {
  readActivity(active);
  setMenuTextByVisibility(plugin);
  customerPlotterStruct& p = QVR_PLT;
  if (p.QVR_G_skipSelectionChange) {
    // The change that follows a layer-set notification is the host's own.
    p.QVR_G_skipSelectionChange = 0;
    return;
  }
  AILayerHandle layer = nullptr;
  if (!sAILayer || sAILayer->GetCurrentLayer(&layer) != kNoErr || !layer) return;
  QVRcheckisArtsorOpenArts(plugin, nullptr, nullptr, nullptr, 1, 1);
  if (p.QVR_G_singlePointSelected) {
    p.QVR_G_singlePointSelected = 0;
    QVR_update_KorvelixPalette(palette, 0);
    // A lone anchor point counts no path: Send would start a job with
    // nothing to plot.
    QVR_enableSendBySelection(palette);
    return;
  }
  ADMItemRef send = sADMDialog ? sADMDialog->FindItem(palette, kQVR_PLT_Send) : nullptr;
  // Both sections closed: the selection is read for Send alone, greyed or
  // not, so that Send follows every change of the selection.
  if (!send && !p.KVL_PlProjSet && !QVR_tilesOpen(p)) {
    QVR_update_KorvelixPalette(palette, 0);
    return;
  }
  if (QVR_loadSelection(plugin) != kNoErr) {
    QVR_enableSend(palette, false);
    return;
  }
  p.QVR_G_skipSelectionChange = 0;
  QVR_update_KorvelixPalette(palette, 0);
  QVR_enableSendBySelection(palette);
}

}  // namespace

void QVR_setWatchedNotifiers(ASBoolean active) {
  if (!g || !sNotify) return;
  setActive(g->QVR_G_selectionNotifier, active);
  setActive(g->QVR_G_docChangedNotifier, active);
  setActive(g->QVR_G_propertiesNotifier, active);
}

ASErr QVR_addNotifiers(SPInterfaceMessage* message) {
  if (!g || !sNotify || !message) return kBadParameterErr;
  for (const auto& row : kQVR_Notifiers) g->*row.handle = nullptr;
  for (const auto& row : kQVR_Notifiers) {
    AINotifierHandle h = nullptr;
    ASErr err = sNotify->AddNotifier(message->d.self, row.name, row.type, &h);
    if (err != kNoErr) return err;
    g->*row.handle = h;
  }
  return kNoErr;
}

ASErr QVR_goNotifier(AINotifierMessage* message) {
  if (!g || !sNotify || !message) return kNoErr;
  SPPluginRef plugin = message->d.self;
  ASBoolean active = 0;
  readActivity(&active);
  ADMDialogRef palette = g->QVR_G_paletteDialog;
  if (palette) {
    if (fired(message, g->QVR_G_appStartedNotifier)) {
      QVR_setWatchedNotifiers(1);
      setActive(g->QVR_G_layerSetNotifier, 1);
      readActivity(&active);
      QVR_updateAIMenu(plugin);
      resetSelectionState();
      // Until a document is open and its selection read, Send has nothing
      // to plot: greyed, the note says why.
      QVR_enableSendBySelection(palette);
    } else if (fired(message, g->QVR_G_docNewNotifier)) {
      QVR_setWatchedNotifiers(1);
      readActivity(&active);
    } else if (fired(message, g->QVR_G_docOpenedNotifier)) {
      QVR_setWatchedNotifiers(1);
      readActivity(&active);
      setMenuTextByVisibility(plugin);
      resetSelectionState();
      QVR_loadSelection(plugin);
      QVR_enableSendBySelection(palette);
    } else if (fired(message, g->QVR_G_docClosedNotifier)) {
      readActivity(&active);
      QVR_setWatchedNotifiers(0);
    } else if (fired(message, g->QVR_G_docChangedNotifier)) {
      if (readActivity(&active) == kNoErr) QVR_update_KorvelixPalette(palette, 0);
    } else if (fired(message, g->QVR_G_layerSetNotifier)) {
      readActivity(&active);
      QVR_PLT.QVR_G_skipSelectionChange = 1;
    } else if (fired(message, g->QVR_G_selectionNotifier)) {
      selectionChanged(plugin, palette, &active);
    }
    // Properties changed and the tool notifiers: nothing to do.
  }
  QVR_setWatchedNotifiers(active);
  return kNoErr;
}
