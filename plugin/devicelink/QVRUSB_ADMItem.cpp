// The USB device list of the port dialog. The bundle lists only devices of
// the model's own vendor and product, so every entry carries the one name
// that the table gives the model's USB description.
#include "plugin/devicelink/QVRUSB_ADMItem.h"

#include <cstdio>

#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

namespace {

enum { kAny = -1, kNameMax = 256 };
const char kNoDevice[] = "No device";

// Device names by the model's default vendor and product; the first row
// that matches counts. A message is shown while the list is built.
struct USBNameRow {
  int vendor;
  int emulation;
  int product;
  const char* name;
  int message;  // 0: none
};
const USBNameRow kUSBNames[] = {
    // vendor emulation product name                                     message
    {2463,   kAny,             256,    "Summa Inc. USB device",                  0},
    {2463,   kAny,             kAny,   "Summa Inc. USB device",                  168},
    {2893,   kAny,             4353,   "Graphtec FC 5100 device",                0},
    {2893,   kAny,             4354,   "Graphtec LC 5200 device",                0},
    {2893,   kAny,             4355,   "Graphtec CE3000 device",                 0},
    {2893,   kAny,             4356,   "Graphtec FC3600 device",                 0},
    {2893,   kAny,             4362,   "Graphtec Craft ROBO 100-20",             0},
    {2893,   kAny,             4366,   "Graphtec CraftRobo Pro CE3000-40 CRP",   0},
    {2893,   kAny,             4367,   "Graphtec FC7000 or FC7000MK2 device",    0},
    {2893,   kAny,             4368,   "Graphtec CE3000 MK2 device",             0},
    {2893,   kAny,             4372,   "Graphtec CE5000 device",                 0},
    {2893,   kAny,             4373,   "Graphtec CraftRobo Pro CE5000-40 CRP ",  0},
    {2893,   kAny,             4374,   "Graphtec Craft ROBO 200-20",             0},
    {2893,   kAny,             4377,   "Graphtec FC8000 device",                 0},
    {2893,   kAny,             kAny,   "Graphtec unknown cutter device",         91},
    {2933,   kAny,             381,    "Roland Camm-1 GX 24",                    0},
    {2933,   kAny,             350,    "Roland Camm-1 GX xxx",                   0},
    {2933,   kAny,             kAny,   "Roland Camm-1 CX xxx",                   0},
    {3120,   kAny,             6001,   "Mutoh Ultima USB device",                0},
    {3120,   kAny,             kAny,   "Mutoh Ultima USB device",                168},
    {3851,   kQVR_EmulGBCHPGL, 1,      "GBC Lynx 0x0001 USB",                    0},
    {3851,   kQVR_EmulGBCHPGL, 2,      "GBC Panther II USB",                     0},
    {3851,   kQVR_EmulGBCHPGL, 3,      "GBC Lynx 0x0003 USB",                    0},
    {3851,   kQVR_EmulGBCHPGL, 4,      "GBC Bobcat USB",                         0},
    {3851,   kQVR_EmulGBCHPGL, 7,      "GBC Panther III USB",                    0},
    {3851,   kAny,             1,      "GCC Puma USB",                           0},
    {3851,   kAny,             2,      "GCC JaguarII USB",                       0},
    {3851,   kAny,             3,      "GCC PumaII USB",                         0},
    {3851,   kAny,             4,      "GCC Bobcat USB",                         0},
    {3851,   kAny,             7,      "GCC Jaguar III USB",                     0},
    {3851,   kAny,             kAny,   "GCC unknown cutter device",              0},
    {kAny,   kAny,             kAny,   kNoDevice,                                0},
};

const USBNameRow& modelDeviceName() {
  const QVR_IOUSBDeviceDescriptor& wanted = g->QVR_G_defaultSetup.QVR_DEF_USBDevice;
  for (const USBNameRow& row : kUSBNames) {
    if ((row.vendor == kAny || row.vendor == wanted.idVendor) &&
        (row.emulation == kAny || row.emulation == QVR_PLT.KVL_PlEmul) &&
        (row.product == kAny || row.product == wanted.idProduct))
      return row;
  }
  return kUSBNames[sizeof kUSBNames / sizeof kUSBNames[0] - 1];
}

SPPluginRef pluginOf(ADMItemRef item) { return sADMDialog->GetPluginRef(sADMItem->GetDialog(item)); }

}  // namespace

ASErr QVR_PRT_X_USB_LIST_ReInitProc(ADMItemRef item) {
  ADMListRef list = sADMItem->GetList(item);
  if (!list) return kNoErr;
  if (QVR_SER.SER_OSX_OUTPUT_METHOD != kQVR_OutputUSB) return kNoErr;
  for (ASInt32 n = sADMList->NumberOfEntries(list); n > 0; --n) sADMList->RemoveEntry(list, n - 1);
  QVR_KorvelixStruct& r = g->QVR_Answer;
  r.QVR_portCount = 0;
  r.QVR_serviceID = kQVR_ServiceUSBList;
  QVR_pushKorvelix(pluginOf(item));

  int count = r.QVR_portCount;
  if (count < 0) count = 0;
  if (count > kQVR_PortSlots - 1) count = kQVR_PortSlots - 1;
  if (count > 0 && QVR_SER.QVR_USBPORT > count) QVR_SER.QVR_USBPORT = 1;
  if (count == 0) {
    QVR_SER.QVR_USBPORT = 0;
    r.QVR_errorID = kQVR_ErrNoUSBDevice;
    r.QVR_portNames[0] = CFSTR("No device");
  }

  const bool listed = r.QVR_errorID >= kQVR_Success && r.QVR_errorID <= kQVR_Success + 2;
  if (!listed) {
    ASInt32 index = sADMList->InsertEntry(list, 0, 1, kNoDevice);
    sADMList->SelectEntry(list, index, false);
    sADMList->EnableEntry(list, index, false);
    r.QVR_portNames[0] = CFSTR("No device");
    QVR_SER.QVR_USBPORT = 0;
    return kNoErr;
  }

  const USBNameRow& row = modelDeviceName();
  if (row.message) {
    g->QVR_G_alertID = row.message;
    QVR_ErrorAlert(pluginOf(item));
  }
  r.QVR_portNames[0] = __CFStringMakeConstantString(row.name);
  for (int k = 1; k <= count; ++k) {
    char name[kNameMax];
    if (k == 1)
      std::snprintf(name, sizeof name, "%s", row.name);
    else
      std::snprintf(name, sizeof name, "%s %d", row.name, k);
    sADMList->InsertEntry(list, k - 1, k, name);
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
    std::printf("(g->KVLQ_10).KVLR10_SER_cust.QVR_USBPORT <= 0\n");
    return;
  }
  QVR_KorvelixStruct& r = g->QVR_Answer;
  const int k = QVR_SER.QVR_USBPORT;
  const QVR_IOUSBDeviceDescriptor& found = r.QVR_USBDevices[k];
  if (found.locationID != 0) {
    if (r.QVR_portNames[k])
      QVR_getDeviceString(r.QVR_portNames[k], QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName);
    r.QVR_USBDevices[0].locationID = found.locationID;
    r.QVR_USBDevices[0].idVendor = found.idVendor;
    r.QVR_USBDevices[0].idProduct = found.idProduct;
  }
  r.QVR_portNames[0] = __CFStringMakeConstantString(QVR_SER.KVL_SOX_bsdName);
}
