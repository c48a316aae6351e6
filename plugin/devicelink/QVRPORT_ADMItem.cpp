// The port dialog, built in code: the output method, the port or USB device,
// and for serial output the line settings, each choice written at once into
// the port settings of the current model.
#include "plugin/devicelink/QVRPORT_ADMItem.h"

#include <cstdio>
#include <cstring>

#include "platform/corefoundation/CFConsole.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/devicelink/QVRUSB_ADMItem.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/core/stringUtils.h"
#include "plugin/core/QVRmacRoman.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/core/QVRsuites.h"

namespace {

enum { kMethodMenu = 19030, kPortMenu = 19028 };
enum { kLabelMax = 65, kHandshakeHardware = 1, kHandshakeXon = 2 };
enum { kRowHeight = 20, kRowGap = 2 };

ASErr titleInitProc(ADMItemRef item);
ASErr hiddenTitleInitProc(ADMItemRef item);
ASErr QVR_PRT_X_methodInitProc(ADMItemRef item);
ASErr QVR_PRT_X_SERIAL_LIST_InitProc(ADMItemRef item);
ASErr lineListInitProc(ADMItemRef item);
ASErr xonFieldInitProc(ADMItemRef item);
ASErr buttonInitProc(ADMItemRef item);

// The dialog's items, created in this order. Rectangles as top, left,
// bottom, right in dialog pixels.
struct PortItem {
  ASInt32 id;
  ASInt32 type;
  ASInt16 top, left, bottom, right;
  ASErr (*init)(ADMItemRef);
};
const PortItem kPortItems[] = {
    // id                    type                top  left bottom right init
    {kQVR_PRT_MethodPopup,    kADMPopupListType,  4,   120, 24,  320, QVR_PRT_X_methodInitProc},
    {kQVR_PRT_PortPopup,      kADMPopupListType,  44,  120, 64,  320, QVR_PRT_X_SERIAL_LIST_InitProc},
    {kQVR_PRT_StopBitsPopup,  kADMPopupListType,  66,  120, 86,  320, lineListInitProc},
    {kQVR_PRT_DataBitsPopup,  kADMPopupListType,  88,  120, 108, 320, lineListInitProc},
    {kQVR_PRT_ParityPopup,    kADMPopupListType,  110, 120, 130, 320, lineListInitProc},
    {kQVR_PRT_BaudPopup,      kADMPopupListType,  132, 120, 152, 320, lineListInitProc},
    {kQVR_PRT_HandshakePopup, kADMPopupListType,  154, 120, 174, 320, lineListInitProc},
    {kQVR_PRT_MethodTitle,    kADMTextStaticType, 4,   4,   24,  204, titleInitProc},
    {kQVR_PRT_PortTitle,      kADMTextStaticType, 44,  4,   64,  204, titleInitProc},
    {kQVR_PRT_StopBitsTitle,  kADMTextStaticType, 66,  4,   86,  204, titleInitProc},
    {kQVR_PRT_DataBitsTitle,  kADMTextStaticType, 88,  4,   108, 204, titleInitProc},
    {kQVR_PRT_ParityTitle,    kADMTextStaticType, 110, 4,   130, 204, titleInitProc},
    {kQVR_PRT_BaudTitle,      kADMTextStaticType, 132, 4,   152, 204, titleInitProc},
    {kQVR_PRT_HandshakeTitle, kADMTextStaticType, 154, 4,   174, 204, hiddenTitleInitProc},
    {kQVR_PRT_XonTitle,       kADMTextStaticType, 176, 120, 196, 170, hiddenTitleInitProc},
    {kQVR_PRT_Xon,            kADMTextStaticType, 176, 174, 196, 194, xonFieldInitProc},
    {kQVR_PRT_XoffTitle,      kADMTextStaticType, 176, 244, 196, 294, hiddenTitleInitProc},
    {kQVR_PRT_Xoff,           kADMTextStaticType, 176, 298, 196, 318, xonFieldInitProc},
    {kQVR_PRT_Default,        kADMPushButtonType, 216, 4,   236, 84,  buttonInitProc},
    {kQVR_PRT_OK,             kADMPushButtonType, 216, 240, 236, 320, buttonInitProc},
    {kQVR_PRT_Cancel,         kADMPushButtonType, 216, 140, 236, 220, buttonInitProc},
};

// The serial line popups: their title, menu and the setting they store.
struct LineRow {
  ASInt32 title, popup, menu;
  int32_t customerSerialStruct::*setting;
};
const LineRow kLineRows[] = {
    {kQVR_PRT_StopBitsTitle,  kQVR_PRT_StopBitsPopup,  19006, &customerSerialStruct::KVL_SStopbits},
    {kQVR_PRT_DataBitsTitle,  kQVR_PRT_DataBitsPopup,  19001, &customerSerialStruct::KVL_SDatabits},
    {kQVR_PRT_ParityTitle,    kQVR_PRT_ParityPopup,    19003, &customerSerialStruct::KVL_SParity},
    {kQVR_PRT_BaudTitle,      kQVR_PRT_BaudPopup,      19005, &customerSerialStruct::KVL_SBaudrate},
    {kQVR_PRT_HandshakeTitle, kQVR_PRT_HandshakePopup, 19004, &customerSerialStruct::KVL_SHandshake},
};

const LineRow* lineRowOf(ASInt32 popup) {
  for (const LineRow& row : kLineRows)
    if (row.popup == popup) return &row;
  return nullptr;
}

ADMDialogRef dialogOf(ADMItemRef item) { return sADMItem->GetDialog(item); }
SPPluginRef pluginOf(ADMDialogRef dialog) { return sADMDialog->GetPluginRef(dialog); }

void setLabel(ADMItemRef item, ASInt32 list, ASInt32 entry) {
  char text[kLabelMax] = "";
  sADMBasic->GetIndexString(pluginOf(dialogOf(item)), list, entry, text, sizeof text);
  sADMItem->SetText(item, text);
}

void show(ADMDialogRef dialog, ASInt32 id, bool on) {
  if (ADMItemRef item = sADMDialog->FindItem(dialog, id)) sADMItem->Show(item, on);
}

// Selects the entry whose ID is `entryID`; none when there is no such entry.
void selectByID(ADMItemRef item, ASInt32 entryID) {
  ADMListRef list = sADMItem->GetList(item);
  ASInt32 index = sADMList->FindEntryByID(list, entryID);
  if (index >= 0) sADMList->SelectEntry(list, index, true);
}

void removeAllEntries(ADMListRef list) {
  for (ASInt32 n = sADMList->NumberOfEntries(list); n > 0; --n) sADMList->RemoveEntry(list, n - 1);
}

// The ports of the last serial list in the slots of the record: none when
// the list failed.
int listedSerialPorts() {
  const QVR_KorvelixStruct& r = g->QVR_Answer;
  const bool listed = r.QVR_errorID >= kQVR_Success && r.QVR_errorID <= kQVR_SuccessListedOther;
  if (!listed || r.QVR_portCount < 0) return 0;
  return r.QVR_portCount < kQVR_PortSlots - 1 ? r.QVR_portCount : kQVR_PortSlots - 1;
}

void emptyPortTexts() {
  QVR_SER.KVL_SOX_bsdName[0] = 0;
  QVR_SER.KVL_SOX_BsdPortOut[0] = 0;
  QVR_SER.KVL_SOX_BsdPortIn[0] = 0;
}

// The single entry of a popup without ports: shown, but not choosable.
void addNoPortEntry(ADMItemRef item) {
  ADMListRef list = sADMItem->GetList(item);
  removeAllEntries(list);
  QVR_SER.KVL_SPort = 0;
  char text[kLabelMax] = "";
  QVR_progressText(pluginOf(dialogOf(item)), kQVR_ProgressNoPort, text, sizeof text);
  ASInt32 index = sADMList->InsertEntry(list, 0, 1, text);
  sADMList->SelectEntry(list, index, false);
  sADMList->EnableEntry(list, index, false);
}

bool methodOffered(int method) {
  switch (method) {
    case kQVR_OutputUSB: return QVR_SER.KVL_SOX_USBREADY != 0;
    case kQVR_OutputSerial: return QVR_SER.KVL_SOX_SERIALREADY != 0;
    case kQVR_OutputCentronics: return QVR_SER.KVL_SOX_CENTRONICSREADY != 0;
    case kQVR_OutputFile: return QVR_SER.KVL_SOX_QVRGO != 0;
  }
  return false;
}

// Enables the offered methods and moves the stored method to an offered one.
void settleMethod(ADMItemRef item) {
  // Centronics is never offered, file output always.
  QVR_SER.KVL_SOX_CENTRONICSREADY = 0;
  QVR_SER.KVL_SOX_QVRGO = 1;
  ADMListRef list = sADMItem->GetList(item);
  for (ASInt32 k = 0; k < sADMList->NumberOfEntries(list); ++k)
    sADMList->EnableEntry(list, k, methodOffered(k + 1));

  int32_t& method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  KorvConsolePrintf("Update menu before checking and selection : (g->KVLQ_10).KVLR10_SER_cust.SER_OSX_OUTPUT_METHOD was %d\n",
              (int)method);
  // A stored value outside the menu is taken as serial, as the link set-up does.
  if (method < kQVR_OutputUSB || method > kQVR_OutputFile) method = kQVR_OutputSerial;
  if (method == kQVR_OutputFile && !methodOffered(kQVR_OutputFile)) method = kQVR_OutputCentronics;
  if (method == kQVR_OutputCentronics && !methodOffered(kQVR_OutputCentronics)) method = kQVR_OutputSerial;
  if (method == kQVR_OutputSerial && !methodOffered(kQVR_OutputSerial)) method = kQVR_OutputUSB;
  if (method == kQVR_OutputUSB && !methodOffered(kQVR_OutputUSB))
    method = methodOffered(kQVR_OutputSerial) ? kQVR_OutputSerial : methodOffered(kQVR_OutputFile) ? kQVR_OutputFile : kQVR_OutputUSB;
  KorvConsolePrintf("Update menu before select : (g->KVLQ_10).KVLR10_SER_cust.SER_OSX_OUTPUT_METHOD is kept as %d\n",
              (int)method);
  selectByID(item, method);
}

void refreshOf(ADMItemRef item) { QVR_PRT_update_portDIALOG(dialogOf(item)); }

// Rebuilds the port popup for the stored method.
void rebuildPortList(ADMItemRef item) {
  switch (QVR_SER.SER_OSX_OUTPUT_METHOD) {
    case kQVR_OutputUSB:
      QVR_PRT_X_USB_LIST_ReInitProc(item);
      break;
    case kQVR_OutputSerial:
      QVR_PRT_X_SERIAL_LIST_ReInitProc(item);
      break;
    default:
      QVR_PRT_X_NOPORT_LIST_ReInitProc(item);
      break;
  }
}

void QVR_PRT_X_methodNotifProc(ADMItemRef item, ADMNotifierRef) {
  const ASInt32 chosen = GetPortPopupSelection(item);
  if (chosen == 0 || chosen == QVR_SER.SER_OSX_OUTPUT_METHOD) return;
  QVR_SER.SER_OSX_OUTPUT_METHOD = chosen;
  SPPluginRef plugin = pluginOf(dialogOf(item));
  ADMItemRef portPopup = sADMDialog->FindItem(dialogOf(item), kQVR_PRT_PortPopup);
  if (chosen == kQVR_OutputUSB) {
    QVR_loadCustomerDefaultUSBSetup(plugin);
    QVR_SER.QVR_USBPORT = 0;
    if (portPopup) QVR_PRT_X_USB_LIST_ReInitProc(portPopup);
  } else if (chosen == kQVR_OutputSerial) {
    QVR_loadCustomerDefaultSerialSetup(plugin);
    QVR_loadCustomerSerialPrefs(plugin);
    if (portPopup) QVR_PRT_X_SERIAL_LIST_ReInitProc(portPopup);
  } else if (portPopup) {
    // A method without ports has none chosen, as when the dialog opens with
    // it: the serial port the dialog listed first is not kept as the
    // plotter's.
    QVR_PRT_X_NOPORT_LIST_ReInitProc(portPopup);
  }
  refreshOf(item);
}

// The port chosen is the job's port at once: its index with its name and
// paths (or its location), never the index alone beside another port's
// paths. The line rows show once a serial port is chosen.
void QVR_PRT_PortListPopupMenuProc(ADMItemRef item, ADMNotifierRef) {
  const ASInt32 chosen = GetPortPopupSelection(item);
  if (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputUSB) {
    QVR_SER.QVR_USBPORT = chosen;
    QVR_PRT_X_LoadCurrentUSBPort();
  } else if (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputSerial) {
    QVR_SER.KVL_SPort = chosen;
    QVR_PRT_X_LoadCurrentSerialPort();
  }
  refreshOf(item);
}

void lineListNotifProc(ADMItemRef item, ADMNotifierRef) {
  const LineRow* row = lineRowOf(sADMItem->GetID(item));
  if (!row) return;
  int32_t& setting = QVR_SER.*(row->setting);
  const int32_t old = setting;
  setting = GetPortPopupSelection(item);
  // The Xon and Xoff rows follow the handshake.
  if (row->setting == &customerSerialStruct::KVL_SHandshake && setting != old) refreshOf(item);
}

void QVR_PRT_DlgOKButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (sADMItem->GetID(item) == kQVR_PRT_OK) sADMDialog->GetPosition(dialogOf(item), &QVR_SER.KVL_SDialog);
  sADMItem->DefaultNotify(item, notifier);
}

