// The dispatcher and its service wrappers against the scripted bundle
// installed in a temporary Application Support folder: the request header,
// the reaction tables (alerts, abort flag, USB slot, answer code, repeated
// requests and recoveries) and the presets and take-backs of the wrappers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/corefoundation/CFString.h"
#include "platform/host/uilog.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "tests/devicelink/BundleFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// What the user saw: "alert N" for a message dialog showing alert text N,
// "beep", and "text" for a host alert with a literal text.
std::string seen(SPPluginRef plugin) {
  std::ostringstream out;
  const char* sep = "";
  for (const korvhost::UiEvent& e : korvhost::uiEvents()) {
    out << sep;
    sep = ", ";
    if (e.kind == korvhost::UiEvent::Beep) {
      out << "beep";
    } else if (e.kind == korvhost::UiEvent::Alert || e.kind == korvhost::UiEvent::ErrorAlert) {
      out << "text";
    } else {
      size_t at = e.text.find(" 5=");
      std::string shown = at == std::string::npos ? "" : e.text.substr(at + 3);
      shown = shown.substr(0, shown.find(" | "));
      int number = 0;
      for (int n = 1; n < 400 && !number; ++n) {
        char text[256] = "";
        sADMBasic->GetIndexString(plugin, 20007, n, text, sizeof text);
        if (shown == (text[0] ? std::string(text) : "Message " + std::to_string(n))) number = n;
      }
      out << "alert " << number;
    }
  }
  return out.str();
}

std::string join(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
  return s;
}

std::string text(CFStringRef s) {
  char buffer[512];
  return s && CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "(null)";
}

class DeviceLink : public KorvTest {
 protected:
  void SetUp() override {
    folders.installFoundation(folders.userFolder);
    ask(kQVR_ServiceFindBundle);
    ASSERT_EQ(g->QVR_Answer.QVR_errorID, kQVR_Success);
    korvfake::reset();
    korvhost::clearUiEvents();
  }
  void ask(int service) {
    g->QVR_Answer.QVR_serviceID = service;
    QVR_pushKorvelix(plugin());
  }
  KorvBundleFolders folders;
};

struct Reaction {
  int service;
  std::vector<std::pair<int, int>> answers;  // (service, code) queued in the bundle
  std::string seen;                          // what the user saw
  int canceled;                              // CANCELED afterwards
  int errorID;                               // QVR_errorID afterwards
  int usbPort;                               // QVR_USBPORT afterwards
  std::string calls;                         // services the bundle was asked for
};

