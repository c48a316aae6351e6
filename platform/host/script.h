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
#include <string>
#include <vector>

namespace korvhost {

enum ScriptExit { kScriptDone = 0, kScriptExpectFailed = 1, kScriptBadLine = 2 };

struct ScriptOptions {
  std::string name = "script";  // named in messages: "script:3: ..."
  std::string snapshotDir;       // pictures of every dialog as it closes and at the end
};

// Runs the lines. Returns a ScriptExit; *message says which line failed
// and why (the line's bytes that are no text written as \xHH, a long line
// cut).
int runScript(const std::vector<std::string>& lines, const ScriptOptions& options, std::string* message);
// Reads a script file into lines; false when it cannot be read (a folder
// among them).
bool readScript(const std::string& path, std::vector<std::string>* lines);
// Pictures of every showing dialog into the snapshot folder (the end of a run).
void snapshotShowingDialogs(const ScriptOptions& options);

}  // namespace korvhost
