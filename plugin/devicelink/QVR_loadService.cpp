// The service wrappers: what each one presets in the request before the
// exchange with the bundle and takes back into the settings afterwards.
#include "platform/corefoundation/CFConsole.h"
#include "plugin/devicelink/BundleLoader.h"
#include "plugin/devicelink/QVRUSB_ADMItem.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/core/QVRsuites.h"

namespace {

// The device that services 3 to 6 name in slot 0: the customer's, with the
// serial adapter's vendor and product.
enum { kQVR_SerialVendorID = 2463, kQVR_SerialProductID = 256 };

void serialDeviceInSlot0() {
  QVR_IOUSBDeviceDescriptor& slot0 = g->QVR_Answer.QVR_USBDevices[0];
  slot0 = QVR_USB;
  slot0.idVendor = kQVR_SerialVendorID;
  slot0.idProduct = kQVR_SerialProductID;
}

// The job's serial port in slot 0 of the three port lists, from the port
// texts of the settings.
void jobPortInSlot0() {
  QVR_KorvelixStruct& r = g->QVR_Answer;
  QVR_getDeviceString(r.QVR_portNames[0], QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName);
  QVR_getDeviceString(r.QVR_portOutPaths[0], QVR_SER.KVL_SOX_BsdPortOut, sizeof QVR_SER.KVL_SOX_BsdPortOut);
  QVR_getDeviceString(r.QVR_portInPaths[0], QVR_SER.KVL_SOX_BsdPortIn, sizeof QVR_SER.KVL_SOX_BsdPortIn);
}

// The exchange, then the USB slot the bundle answered with.
void exchangeKeepingSlot() {
  QVR_exchangeWithBundle();
  QVR_SER.QVR_USBPORT = g->QVR_Answer.QVR_portNumber;
}

// How the USB hard-clip query reaches the device of a series: the vendor set
// beforehand (in the request's slot 0 or in the model default) and the pipes.
// Keyed by series because the plug-in knows the chosen model, not the device
// that answers; the bundle keeps a pipe table of its own keyed by the vendor
// of the device it opened (QVRUSBDevice.cpp) and chooses the pipes it uses
// from that, so what counts here is the vendor. The job ticket's table
// (QVRJobPreferences.cpp) has the same key but records other pipes for some
// series, so the two are kept apart.
enum QVR_VendorTarget { kNoVendorStep, kRequestSlot0, kModelDefault };

struct QVR_PipeRow {
  int firstSubGroup;
  int lastSubGroup;
  QVR_VendorTarget target;
  int vendor;
  int pipeOut;
  int pipeIn;
};

const QVR_PipeRow kQVR_HardClipPipes[] = {
    // sub-groups   vendor step              out  in
    {28, 30,        kRequestSlot0, 3851,     1,   129},
    {34, 35,        kRequestSlot0, 3851,     1,   129},
    {44, 46,        kRequestSlot0, 3851,     1,   129},
    {51, 51,        kRequestSlot0, 3851,     1,   129},
    {50, 50,        kRequestSlot0, 3851,     2,   129},
    {116, 116,      kRequestSlot0, 3120,     2,   1},
    {59, 60,        kModelDefault, 2893,     1,   2},
    {63, 67,        kModelDefault, 2893,     1,   2},
    {74, 74,        kModelDefault, 2893,     1,   2},
    {78, 82,        kModelDefault, 2893,     1,   2},
    {124, 124,      kModelDefault, 2933,     1,   130},
    {126, 126,      kModelDefault, 2933,     1,   130},
    {125, 125,      kModelDefault, 2933,     2,   129},
    {139, 143,      kModelDefault, 2463,     2,   1},
    {149, 155,      kModelDefault, 2463,     2,   1},
};
const QVR_PipeRow kQVR_DefaultPipes = {0, 0, kNoVendorStep, 0, 1, 2};

const QVR_PipeRow& pipesOf(QVRSubGroupID subGroup) {
  for (const QVR_PipeRow& row : kQVR_HardClipPipes)
    if (subGroup >= row.firstSubGroup && subGroup <= row.lastSubGroup) return row;
  return kQVR_DefaultPipes;
}

}  // namespace

void QVR_pushService1(SPPluginRef) {
  g->QVR_Answer.QVR_portNumber = 0;
  QVR_loadEmptyDeviceString();
  QVR_loadUSB_NullProperties();
  // No copy into gQVR_Answer before: the record goes to the loader itself.
  QVR_KorvelixStruct answer = QVR_pushKorvelixLibraryPtr(g->QVR_Answer);
  gQVR_Answer = answer;
  g->QVR_Answer = gQVR_Answer;
}

void QVR_pushService2(SPPluginRef plugin) {
  // A plotter of this model chosen in this session stays the chosen one: the
  // saved location is where the model starts from, and a choice is saved
  // only when the model is left or the host shuts down.
  const QVR_IOUSBDeviceDescriptor chosen = g->QVR_Answer.QVR_USBDevices[0];
  QVR_loadQVR_USB_DEVICE_Korvelix_Setup(plugin);
  QVR_IOUSBDeviceDescriptor& wanted = g->QVR_Answer.QVR_USBDevices[0];
  if (chosen.locationID != 0 && chosen.idVendor == wanted.idVendor && chosen.idProduct == wanted.idProduct)
    wanted.locationID = chosen.locationID;
  const QVR_IOUSBDeviceDescriptor asked = wanted;
  g->QVR_Answer.QVR_portCount = 0;
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_errorID = 0;
  QVR_exchangeWithBundle();
  // The bundle puts the plotter at the request's slot in slot 0 when the
  // chosen one is not listed; a location names a socket, and the plotter
  // there is the user's choice: it stays chosen, and a job then finds it
  // missing rather than reaching another plotter of the model. Whoever
  // offers the list (the port dialog) makes another one the chosen one.
  if (asked.locationID != 0 && !QVR_USBlocationListed(asked.locationID)) {
    QVR_IOUSBDeviceDescriptor& slot0 = g->QVR_Answer.QVR_USBDevices[0];
    slot0.locationID = asked.locationID;
    slot0.idVendor = asked.idVendor;
    slot0.idProduct = asked.idProduct;
  }
  g->QVR_G_alertDetail = 0;
  if (g->QVR_Answer.QVR_errorID == kQVR_NoAnswer) {
    g->QVR_Answer.QVR_errorID = kQVR_ErrNoUSBDevice;
    QVR_nameNoDevice();
  }
  g->QVR_G_alertID = g->QVR_Answer.QVR_errorID;
  QVR_SER.QVR_USBPORT = g->QVR_Answer.QVR_portNumber;
  QVR_reactToAnswer(plugin, kQVR_ServiceUSBList);
}

