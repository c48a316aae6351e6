// The menu item: created at start-up, chosen by the user to show or hide the
// palette; its text says what choosing it will do.
#include "plugin/shell/QVRmenuHandler.h"

#include "plugin/geometry/QVRloadselection.h"
#include "plugin/palette/QVRPlotterADMHandler.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"

namespace {

// Adds a menu item at start-up and switches the palette between shown and hidden when the item is
// chosen. The item's handle and the palette live in g: QVR_addKorvelixMenu stores the handle, and
// QVR_goMenuItem and QVR_setMenuText do nothing while it is null. The menu handler and the
// notifier code both ask QVR_isPaletteVisible for the palette's state, so no separate flag has to
// be kept in step.
const char* const kQVR_MenuGroup = "Korvelix menu";
const char* const kQVR_HostMenuGroup = "Tool Palettes";
const char* const kQVR_MenuItemName = "Korvelix Menu Item";
const ASInt32 kQVR_MenuGroupOption = 1;
const size_t kQVR_MenuTextSize = 65;  // menu texts: 64 characters

// Taking the array by reference keeps sizeof text at 65; with a plain pointer the limit passed on
// would be the pointer's size.
ASErr readMenuText(SPPluginRef plugin, ASInt32 listID, ASInt32 index, char (&text)[kQVR_MenuTextSize]) {
  text[0] = 0;
  if (!sADMBasic) return kBadParameterErr;
  return sADMBasic->GetIndexString(plugin, listID, index, text, sizeof text);
}

}  // namespace

bool QVR_isPaletteVisible() {
  if (!g || !g->QVR_G_paletteDialog || !sADMDialogGroup) return false;
  const char* group = nullptr;
  ASInt32 code = 0;
  // A failed query counts as hidden, so choosing the item then calls Show with 1.
  if (sADMDialogGroup->GetDialogGroupInfo(g->QVR_G_paletteDialog, &group, &code) != kNoErr) return false;
  return sADMDialogGroup->IsDockVisible(code) || sADMDialogGroup->IsDialogVisibleAt(code);
}

ASErr QVR_setMenuText(SPPluginRef plugin, ASInt32 listID, ASInt32 index) {
  if (!g || !g->QVR_G_menuItem || !sMenu) return kNoErr;
  char text[kQVR_MenuTextSize];
  ASErr err = readMenuText(plugin, listID, index, text);
  if (err != kNoErr) return err;
  return sMenu->SetItemText(g->QVR_G_menuItem, text);
}

ASErr QVR_addKorvelixMenu(SPInterfaceMessage* message) {
  if (!g || !sMenu || !message) return kBadParameterErr;
  g->QVR_G_menuItem = nullptr;
  AIMenuGroup group = nullptr;
  ASErr err = sMenu->AddMenuGroup(kQVR_MenuGroup, kQVR_MenuGroupOption, kQVR_HostMenuGroup, &group);
  // The group handle decides, not err alone: a null group with a success code still returns an
  // error, which makes StartupPlugin skip QVR_addNotifiers.
  if (!group) return err != kNoErr ? err : kBadParameterErr;

  char text[kQVR_MenuTextSize];
  readMenuText(message->d.self, kQVR_MenuStrings, kQVR_MenuTextVisible, text);
  AIPlatformAddMenuItemData data = {kQVR_MenuGroup, text};
  AIMenuItemHandle item = nullptr;
  err = sMenu->AddMenuItem(message->d.self, kQVR_MenuItemName, &data, 0, &item);
  // A failed addition leaves no handle behind for the menu calls to use.
  if (err == kNoErr && item) g->QVR_G_menuItem = item;
  else if (err == kNoErr) err = kBadParameterErr;
  return err;
}

ASErr QVR_goMenuItem(AIMenuMessage* message) {
  if (!g || !message || !g->QVR_G_menuItem || message->menuItem != g->QVR_G_menuItem) return kNoErr;
  ADMDialogRef palette = g->QVR_G_paletteDialog;
  if (!palette || !sADMDialog) return kNoErr;
  SPPluginRef plugin = message->d.self;
  char text[kQVR_MenuTextSize];
  ASErr textErr;
  // Visibility is read before Show changes it. A failed text read still lets the palette switch;
  // only the text update at the end is skipped.
  if (QVR_isPaletteVisible()) {
    textErr = readMenuText(plugin, kQVR_MenuStrings, kQVR_MenuTextHidden, text);
    sADMDialog->Show(palette, 0);
  } else {
    textErr = readMenuText(plugin, kQVR_MenuStrings, kQVR_MenuTextVisible, text);
    sADMDialog->Show(palette, 1);
    ASErr err = QVR_loadSelection(plugin);
    if (err != kNoErr) return err;
    QVR_update_KorvelixPalette(palette, 1);
  }
  if (textErr == kNoErr && sMenu) return sMenu->SetItemText(g->QVR_G_menuItem, text);
  return kNoErr;
}

ASErr QVR_updateMenuItem(AIMenuMessage*) { return kNoErr; }