// Default puts the model's port defaults back and keeps the dialog open, so
// the user sees them before deciding. The port list is the one of the
// method it puts back, and the port it shows is the chosen one.
void QVR_PRT_DefaultBtnNotifyProc(ADMItemRef item, ADMNotifierRef) {
  QVR_loadCustomerDefaultPortSetup(pluginOf(dialogOf(item)));
  // With no port saved, the model's own index is the one shown: here the
  // user sees it, and OK chooses it.
  if (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputSerial && QVR_SER.KVL_SPort == 0)
    QVR_SER.KVL_SPort = g->QVR_G_defaultSetup.QVR_DEF_SPort;
  if (ADMItemRef portPopup = sADMDialog->FindItem(dialogOf(item), kQVR_PRT_PortPopup)) rebuildPortList(portPopup);
  refreshOf(item);
}

ASErr titleInitProc(ADMItemRef item) {
  setLabel(item, kQVR_PortStrings, sADMItem->GetID(item));
  return kNoErr;
}

ASErr hiddenTitleInitProc(ADMItemRef item) {
  titleInitProc(item);
  sADMItem->Show(item, false);
  return kNoErr;
}

ASErr xonFieldInitProc(ADMItemRef item) {
  char text[16];
  std::snprintf(text, sizeof text, "%d",
                (int)(sADMItem->GetID(item) == kQVR_PRT_Xon ? QVR_SER.KVL_SXon : QVR_SER.KVL_SXoff));
  sADMItem->SetText(item, text);
  sADMItem->Show(item, false);
  return kNoErr;
}

