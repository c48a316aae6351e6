// The USB layer: listing and selection, the device set-up, the interface,
// the pipe table and the writes.
#include "foundation/QVRUSBDevice.h"

#include <cstring>
#include <initializer_list>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationClock.h"
#include "foundation/QVRFoundationLog.h"
#include "plugin/core/QVRconstants.h"

QVR_USBLink* gQVR_interfaceInterface = nullptr;

namespace {

enum { kFoundSlots = kQVR_PortSlots - 1, kOpenRetries = 60, kInterfaceRetries = 20, kWriteAttempts = 6 };
enum { kRoland = 2933 };
constexpr double kRetryPause = 1.0;

QVR_KorvelixStruct& answer() { return gQVR_FoundationStruct.Answer; }

bool slotEmpty(const QVR_IOUSBDeviceDescriptor& slot) { return slot.idVendor == 0; }

// The four fields the layer keeps of a device.
void copySlot(QVR_IOUSBDeviceDescriptor& to, const QVR_IOUSBDeviceDescriptor& from) {
  to.idVendor = from.idVendor;
  to.idProduct = from.idProduct;
  to.bNumConfigurations = from.bNumConfigurations;
  to.locationID = from.locationID;
}

void clearSlot(QVR_IOUSBDeviceDescriptor& slot) {
  slot.idVendor = 0;
  slot.idProduct = 0;
  slot.bNumConfigurations = 0;
  slot.locationID = 0;
}

// The listed slot at `location`, or 0.
int slotAt(uint32_t location) {
  const QVR_KorvelixStruct& a = answer();
  for (int k = 1; location != 0 && k <= kFoundSlots; ++k)
    if (!slotEmpty(a.QVR_USBDevices[k]) && a.QVR_USBDevices[k].locationID == location) return k;
  return 0;
}

// ---- The pipe table --------------------------------------------------------------

struct QVR_PipeChoice {
  uint16_t vendors[2];  // USB vendor IDs; 0: unused place; a row of no vendor takes any other
  int32_t firstDevice, lastDevice;  // 0, 0: any device
  uint8_t out, in;
};

// Keyed by vendor because the bundle knows the device it opened, not the
// model's series: the plug-in's tables by series (the hard-clip request's and
// the job ticket's) set the vendor this table is looked up with, and the
// pipes chosen here replace theirs before every query and every stream.
// The first row that matches is used. The vendors are USB vendor IDs (the
// idVendor of slot 0), the devices the plug-in's device IDs. 17022 and 17037
// are vendor IDs too, although they read as the numbers of the GCC and GBC
// HP-GL languages: the row is matched against the vendor, never a language.
const QVR_PipeChoice kQVR_PipeChoices[] = {
    // USB vendors      devices          out  in
    {{2933, 0},         20595, 20597,    1,   2},
    {{2933, 0},         0, 0,            2,   2},
    {{17022, 17037},    0, 0,            2,   129},
    {{3120, 2463},      0, 0,            2,   1},
    {{0, 0},            0, 0,            1,   2},
};

const QVR_PipeChoice& pipeChoiceOf(uint16_t vendor, int32_t device) {
  for (const QVR_PipeChoice& row : kQVR_PipeChoices) {
    const bool anyVendor = row.vendors[0] == 0;
    const bool vendorMatches = anyVendor || row.vendors[0] == vendor || (row.vendors[1] != 0 && row.vendors[1] == vendor);
    const bool deviceMatches = row.firstDevice == 0 || (device >= row.firstDevice && device <= row.lastDevice);
    if (vendorMatches && deviceMatches) return row;
  }
  return kQVR_PipeChoices[sizeof kQVR_PipeChoices / sizeof kQVR_PipeChoices[0] - 1];
}

bool usable(const QVR_USBPipe& p, bool in) {
  return ((p.address & 0x80) != 0) == in && (p.type == kQVR_PipeBulk || p.type == kQVR_PipeInterrupt);
}

}  // namespace

// ---- Listing and selection ---------------------------------------------------------

