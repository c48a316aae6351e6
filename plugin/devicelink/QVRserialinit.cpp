// Preparing the device link before output: the USB device set-up, and the
// serial line settings encoded from the model's port settings; letting go of
// the link after a job.
#include "plugin/devicelink/QVRserialinit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/corefoundation/CFConsole.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/core/QVRmacRoman.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/settings/QVRloadcustomerSerial.h"

namespace {

enum { kSerialProgressMax = 1000 };

// One serial setting: the value sent for each popup position (counted from
// 1) and the value sent for a position outside the menu.
struct SerialEncoding {
  const int32_t* values;
  int count;
  int32_t fallback;
};

// Line speed in bits per second; position 1 is the menu's "0".
const int32_t kBaudValues[] = {0, 50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400};
// Character size as the terminal's control flags: CS8, CS7, CS6, CS5.
const int32_t kDataBitValues[] = {768, 512, 256, 0};
// One stop bit, two stop bits (CSTOPB).
const int32_t kStopBitValues[] = {0, 1024};
// None, even (PARENB), odd (PARENB | PARODD as the bundle reads it).
const int32_t kParityValues[] = {0, 4096, 8192};
// Hardware, XON/XOFF.
const int32_t kHandshakeValues[] = {1, 2};

const SerialEncoding kBaud = {kBaudValues, 16, 9600};
const SerialEncoding kDataBits = {kDataBitValues, 4, 768};
const SerialEncoding kStopBits = {kStopBitValues, 2, 0};
const SerialEncoding kParity = {kParityValues, 3, 0};
const SerialEncoding kHandshake = {kHandshakeValues, 2, 2};

int32_t encode(const SerialEncoding& table, int32_t position) {
  if (position < 1 || position > table.count) return table.fallback;
  return table.values[position - 1];
}

bool anyPortCapability() {
  const QVR_DefaultSetup& caps = g->QVR_G_defaultSetup;
  return caps.QVR_DEF_SOX_USBREADY == 1 || caps.QVR_DEF_SOX_SERIALREADY == 1 ||
         caps.QVR_DEF_SOX_CENTRONICSREADY == 1 || caps.QVR_DEF_SOX_QVRGO == 1;
}

bool userCancelled() { return sAIUser && sAIUser->Cancel && sAIUser->Cancel(); }

void beep() {
  if (sADMBasic) sADMBasic->Beep();
}

void closeProgress() {
  if (sAIUser && sAIUser->CloseProgress) sAIUser->CloseProgress();
}

uint32_t chosenUSBLocation() { return g->QVR_Answer.QVR_USBDevices[0].locationID; }

void initUSB(SPPluginRef plugin) {
  QVR_RUN.CANCELED = 0;
  if (chosenUSBLocation() == 0) {
    QVR_PRT_runPortDialog(plugin);
    QVR_OUT.QVR_G_paletteEditItem = 0;
    if (chosenUSBLocation() == 0) QVR_RUN.CANCELED = 1;
  }
  if (!QVR_RUN.CANCELED) {
    QVR_showProgressEntry(plugin, kQVR_ProgressUSBSetup);
    QVR_OSX_initUSBCommunication(plugin);
  }
  if (userCancelled() || QVR_RUN.CANCELED) {
    QVR_RUN.CANCELED = 1;
    closeProgress();
    beep();
    QVR_logUSBSetupStopped();
  } else {
    QVR_RUN.CANCELED = 0;
    g->QVR_Answer.QVR_errorID = 0;
  }
}

// Tells the user why the chosen serial port is not in the list: it is not
// connected, or its out and in paths are no pair that a listed port has
// (either of them may well be connected).
void tellPortMissing() {
  const customerSerialStruct& s = QVR_SER;
  // Saved or listed texts of the system's, shown as the message shows text.
  const std::string nameShown = QVR_macRomanOf(std::string(s.KVL_SOX_bsdName)),
                    outShown = QVR_macRomanOf(std::string(s.KVL_SOX_BsdPortOut)),
                    inShown = QVR_macRomanOf(std::string(s.KVL_SOX_BsdPortIn));
  const char *name = nameShown.c_str(), *out = outShown.c_str(), *in = inShown.c_str();
  char text[1024];
  if (out[0] && in[0] && std::strcmp(out, in) != 0) {
    std::snprintf(text, sizeof text,
                  "The serial port chosen for this plotter%s%s%s has the out path %s and the in path %s, and no port "
                  "listed has both: choose the port again.",
                  name[0] ? ", " : "", name, name[0] ? "," : "", out, in);
  } else {
    const char* path = out[0] ? out : in;
    std::string port;
    if (name[0] && path[0])
      port = std::string(name) + " (" + path + ")";
    else if (path[0] || name[0])
      port = path[0] ? path : name;
    else  // saved as an index alone
      port = "port " + std::to_string((int)s.KVL_SPort) + " of the list";
    std::snprintf(text, sizeof text,
                  "The serial port chosen for this plotter, %s, is not connected: connect it, or choose another port.",
                  port.c_str());
  }
  if (sADMBasic) sADMBasic->MessageAlert(text);
}

// A port taken from the preferences is used once a list of this session
// holds it: the list is asked for again (a port plugged in since counts),
// and the port is looked up by its path (an index alone at its place).
// False, with the user told which port is missing, when the list does not
// hold it: nothing is sent to the port that took its place in the list.
bool chosenPortListed(SPPluginRef plugin) {
  if (!QVR_SER.QVR_G_portNotListed) return true;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceSerialList;
  QVR_pushKorvelix(plugin);
  if (QVR_RUN.CANCELED) return false;
  const int listed = QVR_PRT_X_findChosenSerialPort();
  if (listed == 0) return true;
  if (listed < 0) {
    tellPortMissing();
    return false;
  }
  QVR_SER.KVL_SPort = listed;
  QVR_PRT_X_LoadCurrentSerialPort();
  return true;
}

void initSerial(SPPluginRef plugin) {
  if (!chosenPortListed(plugin)) {
    QVR_RUN.CANCELED = 1;
    closeProgress();
    return;
  }
  QVR_showProgressEntry(plugin, kQVR_ProgressSerialLine);
  if (sAIUser && sAIUser->UpdateProgress) sAIUser->UpdateProgress(1, kSerialProgressMax);
  const ASInt32 result = QVR_OSX_initSerialCommunication(plugin);
  if (result != 0 || userCancelled() || QVR_RUN.CANCELED) {
    QVR_RUN.CANCELED = 1;
    closeProgress();
    beep();
  } else {
    QVR_RUN.CANCELED = 0;
  }
}

}  // namespace

