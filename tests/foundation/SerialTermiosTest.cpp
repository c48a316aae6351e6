// The record's line settings as terminal flags: every value the plug-in
// sends (and values it never sends) against the flags set.
#include <gtest/gtest.h>

#include "foundation/QVRSerialTermios.h"

namespace {

struct FlagCase {
  QVR_LineSettings settings;
  tcflag_t size;
  tcflag_t parity;   // PARENB and PARODD as set
  tcflag_t stop;     // CSTOPB or 0
  bool hardware;     // CRTSCTS, else IXON and IXOFF
};

TEST(SerialTermios, EveryRecordValueGivesItsFlags) {
  const FlagCase cases[] = {
      // baud  data  stop  parity handshake   size  parity             stop    hardware
      {{9600, 0,    0,    0,     2},         CS5,  0,                 0,      false},
      {{9600, 256,  0,    0,     2},         CS6,  0,                 0,      false},
      {{9600, 512,  0,    4096,  2},         CS7,  PARENB,            0,      false},
      {{9600, 768,  1024, 8192,  1},         CS8,  PARENB | PARODD,   CSTOPB, true},
      {{9600, 768,  0,    0,     1},         CS8,  0,                 0,      true},
      // Values the plug-in never sends fall back: five bits, one stop bit,
      // no parity, XON/XOFF.
      {{9600, 1000, 1023, 12288, 0},         CS5,  0,                 0,      false},
      {{9600, -1,   2048, 1,     3},         CS5,  0,                 0,      false},
  };
  for (const FlagCase& c : cases) {
    termios t = {};
    cfmakeraw(&t);
    t.c_iflag |= IXANY;
    QVR_SerialapplySettings(c.settings, &t);
    SCOPED_TRACE(::testing::Message() << "data " << c.settings.dataBits << " stop " << c.settings.stopBits
                                      << " parity " << c.settings.parity << " handshake " << c.settings.handshake);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD), c.parity);
    EXPECT_EQ(t.c_cflag & CSTOPB, c.stop);
    EXPECT_TRUE((t.c_cflag & CREAD) && (t.c_cflag & CLOCAL));
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.hardware);
    EXPECT_EQ((t.c_iflag & IXON) != 0, !c.hardware);
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, !c.hardware);
    EXPECT_EQ(t.c_iflag & IXANY, 0u) << "a stopped line restarts only on XON";
    if (!c.hardware) {
      EXPECT_EQ(t.c_cc[VSTART], 17);
      EXPECT_EQ(t.c_cc[VSTOP], 19);
    }
    EXPECT_EQ(cfgetospeed(&t), B9600) << "the speed survives the control flags";
  }
}

TEST(SerialTermios, SpeedsOfTheListAndTheFallback) {
  const struct {
    int32_t baud;
    speed_t speed;
  } cases[] = {
      {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},   {200, B200},
      {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400}, {4800, B4800},
      {9600, B9600},   {19200, B19200}, {38400, B38400},
      // A speed of 0 would hang the line up: it is never set.
      {0, B9600},      {57600, B9600},  {-1, B9600},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QVR_SerialspeedOf(c.baud), c.speed) << c.baud;
    termios t = {};
    QVR_SerialapplySettings({c.baud, 768, 0, 0, 1}, &t);
    EXPECT_EQ(cfgetispeed(&t), c.speed) << c.baud;
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
  }
}

}  // namespace

namespace {

// The time a character takes on the line, which the drain between pieces
// waits for: start bit, data bits, parity and stop bits at the line's speed.
TEST(SerialTermios, ACharacterTakesItsBitsAtTheLinesSpeed) {
  const struct {
    QVR_LineSettings settings;
    double bits;
    double rate;
  } cases[] = {
      {{38400, 768, 0, 0, 2}, 10, 38400},
      {{9600, 512, 1024, 4096, 1}, 11, 9600},
      {{12345, 0, 0, 0, 2}, 7, 9600},  // a speed not listed runs at 9600
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(QVR_SerialcharSeconds(c.settings), c.bits / c.rate) << c.bits;
}

}  // namespace
