// What every unit of the output dialog shares: the rows of its layout and
// where each one starts, the model family tests, the job mode, the OK rule,
// and small routines on single items (create, remove, show and hide icons,
// fill a popup from a menu, show a number).
#pragma once
#include <cstdint>
#include <initializer_list>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"

// Rows of the dialog, as indexes into g->QVR_G_goLayout (pixel heights).
enum QVR_GoRow {
  kQVR_GoTop = 0,          // title row and separator lines
  kQVR_GoJobTitle,
  kQVR_GoJobBody,
  kQVR_GoSessionTitle,
  kQVR_GoSessionBody,
  kQVR_GoPlotterTitle,
  kQVR_GoPlotterBody,
  kQVR_GoExpertTitle,
  kQVR_GoExpertBody,
  kQVR_GoRowCount
};

enum {
  kQVR_GoWidth = 370,
  kQVR_GoButtonLeft = 286,
  kQVR_GoButtonRight = 366,
  kQVR_GoRowRight = 274,  // rows that must not run under the button column
};

// Whether a row counts in the layout now: title rows of the job and session
// sections always, a setup section's title row when the model has the
// section, a body when its section is open (and present).
bool QVR_GO_rowCounts(QVR_GoRow row);
// Top of a row: the section top plus every counted row above it.
int32_t QVR_GO_rowTop(QVR_GoRow row);
// The dialog's height: the sum of every counted row.
int32_t QVR_GO_dialogHeight(void);

// The model family of the capability block, and membership tests. The
// four family IDs kQVR_FamilyFirstLibertyAlias to kQVR_FamilyLastLibertyAlias
// read as kQVR_FamilyLiberty, the Aristo Liberty, which the dialog treats
// them as everywhere.
QVRFamilyID QVR_GO_family(void);
bool QVR_GO_familyIn(std::initializer_list<QVRFamilyID> families);
// The Aristo Liberty family.
bool QVR_GO_libertyFamily(void);
// The plotter language chosen (KVL_PlEmul), and membership tests.
bool QVR_GO_emulationIs(QVRLanguageID emulation);
bool QVR_GO_emulationIn(std::initializer_list<QVRLanguageID> emulations);
// The job mode (KVL_PlAdvMode): the item ID of the chosen job-mode radio.
int32_t QVR_GO_jobMode(void);
void QVR_GO_setJobMode(int32_t mode);

// Section presence: the model has the plotter-setup / expert-setup section.
bool QVR_GO_plotterSetupPresent(void);
bool QVR_GO_expertSetupPresent(void);

// The copy count that bounds the copies field: with KVL_OUT_KPCOPIES the
// copy grid that fits the media, else the user's own grid. The member that
// holds it, and the product of its grid as the layout computed it.
double& QVR_GO_copyCount(void);
double QVR_GO_copyGridProduct(void);

// The port-readiness rule of OK: USB with a device chosen, serial with a
// port named; Centronics and file output never.
bool QVR_GO_okReady(void);
// The session's hard-clip box has an effect: the model can report its hard
// clip and the connection method goes to a device (USB or serial), which
// OK then asks before the job.
bool QVR_GO_hardClipOffered(void);

// ---- Items ----
ADMItemRef QVR_GO_item(ADMDialogRef dialog, int32_t itemID);
bool QVR_GO_itemVisible(ADMDialogRef dialog, int32_t itemID);
ASRect QVR_GO_bounds(ADMDialogRef dialog, int32_t itemID);
// Creates an item at its place (a popup as QVR_GO_place makes it).
ADMItemRef QVR_GO_create(ADMDialogRef dialog, int32_t itemID, int32_t type, int top, int left, int bottom, int right,
                         ASErr (*initProc)(ADMItemRef));
