// The palette's services as far as they exist without the palette.
#include "plugin/palette/QVRPlotterADMHandler.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

void QVR_create_KorvelixDlog(SPInterfaceMessage* message) {
  if (!g) return;
  // No palette yet: the menu item still shows its "show" text.
  QVR_updateAIMenu(message->d.self);
}

void QVR_update_KorvelixPalette(ADMDialogRef palette, int /*relayout*/) {
  if (!g || !palette) return;
}

void QVR_updateAIMenu(SPPluginRef plugin) {
  if (!g || !g->QVR_G_menuItem || !sMenu || !sADMBasic) return;
  bool visible = g->QVR_G_paletteDialog && sADMDialog && sADMDialog->IsVisible(g->QVR_G_paletteDialog);
  char text[256];
  // Entry 1 offers to show the palette, entry 2 to hide it.
  if (sADMBasic->GetIndexString(plugin, kQVR_MenuStrings, visible ? 2 : 1, text, sizeof text) == kNoErr)
    sMenu->SetItemText(g->QVR_G_menuItem, text);
}
