// Link set-up before output: the serial line settings sent to the bundle,
// which methods prepare what, and when the output is stopped.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/dialogs.h"
#include "platform/host/progress.h"
#include "platform/host/uilog.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVRserialinit.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "tests/devicelink/BundleFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// Counts the logged events of one kind since the log was last cleared. Tests that run the set-up
// twice therefore see the count add up.
int count(korvhost::UiEvent::Kind kind) {
  int n = 0;
  for (const auto& e : korvhost::uiEvents()) n += e.kind == kind;
  return n;
}

// The first row holds the menu positions as stored in the settings, the second the values they
// must turn into in the answer record.
struct LineCase {
  int baud, data, stop, parity, handshake;
  int32_t wantBaud, wantData, wantStop, wantParity, wantHandshake;
};

// Needs no fake bundle, since the encoding just fills the record and sends nothing.
class SerialEncoding : public KorvTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SerialEncoding, MenuPositionsBecomeLineFlags) {
  const LineCase& c = GetParam();
  QVR_SER.KVL_SBaudrate = c.baud;
  QVR_SER.KVL_SDatabits = c.data;
  QVR_SER.KVL_SStopbits = c.stop;
  QVR_SER.KVL_SParity = c.parity;
  QVR_SER.KVL_SHandshake = c.handshake;
  // 0 is the answer of a run that was not aborted, even when a position is out of range: such
  // positions fall back and are not reported as errors.
  EXPECT_EQ(QVR_OSX_initSerialCommunication(plugin()), 0);
  const QVR_KorvelixStruct& r = g->QVR_Answer;
  EXPECT_EQ(r.QVR_baudRate, c.wantBaud);
  EXPECT_EQ(r.QVR_dataBits, c.wantData);
  EXPECT_EQ(r.QVR_stopBits, c.wantStop);
  EXPECT_EQ(r.QVR_parity, c.wantParity);
  EXPECT_EQ(r.QVR_handshake, c.wantHandshake);
  EXPECT_EQ(r.QVR_serviceID, 0) << "no request is sent";
}

// Positions count from 1, and the cases try both sides of each range. Baud 14 gives 9600 and 16
// gives 38400, while 0, 17 and -3 fall back to 9600. Data positions 1 to 4 give 768, 512, 256 and
// 0, and 0 or 5 gives 768 again. Of the handshakes tried, position 1 gives 1 and the others give
// 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialEncoding,
    ::testing::Values(
        // unset settings fall back to 9600 8N1 with XON/XOFF
        LineCase{0, 0, 0, 0, 0, 9600, 768, 0, 0, 2},
        LineCase{1, 1, 1, 1, 1, 0, 768, 0, 0, 1},
        LineCase{14, 2, 2, 2, 2, 9600, 512, 1024, 4096, 2},
        LineCase{16, 3, 3, 3, 3, 38400, 256, 0, 8192, 2},
        LineCase{17, 4, -1, 4, -5, 9600, 0, 0, 0, 2},
        LineCase{-3, 5, 2, 0, 1, 9600, 768, 1024, 0, 1},
        LineCase{2, 1, 1, 1, 1, 50, 768, 0, 0, 1},
        LineCase{8, 1, 1, 1, 1, 300, 768, 0, 0, 1}),
    // Named by the menu positions: baud, data bits, stop bits, parity, handshake.
    [](const ::testing::TestParamInfo<LineCase>& info) {
      const LineCase& c = info.param;
      // Test names may not contain a minus sign, so negative positions are spelled out: the fifth
      // case is called menu_17_4_minus1_4_minus5.
      std::string name = "menu";
      for (int v : {c.baud, c.data, c.stop, c.parity, c.handshake})
        name += "_" + (v < 0 ? "minus" + std::to_string(-v) : std::to_string(v));
      return name;
    });

TEST_F(KorvTest, AnAbortedRunMakesTheSerialEncodingAnswerStop) {
  QVR_RUN.CANCELED = 1;
  EXPECT_EQ(QVR_OSX_initSerialCommunication(plugin()), KORV_FOURCC('S', 'T', 'O', 'P'));
  EXPECT_EQ(g->QVR_Answer.QVR_baudRate, 9600) << "the settings are encoded all the same";
}

