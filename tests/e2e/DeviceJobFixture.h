// The fixture of the end-to-end tests of a job sent to a plotter (serial or
// USB): a fresh HOME with the device bundle on its fast clock installed as
// the user's (the program defines KORV_FAST_BUNDLE_DIR), the small drawing,
// and the headless runner's device road run in the test's process.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <filesystem>
#include <functional>
#include <numeric>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/dialogs.h"
#include "platform/host/progress.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRsend.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempFolder.h"
#include "tools/plotjob/PlotJob.h"

// korvBundleSecondsWaited of the test copy of the device bundle (the fast
// bundle that the tests load through the loader, `bundleExecutable`); 0
// while that bundle is not loaded. A bundle loaded without the counter
// fails the test, and the count is then no number, so that no bound on it
// holds: its waits cannot be told.
inline double korvLoadedBundleSecondsWaited(const char* bundleExecutable) {
  void* module = dlopen(bundleExecutable, RTLD_NOW | RTLD_NOLOAD);
  if (!module) return 0;
  typedef double (*Count)();
  const Count count = (Count)dlsym(module, "korvFastBundleSecondsWaited");
  double seconds = std::numeric_limits<double>::quiet_NaN();
  if (count) seconds = count();
  else ADD_FAILURE() << bundleExecutable << " is loaded but exports no korvFastBundleSecondsWaited";
  dlclose(module);
  return seconds;
}

// Calls `hook` (empty: none) after every pause of the loaded test copy of
// the device bundle (`bundleExecutable`) and every wait of it that ran out,
// as KorvFastClock::onWait does for the bundle linked into a test: a
// simulated plotter is given the time that the bundle's waits stand for.
// False when that bundle is not loaded.
inline bool korvOnLoadedBundleWait(const char* bundleExecutable, std::function<void()> hook) {
  static std::function<void()> installed;
  void* module = dlopen(bundleExecutable, RTLD_NOW | RTLD_NOLOAD);
  if (!module) return false;
  typedef void (*OnWait)(void (*)(void*), void*);
  const OnWait onWait = (OnWait)dlsym(module, "korvFastBundleOnWait");
  if (onWait) {
    onWait(nullptr, nullptr);
    installed = std::move(hook);
    if (installed) onWait([](void* h) { (*static_cast<std::function<void()>*>(h))(); }, &installed);
  }
  dlclose(module);
  return onWait != nullptr;
}

// A drawing whose plot file is far larger than what a pseudo-terminal holds
// unread, so that a plotter that stops reading, or goes away, stops the job.
inline std::string korvBigDrawing() {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"0 0 300 200\">\n";
  for (int k = 0; k < 400; ++k) {
    svg += "<polyline fill=\"none\" stroke=\"black\" points=\"";
    for (int j = 0; j < 20; ++j)
      svg += std::to_string(10 + (k * 7 + j * 13) % 280) + "," + std::to_string(10 + (k * 3 + j * 11) % 180) + " ";
    svg += "\"/>\n";
  }
  return svg + "</svg>\n";
}

// The tiles of a 2 by 2 job in the order they are sent.
inline const char* const kKorvTileOrder[] = {"_X0_Y0.TXT", "_X1_Y0.TXT", "_X0_Y1.TXT", "_X1_Y1.TXT"};

class KorvDeviceJobTest : public ::testing::Test {
 protected:
  explicit KorvDeviceJobTest(const char* tempPrefix) : temp(tempPrefix) {}

