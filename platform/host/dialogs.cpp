// Headless dialog manager: dialogs and items as data, the plug-in's
// procedures run in the order a dialog manager runs them.
#include "platform/host/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/host/dialogfont.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "platform/sdk/ADMDialog.h"
#include "platform/sdk/ADMItem.h"
#include "platform/sdk/ADMNotifier.h"
#include "platform/sdk/ADMTracker.h"

// Keeps dialogs and their items as plain data and acts out a user's clicks, keys, drags and
// choices on them. An action goes to the item's track procedure or to defaultTrack; when a
// mouse-up returns nonzero, notifyItem calls the notify procedure or defaultNotify, which gives a
// modal dialog its result. runModal creates a dialog, runs its init procedure, lets the watcher
// and the handler act, and then falls back to item 1. Dialogs live in one DialogState until
// clearDialogs, but items can vanish inside a plug-in procedure, so the simulated actions look
// them up again by id.
int _t_ADMList::indexOf(const _t_ADMEntry* entry) const {
  for (size_t k = 0; k < entries.size(); ++k)
    if (entries[k].get() == entry) return (int)k;
  return -1;
}

namespace korvhost {
namespace {

struct DialogState {
  // Dialogs stay alive until cleared, so references held by the plug-in stay valid.
  std::vector<std::unique_ptr<_t_ADMDialog>> dialogs;
  std::vector<ADMDialogRef> modals;  // open modal dialogs, innermost last
  ModalHandler handler;
  // Called while a closing dialog still has its items and its visible state, so the hook can draw
  // or inspect it.
  std::function<void(ADMDialogRef)> closingHook;
  // Called in runModal after the init procedure and before the handler, when the dialog is filled
  // in but not yet answered.
  std::function<void(ADMDialogRef)> watcher;
};

DialogState& S() {
  static DialogState s;
  return s;
}

// Items of a dialog resource that the plug-in never typed count as buttons.
bool isButton(ASInt32 type) { return type == kADMPushButtonType || type == 0; }

// Runs one tracker event through the item's track procedure or the default.
ASBoolean track(ADMItemRef item, _t_ADMTracker& t) {
  // A track procedure replaces the default handling; it has to call defaultTrack itself if the
  // check box, radio button or text field is to change.
  if (item->trackProc) return item->trackProc(item, &t);
  return defaultTrack(item, &t);
}

// Radio buttons created one after the other form a group: checking one
// clears the others of its run.
void checkRadio(ADMItemRef item) {
  std::vector<ADMItemRef> order = itemsInOrder(item->dialog);
  auto at = std::find(order.begin(), order.end(), item);
  if (at == order.end()) return;
  for (auto it = at; it != order.end() && (*it)->type == kADMTextRadioButtonType; ++it) (*it)->checked = false;
  for (auto it = at; (*it)->type == kADMTextRadioButtonType; --it) {
    (*it)->checked = false;
    if (it == order.begin()) break;
  }
  item->checked = true;
}

void editKey(ADMItemRef item, ASUInt16 c) {
  const std::string before = item->text;
  if (c == 8 || c == 127) {  // backspace and delete
    // With the whole text still selected, a delete key empties the field; otherwise it takes one
    // character off the end.
    if (item->selectAllPending) item->text.clear();
    else if (!item->text.empty()) item->text.pop_back();
    item->selectAllPending = false;
  } else if (c >= 32 && c <= 126) {  // other control keys move nothing here
    if (item->selectAllPending) item->text.clear();
    item->selectAllPending = false;
    item->text.push_back((char)c);
  }
  // Set only when the text really changed, since endEditing uses this flag to decide whether the
  // plug-in hears of a change.
  if (item->text != before) item->edited = true;
}

// What the dialog resource gives the window: its size and its items, made
// before the init procedure runs.
void applyResource(ADMDialogRef d) {
  int w = 0, h = 0;
  if (dialogSize(d->resourceID, &w, &h)) {
    d->width = (ASInt16)w;
    d->height = (ASInt16)h;
  }
  const std::vector<DialogItemResource>* items = dialogItems(d->resourceID);
  if (!items) return;
  for (const DialogItemResource& r : *items) {
    const ASRect bounds = {(ASInt16)r.left, (ASInt16)r.top, (ASInt16)r.right, (ASInt16)r.bottom};
    ADMItemRef item = createItem(d, r.id, r.type, &bounds, nullptr, nullptr);
    std::string entry;
    // An item can take its text from an indexed string list: the entry is appended to the item's
    // own text, and a list of 0 or a missing entry adds nothing.
    item->text = r.text + (r.list && indexString(r.list, r.index, &entry) ? entry : std::string());
  }
}

}  // namespace

void copyText(const std::string& text, char* out, ASInt32 maxLen) {
  if (!out || maxLen <= 0) return;
  // One byte is kept for the terminator: "Hello" with a maxLen of 4 becomes "Hel" and a zero.
  size_t n = text.size() < (size_t)(maxLen - 1) ? text.size() : (size_t)(maxLen - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

// ---- Items ----

ADMItemRef dialogItem(ADMDialogRef dialog, ASInt32 id) {
  if (!dialog) return nullptr;
  // Makes the item when the id is new, unlike findItem, which returns null. The order number
  // records creation and gives radio runs and summaries their sequence.
  auto& slot = dialog->items[id];
  if (!slot) {
    slot = std::make_unique<_t_ADMItem>();
    slot->dialog = dialog;
    slot->id = id;
    slot->order = dialog->nextOrder++;
  }
  return slot.get();
}

ADMItemRef findItem(ADMDialogRef dialog, ASInt32 id) {
  if (!dialog) return nullptr;
  auto it = dialog->items.find(id);
  return it == dialog->items.end() ? nullptr : it->second.get();
}

std::vector<ADMItemRef> itemsInOrder(ADMDialogRef dialog) {
  std::vector<ADMItemRef> out;
  if (!dialog) return out;
  for (auto& [id, item] : dialog->items) out.push_back(item.get());
  std::sort(out.begin(), out.end(), [](ADMItemRef a, ADMItemRef b) { return a->order < b->order; });
  return out;
}

ADMItemRef createItem(ADMDialogRef dialog, ASInt32 id, ASInt32 type, const ASRect* bounds,
                      ASErr (*initProc)(ADMItemRef), ADMUserData userData) {
  if (!dialog) return nullptr;
  // An existing item with this id is destroyed first, so its destroy procedure runs and the new
  // item starts fresh, at the end of the creation order.
  if (ADMItemRef old = findItem(dialog, id)) destroyItem(old);
  ADMItemRef item = dialogItem(dialog, id);
  item->type = type;
  item->userData = userData;
  if (bounds) item->bounds = *bounds;
  // Runs last, so the procedure already sees the type, user data and bounds.
  if (initProc) initProc(item);
  return item;
}

void destroyItem(ADMItemRef item) {
  if (!item || !item->dialog) return;
  ADMDialogRef dialog = item->dialog;
  if (item->destroyProc) item->destroyProc(item);
  // A focus of 0 means that no item has it; without this, endEditing would keep looking for a
  // removed id.
  if (dialog->focusItem == item->id) dialog->focusItem = 0;
  // The dialog owns its items, so this frees the item and pointers to it are dead from here on.
  dialog->items.erase(item->id);
}

// ---- Dialogs ----

ADMDialogRef createFloatingDialog(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                                  ASErr (*initProc)(ADMDialogRef), ADMUserData userData) {
  // The list holds each dialog by unique_ptr, so `d` stays valid when an init procedure creates
  // further dialogs and the vector grows.
  S().dialogs.push_back(std::make_unique<_t_ADMDialog>());
  ADMDialogRef d = S().dialogs.back().get();
  d->name = name && *name ? name : dialogName(dialogID);
  d->resourceID = dialogID;
  d->style = style;
  d->userData = userData;
  d->plugin = plugin;
  d->visible = false;
  applyResource(d);
  // A floating palette's flyout menu sits in its title bar.
  if (style == kADMFloatingDialogStyle) {
    const ASRect flyout = {-16, -15, -2, -3};  // left, top, right, bottom: from the right edge
    createItem(d, kADMMenuItemID, kADMPopupListType, &flyout, nullptr, nullptr);
  }
  // Items from the resource and the flyout menu exist by now, so the init procedure can look them
  // up and attach its procedures.
  if (initProc) initProc(d);
  return d;
}

void destroyDialog(ADMDialogRef d) {
  if (!d || d->destroyed) return;
  // Runs before any destroy procedure, while the items are still as the user last saw them.
  if (S().closingHook) S().closingHook(d);
  // The destroy procedure still sees the dialog as it was (its placement).
  if (d->destroyProc) d->destroyProc(d);
  for (ADMItemRef item : itemsInOrder(d))
    if (item->destroyProc) item->destroyProc(item);
  // The dialog is only marked, not freed; the mark makes a later destroyDialog do nothing and
  // keeps it out of floatingDialogs().
  d->destroyed = true;
  d->visible = false;
}

std::vector<ADMDialogRef> floatingDialogs() {
  std::vector<ADMDialogRef> out;
  for (auto& d : S().dialogs)
    if (!d->modal && !d->destroyed) out.push_back(d.get());
  return out;
}

std::vector<ADMDialogRef> openModals() { return S().modals; }

void notifyDialog(ADMDialogRef dialog, const char* type) {
  if (!dialog || !dialog->notifyProc) return;
  _t_ADMNotifier n;
  n.type = type;
  n.dialog = dialog;
  dialog->notifyProc(dialog, &n);
}

void userHidesDialog(ADMDialogRef dialog) {
  // Hiding a hidden dialog sends nothing, so the plug-in hears only of real changes.
  if (!dialog || !dialog->visible) return;
  dialog->visible = false;
  notifyDialog(dialog, kADMHideWindowNotifier);
}

void userShowsDialog(ADMDialogRef dialog) {
  if (!dialog || dialog->visible) return;
  dialog->visible = true;
  notifyDialog(dialog, kADMShowWindowNotifier);
}

// ---- Tracking and notification ----

void notifyItem(ADMItemRef item, const char* type) {
  if (!item) return;
  _t_ADMNotifier n;
  n.type = type ? type : "";
  n.item = item;
  n.dialog = item->dialog;
  // A notify procedure takes the place of the default, so a button that has one closes its modal
  // dialog only if the procedure calls defaultNotify.
  if (item->notifyProc)
    item->notifyProc(item, &n);
  else
    defaultNotify(item);
}

void defaultNotify(ADMItemRef item) {
  if (!item || !item->dialog) return;
  // The first button to end the dialog fixes the result; later notifications find `ended` set and
  // leave modalResult alone.
  if (item->dialog->modal && !item->dialog->ended && isButton(item->type)) {
    item->dialog->ended = true;
    item->dialog->modalResult = item->id;
  }
}

ASBoolean defaultTrack(ADMItemRef item, ADMTrackerRef t) {
  if (!item || !t || t->aborted) return 1;
  switch (t->action) {
    case kADMMouseDownAction:
      if (item->type == kADMTextEditType) {
        item->dialog->focusItem = item->id;
      }
      break;
    case kADMMouseUpAction:
      // Check boxes and radio buttons change on mouse-up, before clickItem notifies, so the notify
      // procedure reads the new state.
      if (item->type == kADMTextCheckBoxType) item->checked = !item->checked;
      if (item->type == kADMTextRadioButtonType) checkRadio(item);
      break;
    case kADMKeyStrokeAction:
      if (item->type == kADMTextEditType) editKey(item, t->character);
      break;
    default:
      break;
  }
  return 1;
}

void endEditing(ADMDialogRef dialog, ASInt32 next) {
  // Moving within the same field does not end its editing; `next` is the id that is about to be
  // used.
  if (!dialog || dialog->focusItem == 0 || dialog->focusItem == next) return;
  ADMItemRef field = findItem(dialog, dialog->focusItem);
  if (!field || field->type != kADMTextEditType || !field->edited) return;
  // Cleared before the notification, so that a procedure which itself leads back here does not
  // report the same edit twice.
  field->edited = false;
  field->selectAllPending = false;
  notifyItem(field, kADMUserChangedNotifier);
}

void clickItem(ADMDialogRef dialog, ASInt32 id) {
  // Leaving an edited field reports its change before the click is handled, so the clicked item's
  // procedures work with the new entry.
  endEditing(dialog, id);
  ADMItemRef item = dialogItem(dialog, id);
  _t_ADMTracker down;
  down.action = kADMMouseDownAction;
  track(item, down);
  // The track procedure may have closed the dialog or replaced the item.
  item = findItem(dialog, id);
  if (!item) return;
  _t_ADMTracker up;
  up.action = kADMMouseUpAction;
  ASBoolean go = track(item, up);
  item = findItem(dialog, id);
  // A track procedure that returns 0 on mouse-up suppresses the notification, and an item it
  // removed is not notified.
  if (go && item) notifyItem(item, kADMUserChangedNotifier);
}

void pressKey(ADMDialogRef dialog, ASInt32 id, ASUInt16 character, ASUInt32 modifiers) {
  ADMItemRef item = findItem(dialog, id);
  if (!item) return;
  _t_ADMTracker t;
  t.action = kADMKeyStrokeAction;
  t.character = character;
  t.modifiers = modifiers;
  track(item, t);
}

namespace {

// The field takes the focus and its text is selected, so that the first key
// replaces it; then one key stroke per character.
void keysInto(ADMDialogRef dialog, ADMItemRef item, const std::string& text) {
  // The id is copied because endEditing runs plug-in code that may replace the item, after which
  // the old pointer must not be read.
  const ASInt32 id = item->id;
  endEditing(dialog, id);
  if (!(item = findItem(dialog, id))) return;
  // An edit mark left from an earlier visit is dropped when the focus arrives anew; typing on in
  // the same field keeps it.
  if (dialog->focusItem != id) item->edited = false;
  dialog->focusItem = id;
  item->selectAllPending = true;
  for (unsigned char c : text) pressKey(dialog, id, c);
}

}  // namespace

void typeInto(ADMDialogRef dialog, ASInt32 id, const std::string& text) {
  ADMItemRef item = findItem(dialog, id);
  if (!item) return;
  keysInto(dialog, item, text);
  // The default handling inserts no character for 13, so Return leaves the text alone and only a
  // track procedure reacts to it. Typing an empty text therefore keeps the field's old content.
  pressKey(dialog, id, 13);  // Return confirms the entry
  if ((item = findItem(dialog, id))) {
    item->selectAllPending = false;
    // The entry is reported just below, so the mark is cleared to keep endEditing from reporting
    // it again.
    item->edited = false;
    notifyItem(item, kADMUserChangedNotifier);
  }
}

// Types without confirming: the edit mark stays set, and the change is reported when endEditing
// later sees the focus move to another item.
void typeKeys(ADMDialogRef dialog, ASInt32 id, const std::string& text) {
  ADMItemRef item = findItem(dialog, id);
  if (!item) return;
  keysInto(dialog, item, text);
  if ((item = findItem(dialog, id))) item->selectAllPending = false;
}

void dragSlider(ADMDialogRef dialog, ASInt32 id, double value) {
  endEditing(dialog, id);
  ADMItemRef item = findItem(dialog, id);
  if (!item) return;
  _t_ADMTracker down;
  down.action = kADMMouseDownAction;
  track(item, down);
  if (!(item = findItem(dialog, id))) return;
  // The value is held within the item's range, so 130 on a slider from 0 to 100 becomes 100. It is
  // set before the drag event, so that the track procedure reads the new position.
  item->value = std::max(item->minValue, std::min(item->maxValue, value));
  _t_ADMTracker drag;
  drag.action = kADMDragAction;
  track(item, drag);
  if (!(item = findItem(dialog, id))) return;
  _t_ADMTracker up;
  up.action = kADMMouseUpAction;
  ASBoolean go = track(item, up);
  if (go && (item = findItem(dialog, id))) notifyItem(item, kADMUserChangedNotifier);
}

bool chooseEntry(ADMDialogRef dialog, ASInt32 id, int index) {
  ADMItemRef item = findItem(dialog, id);
  // A bad index or a disabled entry is refused before anything runs, leaving the dialog untouched.
  if (!item || index < 0 || index >= (int)item->list.entries.size()) return false;
  if (!item->list.entries[index]->enabled) return false;
  endEditing(dialog, id);
  // The index is checked again after each plug-in call, because a procedure may rebuild the
  // popup's list with fewer entries.
  if (!(item = findItem(dialog, id)) || index >= (int)item->list.entries.size()) return false;
  _t_ADMTracker down;
  down.action = kADMMouseDownAction;
  track(item, down);
  if (!(item = findItem(dialog, id)) || index >= (int)item->list.entries.size()) return false;
  for (auto& e : item->list.entries) e->selected = false;
  item->list.entries[index]->selected = true;
  item->text = item->list.entries[index]->text;
  _t_ADMTracker up;
  up.action = kADMMouseUpAction;
  ASBoolean go = track(item, up);
  if (go && (item = findItem(dialog, id))) notifyItem(item, kADMUserChangedNotifier);
  // True means the entry was selected, even when the track procedure held back the notification.
  return true;
}

// ---- Modal dialogs ----

const char kQuestionDialogName[] = "Question";
const char kAlertDialogName[] = "Alert";

// Builds a short-lived dialog on the stack just for the closing hook, so the hook must not keep
// the reference. Without a hook there is nothing to do.
void pictureAlert(const std::string& raw) {
  if (!S().closingHook) return;
  // The plug-in ends most of its texts with a line break, which shows nothing.
  std::string text = raw;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  enum { kWidth = 360, kMargin = 16, kLine = kDialogLineHeight, kButtonWidth = 70, kButtonHeight = 22 };
  const int lines = dialogTextLines(text, kWidth - 2 * kMargin);
  _t_ADMDialog d;
  d.name = kAlertDialogName;
  d.visible = true;
  // At least two lines of height are reserved. Two lines end at 14 + 2 * 12 = 38, giving a height
  // of 38 + 12 + 22 + 12 = 84; five lines end at 74 and give 120.
  const ASInt16 textBottom = (ASInt16)(14 + std::max(2, lines) * kLine);
  d.width = kWidth;
  d.height = textBottom + 12 + kButtonHeight + 12;
  const ASRect textBounds = {kMargin, 14, kWidth - kMargin, textBottom};
  const ASRect ok = {kWidth - kMargin - kButtonWidth, (ASInt16)(textBottom + 12), kWidth - kMargin,
                     (ASInt16)(textBottom + 12 + kButtonHeight)};
  createItem(&d, 2, kADMTextStaticType, &textBounds, nullptr, nullptr)->text = text;
  createItem(&d, 1, kADMPushButtonType, &ok, nullptr, nullptr)->text = "OK";
  d.defaultItem = 1;
  S().closingHook(&d);
  d.visible = false;
  d.destroyed = true;
}

void setModalHandler(ModalHandler h) { S().handler = std::move(h); }
void setDialogClosingHook(std::function<void(ADMDialogRef)> hook) { S().closingHook = std::move(hook); }
std::function<void(ADMDialogRef)> dialogClosingHook() { return S().closingHook; }
void setModalWatcher(std::function<void(ADMDialogRef)> watcher) { S().watcher = std::move(watcher); }

ASInt32 runModal(const char* name, ASInt32 dialogID, ASInt32 style,
                 ASErr (*initProc)(ADMDialogRef), ADMUserData userData, SPPluginRef plugin) {
  S().dialogs.push_back(std::make_unique<_t_ADMDialog>());
  ADMDialogRef d = S().dialogs.back().get();
  // Only a null name falls back to the resource's name; an empty one is kept, unlike in
  // createFloatingDialog.
  d->name = name ? name : dialogName(dialogID);
  d->resourceID = dialogID;
  d->style = style;
  d->userData = userData;
  d->modal = true;
  d->visible = true;
  d->plugin = plugin;
  // Entered before the init procedure runs, so openModals() already lists the dialog then, and a
  // modal opened from inside lands after it.
  S().modals.push_back(d);
  applyResource(d);
  if (initProc) initProc(d);
  if (S().watcher) S().watcher(d);
  // A copy: the handler may replace itself while it runs.
  ModalHandler handler = S().handler;
  if (!d->ended && handler) handler(d);
  // Nobody answered, so item 1 is clicked with its procedures running as for a real user. If they
  // do not end the dialog, the next step applies the default notification to item 1 directly.
  if (!d->ended) clickItem(d, 1);
  if (!d->ended) defaultNotify(dialogItem(d, 1));
  if (!d->ended) {  // item 1 is no button: the host ends the dialog as cancelled
    d->ended = true;
    d->modalResult = d->cancelItem;
  }
  // Logged after the result is settled but before the destroy procedures, so the summary shows the
  // final texts.
  logEvent(UiEvent::Dialog, dialogSummary(d));
  if (S().closingHook) S().closingHook(d);
  // Nested modals finish before their outer one, so the last entry is this dialog.
  S().modals.pop_back();
  d->visible = false;
  d->destroyed = true;
  if (d->destroyProc) d->destroyProc(d);
  for (ADMItemRef item : itemsInOrder(d))
    if (item->destroyProc) item->destroyProc(item);
  // `d` is still owned by the dialog list here; clearDialogs must not be called while a modal
  // dialog is running.
  return d->modalResult;
}

// ---- What a user sees ----

std::string shownText(ADMItemRef item) {
  if (!item) return "";
  // A popup shows its selected entry; with none selected it falls back to the item's own text.
  if (item->type == kADMPopupListType)
    for (auto& e : item->list.entries)
      if (e->selected) return e->text;
  return item->text;
}

std::string itemShows(ADMItemRef item) { return item && item->visible ? shownText(item) : std::string(); }

// Gives one line in creation order, leaving out hidden items and empty texts, for example "Alert:
// 2=Disk full | 1=OK".
std::string dialogSummary(ADMDialogRef dialog) {
  std::string s = dialog->name;
  const char* sep = ": ";
  for (ADMItemRef item : itemsInOrder(dialog)) {
    const std::string text = itemShows(item);
    if (text.empty()) continue;
    s += sep + std::to_string(item->id) + "=" + text;
    sep = " | ";
  }
  return s;
}

// Frees the dialogs, so references to them or their items end here. No destroy procedure is
// called, and the modal handler, closing hook and watcher stay set.
void clearDialogs() {
  S().dialogs.clear();
  S().modals.clear();
}

}  // namespace korvhost
