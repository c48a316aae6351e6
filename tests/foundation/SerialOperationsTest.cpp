// The serial line's operations that no service uses: the open variants,
// the single steps of the line set-up, exclusive use, the modem lines and
// the forced hang-up, on a plotter simulator's pseudo-terminal where it
// shows their result, and their failure paths where it cannot (a
// pseudo-terminal has no modem lines).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRSerialLine.h"
#include "plugin/core/QVRconstants.h"
#include "tests/foundation/SerialFixture.h"

namespace {

// Calls the bundle's serial functions one at a time, without going through a service request. A
// test starts a plotter, usePath puts the path and a copy of the request into the bundle's
// globals, and the result is read from the bundle's record, from gQVR_Termios or through a second
// descriptor on the same terminal. Those globals are shared by the calls, so request fields have
// to be set before usePath copies them, and the path before an open. TearDown closes the port, so
// no test hands an open line to the next.
class SerialOperations : public SerialBundleTest {
 protected:
  QVR_KorvelixStruct& bundleRecord() { return gQVR_FoundationStruct.Answer; }
  // The whole record is replaced, so the error and port number of the previous call are gone as
  // well. strncpy fills the rest of the buffer with zeros, which leaves nothing of a longer
  // earlier path.
  void usePath(const std::string& path) {
    std::strncpy(gQVR_bsdPath, path.c_str(), sizeof gQVR_bsdPath - 1);
    bundleRecord() = request();
  }
  // Terminal settings belong to the device and not to a descriptor, so a second open shows what
  // really reached the line, whatever gQVR_Termios holds.
  termios attributes() {
    termios t = {};
    const int fd = open(plotter->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_EQ(tcgetattr(fd, &t), 0);
    close(fd);
    return t;
  }
  void TearDown() override {
    QVR_SerialclosePort();
    SerialBundleTest::TearDown();
  }
};

TEST_F(SerialOperations, EachOpenTakesThePortForTheBundleAlone) {
  const struct {
    const char* name;
    std::function<int()> open;
    bool setsTheLineUp;
  } opens[] = {
      {"std", QVR_Serialopen_std, false},
      {"Keyspan2Read", QVR_Serialopen_Keyspan2Read, true},
      {"Keyspan2Write", QVR_Serialopen_Keyspan2Write, true},
  };
  for (const auto& o : opens) {
    startPlotter();
    request().QVR_baudRate = 19200;
    usePath(plotter->path());
    EXPECT_EQ(o.open(), 0) << o.name;
    EXPECT_EQ(bundleRecord().QVR_errorID, kQVR_Success) << o.name;
    ASSERT_TRUE(QVR_SerialisOpen()) << o.name;
    EXPECT_EQ(bundleRecord().QVR_serialPort, QVR_SerialopenDescriptor()) << o.name;
    // The plain open must leave the requested speed out of gQVR_Termios. It comes first in the
    // table because a set-up by the other two would leave 19200 there.
    EXPECT_EQ(cfgetospeed(&gQVR_Termios) == B19200, o.setsTheLineUp) << o.name;
    const int other = open(plotter->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // flock belongs to the open file description, so a second open in this same process is refused
    // as another program's would be.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << o.name << ": locked for the bundle";
    close(other);
    QVR_SerialclosePort();

    // Another program holds the port: refused, nothing kept open.
    const int holder = open(plotter->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    usePath(plotter->path());
    o.open();
    EXPECT_EQ(bundleRecord().QVR_errorID, kQVR_ErrPortInUse) << o.name;
    EXPECT_FALSE(QVR_SerialisOpen()) << o.name;
    close(holder);

    // A port that is not there.
    usePath("/dev/no-such-port");
    o.open();
    EXPECT_EQ(bundleRecord().QVR_errorID, kQVR_ErrOpenFailed) << o.name;
    EXPECT_FALSE(QVR_SerialisOpen()) << o.name;
    plotter->stop();
  }
}

TEST_F(SerialOperations, TheSingleStepsBuildTheLineSettings) {
  startPlotter();
  usePath(plotter->path());
  EXPECT_NE(QVR_SerialgetgOriginalTTYAttrs(), 0) << "no line open";
  EXPECT_EQ(bundleRecord().QVR_errorID, kQVR_ErrAttributesNotRead);
  ASSERT_EQ(QVR_Serialopen_std(), 0);
  ASSERT_EQ(QVR_SerialgetgOriginalTTYAttrs(), 0);
  // One read fills both the working settings and the kept originals.
  EXPECT_EQ(std::memcmp(&gQVR_Termios, &gOriginalTTYAttrs, sizeof gQVR_Termios), 0);

  QVR_KorvelixStruct& a = bundleRecord();
  cfmakeraw(&gQVR_Termios);
  // On Linux CS8 has both size bits set and CS7 one of them, so adding CS7 without clearing first
  // would still read as CS8.
  gQVR_Termios.c_cflag = CS8;
  // These values ask for seven data bits, odd parity, two stop bits and XON/XOFF.
  a.QVR_dataBits = 512;
  a.QVR_parity = 8192;
  a.QVR_stopBits = 1024;
  a.QVR_handshake = 2;
  a.QVR_baudRate = 4800;
  QVR_SerialsetDatabits();
  QVR_SerialsetParity();
  QVR_SerialsetStopbits();
  QVR_SerialsetFlowControl();
  QVR_SerialsetBaudrate();
  EXPECT_EQ(gQVR_Termios.c_cflag & CSIZE, (tcflag_t)CS7) << "the size is cleared first";
  EXPECT_EQ(gQVR_Termios.c_cflag & (PARENB | PARODD), (tcflag_t)(PARENB | PARODD));
  EXPECT_NE(gQVR_Termios.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(gQVR_Termios.c_iflag & (IXON | IXOFF), (tcflag_t)(IXON | IXOFF));
  EXPECT_EQ(gQVR_Termios.c_cc[VSTART], 17);
  EXPECT_EQ(gQVR_Termios.c_cc[VSTOP], 19);
  EXPECT_EQ(cfgetospeed(&gQVR_Termios), (speed_t)B4800);
  a.QVR_handshake = 1;
  // 12345 is no listed speed: it gives 9600 and does not keep the 4800 set before.
  a.QVR_baudRate = 12345;
  QVR_SerialsetFlowControl();
  QVR_SerialsetBaudrate();
  EXPECT_NE(gQVR_Termios.c_cflag & CRTSCTS, 0u) << "flow flags only added";
  EXPECT_EQ(cfgetospeed(&gQVR_Termios), (speed_t)B9600);

  // The whole set-up on the open line, from the request.
  a.QVR_baudRate = 38400;
  EXPECT_EQ(QVR_Serialsetc_cflag(), 0);
  EXPECT_EQ(a.QVR_errorID, kQVR_Success);
  EXPECT_EQ(cfgetospeed(&gQVR_Termios), (speed_t)B38400);
  EXPECT_EQ(cfgetospeed(&gQVR_Termios), cfgetospeed(&gQVR_Termios));
  const termios t = attributes();
  EXPECT_EQ(cfgetospeed(&t), (speed_t)B38400);
}

TEST_F(SerialOperations, ExclusiveUseIsAskedForAndGivenUpOnTheOpenLine) {
  startPlotter();
  usePath(plotter->path());
  EXPECT_NE(QVR_Serialset_OpenExclusive(), 0) << "no line open";
  EXPECT_EQ(bundleRecord().QVR_errorID, kQVR_ErrPortInUse);
  // Giving up fails with a code of its own, which replaces the one the failed request for
  // exclusive use left.
  EXPECT_NE(QVR_Serialset_OpenAuthorised(), 0);
  EXPECT_EQ(bundleRecord().QVR_errorID, kQVR_ErrExclusiveNotGivenUp);
  ASSERT_EQ(QVR_Serialopen_std(), 0);
  EXPECT_EQ(QVR_Serialset_OpenExclusive(), 0);
  EXPECT_EQ(QVR_Serialset_OpenAuthorised(), 0);
}

// A pseudo-terminal has no modem lines: every line operation takes its
// failure path, and the wait for CTS ends at its bound.
TEST_F(SerialOperations, ModemLinesThatCannotBeReadGiveTheStartingWordAndTheWaitForCTSEnds) {
  startPlotter();
  usePath(plotter->path());
  ASSERT_EQ(QVR_Serialopen_std(), 0);
  EXPECT_NE(QVR_SerialsetDTR(), 0);
  EXPECT_NE(QVR_SerialclearDTR(), 0);
  EXPECT_EQ(QVR_SerialgetCurrentHandshake(), TIOCM_DTR | TIOCM_RTS | TIOCM_CTS | TIOCM_DSR);
  char status[256] = {};
  CFStringGetCString(bundleRecord().QVR_statusMessage, status, sizeof status, kCFStringEncodingUTF8);
  EXPECT_NE(std::string(status).find("Error getting DTR lines"), std::string::npos) << status;
  EXPECT_EQ(QVR_SerialgetDTR(), TIOCM_DTR);
  // The carrier bit is not in the starting word above, yet a failed read answers it as set. CTS
  // below ends clear although that word holds it.
  EXPECT_EQ(QVR_SerialgetDCD(), TIOCM_CAR);
  const double before = korvBundleSecondsWaited();
  EXPECT_EQ(QVR_SerialgetCTS() & TIOCM_CTS, 0);
  const double waited = korvBundleSecondsWaited() - before;
  EXPECT_GE(waited, kQVR_CTSWaitSeconds - 0.1);
  EXPECT_LE(waited, kQVR_CTSWaitSeconds + 1);
}

TEST_F(SerialOperations, AForcedHangUpGivesTheLineItsSettingsBack) {
  startPlotter();
  usePath(plotter->path());
  const termios before = attributes();
  const double paused = korvBundleSecondsWaited();
  // No open comes before this call: the hang-up works from the path alone, and so a path that is
  // not there gives -1 below.
  QVR_Serial_forcePlotterHangUp();
  EXPECT_GE(korvBundleSecondsWaited() - paused, 1.0);
  const termios after = attributes();
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_cflag, before.c_cflag);

  usePath("/dev/no-such-port");
  EXPECT_EQ(QVR_Serial_forcePlotterHangUp(), -1);
}

}  // namespace
