// The optical-registration block of the Summa plotters in their own
// language (a check box and the mark count, distances and sizes), which the
// job ticket carries to the plotter; and the autofeeder and feed-mode check
// boxes.
#include "plugin/catalogue/QVRmodelQuirks.h"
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

const QVR_GoFieldSetting kMarks[] = {
    {kQVR_GO_MarkCountField, &customerPlotterStruct::KVL_PlOPOSXN},
    {kQVR_GO_MarkXDistanceField, &customerPlotterStruct::KVL_PlOPOSXDis},
    {kQVR_GO_MarkYDistanceField, &customerPlotterStruct::KVL_PlOPOSYDis},
    {kQVR_GO_MarkXSizeField, &customerPlotterStruct::KVL_PlOPOSXSize},
    {kQVR_GO_MarkYSizeField, &customerPlotterStruct::KVL_PlOPOSYSize},
};

// The unit beside a mark field (Mac OS Roman): a no-break space for the
// count, "µm" for the sizes.
const char* markUnit(int32_t unitID) {
  switch (unitID) {
    case kQVR_GO_MarkCountUnit: return "\xCA";
    case kQVR_GO_MarkXDistanceUnit: case kQVR_GO_MarkYDistanceUnit: return "mm";
    default: return "\xB5m";
  }
}

// The count alone, then the distances beside the sizes; tops and bottoms
// from the bottom of the rows above.
struct MarkItem {
  int32_t id, type;
  int top, left, bottom, right;
  ASErr (*init)(ADMItemRef);
};

// The right of the two columns of fields; their units stand beside them.
constexpr int kLeftFields = 158, kRightFields = 335;
constexpr int kLeftUnits = kLeftFields + kQVR_UnitGap, kRightUnits = kRightFields + kQVR_UnitGap;

// clang-format off
const MarkItem kMarkItems[] = {
    {kQVR_GO_MarkCountTitle,     kADMTextStaticType,  20,  16,  40, 126, GO_OPOS_MARKX_titl_InitProc},
    {kQVR_GO_MarkCountField,     kADMTextEditType,    19, 128,  39, kLeftFields, GO_OPOS__MARKX_Field_InitProc},
    {kQVR_GO_MarkCountUnit,      kADMTextStaticType,  20, kLeftUnits,  40, kLeftUnits + 30, GO_OPOS__MARKX_NoUnit_InitProc},
    {kQVR_GO_MarkXDistanceTitle, kADMTextStaticType,  54,  16,  74, 116, GO_OPOS_X_DIS_titl_InitProc},
    {kQVR_GO_MarkXDistanceField, kADMTextEditType,    53, 118,  73, kLeftFields, GO_OPOS_X_DIS_Field_InitProc},
    {kQVR_GO_MarkXDistanceUnit,  kADMTextStaticType,  54, kLeftUnits,  74, kLeftUnits + 30, GO_OPOS_X_DIS_Unit_InitProc},
    {kQVR_GO_MarkYDistanceTitle, kADMTextStaticType,  88,  16, 108, 116, GO_OPOS_Y_DIS_titl_InitProc},
    {kQVR_GO_MarkYDistanceField, kADMTextEditType,    87, 118, 107, kLeftFields, GO_OPOS_Y_DIS_Field_InitProc},
    {kQVR_GO_MarkYDistanceUnit,  kADMTextStaticType,  88, kLeftUnits, 108, kLeftUnits + 30, GO_OPOS_Y_DIS_Unit_InitProc},
    {kQVR_GO_MarkXSizeTitle,     kADMTextStaticType,  54, 193,  74, 293, GO_OPOS_X_SIZE_titl_InitProc},
    {kQVR_GO_MarkXSizeField,     kADMTextEditType,    53, 295,  73, kRightFields, GO_OPOS_X_SIZE_Field_InitProc},
    {kQVR_GO_MarkXSizeUnit,      kADMTextStaticType,  54, kRightUnits,  74, kRightUnits + 30, GO_OPOS_X_SIZE_Unit_InitProc},
    {kQVR_GO_MarkYSizeTitle,     kADMTextStaticType,  88, 193, 108, 293, GO_OPOS_Y_SIZE_titl_InitProc},
    {kQVR_GO_MarkYSizeField,     kADMTextEditType,    87, 295, 107, kRightFields, GO_OPOS_Y_SIZE_Field_InitProc},
    {kQVR_GO_MarkYSizeUnit,      kADMTextStaticType,  88, kRightUnits, 108, kRightUnits + 30, GO_OPOS_Y_SIZE_Unit_InitProc},
};
// clang-format on

