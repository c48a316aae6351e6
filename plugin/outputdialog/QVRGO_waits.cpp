// The head-timing rows of the expert setup: the delays a plotter waits
// around lowering and lifting its tool (Aristomat, Ioline and Wild, Zund),
// and the Zund port waiting, vacuum delay and line type. Every block starts
// with a switch; its values stay stored while it is off. The delays are
// milliseconds, shown whole.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertItems.h"
#include "plugin/outputdialog/QVRGO_expertRows.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

// The layouts of the delay block. Zund plotters use kFourDelays too and get further rows after it.
enum Block { kNone, kAristomat, kTwoDelays, kFourDelays };

// Decides which block is built. The Aristomat has one under its DIN language alone; the other
// families named here have theirs under any emulation. A family that is not named gets kNone and
// no rows.
Block blockOfFamily() {
  switch (QVR_GO_family()) {
    case kQVR_FamilyAristomat: return QVR_PLT.KVL_PlEmul == kQVR_EmulAristomatDIN ? kAristomat : kNone;
    case kQVR_FamilyIoline: case kQVR_FamilyWildTA10: return kTwoDelays;
    case kQVR_FamilyWildTA30: case kQVR_FamilyWildTA100: case kQVR_FamilyWildTA400:
    case kQVR_FamilyWildTA400Tools: case kQVR_FamilyWildTA500: case kQVR_FamilyZundP: case kQVR_FamilyZund:
      return kFourDelays;
    default: return kNone;
  }
}

bool zund() { return QVR_GO_familyIn({kQVR_FamilyZundP, kQVR_FamilyZund}); }

// Ties each field to the setting it shows, for both the first fill and the refresh. Blocks share
// members: the before-down field of the two-delay block and that of the four-delay block both
// stand for KVL_PlBefDownDel. The last entry is the line type, which is not a delay but is handled
// the same way.
const QVR_GoFieldSetting kDelays[] = {
    {kQVR_GO_AristomatAfterDownField, &customerPlotterStruct::KVL_PlAftDownDel},
    {kQVR_GO_AristomatAfterUpField, &customerPlotterStruct::KVL_PlAftUpDel},
    // The Ioline and the two Wild series of the native language send a
    // wait before the tool goes down and one before it goes up.
    {kQVR_GO_TwoWaitsBeforeDownField, &customerPlotterStruct::KVL_PlBefDownDel},
    {kQVR_GO_TwoWaitsBeforeUpField, &customerPlotterStruct::KVL_PlBefUpDel},
    {kQVR_GO_FourWaitsBeforeDownField, &customerPlotterStruct::KVL_PlBefDownDel},
    {kQVR_GO_FourWaitsAfterDownField, &customerPlotterStruct::KVL_PlAftDownDel},
    {kQVR_GO_FourWaitsBeforeUpField, &customerPlotterStruct::KVL_PlBefUpDel},
    {kQVR_GO_FourWaitsAfterUpField, &customerPlotterStruct::KVL_PlAftUpDel},
    {kQVR_GO_PortWaitBeforeField, &customerPlotterStruct::KVL_PlZBefPoDel},
    {kQVR_GO_PortWaitAfterField, &customerPlotterStruct::KVL_PlZAftPoDel},
    {kQVR_GO_VacuumField, &customerPlotterStruct::KVL_PlZVacDel},
    {kQVR_GO_LineTypeField, &customerPlotterStruct::KVL_PlZLTyp},
};

// The switch that governs an item of the rows: each block runs from its
// switch to its last item.
int32_t switchOf(int32_t id) {
  // Works on ID ranges, so the IDs of a block must stay contiguous, with the switch lowest and the
  // last item highest. An item numbered outside its block's range would lose its switch and stay
  // disabled.
  const struct {
    int32_t first, last;
  } kBlocks[] = {
      {kQVR_GO_AristomatWaitsSwitch, kQVR_GO_AristomatAfterUpUnit},
      {kQVR_GO_TwoWaitsSwitch, kQVR_GO_TwoWaitsBeforeUpUnit},
      {kQVR_GO_FourWaitsSwitch, kQVR_GO_FourWaitsAfterUpUnit},
      {kQVR_GO_PortWaitSwitch, kQVR_GO_PortWaitAfterUnit},
      {kQVR_GO_VacuumSwitch, kQVR_GO_VacuumUnit},
      {kQVR_GO_LineTypeSwitch, kQVR_GO_LineTypeField},
  };
  for (const auto& b : kBlocks)
    if (id >= b.first && id <= b.last) return b.first;
  // Zero means that the ID belongs to no block; the refresh loop uses this to pass over such IDs.
  return 0;
}

