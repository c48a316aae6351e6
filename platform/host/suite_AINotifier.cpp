// Host suite AINotifier: registration and activity of plug-in notifiers.
#include <list>

#include "platform/host/Host.h"
#include "platform/host/notifiers.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Registers plug-in notifiers, switches them on and off, and calls the active ones of a given
// type. A handle is the address of a list element and lasts until notifiersReset. New notifiers
// start active, and calls that take a handle first look it up in the list.
struct NotifierState {
  std::list<_t_AINotifierOpaque> notifiers;  // stable handles
  // A negative value means that no registration is made to fail.
  int failFrom = -1;
  int added = 0;
};

NotifierState& S() {
  static NotifierState s;
  return s;
}

bool isNotifier(AINotifierHandle n) {
  for (auto& it : S().notifiers)
    if (&it == n) return true;
  return false;
}

ASErr addNotifier(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier) {
  if (notifier) *notifier = nullptr;
  if (!name || !*name || !type || !*type || !notifier) return kBadParameterErr;
  // Only successful registrations are counted: with failFrom at 2, two succeed and each later one
  // fails.
  if (S().failFrom >= 0 && S().added >= S().failFrom) return kSPUnimplementedError;
  S().added++;
  S().notifiers.push_back({name, type, self, true});
  *notifier = &S().notifiers.back();
  return kNoErr;
}

ASErr setNotifierActive(AINotifierHandle n, ASBoolean active) {
  if (!isNotifier(n)) return kBadParameterErr;
  n->active = active != 0;
  return kNoErr;
}

ASErr isNotifierActive(AINotifierHandle n, ASBoolean* active) {
  if (!active || !isNotifier(n)) return kBadParameterErr;
  *active = n->active ? 1 : 0;
  return kNoErr;
}

}  // namespace

std::vector<AINotifierHandle> registeredNotifiers() {
  std::vector<AINotifierHandle> out;
  for (auto& it : S().notifiers) out.push_back(&it);
  return out;
}

bool notifierActive(AINotifierHandle n) { return isNotifier(n) && n->active; }

int fireNotification(const std::string& type) {
  // Collect first: a handler may register or switch notifiers while it runs.
  std::vector<AINotifierHandle> targets;
  for (auto& it : S().notifiers)
    if (it.type == type && it.active) targets.push_back(&it);
  // A notifier switched off by an earlier handler in this round is still called. The handles must
  // outlive the loop, so a handler must not cause notifiersReset.
  for (AINotifierHandle n : targets) sendNotify(n, n->type.c_str());
  // Counts the notifiers called, whatever their handlers did.
  return (int)targets.size();
}

void failNotifiersFrom(int n) { S().failFrom = n; }

void notifiersReset() {
  S().notifiers.clear();
  S().failFrom = -1;
  S().added = 0;
}

AINotifierSuite gAINotifier = {addNotifier, setNotifierActive, isNotifierActive};

}  // namespace korvhost