int QVR_USB_getPlotterList() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = kQVR_ErrNoUSBDevice;
  a.QVR_portCount = 0;
  QVR_USBFound found[kFoundSlots];
  int count = 0, leftOut = 0;
  const IOReturn rc = QVR_usbListDevices(a.QVR_USBDevices[0].idVendor, a.QVR_USBDevices[0].idProduct, found,
                                         kFoundSlots, &count, &leftOut);
  if (rc != kIOReturnSuccess) {
    a.QVR_errorID = kQVR_ErrSystemList;
    QVR_setStatus("[QVR_USB_getPlotterList] the USB devices could not be listed");
    return rc;
  }
  if (leftOut == 1)
    QVR_setStatus("1 USB plotter of this model is plugged into a socket this system cannot name (behind more "
                  "hubs, or past port 15 of a hub): plug it into a socket nearer the computer.");
  else if (leftOut > 1)
    QVR_setStatus("%d USB plotters of this model are plugged into sockets this system cannot name (behind more "
                  "hubs, or past port 15 of a hub): plug them into sockets nearer the computer.",
                  leftOut);
  for (int k = 1; k <= kFoundSlots; ++k) {
    QVR_IOUSBDeviceDescriptor& slot = a.QVR_USBDevices[k];
    clearSlot(slot);
    if (k > count) continue;
    const QVR_USBFound& f = found[k - 1];
    slot.idVendor = f.idVendor;
    slot.idProduct = f.idProduct;
    slot.bNumConfigurations = f.bNumConfigurations;
    slot.locationID = f.locationID;
  }
  a.QVR_portCount = count;
  if (count > 0) a.QVR_errorID = kQVR_Success;
  return 0;
}

int QVR_loadUSBDEVICE_0_values() {
  QVR_KorvelixStruct& a = answer();
  if (slotEmpty(a.QVR_USBDevices[1])) {
    a.QVR_errorID = kQVR_ErrUSBListEmpty;
    return 0;
  }
  a.QVR_errorID = kQVR_Success;
  if (const int k = slotAt(a.QVR_USBDevices[0].locationID)) {
    a.QVR_portNumber = k;
    copySlot(a.QVR_USBDevices[0], a.QVR_USBDevices[k]);
    return 0;
  }
  const int tested = a.QVR_portNumber > kFoundSlots ? kFoundSlots : a.QVR_portNumber;
  if (tested >= 2 && slotEmpty(a.QVR_USBDevices[tested])) a.QVR_portNumber = 1;
  const int chosen = a.QVR_portNumber >= 1 && a.QVR_portNumber <= kFoundSlots ? a.QVR_portNumber : 1;
  copySlot(a.QVR_USBDevices[0], a.QVR_USBDevices[chosen]);
  return 0;
}

int QVR_USB_initPlotterList() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = kQVR_Success;
  const int result = QVR_USB_getPlotterList();
  if (result != 0 || a.QVR_errorID != kQVR_Success) {
    a.QVR_USBDevices[1].idVendor = 0;
    return result;
  }
  return QVR_loadUSBDEVICE_0_values();
}

// ---- Device set-up ------------------------------------------------------------------

int QVR_USB_getCustomergQVR_deviceInterface() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = kQVR_ErrNoUSBDevice;
  a.QVR_portCount = 0;
  const QVR_IOUSBDeviceDescriptor wanted = a.QVR_USBDevices[0];
  for (int attempt = 0; attempt <= kOpenRetries; ++attempt) {
    QVR_USBLink* link = nullptr;
    IOReturn rc = QVR_usbOpen(wanted.locationID, wanted.idVendor, wanted.idProduct, &link);
    if (rc == kIOReturnNotFound) {
      a.QVR_errorID = kQVR_ErrNoUSBDevice;
      return 0;
    }
    a.QVR_errorID = kQVR_ErrUSBNotOpened;
    a.QVR_USB_DeviceisOpen = 0;
    if (link) {
      // Opened at once or after refusals alike: configured, then closed.
      a.QVR_USB_DeviceisOpen = 1;
      rc = QVR_usbSetConfigurations(link);
      QVR_usbClose(link);
      a.QVR_USB_DeviceisOpen = 0;
      if (rc == kIOReturnSuccess) {
        a.QVR_errorID = kQVR_Success;
        return 0;
      }
    } else if (rc == kQVR_USBNoSystem) {
      a.QVR_errorID = kQVR_ErrSystemList;
      return rc;
    }
    if (rc != kIOReturnExclusiveAccess) {
      QVR_logIOError(rc);
      QVR_clockPause(kRetryPause);
      a.QVR_errorID = kQVR_ErrUSBNotOpened;
      return rc;
    }
    QVR_logLine("=>reported exclusiveopen : sleep 1 sec");
    if (attempt < kOpenRetries) QVR_clockPause(kRetryPause);
  }
  QVR_logIOError(kIOReturnExclusiveAccess);
  return kIOReturnExclusiveAccess;
}

