// The plotter-setup section: the coordinate-mode row of the languages that
// have one, the settings source (the plotter's own, a job stored in the
// plotter, a predefined material, custom values) and the custom rows of the
// model's family; building, removing, showing and hiding, and the items'
// init procedures.
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupItems.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// Every item the section can hold, in the order of its removal; the speed
// and pressure rows go between the settings source and the acceleration.
const int32_t kHead[] = {kQVR_GO_CoordinatesTitle, kQVR_GO_Relative,         kQVR_GO_Absolute,
                         kQVR_GO_SourceTitle,      kQVR_GO_SourcePlotter,    kQVR_GO_SourceStoredJob,
                         kQVR_GO_JobPopup,         kQVR_GO_SourcePredefined, kQVR_GO_MaterialPopup,
                         kQVR_GO_SourceCustom};
// The acceleration row has two forms that exclude each other: GO_addPlotterSetup() builds the
// first four items where hasAccelerationRow() holds, otherwise the single Aristo switch for that
// family, otherwise neither.
const int32_t kTail[] = {kQVR_GO_AccelerationSwitch, kQVR_GO_AccelerationField, kQVR_GO_AccelerationUnit,
                         kQVR_GO_AccelerationSlider, kQVR_GO_AristoAccelerationSwitch};
// The speed and pressure rows, listed for showing and hiding. Removal does not walk this list but
// calls GO_removevelocity() and GO_removepressure(), so an item added to those rows has to be
// known in both places.
const int32_t kRows[] = {kQVR_GO_UpSpeedSwitch,    kQVR_GO_UpSpeedField,      kQVR_GO_UpSpeedUnit,
                         kQVR_GO_UpSpeedSlider,    kQVR_GO_DownSpeedSwitch,   kQVR_GO_DownSpeedField,
                         kQVR_GO_DownSpeedUnit,    kQVR_GO_DownSpeedSlider,   kQVR_GO_PressureSwitch,
                         kQVR_GO_PressureField,    kQVR_GO_PressureUnit,      kQVR_GO_PressureSlider,
                         kQVR_GO_PressureRangeSwitch, kQVR_GO_PressureMinTitle, kQVR_GO_PressureMinField,
                         kQVR_GO_PressureMinUnit,  kQVR_GO_PressureMinSlider, kQVR_GO_PressureMaxTitle,
                         kQVR_GO_PressureMaxField, kQVR_GO_PressureMaxUnit,   kQVR_GO_PressureMaxSlider};

// The languages whose plotters take relative or absolute coordinates.
bool hasCoordinateRow(QVRLanguageID emulation) {
  // A language absent from this list gets no coordinate row, and its settings source then starts
  // at the top of the section instead of 16 lower.
  for (int32_t e :
       {kQVR_EmulHPGL, kQVR_EmulRolandHPGL, kQVR_EmulMutoh, kQVR_EmulDMPL, kQVR_EmulGPGL,
        kQVR_EmulGraphtecHPGL, kQVR_EmulGCCHPGL, kQVR_EmulAllenHPGL, kQVR_EmulPenPlotter, kQVR_EmulDIN,
        kQVR_EmulSummaHPGL, kQVR_EmulDilliHPGL, kQVR_EmulOdyssey, kQVR_EmulAllenDMPL, kQVR_EmulGBCHPGL})
    if (e == emulation) return true;
  return false;
}

// Decided by the model's family, not by its language as the coordinate row is.
// GO_addPlotterSetup() asks this before it tests for the Aristo family, so a family that answers
// true here never gets the single Aristo switch.
bool hasAccelerationRow() { return QVR_familyHasAccelerationRow(QVR_GO_family()); }

// A further popup in the section's lists has to be named here too, or removeOne() would take it
// away as a plain item.
bool isPopup(int32_t id) { return id == kQVR_GO_JobPopup || id == kQVR_GO_MaterialPopup; }

void removeOne(ADMDialogRef dialog, int32_t id) {
  if (isPopup(id)) QVR_GO_removePopup(dialog, id);
  else QVR_GO_removeItem(dialog, id);
}

// Visits the listed items whether or not the current model has them built, so f must cope with ids
// that are not in the dialog.
template <typename F>
void forEachItem(F f) {
  for (int32_t id : kHead) f(id);
  for (int32_t id : kRows) f(id);
  for (int32_t id : kTail) f(id);
}

