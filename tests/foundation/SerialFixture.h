// Fixture of the device bundle's serial tests: the bundle's code linked
// into the test on the fast clock, a plotter simulator on a real
// pseudo-terminal as the request's port, and a temporary folder for plot
// files and job tickets. Nothing is left behind.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVR_KorvelixStruct.h"
#include "tests/support/FastClock.h"
#include "tests/support/Waiting.h"
#include "tests/support/TempFolder.h"
#include "tools/plotter-sim/PlotterSim.h"

// One key of a job ticket and its value element ("<integer>17001</integer>").
typedef std::pair<std::string, std::string> KorvTicketKey;

// The keys of a ticket as the plug-in writes it for `emulation`.
std::vector<KorvTicketKey> korvTicketKeys(int emulation, const std::string& terminator);
// A property list holding `keys` in a dictionary.
std::string korvTicketXML(const std::vector<KorvTicketKey>& keys);
std::string korvXMLString(const std::string& text);
// A plot file holding `bytes` and a ticket file holding `ticketXML` in
// `folder`, named in `ticket`.
void korvSpool(const std::string& folder, const std::string& bytes, const std::string& ticketXML,
               QVR_TicketStruct& ticket);

class SerialBundleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a plotter; its path becomes the request's port (serial output,
  // 9600 baud, 8 bits, no parity, one stop bit, XON/XOFF).
  plottersim::Simulator& startPlotter(const plottersim::Options& options = {});
  // The request: slot 0 of the port lists names `path`.
  void usePort(const std::string& path);
  // Serves the request for `service`; the answer becomes the next request,
  // as the plug-in keeps it.
  QVR_KorvelixStruct& ask(int service);
  // A plot file holding `bytes` and a ticket file holding `ticketXML` in the
  // temporary folder, named in the request's ticket.
  void spool(const std::string& bytes, const std::string& ticketXML);
  // What the plotter received, once it holds at least `count` bytes (or
  // after two seconds).
  std::string receivedAtLeast(size_t count);

  QVR_KorvelixStruct& request() { return *record_; }

 private:
  KorvTempFolder temp_{"korv-serial"};

 protected:
  const std::string folder = temp_.string();
  std::unique_ptr<plottersim::Simulator> plotter;

 private:
  KorvFastClock clock_;
  std::unique_ptr<QVR_KorvelixStruct> record_;
};
