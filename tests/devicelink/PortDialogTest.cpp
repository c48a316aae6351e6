// The port dialog: which method it opens with, the serial port list and the
// chosen port's paths, the rows shown per method and handshake, the USB
// device list, and the position it shares with the message dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/corefoundation/CFString.h"
#include "platform/host/dialogs.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/devicelink/QVRUSB_ADMItem.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "tests/devicelink/BundleFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// Plays the user against the dialog code, with a fake bundle answering its requests. A test stores
// settings in QVR_SER and tells korvfake what to answer, then calls open, whose modal handler acts
// while QVR_PRT_runPortDialog is still running. Afterwards the test reads back QVR_SER and slot 0
// of the lists in g->QVR_Answer, which stands for the chosen port. Settings and answers must be in
// place before open, because the dialog takes its first state from them. Methods count from 1:
// USB, serial, Centronics, file output.
class PortDialog : public KorvTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(korvStartFakeBundle(folders, plugin()));
    // Cleared after the bundle has started, so that a test counts no event from the start itself.
    korvhost::clearUiEvents();
    std::strcpy(g->QVR_G_globalPrefix, "QVR Test");
    QVR_SER.KVL_SOX_USBREADY = 1;
    QVR_SER.KVL_SOX_SERIALREADY = 1;
    // These are menu positions, not line values: 14 is the 9600 entry, and handshake 1 is the
    // hardware one, which keeps the Xon and Xoff rows hidden at first.
    QVR_SER.KVL_SBaudrate = 14;
    QVR_SER.KVL_SHandshake = 1;
  }
  // The handler installed by open holds a pointer to this fixture, so it must be gone before the
  // fixture is destroyed.
  void TearDown() override { korvhost::setModalHandler(nullptr); }

  // Three serial ports as the bundle lists them.
  void threeSerialPorts() {
    // The names count from 0 but the ports from 1, because slot 0 is kept for the chosen port:
    // usbserial-A goes to slot 1 and usbserial-C to slot 3.
    const char* names[] = {"usbserial-A", "usbserial-B", "usbserial-C"};
    for (int k = 1; k <= 3; ++k) {
      g->QVR_Answer.QVR_portNames[k] = __CFStringMakeConstantString(names[k - 1]);
      g->QVR_Answer.QVR_portOutPaths[k] = __CFStringMakeConstantString(("/dev/cu." + std::string(names[k - 1])).c_str());
      g->QVR_Answer.QVR_portInPaths[k] = __CFStringMakeConstantString(("/dev/tty." + std::string(names[k - 1])).c_str());
    }
    // Filling the slots is not enough; the fake must also report how many of them count as listed.
    korvfake::serialPorts(3);
  }

  // Opens the dialog; `user` acts in it before it is closed with `close`.
  ASInt32 open(std::function<void(ADMDialogRef)> user = nullptr, ASInt32 close = kQVR_PRT_OK) {
    // The handler runs inside the modal loop, so checks made by `user` see the open dialog, before
    // the closing click. `user` and `close` are captured by value, since the handler stays
    // installed after open has returned.
    korvhost::setModalHandler([this, user, close](ADMDialogRef d) {
      dialog = d;
      EXPECT_EQ(g->QVR_G_portDialog, d);
      if (user) user(d);
      korvhost::clickItem(d, close);
    });
    // Returns the item that ended the dialog, which lets a test tell OK from Cancel.
    return QVR_PRT_runPortDialog(plugin());
  }
  static bool visible(ADMDialogRef d, ASInt32 id) { return sADMItem->IsVisible(sADMDialog->FindItem(d, id)); }
  // Writes a popup as one string: ID, colon and text, entries joined by a bar, then a star if
  // selected and a minus if disabled. A lone entry that is both selected and disabled reads "1:No
  // device*-".
  static std::string entries(ADMDialogRef d, ASInt32 id) {
    ADMListRef list = sADMItem->GetList(sADMDialog->FindItem(d, id));
    std::string s;
    for (ASInt32 k = 0; k < sADMList->NumberOfEntries(list); ++k) {
      char text[256];
      sADMList->GetEntryText(list, k, text, sizeof text);
      s += (k ? "|" : "") + std::to_string(sADMList->GetEntryID(list, k)) + ":" + text +
           (sADMList->IsEntrySelected(list, k) ? "*" : "") + (sADMList->IsEntryEnabled(list, k) ? "" : "-");
    }
    return s;
  }
  // The answer counts from 1 like the stored settings, so the two compare directly;
  // korvhost::chooseEntry takes an index that counts from 0.
  static ASInt32 chosen(ADMDialogRef d, ASInt32 id) {
    return GetPortPopupSelection(sADMDialog->FindItem(d, id));
  }

  KorvBundleFolders folders;
  // Set by the handler in open, so that a test can still ask about the dialog after it has closed.
  ADMDialogRef dialog = nullptr;
};

