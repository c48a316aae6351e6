// The serial line: open with retries and line set-up, bounded writes and
// drains, close. A port is opened without blocking on the carrier, then
// used blocking; writes switch to non-blocking for their own duration so
// that a plotter holding XOFF can never hold the bundle longer than
// kQVR_LineStallSeconds.
#include "foundation/QVRSerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationClock.h"
#include "foundation/QVRFoundationLog.h"
#include "foundation/QVRSerialTermios.h"
#include "plugin/core/QVRconstants.h"

char gQVR_bsdPath[256];
termios gOriginalTTYAttrs;  // the attributes the port had when opened
termios gQVR_Termios;       // the attributes being built

namespace {

enum { kOpenAttempts = 11 };
const char kQVR_PlotterGoneStatus[] =
    "[Korvelix Foundation] : the serial line hung up: the plotter went away before the port was let go";
constexpr double kOpenRetryPause = 1.0;
constexpr double kClosePause = 2.0;
constexpr double kDrainShortest = 0.002;
constexpr double kDrainLongest = 1.0;
constexpr double kLongestWait = 1.0;

// The port the bundle holds open, with what it was opened for.
struct QVR_OpenLine {
  int fd = -1;
  char path[256] = {};
  QVR_LineSettings settings = {};
};
QVR_OpenLine gLine;
unsigned gOpens = 0;  // ports opened (adopted) since the bundle was loaded

QVR_KorvelixStruct& answer() { return gQVR_FoundationStruct.Answer; }

QVR_LineSettings settingsOf(const QVR_KorvelixStruct& a) {
  return QVR_LineSettings{a.QVR_baudRate, a.QVR_dataBits, a.QVR_stopBits, a.QVR_parity, a.QVR_handshake};
}

// Waits until the output queue is empty, looking again when the bytes
// queued should have gone at the line's rate (so a line that takes them
// stays busy); the look is never sooner than kDrainShortest, nor later than
// kDrainLongest. False when the queue has not shrunk for
// kQVR_LineStallSeconds, or when a stop at once was asked: what the queue
// held is dropped then. A port that cannot tell its queue counts as
// drained.
bool drainLine(int fd) {
  int last = -1;
  double since = QVR_clockNow();
  const double perChar = QVR_SerialcharSeconds(gLine.settings);
  for (;;) {
    if (QVR_clockStopAsked()) {
      tcflush(fd, TCOFLUSH);
      return false;
    }
    int queued = 0;
    if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0) return true;
    const double now = QVR_clockNow();
    if (queued != last) {
      last = queued;
      since = now;
    } else if (now - since >= kQVR_LineStallSeconds) {
      return false;
    }
    const double due = queued * perChar;
    QVR_clockPause(due < kDrainShortest ? kDrainShortest : due > kDrainLongest ? kDrainLongest : due);
  }
}

// Pseudo-terminals and some adapters refuse the modem lines: not fatal.
void raiseDTR(int fd) {
  int bits = TIOCM_DTR;
  ioctl(fd, TIOCMBIS, &bits);
}

// True when the line reports the plotter gone: a hang-up (the other end of
// a pseudo-terminal closed, an adapter unplugged). Looks without waiting.
bool hungUp(int fd) {
  pollfd p = {fd, POLLOUT, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
}

// A write refused because the line has gone (rather than for a fault of the
// write itself).
bool lineGone(int error) { return error == EIO || error == ENXIO || error == ENODEV; }

// Writes n bytes, going on after short writes and signals, waiting for the
// line while it takes nothing. 0, kQVR_ErrLineStuck, kQVR_ErrPlotterGone
// when the line hung up, kQVR_ErrStopped when a stop at once was asked
// while it waited, or kQVR_ErrWritingPort with errno kept.
int writeBytes(int fd, const char* bytes, size_t n) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return kQVR_ErrWritingPort;
  if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int result = 0;
  size_t done = 0;
  double lastProgress = QVR_clockNow();
  while (done < n) {
    const ssize_t w = write(fd, bytes + done, n - done);
    if (w > 0) {
      done += (size_t)w;
      lastProgress = QVR_clockNow();
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      result = lineGone(errno) || hungUp(fd) ? (int)kQVR_ErrPlotterGone : (int)kQVR_ErrWritingPort;
      break;
    }
    if (QVR_clockStopAsked()) {
      result = kQVR_ErrStopped;
      break;
    }
    const double left = lastProgress + kQVR_LineStallSeconds - QVR_clockNow();
    if (left <= 0) {
      result = kQVR_ErrLineStuck;
      break;
    }
    short revents = 0;
    const int ready = QVR_clockWaitFor(fd, POLLOUT, left < kLongestWait ? left : kLongestWait, &revents);
    if (ready > 0 && (revents & POLLHUP)) {
      errno = EIO;
      result = kQVR_ErrPlotterGone;
      break;
    }
    if (ready < 0 || (ready > 0 && !(revents & POLLOUT) && (revents & (POLLERR | POLLNVAL)))) {
      if (ready > 0) errno = EIO;
      result = kQVR_ErrWritingPort;
      break;
    }
  }
  const int saved = errno;
  if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags);
  errno = saved;
  return result;
}

