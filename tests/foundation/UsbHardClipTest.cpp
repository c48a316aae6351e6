// The USB hard-clip query (service 11) against emulated plotters: the query
// each maker gets, the reply read from the IN endpoint and parsed by the
// dialect, and the plotters that stay silent, answer in part or cannot be
// written to.
#include <string>
#include <vector>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationLog.h"
#include "platform/corefoundation/CFConsole.h"
#include "foundation/QVRUSBDevice.h"
#include "foundation/QVRUSBLink.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdmplResolution.h"
#include "tests/foundation/UsbFixture.h"

namespace {

class UsbHardClip : public UsbBundleTest {
 protected:
  // Asks `plotter` (chosen) for its hard clip in `emulation`.
  const QVR_KorvelixStruct& askHardClip(KorvUsbPlotter& plotter, int emulation) {
    choose(plotter);
    request().QVR_emulationID = emulation;
    request().QVR_Ticket.QVR_ticketEmulationID = emulation;
    request().QVR_Ticket.QVR_ticketDeviceID = 20411;
    request().QVR_HARDC_1 = request().QVR_HARDC_2 = request().QVR_HARDC_3 = request().QVR_HARDC_4 = -1;
    return ask(kQVR_ServiceUSBHardClip);
  }
  // What the console (--verbose) printed while `plotter` was asked for its
  // hard clip in `emulation`.
  std::string consoleOfHardClip(KorvUsbPlotter& plotter, int emulation) {
    const bool wasSilenced = QVR_silenceLog(false);
    const bool wasOn = KorvConsoleOn();
    KorvSetConsole(true);
    testing::internal::CaptureStderr();
    askHardClip(plotter, emulation);
    const std::string console = testing::internal::GetCapturedStderr();
    KorvSetConsole(wasOn);
    QVR_silenceLog(wasSilenced);
    return console;
  }
  // The four values of the answer, by value: the record is packed, so its
  // doubles may not be aligned for a reference.
  std::vector<double> hardClip() {
    const QVR_KorvelixStruct& a = request();
    return {a.QVR_HARDC_1, a.QVR_HARDC_2, a.QVR_HARDC_3, a.QVR_HARDC_4};
  }
};

TEST_F(UsbHardClip, EachMakerIsAskedInItsDialectAndItsReplyGivesTheValues) {
  struct Case {
    const char* name;
    uint16_t vendor;
    uint8_t inEndpoint;
    bool inInterrupt;
    int emulation;
    std::string asked;  // everything the plotter receives
    std::vector<std::pair<std::string, std::string>> replies;
    double values[4];
    double unitsNamed = 0;  // the unit (per mm) of the DM/PL code the record brings back
  };
  const Case cases[] = {
      {"HP-GL", 0x099f, 0x82, false, kQVR_EmulHPGL, "IN;OH;", {{"IN;OH;", "0,0,40000,25000\r"}}, {0, 0, 40000, 25000}},
      {"HP-GL from an interrupt pipe the table does not name", 0x099f, 0x83, true, kQVR_EmulHPGL, "IN;OH;",
       {{"IN;OH;", "-100,-200,16160,11040\r"}}, {-100, -200, 16160, 11040}},
      {"HP-GL ended by ';', no line end", 0x099f, 0x82, false, kQVR_EmulHPGL, "IN;OH;",
       {{"IN;OH;", "0,0,2000,1500;"}}, {0, 0, 2000, 1500}},
      {"17032: zeros inside numbers count", 0x099f, 0x82, false, kQVR_EmulSummaHPGL, "IN;OH;",
       {{"IN;OH;", "0,0,25000,10000\r"}}, {0, 0, 25000, 10000}},
      {"Mutoh", 0x0c30, 0x81, false, kQVR_EmulMutoh, "IN-1;OH;", {{"IN-1;OH;", "0 0 30000 20000 "}}, {0, 0, 30000, 20000}},
      {"Summa DM/PL: the values after the fourth comma from \"(0\"", 0x099f, 0x81, false, kQVR_EmulDMPL,
       ";:ECN,EF,P0,A,U,U0,0,K,;:ECN,EF,P0,A,U,U0,0,K,;:EF,EC5,ER,Q@",
       {{"Q@", "EF,EC5 (0,1,2,3,100,200,40000,25000\r"}}, {100, 200, 40000, 25000}, 7.874},
      {"Graphtec GP-GL in two steps", 0x0b4d, 0x82, false, kQVR_EmulGPGL, "[[UU",
       {{"[[", "12,34\r\n"}, {"UU", "38000,25000\r\n"}}, {12, 34, 38000, 25000}},
      // What came after the first answer is dropped before the second question.
      {"GP-GL, a stray byte after the first answer", 0x0b4d, 0x82, false, kQVR_EmulGPGL, "[[UU",
       {{"[[", "12,34\r\n"}, {"[[", "7"}, {"UU", "38000,25000\r\n"}}, {12, 34, 38000, 25000}},
  };
  KorvUsbPlotterSpec spec;
  uint8_t port = 1;
  for (const Case& c : cases) {
    spec.vendor = c.vendor;
    spec.inEndpoint = c.inEndpoint;
    spec.inInterrupt = c.inInterrupt;
    spec.ports = {port++};
    KorvUsbPlotter& plotter = connectChosen(spec);
    for (const auto& r : c.replies) plotter.answer(r.first, r.second);
    const QVR_KorvelixStruct& a = askHardClip(plotter, c.emulation);
    EXPECT_EQ(a.QVR_errorID, kQVR_Success) << c.name << ": " << status();
    EXPECT_EQ(plotter.received(), c.asked) << c.name;
    EXPECT_EQ(hardClip(), std::vector<double>(c.values, c.values + 4)) << c.name;
    // The answer is in the unit of the query, not of the start strings before it.
    EXPECT_EQ(QVR_dmplUnitsNamed(a.QVR_commandText, sizeof a.QVR_commandText), c.unitsNamed) << c.name;
    EXPECT_EQ(a.QVR_serviceDone, 10);
    EXPECT_EQ(a.QVR_USB_InterfaceisOpen, 0);
    EXPECT_EQ(plotter.openDescriptors(), 0) << c.name;
  }
}

// A plotter that does not answer is told apart from one whose answer is
// cut short or not valid; none of them gives values.
TEST_F(UsbHardClip, EachAnswerThatGivesNoValuesHasItsOwnCode) {
  struct Case {
    const char* name;
    int emulation;
    std::vector<std::string> replies;
    int code;
  };
  const Case cases[] = {
      {"silent", kQVR_EmulHPGL, {}, kQVR_ErrHardClipSilent},
      {"only empty packets", kQVR_EmulHPGL, {"", ""}, kQVR_ErrHardClipSilent},
      {"an answer cut short", kQVR_EmulHPGL, {"0,0,400"}, kQVR_ErrHardClipCut},
      {"a Mutoh answer cut short", kQVR_EmulMutoh, {"0 0 30000 2000"}, kQVR_ErrHardClipCut},
      {"junk inside a number", kQVR_EmulHPGL, {"0,0,4000?5,25000\r"}, kQVR_ErrHardClipReply},
      {"junk inside y2, read in two", kQVR_EmulHPGL, {"0,0,40000,2500?", "5\r"}, kQVR_ErrHardClipReply},
      {"garbage", kQVR_EmulHPGL, {"", "?#*!&\r"}, kQVR_ErrHardClipReply},
      {"a reply filling the buffer without values", kQVR_EmulHPGL, {std::string(400, 'x')}, kQVR_ErrHardClipReply},
  };
  KorvUsbPlotterSpec spec;
  spec.vendor = 0x099f;
  uint8_t port = 1;
  for (const Case& c : cases) {
    spec.ports = {port++};
    KorvUsbPlotter& plotter = connect(spec);
    for (const std::string& reply : c.replies) plotter.answer(";", reply);
    const QVR_KorvelixStruct& a = askHardClip(plotter, c.emulation);
    EXPECT_EQ(a.QVR_errorID, c.code) << c.name;
    EXPECT_EQ(hardClip(), std::vector<double>(4, 0.0)) << c.name;
  }
}

TEST_F(UsbHardClip, AQueryThatCannotBeWrittenIsReportedSo) {
  KorvUsbPlotterSpec spec;
  spec.vendor = 0x099f;
  KorvUsbPlotter& plotter = connect(spec);
  plotter.answer("IN;OH;", "0,0,40000,25000\r");
  plotter.stallOut(1, 2);
  const QVR_KorvelixStruct& a = askHardClip(plotter, kQVR_EmulHPGL);
  EXPECT_EQ(a.QVR_errorID, kQVR_ErrUSBWrite);
  EXPECT_EQ(plotter.received(), "");
  EXPECT_EQ(hardClip(), std::vector<double>(4, 0.0));
}

// The status of a pipe is asked with a standard GET_STATUS request to its
// endpoint; its halt bit tells a stalled pipe. The query asks it of its bulk
// in pipe.
TEST_F(UsbHardClip, APipesStatusIsItsEndpointsHaltBit) {
  KorvUsbPlotterSpec spec;
  spec.vendor = 0x099f;
  KorvUsbPlotter& plotter = connectChosen(spec);
  QVR_USBLink* link = nullptr;
  ASSERT_EQ(QVR_usbOpen(plotter.locationID(), 0, 0, &link), kIOReturnSuccess);
  EXPECT_EQ(QVR_usbPipeStatus(link, 0x82), kIOReturnNotOpen) << "no interface claimed yet";
  ASSERT_EQ(QVR_usbClaimInterface(link), kIOReturnSuccess);
  EXPECT_EQ(QVR_usbPipeStatus(link, 0x82), kIOReturnSuccess);
  plotter.halt(0x82);
  EXPECT_EQ(QVR_usbPipeStatus(link, 0x82), kIOUSBPipeStalled);
  EXPECT_EQ(QVR_usbClearStall(link, 0x82), kIOReturnSuccess);
  EXPECT_EQ(QVR_usbPipeStatus(link, 0x82), kIOReturnSuccess);
  QVR_usbClose(link);

  const int asked = plotter.statusRequests();
  plotter.answer("IN;OH;", "0,0,40000,25000\r");
  EXPECT_EQ(askHardClip(plotter, kQVR_EmulHPGL).QVR_errorID, kQVR_Success);
  EXPECT_EQ(plotter.statusRequests(), asked + 1);
}

// The console (--verbose) follows the query's own steps: for a Roland
// plotter the in pipe's status is read before "IN;" is written, and the
// start string is told as the query's initialisation, not as a stream's.
TEST_F(UsbHardClip, TheConsoleTellsTheQuerysInitialisation) {
  KorvUsbPlotterSpec spec;
  spec.vendor = 0x099f;
  KorvUsbPlotter& plotter = connectChosen(spec);
  plotter.answer("IN;OH;", "0,0,40000,25000\r");
  const std::string console = consoleOfHardClip(plotter, kQVR_EmulRolandHPGL);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success) << status();
  EXPECT_EQ(plotter.received(), "IN;IN;OH;");
  const std::string pipeStatus =
      " [S11 QVR_readPlotFile2Write] GetPipeStatus QVR_pipe_in (kernResult == (kern_return_t) kIOReturnSuccess\n";
  const size_t written = console.find(" [S11] initialisation : QVR_writePlotter (kernResult == 0\n");
  ASSERT_NE(written, std::string::npos) << console;
  EXPECT_NE(console.rfind(pipeStatus, written), std::string::npos) << "the in pipe's status first: " << console;
  EXPECT_NE(console.find(" [S11 initialisation] after first attempt to QVR_writePlotter (kernResult == (kern_return_t) "
                         "kIOReturnSuccess\n",
                         written),
            std::string::npos)
      << console;
  EXPECT_EQ(console.find("[S18"), std::string::npos) << console;
}

