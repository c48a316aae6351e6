// ADM Dialog: modal and floating dialogs run headless.
#include <algorithm>
#include <cstring>

#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"
#include "platform/sdk/ADMNotifier.h"

namespace korvhost {
namespace {

// Gives the plug-in its dialog calls as a table of plain functions. Opening a dialog, finding its
// items and destroying a floating one are handed to the shared dialog code, while most other calls
// read or write fields of the dialog object. A modal dialog is closed by marking it ended.
// Positions go through onScreen before they are stored, so placing a dialog depends on the size it
// has by then.
ASInt32 modal(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
              ASErr (*initProc)(ADMDialogRef), ADMUserData userData, ASInt32) {
  return runModal(name, dialogID, style, initProc, userData, plugin);
}
ADMDialogRef create(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                    ASErr (*initProc)(ADMDialogRef), ADMUserData userData, ASInt32) {
  return createFloatingDialog(plugin, name, dialogID, style, initProc, userData);
}
ADMItemRef getItem(ADMDialogRef d, ASInt32 id) { return dialogItem(d, id); }
ADMUserData getUserData(ADMDialogRef d) { return d ? d->userData : nullptr; }
void setUserData(ADMDialogRef d, ADMUserData u) {
  if (d) d->userData = u;
}
void endModal(ADMDialogRef d, ASInt32 result, ASBoolean) {
  // The first call wins: once ended is set, a later endModal cannot change modalResult. A floating
  // dialog is left as it is.
  if (d && d->modal && !d->ended) {
    d->ended = true;
    d->modalResult = result;
  }
}
void destroy(ADMDialogRef d) {
  if (!d) return;
  // A modal dialog is only marked ended, with modalResult as it stands, and is not passed to
  // destroyDialog.
  if (d->modal) d->ended = true;
  else destroyDialog(d);
}

void show(ADMDialogRef d, ASBoolean on) {
  // A dialog marked destroyed keeps the visibility it has, whatever is asked.
  if (d && !d->destroyed) d->visible = on != 0;
}
ASBoolean isVisible(ADMDialogRef d) { return d && d->visible ? 1 : 0; }
ADMItemRef findItemOf(ADMDialogRef d, ASInt32 id) { return findItem(d, id); }

SPPluginRef getPluginRef(ADMDialogRef d) { return d ? d->plugin : nullptr; }

// A dialog is placed where it can be seen, as a window manager places a
// window: on the screen whole when it fits, else from its top-left corner
// (a location saved on another screen may lie anywhere).
ASPoint onScreen(ASInt32 x, ASInt32 y, ASInt32 w, ASInt32 h) {
  // The outer max keeps the limit at 0 or more, since std::clamp needs a high bound that is not
  // below the low one. A dialog wider than the screen gets the range 0 to 0 and starts at the left
  // edge.
  const ASInt32 right = std::max<ASInt32>(0, kScreenWidth - std::max<ASInt32>(0, w));
  const ASInt32 bottom = std::max<ASInt32>(0, kScreenHeight - std::max<ASInt32>(0, h));
  return {(ASInt16)std::clamp<ASInt32>(x, 0, right), (ASInt16)std::clamp<ASInt32>(y, 0, bottom)};
}
void move(ADMDialogRef d, ASInt32 x, ASInt32 y) {
  // The present size is used, so a later call of size does not place the dialog anew.
  if (d) d->position = onScreen(x, y, d->width, d->height);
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
void setNotifyProc(ADMDialogRef d, void (*proc)(ADMDialogRef, ADMNotifierRef)) {
  if (d) d->notifyProc = proc;
}
// Window notifications need nothing more of the host.
void defaultNotifyDialog(ADMDialogRef, ADMNotifierRef) {}
void defaultDraw(ADMDialogRef, ADMDrawerRef) {}
void getBoundsRect(ADMDialogRef d, ASRect* r) {
  if (!r) return;
  *r = {};
  if (!d) return;
  r->left = d->position.h;
  r->top = d->position.v;
  // Position (100, 50) and size 360 by 112 give the rectangle 100, 50, 460, 162.
  r->right = (ASInt16)(d->position.h + d->width);
  r->bottom = (ASInt16)(d->position.v + d->height);
}
void setBoundsRect(ADMDialogRef d, const ASRect* r) {
  if (!d || !r) return;
  // The size is stored first because onScreen is given the new width and height. The rectangle 10,
  // 20, 210, 120 gives 200 by 100.
  d->width = (ASInt16)(r->right - r->left);
  d->height = (ASInt16)(r->bottom - r->top);
  d->position = onScreen(r->left, r->top, d->width, d->height);
}
void setText(ADMDialogRef d, const char* text) {
  if (d) d->text = text ? text : "";
}
void getText(ADMDialogRef d, char* text, ASInt32 maxLen) { copyText(d ? d->text : std::string(), text, maxLen); }
void activate(ADMDialogRef d, ASBoolean on) {
  if (d) d->active = on != 0;
}
ASBoolean isActive(ADMDialogRef d) { return d && d->active ? 1 : 0; }
void invalidate(ADMDialogRef d) {
  // Only counts the request; nothing is drawn from here.
  if (d) d->invalidations++;
}
void update(ADMDialogRef) {}

}  // namespace

// Entries are matched to the suite's members by position. Some share a signature, such as move and
// size, so swapping them would still compile but call the wrong function.
ADMDialogSuite9 gADMDialog = {modal,         getItem,          getUserData,      setUserData,     endModal,
                              destroy,       show,             isVisible,        findItemOf,      getPluginRef,
                              move,          getPosition,      size,             getLocalRect,    setDefaultItemID,
                              getDefaultItemID, setCancelItemID, getCancelItemID, setDrawProc,    setDestroyProc,
                              create,        setNotifyProc,    defaultNotifyDialog, defaultDraw,  getBoundsRect,
                              setBoundsRect, setText,          getText,          activate,        isActive,
                              invalidate,    update};

}  // namespace korvhost