TEST_F(DeviceLink, ReactionTables) {
  const Reaction rows[] = {
      // service  answers                                  seen                                          canceled error  slot calls
      {3,  {{3, 24005}},                              "alert 95",                                      0, 0, 1,     "3"},
      {3,  {{3, 23005}},                              "",                                              0, 23005, 1, "3"},
      {3,  {{3, 23008}},                              "alert 97",                                      1, 23008, 1, "3"},
      {4,  {{4, 24003}},                              "alert 101",                                     1, 24003, 1, "4"},
      {5,  {{5, 25001}},                              "alert 110",                                     1, 25001, 1, "5"},
      {6,  {{6, 22007}},                              "",                                              0, 0, 1,     "6"},
      // The line hung up before the port was let go: the plotter went away.
      {6,  {{6, 25003}},                              "alert 181",                                     1, 25003, 1, "6"},
      {7,  {{7, 27005}},                              "alert 116",                                     1, 27005, 1, "7"},
      {8,  {{8, 29005}},                              "",                                              0, 29005, 1, "8"},
      {8,  {{8, 28004}},                              "alert 173",                                     1, 28004, 1, "8"},
      {2,  {{2, 0}},                                  "",                                              1, 28022, 0, "2"},
      // The chosen plotter is not connected: the set-up says so.
      {8,  {{8, 28022}},                              "alert 131",                                     1, 28022, 0, "8"},
      {2,  {{2, 22006}},                              "alert 170",                                     0, 22006, 1, "2"},
      {2,  {{2, 23005}},                              "beep",                                          1, 23005, 1, "2"},
      {2,  {{2, 22005}},                              "alert 169",                                     0, 22005, 1, "2"},
      {12, {{12, 28020}},                             "",                                              0, 22007, 1, "12"},
      {12, {{12, 28017}},                             "alert 142",                                     1, 28017, 1, "12"},
      {14, {{14, 27007}},                             "alert 138",                                     0, 27007, 1, "14"},
      {17, {{17, 37003}},                             "alert 177",                                     1, 37003, 1, "17"},
      {17, {{17, 38001}},                             "alert 179",                                     1, 38001, 1, "17"},
      // A write that succeeds leaves the run going.
      {9,  {{9, 22007}},                              "",                                              0, 22007, 1, "9"},
      {9,  {{9, 28006}},                              "alert 123",                                     1, 28006, 1, "9"},
      // Asking again, and recoveries that work.
      {9,  {{9, 29007}, {9, 22007}},                  "",                                              0, 22007, 1, "9 9"},
      {9,  {{9, 28021}, {12, 22007}, {9, 22007}},     "",                                              0, 22007, 1, "9 12 9"},
      {11, {{11, 29001}, {8, 22007}, {11, 22007}},    "",                                              0, 22007, 1, "11 8 11"},
      {14, {{14, 29002}, {8, 22007}, {11, 22007}},    "",                                              0, 22007, 1, "14 8 11"},
      // Recoveries that fail: one alert, the recovery's own when it gave
      // one; what is internal goes to the log.
      {9,  {{9, 29001}, {8, 22002}},                  "alert 86, beep",                                1, 22002, 1, "9 8"},
      {11, {{11, 28021}, {12, 28017}},                "alert 142",                                     1, 28017, 1, "11 12"},
      {17, {{17, 29002}, {8, 28002}},                 "alert 120, beep",                               1, 28002, 1, "17 8"},
      // A bundle that keeps asking to be asked again is asked a few times,
      // then the wrapper takes its failure row; a recovery that keeps
      // failing ends with its own failure.
      {9,  {{9, 29007}, {9, 29007}, {9, 29007}, {9, 29007}, {9, 29007}},
                                                      "alert 134",                                     1, 29007, 1, "9 9 9 9"},
      {9,  {{9, 29001}, {9, 29001}, {9, 29001}, {9, 29001}, {9, 29001}},
                                                      "alert 131, beep",                                1, 29001, 1, "9 8 9 8 9 8 9"},
      {17, {{17, 29002}, {8, 22007}, {17, 29002}, {8, 22007}, {17, 29002}, {8, 22007}, {17, 29002}},
                                                      "alert 135, beep",                                1, 29002, 1, "17 8 17 8 17 8 17"},
      {12, {{12, 28009}, {12, 28009}, {12, 28009}, {12, 28009}, {12, 28009}},
                                                      "alert 145",                                     1, 28009, 1, "12 12 12 12"},
  };
  for (const Reaction& r : rows) {
    korvfake::reset();
    korvhost::clearUiEvents();
    g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
    QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
    for (auto [service, code] : r.answers) korvfake::answer(service, code);
    std::string label = "service " + std::to_string(r.service) + " answered " + std::to_string(r.answers[0].second);

    ask(r.service);
    EXPECT_EQ(seen(plugin()), r.seen) << label;
    EXPECT_EQ(g->KVLQ_10.KVLR10_gStuff.CANCELED, r.canceled) << label;
    EXPECT_EQ(g->QVR_Answer.QVR_errorID, r.errorID) << label;
    EXPECT_EQ(QVR_SER.QVR_USBPORT, r.usbPort) << label;
    EXPECT_EQ(join(korvfake::calls()), r.calls) << label;
  }
}

