// The job entry's choice of route and the state each route leaves behind,
// on paths that end before any plot file: tool-head moves, the direct route
// and a USB job without a device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host/progress.h"
#include "platform/host/uilog.h"
#include "plugin/engine/QVRoutput.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

class JobRoutes : public KorvTest {
 protected:
  KorvTempFolder home{"korv-job"};
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
  void SetUp() override { korvhost::progressReset(); }
  void TearDown() override { korvhost::progressReset(); }
  int count(korvhost::UiEvent::Kind kind, const std::string& text = "") {
    int n = 0;
    for (const auto& e : korvhost::uiEvents())
      if (e.kind == kind && e.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(JobRoutes, AToolHeadMoveWithFileOutputWritesNothingForcesDeviceOutputAndBeeps) {
  for (int action : {15, 16}) {
    korvhost::clearUiEvents();
    g->QVR_G_fileOutput = 1;
    g->QVR_G_tempFileOutput = 0;
    g->QVR_G_toolHeadAction = action;
    QVR_output(plugin(), nullptr);
    EXPECT_EQ(g->QVR_G_tempFileOutput, 1) << action;
    EXPECT_EQ(QVR_RUN.CANCELED, 0) << action;
    EXPECT_EQ(count(korvhost::UiEvent::Beep), 1) << action;
    EXPECT_EQ(count(korvhost::UiEvent::Alert, "File done"), 0) << action;
    EXPECT_FALSE(korvhost::progress().open) << "the progress display is closed";
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing is written for a head position";
  }
}

TEST_F(JobRoutes, USBOutputWithoutADeviceAndNoMethodEndsWithABeepAndNoDialog) {
  g->QVR_G_tempFileOutput = 1;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
  QVR_output(plugin(), nullptr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(g->QVR_G_tempFileOutput, 0);
  EXPECT_EQ(count(korvhost::UiEvent::Dialog), 0);
  EXPECT_EQ(count(korvhost::UiEvent::Beep), 1);
}

TEST_F(JobRoutes, TheDirectRouteClearsAManagerStatePlotsNothingAndLeavesTheAbortFlagSet) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;  // no device link to close
  g->QVR_G_toolHeadAction = 10;
  QVR_output(plugin(), nullptr);
  EXPECT_EQ(g->QVR_G_toolHeadAction, 0);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(QVR_RUN.QVR_G_plotFileRef, 0);

  // The next job clears it on entry.
  g->QVR_G_fileOutput = 1;
  g->QVR_G_toolHeadAction = 15;
  QVR_output(plugin(), nullptr);
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
}

TEST_F(JobRoutes, AMissingUserFolderStopsFileOutputWithItsAlert) {
  setenv("HOME", "relative/home", 1);
  g->QVR_G_fileOutput = 1;
  QVR_output(plugin(), nullptr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(count(korvhost::UiEvent::Alert, "kCurrentUserFolderType"), 1);
  EXPECT_EQ(count(korvhost::UiEvent::Alert, "File done"), 0);
}

}  // namespace
