// Host suite ADMList: the entries of popup and list items, kept as data.
#include <cstring>

#include "platform/host/dialogs.h"
#include "platform/host/resources.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Keeps a list's entries as separately owned objects in a vector and serves the suite's calls on
// them by zero-based index. Calls that name an existing entry share one range check, so a null
// list or a stale index gives 0, an empty text or null, or changes nothing. An entry's id is
// independent of its position, and findEntryByID leads from one to the other. The selected and
// enabled flags live in the entry, so they move with it when others are inserted or removed.
bool valid(ADMListRef list, ASInt32 index) {
  return list && index >= 0 && index < (ASInt32)list->entries.size();
}

std::unique_ptr<_t_ADMEntry> makeEntry(ADMListRef list, ASInt32 id, const char* text) {
  auto e = std::make_unique<_t_ADMEntry>();
  e->list = list;
  e->id = id;
  e->text = text ? text : "";
  return e;
}

void setMenuID(ADMListRef list, ASInt32 menuID) {
  if (!list) return;
  // The old entries go before the menu is looked up, so an unknown menu leaves the list empty.
  list->entries.clear();
  const std::vector<std::string>* items = menuItems(menuID);
  if (!items) return;
  ASInt32 id = menuFirstID(menuID);
  // Ids run on from the menu's first one: a first id of 5 gives three items 5, 6 and 7.
  for (const std::string& text : *items) list->entries.push_back(makeEntry(list, id++, text.c_str()));
}
ASInt32 numberOfEntries(ADMListRef list) { return list ? (ASInt32)list->entries.size() : 0; }
void removeEntry(ADMListRef list, ASInt32 index) {
  if (valid(list, index)) list->entries.erase(list->entries.begin() + index);
}
ASInt32 insertEntry(ADMListRef list, ASInt32 index, ASInt32 id, const char* text) {
  if (!list) return -1;
  // An index out of range means append: with three entries, -1 and 7 both become 3, and 3 is
  // returned.
  if (index < 0 || index > (ASInt32)list->entries.size()) index = (ASInt32)list->entries.size();
  list->entries.insert(list->entries.begin() + index, makeEntry(list, id, text));
  return index;
}
ASInt32 getEntryID(ADMListRef list, ASInt32 index) { return valid(list, index) ? list->entries[index]->id : 0; }
ASInt32 findEntryByID(ADMListRef list, ASInt32 id) {
  if (!list) return -1;
  // Ids are not checked for duplicates on insertion, so the entry nearest the top wins.
  for (size_t i = 0; i < list->entries.size(); ++i)
    if (list->entries[i]->id == id) return (ASInt32)i;
  return -1;
}
void getEntryText(ADMListRef list, ASInt32 index, char* text, ASInt32 maxLen) {
  copyText(valid(list, index) ? list->entries[index]->text : std::string(), text, maxLen);
}
void selectEntry(ADMListRef list, ASInt32 index, ASBoolean on) {
  if (!valid(list, index)) return;
  // Switching an entry on clears the others first, which keeps a single selection; switching one
  // off may leave none.
  if (on)
    for (auto& e : list->entries) e->selected = false;
  list->entries[index]->selected = on != 0;
}
ASBoolean isEntrySelected(ADMListRef list, ASInt32 index) {
  return valid(list, index) && list->entries[index]->selected ? 1 : 0;
}
void enableEntry(ADMListRef list, ASInt32 index, ASBoolean on) {
  if (valid(list, index)) list->entries[index]->enabled = on != 0;
}
ASBoolean isEntryEnabled(ADMListRef list, ASInt32 index) {
  return valid(list, index) && list->entries[index]->enabled ? 1 : 0;
}
ASInt32 getActiveEntry(ADMListRef list) {
  if (!list) return -1;
  for (size_t i = 0; i < list->entries.size(); ++i)
    if (list->entries[i]->selected) return (ASInt32)i;
  return -1;
}
// The list keeps ownership: the pointer is good only until the entry is removed or setMenuID
// refills the list.
ADMEntryRef getEntry(ADMListRef list, ASInt32 index) { return valid(list, index) ? list->entries[index].get() : nullptr; }

}  // namespace

ADMListSuite4 gADMList = {setMenuID,   numberOfEntries, removeEntry,     insertEntry,  getEntryID,
                          findEntryByID, getEntryText,  selectEntry,     isEntrySelected, enableEntry,
                          isEntryEnabled, getActiveEntry, getEntry};

}  // namespace korvhost
