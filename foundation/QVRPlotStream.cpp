// Plot-file streaming: the checks before anything is sent, the chunk loop,
// the cutting rules of the dialects.
#include "foundation/QVRPlotStream.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationLog.h"
#include "foundation/QVRJobTicketReader.h"
#include "foundation/QVRFoundationClock.h"
#include "foundation/QVRSerialLine.h"
#include "foundation/QVRUSBDevice.h"
#include "platform/carbon/Files.h"
#include "plugin/core/QVRconstants.h"

namespace {

enum { kReadAttempts = 11, kToolStrings = 8 };
constexpr int64_t kScanBlock = 65536;
enum { kUseTools = 1 };

// ---- Cutting -----------------------------------------------------------------

enum QVR_PieceEnd { kAfterFirstChar, kBeforePen };

struct QVR_CutRow {
  int32_t emulations[3];  // 0: unused place; a row of no emulation is the default
  size_t endMarkMin;      // smallest accepted position of the last terminator
  const char* pen;        // the pen command searched in front of it
  const char* otherPen;   // searched when there is no `pen`; may be null
  size_t penMin;          // smallest accepted position of the pen command
  QVR_PieceEnd end;
};

const QVR_CutRow kQVR_CutRules[] = {
    // emulations                                              end mark  pen     other pen  pen  the piece ends
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}, 12,       ",D",   nullptr,   10,  kAfterFirstChar},
    {{kQVR_EmulGPGL, 0, 0},                                    12,       ",D",   "\x03" "D", 10, kAfterFirstChar},
    {{kQVR_EmulWildNative, kQVR_EmulWild, 0},                  12,       "D",    nullptr,   10,  kBeforePen},
    {{0, 0, 0},                                                10,       ";PD",  nullptr,   0,   kAfterFirstChar},
};

const QVR_CutRow& cutRuleOf(int32_t emulation) {
  for (const QVR_CutRow& row : kQVR_CutRules)
    for (int32_t e : row.emulations)
      if (e != 0 && e == emulation) return row;
  return kQVR_CutRules[sizeof kQVR_CutRules / sizeof kQVR_CutRules[0] - 1];
}

// Start of the last occurrence of `what` lying wholly inside [0, end), or -1.
long lastOccurrence(const char* text, size_t end, const char* what, size_t whatLength) {
  if (whatLength == 0 || whatLength > end) return -1;
  for (size_t at = end - whatLength + 1; at-- > 0;)
    if (std::memcmp(text + at, what, whatLength) == 0) return (long)at;
  return -1;
}

// ---- The plot file -------------------------------------------------------------

// What one stream works with; the fork is open while `fork` is not 0.
struct QVR_PlotJob {
  FSIORefNum fork = 0;
  int64_t size = 0;
  size_t readSize = 64;
  std::string terminator;
  int32_t emulation = 0;
  bool sendTools = false;
  CFStringRef tools[kToolStrings] = {};
};

QVR_KorvelixStruct& answer() { return gQVR_FoundationStruct.Answer; }

// Reads `count` bytes at `offset`, going on after short reads; false after
// kReadAttempts reads that brought nothing.
bool readAt(FSIORefNum fork, int64_t offset, size_t count, char* into) {
  size_t got = 0;
  for (int failures = 0; got < count;) {
    ByteCount actual = 0;
    const OSErr err = FSReadFork(fork, fsFromStart, offset + (int64_t)got, count - got, into + got, &actual);
    if (actual > 0) {
      got += actual;
      continue;
    }
    QVR_logError("FSReadFork() returned %d\n", (int)err);
    if (++failures >= kReadAttempts) return false;
  }
  return true;
}

void closePlotJob(QVR_PlotJob* job) {
  if (job->fork != 0) FSCloseFork(job->fork);
  job->fork = 0;
}

// Every byte must be plotter text: a NUL or a byte above 127 would be lost
// or changed on the way, so such a file is not sent at all.
int checkPlotText(QVR_PlotJob* job) {
  std::vector<char> block((size_t)kScanBlock);
  for (int64_t offset = 0; offset < job->size; offset += kScanBlock) {
    const size_t n = (size_t)(job->size - offset < kScanBlock ? job->size - offset : kScanBlock);
    if (!readAt(job->fork, offset, n, block.data())) return kQVR_ErrPlotRead;
    for (size_t k = 0; k < n; ++k) {
      const unsigned char c = (unsigned char)block[k];
      if (c == 0 || c > 127) {
        QVR_setStatus("[QVR_readPlotFile2Write] the plot file holds the byte %d at %lld: not sent", c,
                      (long long)(offset + (int64_t)k));
        return kQVR_ErrPathNotConvertible;
      }
    }
  }
  return kQVR_Success;
}