// When "IN;" cannot be written the console tells why once: the IOKit text
// of the write, then the query's own lines.
TEST_F(UsbHardClip, TheConsoleTellsOnceWhyTheInitialisationWasNotWritten) {
  KorvUsbPlotterSpec spec;
  spec.vendor = 0x099f;
  KorvUsbPlotter& plotter = connectChosen(spec);
  plotter.vanishAfter(0);
  const std::string console = consoleOfHardClip(plotter, kQVR_EmulRolandHPGL);
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrUSBWrite) << status();
  const std::string why = "QVR Korvelix Foundation : iokit_common_err(0x2c0) // no such device\n";
  const size_t told = console.find(why);
  ASSERT_NE(told, std::string::npos) << console;
  EXPECT_EQ(console.find(why, told + why.size()), std::string::npos) << "told twice: " << console;
  for (const std::string& line :
       {" [S11] initialisation : QVR_writePlotter (kernResult == " + std::to_string((int)kIOReturnNoDevice) + "\n",
        std::string("[S11] initialisation : unable to write on this pipe  2\n"),
        std::string(" [S11 initialisation] QVR_writePlotter (kernResult == (kern_return_t) kIOReturnNoDevice\n")})
    EXPECT_NE(console.find(line, told), std::string::npos) << line << " after the IOKit text: " << console;
}

