// The About box: a modal dialog of the resource file whose OK ends it.
#include "plugin/shell/About.h"

#include "plugin/core/QVRsuites.h"

ASInt32 goAbout(SPInterfaceMessage* message) {
  if (!sADMDialog) return 0;
  return sADMDialog->Modal(message->d.self, "About Dialog", kAboutDialogID, 0, AboutPluginInitProc, nullptr, 0);
}

ASErr AboutPluginInitProc(ADMDialogRef dialog) {
  sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, 1), AboutDlgOKButtonProc);
  return kNoErr;
}

void AboutDlgOKButtonProc(ADMItemRef item, ADMNotifierRef notifier) { sADMItem->DefaultNotify(item, notifier); }
