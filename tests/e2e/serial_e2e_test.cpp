// A plot job sent over a serial line: the headless runner's device road
// (--send, --port, --hard-clip) with the device bundle (on its fast clock)
// and a plotter simulator on a pseudo-terminal. What the plotter receives
// must be the plot files, byte for byte, in the order they are sent; a
// plotter that stays silent, stops or goes away ends the job with the
// user's message, never as done.
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/QVRSerialLine.h"
#include "platform/host/prefs.h"
#include "plugin/core/QVRconstants.h"
#include "tests/e2e/DeviceJobFixture.h"
#include "tests/support/OtherUser.h"
#include "tests/support/Regex.h"
#include "tests/support/Waiting.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

std::string readFile(const fs::path& p) { return korvReadFile(p); }
std::vector<std::string> lines(const std::string& text) { return korvLines(text); }

// Another program that takes the port as the bundle does (it opens it and
// locks it; exclusive use refuses the open itself to a user who is not
// root). When it got the port it sends it "SECOND;" and lets go. True when
// it got the port.
bool secondSenderGotThePort(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool got = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (got) {
    EXPECT_EQ(write(fd, "SECOND;", 7), 7);
  }
  close(fd);
  return got;
}

// A fresh HOME with the device bundle installed as the user's, and the
// plotter simulator.
class SerialJob : public KorvDeviceJobTest {
 protected:
  SerialJob() : KorvDeviceJobTest("korv-serial-e2e") {}

  KorvScopedEnv extraPortsEnv{"KORVELIX_EXTRA_SERIAL_PORTS", nullptr};
  std::unique_ptr<plottersim::Simulator> plotter;

  void TearDown() override {
    if (plotter) plotter->stop();
    plotter.reset();
    KorvDeviceJobTest::TearDown();
  }

  // A folder holding a copy of the device bundle as built, on the real
  // clock, for the commands a test runs as a user would (XDG_DATA_HOME).
  fs::path realBundleShare() {
    const fs::path share = tmp / "real-share";
    if (fs::exists(share)) return share;
    fs::create_directories(share);
    fs::copy(KORV_BUILD_DIR "/KorvelixCS3Foundation.bundle", share / "KorvelixCS3Foundation.bundle",
             fs::copy_options::recursive);
    return share;
  }

  // A korvelix-host script: four tiles of 60 mm, sent to the port the
  // dialog lists first, each when the user is asked for it (the tile
  // section open, as a run before may have left it).
  fs::path fourTilesScript() {
    const fs::path script = tmp / "four-tiles.txt";
    std::ofstream(script) << "unless palette 84: click palette 81\ntype palette 84 60\ntype palette 87 60\n"
                             "click palette 110\n"
                             "click output 4\nchoose port 4 2\nchoose port 6 1\nclick port 1\nclick output 1\n"
                          << "if message: click message 1\nif message: click message 1\n"
                          << "if message: click message 1\nif message: click message 1\n";
    return script;
  }

  plottersim::Simulator& startPlotter(const plottersim::Options& o = {}) {
    if (plotter) plotter->stop();
    plotter = std::make_unique<plottersim::Simulator>(o);
    std::string error;
    EXPECT_TRUE(plotter->open(&error)) << error;
    plotter->start();
    return *plotter;
  }

