// The texts of the request record and the names of listed USB devices.
#include "plugin/devicelink/QVR_loadDeviceString.h"

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

namespace {

enum QVR_ProductSource { kFromModelDefault, kFromListedDevice };
// As a wildcard, -1 lies outside the 16-bit range of USB vendor and product IDs, so it can't be
// mistaken for a real one in a row.
enum { kAny = -1 };

// How the devices the bundle listed are named: by the vendor of the first
// one (slot 1), the emulation and a product ID. The first row that matches
// counts; the last one matches every device.
struct QVR_USBNameRow {
  int vendor;
  int emulation;
  // Picks which ID is compared with product: the idProduct of the model's default setup, or the
  // one the device in slot 1 reported.
  QVR_ProductSource productFrom;
  int product;
  const char* name;
  // Number handed to QVR_ErrorAlert. Both this and beep are acted on only by
  // QVR_nameListedUSBDevice; QVR_listedUSBDeviceName reads the same row but ignores them.
  int alertOnly;  // 0: none
  bool beep;
};

// Row order decides the result. Each vendor's kAny product row must follow its specific rows, and
// the GBC rows must precede the GCC rows of the same vendor 3851, because those accept every
// emulation. With default product 4, the GBC emulation stops at "GBC Bobcat USB", while another
// emulation fails the first six rows and reaches "GCC Bobcat USB". A new row placed below a
// matching wildcard would never be found.
const QVR_USBNameRow kQVR_USBNames[] = {
    // vendor  emulation         product from        product  name                                        alert  beep
    {3851,     kQVR_EmulGBCHPGL, kFromModelDefault,  1,       "GBC Lynx 0x0001 USB",                      0,     false},
    {3851,     kQVR_EmulGBCHPGL, kFromModelDefault,  2,       "GBC Panther II USB",                       0,     false},
    {3851,     kQVR_EmulGBCHPGL, kFromModelDefault,  3,       "GBC Lynx 0x0003 USB",                      0,     false},
    {3851,     kQVR_EmulGBCHPGL, kFromModelDefault,  4,       "GBC Bobcat USB",                           0,     false},
    {3851,     kQVR_EmulGBCHPGL, kFromModelDefault,  7,       "GBC Panther III USB",                      0,     false},
    {3851,     kQVR_EmulGBCHPGL, kFromModelDefault,  kAny,    "GBC unknown cutting device",               0,     false},
    {3851,     kAny,             kFromModelDefault,  1,       "GCC Puma USB",                             0,     false},
    {3851,     kAny,             kFromModelDefault,  2,       "GCC JaguarII USB",                         0,     false},
    {3851,     kAny,             kFromModelDefault,  3,       "GCC PumaII USB",                           0,     false},
    {3851,     kAny,             kFromModelDefault,  4,       "GCC Bobcat USB",                           0,     false},
    {3851,     kAny,             kFromModelDefault,  7,       "GCC Jaguar III USB",                       0,     false},
    {3851,     kAny,             kFromModelDefault,  kAny,    "GCC unknown cutter device",                0,     false},
    {2893,     kAny,             kFromListedDevice,  4353,    "Graphtec FC 5100 device",                  0,     false},
    {2893,     kAny,             kFromListedDevice,  4354,    "Graphtec LC 5200 device",                  0,     false},
    {2893,     kAny,             kFromListedDevice,  4355,    "Graphtec CE3000 device",                   0,     false},
    {2893,     kAny,             kFromListedDevice,  4356,    "Graphtec FC3600 device",                   0,     false},
    {2893,     kAny,             kFromListedDevice,  4362,    "Graphtec Craft ROBO 100-20",               0,     false},
    {2893,     kAny,             kFromListedDevice,  4366,    "Graphtec CraftRobo Pro CE3000-40 CRP",     0,     false},
    {2893,     kAny,             kFromListedDevice,  4367,    "Graphtec FC7000 or FC7000MK2 device",      0,     false},
    {2893,     kAny,             kFromListedDevice,  4368,    "Graphtec CE3000 MK2 device",               0,     false},
    {2893,     kAny,             kFromListedDevice,  4372,    "Graphtec CE5000 device",                   0,     false},
    {2893,     kAny,             kFromListedDevice,  4373,    "Graphtec CraftRobo Pro CE5000-40 CRP ",    0,     false},
    {2893,     kAny,             kFromListedDevice,  4374,    "Graphtec Craft ROBO 200-20",               0,     false},
    {2893,     kAny,             kFromListedDevice,  4377,    "Graphtec FC8000 device",                   0,     false},
    {2893,     kAny,             kFromListedDevice,  kAny,    "Graphtec unknown cutter device",           91,    false},
    {2933,     kAny,             kFromModelDefault,  381,     "Roland Camm-1 GX 24",                      0,     false},
    {2933,     kAny,             kFromModelDefault,  350,     "Roland Camm-1 GX xxx",                     0,     false},
    {2933,     kAny,             kFromModelDefault,  770,     "Roland Camm-1 CX xxx",                     0,     false},
    {2933,     kAny,             kFromModelDefault,  kAny,    "Roland Camm-1 CX xxx",                     92,    false},
    {3120,     kAny,             kFromListedDevice,  6001,    "Mutoh Ultima USB device",                  0,     false},
    {3120,     kAny,             kFromListedDevice,  kAny,    "Mutoh Ultima USB device",                  127,   false},
    {2463,     kAny,             kFromListedDevice,  256,     "Summa Inc. USB device",                    0,     false},
    {2463,     kAny,             kFromListedDevice,  kAny,    "Summa Inc. USB device",                    93,    false},
    {kAny,     kAny,             kFromListedDevice,  kAny,    "Summa Inc. USB device",                    0,     true},
};

// Reads slot 1 of the answer, so the device list has to be filled before the call. After
// QVR_loadUSB_NullProperties the vendor there is 0, which no vendor row carries, and the search
// ends at the last row.
const QVR_USBNameRow& listedDeviceRow() {
  const QVR_IOUSBDeviceDescriptor& listed = g->QVR_Answer.QVR_USBDevices[1];
  for (const QVR_USBNameRow& row : kQVR_USBNames) {
    // Chosen anew for each row, since neighbouring rows may compare different IDs. For vendor 2933
    // a default product of 381 gives the GX 24 name whatever product the device itself reported.
    const int product = row.productFrom == kFromModelDefault ? g->QVR_G_defaultSetup.QVR_DEF_USBDevice.idProduct
                                                             : listed.idProduct;
    // All three columns must match, a kAny column matching by itself. Vendor 2893 with listed
    // product 4353 passes the GCC and GBC rows on vendor alone and stops at the FC 5100 row.
    if ((row.vendor == kAny || row.vendor == listed.idVendor) &&
        (row.emulation == kAny || row.emulation == QVR_PLT.KVL_PlEmul) &&
        (row.product == kAny || row.product == product))
      return row;
  }
  // The last row is all wildcards, so the loop has already returned by here; this keeps a valid
  // reference on every path should that row ever be changed.
  return kQVR_USBNames[sizeof kQVR_USBNames / sizeof kQVR_USBNames[0] - 1];
}

CFStringRef emptyString() { return CFSTR(""); }

// Device names go into the record as constant strings: the record does not
// own its references, so a name made for it could never be released.
CFStringRef constantString(const char* text) { return __CFStringMakeConstantString(text); }

}  // namespace

