// A plotter that another program holds, on the dialogs' road: the user
// sends a job of four panels that pauses before each one, through the
// output dialog and the port dialog, as korvelix-host plays a script. The
// job takes the plotter before it asks the user to load the media, so a
// job that cannot have it asks nothing: one alert names the cause, the
// plotter receives nothing, no plot file is kept, and the script ends as a
// job not done, saying why. Once the plotter is free the job asks once a
// panel, and the plotter receives each panel after its dialect's start
// strings, as when the job took the plotter with its first panel. The
// palette's hard-clip read likewise asks nothing of a plotter it cannot
// have; and whatever stops a job, each alert says its cause once, in words.
// A row for each output method of the port dialog that sends to a
// plotter. Built twice: the USB row runs under umockdev's preload
// (KORV_UNDER_UMOCKDEV), which hides the serial row's pseudo-terminal from
// the bundle; the device bundle runs on its fast clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/engine/QVRdispatch.h"
#include "tests/e2e/DeviceJobFixture.h"
#include "tests/e2e/HostScript.h"
#include "tests/support/Regex.h"
#include "tests/support/UsbPlotters.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace {

#if KORV_UNDER_UMOCKDEV
constexpr int kEmulatedMethod = kQVR_OutputUSB;
#else
constexpr int kEmulatedMethod = kQVR_OutputSerial;
#endif

// A plotter of the start-up model at the first port the port dialog lists
// for its method, and another program that can hold it.
struct Plotter {
  std::function<std::string()> received;
  std::function<void(bool)> holdByAnotherProgram;  // false: let go
  const char* inUse;  // the alert of a job that finds it held
  std::string start;  // what the stream sends before each panel
};

// What a script that sends the job left.
struct Sent {
  int exit = -1;
  std::string message;            // why the script ended as it did
  int questions = 0;              // questions before a panel
  std::vector<std::string> told;  // alerts and messages with OK alone, as logged
  std::vector<QVR_JobFile> files;
};

// What the palette's read button left.
struct Read {
  int questions = 0;              // "Read the hard clip from the plotter?"
  std::vector<std::string> told;  // alerts and messages with OK alone
  double panelWidth = 0;          // points
};

class HeldPlotter : public KorvDeviceJobTest {
 protected:
  HeldPlotter() : KorvDeviceJobTest("korv-held") {}

  // The methods the port dialog offers that send to a plotter: its method
  // popup's enabled entries, the file method aside.
  std::vector<int> offeredDeviceMethods() {
    std::vector<int> methods;
    KorvHostScript s;
    s.drawing = drawing;
    s.lines = {"click palette 112", "click port 2"};
    s.setUp = [&] {
      korvhost::setDialogClosingHook([&](ADMDialogRef d) {
        if (d->name != "QVR Port Dialog") return;
        for (const auto& e : korvhost::findItem(d, kQVR_PRT_MethodPopup)->list.entries)
          if (e->enabled && e->id != kQVR_OutputFile) methods.push_back(e->id);
      });
    };
    std::string message;
    EXPECT_EQ(korvPlayHostScript(s, &message), korvhost::kScriptDone) << message;
    korvhost::setDialogClosingHook(nullptr);
    return methods;
  }

  // The alerts and messages with OK alone the script showed, as logged.
  static std::vector<std::string> told() {
    std::vector<std::string> told;
    const std::string message = std::string(kQVR_MessageDialogName) + ": ";
    const std::string cancel = " | " + std::to_string(kQVR_MessageCancelItem) + "=";
    for (const korvhost::UiEvent& e : korvhost::uiEvents()) {
      const bool alert = e.kind == korvhost::UiEvent::Alert || e.kind == korvhost::UiEvent::ErrorAlert;
      const bool shown = e.kind == korvhost::UiEvent::Dialog && e.text.rfind(message, 0) == 0 &&
                         e.text.find(cancel) == std::string::npos;
      if (alert || shown) told.push_back(e.text);
    }
    return told;
  }

