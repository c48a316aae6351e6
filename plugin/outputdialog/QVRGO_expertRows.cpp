// Placing and removing the expert setup's groups of rows.
#include "plugin/outputdialog/QVRGO_expertRows.h"

#include <algorithm>

#include "plugin/core/QVRGlobals.h"

#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

// The rectangle returned is the one asked for, not one read back from the dialog. A row with a
// missing item therefore still keeps its spacing while moving. Coordinates must fit the 16-bit
// fields of ASRect.
ASRect QVR_GoPlacer::put(int32_t id, int32_t type, int top, int left, int bottom, int right,
                         ASErr (*init)(ADMItemRef)) const {
  ASRect r;
  r.top = (ASInt16)top;
  r.left = (ASInt16)left;
  r.bottom = (ASInt16)bottom;
  r.right = (ASInt16)right;
  if (!moving) {
    QVR_GO_create(dialog, id, type, top, left, bottom, right, init);
  } else if (ADMItemRef item = QVR_GO_item(dialog, id)) {
    sADMItem->SetBounds(item, &r);
    sADMItem->Invalidate(item);
  }
  return r;
}

int QVR_GO_placeTimingRow(const QVR_GoPlacer& at, const QVR_GoTimingRow& row, int above, int left,
                          int titleHeight, QVR_GoUnitPlace unitPlace) {
  // With above 100, left 34 and titleHeight 16, the title spans 102 to 118 and 34 to 184, and the
  // field 103 to 123 and 186 to 226. The low unit label then ends at 122 and the level one at 124,
  // so the returned bottom depends on the unit's place.
  const ASRect t = at.put(row.title, kADMTextStaticType, above + 2, left, above + 2 + titleHeight, left + 150,
                          row.titleInit);
  const ASRect f = at.put(row.field, kADMTextEditType, t.top + 1, t.right + 2, t.top + 21, t.right + 42, row.fieldInit);
  if (!row.unit) return f.bottom;
  const int top = f.top + (unitPlace == kQVR_GoUnitLevel ? 1 : 3);
  const int height = unitPlace == kQVR_GoUnitLevel ? 20 : 16;
  return at.put(row.unit, kADMTextStaticType, top, QVR_GO_unitLeft(f), top + height, QVR_GO_unitRight(f), row.unitInit).bottom;
}

QVR_GoBelowAngle QVR_GO_belowAngle(ADMDialogRef dialog) {
  QVR_GoBelowAngle b = {34, 32, QVR_GO_rowTop(kQVR_GoExpertBody)};
  if (QVR_GO_item(dialog, kQVR_GO_AngleSwitch)) {
    const ASRect title = QVR_GO_bounds(dialog, kQVR_GO_AngleSwitch);
    b.switchLeft = title.left;
    b.bottom = title.bottom;
  }
  // Tested after the title so that the slider's bottom replaces the title's; swapping the two
  // blocks would put the next row over the slider.
  if (QVR_GO_item(dialog, kQVR_GO_AngleSlider)) {
    const ASRect slider = QVR_GO_bounds(dialog, kQVR_GO_AngleSlider);
    b.rowLeft = slider.left;
    b.bottom = slider.bottom;
  }
  return b;
}

int QVR_GO_checkColumn(ADMDialogRef dialog) {
  return QVR_GO_item(dialog, kQVR_GO_UpSpeedSwitch) ? QVR_GO_bounds(dialog, kQVR_GO_UpSpeedSwitch).left : 34;
}

void QVR_GO_removeGroup(ADMDialogRef dialog, std::initializer_list<int32_t> itemIDs) {
  QVR_GO_removeItems(dialog, itemIDs);
  QVR_GO_redraw(dialog);
}

void QVR_GO_removeRange(ADMDialogRef dialog, int32_t first, int32_t last) {
  // Both ends are included, so the IDs between them must all belong to the group.
  for (int32_t id = first; id <= last; ++id) QVR_GO_removeItem(dialog, id);
  QVR_GO_redraw(dialog);
}

void QVR_GO_liveSwitch(ADMDialogRef dialog, int32_t itemID) {
  if (!QVR_GO_itemVisible(dialog, itemID)) return;
  const uint8_t* flag = QVR_GO_checkBoxFlag(itemID);
  // An item without a flag keeps its tick but is still enabled or disabled below.
  if (QVR_GO_custom() && flag) QVR_GO_checkItem(dialog, itemID, *flag);
  QVR_GO_enableItem(dialog, itemID, QVR_GO_custom());
}

// The items the expert section can hold: its groups' rows, and none of the
// job, session or plotter-setup items whose IDs lie between them.
static bool expertItem(int32_t id) {
  // The ranges rest on the order of the item IDs. A new expert item outside them is not measured
  // by QVR_GO_fitExpertSection.
  auto in = [id](int32_t first, int32_t last) { return id >= first && id <= last; };
  return in(kQVR_GO_LanguageTitle, kQVR_GO_LastFormat) || in(kQVR_GO_UseMarks, kQVR_GO_LastMarkItem) ||
         in(kQVR_GO_Feeder, kQVR_GO_AristomatAfterUpUnit) || id == kQVR_GO_FeedMode ||
         in(kQVR_GO_TwoWaitsSwitch, kQVR_GO_TwoWaitsBeforeUpUnit) ||
         in(kQVR_GO_FourWaitsSwitch, kQVR_GO_LineTypeField) || id == kQVR_GO_GoldenHead || id == kQVR_GO_StepNote;
}

void QVR_GO_fitExpertSection(ADMDialogRef dialog) {
  // The refresh puts the section's note back under the rows as they now are.
  QVR_GO_removeItem(dialog, kQVR_GO_ExpertNote);
  // Starting from the section's top gives an empty section a height of 4. With the top at 200 and
  // the lowest item ending at 260, the height becomes 64. Hidden items count too, since only their
  // existence is tested.
  const int32_t top = QVR_GO_rowTop(kQVR_GoExpertBody);
  int32_t bottom = top;
  for (int32_t id = kQVR_GO_LanguageTitle; id <= kQVR_GO_StepNote; ++id)
    if (expertItem(id) && QVR_GO_item(dialog, id)) bottom = std::max<int32_t>(bottom, QVR_GO_bounds(dialog, id).bottom);
  g->QVR_G_goLayout[kQVR_GoExpertBody] = bottom + 4 - top;
}