// Lets go of the port: exclusive use is given up before the close, on every
// road, or a pseudo-terminal (whose other end keeps it alive) would go on
// refusing every user but root.
void releaseLine() {
  ioctl(gLine.fd, TIOCNXCL);
  close(gLine.fd);
  gLine.fd = -1;
  gLine.path[0] = 0;
}

// Closes the port at once, dropping what it still holds to send: after an
// open that did not complete, or a write that failed.
void dropLine() {
  if (gLine.fd > 0) {
    tcflush(gLine.fd, TCOFLUSH);
    releaseLine();
  }
  answer().QVR_serialPort = -1;
}

// A pseudo-terminal (such as a plotter simulator's) carries whole bytes: it
// keeps no character size or parity and refuses those two, which mean
// nothing on it. Unix 98 pseudo-terminal slaves have the majors 136 to 143.
bool refusedOnlyWhatAPseudoTerminalCannotHold(int fd, const termios& wanted) {
  struct stat st = {};
  termios got = {};
  if (fstat(fd, &st) != 0 || major(st.st_rdev) < 136 || major(st.st_rdev) > 143 || tcgetattr(fd, &got) != 0)
    return false;
  const tcflag_t ignored = CSIZE | PARENB | PARODD;
  return (got.c_cflag & ~ignored) == (wanted.c_cflag & ~ignored) && got.c_iflag == wanted.c_iflag &&
         cfgetospeed(&got) == cfgetospeed(&wanted) && cfgetispeed(&got) == cfgetispeed(&wanted);
}

// The line set-up on the port just opened: raw, blocking, the request's
// settings, DTR raised.
void setLineUp() {
  QVR_KorvelixStruct& a = answer();
  const int fd = gLine.fd;
  if (QVR_SerialgetgOriginalTTYAttrs() != 0) return;
  cfmakeraw(&gQVR_Termios);
  fcntl(fd, F_SETFL, 0);
  QVR_SerialapplySettings(gLine.settings, &gQVR_Termios);
  // Nothing of ours is queued yet, but the port may hold what an earlier
  // user left under XOFF: drain bounded, then apply at once.
  drainLine(fd);
  if (tcsetattr(fd, TCSANOW, &gQVR_Termios) != 0 && !refusedOnlyWhatAPseudoTerminalCannotHold(fd, gQVR_Termios)) {
    const int e = errno;
    QVR_setStatus("ioctl - TIOCSETA (called by tcsetattr) returned %d (errno %d)", -1, e);
    a.QVR_errorID = kQVR_ErrAttributesNotSet;
    return;
  }
  raiseDTR(fd);
}

// The port is ours alone while we hold it: a plotter that gets two jobs'
// bytes mixed cuts neither. The kernel's exclusive use keeps other users'
// opens out but not root's; the advisory lock binds every program that
// asks for it, root included (serial tools take it before they write).
bool takePortForUs(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  ioctl(fd, TIOCEXCL);  // pseudo-terminals and adapters that refuse it stay locked
  return true;
}

void refuseBusyPort() {
  answer().QVR_errorID = kQVR_ErrPortInUse;
  QVR_setStatus("[QVR_SerialopenPort] %s is in use by another program", gQVR_bsdPath);
}