  // Starts the plotter with `fault` made and, when `held`, another program
  // holding its port: the holder's descriptor (to close after), else -1.
  int startFaultyPlotter(const std::function<void(plottersim::Options&)>& fault, bool held) {
    plottersim::Options o;
    fault(o);
    startPlotter(o);
    if (!held) return -1;
    const int holder = open(plotter->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    return holder;
  }

  PlotJobOptions send(std::vector<std::string> settings, int emulation = kQVR_EmulHPGL) {
    return sendTo(plotter->path(), std::move(settings), emulation);
  }

  std::string receivedAtLeast(size_t count) {
    EXPECT_TRUE(korvWaitUntil([&] { return plotter->receivedCount() >= count; }))
        << "the plotter received " << plotter->receivedCount() << " bytes, not " << count;
    return plotter->received();
  }

  termios lineSettings() {
    termios t = {};
    const int fd = open(plotter->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(tcgetattr(fd, &t), 0);
    close(fd);
    return t;
  }
};

// The bounds on the bundle's waits hold only while its seconds are told: a
// loaded module without the counter (the C library here) fails the test
// rather than reading as a bundle that never waited.
TEST(LoadedBundleSeconds, AModuleLoadedWithoutTheCounterFailsTheTest) {
  EXPECT_EQ(korvLoadedBundleSecondsWaited("/nowhere/KorvelixCS3Foundation.so"), 0) << "not loaded";
  EXPECT_NONFATAL_FAILURE(korvLoadedBundleSecondsWaited("libc.so.6"), "exports no korvFastBundleSecondsWaited");
}

TEST_F(SerialJob, OnePanelAndTilesArriveByteForByteAtTwoLineSettings) {
  struct Line {
    const char* name;
    std::vector<std::string> settings;
    speed_t speed;
    bool twoStopBits, hardware;
  };
  const Line lineSettings_[] = {
      {"9600 8N1 XON/XOFF", {"KVL_SBaudrate=14", "KVL_SDatabits=1", "KVL_SParity=1", "KVL_SStopbits=1", "KVL_SHandshake=2"},
       B9600, false, false},
      {"38400 7E2 hardware", {"KVL_SBaudrate=16", "KVL_SDatabits=2", "KVL_SParity=2", "KVL_SStopbits=2", "KVL_SHandshake=1"},
       B38400, true, true},
  };
  const std::vector<std::string> tiles = {"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0"};
  for (const Line& line : lineSettings_) {
    for (bool tiled : {false, true}) {
      SCOPED_TRACE(std::string(line.name) + (tiled ? ", tiles" : ", one panel"));
      startPlotter();
      std::vector<std::string> settings = line.settings;
      if (tiled) settings.insert(settings.end(), tiles.begin(), tiles.end());
      const Run r = run(send(settings));
      ASSERT_EQ(r.code, 0) << r.messages;
      const std::string expected = plotsSent(r, tiled);
      EXPECT_GT(expected.size(), 100u);
      EXPECT_EQ(receivedAtLeast(expected.size()), expected);
      const termios t = lineSettings();
      EXPECT_EQ(cfgetospeed(&t), line.speed);
      EXPECT_EQ((t.c_cflag & CSTOPB) != 0, line.twoStopBits);
      EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, line.hardware);
      EXPECT_EQ((t.c_iflag & IXON) != 0, !line.hardware);
    }
  }
}

TEST_F(SerialJob, TheHardClipGivesThePanelSizeAndTheTiles) {
  // 60 by 50 mm at 40 units per millimetre: the 106 by 71 mm drawing needs
  // more than one panel.
  plottersim::Options o;
  o.hardClip[0] = 0;
  o.hardClip[1] = 0;
  o.hardClip[2] = 2400;  // 60 mm
  o.hardClip[3] = 2000;  // 50 mm
  startPlotter(o);
  PlotJobOptions job = send({"KVL_Plotteraxis=0"});
  job.readHardClip = true;
  const std::string plots = plotsTiledByTheHardClip(run(job));
  const std::string got = receivedAtLeast(6 + plots.size());
  ASSERT_EQ(got.substr(0, 6), "IN;OH;");
  EXPECT_EQ(got.size(), 6 + plots.size()) << "every panel, nothing more";
}

// A saved panel range belongs to the grid it was saved with: a hard-clip
// read that makes another grid makes it all panels, whether plotjob keeps
// the saved model or is given it again with --device (which reads the
// selection again over the model's settings). Saved: panel 2 of a 3 x 1
// grid of 120 pt panels; read: panels of 60 pt, a 5 x 1 grid.
TEST_F(SerialJob, AHardClipReadMakesASavedPanelRangeAllPanels) {
  plottersim::Options clip;
  clip.hardClip[2] = 847;  // 21.175 mm at 40 units per millimetre
  clip.hardClip[3] = 20000;
  startPlotter(clip);
  std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"100\">"
                            "<rect x=\"50\" y=\"10\" width=\"300\" height=\"20\" fill=\"none\" stroke=\"black\"/>"
                            "<path d=\"M60 40 L70 50\" fill=\"none\" stroke=\"black\"/></svg>";
  const fs::path prefs = tmp / "range.plist";
  std::ofstream(prefs) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                          "<key>QVR Korvelix 3.0 Globals</key><dict><key>KVL_DeviceID</key><integer>20300</integer>"
                          "<key>KVL_DeviceSubGroupID</key><integer>142</integer></dict>"
                          "<key>QVR HPGL Generic 3.0</key><dict>"
                          "<key>KVL_OUT_FRPAN</key><real>2</real><key>KVL_OUT_TOPAN</key><real>2</real>"
                          "<key>KVL_OUT_PANAL</key><false/><key>KVL_OUT_MAXTOP</key><real>3</real>"
                          "<key>KVL_OUT_TILESX</key><real>3</real><key>KVL_OUT_TILESY</key><real>1</real>"
                          "<key>KVL_PlXPAN</key><real>120</real><key>KVL_PlYPAN</key><real>1000</real>"
                          "<key>KVL_OUT_OVERLCBX</key><false/><key>KVL_OUT_CADRECBX</key><false/>"
                          "<key>KVL_OUT_MARGECBX</key><false/></dict></dict></plist>";
  const std::vector<std::string> all = {"_X0_Y0.TXT", "_X1_Y0.TXT", "_X2_Y0.TXT", "_X3_Y0.TXT", "_X4_Y0.TXT"};
  for (bool device : {false, true}) {
    for (bool read : {false, true}) {
      SCOPED_TRACE(testing::Message() << (device ? "--device 20300" : "the saved model")
                                      << (read ? ", the hard clip read" : ""));
      fs::remove_all(tmp / "out");
      PlotJobOptions o = sendTo(plotter->path(), {});
      o.emulationID.reset();
      o.deviceOutput = false;
      o.prefsFile = prefs.string();
      if (device) o.deviceID = 20300;
      o.readHardClip = read;
      const Run r = run(o);
      ASSERT_EQ(r.code, 0) << r.messages;
      std::vector<std::string> written;
      for (const std::string& f : r.files) written.push_back(f.substr(f.rfind("_X")));
      EXPECT_EQ(written, read ? all : std::vector<std::string>{"_X1_Y0.TXT"});
    }
  }
}

// The plotter's hard-clip answer is checked before it becomes the panel:
// one that is silent, cut short, garbled, too long, empty or reversed is
// refused with the alert that says which, and nothing claims a panel size
// came from the plotter; a fraction ends its number and an answer sent
// twice is read once.
TEST_F(SerialJob, AHardClipAnswerIsCheckedBeforeItBecomesThePanel) {
  struct Case {
    plottersim::ClipReply reply;
    const char* name;
    const char* alert;  // null: the answer is taken
    bool silent;
  };
  const char* const notValid = "The plotter's hard-clip answer is not valid.";
  const Case cases[] = {
      {plottersim::kClipGood, "good", nullptr, false},
      {plottersim::kClipDecimal, "decimal", nullptr, false},
      {plottersim::kClipTwice, "twice", nullptr, false},
      {plottersim::kClipGood, "silence", "The plotter did not answer the hard-clip query.", true},
      {plottersim::kClipCut, "cut short", "The plotter's hard-clip answer could not be read.", false},
      {plottersim::kClipJunk, "junk inside a number", notValid, false},
      {plottersim::kClipGarbage, "garbage", notValid, false},
      {plottersim::kClipTooLong, "too long", notValid, false},
      {plottersim::kClipZero, "zero", notValid, false},
      {plottersim::kClipReversed, "reversed", notValid, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plottersim::Options o;
    o.hardClip[2] = 2400;  // 60 by 50 mm
    o.hardClip[3] = 2000;
    o.clipReply = c.reply;
    o.silent = c.silent;
    startPlotter(o);
    PlotJobOptions job = send({"KVL_Plotteraxis=0"});
    job.readHardClip = true;
    const Run r = run(job);
    if (!c.alert) {
      plotsTiledByTheHardClip(r);
      continue;
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find(c.alert), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find("panel size from the plotter"), std::string::npos) << r.messages;
    EXPECT_TRUE(r.files.empty());
    EXPECT_LT(r.bundleSeconds, 30) << "a plotter that gives no values is not waited for long";
    EXPECT_TRUE(secondSenderGotThePort(plotter->path())) << "the read let go of the port";
  }
}

TEST_F(SerialJob, APlotterThatFailsEndsTheJobWithTheUsersMessage) {
  struct Case {
    const char* name;
    plottersim::Options options;
    const char* message;
  };
  plottersim::Options gone, stuck;
  gone.vanishAfter = 40;
  stuck.xoffAfter = 40;
  stuck.xoffSeconds = 1000;
  const Case cases[] = {
      {"gone in the middle of the job", gone, "The plotter went away while the serial port was in use."},
      {"holding XOFF for good", stuck, "The serial port stopped accepting data."},
  };
  std::ofstream(drawing) << korvBigDrawing();
  for (const Case& c : cases) {
    startPlotter(c.options);
    const Run r = run(send({}));
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.name << ": " << r.messages;
    EXPECT_LT(r.bundleSeconds, kQVR_LineStallSeconds + 30) << c.name;
  }
}

// Whatever stops a device job, plotjob's error output says it as the user
// reads it: one line a message, each said once, one alert for its cause,
// in words (no function name, no code of the device services, no dialog's
// items), and not the questions of the job's own road, which plotjob
// answers itself.
TEST_F(SerialJob, EveryAlertOfADeviceJobIsOneLineSaidOnce) {
  struct Case {
    const char* name;
    std::function<void(plottersim::Options&)> fault;
    bool portHeld;   // another program holds the port
    bool hardClip;   // the job reads the hard clip first
    bool big;        // a drawing larger than the port holds unread
    bool cancelled;  // the user cancels at the first panel's question
    const char* told;
    // What became of the panel that part of reached the plotter: a second
    // alert, after the cause's (nullptr: none).
    const char* account = nullptr;
  };
  const char* const kStoppedOnItsWay =
      "plotjob: alert: The job's panel was stopped on its way to the plotter, and part of it may have reached it; it "
      "is kept apart in the folder QVR_Not_Sent of the job's archive.";
  const Case cases[] = {
      {"in use", [](plottersim::Options&) {}, true, false, false, false,
       "plotjob: alert: The serial port is in use by another program.\n"},
      {"silent", [](plottersim::Options& o) { o.silent = true; }, false, true, false, false,
       "plotjob: alert: The plotter did not answer the hard-clip query.\n"},
      {"cut", [](plottersim::Options& o) { o.clipReply = plottersim::kClipCut; }, false, true, false, false,
       "plotjob: alert: The plotter's hard-clip answer could not be read.\n"},
      {"junk", [](plottersim::Options& o) { o.clipReply = plottersim::kClipJunk; }, false, true, false, false,
       "plotjob: alert: The plotter's hard-clip answer is not valid.\n"},
      {"gone", [](plottersim::Options& o) { o.vanishAfter = 40; }, false, false, true, false,
       "plotjob: alert: The plotter went away while the serial port was in use.\n", kStoppedOnItsWay},
      {"XOFF held for good",
       [](plottersim::Options& o) {
         o.xoffAfter = 40;
         o.xoffSeconds = 1e6;
       },
       false, false, true, false, "plotjob: alert: The serial port stopped accepting data.\n", kStoppedOnItsWay},
      {"gone during the hard-clip read", [](plottersim::Options& o) { o.vanishAfter = 3; }, false, true, false,
       false, "plotjob: alert: The plotter went away while the serial port was in use.\n"},
      {"cancelled", [](plottersim::Options&) {}, false, false, false, true, "plotjob: the job was cancelled\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int holder = startFaultyPlotter(c.fault, c.portHeld);
    std::ofstream(drawing) << (c.big ? korvBigDrawing() : std::string(kKorvE2EDrawing));
    PlotJobOptions job = send({"KVL_OUT_PAUSECBX=1"});
    job.readHardClip = c.hardClip;
    korvhost::setModalWatcher([&](ADMDialogRef d) {
      if (c.cancelled && isPanelQuestion(d)) korvhost::clickItem(d, kQVR_SendAnswerCancel);
    });
    const Run r = run(job);
    korvhost::setModalWatcher(nullptr);
    if (holder >= 0) close(holder);
    plotter->stop();

    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;
    if (c.account) {
      EXPECT_NE(r.messages.find(c.account), std::string::npos) << r.messages;
    }
    std::set<std::string> said;
    int alerts = 0;
    for (const std::string& line : lines(r.messages)) {
      EXPECT_EQ(line.rfind("plotjob: ", 0), 0u) << "a line of its own: " << line;
      EXPECT_TRUE(said.insert(line).second) << "said twice: " << line;
      alerts += line.rfind("plotjob: alert: ", 0) == 0;
      // The folder of the files kept apart is named as the user finds it.
      std::string shown = line;
      for (size_t at; (at = shown.find("QVR_Not_Sent")) != std::string::npos;) shown.erase(at, 12);
      for (const char* internal : {"QVR_", "[", " | ", "Dialog", "question:", "device services answered"})
        EXPECT_EQ(shown.find(internal), std::string::npos) << line;
    }
    EXPECT_LE(alerts, c.account ? 2 : 1) << "one cause, one alert: " << r.messages;
  }
  std::ofstream(drawing) << kKorvE2EDrawing;
}

// A tiled job whose references outnumber the file handles the plug-in keeps
// (the bound lowered to a few): the device bundle still opens the ticket and
// every panel through the references it is handed, and the plotter receives
// every panel, in the order plotjob lists them.
TEST_F(SerialJob, EveryPanelIsSentWhenTheHandlesKeptRunOut) {
  startPlotter();
  korvcarbon::setKeptHandleLimit(4);
  const Run r = run(send({"KVL_PlXPAN=100", "KVL_PlYPAN=60", "KVL_Plotteraxis=0"}));
  ASSERT_EQ(r.code, 0) << r.messages;
  EXPECT_EQ(r.files.size(), 9u) << "3 x 3 panels";
  std::string listed;
  for (const std::string& f : r.files) listed += readFile(f);
  EXPECT_EQ(receivedAtLeast(listed.size()), listed);
}

// A job holds its port from its first question to its last panel: a second
// program that tries the port while the question before a panel is open,
// the first one included, is refused each time, and the plotter receives
// the job whole, each panel as on a port just opened (DM/PL's ";:" first,
// once). Once the job is over, done or cancelled, the port is free again.
TEST_F(SerialJob, AJobHoldsItsPortFromItsFirstPanelToItsLast) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    int emulation;
    const char* start;  // what a new open sends before each panel
    bool tiled;         // the four tiles of a 2 by 2 job, else copies of one panel
    size_t panels;      // sent
    int cancelAt;       // the question the user cancels; 0: none
  };
  const Case cases[] = {
      {"four tiles, HP-GL", kTiles, kQVR_EmulHPGL, "", true, 4, 0},
      {"four tiles, DM/PL", kTiles, kQVR_EmulDMPL, ";:", true, 4, 0},
      {"one panel sent three times", {"KVL_OUT_PANCOP=3"}, kQVR_EmulHPGL, "", false, 3, 0},
      {"one panel sent four times", {"KVL_OUT_PANCOP=4"}, kQVR_EmulHPGL, "", false, 4, 0},
      {"three copies of one panel, cancelled at the second", {"KVL_OUT_PANCOP=3"}, kQVR_EmulHPGL, "", false, 1, 2},
      // Held from the first question on, yet sent nothing, not even ";:".
      {"one panel, DM/PL, cancelled at its question", {}, kQVR_EmulDMPL, ";:", false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startPlotter();
    std::vector<bool> tries;
    const Run r = runAgainstASecondSender(
        send(c.settings, c.emulation), [&] { return secondSenderGotThePort(plotter->path()); }, &tries, c.cancelAt);
    const std::string expected = heldJobSent(r, tries, c.tiled, c.panels, c.cancelAt, c.start);
    EXPECT_TRUE(secondSenderGotThePort(plotter->path())) << "the job let go of the port";
    EXPECT_EQ(receivedAtLeast(expected.size() + 7), expected + "SECOND;") << "the job whole, byte for byte";
  }
}

// A second program that sends to a port while a job is on its way there
// is refused, and the first job still arrives byte for byte.
TEST_F(SerialJob, ASecondSenderIsRefusedWhileTheFirstJobArrivesWhole) {
  plottersim::Options o;
  o.xoffAfter = 50;  // the first job is held on its way ...
  o.manualTiming = true;  // ... until the test lets it go on
  startPlotter(o);
  // The first sender is the command a user runs, with the device bundle on
  // the real clock, so that it waits for the line as long as it may.
  const fs::path realShare = realBundleShare();
  const std::string outFile = (tmp / "first.out").string();
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    setenv("XDG_DATA_HOME", realShare.c_str(), 1);
    const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    execl(KORV_BUILD_DIR "/plotjob", "plotjob", drawing.c_str(), "--emulation", "17001", "--send", "--port",
          plotter->path().c_str(), (char*)nullptr);
    _exit(127);
  }
  ASSERT_TRUE(korvWaitUntil([&] { return plotter->xoffInPlace(); })) << "the first job is on its way";

  const Run second = run(send({}));
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.messages.find("The serial port is in use by another program."), std::string::npos)
      << second.messages;
  EXPECT_TRUE(second.files.empty());

