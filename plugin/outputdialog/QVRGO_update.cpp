// The output dialog's one refresh: its size from the layout rows, the
// buttons by the OK rule, and every item that exists brought into line with
// the settings; then the two setup sections' refreshes.
#include <algorithm>
#include <vector>

#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"

bool QVR_GO_showHeadTools(ADMDialogRef dialog) {
  const std::vector<int32_t> row = QVR_headTools();
  if (row.empty()) return false;
  for (int32_t id = kQVR_GO_FirstTool; id <= kQVR_GO_LastTool; ++id) {
    if (std::find(row.begin(), row.end(), id) != row.end()) QVR_GO_showIcon(dialog, id);
    else QVR_GO_hideIcon(dialog, id);
  }
  return true;
}

namespace {

struct HeadMenu {
  int32_t family;
  int32_t menu;
};
const HeadMenu kHeadMenus[] = {
    {kQVR_FamilyLiberty, kQVR_GO_LibertyHeadMenu},
    {kQVR_FamilyWildTA10, kQVR_GO_WildTA10HeadMenu},
    {kQVR_FamilyWildTA30, kQVR_GO_WildTA30HeadMenu},
    {kQVR_FamilyWildTA100, kQVR_GO_LibertyHeadMenu},
    {kQVR_FamilyWildTA400, kQVR_GO_WildTA400HeadMenu},
    {kQVR_FamilyWildTA400Tools, kQVR_GO_WildTA400ToolsHeadMenu},
    {kQVR_FamilyWildTA500, kQVR_GO_WildTA500HeadMenu},
    {kQVR_FamilyZundP, kQVR_GO_ZundPHeadMenu},
    {kQVR_FamilyZund, kQVR_GO_ZundHeadMenu},
};

void fillHeadPopup(ADMDialogRef dialog) {
  const int32_t menu = QVR_GO_headMenu();
  if (!menu) return;
  ADMItemRef popup = QVR_GO_item(dialog, kQVR_GO_FamilyPopup);
  QVR_GO_fillPopup(popup, menu, QVR_PLT.KVL_PlHeadID);
  // Entry k is head k + 1, as saved settings hold it; one the model does not
  // offer (a Zund head without tools) is greyed, by the rule that a saved or
  // given head is held to.
  ADMListRef list = popup ? sADMItem->GetList(popup) : nullptr;
  if (!list) return;
  for (ASInt32 k = 0; k < sADMList->NumberOfEntries(list); ++k)
    sADMEntry6->Enable(sADMList->GetEntry(list, k), QVR_headOffered(k + 1));
}

void showIcons(ADMDialogRef dialog, std::initializer_list<int32_t> shown, std::initializer_list<int32_t> hidden) {
  for (int32_t id : shown) QVR_GO_showIcon(dialog, id);
  for (int32_t id : hidden) QVR_GO_hideIcon(dialog, id);
}

void refreshToolRow(ADMDialogRef dialog) {
  if (!QVR_GO_itemVisible(dialog, kQVR_GO_PanelCopiesField) || !QVR_GO_item(dialog, kQVR_GO_ToolLabel)) return;
  if (!QVR_GO_showHeadTools(dialog)) showIcons(dialog, {kQVR_GO_ToolPen, kQVR_GO_ToolKnife}, {});
  // The Liberty's heads 2 to 4 show their tools without the label.
  QVR_GO_showItem(dialog, kQVR_GO_ToolLabel, !QVR_GO_libertyFamily() || QVR_PLT.KVL_PlHeadID == 1);
}

void refreshTangential(ADMDialogRef dialog) {
  if (QVR_PLT.KVL_PlTool == kQVR_ToolKnife) {
    if (!QVR_GO_itemVisible(dialog, kQVR_GO_ToolKnife)) return;
    QVR_GO_showItem(dialog, kQVR_GO_Tangential, true);
    QVR_GO_enableItem(dialog, kQVR_GO_Tangential, true);
    QVR_GO_checkItem(dialog, kQVR_GO_Tangential, *QVR_GO_checkBoxFlag(kQVR_GO_Tangential));
  } else {
    QVR_GO_showItem(dialog, kQVR_GO_Tangential, false);
  }
}

// Whether the refresh shows the tool-ID popup in the standard job mode: not
// for the Wild families with two heads, nor for Mimaki models without tool
// numbers, nor for head 3 of the Wild TA410, which carries a single tool.
bool toolIDShownInJobMode() {
  if (QVR_GO_familyIn({kQVR_FamilyWildTA10, kQVR_FamilyWildTA100})) return false;
  if (QVR_GO_family() == kQVR_FamilyWildTA400Tools && QVR_PLT.KVL_PlHeadID == 3) return false;
  if (QVR_GO_family() == kQVR_FamilyMimaki) {
    const int32_t d = g->KVL_DeviceID;
    return d >= 20355 && d <= 20360;
  }
  return true;
}

void refreshToolID(ADMDialogRef dialog) {
  ADMItemRef popup = QVR_GO_item(dialog, kQVR_GO_ToolIDPopup);
  if (!popup) return;
  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_jobMode() == kQVR_JobModeStandard) {
    if (!QVR_jobOpen(p)) return;
    if (toolIDShownInJobMode()) sADMItem->Show(popup, 1);
  } else {
    sADMItem->Show(popup, 1);
    if (!QVR_plotterSetupOpen(p)) return;
  }
  QVR_GO_fillPopup(popup, QVR_GO_toolIDMenu(), p.KVL_PlToolID);
  sADMItem->Enable(popup, 1);
}