// Makes `fd`, just opened on gQVR_bsdPath, the bundle's line: ours alone
// and locked, blocking. False (the descriptor closed, 24003) when another
// program uses the port.
bool adoptLine(int fd, const QVR_LineSettings& settings) {
  if (!takePortForUs(fd)) {
    close(fd);
    refuseBusyPort();
    return false;
  }
  fcntl(fd, F_SETFL, 0);
  ++gOpens;
  gLine.fd = fd;
  std::memcpy(gLine.path, gQVR_bsdPath, sizeof gLine.path);
  gLine.settings = settings;
  answer().QVR_serialPort = (int16_t)fd;
  return true;
}

// Makes *fd, just opened (or -1), a descriptor the record can hold: a
// descriptor 0, which the record reads as none, is moved up (-1 when that
// fails). False when it does not fit the record: it is closed, and *fd
// keeps its number for the message.
bool fitsTheRecord(int* fd) {
  if (*fd == 0) {
    const int moved = fcntl(*fd, F_DUPFD_CLOEXEC, 1);
    close(*fd);
    *fd = moved;
  }
  if (*fd <= INT16_MAX) return true;
  close(*fd);
  return false;
}

// Opens gQVR_bsdPath with `flags` once, as fitsTheRecord leaves it; -1
// (EMFILE) for a descriptor that does not fit the record.
int openOnce(int flags) {
  int fd = open(gQVR_bsdPath, flags | O_NOCTTY | O_CLOEXEC);
  if (fitsTheRecord(&fd)) return fd;
  errno = EMFILE;
  return -1;
}

void openWithRetries(const QVR_LineSettings& settings) {
  QVR_KorvelixStruct& a = answer();
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    QVR_setStatus("fd=%d, QVR_retry = %d", 0, attempt);
    struct stat st = {};
    if (stat(gQVR_bsdPath, &st) == 0 && !S_ISCHR(st.st_mode)) {
      a.QVR_errorID = kQVR_ErrOpenFailed;
      QVR_setStatus("[QVR_SerialopenPort] %s is no serial device", gQVR_bsdPath);
      return;
    }
    int fd = open(gQVR_bsdPath, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))) {
      close(fd);
      a.QVR_errorID = kQVR_ErrOpenFailed;
      QVR_setStatus("[QVR_SerialopenPort] %s is no serial device", gQVR_bsdPath);
      return;
    }
    if (!fitsTheRecord(&fd)) {
      a.QVR_errorID = kQVR_ErrOpenFailed;
      QVR_setStatus("[QVR_SerialopenPort] descriptor %d does not fit the record", fd);
      return;
    }
    // Another program's exclusive use refuses the open itself.
    if (fd < 0 && errno == EBUSY) {
      refuseBusyPort();
      return;
    }
    if (fd < 0) {
      a.QVR_errorID = kQVR_ErrOpenFailed;
      QVR_setStatus("[QVR_SerialopenPort] open %s - %s(%d)", gQVR_bsdPath, std::strerror(errno), errno);
      if (attempt + 1 < kOpenAttempts) QVR_clockPause(kOpenRetryPause);
      continue;
    }
    if (!adoptLine(fd, settings)) return;
    a.QVR_errorID = kQVR_Success;
    setLineUp();
    return;
  }
}

// The start string some plotters want right after the port is opened.
void initPlotter() {
  QVR_KorvelixStruct& a = answer();
  if (a.QVR_emulationID != kQVR_EmulDMPL) return;
  if (const int failed = writeBytes(gLine.fd, ";:", 2)) {
    a.QVR_errorID = failed == kQVR_ErrPlotterGone ? (int)kQVR_ErrPlotterGone : (int)kQVR_ErrWritingPort;
    QVR_setStatus("kQVR_Serial_initPlotter=>QVR_ErrorWritingPort : numBytes == -1");
  } else {
    a.QVR_errorID = kQVR_Success;
  }
}

const char* onOff(int lines, int bit) { return (lines & bit) ? "ON" : "OFF"; }

void reportHandshake(int fd) {
  int lines = 0;
  if (ioctl(fd, TIOCMGET, &lines) != 0) {
    QVR_setStatus("[Korvelix Foundation] :error getting handshake line %s - %s(%d)", gQVR_bsdPath,
                  std::strerror(errno), errno);
    return;
  }
  QVR_setStatus("Handshake lines currently set to %d, DTR : %s DSR : %s RTS : %s CTS : %s CAR : %s", lines,
                onOff(lines, TIOCM_DTR), onOff(lines, TIOCM_DSR), onOff(lines, TIOCM_RTS), onOff(lines, TIOCM_CTS),
                onOff(lines, TIOCM_CAR));
}

}  // namespace

