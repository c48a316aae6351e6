// Fixture of the device bundle's USB tests.
#include "tests/foundation/UsbFixture.h"

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRUSBDevice.h"
#include "platform/carbon/CarbonHost.h"
#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVRconstants.h"
#include "tests/foundation/SerialFixture.h"

// The plot depends only on `commands`, so a test can compare received bytes with it. Every seventh
// move lifts the pen, and the remainders keep x below 4000 and y below 3000: two commands give
// "IN;PA;SP1;PU0,0;PD13,29;PU0,0;SP0;".
std::string korvHPGLPlot(int commands) {
  std::string plot = "IN;PA;SP1;";
  for (int k = 0; k < commands; ++k)
    plot += (k % 7 == 0 ? "PU" : "PD") + std::to_string(k * 13 % 4000) + "," + std::to_string(k * 29 % 3000) + ";";
  return plot + "PU0,0;SP0;";
}

void UsbBundleTest::SetUp() {
  std::string why;
  // A failure here returns before the record exists, so TearDown must not touch the record.
  ASSERT_TRUE(testbed.ready(&why)) << why;
  record_ = std::make_unique<QVR_KorvelixStruct>();
  QVR_KorvelixStruct& r = *record_;
  r.QVR_OutputMethode = kQVR_OutputUSB;
  r.QVR_emulationID = kQVR_EmulHPGL;
  r.QVR_serialPort = -1;
  r.QVR_portNumber = 1;
}

void UsbBundleTest::TearDown() {
  // A send that succeeds leaves the interface open for the next panel, so it is closed here for
  // tests that don't ask for that.
  QVR_USBclose_Plotterinterface();
  korvcarbon::reset();
}

KorvUsbPlotter& UsbBundleTest::connect(const KorvUsbPlotterSpec& spec) {
  KorvUsbPlotter& plotter = testbed.add(spec);
  // Later plotters leave slot 0 alone; a test that changes maker needs connectChosen.
  if (!wantedSet_) {
    request().QVR_USBDevices[0].idVendor = spec.vendor;
    request().QVR_USBDevices[0].idProduct = spec.product;
    wantedSet_ = true;
  }
  return plotter;
}

void UsbBundleTest::choose(const KorvUsbPlotter& plotter) {
  request().QVR_USBDevices[0].locationID = plotter.locationID();
}

KorvUsbPlotter& UsbBundleTest::connectChosen(const KorvUsbPlotterSpec& spec) {
  KorvUsbPlotter& plotter = testbed.add(spec);
  request().QVR_USBDevices[0].idVendor = spec.vendor;
  request().QVR_USBDevices[0].idProduct = spec.product;
  // Keeps a later connect() from replacing these ids.
  wantedSet_ = true;
  choose(plotter);
  return plotter;
}

QVR_KorvelixStruct& UsbBundleTest::ask(int service) {
  request().QVR_serviceID = service;
  request().QVR_errorID = kQVR_Success;  // as the loader presets it
  *record_ = QVR_serveKorvelixRequest(*record_);
  // This is the same record every time, so a reference kept from an earlier call shows the newest
  // answer.
  return *record_;
}

void UsbBundleTest::spool(const std::string& bytes, int emulation, const std::string& terminator) {
  // The emulation goes into the ticket only; the record's QVR_emulationID stays as set before.
  korvSpool(temp_.string(), bytes, korvTicketXML(korvTicketKeys(emulation, terminator)), request().QVR_Ticket);
}

std::string UsbBundleTest::status() const {
  // Zeroed, so a record without a message gives an empty string.
  char buffer[1024] = {};
  if (record_->QVR_statusMessage)
    CFStringGetCString(record_->QVR_statusMessage, buffer, sizeof buffer, kCFStringEncodingUTF8);
  return buffer;
}
