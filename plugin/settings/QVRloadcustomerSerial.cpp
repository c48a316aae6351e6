// Port and USB defaults and the customer port settings. The USB identity of
// a series is a table; the customer method is settled from the capability
// flags in the order USB, serial, Centronics, file.
#include "plugin/settings/QVRloadcustomerSerial.h"

#include <cstring>

#include "plugin/settings/QVRprefKeys.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"

namespace {


struct QVR_USBIdentity {
  int32_t firstSeries, lastSeries;
  uint16_t idVendor, idProduct;
  int32_t emulation;  // 0: the series keeps its language
};

// clang-format off
const QVR_USBIdentity kQVR_USBIdentities[] = {
  // series    vendor  product  language
  {28,  28,    3851,   1,       kQVR_EmulGBCHPGL},
  {29,  29,    3851,   3,       kQVR_EmulGBCHPGL},
  {30,  30,    3851,   4,       kQVR_EmulGBCHPGL},
  {34,  34,    3851,   2,       kQVR_EmulGBCHPGL},
  {35,  35,    3851,   7,       kQVR_EmulGBCHPGL},
  {44,  44,    3851,   1,       kQVR_EmulGCCHPGL},
  {45,  45,    3851,   3,       kQVR_EmulGCCHPGL},
  {46,  46,    3851,   4,       kQVR_EmulGCCHPGL},
  {50,  50,    3851,   2,       kQVR_EmulGCCHPGL},
  {51,  51,    3851,   7,       kQVR_EmulGCCHPGL},
  {59,  59,    2893,   4362,    0},
  {60,  60,    2893,   4374,    0},
  {63,  63,    2893,   4355,    0},
  {64,  64,    2893,   4366,    0},
  {65,  65,    2893,   4368,    0},
  {66,  66,    2893,   4372,    0},
  {67,  67,    2893,   4373,    0},
  {74,  74,    2893,   4356,    0},
  {78,  79,    2893,   4353,    0},
  {80,  81,    2893,   4367,    0},
  {82,  82,    2893,   4377,    0},
  {116, 116,   3120,   6001,    0},
  {124, 124,   2933,   770,     0},
  {125, 125,   2933,   381,     0},
  {126, 126,   2933,   350,     0},
};
const QVR_USBIdentity kQVR_USBIdentityOther = {0, 0, 2463, 256, 0};
// clang-format on

const QVR_USBIdentity& usbIdentityOf(QVRSubGroupID series) {
  for (const auto& row : kQVR_USBIdentities)
    if (series >= row.firstSeries && series <= row.lastSeries) return row;
  return kQVR_USBIdentityOther;
}

void emptyPortTexts() {
  QVR_SER.KVL_SOX_bsdName[0] = 0;
  QVR_SER.KVL_SOX_BsdPortOut[0] = 0;
  QVR_SER.KVL_SOX_BsdPortIn[0] = 0;
}

void copyAvailabilityFlags() {
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  QVR_SER.KVL_SOX_USBREADY = d.QVR_DEF_SOX_USBREADY;
  QVR_SER.KVL_SOX_SERIALREADY = d.QVR_DEF_SOX_SERIALREADY;
  QVR_SER.KVL_SOX_CENTRONICSREADY = d.QVR_DEF_SOX_CENTRONICSREADY;
  QVR_SER.KVL_SOX_QVRGO = d.QVR_DEF_SOX_QVRGO;
}

void useSerialDefaults(SPPluginRef plugin) {
  QVR_loadCustomerDefaultSerialSetup(plugin);
  QVR_loadCustomerSerialPrefs(plugin);
}

// The port a method names is offered by the model; file output (4) always
// is, and a value that names no port is left to the branches above.
bool methodOffered(int32_t method) {
  switch (method) {
    case kQVR_OutputUSB: return QVR_SER.KVL_SOX_USBREADY != 0;
    case kQVR_OutputSerial: return QVR_SER.KVL_SOX_SERIALREADY != 0;
    case kQVR_OutputCentronics: return QVR_SER.KVL_SOX_CENTRONICSREADY != 0;
    default: return true;
  }
}

// Centronics- or file-only models: every method ends as 3 or 4.
void settleFileMethod(SPPluginRef plugin) {
  int32_t& method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  if (method == kQVR_OutputUSB) {
    QVR_loadCustomerDefaultUSBSetup(plugin);
  } else if (method == kQVR_OutputSerial) {
    useSerialDefaults(plugin);
    method = kQVR_OutputCentronics;
  } else if (method != kQVR_OutputCentronics) {
    method = kQVR_OutputFile;
  }
}

}  // namespace

