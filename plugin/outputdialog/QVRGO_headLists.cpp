// The family popup (the head of the head families; the resolution unit or
// the quality of the others) and the tool-ID popup: a new head refits the
// tool icons and tool numbers and rebuilds the setup sections; a new tool
// number of the Aristomat loads that tool's presets.
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"

namespace {

enum { kThreeTools = 18002, kTwoTools = 18008, kFourTools = 18009, kEightTools = 18010 };

// The tool-ID popup with menu `menu` of `limit` tools: a tool number beyond them
// becomes 1.
void refitToolIDs(ADMDialogRef dialog, int32_t menu, int32_t limit) {
  ADMItemRef popup = QVR_GO_item(dialog, kQVR_GO_ToolIDPopup);
  if (!popup) return;
  sADMItem->Show(popup, 0);
  if (sADMItem->GetList(popup)) {
    if (QVR_PLT.KVL_PlToolID > limit) QVR_PLT.KVL_PlToolID = 1;
    QVR_GO_fillPopup(popup, menu, QVR_PLT.KVL_PlToolID);
  }
  sADMItem->Show(popup, 1);
  sADMItem->Enable(popup, 1);
}

void refitForHead(ADMDialogRef dialog, int32_t head) {
  if (head == 1) refitToolIDs(dialog, kTwoTools, 2);
  else refitToolIDs(dialog, kFourTools, 4);
}

// The setup sections depend on the head: taken down and built again.
void rebuildSetups(ADMDialogRef dialog) {
  QVR_GO_removeExpertRows(dialog);
  if (QVR_GO_plotterSetupPresent()) {
    GO_hidePlotterSetup(dialog);
    if (QVR_plotterSetupOpen(QVR_PLT)) {
      GO_removePlotterSetup(dialog);
      GO_addPlotterSetup(dialog);
      GO_showPlotterSetup(dialog);
    }
  }
  QVR_GO_addExpertRows(dialog);
}

// The Zund tool icons of the head chosen, on the tool label's line.
void refitZundIcons(ADMDialogRef dialog) {
  for (int32_t id = kQVR_GO_FirstTool; id <= kQVR_GO_LastTool; ++id) QVR_GO_removeIcon(dialog, id);
  if (!QVR_GO_item(dialog, kQVR_GO_ToolLabel)) return;
  const ASRect label = QVR_GO_bounds(dialog, kQVR_GO_ToolLabel);
  int32_t left = label.right + 4;
  for (int32_t id : QVR_headTools()) {  // a tool icon's item ID is its tool's
    QVR_GO_create(dialog, id, kADMUserType, label.top, left, label.bottom, left + 16, GO_IconInitProc);
    left += 20;
  }
}

// Head 3 of the Wild TA410 carries a single tool.
void chooseWildTA410Head(ADMDialogRef dialog, int32_t head) {
  customerPlotterStruct& p = QVR_PLT;
  const int32_t old = p.KVL_PlHeadID;
  // The head's row: the single tool's icon alone, or the pen and knife with
  // their numbers.
  auto showTools = [dialog](bool single) {
    QVR_GO_showHeadTools(dialog);
    QVR_GO_showItem(dialog, kQVR_GO_ToolIDLabel, !single);
    QVR_GO_showItem(dialog, kQVR_GO_ToolIDPopup, !single);
    QVR_GO_enableItem(dialog, kQVR_GO_ToolIDPopup, !single);
  };
  p.KVL_PlHeadID = head;
  QVR_headChosen(old);
  if (old != 3 && head == 3) {
    showTools(true);
  } else if (old == 3) {
    showTools(false);
    refitForHead(dialog, head);
  } else if (head == 1 || head == 2) {
    refitToolIDs(dialog, kTwoTools, 2);
  }
}

// A new head of a head family; false when the head is the one set.
bool chooseHead(ADMDialogRef dialog, int32_t head) {
  customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlHeadID == head) return false;
  const int32_t family = QVR_GO_family();
  if (family == kQVR_FamilyWildTA400Tools) {
    chooseWildTA410Head(dialog, head);
  } else if (family == kQVR_FamilyZundP || family == kQVR_FamilyZund) {
    const int32_t old = p.KVL_PlHeadID;
    p.KVL_PlHeadID = head;
    QVR_headChosen(old);
    refitZundIcons(dialog);
  } else {
    p.KVL_PlHeadID = head;
    if (family == kQVR_FamilyWildTA10 || family == kQVR_FamilyWildTA100) refitForHead(dialog, head);
    if ((family == kQVR_FamilyWildTA400 || family == kQVR_FamilyWildTA500) && (head == 1 || head == 2))
      refitToolIDs(dialog, kTwoTools, 2);
  }
  rebuildSetups(dialog);
  return true;
}

