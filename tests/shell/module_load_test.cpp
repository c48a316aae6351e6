// The real module, loaded by the host stand-in through its one export.
#include <gtest/gtest.h>

#include "platform/host/Host.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "tests/support/FakeBundle.h"

// The calls follow a session's order: resources are loaded before the module, and the module is
// let go only after shutdown. Nothing acquired may be outstanding by then, even with an unload and
// a reload in between.
TEST(ModuleLoad, HostLoadsTheModuleAndRunsStartupAboutAndShutdown) {
  korvhost::reset();
  std::string module = std::string(KORV_BUILD_DIR) + "/KorvelixPlugin.so";
  std::string error;
  ASSERT_TRUE(korvhost::loadResources(korvhost::resourceFolderBeside(module), &error)) << error;
  ASSERT_TRUE(korvhost::loadModule(module, &error)) << error;
  EXPECT_EQ(korvhost::startup(), 0);
  EXPECT_EQ(korvhost::about(), 0);
  EXPECT_EQ(korvhost::unloadPlugin(), 0);
  // The host must still hold the record's address while the plug-in is unloaded, since the reload
  // that follows takes it up again.
  EXPECT_NE(korvhost::globalsWord(), nullptr);
  EXPECT_EQ(korvhost::reloadPlugin(), 0);
  EXPECT_EQ(korvhost::shutdown(), 0);
  EXPECT_EQ(korvhost::outstandingAcquisitions(), 0);
  bool aboutShown = false;
  for (const auto& e : korvhost::uiEvents()) aboutShown |= e.text.rfind("About Dialog", 0) == 0;
  EXPECT_TRUE(aboutShown);
  korvhost::unloadModule();
}

TEST(ModuleLoad, AModuleWithoutTheEntryIsRefused) {
  const struct {
    std::string module, error;
  } cases[] = {
      {korvNoEntryModule(), "plug-in has no entry PluginMain"},
      {std::string(KORV_BUILD_DIR) + "/no-such-module.so", "cannot load plug-in: "},
  };
  // The reset keeps one case from leaning on the other.
  for (const auto& c : cases) {
    korvhost::reset();
    std::string error;
    EXPECT_FALSE(korvhost::loadModule(c.module, &error)) << c.module;
    // Compared only over the expected length, so further text may follow "cannot load plug-in: ".
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    EXPECT_EQ(korvhost::startup(), kSPBadParameterError) << "nothing was kept to call";
  }
}