  // The palette's read button pressed with the first port of `method`
  // chosen, the question answered OK.
  Read readHardClip(int method) {
    Read read;
    KorvHostScript s;
    s.drawing = drawing;
    s.lines = {"click palette 112",   "choose port 4 " + std::to_string(method), "choose port 6 1", "click port 1",
               "click palette 81", "click palette 90", "if message: click message 1"};
    s.setUp = [&] {
      std::string error;
      EXPECT_TRUE(applyPlotJobSetting("KVL_PlEmul=17001", &error)) << error;  // HP-GL's query
      korvhost::setModalWatcher([&](ADMDialogRef d) { read.questions += d->name == "QVR ReadHardClip Dialog"; });
    };
    s.after = [&] {
      korvhost::setModalWatcher(nullptr);
      read.told = told();
      read.panelWidth = QVR_PLT.KVL_PlXPAN;
    };
    std::string message;
    EXPECT_EQ(korvPlayHostScript(s, &message), korvhost::kScriptDone) << message;
    return read;
  }

  // The four panels of a job sent to the first port of `method` from the
  // output dialog, by default one that pauses before each panel; every
  // question and message is answered OK, unless `cancel`: then the first
  // question is answered Cancel.
  Sent send(int method, std::vector<std::string> settings = {"KVL_OUT_PAUSECBX=1"}, bool cancel = false) {
    Sent sent;
    KorvHostScript s;
    s.drawing = drawing;
    s.lines = {"click palette 110", "click output 4", "choose port 4 " + std::to_string(method),
               "choose port 6 1", "click port 1", "click output 1"};
    for (int k = 0; k < 5; ++k) s.lines.push_back("if message: click message 1");
    s.setUp = [&, settings] {
      std::vector<std::string> all = kTiles;
      all.insert(all.end(), settings.begin(), settings.end());
      std::string error;
      for (const std::string& setting : all) EXPECT_TRUE(applyPlotJobSetting(setting, &error)) << error;
      korvhost::setModalWatcher([&, cancel](ADMDialogRef d) {
        if (!isPanelQuestion(d)) return;
        if (cancel && sent.questions == 0) korvhost::clickItem(d, kQVR_SendAnswerCancel);
        ++sent.questions;
      });
    };
    s.after = [&] {
      korvhost::setModalWatcher(nullptr);
      sent.told = told();
      sent.files = QVR_lastJobFiles();
    };
    sent.exit = korvPlayHostScript(s, &sent.message);
    return sent;
  }

  void noQuestionBeforeAJobThatCannotHaveItsPlotter(int method, const Plotter& plotter);
};

// What stops a device job, as the plotter simulator or the USB emulation
// shows it. The hard-clip faults are the answer to the read that the
// output dialog's box asks for before the job.
enum Fault { kInUse, kSilent, kCut, kJunk, kGone, kGoneInRead, kCancelled };
const char* const kFaultNames[] = {"in use", "silent", "cut", "junk", "gone", "gone during the read", "cancelled"};

std::vector<std::string> faultSettings(Fault fault, bool pause) {
  // HP-GL: the query the simulator and the emulation answer.
  std::vector<std::string> settings = {"KVL_PlEmul=17001", pause ? "KVL_OUT_PAUSECBX=1" : "KVL_OUT_PAUSECBX=0"};
  if (fault == kSilent || fault == kCut || fault == kJunk || fault == kGoneInRead)
    settings.push_back("KVL_OUT_DORARDCBX=1");
  return settings;
}

// True for what a job that began to send tells last: how many of its
// panels reached the plotter.
bool isPanelsReport(const std::string& told) {
  return KorvRegex("[0-9]+ panels? reached the plotter|of the job's [0-9]+ panels").search(told);
}

// A job that stopped says why in one alert, in words, and at most tells
// besides how many panels reached the plotter; a panel the user cancelled
// at its question needs no alert.
void expectSaidOnceInWords(const Sent& sent, Fault fault) {
  EXPECT_NE(sent.exit, korvhost::kScriptDone) << sent.message;
  const KorvRegex code("\\b2[0-9]{4}\\b");
  std::set<std::string> said;
  size_t causes = 0;
  for (const std::string& told : sent.told) {
    EXPECT_TRUE(said.insert(told).second) << "said twice: " << told;
    EXPECT_EQ(told.find('\n'), std::string::npos) << told;
    EXPECT_FALSE(code.search(told)) << "a status code: " << told;
    // The folder the panels report names is one the user opens.
    const std::string words = KorvRegex("folder QVR_Not_Sent").replace(told, "");
    for (const char* internal : {"QVR_", "[", "device services answered", "canceled here"})
      EXPECT_EQ(words.find(internal), std::string::npos) << told;
    causes += isPanelsReport(told) ? 0 : 1;
  }
  EXPECT_EQ(causes, fault == kCancelled ? 0u : 1u) << ::testing::PrintToString(sent.told);
}