// Every way a send (service 17) fails, and the alert that tells it.
const struct {
  int code;
  int alert;
} kSendFailures[] = {
      {24001, 99},   // the serial port does not open
      {24003, 101},  // the serial port is in use by another program
      {24005, 103},  {25001, 110}, {25002, 109}, {25003, 181}, {27010, 175},
      {22002, 86},   {22005, 169}, {28002, 131}, {28004, 173}, {28022, 131},
      {29006, 131},  {29008, 176},  // a USB write failed: time-out, stall, unplugged
      {23009, 180},  {37001, 177}, {37003, 177}, {37004, 178},
      {38000, 179},  {38001, 179}, {38004, 179}, {38007, 179},
      {22003, 87},   {24009, 107}, {24011, 109}, {27004, 174}, {27005, 174}, {27007, 174},
      {28006, 123},  {28015, 126}, {28016, 126}, {28017, 171}, {28018, 143}, {28019, 144},
      {28020, 174},  {28021, 136}, {29001, 131}, {29005, 113}, {29006, 131}, {29007, 174},
      {0, 174},      {31000, 174},  // the bundle not reached, a code of no row
};

// Every way a send fails is told with its alert; the job stops.
TEST_F(DeviceLink, EveryFailedSendShowsItsAlert) {
  for (const auto& row : kSendFailures) {
    korvfake::reset();
    korvhost::clearUiEvents();
    g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
    korvfake::answer(kQVR_ServiceSendJob, row.code);
    ask(kQVR_ServiceSendJob);
    EXPECT_EQ(seen(plugin()), "alert " + std::to_string(row.alert)) << row.code;
    EXPECT_EQ(g->KVLQ_10.KVLR10_gStuff.CANCELED, 1) << row.code;
  }
}

// Taking the job's link before its first question (service 19) tells a
// failure as the send would, in one alert, and asks the bundle nothing
// more: a USB interface that did not open is held by another program (the
// status line names IOKit's exclusive access) or could not be opened. A
// bundle that does not know the request (an older one answers 0) leaves
// the job going, as before the request was there.
TEST_F(DeviceLink, TakingTheLinkTellsAFailureAsTheSendWouldOnce) {
  const std::string held = kQVR_IOKitStatusLead + std::to_string(kQVR_IOKitExclusiveAccess);
  struct Row {
    int code;
    std::string status;
    std::string seen;
    int canceled;
  };
  std::vector<Row> rows = {
      {kQVR_ErrUSBInterfaceNotOpened, held, "alert 124", 1},
      {kQVR_ErrUSBInterfaceNotOpened, kQVR_IOKitStatusLead "-536870212", "alert 173", 1},
      {kQVR_Success, "", "", 0},
  };
  for (const auto& send : kSendFailures)
    if (send.code != kQVR_NoAnswer) rows.push_back({send.code, "", "alert " + std::to_string(send.alert), 1});
  rows.push_back({kQVR_NoAnswer, "", "", 0});
  for (const Row& row : rows) {
    const std::string label = std::to_string(row.code) + " " + row.status;
    korvfake::reset();
    korvhost::clearUiEvents();
    g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
    const CFStringRef status = CFStringCreateWithCString(nullptr, row.status.c_str(), kCFStringEncodingASCII);
    g->QVR_Answer.QVR_statusMessage = status;
    korvfake::answer(kQVR_ServiceTakeLink, row.code);
    ask(kQVR_ServiceTakeLink);
    EXPECT_EQ(seen(plugin()), row.seen) << label;
    EXPECT_EQ(g->KVLQ_10.KVLR10_gStuff.CANCELED, row.canceled) << label;
    EXPECT_EQ(join(korvfake::calls()), "19") << label;
    g->QVR_Answer.QVR_statusMessage = nullptr;
    CFRelease(status);
  }
}

