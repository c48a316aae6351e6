// Init, notify and track procedures of the output dialog's labels, number
// fields, coordinate-mode radios and popups.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/settings/QVRmaterialPresets.h"

namespace {

// A negative show or justify leaves that property of the item as it is; show 0 hides the label and
// 1 shows it.
ASErr label(ADMItemRef item, int32_t entry, int show, ASInt32 justify = -1) {
  QVR_GO_setLabel(item, entry);
  if (show >= 0) sADMItem->Show(item, show ? 1 : 0);
  if (justify >= 0) sADMItem->SetJustify(item, justify);
  QVR_GO_setEnabled(item, true);
  return kNoErr;
}

// A null value installs the procedures but writes no number, as the two panel range fields need.
ASErr numberField(ADMItemRef item, const double* value) {
  QVR_GO_installNumberField(item);
  if (value) QVR_setDouble_DITEM(item, *value, 0);
  return kNoErr;
}

// The largest copy count of the layout in its label, ">1000" from 1000 on
// (then it is not formed again).
void writeMaxCopies(ADMItemRef item) {
  // This is a reference to a shared count, so the product formed below is kept for the next call.
  // A count of exactly 1000 already reads ">1000".
  double& count = QVR_GO_copyCount();
  if (count >= 1000) {
    sADMItem->SetText(item, ">1000");
    return;
  }
  count = QVR_GO_copyGridProduct();
  QVR_setDouble_DITEM(item, count, 0);
}

// The family popup: the menu and the setting it chooses.
struct Stuf1 {
  // The setting points into the global plotter or output settings, so the popup's starting entry
  // is read from the same place the notify procedure writes to.
  int32_t menu;
  int32_t* setting;
};

// A head menu takes precedence, then the resolution unit of the listed families, and the quality
// serves the rest. GO_stuf1ListNotifProc names the same nine unit families; a family added to only
// one of the two would show one setting and change another.
Stuf1 stuf1OfFamily() {
  customerPlotterStruct& p = QVR_PLT;
  if (const int32_t heads = QVR_GO_headMenu()) return {heads, &p.KVL_PlHeadID};
  switch (QVR_GO_family()) {
    case kQVR_FamilyAnagraph: case kQVR_FamilySummaHouston: case kQVR_FamilySummaD1000:
    case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline: case kQVR_FamilyAllen:
      return {kQVR_GO_ResUnit4Menu, &p.KVL_PlResUnit};
    case kQVR_FamilyMutoh: case kQVR_FamilyMimaki: return {kQVR_GO_ResUnit2Menu, &p.KVL_PlResUnit};
    default: return {kQVR_GO_QualityMenu, &QVR_OUT.KVL_OUTQual};
  }
}

ASBoolean defaultTracking(ADMItemRef item, ADMTrackerRef tracker) { return sADMItem->DefaultTrack(item, tracker); }

}  // namespace

// Each field compares its own ID with QVR_G_goEditItem, so only the field an icon click has named
// is activated, and with 0 there none is. The caller writes the number afterwards.
void QVR_GO_installNumberField(ADMItemRef item) {
  sADMItem->SetTrackProc(item, QVR_GO_DoubleTrackProc);
  sADMItem->SetNotifyProc(item, QVR_GO_DoubleNotifyProc);
  sADMItem->Activate(item, QVR_OUT.QVR_G_goEditItem == sADMItem->GetID(item) ? 1 : 0);
}

// ---- Labels ----

ASErr GO_PanelTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_PanelTitle, -1); }
ASErr GO_PanelToTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_PanelToLabel, -1, kADMCenterJustify); }
ASErr GO_CopyTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_CopiesTitle, -1); }
ASErr GO_ToolTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_ToolLabel, 1); }
ASErr GO_QualityTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_QualityTitle, 1); }
// The label can be created while the session section is closed, so its visibility follows the
// section's open flag.
ASErr GO_BeforePanTitlItemInitProc(ADMItemRef item) {
  return label(item, kQVR_GO_BeforeTitle, QVR_sessionOpen(QVR_PLT) ? 1 : 0);
}
ASErr GO_AfterPanTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_AfterTitle, -1); }
ASErr GO_JobTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_JobTitle, -1); }
ASErr GO_MoreTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_SessionTitle, 1); }
ASErr GO_FormatTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_FormatTitle, 1); }
ASErr GO_ToolIDTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_ToolIDLabel, -1); }
ASErr GO_ToolModeTitlItemInitProc(ADMItemRef item) { return label(item, kQVR_GO_CoordinatesTitle, -1); }

