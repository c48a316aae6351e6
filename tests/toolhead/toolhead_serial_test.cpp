// The head's moves over a serial line: with the connection method serial,
// every send of the tool-head section (the offset's too) reaches the plotter
// simulator through the device bundle, and nothing asks for a file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/host/Host.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/Waiting.h"
#include "tests/toolhead/ToolHeadFixture.h"
#include "tools/plotjob/PlotJob.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace fs = std::filesystem;

namespace {

const double kMM = 2.834646;

class ToolHeadSerial : public ToolHeadPalette {
 protected:
  KorvScopedEnv extraPortsEnv{"KORVELIX_EXTRA_SERIAL_PORTS", nullptr};
  std::unique_ptr<plottersim::Simulator> plotter;

  void SetUp() override {
    ToolHeadPalette::SetUp();
    fs::copy(KORV_FAST_BUNDLE_DIR, temp / "home" / "share" / "KorvelixCS3Foundation.bundle",
             fs::copy_options::recursive);
    plotter = std::make_unique<plottersim::Simulator>(plottersim::Options{});
    std::string error;
    ASSERT_TRUE(plotter->open(&error)) << error;
    plotter->start();
  }
  void TearDown() override {
    ToolHeadPalette::TearDown();
    if (plotter) plotter->stop();
  }
  // What the plotter received once it holds more than `count` bytes.
  std::string receivedBeyond(size_t count) {
    korvWaitUntil([&] { return plotter->receivedCount() > count; });
    return plotter->received();
  }
};

struct SerialCase {
  ASInt32 activator, step, arrow, send;
  double x, y;  // where the head goes, mm, from (50, 50); axis 2, not turned
};

TEST_F(ToolHeadSerial, JogPadsMoveTheHeadOverTheSerialLine) {
  start();
  std::string error;
  ASSERT_TRUE(chooseSerialPort(korvhost::pluginRef(), plotter->path(), &error)) << error;
  QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
  QVR_PLT.KVL_PlRelMode = 0;
  const SerialCase cases[] = {
      {205, 194, 164, 159, 55, 55},   // offset, 5 mm, upper right
      {206, 199, 172, 150, 50, 60},   // parking, 10 mm, up
      {207, 204, 186, 141, 0, 0},     // position, 100 mm, lower left: stops at 0
      {207, 201, 183, 141, 49, 50},   // 1 mm left
  };
  for (const SerialCase& c : cases) {
    pointX(c.activator - 205) = pointY(c.activator - 205) = 50 * kMM;
    orient(2, 0);
    SCOPED_TRACE(testing::Message() << "arrow " << c.arrow << " step " << c.step);
    const size_t before = plotter->receivedCount();
    press({c.activator, c.step, c.arrow, c.send});
    const std::string received = receivedBeyond(before).substr(before);
    long x = -1, y = -1;
    ASSERT_TRUE(korvLastTravelIn(received, &x, &y)) << received;
    EXPECT_NEAR(x, c.x * 40, 1);
    EXPECT_NEAR(y, c.y * 40, 1);
    EXPECT_EQ(g->QVR_G_tempFileOutput, 1);
    EXPECT_EQ(g->QVR_G_fileOutput, 0);
  }
  EXPECT_EQ(putFileAsked, 0);
}

}  // namespace
