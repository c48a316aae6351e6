// A plot job sent over USB: the headless runner's device road (--send,
// --port usb or usb:LOCATION, --hard-clip) with the device bundle (on its
// fast clock) loaded by the plug-in, the real libusb, and plotters emulated
// with umockdev. What the plotter's OUT endpoint takes must be the plot
// files, byte for byte, in the order they are sent; a plotter that fails
// ends the job with the message, never as done.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/DeviceJobFixture.h"
#include "tests/support/Interrupts.h"
#include "tests/support/UsbPlotters.h"

namespace fs = std::filesystem;

namespace {

// A second program that takes the plotter as the bundle does: it opens the
// device and claims its interface. When it got the plotter it sends it
// "SECOND;" and lets go. True when it got the plotter.
bool secondSenderGotThePlotter(const KorvUsbPlotterSpec& spec) {
  KorvUsbOtherProgram other(spec);
  if (!other.claim()) return false;
  other.send("SECOND;");
  return true;
}

// A fresh HOME with the device bundle installed as the user's, and a
// testbed for the plotters.
class USBJob : public KorvDeviceJobTest {
 protected:
  USBJob() : KorvDeviceJobTest("korv-usb-e2e") {}

  KorvUsbTestbed testbed;

  void SetUp() override {
    std::string why;
    ASSERT_TRUE(testbed.ready(&why)) << why;
    KorvDeviceJobTest::SetUp();
  }

  PlotJobOptions send(std::vector<std::string> settings, const std::string& port = "usb") {
    return sendTo(port, std::move(settings));
  }
};

TEST_F(USBJob, OnePanelAndTilesArriveByteForByte) {
  const std::vector<std::string> tiles = {"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0"};
  uint8_t port = 1;
  for (bool tiled : {false, true}) {
    SCOPED_TRACE(tiled ? "tiles" : "one panel");
    KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(port++));
    const Run r = run(send(tiled ? tiles : std::vector<std::string>{}, "usb:" + std::to_string(plotter.locationID())));
    ASSERT_EQ(r.code, 0) << r.messages;
    const std::string expected = plotsSent(r, tiled);
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(plotter.receivedAtLeast(expected.size()), expected);
    EXPECT_EQ(plotter.openDescriptors(), 0);
  }
}

// A job holds the plotter's interface from its first question to its last
// panel: a second program that tries to claim it while the question before
// a panel is open, the first one included, is refused each time,
// and the plotter receives the job whole, each panel after the start
// strings of its dialect. Once the job is over, done or cancelled, the
// plotter is free again.
TEST_F(USBJob, AJobHoldsTheInterfaceFromItsFirstPanelToItsLast) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    int emulation;
    std::string start;  // what the stream sends before each panel
    bool tiled;         // the four tiles of a 2 by 2 job, else copies of one panel
    size_t panels;      // sent
    int cancelAt;       // the question the user cancels; 0: none
  };
  const std::string dmplStart = ";:ECN,EF,P0,A,U,U0,0,K,";
  const Case cases[] = {
      {"four tiles, HP-GL", kTiles, kQVR_EmulHPGL, "", true, 4, 0},
      {"four tiles, DM/PL", kTiles, kQVR_EmulDMPL, dmplStart + dmplStart, true, 4, 0},
      {"one panel sent three times", {"KVL_OUT_PANCOP=3"}, kQVR_EmulHPGL, "", false, 3, 0},
      {"three copies of one panel, cancelled at the second", {"KVL_OUT_PANCOP=3"}, kQVR_EmulHPGL, "", false, 1, 2},
      // Held from the first question on, yet sent nothing, not even the
      // start strings.
      {"one panel, DM/PL, cancelled at its question", {}, kQVR_EmulDMPL, dmplStart + dmplStart, false, 0, 1},
  };
  uint8_t port = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KorvUsbPlotterSpec spec = korvStartupModelPlotter(port++);
    KorvUsbPlotter& plotter = testbed.add(spec);
    PlotJobOptions job = sendTo("usb:" + std::to_string(plotter.locationID()), c.settings, c.emulation);
    std::vector<bool> tries;
    const Run r = runAgainstASecondSender(job, [&] { return secondSenderGotThePlotter(spec); }, &tries, c.cancelAt);
    const std::string expected = heldJobSent(r, tries, c.tiled, c.panels, c.cancelAt, c.start);
    EXPECT_EQ(plotter.openDescriptors(), 0) << "the job let go of the plotter";
    EXPECT_TRUE(secondSenderGotThePlotter(spec));
    EXPECT_EQ(plotter.receivedAtLeast(expected.size() + 7), expected + "SECOND;") << "the job whole, byte for byte";
  }
}