// Starts from a model with a serial port and baud position 14, so a baud rate of 9600 in the
// answer record shows that the line was encoded.
class LinkSetUp : public KorvTest {
 protected:
  void SetUp() override {
    korvhost::progressReset();
    korvhost::clearUiEvents();
    QVR_SER.KVL_SBaudrate = 14;
    g->QVR_G_defaultSetup.QVR_DEF_SOX_SERIALREADY = 1;
  }
  // The modal handler and the progress state belong to the host and not to the fixture, so they
  // are put back for the next test.
  void TearDown() override {
    korvhost::setModalHandler(nullptr);
    korvhost::progressReset();
  }
};

TEST_F(LinkSetUp, AModelWithoutPortsPreparesNothing) {
  g->QVR_G_defaultSetup.QVR_DEF_SOX_SERIALREADY = 0;
  // With a port ready, method 1 would set up USB and methods 0 and 2 the serial line; here none of
  // them may do anything.
  for (int method : {0, 1, 2}) {
    QVR_SER.SER_OSX_OUTPUT_METHOD = method;
    // Planted to show that the set-up returns early: the flag must still be 1 afterwards, and no
    // beep may be logged.
    QVR_RUN.CANCELED = 1;
    EXPECT_EQ(QVR_initCommunication(plugin()), 0);
    EXPECT_EQ(QVR_RUN.CANCELED, 1) << method;
    EXPECT_EQ(g->QVR_Answer.QVR_baudRate, 0) << method;
  }
  EXPECT_TRUE(korvhost::uiEvents().empty());
}

TEST_F(LinkSetUp, FileAndCentronicsOutputNeedNoLink) {
  // The serial port is ready in this fixture, so it is the method alone that keeps the line from
  // being encoded.
  for (int method : {3, 4}) {
    QVR_SER.SER_OSX_OUTPUT_METHOD = method;
    QVR_RUN.CANCELED = 1;
    EXPECT_EQ(QVR_initCommunication(plugin()), 0);
    EXPECT_EQ(QVR_RUN.CANCELED, 1) << method;
    EXPECT_EQ(g->QVR_Answer.QVR_baudRate, 0) << method;
  }
  EXPECT_EQ(korvhost::progress().text, "");
}

TEST_F(LinkSetUp, SerialAndUnknownMethodsEncodeTheLineAndClearTheAbortFlag) {
  // Neither 0 nor 7 names a method, and both are handled like 2, the serial one.
  for (int method : {0, 2, 7}) {
    QVR_SER.SER_OSX_OUTPUT_METHOD = method;
    QVR_RUN.CANCELED = 0;
    // Put back to 0 in each round; otherwise the 9600 of the round before would pass the check.
    g->QVR_Answer.QVR_baudRate = 0;
    EXPECT_EQ(QVR_initCommunication(plugin()), 0);
    EXPECT_EQ(QVR_RUN.CANCELED, 0) << method;
    EXPECT_EQ(g->QVR_Answer.QVR_baudRate, 9600) << method;
    EXPECT_EQ(korvhost::progress().text, "Setting up the serial line");
    EXPECT_EQ(korvhost::progress().current, 1);
    EXPECT_EQ(korvhost::progress().maximum, 1000);
  }
  EXPECT_EQ(count(korvhost::UiEvent::Beep), 0);
}

TEST_F(LinkSetUp, SerialSetUpStopsWithABeepWhenAbortedOrCancelled) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  // A flag that is already set stays set in the serial set-up, unlike the USB set-up, which starts
  // by clearing it.
  QVR_RUN.CANCELED = 1;
  QVR_initCommunication(plugin());
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(count(korvhost::UiEvent::Beep), 1);

  QVR_RUN.CANCELED = 0;
  // Now the flag starts at 0 and the cancel comes through the progress display. The log is not
  // cleared in between, so the second beep makes two.
  korvhost::cancelAtTest(1);
  QVR_initCommunication(plugin());
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(count(korvhost::UiEvent::Beep), 2);
  EXPECT_EQ(count(korvhost::UiEvent::Alert), 0) << "serial set-up shows no alert";
}

