// The custom value rows of the plotter-setup section: the up-speed and
// down-speed rows, the pressure row (or the minimum and maximum pressure
// rows of the Ioline family), each a check box, a number field, a unit label
// and a slider; and the one track procedure of every slider of the dialog.
#include <algorithm>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupItems.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// Builds and takes away the rows for speed and pressure, choosing them by plotter family, and
// stores what a slider's movement sets. The two add procedures stack items downwards, each placed
// from the bounds of one already there, so the speed rows have to be built before the pressure
// rows. The remove procedures choose by family too and delete by item ID. When a slider moves, the
// track procedure finds the setting behind its ID, writes the value into the shared plotter
// settings and has the whole dialog refreshed from them.
bool headOne() { return QVR_PLT.KVL_PlHeadID == 1; }

// The Liberty family is decided by the head alone: rows with head 1, none with another. Other
// families have them when their number lies from kQVR_FamilyRolandPNC1000 to kQVR_FamilyGencia,
// both included, except HPGL. The test therefore depends on the order of the family constants.
bool hasSpeedRows() {
  const int32_t f = QVR_GO_family();
  if (f == kQVR_FamilyLiberty) return headOne();
  return f >= kQVR_FamilyRolandPNC1000 && f <= kQVR_FamilyGencia && f != kQVR_FamilyLiberty &&
         f != kQVR_FamilyHPGL;
}

// Covers the single pressure row only. Ioline is left out on purpose, since GO_addpressure gives
// it the minimum and maximum lines when this returns false.
bool hasPressureRow() {
  if (QVR_GO_family() == kQVR_FamilyLiberty) return headOne();
  return QVR_GO_familyIn({kQVR_FamilyRoland, kQVR_FamilyAnagraph, kQVR_FamilyRolandCMNeverSet, kQVR_FamilyGraphtec,
                          kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE, kQVR_FamilyMutoh,
                          kQVR_FamilyAristo, kQVR_FamilyAristograph, kQVR_FamilyGCC, kQVR_FamilyZund,
                          kQVR_FamilyMimaki, kQVR_FamilyAllen, kQVR_FamilyCraftRobo});
}

// One value row from `top`, from its switch `first` on: the check box from
// `left` 150 wide, the field 18 right of it, the unit label beside the field
// and the slider under them.
void addRow(ADMDialogRef dialog, int32_t first, int32_t top, int32_t left, ASErr (*check)(ADMItemRef),
            ASErr (*field)(ADMItemRef), ASErr (*unit)(ADMItemRef), ASErr (*slider)(ADMItemRef)) {
  // Each item must exist before the next is placed, because its bounds are read back. With `top`
  // 100, and bounds returned as set, the box spans 100 to 116, the field 101 to 121, the unit 102
  // to 122 and the slider 124 to 134.
  QVR_GO_create(dialog, first, kADMTextCheckBoxType, top, left, top + 16, left + 150, check);
  const ASRect c = QVR_GO_bounds(dialog, first);
  // The other three IDs are derived from the switch's ID, so a caller names only the switch.
  const int32_t fieldID = QVR_GO_rowField(first), unitID = QVR_GO_rowUnit(first);
  QVR_GO_create(dialog, fieldID, kADMTextEditType, c.top + 1, c.right + 18, c.top + 21, c.right + 58, field);
  const ASRect f = QVR_GO_bounds(dialog, fieldID);
  QVR_GO_create(dialog, unitID, kADMTextStaticType, f.top + 1, QVR_GO_unitLeft(f), f.top + 21, QVR_GO_unitRight(f), unit);
  const int32_t b = QVR_GO_bounds(dialog, unitID).bottom;
  // The slider's left and right are fixed at 54 and 154; unlike the box and the field it does not
  // follow `left`.
  QVR_GO_create(dialog, QVR_GO_rowSlider(first), kADMSliderType, b + 2, 54, b + 12, 154, slider);
}

// A minimum or maximum pressure line of the Ioline family below `above`:
// title, field, unit label and slider.
void addLimitLine(ADMDialogRef dialog, int32_t above, int32_t title, int32_t field, int32_t unit, int32_t slider,
                  ASErr (*titleInit)(ADMItemRef), ASErr (*fieldInit)(ADMItemRef), ASErr (*sliderInit)(ADMItemRef)) {
  // With `above` ending at 200, and bounds returned as set, the title spans 202 to 222, the field
  // 204 to 224, the unit 205 to 225 and the slider 227 to 237.
  const int32_t a = QVR_GO_bounds(dialog, above).bottom;
  QVR_GO_create(dialog, title, kADMTextStaticType, a + 2, 54, a + 22, 114, titleInit);
  const ASRect t = QVR_GO_bounds(dialog, title);
  QVR_GO_create(dialog, field, kADMTextEditType, t.top + 2, t.right + 2, t.top + 22, t.right + 42, fieldInit);
  const ASRect f = QVR_GO_bounds(dialog, field);
  QVR_GO_create(dialog, unit, kADMTextStaticType, f.top + 1, QVR_GO_unitLeft(f), f.top + 21, QVR_GO_unitRight(f),
                GO_Ioline_PressureUnitInitProc);
  const int32_t b = QVR_GO_bounds(dialog, unit).bottom;
  QVR_GO_create(dialog, slider, kADMSliderType, b + 2, 54, b + 12, 154, sliderInit);
}

