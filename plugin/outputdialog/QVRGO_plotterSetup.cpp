// The plotter-setup section: the coordinate-mode row of the languages that
// have one, the settings source (the plotter's own, a job stored in the
// plotter, a predefined material, custom values) and the custom rows of the
// model's family; building, removing, showing and hiding, and the items'
// init procedures.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupItems.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"

namespace {

// Every item the section can hold, in the order of its removal; the speed
// and pressure rows go between 66 and 79.
const int32_t kHead[] = {255, 256, 257, 60, 61, 62, 63, 64, 65, 66};
const int32_t kTail[] = {79, 80, 81, 82, 160};
const int32_t kRows[] = {67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 176, 177, 178, 179, 183, 180, 181, 182, 184};

// The languages whose plotters take relative or absolute coordinates.
bool hasCoordinateRow(int32_t emulation) {
  for (int32_t e :
       {kQVR_EmulHPGL, kQVR_EmulRolandHPGL, kQVR_EmulMutoh, kQVR_EmulDMPL, kQVR_EmulGPGL,
        kQVR_EmulGraphtecHPGL, kQVR_EmulGCCHPGL, kQVR_EmulAllenHPGL, kQVR_EmulPenPlotter, kQVR_EmulDIN,
        kQVR_EmulSummaHPGL, kQVR_EmulDilliHPGL, kQVR_EmulOdyssey, kQVR_EmulAllenDMPL, kQVR_EmulGBCHPGL})
    if (e == emulation) return true;
  return false;
}

bool hasAccelerationRow() {
  const int32_t f = QVR_GO_family();
  return f == 20604 || f == kQVR_FamilyGraphtec || f == kQVR_FamilyMutoh || f == kQVR_FamilyLiberty ||
         f == kQVR_FamilyAristomat || (f >= kQVR_FamilyGCC && f <= kQVR_FamilyMimaki) ||
         f == kQVR_FamilyAllen || f == kQVR_FamilyCraftRobo;
}

bool isPopup(int32_t id) { return id == 63 || id == 65; }

void removeOne(ADMDialogRef dialog, int32_t id) {
  if (isPopup(id)) QVR_GO_removePopup(dialog, id);
  else QVR_GO_removeItem(dialog, id);
}

template <typename F>
void forEachItem(F f) {
  for (int32_t id : kHead) f(id);
  for (int32_t id : kRows) f(id);
  for (int32_t id : kTail) f(id);
}

// The acceleration row's switch: the vacuum delay's for the Aristo Liberty.
bool accelerationFlag() { return *QVR_GO_checkBoxFlag(79) != 0; }

// ---- Init procedures: each item starts in the state the refresh gives
// it (the custom rows usable only in custom mode, their values only while
// their switch is on) ----

bool custom() { return QVR_GO_custom(); }

ASErr sourceRadio(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  return QVR_GO_radioInit(item, id, QVR_PLT.KVL_PlDrMode == id);
}

ASErr rowSwitch(ADMItemRef item, int32_t entry, bool checked, void (*notify)(ADMItemRef, ADMNotifierRef)) {
  return QVR_GO_switchInit(item, entry, checked, custom(), notify);
}

ASErr rowField(ADMItemRef item, double shown, bool flag) { return QVR_GO_fieldInit(item, shown, custom() && flag); }

// Sliders work on the stored value within the model's range for it.
ASErr rowSlider(ADMItemRef item, double value, double minimum, double maximum, bool flag) {
  return QVR_GO_sliderInit(item, minimum, maximum, value, custom() && flag);
}

ASErr rowLabel(ADMItemRef item, int32_t entry, bool flag) { return QVR_GO_labelInit(item, entry, custom() && flag); }

ASErr speedUnit(ADMItemRef item, int32_t metricEntry, bool flag) {
  return rowLabel(item, QVR_GO_metricUnit() ? metricEntry : metricEntry + 1, flag);
}

const QVR_DefaultSetup& model() { return g->QVR_G_defaultSetup; }

}  // namespace

// ---- Building ----

