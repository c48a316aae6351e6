// The fixture of the end-to-end tests of a job sent to a plotter (serial or
// USB): a fresh HOME with the device bundle on its fast clock installed as
// the user's (the program defines KORV_FAST_BUNDLE_DIR), the small drawing,
// and the headless runner's device road run in the test's process.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/progress.h"
#include "plugin/core/QVRconstants.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempFolder.h"
#include "tools/plotjob/PlotJob.h"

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
    korvhost::progressReset();
    korvcarbon::reset();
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
    const std::string bundle = (home / "share" / "KorvelixCS3Foundation.bundle" / "Contents" / "Linux" /
                                "KorvelixCS3Foundation.so").string();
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

  // The plot file of the run whose name ends with `suffix`.
  static std::string fileEndingWith(const Run& r, const std::string& suffix) {
    for (const std::string& f : r.files)
      if (f.size() >= suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0)
        return korvReadFile(f);
    ADD_FAILURE() << "no plot file ends with " << suffix;
    return "";
  }
};
