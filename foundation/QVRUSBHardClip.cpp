// The USB hard-clip query: the interface set-up and pipe discovery, the
// query table by maker, the reply read from the in pipe.
#include "foundation/QVRUSBHardClip.h"

#include <cstring>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationClock.h"
#include "foundation/QVRFoundationLog.h"
#include "foundation/QVRSerialHardClip.h"
#include "foundation/QVRUSBDevice.h"
#include "plugin/core/QVRconstants.h"

namespace {

enum { kReplyBufferSize = 256, kReadChunk = 512, kMaxPipes = 32, kWriteAttempts = 6 };
enum {
  kSumma = 2463,
  kGraphtecVendor = 2893,
  kMutohVendor = 3120,
};
constexpr double kReadSeconds = 1.0;
constexpr double kSettlePause = 2.0;

QVR_KorvelixStruct& answer() { return gQVR_FoundationStruct.Answer; }

// ---- The query by maker -----------------------------------------------------------

enum { kAny = -1 };
enum QVR_QueryText {
  kLiteral,       // the row's text
  kSerialQuery,   // the serial query of the emulation and variant
  kCommandText,   // the command text as it stands
};

struct QVR_USBQueryRow {
  int32_t vendor;
  int32_t emulations[2];
  int32_t variant;
  QVR_QueryText kind;
  const char* query;
  int32_t readAs;  // the emulation whose reply is read; kAny: unchanged
};

// The first row that matches is used.
const QVR_USBQueryRow kQVR_USBQueries[] = {
    // vendor          emulations                            variant  query                                   read as
    {kSumma,           {kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, kAny,    kSerialQuery, nullptr,                  kAny},
    {kSumma,           {kAny, 0},                            kAny,    kLiteral,     "IN;OH;",                 kAny},
    {kGraphtecVendor,  {kQVR_EmulGraphtecHPGL, 0},           2,       kLiteral,     ";:ECN,EF,P0,A,U,U0,0,K,", kAny},
    {kGraphtecVendor,  {kQVR_EmulGraphtecHPGL, 0},           kAny,    kLiteral,     "IN;OH;",                 kAny},
    {kGraphtecVendor,  {kAny, 0},                            2,       kCommandText, nullptr,                  kQVR_EmulGraphtecHPGL},
    {kGraphtecVendor,  {kAny, 0},                            kAny,    kLiteral,     "[[",                     kAny},
    {kMutohVendor,     {kAny, 0},                            kAny,    kLiteral,     "IN-1;OH;",               kAny},
    {kAny,             {kAny, 0},                            kAny,    kLiteral,     "IN;OH;",                 kAny},
};

const QVR_USBQueryRow& queryOf(uint16_t vendor, int32_t emulation, int32_t variant) {
  for (const QVR_USBQueryRow& row : kQVR_USBQueries) {
    const bool vendorMatches = row.vendor == kAny || row.vendor == vendor;
    const bool emulationMatches = row.emulations[0] == kAny || row.emulations[0] == emulation ||
                                  (row.emulations[1] != 0 && row.emulations[1] == emulation);
    if (vendorMatches && emulationMatches && (row.variant == kAny || row.variant == variant)) return row;
  }
  return kQVR_USBQueries[sizeof kQVR_USBQueries / sizeof kQVR_USBQueries[0] - 1];
}

// ---- Reading the reply --------------------------------------------------------------

// How a reply is read: as the reply of an emulation, or as the upper-right
// corner of GP-GL (the second question).
struct QVR_ReplyRule {
  int32_t emulation;
  bool upperCorner;
};

QVR_HardClipReplyState parse(const QVR_ReplyRule& rule, const char* reply, size_t length, double values[4]) {
  if (rule.upperCorner) return QVR_parseHardClipReply(kQVR_ParseGPGLUpper, reply, length, values);
  return QVR_parseUSBHardClipReply(rule.emulation, reply, length, values);
}

// Reads from the in pipe `address` until `rule` finds the values: 0 then,
// else the code of what the plotter did instead. The reply is kept in a
// 256-byte buffer, always terminated; a reply that is refused or fills the
// buffer without the values is not valid (27005); kQVR_USBHardClipSilence
// seconds without a byte (empty packets are no bytes) end the reading with
// QVR_hardClipSilenceCode; 25004 when a stop at once was asked; 29006 when
// the device went away, the IOKit code
// kIOReturnNotOpen when the pipe could not be read. A reply that is whole
// if it ended is taken after one read that brought no byte.
int32_t readReply(uint8_t address, const QVR_ReplyRule& rule, double values[4]) {
  char reply[kReplyBufferSize] = {};
  size_t length = 0;
  double lastByte = QVR_clockNow();
  bool wholeIfEnded = false;
  for (;;) {
    if (QVR_clockStopAsked()) return kQVR_ErrStopped;
    unsigned char chunk[kReadChunk];
    size_t done = 0;
    const IOReturn rc = QVR_usbTransfer(gQVR_interfaceInterface, address, chunk, sizeof chunk, &done, kReadSeconds);
    QVR_log("[S11] do : ReadPipe, kernResult = %08x\n", (unsigned)rc);
    if (rc == kIOReturnSuccess) QVR_logLine("[KorvelixFoundation S11] ReadPipe returns kernResult = kIOReturnSuccess");
    if (done == 0 && wholeIfEnded) return 0;
    if (done > 0) {
      const size_t room = sizeof reply - 1 - length;
      const size_t taken = done < room ? done : room;
      std::memcpy(reply + length, chunk, taken);
      length += taken;
      reply[length] = 0;
      lastByte = QVR_clockNow();
      const QVR_HardClipReplyState state = parse(rule, reply, length, values);
      wholeIfEnded = state == kQVR_ReplyWholeIfEnded;
      const bool full = length >= sizeof reply - 1;  // nothing more can be read
      if (state == kQVR_ReplyFound || (wholeIfEnded && full)) return 0;
      if (state == kQVR_ReplyRefused || full) return kQVR_ErrHardClipReply;
    }
    if (rc == kIOReturnNoDevice) {
      QVR_logLine("[KorvelixFoundation S11] ReadPipe returns kernResult = kIOReturnNoDevice)");
      return kQVR_ErrUSBDeviceGone;
    }
    if (rc != kIOReturnSuccess && rc != kIOReturnTimeout) {
      QVR_logIOError(rc);
      return (int32_t)kIOReturnNotOpen;
    }
    if (QVR_clockNow() - lastByte >= kQVR_USBHardClipSilence) return QVR_hardClipSilenceCode(reply, length);
    // An empty packet comes back at once: the next read waits a little.
    if (rc == kIOReturnSuccess && done == 0) QVR_clockPause(kReadSeconds);
  }
}

// What the plotter sends after an answer was taken is no part of the
// answer to the next question: the in pipe `address` is read and what comes
// dropped until a read brings no byte. 0 then; 27005 when bytes kept coming
// for kQVR_USBHardClipSilence seconds; 29006 when the device went away, the
// IOKit code kIOReturnNotOpen when the pipe could not be read.
int32_t dropWhatFollowedTheAnswer(uint8_t address) {
  const double start = QVR_clockNow();
  while (QVR_clockNow() - start < kQVR_USBHardClipSilence) {
    if (QVR_clockStopAsked()) return kQVR_ErrStopped;
    unsigned char dropped[kReadChunk];
    size_t done = 0;
    const IOReturn rc = QVR_usbTransfer(gQVR_interfaceInterface, address, dropped, sizeof dropped, &done, kReadSeconds);
    if (done > 0) continue;
    if (rc == kIOReturnSuccess || rc == kIOReturnTimeout) return 0;
    if (rc == kIOReturnNoDevice) return kQVR_ErrUSBDeviceGone;
    QVR_logIOError(rc);
    return (int32_t)kIOReturnNotOpen;
  }
  return kQVR_ErrHardClipReply;
}

// The status line of a reply that gave no values.
void reportNoValues(int32_t code) {
  if (code == kQVR_ErrHardClipSilent) QVR_setStatus("[QVR_USBreadHardClip] the plotter did not answer");
  else if (code == kQVR_ErrHardClipCut) QVR_setStatus("[QVR_USBreadHardClip] the plotter's answer stopped part way");
  else if (code == kQVR_ErrHardClipReply) QVR_setStatus("[QVR_USBreadHardClip] the plotter's answer is not valid");
}

// Sends `query` through the command text (nothing to set for the command
// text as it stands), then reads the reply by `rule`. False with the code
// set.
bool ask(const char* query, uint8_t inPipe, const QVR_ReplyRule& rule, double values[4]) {
  QVR_KorvelixStruct& a = answer();
  if (query) QVR_setCommandText(query, std::strlen(query));
  QVR_USBwriteCommandText(kQVR_S11WriteLines);
  if (a.QVR_errorID != kQVR_Success) return false;
  const int32_t code = readReply(inPipe, rule, values);
  a.QVR_errorID = code == 0 ? kQVR_Success : code;
  reportNoValues(code);
  return code == 0;
}

const char* directionName(uint8_t address) { return (address & 0x80) ? "in" : "out"; }

const char* typeName(uint8_t type) {
  static const char* const kNames[] = {"control", "isoc", "bulk", "interrupt"};
  return type < 4 ? kNames[type] : "???";
}

// The in pipe of QVR_jobValues becomes the last IN pipe of the interface.
void discoverPipes() {
  QVR_jobValues& v = answer().QVR_Ticket.QVR_jobValues;
  QVR_USBPipe pipes[kMaxPipes];
  const int n = QVR_usbPipes(gQVR_interfaceInterface, pipes, kMaxPipes);
  QVR_log("gQVR_interfaceInterface has %d endpoints\n", n);
  for (int k = 0; k < n && k < kMaxPipes; ++k) {
    const QVR_USBPipe& p = pipes[k];
    QVR_log("PipeRef %d: ", k + 1);
    QVR_log("pipeID %d ", p.address & 0x0F);
    QVR_log("direction %s\n", directionName(p.address));
    if (!(p.address & 0x80)) continue;
    v.QVR_usbPipeIn = (UInt8)(p.address & 0x0F);
    QVR_log("transfer type %s, maxPacketSize %d\n", typeName(p.type), p.maxPacketSize);
    if (p.type == kQVR_PipeBulk) QVR_USBprintPipeStatus(p.address);
  }
}

// The interface opened, its pipes found and their stalls cleared. False
// with the code set when the interface could not be opened.
bool setUpInterface(int* result) {
  QVR_KorvelixStruct& a = answer();
  const bool wasOpen = a.QVR_USB_InterfaceisOpen != 0 && gQVR_interfaceInterface;
  if (wasOpen) QVR_logLine(" [S11 QVR_readPlotFile2Write] USBInterfaceOpen was already open");
  *result = QVR_USBopenPlotterInterface();
  if (*result != 0 || a.QVR_errorID != kQVR_Success) return false;
  if (!wasOpen)
    QVR_logLine(" [S11 QVR_readPlotFile2Write] USBInterfaceOpen is successfull, as kernResult == NULL : no error at this stage ");
  QVR_jobValues& v = a.QVR_Ticket.QVR_jobValues;
  const uint8_t out = QVR_USBpipeAddress(v.QVR_usbPipeOut, false);
  const IOReturn rc = out ? QVR_usbClearStall(gQVR_interfaceInterface, out) : kIOReturnNotFound;
  if (rc != kIOReturnSuccess) {
    QVR_log(" [S11] ClearPipeStallBothEnds returns an error : %d\n", (int)rc);
    a.QVR_errorID = kQVR_ErrUSBWrite;
    return true;
  }
  QVR_logLine(" [S11] ClearPipeStallBothEnds succeed for pipe_out");
  discoverPipes();
  const uint8_t in = QVR_USBpipeAddress(v.QVR_usbPipeIn, true);
  const IOReturn inRc = in ? QVR_usbClearStall(gQVR_interfaceInterface, in) : kIOReturnNotFound;
  if (inRc == kIOReturnSuccess) {
    QVR_log("\n\n[S11] ClearPipeStallBothEnds succeed for QVR_pipe_in");
  } else {
    QVR_log("\n\n[S11] : ClearPipeStallBothEnds of QVR_pipe_in returns an error : %d", (int)inRc);
    a.QVR_errorID = kQVR_ErrUSBWrite;
  }
  return true;
}

}  // namespace

int QVR_USBreadHardClip() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = kQVR_Success;
  QVR_jobValues& v = a.QVR_Ticket.QVR_jobValues;
  v.QVR_emulationID = a.QVR_Ticket.QVR_ticketEmulationID;
  v.QVR_plotterID = a.QVR_Ticket.QVR_ticketDeviceID;
  QVR_USBloadQVR_pipe_inANDout();

