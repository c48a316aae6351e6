// Host suite AIContext: the application context of callbacks that run
// outside a plug-in message; pushes and pops must pair.
#include "platform/host/Host.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {
struct ContextState {
  int depth = 0;
};
ContextState& S() {
  static ContextState s;
  return s;
}
ASErr pushAppContext(SPPluginRef, AIAppContextHandle* context) {
  if (!context) return kBadParameterErr;
  S().depth++;
  *context = reinterpret_cast<AIAppContextHandle>((intptr_t)S().depth);
  return kNoErr;
}
ASErr popAppContext(AIAppContextHandle context) {
  if (S().depth <= 0 || reinterpret_cast<intptr_t>(context) != S().depth) return kBadParameterErr;
  S().depth--;
  return kNoErr;
}
}  // namespace

int appContextDepth() { return S().depth; }
void appContextReset() { S().depth = 0; }

AIAppContextSuite gAIContext = {pushAppContext, popAppContext};

}  // namespace korvhost