void checkIfVisible(ADMDialogRef dialog, int32_t id, bool checked, bool enable = true) {
  if (!QVR_GO_itemVisible(dialog, id)) return;
  QVR_GO_enableItem(dialog, id, enable);
  QVR_GO_checkItem(dialog, id, checked);
}

// The feed radios from `first` to the last.
void feedRadios(ADMDialogRef dialog, int32_t first) {
  for (int32_t id = first; id <= kQVR_GO_FeedHome; ++id) checkIfVisible(dialog, id, QVR_PLT.KVL_PlFeeID == id);
}

void returnHome(ADMDialogRef dialog) {
  checkIfVisible(dialog, kQVR_GO_ReturnHome, *QVR_GO_checkBoxFlag(kQVR_GO_ReturnHome));
}

void refreshPanelRange(ADMDialogRef dialog) {
  customerOutputStruct& o = QVR_OUT;
  // All panels means all panels whether or not the range row is built (the
  // job section may be closed): the range a job writes follows the count.
  if (o.KVL_OUT_PANAL && o.KVL_OUT_MAXTOP >= 1) {
    o.KVL_OUT_FRPAN = 1;
    o.KVL_OUT_TOPAN = o.KVL_OUT_MAXTOP;
  }
  if (o.KVL_OUT_MAXTOP == 1) return;
  if (QVR_GO_itemVisible(dialog, kQVR_GO_AllPanels)) QVR_GO_checkItem(dialog, kQVR_GO_AllPanels, o.KVL_OUT_PANAL);
  if (QVR_GO_itemVisible(dialog, kQVR_GO_PanelRange)) QVR_GO_checkItem(dialog, kQVR_GO_PanelRange, !o.KVL_OUT_PANAL);
  for (int32_t id : {kQVR_GO_PanelFrom, kQVR_GO_PanelTo}) {
    if (!QVR_GO_itemVisible(dialog, id)) continue;
    QVR_GO_enableItem(dialog, id, !o.KVL_OUT_PANAL);
    if (!o.KVL_OUT_PANAL) QVR_GO_showNumber(dialog, id, id == kQVR_GO_PanelFrom ? o.KVL_OUT_FRPAN : o.KVL_OUT_TOPAN, 0);
  }
}

void refreshSession(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  QVR_GO_fillPopup(QVR_GO_item(dialog, kQVR_GO_QualityPopup), kQVR_GO_QualityMenu, QVR_OUT.KVL_OUTQual);
  for (int32_t id : {kQVR_GO_Optimise, kQVR_GO_Mirror}) checkIfVisible(dialog, id, *QVR_GO_checkBoxFlag(id));
  if (QVR_GO_itemVisible(dialog, kQVR_GO_ReadHardClip)) {
    const bool canRead = QVR_GO_hardClipOffered();
    checkIfVisible(dialog, kQVR_GO_ReadHardClip, canRead && *QVR_GO_checkBoxFlag(kQVR_GO_ReadHardClip), canRead);
  }
  switch (QVR_GO_family()) {
    case kQVR_FamilyAnagraph: feedRadios(dialog, kQVR_GO_FeedNone); break;
    case kQVR_FamilyIoline:
      if (p.KVL_PlEmul == kQVR_EmulIolineDMPL) feedRadios(dialog, kQVR_GO_FeedOneInFromAxis);
      returnHome(dialog);
      break;
    case kQVR_FamilyWildTA10: case kQVR_FamilyMimaki: returnHome(dialog); break;
    case kQVR_FamilyWildTA400: case kQVR_FamilyWildTA400Tools: case kQVR_FamilyWildTA500:
      if (p.KVL_PlFeeder) feedRadios(dialog, kQVR_GO_FeedOneInFromAxis);
      else returnHome(dialog);
      break;
    default: feedRadios(dialog, kQVR_GO_FeedOneInFromAxis); break;
  }
  checkIfVisible(dialog, kQVR_GO_Pause, *QVR_GO_checkBoxFlag(kQVR_GO_Pause));
  // The box exists while the session section is open; it comes back when
  // the feeder makes foil cutting possible again.
  if (QVR_GO_item(dialog, kQVR_GO_FoilCut)) {
    customerPlotterStruct& w = QVR_PLT;
    if (w.KVL_PlFoilCut) {
      QVR_GO_showItem(dialog, kQVR_GO_FoilCut, true);
      // Live where the language cuts the foil off.
      QVR_GO_enableItem(dialog, kQVR_GO_FoilCut, true);
      QVR_GO_checkItem(dialog, kQVR_GO_FoilCut, *QVR_GO_checkBoxFlag(kQVR_GO_FoilCut));
    } else {
      QVR_GO_showItem(dialog, kQVR_GO_FoilCut, false);
      w.KVL_PlDoFoilcut = 0;
    }
  }
}