// A USB request whose interface another program keeps holding ends, after
// its recoveries, in the one alert that names the holder: not the texts of
// a stopped send after it.
TEST_F(DeviceLink, ARecoveryThatFindsThePlotterHeldSaysOnlyThat) {
  const std::string held = kQVR_IOKitStatusLead + std::to_string(kQVR_IOKitExclusiveAccess);
  const CFStringRef status = CFStringCreateWithCString(nullptr, held.c_str(), kCFStringEncodingASCII);
  for (const int service :
       {kQVR_ServiceUSBWrite, kQVR_ServiceUSBHardClip, kQVR_ServiceNoWork, kQVR_ServiceSendJob}) {
    korvfake::reset();
    korvhost::clearUiEvents();
    g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
    QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
    g->QVR_Answer.QVR_statusMessage = status;
    for (const int asked : {kQVR_ServiceUSBWrite, kQVR_ServiceUSBHardClip, kQVR_ServiceNoWork, kQVR_ServiceSendJob})
      korvfake::answerAlways(asked, kQVR_ErrUSBInterfaceNotOpened);
    korvfake::answerAlways(kQVR_ServiceUSBSetup, kQVR_Success);
    ask(service);
    EXPECT_EQ(seen(plugin()), "alert 124, beep") << "service " << service;
    EXPECT_EQ(g->KVLQ_10.KVLR10_gStuff.CANCELED, 1) << "service " << service;
  }
  g->QVR_Answer.QVR_statusMessage = nullptr;
  CFRelease(status);
}

TEST_F(DeviceLink, TheHeaderCarriesTheSettingsAndTheMethodIsOneOfFour) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulMutoh;
  g->KVL_DeviceID = 20411;
  g->KVL_DeviceSubGroupID = 142;
  const int methods[][2] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {-1, 2}};
  for (const auto& m : methods) {
    QVR_SER.SER_OSX_OUTPUT_METHOD = m[0];
    QVR_SER.QVR_USBPORT = 0;
    g->QVR_Answer.QVR_queryVariant = 9;
    ask(kQVR_ServiceNoWork);
    EXPECT_EQ(g->QVR_Answer.QVR_OutputMethode, m[1]) << "method " << m[0];
    EXPECT_EQ(g->QVR_Answer.QVR_portNumber, 1);
    EXPECT_EQ(QVR_SER.QVR_USBPORT, 1);
    EXPECT_EQ(g->QVR_Answer.QVR_emulationID, kQVR_EmulMutoh);
    EXPECT_EQ(g->QVR_Answer.QVR_plotterID, 20411);
    EXPECT_EQ(g->QVR_Answer.QVR_subGroupID, 142);
    EXPECT_EQ(g->QVR_Answer.QVR_queryVariant, 0);
  }
}

TEST_F(DeviceLink, ServiceZeroDoesNothingAndUnknownServicesShowAlert146) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulMutoh;
  ask(0);
  EXPECT_EQ(g->QVR_Answer.QVR_emulationID, 0);
  EXPECT_EQ(seen(plugin()), "");
  for (int service : {13, 15, 16, 20, -1}) {
    korvhost::clearUiEvents();
    g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
    ask(service);
    EXPECT_EQ(seen(plugin()), "alert 146") << service;
    EXPECT_EQ(g->KVLQ_10.KVLR10_gStuff.CANCELED, 0) << service;
  }
  EXPECT_TRUE(korvfake::calls().empty());
}

TEST_F(DeviceLink, ServiceOneResetsThePortTextsAndFindsTheBundle) {
  QVR_SER.QVR_USBPORT = 4;
  g->QVR_Answer.QVR_portNames[3] = nullptr;
  g->QVR_Answer.QVR_USBDevices[2].idVendor = 2463;
  ask(kQVR_ServiceFindBundle);
  EXPECT_EQ(g->QVR_Answer.QVR_errorID, kQVR_Success);
  EXPECT_EQ(g->QVR_Answer.QVR_portNumber, 1);  // sent as 0: the folder was looked for again
  EXPECT_NE(CFURLRef(g->QVR_Answer.QVR_bundleFolderURL), nullptr);
  EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[2].idVendor, 0);
  for (int k = 0; k < kQVR_PortSlots; ++k) {
    EXPECT_EQ(text(g->QVR_Answer.QVR_portNames[k]), "");
    EXPECT_EQ(text(g->QVR_Answer.QVR_portOutPaths[k]), "");
    EXPECT_EQ(text(g->QVR_Answer.QVR_portInPaths[k]), "");
  }
  EXPECT_EQ(text(g->QVR_Answer.QVR_statusMessage), "");
  EXPECT_EQ(std::memcmp(&gQVR_Answer, &g->QVR_Answer, sizeof gQVR_Answer), 0);
}

