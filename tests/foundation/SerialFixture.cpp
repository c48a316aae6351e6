// Fixture of the device bundle's serial tests.
#include "tests/foundation/SerialFixture.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRSerialLine.h"
#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/Waiting.h"

namespace fs = std::filesystem;

// Builds the input of a serial job and runs it against the bundle. Ticket keys become a property
// list, korvSpool writes that and the plot to two files and stores references to them in the
// request's ticket, and ask hands the record to the bundle and keeps the answer in its place.
// SetUp has to make the record first, and startPlotter has to run before receivedAtLeast, which
// reads the simulator.
std::string korvXMLString(const std::string& text) {
  std::string out;
  // Only the input is scanned, so the ampersand of an entity just added is not escaped a second
  // time.
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return "<string>" + out + "</string>";
}

std::vector<KorvTicketKey> korvTicketKeys(int emulation, const std::string& terminator) {
  return {
      {"Project name :", korvXMLString("QVR_drawing.svg")},
      {"Plotter name :", korvXMLString("Test plotter")},
      {"Plotfile terminator :", korvXMLString(terminator)},
      {"Plotter group ID :", "<integer>3</integer>"},
      {"Plotter Subgroup ID :", "<integer>52</integer>"},
      {"Plotter ID :", "<integer>20411</integer>"},
      {"Plotter emulation ID :", "<integer>" + std::to_string(emulation) + "</integer>"},
      {"Copy of the tiles :", "<real>1</real>"},
      {"Axis of the tiles :", "<integer>2</integer>"},
      {"X Tile :", "<real>1</real>"},
      {"Y Tile :", "<real>1</real>"},
      {"From Tile :", "<real>1</real>"},
      {"To Tile :", "<real>1</real>"},
      {"QVR_USB_PIPEOUT :", "<integer>1</integer>"},
      {"QVR_USB_PIPEIN :", "<integer>2</integer>"},
  };
}

std::string korvTicketXML(const std::vector<KorvTicketKey>& keys) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  // Names and values go in as given, without escaping or a check for missing keys, which lets a
  // test write a faulty ticket.
  for (const KorvTicketKey& k : keys) xml += "\t<key>" + k.first + "</key>\n\t" + k.second + "\n";
  return xml + "</dict>\n</plist>\n";
}

void SerialBundleTest::SetUp() {
  record_ = std::make_unique<QVR_KorvelixStruct>();
  QVR_KorvelixStruct& r = *record_;
  r.QVR_OutputMethode = kQVR_OutputSerial;
  r.QVR_emulationID = kQVR_EmulHPGL;
  r.QVR_baudRate = 9600;
  r.QVR_dataBits = 768;
  r.QVR_handshake = 2;
  r.QVR_serialPort = -1;
}

void SerialBundleTest::TearDown() {
  // A test may end with the port still open; it is closed while the simulator at its other end
  // still exists.
  QVR_SerialclosePort();
  if (plotter) plotter->stop();
  plotter.reset();
  korvcarbon::reset();
}

plottersim::Simulator& SerialBundleTest::startPlotter(const plottersim::Options& options) {
  plotter = std::make_unique<plottersim::Simulator>(options);
  std::string error;
  // ASSERT needs a function that returns void, so a failed open is recorded here and the steps
  // below still run.
  EXPECT_TRUE(plotter->open(&error)) << error;
  plotter->start();
  usePort(plotter->path());
  return *plotter;
}

void SerialBundleTest::usePort(const std::string& path) {
  request().QVR_portInPaths[0] = __CFStringMakeConstantString(path.c_str());
  request().QVR_portOutPaths[0] = request().QVR_portInPaths[0];
}

// The record is overwritten in place, so references taken from request() stay valid and show the
// newest answer.
QVR_KorvelixStruct& SerialBundleTest::ask(int service) {
  request().QVR_serviceID = service;
  request().QVR_errorID = kQVR_Success;  // as the loader presets it
  *record_ = QVR_serveKorvelixRequest(*record_);
  return *record_;
}

void SerialBundleTest::spool(const std::string& bytes, const std::string& ticketXML) {
  korvSpool(folder, bytes, ticketXML, request().QVR_Ticket);
}

void korvSpool(const std::string& folder, const std::string& bytes, const std::string& ticketXML,
               QVR_TicketStruct& t) {
  const std::string plotPath = folder + "/plot.TXT", ticketPath = folder + "/ticket";
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before FSPathMakeRef looks them up. Binary mode keeps the bytes unchanged, and a later call
  // overwrites the same two files.
  std::ofstream(plotPath, std::ios::binary) << bytes;
  std::ofstream(ticketPath, std::ios::binary) << ticketXML;
  ASSERT_EQ(FSPathMakeRef((const UInt8*)plotPath.c_str(), &t.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_itemRef,
                          nullptr),
            noErr);
  ASSERT_EQ(FSPathMakeRef((const UInt8*)ticketPath.c_str(),
                          &t.QVR_entries[kQVR_ENTRY_TICKET_FILE].QVR_container.QVR_itemRef, nullptr),
            noErr);
}

std::string SerialBundleTest::receivedAtLeast(size_t count) {
  // When the wait runs out, the failure is recorded and whatever arrived is returned; the result
  // can also be longer than count.
  EXPECT_TRUE(korvWaitUntil([&] { return plotter->receivedCount() >= count; }))
      << "the plotter received " << plotter->receivedCount() << " bytes, not " << count;
  return plotter->received();
}