ASErr GO_Stuf1TitlItemInitProc(ADMItemRef item) {
  // The range test relies on the numeric order of the family constants: a family numbered between
  // kQVR_FamilyWildTA10 and kQVR_FamilyZund counts as one with heads. GO_stuf1ListNotifProc makes
  // the same test, and the two must agree for the label to match what the popup changes.
  const bool heads =
      QVR_GO_libertyFamily() || (QVR_GO_family() >= kQVR_FamilyWildTA10 && QVR_GO_family() <= kQVR_FamilyZund);
  // Created hidden, like the popup it belongs to.
  return label(item, heads ? kQVR_GO_HeadText : kQVR_GO_QualityTitle, 0);
}

ASErr GO_ProjectSLASCHInitProc(ADMItemRef item) {
  sADMItem->SetText(item, "/");
  sADMItem->SetJustify(item, kADMCenterJustify);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

// The count is worked out when the item is created, so the label starts with the current layout's
// figure.
ASErr GO_ProjectMAXCOPIESInitProc(ADMItemRef item) {
  writeMaxCopies(item);
  sADMItem->SetJustify(item, kADMLeftJustify);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

// ---- Coordinate mode ----

static ASErr coordinateRadio(ADMItemRef item, int32_t entry, bool on) {
  // Sets one radio of the pair. The two callers pass opposite values of the same test, so exactly
  // one of them starts switched on.
  QVR_GO_setLabel(item, entry);
  sADMItem->SetBooleanValue(item, on ? 1 : 0);
  sADMItem->SetTrackProc(item, QVR_GO_radiobuttonTrackProc);
  QVR_GO_setEnabled(item, true);
  return kNoErr;
}

// The radios show the coordinates the plot file gets, also where the
// language keeps them one way and the row is greyed.
ASErr GO_ToolRelativeModeInitProc(ADMItemRef item) {
  return coordinateRadio(item, kQVR_GO_Relative, QVR_coordinatesAreRelative());
}
ASErr GO_ToolAbsoluteModeInitProc(ADMItemRef item) {
  return coordinateRadio(item, kQVR_GO_Absolute, !QVR_coordinatesAreRelative());
}

// ---- Number fields ----

ASErr GO_PanelFromFieldInitProc(ADMItemRef item) { return numberField(item, nullptr); }
ASErr GO_PanelToFieldInitProc(ADMItemRef item) { return numberField(item, nullptr); }
// The copies, panel copies and steps fields start from the job's own values, the same ones that a
// click on their icons resets.
ASErr GO_CopyFieldInitProc(ADMItemRef item) { return numberField(item, &QVR_OUT.KVL_OUT_COP); }
ASErr GO_PanelCopyFieldInitProc(ADMItemRef item) { return numberField(item, &QVR_OUT.KVL_OUT_PANCOP); }
ASErr GO_StepCopyFieldInitProc(ADMItemRef item) { return numberField(item, &QVR_OUT.KVL_OUT_STPS); }

// ---- Popups ----

// A popup filled from `menu` at position `entry`: the notify procedure first,
// the track procedure after the filling.
static ASErr popup(ADMItemRef item, void (*notify)(ADMItemRef, ADMNotifierRef), int32_t menu, int32_t entry,
                   ASBoolean (*track)(ADMItemRef, ADMTrackerRef), bool show) {
  sADMItem->SetNotifyProc(item, notify);
  // The entry is the stored setting itself, with no offset: the notify procedures store
  // GetGoPopupSelection unchanged, so a menu whose entries are reordered would change the meaning
  // of saved settings.
  QVR_GO_fillPopup(item, menu, entry);
  sADMItem->SetTrackProc(item, track);
  sADMItem->Show(item, show ? 1 : 0);
  return kNoErr;
}

ASErr GO_QualityMenuItemInitProc(ADMItemRef item) {
  return popup(item, GO_qualityListNotifProc, kQVR_GO_QualityMenu, QVR_OUT.KVL_OUTQual, GO_qualityListTrackProc, true);
}

ASErr GO_JobMenuItemInitProc(ADMItemRef item) {
  return popup(item, GO_JobMenuListNotifProc, kQVR_GO_JobMenu, QVR_PLT.KVL_PlJobID, GO_JobListTrackProc, true);
}

// Any family other than Anagraph gets the Graphtec menu, so the result is never 0.
int32_t QVR_GO_materialMenu(void) {
  return QVR_GO_family() == kQVR_FamilyAnagraph ? kQVR_GO_AnagraphMaterialMenu : kQVR_GO_GraphtecMaterialMenu;
}

ASErr GO_MatiereMenuItemInitProc(ADMItemRef item) {
  return popup(item, GO_MatiereListNotifProc, QVR_GO_materialMenu(), QVR_PLT.KVL_PlMat, GO_MatiereListTrackProc,
               true);
}

// The popup is filled here but left hidden and disabled. For the families with a resolution unit,
// showResolutionRadios shows and enables it later, together with the radios it stands beside.
ASErr GO_Stuf1MenuItemInitProc(ADMItemRef item) {
  const Stuf1 s = stuf1OfFamily();
  popup(item, GO_stuf1ListNotifProc, s.menu, *s.setting, GO_stuf1ListTrackProc, false);
  sADMItem->Enable(item, 0);
  return kNoErr;
}

// Only stores the choice, without a refresh. GO_stuf1ListNotifProc writes the same KVL_OUTQual for
// families that have neither heads nor a resolution unit.
void GO_qualityListNotifProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !QVR_GO_userChanged(notifier)) return;
  const int32_t s = GetGoPopupSelection(item);
  if (QVR_OUT.KVL_OUTQual != s) QVR_OUT.KVL_OUTQual = s;
}

