// Headless dialog manager: dialogs and items kept as data, procedures run as
// the dialog manager would, and a script (a test, or the command line) that
// answers modal dialogs by clicking, typing and choosing.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/SPTypes.h"

// A popup's entries: the entry ID, its text, and whether it is the chosen
// one (at most one is) and can be chosen.
struct _t_ADMList {
  struct Entry {
    ASInt32 id = 0;
    std::string text;
    bool selected = false;
    bool enabled = true;
  };
  std::vector<Entry> entries;
};

struct _t_ADMItem {
  ADMDialogRef dialog = nullptr;
  ASInt32 id = 0;
  std::string text;
  ASInt32 justify = 0;
  bool visible = true;
  bool enabled = true;
  void (*notifyProc)(ADMItemRef, ADMNotifierRef) = nullptr;
  // Items made by the plug-in in code: kind, bounds in dialog pixels
  // (left, top, right, bottom), draw procedure, and a popup's entries.
  ASInt32 type = 0;
  ASRect bounds = {};
  void (*drawProc)(ADMItemRef, ADMDrawerRef) = nullptr;
  _t_ADMList list;
};

struct _t_ADMDialog {
  std::string name;
  ASInt32 resourceID = 0;
  ASInt32 style = 0;
  ADMUserData userData = nullptr;
  bool modal = false;
  bool ended = false;
  ASInt32 modalResult = 0;
  std::map<ASInt32, std::unique_ptr<_t_ADMItem>> items;
  bool visible = false;  // floating dialogs: shown on screen
  SPPluginRef plugin = nullptr;
  ASPoint position = {};  // top-left corner on the screen
  ASInt16 width = 0, height = 0;
  ASInt32 defaultItem = 1, cancelItem = 2;
  void (*drawProc)(ADMDialogRef, ADMDrawerRef) = nullptr;
  void (*destroyProc)(ADMDialogRef) = nullptr;
};

namespace korvhost {

// Gets or creates an item of a dialog.
ADMItemRef dialogItem(ADMDialogRef dialog, ASInt32 id);
// A click on an item: its notify procedure, or the default handling.
void clickItem(ADMDialogRef dialog, ASInt32 id);
// Default handling of a notification: a button ends a modal dialog with its ID.
void defaultNotify(ADMItemRef item);
// The user chooses the popup entry at `index` (from 0) of item `id`: it
// becomes the only selected entry and the item's notify procedure runs.
void chooseEntry(ADMDialogRef dialog, ASInt32 id, int index);

// The script that answers a modal dialog after its init procedure has run.
// Without one, the host clicks item 1 (OK). The handler must end the dialog
// (clickItem on a button); if it does not, the host clicks item 1.
using ModalHandler = std::function<void(ADMDialogRef dialog)>;
void setModalHandler(ModalHandler handler);
// Once the dialog has ended, its destroy procedure runs.
ASInt32 runModal(const char* name, ASInt32 dialogID, ASInt32 style,
                 ASErr (*initProc)(ADMDialogRef), ADMUserData userData, SPPluginRef plugin = nullptr);
// Text of every item, for the log: "name: 1=OK | 2=message".
std::string dialogSummary(ADMDialogRef dialog);
void clearDialogs();

}  // namespace korvhost