  ASSERT_TRUE(plotter->release(kKorvPatienceSeconds));  // XON: the first job goes on
  int status = 0;
  waitpid(first, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(outFile);
  std::string plot;
  for (const std::string& l : lines(readFile(outFile)))
    if (l.size() > 4 && l.compare(l.size() - 4, 4, ".TXT") == 0) plot += readFile(l);
  EXPECT_GT(plot.size(), 50u);
  EXPECT_EQ(receivedAtLeast(plot.size()), plot) << "byte for byte, nothing of the second job";
}

// Two jobs of one drawing at once, each to a plotter of its own: a job that
// starts while the other waits at its question before a panel, one panel
// sent and three in its folder, leaves that folder and its files alone and
// tells of no job left behind; the first then sends the rest, and each
// plotter receives its own job whole, each archive holding its job's files
// as sent. Nothing stays in processing.
TEST_F(SerialJob, TwoJobsOfOneDrawingAtOnceKeepEachItsOwnFiles) {
  startPlotter();
  plottersim::Simulator otherPlotter{plottersim::Options{}};
  std::string error;
  ASSERT_TRUE(otherPlotter.open(&error)) << error;
  otherPlotter.start();
  // The second job is the command a user runs, with the device bundle on the
  // real clock.
  const fs::path realShare = realBundleShare();
  std::vector<std::string> env = korvHomeEnvironment(home, environ);
  for (std::string& e : env)
    if (e.rfind("XDG_DATA_HOME=", 0) == 0) e = "XDG_DATA_HOME=" + realShare.string();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  KorvRan second;
  PlotJobOptions first = send(kTiles);
  first.settings.push_back("KVL_OUT_PAUSECBX=1");
  int questions = 0;
  korvhost::setModalWatcher([&](ADMDialogRef d) {
    if (!isPanelQuestion(d) || ++questions != 2) return;
    second = korvRun({KORV_BUILD_DIR "/plotjob", drawing.string(), "--emulation", "17001", "--send", "--port",
                      otherPlotter.path()},
                     envp.data(), tmp);
  });
  const Run r = run(first);
  korvhost::setModalWatcher(nullptr);

  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.err.find("An earlier job"), std::string::npos) << second.err;
  std::string secondSent;
  for (const std::string& f : korvLines(second.out)) secondSent += readFile(f);
  EXPECT_FALSE(secondSent.empty()) << second.out;
  EXPECT_TRUE(korvWaitUntil([&] { return otherPlotter.receivedCount() >= secondSent.size(); }));
  EXPECT_EQ(otherPlotter.received(), secondSent);
  otherPlotter.stop();

  ASSERT_EQ(r.code, 0) << r.messages;
  EXPECT_EQ(r.messages.find("An earlier job"), std::string::npos) << r.messages;
  const std::string firstSent = plotsSent(r, true);
  EXPECT_EQ(receivedAtLeast(firstSent.size()), firstSent) << "the first job whole, byte for byte";
  for (const std::string& f : r.files) {
    EXPECT_NE(f.find("/QVR_Archives/"), std::string::npos) << f;
    EXPECT_EQ(f.find("QVR_Not_Sent"), std::string::npos) << f;
  }
  for (const fs::path& f : korvFilesBelow(home / "Documents")) {
    EXPECT_EQ(f.string().find("_Hot"), std::string::npos) << f;
    EXPECT_NE(f.filename(), ".QVR_In_Use") << f;
  }
}

