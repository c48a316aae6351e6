// Plot files streamed over USB (service 17) to emulated plotters: the bytes
// on the OUT endpoint must be the file's, once each and in order; a plotter
// that stops part way, stalls, stops taking data, goes away or is held by
// another program ends the job with its message, and nothing is reported as
// sent that was not.
#include <string>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationClock.h"
#include "foundation/QVRUSBDevice.h"
#include "plugin/core/QVRconstants.h"
#include "tests/foundation/UsbFixture.h"
#include "tests/support/FastClock.h"
#include "tests/support/Interrupts.h"

namespace {

class UsbStream : public UsbBundleTest {};

TEST_F(UsbStream, APlotFileArrivesByteForByte) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  const std::string plot = korvHPGLPlot(300);
  spool(plot);
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceSendJob);
  EXPECT_EQ(a.QVR_errorID, kQVR_Success) << status();
  EXPECT_EQ(a.QVR_serviceDone, 2);
  EXPECT_GT(plot.size(), 10 * 64u);
  EXPECT_EQ(plotter.received(), plot);
  EXPECT_EQ(a.QVR_USB_InterfaceisOpen, 1) << "held for the job's next panel";
  EXPECT_EQ(plotter.openDescriptors(1), 1);
  EXPECT_EQ(ask(kQVR_ServiceUSBClose).QVR_USB_InterfaceisOpen, 0);
  EXPECT_EQ(plotter.openDescriptors(), 0) << "the job lets go of the interface";
}

TEST_F(UsbStream, DialectsSendTheirStartStringsFirst) {
  struct Case {
    int emulation;
    std::string terminator, plot, start;
  };
  const Case cases[] = {
      {kQVR_EmulRolandHPGL, ";", "PU0,0;PD10,10;", "IN;"},
      {kQVR_EmulDMPL, ",", ";:ECN,EF,P1,A,U0,0,D10,10,U0,0,", ";:ECN,EF,P0,A,U,U0,0,K,;:ECN,EF,P0,A,U,U0,0,K,"},
  };
  KorvUsbPlotterSpec spec;
  for (const Case& c : cases) {
    spec.ports = {(uint8_t)(c.emulation % 10 + 1)};
    KorvUsbPlotter& plotter = connect(spec);
    choose(plotter);
    spool(c.plot, c.emulation, c.terminator);
    EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_Success) << c.emulation << ": " << status();
    EXPECT_EQ(plotter.received(), c.start + c.plot) << c.emulation;
  }
}

TEST_F(UsbStream, TheChosenPlotterGetsTheJobWhateverItsSlot) {
  KorvUsbPlotterSpec spec;
  spec.ports = {3};
  connect(spec);
  spec.ports = {5};
  KorvUsbPlotter& chosen = connect(spec);
  choose(chosen);
  request().QVR_portNumber = 2;  // chosen as the second of two
  // A plotter plugged in at a lower socket: the chosen one is third now.
  spec.ports = {1};
  KorvUsbPlotter& newcomer = connect(spec);
  const std::string plot = korvHPGLPlot(20);
  spool(plot);
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceSendJob);
  EXPECT_EQ(a.QVR_errorID, kQVR_Success) << status();
  EXPECT_EQ(a.QVR_portNumber, 3);
  EXPECT_EQ(chosen.received(), plot);
  EXPECT_EQ(newcomer.received(), "");

  // Unplugged after the job let go of it: nobody gets the next job.
  ask(kQVR_ServiceUSBClose);
  testbed.unplug(chosen);
  EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_ErrNoUSBDevice);
  EXPECT_EQ(newcomer.received(), "");
}

TEST_F(UsbStream, ATransferStoppedPartWayIsResumedWhereItStopped) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  plotter.holdAfter(100, true);  // the pipe takes 100 bytes, then hangs once
  const std::string plot = korvHPGLPlot(300);
  spool(plot);
  EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_Success) << status();
  EXPECT_EQ(plotter.received(), plot) << "nothing sent twice, nothing lost";
}

TEST_F(UsbStream, AStallIsClearedOnceThenEndsTheJob) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  const std::string plot = korvHPGLPlot(300);
  spool(plot);
  plotter.stallOut(3, 1);
  EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_Success) << status();
  EXPECT_EQ(plotter.received(), plot);
  EXPECT_EQ(plotter.stallClears(), 2) << "one before the job, one for the stall";

  KorvUsbPlotterSpec spec;
  spec.ports = {4};
  KorvUsbPlotter& stubborn = connect(spec);
  choose(stubborn);
  stubborn.stallOut(3, 2);
  EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_ErrUSBWrite);
  EXPECT_NE(status().find("the device is not working properly!"), std::string::npos) << status();
  EXPECT_EQ(stubborn.received(), plot.substr(0, stubborn.received().size()));
  EXPECT_LT(stubborn.received().size(), plot.size());
}