// An item is usable when the settings are custom and its block's switch is on. A missing flag
// counts as off.
bool usable(int32_t id) {
  const uint8_t* flag = QVR_GO_checkBoxFlag(switchOf(id));
  return QVR_GO_custom() && flag && *flag;
}

// The item's ID serves as the label entry and as the key to the flag, so one function can set up
// all six switches.
ASErr rowSwitch(ADMItemRef item, void (*notify)(ADMItemRef, ADMNotifierRef)) {
  const int32_t id = sADMItem->GetID(item);
  const uint8_t* flag = QVR_GO_checkBoxFlag(id);
  return QVR_GO_switchInit(item, id, flag && *flag, QVR_GO_custom(), notify);
}

ASErr rowTitle(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  return QVR_GO_labelInit(item, id, usable(id));
}

// The ID picks the setting from kDelays. A field that has no entry there starts at 0, so a new
// field needs its line in that table.
ASErr rowField(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  const double* value = QVR_GO_settingOf(kDelays, id);
  return QVR_GO_fieldInit(item, value ? *value : 0, usable(id));
}

ASErr rowUnit(ADMItemRef item) { return QVR_GO_textInit(item, "ms", usable(sADMItem->GetID(item))); }

// One line per row: the IDs of title, field and unit, then their init procedures in the same
// order. The rows are placed from top to bottom as listed.
const QVR_GoTimingRow kAristomatRows[] = {
    {kQVR_GO_AristomatAfterDownTitle, kQVR_GO_AristomatAfterDownField, kQVR_GO_AristomatAfterDownUnit,
     GO_AristoAfterDown_titl_InitProc, GO_AristoAfterDown_Field_InitProc, GO_AristoWaitunit_InitProc},
    {kQVR_GO_AristomatAfterUpTitle, kQVR_GO_AristomatAfterUpField, kQVR_GO_AristomatAfterUpUnit,
     GO_AristoAfterUp_titl_InitProc, GO_AristoAfterUp_Field_InitProc, GO_AristoWaitunit_InitProc},
};
// The field procedures have "After" in their names but serve the before-down and before-up fields.
// This does no harm, because rowField finds the setting by item ID and not by procedure.
const QVR_GoTimingRow kTwoDelayRows[] = {
    {kQVR_GO_TwoWaitsBeforeDownTitle, kQVR_GO_TwoWaitsBeforeDownField, kQVR_GO_TwoWaitsBeforeDownUnit,
     GO_IolinewaitDownTitl_InitProc, GO_IolineAfterDown_Field_InitProc, GO_IolineWaitunit_InitProc},
    {kQVR_GO_TwoWaitsBeforeUpTitle, kQVR_GO_TwoWaitsBeforeUpField, kQVR_GO_TwoWaitsBeforeUpUnit,
     GO_IolinewaitUpTitl_InitProc, GO_IolineAfterUp_Field_InitProc, GO_IolineWaitunit_InitProc},
};
// The order here is the order on screen: both waits around lowering the tool, then both around
// lifting it.
const QVR_GoTimingRow kFourDelayRows[] = {
    {kQVR_GO_FourWaitsBeforeDownTitle, kQVR_GO_FourWaitsBeforeDownField, kQVR_GO_FourWaitsBeforeDownUnit,
     GO_WildwaitBefDownTitl_InitProc, GO_WildBefDown_Field_InitProc, GO_WildWaitunit_InitProc},
    {kQVR_GO_FourWaitsAfterDownTitle, kQVR_GO_FourWaitsAfterDownField, kQVR_GO_FourWaitsAfterDownUnit,
     GO_WildwaitAftDownTitl_InitProc, GO_WildAftDown_Field_InitProc, GO_WildWaitunit_InitProc},
    {kQVR_GO_FourWaitsBeforeUpTitle, kQVR_GO_FourWaitsBeforeUpField, kQVR_GO_FourWaitsBeforeUpUnit,
     GO_WildwaitBefUpTitl_InitProc, GO_WildBefUp_Field_InitProc, GO_WildWaitunit_InitProc},
    {kQVR_GO_FourWaitsAfterUpTitle, kQVR_GO_FourWaitsAfterUpField, kQVR_GO_FourWaitsAfterUpUnit,
     GO_WildwaitAftUpTitl_InitProc, GO_WildAftUp_Field_InitProc, GO_WildWaitunit_InitProc},
};
// The unit procedure is shared with the four-delay rows, since it depends on nothing but the
// item's ID.
const QVR_GoTimingRow kPortRows[] = {
    {kQVR_GO_PortWaitBeforeTitle, kQVR_GO_PortWaitBeforeField, kQVR_GO_PortWaitBeforeUnit,
     GO_Zund_BefPortWaitingTitl_InitProc, GO_Zund_BefPortWaiting_Field_InitProc, GO_WildWaitunit_InitProc},
    {kQVR_GO_PortWaitAfterTitle, kQVR_GO_PortWaitAfterField, kQVR_GO_PortWaitAfterUnit,
     GO_Zund_AftPortWaitingTitl_InitProc, GO_Zund_AfterPortWaiting_Field_InitProc, GO_WildWaitunit_InitProc},
};