ASErr buttonInitProc(ADMItemRef item) {
  const ASInt32 id = sADMItem->GetID(item);
  setLabel(item, kQVR_PortStrings, id);
  sADMItem->SetNotifyProc(item, id == kQVR_PRT_Default ? QVR_PRT_DefaultBtnNotifyProc : QVR_PRT_DlgOKButtonCallBackProc);
  return kNoErr;
}

ASErr QVR_PRT_X_methodInitProc(ADMItemRef item) {
  sADMList->SetMenuID(sADMItem->GetList(item), kMethodMenu);
  settleMethod(item);
  sADMItem->SetNotifyProc(item, QVR_PRT_X_methodNotifProc);
  return kNoErr;
}

ASErr QVR_PRT_X_SERIAL_LIST_InitProc(ADMItemRef item) {
  sADMList->SetMenuID(sADMItem->GetList(item), kPortMenu);
  rebuildPortList(item);
  sADMItem->SetNotifyProc(item, QVR_PRT_PortListPopupMenuProc);
  return kNoErr;
}

ASErr lineListInitProc(ADMItemRef item) {
  const LineRow* row = lineRowOf(sADMItem->GetID(item));
  if (!row) return kNoErr;
  sADMList->SetMenuID(sADMItem->GetList(item), row->menu);
  selectByID(item, QVR_SER.*(row->setting));
  sADMItem->SetNotifyProc(item, lineListNotifProc);
  return kNoErr;
}