TEST_F(USBJob, TheLocationChoosesThePlotter) {
  KorvUsbPlotter& first = testbed.add(korvStartupModelPlotter(1));
  KorvUsbPlotter& second = testbed.add(korvStartupModelPlotter(2));
  char location[16];
  std::snprintf(location, sizeof location, "0x%08x", second.locationID());
  Run r = run(send({}, std::string("usb:") + location));
  ASSERT_EQ(r.code, 0) << r.messages;
  EXPECT_EQ(second.received(), korvReadFile(r.files.at(0)));
  EXPECT_EQ(first.received(), "");

  r = run(send({}, "usb:0x03900000"));
  EXPECT_EQ(r.code, 1) << "no USB plotter there fails the job";
  EXPECT_NE(r.messages.find("no USB plotter of this model at 0x03900000 (found at 0x03100000, 0x03200000)"),
            std::string::npos)
      << r.messages;
}

TEST_F(USBJob, TheHardClipGivesThePanelSizeAndTheTiles) {
  KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(1));
  plotter.answer("IN;OH;", "0,0,2400,2000\r");  // 60 by 50 mm at 40 units per millimetre
  PlotJobOptions job = send({"KVL_Plotteraxis=0"});
  job.readHardClip = true;
  const std::string plots = plotsTiledByTheHardClip(run(job));
  const std::string got = plotter.receivedAtLeast(6 + plots.size());
  ASSERT_EQ(got.substr(0, 6), "IN;OH;");
  EXPECT_EQ(got.size(), 6 + plots.size()) << "every panel, nothing more";
}

// The user cancels while the hard-clip answer is on its way: nothing of it
// becomes the panel, no job follows, the plotter is let go of, and plotjob
// says the job was cancelled, as over a serial line.
TEST_F(USBJob, AHardClipReadCancelledWhileTheAnswerCameTakesNothing) {
  KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(1));
  plotter.answer("IN;OH;", "0,0,2400,2000\r");
  korvhost::setCancelHook([&](long) { return plotter.received().find("IN;OH;") != std::string::npos; });
  PlotJobOptions job = send({"KVL_Plotteraxis=0"});
  job.readHardClip = true;
  const Run r = run(job);
  korvhost::setCancelHook(nullptr);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.messages.find("plotjob: the job was cancelled\n"), std::string::npos) << r.messages;
  EXPECT_EQ(r.messages.find("panel size from the plotter"), std::string::npos) << r.messages;
  EXPECT_TRUE(r.files.empty());
  EXPECT_EQ(plotter.received(), "IN;OH;");
  EXPECT_EQ(plotter.openDescriptors(), 0);
}

// A hard-clip read and the job it sizes are one action: the interface is
// held from the query to the last panel, so no other program gets the
// plotter between the answer and the first panel. A second program that
// tries to claim it at every question before a panel, the first included,
// is refused each time; the job done, the plotter is free.
TEST_F(USBJob, TheHardClipReadAndItsJobHoldTheInterfaceThroughout) {
  const KorvUsbPlotterSpec spec = korvStartupModelPlotter(1);
  KorvUsbPlotter& plotter = testbed.add(spec);
  plotter.answer("IN;OH;", "0,0,2400,2000\r");  // 60 by 50 mm
  PlotJobOptions job = send({"KVL_Plotteraxis=0", "KVL_OUT_PAUSECBX=1"});
  job.readHardClip = true;
  std::vector<bool> tries;
  korvhost::setModalWatcher([&](ADMDialogRef d) {
    if (isPanelQuestion(d)) tries.push_back(secondSenderGotThePlotter(spec));
  });
  const Run r = run(job);
  korvhost::setModalWatcher(nullptr);
  const std::string plots = plotsTiledByTheHardClip(r);
  EXPECT_EQ(tries, std::vector<bool>(r.files.size(), false)) << "refused at every question";
  EXPECT_EQ(plotter.openDescriptors(), 0) << "the job let go of the plotter";
  EXPECT_TRUE(secondSenderGotThePlotter(spec));
  EXPECT_EQ(plotter.receivedAtLeast(6 + plots.size() + 7), "IN;OH;" + plots + "SECOND;");
}

