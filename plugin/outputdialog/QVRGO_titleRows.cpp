// The title rows of the two setup sections (frame line, disclosure icon,
// title) and the plotter-setup row's port button, which runs the port
// dialog and keeps the port settings the user had when the dialog is
// cancelled.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupItems.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"

namespace {

// Every title row is 26 high: its title's bottom + 4 below its start.
const int32_t kTitleRowHeight = 26;

bool anyMethodAvailable() {
  const customerSerialStruct& s = QVR_SER;
  return s.KVL_SOX_USBREADY == 1 || s.KVL_SOX_SERIALREADY == 1 || s.KVL_SOX_CENTRONICSREADY == 1 ||
         s.KVL_SOX_QVRGO == 1;
}

// A title row from `top`: the line, the icon and a title `titleWidth` wide.
void addTitleRow(ADMDialogRef dialog, int32_t top, int32_t line, int32_t icon, int32_t title, int32_t titleWidth,
                 ASErr (*titleInit)(ADMItemRef)) {
  QVR_GO_create(dialog, line, kADMFrameType, top + 2, 4, top + 2, 366, GO_LineItemInitProc);
  QVR_GO_create(dialog, icon, kADMUserType, top + 6, 4, top + 22, 18, GO_IconInitProc);
  QVR_GO_create(dialog, title, kADMTextStaticType, top + 6, 19, top + 22, 4 + titleWidth, titleInit);
}

void removeTitleRow(ADMDialogRef dialog, int32_t line, int32_t icon, int32_t title) {
  // Lines and icons are erased before they go, so that they leave no trace.
  if (ADMItemRef item = QVR_GO_item(dialog, line)) {
    sADMItem->SetDrawProc(item, QVR_GO_ClearLineDrawProc);
    sADMItem->Show(item, 0);
    sADMItem->Invalidate(item);
    sADMItem->Destroy(item);
  }
  QVR_GO_removeIcon(dialog, icon);
  QVR_GO_removeItem(dialog, title);
}

ASErr titleInit(ADMItemRef item, int32_t entry, bool present) {
  QVR_GO_setLabel(item, entry);
  if (present) sADMItem->Show(item, 1);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

}  // namespace

void GO_addPlotterSetupTitlItem(ADMDialogRef dialog) {
  const int32_t top = QVR_GO_rowTop(kQVR_GoPlotterTitle);
  addTitleRow(dialog, top, kQVR_GO_PlotterSetupLine, kQVR_GO_PlotterSetupTriangle, kQVR_GO_PlotterSetupTitle, 140,
              GO_plottersetupTitlItemInitProc);
  g->QVR_G_goLayout[kQVR_GoPlotterTitle] = QVR_GO_bounds(dialog, kQVR_GO_PlotterSetupTitle).bottom + 4 - top;
  if (anyMethodAvailable())
    QVR_GO_create(dialog, kQVR_GO_Port, kADMPushButtonType, top + 6, 312, top + 22, kQVR_GoButtonRight,
                  GO_PortInitProc);
}

void GO_addExpertSetupTitlItem(ADMDialogRef dialog) {
  const int32_t top = QVR_GO_rowTop(kQVR_GoExpertTitle);
  addTitleRow(dialog, top, kQVR_GO_ExpertLine, kQVR_GO_ExpertTriangle, kQVR_GO_ExpertTitle, 80,
              GO_expertsetupTitlItemInitProc);
  g->QVR_G_goLayout[kQVR_GoExpertTitle] = QVR_GO_bounds(dialog, kQVR_GO_ExpertTitle).bottom + 4 - top;
}

void GO_removePlotterSetupTitlItem(ADMDialogRef dialog) {
  removeTitleRow(dialog, kQVR_GO_PlotterSetupLine, kQVR_GO_PlotterSetupTriangle, kQVR_GO_PlotterSetupTitle);
  QVR_GO_removeItem(dialog, kQVR_GO_Port);
  QVR_GO_redraw(dialog);
}

void GO_removeExpertSetupTitlItem(ADMDialogRef dialog) {
  removeTitleRow(dialog, kQVR_GO_ExpertLine, kQVR_GO_ExpertTriangle, kQVR_GO_ExpertTitle);
  QVR_GO_redraw(dialog);
}

ASErr GO_plottersetupTitlItemInitProc(ADMItemRef item) {
  return titleInit(item, kQVR_GO_PlotterSetupTitle, QVR_GO_plotterSetupPresent());
}

ASErr GO_expertsetupTitlItemInitProc(ADMItemRef item) {
  return titleInit(item, kQVR_GO_ExpertTitle, QVR_GO_expertSetupPresent());
}

ASErr GO_PortInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_Port);
  sADMItem->Enable(item, 1);
  sADMItem->SetNotifyProc(item, GO_portsetupButtonUp);
  return kNoErr;
}

void GO_portsetupButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g) return;
  SPPluginRef plugin = sADMItem->GetPluginRef(item);
  if (!QVR_GO_userChanged(notifier)) return;
  bool confirmed = true;
  if (anyMethodAvailable())
    confirmed = QVR_PRT_runPortDialogUndoneByCancel(plugin) == 1;
  QVR_OUT.QVR_G_paletteEditItem = 0;
  if (!confirmed) return;
  QVR_update_GO_DIALOG(g->QVR_G_goDialog);
}