// The acceleration row's switch: the vacuum delay's for the Aristo Liberty.
bool accelerationFlag() { return *QVR_GO_checkBoxFlag(kQVR_GO_AccelerationSwitch) != 0; }

// ---- Init procedures: each item starts in the state the refresh gives
// it (the custom rows usable only in custom mode, their values only while
// their switch is on) ----

bool custom() { return QVR_GO_custom(); }

// KVL_PlDrMode holds the item id of the chosen radio, so one procedure serves all the sources and
// a radio is on when its own id equals the setting. Renumbering these items would change what a
// stored setting selects.
ASErr sourceRadio(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  return QVR_GO_radioInit(item, id, QVR_PLT.KVL_PlDrMode == id);
}

// The check mark is passed on as it is, whatever the settings source: outside custom mode the box
// is disabled but still shows the stored choice.
ASErr rowSwitch(ADMItemRef item, int32_t entry, bool checked, void (*notify)(ADMItemRef, ADMNotifierRef)) {
  return QVR_GO_switchInit(item, entry, checked, custom(), notify);
}

// Shows the number as given, with no conversion to a display unit or to the language's own count;
// settingField() is the one to use where that matters.
ASErr rowField(ADMItemRef item, double shown, bool flag) { return QVR_GO_fieldInit(item, shown, custom() && flag); }

// Sliders work on the stored value within the model's range for it.
ASErr rowSlider(ADMItemRef item, double value, double minimum, double maximum, bool flag) {
  return QVR_GO_sliderInit(item, minimum, maximum, value, custom() && flag);
}

// Takes range and position together from the setting's address. The pressure limits use
// rowSlider() directly instead, because their values come from QVR_pressureMin() and
// QVR_pressureMax().
ASErr settingSlider(ADMItemRef item, const double* setting, bool flag) {
  double minimum = 0, maximum = 0, value = 0;
  QVR_GO_settingSlider(setting, &minimum, &maximum, &value);
  return rowSlider(item, value, minimum, maximum, flag);
}

ASErr rowLabel(ADMItemRef item, int32_t entry, bool flag) { return QVR_GO_labelInit(item, entry, custom() && flag); }

// The unit label's own entry holds the metric unit, the entry after it the
// inch unit; the language may count the setting in a unit of its own.
ASErr unitLabel(ADMItemRef item, const double* setting, int32_t entry, bool displayUnit, bool flag) {
  QVR_GO_showUnit(item, setting, entry, displayUnit);
  QVR_GO_setEnabled(item, custom() && flag);
  return kNoErr;
}

// A field showing the setting as its language carries it.
ASErr settingField(ADMItemRef item, const double* setting, bool displayUnit, bool flag) {
  return QVR_GO_settingFieldInit(item, setting, displayUnit, custom() && flag);
}

// The defaults of the current model, read through g, which must be set before an init procedure
// asks for them.
const QVR_DefaultSetup& model() { return g->QVR_G_defaultSetup; }

}  // namespace

// ---- Building ----