bool QVR_SerialisOpen() { return gLine.fd > 0; }
bool QVR_SerialhungUp() { return QVR_SerialisOpen() && hungUp(gLine.fd); }
unsigned QVR_SerialopenCount() { return gOpens; }
int QVR_SerialopenDescriptor() { return QVR_SerialisOpen() ? gLine.fd : -1; }

int QVR_SerialtakePort() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serialPort = -1;
  a.QVR_errorID = kQVR_Success;
  CFStringRef path = a.QVR_portInPaths[0];
  if (!path || CFStringGetLength(path) == 0) {
    a.QVR_errorID = kQVR_ErrNoBSDIn;
    return -1;
  }
  char converted[sizeof gQVR_bsdPath];
  if (!CFStringGetCString(path, converted, sizeof converted, kCFStringEncodingASCII)) {
    a.QVR_errorID = kQVR_ErrPathNotConvertible;
    QVR_setStatus("[QVR_SerialopenPort] the port's path is not a path of at most 255 ASCII characters");
    return -1;
  }
  std::memcpy(gQVR_bsdPath, converted, sizeof gQVR_bsdPath);

  const QVR_LineSettings wanted = settingsOf(a);
  if (QVR_SerialisOpen()) {
    if (std::strcmp(gLine.path, gQVR_bsdPath) == 0 && gLine.settings == wanted) {
      a.QVR_serialPort = (int16_t)gLine.fd;
      return 0;
    }
    QVR_SerialclosePort();
  }
  openWithRetries(wanted);
  if (a.QVR_errorID != kQVR_Success) dropLine();
  return 0;
}

int QVR_SerialopenPort() {
  QVR_KorvelixStruct& a = answer();
  const unsigned opensBefore = gOpens;
  const int result = QVR_SerialtakePort();
  if (gOpens == opensBefore || a.QVR_errorID != kQVR_Success) return result;
  initPlotter();
  if (a.QVR_errorID != kQVR_Success) dropLine();
  return result;
}

int QVR_SerialwritePlotter() {
  QVR_KorvelixStruct& a = answer();
  errno = 0;
  if (!QVR_SerialisOpen()) {
    QVR_log("QVR_SerialwritePlotter kQVR_ErrorUnvalidPort, kernResult = %d \n", 0);
    a.QVR_errorID = kQVR_ErrWritingPort;
    return 0;
  }
  reportHandshake(gLine.fd);
  const size_t length = QVR_commandTextLength();
  int result = writeBytes(gLine.fd, a.QVR_commandText, length);
  if (result == kQVR_ErrWritingPort) {
    QVR_setStatus("write returned errno %d", errno);
  } else if (result == 0 && !drainLine(gLine.fd)) {
    result = QVR_clockStopAsked() ? (int)kQVR_ErrStopped : (int)kQVR_ErrLineStuck;
  }
  // What the line took is no sign that the plotter got it: a line that hung
  // up meanwhile fails the write.
  if (result == 0 && hungUp(gLine.fd)) result = kQVR_ErrPlotterGone;
  if (result == kQVR_ErrLineStuck) QVR_setStatus("[Korvelix Foundation] : tcdrain error at writing on serial port !");
  if (result == kQVR_ErrPlotterGone) QVR_setStatus("%s", kQVR_PlotterGoneStatus);
  if (result == kQVR_ErrStopped)
    QVR_setStatus("[Korvelix Foundation] : asked to stop at once: what the line held is dropped");
  a.QVR_errorID = result ? result : kQVR_Success;
  if (result != 0) dropLine();
  return 0;
}

bool QVR_SerialcloseNoticingHangUp() {
  answer().QVR_serialPort = -1;
  if (!QVR_SerialisOpen()) return true;
  if (!drainLine(gLine.fd)) QVR_setStatus("Error waiting for drain - %s(%d)", std::strerror(ETIMEDOUT), ETIMEDOUT);
  QVR_clockPause(kClosePause);
  const bool stayed = !hungUp(gLine.fd);
  releaseLine();
  return stayed;
}