  if (a.QVR_OutputMethode == kQVR_OutputUSB) {
    int result = 0;
    if (!setUpInterface(&result)) return result;
  } else {
    QVR_logLine("gQVR_FoundationStruct.Answer.QVR_OutputMethode <> kQVR_OSX_METHOD_USB");
  }
  a.QVR_errorID = kQVR_Success;
  QVR_clockPause(kSettlePause);
  if (!QVR_USBsendStartStrings(v.QVR_emulationID, kQVR_StartForHardClip)) return 0;

  const QVR_USBQueryRow& row = queryOf(a.QVR_USBDevices[0].idVendor, v.QVR_emulationID, a.QVR_queryVariant);
  if (row.readAs != kAny) a.QVR_emulationID = row.readAs;
  const char* query = row.kind == kLiteral       ? row.query
                      : row.kind == kSerialQuery ? QVR_hardClipQuery(v.QVR_emulationID, a.QVR_queryVariant)
                                                 : nullptr;
  a.QVR_errorID = kQVR_Success;
  a.QVR_HARDC_1 = a.QVR_HARDC_2 = a.QVR_HARDC_3 = a.QVR_HARDC_4 = 0.0;
  QVR_logLine("[KorvelixFoundation] S11 : starting write hardclip command ");

  const uint8_t inPipe = QVR_USBpipeAddress(v.QVR_usbPipeIn, true);
  const QVR_ReplyRule rule = {a.QVR_emulationID, false};
  double values[4] = {0, 0, 0, 0};
  if (!ask(query, inPipe, rule, values)) return 0;
  if (a.QVR_emulationID == kQVR_EmulGPGL) {
    if (const int32_t failed = dropWhatFollowedTheAnswer(inPipe)) {
      a.QVR_errorID = failed;
      reportNoValues(failed);
      return 0;
    }
    if (!ask("UU", inPipe, {kQVR_EmulGPGL, true}, values)) return 0;
  }
  QVR_storeHardClip(values);
  return 0;
}

int QVR_KorvelixService11() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = 0;
  // An interface the caller took for the read (service 19) is kept: the
  // reset would let go of it, and another program could take the plotter.
  if (!QVR_USBholdsChosenInterface()) QVR_KorvelixService12();
  a.QVR_serviceDone = 11;
  const int result = QVR_USBreadHardClip();
  // The caller's job follows: the interface stays its own until the job
  // lets go.
  if (a.QVR_holdLink == 0 || a.QVR_USB_InterfaceisOpen != 1) QVR_KorvelixService10();
  return result;
}