void GO_addPlotterSetup(ADMDialogRef dialog) {
  const int32_t y = QVR_GO_rowTop(kQVR_GoPlotterBody);
  const int32_t family = QVR_GO_family();
  const int32_t emulation = QVR_PLT.KVL_PlEmul;
  int32_t cursor = y;
  if (hasCoordinateRow(emulation)) {
    QVR_GO_create(dialog, 255, kADMTextStaticType, y + 2, 18, y + 16, 108, GO_ToolModeTitlItemInitProc);
    QVR_GO_create(dialog, 256, kADMTextRadioButtonType, y + 2, 112, y + 16, 187, GO_ToolRelativeModeInitProc);
    QVR_GO_create(dialog, 257, kADMTextRadioButtonType, y + 2, 191, y + 16, 266, GO_ToolAbsoluteModeInitProc);
    cursor = y + 16;
  }
  if (emulation != kQVR_EmulHPGL) {
    if (family != kQVR_FamilyCraftRobo) {
      QVR_GO_create(dialog, 60, kADMTextStaticType, cursor + 2, 18, cursor + 18, 250, GO_UseSetTitlItemInitProc);
      const int32_t t = QVR_GO_bounds(dialog, 60).bottom + 2;
      QVR_GO_create(dialog, 61, kADMTextRadioButtonType, t, 18, t + 18, 250, GO_UsePLTSetTitlItemInitProc);
      cursor = QVR_GO_bounds(dialog, 61).bottom;
    }
    if (family == kQVR_FamilyGraphtec) {
      QVR_GO_create(dialog, 62, kADMTextRadioButtonType, cursor, 18, cursor + 18, 168, GO_UseJobSetTitlItemInitProc);
      QVR_GO_create(dialog, 63, kADMPopupListType, cursor - 3, 168, cursor + 19, 218, GO_JobMenuItemInitProc);
      cursor += 16;
    }
    if (family == kQVR_FamilyAnagraph || family == kQVR_FamilyGraphtec || family == kQVR_FamilyCraftRobo) {
      const int32_t t = cursor + 3;
      QVR_GO_create(dialog, 64, kADMTextRadioButtonType, t, 18, t + 18, 168, GO_UsePREDEFSetTitlItemInitProc);
      QVR_GO_create(dialog, 65, kADMPopupListType, t - 3, 168, t + 19, 318, GO_MatiereMenuItemInitProc);
      cursor = t + 16;
    }
    QVR_GO_create(dialog, 66, kADMTextRadioButtonType, cursor, 18, cursor + 18, 250, GO_UseCUSTSetTitlItemInitProc);
    GO_addvelocity(dialog);
    GO_addpressure(dialog);

    // The acceleration row goes under the last custom row, at the left of
    // their check boxes; without custom rows under the custom radio.
    int32_t refBottom = 0, refLeft = 0;
    for (int32_t id : {184, 78, 74})
      if (QVR_GO_item(dialog, id)) {
        refBottom = QVR_GO_bounds(dialog, id).bottom;
        break;
      }
    bool rows = false;
    for (int32_t id : {176, 75, 71})
      if (QVR_GO_item(dialog, id)) {
        refLeft = QVR_GO_bounds(dialog, id).left;
        rows = true;
        break;
      }
    if (!rows) {
      const ASRect r66 = QVR_GO_bounds(dialog, 66);
      refBottom = r66.bottom + 2;
      refLeft = r66.left + 16;
    }
    cursor = refBottom;
    if (hasAccelerationRow()) {
      QVR_GO_create(dialog, 79, kADMTextCheckBoxType, refBottom + 2, refLeft, refBottom + 18, refLeft + 150,
                    GO_AccelerationTitlItemInitProc);
      const ASRect c = QVR_GO_bounds(dialog, 79);
      QVR_GO_create(dialog, 80, kADMTextStaticType, c.top + 1, c.right + 18, c.top + 21, c.right + 58,
                    GO_AccelerationFieldInitProc);
      const ASRect t = QVR_GO_bounds(dialog, 80);
      QVR_GO_create(dialog, 81, kADMTextStaticType, t.top + 1, t.right + 1, t.top + 21, t.right + 41,
                    GO_AccelerationUnitInitProc);
      const int32_t b = QVR_GO_bounds(dialog, 81).bottom;
      QVR_GO_create(dialog, 82, kADMSliderType, b + 2, 54, b + 12, 154, GO_AccelerationCTRLItemInitProc);
      cursor = QVR_GO_bounds(dialog, 82).bottom;
    } else if (family == kQVR_FamilyAristo) {
      QVR_GO_create(dialog, 160, kADMTextCheckBoxType, refBottom + 2, refLeft, refBottom + 18, refLeft + 150,
                    GO_AccelerationcbxItemInitProc);
      cursor = QVR_GO_bounds(dialog, 160).bottom;
    }
  }
  g->QVR_G_goLayout[kQVR_GoPlotterBody] = cursor + 4 - y;
}

