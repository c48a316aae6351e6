// The plug-in's menu item, which shows or hides the palette.
#pragma once
#include "platform/sdk/SPMessages.h"
#include "plugin/core/QVRconstants.h"


// Creates the group "Korvelix menu" in "Tool Palettes" and its one item;
// returns the host's result. On any failure QVR_G_menuItem stays null.
ASErr QVR_addKorvelixMenu(SPInterfaceMessage* message);
// "AI Go": hides a shown palette, or shows a hidden one, reads the selection
// and refreshes it with re-layout; then updates the item's text. Returns 0 or
// the host's error; an item that is not ours, or no palette, changes nothing.
ASErr QVR_goMenuItem(AIMenuMessage* message);
// "AI Update": nothing to do.
ASErr QVR_updateMenuItem(AIMenuMessage* message);

// Whether the palette is on screen, by either visibility test of its dock.
bool QVR_isPaletteVisible();
// Sets the menu item's text from entry `index` of string list `listID`;
// returns the host's result (0 when there is no item).
ASErr QVR_setMenuText(SPPluginRef plugin, ASInt32 listID, ASInt32 index);
