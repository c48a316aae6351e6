// korvelix-host: the host stand-in's command line. Loads the plug-in module
// and the preference file (--prefs, else the default one), opens a drawing,
// sends start-up (and About when asked), runs a script of a user's actions at
// the dialogs (--script), then shutdown, writes the preferences back and
// prints what the plug-in showed the user. Exit: 0 done, 1 the plug-in failed,
// a job of the output dialog did not end done (it failed or was cancelled,
// as plotjob's), an expect line did not hold, the drawing is no drawing or
// the resource folder beside the plug-in gives no resources, a picture of
// --snapshot or the preference file could not be written, 2 bad arguments
// (an unknown option, a missing --plugin, a drawing or script path that
// names no such file, an --out or --snapshot that names no usable folder, a
// --prefs file that cannot be used, a --resources folder that gives no
// resources) or a script line that cannot run. The console lines of the
// plug-in and the device bundle reach standard error only with --verbose. On
// a terminal, standard error shows the progress of a job; SIGINT and SIGTERM
// cancel it, as its Cancel would.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/carbon/CarbonHost.h"
#include "platform/corefoundation/CFConsole.h"
#include "platform/host/Host.h"
#include "platform/host/document.h"
#include "platform/host/drawingfile.h"
#include "platform/host/notifiers.h"
#include "platform/host/outputfolder.h"
#include "platform/host/prefs.h"
#include "platform/host/progress.h"
#include "platform/host/resources.h"
#include "platform/host/script.h"
#include "platform/host/uilog.h"

// Leak reports left out of the sanitizer build: the font and picture
// libraries the host draws dialog pictures with keep caches for the life of
// the process.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libcairo.so\nleak:librsvg-2.so\nleak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\nleak:libpango\nleak:libharfbuzz.so\nleak:libfreetype.so\n";
}

namespace {
enum { kDone = 0, kFailed = 1, kBadArguments = 2 };

// One line of the run's own on `to`, as KorvPrintableText gives it: what it
// carries from outside (a path, the drawing's name, the ids and selectors its
// warnings quote) cannot steer the terminal.
void say(FILE* to, const std::string& line) { std::fprintf(to, "%s\n", KorvPrintableText(line, "\t").c_str()); }
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Host stand-in for the Korvelix plug-in"};
  std::string plugin;
  std::string resources;
  std::string prefsPath;
  std::string drawing;
  std::string script;
  std::string snapshotDir;
  std::string outDir = "plot-output";
  bool about = false;
  bool verbose = false;
  app.add_option("--plugin", plugin, "path of KorvelixPlugin.so")->required();
  app.add_option("--resources", resources, "resource folder (default: beside the plug-in)");
  app.add_flag("--about", about, "show the About box after start-up");
  app.add_option("--drawing", drawing, "SVG drawing to open, with everything selected");
  app.add_option("--prefs", prefsPath, "preference file (default: Preferences.plist in the user's configuration folder)");
  app.add_option("--script", script, "actions at the dialogs, one a line, run after start-up");
  app.add_option("--snapshot", snapshotDir,
                 "folder for a picture of every dialog as it closes and at the end, numbered on from those it holds");
  app.add_option("--out", outDir, "folder in which the put-file dialog saves (default plot-output)");
  app.add_flag("--verbose", verbose, "print the console lines of the plug-in and the device bundle on standard error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for is no error; every other complaint is a bad argument,
    // said with what was given echoed as printable text.
    KorvPrintableLines lines(std::cerr.rdbuf());
    std::ostream err(&lines);
    const int code = app.exit(e, std::cout, err);
    return e.get_exit_code() == 0 ? code : kBadArguments;
  }
  KorvSetConsole(verbose);
  korvhost::progressShowOn(STDERR_FILENO);
  korvhost::failWritesPastTheFileSizeLimit();
  korvhost::cancelOnSignals(
      "korvelix-host: cancelling the job (a panel being sent is finished first); a second interrupt stops it at "
      "once\n");

  std::string error;
  std::vector<std::string> lines;
  if (!script.empty() && !korvhost::readScript(script, &lines, &error)) {
    say(stderr, "korvelix-host: " + error);
    return kBadArguments;
  }
  if (!drawing.empty() && !korvhost::checkDrawingFile(drawing, &error)) {
    say(stderr, "korvelix-host: " + error);
    return kBadArguments;
  }
  // The folders a run writes into: the output folder of the jobs a script
  // runs, where the put-file dialog of a file job saves, and the pictures'.
  std::string folder, why;
  if (outDir.empty()) {
    std::fprintf(stderr, "korvelix-host: --out names no folder\n");
    return kBadArguments;
  }
  if (!script.empty() && !korvhost::makeOutputFolder(outDir, &folder, &why)) {
    say(stderr, "korvelix-host: cannot use the output folder " + outDir + ": " + why);
    return kBadArguments;
  }
  std::error_code ec;
  setenv(korvcarbon::kPutFileFolderVariable, std::filesystem::absolute(outDir, ec).c_str(), 1);
  std::string snapshotFolder;
  if (!snapshotDir.empty() && !korvhost::makeOutputFolder(snapshotDir, &snapshotFolder, &why)) {
    say(stderr, "korvelix-host: cannot use the snapshot folder " + snapshotDir + ": " + why);
    return kBadArguments;
  }

