// Fixture of the device bundle's USB tests: the bundle's code linked into
// the test on the fast clock, the real libusb against plotters emulated by
// umockdev, and a temporary folder for plot files and job tickets. Nothing
// is left behind.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/core/QVR_KorvelixStruct.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UsbPlotters.h"

class UsbBundleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Connects a plotter; the first one's vendor and product become the
  // wanted ones (slot 0), as the plug-in sets them for the model.
  KorvUsbPlotter& connect(const KorvUsbPlotterSpec& spec = {});
  // Makes `plotter` the chosen device: slot 0 names its location.
  void choose(const KorvUsbPlotter& plotter);
  // Connects a plotter whose make and model become the wanted ones, and
  // chooses it.
  KorvUsbPlotter& connectChosen(const KorvUsbPlotterSpec& spec);
  // Serves the request for `service`; the answer becomes the next request,
  // as the plug-in keeps it.
  QVR_KorvelixStruct& ask(int service);
  // A plot file holding `bytes` and its ticket for `emulation` (terminator
  // `terminator`), named in the request's ticket.
  void spool(const std::string& bytes, int emulation = kQVR_EmulHPGL, const std::string& terminator = ";");
  // The record's status line.
  std::string status() const;

  QVR_KorvelixStruct& request() { return *record_; }

 private:
  KorvTempFolder temp_{"korv-usb"};
  KorvFastClock clock_;

 protected:
  KorvUsbTestbed testbed;

 private:
  std::unique_ptr<QVR_KorvelixStruct> record_;
  bool wantedSet_ = false;
};

// An HP-GL plot of `commands` pen moves.
std::string korvHPGLPlot(int commands);