// The two ready flags, the method stored before opening, and the method the dialog must show and
// save instead.
struct MethodCase {
  int usb, serial, stored, shown;
};

// Adds the case parameter to the dialog fixture, so each case starts with its own bundle and
// settings.
class MethodChoice : public PortDialog, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(MethodChoice, OpensWithAnOfferedMethod) {
  const MethodCase& c = GetParam();
  QVR_SER.KVL_SOX_USBREADY = c.usb;
  QVR_SER.KVL_SOX_SERIALREADY = c.serial;
  QVR_SER.SER_OSX_OUTPUT_METHOD = c.stored;
  open([&](ADMDialogRef d) {
    EXPECT_EQ(chosen(d, kQVR_PRT_MethodPopup), c.shown);
    EXPECT_EQ(visible(d, kQVR_PRT_PortPopup), c.shown <= 2) << "the port popup only for USB and serial";
    EXPECT_EQ(visible(d, kQVR_PRT_PortTitle), c.shown <= 2);
    // List indexes run one below the method numbers: index 2 is method 3, Centronics, and index 3
    // is method 4, file output.
    ADMListRef methods = sADMItem->GetList(sADMDialog->FindItem(d, kQVR_PRT_MethodPopup));
    EXPECT_FALSE(sADMList->IsEntryEnabled(methods, 2)) << "Centronics is never offered";
    EXPECT_TRUE(sADMList->IsEntryEnabled(methods, 3)) << "file output always is";
  });
  // The correction is not just for display: after OK the shown method has replaced the stored one.
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, c.shown);
}

// A stored method that is offered stays. Otherwise serial is taken if ready, then USB, then file
// output: with both ready a stored 3, 0 or 9 gives 2, with USB alone a stored 2 gives 1, and with
// neither the answer is 4.
INSTANTIATE_TEST_SUITE_P(Cases, MethodChoice,
                         ::testing::Values(MethodCase{1, 1, 3, 2}, MethodCase{0, 0, 2, 4}, MethodCase{0, 0, 1, 4},
                                           MethodCase{1, 0, 2, 1}, MethodCase{0, 1, 1, 2}, MethodCase{1, 1, 4, 4},
                                           MethodCase{1, 1, 0, 2}, MethodCase{1, 1, 9, 2}),
                         [](const ::testing::TestParamInfo<MethodCase>& info) {
                           const MethodCase& c = info.param;
                           // The name is built from the inputs, which differ in each case, as test
                           // names must be unique. The first case becomes usb_serial_stored3.
                           return std::string(c.usb ? "usb" : "noUsb") + (c.serial ? "_serial" : "_noSerial") +
                                  "_stored" + std::to_string(c.stored);
                         });

TEST_F(PortDialog, TheChosenSerialPortStaysChosenAndGivesItsPaths) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  QVR_SER.KVL_SPort = 3;
  threeSerialPorts();
  open([](ADMDialogRef d) {
    EXPECT_EQ(entries(d, kQVR_PRT_PortPopup), "1:usbserial-A|2:usbserial-B|3:usbserial-C*");
    // These items are the line setting rows, shown once a serial port is chosen. Items 19 to 22,
    // the Xon and Xoff rows, are tested on their own.
    for (ASInt32 id : {7, 8, 9, 10, 11, 14, 15, 16, 17, 18}) EXPECT_TRUE(visible(d, id)) << id;
    EXPECT_EQ(chosen(d, kQVR_PRT_BaudPopup), 14) << "the baud popup shows the stored speed";
  });
  // A single request serves the whole run: the name and paths come from the slots already listed,
  // not from a second question to the bundle.
  EXPECT_EQ(korvfake::calls(), std::vector<int>{kQVR_ServiceSerialList});
  EXPECT_STREQ(QVR_SER.KVL_SOX_bsdName, "usbserial-C");
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortOut, "/dev/cu.usbserial-C");
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortIn, "/dev/tty.usbserial-C");
  // Slot 0 must now carry the references of slot 3, the chosen port.
  char slot0[64];
  QVR_getDeviceString(g->QVR_Answer.QVR_portOutPaths[0], slot0, sizeof slot0);
  EXPECT_STREQ(slot0, "/dev/cu.usbserial-C");
}