// ---- The interface ------------------------------------------------------------------

int QVR_USB_getCustomergQVR_interfaceInterface() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_portCount = 0;
  QVR_usbClose(gQVR_interfaceInterface);
  gQVR_interfaceInterface = nullptr;
  a.QVR_errorID = kQVR_ErrNoUSBInterface;
  const QVR_IOUSBDeviceDescriptor& wanted = a.QVR_USBDevices[0];
  const IOReturn rc = QVR_usbOpen(wanted.locationID, wanted.idVendor, wanted.idProduct, &gQVR_interfaceInterface);
  if (rc == kIOReturnSuccess) {
    a.QVR_errorID = kQVR_Success;
    return 0;
  }
  if (rc == kIOReturnNotFound) return 0;
  QVR_logIOError(rc);
  if (rc == kQVR_USBNoSystem) a.QVR_errorID = kQVR_ErrSystemList;
  return rc;
}

int QVR_USBclose_Plotterinterface() {
  QVR_usbClose(gQVR_interfaceInterface);
  gQVR_interfaceInterface = nullptr;
  answer().QVR_USB_InterfaceisOpen = 0;
  return 0;
}

bool QVR_USBholdsChosenInterface() {
  const QVR_KorvelixStruct& a = answer();
  return a.QVR_USB_InterfaceisOpen == 1 && gQVR_interfaceInterface &&
         QVR_usbLocationOf(gQVR_interfaceInterface) == a.QVR_USBDevices[0].locationID;
}

int QVR_USBopenPlotterInterface() {
  QVR_KorvelixStruct& a = answer();
  if (a.QVR_USB_InterfaceisOpen == 0 || !gQVR_interfaceInterface) {
    const int result = QVR_USB_getCustomergQVR_interfaceInterface();
    if (result != 0 || !gQVR_interfaceInterface || a.QVR_errorID != kQVR_Success) {
      QVR_USBclose_Plotterinterface();
      return result;
    }
  }
  IOReturn rc = kIOReturnSuccess;
  for (int attempt = 0; attempt <= kInterfaceRetries; ++attempt) {
    if (attempt > 0) QVR_clockPause(kRetryPause);
    rc = QVR_usbClaimInterface(gQVR_interfaceInterface);
    if (rc == kIOReturnSuccess || rc == kIOReturnExclusiveAccess || rc == kIOReturnNoDevice) break;
  }
  if (rc != kIOReturnSuccess) {
    QVR_logIOError(rc);
    QVR_USBclose_Plotterinterface();
    a.QVR_errorID = kQVR_ErrUSBInterfaceNotOpened;
    return rc;
  }
  a.QVR_USB_InterfaceisOpen = 1;
  a.QVR_errorID = kQVR_Success;
  if (a.QVR_USBDevices[0].idVendor == kRoland) QVR_usbSetAlternate(gQVR_interfaceInterface, 1);
  return 0;
}

int QVR_USB_initInterfaceList() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = kQVR_Success;
  a.QVR_portCount = 0;
  a.QVR_USB_InterfaceisOpen = 0;
  return 0;
}

// ---- Pipes and writes ---------------------------------------------------------------

int QVR_USBloadQVR_pipe_inANDout() {
  QVR_KorvelixStruct& a = answer();
  if (a.QVR_OutputMethode != kQVR_OutputUSB) return 0;
  QVR_jobValues& v = a.QVR_Ticket.QVR_jobValues;
  const QVR_PipeChoice& row = pipeChoiceOf(a.QVR_USBDevices[0].idVendor, v.QVR_plotterID);
  v.QVR_usbPipeOut = row.out;
  v.QVR_usbPipeIn = row.in;
  return 0;
}