// The ticket, then the plot file it names: opened, sized and checked.
int openPlotJob(QVR_PlotJob* job) {
  QVR_KorvelixStruct& a = answer();
  const int result = QVR_readJobFile();
  if (result != 0 || a.QVR_errorID != kQVR_Success) return result;

  const QVR_jobValues& v = a.QVR_Ticket.QVR_jobValues;
  const FSRef plotRef = v.QVR_plotFileRef;
  const uint64_t readSize = v.QVR_readSize;
  job->readSize = readSize >= 1 && readSize <= kQVR_CommandTextSize ? (size_t)readSize : 64;
  char terminator[256];
  CFStringRef term = v.QVR_plotFileTerminator;
  if (term && CFStringGetCString(term, terminator, sizeof terminator, kCFStringEncodingASCII)) job->terminator = terminator;
  job->emulation = v.QVR_emulationID;
  job->sendTools = v.QVR_emulationID == kQVR_EmulDMPL && v.QVR_useTools == kUseTools;
  for (int k = 0; k < kToolStrings; ++k) job->tools[k] = v.QVR_toolStrings[k];

  HFSUniStr255 forkName = {};
  OSErr err = FSGetDataForkName(&forkName);
  if (err != noErr) {
    a.QVR_errorID = kQVR_ErrPlotForkName;
    return err;
  }
  err = FSOpenFork(&plotRef, forkName.length, forkName.unicode, fsRdPerm, &job->fork);
  if (err != noErr) {
    job->fork = 0;
    QVR_logError("FSOpenFork() returned %d\n", (int)err);
    a.QVR_errorID = kQVR_ErrPlotOpen;
    return err;
  }
  SInt64 size = 0;
  err = FSGetForkSize(job->fork, &size);
  if (err != noErr) {
    QVR_logError("FSGetForkSize() returned %d\n", (int)err);
    a.QVR_errorID = kQVR_ErrTicket;
    closePlotJob(job);
    return err;
  }
  job->size = size;
  a.QVR_errorID = checkPlotText(job);
  if (a.QVR_errorID != kQVR_Success) closePlotJob(job);
  return 0;
}

// Sends `length` bytes (at most 255, no NUL) through the command text.
bool sendPiece(const char* bytes, size_t length) {
  QVR_setCommandText(bytes, length);
  QVR_writePlotter();
  return answer().QVR_errorID == kQVR_Success;
}

// The tool strings of a plotter with optical registration, before the plot.
bool sendTools(const QVR_PlotJob& job) {
  for (CFStringRef tool : job.tools) {
    char text[kQVR_CommandTextSize + 1];
    if (!tool || !CFStringGetCString(tool, text, sizeof text, kCFStringEncodingASCII)) {
      answer().QVR_errorID = kQVR_ErrPathNotConvertible;
      return false;
    }
    if (!sendPiece(text, std::strlen(text))) return false;
  }
  return true;
}

// The stream over the open link: tool strings, then the file piece by piece.
int streamPlotFile(const QVR_PlotJob& job) {
  QVR_KorvelixStruct& a = answer();
  if (job.sendTools && !sendTools(job)) return 0;
  char chunk[kQVR_CommandTextSize + 1];
  for (int64_t offset = 0; offset < job.size;) {
    const int64_t rest = job.size - offset;
    const bool last = rest <= (int64_t)job.readSize;
    const size_t length = last ? (size_t)rest : job.readSize;
    if (!readAt(job.fork, offset, length, chunk)) {
      a.QVR_errorID = last ? kQVR_ErrLastPieceRead : kQVR_ErrPlotRead;
      return 0;
    }
    const size_t piece =
        last ? length : QVR_cutPiece(job.emulation, chunk, length, job.terminator.data(), job.terminator.size());
    chunk[piece] = 0;
    if (last && (job.emulation == kQVR_EmulWildNative || job.emulation == kQVR_EmulWild)) QVR_show(chunk);
    if (!sendPiece(chunk, piece)) return 0;
    offset += (int64_t)piece;
  }
  return 0;
}

}  // namespace

size_t QVR_cutPiece(int32_t emulation, const char* chunk, size_t length, const char* terminator,
                    size_t terminatorLength) {
  const QVR_CutRow& rule = cutRuleOf(emulation);
  const long endMark = lastOccurrence(chunk, length, terminator, terminatorLength);
  if (endMark >= (long)rule.endMarkMin) {
    long pen = lastOccurrence(chunk, (size_t)endMark, rule.pen, std::strlen(rule.pen));
    if (pen < 0 && rule.otherPen) pen = lastOccurrence(chunk, (size_t)endMark, rule.otherPen, std::strlen(rule.otherPen));
    if (pen >= (long)rule.penMin) {
      const size_t piece = rule.end == kBeforePen ? (size_t)pen : (size_t)pen + 1;
      if (piece > 0) return piece;
    }
  }
  // No pen command far enough in: the stream still moves on, at a
  // command's end when there is one.
  if (endMark >= 0 && (size_t)endMark + terminatorLength <= length) return (size_t)endMark + terminatorLength;
  return length;
}

int QVR_writePlotter() {
  QVR_KorvelixStruct& a = answer();
  switch (a.QVR_OutputMethode) {
    case kQVR_OutputSerial:
      return QVR_SerialwritePlotter();
    case kQVR_OutputUSB:
      return QVR_USBwritePlotter();
    default:
      return 0;
  }
}

