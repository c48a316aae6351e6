// ADM Dialog: modal dialogs run headless.
#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

ASInt32 modal(SPPluginRef, const char* name, ASInt32 dialogID, ASInt32 style,
              ASErr (*initProc)(ADMDialogRef), ADMUserData userData, ASInt32) {
  return runModal(name, dialogID, style, initProc, userData);
}
ADMItemRef getItem(ADMDialogRef d, ASInt32 id) { return dialogItem(d, id); }
ADMUserData getUserData(ADMDialogRef d) { return d ? d->userData : nullptr; }
void setUserData(ADMDialogRef d, ADMUserData u) {
  if (d) d->userData = u;
}
void endModal(ADMDialogRef d, ASInt32 result, ASBoolean) {
  if (d && d->modal && !d->ended) {
    d->ended = true;
    d->modalResult = result;
  }
}
void destroy(ADMDialogRef d) {
  if (d) d->ended = true;
}

void show(ADMDialogRef d, ASBoolean on) {
  if (d) d->visible = on != 0;
}
ASBoolean isVisible(ADMDialogRef d) { return d && d->visible ? 1 : 0; }
ADMItemRef findItem(ADMDialogRef d, ASInt32 id) {
  if (!d) return nullptr;
  auto it = d->items.find(id);
  return it == d->items.end() ? nullptr : it->second.get();
}

}  // namespace

ADMDialogSuite9 gADMDialog = {modal, getItem, getUserData, setUserData, endModal, destroy, show, isVisible, findItem};

}  // namespace korvhost