void GO_addPlotterSetup(ADMDialogRef dialog) {
  // The section is laid out from top to bottom. The cursor holds the place where the next part
  // starts, so an optional part that is left out takes up no room, and the distance covered
  // becomes the section's height at the end.
  const int32_t y = QVR_GO_rowTop(kQVR_GoPlotterBody);
  const int32_t family = QVR_GO_family();
  const int32_t emulation = QVR_PLT.KVL_PlEmul;
  int32_t cursor = y;
  if (hasCoordinateRow(emulation)) {
    QVR_GO_create(dialog, kQVR_GO_CoordinatesTitle, kADMTextStaticType, y + 2, 18, y + 16, 108,
                  GO_ToolModeTitlItemInitProc);
    QVR_GO_create(dialog, kQVR_GO_Relative, kADMTextRadioButtonType, y + 2, 112, y + 16, 187,
                  GO_ToolRelativeModeInitProc);
    QVR_GO_create(dialog, kQVR_GO_Absolute, kADMTextRadioButtonType, y + 2, 191, y + 16, 266,
                  GO_ToolAbsoluteModeInitProc);
    // With y at 100 the radios end at 116, and the title of the settings source, placed 2 below
    // the cursor, starts at 118.
    cursor = y + 16;
  }
  // The custom source decides for the whole block: a language without it gets no settings source,
  // no speed, pressure or acceleration row, even if another source would be offered.
  if (QVR_sourceRadioShown(kQVR_DrModeCustom, emulation)) {
    // The title comes with the plotter's own source. Without that radio there is no title, and the
    // next source starts straight at the cursor.
    if (QVR_sourceRadioShown(kQVR_DrModePlotter, emulation)) {
      QVR_GO_create(dialog, kQVR_GO_SourceTitle, kADMTextStaticType, cursor + 2, 18, cursor + 18, 250,
                    GO_UseSetTitlItemInitProc);
      // Positions are read back from the item just created, so it has to exist before the next is
      // placed. From a cursor of 116, and with bounds kept as asked, the title spans 118 to 134,
      // the radio 136 to 154, and the cursor becomes 154.
      const int32_t t = QVR_GO_bounds(dialog, kQVR_GO_SourceTitle).bottom + 2;
      QVR_GO_create(dialog, kQVR_GO_SourcePlotter, kADMTextRadioButtonType, t, 18, t + 18, 250,
                    GO_UsePLTSetTitlItemInitProc);
      cursor = QVR_GO_bounds(dialog, kQVR_GO_SourcePlotter).bottom;
    }
    if (QVR_sourceRadioShown(kQVR_DrModeStoredJob, emulation)) {
      QVR_GO_create(dialog, kQVR_GO_SourceStoredJob, kADMTextRadioButtonType, cursor, 18, cursor + 18, 168,
                    GO_UseJobSetTitlItemInitProc);
      QVR_GO_create(dialog, kQVR_GO_JobPopup, kADMPopupListType, cursor - 3, 168, cursor + 19, 218,
                    GO_JobMenuItemInitProc);
      // The step is 16 although the radio is 18 high; the predefined row adds 3 of its own. From
      // 154, the job radio spans 154 to 172, the cursor moves to 170 and the predefined radio
      // starts at 173.
      cursor += 16;
    }
    if (QVR_sourceRadioShown(kQVR_DrModePredefined, emulation)) {
      const int32_t t = cursor + 3;
      QVR_GO_create(dialog, kQVR_GO_SourcePredefined, kADMTextRadioButtonType, t, 18, t + 18, 168,
                    GO_UsePREDEFSetTitlItemInitProc);
      QVR_GO_create(dialog, kQVR_GO_MaterialPopup, kADMPopupListType, t - 3, 168, t + 19, 318,
                    GO_MatiereMenuItemInitProc);
      cursor = t + 16;
    }
    // Built unconditionally within this block, which the fallback further down relies on when it
    // takes the bounds of this radio.
    QVR_GO_create(dialog, kQVR_GO_SourceCustom, kADMTextRadioButtonType, cursor, 18, cursor + 18, 250,
                  GO_UseCUSTSetTitlItemInitProc);
    // Both calls must come before the searches below, which look for the sliders and switches of
    // these rows to find out where the acceleration goes.
    GO_addvelocity(dialog);
    GO_addpressure(dialog);

    // The acceleration row goes under the last custom row, at the left of
    // their check boxes; without custom rows under the custom radio.
    int32_t refBottom = 0, refLeft = 0;
    // Ordered from the lowest possible row upwards, so the first slider found marks the bottom of
    // the custom rows: the maximum pressure's, else the single pressure's, else the down speed's.
    for (int32_t id : {kQVR_GO_PressureMaxSlider, kQVR_GO_PressureSlider, kQVR_GO_DownSpeedSlider})
      if (QVR_GO_item(dialog, id)) {
        refBottom = QVR_GO_bounds(dialog, id).bottom;
        break;
      }
    bool rows = false;
    // A second search, because the left edge comes from a check box and not from a slider. The
    // pressure limits have one switch for both, so the range switch stands for their two sliders.
    for (int32_t id : {kQVR_GO_PressureRangeSwitch, kQVR_GO_PressureSwitch, kQVR_GO_DownSpeedSwitch})
      if (QVR_GO_item(dialog, id)) {
        refLeft = QVR_GO_bounds(dialog, id).left;
        rows = true;
        break;
      }
    // Replaces both values, even a bottom found above. With the custom radio at 189 to 207 and its
    // left at 18, the reference becomes 209 and 34, and the acceleration switch then spans 211 to
    // 227 from 34 to 184.
    if (!rows) {
      const ASRect custom = QVR_GO_bounds(dialog, kQVR_GO_SourceCustom);
      refBottom = custom.bottom + 2;
      refLeft = custom.left + 16;
    }
    // Where the family has neither form of the acceleration row, the section ends here.
    cursor = refBottom;
    if (hasAccelerationRow()) {
      // Each item is placed from the bounds of the one before, so the order of creation matters.
      // From a switch at 211 to 227, the field spans 212 to 232, the unit 213 to 233 and the
      // slider 235 to 245; the slider's left edge is fixed and does not follow the switch.
      QVR_GO_create(dialog, kQVR_GO_AccelerationSwitch, kADMTextCheckBoxType, refBottom + 2, refLeft, refBottom + 18,
                    refLeft + 150, GO_AccelerationTitlItemInitProc);
      const ASRect c = QVR_GO_bounds(dialog, kQVR_GO_AccelerationSwitch);
      QVR_GO_create(dialog, kQVR_GO_AccelerationField, kADMTextStaticType, c.top + 1, c.right + 18, c.top + 21,
                    c.right + 58, GO_AccelerationFieldInitProc);
      const ASRect t = QVR_GO_bounds(dialog, kQVR_GO_AccelerationField);
      QVR_GO_create(dialog, kQVR_GO_AccelerationUnit, kADMTextStaticType, t.top + 1, QVR_GO_unitLeft(t), t.top + 21,
                    QVR_GO_unitRight(t), GO_AccelerationUnitInitProc);
      const int32_t b = QVR_GO_bounds(dialog, kQVR_GO_AccelerationUnit).bottom;
      QVR_GO_create(dialog, kQVR_GO_AccelerationSlider, kADMSliderType, b + 2, 54, b + 12, 154,
                    GO_AccelerationCTRLItemInitProc);
      cursor = QVR_GO_bounds(dialog, kQVR_GO_AccelerationSlider).bottom;
    } else if (family == kQVR_FamilyAristo) {
      QVR_GO_create(dialog, kQVR_GO_AristoAccelerationSwitch, kADMTextCheckBoxType, refBottom + 2, refLeft,
                    refBottom + 18, refLeft + 150, GO_AccelerationcbxItemInitProc);
      cursor = QVR_GO_bounds(dialog, kQVR_GO_AristoAccelerationSwitch).bottom;
    }
  }
  // The height includes a margin of 4 under the last item. Starting at 100 and ending at 245 gives
  // 149; a language with just the coordinate row gives 20, and one with nothing in the section 4.
  g->QVR_G_goLayout[kQVR_GoPlotterBody] = cursor + 4 - y;
}

