// The output dialog's frame: its init procedure (title row, sections,
// button column), the three buttons and their rule, the draw procedures and
// the destroy procedure with the saved placement.
#include "plugin/outputdialog/QVRGO_dialog.h"

#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVRUSB_ADMItem.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVRserialinit.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/engine/QVRreadHarclip.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

const char* const kLocationKey = "kQVR_Go_LocationStr";
const char* const kSizeKey = "kQVR_Go_sizeStr";
const ASInt16 kDefaultPlace = 100;

// Whether the job that the buttons ran in the last opening ended failed or
// cancelled; false while an opening has run none.
bool gJobFailed = false;

bool fileButtonFirst() { return QVR_PLT.KVL_PlEmul == kQVR_EmulGencia; }

// The plotter's usable area is read before a job sent to it when the user
// ticked the session's hard-clip box: the job's panels take its size, and
// the port stays held from the query to the job's last panel. Returns false
// when the read was cancelled, the link failed or the area was not taken as
// the panel (the read has told the user why and let go of the link), and
// the job is not run: its panels would not be the plotter's.
bool readHardClipFirst(SPPluginRef plugin) {
  if (!QVR_GO_hardClipOffered() || !QVR_OUT.KVL_OUT_DORARDCBX) return true;
  QVR_readHardClipForJob(plugin);
  if (QVR_RUN.CANCELED || !QVR_hardClipTaken()) return false;
  // The new panel size tiles the job again; all panels are all the new ones.
  QVR_computetiles(plugin, g->QVR_G_pointsPerUnit);
  customerOutputStruct& o = QVR_OUT;
  if (o.KVL_OUT_PANAL && o.KVL_OUT_MAXTOP >= 1) {
    o.KVL_OUT_FRPAN = 1;
    o.KVL_OUT_TOPAN = o.KVL_OUT_MAXTOP;
  }
  return true;
}

// The chosen USB device of the connection: the bundle's list first; a list
// that fails leaves no device chosen. A chosen plotter that is not listed
// stays the chosen one: the job says it is missing.
void listUSBDevices(SPPluginRef plugin) {
  QVR_KorvelixStruct& a = g->QVR_Answer;
  a.QVR_errorID = kQVR_ErrNoUSBDevice;
  a.QVR_portNames[0] = CFSTR("No device");
  a.QVR_serviceID = kQVR_ServiceUSBList;
  QVR_pushKorvelix(plugin);
  if (a.QVR_errorID == kQVR_Success) {
    if (QVR_PRT_X_chosenUSBListed()) QVR_PRT_X_LoadCurrentUSBPort();
  } else {
    if (sADMBasic) sADMBasic->Beep();
    a.QVR_portNames[0] = CFSTR("No device");
    QVR_SER.QVR_USBPORT = 0;
  }
}

// The button column: OK (or, for the language of plain plot files, the file
// button) in the first row, Cancel below, and the file button under its
// line.
void addButtons(ADMDialogRef dialog) {
  const int left = kQVR_GoButtonLeft, right = kQVR_GoButtonRight;
  if (fileButtonFirst())
    QVR_GO_create(dialog, kQVR_GO_File, kADMPushButtonType, 4, left, 20, right, GO_DefaultInitProc);
  else
    QVR_GO_create(dialog, kQVR_GO_OK, kADMPushButtonType, 4, left, 20, right, GO_OkInitProc);
  QVR_GO_create(dialog, kQVR_GO_Cancel, kADMPushButtonType, 30, left, 46, right, GO_CancelInitProc);
  if (!fileButtonFirst()) {
    QVR_GO_create(dialog, kQVR_GO_ButtonLine, kADMFrameType, 50, left, 50, right, GO_LineItemInitProc);
    QVR_GO_create(dialog, kQVR_GO_File, kADMPushButtonType, 54, left, 70, right, GO_DefaultInitProc);
  }
}

void enableButtons(ADMDialogRef dialog, bool enable) {
  for (int32_t id : {kQVR_GO_OK, kQVR_GO_Cancel, kQVR_GO_File}) QVR_GO_enableItem(dialog, id, enable);
}

ASErr noDocumentInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_NoDocument);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

// Without a document there is nothing to plot: the title row, the message
// and the buttons, of which only Cancel can be pressed.
void buildWithoutDocument(ADMDialogRef dialog) {
  QVR_GO_create(dialog, kQVR_GO_NoDocument, kADMTextStaticType, 30, 4, 46, kQVR_GoRowRight, noDocumentInitProc);
  addButtons(dialog);
  QVR_GO_enableItem(dialog, kQVR_GO_OK, false);
  QVR_GO_enableItem(dialog, kQVR_GO_File, false);
  sADMDialog->SetDefaultItemID(dialog, kQVR_GO_Cancel);
  sADMDialog->SetCancelItemID(dialog, kQVR_GO_Cancel);
  const int32_t bottom = QVR_GO_bounds(dialog, fileButtonFirst() ? kQVR_GO_Cancel : kQVR_GO_File).bottom;
  sADMDialog->Size(dialog, kQVR_GoWidth, bottom + 4);
  sADMDialog->Show(dialog, 1);
}

