// Disclosure triangles of the section titles.
#include "plugin/palette/QVRManagers_iconHandler.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRToolHeadHooks.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

// Draws and tracks the section triangles, and passes tool-head section moves to a hook table that
// starts out empty, so each hook is tested before its call.
QVR_ToolHeadHooks gQVR_ToolHeadHooks = {};

// Without a tool-head origin nothing moves; otherwise moveTitle runs before move, and either may
// be null on its own.
void QVR_moveToolHeadSection(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  if (!QVR_PLT.QVR_G_hasToolHeadOrigin) return;
  if (gQVR_ToolHeadHooks.moveTitle) gQVR_ToolHeadHooks.moveTitle(palette, down, a, b);
  if (gQVR_ToolHeadHooks.move) gQVR_ToolHeadHooks.move(palette, down, a, b);
}

void QVR_PLT_Palette_ManagersTitle_DrawIcon(ADMItemRef item, ADMDrawerRef drawer, unsigned char open) {
  // The host draws first, so the icon lands on top.
  sADMItem->DefaultDraw(item, drawer);
  if (open) QVR_drawPaletteIcon(item, drawer, "si_OPEN_VIEW", 20034);
  else QVR_drawPaletteIcon(item, drawer, "si_CLOSED_VIEW", 20035);
}

ASBoolean QVR_PLT_Palette_ManagersTitle_TrackIcon(ADMItemRef item, ADMTrackerRef tracker) {
  // Zero names no field as being edited while the palette refreshes.
  QVR_OUT.QVR_G_paletteEditItem = 0;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  QVR_redrawPalette(dialog);
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
  sADMItem->DefaultTrack(item, tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  // The host's own tracking result is dropped.
  return 1;
}
