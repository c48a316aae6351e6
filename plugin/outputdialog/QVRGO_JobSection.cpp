// The job section: the copies column with its reset icons, the family's
// head or unit popup, the tool row and the panel-range row; building,
// removing, showing and hiding, and the section's height.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"

namespace {

// The section's own items in the order of their removal; the panel-range
// row goes after them. 14 to 17, 259 and 260 are the job-mode choice and
// the tool-numbering icons, which the section takes down where they exist.
const int32_t kJobItems[] = {13, 24, 25, 26, 27, 28, 29, 30, 31, 14, 15, 16, 259, 260, 17, 122, 123};
const int32_t kPanelRow[] = {7, 8, 9, 10, 11, 12, 42};

bool isIcon(int32_t id) { return id == 24 || id == 28 || id == 30 || id == 259 || id == 260 || id == 42; }

// The family popup: the right edge of its title and the bottom of the popup
// (relative to the section top); 0 when the family has none.
struct FamilyPopup {
  int32_t titleRight;
  int32_t popupBottom;
};

FamilyPopup familyPopup() {
  if (QVR_GO_familyIn({kQVR_FamilyLiberty, kQVR_FamilyWildTA10, kQVR_FamilyWildTA100})) return {221, 42};
  if (QVR_GO_familyIn({kQVR_FamilyWildTA30, kQVR_FamilyWildTA400Tools, kQVR_FamilyZundP, kQVR_FamilyZund}))
    return {188, 42};
  if (QVR_GO_familyIn({kQVR_FamilyWildTA400, kQVR_FamilyWildTA500})) return {188, 36};
  return {0, 0};
}

// The families whose popup 123 the section shows (heads and the Wild
// machines).
bool showsFamilyPopup() {
  return QVR_GO_family() == kQVR_FamilyLiberty ||
         (QVR_GO_family() >= kQVR_FamilyWildTA10 && QVR_GO_family() <= kQVR_FamilyZund);
}

bool panelRange() { return QVR_OUT.KVL_OUT_MAXTOP != 1.0; }

void keepHeight(int32_t bottom, int32_t top) {
  int32_t& h = g->QVR_G_goLayout[kQVR_GoJobBody];
  if (bottom + 4 - top >= h) h = bottom + 4 - top;
}

void addPanelRange(ADMDialogRef dialog, int32_t p) {
  QVR_GO_create(dialog, 7, kADMTextStaticType, p, 121, p + 16, 188, GO_PanelTitlItemInitProc);
  QVR_GO_create(dialog, 8, kADMTextRadioButtonType, p, 188, p + 16, 288, GO_PanAllRangeInitProc);
  QVR_GO_create(dialog, 9, kADMTextRadioButtonType, p + 18, 188, p + 36, 228, GO_PanFromRangeInitProc);
  QVR_GO_create(dialog, 10, kADMTextEditType, p + 16, 233, p + 36, 263, GO_PanelFromFieldInitProc);
  QVR_GO_create(dialog, 11, kADMTextStaticType, p + 19, 264, p + 35, 294, GO_PanelToTitlItemInitProc);
  QVR_GO_create(dialog, 12, kADMTextEditType, p + 17, 295, p + 37, 325, GO_PanelToFieldInitProc);
  QVR_GO_create(dialog, 42, kADMUserType, p + 19, 341, p + 35, 357, GO_IconInitProc);
}

void showOrHide(ADMDialogRef dialog, int32_t id, bool show) {
  if (isIcon(id)) {
    if (show) QVR_GO_showIcon(dialog, id);
    else QVR_GO_hideIcon(dialog, id);
  } else {
    QVR_GO_showItem(dialog, id, show);
  }
}

}  // namespace

