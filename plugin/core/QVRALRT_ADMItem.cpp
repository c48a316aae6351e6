// The plug-in's alert, shown in the modal message dialog.
#include "plugin/core/QVRALRT_ADMItem.h"

#include "plugin/core/QVRwelcome.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"

void QVR_ErrorAlert(SPPluginRef plugin) {
  if (!g || !sADMDialog) return;
  sADMDialog->Modal(plugin, kQVR_MessageDialogName, kQVR_MessageDialogID, kADMModalDialogStyle, QVRWelcomeDlgInitProc,
                    nullptr, 0);
}