// The port shown is the port chosen: with none saved the first listed is
// the chosen one, and a port picked in the popup brings its name and paths
// at once, and the line rows with it.
TEST_F(PortDialog, APortPickedIsChosenWithItsPathsAtOnce) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  QVR_SER.KVL_SPort = 0;
  threeSerialPorts();
  open([](ADMDialogRef d) {
    EXPECT_EQ(entries(d, kQVR_PRT_PortPopup), "1:usbserial-A*|2:usbserial-B|3:usbserial-C");
    // Checked while the dialog is open: the stored 0 turns into port 1 on opening, without waiting
    // for OK.
    EXPECT_EQ(QVR_SER.KVL_SPort, 1);
    EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortOut, "/dev/cu.usbserial-A");
    EXPECT_TRUE(visible(d, kQVR_PRT_BaudPopup));
    // Index 2 is the third entry, hence port 3 below. If the assertion fails it leaves just this
    // lambda, and open still clicks the closing item.
    ASSERT_TRUE(korvhost::chooseEntry(d, kQVR_PRT_PortPopup, 2));
    EXPECT_EQ(QVR_SER.KVL_SPort, 3);
  });
  EXPECT_STREQ(QVR_SER.KVL_SOX_bsdName, "usbserial-C");
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortOut, "/dev/cu.usbserial-C");
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortIn, "/dev/tty.usbserial-C");
  char slot0[64];
  QVR_getDeviceString(g->QVR_Answer.QVR_portInPaths[0], slot0, sizeof slot0);
  EXPECT_STREQ(slot0, "/dev/tty.usbserial-C");
}

TEST_F(PortDialog, AnIndexBeyondTheListedPortsBecomesTheFirst) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  QVR_SER.KVL_SPort = 5;
  threeSerialPorts();
  // Replaces the count of 3 set by the helper, while slot 3 stays filled. The stored 5 is beyond
  // the list and falls back to port 1, not to the last port.
  korvfake::serialPorts(2);
  open();
  EXPECT_EQ(QVR_SER.KVL_SPort, 1);
  EXPECT_STREQ(QVR_SER.KVL_SOX_bsdName, "usbserial-A");
}

TEST_F(PortDialog, WithoutSerialPortsOnlyTheMethodAndPortRowsShow) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  QVR_SER.KVL_SPort = 2;
  // A leftover name is planted so that the check after closing can tell a rewritten name from an
  // untouched one.
  std::strcpy(QVR_SER.KVL_SOX_bsdName, "old");
  korvfake::answer(kQVR_ServiceSerialList, kQVR_ErrNoSerialPort);
  open([](ADMDialogRef d) {
    EXPECT_TRUE(visible(d, kQVR_PRT_MethodPopup));
    EXPECT_TRUE(visible(d, kQVR_PRT_PortPopup));
    // The ten line rows and the four Xon and Xoff rows: without a port there is no line to set.
    for (ASInt32 id : {7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22}) EXPECT_FALSE(visible(d, id)) << id;
    ADMListRef ports = sADMItem->GetList(sADMDialog->FindItem(d, kQVR_PRT_PortPopup));
    // Asserted rather than expected, because the next check reads entry 0 and needs it to exist.
    ASSERT_EQ(sADMList->NumberOfEntries(ports), 1);
    EXPECT_FALSE(sADMList->IsEntryEnabled(ports, 0));
  });
  // The failed listing also drops the stored port 2, so no number is left that points at a missing
  // port.
  EXPECT_EQ(QVR_SER.KVL_SPort, 0);
  EXPECT_STREQ(QVR_SER.KVL_SOX_bsdName, "");
}

