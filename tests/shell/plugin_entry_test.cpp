// The plug-in entry: suite acquisition by exact name and version, nesting,
// start-up and shutdown of the global record, unload and reload.
#include <gtest/gtest.h>

#include "platform/corefoundation/CFAllocator.h"
#include "platform/host/Host.h"
#include "platform/host/menus.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/TestEnv.h"

namespace {

class PluginEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    korvhost::reset();
    std::string error;
    ASSERT_TRUE(korvhost::loadResources(KorvTestEnv::resourceDir(), &error)) << error;
    korvhost::useEntry(QVR_PluginMain);
  }
  void TearDown() override {
    if (g) korvhost::shutdown();
    korvhost::unloadModule();
    korvhost::reset();
  }
  static int dialogsNamed(const std::string& name) {
    int n = 0;
    for (const auto& e : korvhost::uiEvents())
      if (e.kind == korvhost::UiEvent::Dialog && e.text.rfind(name, 0) == 0) ++n;
    return n;
  }
};

TEST_F(PluginEntry, StartupAcquiresEverySuiteByExactNameAndReleasesThemAll) {
  ASSERT_EQ(korvhost::startup(), 0);
  ASSERT_NE(g, nullptr);
  for (const char* name : {"SP Blocks Suite", "AI Art Suite", "ADM Basic Suite", "ADM Entry Suite",
                           "AI Preference Suite", "AI Notifier Suite"})
    EXPECT_EQ(korvhost::acquisitions(name), 1) << name;
  // The layer suite is taken in two versions.
  EXPECT_EQ(korvhost::acquisitions("AI Layer Suite"), 2);
  // The palette keeps the suites for its procedures until it is destroyed.
  EXPECT_EQ(QVR_acquireDepth(), 1);
  ASSERT_EQ(korvhost::shutdown(), 0);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);
  EXPECT_EQ(QVR_acquireDepth(), 0);
  EXPECT_EQ(sAIArt, nullptr);
}

TEST_F(PluginEntry, StartupLeavesARecordThatIsZeroWhereNothingWroteIt) {
  ASSERT_EQ(korvhost::startup(), 0);
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  EXPECT_NE(g->QVR_G_paletteDialog, nullptr);
}

TEST_F(PluginEntry, TheMenuItemOffersToHideTheShownPalette) {
  ASSERT_EQ(korvhost::startup(), 0);
  ASSERT_NE(g->QVR_G_menuItem, nullptr);
  EXPECT_EQ(korvhost::menuItemText(g->QVR_G_menuItem), "Hide Korvelix");
}

TEST_F(PluginEntry, AMissingRequiredSuiteStopsTheCallWithoutADialog) {
  korvhost::failSuite("AI Art Suite", 0);
  EXPECT_EQ(korvhost::startup(), kSPSuiteNotFoundError);
  EXPECT_EQ(g, nullptr);  // the handler never ran
  EXPECT_EQ(dialogsNamed("Error Dialog"), 0);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);  // what was taken was given back
}

TEST_F(PluginEntry, AFailureAfterADMBasicIsNamedInAnAlert) {
  korvhost::failSuite("ADM Item Suite", 9);
  EXPECT_EQ(korvhost::startup(), kSPSuiteNotFoundError);
  ASSERT_FALSE(korvhost::uiEvents().empty());
  EXPECT_EQ(korvhost::uiEvents()[0].text, "Error: 1394689636, suite: ADM Item Suite, version: 9!");
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);
}

TEST_F(PluginEntry, TheOlderLayerSuiteIsOptional) {
  korvhost::failSuite("AI Layer Suite", 1009);
  EXPECT_EQ(korvhost::startup(), 0);
  EXPECT_NE(g, nullptr);
  EXPECT_EQ(korvhost::shutdown(), 0);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);
}

TEST_F(PluginEntry, NestedCallsAcquireOnlyOnTheOutermostLevel) {
  SPBasicSuite* basic = korvhost::basicSuite();
  EXPECT_EQ(acquireSuites(basic), 0);
  int taken = korvhost::outstandingAcquisitions();
  EXPECT_EQ(taken, 27);
  EXPECT_EQ(acquireSuites(basic), 0);
  EXPECT_EQ(QVR_acquireDepth(), 2);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), taken);
  EXPECT_EQ(releaseSuites(basic), 0);
  EXPECT_EQ(QVR_acquireDepth(), 1);
  EXPECT_NE(sADMBasic, nullptr);  // the inner release left the outer call's suites
  EXPECT_EQ(releaseSuites(basic), 0);
  EXPECT_EQ(QVR_acquireDepth(), 0);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);
  EXPECT_EQ(sADMBasic, nullptr);
}