// SIGINT and SIGTERM cancel the job of plotjob and of korvelix-host as the
// user's Cancel would, wherever the signal finds it waiting for the
// plotter: the panel on its way (held here by the plotter's XOFF) arrives
// whole, then the job ends through its own exit with status 1: the line let
// go of, the panels not sent kept apart in QVR_Not_Sent and told, nothing
// left in processing; a hard-clip read whose answer is on its way takes no
// panel size from it, and no job follows. A second signal, of either kind,
// cuts the panel on its way short and the job ends the same way, at once,
// while the plotter still holds the line: the port free for a user who is
// not root, every plot file kept apart. A job killed outright leaves its
// files in processing; the next job of the drawing keeps them apart and
// says so, and never counts them as sent. plotjob's standard error is a
// terminal and shows the send's progress; a file holds none.
TEST_F(SerialJob, ASignalCancelsTheJobWhichEndsThroughItsOwnExit) {
  const fs::path realShare = realBundleShare();
  // Its panels are far larger than what the line holds unsent: the XOFF
  // holds the first one on its way.
  const fs::path big = tmp / "big.svg";
  std::ofstream(big) << korvBigDrawing();
  enum Road { kPanelOnItsWay, kHardClipRead };
  struct Case {
    const char* program;
    std::vector<int> signals;  // in turn, each once the one before was taken
    bool terminal;             // standard error is a terminal
    Road road;
  } cases[] = {{"plotjob", {SIGINT}, true, kPanelOnItsWay},
               {"korvelix-host", {SIGTERM}, false, kPanelOnItsWay},
               {"plotjob", {SIGINT}, false, kHardClipRead},
               {"plotjob", {SIGINT, SIGINT}, true, kPanelOnItsWay},
               {"korvelix-host", {SIGTERM, SIGINT}, false, kPanelOnItsWay},
               {"plotjob", {SIGKILL}, false, kPanelOnItsWay}};
  const fs::path script = fourTilesScript();
  // The program's job of the big drawing, started with its outputs in files
  // (standard error at `errPath`).
  auto startJob = [&](const std::string& program, bool hardClip, const fs::path& outFile, const std::string& errPath) {
    const pid_t job = fork();
    if (job == 0) {
      setenv("XDG_DATA_HOME", realShare.c_str(), 1);
      setenv("KORVELIX_EXTRA_SERIAL_PORTS", plotter->path().c_str(), 1);
      setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
      const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int error = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0644);
      dup2(out, 1);
      dup2(error, 2);
      std::vector<const char*> args = {KORV_BUILD_DIR "/plotjob", big.c_str(), "--emulation", "17001", "--send",
                                       "--port", plotter->path().c_str(), "--set", "KVL_PlXPAN=170", "--set",
                                       "KVL_PlYPAN=170"};
      if (hardClip) args.push_back("--hard-clip");
      if (program == "korvelix-host")
        args = {KORV_BUILD_DIR "/korvelix-host", "--plugin", KORV_BUILD_DIR "/KorvelixPlugin.so", "--drawing",
                big.c_str(), "--script", script.c_str()};
      args.push_back(nullptr);
      execv(args[0], const_cast<char* const*>(args.data()));
      _exit(127);
    }
    return job;
  };
  for (const Case& c : cases) {
    const bool killed = c.signals[0] == SIGKILL, stopped = c.signals.size() == 2;
    SCOPED_TRACE(std::string(c.program) + ", " + std::to_string(c.signals.size()) + " signal(s)" +
                 (killed ? " (killed)" : "") + (c.road == kHardClipRead ? ", the hard-clip read" : ", a panel"));
    plottersim::Options o;
    if (c.road == kPanelOnItsWay) o.xoffAfter = 50;  // the first panel is held on its way ...
    o.hardClip[2] = 2400;   // 60 by 50 mm
    o.hardClip[3] = 2000;
    o.manualTiming = true;  // ... or the answer, until the test lets it go on
    startPlotter(o);
    fs::remove_all(home / "Documents");
    const fs::path outFile = tmp / "out.txt", errFile = tmp / "err.txt";
    int terminal = -1;
    std::string err;
    if (c.terminal) {
      terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
      ASSERT_GE(terminal, 0);
      ASSERT_EQ(grantpt(terminal), 0);
      ASSERT_EQ(unlockpt(terminal), 0);
    }
    const pid_t job = startJob(c.program, c.road == kHardClipRead, outFile,
                               c.terminal ? ptsname(terminal) : errFile.string());
    ASSERT_GE(job, 0);
    auto errorOutput = [&] {
      if (!c.terminal) return readFile(errFile);
      char buffer[4096];
      for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) err.append(buffer, (size_t)n);
      return err;
    };
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(korvWaitUntil([&] {
      errorOutput();
      ended = waitpid(job, &status, WNOHANG) == job;
      return ended || (c.road == kPanelOnItsWay ? plotter->xoffInPlace() : plotter->received() == "IN;OH;");
    }));
    ASSERT_FALSE(ended) << "the plotter holds the job: " << readFile(outFile) << errorOutput();
    for (const int signal : c.signals) {
      kill(job, signal);
      if (signal == c.signals[0] && !killed) {
        EXPECT_TRUE(korvWaitUntil([&] { return errorOutput().find("cancelling the job") != std::string::npos; }))
            << errorOutput();
      }
    }
    // XON, or the answer: the job goes on; one stopped or killed ends
    // while the plotter holds it.
    if (!killed && !stopped) {
      ASSERT_TRUE(plotter->release(kKorvPatienceSeconds));
    }
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) errorOutput();
    const std::string told = readFile(outFile) + errorOutput();
    if (terminal >= 0) close(terminal);
    ASSERT_EQ(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, killed) << told;
    ASSERT_TRUE(killed || WIFEXITED(status)) << told;
    if (!killed) {
      EXPECT_EQ(WEXITSTATUS(status), 1) << told;
      EXPECT_EQ(told.find("\033[") != std::string::npos, c.terminal) << "progress only on a terminal";
    }

    std::vector<fs::path> sent, apart, hot;
    auto sortFiles = [&] {
      sent.clear();
      apart.clear();
      hot.clear();
      for (const fs::path& f : korvFilesBelow(home / "Documents")) {
        if (f.string().find("_Hot") != std::string::npos) hot.push_back(f);
        if (f.extension() != ".TXT") continue;
        (f.parent_path().filename() == "QVR_Not_Sent" ? apart : sent).push_back(f);
      }
    };
    sortFiles();
    EXPECT_EQ(hot.empty(), !killed) << told;
    if (c.road == kHardClipRead) {
      EXPECT_NE(told.find("plotjob: the job was cancelled\n"), std::string::npos) << told;
      EXPECT_EQ(told.find("panel size from the plotter"), std::string::npos) << told;
      EXPECT_TRUE(sent.empty() && apart.empty()) << told;
      EXPECT_TRUE(plotter->settle(kKorvPatienceSeconds));
      EXPECT_EQ(plotter->received(), "IN;OH;") << "nothing follows the query";
      EXPECT_TRUE(secondSenderGotThePort(plotter->path())) << "the read let go of the port";
      continue;
    }
    if (killed || stopped) {
      ASSERT_TRUE(plotter->xoffInPlace()) << "it ended while the plotter held the line";
      if (stopped) {
        EXPECT_TRUE(sent.empty()) << told;
        EXPECT_EQ(apart.size(), 4u) << told;
        EXPECT_NE(told.find("None of the job's 4 panels reached the plotter whole: the first was stopped on its way, "
                            "and part of it may have reached it; all 4 are kept apart in the folder QVR_Not_Sent"),
                  std::string::npos)
            << told;
        EXPECT_EQ(korvOpenAsAUserWhoIsNotRoot(plotter->path()), 0) << "exclusive use was given up";
      }
      // What the line still held was dropped: nothing more arrives. What
      // had come through it before the drop still waits to be read while
      // the XOFF holds; it counts as arrived.
      ASSERT_TRUE(korvWaitUntil([&] { return plotter->caughtUp(); }));
      const size_t before = plotter->receivedCount();
      ASSERT_TRUE(plotter->release(kKorvPatienceSeconds));
      ASSERT_TRUE(plotter->settle(kKorvPatienceSeconds));
      if (stopped) {
        EXPECT_EQ(plotter->receivedCount(), before);
      }
      // The next job of the drawing: its archive holds as sent only its own
      // panels; a killed job's are kept apart, and the job says so.
      const pid_t next = startJob("plotjob", false, outFile, errFile.string());
      ASSERT_GE(next, 0);
      while (waitpid(next, &status, 0) < 0 && errno == EINTR) {
      }
      const std::string nextOut = readFile(outFile), nextErr = readFile(errFile);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << nextErr;
      EXPECT_EQ(nextErr.find("An earlier job of a drawing of this name did not end and left 4 plot files in "
                             "processing: none counts as sent, and they are kept apart in the folder QVR_Not_Sent of "
                             "its archive.") !=
                    std::string::npos,
                killed)
          << nextErr;
      sortFiles();
      EXPECT_TRUE(hot.empty());
      EXPECT_EQ(apart.size(), 4u) << "the first job's";
      std::set<std::string> listed;
      for (const std::string& l : lines(nextOut)) listed.insert(l);
      EXPECT_EQ(listed.size(), 4u) << nextOut;
      for (const fs::path& f : sent) EXPECT_EQ(listed.count(f.string()), 1u) << f;
      EXPECT_EQ(sent.size(), listed.size());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << told;
    EXPECT_EQ(apart.size(), 3u) << told;
    EXPECT_NE(told.find("1 of the job's 4 panels reached the plotter; the 3 not sent are kept apart"),
              std::string::npos)
        << told;
    // The panel on its way, whole, after the start of its dialect (DM/PL's
    // ";:"), and nothing after it.
    const std::string panel = readFile(sent[0]);
    const std::string received = receivedAtLeast(panel.size());
    ASSERT_TRUE(plotter->settle(kKorvPatienceSeconds));
    EXPECT_EQ(plotter->receivedCount(), received.size());
    EXPECT_LE(received.size(), panel.size() + 2);
    EXPECT_TRUE(received.size() >= panel.size() && received.compare(received.size() - panel.size(), panel.size(),
                                                                   panel) == 0)
        << received.size() << " bytes received, the panel has " << panel.size();
    EXPECT_TRUE(secondSenderGotThePort(plotter->path())) << "the job let go of the port";
    if (c.terminal) {
      EXPECT_NE(told.find("\r\033[KSending the panels to the plotter"), std::string::npos) << told;
    }
  }
}