void GO_removePlotterSetup(ADMDialogRef dialog) {
  QVR_GO_RemoveAdvancedtools(dialog);
  for (int32_t id : kHead) removeOne(dialog, id);
  GO_removevelocity(dialog);
  GO_removepressure(dialog);
  for (int32_t id : kTail) removeOne(dialog, id);
  QVR_GO_redraw(dialog);
}

void GO_showPlotterSetup(ADMDialogRef dialog) {
  const bool relative = QVR_PLT.KVL_PlRelMode != 0;
  QVR_GO_checkItem(dialog, 256, relative);
  QVR_GO_checkItem(dialog, 257, !relative);
  forEachItem([dialog](int32_t id) { QVR_GO_showItem(dialog, id, true); });
  QVR_GO_redraw(dialog);
}

void GO_hidePlotterSetup(ADMDialogRef dialog) {
  forEachItem([dialog](int32_t id) { QVR_GO_showItem(dialog, id, false); });
  QVR_GO_redraw(dialog);
}

// ---- Settings source ----

ASErr GO_UseSetTitlItemInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, 60);
  return kNoErr;
}
ASErr GO_UsePLTSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }
ASErr GO_UseJobSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }
ASErr GO_UsePREDEFSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }
ASErr GO_UseCUSTSetTitlItemInitProc(ADMItemRef item) { return sourceRadio(item); }

// ---- Speeds: the fields show metric speeds in inches per second for the
// other display units, the sliders the stored value ----

ASErr GO_SpeedUpTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, 67, QVR_PLT.KVL_PlChSpeedUp, GO_speedUpCheckBoxesButtonProc);
}
ASErr GO_speedUpFieldInitProc(ADMItemRef item) {
  return rowField(item, QVR_PLT.KVL_PlUpVel / QVR_GO_inchFactor(), QVR_PLT.KVL_PlChSpeedUp);
}
ASErr GO_speedUpUnitInitProc(ADMItemRef item) { return speedUnit(item, 69, QVR_PLT.KVL_PlChSpeedUp); }
ASErr GO_speedUpCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& t = model().QVR_DEF_PlUpVel;
  return rowSlider(item, QVR_PLT.KVL_PlUpVel, t.min, t.max, QVR_PLT.KVL_PlChSpeedUp);
}

ASErr GO_SpeedDownTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, 71, QVR_PLT.KVL_PlChSpeedDown, GO_speedDownCheckBoxesButtonProc);
}
ASErr GO_speedDownFieldInitProc(ADMItemRef item) {
  return rowField(item, QVR_PLT.KVL_PlDownVel / QVR_GO_inchFactor(), QVR_PLT.KVL_PlChSpeedDown);
}
ASErr GO_speedDownUnitInitProc(ADMItemRef item) { return speedUnit(item, 73, QVR_PLT.KVL_PlChSpeedDown); }
ASErr GO_speedDownCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& t = model().QVR_DEF_PlDownVel;
  return rowSlider(item, QVR_PLT.KVL_PlDownVel, t.min, t.max, QVR_PLT.KVL_PlChSpeedDown);
}

// ---- Pressure ----

ASErr GO_PressureTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, 75, QVR_PLT.KVL_PlChPressure, GO_pressureCheckBoxesButtonProc);
}
ASErr GO_pressureFieldInitProc(ADMItemRef item) { return rowField(item, QVR_PLT.KVL_PlPres, QVR_PLT.KVL_PlChPressure); }
ASErr GO_pressureUnitInitProc(ADMItemRef item) { return rowLabel(item, 77, QVR_PLT.KVL_PlChPressure); }
ASErr GO_PressureCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& t = model().QVR_DEF_PlPres;
  return rowSlider(item, QVR_PLT.KVL_PlPres, t.min, t.max, QVR_PLT.KVL_PlChPressure);
}