void buildSections(ADMDialogRef dialog) {
  customerPlotterStruct& p = QVR_PLT;
  int32_t* layout = g->QVR_G_goLayout;
  QVR_GO_create(dialog, kQVR_GO_JobTriangle, kADMUserType, 30, 4, 46, 18, GO_IconInitProc);
  QVR_GO_create(dialog, kQVR_GO_JobTitle, kADMTextStaticType, 30, 22, 46, 172, GO_JobTitlItemInitProc);
  layout[kQVR_GoJobTitle] = QVR_GO_bounds(dialog, kQVR_GO_JobTitle).bottom + 2 - layout[kQVR_GoTop];

  QVR_GO_addJobItem(dialog);
  QVR_GO_addSessionTitle(dialog);
  if (QVR_sessionOpen(p)) QVR_GO_addSessionItem(dialog);
  if (QVR_jobOpen(p))
    QVR_GO_showJobSetupItem(dialog);
  else
    QVR_GO_hideJobSetupItem(dialog);
  addButtons(dialog);

  QVR_GO_addPlotterRows(dialog);
  if (QVR_GO_expertSetupPresent()) {
    QVR_GO_addExpertRows(dialog);
  } else {
    GO_removeExpertSetupTitlItem(dialog);
    GO_hideExpertSetup(dialog);
  }
}

}  // namespace

bool QVR_GO_jobFailed(void) { return gJobFailed; }

ASErr QVR_GO_DlgInitProc(ADMDialogRef dialog) {
  if (!g || !sADMDialog || !sADMItem) return kNoErr;
  SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
  AIAppContextHandle context = nullptr;
  if (sAIAppContext) sAIAppContext->PushAppContext(plugin, &context);
  gJobFailed = false;
  QVR_GO_setJobMode(kQVR_JobModeStandard);
  AILayerHandle layer = nullptr;
  const bool document = sAILayer && sAILayer->GetCurrentLayer(&layer) == kNoErr && layer;

  // Taken for as long as the dialog is open; its destroy procedure gives
  // both back, so that no opening leaves anything held.
  if (sSPAccess && !g->QVR_G_goAccess) sSPAccess->AcquirePlugin(plugin, &g->QVR_G_goAccess);
  acquireSuites(static_cast<SPBasicSuite*>(const_cast<void*>(g->QVR_G_basicSuite)));
  g->QVR_G_goDialog = dialog;
  sADMDialog->SetDestroyProc(dialog, QVR_GO_DlgDestroyProc);
  sADMDialog->SetDrawProc(dialog, QVR_GO_DialogDrawProc);

  sADMDialog->Size(dialog, kQVR_GoWidth, 210);
  ASPoint place = {kDefaultPlace, kDefaultPlace};
  if (sAIPrefs) sAIPrefs->GetPointPreference(g->QVR_G_globalPrefix, kLocationKey, &place);
  sADMDialog->Move(dialog, place.h, place.v);
  sADMDialog->Show(dialog, 0);

  if (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputUSB) listUSBDevices(plugin);

  for (int32_t& h : g->QVR_G_goLayout) h = 0;
  QVR_GO_create(dialog, kQVR_GO_PlotterTitle, kADMTextStaticType, 4, 4, 18, 44, PlotterTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_PlotterName, kADMTextStaticType, 4, 48, 18, kQVR_GoRowRight, PlotterNameInitProc);
  QVR_GO_create(dialog, kQVR_GO_TopLine, kADMFrameType, 22, 4, 22, kQVR_GoRowRight, GO_LineItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_SecondLine, kADMFrameType, 26, 4, 26, kQVR_GoRowRight, GO_LineItemInitProc);
  g->QVR_G_goLayout[kQVR_GoTop] = QVR_GO_bounds(dialog, kQVR_GO_SecondLine).bottom + 4;

  if (document) {
    buildSections(dialog);
    QVR_update_GO_DIALOG(dialog);
    QVR_tellIfModelCannotPlot(plugin);
  } else {
    buildWithoutDocument(dialog);
  }
  if (sAIAppContext && context) sAIAppContext->PopAppContext(context);
  return kNoErr;
}

void QVR_GO_DialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer) { sADMDialog->DefaultDraw(dialog, drawer); }

void QVR_GO_DlgDestroyProc(ADMDialogRef dialog) {
  QVR_dropEntry(dialog);
  if (!g) return;
  ASRect bounds = {};
  sADMDialog->GetBoundsRect(dialog, &bounds);
  if (sAIPrefs) {
    // Points as (vertical, horizontal): the top-left and bottom-right corners.
    const ASPoint place = {bounds.left, bounds.top};
    const ASPoint corner = {bounds.right, bounds.bottom};
    sAIPrefs->PutPointPreference(g->QVR_G_globalPrefix, kLocationKey, &place);
    sAIPrefs->PutPointPreference(g->QVR_G_globalPrefix, kSizeKey, &corner);
  }
  if (g->QVR_G_goDialog != dialog) return;
  g->QVR_G_goDialog = nullptr;
  if (sSPAccess && g->QVR_G_goAccess) sSPAccess->ReleasePlugin(g->QVR_G_goAccess);
  g->QVR_G_goAccess = nullptr;
  releaseSuites(static_cast<SPBasicSuite*>(const_cast<void*>(g->QVR_G_basicSuite)));
}

