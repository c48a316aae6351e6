// The tool row of the job section: the tool label, the tool icons of the
// model's family (on a model with a head menu, those of the heads' rows the
// catalogue gives: for the Zund families the chosen head's), the tool-ID
// label and popup and the tangential-knife check box; building and taking
// it down.
#include <algorithm>
#include <vector>

#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

struct Line {
  std::vector<int32_t> icons;
  bool toolID = false;  // the tool-ID label and popup follow the icons
};

struct Row {
  Line first, second;
  bool tangential = false;  // the tangential box on the second line
};

// The tangential box stands on the second line under the first line's
// icons (from L), where the dialog has room for it whatever follows the
// icons on the first line.
enum { kTangentialLeft = 79, kTangentialWidth = 140 };

// The models of the Mutoh, Ioline and HP-GL families that have several tools.
bool modelWithToolNumbers() { return QVR_modelHasToolNumbers(g->KVL_DeviceID); }

// The tools of every head's row, each where it first stands: the icons a
// family creates once, whose refresh shows the chosen head's.
std::vector<int32_t> everyHeadsTools() {
  std::vector<int32_t> tools;
  for (int32_t head = 1; head <= QVR_headMenuEntries(); ++head)
    for (int32_t tool : QVR_headToolsOf(head))
      if (std::find(tools.begin(), tools.end(), tool) == tools.end()) tools.push_back(tool);
  return tools;
}

Row rowOfFamily() {
  const int32_t family = QVR_GO_family();
  Row r;
  if (QVR_GO_libertyFamily()) {
    r.first = {everyHeadsTools(), true};
  } else if (family == kQVR_FamilyAristomat) {
    r.first = {{kQVR_GO_ToolPen, kQVR_GO_ToolInkPen, kQVR_GO_ToolKnife}, true};
  } else if (family == kQVR_FamilyWildTA10 || family == kQVR_FamilyWildTA100) {
    r.first = {everyHeadsTools(), true};
    r.tangential = true;
  } else if (family == kQVR_FamilySummaD1000 || family == kQVR_FamilySummaCutSE) {
    r.first = {{kQVR_GO_ToolPen, kQVR_GO_ToolKnife}, false};
    r.tangential = true;
  } else if (family == kQVR_FamilyMutoh || family == kQVR_FamilyIoline || family == kQVR_FamilyHPGL) {
    r.first = {{kQVR_GO_ToolPen, kQVR_GO_ToolKnife}, modelWithToolNumbers()};
  } else if (family == kQVR_FamilyMimaki) {
    r.first = {{kQVR_GO_ToolPen, kQVR_GO_ToolKnife}, g->KVL_DeviceSubGroupID == kQVR_SeriesMimakiCB ||
                                                      g->KVL_DeviceSubGroupID == kQVR_SeriesMimakiC2};
  } else if (family == kQVR_FamilyWildTA400 || family == kQVR_FamilyWildTA500) {
    r.second = {everyHeadsTools(), true};
  } else if (family == kQVR_FamilyWildTA400Tools) {
    // The single tool of head 3 on the first line, the other heads' with
    // their numbers under it.
    r.first = {QVR_headToolsOf(3), false};
    r.second = {QVR_headToolsOf(1), true};
  } else if (family == kQVR_FamilyZundP || family == kQVR_FamilyZund) {
    r.first = {QVR_headTools(), false};
  } else if (family == kQVR_FamilyWildTA30) {
    r.first = {everyHeadsTools(), false};
  } else {
    r.first = {{kQVR_GO_ToolPen, kQVR_GO_ToolKnife}, false};
  }
  return r;
}

