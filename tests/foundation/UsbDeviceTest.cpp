// The USB layer against emulated plotters: the libusb-to-IOKit table and
// location IDs, listing by make and model, the choice by location, the
// device set-up, the interface look-up, the pipe choice and service 9.
#include <libusb.h>

#include <cerrno>
#include <cstring>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRUSBDevice.h"
#include "foundation/QVRUSBLink.h"
#include "platform/corefoundation/CFString.h"
#include "tests/foundation/UsbFixture.h"

namespace {

// Checks the USB layer from its pure functions up to whole services. The error table and the
// location IDs are tested on plain values; the fixture tests then connect emulated plotters, ask
// for a service, and compare the answered record with what the plotter itself counted or received.
// Slot 0 of QVR_USBDevices carries the wanted model and the chosen location, and the slots from 1
// on carry the plotters found. The answer comes back in the request, so a test that asks several
// times sets again the fields it depends on.
TEST(UsbLink, EveryLibusbErrorHasAnIOKitCodeWithItsOwnText) {
  struct Row {
    int libusb;
    IOReturn iokit;
    const char* text;
  };
  const Row rows[] = {
      {LIBUSB_SUCCESS, kIOReturnSuccess, nullptr},
      {LIBUSB_ERROR_IO, kIOReturnIOError, "General I/O error"},
      {LIBUSB_ERROR_INVALID_PARAM, kIOReturnBadArgument, "invalid argument"},
      {LIBUSB_ERROR_ACCESS, kIOReturnNotPrivileged, "privilege violation"},
      {LIBUSB_ERROR_NO_DEVICE, kIOReturnNoDevice, "no such device"},
      {LIBUSB_ERROR_NOT_FOUND, kIOReturnNotFound, "data was not found"},
      {LIBUSB_ERROR_BUSY, kIOReturnExclusiveAccess, "exclusive access and device already open"},
      {LIBUSB_ERROR_TIMEOUT, kIOReturnTimeout, "I/O Timeout"},
      {LIBUSB_ERROR_OVERFLOW, kIOReturnOverrun, "data overrun"},
      {LIBUSB_ERROR_PIPE, kIOReturnDeviceError, "the device is not working properly!"},
      {LIBUSB_ERROR_INTERRUPTED, kIOReturnAborted, "operation aborted"},
      {LIBUSB_ERROR_NO_MEM, kIOReturnNoMemory, "can't allocate memory"},
      {LIBUSB_ERROR_NOT_SUPPORTED, kIOReturnUnsupported, "unsupported function"},
      {LIBUSB_ERROR_OTHER, kIOReturnError, "general error"},
      {-98, kIOReturnError, "general error"},  // a code libusb may add
  };
  KorvFastClock quiet;
  for (const Row& row : rows) {
    EXPECT_EQ(QVR_usbIOReturn(row.libusb), row.iokit) << libusb_error_name(row.libusb);
    // Success has no error text, so only its code is checked.
    if (!row.text) continue;
    // Each code has its own row of texts: the user reads what went wrong.
    EXPECT_EQ(QVR_logIOError(row.iokit), row.iokit) << libusb_error_name(row.libusb);
    // The routine hands its code back unchanged and leaves the text in the bundle's record, which
    // is why the message is read from there.
    char status[512] = {};
    CFStringGetCString(gQVR_FoundationStruct.Answer.QVR_statusMessage, status, sizeof status, kCFStringEncodingUTF8);
    EXPECT_NE(std::strstr(status, row.text), nullptr) << status;
  }
  EXPECT_EQ(QVR_logIOError(kQVR_USBNoSystem), kQVR_USBNoSystem) << "the USB system missing has its text too";
}

TEST(UsbLink, LocationIDsHoldTheBusAndOneNibblePerPort) {
  // The bus fills the top byte and six nibbles remain for ports: bus 3 with ports 2 and 4 gives
  // 0x03, 2, 4 and four zeros. Root port 18 is 0x12 and takes three nibbles (0, 1, 2), so only
  // three ports fit below it. Ports count from 1, so the leading 0 cannot be mistaken for a narrow
  // root port. A location of 0 means the socket cannot be named.
  struct Row {
    uint8_t bus;
    std::vector<uint8_t> ports;
    uint32_t location;
  };
  const Row rows[] = {
      {3, {2}, 0x03200000},
      {3, {2, 4}, 0x03240000},
      {0x14, {1, 2, 3, 4, 5, 6}, 0x14123456},
      {1, {15, 15}, 0x01ff0000},
      {255, {}, 0xff000000},
      {3, {1, 2, 3, 4, 5, 6, 7}, 0},  // deeper than six ports
      {0, {1}, 0},                   // no bus
      // A root port above 15: a nibble 0 first, the port in a byte.
      {3, {16}, 0x03010000},
      {3, {18, 4}, 0x03012400},
      {3, {255, 1, 2, 3}, 0x030ff123},
      {3, {18, 1, 2, 3, 4}, 0},       // too deep below it
      {3, {2, 16}, 0},                // a port past 15 below the root
  };
  for (const Row& row : rows)
    EXPECT_EQ(QVR_usbLocationID(row.bus, row.ports.data(), (int)row.ports.size()), row.location)
        << std::hex << row.location;
}

// Adds nothing to the fixture; the name gives these tests a suite of their own.
class UsbList : public UsbBundleTest {};

// The plotters are connected in the reverse order of their sockets, so the expected order can only
// come from the location IDs: 0x03100000, 0x03230000, 0x03400000.
TEST_F(UsbList, ListsTheWantedMakeAndModelInTheOrderOfTheirSockets) {
  KorvUsbPlotterSpec spec;
  spec.ports = {4};
  KorvUsbPlotter& third = connect(spec);
  spec.ports = {2, 3};
  KorvUsbPlotter& second = connect(spec);
  spec.ports = {1};
  KorvUsbPlotter& first = connect(spec);
  // Each copy differs from the wanted plotter in one ID only, so a match on the maker alone or the
  // product alone would let one of them into the list.
  KorvUsbPlotterSpec otherModel = spec, otherMaker = spec;
  otherModel.product = 0x1110;
  otherModel.ports = {5};
  otherMaker.vendor = 0x099f;
  otherMaker.ports = {6};
  connect(otherModel);
  connect(otherMaker);
  spec.bus = 1;
  spec.ports = {2, 16};  // no location ID for it
  connect(spec);

  const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBList);
  EXPECT_EQ(a.QVR_errorID, kQVR_Success);
  EXPECT_EQ(a.QVR_serviceDone, 2);
  ASSERT_EQ(a.QVR_portCount, 3);
  const KorvUsbPlotter* order[] = {&first, &second, &third};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(a.QVR_USBDevices[k].locationID, order[k - 1]->locationID()) << k;
    EXPECT_EQ(a.QVR_USBDevices[k].idVendor, 0x0b4d);
    EXPECT_EQ(a.QVR_USBDevices[k].idProduct, 0x1114);
    EXPECT_EQ(a.QVR_USBDevices[k].bNumConfigurations, 1);
  }
  // Bus 3, root port 2, then port 3 of the hub behind it.
  EXPECT_EQ(a.QVR_USBDevices[2].locationID, 0x03230000u);
  EXPECT_EQ(a.QVR_USBDevices[4].idVendor, 0) << "slots after the last found are empty";
  EXPECT_EQ(a.QVR_USBDevices[0].locationID, first.locationID()) << "choice 1";
}