bool QVR_USBLocationFromText(const char* text, uint32_t* location) {
  *location = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const char* p = text;
  while (blank(*p)) ++p;
  const char* end = p + std::strlen(p);
  while (end > p && blank(end[-1])) --end;
  if (end - p >= 4 && std::strncmp(p, "usb:", 4) == 0) p += 4;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    if (p == end) return false;
    uint64_t v = 0;
    for (; p < end; ++p) {
      const int digit = *p >= '0' && *p <= '9'   ? *p - '0'
                        : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10
                        : *p >= 'A' && *p <= 'F' ? *p - 'A' + 10
                                                 : -1;
      if (digit < 0) return false;
      v = v * 16 + (uint64_t)digit;
      if (v > UINT32_MAX) return false;
    }
    *location = (uint32_t)v;
    return true;
  }
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (p == end || *p < '0' || *p > '9') return false;
  int64_t v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > (int64_t)UINT32_MAX) return false;
  }
  if (p != end) return false;
  if (negative) {
    if (v > (int64_t)INT32_MAX + 1) return false;
    *location = (uint32_t)(int32_t)(-v);
    return true;
  }
  *location = (uint32_t)v;
  return true;
}

void QVR_loadDefaultPortSetup(SPPluginRef plugin) {
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  d.QVR_DEF_SOX_USBREADY = 1;
  d.QVR_DEF_SOX_SERIALREADY = 1;
  d.QVR_DEF_SOX_CENTRONICSREADY = 0;
  d.QVR_DEF_SOX_QVRGO = 1;
  d.QVR_DEF_SOX_Method = kQVR_OutputSerial;
  d.QVR_DEF_SPort = 1;
  QVR_loadDefaultUSBSetup(plugin);
  d.QVR_DEF_SBaudrate = 14;  // 9600 bits per second
  d.QVR_DEF_SDatabits = 1;   // eight
  d.QVR_DEF_SStopbits = 1;   // one
  d.QVR_DEF_SParity = 1;     // none
  d.QVR_DEF_SHandshake = 2;  // XON/XOFF
  d.QVR_DEF_SXon = 17;
  d.QVR_DEF_SXoff = 19;
}

void QVR_loadDefaultUSBSetup(SPPluginRef plugin) {
  QVR_SER.KVL_SOX_bsdName[0] = 0;
  QVR_IOUSBDeviceDescriptor& u = g->QVR_G_defaultSetup.QVR_DEF_USBDevice;
  u.bLength = 0;
  u.bDescriptorType = 1;
  u.bDeviceClass = 0;
  u.bDeviceSubClass = 0;
  u.bDeviceProtocol = 0;
  u.bMaxPacketSize0 = 0;
  QVR_loadQVR_USB_DEVICE_Korvelix_Setup(plugin);
  u.bcdDevice = 0;
  u.iManufacturer = 0;
  u.iProduct = 0;
  u.iSerialNumber = 0;
  for (auto& s : u.strings) QVR_load_USB_String(plugin, &s);
  u.bNumConfigurations = 1;
  u.pad = 8;
  for (auto& c : u.configurations) QVR_load_USB_CONFIG(plugin, &c);
}

void QVR_loadQVR_USB_DEVICE_Korvelix_Setup(SPPluginRef /*plugin*/) {
  QVR_SER.QVR_USBPORT = 0;
  QVR_IOUSBDeviceDescriptor& slot0 = g->QVR_Answer.QVR_USBDevices[0];
  slot0 = QVR_USB;
  QVR_IOUSBDeviceDescriptor& u = g->QVR_G_defaultSetup.QVR_DEF_USBDevice;
  const QVR_USBIdentity& id = usbIdentityOf(g->KVL_DeviceSubGroupID);
  u.idVendor = id.idVendor;
  u.idProduct = id.idProduct;
  if (id.emulation) QVR_PLT.KVL_PlEmul = id.emulation;
  u.locationID = 0;
  slot0.idVendor = u.idVendor;
  slot0.idProduct = u.idProduct;
  slot0.locationID = 0;

  // A text that names no location is told: the plotter the user saved is
  // not one a job can reach, nor is any other.
  char text[256];
  if (!QVR_savedUSBLocation(&slot0.locationID, text, sizeof text))
    QVR_noteSavedTextNotRead(g->QVR_G_modelPrefix, kQVR_USBLocationKey, text,
                             "names no USB location, so no plotter is reached until one is chosen");
}

