// Scripts of the command line: a user's actions at the dialogs, one a line,
// run in order against the dialogs that are showing.
//
//   click DIALOG ITEM            press a button, check box, radio or icon item
//   type DIALOG ITEM TEXT        type TEXT into an edit field and confirm it
//   keys DIALOG ITEM TEXT        the keys of TEXT without the Return
//   choose DIALOG ITEM INDEX     choose the INDEX-th entry (from 1) of a popup or list
//   expect DIALOG ITEM TEXT      the item must show TEXT
//   snapshot DIALOG FILE.png     write the dialog's picture
//   select all | select none     change the document's selection
//   menu TEXT                    choose the plug-in's menu item that shows TEXT
//   if DIALOG [ITEM]: LINE       run LINE when DIALOG is showing (and shows ITEM)
//   unless DIALOG [ITEM]: LINE   run LINE when it is not
//
// DIALOG is a dialog's name or a short alias (palette, output, port,
// message, question: the host's yes/no question). Blank lines and lines
// starting with '#' are skipped; nothing may follow a line's last word. A
// modal dialog opened by a line takes the following lines until one of them
// closes it; while it is open no other dialog takes clicks and the menus
// wait. A script that ends while a modal dialog is open has it cancelled and
// stops with kScriptBadLine, naming the dialog.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdk/SPTypes.h"

namespace korvhost {

enum ScriptExit { kScriptDone = 0, kScriptExpectFailed = 1, kScriptJobNotDone = 1, kScriptBadLine = 2 };

struct ScriptOptions {
  std::string name = "script";  // named in messages: "script:3: ..."
};

// Runs the lines. Returns a ScriptExit; *message says which line failed
// and why (the line's bytes that are no text written as \xHH, a long line
// cut). When every line ran, kScriptJobNotDone says that a job of the
// output dialog did not end done: the user cancelled it (the dialog's
// Cancel, No to a question the job asked, Cancel to a dialog it opened or to
// its progress) or it told of a failure (an alert other than "File done !",
// or the plug-in's message dialog with OK alone); *message then says so in
// one line, naming the first such job's cause and the line that brought it
// about: the line that answered the dialog, or that was running when the
// failure was told ("status 1: the output dialog was cancelled (NAME:12:
// click output 2)").
int runScript(const std::vector<std::string>& lines, const ScriptOptions& options, std::string* message);
// The largest script read.
constexpr size_t kMaxScriptBytes = size_t(16) << 20;

// Reads a script file into lines: a regular file of at most
// kMaxScriptBytes. False with a message naming the file and why when it is
// not (missing, a folder, a device or pipe, too large) or cannot be read.
bool readScript(const std::string& path, std::vector<std::string>* lines, std::string* error);
// The pictures of a run's dialogs in a folder (--snapshot): from its
// creation on, every dialog as it closes (the start-up's, the About box, a
// script's, and the host's alerts as "alert"), and with end() the floating
// dialogs showing then. A picture is
// named after its dialog and numbered in the order taken, the numbers going
// on from the highest one the folder holds ("output-04.png" after a run that
// left "palette-03.png"), so that runs into one folder keep each other's
// pictures; a picture never replaces a file.
class Snapshots {
 public:
  // The folder exists (makeOutputFolder).
  explicit Snapshots(const std::string& folder);
  ~Snapshots();
  Snapshots(const Snapshots&) = delete;
  Snapshots& operator=(const Snapshots&) = delete;
  // Pictures the floating dialogs showing and stops picturing.
  void end();
  // Why each picture that could not be written is missing ("cannot write
  // PATH: REASON"), in the order taken: its file is not left behind.
  const std::vector<std::string>& unwritten() const { return unwritten_; }

 private:
  void take(ADMDialogRef dialog);
  std::string folder_;
  std::vector<std::string> unwritten_;
  int last_ = 0;  // the number of the last picture
  bool watching_ = false;
};

}  // namespace korvhost