void HeldPlotter::noQuestionBeforeAJobThatCannotHaveItsPlotter(int method, const Plotter& plotter) {
  plotter.holdByAnotherProgram(true);
  const Sent refused = send(method);
  plotter.holdByAnotherProgram(false);
  EXPECT_EQ(refused.exit, korvhost::kScriptJobNotDone);
  EXPECT_EQ(refused.message.rfind(std::string("status 1: the job stopped: ") + plotter.inUse + " (script:", 0), 0u)
      << refused.message;
  EXPECT_EQ(refused.questions, 0) << "no question before a job that cannot start";
  ASSERT_EQ(refused.told.size(), 1u) << ::testing::PrintToString(refused.told);
  EXPECT_NE(refused.told[0].find(plotter.inUse), std::string::npos) << refused.told[0];
  EXPECT_EQ(plotter.received(), "");
  EXPECT_TRUE(refused.files.empty()) << "nothing was sent: the job took its files back";

  const Sent asked = send(method);
  EXPECT_EQ(asked.exit, korvhost::kScriptDone) << asked.message;
  EXPECT_EQ(asked.questions, 4) << "once a panel";
  EXPECT_TRUE(asked.told.empty()) << ::testing::PrintToString(asked.told);
  ASSERT_EQ(asked.files.size(), 4u);
  std::string expected;
  for (const QVR_JobFile& f : asked.files) {
    EXPECT_TRUE(f.sent) << f.path;
    expected += plotter.start + korvReadFile(f.path);
  }
  EXPECT_EQ(plotter.received(), expected) << "each panel after its start strings, sent once";
}