TEST_F(UsbList, ASeventhPlotterIsLeftOutAndOverwritesNothing) {
  KorvUsbPlotterSpec spec;
  // Port 7 is connected first and is still the one left out: the limit of six applies to the
  // sorted list, not to the order of arrival.
  for (uint8_t port = 7; port >= 1; --port) {
    spec.ports = {port};
    connect(spec);
  }
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBList);
  EXPECT_EQ(a.QVR_errorID, kQVR_Success);
  EXPECT_EQ(a.QVR_portCount, 6);
  // Slot k holds port k of bus 3, so slot 6 must read 0x03600000; a seventh entry written over it
  // would show 0x03700000.
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(a.QVR_USBDevices[k].locationID, 0x03000000u | (uint32_t)k << 20) << "slot " << k;
}

TEST_F(UsbList, NoPlotterOfTheModelLeavesTheListEmpty) {
  connect();
  // Slot 0 says which model is wanted. The connected plotter is of another product, so nothing
  // matches.
  request().QVR_USBDevices[0].idProduct = 0x1110;
  request().QVR_USBDevices[0].locationID = 0x03200000;
  request().QVR_USBDevices[1].idVendor = 0x0b4d;  // from an earlier list
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBList);
  EXPECT_EQ(a.QVR_errorID, kQVR_ErrNoUSBDevice);
  EXPECT_EQ(a.QVR_portCount, 0);
  EXPECT_EQ(a.QVR_USBDevices[1].idVendor, 0);
  // The chosen location outlives an empty list, so the choice is not lost while its plotter is
  // missing.
  EXPECT_EQ(a.QVR_USBDevices[0].locationID, 0x03200000u) << "slot 0 unchanged";
}