// The job's folder is removed from processing while the plotter holds the
// first panel with XOFF: that panel goes on once the plotter lets go, and
// the panels whose plot files went with the folder are not sent. The job
// says what reached the plotter, that the rest was not sent and that none
// of its files is kept, in one line, and ends with status 1, in plotjob and
// korvelix-host alike (the ticket that can no longer be read is no cause).
// A job whose only panel was on its way sent everything: it is done, and
// says that none of its files is kept.
TEST_F(SerialJob, AJobWhoseFolderIsRemovedWhileThePlotterHoldsItSendsNoMore) {
  const fs::path realShare = realBundleShare();
  const fs::path big = tmp / "big.svg";
  std::ofstream(big) << korvBigDrawing();
  const fs::path script = fourTilesScript();
  const std::string gone = "the job's folder was removed while the job ran, with its plot files and ticket, so none "
                           "of its files is kept.";
  struct Case {
    const char* name;
    bool host;                      // korvelix-host, else plotjob
    std::vector<std::string> sets;  // plotjob's --set
    int code;
    std::string told;
  };
  const Case cases[] = {
      {"plotjob, four tiles", false, {"KVL_PlXPAN=170", "KVL_PlYPAN=170"}, 1,
       "plotjob: alert: 1 of the job's 4 panels reached the plotter, and the other 3 were not sent; " + gone},
      {"plotjob, one panel twice", false, {"KVL_OUT_PANCOP=2"}, 1,
       "plotjob: alert: 1 of the job's 2 panels reached the plotter, and the other was not sent; " + gone},
      {"korvelix-host, four tiles", true, {}, 1,
       "korvelix-host: status 1: the job stopped: 1 of the job's 4 panels reached the plotter, and the other 3 were "
       "not sent; " + gone},
      {"plotjob, one panel", false, {}, 0,
       "plotjob: alert: The job's folder was removed while the job ran, with its plot files and ticket: the panels "
       "it sent reached the plotter, but none of its files is kept."},
  };
  const fs::path processing = home / "Documents" / "QVR Korvelix Spooler" / "QVR_Processing";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plottersim::Options o;
    o.xoffAfter = 50;       // the first panel is held on its way ...
    o.manualTiming = true;  // ... until the test lets it go on
    startPlotter(o);
    fs::remove_all(home / "Documents");
    const fs::path outFile = tmp / "out.txt", errFile = tmp / "err.txt";
    const pid_t job = fork();
    ASSERT_GE(job, 0);
    if (job == 0) {
      setenv("XDG_DATA_HOME", realShare.c_str(), 1);
      setenv("KORVELIX_EXTRA_SERIAL_PORTS", plotter->path().c_str(), 1);
      setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
      const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int error = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || error < 0 || dup2(out, 1) < 0 || dup2(error, 2) < 0) _exit(126);
      std::vector<std::string> args = {KORV_BUILD_DIR "/plotjob", big.string(), "--emulation", "17001", "--send",
                                       "--port", plotter->path()};
      for (const std::string& set : c.sets) args.insert(args.end(), {"--set", set});
      if (c.host)
        args = {KORV_BUILD_DIR "/korvelix-host", "--plugin", KORV_BUILD_DIR "/KorvelixPlugin.so", "--drawing",
                big.string(), "--script", script.string()};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(korvWaitUntil([&] {
      ended = waitpid(job, &status, WNOHANG) == job;
      return ended || plotter->xoffInPlace();
    }));
    ASSERT_FALSE(ended) << "the plotter holds the job: " << readFile(errFile);
    ASSERT_TRUE(fs::is_directory(processing)) << "the job's folder is in processing while the panel is on its way";
    fs::remove_all(processing);
    ASSERT_TRUE(plotter->release(kKorvPatienceSeconds));  // XON: the panel goes on
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string told = readFile(errFile);
    ASSERT_TRUE(WIFEXITED(status)) << told;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << told;
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    EXPECT_EQ(told.find("ticket could not be read"), std::string::npos) << told;
    EXPECT_EQ(told.find("can't create a plot file"), std::string::npos) << told;
    EXPECT_EQ(readFile(outFile).find(".TXT"), std::string::npos) << "no plot file is listed";
    for (const fs::path& f : korvFilesBelow(home / "Documents")) EXPECT_NE(f.extension(), ".TXT") << f;
    EXPECT_TRUE(plotter->settle(kKorvPatienceSeconds));
    EXPECT_GT(plotter->receivedCount(), 50u) << "the first panel went on";
  }
}