void GO_removePlotterSetup(ADMDialogRef dialog) {
  // The advanced tools are taken down along with this section, ahead of its own items.
  QVR_GO_RemoveAdvancedtools(dialog);
  for (int32_t id : kHead) removeOne(dialog, id);
  GO_removevelocity(dialog);
  GO_removepressure(dialog);
  for (int32_t id : kTail) removeOne(dialog, id);
  // The two notes are in none of the lists above, so showing and hiding the section does not touch
  // them and they have to be removed by name.
  removeOne(dialog, kQVR_GO_PlotterSetupNote);
  removeOne(dialog, kQVR_GO_SpeedNote);
  QVR_GO_redraw(dialog);
}

void GO_showPlotterSetup(ADMDialogRef dialog) {
  // One answer sets both radios, so exactly one of the two is marked; they are brought up to date
  // before the items become visible.
  const bool relative = QVR_coordinatesAreRelative();
  QVR_GO_checkItem(dialog, kQVR_GO_Relative, relative);
  QVR_GO_checkItem(dialog, kQVR_GO_Absolute, !relative);
  forEachItem([dialog](int32_t id) { QVR_GO_showItem(dialog, id, true); });
  QVR_GO_redraw(dialog);
}

void GO_hidePlotterSetup(ADMDialogRef dialog) {
  // The items stay in the dialog with their state and can be shown again; GO_removePlotterSetup()
  // is what takes them out.
  forEachItem([dialog](int32_t id) { QVR_GO_showItem(dialog, id, false); });
  QVR_GO_redraw(dialog);
}

// ---- Settings source ----

ASErr GO_UseSetTitlItemInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_SourceTitle);
  return kNoErr;
}
ASErr GO_UsePLTSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }
ASErr GO_UseJobSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }
ASErr GO_UsePREDEFSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }
ASErr GO_UseCUSTSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }

// ---- Speeds: the fields show metric speeds in inches per second for the
// other display units, the sliders the stored value ----

