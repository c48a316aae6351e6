// The serial hard-clip query: the query table and the reply reading (the
// parsers of the dialects are in QVRHardClipReply.cpp).
#include "foundation/QVRSerialHardClip.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationClock.h"
#include "foundation/QVRFoundationLog.h"
#include "foundation/QVRSerialLine.h"
#include "plugin/core/QVRconstants.h"

namespace {

enum { kReplyBufferSize = 256, kSilentWaits = 14 };
constexpr double kReplyWait = 1.0;

// ---- Queries -------------------------------------------------------------------

enum { kAnyVariant = -1, kAnyEmulation = 0 };

struct QVR_QueryRow {
  int32_t emulations[2];
  int32_t variant;
  const char* query;
  QVR_HardClipParser parser;
};

// The first row that matches is used; the last row takes everything else.
const QVR_QueryRow kQVR_Queries[] = {
    // emulations                          variant       query                       parser
    {{kQVR_EmulMutoh, 0},                  kAnyVariant,  "IN-1;OH;",                 kQVR_ParseMutoh},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, 1,            ";:EH,ECN,ER,Q@",           kQVR_ParseDMPL},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, 2,            ";:EH,EC1,ER,Q@",           kQVR_ParseDMPL},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, 3,            ";:EH,ECM,ER,Q@",           kQVR_ParseDMPL},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, 4,            ";:EH,EC5,ER,Q@",           kQVR_ParseDMPL},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, 5,            ";:EF,ECN,ER,Q@",           kQVR_ParseDMPL},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, 6,            ";:EF,EC1,ER,Q@",           kQVR_ParseDMPL},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, 7,            ";:EF,ECM,ER,Q@",           kQVR_ParseDMPL},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL}, kAnyVariant,  ";:EF,EC5,ER,Q@",           kQVR_ParseDMPL},
    // Asked in its HP-GL mode, the plotter answers as 17010 does.
    {{kQVR_EmulGPGL, 0},                   2,            "\x1b%0B\x03NP4,\x03NP7,70,\x03NP7,76,!ST1;", kQVR_ParseHPGL},
    {{kQVR_EmulGPGL, 0},                   kAnyVariant,  "[",                        kQVR_ParseGPGLLower},
    {{kAnyEmulation, 0},                   kAnyVariant, "IN;OH;",                   kQVR_ParseHPGL},
};

const QVR_QueryRow& queryOf(int32_t emulation, int32_t variant) {
  for (const QVR_QueryRow& row : kQVR_Queries) {
    const bool emulationMatches = row.emulations[0] == kAnyEmulation || row.emulations[0] == emulation ||
                                  (row.emulations[1] != 0 && row.emulations[1] == emulation);
    if (emulationMatches && (row.variant == kAnyVariant || row.variant == variant)) return row;
  }
  return kQVR_Queries[sizeof kQVR_Queries / sizeof kQVR_Queries[0] - 1];
}

// ---- Reading the reply ------------------------------------------------------------

QVR_KorvelixStruct& answer() { return gQVR_FoundationStruct.Answer; }

int portDescriptor() { return QVR_SerialopenDescriptor(); }

