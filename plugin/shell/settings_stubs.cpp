// Placeholders for the settings units until they exist: start-up loads no
// preferences, shutdown saves none, no menu item and no notifiers are added.
#include "plugin/shell/pluginHandler.h"

ASErr QVR_loadGlobals(SPPluginRef) { return kNoErr; }
ASErr saveQVRGlobals(SPPluginRef) { return kNoErr; }
ASErr QVR_addKorvelixMenu(SPInterfaceMessage*) { return 1; }
ASErr QVR_addNotifiers(SPInterfaceMessage*) { return kNoErr; }
ASErr QVR_goMenuItem(AIMenuMessage*) { return kNoErr; }
ASErr QVR_updateMenuItem(AIMenuMessage*) { return kNoErr; }
ASErr QVR_goNotifier(AINotifierMessage*) { return kNoErr; }