TEST_F(UsbStream, APlotterThatFailsEndsTheJobWithItsMessage) {
  struct Case {
    const char* name;
    size_t holdAfter, vanishAfter;
    bool busy;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"takes nothing more", 100, SIZE_MAX, false, kQVR_ErrUSBWrite, "I/O Timeout"},
      {"unplugged in the middle", SIZE_MAX, 300, false, kQVR_ErrUSBWrite, "no such device"},
      {"held by another program", SIZE_MAX, SIZE_MAX, true, kQVR_ErrUSBInterfaceNotOpened,
       "exclusive access and device already open"},
  };
  const std::string plot = korvHPGLPlot(300);
  KorvUsbPlotterSpec spec;
  uint8_t port = 1;
  for (const Case& c : cases) {
    spec.ports = {port++};
    KorvUsbPlotter& plotter = connect(spec);
    choose(plotter);
    spool(plot);
    if (c.holdAfter != SIZE_MAX) plotter.holdAfter(c.holdAfter, false);
    if (c.vanishAfter != SIZE_MAX) plotter.vanishAfter(c.vanishAfter);
    if (c.busy) plotter.refuseClaims(-1);
    EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, c.code) << c.name;
    EXPECT_NE(status().find(c.message), std::string::npos) << c.name << ": " << status();
    const std::string got = plotter.received();
    EXPECT_LT(got.size(), plot.size()) << c.name;
    EXPECT_EQ(got, plot.substr(0, got.size())) << c.name;
    EXPECT_EQ(plotter.openDescriptors(), 0) << c.name;
  }
}

// A clock on which a USB transfer lasts its whole time-out and nothing else
// takes time: it tells, in the bundle's seconds, how long the bundle gave
// a plotter after the last byte it took, whatever the load of the machine.
// The plotter takes what it takes when a transfer starts, so the start of
// the last transfer that moved a byte is when that byte was taken.
namespace transferclock {
double gNow = 0;
double gLastByte = 0;
double gTransferStart = -1;
size_t gSizeAtStart = 0;
const KorvUsbPlotter* gPlotter = nullptr;

void noteTransferEnd() {
  if (gTransferStart >= 0 && gPlotter->received().size() > gSizeAtStart) gLastByte = gTransferStart;
}
double now() { return gNow; }
void pause(double seconds) {
  if (seconds > 0) gNow += seconds;
}
int waitFor(int fd, short events, double seconds, short* revents) {
  const int ready = kQVR_SystemClock.waitFor(fd, events, 0, revents);
  if (ready == 0) pause(seconds);
  return ready;
}
double realSeconds(double seconds) {
  noteTransferEnd();
  gTransferStart = gNow;
  gSizeAtStart = gPlotter->received().size();
  gNow += seconds;
  return seconds / 1000;
}
const QVR_FoundationClock kClock = {now, pause, waitFor, realSeconds};
}  // namespace transferclock

TEST_F(UsbStream, APlotterThatStopsTakingDataIsGivenUpAMinuteAfterItsLastByte) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  plotter.holdAfter(100, false);  // a transfer takes what fits before byte 100, then nothing more comes
  spool(korvHPGLPlot(300));
  transferclock::gPlotter = &plotter;
  const QVR_FoundationClock* fast = QVR_setFoundationClock(&transferclock::kClock);
  ask(kQVR_ServiceSendJob);
  transferclock::noteTransferEnd();
  QVR_setFoundationClock(fast);
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrUSBWrite);
  EXPECT_EQ(plotter.received().size(), 100u);
  const double given = transferclock::gNow - transferclock::gLastByte;
  EXPECT_GE(given, kQVR_USBStallSeconds);
  EXPECT_LE(given, kQVR_USBStallSeconds + 2 * kQVR_USBTransferSlice) << "counted from the last byte, once";
}

namespace stopclock {
const KorvUsbPlotter* gPlotter = nullptr;
int gInterrupts = 0;
// The fast clock, but the user presses Ctrl-C twice once the plotter holds
// a transfer (it took its first 100 bytes): at the start of a transfer.
double realSeconds(double seconds) {
  for (; gInterrupts < 2 && gPlotter->received().size() >= 100; ++gInterrupts) KorvInterrupts::interrupt();
  return kKorvFastClock.realSeconds(seconds);
}
const QVR_FoundationClock kClock = {kKorvFastClock.now, kKorvFastClock.pause, kKorvFastClock.waitFor, realSeconds};
}  // namespace stopclock