// The serial ports listed again (service 3), and the saved port found in
// them. A port saved with its path is found by its path, wherever the list
// holds it now (ports are listed again in another order after a replug).
// One the list does not hold stays the chosen port, with its index: the
// port now at its place in the list is another device, and a job that
// would use it says the chosen one is missing. Only a port saved as an
// index alone is taken by its place; an index past the end of the list is
// missing in the same way (the first port is another device too), also when
// no port is listed at all: it stays saved, and a job looks for it in a
// fresh list. A model with no port saved has index 0, and none is chosen.
void QVR_settleSavedSerialPort(SPPluginRef plugin) {
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceSerialList;
  QVR_pushKorvelix(plugin);
  const QVR_KorvelixStruct& a = g->QVR_Answer;
  int32_t& port = QVR_SER.KVL_SPort;
  QVR_RUN.CANCELED = 0;
  const int listed = QVR_PRT_X_findChosenSerialPort();
  if (listed > 0) {
    port = listed;
  } else if (listed < 0) {
    QVR_SER.QVR_G_portNotListed = 1;
  } else if (a.QVR_portCount <= 0) {
    port = 0;  // none saved, and no port at all: none is chosen, nor looked for
    QVR_SER.QVR_G_portNotListed = 0;
  } else if (port < 0) {
    port = 1;
  }

  switch (a.QVR_errorID) {
    case kQVR_ErrNoSerialPort:
      if (listed == 0) port = 0;
      break;
    case kQVR_Success:
    case kQVR_SuccessListed:
    case kQVR_SuccessListedOther:
      if (listed >= 0) QVR_PRT_X_LoadCurrentSerialPort();
      break;
    default:
      if (sADMBasic) sADMBasic->Beep();
      break;
  }
}

ASInt32 QVR_initCommunication(SPPluginRef plugin) {
  if (!anyPortCapability()) return 0;
  switch (QVR_SER.SER_OSX_OUTPUT_METHOD) {
    case kQVR_OutputUSB:
      initUSB(plugin);
      break;
    case kQVR_OutputCentronics:
    case kQVR_OutputFile:
      break;
    default:
      initSerial(plugin);
      break;
  }
  return 0;
}

ASInt32 QVR_OSX_initSerialCommunication(SPPluginRef /*plugin*/) {
  QVR_KorvelixStruct& request = g->QVR_Answer;
  request.QVR_baudRate = encode(kBaud, QVR_SER.KVL_SBaudrate);
  request.QVR_dataBits = encode(kDataBits, QVR_SER.KVL_SDatabits);
  request.QVR_stopBits = encode(kStopBits, QVR_SER.KVL_SStopbits);
  request.QVR_parity = encode(kParity, QVR_SER.KVL_SParity);
  request.QVR_handshake = encode(kHandshake, QVR_SER.KVL_SHandshake);
  return QVR_RUN.CANCELED ? KORV_FOURCC('S', 'T', 'O', 'P') : 0;
}

ASErr QVR_OSX_initUSBCommunication(SPPluginRef plugin) {
  g->QVR_Answer.QVR_errorID = kQVR_Success;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceUSBSetup;
  QVR_pushKorvelix(plugin);
  return kNoErr;
}

const char kQVR_USBSetupStoppedLog[] =
    "QVR_OSX_initUSBCommunication is canceled here. we removed the call to service10 : close USB";

void QVR_logUSBSetupStopped(void) { KorvConsolePrintf("%s\n", kQVR_USBSetupStoppedLog); }

void QVR_closeDeviceLink(SPPluginRef plugin) {
  QVR_KorvelixStruct& a = g->QVR_Answer;
  const bool port = a.QVR_serialPort > 0;
  const bool usb = a.QVR_USB_InterfaceisOpen == 1 || a.QVR_USB_DeviceisOpen == 1;
  if (!port && !usb) return;
  const int32_t outcome = a.QVR_errorID;
  const CFStringRef status = a.QVR_statusMessage;
  if (port) {
    a.QVR_serviceID = kQVR_ServiceSerialClose;
    QVR_pushKorvelix(plugin);
  }
  if (usb) {
    a.QVR_serviceID = kQVR_ServiceUSBClose;
    QVR_pushKorvelix(plugin);
  }
  // A plotter that went away before the port was let go is the job's
  // outcome, whatever came before.
  if (a.QVR_errorID == kQVR_ErrPlotterGone) return;
  a.QVR_errorID = outcome;
  a.QVR_statusMessage = status;
}