TEST_F(DeviceLink, ServiceOneAnswersNoEntryWhenTheBundleIsMissing) {
  std::filesystem::remove_all(folders.userFolder + "/KorvelixCS3Foundation.bundle");
  ask(kQVR_ServiceFindBundle);
  EXPECT_EQ(g->QVR_Answer.QVR_errorID, kQVR_ErrNoEntry);

  // Without a bundle no service reports success.
  g->QVR_Answer.QVR_portNumber = 1;
  for (int service : {9, 11, 14}) {
    g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
    QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
    ask(service);
    EXPECT_EQ(g->QVR_Answer.QVR_errorID, kQVR_ErrNoEntry) << service;
    EXPECT_EQ(g->KVLQ_10.KVLR10_gStuff.CANCELED, 1) << service;
  }
}

TEST_F(DeviceLink, ServiceTwoNamesTheListedDevice) {
  // GCC, GBC and Roland devices are named after the series' own product.
  struct Case {
    int subGroup;
    int vendor, product;
    const char* name;
    const char* seen;
  } cases[] = {
      {0,   2893, 4373, "Graphtec CraftRobo Pro CE5000-40 CRP ", ""},
      {0,   2893, 4354, "Graphtec LC 5200 device", ""},
      {0,   2893, 9999, "Graphtec unknown cutter device", "alert 91"},
      {0,   3120, 6002, "Mutoh Ultima USB device", "alert 127"},
      {0,   2463, 256, "Summa Inc. USB device", ""},
      {0,   1234, 1, "Summa Inc. USB device", "beep"},
      {29,  3851, 77, "GBC Lynx 0x0003 USB", ""},
      {50,  3851, 77, "GCC JaguarII USB", ""},
      {125, 2933, 77, "Roland Camm-1 GX 24", ""},
      {0,   2933, 77, "Roland Camm-1 CX xxx", "alert 92"},
  };
  for (const Case& c : cases) {
    g->KVL_DeviceSubGroupID = c.subGroup;
    korvfake::reset();
    korvhost::clearUiEvents();
    g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
    korvfake::listDevice(c.vendor, c.product);
    ask(kQVR_ServiceUSBList);
    EXPECT_EQ(text(g->QVR_Answer.QVR_portNames[0]), c.name) << c.vendor << "/" << c.product;
    EXPECT_EQ(seen(plugin()), c.seen) << c.vendor << "/" << c.product;
    EXPECT_EQ(g->QVR_Answer.QVR_errorID, kQVR_Success);
    EXPECT_EQ(g->KVLQ_10.KVLR10_gStuff.CANCELED, 0);
  }

  korvfake::reset();
  korvfake::answer(kQVR_ServiceUSBList, 0);
  ask(kQVR_ServiceUSBList);
  EXPECT_EQ(text(g->QVR_Answer.QVR_portNames[0]), "No device");
  EXPECT_EQ(g->QVR_G_alertID, kQVR_ErrNoUSBDevice);
}

