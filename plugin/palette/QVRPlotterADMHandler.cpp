// The palette window: creation, init procedure, window notifications,
// destruction with its saved placement.
#include "plugin/palette/QVRPlotterADMHandler.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRProjectDItem.h"
#include "plugin/palette/QVRRegistrationDItem.h"
#include "plugin/palette/QVRTileDItem.h"
#include "plugin/palette/QVRToolHeadHooks.h"

namespace {

// Runs the palette window from creation to destruction. Creating the dialog runs its init
// procedure, which acquires the plug-in and the suites, restores the saved placement, reads the
// selection and then builds the sections from top to bottom. While the window lives, its notify
// procedure keeps the menu text in step and rereads the selection when the window shows. The
// destroy procedure saves the placement under the same preference keys and gives back what the
// init procedure acquired. The dialog reference in the globals ties these together and is null
// once the window is gone.
const char* const kPaletteName = "QVR Korvelix Plotter Dlog";
const ASInt32 kDefaultDockCode = 7168;

const char* const kDockGroupKey = "DockGroup";
const char* const kDockCodeKey = "DockCode";
const char* const kLocationKey = "Location";
const char* const kSizeKey = "Size";
const char* const kVisibleKey = "Visible";

// Without the notifier suite no type matches, so a notification gets only its default handling.
bool isType(ADMNotifierRef n, const char* type) { return sADMNotifier && sADMNotifier->IsNotifierType(n, type); }

// Does nothing without a menu item or the suites, and leaves the old text when the string cannot
// be read.
void setMenuText(SPPluginRef plugin, int32_t entry) {
  if (!g->QVR_G_menuItem || !sMenu || !sADMBasic) return;
  char text[65];
  if (sADMBasic->GetIndexString(plugin, kQVR_MenuStrings, entry, text, sizeof text) == kNoErr)
    sMenu->SetItemText(g->QVR_G_menuItem, text);
}

void restorePlacement(ADMDialogRef dialog) {
  const char* prefix = g->QVR_G_globalPrefix;
  char group[256] = "";
  ASInt32 code = kDefaultDockCode;
  if (sAIPrefs) {
    sAIPrefs->GetStringPreference(prefix, kDockGroupKey, group, sizeof group);
    sAIPrefs->GetIntegerPreference(prefix, kDockCodeKey, &code);
  }
  sADMDialogGroup->RestoreFloatingDialog(dialog, group, code);
  ASRect bounds;
  sADMDialog->GetBoundsRect(dialog, &bounds);
  sADMDialog->SetText(dialog, g->QVR_G_globalPrefix);
  ASRect screen = {};
  sADMBasic->GetScreenDimensions(&screen);
  const int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  ASRect location;
  // Centres the window at its present size. On a screen 1920 wide, a window 208 wide gets left 960
  // - 104 = 856 and right 1064. This rectangle stands where there is no preference suite to
  // replace it.
  location.left = (ASInt16)(screen.right / 2 - w / 2);
  location.top = (ASInt16)(screen.bottom / 2 - h / 2);
  location.right = (ASInt16)(location.left + w);
  location.bottom = (ASInt16)(location.top + h);
  if (sAIPrefs) sAIPrefs->GetRectPreference(prefix, kLocationKey, &location);
  sADMDialog->SetBoundsRect(dialog, &location);
  ASBoolean visible = 1;
  if (sAIPrefs) sAIPrefs->GetBooleanPreference(prefix, kVisibleKey, &visible);
  sADMDialog->Show(dialog, visible);
  sADMDialog->SetDrawProc(dialog, QVRQVR_KorvelixDialogDrawProc);
  // Installed after Show, so a notification sent during that call does not reach
  // QVRProjDlgNotifyProc, which would update sections that are not built yet.
  sADMDialog->SetNotifyProc(dialog, QVRProjDlgNotifyProc);
}

}  // namespace