// ---- Buttons ----

ASErr GO_OkInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_OK);
  sADMItem->SetNotifyProc(item, GO_DlgOKButtonCallBackProc);
  sADMItem->Show(item, 1);
  customerSerialStruct& s = QVR_SER;
  if (s.SER_OSX_OUTPUT_METHOD == kQVR_OutputUSB) {
    // A slot beyond the devices found falls back to the first; with none
    // found there is no device to choose.
    const int32_t found = g->QVR_Answer.QVR_portCount;
    if (found <= 0)
      s.QVR_USBPORT = 0;
    else if (s.QVR_USBPORT > found)
      s.QVR_USBPORT = 1;
  }
  sADMItem->Enable(item, QVR_GO_okReady() ? 1 : 0);
  return kNoErr;
}

ASErr GO_CancelInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_Cancel);
  sADMItem->SetNotifyProc(item, GO_DlgCancelButtonCallBackProc);
  sADMItem->Show(item, 1);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

ASErr GO_DefaultInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_File);
  sADMItem->SetNotifyProc(item, GO_DlgOKButtonCallBackProc);
  sADMItem->Show(item, 1);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

void GO_DlgOKButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier) {
  const int32_t id = sADMItem->GetID(item);
  if (!g || (id != kQVR_GO_OK && id != kQVR_GO_File)) return sADMItem->DefaultNotify(item, notifier);
  // A button that cannot be pressed starts nothing, whoever sends it the
  // notification.
  if (!sADMItem->IsEnabled(item) || (id == kQVR_GO_OK && !QVR_GO_okReady())) {
    if (sADMBasic) sADMBasic->Beep();
    return;
  }
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  SPPluginRef plugin = sADMItem->GetPluginRef(item);
  // What the user typed last counts for the job.
  QVR_confirmEntry(dialog);
  bool run = true;
  if (id == kQVR_GO_OK) {
    run = readHardClipFirst(plugin);
    QVR_setOutputModeByMethod();
  } else {
    // The engine tests file output first: whatever the device-output flag
    // holds, this writes files.
    g->QVR_G_fileOutput = 1;
  }
  sADMDialog->EndModal(dialog, kQVR_GO_File, 0);
  // No button can be pressed again while the job runs, whichever started it.
  enableButtons(dialog, false);
  if (run) QVR_output(plugin, dialog);
  // A job lets go of the link it held when it ends; one that stopped before
  // it began lets go of the link its hard-clip read held for it here.
  QVR_closeDeviceLink(plugin);
  gJobFailed = !run || QVR_RUN.CANCELED != 0;
  QVR_RUN.CANCELED = 0;
  QVR_GO_enableItem(dialog, kQVR_GO_Cancel, true);
  QVR_GO_enableItem(dialog, kQVR_GO_File, true);
  QVR_GO_enableItem(dialog, kQVR_GO_OK, QVR_GO_okReady());
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
  sADMItem->DefaultNotify(item, notifier);
}

void GO_DlgCancelButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier) {
  // A button confirms what was typed, Cancel too: the settings are the
  // user's as they are typed, and Cancel only runs no job.
  QVR_confirmEntry(sADMItem->GetDialog(item));
  if (g) QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
  sADMDialog->EndModal(sADMItem->GetDialog(item), kQVR_GO_Cancel, 1);
  sADMItem->DefaultNotify(item, notifier);
}

// ---- Title row and lines ----

ASErr PlotterNameInitProc(ADMItemRef item) {
  char name[65];
  name[0] = 0;
  if (sADMBasic)
    sADMBasic->GetIndexString(sADMItem->GetPluginRef(item), kQVR_ModelNames, g->KVL_DeviceID - kQVR_FirstDeviceID,
                              name, sizeof name);
  sADMItem->SetText(item, name);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

ASErr GO_LineItemInitProc(ADMItemRef item) {
  sADMItem->SetDrawProc(item, QVR_GO_LineDrawProc);
  sADMItem->Show(item, 1);
  return kNoErr;
}

// The palette's frame line: a frame of no height draws as a line.
void QVR_GO_LineDrawProc(ADMItemRef item, ADMDrawerRef drawer) { QVR_PLT_LineDrawProc(item, drawer); }

void QVR_GO_ClearIconDrawProc(ADMItemRef, ADMDrawerRef drawer) {
  if (sADMDrawer) QVR_blankIcon(drawer);
}

void QVR_GO_ClearLineDrawProc(ADMItemRef item, ADMDrawerRef drawer) { QVR_GO_ClearIconDrawProc(item, drawer); }
