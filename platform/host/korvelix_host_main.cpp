// korvelix-host: the host stand-in's command line. Loads the plug-in module
// and the preference file (--prefs), sends start-up (and About when asked),
// then shutdown, writes the preferences back and prints what the plug-in
// showed the user.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/document.h"
#include "platform/host/prefs.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"

int main(int argc, char** argv) {
  CLI::App app{"Host stand-in for the Korvelix plug-in"};
  std::string plugin;
  std::string resources;
  std::string prefsPath;
  std::string drawing;
  bool about = false;
  app.add_option("--plugin", plugin, "path of KorvelixPlugin.so")->required();
  app.add_option("--resources", resources, "resource folder (default: beside the plug-in)");
  app.add_flag("--about", about, "show the About box after start-up");
  app.add_option("--drawing", drawing, "SVG drawing to open, with everything selected");
  app.add_option("--prefs", prefsPath, "preference file (default: Preferences.plist in the user's configuration folder)");
  CLI11_PARSE(app, argc, argv);

  std::string error;
  if (resources.empty()) resources = korvhost::resourceFolderBeside(plugin);
  if (!korvhost::loadResources(resources, &error)) {
    std::fprintf(stderr, "korvelix-host: %s\n", error.c_str());
    return 2;
  }
  if (!korvhost::loadModule(plugin, &error)) {
    std::fprintf(stderr, "korvelix-host: %s\n", error.c_str());
    return 2;
  }
  if (prefsPath.empty()) prefsPath = korvhost::defaultPrefsPath();
  if (!korvhost::prefsLoadFile(prefsPath, &error)) std::fprintf(stderr, "korvelix-host: %s\n", error.c_str());
  size_t shown = 0;
  auto report = [&](const char* step, SPErr err) {
    std::printf("%s: %d\n", step, (int)err);
    const auto& ev = korvhost::uiEvents();
    for (; shown < ev.size(); ++shown) std::printf("  %s\n", korvhost::describe(ev[shown]).c_str());
  };
  if (!drawing.empty()) {
    // A drawing that cannot be read still leaves an empty document open.
    if (!korvhost::openDocument(drawing, &error)) std::fprintf(stderr, "korvelix-host: %s\n", error.c_str());
    korvhost::selectAll();
    const korvhost::Document* doc = korvhost::document();
    size_t paths = 0;
    for (const auto& art : doc->arts) paths += art->type == kPathArt;
    std::printf("drawing: %s, %zu layer(s), %zu path(s)\n", doc->name.c_str(), doc->layers.size(), paths);
    for (const auto& w : doc->warnings) std::printf("  warning: %s\n", w.c_str());
  }
  SPErr err = korvhost::startup();
  report("startup", err);
  if (about) report("about", korvhost::about());
  report("shutdown", korvhost::shutdown());
  if (!korvhost::prefsSaveFile(prefsPath, &error)) std::fprintf(stderr, "korvelix-host: %s\n", error.c_str());
  korvhost::closeDocument();
  korvhost::unloadModule();
  return err == 0 ? 0 : 1;
}
