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

}  // namespace

ADMItemSuite9 gADMItem = {setNotifyProc, defaultNotifyProc, setText, getText, getTextLength,
                          setJustify,    getDialog,         getID,   enable,  isEnabled};

}  // namespace korvhost
