// The optical-registration block of the Summa plotters in their own
// language (check box 129 and the mark count, distances and sizes, 130 to
// 148), which the job ticket carries to the plotter; and the autofeeder and
// feed-mode check boxes (152, 161).
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertItems.h"
#include "plugin/outputdialog/QVRGO_expertRows.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

enum { kUseMarks = 129, kFeeder = 152, kFeedMode = 161 };

const QVR_GoFieldSetting kMarks[] = {
    {131, &customerPlotterStruct::KVL_PlOPOSXN},    {135, &customerPlotterStruct::KVL_PlOPOSXDis},
    {139, &customerPlotterStruct::KVL_PlOPOSYDis},  {143, &customerPlotterStruct::KVL_PlOPOSXSize},
    {147, &customerPlotterStruct::KVL_PlOPOSYSize},
};

// The unit beside a mark field (Mac OS Roman): a no-break space for the
// count, "µm" for the sizes.
const char* markUnit(int32_t unitID) {
  switch (unitID) {
    case 132: return "\xCA";
    case 136: case 140: return "mm";
    default: return "\xB5m";
  }
}

bool marksUsable() { return QVR_GO_custom() && QVR_PLT.KVL_PlUseOPOS; }

ASErr markTitle(ADMItemRef item) { return QVR_GO_labelInit(item, sADMItem->GetID(item), marksUsable()); }

ASErr markField(ADMItemRef item) {
  const double* value = QVR_GO_settingOf(kMarks, sADMItem->GetID(item));
  return QVR_GO_fieldInit(item, value ? *value : 0, marksUsable());
}

ASErr markUnitLabel(ADMItemRef item) {
  return QVR_GO_textInit(item, markUnit(sADMItem->GetID(item)), marksUsable());
}

}  // namespace

void GO_addOPOSSetup(ADMDialogRef dialog) {
  if (QVR_GO_family() != kQVR_FamilySummaCutSE || QVR_PLT.KVL_PlEmul != kQVR_EmulDMPL) return;
  const QVR_GoBelowAngle a = QVR_GO_belowAngle(dialog);
  const int s = a.bottom;
  const int l = a.switchLeft;
  QVR_GO_create(dialog, kUseMarks, kADMTextCheckBoxType, s + 2, l, s + 18, l + 150, GO_LoadOPOS_TitlItemInitProc);
  // The count alone, then the distances beside the sizes.
  QVR_GO_create(dialog, 130, kADMTextStaticType, s + 20, 16, s + 40, 126, GO_OPOS_MARKX_titl_InitProc);
  QVR_GO_create(dialog, 131, kADMTextEditType, s + 19, 128, s + 39, 158, GO_OPOS__MARKX_Field_InitProc);
  QVR_GO_create(dialog, 132, kADMTextStaticType, s + 20, 159, s + 40, 189, GO_OPOS__MARKX_NoUnit_InitProc);
  QVR_GO_create(dialog, 134, kADMTextStaticType, s + 54, 16, s + 74, 116, GO_OPOS_X_DIS_titl_InitProc);
  QVR_GO_create(dialog, 135, kADMTextEditType, s + 53, 118, s + 73, 158, GO_OPOS_X_DIS_Field_InitProc);
  QVR_GO_create(dialog, 136, kADMTextStaticType, s + 54, 159, s + 74, 189, GO_OPOS_X_DIS_Unit_InitProc);
  QVR_GO_create(dialog, 138, kADMTextStaticType, s + 88, 16, s + 108, 116, GO_OPOS_Y_DIS_titl_InitProc);
  QVR_GO_create(dialog, 139, kADMTextEditType, s + 87, 118, s + 107, 158, GO_OPOS_Y_DIS_Field_InitProc);
  QVR_GO_create(dialog, 140, kADMTextStaticType, s + 88, 159, s + 108, 189, GO_OPOS_Y_DIS_Unit_InitProc);
  QVR_GO_create(dialog, 142, kADMTextStaticType, s + 54, 193, s + 74, 293, GO_OPOS_X_SIZE_titl_InitProc);
  QVR_GO_create(dialog, 143, kADMTextEditType, s + 53, 295, s + 73, 335, GO_OPOS_X_SIZE_Field_InitProc);
  QVR_GO_create(dialog, 144, kADMTextStaticType, s + 54, 336, s + 74, 366, GO_OPOS_X_SIZE_Unit_InitProc);
  QVR_GO_create(dialog, 146, kADMTextStaticType, s + 88, 193, s + 108, 293, GO_OPOS_Y_SIZE_titl_InitProc);
  QVR_GO_create(dialog, 147, kADMTextEditType, s + 87, 295, s + 107, 335, GO_OPOS_Y_SIZE_Field_InitProc);
  QVR_GO_create(dialog, 148, kADMTextStaticType, s + 88, 336, s + 108, 366, GO_OPOS_Y_SIZE_Unit_InitProc);
}