TEST_F(UsbList, TheChoiceFollowsTheLocationThenTheSlot) {
  KorvUsbPlotterSpec spec;
  KorvUsbPlotter* plotters[3];
  for (uint8_t k = 0; k < 3; ++k) {
    spec.ports = {(uint8_t)(k + 1)};
    plotters[k] = &connect(spec);
  }
  // A listed location decides first, then the slot number, and an empty slot gives way to slot 1.
  // With choice 1 and the location of the third plotter, the answer is port number 3 and slot 0
  // becomes a copy of slot 3. Choice 0 also copies slot 1 but is answered as 0.
  struct Case {
    const char* name;
    int choice;
    uint32_t location;  // slot 0's location when asked
    int portNumber;     // answered
    int copied;         // the slot copied into slot 0
  };
  const Case cases[] = {
      {"slot 2", 2, 0, 2, 2},
      {"an empty slot falls back to 1", 5, 0, 1, 1},
      {"choice 0 copies slot 1 and stays", 0, 0, 0, 1},
      {"a choice above 6 with slot 6 empty", 9, 0, 1, 1},
      {"the location wins over the slot", 1, plotters[2]->locationID(), 3, 3},
      {"a location not listed: the slot", 2, 0x07100000, 2, 2},
  };
  for (const Case& c : cases) {
    // The service writes both fields back, so each case sets both; otherwise the location answered
    // to the case before would decide this one.
    request().QVR_portNumber = c.choice;
    request().QVR_USBDevices[0].locationID = c.location;
    const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBList);
    EXPECT_EQ(a.QVR_errorID, kQVR_Success) << c.name;
    EXPECT_EQ(a.QVR_portNumber, c.portNumber) << c.name;
    // Slots count from 1 and the array from 0.
    EXPECT_EQ(a.QVR_USBDevices[0].locationID, plotters[c.copied - 1]->locationID()) << c.name;
  }
}

// A plotter on a root hub of many ports has a location of its own; one the
// location cannot name is left out, and the list says why and what to do.
TEST_F(UsbList, APlotterPastPort15IsListedOrTheListSaysWhyNot) {
  KorvUsbPlotterSpec spec;
  spec.ports = {18, 2};
  KorvUsbPlotter& wide = connect(spec);
  spec.ports = {2};
  KorvUsbPlotter& near = connect(spec);
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBList);
  EXPECT_EQ(a.QVR_portCount, 2);
  // Port 18 is written as 0, 1, 2 and the hub port 2 follows. The leading 0 sorts this plotter
  // ahead of the one at root port 2, although its port number is higher.
  EXPECT_EQ(a.QVR_USBDevices[1].locationID, 0x03012200u);
  EXPECT_EQ(a.QVR_USBDevices[1].locationID, wide.locationID());
  EXPECT_EQ(a.QVR_USBDevices[2].locationID, near.locationID());
  // Sending a job shows that the wide location also leads back to its plotter, beyond merely being
  // listed.
  choose(wide);
  spool(korvHPGLPlot(20));
  EXPECT_EQ(ask(kQVR_ServiceSendJob).QVR_errorID, kQVR_Success) << status();
  EXPECT_EQ(wide.received(), korvHPGLPlot(20));
  ask(kQVR_ServiceUSBClose);

  testbed.unplug(wide);
  testbed.unplug(near);
  // The count is told as it is: one plotter, or more.
  const char* const told[] = {
      "1 USB plotter of this model is plugged into a socket this system cannot name (behind more hubs, or past "
      "port 15 of a hub): plug it into a socket nearer the computer.",
      "2 USB plotters of this model are plugged into sockets this system cannot name (behind more hubs, or past "
      "port 15 of a hub): plug them into sockets nearer the computer."};
  // The plotter of the first round stays connected, so the second round counts two and expects the
  // plural text. Port 16 picks told[0] and port 17 told[1].
  for (int ports : {16, 17}) {
    spec.ports = {2, (uint8_t)ports};
    connect(spec);
    EXPECT_EQ(ask(kQVR_ServiceUSBList).QVR_errorID, kQVR_ErrNoUSBDevice);
    EXPECT_NE(status().find(told[ports - 16]), std::string::npos) << status();
  }
}