ASErr QVR_create_KorvelixDlog(SPInterfaceMessage* message) {
  if (!g || !sADMDialog || !message) return kNoErr;
  g->QVR_Answer.QVR_serviceID = 0;
  QVR_OUT.KVL_OUT_REDLINE = 0;
  // Must be set before the dialog is created: the number fields read it in their init procedures
  // to learn which of them takes the focus.
  QVR_OUT.QVR_G_nextFocusItem = kQVR_PLT_ScaleField1;
  if (!g->QVR_G_paletteDialog) {
    ADMDialogRef d = sADMDialog->Create(message->d.self, kPaletteName, kQVR_PaletteDialogID, kADMFloatingDialogStyle,
                                        QVR_plotterDlgInitProc, nullptr, 0);
    if (d) {
      g->QVR_G_paletteDialog = d;
      // The init procedure may have hidden the window again from its saved visibility; at start-up
      // it is shown regardless.
      sADMDialog->Show(d, 1);
    }
  }
  ADMDialogRef palette = g->QVR_G_paletteDialog;
  if (!palette) return kNoErr;
  QVR_updateAIMenu(message->d.self);
  // A palette that was saved hidden was built while hidden: lay it out now
  // that it shows, so its title rows and sections stand where they belong.
  QVR_update_KorvelixPalette(palette, 1);
  sADMDialog->Size(palette, kQVR_PaletteWidth, QVR_paletteRowsHeight() + 2);
  return kNoErr;
}

ASErr QVR_plotterDlgInitProc(ADMDialogRef dialog) {
  if (!g) return kNoErr;
  SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
  AIAppContextHandle context = nullptr;
  // The pushed context is popped at the end of this procedure. The only earlier return lies before
  // the push, so a return added in between would leave the context pushed.
  if (sAIAppContext) sAIAppContext->PushAppContext(plugin, &context);
  if (sSPAccess) sSPAccess->AcquirePlugin(plugin, &g->QVR_G_pluginAccess);
  // The palette's procedures run outside any message of the host: the
  // suites stay acquired for them until the plug-in shuts down.
  acquireSuites(static_cast<SPBasicSuite*>(const_cast<void*>(g->QVR_G_basicSuite)));
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceFindBundle;
  QVR_pushKorvelix(plugin);
  // Recorded here, while Create is still running, so that code reading the global during the build
  // finds the dialog.
  g->QVR_G_paletteDialog = dialog;
  sADMDialog->SetDestroyProc(dialog, QVRplotterDlgDestroyProc);
  restorePlacement(dialog);
  // The sections are built with the selection as it is: with none read, the
  // copies would be fixed to the grid that fits, and a free grid the user
  // saved would be lost at every start.
  QVR_loadSelection(plugin);

  // The builders stack rows by adding up these heights: the project title starts at the title
  // row's height, and the project body at the sum of both. Old values would shift everything, and
  // the calls below must keep their order.
  for (int32_t& h : g->QVR_G_paletteLayout) h = 0;
  QVR_OUT.QVR_G_paletteEditItem = 0;
  QVR_addPaletteTitle(dialog);
  QVR_addProjectManagerTitle(dialog);
  QVR_addProjectManager(dialog);
  QVR_addTileManagerTitle(dialog);
  QVR_addTileManager(dialog);
  // The model's settings say whether it offers the tool-head section (the
  // catalogue never does; the model's preferences may).
  const customerPlotterStruct& p = QVR_PLT;
  // Looking for the section's title item keeps the section from being added twice.
  if (p.QVR_G_hasToolHeadOrigin && !sADMDialog->FindItem(dialog, kQVR_PLT_ToolHeadTitle)) {
    if (gQVR_ToolHeadHooks.addTitle) gQVR_ToolHeadHooks.addTitle(dialog);
    if (gQVR_ToolHeadHooks.add) gQVR_ToolHeadHooks.add(dialog);
  } else if (!p.QVR_G_hasToolHeadOrigin && sADMDialog->FindItem(dialog, kQVR_PLT_ToolHeadTitle)) {
    if (p.QVR_G_hasRegistration) QVR_hideRegistrationManager(dialog);
    if (gQVR_ToolHeadHooks.hide) gQVR_ToolHeadHooks.hide(dialog);
  }
  if (p.QVR_G_hasRegistration) {
    QVR_addRegistrationManagerTitle(dialog);
    QVR_addRegistrationManager(dialog);
  }
  QVR_update_KorvelixPalette(dialog, 1);
  if (sAIAppContext && context) sAIAppContext->PopAppContext(context);
  return kNoErr;
}

void QVRProjDlgNotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier) {
  if (g) {
    SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
    if (isType(notifier, kADMHideWindowNotifier)) {
      setMenuText(plugin, kQVR_MenuTextHidden);
    } else if (isType(notifier, kADMCloseHitNotifier)) {
      // The destroy procedure clears this reference, so a close that arrives after it leaves the
      // menu alone.
      if (g->QVR_G_paletteDialog) setMenuText(plugin, kQVR_MenuTextHidden);
    } else if (isType(notifier, kADMShowWindowNotifier)) {
      setMenuText(plugin, kQVR_MenuTextVisible);
      const customerPlotterStruct& p = QVR_PLT;
      // With the project or tile section open, the values shown depend on the selection, so the
      // whole palette is updated. With both closed only the Send button needs the selection, and
      // it is read only if that button is visible.
      if (p.KVL_PlProjSet || QVR_tilesOpen(p)) {
        QVR_loadSelection(plugin);
        QVR_update_KorvelixPalette(dialog, 1);
        QVR_enableSendBySelection(dialog);
      } else if (ADMItemRef send = sADMDialog->FindItem(dialog, kQVR_PLT_Send)) {
        if (sADMItem->IsVisible(send)) {
          QVR_loadSelection(plugin);
          QVR_enableSendBySelection(dialog);
        }
      }
    }
  }
  sADMDialog->DefaultNotify(dialog, notifier);
}

void QVRplotterDlgDestroyProc(ADMDialogRef dialog) {
  // An entry never confirmed goes with its field.
  QVR_dropEntry(dialog);
  if (!g) return;
  const char* group = "";
  ASInt32 code = kDefaultDockCode;
  if (sADMDialogGroup) sADMDialogGroup->GetDialogGroupInfo(dialog, &group, &code);
  // Placement and visibility are read first, while the dialog can still answer; the size saved
  // below is derived from these bounds.
  ASRect bounds;
  sADMDialog->GetBoundsRect(dialog, &bounds);
  const ASBoolean visible = sADMDialog->IsVisible(dialog);
  if (sAIPrefs) {
    const char* prefix = g->QVR_G_globalPrefix;
    // The group query may leave a null pointer, which is saved as an empty string.
    sAIPrefs->PutStringPreference(prefix, kDockGroupKey, group ? group : "");
    sAIPrefs->PutIntegerPreference(prefix, kDockCodeKey, code);
    sAIPrefs->PutRectPreference(prefix, kLocationKey, &bounds);
    const ASPoint size = {(ASInt16)(bounds.right - bounds.left), (ASInt16)(bounds.bottom - bounds.top)};
    sAIPrefs->PutPointPreference(prefix, kSizeKey, &size);
    sAIPrefs->PutBooleanPreference(prefix, kVisibleKey, visible);
  }
  // With the reference cleared, QVR_create_KorvelixDlog would build a new palette instead of
  // reusing a destroyed one.
  g->QVR_G_paletteDialog = nullptr;
  // The plug-in access is released while its suite is still held; the suites themselves go last.
  if (sSPAccess && g->QVR_G_pluginAccess) sSPAccess->ReleasePlugin(g->QVR_G_pluginAccess);
  g->QVR_G_pluginAccess = nullptr;
  // The suites the init procedure kept for the palette's procedures.
  releaseSuites(static_cast<SPBasicSuite*>(const_cast<void*>(g->QVR_G_basicSuite)));
}

void QVRQVR_KorvelixDialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer) {
  sADMDialog->DefaultDraw(dialog, drawer);
}
