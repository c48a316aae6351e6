// The host's notifiers: what plug-ins registered for which notification
// type, whether each is active, and a driver API that fires a notification
// the way the host does when the document or the selection changes.
#pragma once
#include <string>
#include <vector>

#include "platform/sdk/SPTypes.h"

struct _t_AINotifierOpaque {
  std::string name;
  std::string type;
  SPPluginRef owner = nullptr;
  bool active = true;
};

namespace korvhost {

// Every notifier in registration order.
std::vector<AINotifierHandle> registeredNotifiers();
bool notifierActive(AINotifierHandle notifier);
// Sends "AI Notifier"/"AI Notify" to every active notifier of `type`, in
// registration order; returns how many were sent.
int fireNotification(const std::string& type);
// Makes AddNotifier fail from the n-th registration on (0-based; -1: never).
void failNotifiersFrom(int n);
void notifiersReset();

}  // namespace korvhost