// Tool presets of the Aristomat. Speed and acceleration are tenths of the
// model's maximum down speed and acceleration (10: the maximum itself; the
// pen's speed is half of it).
struct Preset {
  double aftDown, aftUp;
  uint8_t chToolOffs;
  int speedTenths, accelTenths;
  double offs, offsAng;
};

double tenths(double maximum, int n) {
  if (n == 10) return maximum;
  if (n == 5) return maximum * 0.5;
  return maximum / 10 * n;
}

}  // namespace

int32_t QVR_GO_toolIDMenu(void) {
  switch (QVR_toolNumberMenuEntries()) {
    case 2: return kTwoTools;
    case 3: return kThreeTools;
    case 4: return kFourTools;
    case 8: return kEightTools;
    default: return 0;
  }
}

void QVR_GO_aristomatToolPresets(int32_t tool, int32_t toolID) {
  Preset p;
  if (tool == kQVR_ToolPen) p = {7, 7, 0, 10, 10, 0, 0};
  else if (tool == kQVR_ToolKnife && toolID == 1) p = {148, 96, 0, 10, 6, 15, 15};
  else if (tool == kQVR_ToolKnife && toolID >= 2 && toolID <= 4) p = {7, 7, 0, 10, 10, 15, 15};
  else if (tool == kQVR_ToolMilling && (toolID == 1 || toolID == 2)) p = {20, 20, 0, 4, 6, 30, 30};
  else if (tool == kQVR_ToolMilling && toolID == 3) p = {20, 20, 1, 4, 6, 30, 30};
  else if (tool == kQVR_ToolMilling && toolID == 4) p = {20, 20, 1, 4, 3, 30, 30};
  else if (tool == kQVR_ToolInkPen) p = {32, 7, 0, 5, 6, 0, 0};
  else return;
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  customerPlotterStruct& c = QVR_PLT;
  c.KVL_PlAftDownDel = p.aftDown;
  c.KVL_PlAftUpDel = p.aftUp;
  c.KVL_PlChToolOffs = p.chToolOffs;
  c.KVL_PlDownVel = tenths(d.QVR_DEF_PlDownVel.max, p.speedTenths);
  c.KVL_PlDownAcc = tenths(d.QVR_DEF_PlDownAcc.max, p.accelTenths);
  c.KVL_PlOffs = p.offs;
  c.KVL_PlOffsAng = p.offsAng;
}

ASErr GO_ToolIDMenuItemInitProc(ADMItemRef item) {
  sADMItem->SetNotifyProc(item, GO_ToolIDListNotifProc);
  sADMItem->SetTrackProc(item, GO_ToolIDListTrackProc);
  QVR_GO_addToolIDMenu(item);
  return kNoErr;
}

void QVR_GO_addToolIDMenu(ADMItemRef popup) {
  if (!popup) return;
  sADMItem->Show(popup, 1);
  if (!sADMItem->GetList(popup)) return;
  QVR_GO_fillPopup(popup, QVR_GO_toolIDMenu(), QVR_PLT.KVL_PlToolID);
}

void GO_stuf1ListNotifProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !QVR_GO_userChanged(notifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const int32_t s = GetGoPopupSelection(item);
  customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_familyIn({kQVR_FamilyAnagraph, kQVR_FamilySummaHouston, kQVR_FamilySummaD1000,
                       kQVR_FamilySummaCut, kQVR_FamilySummaCutSE, kQVR_FamilyMutoh, kQVR_FamilyIoline,
                       kQVR_FamilyMimaki, kQVR_FamilyAllen})) {
    if (p.KVL_PlResUnit != s) {
      p.KVL_PlResUnit = s;
      QVR_GO_countPanels(dialog);
    }
  } else if (QVR_GO_libertyFamily() ||
             (QVR_GO_family() >= kQVR_FamilyWildTA10 && QVR_GO_family() <= kQVR_FamilyZund)) {
    chooseHead(dialog, s);
  } else if (QVR_OUT.KVL_OUTQual != s) {
    QVR_OUT.KVL_OUTQual = s;
  }
  QVR_update_GO_DIALOG(dialog);
}

void GO_ToolIDListNotifProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !QVR_GO_userChanged(notifier)) return;
  const int32_t s = GetGoPopupSelection(item);
  customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlToolID == s) return;
  p.KVL_PlToolID = s;
  if (QVR_GO_family() == kQVR_FamilyAristomat) QVR_GO_aristomatToolPresets(p.KVL_PlTool, s);
}