// A switch below `above` in the switch column, then its rows, the first
// title `firstHeight` high and the others `titleHeight`. Returns the last
// row's bottom.
template <size_t N>
int placeBlock(const QVR_GoPlacer& at, int32_t switchID, ASErr (*switchInit)(ADMItemRef), const QVR_GoTimingRow (&rows)[N],
               int above, const QVR_GoBelowAngle& a, int firstHeight, int titleHeight,
               QVR_GoUnitPlace unit = kQVR_GoUnitLow) {
  // With `above` at 200 the switch spans 202 to 218, and its bottom, 218, becomes the start of the
  // first row.
  int bottom = at.put(switchID, kADMTextCheckBoxType, above + 2, a.switchLeft, above + 18, a.switchLeft + 150,
                      switchInit)
                   .bottom;
  // Each row starts at the bottom of the one before it, so a change in height moves all that
  // follows.
  for (size_t k = 0; k < N; ++k)
    bottom = QVR_GO_placeTimingRow(at, rows[k], bottom, a.rowLeft, k == 0 ? firstHeight : titleHeight, unit);
  return bottom;
}

// Adding and moving both run through this one layout, and the placer's second member tells them
// apart. A position changed here therefore holds for both.
void placeRows(const QVR_GoPlacer& at) {
  const QVR_GoBelowAngle a = QVR_GO_belowAngle(at.dialog);
  switch (blockOfFamily()) {
    case kAristomat:
      // Both titles are 20 high here and the units are placed level. The other blocks keep the
      // default unit place and use 16 for the titles after the first.
      placeBlock(at, kQVR_GO_AristomatWaitsSwitch, GO_AristWait_TitlItemInitProc, kAristomatRows, a.bottom, a, 20, 20,
                 kQVR_GoUnitLevel);
      return;
    case kTwoDelays:
      placeBlock(at, kQVR_GO_TwoWaitsSwitch, GO_IolinewaitCbx_InitProc, kTwoDelayRows, a.bottom, a, 20, 16);
      return;
    case kFourDelays: {
      int bottom =
          placeBlock(at, kQVR_GO_FourWaitsSwitch, GO_WildwaitCbx_InitProc, kFourDelayRows, a.bottom, a, 20, 16);
      // The Wild families end here; what follows is for the Zund families.
      if (!zund()) return;
      // Port waiting, then the vacuum and line-type switches, each with its
      // field in the column of the port-waiting fields.
      bottom = placeBlock(at, kQVR_GO_PortWaitSwitch, GO_Zund_PortWaiting_InitProc, kPortRows, bottom, a, 16, 16);
      // Has to be read after the port rows are placed, as the two fields below take their left and
      // right edges from it.
      const ASRect portField = QVR_GO_bounds(at.dialog, kQVR_GO_PortWaitBeforeField);
      // With `bottom` at 300 the switch spans 302 to 318, its field 303 to 323 and the unit 306 to
      // 322. The line-type switch then starts at 324, just below the vacuum field.
      const ASRect vacuum = at.put(kQVR_GO_VacuumSwitch, kADMTextCheckBoxType, bottom + 2, a.switchLeft, bottom + 18,
                                   a.switchLeft + 150, GO_Zund_Vacuum_InitProc);
      const ASRect vacuumField = at.put(kQVR_GO_VacuumField, kADMTextEditType, vacuum.top + 1, portField.left,
                                        vacuum.top + 21, portField.right, GO_Zund_Vacuum_Field_InitProc);
      // The next switch is measured from the unit's bottom, which lies 1 above the field's. The
      // gap of 2 added there still clears the field.
      bottom = at.put(kQVR_GO_VacuumUnit, kADMTextStaticType, vacuumField.top + 3, QVR_GO_unitLeft(vacuumField),
                      vacuumField.top + 19, QVR_GO_unitRight(vacuumField), GO_WildWaitunit_InitProc)
                   .bottom;
      const ASRect lineType = at.put(kQVR_GO_LineTypeSwitch, kADMTextCheckBoxType, bottom + 2, a.switchLeft,
                                     bottom + 18, a.switchLeft + 150, GO_Zund_LineType_InitProc);
      // The line type has no unit, so this field is the last item of its block and ends the range
      // in switchOf.
      at.put(kQVR_GO_LineTypeField, kADMTextEditType, lineType.top + 1, portField.left, lineType.top + 21,
             portField.right, GO_Zund_LineType_Field_InitProc);
      return;
    }
    case kNone:
      return;
  }
}

}  // namespace