// Adds the fake bundle, because the USB set-up sends a request where the serial one just fills the
// record.
class USBLinkSetUp : public LinkSetUp {
 protected:
  void SetUp() override {
    ASSERT_TRUE(korvStartFakeBundle(folders, plugin()));
    // Runs after the bundle has started, so that its clearing of the event log covers the start as
    // well.
    LinkSetUp::SetUp();
    g->QVR_G_defaultSetup.QVR_DEF_SOX_USBREADY = 1;
    QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
  }
  // Counts port dialogs by the beginning of the event text, so that other dialogs are left out.
  int portDialogs() {
    int n = 0;
    for (const auto& e : korvhost::uiEvents())
      n += e.kind == korvhost::UiEvent::Dialog && e.text.rfind("QVR Port Dialog", 0) == 0;
    return n;
  }
  KorvBundleFolders folders;
};

TEST_F(USBLinkSetUp, AChosenDeviceIsSetUpWithoutTheDialog) {
  // A location other than 0 in slot 0 is what marks a device as chosen, so the dialog is not
  // needed.
  g->QVR_Answer.QVR_USBDevices[0].locationID = 0x14100000;
  // A flag left from an earlier run must not stop this one: the USB set-up clears it and goes on.
  QVR_RUN.CANCELED = 1;
  EXPECT_EQ(QVR_initCommunication(plugin()), 0);
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  EXPECT_EQ(g->QVR_Answer.QVR_errorID, 0);
  EXPECT_EQ(korvfake::calls(), std::vector<int>{kQVR_ServiceUSBSetup});
  EXPECT_EQ(korvhost::progress().text, "Setting up the USB link");
  EXPECT_EQ(portDialogs(), 0);
}

TEST_F(USBLinkSetUp, WithoutADeviceThePortDialogChoosesOne) {
  // An edit open in the palette must be ended by the time the set-up returns, so the item is
  // expected to be 0 below.
  QVR_OUT.QVR_G_paletteEditItem = kQVR_PLT_PanelField1;
  // Plays a user who picks a device: the location is written before OK, and the set-up looks at
  // slot 0 again once the dialog has closed.
  korvhost::setModalHandler([](ADMDialogRef dialog) {
    g->QVR_Answer.QVR_USBDevices[0].locationID = 0x14200000;
    korvhost::clickItem(dialog, kQVR_PRT_OK);
  });
  QVR_initCommunication(plugin());
  EXPECT_EQ(portDialogs(), 1);
  EXPECT_EQ(QVR_OUT.QVR_G_paletteEditItem, 0);
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  EXPECT_EQ(korvfake::calls(), std::vector<int>{kQVR_ServiceUSBSetup});
}

// The user who stopped the set-up needs no alert: a beep, and the
// set-up's internal words in the log alone.
TEST_F(USBLinkSetUp, NoDeviceAfterTheDialogStopsWithoutARequest) {
  korvhost::setModalHandler([](ADMDialogRef dialog) { korvhost::clickItem(dialog, kQVR_PRT_Cancel); });
  QVR_initCommunication(plugin());
  EXPECT_EQ(portDialogs(), 1);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  // The device is checked again after the dialog, so the bundle gets no request for a device that
  // is not there.
  EXPECT_TRUE(korvfake::calls().empty());
  EXPECT_EQ(count(korvhost::UiEvent::Beep), 1);
  EXPECT_EQ(count(korvhost::UiEvent::Alert), 0);
}

TEST_F(USBLinkSetUp, AFailedDeviceSetUpOrAUserCancelStopsTheOutput) {
  g->QVR_Answer.QVR_USBDevices[0].locationID = 0x14100000;
  // The device is present, so the stop comes from the cancel alone.
  korvhost::cancelAtTest(1);
  QVR_initCommunication(plugin());
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(count(korvhost::UiEvent::Alert), 0);
  // The progress display has to be closed on the way out even when the set-up is stopped.
  EXPECT_FALSE(korvhost::progress().open);
}

}  // namespace