uint8_t QVR_USBpipeAddress(uint8_t pipe, bool in) {
  QVR_USBPipe pipes[32];
  const int n = QVR_usbPipes(gQVR_interfaceInterface, pipes, 32);
  const int count = n < 32 ? n : 32;
  const uint8_t wanted = (pipe & 0x80) ? pipe : (uint8_t)((pipe & 0x0F) | (in ? 0x80 : 0));
  for (int k = 0; k < count; ++k)
    if (pipes[k].address == wanted && usable(pipes[k], in)) return wanted;
  for (uint8_t type : {(uint8_t)kQVR_PipeBulk, (uint8_t)kQVR_PipeInterrupt}) {
    for (int k = 0; k < count; ++k) {
      if (usable(pipes[k], in) && pipes[k].type == type) {
        QVR_log("[QVR_USBpipeAddress] the interface has no %s pipe %d: pipe 0x%02x is used\n", in ? "in" : "out",
                pipe, pipes[k].address);
        return pipes[k].address;
      }
    }
  }
  return 0;
}

namespace {
const char kS11NotWritten[] = "[S11] Unable to write on this pipe  %d\n";
}  // namespace

const QVR_USBWriteLines kQVR_S9WriteLines = {nullptr, "[S9] Unable to write on this pipe  %d\n"};
const QVR_USBWriteLines kQVR_S11WriteLines = {"[ S 11] WritePipe returns kernResult = %08x\n", kS11NotWritten};

namespace {

// The lines of an attempt that failed with `rc` on `pipe`, then its IOKit
// text.
IOReturn tellNotWritten(const QVR_USBWriteLines& lines, uint8_t pipe, IOReturn rc) {
  if (lines.attemptEnded) QVR_log(lines.attemptEnded, (unsigned)rc);
  if (lines.notWritten) QVR_log(lines.notWritten, pipe);
  return QVR_logIOError(rc);
}

}  // namespace

IOReturn QVR_USBwriteBytes(const char* bytes, size_t length, int attempts, const QVR_USBWriteLines& lines) {
  const uint8_t pipe = answer().QVR_Ticket.QVR_jobValues.QVR_usbPipeOut;
  const uint8_t address = gQVR_interfaceInterface ? QVR_USBpipeAddress(pipe, false) : 0;
  if (address == 0) return tellNotWritten(lines, pipe, kIOReturnNotOpen);
  size_t sent = 0;
  int failures = 0;
  bool stallCleared = false;
  unsigned char buffer[kQVR_CommandTextSize + 1];
  // The plotter may take its time (a full buffer while it cuts), but it is
  // given up kQVR_USBStallSeconds after the last byte it took: transfers
  // run in short slices, so that bytes taken part way through one count
  // from when they were taken, not from when the transfer began.
  double lastProgress = QVR_clockNow();
  while (sent < length) {
    if (QVR_clockStopAsked()) return tellNotWritten(lines, pipe, kIOReturnAborted);
    const double left = lastProgress + kQVR_USBStallSeconds - QVR_clockNow();
    IOReturn rc = kIOReturnTimeout;
    size_t done = 0;
    if (left > 0) {
      const size_t piece = length - sent < sizeof buffer ? length - sent : sizeof buffer;
      std::memcpy(buffer, bytes + sent, piece);
      rc = QVR_usbTransfer(gQVR_interfaceInterface, address, buffer, piece, &done,
                           left < kQVR_USBTransferSlice ? left : kQVR_USBTransferSlice);
      sent += done;
      if (done > 0) lastProgress = QVR_clockNow();
      if (rc == kIOReturnSuccess && done > 0) continue;
      if (rc == kIOReturnTimeout) continue;  // the deadline above decides
      if (rc == kIOReturnSuccess) rc = kIOReturnIOError;  // no byte and no failure
    }
    tellNotWritten(lines, pipe, rc);
    if (rc == kIOReturnDeviceError && !stallCleared) {
      stallCleared = true;
      const IOReturn cleared = QVR_usbClearStall(gQVR_interfaceInterface, address);
      if (cleared == kIOReturnSuccess) continue;
      return QVR_logIOError(cleared);
    }
    const bool final = rc == kIOReturnTimeout || rc == kIOReturnNoDevice || rc == kIOReturnDeviceError;
    if (final || ++failures >= attempts) return rc;
  }
  if (lines.attemptEnded) QVR_log(lines.attemptEnded, (unsigned)kIOReturnSuccess);
  return kIOReturnSuccess;
}

int QVR_USBwriteCommandText(const QVR_USBWriteLines& lines) {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = kQVR_Success;
  const IOReturn rc = QVR_USBwriteBytes(a.QVR_commandText, QVR_commandTextLength(), kWriteAttempts, lines);
  if (rc == kIOReturnSuccess) return 0;
  a.QVR_errorID = rc == kIOReturnAborted ? kQVR_ErrStopped : kQVR_ErrUSBWrite;
  return rc;
}