bool QVR_savedUSBLocation(uint32_t* location, char* text, size_t size) {
  char saved[256] = "";
  if (sAIPrefs) sAIPrefs->GetStringPreference(g->QVR_G_modelPrefix, kQVR_USBLocationKey, saved, sizeof saved);
  if (text && size) SUsafestrncpy(text, saved, size);
  uint32_t named = 0;
  const bool read = !saved[0] || QVR_USBLocationFromText(saved, &named);
  if (location) *location = read ? named : kQVR_USBLocationUnread;
  return read;
}

void QVR_load_USB_String(SPPluginRef, customerUSB_StringStruct* s) {
  s->bLength = 0;
  s->bDescriptorType = 3;
  s->bString = 1;
}

void QVR_load_USB_ENDPOINT(SPPluginRef, QVR_IOUSBEndpointDescriptor* e) {
  e->bLength = 0;
  e->bDescriptorType = 2;
  e->bEndpointAddress = 0;
  e->bmAttributes = 0;
  e->wMaxPacketSize = 0;
  e->bInterval = 0;
}

void QVR_load_USB_INTERFACE(SPPluginRef plugin, QVR_IOUSBInterfaceDescriptor* i) {
  i->bLength = 0;
  i->bDescriptorType = 2;
  i->bInterfaceNumber = i->bAlternateSetting = i->bNumEndpoints = 0;
  i->bInterfaceClass = i->bInterfaceSubClass = i->bInterfaceProtocol = i->iInterface = 0;
  for (auto& e : i->endpoints) QVR_load_USB_ENDPOINT(plugin, &e);
}

void QVR_load_USB_CONFIG(SPPluginRef plugin, QVR_IOUSBConfigurationDescriptor* c) {
  c->bLength = 0;
  c->bDescriptorType = 2;
  c->wTotalLength = 0;
  c->bNumInterfaces = c->bConfigurationValue = c->iConfiguration = c->bmAttributes = 0;
  c->MaxPower = 1;
  for (auto& i : c->interfaces) QVR_load_USB_INTERFACE(plugin, &i);
}

void QVR_loadCustomerDefaultPortSetup(SPPluginRef plugin) {
  copyAvailabilityFlags();
  int32_t& method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  if (QVR_SER.KVL_SOX_USBREADY == 1) {
    method = g->QVR_G_defaultSetup.QVR_DEF_SOX_Method;
    if (method == kQVR_OutputUSB) {
      QVR_loadCustomerDefaultUSBSetup(plugin);
    } else if (method != kQVR_OutputCentronics && method != kQVR_OutputFile) {
      method = kQVR_OutputSerial;
      useSerialDefaults(plugin);
    }
  } else if (QVR_SER.KVL_SOX_SERIALREADY == 1) {
    if (method == kQVR_OutputUSB) {
      QVR_loadCustomerDefaultUSBSetup(plugin);
    } else if (method != kQVR_OutputCentronics && method != kQVR_OutputFile) {
      method = kQVR_OutputSerial;
      useSerialDefaults(plugin);
    }
  } else if (QVR_SER.KVL_SOX_CENTRONICSREADY != 0 || QVR_SER.KVL_SOX_QVRGO != 0) {
    settleFileMethod(plugin);
  }
  QVR_settleOutputMethod(plugin);
  // A serial model always holds its own serial settings, whichever method
  // is chosen now: a later change to serial must not find the last model's.
  // (Loading them twice gives the same settings.)
  if (QVR_SER.KVL_SOX_SERIALREADY) useSerialDefaults(plugin);
}