// A slider goes with the dialog's redraw once it is gone.
void removeRowItems(ADMDialogRef dialog, std::initializer_list<int32_t> ids, std::initializer_list<int32_t> sliders) {
  for (int32_t id : ids) {
    const bool slider = std::find(sliders.begin(), sliders.end(), id) != sliders.end();
    QVR_GO_removeItem(dialog, id);
    if (slider) QVR_GO_redraw(dialog);
  }
}

// The setting each slider of the dialog writes.
double* sliderSetting(int32_t id) {
  // A reference to the live settings, so the pointer returned below writes straight into them.
  customerPlotterStruct& p = QVR_PLT;
  switch (id) {
    case kQVR_GO_UpSpeedSlider: return &p.KVL_PlUpVel;
    case kQVR_GO_DownSpeedSlider: return &p.KVL_PlDownVel;
    case kQVR_GO_PressureSlider: return &p.KVL_PlPres;
    // One slider serves two settings: the family decides whether it stands for KVL_PlZVacDel or
    // KVL_PlDownAcc.
    case kQVR_GO_AccelerationSlider: return QVR_GO_libertyFamily() ? &p.KVL_PlZVacDel : &p.KVL_PlDownAcc;
    case kQVR_GO_PressureMinSlider: return &QVR_pressureMin(p);
    case kQVR_GO_PressureMaxSlider: return &QVR_pressureMax(p);
    case kQVR_GO_OffsetSlider: return &p.KVL_PlOffs;
    case kQVR_GO_ForceSlider: return &QVR_offsetForce(p);
    case kQVR_GO_AngleSlider: return &p.KVL_PlOffsAng;
    case kQVR_GO_LiftSpeedSlider: return &p.KVL_PlZAxUpVel;
    case kQVR_GO_LowerSpeedSlider: return &p.KVL_PlZAxDownVel;
    // Null tells the track procedure that this slider has nothing to store.
    default: return nullptr;
  }
}

}  // namespace

void GO_addvelocity(ADMDialogRef dialog) {
  if (!hasSpeedRows()) return;
  const ASRect custom = QVR_GO_bounds(dialog, kQVR_GO_SourceCustom);
  addRow(dialog, kQVR_GO_UpSpeedSwitch, custom.bottom + 4, custom.left + 16, GO_SpeedUpTitlItemInitProc,
         GO_speedUpFieldInitProc, GO_speedUpUnitInitProc, GO_speedUpCTRLItemInitProc);
  // Starts 2 below the up-speed slider and takes its left from the up-speed box, so both rows
  // share their columns. If that slider ends at 134, this row begins at 136.
  addRow(dialog, kQVR_GO_DownSpeedSwitch, QVR_GO_bounds(dialog, kQVR_GO_UpSpeedSlider).bottom + 2,
         QVR_GO_bounds(dialog, kQVR_GO_UpSpeedSwitch).left, GO_SpeedDownTitlItemInitProc, GO_speedDownFieldInitProc,
         GO_speedDownUnitInitProc, GO_speedDownCTRLItemInitProc);
}

void GO_addpressure(ADMDialogRef dialog) {
  // The down-speed slider is the anchor for either pressure layout.
  const int32_t top = QVR_GO_bounds(dialog, kQVR_GO_DownSpeedSlider).bottom + 4;
  const int32_t left = QVR_GO_bounds(dialog, kQVR_GO_SourceCustom).left + 16;
  if (hasPressureRow()) {
    addRow(dialog, kQVR_GO_PressureSwitch, top, left, GO_PressureTitlItemInitProc, GO_pressureFieldInitProc,
           GO_pressureUnitInitProc, GO_PressureCTRLItemInitProc);
  } else if (QVR_GO_family() == kQVR_FamilyIoline) {
    QVR_GO_create(dialog, kQVR_GO_PressureRangeSwitch, kADMTextCheckBoxType, top, left, top + 16, left + 150,
                  GO_IolinePressureTitlItemInitProc);
    addLimitLine(dialog, kQVR_GO_PressureRangeSwitch, kQVR_GO_PressureMinTitle, kQVR_GO_PressureMinField,
                 kQVR_GO_PressureMinUnit, kQVR_GO_PressureMinSlider, GO_IolinePressureMinTitlItemInitProc,
                 GO_Ioline_min_pressureFieldInitProc, GO_IolinePressureMinCTRLItemInitProc);
    // Hangs on the minimum slider, so the minimum line has to be built first.
    addLimitLine(dialog, kQVR_GO_PressureMinSlider, kQVR_GO_PressureMaxTitle, kQVR_GO_PressureMaxField,
                 kQVR_GO_PressureMaxUnit, kQVR_GO_PressureMaxSlider, GO_IolinePressureMaxTitlItemInitProc,
                 GO_Ioline_max_pressureFieldInitProc, GO_IolinePressureMaxCTRLItemInitProc);
  }
}