  KorvTempFolder temp;
  const std::filesystem::path tmp = temp.path();
  const std::filesystem::path home = tmp / "home", drawing = tmp / "drawing.svg";
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv dataEnv{"XDG_DATA_HOME", (home / "share").string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};

  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(home / "share");
    fs::copy(KORV_FAST_BUNDLE_DIR, home / "share" / "KorvelixCS3Foundation.bundle", fs::copy_options::recursive);
    std::ofstream(drawing) << kKorvE2EDrawing;
  }
  void TearDown() override {
    korvOnLoadedBundleWait(bundleExecutable().c_str(), nullptr);
    korvhost::setModalWatcher(nullptr);
    korvhost::progressReset();
    korvcarbon::reset();
  }

  // The shared object of the device bundle installed in the home.
  std::string bundleExecutable() const {
    return (home / "share" / "KorvelixCS3Foundation.bundle" / "Contents" / "Linux" / "KorvelixCS3Foundation.so")
        .string();
  }

  // The drawing sent to the plotter at `port` in `emulation`, with `settings`.
  PlotJobOptions sendTo(const std::string& port, std::vector<std::string> settings,
                        int emulation = kQVR_EmulHPGL) {
    PlotJobOptions o;
    o.drawing = drawing.string();
    o.emulationID = emulation;
    o.settings = std::move(settings);
    o.outDir = (tmp / "out").string();
    o.resourceDir = KORV_RESOURCE_DIR;
    o.deviceOutput = true;
    o.serialPort = port;
    return o;
  }

  struct Run {
    int code;
    std::vector<std::string> files;  // the plot files listed
    std::string messages;
    double bundleSeconds;  // what the bundle's pauses and waits took, on its own clock
  };
  Run run(const PlotJobOptions& o) {
    std::ostringstream so, se;
    const std::string bundle = bundleExecutable();
    const double before = korvLoadedBundleSecondsWaited(bundle.c_str());
    const int code = runPlotJob(o, so, se);
    return Run{code, korvLines(so.str()), se.str(), korvLoadedBundleSecondsWaited(bundle.c_str()) - before};
  }

  // The plot files of the run in the order they are sent: its one panel, or
  // the four tiles of a 2 by 2 job.
  static std::string plotsSent(const Run& r, bool tiled) {
    if (!tiled) {
      EXPECT_EQ(r.files.size(), 1u);
      return r.files.empty() ? "" : korvReadFile(r.files[0]);
    }
    EXPECT_EQ(r.files.size(), 4u);
    std::string plots;
    for (const char* suffix : kKorvTileOrder) plots += fileEndingWith(r, suffix);
    return plots;
  }

  // The plot files of a run whose panel size came from the plotter's hard
  // clip of 60 by 50 mm, which tiles the small drawing: all of them, in the
  // order they are listed.
  static std::string plotsTiledByTheHardClip(const Run& r) {
    EXPECT_EQ(r.code, 0) << r.messages;
    EXPECT_NE(r.messages.find("panel size from the plotter: 60 x 50 mm"), std::string::npos) << r.messages;
    EXPECT_GT(r.files.size(), 1u) << "the small hard clip tiles the job";
    std::string plots;
    for (const std::string& f : r.files) plots += korvReadFile(f);
    return plots;
  }

  // A 2 by 2 tiled job of the small drawing, and its four tiles' bytes in
  // the order they are sent (learnTiles(), from a run the plotter took).
  const std::vector<std::string> kTiles = {"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0"};
  std::vector<std::string> tiles;

  void learnTiles(const Run& r) {
    ASSERT_EQ(r.code, 0) << r.messages;
    tiles.clear();
    for (const char* suffix : kKorvTileOrder) tiles.push_back(fileEndingWith(r, suffix));
  }
  // Bytes of the first `n` tiles.
  size_t tilesSize(size_t n) const {
    return std::accumulate(tiles.begin(), tiles.begin() + (long)n, size_t(0),
                           [](size_t sum, const std::string& t) { return sum + t.size(); });
  }

  // The tiled run failed with `alert` on plotjob's error output, and what
  // it reports as sent is what the plotter received whole: the tiles listed
  // and told are the tiles that arrived whole, `sent` of them (-1: as many
  // as arrived before the fault, which a pseudo-terminal's buffer makes a
  // matter of timing), and then at most part of the next one.
  void expectFailure(const Run& r, const std::string& received, const char* alert, int sent) {
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find(alert), std::string::npos) << r.messages;
    size_t whole = 0;
    while (whole < tiles.size() && received.size() >= tilesSize(whole + 1) &&
           received.compare(tilesSize(whole), tiles[whole].size(), tiles[whole]) == 0)
      ++whole;
    if (sent >= 0) {
      EXPECT_EQ(whole, (size_t)sent) << "panels the plotter received whole";
    }
    ASSERT_EQ(r.files.size(), whole) << r.messages;
    std::string listed;
    for (size_t k = 0; k < whole; ++k) listed += fileEndingWith(r, kKorvTileOrder[k]);
    EXPECT_EQ(listed, received.substr(0, tilesSize(whole)));
    if (whole > 0) {
      EXPECT_NE(r.messages.find(std::to_string(whole) + " of the job's 4 panels reached the plotter"),
                std::string::npos)
          << r.messages;
    }
  }

  // True for the question the job asks before each panel when it pauses.
  static bool isPanelQuestion(ADMDialogRef d) {
    return korvhost::dialogSummary(d).find("The next panel is ready.") != std::string::npos;
  }

  // Runs `job`, pausing before each panel, while a second program tries to
  // take the plotter (`tryToSend`: true when it got it) at every question
  // before a panel, while the question is open: before the first panel (the
  // job took the plotter before it asked the user to load it) and at each
  // boundary between two panels. What each try got is added to `tries`. The
  // user answers Cancel to question number `cancelAt` (0: to none), after
  // the try.
  Run runAgainstASecondSender(PlotJobOptions job, const std::function<bool()>& tryToSend, std::vector<bool>* tries,
                              int cancelAt = 0) {
    job.settings.push_back("KVL_OUT_PAUSECBX=1");
    int questions = 0;
    korvhost::setModalWatcher([&](ADMDialogRef d) {
      if (!isPanelQuestion(d)) return;
      ++questions;
      tries->push_back(tryToSend());
      if (questions == cancelAt) korvhost::clickItem(d, kQVR_SendAnswerCancel);
    });
    const Run r = run(job);
    korvhost::setModalWatcher(nullptr);
    return r;
  }
  // Checks a run of runAgainstASecondSender: the job done (failed when the
  // user cancelled at question `cancelAt`) with `panels` sent, the second
  // program refused at every question it tried. Returns what the plotter
  // must have received: each panel sent after `start` (sent once a panel,
  // though the job took the plotter before its first question), in the
  // order sent (for a `tiled` job the four tiles of a 2 by 2 job, else the
  // files as listed).
  std::string heldJobSent(const Run& r, const std::vector<bool>& tries, bool tiled, size_t panels, int cancelAt,
                          const std::string& start) {
    EXPECT_EQ(r.code, cancelAt ? 1 : 0) << r.messages;
    EXPECT_EQ(r.files.size(), panels) << "the panels sent";
    const size_t questions = cancelAt ? cancelAt : panels;
    EXPECT_EQ(tries, std::vector<bool>(questions, false)) << "refused at every question";
    std::string sent;
    if (tiled) {
      for (const char* suffix : kKorvTileOrder) sent += start + fileEndingWith(r, suffix);
    } else {
      for (const std::string& f : r.files) sent += start + korvReadFile(f);
    }
    return sent;
  }

  // The plot file of the run whose name ends with `suffix`.
  static std::string fileEndingWith(const Run& r, const std::string& suffix) {
    for (const std::string& f : r.files)
      if (f.size() >= suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0)
        return korvReadFile(f);
    ADD_FAILURE() << "no plot file ends with " << suffix;
    return "";
  }
};
