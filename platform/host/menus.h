// The host's menus as the plug-in sees them: host groups, the groups and
// items plug-ins add, their texts; a driver API to choose an item.
#pragma once
#include <string>

#include "platform/sdk/SPTypes.h"

struct _t_AIMenuGroupOpaque {
  std::string name;
  std::string parent;
  ASInt32 options = 0;
};

struct _t_AIMenuItemOpaque {
  std::string name;
  std::string group;
  std::string text;
  SPPluginRef owner = nullptr;
};

namespace korvhost {

// The host's own groups that plug-ins may add to ("Tool Palettes", "Window").
bool menuGroupExists(const std::string& name);
// The item added under `name`, or null.
AIMenuItemHandle menuItemNamed(const std::string& name);
std::string menuItemText(AIMenuItemHandle item);
// The item a plug-in added that shows `text` (its Mac OS Roman text read as
// UTF-8), or null.
AIMenuItemHandle menuItemShowing(const std::string& text);
// Makes the next AddMenuGroup / AddMenuItem calls fail (until reset).
void failMenuCalls(bool groups, bool items);
void menusReset();

}  // namespace korvhost