// A hard-clip answer that gives no values is told with the alert that says
// why: the plotter did not answer, its answer stopped part way, it is not
// valid, or the plotter went away after the query; the panel size stays the
// model's.
TEST_F(USBJob, AHardClipAnswerWithoutValuesIsToldWhy) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    bool gone;  // unplugged once it took the query
    const char* alert;
  };
  const char* const notValid = "The USB plotter's hard-clip answer is not valid.";
  const Case cases[] = {
      {"silence", {}, false, "The USB plotter did not answer the hard-clip query."},
      {"cut short", {"0,0,24"}, false, "The plotter's hard clip could not be read over USB."},
      {"junk inside a number", {"0,0,24?00,2000\r"}, false, notValid},
      {"garbage", {"?#*!&\r"}, false, notValid},
      {"unplugged after the query", {"0,0,2400,2000\r"}, true,
       "Writing to the USB plotter failed: it stopped taking data, stalled or went away."},
  };
  uint8_t port = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(port++));
    for (const std::string& reply : c.replies) plotter.answer("IN;OH;", reply);
    if (c.gone) plotter.vanishAfter(6);
    PlotJobOptions job = send({"KVL_Plotteraxis=0"}, "usb:" + std::to_string(plotter.locationID()));
    job.readHardClip = true;
    const Run r = run(job);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find(c.alert), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find("panel size from the plotter"), std::string::npos) << r.messages;
    EXPECT_TRUE(r.files.empty());
  }
}

// The alert names the cause; the device services' own words of it (an
// IOKit text) are for --verbose.
TEST_F(USBJob, APlotterThatFailsEndsTheJobWithTheMessage) {
  struct Case {
    const char* name;
    int stall, hold, vanish;
    const char* internal;
  };
  const Case cases[] = {
      {"stalling for good", 1, 0, 0, "the device is not working properly!"},
      {"taking nothing more", 0, 40, 0, "I/O Timeout"},
      {"unplugged in the middle of the job", 0, 0, 40, "no such device"},
  };
  const char* const alert =
      "plotjob: alert: Writing to the USB plotter failed: it stopped taking data, stalled or went away.\n";
  uint8_t port = 1;
  for (const Case& c : cases) {
    KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(port++));
    if (c.stall) plotter.stallOut(c.stall, 1000);
    if (c.hold) plotter.holdAfter(c.hold, false);
    if (c.vanish) plotter.vanishAfter(c.vanish);
    const Run r = run(send({}, "usb:" + std::to_string(plotter.locationID())));
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_NE(r.messages.find(alert), std::string::npos) << c.name << ": " << r.messages;
    EXPECT_EQ(r.messages.find(c.internal), std::string::npos) << c.name << ": " << r.messages;
  }
}

// Every way a send over USB fails is told, and the panels reported as
// sent are the panels the plotter received whole. A panel the plotter
// stopped taking, stalled on or went away under was on its way: part of it
// may have reached the plotter, so it is told so and its file is kept, the
// first panel too.
TEST_F(USBJob, EachFaultIsToldAndThePanelsSentAreThePanelsReceived) {
  KorvUsbPlotter& good = testbed.add(korvStartupModelPlotter(15));
  learnTiles(run(send(kTiles, "usb:" + std::to_string(good.locationID()))));
  const size_t inFirst = 20;                  // a byte count inside the first panel
  const size_t inSecond = tilesSize(1) + 20;  // ... and inside the second
  const char* const firstOnItsWay =
      "None of the job's 4 panels reached the plotter whole: the first was stopped on its way, and part of it may "
      "have reached it; all 4 are kept apart";
  const char* const secondOnItsWay =
      "1 of the job's 4 panels reached the plotter, and the next was stopped on its way: part of it may have "
      "reached it; the 3 not sent are kept apart";
  struct Case {
    const char* name;
    std::function<void(KorvUsbPlotter&)> fault;
    bool nodeDenied;  // the user may not open the plotter's device node
    const char* alert;
    size_t sent;
    const char* told;  // what the job says of its panels; null: nothing
    size_t kept;       // plot files left below Documents
  };
  const Case cases[] = {
      {"the device node refused to the user", [](KorvUsbPlotter&) {}, true,
       "The USB plotter was found but could not be opened.", 0, nullptr, 0},
      {"the interface held by another program", [](KorvUsbPlotter& p) { p.refuseClaims(-1); }, false,
       "The USB plotter is in use by another program.", 0, nullptr, 0},
      {"stalling for good", [](KorvUsbPlotter& p) { p.stallOut(1, 100000); }, false,
       "Writing to the USB plotter failed", 0, firstOnItsWay, 4},
      {"taking nothing more in the first panel", [&](KorvUsbPlotter& p) { p.holdAfter(inFirst, false); }, false,
       "Writing to the USB plotter failed", 0, firstOnItsWay, 4},
      {"unplugged in the first panel", [&](KorvUsbPlotter& p) { p.vanishAfter(inFirst); }, false,
       "Writing to the USB plotter failed", 0, firstOnItsWay, 4},
      {"taking nothing more in the second panel", [&](KorvUsbPlotter& p) { p.holdAfter(inSecond, false); }, false,
       "Writing to the USB plotter failed", 1, secondOnItsWay, 4},
      {"unplugged in the second panel", [&](KorvUsbPlotter& p) { p.vanishAfter(inSecond); }, false,
       "Writing to the USB plotter failed", 1, secondOnItsWay, 4},
  };
  uint8_t port = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home / "Documents");
    KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(port++));
    c.fault(plotter);
    const PlotJobOptions job = send(kTiles, "usb:" + std::to_string(plotter.locationID()));
    if (c.nodeDenied) testbed.denyAccess(plotter);
    Run r;
    {
      KorvWithoutFileRights asAUser;
      r = run(job);
    }
    expectFailure(r, plotter.received(), c.alert, c.sent);
    if (c.told) {
      EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;
    }
    size_t kept = 0;
    for (const fs::path& f : korvFilesBelow(home / "Documents")) kept += f.extension() == ".TXT" ? 1 : 0;
    EXPECT_EQ(kept, c.kept) << r.messages;
    // The USB list holds seven plotters: each case's goes with it.
    testbed.unplug(plotter);
  }
}

