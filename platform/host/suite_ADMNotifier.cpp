// Host suite ADMNotifier: what a notification is about.
#include <cstring>

#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Reads the item, dialog and type of a notifier. A null notifier is accepted throughout: the
// getters give null or an empty text, and the type test, which compares whole strings by content,
// gives 0.
ADMItemRef getItem(ADMNotifierRef n) { return n ? n->item : nullptr; }
ADMDialogRef getDialog(ADMNotifierRef n) { return n ? n->dialog : nullptr; }
ASBoolean isNotifierType(ADMNotifierRef n, const char* type) { return n && type && n->type == type ? 1 : 0; }
void getNotifierType(ADMNotifierRef n, char* type, ASInt32 maxLen) {
  copyText(n ? n->type : std::string(), type, maxLen);
}

}  // namespace

ADMNotifierSuite2 gADMNotifier = {getItem, getDialog, isNotifierType, getNotifierType};

}  // namespace korvhost