ASErr GO_IolinePressureTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, 176, QVR_PLT.KVL_PlChPenPulse, GO_Ioline_pressureCheckBoxesButtonProc);
}
ASErr GO_IolinePressureMinTitlItemInitProc(ADMItemRef item) { return rowLabel(item, 177, true); }
ASErr GO_IolinePressureMaxTitlItemInitProc(ADMItemRef item) { return rowLabel(item, 180, true); }
ASErr GO_Ioline_min_pressureFieldInitProc(ADMItemRef item) {
  return rowField(item, QVR_PLT.KVL_PlDownPul, QVR_PLT.KVL_PlChPenPulse);
}
ASErr GO_Ioline_max_pressureFieldInitProc(ADMItemRef item) {
  return rowField(item, QVR_PLT.KVL_PlUpPul, QVR_PLT.KVL_PlChPenPulse);
}
ASErr GO_Ioline_PressureUnitInitProc(ADMItemRef item) { return rowLabel(item, 179, QVR_PLT.KVL_PlChPenPulse); }
ASErr GO_IolinePressureMinCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& t = model().QVR_DEF_PlDownPul;
  return rowSlider(item, QVR_PLT.KVL_PlDownPul, t.min, t.max, QVR_PLT.KVL_PlChPenPulse);
}
ASErr GO_IolinePressureMaxCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& t = model().QVR_DEF_PlUpPul;
  return rowSlider(item, QVR_PLT.KVL_PlUpPul, t.min, t.max, QVR_PLT.KVL_PlChPenPulse);
}

// ---- Acceleration: the Aristo Liberty's row is its vacuum delay ----

ASErr GO_AccelerationTitlItemInitProc(ADMItemRef item) {
  return rowSwitch(item, QVR_GO_libertyFamily() ? 165 : 79, accelerationFlag(),
                     GO_AccelerationCheckBoxesButtonProc);
}

ASErr GO_AccelerationFieldInitProc(ADMItemRef item) {
  QVR_GO_setAccelerationText(item);
  // The Allen family's level text is never edited.
  sADMItem->Enable(item, custom() && accelerationFlag() && QVR_GO_family() != kQVR_FamilyAllen ? 1 : 0);
  sADMItem->SetTrackProc(item, QVR_GO_DoubleTrackProc);
  return kNoErr;
}

ASErr GO_AccelerationUnitInitProc(ADMItemRef item) {
  const bool enable = custom() && accelerationFlag();
  if (QVR_GO_libertyFamily()) return QVR_GO_textInit(item, "ms", enable);
  if (QVR_GO_familyIn({kQVR_FamilyWildTA30, kQVR_FamilyWildTA100, kQVR_FamilyWildTA400,
                       kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500}))
    return QVR_GO_textInit(item, "m/s2", enable);
  return QVR_GO_labelInit(item, 81, enable);
}

ASErr GO_AccelerationCTRLItemInitProc(ADMItemRef item) {
  if (QVR_GO_libertyFamily()) return rowSlider(item, QVR_PLT.KVL_PlZVacDel, 1, 10, accelerationFlag());
  const QVR_Triplet& t = model().QVR_DEF_PlDownAcc;
  return rowSlider(item, QVR_PLT.KVL_PlDownAcc, t.min, t.max, accelerationFlag());
}

ASErr GO_AccelerationcbxItemInitProc(ADMItemRef item) {
  return rowSwitch(item, 160, QVR_PLT.KVL_PlChAccel, GO_AccelerationCheckBoxesButtonProc);
}

// ---- The rows' check boxes ----

void GO_speedUpCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) { goCheckBoxesButtonProc(item, notifier); }
void GO_speedDownCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
void GO_pressureCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) { goCheckBoxesButtonProc(item, notifier); }
void GO_Ioline_pressureCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
void GO_AccelerationCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
