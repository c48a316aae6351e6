// plotjob: runs one plot job headless, from an SVG drawing to plot files,
// or to a plotter through the device bundle.
//   plotjob DRAWING.svg [--device ID] [--emulation ID] [--set KEY=VALUE]...
//           [--prefs FILE] [--out DIR] [--send] [--port PATH|usb|usb:LOCATION] [--hard-clip]
//           [--select everything|paths] [--verbose]
//   plotjob --models    (the plotter models of the catalogue)
// Exit status: 0 done, 1 the job failed or was cancelled, 2 bad arguments.
// On a terminal, standard error shows the job's progress; SIGINT and
// SIGTERM cancel the job, which then ends as a cancelled job does; a second
// one cuts a panel on its way short, and the job ends the same way.
// Standard output holds only the paths of the plot files written, one a
// line; everything else (warnings, messages, and with --verbose the
// plug-in's and the device bundle's console lines) goes to standard error.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/corefoundation/CFConsole.h"
#include "platform/host/progress.h"
#include "tools/plotjob/PlotJob.h"

namespace {

// The resource folder that the build puts beside the tool.
std::string resourcesBesideTool(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return (self.parent_path() / "KorvelixPlugin.resources").string();
}

bool writeAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Runs a plot job of the Korvelix plug-in on an SVG drawing, writing the plot files into a folder"};
  PlotJobOptions o;
  app.add_option("drawing", o.drawing, "the SVG drawing; what --select selects in it is plotted");
  bool models = false;
  app.add_flag("--models", models, "list the plotter models of the catalogue (device ID, series, name, language)");
  app.add_option("--device", o.deviceID, "plotter model ID (20000 + its index in the model list)");
  app.add_option("--emulation", o.emulationID, "plotter language 17001..17038 instead of the model's");
  app.add_option("--set", o.settings, "KEY=VALUE for a persisted setting (KVL_...), repeatable");
  app.add_option("--prefs", o.prefsFile, "preference file read at start-up");
  app.add_option("--out", o.outDir, "folder that receives the job (default ./plot-output)");
  app.add_option("--resources", o.resourceDir, "the plug-in's resource folder (default: beside plotjob)");
  app.add_flag("--send", o.deviceOutput, "send the job to the plotter (spooled, one send per panel) instead of "
               "writing plot files into --out");
  app.add_option("--port", o.serialPort,
                 "the port to use: a serial port PATH (for example the one plotter-sim prints), usb (the model's "
                 "first USB plotter) or usb:LOCATION (the USB plotter at that location ID)");
  app.add_flag("--hard-clip", o.readHardClip, "first read the plotter's hard clip and take it as the panel size");
  std::string select = "everything";
  app.add_option("--select", select, "what is selected: everything (as a host's select all) or the paths only")
      ->check(CLI::IsMember({"everything", "paths"}));
  bool verbose = false;
  app.add_flag("--verbose", verbose, "print the console lines of the plug-in and the device bundle on standard error");
  // Every line on standard error, the parser's too (it echoes what was
  // given), is printable.
  KorvPrintableLines lines(std::cerr.rdbuf());
  std::ostream err(&lines);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e, std::cout, err);
    return e.get_exit_code() == 0 ? code : kPlotJobBadArguments;
  }
  if (!models && o.drawing.empty()) {
    std::cerr << "plotjob: name the drawing to plot (DRAWING.svg), or list the models with --models\n";
    return kPlotJobBadArguments;
  }
  if (app.count("--prefs") && o.prefsFile.empty()) {
    std::cerr << "plotjob: --prefs names no file\n";
    return kPlotJobBadArguments;
  }
  KorvSetConsole(verbose);
  korvhost::progressShowOn(STDERR_FILENO);
  korvhost::failWritesPastTheFileSizeLimit();
  korvhost::cancelOnSignals(
      "plotjob: cancelling the job (a panel being sent is finished first); a second interrupt stops it at once\n");
  o.resourcesNamed = !o.resourceDir.empty();
  if (!o.resourcesNamed) o.resourceDir = resourcesBesideTool(argv[0]);
  o.selectPathsOnly = select == "paths";
  // Nothing the plug-in or a library prints may mix with the list of plot
  // files: from here on standard output is standard error, and the list goes
  // to the original standard output once the job is over.
  std::fflush(stdout);
  const int listOut = ::dup(STDOUT_FILENO);
  if (listOut < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::cerr << "plotjob: cannot set up standard output: " << std::strerror(errno) << "\n";
    return kPlotJobFailed;
  }
  std::ostringstream files;
  int code = models ? listPlotterModels(o, files, err) : runPlotJob(o, files, err);
  lines.end();
  std::fflush(stdout);
  if (!writeAll(listOut, files.view())) {
    std::cerr << "plotjob: cannot write the list of plot files: " << std::strerror(errno) << "\n";
    code = kPlotJobFailed;
  }
  ::close(listOut);
  return code;
}
