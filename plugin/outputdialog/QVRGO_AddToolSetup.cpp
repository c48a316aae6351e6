// The tool row of the job section: the tool label, the tool icons of the
// model's family (for the Zund families of the chosen head), the tool-ID
// label and popup and the tangential-knife check box; building and taking
// it down.
#include <vector>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

enum { kToolLabel = 18, kToolIDLabel = 150, kToolIDPopup = 151, kTangential = 128 };

struct Line {
  std::vector<int32_t> icons;
  bool toolID = false;  // label 150 and popup 151 follow the icons
};

struct Row {
  Line first, second;
  int32_t tangentialLeft = -1;  // check box 128 on the second line, from L
};

// Zund icons by head; a head not listed gets none.
std::vector<int32_t> zundIcons(int32_t family, int32_t head) {
  if (family == kQVR_FamilyZundP) {
    switch (head) {
      case 1: case 3: case 5: return {21, 20};
      case 4: case 6: return {22, 20};
      case 8: return {21, 20, 23};
      case 9: return {21, 20, 22};
      default: return {};
    }
  }
  switch (head) {
    case 1: return {20, 21};
    case 2: return {20, 21, 23};
    case 4: case 6: case 8: case 10: return {21, 20};
    case 5: return {21};
    case 9: case 11: return {22, 20};
    case 13: return {21, 20, 22, 23};
    case 14: return {21, 20, 22};
    default: return {};
  }
}

// The models of the Mutoh, Ioline and HP-GL families that have several tools.
bool modelWithToolNumbers() {
  const int32_t d = g->KVL_DeviceID;
  return (d >= 20155 && d <= 20158) || d == 20169 || d == 20236 || (d >= 20570 && d <= 20572) ||
         (d >= 20674 && d <= 20676);
}

Row rowOfFamily() {
  const int32_t family = QVR_GO_family();
  Row r;
  if (QVR_GO_libertyFamily()) {
    r.first = {{20, 21, 23, 22}, true};
  } else if (family == kQVR_FamilyAristomat) {
    r.first = {{20, 23, 21}, true};
  } else if (family == kQVR_FamilyWildTA10 || family == kQVR_FamilyWildTA100) {
    r.first = {{20, 21, 23, 22}, true};
    r.tangentialLeft = 157;
  } else if (family == kQVR_FamilySummaD1000 || family == kQVR_FamilySummaCutSE) {
    r.first = {{20, 21}, false};
    r.tangentialLeft = 79;
  } else if (family == kQVR_FamilyMutoh || family == kQVR_FamilyIoline || family == kQVR_FamilyHPGL) {
    r.first = {{20, 21}, modelWithToolNumbers()};
  } else if (family == kQVR_FamilyMimaki) {
    r.first = {{20, 21}, g->KVL_DeviceSubGroupID == 98 || g->KVL_DeviceSubGroupID == 99};
  } else if (family == kQVR_FamilyWildTA400 || family == kQVR_FamilyWildTA500) {
    r.second = {{20, 21}, true};
  } else if (family == kQVR_FamilyWildTA400Tools) {
    r.first = {{22}, false};
    r.second = {{20, 21}, true};
  } else if (family == kQVR_FamilyZundP || family == kQVR_FamilyZund) {
    r.first = {zundIcons(family, QVR_PLT.KVL_PlHeadID), false};
  } else {
    r.first = {{20, 21}, false};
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
  QVR_GO_create(dialog, kToolIDLabel, kADMTextStaticType, top, labelLeft, top + 16, labelLeft + 20,
                GO_ToolIDTitlItemInitProc);
  const int32_t popupLeft = labelLeft + 20;
  if (ADMItemRef popup = QVR_GO_item(dialog, kToolIDPopup)) {
    ASRect r;
    r.top = (ASInt16)top;
    r.left = (ASInt16)popupLeft;
    r.bottom = (ASInt16)(top + 16);
    r.right = (ASInt16)(popupLeft + 50);
    sADMItem->SetBounds(popup, &r);
    sADMItem->Show(popup, 1);
  } else {
    QVR_GO_create(dialog, kToolIDPopup, kADMPopupListType, top, popupLeft, top + 16, popupLeft + 50,
                  GO_ToolIDMenuItemInitProc);
  }
  return kToolIDPopup;
}

// The tool row's items, in the order of their removal.
void removeToolItems(ADMDialogRef dialog) {
  QVR_GO_removeItem(dialog, kToolLabel);
  for (int32_t id : {20, 21, 22, 23}) QVR_GO_removeIcon(dialog, id);
  QVR_GO_removeItem(dialog, kTangential);
  QVR_GO_removeItem(dialog, kToolIDLabel);
  QVR_GO_removePopup(dialog, kToolIDPopup);
  QVR_GO_removeIcon(dialog, 30);
  QVR_GO_removeItem(dialog, 31);
}

}  // namespace

ASRect QVR_GO_AddTools(ADMDialogRef dialog, ASRect rectA, ASRect rectB, ASRect) {
  if (QVR_GO_item(dialog, kToolLabel)) {
    QVR_GO_RemoveJobtools(dialog);
    QVR_GO_RemoveAdvancedtools(dialog);
  }
  const int32_t top = QVR_GO_family() == kQVR_FamilyMimaki ? rectB.top + 4 : rectA.bottom + 4;
  const int32_t l = rectB.right;
  QVR_GO_create(dialog, kToolLabel, kADMTextStaticType, top, l + 4, top + 16, l + 71, GO_ToolTitlItemInitProc);
  const Row row = rowOfFamily();
  int32_t last = addLine(dialog, row.first, top, l + 75);
  if (int32_t second = addLine(dialog, row.second, top + 18, l + 4)) last = second;
  if (row.tangentialLeft >= 0) {
    QVR_GO_create(dialog, kTangential, kADMTextCheckBoxType, top + 18, l + row.tangentialLeft, top + 34,
                  l + row.tangentialLeft + 140, GO_TangeantCbxItemInitProc);
    last = kTangential;
  }
  ASRect result = QVR_GO_bounds(dialog, last ? last : kToolLabel);
  const ASRect label = QVR_GO_bounds(dialog, kToolLabel);
  if (label.bottom >= result.bottom) result = label;
  return result;
}

void QVR_GO_RemoveJobtools(ADMDialogRef dialog) {
  removeToolItems(dialog);
  QVR_GO_redraw(dialog);
}

void QVR_GO_RemoveAdvancedtools(ADMDialogRef dialog) {
  const int32_t mode = QVR_GO_jobMode();
  if (mode == 16 || mode == 17) removeToolItems(dialog);
  QVR_GO_redraw(dialog);
}
