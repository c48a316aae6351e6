// A plotter that another program holds, on the dialogs' road: the user
// sends a job of four panels that pauses before each one, through the
// output dialog and the port dialog, as korvelix-host plays a script. The
// job takes the plotter before it asks the user to load the media, so a
// job that cannot have it asks nothing: one alert names the cause, the
// plotter receives nothing, no plot file is kept, and the script ends as a
// job not done, saying why. Once the plotter is free the job asks once a
// panel, and the plotter receives each panel after its dialect's start
// strings, as when the job took the plotter with its first panel.
// A row for each output method of the port dialog that sends to a
// plotter. Built twice: the USB row runs under umockdev's preload
// (KORV_UNDER_UMOCKDEV), which hides the serial row's pseudo-terminal from
// the bundle; the device bundle runs on its fast clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/engine/QVRdispatch.h"
#include "tests/e2e/DeviceJobFixture.h"
#include "tests/e2e/HostScript.h"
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

  // The four panels of a job that pauses before each one sent to the first
  // port of `method` from the output dialog; every question and message is
  // answered OK.
  Sent send(int method) {
    Sent sent;
    KorvHostScript s;
    s.drawing = drawing;
    s.lines = {"click palette 110", "click output 4", "choose port 4 " + std::to_string(method),
               "choose port 6 1", "click port 1", "click output 1"};
    for (int k = 0; k < 5; ++k) s.lines.push_back("if message: click message 1");
    s.setUp = [&] {
      std::vector<std::string> settings = kTiles;
      settings.push_back("KVL_OUT_PAUSECBX=1");
      std::string error;
      for (const std::string& setting : settings) EXPECT_TRUE(applyPlotJobSetting(setting, &error)) << error;
      korvhost::setModalWatcher([&](ADMDialogRef d) { sent.questions += isPanelQuestion(d) ? 1 : 0; });
    };
    s.after = [&] {
      korvhost::setModalWatcher(nullptr);
      const std::string message = std::string(kQVR_MessageDialogName) + ": ";
      const std::string cancel = " | " + std::to_string(kQVR_MessageCancelItem) + "=";
      for (const korvhost::UiEvent& e : korvhost::uiEvents()) {
        const bool alert = e.kind == korvhost::UiEvent::Alert || e.kind == korvhost::UiEvent::ErrorAlert;
        const bool shown = e.kind == korvhost::UiEvent::Dialog && e.text.rfind(message, 0) == 0 &&
                           e.text.find(cancel) == std::string::npos;
        if (alert || shown) sent.told.push_back(e.text);
      }
      sent.files = QVR_lastJobFiles();
    };
    sent.exit = korvPlayHostScript(s, &sent.message);
    return sent;
  }

  void noQuestionBeforeAJobThatCannotHaveItsPlotter(int method, const Plotter& plotter);
};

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

TEST_F(HeldPlotter, NoQuestionBeforeAJobThatCannotHaveItsPlotter) {
  const std::vector<int> methods = offeredDeviceMethods();
  ASSERT_FALSE(methods.empty());
  for (const int method : methods) {
    SCOPED_TRACE("method " + std::to_string(method));
    EXPECT_TRUE(method == kQVR_OutputUSB || method == kQVR_OutputSerial)
        << "a method that no build of this test emulates a plotter for";
    if (method != kEmulatedMethod) continue;  // the other build's row
#if KORV_UNDER_UMOCKDEV
    KorvUsbTestbed testbed;
    std::string why;
    ASSERT_TRUE(testbed.ready(&why)) << why;
    const KorvUsbPlotterSpec spec = korvStartupModelPlotter(1);
    KorvUsbPlotter& usb = testbed.add(spec);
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
    noQuestionBeforeAJobThatCannotHaveItsPlotter(method, plotter);
#else
    plottersim::Simulator sim{plottersim::Options{}};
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
    noQuestionBeforeAJobThatCannotHaveItsPlotter(method, plotter);
    if (holder >= 0) close(holder);
    sim.stop();
#endif
  }
}

}  // namespace
