// The Wild pulse rows: a switch and the six times that shape the pulses
// with which the plotter lowers and lifts its tool (pulse length, pulse and
// stop time, down then up), in milliseconds, below the Wild mode radios.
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

// Both adding and removing ask this question, so the pulse items are removed only for the families
// that get them.
bool wildPulseFamily() {
  return QVR_GO_familyIn({kQVR_FamilyWildTA400, kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500});
}

// Ties each field id to its member of the plotter settings. pulseField uses it to find the
// starting value and QVR_GO_updatePulses to refresh the fields, so a new pulse time needs an entry
// here as well as in kRows.
const QVR_GoFieldSetting kPulses[] = {
    {kQVR_GO_DownPulseLengthField, &customerPlotterStruct::KVL_PlDownPulLen},
    {kQVR_GO_DownPulseField, &customerPlotterStruct::KVL_PlDownPul},
    {kQVR_GO_DownStopField, &customerPlotterStruct::KVL_PlDownHold},
    {kQVR_GO_UpPulseLengthField, &customerPlotterStruct::KVL_PlUpPulLen},
    {kQVR_GO_UpPulseField, &customerPlotterStruct::KVL_PlUpPul},
    {kQVR_GO_UpStopField, &customerPlotterStruct::KVL_PlUpHold},
};

// The order of the entries is the order on screen, since GO_addPulseSetup places each row below
// the one before. All rows share one unit procedure.
const QVR_GoTimingRow kRows[] = {
    {kQVR_GO_DownPulseLengthTitle, kQVR_GO_DownPulseLengthField, kQVR_GO_DownPulseLengthUnit,
     GO_WildPulsedownlengthtitl_InitProc, GO_WildPulsedownlength_InitProc, GO_WildPulse_unit},
    {kQVR_GO_DownPulseTitle, kQVR_GO_DownPulseField, kQVR_GO_DownPulseUnit, GO_WildPulsedowntitl_InitProc,
     GO_WildPulsedown_InitProc, GO_WildPulse_unit},
    {kQVR_GO_DownStopTitle, kQVR_GO_DownStopField, kQVR_GO_DownStopUnit, GO_WildPulsedownstoptitl_InitProc,
     GO_WildPulsedownstop_InitProc, GO_WildPulse_unit},
    {kQVR_GO_UpPulseLengthTitle, kQVR_GO_UpPulseLengthField, kQVR_GO_UpPulseLengthUnit,
     GO_WildPulseuplengthtitl_InitProc, GO_WildPulseuplength_InitProc, GO_WildPulse_unit},
    {kQVR_GO_UpPulseTitle, kQVR_GO_UpPulseField, kQVR_GO_UpPulseUnit, GO_WildPulseuptitl_InitProc,
     GO_WildPulseup_InitProc, GO_WildPulse_unit},
    {kQVR_GO_UpStopTitle, kQVR_GO_UpStopField, kQVR_GO_UpStopUnit, GO_WildPulseupstoptitl_InitProc,
     GO_WildPulseupstop_InitProc, GO_WildPulse_unit},
};

// The titles, fields and units need both the custom source and the pulse switch on. The init
// procedures and the later update use this same rule, so a new row and a refreshed one agree.
bool usable() { return QVR_GO_custom() && QVR_PLT.KVL_PlChPenPulse; }

// Works from the item's own id, which is why the six title procedures can all forward to it.
ASErr pulseTitle(ADMItemRef item) { return QVR_GO_labelInit(item, sADMItem->GetID(item), usable()); }

ASErr pulseField(ADMItemRef item) {
  // An id that is not in kPulses gives null, and the field then starts at 0.
  const double* value = QVR_GO_settingOf(kPulses, sADMItem->GetID(item));
  return QVR_GO_fieldInit(item, value ? *value : 0, usable());
}

}  // namespace

