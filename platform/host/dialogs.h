// Headless dialog manager: modal and floating dialogs and their items kept as
// data, the plug-in's init, notify, track, draw and destroy procedures run as
// a dialog manager runs them, and a driver (a test, or a script of the
// command line) that clicks, types and chooses like a user.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/SPTypes.h"

struct _t_ADMList;

// One entry of a popup or list.
struct _t_ADMEntry {
  _t_ADMList* list = nullptr;
  ASInt32 id = 0;
  std::string text;
  bool selected = false;
  bool enabled = true;
  bool checked = false;
};

// A popup's or list's entries, in their order.
struct _t_ADMList {
  std::vector<std::unique_ptr<_t_ADMEntry>> entries;
  // Index of an entry of this list, -1 when it is not one.
  int indexOf(const _t_ADMEntry* entry) const;
};

struct _t_ADMItem {
  ADMDialogRef dialog = nullptr;
  ASInt32 id = 0;
  ASInt32 type = 0;
  long order = 0;  // creation order within the dialog
  std::string text;
  ASInt32 justify = 0;
  bool visible = true;
  bool enabled = true;
  bool checked = false;  // check boxes and radio buttons
  double value = 0, minValue = 0, maxValue = 100;  // sliders: real numbers, as the dialog manager's
  ASRect bounds = {};    // dialog pixels
  ADMUserData userData = nullptr;
  bool selectAllPending = false;  // the next key replaces the text
  bool edited = false;            // the user changed the text since the field took the focus
  void (*notifyProc)(ADMItemRef, ADMNotifierRef) = nullptr;
  ASBoolean (*trackProc)(ADMItemRef, ADMTrackerRef) = nullptr;
  void (*drawProc)(ADMItemRef, ADMDrawerRef) = nullptr;
  void (*destroyProc)(ADMItemRef) = nullptr;
  _t_ADMList list;
};

struct _t_ADMDialog {
  std::string name;
  std::string text;  // window title
  ASInt32 resourceID = 0;
  ASInt32 style = 0;
  ADMUserData userData = nullptr;
  bool modal = false;
  bool ended = false;       // a modal dialog whose modal state was ended
  bool destroyed = false;
  ASInt32 modalResult = 0;
  std::map<ASInt32, std::unique_ptr<_t_ADMItem>> items;
  long nextOrder = 0;
  bool visible = false;  // floating dialogs: shown on screen
  bool active = true;
  SPPluginRef plugin = nullptr;
  ASPoint position = {};  // top-left corner on the screen
  ASInt16 width = 0, height = 0;
  ASInt32 defaultItem = 1, cancelItem = 2;
  ASInt32 focusItem = 0;  // the item with the keyboard focus, 0 none
  long invalidations = 0;
  void (*drawProc)(ADMDialogRef, ADMDrawerRef) = nullptr;
  void (*destroyProc)(ADMDialogRef) = nullptr;
  void (*notifyProc)(ADMDialogRef, ADMNotifierRef) = nullptr;
};

struct _t_ADMNotifier {
  std::string type;
  ADMItemRef item = nullptr;
  ADMDialogRef dialog = nullptr;
};

struct _t_ADMTracker {
  ASInt32 action = 0;
  ASUInt32 modifiers = 0;
  ASUInt16 character = 0;
  ASPoint point = {};
  bool aborted = false;
};