class UsbSetUp : public UsbBundleTest {};

TEST_F(UsbSetUp, ADeviceHeldByAnotherDriverIsConfiguredOnceFreedAndClosedAgain) {
  KorvUsbPlotterSpec spec;
  spec.configured = false;
  KorvUsbPlotter& plotter = connect(spec);
  // Three requests are refused and the fourth succeeds, which must count as a single change of
  // configuration.
  plotter.refuseConfigurations(3);
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBSetup);
  EXPECT_EQ(a.QVR_errorID, kQVR_Success);
  EXPECT_EQ(a.QVR_serviceDone, 2);
  EXPECT_EQ(plotter.configurationChanges(), 1) << "configured after the refusals";
  EXPECT_EQ(a.QVR_USB_DeviceisOpen, 0);
  EXPECT_EQ(plotter.openDescriptors(), 0) << "closed again";

  // Configured now: the configuration is left as it is.
  ask(kQVR_ServiceUSBSetup);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(plotter.configurationChanges(), 1);
}

TEST_F(UsbSetUp, ARefusedDeviceIsGivenUpWithTheRefusal) {
  struct Case {
    const char* name;
    int error;
    int requests;  // configuration requests made
    const char* text;
  };
  // A busy device is asked once and then 60 times more, 61 requests in all; an I/O error ends the
  // set-up after the first.
  const Case cases[] = {
      {"held for good: a minute of attempts", EBUSY, 61, "exclusive access and device already open"},
      {"any other refusal: at once", EIO, 1, "// general error"},
  };
  KorvUsbPlotterSpec spec;
  spec.configured = false;
  uint8_t port = 1;
  for (const Case& c : cases) {
    // Earlier plotters stay connected, so each case takes a new socket and chooses it by location;
    // its counters then start from nothing.
    spec.ports = {port++};
    KorvUsbPlotter& plotter = connect(spec);
    choose(plotter);
    // 1000 refusals are more than the 61 requests made, so the device never comes free during the
    // test.
    plotter.refuseConfigurations(1000, c.error);
    const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBSetup);
    EXPECT_EQ(a.QVR_errorID, kQVR_ErrUSBNotOpened) << c.name;
    EXPECT_EQ(a.QVR_USB_DeviceisOpen, 0) << c.name;
    EXPECT_EQ(plotter.configurationRequests(), c.requests) << c.name;
    EXPECT_EQ(plotter.configurationChanges(), 0) << c.name;
    EXPECT_NE(status().find(c.text), std::string::npos) << c.name << ": " << status();
    EXPECT_EQ(plotter.openDescriptors(), 0) << c.name;
  }
}

TEST_F(UsbSetUp, TheChosenPlotterIsSetUpOrNoneAtAll) {
  KorvUsbPlotterSpec spec;
  spec.ports = {2};
  connect(spec);
  spec.ports = {3};
  KorvUsbPlotter& chosen = connect(spec);
  choose(chosen);
  testbed.unplug(chosen);
  // Choice 1 would name the plotter still connected. The list service falls back to the slot when
  // a location is not found, but the set-up must not, or a job could go to the wrong plotter.
  request().QVR_portNumber = 1;
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBSetup);
  EXPECT_EQ(a.QVR_errorID, kQVR_ErrNoUSBDevice) << "the other plotter is not taken instead";
  EXPECT_EQ(a.QVR_USBDevices[0].locationID, 0x03300000u) << "the choice is handed back as it was";
  EXPECT_NE(status().find("0x03300000"), std::string::npos) << status();
}

class UsbInterface : public UsbBundleTest {};