// A send that the program stops at once (a second interrupt) while the
// plotter holds a transfer ends at once, and the bundle lets go of the
// interface: the system's printer driver is given back.
TEST_F(UsbStream, AStopAtOnceEndsAHeldSendAndGivesTheDriverBack) {
  KorvUsbPlotterSpec spec;
  spec.driver = "usblp";
  KorvUsbPlotter& plotter = connect(spec);
  choose(plotter);
  plotter.holdAfter(100, false);
  spool(korvHPGLPlot(300));
  stopclock::gPlotter = &plotter;
  stopclock::gInterrupts = 0;
  const double before = korvBundleSecondsWaited();
  {
    KorvInterrupts interrupts;
    const QVR_FoundationClock* fast = QVR_setFoundationClock(&stopclock::kClock);
    ask(kQVR_ServiceSendJob);
    QVR_setFoundationClock(fast);
  }
  EXPECT_EQ(stopclock::gInterrupts, 2);
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrStopped) << status();
  EXPECT_LT(korvBundleSecondsWaited() - before, kQVR_USBStallSeconds) << "not held to the stall";
  EXPECT_EQ(plotter.received().size(), 100u);
  EXPECT_EQ(request().QVR_USB_InterfaceisOpen, 0);
  EXPECT_TRUE(plotter.driverBound()) << "given back";
  EXPECT_EQ(plotter.openDescriptors(), 0);
}

// A system printer driver bound to the plotter's interface is detached for
// the job and given back after it.
TEST_F(UsbStream, TheSystemsDriverIsDetachedForTheJobAndGivenBack) {
  KorvUsbPlotterSpec spec;
  spec.driver = "usblp";
  KorvUsbPlotter& plotter = connect(spec);
  choose(plotter);
  const std::string plot = korvHPGLPlot(100);
  spool(plot);
  EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_Success) << status();
  EXPECT_EQ(plotter.received(), plot);
  EXPECT_EQ(plotter.driverDetaches(), 1);
  EXPECT_FALSE(plotter.driverBound()) << "the job holds the interface for its next panel";
  ask(kQVR_ServiceUSBClose);
  EXPECT_EQ(plotter.driverAttaches(), 1);
  EXPECT_TRUE(plotter.driverBound()) << "given back after the job";
  EXPECT_EQ(plotter.openDescriptors(), 0);
}

// A plotter whose device node the user may not open is given up at once,
// with the refusal: no minute of attempts, nothing sent.
TEST_F(UsbStream, APlotterTheUserMayNotOpenIsGivenUpAtOnce) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  testbed.denyAccess(plotter);
  spool(korvHPGLPlot(10));
  const double before = korvBundleSecondsWaited();
  {
    KorvWithoutFileRights asAUser;
    ask(kQVR_ServiceSendJob);
  }
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrUSBNotOpened);
  EXPECT_NE(status().find("privilege violation"), std::string::npos) << status();
  EXPECT_LE(korvBundleSecondsWaited() - before, 2.0);
  EXPECT_EQ(plotter.configurationRequests(), 0);
  EXPECT_EQ(plotter.received(), "");
}

TEST_F(UsbStream, MakersGetTheirPipesAndSettings) {
  struct Case {
    const char* name;
    uint16_t vendor, product;
    uint8_t outEndpoint, alternates;
    int alternate;  // the setting the job ran in
  };
  const Case cases[] = {
      {"Mutoh lacks the table's out pipe 2: its bulk pipe serves", 0x0c30, 6001, 0x01, 1, 0},
      {"Roland: alternate setting 1", 2933, 381, 0x02, 2, 1},
  };
  uint8_t port = 1;
  for (const Case& c : cases) {
    KorvUsbPlotterSpec spec;
    spec.vendor = c.vendor;
    spec.product = c.product;
    spec.outEndpoint = c.outEndpoint;
    spec.alternates = c.alternates;
    spec.ports = {port++};
    KorvUsbPlotter& plotter = connectChosen(spec);
    spool("IN;PU0,0;PD10,10;");
    EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_Success) << c.name << ": " << status();
    EXPECT_EQ(plotter.alternateSetting(), c.alternate) << c.name;
    EXPECT_EQ(plotter.received(), "IN;PU0,0;PD10,10;") << c.name;
  }
}

}  // namespace
