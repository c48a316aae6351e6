// The palette's alert, shown in the modal message dialog.
#include "plugin/palette/QVRALRT_ADMItem.h"

#include "plugin/devicelink/QVRwelcome.h"
#include "plugin/shell/QVRGlobals.h"
#include "plugin/shell/QVRsuites.h"

void QVR_ErrorAlert(SPPluginRef plugin) {
  if (!g || !sADMDialog) return;
  sADMDialog->Modal(plugin, "QVR Welcome Dialog", kQVR_MessageDialogID, 7, QVRWelcomeDlgInitProc, nullptr, 0);
}
