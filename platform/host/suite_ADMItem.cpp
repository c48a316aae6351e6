// ADM Item: texts, justification and notify procedures of dialog items.
#include <cstring>

#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

void setNotifyProc(ADMItemRef item, void (*proc)(ADMItemRef, ADMNotifierRef)) {
  if (item) item->notifyProc = proc;
}
void defaultNotifyProc(ADMItemRef item, ADMNotifierRef) { defaultNotify(item); }
void setText(ADMItemRef item, const char* text) {
  if (item) item->text = text ? text : "";
}
void getText(ADMItemRef item, char* text, ASInt32 maxLen) {
  if (!text || maxLen <= 0) return;
  text[0] = 0;
  if (!item) return;
  size_t n = item->text.size() < (size_t)(maxLen - 1) ? item->text.size() : (size_t)(maxLen - 1);
  std::memcpy(text, item->text.data(), n);
  text[n] = 0;
}
ASInt32 getTextLength(ADMItemRef item) { return item ? (ASInt32)item->text.size() : 0; }
void setJustify(ADMItemRef item, ASInt32 j) {
  if (item) item->justify = j;
}
ADMDialogRef getDialog(ADMItemRef item) { return item ? item->dialog : nullptr; }
ASInt32 getID(ADMItemRef item) { return item ? item->id : 0; }
void enable(ADMItemRef item, ASBoolean on) {
  if (item) item->enabled = on != 0;
}
ASBoolean isEnabled(ADMItemRef item) { return item && item->enabled ? 1 : 0; }

ADMItemRef create(ADMDialogRef dialog, ASInt32 id, ASInt32 type, const ASRect* bounds,
                  ASErr (*initProc)(ADMItemRef), ADMUserData) {
  if (!dialog) return nullptr;
  dialog->items.erase(id);
  ADMItemRef item = dialogItem(dialog, id);
  item->type = type;
  if (bounds) item->bounds = *bounds;
  if (initProc) initProc(item);
  return item;
}
void getBounds(ADMItemRef item, ASRect* r) {
  if (r) *r = item ? item->bounds : ASRect{};
}
void setBounds(ADMItemRef item, const ASRect* r) {
  if (item && r) item->bounds = *r;
}
void show(ADMItemRef item, ASBoolean on) {
  if (item) item->visible = on != 0;
}
ASBoolean isVisible(ADMItemRef item) { return item && item->visible ? 1 : 0; }
// A headless font: 7 pixels a character; buttons add 20 pixels of margin.
void getBestSize(ADMItemRef item, ASPoint* size) {
  if (!size) return;
  *size = {};
  if (!item) return;
  int width = 7 * (int)item->text.size() + (item->type == kADMPushButtonType ? 20 : 0);
  size->h = (ASInt16)(width > 32000 ? 32000 : width);
  size->v = 20;
}
void setDrawProc(ADMItemRef item, void (*proc)(ADMItemRef, ADMDrawerRef)) {
  if (item) item->drawProc = proc;
}
void defaultDraw(ADMItemRef, ADMDrawerRef) {}
ADMListRef getList(ADMItemRef item) { return item && item->type == kADMPopupListType ? &item->list : nullptr; }

}  // namespace

ADMItemSuite9 gADMItem = {setNotifyProc, defaultNotifyProc, setText,   getText,     getTextLength,
                          setJustify,    getDialog,         getID,     enable,      isEnabled,
                          create,        getBounds,         setBounds, show,        isVisible,
                          getBestSize,   setDrawProc,       defaultDraw, getList};

}  // namespace korvhost