void QVR_PRT_portDialogDrawProc(ADMDialogRef, ADMDrawerRef) {}

void QVRportDlgDestroyProc(ADMDialogRef dialog) {
  if (!g) {
    releaseSuites(sSPBasic);
    return;
  }
  QVR_saveDialogPosition(dialog);
  if (g->QVR_G_portDialog == dialog) g->QVR_G_portDialog = nullptr;
  releaseSuites(sSPBasic);
}

}  // namespace

ASInt32 QVR_PRT_runPortDialog(SPPluginRef plugin) {
  return sADMDialog->Modal(plugin, "QVR Port Dialog", kQVR_PortDialogID, kADMModalDialogStyle,
                           QVR_PRT_portDlgInitProc, nullptr, 0);
}

ASInt32 QVR_PRT_runPortDialogUndoneByCancel(SPPluginRef plugin) {
  // The dialog writes each choice at once: into the settings, and the chosen
  // port's texts and device into slot 0 of the record, which the job reads.
  const customerSerialStruct settings = QVR_SER;
  const QVR_IOUSBDeviceDescriptor usb = QVR_USB;
  QVR_KorvelixStruct& r = g->QVR_Answer;
  const QVR_IOUSBDeviceDescriptor device = r.QVR_USBDevices[0];
  const CFStringRef name = r.QVR_portNames[0], out = r.QVR_portOutPaths[0], in = r.QVR_portInPaths[0];
  const ASInt32 answer = QVR_PRT_runPortDialog(plugin);
  if (answer != 1 && g) {
    QVR_SER = settings;
    QVR_USB = usb;
    g->QVR_Answer.QVR_USBDevices[0] = device;
    g->QVR_Answer.QVR_portNames[0] = name;
    g->QVR_Answer.QVR_portOutPaths[0] = out;
    g->QVR_Answer.QVR_portInPaths[0] = in;
  }
  return answer;
}