void QVR_GO_addJobItem(ADMDialogRef dialog) {
  QVR_GO_RemoveJobtools(dialog);
  QVR_GO_removeJobItem(dialog);
  if (!QVR_PLT.KVL_GOHideJob) return;
  const int32_t t = QVR_GO_rowTop(kQVR_GoJobBody);
  const bool steps = QVR_GO_jobMode() == 15;
  QVR_GO_create(dialog, 13, kADMTextStaticType, t + 2, 4, t + 18, 54, GO_CopyTitlItemInitProc);
  QVR_GO_create(dialog, 24, kADMUserType, t + 22, 4, t + 38, 20, GO_IconInitProc);
  QVR_GO_create(dialog, 25, kADMTextEditType, t + 20, 24, t + 40, 69, GO_CopyFieldInitProc);
  QVR_GO_create(dialog, 26, kADMTextStaticType, t + 23, 70, t + 40, 80, GO_ProjectSLASCHInitProc);
  QVR_GO_create(dialog, 27, kADMTextStaticType, t + 23, 82, t + 40, 117, GO_ProjectMAXCOPIESInitProc);
  QVR_GO_create(dialog, 28, kADMUserType, t + 44, 4, t + 60, 20, GO_IconInitProc);
  QVR_GO_create(dialog, 29, kADMTextEditType, t + 42, 24, t + 62, 69, GO_PanelCopyFieldInitProc);
  if (steps) {
    QVR_GO_create(dialog, 30, kADMUserType, t + 66, 4, t + 82, 20, GO_IconInitProc);
    QVR_GO_create(dialog, 31, kADMTextEditType, t + 64, 24, t + 84, 69, GO_StepCopyFieldInitProc);
  }
  const int32_t lastCopies = steps ? 31 : 29;
  keepHeight(QVR_GO_bounds(dialog, lastCopies).bottom, t);

  ASRect a = QVR_GO_bounds(dialog, 13);
  const FamilyPopup popup = familyPopup();
  if (popup.titleRight) {
    QVR_GO_create(dialog, 122, kADMTextStaticType, t + 2, 121, t + 18, popup.titleRight, GO_Stuf1TitlItemInitProc);
    QVR_GO_create(dialog, 123, kADMPopupListType, t + 20, 121, t + popup.popupBottom, kQVR_GoRowRight,
                  GO_Stuf1MenuItemInitProc);
    a.top = (ASInt16)(QVR_GO_bounds(dialog, 123).bottom + 2);
    a.bottom = (ASInt16)(a.top + 16);
  }

  QVR_GO_setJobMode(15);
  const ASRect tools = QVR_GO_AddTools(dialog, a, QVR_GO_bounds(dialog, 27), QVR_GO_bounds(dialog, 13));
  if (panelRange()) addPanelRange(dialog, tools.bottom + 8);

  int32_t bottom = QVR_GO_bounds(dialog, lastCopies).bottom;
  for (int32_t id : {18, 21, 151, 128})
    if (QVR_GO_item(dialog, id) && QVR_GO_bounds(dialog, id).bottom > bottom) bottom = QVR_GO_bounds(dialog, id).bottom;
  if (QVR_OUT.KVL_OUT_MAXTOP >= 2.0 && QVR_GO_item(dialog, 12) && QVR_GO_bounds(dialog, 12).bottom > bottom)
    bottom = QVR_GO_bounds(dialog, 12).bottom;
  keepHeight(bottom, t);
}

void QVR_GO_removeJobItem(ADMDialogRef dialog) {
  QVR_GO_RemoveJobtools(dialog);
  for (int32_t id : kJobItems) {
    if (isIcon(id)) QVR_GO_removeIcon(dialog, id);
    else if (id == 123) QVR_GO_removePopup(dialog, id);
    else QVR_GO_removeItem(dialog, id);
  }
  QVR_GO_RemoveJobtools(dialog);
  for (int32_t id : kPanelRow) {
    if (isIcon(id)) QVR_GO_removeIcon(dialog, id);
    else QVR_GO_removeItem(dialog, id);
  }
}

void QVR_GO_showJobSetupItem(ADMDialogRef dialog) {
  for (int32_t id : {13, 24, 25, 26, 27, 28, 29}) showOrHide(dialog, id, true);
  if (QVR_GO_jobMode() == 15)
    for (int32_t id : {30, 31}) showOrHide(dialog, id, true);
  if (showsFamilyPopup()) {
    showOrHide(dialog, 122, true);
    showOrHide(dialog, 123, true);
    QVR_GO_enableItem(dialog, 123, true);
  }
  for (int32_t id : {14, 15, 16, 259, 260, 17}) showOrHide(dialog, id, true);
  if (panelRange())
    for (int32_t id : kPanelRow) showOrHide(dialog, id, true);
}

void QVR_GO_hideJobSetupItem(ADMDialogRef dialog) {
  for (int32_t id : {13, 24, 25, 26, 27, 28, 29, 30, 31}) showOrHide(dialog, id, false);
  if (showsFamilyPopup()) {
    showOrHide(dialog, 122, false);
    showOrHide(dialog, 123, false);
  }
  for (int32_t id : {14, 15, 16, 259, 260, 17}) showOrHide(dialog, id, false);
  for (int32_t id : kPanelRow) showOrHide(dialog, id, false);
  QVR_GO_redraw(dialog);
}
