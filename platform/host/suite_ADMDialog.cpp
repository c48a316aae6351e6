// ADM Dialog: modal dialogs run headless.
#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

ASInt32 modal(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
              ASErr (*initProc)(ADMDialogRef), ADMUserData userData, ASInt32) {
  return runModal(name, dialogID, style, initProc, userData, plugin);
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

SPPluginRef getPluginRef(ADMDialogRef d) { return d ? d->plugin : nullptr; }
void move(ADMDialogRef d, ASInt32 x, ASInt32 y) {
  if (d) d->position = {(ASInt16)x, (ASInt16)y};
}
void getPosition(ADMDialogRef d, ASPoint* p) {
  if (p) *p = d ? d->position : ASPoint{};
}
void size(ADMDialogRef d, ASInt32 w, ASInt32 h) {
  if (!d) return;
  d->width = (ASInt16)w;
  d->height = (ASInt16)h;
}
void getLocalRect(ADMDialogRef d, ASRect* r) {
  if (r) *r = d ? ASRect{0, 0, d->width, d->height} : ASRect{};
}
void setDefaultItemID(ADMDialogRef d, ASInt32 id) {
  if (d) d->defaultItem = id;
}
ASInt32 getDefaultItemID(ADMDialogRef d) { return d ? d->defaultItem : 0; }
void setCancelItemID(ADMDialogRef d, ASInt32 id) {
  if (d) d->cancelItem = id;
}
ASInt32 getCancelItemID(ADMDialogRef d) { return d ? d->cancelItem : 0; }
void setDrawProc(ADMDialogRef d, void (*proc)(ADMDialogRef, ADMDrawerRef)) {
  if (d) d->drawProc = proc;
}
void setDestroyProc(ADMDialogRef d, void (*proc)(ADMDialogRef)) {
  if (d) d->destroyProc = proc;
}

}  // namespace

ADMDialogSuite9 gADMDialog = {modal,         getItem,          getUserData,      setUserData,     endModal,
                              destroy,       show,             isVisible,        findItem,        getPluginRef,
                              move,          getPosition,      size,             getLocalRect,    setDefaultItemID,
                              getDefaultItemID, setCancelItemID, getCancelItemID, setDrawProc,    setDestroyProc};

}  // namespace korvhost
