// Headless modal dialogs.
#include "platform/host/dialogs.h"

#include <vector>

#include "platform/host/resources.h"
#include "platform/host/uilog.h"

namespace korvhost {
namespace {
ModalHandler& handler() {
  static ModalHandler h;
  return h;
}
// Dialogs stay alive until cleared, so references held by the plug-in stay valid.
std::vector<std::unique_ptr<_t_ADMDialog>>& dialogs() {
  static std::vector<std::unique_ptr<_t_ADMDialog>> d;
  return d;
}
}  // namespace

ADMItemRef dialogItem(ADMDialogRef dialog, ASInt32 id) {
  if (!dialog) return nullptr;
  auto& slot = dialog->items[id];
  if (!slot) {
    slot = std::make_unique<_t_ADMItem>();
    slot->dialog = dialog;
    slot->id = id;
  }
  return slot.get();
}

void defaultNotify(ADMItemRef item) {
  if (!item || !item->dialog) return;
  if (item->dialog->modal && !item->dialog->ended) {
    item->dialog->ended = true;
    item->dialog->modalResult = item->id;
  }
}

void clickItem(ADMDialogRef dialog, ASInt32 id) {
  ADMItemRef item = dialogItem(dialog, id);
  if (item->notifyProc)
    item->notifyProc(item, nullptr);
  else
    defaultNotify(item);
}

void chooseEntry(ADMDialogRef dialog, ASInt32 id, int index) {
  ADMItemRef item = dialogItem(dialog, id);
  if (index < 0 || index >= (int)item->list.entries.size()) return;
  for (auto& e : item->list.entries) e.selected = false;
  item->list.entries[index].selected = true;
  if (item->notifyProc) item->notifyProc(item, nullptr);
}

void setModalHandler(ModalHandler h) { handler() = std::move(h); }

std::string dialogSummary(ADMDialogRef dialog) {
  std::string s = dialog->name;
  const char* sep = ": ";
  for (const auto& [id, item] : dialog->items) {
    if (item->text.empty()) continue;
    s += sep + std::to_string(id) + "=" + item->text;
    sep = " | ";
  }
  return s;
}

ASInt32 runModal(const char* name, ASInt32 dialogID, ASInt32 style,
                 ASErr (*initProc)(ADMDialogRef), ADMUserData userData, SPPluginRef plugin) {
  dialogs().push_back(std::make_unique<_t_ADMDialog>());
  ADMDialogRef d = dialogs().back().get();
  d->name = name ? name : dialogName(dialogID);
  d->resourceID = dialogID;
  d->style = style;
  d->userData = userData;
  d->modal = true;
  d->plugin = plugin;
  if (initProc) initProc(d);
  if (handler()) handler()(d);
  if (!d->ended) clickItem(d, 1);
  if (!d->ended) defaultNotify(dialogItem(d, 1));
  logEvent(UiEvent::Dialog, dialogSummary(d));
  if (d->destroyProc) d->destroyProc(d);
  return d->modalResult;
}

void clearDialogs() { dialogs().clear(); }

}  // namespace korvhost