// plotjob --verbose with standard error on a terminal of 20 columns, as a
// user runs it: the progress line fits the width with its bar and share,
// the send's share reaches 100% with the last panel, and no console line
// runs on from the progress line (each clears it first).
TEST_F(SerialJob, OnANarrowTerminalTheProgressFitsAndGivesWayToConsoleLines) {
  startPlotter();
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_TRUE(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
  winsize size = {};
  size.ws_col = 20;
  size.ws_row = 24;
  ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
  const std::string terminal = ptsname(master), outFile = (tmp / "out.txt").string();
  const pid_t job = fork();
  ASSERT_GE(job, 0);
  if (job == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = open(terminal.c_str(), O_WRONLY | O_NOCTTY);
    if (out < 0 || error < 0 || dup2(out, 1) < 0 || dup2(error, 2) < 0) _exit(126);
    // Two panels, each asked for after the one before went out.
    execl(KORV_BUILD_DIR "/plotjob", "plotjob", drawing.c_str(), "--verbose", "--emulation", "17001", "--send",
          "--port", plotter->path().c_str(), "--set", "KVL_PlXPAN=170", "--set", "KVL_PlYPAN=170", (char*)nullptr);
    _exit(127);
  }
  std::string shown;
  int status = 0;
  auto readTerminal = [&] {
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, (size_t)n);
  };
  ASSERT_TRUE(korvWaitUntil([&] {
    readTerminal();
    return waitpid(job, &status, WNOHANG) == job;
  }));
  readTerminal();
  close(master);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(outFile) << shown;
  EXPECT_EQ(korvLines(readFile(outFile)).size(), 2u);

  // What the terminal shows: a line is ended by "\n"; "\r\033[K" clears it;
  // a progress line is drawn after a clear and ended by the next clear.
  const std::string clear = "\r\033[K";
  std::vector<std::string> progressLines, endedLines;
  for (size_t at = 0; at < shown.size();) {
    const size_t cleared = shown.compare(at, clear.size(), clear) == 0 ? at + clear.size() : at;
    const size_t next = std::min(shown.find(clear, cleared), shown.find('\n', cleared));
    if (next == std::string::npos || shown[next] == '\n') endedLines.push_back(shown.substr(cleared, next - cleared));
    else progressLines.push_back(shown.substr(cleared, next - cleared));
    at = next == std::string::npos ? shown.size() : shown[next] == '\n' ? next + 1 : next;
  }
  const KorvRegex share("\\[[# ]+\\] [0-9]+%$");
  std::vector<std::string> sendShares;  // the send's lines with a share, as drawn
  bool consoleLines = false;
  for (const std::string& line : progressLines) {
    size_t columns = 0;  // characters: UTF-8 bytes that start one
    for (const char c : line) columns += ((unsigned char)c & 0xC0) != 0x80;
    EXPECT_LE(columns, 19u) << line;
    if (line.rfind("Sendi", 0) == 0 && share.search(line)) sendShares.push_back(line);
  }
  ASSERT_FALSE(sendShares.empty()) << "the bar and the share show beside the text: " << shown;
  EXPECT_EQ(sendShares.back().substr(sendShares.back().size() - 4), "100%") << "the send's share reaches 100%";
  for (const std::string& line : endedLines) {
    consoleLines = consoleLines || line.rfind("[BundleLoader CS3]", 0) == 0;
    EXPECT_FALSE(KorvRegex("\\] [0-9]+%").search(line)) << "a line run on from the progress: " << line;
  }
  EXPECT_TRUE(consoleLines) << shown;
}

