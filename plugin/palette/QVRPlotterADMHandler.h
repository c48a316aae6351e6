// What the rest of the plug-in asks of the floating palette. The palette
// itself is not built yet: it is never created, so every refresh finds no
// palette and does only the work that does not need one.
#pragma once
#include "platform/sdk/SPMessages.h"

void QVR_create_KorvelixDlog(SPInterfaceMessage* message);
void QVR_update_KorvelixPalette(ADMDialogRef palette, int relayout);
void QVR_updateAIMenu(SPPluginRef plugin);