TEST_F(PluginEntry, AccessCallsTouchNeitherSuitesNorCounter) {
  EXPECT_EQ(korvhost::send(kSPAccessCaller, "Flush"), 0);
  EXPECT_EQ(korvhost::acquisitions("SP Blocks Suite"), 0);
  EXPECT_EQ(QVR_acquireDepth(), 0);
}

TEST_F(PluginEntry, UnknownCallersAndHandlersWithoutTheRecordDoNothing) {
  EXPECT_EQ(korvhost::send("Some Caller", "Some Selector"), 0);
  // Before start-up there is no record: menu and notifier calls return at once.
  EXPECT_EQ(korvhost::sendMenu(kSelectorAIGoMenuItem, nullptr), 0);
  EXPECT_EQ(korvhost::sendNotify(nullptr, "AI Art Selection Changed Notifier"), 0);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);
}

TEST_F(PluginEntry, UnloadAndReloadKeepTheRecordAndResetTheCounter) {
  ASSERT_EQ(korvhost::startup(), 0);
  QVR_Globals* before = g;
  g->KVL_DeviceID = 20123;
  ASSERT_EQ(korvhost::unloadPlugin(), 0);
  EXPECT_EQ(korvhost::globalsWord(), before);
  g = nullptr;  // as if the module's data were gone
  ASSERT_EQ(korvhost::reloadPlugin(), 0);
  EXPECT_EQ(g, before);
  EXPECT_EQ(g->KVL_DeviceID, 20123);
  EXPECT_EQ(QVR_acquireDepth(), 0);
  // The next call starts on the outermost level again (the palette still
  // holds the suites it took, so nothing more is acquired).
  int before_art = korvhost::acquisitions("AI Art Suite");
  EXPECT_EQ(korvhost::about(), 0);
  EXPECT_EQ(QVR_acquireDepth(), 0);
  EXPECT_EQ(korvhost::acquisitions("AI Art Suite"), before_art);
}

TEST_F(PluginEntry, NoMemoryForTheRecordIsReportedAndShutdownTouchesNothing) {
  KorvCFFailNextAllocations(1);
  EXPECT_EQ(korvhost::startup(), -108);
  EXPECT_EQ(g, nullptr);
  EXPECT_EQ(dialogsNamed("Error Dialog: 2=There is not enough memory to start Korvelix. | 3=-108"), 1);
  EXPECT_EQ(korvhost::shutdown(), 0);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);
}

TEST_F(PluginEntry, ShutdownFreesTheRecordAndASecondShutdownIsHarmless) {
  ASSERT_EQ(korvhost::startup(), 0);
  EXPECT_EQ(korvhost::shutdown(), 0);
  EXPECT_EQ(g, nullptr);
  EXPECT_EQ(korvhost::shutdown(), 0);
}

// A session starts as the first one did: what the floors keep beside the
// record goes at shutdown.
TEST_F(PluginEntry, ANewSessionKeepsNothingOfTheLastOne) {
  auto capTheTiles = [] {
    QVR_RUN.QVR_G_selectedPathCount = 1;
    QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE = QVRDoubleRect{100, 0, 100, 0};
    QVR_PLT.KVL_PlXPAN = 0.01;  // a tiny panel under a 100-point project
    QVR_compute_DBL_1TILEAREA_AND_TILING(korvhost::pluginRef());
  };
  auto capsTold = [] {
    int n = 0;
    for (const korvhost::UiEvent& e : korvhost::uiEvents())
      n += korvhost::describe(e).find("panels") != std::string::npos;
    return n;
  };
  ASSERT_EQ(korvhost::startup(), 0);
  capTheTiles();
  ASSERT_EQ(capsTold(), 1);
  ASSERT_NE(gQVR_Answer.QVR_serviceID, 0);
  ASSERT_EQ(korvhost::shutdown(), 0);
  EXPECT_EQ(gQVR_Answer.QVR_serviceID, 0) << "the last exchange is forgotten";

  ASSERT_EQ(korvhost::startup(), 0);
  capTheTiles();
  EXPECT_EQ(capsTold(), 2) << "the new session is told of the cap again";
}

TEST_F(PluginEntry, AboutRunsTheAboutBoxUntilOK) {
  ASSERT_EQ(korvhost::startup(), 0);
  EXPECT_EQ(korvhost::about(), 0);
  EXPECT_EQ(dialogsNamed("About Dialog"), 1);
}

}  // namespace