void QVR_loadEmptyDeviceString() {
  QVR_KorvelixStruct& r = g->QVR_Answer;
  for (int k = 0; k < kQVR_PortSlots; ++k) {
    r.QVR_portNames[k] = emptyString();
    r.QVR_portOutPaths[k] = emptyString();
    r.QVR_portInPaths[k] = emptyString();
  }
  r.QVR_statusMessage = emptyString();
}

void QVR_loadUSB_NullProperties() {
  QVR_KorvelixStruct& r = g->QVR_Answer;
  r.QVR_USB_DeviceisOpen = 0;
  // Starts at 1 because slot 0 is not part of the listed devices and must keep its contents.
  for (int k = 1; k < kQVR_PortSlots; ++k) {
    r.QVR_USBDevices[k].idVendor = 0;
    r.QVR_USBDevices[k].idProduct = 0;
    r.QVR_USBDevices[k].bNumConfigurations = 1;
    r.QVR_USBDevices[k].locationID = 0;
  }
  r.QVR_errorID = kQVR_Success;
  r.QVR_portCount = 0;
}

// The result points to a string literal in the table: it stays valid and must not be freed.
const char* QVR_listedUSBDeviceName() { return listedDeviceRow().name; }

void QVR_nameListedUSBDevice(SPPluginRef plugin) {
  const QVR_USBNameRow& row = listedDeviceRow();
  g->QVR_Answer.QVR_portNames[0] = constantString(row.name);
  if (row.alertOnly) {
    // QVR_ErrorAlert takes no number as an argument, so the alert ID has to be set before the
    // call.
    g->QVR_G_alertID = row.alertOnly;
    QVR_ErrorAlert(plugin);
  }
  // The suite pointer is tested first, so without the ADM suite the name is still set and only the
  // sound is lost.
  if (row.beep && sADMBasic) sADMBasic->Beep();
}

