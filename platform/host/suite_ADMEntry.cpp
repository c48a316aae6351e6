// Host suite ADMEntry: one entry of a popup or list.
#include <cstring>

#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Reads and changes the state of one popup or list entry. The index is looked up in the owning
// list at each call, and is -1 for an entry without a list.
ASInt32 getIndex(ADMEntryRef e) { return e && e->list ? e->list->indexOf(e) : -1; }
ASInt32 getID(ADMEntryRef e) { return e ? e->id : 0; }
void getText(ADMEntryRef e, char* text, ASInt32 maxLen) { copyText(e ? e->text : std::string(), text, maxLen); }
void select(ADMEntryRef e, ASBoolean on) {
  if (!e) return;
  // The loop clears the entry itself too, so its own flag must be set afterwards. Deselecting
  // leaves the other entries alone.
  if (on && e->list)
    for (auto& other : e->list->entries) other->selected = false;
  e->selected = on != 0;
}
ASBoolean isSelected(ADMEntryRef e) { return e && e->selected ? 1 : 0; }
void check(ADMEntryRef e, ASBoolean on) {
  if (e) e->checked = on != 0;
}
ASBoolean isChecked(ADMEntryRef e) { return e && e->checked ? 1 : 0; }
void enable(ADMEntryRef e, ASBoolean on) {
  if (e) e->enabled = on != 0;
}
ASBoolean isEnabled(ADMEntryRef e) { return e && e->enabled ? 1 : 0; }

}  // namespace

ADMEntrySuite6 gADMEntry = {getIndex, getID, getText, select, isSelected, check, isChecked, enable, isEnabled};

}  // namespace korvhost
