// The host's progress display and the user's cancel request, as the AI User
// suite shows and asks them: kept as data so that a test or a tool can read
// what the plug-in showed and can stand in for a user who presses Cancel.
#pragma once
#include <functional>
#include <string>

namespace korvhost {

struct ProgressState {
  std::string text;     // last progress text
  long current = 0;     // last position shown
  long maximum = 0;
  long updates = 0;     // position updates since the last reset
  long closes = 0;      // times the display was closed
  long cancelTests = 0; // times the plug-in asked whether the user cancelled
  long cancelsAnswered = 0;  // of them, those answered yes: the user cancelled
  bool open = false;    // shown and not closed since
};

const ProgressState& progress();

// Decides the answer of every cancel test; it gets the test's running number
// (1 for the first test since the last reset). An empty function answers no.
using CancelHook = std::function<bool(long testNumber)>;
void setCancelHook(CancelHook hook);
// The user presses Cancel before the n-th cancel test from now on (n >= 1):
// that test and every later one answer yes.
void cancelAtTest(long n);

// Clears the display state (and the terminal's line) and removes the cancel
// hook.
void progressReset();

// What korvelix-host and plotjob do for a user at a terminal:
// The progress is shown on `fd` (standard error) while it is a terminal: one
// line, rewritten in place, with the text, a bar and the share done, cleared
// when the display closes. Nothing is written when `fd` is no terminal (-1:
// shown nowhere), so that logs and captured output stay as they are.
void progressShowOn(int fd);
// SIGINT and SIGTERM ask the work under way to stop: from the first of them
// on, every cancel test answers yes, so that a job ends as a cancelled job
// ends, and `notice` (kept as given) is written to standard error. A second
// signal, of either kind, while the plug-in is started (a job of it may
// hold a plotter) asks the device services to stop at once
// (KorvelixStopAtOnce): a panel on its way is cut short and the job ends
// through the same release as after the first; later signals change
// nothing. Before start-up and after shutdown, where nothing is held, a
// second signal ends the program as the signal does by default. A null
// `notice` gives both signals back to the system. Either way, and by
// progressReset(), a signal that came is forgotten.
void cancelOnSignals(const char* notice);
// A write past the file size limit (ulimit -f) fails as a write to a full
// disk does, so that the work under way says why and takes back what it
// wrote: by default the signal (SIGXFSZ) ends the program at once, with a
// plot file or a picture cut short and nothing said.
void failWritesPastTheFileSizeLimit();
// Whether the plug-in is started: set by startup() and shutdown().
void setPluginStartedForSignals(bool started);

// The suite's side.
void progressSetText(const char* text);
void progressUpdate(long current, long maximum);
void progressClose();
bool progressCancelled();

}  // namespace korvhost

// Nonzero once a second signal asked the work under way to stop at once.
// Exported by the programs for the device bundle, which asks it at every
// wait of its own (the bundle's only word from the program it runs in).
extern "C" int KorvelixStopAtOnce(void);