// Every way a send over the serial line fails is told, and the panels
// reported as sent are the panels the plotter received whole.
TEST_F(SerialJob, EachFaultIsToldAndThePanelsSentAreThePanelsReceived) {
  // The job pauses before each panel, and the user answers once the plotter
  // has taken what came before and, when it is to hold the line right after
  // those bytes, its XOFF is in place: a job holds its port from panel to
  // panel, so only a pause lets a plotter stop after a panel rather than
  // within the next one. The plotter counts the bytes before it sends the
  // XOFF they make due, so none sent yet does not tell that none is coming.
  std::vector<std::string> paused = kTiles;
  paused.push_back("KVL_OUT_PAUSECBX=1");
  int question = 0;
  std::function<void()> beforeSecondPanel;  // what happens while its question is open
  korvhost::setModalWatcher([&](ADMDialogRef d) {
    if (!isPanelQuestion(d) || ++question < 2 || tiles.size() < (size_t)question - 1) return;
    const size_t before = tilesSize((size_t)question - 1);
    const bool heldAfterThem = plotter->options().xoffAfter == (long)before;
    EXPECT_TRUE(korvWaitUntil([&] {
      return plotter->receivedCount() >= before && (!heldAfterThem || plotter->xoffInPlace());
    })) << "the plotter received " << plotter->receivedCount() << " bytes before question " << question;
    if (question == 2 && beforeSecondPanel) beforeSecondPanel();
  });
  startPlotter();
  learnTiles(run(send(paused)));
  struct Case {
    const char* name;
    std::function<void(plottersim::Options&)> fault;
    bool portHeld;  // another program holds the port
    bool big;       // a drawing larger than the port holds unread: the writes wait for the plotter
    const char* alert;
    int sent;
    std::function<void()> beforeSecondPanel = nullptr;
  };
  // The second panel's plot file, gone before the bundle opens it: the job
  // stops with the port of the first panel still open.
  const auto secondPanelGone = [&] {
    const std::string tile = kKorvTileOrder[1];
    for (const fs::path& f : korvFilesBelow(tmp)) {
      const std::string name = f.filename().string();
      if (name.size() >= tile.size() && name.compare(name.size() - tile.size(), tile.size(), tile) == 0) {
        ASSERT_TRUE(fs::remove(f));
      }
    }
  };
  const Case cases[] = {
      {"the port in use by another program", [](plottersim::Options&) {}, true, false,
       "The serial port is in use by another program.", 0},
      {"the plotter gone in the middle", [](plottersim::Options& o) { o.vanishAfter = 40; }, false, true,
       "The plotter went away while the serial port was in use.", 0},
      {"XOFF held for good after the first panel",
       [&](plottersim::Options& o) {
         o.xoffAfter = (long)tilesSize(1);
         o.xoffSeconds = 1e6;
       },
       false, false, "The serial port stopped accepting data.", 1},
      {"the second panel's plot file gone", [](plottersim::Options&) {}, false, false,
       "The plot file could not be read.", 1, secondPanelGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int holder = startFaultyPlotter(c.fault, c.portHeld);
    if (c.big) std::ofstream(drawing) << korvBigDrawing();
    question = 0;
    beforeSecondPanel = c.beforeSecondPanel;
    const Run r = run(send(paused));
    if (c.big) std::ofstream(drawing) << kKorvE2EDrawing;
    if (holder >= 0) close(holder);
    plotter->stop();
    if (c.big) {
      EXPECT_EQ(r.code, 1);
      EXPECT_NE(r.messages.find(c.alert), std::string::npos) << r.messages;
      EXPECT_TRUE(r.files.empty()) << "no panel reached the plotter whole";
      continue;
    }
    expectFailure(r, plotter->received(), c.alert, c.sent);
    // Letting go of the port afterwards is no second fault.
    EXPECT_EQ(r.messages.find("The serial port could not be closed."), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find(c.alert), r.messages.rfind(c.alert)) << "told once: " << r.messages;
  }
  korvhost::setModalWatcher(nullptr);
}

// A job the plotter received whole is done, and lists its own panels, when
// the spooler folder is reached through a symbolic link; a second run in
// the same home lists its own panels, not the first run's.
TEST_F(SerialJob, ASpoolerFolderBehindASymbolicLinkChangesNothing) {
  const fs::path elsewhere = tmp / "spool-elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(home / "Documents");
  fs::create_directory_symlink(elsewhere, home / "Documents" / "QVR Korvelix Spooler");
  startPlotter();
  const Run first = run(send(kTiles));
  learnTiles(first);
  std::string all;
  for (const std::string& t : tiles) all += t;
  EXPECT_EQ(receivedAtLeast(all.size()), all);
  for (const std::string& f : first.files)
    EXPECT_EQ(fs::canonical(f).lexically_relative(fs::canonical(elsewhere)).string().rfind("..", 0),
              std::string::npos)
        << f << " is kept where the link leads";

  const Run second = run(send(kTiles));
  ASSERT_EQ(second.code, 0) << second.messages;
  ASSERT_EQ(second.files.size(), 4u) << "its own four panels, none of the first run's";
  for (const std::string& f : second.files)
    EXPECT_EQ(std::find(first.files.begin(), first.files.end(), f), first.files.end()) << f;
  EXPECT_EQ(plotsSent(second, true), all);
  EXPECT_EQ(receivedAtLeast(2 * all.size()), all + all);
}

// A plotter that goes away part way through a tiled job, wherever it goes,
// on a line with or without a rate: a job is never done when the plotter
// went away before the job let go of the port, and what the job says
// reached the plotter is never more than the plotter read. The bundle's
// pauses last until the plotter has read what it will, as the real seconds
// they stand for give a plotter that reads at the line's rate.
TEST_F(SerialJob, APlotterThatGoesAwayIsNeverToldAsHavingReceivedMore) {
  const std::vector<std::string> nine = {"KVL_PlXPAN=100", "KVL_PlYPAN=60", "KVL_Plotteraxis=0"};
  startPlotter();
  const Run whole = run(send(nine));
  ASSERT_EQ(whole.code, 0) << whole.messages;
  ASSERT_EQ(whole.files.size(), 9u) << "3 x 3 panels";
  std::vector<std::string> panels;
  for (const std::string& f : whole.files) panels.push_back(readFile(f));
  std::string all;
  for (const std::string& p : panels) all += p;
  ASSERT_TRUE(korvOnLoadedBundleWait(bundleExecutable().c_str(), [&] { plotter->settle(kKorvPatienceSeconds); }));
  const fs::path spool = home / "Documents" / "QVR Korvelix Spooler";
  // Within the first panel, at its end, in the middle, within the last
  // panel, at the last byte, and never.
  const long total = (long)all.size();
  const long points[] = {40, (long)panels[0].size(), total / 2, total - (long)panels.back().size() / 2, total, -1};
  for (const double baud : {0.0, 38400.0}) {
    for (const long at : points) {
      SCOPED_TRACE("gone after " + std::to_string(at) + " of " + std::to_string(total) + " bytes, line rate " +
                   std::to_string((int)baud));
      plottersim::Options o;
      o.vanishAfter = at;
      o.baud = baud;
      startPlotter(o);
      fs::remove_all(spool);
      const Run r = run(send(nine));
      if (at < 0) {
        EXPECT_EQ(r.code, 0) << r.messages;
        EXPECT_EQ(receivedAtLeast(all.size()), all);
        continue;
      }
      ASSERT_TRUE(korvWaitUntil([&] { return plotter->vanished(); }));
      const std::string received = plotter->received();
      EXPECT_EQ(r.code, 1) << "not done: " << r.messages;
      EXPECT_NE(r.messages.find("The plotter went away while the serial port was in use."), std::string::npos)
          << r.messages;
      size_t whole = 0;
      for (size_t read = 0; whole < panels.size() && read + panels[whole].size() <= received.size(); ++whole)
        read += panels[whole].size();
      std::string listed;
      for (const std::string& f : r.files) listed += readFile(f);
      EXPECT_EQ(listed, received.substr(0, listed.size())) << "listed as sent: only what the plotter read";
      // What the plotter read beyond the panels the job counts (sent, or
      // handed to the line) came from the panel on its way: that one is
      // told as stopped on its way, and no plot file of the job is taken
      // back.
      size_t counted = 0;
      KorvMatch n;
      if (KorvRegex("(\\d+) of the job's 9 panels (reached|w[a-z]+ handed)").search(r.messages, &n))
        counted = std::stoul(n[1]);
      size_t countedBytes = 0;
      for (size_t k = 0; k < counted && k < panels.size(); ++k) countedBytes += panels[k].size();
      if (received.size() > countedBytes) {
        EXPECT_NE(r.messages.find("stopped on its way"), std::string::npos) << r.messages;
      }
      if (!received.empty()) {
        size_t kept = 0;
        for (const fs::path& p : korvFilesBelow(spool)) kept += p.extension() == ".TXT" ? 1 : 0;
        EXPECT_EQ(kept, panels.size()) << r.messages;
      }
      if (baud > 0 && at == total) {
        // Everything was read, but only once the line had taken it all: the
        // line cannot tell that.
        EXPECT_NE(r.messages.find("9 of the job's 9 panels were handed to the serial line, but the line cannot tell "
                                  "how much of them the plotter received, so none counts as sent; all 9 are kept "
                                  "apart in the folder QVR_Not_Sent of the job's archive."),
                  std::string::npos)
            << r.messages;
      }
      size_t told = r.messages.find(" of the job's 9 panels reached the plotter");
      if (told != std::string::npos && told > 0 && std::isdigit((unsigned char)r.messages[told - 1])) {
        while (told > 0 && std::isdigit((unsigned char)r.messages[told - 1])) --told;
        EXPECT_LE(std::stoul(r.messages.substr(told)), whole) << r.messages;
      }
    }
  }
}

// plotjob as a user who is not root may run it: the build's own, or, when
// the build lies out of that user's reach (a checkout in a private folder),
// a copy with its resource folder in `place`, a folder such a user reaches.
std::string plotjobForAUserWhoIsNotRoot(const fs::path& place) {
  const fs::path built = KORV_BUILD_DIR "/plotjob", resources = KORV_BUILD_DIR "/KorvelixPlugin.resources";
  if (korvAUserWhoIsNotRootMay(built, X_OK) && korvAUserWhoIsNotRootMay(resources, R_OK | X_OK)) return built;
  fs::copy_file(built, place / "plotjob");
  fs::copy(resources, place / "KorvelixPlugin.resources", fs::copy_options::recursive);
  return place / "plotjob";
}

// `plotjob` run by a user who is not root, with a home of its own in
// `place` holding the device bundle: it sends the small drawing to `port`
// in HP-GL. What it did, with the bytes of the plot files it listed.
struct OtherUsersJob {
  KorvRan ran;
  std::string plots;
};
OtherUsersJob sendAsAUserWhoIsNotRoot(const std::string& port, const fs::path& place, const std::string& plotjob) {
  chmod(port.c_str(), 0666);  // a port the user may use
  KorvTempFolder other("home", place);
  fs::permissions(other.path(), fs::perms::all);
  const fs::path home = other.path() / "home";
  const std::vector<std::string> env = korvHomeEnvironment(home, environ);
  fs::copy(KORV_FAST_BUNDLE_DIR, home / "share" / "KorvelixCS3Foundation.bundle", fs::copy_options::recursive);
  const std::string drawing = (home / "drawing.svg").string(), out = (home / "out").string(),
                    err = (home / "err").string();
  std::ofstream(drawing) << kKorvE2EDrawing;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(home)) lchown(e.path().c_str(), 65534, 65534);
  chown(home.c_str(), 65534, 65534);
  std::vector<std::string> args = {plotjob, drawing, "--emulation", "17001", "--send", "--port", port};
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = env;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // The user's own folder: plotjob's output folder lies in it.
    if (!korvBecomeAUserWhoIsNotRoot() || chdir(home.c_str()) != 0) _exit(125);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  OtherUsersJob job;
  int status = 0;
  while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  job.ran.code = child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  job.ran.out = readFile(out);
  job.ran.err = readFile(err);
  for (const std::string& l : lines(job.ran.out)) job.plots += readFile(l);
  return job;
}

