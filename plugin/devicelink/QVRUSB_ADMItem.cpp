// The USB device list of the port dialog. The bundle lists only devices of
// the model's own vendor and product, so every entry carries the one name
// that service 2 gives the listed device.
#include "plugin/devicelink/QVRUSB_ADMItem.h"

#include <cstdio>

#include "platform/corefoundation/CFConsole.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

namespace {

// Fills the port popup from a fresh USB list request and keeps the saved choice in step with it.
// The rebuild sends service 2 through the dispatcher, reads the count and code back from the
// shared record in g, and inserts one entry per device. Slots 1 and up of that record hold the
// found devices and slot 0 the chosen one, so the lookups and the copy into slot 0 rely on a list
// request having run first.
enum { kNameMax = 256 };
const char kNoDevice[] = "No device";

SPPluginRef pluginOf(ADMItemRef item) { return sADMDialog->GetPluginRef(sADMItem->GetDialog(item)); }

}  // namespace

ASErr QVR_PRT_X_USB_LIST_ReInitProc(ADMItemRef item) {
  ADMListRef list = sADMItem->GetList(item);
  if (!list) return kNoErr;
  if (QVR_SER.SER_OSX_OUTPUT_METHOD != kQVR_OutputUSB) return kNoErr;
  for (ASInt32 n = sADMList->NumberOfEntries(list); n > 0; --n) sADMList->RemoveEntry(list, n - 1);
  QVR_KorvelixStruct& r = g->QVR_Answer;
  // Cleared first, so that a request that fails cannot leave the count of an earlier list.
  r.QVR_portCount = 0;
  r.QVR_serviceID = kQVR_ServiceUSBList;
  QVR_pushKorvelix(pluginOf(item));

  int count = r.QVR_portCount;
  if (count < 0) count = 0;
  // Slot 0 is not a list place, so a count of 9 is cut to the 6 slots that remain.
  if (count > kQVR_PortSlots - 1) count = kQVR_PortSlots - 1;
  // A saved slot past the end falls back to the first: slot 5 with 2 devices becomes 1.
  if (count > 0 && QVR_SER.QVR_USBPORT > count) QVR_SER.QVR_USBPORT = 1;
  if (count == 0) {
    QVR_SER.QVR_USBPORT = 0;
    // The service may succeed and still find nothing; the code set here marks that as a failure.
    r.QVR_errorID = kQVR_ErrNoUSBDevice;
    QVR_nameNoDevice();
  }

  const bool listed = r.QVR_errorID >= kQVR_Success && r.QVR_errorID <= kQVR_Success + 2;
  if (!listed) {
    ASInt32 index = sADMList->InsertEntry(list, 0, 1, kNoDevice);
    sADMList->SelectEntry(list, index, false);
    sADMList->EnableEntry(list, index, false);
    QVR_nameNoDevice();
    QVR_SER.QVR_USBPORT = 0;
    return kNoErr;
  }

  // Named as service 2 named them, which has told the user of an unknown
  // device already.
  const char* deviceName = QVR_listedUSBDeviceName();
  r.QVR_portNames[0] = __CFStringMakeConstantString(deviceName);
  for (int k = 1; k <= count; ++k) {
    char name[kNameMax];
    if (k == 1)
      std::snprintf(name, sizeof name, "%s", deviceName);
    else
      std::snprintf(name, sizeof name, "%s %d", deviceName, k);
    // The entry ID is the slot number, one more than the position, so QVR_USBPORT finds its entry
    // by ID below.
    sADMList->InsertEntry(list, k - 1, k, name);
  }
  // The popup offers the plotters there are: when the chosen one is not
  // among them, the one it shows becomes the chosen one.
  if (!QVR_PRT_X_chosenUSBListed()) {
    // Raised first, because the load returns without a change for a slot below 1.
    if (QVR_SER.QVR_USBPORT < 1) QVR_SER.QVR_USBPORT = 1;
    QVR_PRT_X_LoadCurrentUSBPort();
  }
  if (QVR_SER.QVR_USBPORT > 0) {
    ASInt32 index = sADMList->FindEntryByID(list, QVR_SER.QVR_USBPORT);
    sADMList->EnableEntry(list, index, true);
    sADMList->SelectEntry(list, index, true);
  } else {
    sADMList->SelectEntry(list, 0, false);
    sADMList->EnableEntry(list, 0, false);
  }
  return kNoErr;
}

void QVR_PRT_X_LoadCurrentUSBPort() {
  if (QVR_SER.QVR_USBPORT > kQVR_PortSlots - 1) QVR_SER.QVR_USBPORT = 1;
  if (QVR_SER.QVR_USBPORT <= 0) {
    KorvConsolePrintf("(g->KVLQ_10).KVLR10_SER_cust.QVR_USBPORT <= 0\n");
    return;
  }
  QVR_KorvelixStruct& r = g->QVR_Answer;
  const int k = QVR_SER.QVR_USBPORT;
  const QVR_IOUSBDeviceDescriptor& found = r.QVR_USBDevices[k];
  // An empty slot leaves the earlier choice in slot 0; only its name is made again from the saved
  // text.
  if (found.locationID != 0) {
    if (r.QVR_portNames[k])
      QVR_getDeviceString(r.QVR_portNames[k], QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName);
    r.QVR_USBDevices[0].locationID = found.locationID;
    r.QVR_USBDevices[0].idVendor = found.idVendor;
    r.QVR_USBDevices[0].idProduct = found.idProduct;
  }
  r.QVR_portNames[0] = __CFStringMakeConstantString(QVR_SER.KVL_SOX_bsdName);
}

bool QVR_USBlocationListed(uint32_t location) {
  const QVR_KorvelixStruct& r = g->QVR_Answer;
  const int count = r.QVR_portCount < kQVR_PortSlots - 1 ? r.QVR_portCount : kQVR_PortSlots - 1;
  // Starts at 1, since slot 0 would match the chosen plotter with itself.
  for (int k = 1; k <= count; ++k)
    if (r.QVR_USBDevices[k].locationID == location) return true;
  return false;
}

bool QVR_PRT_X_chosenUSBListed() {
  const uint32_t chosen = g->QVR_Answer.QVR_USBDevices[0].locationID;
  return chosen == 0 || QVR_USBlocationListed(chosen);
}