void GO_addWaitSetup(ADMDialogRef dialog) { placeRows({dialog, false}); }

// Of the families with a block, just the Aristomat's is moved. Its angle row comes and goes with
// the tool, and the block is placed from the space below that row. Under another language than DIN
// there is no block and nothing happens.
void GO_moveWaitSetup(ADMDialogRef dialog) {
  if (blockOfFamily() != kAristomat) return;
  placeRows({dialog, true});
  QVR_GO_redraw(dialog);
}

// Chooses by family without asking for the emulation, so an Aristomat's block is removed even if
// the language has changed since it was built. Call it before the family changes, or the old
// block's IDs are not the ones looked for.
void GO_removeWaitSetup(ADMDialogRef dialog) {
  switch (QVR_GO_family()) {
    case kQVR_FamilyAristomat:
      QVR_GO_removeRange(dialog, kQVR_GO_AristomatWaitsSwitch, kQVR_GO_AristomatAfterUpUnit);
      break;
    case kQVR_FamilyIoline:
    case kQVR_FamilyWildTA10:
      QVR_GO_removeRange(dialog, kQVR_GO_TwoWaitsSwitch, kQVR_GO_TwoWaitsBeforeUpUnit);
      break;
    case kQVR_FamilyWildTA30:
    case kQVR_FamilyWildTA100:
    case kQVR_FamilyWildTA400:
    case kQVR_FamilyWildTA400Tools:
    case kQVR_FamilyWildTA500:
      QVR_GO_removeRange(dialog, kQVR_GO_FourWaitsSwitch, kQVR_GO_FourWaitsAfterUpUnit);
      break;
    case kQVR_FamilyZundP: case kQVR_FamilyZund:
      // A Zund has the same four-delay block as the larger Wild plotters. Its port, vacuum and
      // line-type items are then removed by name, so an item added to those blocks must be added
      // to this list as well.
      QVR_GO_removeRange(dialog, kQVR_GO_FourWaitsSwitch, kQVR_GO_FourWaitsAfterUpUnit);
      QVR_GO_removeGroup(dialog, {kQVR_GO_PortWaitSwitch, kQVR_GO_PortWaitBeforeTitle, kQVR_GO_PortWaitBeforeField,
                                  kQVR_GO_PortWaitBeforeUnit, kQVR_GO_PortWaitAfterTitle, kQVR_GO_PortWaitAfterField,
                                  kQVR_GO_PortWaitAfterUnit, kQVR_GO_VacuumSwitch, kQVR_GO_VacuumField,
                                  kQVR_GO_VacuumUnit, kQVR_GO_LineTypeSwitch, kQVR_GO_LineTypeField});
      break;
    default: break;
  }
}

// ---- Items ----