namespace korvhost {

// Copies a text into a caller's buffer of maxLen bytes, cut to fit and
// terminated; nothing is written when the buffer is null or has no room.
void copyText(const std::string& text, char* out, ASInt32 maxLen);

// ---- Dialogs ----

// Gets or creates an item of a dialog.
ADMItemRef dialogItem(ADMDialogRef dialog, ASInt32 id);
// The item of that ID when the dialog has one, else null.
ADMItemRef findItem(ADMDialogRef dialog, ASInt32 id);
// Items in creation order.
std::vector<ADMItemRef> itemsInOrder(ADMDialogRef dialog);
// Creates an item of a kind at bounds and runs its init procedure.
ADMItemRef createItem(ADMDialogRef dialog, ASInt32 id, ASInt32 type, const ASRect* bounds,
                      ASErr (*initProc)(ADMItemRef), ADMUserData userData);
// Runs the item's destroy procedure and removes it.
void destroyItem(ADMItemRef item);

// A floating dialog, created hidden; its init procedure runs before it returns.
ADMDialogRef createFloatingDialog(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                                  ASErr (*initProc)(ADMDialogRef), ADMUserData userData);
// Runs the destroy procedures of the dialog and its items; the record stays
// so that references the plug-in still holds do not dangle.
void destroyDialog(ADMDialogRef dialog);
// Floating dialogs that exist, in creation order.
std::vector<ADMDialogRef> floatingDialogs();
// Modal dialogs that are open, the innermost last.
std::vector<ADMDialogRef> openModals();
// The user hides or shows a floating dialog (window close box, or a palette
// menu): the dialog's notify procedure hears of it.
void userHidesDialog(ADMDialogRef dialog);
void userShowsDialog(ADMDialogRef dialog);
// Sends a window notification to a dialog's notify procedure (or the default).
void notifyDialog(ADMDialogRef dialog, const char* type);

// ---- A user at the dialogs ----

// The user leaves the edit field that has the focus (for item `next`): when
// its text was changed, the field's entry ends and it is notified with "ADM
// User Changed Notifier", as the dialog manager tells an edit field whose
// entry is done. Nothing happens when `next` is that field.
void endEditing(ADMDialogRef dialog, ASInt32 next);
// A click: the field being typed in is left (endEditing), then mouse-down
// and mouse-up through the item's track procedure (or the host's default
// tracking), then, when tracking says so, the item's notify procedure with
// "ADM User Changed Notifier".
void clickItem(ADMDialogRef dialog, ASInt32 id);
// One key stroke into an item through its track procedure.
void pressKey(ADMDialogRef dialog, ASInt32 id, ASUInt16 character, ASUInt32 modifiers = 0);
// Types `text` into an edit field: the field that had the focus is left,
// the field takes the focus, its text is selected, each character is a key
// stroke, then Return confirms the entry and the item is notified.
void typeInto(ADMDialogRef dialog, ASInt32 id, const std::string& text);
// The same keys without the Return: in a dialog where Return in a field
// presses the default button, nothing is pressed. The entry ends when the
// user goes on to another item.
void typeKeys(ADMDialogRef dialog, ASInt32 id, const std::string& text);
// The user chooses the entry at `index` (from 0) of a popup or list: the
// field being typed in is left, the entry becomes the only selected entry
// and the item is notified. A disabled entry or an index out of range
// changes nothing and returns false.
bool chooseEntry(ADMDialogRef dialog, ASInt32 id, int index);
// The user drags a slider to `value`: the field being typed in is left,
// then mouse-down, the thumb moved (the value held within the slider's
// range), mouse-up, each through the item's track procedure, then the item
// is notified.
void dragSlider(ADMDialogRef dialog, ASInt32 id, double value);
// Sends one notification to an item: its notify procedure, or the default.
void notifyItem(ADMItemRef item, const char* type);
// Default handling of an item's notification: a button ends a modal dialog
// with its ID.
void defaultNotify(ADMItemRef item);
// The host's own tracking of an item (what DefaultTrack does).
ASBoolean defaultTrack(ADMItemRef item, ADMTrackerRef tracker);

// ---- Modal dialogs ----

// The host's own yes/no question (ADM Basic's question alert) is a modal
// dialog of this name: the question, Yes (item 1) and No (item 2).
extern const char kQuestionDialogName[];

// The script that answers a modal dialog after its init procedure has run.
// Without one, the host clicks item 1 (OK). The handler must end the dialog
// (clickItem on a button); if it does not, the host clicks item 1.
using ModalHandler = std::function<void(ADMDialogRef dialog)>;
void setModalHandler(ModalHandler handler);
// Once the dialog has ended, its destroy procedure runs.
ASInt32 runModal(const char* name, ASInt32 dialogID, ASInt32 style,
                 ASErr (*initProc)(ADMDialogRef), ADMUserData userData, SPPluginRef plugin = nullptr);
// Called whenever a dialog closes (modal end or destroy), before its destroy
// procedure runs: --snapshot takes its picture there.
void setDialogClosingHook(std::function<void(ADMDialogRef dialog)> hook);
// The closing hook set now (empty when none): a driver that sets its own for
// a while calls this one from it and puts it back afterwards.
std::function<void(ADMDialogRef dialog)> dialogClosingHook();
// Called for every modal dialog once its init procedure has run, before it
// is answered: a test acts while the dialog is open (another program tries
// the plotter while a question waits). Unlike the handler and the closing
// hook it stays through reset(), as the cancel hook does, so that a test
// can watch a tool that resets the host; the test removes it (null).
void setModalWatcher(std::function<void(ADMDialogRef dialog)> watcher);

// The host's alerts (ADM Basic's message and error alerts) are no dialogs
// of the plug-in's, but a user sees them as dialogs: while a closing hook is
// set, each is handed to it as a dialog of this name, the text (item 2)
// above OK (item 1), as tall as its text needs, and gone again on return.
extern const char kAlertDialogName[];
void pictureAlert(const std::string& text);

// ---- What a user sees ----

// What each shown item shows, for the log: "name: 1=OK | 2=message".
std::string dialogSummary(ADMDialogRef dialog);
// The text an item shows: its own text, or a popup's chosen entry.
std::string shownText(ADMItemRef item);
// The same, nothing for a hidden item: what a user reads on it.
std::string itemShows(ADMItemRef item);

void clearDialogs();

}  // namespace korvhost