// The console (--verbose) tells each write of the query and each read that
// succeeded in the query's own lines, a write that failed too: never in
// the lines of another service's writes.
TEST_F(UsbHardClip, TheConsoleTellsTheQuerysWritesAndReadsInItsOwnLines) {
  KorvUsbPlotterSpec spec;
  spec.vendor = 0x0b4d;  // GP-GL: two questions
  KorvUsbPlotter& plotter = connectChosen(spec);
  plotter.answer("[[", "12,34\r\n");
  plotter.answer("UU", "38000,25000\r\n");
  std::string console = consoleOfHardClip(plotter, kQVR_EmulGPGL);
  ASSERT_EQ(request().QVR_errorID, kQVR_Success) << status();
  const std::string written = "[ S 11] WritePipe returns kernResult = 00000000\n";
  const size_t first = console.find(written);
  ASSERT_NE(first, std::string::npos) << console;
  EXPECT_NE(console.find(written, first + written.size()), std::string::npos) << "both questions: " << console;
  EXPECT_NE(console.find("[KorvelixFoundation S11] ReadPipe returns kernResult = kIOReturnSuccess\n"),
            std::string::npos)
      << console;

  spec.vendor = 0x099f;
  spec.ports = {3};
  KorvUsbPlotter& stalled = connectChosen(spec);
  stalled.stallOut(1, 2);
  console = consoleOfHardClip(stalled, kQVR_EmulHPGL);
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrUSBWrite);
  EXPECT_NE(console.find("[S11] Unable to write on this pipe  2\n"), std::string::npos) << console;
  EXPECT_EQ(console.find("[S9]"), std::string::npos) << console;
}

TEST_F(UsbHardClip, APlotterGoneBeforeItsReplySaysSo) {
  KorvUsbPlotterSpec spec;
  spec.vendor = 0x099f;
  KorvUsbPlotter& plotter = connect(spec);
  plotter.vanishAfter(6);  // takes the query, then goes
  EXPECT_EQ(askHardClip(plotter, kQVR_EmulHPGL).QVR_errorID, kQVR_ErrUSBDeviceGone);
  EXPECT_EQ(plotter.received(), "IN;OH;");
}

}  // namespace