  // A folder --resources named that gives no resources is a bad argument;
  // the one beside the plug-in is part of the installation, which failed.
  const bool resourcesNamed = !resources.empty();
  if (!resourcesNamed) resources = korvhost::resourceFolderBeside(plugin);
  if (!korvhost::loadResources(resources, &error)) {
    say(stderr, "korvelix-host: " + error);
    return resourcesNamed ? kBadArguments : kFailed;
  }
  if (!korvhost::loadModule(plugin, &error)) {
    say(stderr, "korvelix-host: " + error);
    return kBadArguments;
  }
  // A file named on the command line is only ever read unless it holds
  // preferences; one that cannot be used ends the run before anything is
  // saved. The default file is set aside instead, and the defaults used.
  if (!prefsPath.empty()) {
    if (!korvhost::prefsLoadFile(prefsPath, &error, korvhost::PrefsFileRole::Named)) {
      say(stderr, "korvelix-host: " + error);
      korvhost::unloadModule();
      return kBadArguments;
    }
  } else {
    prefsPath = korvhost::defaultPrefsPath();
    if (prefsPath.empty())
      std::fprintf(stderr,
                   "korvelix-host: No preference file: neither XDG_CONFIG_HOME nor HOME names a folder (an absolute "
                   "path), so the default settings are used and nothing is saved.\n");
    else if (!korvhost::prefsLoadFile(prefsPath, &error))
      say(stderr, "korvelix-host: " + error);
  }
  // From here on every dialog that closes is pictured.
  std::optional<korvhost::Snapshots> snapshots;
  if (!snapshotDir.empty()) snapshots.emplace(snapshotFolder);
  size_t shown = 0;
  auto report = [&](const char* step, SPErr err) {
    std::printf("%s: %d\n", step, (int)err);
    const auto& ev = korvhost::uiEvents();
    for (; shown < ev.size(); ++shown) std::printf("  %s\n", korvhost::describe(ev[shown]).c_str());
  };
  if (!drawing.empty()) {
    // A file that is read and holds no drawing ends the run before start-up,
    // with nothing saved: there is nothing for the plug-in to work on.
    if (!korvhost::openDocument(drawing, &error)) {
      say(stderr, "korvelix-host: " + error);
      korvhost::closeDocument();
      korvhost::unloadModule();
      return kFailed;
    }
    korvhost::selectAll();
    const korvhost::Document* doc = korvhost::document();
    size_t paths = 0;
    for (const auto& art : doc->arts) paths += art->type == kPathArt;
    say(stdout, "drawing: " + doc->name + ", " + std::to_string(doc->layers.size()) + " layer(s), " +
                    std::to_string(paths) + " path(s)");
    for (const auto& w : doc->warnings) say(stdout, "  warning: " + w);
  }
  SPErr err = korvhost::startup();
  report("startup", err);
  if (err == 0) {
    // What the host tells plug-ins once it has started with a drawing open.
    korvhost::fireNotification("AI Application Started Notifier");
    if (!drawing.empty()) {
      korvhost::fireNotification("AI Document Opened Notifier");
      korvhost::fireNotification("AI Art Selection Changed Notifier");
    }
  }
  if (about) report("about", korvhost::about());
  int scriptExit = korvhost::kScriptDone;
  if (!script.empty() && err == 0) {
    korvhost::ScriptOptions options;
    options.name = script;
    std::string message;
    scriptExit = korvhost::runScript(lines, options, &message);
    report("script", scriptExit);
    if (!message.empty()) say(stderr, "korvelix-host: " + message);
  }
  // A picture or the preference file that could not be written is a
  // failure of the run, said and ended with 1, whatever the script did.
  bool unwritten = false;
  if (snapshots) {
    snapshots->end();
    for (const std::string& why : snapshots->unwritten()) say(stderr, "korvelix-host: " + why);
    unwritten = !snapshots->unwritten().empty();
  }
  report("shutdown", korvhost::shutdown());
  bool kept = false;
  if (!prefsPath.empty() && !korvhost::prefsSaveFile(prefsPath, &error, &kept)) {
    say(stderr, "korvelix-host: " + error);
    // A damaged default file kept in place was told of at the start.
    unwritten = unwritten || !kept;
  }
  korvhost::closeDocument();
  korvhost::unloadModule();
  if (scriptExit != korvhost::kScriptDone) return scriptExit;
  return err == 0 && !unwritten ? kDone : kFailed;
}