// Creates one line of icons from `left`, then the tool-ID label and popup.
// Returns the ID of the last item created, 0 when none.
int32_t addLine(ADMDialogRef dialog, const Line& line, int32_t top, int32_t left) {
  int32_t last = 0, right = left - 4;
  for (int32_t id : line.icons) {
    QVR_GO_create(dialog, id, kADMUserType, top, right + 4, top + 16, right + 20, GO_IconInitProc);
    right += 20;
    last = id;
  }
  if (!line.toolID) return last;
  const int32_t labelLeft = right + 2;
  QVR_GO_create(dialog, kQVR_GO_ToolIDLabel, kADMTextStaticType, top, labelLeft, top + 16, labelLeft + 20,
                GO_ToolIDTitlItemInitProc);
  const int32_t popupLeft = labelLeft + 20;
  if (ADMItemRef popup = QVR_GO_item(dialog, kQVR_GO_ToolIDPopup)) {
    QVR_GO_place(popup, top, popupLeft, top + 16, popupLeft + 50);
    sADMItem->Show(popup, 1);
  } else {
    QVR_GO_create(dialog, kQVR_GO_ToolIDPopup, kADMPopupListType, top, popupLeft, top + 16, popupLeft + 50,
                  GO_ToolIDMenuItemInitProc);
  }
  return kQVR_GO_ToolIDPopup;
}

// The tool row's items, in the order of their removal.
void removeToolItems(ADMDialogRef dialog) {
  QVR_GO_removeItem(dialog, kQVR_GO_ToolLabel);
  for (int32_t id = kQVR_GO_FirstTool; id <= kQVR_GO_LastTool; ++id) QVR_GO_removeIcon(dialog, id);
  QVR_GO_removeItem(dialog, kQVR_GO_Tangential);
  QVR_GO_removeItem(dialog, kQVR_GO_ToolIDLabel);
  QVR_GO_removePopup(dialog, kQVR_GO_ToolIDPopup);
  QVR_GO_removeIcon(dialog, kQVR_GO_RepeatsIcon);
  QVR_GO_removeItem(dialog, kQVR_GO_RepeatsField);
}

}  // namespace

ASRect QVR_GO_AddTools(ADMDialogRef dialog, ASRect rectA, ASRect rectB, ASRect) {
  if (QVR_GO_item(dialog, kQVR_GO_ToolLabel)) {
    QVR_GO_RemoveJobtools(dialog);
    QVR_GO_RemoveAdvancedtools(dialog);
  }
  const int32_t top = QVR_GO_family() == kQVR_FamilyMimaki ? rectB.top + 4 : rectA.bottom + 4;
  const int32_t l = rectB.right;
  QVR_GO_create(dialog, kQVR_GO_ToolLabel, kADMTextStaticType, top, l + 4, top + 16, l + 71, GO_ToolTitlItemInitProc);
  const Row row = rowOfFamily();
  int32_t last = addLine(dialog, row.first, top, l + 75);
  if (int32_t second = addLine(dialog, row.second, top + 18, l + 4)) last = second;
  if (row.tangential) {
    QVR_GO_create(dialog, kQVR_GO_Tangential, kADMTextCheckBoxType, top + 18, l + kTangentialLeft, top + 34,
                  l + kTangentialLeft + kTangentialWidth, GO_TangeantCbxItemInitProc);
    last = kQVR_GO_Tangential;
  }
  ASRect result = QVR_GO_bounds(dialog, last ? last : kQVR_GO_ToolLabel);
  const ASRect label = QVR_GO_bounds(dialog, kQVR_GO_ToolLabel);
  if (label.bottom >= result.bottom) result = label;
  return result;
}

void QVR_GO_RemoveJobtools(ADMDialogRef dialog) {
  removeToolItems(dialog);
  QVR_GO_redraw(dialog);
}

void QVR_GO_RemoveAdvancedtools(ADMDialogRef dialog) {
  const int32_t mode = QVR_GO_jobMode();
  if (mode == kQVR_JobModeAdvanced1 || mode == kQVR_JobModeAdvanced2) removeToolItems(dialog);
  QVR_GO_redraw(dialog);
}
