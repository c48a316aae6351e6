// SP Access: the plug-in's access reference, and references that keep the
// plug-in loaded while they are held.
#include "platform/host/Host.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {
struct _t_SPAccess {
  int dummy;
} gAccess;
int gHeld = 0;
SPErr getPluginAccess(SPPluginRef, SPAccessRef* access) {
  if (access) *access = reinterpret_cast<SPAccessRef>(&gAccess);
  return kNoErr;
}
SPErr acquirePlugin(SPPluginRef, SPAccessRef* access) {
  if (!access) return kBadParameterErr;
  *access = reinterpret_cast<SPAccessRef>(&gAccess);
  gHeld++;
  return kNoErr;
}
SPErr releasePlugin(SPAccessRef access) {
  if (access != reinterpret_cast<SPAccessRef>(&gAccess) || gHeld <= 0) return kBadParameterErr;
  gHeld--;
  return kNoErr;
}
}  // namespace

int pluginAccessHeld() { return gHeld; }
void pluginAccessReset() { gHeld = 0; }

SPAccessSuite gSPAccess = {getPluginAccess, acquirePlugin, releasePlugin};

}  // namespace korvhost