// A job that failed, on any road, lets go of the port wholly: the next job
// of a user who is not root (whom exclusive use left behind would refuse) is
// sent.
TEST_F(SerialJob, AfterAFailedJobTheNextJobOfAUserWhoIsNotRootIsSent) {
  struct Case {
    const char* name;
    std::function<void(plottersim::Options&)> fault;
    int emulation;
    bool heldBeforeTheJob;  // the line is held by XOFF when the job opens it
    bool big;               // a drawing larger than the port holds unread
    const char* alert;
  };
  const Case cases[] = {
      {"a write held for good",
       [](plottersim::Options& o) {
         o.xoffAfter = 40;
         o.manualTiming = true;
       },
       kQVR_EmulHPGL, false, true, "The serial port stopped accepting data."},
      {"a start string held for good",
       [](plottersim::Options& o) {
         o.xoffAfter = 1;
         o.manualTiming = true;
       },
       kQVR_EmulDMPL, true, false, "The command could not be written to the serial port."},
      {"the plotter gone", [](plottersim::Options& o) { o.vanishAfter = 40; }, kQVR_EmulHPGL, false, true,
       "The plotter went away while the serial port was in use."},
  };
  const std::unique_ptr<KorvTempFolder> place = korvFolderForAUserWhoIsNotRoot("korv-other-user");
  if (!place) GTEST_SKIP() << "a user who is not root reaches none of $TMPDIR, /tmp, /var/tmp and /dev/shm";
  const std::string plotjob = plotjobForAUserWhoIsNotRoot(place->path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plottersim::Options o;
    c.fault(o);
    startPlotter(o);
    if (c.heldBeforeTheJob) {
      // Another program left the line stopped by the plotter's XOFF.
      const int fd = open(plotter->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
      termios t = {};
      ASSERT_EQ(tcgetattr(fd, &t), 0);
      t.c_iflag |= IXON;
      ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
      ASSERT_EQ(write(fd, "x", 1), 1);
      ASSERT_TRUE(korvWaitUntil([&] { return plotter->xoffInPlace(); }));
      close(fd);
    }
    if (c.big) std::ofstream(drawing) << korvBigDrawing();
    const Run first = run(send({}, c.emulation));
    if (c.big) std::ofstream(drawing) << kKorvE2EDrawing;
    EXPECT_EQ(first.code, 1);
    EXPECT_NE(first.messages.find(c.alert), std::string::npos) << first.messages;
    // The plotter takes data again (XON), or is back on a new line: the case
    // says which. What the simulator tells of itself may lag what the job
    // met: the job finds the line gone as the simulator closes it, a moment
    // before vanished() turns true.
    if (o.vanishAfter >= 0) {
      ASSERT_TRUE(korvWaitUntil([&] { return plotter->vanished(); }));
      startPlotter();
    } else {
      ASSERT_TRUE(plotter->release(kKorvPatienceSeconds));
    }
    // What the first job left in the line has arrived: the second job's
    // bytes are the ones after it.
    ASSERT_TRUE(plotter->settle(kKorvPatienceSeconds));
    const size_t before = plotter->receivedCount();

    const OtherUsersJob second = sendAsAUserWhoIsNotRoot(plotter->path(), place->path(), plotjob);
    EXPECT_EQ(second.ran.code, 0) << second.ran.err;
    EXPECT_GT(second.plots.size(), 100u);
    EXPECT_EQ(receivedAtLeast(before + second.plots.size()).substr(before), second.plots);
  }
}

// A hard-clip read and the job it sizes are one action: the port is held
// from the query to the last panel, so no other program's bytes land
// between the answer and the first panel. A second program that tries the
// port at every question before a panel, the first included, is refused
// each time; the job done, the port is free.
TEST_F(SerialJob, TheHardClipReadAndItsJobHoldThePortThroughout) {
  plottersim::Options o;
  o.hardClip[2] = 2400;  // 60 by 50 mm
  o.hardClip[3] = 2000;
  startPlotter(o);
  PlotJobOptions job = send({"KVL_Plotteraxis=0", "KVL_OUT_PAUSECBX=1"});
  job.readHardClip = true;
  std::vector<bool> tries;
  korvhost::setModalWatcher([&](ADMDialogRef d) {
    if (isPanelQuestion(d)) tries.push_back(secondSenderGotThePort(plotter->path()));
  });
  const Run r = run(job);
  korvhost::setModalWatcher(nullptr);
  const std::string plots = plotsTiledByTheHardClip(r);
  EXPECT_EQ(tries, std::vector<bool>(r.files.size(), false)) << "refused at every question";
  EXPECT_TRUE(secondSenderGotThePort(plotter->path())) << "the job let go of the port";
  EXPECT_EQ(receivedAtLeast(6 + plots.size() + 7), "IN;OH;" + plots + "SECOND;");
}

TEST_F(SerialJob, APortThatIsNoneOrNotChosenIsNamed) {
  startPlotter();
  PlotJobOptions job = send({});
  job.serialPort = (tmp / "no-such-port").string();
  Run r = run(job);
  EXPECT_EQ(r.code, 2) << "a bad argument";
  EXPECT_NE(r.messages.find("no serial port"), std::string::npos) << r.messages;

  job.serialPort.clear();
  job.settings = {"KVL_SOX_Method=2"};
  r = run(job);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.messages.find("no serial port is chosen"), std::string::npos) << r.messages;
}

// A port given by a symbolic link, as /dev/serial/by-id/... and
// /dev/serial/by-path/... name a USB-serial adapter, is the device it leads
// to, however long the link's own path or whatever it holds: the job
// arrives there and that device is the port saved; the next run from those
// preferences, given the same link, reaches it again.
TEST_F(SerialJob, APortGivenByALinkIsTheDeviceItLeadsTo) {
  startPlotter();
  const fs::path link = tmp / "pci-0000:00:14.0-usb-0:2:1.0-port0";
  fs::create_symlink(plotter->path(), link);
  ASSERT_GT(link.string().size(), 39u);
  const fs::path prefs = tmp / "Preferences.plist";
  std::string sent;
  for (const bool fromSaved : {false, true}) {
    SCOPED_TRACE(fromSaved ? "the next run, from the saved preferences" : "the first run");
    PlotJobOptions job = sendTo(link.string(), {});
    if (fromSaved) job.prefsFile = prefs.string();
    const Run r = run(job);
    ASSERT_EQ(r.code, 0) << r.messages;
    EXPECT_EQ(r.messages, "") << "nothing said of the link";
    sent += plotsSent(r, false);
    EXPECT_EQ(receivedAtLeast(sent.size()), sent);
    int saved = 0;
    for (const std::string& prefix : korvhost::prefsPrefixes()) {
      korvhost::PrefValue out, in;
      if (!korvhost::prefsGet(prefix, "KVL_SOX_BsdPortOut", korvhost::PrefType::String, &out)) continue;
      ASSERT_TRUE(korvhost::prefsGet(prefix, "KVL_SOX_BsdPortIn", korvhost::PrefType::String, &in)) << prefix;
      EXPECT_EQ(out.text, plotter->path()) << prefix;
      EXPECT_EQ(in.text, plotter->path()) << prefix;
      saved += 1;
    }
    EXPECT_EQ(saved, 1) << korvhost::prefsText();
    std::ofstream(prefs, std::ios::trunc) << korvhost::prefsText();
  }
}

// A port path the device services cannot carry (a path of 40 characters or
// more, one not ASCII, one holding the ':' that separates the extra ports'
// paths), given or reached through a link, is refused with the reason, and
// so is a path that is no device at all.
TEST_F(SerialJob, APortPathTheServicesCannotCarryIsRefusedWithWhy) {
  startPlotter();
  const std::string longPath = (tmp / "a-device-with-a-name-far-too-long-to-carry").string();
  ASSERT_GT(longPath.size(), 39u);
  std::ofstream(longPath) << "";
  const fs::path shortLink = tmp / "s";
  fs::create_symlink(longPath, shortLink);
  const std::string longest = "is longer than the 39 characters the device services carry";
  const struct {
    std::string port, why;
  } rows[] = {
      {longPath, "its path " + longest},
      {"/dev/tty\xc3\xa9", "its path holds a character that is not ASCII"},
      {"/dev/tty:0", "its path holds ':', which separates the paths of KORVELIX_EXTRA_SERIAL_PORTS"},
      {shortLink.string(), "it leads to " + longPath + ", whose path " + longest},
      {"/dev/korvelix-no-such-tty", "there is no such file"},
      {"/dev", "it is a folder"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.port);
    const Run r = run(sendTo(row.port, {}));
    EXPECT_EQ(r.code, 2) << "a bad argument";
    EXPECT_EQ(korvLines(r.messages).at(0),
              "plotjob: " + row.port + " is no serial port the device services can use: " + row.why);
    EXPECT_EQ(std::getenv("KORVELIX_EXTRA_SERIAL_PORTS"), nullptr) << "nothing listed for it";
  }
  EXPECT_EQ(plotter->receivedCount(), 0u);
}

// The commands as a user runs them: plotter-sim prints its port, plotjob
// sends the sample drawing there.
TEST_F(SerialJob, TheCommandsDeliverTheSampleDrawing) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const std::string capture = (tmp / "received.plt").string();
  const pid_t sim = fork();
  ASSERT_GE(sim, 0);
  if (sim == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(KORV_BUILD_DIR "/plotter-sim", "plotter-sim", "--capture", capture.c_str(), (char*)nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string path;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') path += c;
  ASSERT_FALSE(path.empty());

  const std::string outFile = (tmp / "plotjob.out").string();
  const std::string command = std::string(KORV_BUILD_DIR "/plotjob ") + KORV_SOURCE_DIR +
                              "/examples/sample.svg --emulation 17001 --send --port " + path + " > " + outFile +
                              " 2>&1";
  const int status = std::system(command.c_str());
  kill(sim, SIGTERM);
  int simStatus = 0;
  waitpid(sim, &simStatus, 0);
  close(out[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(outFile);
  const std::vector<std::string> printed = lines(readFile(outFile));
  std::string plot;
  for (const std::string& l : printed)
    if (l.size() > 4 && l.compare(l.size() - 4, 4, ".TXT") == 0) plot += readFile(l);
  EXPECT_GT(plot.size(), 100u);
  EXPECT_EQ(readFile(capture), plot);
}

}  // namespace