// A plotter unplugged while the job holds it, at the question before a
// panel, took nothing of that panel: the job says the plotter is gone and
// counts the panels before it as sent, the others as not sent, none as
// stopped on its way.
TEST_F(USBJob, APlotterUnpluggedBeforeAPanelTookNothingOfIt) {
  KorvUsbPlotter& good = testbed.add(korvStartupModelPlotter(15));
  learnTiles(run(send(kTiles, "usb:" + std::to_string(good.locationID()))));
  struct Case {
    int question;  // the question before the panel, from 1, at which it is unplugged
    const char* told;
    size_t kept;   // plot files left below Documents
  };
  const Case cases[] = {
      {1, "None of the job's 4 panels reached the plotter.", 0},
      {2, "1 of the job's 4 panels reached the plotter; the 3 not sent are kept apart", 4},
  };
  uint8_t port = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    fs::remove_all(home / "Documents");
    KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(port++));
    PlotJobOptions job = send(kTiles, "usb:" + std::to_string(plotter.locationID()));
    job.settings.push_back("KVL_OUT_PAUSECBX=1");
    int questions = 0;
    korvhost::setModalWatcher([&](ADMDialogRef d) {
      if (isPanelQuestion(d) && ++questions == c.question) testbed.unplug(plotter);
    });
    const Run r = run(job);
    korvhost::setModalWatcher(nullptr);
    expectFailure(r, plotter.received(), "The USB plotter could not be found again", c.question - 1);
    EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find("on its way"), std::string::npos) << r.messages;
    size_t kept = 0;
    for (const fs::path& f : korvFilesBelow(home / "Documents")) kept += f.extension() == ".TXT" ? 1 : 0;
    EXPECT_EQ(kept, c.kept) << r.messages;
  }
}

