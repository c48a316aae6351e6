// What the expert setup's groups of rows share: placing items (creating
// them, or moving the ones a group already has), the column of the timing
// rows (title, number field, unit label), the place below the offset-angle
// rows, and removing a group.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/outputdialog/QVRGO_common.h"

// Places the items of one group. Building, each call creates the item with
// its init procedure; moving, it gives the item the dialog has the new
// bounds (an item the dialog lacks is passed over). Either way it returns
// the item's rectangle, so the next item can be placed from it.
struct QVR_GoPlacer {
  ADMDialogRef dialog;
  bool moving;
  ASRect put(int32_t id, int32_t type, int top, int left, int bottom, int right, ASErr (*init)(ADMItemRef)) const;
};

// One timing row: a title, a number field right of it and a unit label
// right of the field (no label when unit is 0).
struct QVR_GoTimingRow {
  int32_t title, field, unit;
  ASErr (*titleInit)(ADMItemRef);
  ASErr (*fieldInit)(ADMItemRef);
  ASErr (*unitInit)(ADMItemRef);
};

enum QVR_GoUnitPlace {
  kQVR_GoUnitLow,    // 3 below the field's top, 16 high
  kQVR_GoUnitLevel,  // 1 below the field's top, 20 high
};

// Places a row whose title starts 2 below `above`, `titleHeight` high, from
// `left` 150 wide; the field 1 lower, 2 right of the title, 40 wide and 20
// high; the unit label 1 right of the field, 40 wide. Returns the bottom of
// the unit label (of the field when the row has none).
int QVR_GO_placeTimingRow(const QVR_GoPlacer& at, const QVR_GoTimingRow& row, int above, int left,
                          int titleHeight, QVR_GoUnitPlace unitPlace = kQVR_GoUnitLow);

// Where the rows below the offset angle go: the angle title's left edge
// (34 without it), the angle slider's left edge (32 without it), and the
// bottom of the slider, else of the title, else the expert section's top.
struct QVR_GoBelowAngle {
  int switchLeft, rowLeft, bottom;
};
QVR_GoBelowAngle QVR_GO_belowAngle(ADMDialogRef dialog);

// The left edge of the expert rows' check boxes: that of the plotter
// setup's up-speed box when the dialog has one, else 34.
int QVR_GO_checkColumn(ADMDialogRef dialog);

// Removes the items of a group that the dialog has, then redraws it once.
void QVR_GO_removeGroup(ADMDialogRef dialog, std::initializer_list<int32_t> itemIDs);
void QVR_GO_removeRange(ADMDialogRef dialog, int32_t first, int32_t last);

// A row's switch on every refresh, while it is visible: ticked from its
// setting and enabled while the settings are custom, disabled otherwise
// (its tick then stays as it was).
void QVR_GO_liveSwitch(ADMDialogRef dialog, int32_t itemID);

// A number field of a group and the setting it shows and the number
// tracker stores: init procedures and the refresh read the same table.
struct QVR_GoFieldSetting {
  int32_t field;
  double customerPlotterStruct::*setting;
};

// The setting of `field`, null when the table has no such field.
template <size_t N>
const double* QVR_GO_settingOf(const QVR_GoFieldSetting (&table)[N], int32_t field) {
  for (const QVR_GoFieldSetting& f : table)
    if (f.field == field) return &(QVR_PLT.*(f.setting));
  return nullptr;
}

// Every field of the table that the dialog has shows its setting's figure
// (QVR_GO_settingFigure), in the display unit where `displayUnit`.
template <size_t N>
void QVR_GO_showSettings(ADMDialogRef dialog, const QVR_GoFieldSetting (&table)[N], bool displayUnit = false) {
  for (const QVR_GoFieldSetting& f : table) QVR_GO_showSetting(dialog, f.field, &(QVR_PLT.*(f.setting)), displayUnit);
}
