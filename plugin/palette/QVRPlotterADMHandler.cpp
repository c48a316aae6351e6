// The palette's services as far as they exist without the palette.
#include "plugin/palette/QVRPlotterADMHandler.h"

#include "plugin/shell/QVRGlobals.h"
#include "plugin/shell/QVRsuites.h"

void QVR_create_KorvelixDlog(SPInterfaceMessage* message) {
  if (!g) return;
  // No palette yet: the menu item still shows its "show" text.
  QVR_updateAIMenu(message->d.self);
}

void QVR_update_KorvelixPalette(ADMDialogRef palette, int relayout) {
  if (!g || !palette) return;
}

void QVR_updateAIMenu(SPPluginRef plugin) {}
