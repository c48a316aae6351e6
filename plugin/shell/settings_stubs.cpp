// Placeholder for the start-up load until the device link it calls exists:
// start-up loads no preferences.
#include "plugin/shell/pluginHandler.h"

ASErr QVR_loadGlobals(SPPluginRef) { return kNoErr; }
