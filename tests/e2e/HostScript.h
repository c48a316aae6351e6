// A korvelix-host script played in the test's own process, by the host's
// own script runner, as korvelix-host plays it: the preference file read
// first, the drawing open and selected, start-up and the notifications a
// running host sends, the script, shutdown, and the preferences written
// back.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/prefs.h"
#include "platform/host/resources.h"
#include "platform/host/script.h"
#include "plugin/shell/pluginHandler.h"

struct KorvHostScript {
  std::filesystem::path drawing;
  std::vector<std::string> lines;
  std::filesystem::path prefs;      // read when it exists; "" for none
  bool savePrefs = false;           // written into `prefs` after shutdown
  std::function<void()> setUp;      // after start-up: what saved preferences would hold
  std::function<void()> after;      // once the script ran, before shutdown
};

// Returns the script's exit, which korvelix-host ends with; *message says
// why the script stopped, if it did.
inline int korvPlayHostScript(const KorvHostScript& s, std::string* message) {
  korvhost::reset();
  std::string error;
  EXPECT_TRUE(korvhost::loadResources(KORV_RESOURCE_DIR, &error)) << error;
  if (!s.prefs.empty() && std::filesystem::exists(s.prefs)) {
    EXPECT_TRUE(korvhost::prefsLoadFile(s.prefs.string(), &error, korvhost::PrefsFileRole::Named)) << error;
  }
  korvhost::useEntry(QVR_PluginMain);
  EXPECT_TRUE(korvhost::openDocument(s.drawing.string(), &error)) << error;
  korvhost::selectAll();
  EXPECT_EQ(korvhost::startup(), 0);
  korvhost::fireNotification("AI Application Started Notifier");
  korvhost::fireNotification("AI Document Opened Notifier");
  korvhost::fireNotification("AI Art Selection Changed Notifier");
  if (s.setUp) s.setUp();
  const int exit = korvhost::runScript(s.lines, korvhost::ScriptOptions{}, message);
  if (s.after) s.after();
  korvhost::shutdown();
  if (s.savePrefs) {
    EXPECT_TRUE(korvhost::prefsSaveFile(s.prefs.string(), &error)) << error;
  }
  korvhost::closeDocument();
  korvhost::unloadModule();
  korvcarbon::reset();
  return exit;
}