int QVR_SerialclosePort() {
  QVR_SerialcloseNoticingHangUp();
  return 0;
}

int QVR_KorvelixService4() {
  answer().QVR_serviceDone = 4;
  const int result = QVR_SerialopenPort();
  if (result != 0) QVR_setStatus("Service 4 : QVR_SerialopenPort done but kernResult =%d", result);
  else QVR_setStatus("Service 4 : QVR_SerialopenPort() done, no error");
  return result;
}

int QVR_KorvelixService5() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 4;
  int result = QVR_SerialopenPort();
  if (result != 0) QVR_setStatus("Service 5 : QVR_SerialopenPort() done but kernResult =%d", result);
  else QVR_setStatus("Service 5 : QVR_SerialopenPort() done, no error");
  if (!QVR_SerialisOpen()) return result;
  if (a.QVR_errorID == kQVR_Success) a.QVR_serviceDone = 5;
  result = QVR_SerialwritePlotter();
  // A failed write keeps the write's own status line, which says why.
  if (a.QVR_errorID == kQVR_Success) QVR_setStatus("Service 5 : QVR_SerialwritePlotter() done, no error");
  return result;
}

int QVR_KorvelixService6() {
  QVR_KorvelixStruct& a = answer();
  a.QVR_serviceDone = 6;
  if (QVR_SerialisOpen() && !QVR_SerialcloseNoticingHangUp() && a.QVR_errorID == kQVR_Success) {
    a.QVR_errorID = kQVR_ErrPlotterGone;
    QVR_setStatus("%s", kQVR_PlotterGoneStatus);
  }
  return 0;
}

int QVR_SerialcloseAsService6() {
  answer().QVR_serviceDone = 6;
  return QVR_SerialclosePort();
}

// ---- Operations no service uses ------------------------------------------------

namespace {

constexpr double kHangUpPause = 1.0;
constexpr double kCTSPoll = 0.01;

// The modem-line word of the open line, starting from `start`; false when
// it could not be read (the word stays `start`).
bool readLines(int start, int* lines) {
  *lines = start;
  return QVR_SerialisOpen() && ioctl(gLine.fd, TIOCMGET, lines) == 0;
}

int setLines(unsigned long request, int bits) {
  if (!QVR_SerialisOpen()) return -1;
  return ioctl(gLine.fd, request, &bits);
}

}  // namespace

int QVR_Serialopen_std() {
  QVR_KorvelixStruct& a = answer();
  if (QVR_SerialisOpen()) QVR_SerialclosePort();
  const int fd = openOnce(O_RDWR | O_NONBLOCK);
  if (fd < 0) {
    QVR_log("open_port : unable to open /dev/ttyf1- %s: %s\n", gQVR_bsdPath, std::strerror(errno));
    a.QVR_errorID = kQVR_ErrOpenFailed;
    return -1;
  }
  if (!adoptLine(fd, settingsOf(a))) return -1;
  a.QVR_errorID = kQVR_Success;
  return 0;
}

int QVR_Serialopen_Keyspan2Read() {
  QVR_KorvelixStruct& a = answer();
  if (QVR_SerialisOpen()) QVR_SerialclosePort();
  const int fd = openOnce(O_RDWR | O_APPEND | O_NONBLOCK);
  if (fd < 0) {
    a.QVR_errorID = kQVR_ErrOpenFailed;
    QVR_setStatus("[QVR_Serialopen_Keyspan2Read] open %s - %s(%d)", gQVR_bsdPath, std::strerror(errno), errno);
    return -1;
  }
  if (!adoptLine(fd, settingsOf(a))) return -1;
  a.QVR_errorID = kQVR_Success;
  QVR_Serialsetc_cflag();
  if (a.QVR_errorID != kQVR_Success) dropLine();
  return 0;
}

int QVR_Serialopen_Keyspan2Write() {
  QVR_KorvelixStruct& a = answer();
  if (QVR_SerialisOpen()) QVR_SerialclosePort();
  openWithRetries(settingsOf(a));
  if (a.QVR_errorID != kQVR_Success) dropLine();
  return 0;
}