int QVR_USBwritePlotter() { return QVR_USBwriteCommandText(kQVR_S9WriteLines); }

namespace {

// The console lines of the start strings, by their sender; null: none.
struct QVR_StartStringLines {
  bool inPipeStatusFirst;    // the in pipe's status is read and printed before "IN;"
  QVR_USBWriteLines inWrite; // the writer's own lines for "IN;"
  const char* written;       // "IN;" was written or not, with the write's result
  const char* notWritten;    // "IN;" not written, with the out pipe
  const char* writtenWhole;  // "IN;" written
  QVR_USBWriteLines dmplWrite;  // the writer's own lines for a DM/PL start string
  const char* dmplFailed;    // a DM/PL start string not written, with the code
};

const QVR_StartStringLines kQVR_StartLines[] = {
    // kQVR_StartForStream
    {false, kQVR_S9WriteLines, nullptr, "[S18] first attempt : unable to write on this pipe  %d\n", nullptr,
     kQVR_S9WriteLines, "[S18 : QVR_readPlotFile2Write] & QVR_error ID %d\n"},
    // kQVR_StartForHardClip: "IN;" not written is told by the query's own
    // line, after the IOKit text.
    {true, {nullptr, nullptr}, " [S11] initialisation : QVR_writePlotter (kernResult == %d\n",
     "[S11] initialisation : unable to write on this pipe  %d\n",
     " [S11 initialisation] after first attempt to QVR_writePlotter (kernResult == (kern_return_t) kIOReturnSuccess",
     {nullptr, kS11NotWritten}, "[S11 : QVR_readPlotFile2Write] & QVR_error ID %d\n"},
};

// After a failed "IN;" of the hard-clip query: the line of the write's
// code, for the codes that have one. QVR_USBwriteBytes has told the IOKit
// text of every failure it returns.
void printWhyNotWritten(IOReturn code) {
  if (code == kIOReturnNoDevice)
    QVR_logLine(" [S11 initialisation] QVR_writePlotter (kernResult == (kern_return_t) kIOReturnNoDevice");
  else if (code == kIOReturnNotOpen)
    QVR_logLine(" [S11 initialisation] QVR_writePlotter (kernResult == (kern_return_t) kIOReturnNotOpen");
}

}  // namespace

void QVR_USBprintPipeStatus(uint8_t address) {
  static const struct {
    IOReturn code;
    const char* name;
  } kStatusLines[] = {
      {kIOReturnSuccess, "kIOReturnSuccess"},
      {kIOReturnNoDevice, "kIOReturnNoDevice"},
      {kIOReturnNotOpen, "kIOReturnNotOpen"},
      {kIOUSBPipeStalled, "kIOUSBPipeStalled"},
  };
  const IOReturn rc = QVR_usbPipeStatus(gQVR_interfaceInterface, address);
  for (const auto& line : kStatusLines)
    if (line.code == rc)
      QVR_log(" [S11 QVR_readPlotFile2Write] GetPipeStatus QVR_pipe_in (kernResult == (kern_return_t) %s\n",
              line.name);
}

bool QVR_USBsendStartStrings(int32_t emulation, QVR_StartStringsSender sender) {
  QVR_KorvelixStruct& a = answer();
  const QVR_StartStringLines& lines = kQVR_StartLines[sender];
  if (emulation == kQVR_EmulRolandHPGL) {
    if (lines.inPipeStatusFirst)
      QVR_USBprintPipeStatus(QVR_USBpipeAddress(a.QVR_Ticket.QVR_jobValues.QVR_usbPipeIn, true));
    const char start[] = "IN;";
    QVR_setCommandText(start, sizeof start - 1);
    const IOReturn rc = QVR_USBwriteBytes(a.QVR_commandText, QVR_commandTextLength(), 1, lines.inWrite);
    if (lines.written) QVR_log(lines.written, (int)rc);
    if (rc != kIOReturnSuccess) {
      QVR_log(lines.notWritten, a.QVR_Ticket.QVR_jobValues.QVR_usbPipeOut);
      if (sender == kQVR_StartForHardClip) printWhyNotWritten(rc);
      a.QVR_errorID = kQVR_ErrUSBWrite;
      return false;
    }
    if (lines.writtenWhole) QVR_logLine(lines.writtenWhole);
  } else if (emulation == kQVR_EmulDMPL) {
    const char start[] = ";:ECN,EF,P0,A,U,U0,0,K,";
    for (int k = 0; k < 2; ++k) {
      QVR_setCommandText(start, sizeof start - 1);
      QVR_USBwriteCommandText(lines.dmplWrite);
      if (a.QVR_errorID != kQVR_Success) {
        QVR_log(lines.dmplFailed, a.QVR_errorID);
        return false;
      }
    }
  }
  a.QVR_errorID = kQVR_Success;
  return true;
}