TEST_F(DeviceLink, ServiceElevenChoosesThePipesOfTheSeries) {
  struct Case {
    int subGroup, method;
    int pipeOut, pipeIn;
    bool sent;
    int slot0Vendor;  // the vendor the request asks for; 0: left as it was
  } cases[] = {
      {50, 1, 2, 129, true, 3851}, {52, 1, 1, 2, true, 0},   {29, 1, 1, 129, true, 3851}, {116, 1, 2, 1, true, 3120},
      {125, 1, 2, 129, true, 0},   {150, 1, 2, 1, true, 0},  {50, 2, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    korvfake::reset();
    g->KVL_DeviceSubGroupID = c.subGroup;
    g->KVL_DeviceID = 20123;
    QVR_PLT.KVL_PlEmul = kQVR_EmulGPGL;
    QVR_SER.SER_OSX_OUTPUT_METHOD = c.method;
    g->QVR_Answer.QVR_Ticket.QVR_jobValues.QVR_usbPipeOut = 0;
    g->QVR_Answer.QVR_Ticket.QVR_jobValues.QVR_usbPipeIn = 0;
    g->QVR_Answer.QVR_USBDevices[0].idVendor = 1;
    ask(kQVR_ServiceUSBHardClip);
    EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].idVendor, c.slot0Vendor ? c.slot0Vendor : 1) << c.subGroup;
    const auto& ticket = g->QVR_Answer.QVR_Ticket;
    EXPECT_EQ(ticket.QVR_jobValues.QVR_usbPipeOut, c.pipeOut) << c.subGroup;
    EXPECT_EQ(ticket.QVR_jobValues.QVR_usbPipeIn, c.pipeIn) << c.subGroup;
    EXPECT_EQ(ticket.QVR_ticketEmulationID, kQVR_EmulGPGL);
    EXPECT_EQ(ticket.QVR_ticketDeviceID, 20123);
    EXPECT_EQ(g->QVR_Answer.QVR_errorID, kQVR_Success);
    EXPECT_EQ(korvfake::calls().size(), c.sent ? 1u : 0u) << c.subGroup;
  }
}

TEST_F(DeviceLink, WrappersThatSendNothing) {
  // 9 and 11 while the run is cancelled, 10 while nothing is open, 18 never.
  g->KVLQ_10.KVLR10_gStuff.CANCELED = 1;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
  ask(kQVR_ServiceUSBWrite);
  EXPECT_EQ(g->QVR_Answer.QVR_errorID, kQVR_Success);
  ask(kQVR_ServiceUSBHardClip);
  g->KVLQ_10.KVLR10_gStuff.CANCELED = 0;
  QVR_SER.QVR_USBPORT = 3;
  g->QVR_Answer.QVR_portNumber = 0;
  ask(kQVR_ServiceUSBClose);
  EXPECT_EQ(QVR_SER.QVR_USBPORT, 3);
  static QVR_KorvelixStruct before;
  g->QVR_Answer.QVR_portNumber = 3;  // the header as the dispatcher fills it
  g->QVR_Answer.QVR_OutputMethode = 1;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceNothing;
  before = g->QVR_Answer;
  ask(kQVR_ServiceNothing);
  EXPECT_EQ(std::memcmp(&before, &g->QVR_Answer, sizeof before), 0);
  EXPECT_EQ(seen(plugin()), "text");
  EXPECT_TRUE(korvfake::calls().empty());

  g->QVR_Answer.QVR_USB_InterfaceisOpen = 1;
  ask(kQVR_ServiceUSBClose);
  EXPECT_EQ(join(korvfake::calls()), "10");
}

TEST_F(DeviceLink, ServiceSeventeenReadsThePortTextsBounded) {
  std::string longName(300, 'a');
  // The bundle answers with the record as it was sent: these come back.
  g->QVR_Answer.QVR_portNames[0] = CFStringCreateWithCString(nullptr, longName.c_str(), kCFStringEncodingASCII);
  g->QVR_Answer.QVR_portOutPaths[0] = nullptr;
  g->QVR_Answer.QVR_portInPaths[0] = CFStringCreateWithCString(nullptr, "/dev/cu.\xc3\xa9t\xc3\xa9", kCFStringEncodingUTF8);
  std::memset(QVR_SER.KVL_SOX_BsdPortOut, 'x', sizeof QVR_SER.KVL_SOX_BsdPortOut);
  ask(kQVR_ServiceSendJob);
  EXPECT_EQ(std::string(QVR_SER.KVL_SOX_bsdName), longName.substr(0, 255));
  EXPECT_EQ(std::string(QVR_SER.KVL_SOX_BsdPortOut), "");
  EXPECT_EQ(std::string(QVR_SER.KVL_SOX_BsdPortIn), "/dev/cu.?t?");
  CFRelease(CFStringRef(g->QVR_Answer.QVR_portNames[0]));
  CFRelease(CFStringRef(g->QVR_Answer.QVR_portInPaths[0]));
}

}  // namespace