TEST_F(PortDialog, TheXonAndXoffRowsFollowTheHandshake) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  QVR_SER.KVL_SPort = 1;
  // Numbers here, but the dialog shows them as decimal text, "17" and "19", in the fields read
  // below.
  QVR_SER.KVL_SXon = 17;
  QVR_SER.KVL_SXoff = 19;
  threeSerialPorts();
  open([](ADMDialogRef d) {
    for (ASInt32 id : {19, 20, 21, 22}) EXPECT_FALSE(visible(d, id)) << "hardware handshake: " << id;
    korvhost::chooseEntry(d, kQVR_PRT_HandshakePopup, 1);  // Xon/Xoff
    EXPECT_EQ(QVR_SER.KVL_SHandshake, 2);
    // The rows must appear as soon as the entry is picked, with the dialog still open.
    for (ASInt32 id : {19, 20, 21, 22}) EXPECT_TRUE(visible(d, id)) << "Xon/Xoff: " << id;
    char text[16];
    sADMItem->GetText(sADMDialog->FindItem(d, kQVR_PRT_Xon), text, sizeof text);
    EXPECT_STREQ(text, "17");
    sADMItem->GetText(sADMDialog->FindItem(d, kQVR_PRT_Xoff), text, sizeof text);
    EXPECT_STREQ(text, "19");
    // Index 1 is stored as position 2, as with the other popups; both picks are checked after OK.
    korvhost::chooseEntry(d, kQVR_PRT_DataBitsPopup, 1);  // seven data bits
    korvhost::chooseEntry(d, kQVR_PRT_PortPopup, 1);      // the second port
  });
  EXPECT_EQ(QVR_SER.KVL_SDatabits, 2);
  EXPECT_EQ(QVR_SER.KVL_SPort, 2);
}

TEST_F(PortDialog, SwitchingMethodsListsUSBDevicesOrHidesThePort) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  // Three devices are found, so slot 3 would exist. It is still dropped, because switching to USB
  // starts at the first device; opening with USB already stored keeps such a slot.
  QVR_SER.QVR_USBPORT = 3;
  korvfake::listDevice(2463, 256);  // the model's own plotter
  korvfake::deviceCount(3);
  open([](ADMDialogRef d) {
    korvhost::chooseEntry(d, kQVR_PRT_MethodPopup, 0);  // USB
    EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 1);
    EXPECT_EQ(QVR_SER.QVR_USBPORT, 1) << "the slot is forgotten and the request asks for the first";
    // The first entry has the plain device name and the later ones get their slot number added.
    EXPECT_EQ(entries(d, kQVR_PRT_PortPopup),
              "1:Summa Inc. USB device*|2:Summa Inc. USB device 2|3:Summa Inc. USB device 3");
    korvhost::chooseEntry(d, kQVR_PRT_PortPopup, 1);  // the second plotter
    EXPECT_EQ(QVR_SER.QVR_USBPORT, 2);
    // The pick copies the device record of slot 2 into slot 0 at once, seen here by its location.
    EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].locationID, 0x14100002u);
    EXPECT_STREQ(QVR_SER.KVL_SOX_bsdName, "") << "the listed slot carries no name of its own";
    // Index 3 stores method 4, which has no port to choose, so the popup and its title both go.
    korvhost::chooseEntry(d, kQVR_PRT_MethodPopup, 3);  // file output
    EXPECT_FALSE(visible(d, kQVR_PRT_PortPopup));
    EXPECT_FALSE(visible(d, kQVR_PRT_PortTitle));
  });
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 4);
}

// The dialog opens with the serial list and its first port; the file method
// leaves no port chosen, so none is saved as the plotter's.
TEST_F(PortDialog, TheFileMethodKeepsNoSerialPort) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
  QVR_SER.KVL_SPort = 1;
  threeSerialPorts();
  open([](ADMDialogRef d) {
    EXPECT_STRNE(QVR_SER.KVL_SOX_BsdPortOut, "");
    korvhost::chooseEntry(d, kQVR_PRT_MethodPopup, 3);  // file output
  });
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 4);
  // Port 1 was stored and shown on opening; leaving the serial method sets the number back to 0,
  // which means no port.
  EXPECT_EQ(QVR_SER.KVL_SPort, 0);
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortOut, "");
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortIn, "");
}