bool marksUsable() { return QVR_GO_marksOn(); }

ASErr markTitle(ADMItemRef item) { return QVR_GO_labelInit(item, sADMItem->GetID(item), marksUsable()); }

ASErr markField(ADMItemRef item) {
  const double* value = QVR_GO_settingOf(kMarks, sADMItem->GetID(item));
  return QVR_GO_fieldInit(item, value ? *value : 0, marksUsable());
}

ASErr markUnitLabel(ADMItemRef item) {
  return QVR_GO_textInit(item, markUnit(sADMItem->GetID(item)), marksUsable());
}

}  // namespace

bool QVR_GO_marksOn(void) { return QVR_GO_custom() && QVR_PLT.KVL_PlUseOPOS && QVR_jobCarriesMarks(); }

void GO_addOPOSSetup(ADMDialogRef dialog) {
  if (QVR_GO_family() != kQVR_FamilySummaCutSE || QVR_PLT.KVL_PlEmul != kQVR_EmulDMPL) return;
  const QVR_GoBelowAngle a = QVR_GO_belowAngle(dialog);
  const int s = a.bottom;
  const int l = a.switchLeft;
  QVR_GO_create(dialog, kQVR_GO_UseMarks, kADMTextCheckBoxType, s + 2, l, s + 18, l + 150,
                GO_LoadOPOS_TitlItemInitProc);
  for (const MarkItem& m : kMarkItems)
    QVR_GO_create(dialog, m.id, m.type, s + m.top, m.left, s + m.bottom, m.right, m.init);
}

void GO_removeOPOSSetup(ADMDialogRef dialog) {
  if (QVR_GO_family() == kQVR_FamilySummaCutSE) QVR_GO_removeRange(dialog, kQVR_GO_UseMarks, kQVR_GO_LastMarkItem);
}

// ---- Items ----

void GO_loadOPOSCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}
void GO_autofeederCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}

ASErr GO_LoadOPOS_TitlItemInitProc(ADMItemRef item) {
  return QVR_GO_switchInit(item, kQVR_GO_UseMarks, marksUsable(), QVR_GO_custom(),
                           GO_loadOPOSCheckBoxesButtonProc);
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

// Serves the autofeeder and the feed mode of the Aristo family (kQVR_FamilyAristo). The
// jobs use the feeder whatever the settings source, so its box is always
// usable; a sheet feeder is what makes cutting the foil off possible, which
// the box's click settles: opening the section changes no setting. The feed
// mode is sent with custom settings only.
ASErr GO_autofeederItemInitProc(ADMItemRef item) {
  const customerPlotterStruct& p = QVR_PLT;
  const bool feeder = sADMItem->GetID(item) == kQVR_GO_Feeder;
  return QVR_GO_switchInit(item, kQVR_GO_Feeder, feeder ? p.KVL_PlFeeder : p.KVL_PlChFeedMode,
                           feeder || QVR_GO_custom(), GO_autofeederCheckBoxesButtonProc);
}

// ---- Refresh ----

void QVR_GO_updateOPOS(ADMDialogRef dialog) {
  if (QVR_GO_itemVisible(dialog, kQVR_GO_UseMarks)) {
    QVR_GO_checkItem(dialog, kQVR_GO_UseMarks, marksUsable());
    QVR_GO_enableItem(dialog, kQVR_GO_UseMarks, QVR_GO_custom());
  }
  for (const QVR_GoFieldSetting& m : kMarks)
    if (QVR_GO_itemVisible(dialog, m.field)) QVR_GO_showSetting(dialog, m.field, &(QVR_PLT.*(m.setting)), false);
  for (int32_t id = kQVR_GO_FirstMarkItem; id <= kQVR_GO_LastMarkItem; ++id)
    if (QVR_GO_itemVisible(dialog, id)) QVR_GO_follow(dialog, {id}, marksUsable());
}

void QVR_GO_updateFeeder(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_itemVisible(dialog, kQVR_GO_Feeder)) {
    QVR_GO_checkItem(dialog, kQVR_GO_Feeder, p.KVL_PlFeeder);
    QVR_GO_enableItem(dialog, kQVR_GO_Feeder, true);
  }
  if (QVR_GO_itemVisible(dialog, kQVR_GO_FeedMode)) QVR_GO_rowSwitch(dialog, kQVR_GO_FeedMode);
}