// Stores the job number only; nothing else in the dialog is recalculated or refreshed here.
void GO_JobMenuListNotifProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !QVR_GO_userChanged(notifier)) return;
  const int32_t s = GetGoPopupSelection(item);
  if (QVR_PLT.KVL_PlJobID != s) QVR_PLT.KVL_PlJobID = s;
}

void GO_MatiereListNotifProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !QVR_GO_userChanged(notifier)) return;
  const int32_t s = GetGoPopupSelection(item);
  // Picking the current material again stops here, so QVR_MatiereSetup doesn't run a second time.
  if (QVR_PLT.KVL_PlMat == s) return;
  // The choice is stored before QVR_MatiereSetup, which takes no argument and so has to find it in
  // the settings. The refresh comes last, to show what the setup has changed.
  QVR_PLT.KVL_PlMat = s;
  QVR_MatiereSetup();
  QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
}

// These procedures add nothing to the default tracking, because a popup's new choice is handled in
// its notify procedure.
ASBoolean GO_qualityListTrackProc(ADMItemRef item, ADMTrackerRef tracker) { return defaultTracking(item, tracker); }
ASBoolean GO_JobListTrackProc(ADMItemRef item, ADMTrackerRef tracker) { return defaultTracking(item, tracker); }
ASBoolean GO_MatiereListTrackProc(ADMItemRef item, ADMTrackerRef tracker) { return defaultTracking(item, tracker); }
ASBoolean GO_stuf1ListTrackProc(ADMItemRef item, ADMTrackerRef tracker) { return defaultTracking(item, tracker); }
// Installed by GO_ToolIDMenuItemInitProc; the new tool number itself is handled in
// GO_ToolIDListNotifProc.
ASBoolean GO_ToolIDListTrackProc(ADMItemRef item, ADMTrackerRef tracker) { return defaultTracking(item, tracker); }