ASErr QVR_PRT_portDlgInitProc(ADMDialogRef dialog) {
  // The dialog may be opened from any callback: the suites are held for its
  // item procedures, which the host calls directly, until it is destroyed.
  if (!sSPBasic) return kNoErr;
  acquireSuites(sSPBasic);
  if (!g || !sADMDialog || !sADMItem || !sADMList || !sADMBasic) {
    releaseSuites(sSPBasic);
    return kNoErr;
  }
  SPPluginRef plugin = pluginOf(dialog);
  if (sSPAccess && plugin) sSPAccess->GetPluginAccess(plugin, &g->QVR_G_pluginAccess);
  g->QVR_G_portDialog = dialog;

  QVR_moveToSavedDialogPosition(dialog);
  sADMDialog->Show(dialog, false);
  for (const PortItem& p : kPortItems) {
    const ASRect bounds = {p.left, p.top, p.right, p.bottom};
    sADMItem->Create(dialog, p.id, p.type, &bounds, p.init, nullptr);
  }
  sADMDialog->SetDrawProc(dialog, QVR_PRT_portDialogDrawProc);
  sADMDialog->SetDestroyProc(dialog, QVRportDlgDestroyProc);
  QVR_PRT_update_portDIALOG(dialog);
  return kNoErr;
}

ASInt32 GetPortPopupSelection(ADMItemRef item) { return sADMList->GetActiveEntry(sADMItem->GetList(item)) + 1; }

ASErr QVR_PRT_X_NOPORT_LIST_ReInitProc(ADMItemRef item) {
  emptyPortTexts();
  addNoPortEntry(item);
  return kNoErr;
}