void GO_removevelocity(ADMDialogRef dialog) {
  const int32_t f = QVR_GO_family();
  // Unlike hasSpeedRows this does not look at the head, only at the family.
  if (f < kQVR_FamilyRolandPNC1000 || f > kQVR_FamilyGencia || f == kQVR_FamilyHPGL) return;
  removeRowItems(dialog,
                 {kQVR_GO_UpSpeedSwitch, kQVR_GO_UpSpeedField, kQVR_GO_UpSpeedUnit, kQVR_GO_UpSpeedSlider,
                  kQVR_GO_DownSpeedSwitch, kQVR_GO_DownSpeedField, kQVR_GO_DownSpeedUnit, kQVR_GO_DownSpeedSlider},
                 {kQVR_GO_UpSpeedSlider, kQVR_GO_DownSpeedSlider});
}

void GO_removepressure(ADMDialogRef dialog) {
  // Liberty is listed without the head test of hasPressureRow, so a row built for head 1 is still
  // removed after the head has changed. A family added to one list belongs in the other too.
  if (QVR_GO_familyIn({kQVR_FamilyRoland, kQVR_FamilyAnagraph, kQVR_FamilyRolandCMNeverSet, kQVR_FamilyGraphtec,
                       kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE, kQVR_FamilyMutoh,
                       kQVR_FamilyAristo, kQVR_FamilyLiberty, kQVR_FamilyAristograph, kQVR_FamilyGCC,
                       kQVR_FamilyZund, kQVR_FamilyMimaki, kQVR_FamilyAllen, kQVR_FamilyCraftRobo}))
    removeRowItems(dialog,
                   {kQVR_GO_PressureSwitch, kQVR_GO_PressureField, kQVR_GO_PressureUnit, kQVR_GO_PressureSlider},
                   {kQVR_GO_PressureSlider});
  else if (QVR_GO_family() == kQVR_FamilyIoline)
    removeRowItems(dialog,
                   {kQVR_GO_PressureRangeSwitch, kQVR_GO_PressureMinTitle, kQVR_GO_PressureMinField,
                    kQVR_GO_PressureMinUnit, kQVR_GO_PressureMinSlider, kQVR_GO_PressureMaxTitle,
                    kQVR_GO_PressureMaxField, kQVR_GO_PressureMaxUnit, kQVR_GO_PressureMaxSlider},
                   {kQVR_GO_PressureMinSlider, kQVR_GO_PressureMaxSlider});
}

ASBoolean QVR_GO_SliderTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  const ASInt32 action = sADMTracker->GetAction(tracker);
  // Other tracker actions, and calls while `g` is null, store nothing and go on to the default
  // tracking.
  if (g && (action == kADMDragAction || action == kADMValueSetAction)) {
    const int32_t id = sADMItem->GetID(item);
    if (double* setting = sliderSetting(id)) {
      // A slider's value is held as its field shows it.
      const double v = QVR_settingTaken(setting, sADMItem->GetFloatValue(item));
      // The limits are read before the new value is written. Both comparisons are strict: with a
      // maximum of 80, a minimum of 79 is stored and 80 is refused.
      const customerPlotterStruct& p = QVR_PLT;
      // The minimum pressure stays below the maximum and the maximum above
      // the minimum; a refused value goes back to the stored one.
      const bool ordered = (id != kQVR_GO_PressureMinSlider || v < QVR_pressureMax(p)) &&
                           (id != kQVR_GO_PressureMaxSlider || v > QVR_pressureMin(p));
      if (ordered) *setting = v;
      // Runs after a refused value as well, since the refresh is what brings the slider back to
      // the stored setting.
      QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
    }
  }
  // Reached for every action, whether or not a value was stored; the procedure returns 1 in each
  // case.
  sADMItem->DefaultTrack(item, tracker);
  return 1;
}