void QVR_nameNoDevice() {
  g->QVR_Answer.QVR_portNames[0] = CFSTR("No device");
}

void QVR_getDeviceString(CFStringRef text, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  size_t n = 0;
  CFIndex length = text ? CFStringGetLength(text) : 0;
  // The test n + 1 < size keeps one byte for the terminator: with size 4, "Lynx" becomes "Lyn",
  // and with size 1 only the terminator is written.
  for (CFIndex i = 0; i < length && n + 1 < size; ++i) {
    UniChar c = CFStringGetCharacterAtIndex(text, i);
    // Works on UTF-16 units, so a character stored as a surrogate pair gives two question marks.
    // An embedded zero also becomes '?', as it would otherwise end the C string early.
    buffer[n++] = (c > 0 && c < 0x80) ? (char)c : '?';
  }
  buffer[n] = 0;
}

namespace {

// Index order is name, call-out path, dial-in path, and any value other than 0 or 1 means dial-in.
// portSlot must keep the same order, because the put and read functions pair the two by index.
char* portText(int which) {
  return which == 0 ? QVR_SER.KVL_SOX_bsdName : which == 1 ? QVR_SER.KVL_SOX_BsdPortOut : QVR_SER.KVL_SOX_BsdPortIn;
}

CFStringRef* portSlot(int which) {
  QVR_KorvelixStruct& a = g->QVR_Answer;
  return which == 0 ? &a.QVR_portNames[0] : which == 1 ? &a.QVR_portOutPaths[0] : &a.QVR_portInPaths[0];
}

}  // namespace

void QVR_putPortStrings(bool skipEmpty) {
  for (int k = 0; k < 3; ++k) {
    const char* text = portText(k);
    // Without skipEmpty an empty text is written too and replaces whatever the slot held.
    if (skipEmpty && !text[0]) continue;
    // Interned: the record does not own its references.
    *portSlot(k) = __CFStringMakeConstantString(text);
  }
}

void QVR_readPortStrings() {
  for (int k = 0; k < 3; ++k) {
    CFStringRef s = *portSlot(k);
    char buffer[256];
    // Converts into a local buffer first, so a failure never leaves a port text half overwritten.
    // A string needing more than 256 bytes with its terminator fails as a whole and is not
    // shortened: 255 characters are copied, 256 leave the old text. A zero-length string converts
    // successfully and so clears the text.
    if (s && CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingASCII)) {
      char* text = portText(k);
      // Stops after copying the terminator; bytes behind it in the field stay as they were. The
      // bound is the local buffer's size, so each port text field needs room for 256 bytes.
      for (size_t i = 0; i < sizeof buffer; ++i) {
        text[i] = buffer[i];
        if (!buffer[i]) break;
      }
    }
  }
}