TEST_F(PortDialog, NoUSBDeviceLeavesOnlyTheDisabledNoDeviceEntry) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
  QVR_SER.QVR_USBPORT = 2;
  // The placeholder has ID 1 and is selected, yet the stored slot must become 0 and not follow
  // that ID.
  open([](ADMDialogRef d) { EXPECT_EQ(entries(d, kQVR_PRT_PortPopup), "1:No device*-"); });
  EXPECT_EQ(QVR_SER.QVR_USBPORT, 0);
  EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].locationID, 0u);
}

TEST_F(PortDialog, OKKeepsThePositionAndTheNextDialogOpensThere) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;
  // On its first run the dialog stands at 100, 100. It is moved before OK is clicked, so the
  // position kept must be the one at closing time.
  EXPECT_EQ(open([](ADMDialogRef d) {
              ASPoint at;
              sADMDialog->GetPosition(d, &at);
              EXPECT_EQ(at.h, 100);
              EXPECT_EQ(at.v, 100);
              sADMDialog->Move(d, 50, 60);
            }),
            kQVR_PRT_OK);
  EXPECT_EQ(QVR_SER.KVL_SDialog.h, 50);
  // The global handle is valid just while the dialog runs: open checks that it is set, and here it
  // has to be null again.
  EXPECT_EQ(g->QVR_G_portDialog, nullptr);
  // Closed with Cancel this time, which must come back as the result; the opening place is the 50,
  // 60 saved by the run before.
  EXPECT_EQ(open(
                [](ADMDialogRef d) {
                  ASPoint at;
                  sADMDialog->GetPosition(d, &at);
                  EXPECT_EQ(at.h, 50);
                  EXPECT_EQ(at.v, 60);
                },
                kQVR_PRT_Cancel),
            kQVR_PRT_Cancel);
  // Read through the handle kept by open, after the dialog has ended.
  ASRect r;
  sADMDialog->GetLocalRect(dialog, &r);
  EXPECT_EQ(r.right, 324);
  EXPECT_EQ(r.bottom, 240);
}

TEST_F(PortDialog, DefaultPutsTheModelsPortsBackAndKeepsTheDialogOpen) {
  g->QVR_G_defaultSetup.QVR_DEF_SOX_USBREADY = 1;
  g->QVR_G_defaultSetup.QVR_DEF_SOX_SERIALREADY = 1;
  g->QVR_G_defaultSetup.QVR_DEF_SOX_Method = 1;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;
  open([](ADMDialogRef d) {
    // Default changes the settings but does not end the dialog, so the OK click made by open is
    // still needed afterwards.
    korvhost::clickItem(d, kQVR_PRT_Default);
    EXPECT_FALSE(d->ended);
    EXPECT_EQ(chosen(d, kQVR_PRT_MethodPopup), 1);
  });
  // From USB back to a serial default: the popup lists the serial ports,
  // and the one it shows is the chosen one, with its paths.
  g->QVR_G_defaultSetup.QVR_DEF_SOX_Method = 2;
  // Set after the first run, which closed with USB as the method; the second run therefore starts
  // from USB and reaches port 2 through the Default button alone.
  g->QVR_G_defaultSetup.QVR_DEF_SPort = 2;
  threeSerialPorts();
  open([](ADMDialogRef d) {
    korvhost::clickItem(d, kQVR_PRT_Default);
    EXPECT_EQ(entries(d, kQVR_PRT_PortPopup), "1:usbserial-A|2:usbserial-B*|3:usbserial-C");
  });
  EXPECT_EQ(QVR_SER.KVL_SPort, 2);
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortOut, "/dev/cu.usbserial-B");
}

}  // namespace

