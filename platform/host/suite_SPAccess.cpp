// SP Access: the plug-in's access reference.
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {
struct _t_SPAccess {
  int dummy;
} gAccess;
SPErr getPluginAccess(SPPluginRef, SPAccessRef* access) {
  if (access) *access = reinterpret_cast<SPAccessRef>(&gAccess);
  return kNoErr;
}
}  // namespace

SPAccessSuite gSPAccess = {getPluginAccess};

}  // namespace korvhost