void QVR_pushService3(SPPluginRef plugin) {
  serialDeviceInSlot0();
  g->QVR_Answer.QVR_portCount = 0;
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_errorID = 0;
  QVR_exchangeWithBundle();
  QVR_reactToAnswer(plugin, kQVR_ServiceSerialList);
}

void QVR_pushService4(SPPluginRef plugin) {
  serialDeviceInSlot0();
  QVR_exchangeWithBundle();
  QVR_reactToAnswer(plugin, kQVR_ServiceSerialOpen);
}

void QVR_pushService5(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  serialDeviceInSlot0();
  QVR_exchangeWithBundle();
  QVR_reactToAnswer(plugin, kQVR_ServiceSerialWrite);
}

void QVR_pushService6(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  serialDeviceInSlot0();
  QVR_exchangeWithBundle();
  QVR_reactToAnswer(plugin, kQVR_ServiceSerialClose);
}

void QVR_pushService7(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_USBDevices[0] = QVR_USB;
  QVR_exchangeWithBundle();
  QVR_reactToAnswer(plugin, kQVR_ServiceSerialHardClip);
}

void QVR_pushService8(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_errorID = 0;
  exchangeKeepingSlot();
  QVR_reactToAnswer(plugin, kQVR_ServiceUSBSetup);
}

void QVR_pushService9(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_errorID = kQVR_Success;
  if (QVR_RUN.CANCELED) return;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceUSBWrite;
  g->QVR_Answer.QVR_errorID = kQVR_Success;
  exchangeKeepingSlot();
  QVR_reactToAnswer(plugin, kQVR_ServiceUSBWrite);
}

void QVR_pushService10(SPPluginRef) {
  if (g->QVR_Answer.QVR_USB_InterfaceisOpen != 1 && g->QVR_Answer.QVR_USB_DeviceisOpen != 1) return;
  KorvConsolePrintf("[QVR_pushService10] closing the USB interface\n");
  exchangeKeepingSlot();
}

void QVR_pushService11(SPPluginRef plugin) {
  QVR_KorvelixStruct& r = g->QVR_Answer;
  r.QVR_errorID = kQVR_Success;
  if (QVR_RUN.CANCELED) return;
  r.QVR_serviceID = kQVR_ServiceUSBHardClip;
  r.QVR_errorID = kQVR_Success;
  r.QVR_Ticket.QVR_ticketEmulationID = QVR_PLT.KVL_PlEmul;
  r.QVR_Ticket.QVR_ticketDeviceID = g->KVL_DeviceID;
  if (QVR_SER.SER_OSX_OUTPUT_METHOD != kQVR_OutputUSB) return;

  const QVR_PipeRow& pipes = pipesOf(g->KVL_DeviceSubGroupID);
  if (pipes.target == kRequestSlot0) r.QVR_USBDevices[0].idVendor = (uint16_t)pipes.vendor;
  if (pipes.target == kModelDefault) g->QVR_G_defaultSetup.QVR_DEF_USBDevice.idVendor = (uint16_t)pipes.vendor;
  r.QVR_Ticket.QVR_jobValues.QVR_usbPipeOut = (UInt8)pipes.pipeOut;
  r.QVR_Ticket.QVR_jobValues.QVR_usbPipeIn = (UInt8)pipes.pipeIn;

  exchangeKeepingSlot();
  QVR_reactToAnswer(plugin, kQVR_ServiceUSBHardClip);
}

void QVR_pushService12(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  exchangeKeepingSlot();
  QVR_reactToAnswer(plugin, kQVR_ServiceUSBReset);
}

void QVR_pushService14(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_errorID = kQVR_Success;
  exchangeKeepingSlot();
  QVR_reactToAnswer(plugin, kQVR_ServiceNoWork);
}

void QVR_pushService17(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_errorID = 0;
  jobPortInSlot0();
  QVR_exchangeWithBundle();
  QVR_reactToAnswer(plugin, kQVR_ServiceSendJob);
}

void QVR_pushService19(SPPluginRef plugin) {
  g->QVR_G_alertDetail = 0;
  g->QVR_Answer.QVR_errorID = 0;
  jobPortInSlot0();
  QVR_exchangeWithBundle();
  // A bundle older than the request knows no such service and answers 0:
  // the send finds out, as it did before.
  if (g->QVR_Answer.QVR_errorID == kQVR_NoAnswer) return;
  QVR_reactToAnswer(plugin, kQVR_ServiceTakeLink);
}

void QVR_pushService18(SPPluginRef) {
  if (sADMBasic) sADMBasic->MessageAlert("We are entering into the service 18, which does nothing !");
  g->QVR_G_alertDetail = 0;
}