// The left and right of a unit label beside the field (or value text)
// `field`, kQVR_UnitGap right of it: every row places its unit there.
int QVR_GO_unitLeft(const ASRect& field);
int QVR_GO_unitRight(const ASRect& field);
// Moves an item to its place. A popup is made wide enough for its widest
// entry: its right edge moves out when the place is narrower.
void QVR_GO_place(ADMItemRef item, int top, int left, int bottom, int right);
// Hides, invalidates and destroys the item when the dialog holds it.
void QVR_GO_removeItem(ADMDialogRef dialog, int32_t itemID);
// The same for an icon or a line: it is erased first.
void QVR_GO_removeIcon(ADMDialogRef dialog, int32_t itemID);
// The same for a popup: its button is erased first.
void QVR_GO_removePopup(ADMDialogRef dialog, int32_t itemID);
void QVR_GO_removeItems(ADMDialogRef dialog, std::initializer_list<int32_t> itemIDs);
// An icon shown with its drawing, or hidden and erased.
void QVR_GO_showIcon(ADMDialogRef dialog, int32_t itemID);
void QVR_GO_hideIcon(ADMDialogRef dialog, int32_t itemID);
void QVR_GO_showItem(ADMDialogRef dialog, int32_t itemID, bool show);
// Moves an item the dialog holds `dy` pixels down, keeping its size.
void QVR_GO_moveItemBy(ADMDialogRef dialog, int32_t itemID, int dy);
void QVR_GO_enableItem(ADMDialogRef dialog, int32_t itemID, bool enable);
void QVR_GO_checkItem(ADMDialogRef dialog, int32_t itemID, bool checked);
// Invalidates and redraws the dialog.
void QVR_GO_redraw(ADMDialogRef dialog);
// Counts the job's panels again after a choice that changes the step the
// job writes in (its language, its step, the step's unit): the panel range
// the job section shows is of the job's grid. The dialog's refresh then
// shows it.
void QVR_GO_countPanels(ADMDialogRef dialog);

// Sets an item's text to entry `entry` of the dialog's string list.
void QVR_GO_setLabel(ADMItemRef item, int32_t entry);
// A popup filled from menu resource `menuID` (0: the entries it has): the
// entry at the 1-based position `entry` is selected and its text becomes the
// popup's. A position outside the menu selects nothing and empties the text.
// A popup without a list is left alone.
void QVR_GO_fillPopup(ADMItemRef popup, int32_t menuID, int32_t entry);
// The head menu of the current family; 0 for a family without heads.
int32_t QVR_GO_headMenu(void);
// The material menu of the current family: the Anagraph's own, else the
// Graphtec one.
int32_t QVR_GO_materialMenu(void);
// The 1-based position of a popup's chosen entry; 1 when none is chosen.
int32_t GetGoPopupSelection(ADMItemRef popup);
bool QVR_GO_userChanged(ADMNotifierRef notifier);

// Shows a number in a field with QVR_setDouble_DITEM, except in the field
// being typed in while its text still reads as that number: the user's
// text ("1." or "1.50") stays as typed.
void QVR_GO_showNumber(ADMDialogRef dialog, int32_t itemID, double value, short decimals);
// Whether the field being typed in holds a text that reads as `value`.
bool QVR_GO_typedAs(ADMDialogRef dialog, int32_t itemID, double value);

// ---- What the plotter language can send (QVRGO_sendable.cpp) ----
// False for an item of a setup row whose value the current plotter
// language cannot send (QVR_setupValueSent); true for every other item.
bool QVR_GO_itemSendable(ADMItemRef item);
// Enables an item by `enable`; an item of a row the language cannot send
// stays disabled whatever `enable` says. Every enabling of a setup row's
// item goes through here.
void QVR_GO_setEnabled(ADMItemRef item, bool enable);
// The line under each open setup section that says the language has no
// command for its disabled rows: placed while a row of the section cannot
// be sent, taken away when none is left; the section's height follows, and
// the expert section moves with the plotter setup's line. The refresh runs
// it first.
void QVR_GO_placeNotes(ADMDialogRef dialog);
// Takes the notes of a section away with the room they took, leaving the
// rows below where they are: for a section that is taken down or closed
// (the next refresh places them anew).
void QVR_GO_takeNotesAway(ADMDialogRef dialog, QVR_GoRow body);

