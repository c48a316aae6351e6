// The session's hard-clip box: OK reads the plotter's usable area before
// the job it sends, and the job's panels take its size; the file button
// reads nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/progress.h"
#include "plugin/core/QVRconstants.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/TempFolder.h"
#include "tools/plotjob/PlotJob.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace fs = std::filesystem;

namespace {

class HardClipBox : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-hardclip-box"};
  const fs::path home = temp / "home", drawing = temp / "drawing.svg";
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv dataEnv{"XDG_DATA_HOME", (home / "share").string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
  KorvScopedEnv extraPortsEnv{"KORVELIX_EXTRA_SERIAL_PORTS", nullptr};
  plottersim::Simulator* plotter = nullptr;

  void SetUp() override {
    fs::create_directories(home / "share");
    fs::copy(KORV_FAST_BUNDLE_DIR, home / "share" / "KorvelixCS3Foundation.bundle", fs::copy_options::recursive);
    std::ofstream(drawing) << kKorvE2EDrawing;
  }
  void TearDown() override {
    korvhost::progressReset();
    korvcarbon::reset();
  }
  int run(plottersim::Simulator& sim, bool send, std::string* messages, size_t* files) {
    PlotJobOptions o;
    o.drawing = drawing.string();
    o.emulationID = kQVR_EmulHPGL;
    o.settings = {"KVL_Plotteraxis=0", "KVL_OUT_TOPAN=99", "KVL_OUT_DORARDCBX=1"};
    o.outDir = (temp / "out").string();
    o.resourceDir = KORV_RESOURCE_DIR;
    o.deviceOutput = send;
    o.serialPort = sim.path();
    std::ostringstream so, se;
    const int code = runPlotJob(o, so, se);
    *messages = se.str();
    *files = korvLines(so.str()).size();
    return code;
  }
};

TEST_F(HardClipBox, OKReadsThePlottersAreaBeforeTheJob) {
  // 60 by 50 mm at 40 units per millimetre: the drawing needs more than one
  // panel of that size.
  plottersim::Options o;
  o.hardClip[2] = 2400;
  o.hardClip[3] = 2000;
  plottersim::Simulator sim(o);
  std::string error;
  ASSERT_TRUE(sim.open(&error)) << error;
  sim.start();
  std::string messages;
  size_t files = 0;
  ASSERT_EQ(run(sim, true, &messages, &files), 0) << messages;
  EXPECT_GT(files, 1u) << "the plotter's small area tiles the job";
  EXPECT_EQ(sim.received().substr(0, 6), "IN;OH;") << "the query before the job";
  // The file button asks the plotter nothing: one panel of the model's size.
  ASSERT_EQ(run(sim, false, &messages, &files), 0) << messages;
  EXPECT_EQ(files, 1u);
  sim.stop();
}

}  // namespace