// Places the switch below the last Wild mode radio, then the six rows under it. The radios must
// already be in the dialog, because their position is the starting point.
void GO_addPulseSetup(ADMDialogRef dialog) {
  if (!wildPulseFamily()) return;
  const QVR_GoPlacer at = {dialog, false};
  const QVR_GoBelowAngle a = QVR_GO_belowAngle(dialog);
  const int b = QVR_GO_bounds(dialog, kQVR_GO_LastWildMode).bottom;
  // The switch is 16 high and starts 2 below the radio: with b at 100 it spans 102 to 118.
  int bottom = at.put(kQVR_GO_PulseSwitch, kADMTextCheckBoxType, b + 2, a.switchLeft, b + 18, a.switchLeft + 150,
                      GO_WildPulseCbx_InitProc)
                   .bottom;
  // Each call returns the bottom of the row it placed, which becomes the starting point of the
  // next.
  for (const QVR_GoTimingRow& row : kRows) bottom = QVR_GO_placeTimingRow(at, row, bottom, a.rowLeft, 20);
}

void GO_removePulseSetup(ADMDialogRef dialog) {
  // Removes by id range, so the ids from the switch to the last unit must stay consecutive and
  // hold nothing but pulse items.
  if (wildPulseFamily()) QVR_GO_removeRange(dialog, kQVR_GO_PulseSwitch, kQVR_GO_UpStopUnit);
}

void GO_loadWildPulseCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }

ASErr GO_WildPulseCbx_InitProc(ADMItemRef item) {
  // The switch depends on QVR_GO_custom alone, not on usable(): otherwise switching the pulses off
  // would disable the very item needed to switch them on again.
  return QVR_GO_switchInit(item, kQVR_GO_PulseSwitch, QVR_PLT.KVL_PlChPenPulse, QVR_GO_custom(),
                           GO_loadWildPulseCheckBoxesButtonProc);
}

ASErr GO_WildPulsedownlengthtitl_InitProc(ADMItemRef item) { return pulseTitle(item); }
ASErr GO_WildPulsedowntitl_InitProc(ADMItemRef item) { return pulseTitle(item); }
ASErr GO_WildPulsedownstoptitl_InitProc(ADMItemRef item) { return pulseTitle(item); }
ASErr GO_WildPulseuplengthtitl_InitProc(ADMItemRef item) { return pulseTitle(item); }
ASErr GO_WildPulseuptitl_InitProc(ADMItemRef item) { return pulseTitle(item); }
ASErr GO_WildPulseupstoptitl_InitProc(ADMItemRef item) { return pulseTitle(item); }
ASErr GO_WildPulse_unit(ADMItemRef item) { return QVR_GO_textInit(item, "ms", usable()); }
ASErr GO_WildPulsedownlength_InitProc(ADMItemRef item) { return pulseField(item); }
ASErr GO_WildPulsedown_InitProc(ADMItemRef item) { return pulseField(item); }
ASErr GO_WildPulsedownstop_InitProc(ADMItemRef item) { return pulseField(item); }
ASErr GO_WildPulseuplength_InitProc(ADMItemRef item) { return pulseField(item); }
ASErr GO_WildPulseup_InitProc(ADMItemRef item) { return pulseField(item); }
ASErr GO_WildPulseupstop_InitProc(ADMItemRef item) { return pulseField(item); }

// Refreshes the rows after a change of settings: first the switch, then the six values, then
// whether the items can be used.
void QVR_GO_updatePulses(ADMDialogRef dialog) {
  QVR_GO_liveSwitch(dialog, kQVR_GO_PulseSwitch);
  QVR_GO_showSettings(dialog, kPulses);
  // Starts at the first title, leaving out the switch, which must not depend on its own state.
  // Like the removal, the loop relies on the ids being consecutive.
  for (int32_t id = kQVR_GO_DownPulseLengthTitle; id <= kQVR_GO_UpStopUnit; ++id)
    QVR_GO_enableItem(dialog, id, usable());
}
