// The Zund Z-control rows, offered with the milling tool: a switch and the
// material depth, the tool's up and down positions, the depth increment
// and the lift and lowering speeds (each speed with a slider). Values are
// stored in millimetres and millimetres per second; inch display divides
// them by 2.541, which gives tenths of an inch (per second).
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

// Builds and refreshes the Z-control rows, which are offered for two Zund families while the
// milling tool is current. GO_addZcontrolSetup stacks the switch, the rows and two sliders, and
// hands each item an init procedure that draws on the shared helpers zTitle, zField and zSlider.
// Those helpers find what to show from the item's ID or the passed setting in QVR_PLT, and take
// their enabled state from usable(). QVR_GO_updateZcontrol later writes the same settings back
// into the existing items, so a new row needs its entry in both tables and an ID inside the range
// that updating and removal walk.
bool zundFamily() { return QVR_GO_familyIn({kQVR_FamilyZundP, kQVR_FamilyZund}); }

// Stored in millimetres (per second).
const QVR_GoFieldSetting kZFields[] = {
    {kQVR_GO_DepthField, &customerPlotterStruct::KVL_PlMatDep},
    {kQVR_GO_ZUpField, &customerPlotterStruct::KVL_PlZAxUp},
    {kQVR_GO_LiftSpeedField, &customerPlotterStruct::KVL_PlZAxUpVel},
    {kQVR_GO_DepthStepField, &customerPlotterStruct::KVL_PlDepIncr},
    {kQVR_GO_ZDownField, &customerPlotterStruct::KVL_PlZAxDown},
    {kQVR_GO_LowerSpeedField, &customerPlotterStruct::KVL_PlZAxDownVel},
};

// Table order is the order on screen, since the placing loop puts each row below the previous one.
// A field listed here also needs an entry in kZFields, or zField shows 0 for it.
const QVR_GoTimingRow kRows[] = {
    {kQVR_GO_DepthTitle, kQVR_GO_DepthField, kQVR_GO_DepthUnit, GO_Zund_Zdepthtitl_InitProc, GO_Zund_Zdepth_InitProc,
     GO_Zund_Depth_unit},
    {kQVR_GO_ZUpTitle, kQVR_GO_ZUpField, kQVR_GO_ZUpUnit, GO_Zund_Z_UpPostitl_InitProc, GO_Zund_Z_UpPos_InitProc,
     GO_Zund_Depth_unit},
    {kQVR_GO_LiftSpeedTitle, kQVR_GO_LiftSpeedField, kQVR_GO_LiftSpeedUnit, GO_Zund_Z_LiftSpeedtitl_InitProc,
     GO_Zund_Z_LiftSpeed_InitProc, GO_Zund_DepthSpeed_unit},
    {kQVR_GO_DepthStepTitle, kQVR_GO_DepthStepField, kQVR_GO_DepthStepUnit, GO_Zund_Zincrtitl_InitProc,
     GO_Zund_Zincr_InitProc, GO_Zund_Depth_unit},
    {kQVR_GO_ZDownTitle, kQVR_GO_ZDownField, kQVR_GO_ZDownUnit, GO_Zund_Z_DownPostitl_InitProc,
     GO_Zund_Z_DownPos_InitProc, GO_Zund_Depth_unit},
    {kQVR_GO_LowerSpeedTitle, kQVR_GO_LowerSpeedField, kQVR_GO_LowerSpeedUnit, GO_Zund_Z_LowSpeedtitl_InitProc,
     GO_Zund_Z_LowSpeed_InitProc, GO_Zund_DepthSpeed_unit},
};

// The rows can be edited only while the setup is custom and the Z switch is on; the switch itself
// depends on the first condition alone.
bool usable() { return QVR_GO_custom() && QVR_PLT.KVL_PlChZParms; }

ASErr zTitle(ADMItemRef item) { return QVR_GO_labelInit(item, sADMItem->GetID(item), usable()); }

// One procedure serves the six fields because the item's own ID selects the setting in kZFields.
ASErr zField(ADMItemRef item) {
  const double* value = QVR_GO_settingOf(kZFields, sADMItem->GetID(item));
  // An ID without an entry in the table still gets a working field, showing 0.
  if (!value) return QVR_GO_fieldInit(item, 0, usable());
  // QVR_GO_updateZcontrol passes the same true for this table, so creation and refresh treat the
  // stored values alike.
  return QVR_GO_settingFieldInit(item, value, true, usable());
}

ASErr zSlider(ADMItemRef item, const QVR_Triplet& range, double value) {
  return QVR_GO_sliderInit(item, range.min, range.max, value, usable());
}

}  // namespace

// Whether the language sends the depths (a model that engraves, a command
// for them) is the rows' own rule, as for every other row
// (QVR_GO_setEnabled).
bool QVR_GO_zControlOffered(void) { return zundFamily() && QVR_PLT.KVL_PlTool == kQVR_ToolMilling; }

