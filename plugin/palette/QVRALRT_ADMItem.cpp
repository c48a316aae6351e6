// The palette's alert, shown in the modal message dialog.
#include "plugin/palette/QVRALRT_ADMItem.h"

#include <cstdio>
#include <cstring>

#include "plugin/shell/QVRGlobals.h"
#include "plugin/shell/QVRsuites.h"

namespace {

char gAlertText[256];

ASErr alertInitProc(ADMDialogRef dialog) {
  sADMItem->SetText(sADMDialog->GetItem(dialog, 2), gAlertText);
  return kNoErr;
}

}  // namespace

void QVR_ErrorAlert(SPPluginRef plugin) {
  if (!g || !sADMBasic || !sADMDialog || !sADMItem) return;
  gAlertText[0] = 0;
  if (g->QVR_G_alertDetail != 0) {
    // A failing file-system call is named instead of the alert text.
    const char* call = g->QVR_G_alertDetail == 11 ? "open" : g->QVR_G_alertDetail == 12 ? "close" : "file";
    std::snprintf(gAlertText, sizeof gAlertText, "The %s call of the file system failed (%d).", call,
                  (int)g->QVR_G_alertDetail);
    g->QVR_G_alertDetail = 0;
  } else if (sADMBasic->GetIndexString(plugin, kQVR_AlertStrings, g->QVR_G_alertID, gAlertText,
                                       sizeof gAlertText) != kNoErr || !gAlertText[0]) {
    std::snprintf(gAlertText, sizeof gAlertText, "Message %d", (int)g->QVR_G_alertID);
  }
  sADMDialog->Modal(plugin, "QVR Welcome Dialog", kQVR_MessageDialogID, 7, alertInitProc, nullptr, 0);
}
