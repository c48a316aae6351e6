// The file-output dialog that Send opens until the output dialog is wired in.
#include "plugin/palette/QVRsendJob.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

// Runs the small modal dialog with a model name, a file button and Cancel. The init procedure
// creates three items, whose own init procedures fill in their text and attach the button
// handlers. The file button ends the dialog, runs the plot job with file output on and refreshes
// the palette; Cancel refreshes the palette and ends the dialog without a job.
const int32_t kCancelItem = 2, kFileItem = 3, kModelItem = 6;

void fileButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  if (g && sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier)) {
    // File output; the device-output flag is left as it is, file output is
    // tested first.
    g->QVR_G_fileOutput = 1;
    sADMDialog->EndModal(dialog, kFileItem, 0);
    QVR_output(sADMItem->GetPluginRef(item), dialog);
    // Resets the flag after the job, so a cancelled run does not leave it set.
    QVR_RUN.CANCELED = 0;
    QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
  }
  sADMItem->DefaultNotify(item, notifier);
}

void cancelButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (g) QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
  sADMDialog->EndModal(sADMItem->GetDialog(item), kCancelItem, 1);
  sADMItem->DefaultNotify(item, notifier);
}

ASErr buttonInit(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  // The item id doubles as the entry number in the string list, so renumbering a button also
  // changes its label.
  QVR_setItemTextFromList(item, kQVR_GoStrings, id);
  sADMItem->SetNotifyProc(item, id == kFileItem ? fileButtonUp : cancelButtonUp);
  sADMItem->Show(item, 1);
  return kNoErr;
}

ASErr modelInit(ADMItemRef item) {
  char name[65];
  name[0] = 0;
  // The model's list entry is the distance of its device id from kQVR_FirstDeviceID.
  sADMBasic->GetIndexString(sADMItem->GetPluginRef(item), kQVR_ModelNames, g->KVL_DeviceID - kQVR_FirstDeviceID, name,
                            sizeof name);
  sADMItem->SetText(item, name);
  return kNoErr;
}

}  // namespace

ASErr QVR_PLT_SendFileDlgInitProc(ADMDialogRef dialog) {
  if (!g || !sADMDialog || !sADMItem) return kNoErr;
  sADMDialog->Size(dialog, 370, 78);
  QVR_createPaletteItem(dialog, kModelItem, kADMTextStaticType, 4, 4, 18, 274, modelInit);
  QVR_createPaletteItem(dialog, kFileItem, kADMPushButtonType, 4, 286, 20, 366, buttonInit);
  QVR_createPaletteItem(dialog, kCancelItem, kADMPushButtonType, 30, 286, 46, 366, buttonInit);
  sADMDialog->SetDefaultItemID(dialog, kFileItem);
  sADMDialog->SetCancelItemID(dialog, kCancelItem);
  return kNoErr;
}