void QVR_holdSavedAvailability(void) {
  // The two that reach a plotter; the port dialog itself saves Centronics
  // as never offered and plot files as always.
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  const struct {
    const char* key;
    QVRFlag customerSerialStruct::*member;
    uint8_t model;
  } flags[] = {
      {"KVL_SOX_USBREADY", &customerSerialStruct::KVL_SOX_USBREADY, d.QVR_DEF_SOX_USBREADY},
      {"KVL_SOX_SERIALREADY", &customerSerialStruct::KVL_SOX_SERIALREADY, d.QVR_DEF_SOX_SERIALREADY},
  };
  for (const auto& f : flags) {
    QVRFlag& saved = QVR_SER.*f.member;
    if ((saved != 0) == (f.model != 0)) continue;
    QVR_noteSavedChoiceNotOffered(g->QVR_G_modelPrefix, f.key, saved != 0, "is not what this plotter offers");
    saved = f.model;
  }
}

void QVR_loadSavedPortChoice(void) {
  QVR_loadPrefKeys(g->QVR_G_modelPrefix, kQVR_PortChoiceKeys, kQVR_PortChoiceKeyCount);
  QVR_holdSavedAvailability();
}

void QVR_settleOutputMethod(SPPluginRef plugin) {
  int32_t& method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  if (methodOffered(method)) return;
  if (QVR_SER.KVL_SOX_USBREADY) {
    method = kQVR_OutputUSB;
    QVR_loadCustomerDefaultUSBSetup(plugin);
  } else if (QVR_SER.KVL_SOX_SERIALREADY) {
    method = kQVR_OutputSerial;
    useSerialDefaults(plugin);
  } else if (QVR_SER.KVL_SOX_CENTRONICSREADY) {
    method = kQVR_OutputCentronics;
  } else {
    method = kQVR_OutputFile;
  }
}

ASErr QVR_loadCustomerDefaultSerialSetup(SPPluginRef) {
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  emptyPortTexts();
  copyAvailabilityFlags();
  QVR_SER.QVR_USBPORT = 0;
  QVR_SER.KVL_SPort = d.QVR_DEF_SPort;
  QVR_SER.KVL_SBaudrate = d.QVR_DEF_SBaudrate;
  QVR_SER.KVL_SDatabits = d.QVR_DEF_SDatabits;
  QVR_SER.KVL_SStopbits = d.QVR_DEF_SStopbits;
  QVR_SER.KVL_SParity = d.QVR_DEF_SParity;
  QVR_SER.KVL_SHandshake = d.QVR_DEF_SHandshake;
  QVR_SER.KVL_SXon = d.QVR_DEF_SXon;
  QVR_SER.KVL_SXoff = d.QVR_DEF_SXoff;
  return kNoErr;
}

void QVR_loadCustomerDefaultUSBSetup(SPPluginRef) { QVR_USB = g->QVR_G_defaultSetup.QVR_DEF_USBDevice; }

void QVR_loadCustomerSerialPrefs(SPPluginRef) {
  emptyPortTexts();
  QVR_SER.QVR_G_portNotListed = 0;
  // The catalogue's index is no port the user chose: it would be taken as
  // one saved by its place, and a job would reach whatever device the list
  // holds first. A model with no index saved (or one not taken) has none.
  QVR_SER.KVL_SPort = 0;
  QVR_loadPrefKeys(g->QVR_G_modelPrefix, kQVR_SerialKeys, kQVR_SerialKeyCount);
  QVR_settleGivenSerialPort();
  // An index saved alone names the port at its place in the list: a job
  // looks it up in a fresh list as it looks up a path, whichever road chose
  // the model (start-up, which lists at once, the model menu, --device).
  if (QVR_SER.KVL_SPort > 0) QVR_SER.QVR_G_portNotListed = 1;
}

void QVR_settleGivenSerialPort(void) {
  // A saved index that the list did not hold stays marked.
  if (QVR_serialPortNamed()) QVR_SER.QVR_G_portNotListed = 1;
}

bool QVR_serialPortNamed(void) {
  const customerSerialStruct& s = QVR_SER;
  return s.KVL_SOX_bsdName[0] || s.KVL_SOX_BsdPortOut[0] || s.KVL_SOX_BsdPortIn[0];
}
