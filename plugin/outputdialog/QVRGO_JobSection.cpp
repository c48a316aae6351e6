// The job section: the copies column with its reset icons, the family's
// head or unit popup, the tool row and the panel-range row; building,
// removing, showing and hiding, and the section's height.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"

namespace {

// The section's own items in the order of their removal; the panel-range
// row goes after them. The job-mode choice and the tool-numbering icons are
// taken down where they exist.
const int32_t kJobItems[] = {
    kQVR_GO_CopiesTitle,       kQVR_GO_CopiesIcon,           kQVR_GO_CopiesField,      kQVR_GO_CopiesSlash,
    kQVR_GO_MaxCopies,         kQVR_GO_PanelCopiesIcon,      kQVR_GO_PanelCopiesField, kQVR_GO_RepeatsIcon,
    kQVR_GO_RepeatsField,      kQVR_GO_JobModeTitle,         kQVR_GO_JobModeStandard,  kQVR_GO_JobModeAdvanced1,
    kQVR_GO_ToolNumberingGrow, kQVR_GO_ToolNumberingReverse, kQVR_GO_JobModeAdvanced2, kQVR_GO_FamilyPopupTitle,
    kQVR_GO_FamilyPopup};
// The row is removed, shown and hidden through this list, so an item added in addPanelRange must
// be listed here too, or it stays behind when the section closes.
const int32_t kPanelRow[] = {kQVR_GO_PanelTitle,   kQVR_GO_AllPanels, kQVR_GO_PanelRange,   kQVR_GO_PanelFrom,
                             kQVR_GO_PanelToLabel, kQVR_GO_PanelTo,   kQVR_GO_PanelFlowIcon};
// The job-mode choice and the tool-numbering icons, shown and hidden together.
const int32_t kJobModeItems[] = {kQVR_GO_JobModeTitle,      kQVR_GO_JobModeStandard,      kQVR_GO_JobModeAdvanced1,
                                 kQVR_GO_ToolNumberingGrow, kQVR_GO_ToolNumberingReverse, kQVR_GO_JobModeAdvanced2};

// Icons are shown, hidden and removed by calls of their own, and showOrHide and
// QVR_GO_removeJobItem pick the call by this test. A new icon in the lists above must be added
// here, or it is handled as a plain item.
bool isIcon(int32_t id) {
  return id == kQVR_GO_CopiesIcon || id == kQVR_GO_PanelCopiesIcon || id == kQVR_GO_RepeatsIcon ||
         id == kQVR_GO_ToolNumberingGrow || id == kQVR_GO_ToolNumberingReverse || id == kQVR_GO_PanelFlowIcon;
}

// The family popup: the right edge of its title and the bottom of the popup
// (relative to the section top); 0 when the family has none.
struct FamilyPopup {
  // Used as it stands, as a dialog coordinate. QVR_GO_addJobItem tests this field alone to decide
  // whether to build the popup.
  int32_t titleRight;
  // The popup starts 20 below the section top, so 42 makes it 22 high and 36 makes it 16 high.
  int32_t popupBottom;
};

// The title starts at 121, so a right edge of 221 leaves it 100 wide and 188 leaves it 67.
FamilyPopup familyPopup() {
  if (QVR_GO_familyIn({kQVR_FamilyLiberty, kQVR_FamilyWildTA10, kQVR_FamilyWildTA100})) return {221, 42};
  if (QVR_GO_familyIn({kQVR_FamilyWildTA30, kQVR_FamilyWildTA400Tools, kQVR_FamilyZundP, kQVR_FamilyZund}))
    return {188, 42};
  if (QVR_GO_familyIn({kQVR_FamilyWildTA400, kQVR_FamilyWildTA500})) return {188, 36};
  return {0, 0};
}

// The families whose family popup the section shows (heads and the Wild
// machines).
bool showsFamilyPopup() {
  // The range test relies on the numeric order of the family constants. It has to agree with
  // familyPopup(), which decides what is built: a family added there but not covered here would
  // get a popup that the show and hide functions pass over.
  return QVR_GO_family() == kQVR_FamilyLiberty ||
         (QVR_GO_family() >= kQVR_FamilyWildTA10 && QVR_GO_family() <= kQVR_FamilyZund);
}

// The comparison is exact: a count of 1 has no range to choose from, and every other value gives
// the row.
bool panelRange() { return QVR_OUT.KVL_OUT_MAXTOP != 1.0; }

// Raises the stored height of the job body to reach 4 below `bottom`, and never lowers it. With
// top 100 and bottom 184 the need is 88: a stored 66 becomes 88, a stored 120 stays. Both
// arguments must be dialog coordinates.
void keepHeight(int32_t bottom, int32_t top) {
  int32_t& h = g->QVR_G_goLayout[kQVR_GoJobBody];
  if (bottom + 4 - top >= h) h = bottom + 4 - top;
}

void addPanelRange(ADMDialogRef dialog, int32_t p) {
  QVR_GO_create(dialog, kQVR_GO_PanelTitle, kADMTextStaticType, p, 121, p + 16, 188, GO_PanelTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_AllPanels, kADMTextRadioButtonType, p, 188, p + 16, 288, GO_PanAllRangeInitProc);
  QVR_GO_create(dialog, kQVR_GO_PanelRange, kADMTextRadioButtonType, p + 18, 188, p + 36, 228,
                GO_PanFromRangeInitProc);
  QVR_GO_create(dialog, kQVR_GO_PanelFrom, kADMTextEditType, p + 16, 233, p + 36, 263, GO_PanelFromFieldInitProc);
  QVR_GO_create(dialog, kQVR_GO_PanelToLabel, kADMTextStaticType, p + 19, 264, p + 35, 294,
                GO_PanelToTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_PanelTo, kADMTextEditType, p + 17, 295, p + 37, 325, GO_PanelToFieldInitProc);
  QVR_GO_create(dialog, kQVR_GO_PanelFlowIcon, kADMUserType, p + 19, 341, p + 35, 357, GO_IconInitProc);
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

// Builds the section from nothing each time: whatever stands is removed first, so a repeated call
// leaves no duplicates. The copies column comes first, then the family popup, the tool row and the
// panel range, since each of the last two is placed by the bounds of what was built before it.
void QVR_GO_addJobItem(ADMDialogRef dialog) {
  QVR_GO_RemoveJobtools(dialog);
  QVR_GO_removeJobItem(dialog);
  // A closed section ends here with its items already gone; its stored height is not touched.
  if (!QVR_jobOpen(QVR_PLT)) return;
  const int32_t t = QVR_GO_rowTop(kQVR_GoJobBody);
  // Read before the mode is set to standard further down, so the mode found on entry decides
  // whether the repeats row is built.
  const bool steps = QVR_GO_jobMode() == kQVR_JobModeStandard;
  // Coordinates run top, left, bottom, right. The copies column ends at 117, and the popup and the
  // panel range start at 121. Its field rows follow at steps of 22.
  QVR_GO_create(dialog, kQVR_GO_CopiesTitle, kADMTextStaticType, t + 2, 4, t + 18, 54, GO_CopyTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_CopiesIcon, kADMUserType, t + 22, 4, t + 38, 20, GO_IconInitProc);
  QVR_GO_create(dialog, kQVR_GO_CopiesField, kADMTextEditType, t + 20, 24, t + 40, 69, GO_CopyFieldInitProc);
  QVR_GO_create(dialog, kQVR_GO_CopiesSlash, kADMTextStaticType, t + 23, 70, t + 40, 80, GO_ProjectSLASCHInitProc);
  QVR_GO_create(dialog, kQVR_GO_MaxCopies, kADMTextStaticType, t + 23, 82, t + 40, 117, GO_ProjectMAXCOPIESInitProc);
  QVR_GO_create(dialog, kQVR_GO_PanelCopiesIcon, kADMUserType, t + 44, 4, t + 60, 20, GO_IconInitProc);
  QVR_GO_create(dialog, kQVR_GO_PanelCopiesField, kADMTextEditType, t + 42, 24, t + 62, 69,
                GO_PanelCopyFieldInitProc);
  if (steps) {
    QVR_GO_create(dialog, kQVR_GO_RepeatsIcon, kADMUserType, t + 66, 4, t + 82, 20, GO_IconInitProc);
    QVR_GO_create(dialog, kQVR_GO_RepeatsField, kADMTextEditType, t + 64, 24, t + 84, 69, GO_StepCopyFieldInitProc);
  }
  // The lowest field of the column differs by mode: the repeats field is created down to t + 84,
  // the panel copies field to t + 62.
  const int32_t lastCopies = steps ? kQVR_GO_RepeatsField : kQVR_GO_PanelCopiesField;
  keepHeight(QVR_GO_bounds(dialog, lastCopies).bottom, t);

  // `a` tells QVR_GO_AddTools where the tool row goes: level with the copies title, unless a
  // family popup pushes it down.
  ASRect a = QVR_GO_bounds(dialog, kQVR_GO_CopiesTitle);
  const FamilyPopup popup = familyPopup();
  if (popup.titleRight) {
    QVR_GO_create(dialog, kQVR_GO_FamilyPopupTitle, kADMTextStaticType, t + 2, 121, t + 18, popup.titleRight,
                  GO_Stuf1TitlItemInitProc);
    QVR_GO_create(dialog, kQVR_GO_FamilyPopup, kADMPopupListType, t + 20, 121, t + popup.popupBottom,
                  kQVR_GoRowRight, GO_Stuf1MenuItemInitProc);
    // Only top and bottom move; left and right stay those of the copies title. A popup ending at t
    // + 42 gives a row from t + 44 to t + 60.
    a.top = (ASInt16)(QVR_GO_bounds(dialog, kQVR_GO_FamilyPopup).bottom + 2);
    a.bottom = (ASInt16)(a.top + 16);
  }

  QVR_GO_setJobMode(kQVR_JobModeStandard);
  const ASRect tools = QVR_GO_AddTools(dialog, a, QVR_GO_bounds(dialog, kQVR_GO_MaxCopies),
                                       QVR_GO_bounds(dialog, kQVR_GO_CopiesTitle));
  if (panelRange()) addPanelRange(dialog, tools.bottom + 8);

  // The copies column and the items to its right end at different heights, so the lowest edge of
  // all counts. Which tool items exist varies, hence the test for each before its bounds are read.
  int32_t bottom = QVR_GO_bounds(dialog, lastCopies).bottom;
  for (int32_t id : {kQVR_GO_ToolLabel, kQVR_GO_ToolKnife, kQVR_GO_ToolIDPopup, kQVR_GO_Tangential})
    if (QVR_GO_item(dialog, id) && QVR_GO_bounds(dialog, id).bottom > bottom) bottom = QVR_GO_bounds(dialog, id).bottom;
  if (QVR_OUT.KVL_OUT_MAXTOP >= 2.0 && QVR_GO_item(dialog, kQVR_GO_PanelTo) &&
      QVR_GO_bounds(dialog, kQVR_GO_PanelTo).bottom > bottom)
    bottom = QVR_GO_bounds(dialog, kQVR_GO_PanelTo).bottom;
  keepHeight(bottom, t);
}

// Goes through the full lists whatever the present family, mode or panel count, so items built
// under earlier settings are taken down as well.
void QVR_GO_removeJobItem(ADMDialogRef dialog) {
  QVR_GO_takeNotesAway(dialog, kQVR_GoJobBody);
  QVR_GO_RemoveJobtools(dialog);
  for (int32_t id : kJobItems) {
    if (isIcon(id)) QVR_GO_removeIcon(dialog, id);
    else if (id == kQVR_GO_FamilyPopup) QVR_GO_removePopup(dialog, id);
    else QVR_GO_removeItem(dialog, id);
  }
  QVR_GO_RemoveJobtools(dialog);
  for (int32_t id : kPanelRow) {
    if (isIcon(id)) QVR_GO_removeIcon(dialog, id);
    else QVR_GO_removeItem(dialog, id);
  }
}

// Shows items without creating any. The repeats, the popup and the panel range each depend on the
// current settings, tested again here and not remembered from the building.
void QVR_GO_showJobSetupItem(ADMDialogRef dialog) {
  for (int32_t id : {kQVR_GO_CopiesTitle, kQVR_GO_CopiesIcon, kQVR_GO_CopiesField, kQVR_GO_CopiesSlash,
                     kQVR_GO_MaxCopies, kQVR_GO_PanelCopiesIcon, kQVR_GO_PanelCopiesField})
    showOrHide(dialog, id, true);
  if (QVR_GO_jobMode() == kQVR_JobModeStandard)
    for (int32_t id : {kQVR_GO_RepeatsIcon, kQVR_GO_RepeatsField}) showOrHide(dialog, id, true);
  if (showsFamilyPopup()) {
    showOrHide(dialog, kQVR_GO_FamilyPopupTitle, true);
    showOrHide(dialog, kQVR_GO_FamilyPopup, true);
    QVR_GO_enableItem(dialog, kQVR_GO_FamilyPopup, true);
  }
  for (int32_t id : kJobModeItems) showOrHide(dialog, id, true);
  if (panelRange())
    for (int32_t id : kPanelRow) showOrHide(dialog, id, true);
}

// Unlike showing, hiding takes in the repeats and the panel row without a condition, so they
// disappear even if the mode or the panel count has changed since they were shown.
void QVR_GO_hideJobSetupItem(ADMDialogRef dialog) {
  for (int32_t id : {kQVR_GO_CopiesTitle, kQVR_GO_CopiesIcon, kQVR_GO_CopiesField, kQVR_GO_CopiesSlash,
                     kQVR_GO_MaxCopies, kQVR_GO_PanelCopiesIcon, kQVR_GO_PanelCopiesField, kQVR_GO_RepeatsIcon,
                     kQVR_GO_RepeatsField})
    showOrHide(dialog, id, false);
  if (showsFamilyPopup()) {
    showOrHide(dialog, kQVR_GO_FamilyPopupTitle, false);
    showOrHide(dialog, kQVR_GO_FamilyPopup, false);
  }
  for (int32_t id : kJobModeItems) showOrHide(dialog, id, false);
  for (int32_t id : kPanelRow) showOrHide(dialog, id, false);
  // The notes are removed, not hidden, so showing the section again through
  // QVR_GO_showJobSetupItem does not bring them back.
  QVR_GO_takeNotesAway(dialog, kQVR_GoJobBody);
  QVR_GO_redraw(dialog);
}