// ---- The setup sections' rows ----
// Live: the settings source is the user's own values (custom mode); only
// then are a row's switch and, while the switch is on, its values usable.
bool QVR_GO_custom(void);
// A row's switch: checked by its setting, enabled while custom.
void QVR_GO_rowSwitch(ADMDialogRef dialog, int32_t itemID);
// Items that follow a switch's flag: enabled exactly while custom and set.
void QVR_GO_follow(ADMDialogRef dialog, std::initializer_list<int32_t> itemIDs, bool flag);
// A slider's value.
void QVR_GO_setSlider(ADMDialogRef dialog, int32_t itemID, double value);
// The range a setting's slider spans: the one the preference keys give the
// setting for the model in its language, which a language choice may
// narrow; and the value it shows, the setting as the language sends it.
void QVR_GO_settingSlider(const double* setting, double* minimum, double* maximum, double* value);
// Sets the slider of a setting to that range and value.
void QVR_GO_fitSlider(ADMDialogRef dialog, int32_t itemID, const double* setting);

// ---- The setup sections, torn down from the bottom up and built again ----
// Each does nothing for a model without the section. Removing takes the
// body (while the section is open) and then the title row; adding builds the
// title row and, while the section is open, the body, shown.
void QVR_GO_removeExpertRows(ADMDialogRef dialog);
void QVR_GO_removePlotterRows(ADMDialogRef dialog);
void QVR_GO_addPlotterRows(ADMDialogRef dialog);
void QVR_GO_addExpertRows(ADMDialogRef dialog);

// Display units that are not metric show speeds and Z values divided by
// 2.541 and take typed values multiplied by it.
bool QVR_GO_metricUnit(void);
double QVR_GO_inchFactor(void);

// The figure a row shows for the setting at `setting`: the value as the
// current language carries it (QVR_languageShown), divided by the inch
// factor where the row follows the display unit (`displayUnit`: the speeds,
// unless the language states their unit), with the fewest decimals, two at
// most, that show it.
struct QVR_GO_Figure {
  double value;
  short decimals;
};
QVR_GO_Figure QVR_GO_settingFigure(const double* setting, bool displayUnit);
// Shows that figure in a field, as QVR_GO_showNumber does.
void QVR_GO_showSetting(ADMDialogRef dialog, int32_t itemID, const double* setting, bool displayUnit);
// The unit label of a setting's row: entry `entry` of the string list (for
// a row that follows the display unit, `entry` in a metric session and the
// entry after it otherwise), or the unit the current language counts the
// setting in.
void QVR_GO_showUnit(ADMItemRef item, const double* setting, int32_t entry, bool displayUnit);

// ---- Init procedures of the setup sections' rows ----
// Each gives the item created now its text, value and procedures, and its
// enabled state by `enable`: the state the refresh gives it, so that a new
// item shows at once what the next refresh would show.
// A label: entry `entry` of the dialog's string list.
ASErr QVR_GO_labelInit(ADMItemRef item, int32_t entry, bool enable);
// A fixed text of the plug-in (unit labels).
ASErr QVR_GO_textInit(ADMItemRef item, const char* text, bool enable);
// A row's switch: its label, ticked by `checked`, the notify procedure and
// the check-box tracker.
ASErr QVR_GO_switchInit(ADMItemRef item, int32_t entry, bool checked, bool enable,
                        void (*notify)(ADMItemRef, ADMNotifierRef));
// A number field showing `shown` with 0 decimals, with the number tracker.
ASErr QVR_GO_fieldInit(ADMItemRef item, double shown, bool enable);
// A number field showing the figure of a setting (QVR_GO_settingFigure).
ASErr QVR_GO_settingFieldInit(ADMItemRef item, const double* setting, bool displayUnit, bool enable);
// A slider within [minimum, maximum] at `value`, with the slider tracker.
ASErr QVR_GO_sliderInit(ADMItemRef item, double minimum, double maximum, double value, bool enable);
// A radio of a choice: its label, on by `on`, with the radio tracker.
ASErr QVR_GO_radioInit(ADMItemRef item, int32_t entry, bool on);