// Reads the reply as it comes until `parser` has its values: 0 then, else
// the code of what the plotter did instead (QVR_hardClipSilenceCode when it
// fell silent for kSilentWaits waits in a row; 25003 when the line hung up:
// it went away, unless a whole answer had come; 25004 when a stop at once
// was asked; 27005 at once
// for a reply that is refused, or that fills the buffer without values). A
// reply that is whole if it ended is taken after one wait without a byte.
int32_t readReply(QVR_HardClipParser parser, double values[4]) {
  const int fd = portDescriptor();
  char reply[kReplyBufferSize] = {};
  size_t length = 0;
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int32_t code = -1;
  bool wholeIfEnded = false;
  for (int silent = 0; silent < kSilentWaits && code < 0;) {
    if (QVR_clockStopAsked()) {
      code = kQVR_ErrStopped;
      break;
    }
    short revents = 0;
    const int ready = QVR_clockWaitFor(fd, POLLIN, kReplyWait, &revents);
    if (ready < 0) break;
    ssize_t n = 0;
    if (ready > 0) n = read(fd, reply + length, sizeof reply - 1 - length);
    if (ready == 0 || (n < 0 && (errno == EINTR || errno == EAGAIN))) {
      if (wholeIfEnded) code = 0;
      ++silent;
      continue;
    }
    if (n <= 0) {
      // A line that hung up is the plotter gone, which is what the user is
      // told, rather than an answer that did not come.
      if (!wholeIfEnded && QVR_SerialhungUp()) code = kQVR_ErrPlotterGone;
      break;
    }
    silent = 0;
    length += (size_t)n;
    reply[length] = 0;
    const QVR_HardClipReplyState state = QVR_parseHardClipReply(parser, reply, length, values);
    wholeIfEnded = state == kQVR_ReplyWholeIfEnded;
    const bool full = length >= sizeof reply - 1;  // nothing more can be read
    if (state == kQVR_ReplyFound || (wholeIfEnded && full)) code = 0;
    else if (state == kQVR_ReplyRefused || full) code = kQVR_ErrHardClipReply;
  }
  if (flags >= 0) fcntl(fd, F_SETFL, flags);
  if (code < 0 && wholeIfEnded) code = 0;  // the plotter went away after a whole answer
  return code >= 0 ? code : QVR_hardClipSilenceCode(reply, length);
}

// What the plotter sends after an answer was taken is no part of the
// answer to the next question: it is read and dropped until the line has
// been quiet for one wait. 0 then; 27005 when it never fell quiet within
// kSilentWaits waits (no answer could be told from what it sends), 25003
// when the line hung up.
int32_t dropWhatFollowedTheAnswer() {
  const int fd = portDescriptor();
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int32_t code = kQVR_ErrHardClipReply;
  for (int waits = 0; waits < kSilentWaits; ++waits) {
    if (QVR_clockStopAsked()) {
      code = kQVR_ErrStopped;
      break;
    }
    short revents = 0;
    const int ready = QVR_clockWaitFor(fd, POLLIN, kReplyWait, &revents);
    if (ready == 0) {
      code = 0;
      break;
    }
    char dropped[kReplyBufferSize];
    const ssize_t n = ready > 0 ? read(fd, dropped, sizeof dropped) : -1;
    if (n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN))) continue;
    if (QVR_SerialhungUp()) code = kQVR_ErrPlotterGone;
    break;
  }
  if (flags >= 0) fcntl(fd, F_SETFL, flags);
  return code;
}

// Writes `query` through the command text. False with the code set.
bool sendQuery(const char* query) {
  QVR_KorvelixStruct& a = answer();
  QVR_setCommandText(query, std::strlen(query));
  // Whatever the plotter sent before the question is no part of the answer.
  tcflush(portDescriptor(), TCIFLUSH);
  QVR_SerialwritePlotter();
  if (a.QVR_errorID == kQVR_Success) return true;
  QVR_setStatus("Service 7 : QVR_ReadserialReadHardClip : error getting handshake line %s - %s(%d)", gQVR_bsdPath,
                std::strerror(errno), errno);
  return false;
}

void failReply(int32_t code) {
  answer().QVR_errorID = code;
  if (code == kQVR_ErrHardClipSilent) QVR_setStatus("Service 7 : QVR_SerialradHardClip, QVR_test > 10");
  else if (code == kQVR_ErrHardClipCut) QVR_setStatus("Service 7 : the plotter's hard-clip answer stopped part way");
  else if (code == kQVR_ErrPlotterGone) QVR_setStatus("Service 7 : the serial line hung up: the plotter went away");
  else if (code == kQVR_ErrStopped) QVR_setStatus("Service 7 : asked to stop at once");
  else QVR_setStatus("Service 7 : the plotter's hard-clip answer is not valid");
}

}  // namespace