ASErr QVR_PRT_X_SERIAL_LIST_ReInitProc(ADMItemRef item) {
  if (QVR_SER.SER_OSX_OUTPUT_METHOD != kQVR_OutputSerial) {
    addNoPortEntry(item);
    return kNoErr;
  }
  ADMListRef list = sADMItem->GetList(item);
  removeAllEntries(list);
  QVR_KorvelixStruct& r = g->QVR_Answer;
  r.QVR_serviceID = kQVR_ServiceSerialList;
  QVR_pushKorvelix(pluginOf(dialogOf(item)));
  const int chosen = QVR_PRT_X_findChosenSerialPort();
  emptyPortTexts();

  const int count = listedSerialPorts();
  // The popup shows a port whenever one is listed, so that port is the
  // chosen one: the chosen port wherever the list holds it now, else (none
  // chosen, the file method's index, one beyond the list, or a port that is
  // not listed) the first.
  if (count == 0)
    QVR_SER.KVL_SPort = 0;
  else if (chosen > 0)
    QVR_SER.KVL_SPort = chosen;
  else if (chosen < 0 || QVR_SER.KVL_SPort < 1 || QVR_SER.KVL_SPort > count)
    QVR_SER.KVL_SPort = 1;

  char name[256];
  QVR_getDeviceString(r.QVR_portNames[1], name, sizeof name);
  if (count == 0 || name[0] == 0) {
    addNoPortEntry(item);
    return kNoErr;
  }
  for (int k = 1; k <= count; ++k) {
    // The name as the system gives it, shown as the dialog shows text.
    SUsafestrncpy(name, QVR_macRomanOf(r.QVR_portNames[k]).c_str(), sizeof name);
    sADMList->InsertEntry(list, k - 1, k, name);
  }
  QVR_PRT_X_LoadCurrentSerialPort();
  if (QVR_SER.KVL_SPort != 0) {
    selectByID(item, QVR_SER.KVL_SPort);
    QVR_PRT_X_LoadCurrentSerialPort();
  }
  return kNoErr;
}

void QVR_PRT_X_LoadCurrentSerialPort() {
  if (QVR_SER.KVL_SPort > kQVR_PortSlots - 1) QVR_SER.KVL_SPort = 1;
  QVR_KorvelixStruct& r = g->QVR_Answer;
  if (r.QVR_portCount <= 0) return;
  const int32_t method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  int32_t slot = method == kQVR_OutputUSB                            ? QVR_SER.QVR_USBPORT
                 : method >= kQVR_OutputSerial && method <= kQVR_OutputFile ? QVR_SER.KVL_SPort
                                                                    : 1;
  if (slot == 0) return;
  if (slot < 2 || slot > kQVR_PortSlots - 1) slot = 1;
  QVR_getDeviceString(r.QVR_portNames[slot], QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName);
  QVR_getDeviceString(r.QVR_portOutPaths[slot], QVR_SER.KVL_SOX_BsdPortOut, sizeof QVR_SER.KVL_SOX_BsdPortOut);
  QVR_getDeviceString(r.QVR_portInPaths[slot], QVR_SER.KVL_SOX_BsdPortIn, sizeof QVR_SER.KVL_SOX_BsdPortIn);
  // Interned strings: the record does not own its references.
  r.QVR_portNames[0] = __CFStringMakeConstantString(QVR_SER.KVL_SOX_bsdName);
  r.QVR_portOutPaths[0] = __CFStringMakeConstantString(QVR_SER.KVL_SOX_BsdPortOut);
  r.QVR_portInPaths[0] = __CFStringMakeConstantString(QVR_SER.KVL_SOX_BsdPortIn);
  QVR_SER.QVR_G_portNotListed = 0;
}

