// The module's one export: the host looks the entry up as "PluginMain".
#include "plugin/shell/pluginHandler.h"

extern "C" __attribute__((visibility("default"))) SPErr PluginMain(const char* caller, const char* selector,
                                                                   void* message) {
  return QVR_PluginMain(caller, selector, message);
}