ASErr GO_SpeedUpTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, kQVR_GO_UpSpeedSwitch, QVR_PLT.KVL_PlChSpeedUp, GO_speedUpCheckBoxesButtonProc);
}
ASErr GO_speedUpFieldInitProc(ADMItemRef item) {
  // The first true asks for the display unit, which the speeds follow; the pressure and
  // acceleration pass false. The flag after it is the row's switch, which together with custom
  // mode makes the field usable.
  return settingField(item, &QVR_PLT.KVL_PlUpVel, true, QVR_PLT.KVL_PlChSpeedUp);
}
ASErr GO_speedUpUnitInitProc(ADMItemRef item) {
  return unitLabel(item, &QVR_PLT.KVL_PlUpVel, kQVR_GO_UpSpeedUnit, true, QVR_PLT.KVL_PlChSpeedUp);
}
ASErr GO_speedUpCTRLItemInitProc(ADMItemRef item) {
  return settingSlider(item, &QVR_PLT.KVL_PlUpVel, QVR_PLT.KVL_PlChSpeedUp);
}

ASErr GO_SpeedDownTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, kQVR_GO_DownSpeedSwitch, QVR_PLT.KVL_PlChSpeedDown, GO_speedDownCheckBoxesButtonProc);
}
ASErr GO_speedDownFieldInitProc(ADMItemRef item) {
  return settingField(item, &QVR_PLT.KVL_PlDownVel, true, QVR_PLT.KVL_PlChSpeedDown);
}
ASErr GO_speedDownUnitInitProc(ADMItemRef item) {
  return unitLabel(item, &QVR_PLT.KVL_PlDownVel, kQVR_GO_DownSpeedUnit, true, QVR_PLT.KVL_PlChSpeedDown);
}
ASErr GO_speedDownCTRLItemInitProc(ADMItemRef item) {
  return settingSlider(item, &QVR_PLT.KVL_PlDownVel, QVR_PLT.KVL_PlChSpeedDown);
}

// ---- Pressure ----

ASErr GO_PressureTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, kQVR_GO_PressureSwitch, QVR_PLT.KVL_PlChPressure, GO_pressureCheckBoxesButtonProc);
}
ASErr GO_pressureFieldInitProc(ADMItemRef item) {
  return settingField(item, &QVR_PLT.KVL_PlPres, false, QVR_PLT.KVL_PlChPressure);
}
ASErr GO_pressureUnitInitProc(ADMItemRef item) {
  return unitLabel(item, &QVR_PLT.KVL_PlPres, kQVR_GO_PressureUnit, false, QVR_PLT.KVL_PlChPressure);
}
ASErr GO_PressureCTRLItemInitProc(ADMItemRef item) {
  return settingSlider(item, &QVR_PLT.KVL_PlPres, QVR_PLT.KVL_PlChPressure);
}

ASErr GO_IolinePressureTitlItemInitProc(ADMItemRef item) {
  // This switch has no flag of its own here: its state is worked out by QVR_pressureRangeOn(),
  // which the limits' fields, units and sliders below ask as well.
  return rowSwitch(item, kQVR_GO_PressureRangeSwitch, QVR_pressureRangeOn(QVR_PLT), GO_Ioline_pressureCheckBoxesButtonProc);
}
// The titles pass true and so depend on custom mode alone: they stay enabled while the range
// switch is off, when the fields, units and sliders beside them are disabled.
ASErr GO_IolinePressureMinTitlItemInitProc(ADMItemRef item) { return rowLabel(item, kQVR_GO_PressureMinTitle, true); }
ASErr GO_IolinePressureMaxTitlItemInitProc(ADMItemRef item) { return rowLabel(item, kQVR_GO_PressureMaxTitle, true); }
ASErr GO_Ioline_min_pressureFieldInitProc(ADMItemRef item) {
  return rowField(item, QVR_pressureMin(QVR_PLT), QVR_pressureRangeOn(QVR_PLT));
}
ASErr GO_Ioline_max_pressureFieldInitProc(ADMItemRef item) {
  return rowField(item, QVR_pressureMax(QVR_PLT), QVR_pressureRangeOn(QVR_PLT));
}
// Both limits' units take the minimum's text.
ASErr GO_Ioline_PressureUnitInitProc(ADMItemRef item) {
  return rowLabel(item, kQVR_GO_PressureMinUnit, QVR_pressureRangeOn(QVR_PLT));
}
ASErr GO_IolinePressureMinCTRLItemInitProc(ADMItemRef item) {
  // The pressure minimum shares its setting with the down pulse and the maximum with the up pulse,
  // which is why the sliders take their ends from those two ranges. The number fields store the
  // limits into the same pair.
  const QVR_Triplet& t = model().QVR_DEF_PlDownPul;
  return rowSlider(item, QVR_pressureMin(QVR_PLT), t.min, t.max, QVR_pressureRangeOn(QVR_PLT));
}
ASErr GO_IolinePressureMaxCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& t = model().QVR_DEF_PlUpPul;
  return rowSlider(item, QVR_pressureMax(QVR_PLT), t.min, t.max, QVR_pressureRangeOn(QVR_PLT));
}