TEST_F(UsbInterface, LookingTheInterfaceUpAgainLeavesNothingOpen) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  // The look-up is called directly, so the request has to be put into the bundle's record by hand.
  gQVR_FoundationStruct.Answer = request();
  // A look-up that did not let go of the interface before it would add a descriptor each time, and
  // the count after 20 rounds would be well above 1.
  for (int k = 0; k < 20; ++k) {
    ASSERT_EQ(QVR_USB_getCustomergQVR_interfaceInterface(), 0);
    ASSERT_EQ(gQVR_FoundationStruct.Answer.QVR_errorID, kQVR_Success);
  }
  EXPECT_EQ(plotter.openDescriptors(1), 1) << "only the interface held";
  gQVR_FoundationStruct.Answer.QVR_USBDevices[0].locationID = 0x03900000;
  // A failed look-up also returns 0, so the outcome has to be read from the record's error.
  // Nothing is connected at port 9 of bus 3, and the interface held until now is let go of as
  // well.
  EXPECT_EQ(QVR_USB_getCustomergQVR_interfaceInterface(), 0);
  EXPECT_EQ(gQVR_FoundationStruct.Answer.QVR_errorID, kQVR_ErrNoUSBInterface);
  EXPECT_EQ(gQVR_interfaceInterface, nullptr);
  EXPECT_EQ(plotter.openDescriptors(), 0);
}

TEST_F(UsbInterface, ServiceNineOpensTheInterfaceItNeedsWritesAndClosesIt) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  const char text[] = "PU100,200;PD300,400;";
  // sizeof counts the terminator, which ends the command in the larger buffer. It is not sent: the
  // plotter receives the bare text.
  std::memcpy(request().QVR_commandText, text, sizeof text);
  // The second round has to open the interface again, because the first one closed it.
  for (int k = 0; k < 2; ++k) {
    const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBWrite);
    EXPECT_EQ(a.QVR_errorID, kQVR_Success) << status();
    EXPECT_EQ(a.QVR_serviceDone, 9);
    EXPECT_EQ(a.QVR_USB_InterfaceisOpen, 0);
  }
  EXPECT_EQ(plotter.received(), std::string(text) + text);
  EXPECT_EQ(plotter.openDescriptors(), 0);
}

TEST_F(UsbInterface, AnInterfaceHeldByAnotherProgramIsNotOpened) {
  KorvUsbPlotter& plotter = connect();
  choose(plotter);
  plotter.refuseClaims(-1);
  std::memcpy(request().QVR_commandText, "IN;", 4);
  const QVR_KorvelixStruct& a = ask(kQVR_ServiceUSBWrite);
  EXPECT_EQ(a.QVR_errorID, kQVR_ErrUSBInterfaceNotOpened);
  EXPECT_EQ(plotter.claims(), 0);
  EXPECT_EQ(plotter.received(), "");
  // The failed claim must not leave the device open behind it either.
  EXPECT_EQ(plotter.openDescriptors(), 0);
}

TEST(UsbPipes, TheTableChoosesThePipesByMaker) {
  struct Row {
    uint16_t vendor;
    int32_t device;
    int method;
    uint8_t out, in;
  };
  // For maker 2933 the device number decides as well: 20596 writes to pipe 1 and 20411 to pipe 2.
  // Maker 3120 appears with both output methods, which shows that the method is looked at before
  // the maker.
  const Row rows[] = {
      {2933, 20596, kQVR_OutputUSB, 1, 2},
      {2933, 20411, kQVR_OutputUSB, 2, 2},
      {17022, 0, kQVR_OutputUSB, 2, 129},
      {17037, 0, kQVR_OutputUSB, 2, 129},
      {3120, 0, kQVR_OutputUSB, 2, 1},
      {2463, 0, kQVR_OutputUSB, 2, 1},
      {3851, 0, kQVR_OutputUSB, 1, 2},
      {3120, 0, kQVR_OutputSerial, 7, 8},  // serial output keeps the ticket's pipes
  };
  for (const Row& row : rows) {
    QVR_KorvelixStruct& a = gQVR_FoundationStruct.Answer;
    a.QVR_OutputMethode = row.method;
    a.QVR_USBDevices[0].idVendor = row.vendor;
    a.QVR_Ticket.QVR_jobValues.QVR_plotterID = row.device;
    // No USB row expects 7 or 8, so a pipe the table failed to set would show up, and the serial
    // row can tell that its pipes were left alone.
    a.QVR_Ticket.QVR_jobValues.QVR_usbPipeOut = 7;
    a.QVR_Ticket.QVR_jobValues.QVR_usbPipeIn = 8;
    QVR_USBloadQVR_pipe_inANDout();
    EXPECT_EQ(a.QVR_Ticket.QVR_jobValues.QVR_usbPipeOut, row.out) << row.vendor;
    EXPECT_EQ(a.QVR_Ticket.QVR_jobValues.QVR_usbPipeIn, row.in) << row.vendor;
  }
}

}  // namespace