// The signal table's USB rows, pressed as the second panel is about to go
// (at the bundle's pause before its start strings). SIGINT cancels the job:
// that panel, on its way, is sent whole, and the job ends there. A second
// one stops the device services at once: the panel is reported as stopped
// on its way. Either way the job ends through its own exit: the interface
// let go of and the system's printer driver given back, every plot file not
// sent kept apart, nothing left in processing; the next job of the drawing
// counts as sent only its own panels.
TEST_F(USBJob, ASignalCancelsTheJobWhichLetsGoOfThePlotter) {
  KorvUsbPlotter& good = testbed.add(korvStartupModelPlotter(14));
  learnTiles(run(send(kTiles, "usb:" + std::to_string(good.locationID()))));
  struct Case {
    int signals;
    const char* told;
    size_t sent, apart;
  };
  const Case cases[] = {
      {1, "2 of the job's 4 panels reached the plotter; the 2 not sent are kept apart in the folder QVR_Not_Sent",
       2, 2},
      {2,
       "1 of the job's 4 panels reached the plotter, and the next was stopped on its way: part of it may have "
       "reached it; the 3 not sent are kept apart in the folder QVR_Not_Sent",
       1, 3},
  };
  uint8_t port = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.signals) + " signal(s)");
    fs::remove_all(home / "Documents");
    KorvUsbPlotterSpec spec = korvStartupModelPlotter(port++);
    spec.driver = "usblp";
    KorvUsbPlotter& plotter = testbed.add(spec);
    const PlotJobOptions job = send(kTiles, "usb:" + std::to_string(plotter.locationID()));
    Run r;
    {
      KorvInterrupts interrupts;
      int pressed = 0;
      korvOnLoadedBundleWait(bundleExecutable().c_str(), [&] {
        for (; pressed < c.signals && plotter.received().size() >= tilesSize(1); ++pressed)
          KorvInterrupts::interrupt();
      });
      r = run(job);
      korvOnLoadedBundleWait(bundleExecutable().c_str(), nullptr);
      EXPECT_EQ(pressed, c.signals);
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;
    EXPECT_EQ(r.files.size(), c.sent) << r.messages;
    EXPECT_EQ(plotter.receivedAtLeast(tilesSize(c.sent)).size(), tilesSize(c.sent)) << "the panels sent, whole";
    EXPECT_TRUE(plotter.driverBound()) << "the system's driver given back";
    EXPECT_EQ(plotter.openDescriptors(), 0);
    auto plotFiles = [&](std::vector<fs::path>* sent, std::vector<fs::path>* apart) {
      for (const fs::path& f : korvFilesBelow(home / "Documents")) {
        EXPECT_EQ(f.string().find("_Hot"), std::string::npos) << f;
        if (f.extension() == ".TXT") (f.parent_path().filename() == "QVR_Not_Sent" ? apart : sent)->push_back(f);
      }
    };
    std::vector<fs::path> sent, apart;
    plotFiles(&sent, &apart);
    EXPECT_EQ(sent.size(), c.sent);
    EXPECT_EQ(apart.size(), c.apart);

    const Run next = run(job);
    ASSERT_EQ(next.code, 0) << next.messages;
    sent.clear();
    apart.clear();
    plotFiles(&sent, &apart);
    EXPECT_EQ(apart.size(), c.apart) << "the first job's";
    std::vector<std::string> archived;
    for (const fs::path& f : sent) archived.push_back(f.string());
    std::vector<std::string> listed = next.files;
    listed.insert(listed.end(), r.files.begin(), r.files.end());
    std::sort(archived.begin(), archived.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(archived, listed) << "as sent, each job's own panels";
    testbed.unplug(plotter);
  }
}

// A USB plotter whose interface another program holds: the job and the
// hard-clip read are refused, and the user is told who holds the plotter in
// that alert alone.
TEST_F(USBJob, APlotterHeldByAnotherProgramIsNamedSo) {
  uint8_t port = 1;
  for (bool hardClip : {false, true}) {
    SCOPED_TRACE(hardClip ? "the hard-clip read" : "the job");
    const KorvUsbPlotterSpec spec = korvStartupModelPlotter(port++);
    KorvUsbPlotter& plotter = testbed.add(spec);
    Run r;
    {
      KorvUsbOtherProgram other(spec);  // it holds the plotter's interface meanwhile
      ASSERT_TRUE(other.claim());
      PlotJobOptions job = send(kTiles, "usb:" + std::to_string(plotter.locationID()));
      job.readHardClip = hardClip;
      r = run(job);
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.files.empty());
    EXPECT_EQ(plotter.received(), "");
    EXPECT_EQ(r.messages, "plotjob: alert: The USB plotter is in use by another program.\n");
  }
}

TEST_F(USBJob, NoPlotterOfTheModelIsNamed) {
  KorvUsbPlotterSpec other = korvStartupModelPlotter(1);
  other.product = 257;
  KorvUsbPlotter& plotter = testbed.add(other);
  const Run r = run(send({}, "usb"));
  EXPECT_EQ(r.code, 1) << "a job that fails, as when OK finds no plotter";
  EXPECT_NE(r.messages.find("no USB plotter of this model is connected"), std::string::npos) << r.messages;
  EXPECT_EQ(plotter.received(), "");
}

// The commands as a user runs them: plotjob sends the sample drawing to the
// first USB plotter of the model.
TEST_F(USBJob, TheCommandDeliversTheSampleDrawing) {
  KorvUsbPlotter& plotter = testbed.add(korvStartupModelPlotter(1));
  const std::string outFile = (tmp / "plotjob.out").string();
  const std::string command = std::string(KORV_BUILD_DIR "/plotjob ") + KORV_SOURCE_DIR +
                              "/examples/sample.svg --emulation 17001 --send --port usb > " + outFile + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << korvReadFile(outFile);
  std::string plot;
  for (const std::string& l : korvLines(korvReadFile(outFile)))
    if (l.size() > 4 && l.compare(l.size() - 4, 4, ".TXT") == 0) plot += korvReadFile(l);
  EXPECT_GT(plot.size(), 100u);
  EXPECT_EQ(plotter.receivedAtLeast(plot.size()), plot);
}

}  // namespace