// ---- Acceleration: the Aristo Liberty's row is its vacuum delay ----

ASErr GO_AccelerationTitlItemInitProc(ADMItemRef item) {
  // Only the label differs for the Liberty: the click goes to the same procedure, and
  // accelerationFlag() already gives the vacuum delay's flag there.
  return rowSwitch(item, QVR_GO_libertyFamily() ? kQVR_GO_VacuumDelayText : kQVR_GO_AccelerationSwitch,
                   accelerationFlag(), GO_AccelerationCheckBoxesButtonProc);
}

ASErr GO_AccelerationFieldInitProc(ADMItemRef item) {
  QVR_GO_setAccelerationText(item);
  // The Allen family's level text is never edited.
  QVR_GO_setEnabled(item, custom() && accelerationFlag() && QVR_GO_family() != kQVR_FamilyAllen);
  // This item does not go through settingField(), so the number fields' procedures are attached
  // here. In their table the Liberty's row for this item stands before the general one, so an
  // entry goes to the vacuum delay there and to the acceleration elsewhere.
  sADMItem->SetTrackProc(item, QVR_GO_DoubleTrackProc);
  sADMItem->SetNotifyProc(item, QVR_GO_DoubleNotifyProc);
  return kNoErr;
}

ASErr GO_AccelerationUnitInitProc(ADMItemRef item) {
  const bool enable = custom() && accelerationFlag();
  // The first match wins. The Liberty is asked first because its row holds a delay, not an
  // acceleration, and the Wild families have a fixed unit whatever their language.
  if (QVR_GO_libertyFamily()) return QVR_GO_textInit(item, "ms", enable);
  if (QVR_GO_familyIn({kQVR_FamilyWildTA30, kQVR_FamilyWildTA100, kQVR_FamilyWildTA400, kQVR_FamilyWildTA400Tools,
                       kQVR_FamilyWildTA500}))
    return QVR_GO_textInit(item, "m/s2", enable);
  // The level its switch sends, where the language sends no value.
  if (QVR_GO_emulationIs(kQVR_EmulAristoHPGL)) QVR_GO_setLabel(item, kQVR_GO_LevelText);
  else QVR_GO_showUnit(item, &QVR_PLT.KVL_PlDownAcc, kQVR_GO_AccelerationUnit, false);
  // The two early returns hand the state over with the text; the label and unit calls just above
  // are not given it, so it is set here.
  QVR_GO_setEnabled(item, enable);
  return kNoErr;
}

ASErr GO_AccelerationCTRLItemInitProc(ADMItemRef item) {
  // Must pick the same setting as the field's row in the number field table, or the slider and the
  // field would show different values.
  const double* setting = QVR_GO_libertyFamily() ? &QVR_PLT.KVL_PlZVacDel : &QVR_PLT.KVL_PlDownAcc;
  return settingSlider(item, setting, accelerationFlag());
}

ASErr GO_AccelerationcbxItemInitProc(ADMItemRef item) {
  // Reads its flag directly, since accelerationFlag() looks up the flag by the id of the other
  // form's switch.
  return rowSwitch(item, kQVR_GO_AristoAccelerationSwitch, QVR_PLT.KVL_PlChAccel, GO_AccelerationCheckBoxesButtonProc);
}

// ---- The rows' check boxes ----

void GO_speedUpCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) { goCheckBoxesButtonProc(item, notifier); }
// The row procedures add nothing of their own. What a click does is decided in
// goCheckBoxesButtonProc(), which the registration marks and the autofeeder use too, so a change
// there reaches those boxes as well.
void GO_speedDownCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
void GO_pressureCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) { goCheckBoxesButtonProc(item, notifier); }
void GO_Ioline_pressureCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
// Serves both forms of the acceleration switch; the item is passed on, so the two can still be
// told apart by its id.
void GO_AccelerationCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