// ---- Services ------------------------------------------------------------------------

int QVR_KorvelixService2() {
  answer().QVR_serviceDone = 2;
  return QVR_USB_initPlotterList();
}

int QVR_KorvelixService8() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 2;
  const QVR_IOUSBDeviceDescriptor chosen = a.QVR_USBDevices[0];
  const uint32_t wanted = chosen.locationID;
  int result = QVR_KorvelixService2();
  if (result != 0) {
    a.QVR_USB_InterfaceisOpen = 0;
    a.QVR_portCount = 0;
    return result;
  }
  // The chosen plotter, or none: never another one of the same model. The
  // caller keeps its choice: the list's stand-in is not handed back.
  if (wanted != 0 && a.QVR_USBDevices[0].locationID != wanted) {
    copySlot(a.QVR_USBDevices[0], chosen);
    a.QVR_errorID = kQVR_ErrNoUSBDevice;
    QVR_setStatus("[QVR_KorvelixService8] no plotter at the chosen location 0x%08x", wanted);
    return 0;
  }
  result = QVR_USB_getCustomergQVR_deviceInterface();
  if (result != 0 || a.QVR_errorID != kQVR_Success) {
    QVR_log("[QVR_KorvelixService8] QVR_USB_getCustomergQVR_deviceInterface returns an error %d\n", result);
    QVR_log("[QVR_KorvelixService8] & QVR_error ID %d\n", a.QVR_errorID);
  }
  return result;
}

int QVR_KorvelixService9() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 9;
  if (a.QVR_USB_InterfaceisOpen == 0 || !gQVR_interfaceInterface) {
    const int result = QVR_USBopenPlotterInterface();
    if (result != 0 || a.QVR_errorID != kQVR_Success) return result;
    QVR_USBloadQVR_pipe_inANDout();
  }
  const int result = QVR_USBwritePlotter();
  QVR_USBclose_Plotterinterface();
  return result;
}

int QVR_KorvelixService10() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 10;
  if (a.QVR_errorID == kQVR_ErrUSBPipeBusy) a.QVR_errorID = kQVR_Success;
  return QVR_USBclose_Plotterinterface();
}

int QVR_KorvelixService12() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 12;
  const int result = QVR_USB_initInterfaceList();
  if (result != 0 || a.QVR_errorID != kQVR_Success) {
    QVR_log("[QVR_KorvelixService12] QVR_USB_initInterfaceList returns error %d\n", result);
    QVR_log("[QVR_KorvelixService12] &  gQVR_FoundationStruct.Answer.QVR_errorID =  %d\n", a.QVR_errorID);
  }
  return result;
}

// ---- Not used by a service ---------------------------------------------------------

int QVR_USB_moveToolHead() { return 0; }

int QVR_USB_initPlotterDeviceInterface() {
  QVR_KorvelixStruct& a = answer();
  if (a.QVR_errorID != kQVR_Success) return 0;
  a.QVR_errorID = kQVR_ErrNoChosenSlot;
  a.QVR_portNumber = 0;
  if (const int k = slotAt(a.QVR_USBDevices[0].locationID)) {
    a.QVR_portNumber = k;
  } else if (a.QVR_USBDevices[1].locationID != 0) {
    a.QVR_portNumber = 1;
  } else {
    return 0;
  }
  clearSlot(a.QVR_USBDevices[0]);
  int chosen = a.QVR_portNumber;
  if (slotEmpty(a.QVR_USBDevices[chosen])) chosen = 1;
  if (slotEmpty(a.QVR_USBDevices[chosen])) {
    a.QVR_portNumber = 0;
    return 0;
  }
  a.QVR_portNumber = chosen;
  copySlot(a.QVR_USBDevices[0], a.QVR_USBDevices[chosen]);
  a.QVR_errorID = kQVR_Success;
  return 0;
}