int QVR_PRT_X_findChosenSerialPort() {
  const customerSerialStruct& s = QVR_SER;
  const bool path = s.KVL_SOX_BsdPortOut[0] || s.KVL_SOX_BsdPortIn[0];
  if (!path && !s.KVL_SOX_bsdName[0]) {
    // Nothing but its place names a port saved as an index alone: past the
    // end of the list it is no port of this session, not the first one.
    if (s.KVL_SPort < 1) return 0;
    return s.KVL_SPort <= listedSerialPorts() ? s.KVL_SPort : -1;
  }
  const QVR_KorvelixStruct& r = g->QVR_Answer;
  // Each text the choice has must be the slot's; a name counts only when no
  // path is known, as a name can stand for another device after a replug.
  const struct {
    const char* chosen;
    const CFStringRef* listed;
  } texts[] = {{path ? "" : s.KVL_SOX_bsdName, r.QVR_portNames},
               {s.KVL_SOX_BsdPortOut, r.QVR_portOutPaths},
               {s.KVL_SOX_BsdPortIn, r.QVR_portInPaths}};
  for (int k = 1; k <= listedSerialPorts(); ++k) {
    bool same = true;
    for (const auto& t : texts) {
      if (!t.chosen[0]) continue;
      char text[256];
      QVR_getDeviceString(t.listed[k], text, sizeof text);
      same = same && std::strcmp(text, t.chosen) == 0;
    }
    if (same) return k;
  }
  return -1;
}

void QVR_PRT_update_portDIALOG(ADMDialogRef dialog) {
  if (!dialog || !g) return;
  if (ADMItemRef ok = sADMDialog->FindItem(dialog, kQVR_PRT_OK)) {
    ASRect r = {};
    sADMItem->GetBounds(ok, &r);
    sADMDialog->Size(dialog, r.right + 4, r.bottom + 4);
    sADMDialog->Show(dialog, true);
  }
  if (ADMItemRef methodPopup = sADMDialog->FindItem(dialog, kQVR_PRT_MethodPopup)) settleMethod(methodPopup);

  const int32_t method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  if (ADMItemRef portPopup = sADMDialog->FindItem(dialog, kQVR_PRT_PortPopup)) {
    if (method == kQVR_OutputUSB || method == kQVR_OutputSerial) {
      const int32_t chosen = method == kQVR_OutputUSB ? QVR_SER.QVR_USBPORT : QVR_SER.KVL_SPort;
      sADMItem->Show(portPopup, true);
      selectByID(portPopup, chosen == 0 ? 1 : chosen);
    } else {
      sADMItem->Show(portPopup, false);
    }
  }

  const bool serial = method == kQVR_OutputSerial;
  const bool portChosen = QVR_SER.KVL_SPort >= 1;
  ASRect above = {};
  if (ADMItemRef portPopup = sADMDialog->FindItem(dialog, kQVR_PRT_PortPopup)) sADMItem->GetBounds(portPopup, &above);
  for (const LineRow& row : kLineRows) {
    ADMItemRef title = sADMDialog->FindItem(dialog, row.title);
    ADMItemRef popup = sADMDialog->FindItem(dialog, row.popup);
    if (!title || !popup) continue;
    if (!serial) {
      sADMItem->Show(title, false);
      sADMItem->Show(popup, false);
      continue;
    }
    ASRect r = {};
    ADMItemRef pair[] = {title, popup};
    for (ADMItemRef item : pair) {
      sADMItem->GetBounds(item, &r);
      r.top = (ASInt16)(above.bottom + kRowGap);
      r.bottom = (ASInt16)(r.top + kRowHeight);
      sADMItem->SetBounds(item, &r);
      sADMItem->Show(item, portChosen);
    }
    above = r;
    selectByID(popup, QVR_SER.*(row.setting));
  }

  const ASInt32 xonItems[] = {kQVR_PRT_XonTitle, kQVR_PRT_Xon, kQVR_PRT_XoffTitle, kQVR_PRT_Xoff};
  if (method == kQVR_OutputUSB || serial) {
    show(dialog, kQVR_PRT_PortTitle, true);
    if (ADMItemRef title = sADMDialog->FindItem(dialog, kQVR_PRT_PortTitle)) sADMItem->Enable(title, true);
    if (!serial || !portChosen || QVR_SER.KVL_SHandshake == kHandshakeHardware) {
      for (ASInt32 id : xonItems) show(dialog, id, false);
    } else if (QVR_SER.KVL_SHandshake == kHandshakeXon) {
      for (ASInt32 id : xonItems) show(dialog, id, true);
    }
  } else {
    show(dialog, kQVR_PRT_PortTitle, false);
    for (ASInt32 id : xonItems) show(dialog, id, false);
  }
}