int QVR_Serialsetc_cflag() {
  if (!QVR_SerialisOpen()) {
    answer().QVR_errorID = kQVR_ErrWritingPort;
    return -1;
  }
  gLine.settings = settingsOf(answer());
  setLineUp();
  return 0;
}

int QVR_SerialgetgOriginalTTYAttrs() {
  if (!QVR_SerialisOpen() || tcgetattr(gLine.fd, &gOriginalTTYAttrs) != 0) {
    answer().QVR_errorID = kQVR_ErrAttributesNotRead;
    QVR_setStatus("[QVR_SerialgetgOriginalTTYAttrs] tcgetattr %s - %s(%d)", gQVR_bsdPath, std::strerror(errno), errno);
    return -1;
  }
  gQVR_Termios = gOriginalTTYAttrs;
  return 0;
}

int QVR_SerialsetBaudrate() { return cfsetspeed(&gQVR_Termios, QVR_SerialspeedOf(answer().QVR_baudRate)); }

int QVR_SerialsetDatabits() {
  QVR_SerialaddField(kQVR_LineDataBits, answer().QVR_dataBits, &gQVR_Termios);
  return 0;
}

int QVR_SerialsetParity() {
  QVR_SerialaddField(kQVR_LineParity, answer().QVR_parity, &gQVR_Termios);
  return 0;
}

int QVR_SerialsetStopbits() {
  QVR_SerialaddField(kQVR_LineStopBits, answer().QVR_stopBits, &gQVR_Termios);
  return 0;
}

int QVR_SerialsetFlowControl() {
  QVR_SerialaddField(kQVR_LineHandshake, answer().QVR_handshake, &gQVR_Termios);
  return 0;
}

int QVR_Serial_initPlotter() {
  if (!QVR_SerialisOpen()) {
    answer().QVR_errorID = kQVR_ErrWritingPort;
    return -1;
  }
  initPlotter();
  return 0;
}

int QVR_Serialset_OpenExclusive() {
  if (QVR_SerialisOpen() && ioctl(gLine.fd, TIOCEXCL) == 0) return 0;
  answer().QVR_errorID = kQVR_ErrPortInUse;
  return -1;
}

int QVR_Serialset_OpenAuthorised() {
  if (QVR_SerialisOpen() && ioctl(gLine.fd, TIOCNXCL) == 0) return 0;
  answer().QVR_errorID = kQVR_ErrExclusiveNotGivenUp;
  return -1;
}

int QVR_SerialsetDTR() { return setLines(TIOCMBIS, TIOCM_DTR); }
int QVR_SerialclearDTR() { return setLines(TIOCMBIC, TIOCM_DTR); }

int QVR_SerialgetCurrentHandshake() {
  int lines = 0;
  if (readLines(TIOCM_DTR | TIOCM_RTS | TIOCM_CTS | TIOCM_DSR, &lines))
    QVR_setStatus("Handshake lines currently set to %d", lines);
  else
    QVR_setStatus("Error getting DTR lines %s - %s(%d)", gQVR_bsdPath, std::strerror(errno), errno);
  return lines;
}

int QVR_SerialgetDTR() {
  int lines = 0;
  readLines(TIOCM_DTR, &lines);
  return lines;
}

int QVR_SerialgetDCD() {
  int lines = 0;
  readLines(TIOCM_CAR, &lines);
  return lines;
}

int QVR_SerialgetCTS() {
  int lines = 0;
  const int looks = (int)(kQVR_CTSWaitSeconds / kCTSPoll);
  for (int k = 0; k < looks && !(readLines(0, &lines) && (lines & TIOCM_CTS)); ++k) QVR_clockPause(kCTSPoll);
  return lines;
}

int QVR_Serial_forcePlotterHangUp() {
  const int fd = openOnce(O_RDWR | O_NONBLOCK);
  if (fd < 0) {
    QVR_log("%s: %s\n", gQVR_bsdPath, std::strerror(errno));
    return -1;
  }
  termios kept = {};
  int result = tcgetattr(fd, &kept);
  if (result == 0) {
    termios hangUp = kept;
    cfsetspeed(&hangUp, B0);
    result = tcsetattr(fd, TCSANOW, &hangUp);
    QVR_clockPause(kHangUpPause);
    tcsetattr(fd, TCSANOW, &kept);
  }
  close(fd);
  return result;
}