namespace {

TEST_F(PortDialog, TheChosenUSBSlotStaysWhenItWasFound) {
  // Slot 3 of three devices stays 3, slot 3 of two devices becomes 1, and no slot with one device
  // found becomes 1 as well.
  struct {
    int found, stored, kept;
  } cases[] = {{3, 3, 3}, {2, 3, 1}, {1, 0, 1}};
  for (const auto& c : cases) {
    // The cases share one test body, so the fake is reset and its device listed again for each
    // round.
    korvfake::reset();
    korvfake::listDevice(2463, 256);
    korvfake::deviceCount(c.found);
    QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
    QVR_SER.QVR_USBPORT = c.stored;
    open([&](ADMDialogRef d) { EXPECT_EQ(chosen(d, kQVR_PRT_PortPopup), c.kept) << c.found << " found"; });
    EXPECT_EQ(QVR_SER.QVR_USBPORT, c.kept) << c.found << " found";
  }
}

// The entries carry the name that service 2 gave the listed device, and an
// unknown device is told once, by service 2.
TEST_F(PortDialog, TheUSBEntriesAreNamedAsTheListedDeviceAndToldOnce) {
  // The inputs are the sub group and the device's vendor and product numbers; expected are the
  // popup as entries writes it and the number of message dialogs.
  struct {
    int subGroup, vendor, product;
    const char* entries;
    int messages;
  } cases[] = {
      {0, 2893, 9999, "1:Graphtec unknown cutter device*|2:Graphtec unknown cutter device 2", 1},
      {29, 3851, 77, "1:GBC Lynx 0x0003 USB*|2:GBC Lynx 0x0003 USB 2", 0},
  };
  for (const auto& c : cases) {
    korvfake::reset();
    // Without this the second case would also count the message logged by the first.
    korvhost::clearUiEvents();
    korvfake::listDevice(c.vendor, c.product);
    korvfake::deviceCount(2);
    g->KVL_DeviceSubGroupID = c.subGroup;
    QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
    QVR_SER.QVR_USBPORT = 1;
    std::string shown;
    // Installed directly instead of through open, because a message dialog may run as well and
    // open would take it for the port dialog. The name check lets just the port dialog be read and
    // clicked.
    korvhost::setModalHandler([&](ADMDialogRef d) {
      if (d->name == "QVR Port Dialog") {
        shown = entries(d, kQVR_PRT_PortPopup);
        korvhost::clickItem(d, kQVR_PRT_OK);
      }
    });
    QVR_PRT_runPortDialog(plugin());
    EXPECT_EQ(shown, c.entries) << c.vendor << "/" << c.product;
    // Messages are counted from the log: a dialog event whose text begins with the message
    // dialog's name adds one.
    int messages = 0;
    for (const korvhost::UiEvent& e : korvhost::uiEvents())
      messages += e.kind == korvhost::UiEvent::Dialog && e.text.rfind("QVR Welcome Dialog", 0) == 0;
    EXPECT_EQ(messages, c.messages) << c.vendor << "/" << c.product;
  }
}

TEST_F(PortDialog, MakingAUSBSlotCurrentTakesItsDeviceOrNothing) {
  QVR_KorvelixStruct& r = g->QVR_Answer;
  // Emptied first, so that the slot holds nothing but the three values set below.
  r.QVR_USBDevices[2] = {};
  r.QVR_USBDevices[2].idVendor = 2893;
  r.QVR_USBDevices[2].idProduct = 4372;
  r.QVR_USBDevices[2].locationID = 0x14200000;
  r.QVR_portNames[2] = CFSTR("cutter two");
  QVR_SER.QVR_USBPORT = 2;
  // Called without a dialog: it copies the record and name of slot 2 into slot 0, and the name
  // into the settings.
  QVR_PRT_X_LoadCurrentUSBPort();
  EXPECT_EQ(r.QVR_USBDevices[0].locationID, 0x14200000u);
  EXPECT_EQ(r.QVR_USBDevices[0].idVendor, 2893);
  EXPECT_EQ(r.QVR_USBDevices[0].idProduct, 4372);
  EXPECT_STREQ(QVR_SER.KVL_SOX_bsdName, "cutter two");

  // No slot chosen: nothing changes.
  QVR_SER.QVR_USBPORT = 0;
  // A marker in slot 0: any copy made in spite of slot number 0 would overwrite it.
  r.QVR_portNames[0] = CFSTR("kept");
  QVR_PRT_X_LoadCurrentUSBPort();
  char name[32];
  QVR_getDeviceString(r.QVR_portNames[0], name, sizeof name);
  EXPECT_STREQ(name, "kept");

  // A slot beyond the list is the first; an empty slot keeps the device.
  QVR_SER.QVR_USBPORT = 9;
  QVR_PRT_X_LoadCurrentUSBPort();
  EXPECT_EQ(QVR_SER.QVR_USBPORT, 1);
  // This test fills slot 2 but not slot 1, so the corrected number 1 finds no device, and slot 0
  // still has the location taken from slot 2.
  EXPECT_EQ(r.QVR_USBDevices[0].locationID, 0x14200000u);
}

}  // namespace