// Runs `body` with a plotter of the start-up model at the first port the
// port dialog lists for this build's method: the plotter simulator with
// `options` (serial), or an emulated plotter that `setUp` prepares (USB).
void withPlotter(const plottersim::Options& options, const std::function<void(KorvUsbPlotter&)>& setUp,
                 const std::function<void(const Plotter&)>& body) {
#if KORV_UNDER_UMOCKDEV
  (void)options;
  KorvUsbTestbed testbed;
  std::string why;
  ASSERT_TRUE(testbed.ready(&why)) << why;
  const KorvUsbPlotterSpec spec = korvStartupModelPlotter(1);
  KorvUsbPlotter& usb = testbed.add(spec);
  if (setUp) setUp(usb);
  std::unique_ptr<KorvUsbOtherProgram> other;
  const Plotter plotter = {[&] { return usb.received(); },
                           [&](bool hold) {
                             other.reset();
                             if (!hold) return;
                             other = std::make_unique<KorvUsbOtherProgram>(spec);
                             ASSERT_TRUE(other->claim());
                           },
                           "The USB plotter is in use by another program.",
                           ";:ECN,EF,P0,A,U,U0,0,K,;:ECN,EF,P0,A,U,U0,0,K,"};
  body(plotter);
#else
  (void)setUp;
  plottersim::Simulator sim{options};
  std::string why;
  ASSERT_TRUE(sim.open(&why)) << why;
  sim.start();
  KorvScopedEnv ports("KORVELIX_EXTRA_SERIAL_PORTS", sim.path());
  int holder = -1;
  const Plotter plotter = {[&] {
                             EXPECT_TRUE(sim.settle(30));
                             return sim.received();
                           },
                           [&](bool hold) {
                             if (holder >= 0) close(holder);
                             holder = hold ? open(sim.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
                             if (hold) {
                               ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
                             }
                           },
                           "The serial port is in use by another program.", ";:"};
  body(plotter);
  if (holder >= 0) close(holder);
  sim.stop();
#endif
}

TEST_F(HeldPlotter, NoQuestionBeforeAJobThatCannotHaveItsPlotter) {
  const std::vector<int> methods = offeredDeviceMethods();
  ASSERT_FALSE(methods.empty());
  for (const int method : methods) {
    SCOPED_TRACE("method " + std::to_string(method));
    EXPECT_TRUE(method == kQVR_OutputUSB || method == kQVR_OutputSerial)
        << "a method that no build of this test emulates a plotter for";
    if (method != kEmulatedMethod) continue;  // the other build's row
    withPlotter({}, nullptr,
                [&](const Plotter& plotter) { noQuestionBeforeAJobThatCannotHaveItsPlotter(method, plotter); });
  }
}

// The palette's read button takes the plotter before it asks whether to
// read: a plotter another program holds is named in one alert, and nothing
// is asked. A free plotter is asked once, receives the query as before,
// its area becomes the panel, and the read lets go of it.
TEST_F(HeldPlotter, TheReadButtonAsksNothingWhenThePlotterIsHeld) {
  plottersim::Options o;
  o.hardClip[2] = 2400;  // 60 by 50 mm at 40 units per millimetre
  o.hardClip[3] = 2000;
  for (const int method : offeredDeviceMethods()) {
    if (method != kEmulatedMethod) continue;  // the other build's row
    SCOPED_TRACE("method " + std::to_string(method));
    withPlotter(o, [](KorvUsbPlotter& usb) { usb.answer("IN;OH;", "0,0,2400,2000\r"); },
                [&](const Plotter& plotter) {
                  plotter.holdByAnotherProgram(true);
                  const Read refused = readHardClip(method);
                  plotter.holdByAnotherProgram(false);
                  EXPECT_EQ(refused.questions, 0) << "no question before a read that cannot start";
                  ASSERT_EQ(refused.told.size(), 1u) << ::testing::PrintToString(refused.told);
                  EXPECT_NE(refused.told[0].find(plotter.inUse), std::string::npos) << refused.told[0];
                  EXPECT_EQ(plotter.received(), "");

                  const Read read = readHardClip(method);
                  EXPECT_EQ(read.questions, 1);
                  EXPECT_TRUE(read.told.empty()) << ::testing::PrintToString(read.told);
                  EXPECT_NEAR(read.panelWidth, 60 * 72 / 25.4, 0.01) << "the plotter's area is the panel";
                  EXPECT_EQ(plotter.received(), "IN;OH;") << "the query as on a link just opened";
                  // The read let go of the plotter: another program gets it.
                  plotter.holdByAnotherProgram(true);
                  plotter.holdByAnotherProgram(false);
                });
  }
}

// Whatever stops a device job in the dialogs, paused or not, each alert
// says its cause once, in words.
TEST_F(HeldPlotter, EveryAlertOfAStoppedJobIsSaidOnceInWords) {
  const std::vector<int> methods = offeredDeviceMethods();
  ASSERT_FALSE(methods.empty());
  for (const int method : methods) {
    if (method != kEmulatedMethod) continue;  // the other build's row
    for (const bool pause : {false, true}) {
      for (const Fault fault : {kInUse, kSilent, kCut, kJunk, kGone, kGoneInRead, kCancelled}) {
        if (fault == kCancelled && !pause) continue;  // no question to cancel
        SCOPED_TRACE(std::string("method ") + std::to_string(method) + (pause ? ", paused, " : ", not paused, ") +
                     kFaultNames[fault]);
        std::ofstream(drawing) << (fault == kGone ? korvBigDrawing() : std::string(kKorvE2EDrawing));
        plottersim::Options o;
        o.silent = fault == kSilent;
        if (fault == kCut) o.clipReply = plottersim::kClipCut;
        if (fault == kJunk) o.clipReply = plottersim::kClipJunk;
        if (fault == kGone) o.vanishAfter = 40;
        if (fault == kGoneInRead) o.vanishAfter = 3;  // in the middle of the query
        const auto usbFault = [fault](KorvUsbPlotter& usb) {
          if (fault == kCut) usb.answer("IN;OH;", "0,0,24");
          if (fault == kJunk) usb.answer("IN;OH;", "0,0,24?00,2000\r");
          if (fault == kGone) usb.vanishAfter(40);
          if (fault == kGoneInRead) usb.vanishAfter(3);
        };
        withPlotter(o, usbFault, [&](const Plotter& plotter) {
          plotter.holdByAnotherProgram(fault == kInUse);
          expectSaidOnceInWords(send(method, faultSettings(fault, pause), fault == kCancelled), fault);
          plotter.holdByAnotherProgram(false);
        });
      }
    }
  }
  std::ofstream(drawing) << kKorvE2EDrawing;
}

}  // namespace
