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
#include "platform/host/uilog.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "tests/support/Waiting.h"
#include "tests/toolhead/ToolHeadFixture.h"
#include "tools/plotjob/PlotJob.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace fs = std::filesystem;

namespace {

const double kMM = kQVR_PointsPerMillimetre;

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
  // Sends the head 10 mm up from the position point (50, 50) mm over the
  // plotter's line, in absolute HP-GL, with the host's log of events
  // cleared first.
  void sendThePositionUp10mm() {
    std::string error;
    ASSERT_TRUE(chooseSerialPort(korvhost::pluginRef(), plotter->path(), &error)) << error;
    QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
    QVR_PLT.KVL_PlRelMode = 0;
    pointX(2) = pointY(2) = 50 * kMM;
    orient(2, 0);
    korvhost::clearUiEvents();
    press({kQVR_TH_PositionActivator, QVR_TH_step(kQVR_TH_PositionFirstStep, 3),
           QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 2), kQVR_TH_PositionSend});
  }
  // What the plotter received once it holds more than `count` bytes.
  std::string receivedBeyond(size_t count) {
    EXPECT_TRUE(korvWaitUntil([&] { return plotter->receivedCount() > count; }))
        << "the plotter holds " << plotter->receivedCount() << " bytes, not more than " << count;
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
      // offset, 5 mm, upper right
      {kQVR_TH_OffsetActivator, QVR_TH_step(kQVR_TH_OffsetFirstStep, 2), QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 3),
       kQVR_TH_OffsetSend, 55, 55},
      // parking, 10 mm, up
      {kQVR_TH_ParkingActivator, QVR_TH_step(kQVR_TH_ParkingFirstStep, 3), QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2),
       kQVR_TH_ParkingSend, 50, 60},
      // position, 100 mm, lower left: stops at 0
      {kQVR_TH_PositionActivator, QVR_TH_step(kQVR_TH_PositionFirstStep, 4),
       QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 7), kQVR_TH_PositionSend, 0, 0},
      // 1 mm left
      {kQVR_TH_PositionActivator, QVR_TH_step(kQVR_TH_PositionFirstStep, 1),
       QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 4), kQVR_TH_PositionSend, 49, 50},
  };
  for (const SerialCase& c : cases) {
    pointX(c.activator - kQVR_TH_OffsetActivator) = pointY(c.activator - kQVR_TH_OffsetActivator) = 50 * kMM;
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

// A move of the head is no panel: with the job pausing between panels the
// move still goes straight to the plotter, and nothing asks to load media.
TEST_F(ToolHeadSerial, AHeadMoveAsksForNoPanel) {
  start();
  QVR_OUT.KVL_OUT_PAUSECBX = 1;
  sendThePositionUp10mm();
  long x = -1, y = -1;
  ASSERT_TRUE(korvLastTravelIn(receivedBeyond(0), &x, &y)) << plotter->received();
  EXPECT_NEAR(y, 60 * 40, 1);
  for (const korvhost::UiEvent& e : korvhost::uiEvents())
    EXPECT_FALSE(e.kind == korvhost::UiEvent::Dialog && e.text.rfind("QVR Welcome Dialog", 0) == 0) << e.text;
}

// A move of the head is no panel either when the plotter goes away under
// it: the job tells the move, which the line took but cannot vouch for (or
// which was stopped on its way, when the hang-up came before the line took
// all of it: a matter of timing), and keeps its plot file apart.
TEST_F(ToolHeadSerial, APlotterGoneUnderAHeadMoveIsToldOfTheMove) {
  plotter->stop();
  plottersim::Options o;
  o.vanishAfter = 5;
  plotter = std::make_unique<plottersim::Simulator>(o);
  std::string error;
  ASSERT_TRUE(plotter->open(&error)) << error;
  plotter->start();
  start();
  sendThePositionUp10mm();
  std::string told;
  for (const korvhost::UiEvent& e : korvhost::uiEvents())
    if (e.kind == korvhost::UiEvent::Alert) told += e.text + "\n";
  const bool handed = told.find("The head's move was handed to the serial line, but the line cannot tell whether "
                                "the plotter received it, so it does not count as sent; it is kept apart in the "
                                "folder QVR_Not_Sent") != std::string::npos;
  const bool cut = told.find("The head's move was stopped on its way to the plotter, and part of it may have "
                             "reached it; it is kept apart in the folder QVR_Not_Sent") != std::string::npos;
  EXPECT_TRUE(handed || cut) << told;
  EXPECT_EQ(told.find("panel"), std::string::npos) << told;
}

}  // namespace