void GO_removeOPOSSetup(ADMDialogRef dialog) {
  if (QVR_GO_family() == kQVR_FamilySummaCutSE) QVR_GO_removeRange(dialog, 129, 149);
}

// ---- Items ----

void GO_loadOPOSCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
void GO_autofeederCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}

ASErr GO_LoadOPOS_TitlItemInitProc(ADMItemRef item) {
  return QVR_GO_switchInit(item, kUseMarks, QVR_PLT.KVL_PlUseOPOS, QVR_GO_custom(), GO_loadOPOSCheckBoxesButtonProc);
}

ASErr GO_OPOS_MARKX_titl_InitProc(ADMItemRef item) { return markTitle(item); }
ASErr GO_OPOS_X_DIS_titl_InitProc(ADMItemRef item) { return markTitle(item); }
ASErr GO_OPOS_Y_DIS_titl_InitProc(ADMItemRef item) { return markTitle(item); }
ASErr GO_OPOS_X_SIZE_titl_InitProc(ADMItemRef item) { return markTitle(item); }
ASErr GO_OPOS_Y_SIZE_titl_InitProc(ADMItemRef item) { return markTitle(item); }
ASErr GO_OPOS__MARKX_Field_InitProc(ADMItemRef item) { return markField(item); }
ASErr GO_OPOS_X_DIS_Field_InitProc(ADMItemRef item) { return markField(item); }
ASErr GO_OPOS_Y_DIS_Field_InitProc(ADMItemRef item) { return markField(item); }
ASErr GO_OPOS_X_SIZE_Field_InitProc(ADMItemRef item) { return markField(item); }
ASErr GO_OPOS_Y_SIZE_Field_InitProc(ADMItemRef item) { return markField(item); }
ASErr GO_OPOS__MARKX_NoUnit_InitProc(ADMItemRef item) { return markUnitLabel(item); }
ASErr GO_OPOS_X_DIS_Unit_InitProc(ADMItemRef item) { return markUnitLabel(item); }
ASErr GO_OPOS_Y_DIS_Unit_InitProc(ADMItemRef item) { return markUnitLabel(item); }
ASErr GO_OPOS_X_SIZE_Unit_InitProc(ADMItemRef item) { return markUnitLabel(item); }
ASErr GO_OPOS_Y_SIZE_Unit_InitProc(ADMItemRef item) { return markUnitLabel(item); }

// Serves the autofeeder (152) and the feed mode of the Aristo family (161). The
// jobs use the feeder whatever the settings source, so its box is always
// usable; a sheet feeder is what makes cutting the foil off possible. The
// feed mode is sent with custom settings only.
ASErr GO_autofeederItemInitProc(ADMItemRef item) {
  customerPlotterStruct& p = QVR_PLT;
  const bool feeder = sADMItem->GetID(item) == kFeeder;
  if (feeder) p.KVL_PlFoilCut = p.KVL_PlFeeder ? 1 : 0;
  return QVR_GO_switchInit(item, kFeeder, feeder ? p.KVL_PlFeeder : p.KVL_PlChFeedMode,
                           feeder || QVR_GO_custom(), GO_autofeederCheckBoxesButtonProc);
}

// ---- Refresh ----

void QVR_GO_updateOPOS(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_custom() && QVR_GO_itemVisible(dialog, kUseMarks)) {
    QVR_GO_checkItem(dialog, kUseMarks, p.KVL_PlUseOPOS);
    QVR_GO_enableItem(dialog, kUseMarks, true);
  }
  for (const QVR_GoFieldSetting& m : kMarks)
    if (QVR_GO_itemVisible(dialog, m.field)) QVR_GO_showSetting(dialog, m, 1);
  for (int32_t id = 130; id <= 149; ++id)
    if (QVR_GO_itemVisible(dialog, id)) QVR_GO_follow(dialog, {id}, p.KVL_PlUseOPOS);
}

void QVR_GO_updateFeeder(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_itemVisible(dialog, kFeeder)) {
    QVR_GO_checkItem(dialog, kFeeder, p.KVL_PlFeeder);
    QVR_GO_enableItem(dialog, kFeeder, true);
  }
  if (QVR_GO_itemVisible(dialog, kFeedMode)) QVR_GO_rowSwitch(dialog, kFeedMode);
}