void GO_addZcontrolSetup(ADMDialogRef dialog) {
  if (!QVR_GO_zControlOffered()) return;
  const QVR_GoPlacer at = {dialog, false};
  const QVR_GoBelowAngle a = QVR_GO_belowAngle(dialog);
  // The section hangs below the line type field, which therefore has to be in the dialog already.
  // With its bottom at 100, the switch is asked for from 102 to 118.
  const int b = QVR_GO_bounds(dialog, kQVR_GO_LineTypeField).bottom;
  int bottom = at.put(kQVR_GO_ZSwitch, kADMTextCheckBoxType, b + 2, a.switchLeft, b + 18, a.switchLeft + 150,
                      GO_Zund_Zcontrolcbx_InitProc)
                   .bottom;
  for (const QVR_GoTimingRow& row : kRows) {
    // The running bottom carries the position from row to row, so a slider added after a speed row
    // pushes the following rows down.
    bottom = QVR_GO_placeTimingRow(at, row, bottom, a.rowLeft, 20);
    // Each speed has its slider under its row.
    if (row.field == kQVR_GO_LiftSpeedField)
      bottom = at.put(kQVR_GO_LiftSpeedSlider, kADMSliderType, bottom + 2, 86, bottom + 12, 154,
                      GO_Zund_ZLiftSpeedCTRLItemInitProc)
                   .bottom;
    if (row.field == kQVR_GO_LowerSpeedField)
      bottom = at.put(kQVR_GO_LowerSpeedSlider, kADMSliderType, bottom + 2, 86, bottom + 12, 154,
                      GO_Zund_ZLowSpeedCTRLItemInitProc)
                   .bottom;
  }
}

void GO_removeZcontrolSetup(ADMDialogRef dialog) {
  // Tests the family but not the tool, so rows created for milling are still removed after another
  // tool has been chosen. The range runs by ID from the switch to the last slider.
  if (zundFamily()) QVR_GO_removeRange(dialog, kQVR_GO_ZSwitch, kQVR_GO_LowerSpeedSlider);
}

void GO_loadZund_ZcontrolCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef n) { goCheckBoxesButtonProc(item, n); }

ASErr GO_Zund_Zcontrolcbx_InitProc(ADMItemRef item) {
  // Enabled by QVR_GO_custom() and not usable(): tied to its own value, the switch could not be
  // turned on again once off.
  return QVR_GO_switchInit(item, kQVR_GO_ZSwitch, QVR_PLT.KVL_PlChZParms, QVR_GO_custom(),
                           GO_loadZund_ZcontrolCheckBoxesButtonProc);
}

ASErr GO_Zund_Zdepthtitl_InitProc(ADMItemRef item) { return zTitle(item); }
ASErr GO_Zund_Z_UpPostitl_InitProc(ADMItemRef item) { return zTitle(item); }
ASErr GO_Zund_Z_LiftSpeedtitl_InitProc(ADMItemRef item) { return zTitle(item); }
ASErr GO_Zund_Zincrtitl_InitProc(ADMItemRef item) { return zTitle(item); }
ASErr GO_Zund_Z_DownPostitl_InitProc(ADMItemRef item) { return zTitle(item); }
ASErr GO_Zund_Z_LowSpeedtitl_InitProc(ADMItemRef item) { return zTitle(item); }

// An inch session shows millimetres divided by 2.541: tenths of an inch.
ASErr GO_Zund_Depth_unit(ADMItemRef item) {
  return QVR_GO_textInit(item, QVR_GO_metricUnit() ? "mm" : "0.1 i", usable());
}
ASErr GO_Zund_DepthSpeed_unit(ADMItemRef item) {
  return QVR_GO_textInit(item, QVR_GO_metricUnit() ? "mm/sec" : "0.1 ips", usable());
}

ASErr GO_Zund_Zdepth_InitProc(ADMItemRef item) { return zField(item); }
ASErr GO_Zund_Z_UpPos_InitProc(ADMItemRef item) { return zField(item); }
ASErr GO_Zund_Z_LiftSpeed_InitProc(ADMItemRef item) { return zField(item); }
ASErr GO_Zund_Zincr_InitProc(ADMItemRef item) { return zField(item); }
ASErr GO_Zund_Z_DownPos_InitProc(ADMItemRef item) { return zField(item); }
ASErr GO_Zund_Z_LowSpeed_InitProc(ADMItemRef item) { return zField(item); }

ASErr GO_Zund_ZLiftSpeedCTRLItemInitProc(ADMItemRef item) {
  // The limits come from the default setup, the position from the current setting.
  return zSlider(item, g->QVR_G_defaultSetup.QVR_DEF_PlZAxUpVel, QVR_PLT.KVL_PlZAxUpVel);
}
ASErr GO_Zund_ZLowSpeedCTRLItemInitProc(ADMItemRef item) {
  return zSlider(item, g->QVR_G_defaultSetup.QVR_DEF_PlZAxDownVel, QVR_PLT.KVL_PlZAxDownVel);
}

void QVR_GO_updateZcontrol(ADMDialogRef dialog) {
  // The switch is refreshed separately because the enabling loop below starts at the depth title
  // and leaves it out.
  QVR_GO_liveSwitch(dialog, kQVR_GO_ZSwitch);
  QVR_GO_showSettings(dialog, kZFields, true);
  QVR_GO_setSlider(dialog, kQVR_GO_LiftSpeedSlider, QVR_PLT.KVL_PlZAxUpVel);
  QVR_GO_setSlider(dialog, kQVR_GO_LowerSpeedSlider, QVR_PLT.KVL_PlZAxDownVel);
  // Walks consecutive IDs, so titles, fields, units and sliders must stay numbered between these
  // two ends.
  for (int32_t id = kQVR_GO_DepthTitle; id <= kQVR_GO_LowerSpeedSlider; ++id) QVR_GO_enableItem(dialog, id, usable());
}