void setDefaultItems(ADMDialogRef dialog) {
  const customerSerialStruct& s = QVR_SER;
  int32_t item = kQVR_GO_OK;
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulGencia) item = kQVR_GO_File;
  else if (s.SER_OSX_OUTPUT_METHOD != 3 && s.SER_OSX_OUTPUT_METHOD != 4)
    item = QVR_GO_okReady() ? kQVR_GO_OK : kQVR_GO_File;
  sADMDialog->SetDefaultItemID(dialog, item);
  sADMDialog->SetCancelItemID(dialog, kQVR_GO_Cancel);
}

}  // namespace

int32_t QVR_GO_headMenu(void) {
  for (const HeadMenu& h : kHeadMenus)
    if (h.family == QVR_GO_family()) return h.menu;
  return 0;
}

void QVR_update_GO_DIALOG(ADMDialogRef dialog) {
  if (!g || !dialog || !sADMDialog || !sADMItem) return;
  const customerPlotterStruct& p = QVR_PLT;
  const customerOutputStruct& o = QVR_OUT;
  // The notes under the setup sections change their heights: first.
  QVR_GO_placeNotes(dialog);
  const bool ready = QVR_GO_okReady();
  QVR_GO_enableItem(dialog, kQVR_GO_OK, ready);
  sADMDialog->Size(dialog, kQVR_GoWidth, QVR_GO_dialogHeight());
  sADMDialog->Show(dialog, 1);

  if (QVR_GO_itemVisible(dialog, kQVR_GO_CopiesField)) QVR_GO_showNumber(dialog, kQVR_GO_CopiesField, o.KVL_OUT_COP, 0);
  if (QVR_GO_itemVisible(dialog, kQVR_GO_PanelCopiesField))
    QVR_GO_showNumber(dialog, kQVR_GO_PanelCopiesField, o.KVL_OUT_PANCOP, 0);
  if (ADMItemRef line = QVR_GO_item(dialog, kQVR_GO_SessionLine)) {
    ASRect r;
    sADMItem->GetBounds(line, &r);
    const ASInt16 right = QVR_jobOpen(p) ? kQVR_GoButtonRight : kQVR_GoRowRight;
    if (r.right != right) {
      r.right = right;
      sADMItem->SetBounds(line, &r);
    }
    sADMItem->SetDrawProc(line, QVR_GO_LineDrawProc);
    sADMItem->Show(line, 1);
  }
  if (QVR_GO_jobMode() == kQVR_JobModeStandard && QVR_GO_itemVisible(dialog, kQVR_GO_RepeatsField))
    QVR_GO_showNumber(dialog, kQVR_GO_RepeatsField, o.KVL_OUT_STPS, 0);
  fillHeadPopup(dialog);
  refreshToolRow(dialog);
  refreshTangential(dialog);
  refreshToolID(dialog);

  QVR_GO_enableItem(dialog, kQVR_GO_OK, ready);
  QVR_GO_enableItem(dialog, kQVR_GO_Cancel, true);
  QVR_GO_showItem(dialog, kQVR_GO_ButtonLine, true);
  QVR_GO_enableItem(dialog, kQVR_GO_File, true);

  refreshPanelRange(dialog);
  refreshSession(dialog);
  if (QVR_GO_plotterSetupPresent()) QVR_update_Plottersetup(dialog);
  if (QVR_GO_expertSetupPresent()) QVR_update_Expertsetup(dialog);
  setDefaultItems(dialog);
  QVR_GO_redraw(dialog);
}