void GO_loadArisWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }
// The six switch procedures differ in name alone; all pass the item and notifier on to the common
// check-box handler.
void GO_loadIolineWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }
void GO_loadWildWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }
void GO_loadZundPortWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }
void GO_loadZundVacuumCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }
void GO_loadZundLineTypeCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }

// These six differ just in the notify procedure they attach; label and state come from the item's
// ID.
ASErr GO_AristWait_TitlItemInitProc(ADMItemRef item) { return rowSwitch(item, GO_loadArisWaitCheckBoxesButtonProc); }
ASErr GO_IolinewaitCbx_InitProc(ADMItemRef item) { return rowSwitch(item, GO_loadIolineWaitCheckBoxesButtonProc); }
ASErr GO_WildwaitCbx_InitProc(ADMItemRef item) { return rowSwitch(item, GO_loadWildWaitCheckBoxesButtonProc); }
ASErr GO_Zund_PortWaiting_InitProc(ADMItemRef item) { return rowSwitch(item, GO_loadZundPortWaitCheckBoxesButtonProc); }
ASErr GO_Zund_Vacuum_InitProc(ADMItemRef item) { return rowSwitch(item, GO_loadZundVacuumCheckBoxesButtonProc); }
ASErr GO_Zund_LineType_InitProc(ADMItemRef item) { return rowSwitch(item, GO_loadZundLineTypeCheckBoxesButtonProc); }

// The title procedures are all alike: the ID gives the text, and the block's switch decides
// whether the title is enabled.
ASErr GO_AristoAfterDown_titl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_AristoAfterUp_titl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_IolinewaitDownTitl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_IolinewaitUpTitl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_WildwaitBefDownTitl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_WildwaitAftDownTitl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_WildwaitBefUpTitl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_WildwaitAftUpTitl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_Zund_BefPortWaitingTitl_InitProc(ADMItemRef item) { return rowTitle(item); }
ASErr GO_Zund_AftPortWaitingTitl_InitProc(ADMItemRef item) { return rowTitle(item); }

ASErr GO_AristoWaitunit_InitProc(ADMItemRef item) { return rowUnit(item); }
ASErr GO_IolineWaitunit_InitProc(ADMItemRef item) { return rowUnit(item); }
// Used for the Wild delays and for the Zund port and vacuum units.
ASErr GO_WildWaitunit_InitProc(ADMItemRef item) { return rowUnit(item); }

ASErr GO_AristoAfterDown_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_AristoAfterUp_Field_InitProc(ADMItemRef item) { return rowField(item); }
// Attached to the before-down field of the two-delay block, so it shows KVL_PlBefDownDel.
ASErr GO_IolineAfterDown_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_IolineAfterUp_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_WildBefDown_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_WildAftDown_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_WildBefUp_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_WildAftUp_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_Zund_BefPortWaiting_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_Zund_AfterPortWaiting_Field_InitProc(ADMItemRef item) { return rowField(item); }
ASErr GO_Zund_Vacuum_Field_InitProc(ADMItemRef item) { return rowField(item); }
// Shown like the delays, though its value is a line type and carries no unit.
ASErr GO_Zund_LineType_Field_InitProc(ADMItemRef item) { return rowField(item); }

// ---- Refresh ----

// The switches are touched only while visible; values are shown again in
// every field the dialog has.
void QVR_GO_updateWaits(ADMDialogRef dialog) {
  // All six switches are tried whatever the family is, so no choice of block is needed here.
  for (int32_t id : {kQVR_GO_AristomatWaitsSwitch, kQVR_GO_TwoWaitsSwitch, kQVR_GO_FourWaitsSwitch,
                     kQVR_GO_PortWaitSwitch, kQVR_GO_VacuumSwitch, kQVR_GO_LineTypeSwitch})
    QVR_GO_liveSwitch(dialog, id);
  // Values are shown whether their switch is on or off; the loop below then enables or greys the
  // items. Switches are left out of that loop, because one that is off would otherwise disable
  // itself and could not be turned on again.
  QVR_GO_showSettings(dialog, kDelays);
  // Every item of the blocks but their switches.
  for (int32_t id = kQVR_GO_AristomatWaitsSwitch; id <= kQVR_GO_LineTypeField; ++id)
    if (switchOf(id) && switchOf(id) != id) QVR_GO_enableItem(dialog, id, usable(id));
}
