// Host suite AIMenu: plug-in menu groups and items, kept by the host.
#include <list>

#include "platform/host/Host.h"
#include "platform/host/macroman.h"
#include "platform/host/menus.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Holds the menu groups and items that plug-ins add, in one state shared by the suite's calls and
// the host's own lookups. A new group must name an existing neighbour and an item an existing
// group, so a group has to be added before its items. Handles are the addresses of list elements
// and last until menusReset.
struct MenuState {
  // std::list keeps handles stable while entries are added.
  std::list<_t_AIMenuGroupOpaque> groups;
  std::list<_t_AIMenuItemOpaque> items;
  bool failGroups = false;
  bool failItems = false;
};

MenuState& S() {
  static MenuState s;
  return s;
}

// These groups exist without being added, so the first plug-in group has something to stand next
// to.
const char* const kHostGroups[] = {"Tool Palettes", "Window"};

bool isHostGroup(const std::string& name) {
  for (const char* h : kHostGroups)
    if (name == h) return true;
  return false;
}

_t_AIMenuGroupOpaque* findGroup(const std::string& name) {
  for (auto& gr : S().groups)
    if (gr.name == name) return &gr;
  return nullptr;
}

ASErr addMenuGroup(const char* name, ASInt32 options, const char* nearGroup, AIMenuGroup* group) {
  if (group) *group = nullptr;
  if (!name || !*name || !nearGroup || !group) return kBadParameterErr;
  // The forced failure comes after the argument check, so bad arguments still report
  // kBadParameterErr.
  if (S().failGroups) return kSPUnimplementedError;
  // A name already used by a plug-in or host group is refused: "Window" cannot be added again.
  if (!menuGroupExists(nearGroup) || findGroup(name) || isHostGroup(name)) return kBadParameterErr;
  S().groups.push_back({name, nearGroup, options});
  *group = &S().groups.back();
  return kNoErr;
}

ASErr addMenuItem(SPPluginRef self, const char* name, const AIPlatformAddMenuItemData* data, ASInt32,
                  AIMenuItemHandle* item) {
  if (item) *item = nullptr;
  if (!name || !*name || !data || !data->groupName || !item) return kBadParameterErr;
  if (S().failItems) return kSPUnimplementedError;
  if (!menuGroupExists(data->groupName) || menuItemNamed(name)) return kBadParameterErr;
  // A missing text becomes an empty one, while a missing name or group was refused above.
  S().items.push_back({name, data->groupName, data->itemText ? data->itemText : "", self});
  *item = &S().items.back();
  return kNoErr;
}

// Compares addresses without reading through the handle, so a pointer that is not in the list is
// refused untouched.
bool isItem(AIMenuItemHandle item) {
  for (auto& it : S().items)
    if (&it == item) return true;
  return false;
}

ASErr setItemText(AIMenuItemHandle item, const char* text) {
  if (!text || !isItem(item)) return kBadParameterErr;
  item->text = text;
  return kNoErr;
}

}  // namespace

bool menuGroupExists(const std::string& name) { return isHostGroup(name) || findGroup(name); }

AIMenuItemHandle menuItemNamed(const std::string& name) {
  for (auto& it : S().items)
    if (it.name == name) return &it;
  return nullptr;
}

std::string menuItemText(AIMenuItemHandle item) { return isItem(item) ? item->text : std::string(); }

AIMenuItemHandle menuItemShowing(const std::string& text) {
  // Item texts are kept in Mac Roman and the argument is UTF-8, so they are converted before
  // comparing; the first match wins.
  for (auto& it : S().items)
    if (macRomanToUtf8(it.text) == text) return &it;
  return nullptr;
}

void failMenuCalls(bool groups, bool items) {
  S().failGroups = groups;
  S().failItems = items;
}

void menusReset() {
  // This destroys the elements behind all handles given out, so none may be used afterwards.
  S().groups.clear();
  S().items.clear();
  S().failGroups = S().failItems = false;
}

AIMenuSuite gAIMenu = {addMenuGroup, addMenuItem, setItemText};

}  // namespace korvhost
