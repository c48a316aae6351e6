// The plug-in entry and the shell's handlers of the host messages.
#pragma once
#include "platform/sdk/SPMessages.h"

// The host's one entry into the plug-in (exported as PluginMain by the module).
extern "C" SPErr QVR_PluginMain(const char* caller, const char* selector, void* message);

SPErr handlePluginCaller(const char* caller, const char* selector, void* message);
SPErr StartupPlugin(SPInterfaceMessage* message);
SPErr AboutPlugin(SPInterfaceMessage* message);
SPErr ShutdownPlugin(SPInterfaceMessage* message);
SPErr UnloadPlugin(SPAccessMessage* message);
SPErr ReloadPlugin(SPAccessMessage* message);

// Hooks (do nothing).
void pluginShutdown(SPInterfaceMessage* message);
void unloadPluginSuiteFunctions(SPAccessMessage* message);
SPErr reloadPluginSuiteFunctions(SPAccessMessage* message);

// Handlers of the settings units.
ASErr QVR_loadGlobals(SPPluginRef plugin);
ASErr saveQVRGlobals(SPPluginRef plugin);
ASErr QVR_addKorvelixMenu(SPInterfaceMessage* message);
ASErr QVR_addNotifiers(SPInterfaceMessage* message);
ASErr QVR_goMenuItem(AIMenuMessage* message);
ASErr QVR_updateMenuItem(AIMenuMessage* message);
ASErr QVR_goNotifier(AINotifierMessage* message);
