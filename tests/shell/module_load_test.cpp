// The real module, loaded by the host stand-in through its one export.
#include <gtest/gtest.h>

#include "platform/host/Host.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "tests/support/FakeBundle.h"

TEST(ModuleLoad, HostLoadsTheModuleAndRunsStartupAboutAndShutdown) {
  korvhost::reset();
  std::string module = std::string(KORV_BUILD_DIR) + "/KorvelixPlugin.so";
  std::string error;
  ASSERT_TRUE(korvhost::loadResources(korvhost::resourceFolderBeside(module), &error)) << error;
  ASSERT_TRUE(korvhost::loadModule(module, &error)) << error;
  EXPECT_EQ(korvhost::startup(), 0);
  EXPECT_EQ(korvhost::about(), 0);
  EXPECT_EQ(korvhost::unloadPlugin(), 0);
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
  korvhost::reset();
  std::string error;
  EXPECT_FALSE(korvhost::loadModule(korvNoEntryModule(), &error));
  EXPECT_EQ(error, "plug-in has no entry PluginMain");
  EXPECT_EQ(korvhost::startup(), kSPBadParameterError) << "nothing was kept to call";
}
