// The headless plot-job runner: starts the host stand-in with the plug-in's
// code, opens a drawing, selects everything, runs start-up, changes the
// plotter model, applies settings and runs the job as the output dialog's
// file button does, answering the put-file dialog with an output folder, or
// as its OK does for a device: the job is spooled and each panel is sent
// through the device bundle.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/SPTypes.h"

struct PlotJobOptions {
  std::string drawing;                  // SVG file
  std::optional<int> deviceID;          // none: keep the model start-up chose
  std::optional<int> emulationID;       // none: keep the model's language
  std::vector<std::string> settings;    // "KVL_...=value", applied in order
  std::string prefsFile;                // empty: start from no saved preferences
  std::string outDir = "plot-output";   // where the put-file dialog saves; made when missing
  std::string resourceDir;              // the plug-in's resource folder
  // --resources named the folder: one that gives no resources is then a bad
  // argument, else (the folder beside plotjob) a failure.
  bool resourcesNamed = false;
  bool selectPathsOnly = false;         // select the drawing's paths only, not everything
  // The output dialog's OK button (device output by the connection method)
  // instead of its file button (--send).
  bool deviceOutput = false;
  // The port to send to (--port), chosen as the port dialog would: a serial
  // port PATH (the method becomes serial and the path is listed with the
  // serial ports, as KORVELIX_EXTRA_SERIAL_PORTS would list it), or "usb"
  // (the method becomes USB and the model's first plotter found is taken)
  // or "usb:LOCATION" (the plotter at that location ID, 0x03200000 or
  // decimal).
  std::string serialPort;
  // The plotter's hard clip is read first, as the palette's read button
  // does, so the panel size comes from the plotter (--hard-clip).
  bool readHardClip = false;
};

enum PlotJobExit { kPlotJobDone = 0, kPlotJobFailed = 1, kPlotJobBadArguments = 2 };

// Runs one job. Prints one line per plot file written (its path) on `out`,
// in the order written, which is the order a device job sends them in; none
// when the job failed (but the panels a device job sent before it failed).
// Prints on `err`, after the checks of the arguments, the drawing's warnings
// (what was not drawn, and why), and on failure or cancel the messages the
// user would have seen, once (with the device services' answer when they
// answered a failure), or why there was nothing to plot. A drawing path that
// cannot name a drawing (missing, not a regular file, too large) is a bad
// argument; a file that is read but holds no drawing fails the job. Returns
// a PlotJobExit code.
int runPlotJob(const PlotJobOptions& options, std::ostream& out, std::ostream& err);

// Loads the resource folder of `options`: kPlotJobDone, or (said on `err`)
// kPlotJobBadArguments when --resources named a folder that gives no
// resources, kPlotJobFailed when the folder beside plotjob gives none.
int loadPlotJobResources(const PlotJobOptions& options, std::ostream& err);

// Prints the plotter models of the catalogue on `out`, one a line: device
// ID, series (the maker's name first), name and the language the model
// speaks (plotjob --models). Needs the resource folder of `options` only.
// Returns a PlotJobExit code.
int listPlotterModels(const PlotJobOptions& options, std::ostream& out, std::ostream& err);

// Makes the serial port PATH the current model's port as the port dialog
// chooses a listed port: the method becomes serial, PATH is listed with the
// serial ports (KORVELIX_EXTRA_SERIAL_PORTS) and its slot becomes the current
// port. A PATH that is a symbolic link names the device it leads to, which is
// then the port chosen (and saved). False with a message, which says why when
// the device services cannot carry the path. Needs g and the device bundle.
bool chooseSerialPort(SPPluginRef plugin, const std::string& path, std::string* message);

// Makes deviceID the plotter model as the palette's model menu does: the
// model's names and prefix, then its defaults, the catalogue and its saved
// settings, and the selection read again over them. False when no model
// has that device ID. Needs g.
bool changePlotterModel(SPPluginRef plugin, int deviceID);

// Applies "KEY=VALUE" to the member of g persisted under KEY. Returns false
// with a message for an unknown key or a value that does not fit its type or
// range. Needs g.
bool applyPlotJobSetting(const std::string& assignment, std::string* message);

// Applies every "KEY=VALUE" of --set as the job takes them: the language
// first, each by applyPlotJobSetting, the settings that go together held
// against each other, and then what the plug-in settles from the settings
// loaded (the display unit of KVL_UnitID, ...). A panel range given is one
// of the job's own grid. False, with the message, at the first that is not
// taken. Needs g.
bool applyPlotJobSettings(const std::vector<std::string>& settings, std::string* message);