int QVR_SerialreadHardClip() {
  QVR_KorvelixStruct& a = answer();
  errno = 0;
  a.QVR_errorID = kQVR_Success;
  if (a.QVR_OutputMethode == kQVR_OutputUSB) {
    a.QVR_errorID = kQVR_ErrNoUSBOutput;
    return 0;
  }
  if (a.QVR_OutputMethode == kQVR_OutputSerial) QVR_SerialopenPort();
  if (!QVR_SerialisOpen() || a.QVR_errorID != kQVR_Success) {
    a.QVR_errorID = kQVR_ErrWritingPort;
    return 0;
  }

  const QVR_QueryRow& row = queryOf(a.QVR_emulationID, a.QVR_queryVariant);
  if (a.QVR_emulationID == kQVR_EmulGPGL && row.parser == kQVR_ParseHPGL)
    a.QVR_emulationID = kQVR_EmulGraphtecHPGL;
  if (!sendQuery(row.query)) return 0;
  double values[4] = {0, 0, 0, 0};
  if (const int32_t failed = readReply(row.parser, values)) {
    failReply(failed);
    return 0;
  }
  if (row.parser == kQVR_ParseGPGLLower) {
    a.QVR_HARDC_1 = values[0];
    a.QVR_HARDC_2 = values[1];
    if (const int32_t failed = dropWhatFollowedTheAnswer()) {
      failReply(failed);
      return 0;
    }
    if (!sendQuery("U")) return 0;
    if (const int32_t failed = readReply(kQVR_ParseGPGLUpper, values)) {
      failReply(failed);
      return 0;
    }
  }
  QVR_storeHardClip(values);
  return 0;
}

const char* QVR_hardClipQuery(int32_t emulation, int32_t variant) { return queryOf(emulation, variant).query; }

void QVR_storeHardClip(const double values[4]) {
  QVR_KorvelixStruct& a = answer();
  a.QVR_HARDC_1 = values[0];
  a.QVR_HARDC_2 = values[1];
  a.QVR_HARDC_3 = values[2];
  a.QVR_HARDC_4 = values[3];
  a.QVR_errorID = kQVR_Success;
  QVR_logLine("end phase 1 : isDone == kCFBooleanTrue");
  for (int k = 0; k < 4; ++k) QVR_log("QVR_HARDC_%d : %lf\n", k + 1, values[k]);
  QVR_setStatus(
      "QVR_HARDC_1 = QVR_Double : %lf,QVR_HARDC_2 = QVR_Double : %lf,QVR_HARDC_3 = QVR_Double : %lf,QVR_HARDC_4 = "
      "QVR_Double : %lf",
      values[0], values[1], values[2], values[3]);
}

int QVR_KorvelixService7() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_errorID = kQVR_Success;
  const unsigned opensBefore = QVR_SerialopenCount();
  const int opened = QVR_SerialopenPort();
  if (a.QVR_errorID == kQVR_ErrNoBSDIn) {
    QVR_setStatus("Service 7 : QVR_SerialopenPort : kQVR_SerialTools_errorNoBSDIn");
    QVR_log("\nNo QVR_CFSTR_bsdIn_KorvelixDevice");
    return opened;
  }
  // A port the caller took for the read (service 19) starts the query as
  // one just opened.
  if (QVR_SerialisOpen() && a.QVR_errorID == kQVR_Success && QVR_SerialopenCount() == opensBefore)
    QVR_Serial_initPlotter();
  if (QVR_SerialisOpen() && a.QVR_errorID == kQVR_Success) {
    QVR_setStatus("Service 7 : QVR_SerialopenPort() done, no error");
    a.QVR_serviceDone = 7;
    const int result = QVR_SerialreadHardClip();
    if (a.QVR_errorID == kQVR_Success) QVR_setStatus("Service 7 : QVR_SerialreadHardClip() done, no error");
    else if (result != 0) QVR_setStatus("Service 7 : QVR_SerialreadHardClip done but kernResult =%d", result);
  }
  // The caller's job follows a read that took an area: the port stays its
  // own until the job lets go. A read that failed has said why; the port
  // goes now, so that its close tells nothing more.
  if (a.QVR_holdLink != 0 && QVR_SerialisOpen() && a.QVR_errorID == kQVR_Success) return 0;
  QVR_SerialcloseAsService6();
  return 0;
}