void QVR_show(const char* text) { QVR_log("%s\n\n", text); }

namespace {

// Serial output: the port opened (or found open, held for the job), the
// file streamed. The port stays open for the job's next panel; a stream
// that failed closes it.
int streamToSerial(const QVR_PlotJob& job) {
  QVR_KorvelixStruct& a = answer();
  const unsigned opensBefore = QVR_SerialopenCount();
  int result = QVR_SerialopenPort();
  if (result != 0 || a.QVR_errorID != kQVR_Success) {
    QVR_log("[QVR_SerialopenPort] returns an error %d\n", result);
    QVR_log("[main] & QVR_error ID %d\n", a.QVR_errorID);
    return result;
  }
  // Every panel starts as on a port just opened.
  if (QVR_SerialopenCount() == opensBefore) QVR_Serial_initPlotter();
  if (a.QVR_errorID == kQVR_Success) result = streamPlotFile(job);
  if (a.QVR_errorID != kQVR_Success) {
    QVR_log("[QVR_KorvelixService17] [QVR_readPlotFile2Write] returns an error %d\n", result);
    QVR_log("[[QVR_KorvelixService17] ] & QVR_error ID %d\n", a.QVR_errorID);
    QVR_KorvelixService6();
  }
  return result;
}

// The chosen device set up (service 8) and its interface opened with the
// pipes of the maker; nothing is written to it. False when the set-up
// failed (its outcome in the record, *result its system code); otherwise
// *result is the open's.
bool takeUSBInterface(int* result) {
  QVR_KorvelixStruct& a = answer();
  *result = QVR_KorvelixService8();
  if (*result != 0 || a.QVR_errorID != kQVR_Success) {
    QVR_log("[QVR_KorvelixService17] QVR_KorvelixService8 returns an error %d\n", *result);
    QVR_log("[QVR_KorvelixService17] & QVR_error ID %d\n", a.QVR_errorID);
    return false;
  }
  a.QVR_errorID = kQVR_Success;
  a.QVR_portCount = 0;
  QVR_USBclose_Plotterinterface();
  QVR_USBloadQVR_pipe_inANDout();
  *result = QVR_USBopenPlotterInterface();
  return true;
}

// USB output: the chosen plotter's interface taken (takeUSBInterface),
// unless the job holds it open already; the out pipe's stall cleared, the
// start strings, the file. The interface stays open for the job's next
// panel; a stream that failed closes it. A plotter unplugged while the job
// held it (between two panels, at the question before one) fails the clear
// already: nothing of the panel went, and it is told as gone (29006), not
// as a write that failed part way.
int streamToUSB(const QVR_PlotJob& job) {
  QVR_KorvelixStruct& a = answer();
  int result = 0;
  if (QVR_USBholdsChosenInterface())
    QVR_USBloadQVR_pipe_inANDout();
  else if (!takeUSBInterface(&result))
    return result;
  if (result == 0 && a.QVR_errorID == kQVR_Success) {
    const uint8_t out = QVR_USBpipeAddress(a.QVR_Ticket.QVR_jobValues.QVR_usbPipeOut, false);
    const IOReturn rc = out ? QVR_usbClearStall(gQVR_interfaceInterface, out) : kIOReturnNotFound;
    if (rc != kIOReturnSuccess)
      QVR_log("S18 : QVRTARGET_API_MAC_OSX_VERSION >=  QVRTARGET_API_MAC_OSX_PANTHER  : ClearPipeStallBothEnds "
              "returns an error : %d",
              (int)rc);
    if (rc == kIOReturnNoDevice) {
      a.QVR_errorID = kQVR_ErrUSBDeviceGone;
      QVR_setStatus("[QVR_KorvelixService17] the USB plotter went away before the panel: nothing of it sent");
    } else {
      a.QVR_errorID = kQVR_Success;
      QVR_clockPause(2.0);
      if (QVR_USBsendStartStrings(job.emulation, kQVR_StartForStream)) result = streamPlotFile(job);
    }
  }
  if (a.QVR_errorID != kQVR_Success) {
    QVR_log("[QVR_KorvelixService17] QVR_readPlotFile2Write returns an error %d\n", result);
    QVR_log("[QVR_KorvelixService17] & QVR_error ID %d\n", a.QVR_errorID);
    QVR_USBclose_Plotterinterface();
  }
  return result;
}

}  // namespace

int QVR_KorvelixService17() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 17;
  // Nothing reaches the plotter before the ticket and the whole plot file
  // are known to be good.
  QVR_PlotJob job;
  int result = openPlotJob(&job);
  if (result == 0 && a.QVR_errorID == kQVR_Success)
    result = a.QVR_OutputMethode == kQVR_OutputSerial ? streamToSerial(job) : streamToUSB(job);
  closePlotJob(&job);
  return result;
}

int QVR_KorvelixService19() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 19;
  if (a.QVR_OutputMethode == kQVR_OutputSerial) return QVR_SerialtakePort();
  int result = 0;
  if (!QVR_USBholdsChosenInterface()) takeUSBInterface(&result);
  return result;
}
