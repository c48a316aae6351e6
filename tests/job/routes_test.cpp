// The job entry's choice of route and the state each route leaves behind,
// on paths that end before any plot file: the direct route and a USB job
// without a device. (A move of the tool head writes its plot file: see the
// tool-head tests.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host/progress.h"
#include "platform/host/uilog.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

class JobRoutes : public KorvTest {
 protected:
  KorvTempFolder home{"korv-job"};
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
  void SetUp() override {
    korvhost::progressReset();
    QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
  }
  void TearDown() override { korvhost::progressReset(); }
  int count(korvhost::UiEvent::Kind kind, const std::string& text = "") {
    int n = 0;
    for (const auto& e : korvhost::uiEvents())
      if (e.kind == kind && e.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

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

}

// Languages whose tool commands are not known: the job stops on entry with
// a message naming the model and the language, for every route and for
// tool-head moves alike (whole the first time, short after); nothing is
// written, no progress is shown.
TEST_F(JobRoutes, ALanguageThatCannotPlotStopsTheJobBeforeAnything) {
  std::snprintf(g->QVR_G_plotterName, sizeof g->QVR_G_plotterName, "Test Cutter 9");
  g->KVL_DeviceID = 20245;
  // Each language by the name the user knows it by.
  const struct {
    int emulation;
    const char* name;
  } languages[] = {{kQVR_EmulWildNative, "Wild native"},       {kQVR_EmulWild, "Wild"},
                   {kQVR_EmulAristomatDIN, "DIN 66025"},       {kQVR_EmulThreeAxis, "three-axis language"},
                   {kQVR_EmulUnnamed19, "an unnamed language"}, {kQVR_EmulUnnamed25, "an unnamed language"},
                   {kQVR_EmulDIN, "DIN 66025"},                {kQVR_EmulGencia, "Gencia"}};
  for (const auto& [emulation, name] : languages) {
    for (int route = 0; route < 3; ++route) {
      korvhost::clearUiEvents();
      QVR_PLT.KVL_PlEmul = emulation;
      g->QVR_G_fileOutput = route == 0;
      g->QVR_G_tempFileOutput = route == 1;
      g->QVR_G_toolHeadAction = route == 2 ? 15 : 0;
      QVR_output(plugin(), nullptr);
      EXPECT_EQ(QVR_RUN.CANCELED, 1) << emulation;
      // Said whole once for the model and language, then in one short line.
      EXPECT_EQ(count(korvhost::UiEvent::Alert, "Test Cutter 9 (model 20245) uses the plotter language " +
                                                    std::to_string(emulation)),
                route == 0 ? 1 : 0)
          << emulation;
      EXPECT_EQ(count(korvhost::UiEvent::Alert,
                      std::string("Nothing was plotted: the Test Cutter 9 cannot plot in ") + name + "."),
                route == 0 ? 0 : 1)
          << emulation;
      EXPECT_EQ(count(korvhost::UiEvent::Alert, "File done"), 0);
      EXPECT_EQ(g->QVR_G_fileOutput + g->QVR_G_tempFileOutput, 0) << "no output mode is left on";
      EXPECT_FALSE(korvhost::progress().open);
      EXPECT_TRUE(std::filesystem::is_empty(home.path())) << emulation;
    }
  }
  char message[512];
  QVR_PLT.KVL_PlEmul = kQVR_EmulWildNative;
  EXPECT_FALSE(QVR_modelCanPlot(plugin(), message, sizeof message));
  EXPECT_NE(std::string(message).find("Wild native"), std::string::npos) << message;
  QVR_PLT.KVL_PlEmul = kQVR_EmulGPGL;
  EXPECT_TRUE(QVR_modelCanPlot(plugin(), message, sizeof message));
  EXPECT_STREQ(message, "");
  char tiny[8];
  QVR_PLT.KVL_PlEmul = kQVR_EmulGencia;
  EXPECT_FALSE(QVR_modelCanPlot(plugin(), tiny, sizeof tiny));
  EXPECT_EQ(std::string(tiny), "The Tes") << "cut to the buffer, terminated";
}

// The message names the output dialog's language row as the way out only
// for a model that has the row; any other model cannot plot here at all.
TEST_F(JobRoutes, TheRefusalNamesAnotherLanguageOnlyWhereTheModelHasOne) {
  const struct {
    int32_t family, emulation;
    bool wayOut;
  } cases[] = {
      {kQVR_FamilyAristomat, kQVR_EmulAristomatDIN, true},
      {kQVR_FamilyWildTA10, kQVR_EmulWildNative, false},
      {kQVR_FamilyGencia, kQVR_EmulGencia, false},
      {kQVR_FamilyAristograph, kQVR_EmulDIN, false},
  };
  char message[512];
  for (const auto& c : cases) {
    g->QVR_G_defaultSetup.QVR_DEF_FamilyID = c.family;
    QVR_PLT.KVL_PlEmul = c.emulation;
    ASSERT_FALSE(QVR_modelCanPlot(plugin(), message, sizeof message)) << c.emulation;
    const std::string m = message;
    EXPECT_EQ(m.find("Choose another plotter language for this model in the output dialog") != std::string::npos,
              c.wayOut)
        << m;
    EXPECT_EQ(m.find("no other plotter language here, so it cannot plot") != std::string::npos, !c.wayOut) << m;
  }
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
