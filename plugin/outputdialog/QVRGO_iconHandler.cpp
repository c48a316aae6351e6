// The output dialog's icons: the four disclosure triangles, the tool icons,
// the copies, copies-per-panel, step and panel-flow icons and the two
// tool-numbering icons. One draw and one track procedure dispatch on the
// item ID; the pictures are icon resources chosen by state.
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/palette/QVRPalette_iconHandler.h"

namespace {

// The name points at a string literal, so an Icon owns nothing and can be copied or returned by
// value freely.
struct Icon {
  const char* name;
  int32_t id;
};

// One icon by state: the picture when the state is set, and when it is not.
struct IconPair {
  // For a triangle, set means its section is open; for a tool or numbering icon, that it is the
  // one chosen.
  Icon set, unset;
  const Icon& of(bool state) const { return state ? set : unset; }
};

// The order is fixed by the indices in chooseIcon: 0 job, 1 session, 2 plotter setup, 3 expert
// setup. All four share the two resource numbers and differ only in name.
const IconPair kTriangles[] = {
    {{"OPENVIEW1", 20034}, {"REDUCEVIEW1", 20035}},
    {{"OPENVIEW2", 20034}, {"REDUCEVIEW2", 20035}},
    {{"OPENVIEW3", 20034}, {"REDUCEVIEW3", 20035}},
    {{"OPENEXPERT", 20034}, {"CLOSEDEXPERT", 20035}},
};
const IconPair kPen = {{"si_PEN_OK_ICON", 20001}, {"si_PEN_ICON", 20004}};
const IconPair kCutter = {{"si_CUTTER_OK_ICON", 20000}, {"si_CUTTER_ICON", 20003}};
const IconPair kMilling = {{"si_MILLING_OK_ICON", 20008}, {"si_MILLING_ICON", 20009}};
const IconPair kRoll = {{"si_ROLL_OK_ICON", 20010}, {"si_ROLL_ICON", 20011}};
const IconPair kDip = {{"si_DiP_OK_ICON", 20012}, {"si_DiP_ICON", 20013}};
const IconPair kInkPen = {{"si_INKPEN_OK_ICON", 20006}, {"si_INKPEN_ICON", 20007}};
const IconPair kGrow = {{"TOOL GROW SELECTED", 20039}, {"TOOL GROW", 20037}};
const IconPair kReverse = {{"TOOL REVERSE SELECTED", 20038}, {"TOOL REVERSE", 20036}};
const Icon kSteps = {"STEPS", 20033};

// Copies, copies-per-panel and panel-flow pictures by the job's plotter axis
// and rotation: the thousands of the resource ID follow the orientation.
struct AxisIcons {
  // The resource number is this base plus an offset that axisIcon adds per picture: 6 for copies,
  // 10 for panel flow, 22 for panel copies.
  int32_t base;
  const char* copies;
  const char* panelCopies;
  const char* flow;
};
// The first index is QVR_jobAxisRow(), which has to stay within these four rows; the second is 1
// when KVL_OUTPORTR is set, otherwise 0.
const AxisIcons kAxisIcons[][2] = {
    // not rotated, rotated
    {{16000, "si_XP_COPY_90", "si_XP_COPY_PAN_90", "si_XP_PAN_FLOW_90"},
     {19000, "si_XP_COPY_0", "si_XP_COPY_PAN_0", "si_XP_PAN_FLOW_0"}},
    {{18000, "si_FY_COPY_0", "si_FY_COPY_PAN_90", "si_FY_PAN_FLOW_90"},
     {17000, "si_FY_COPY_0", "si_FY_COPY_PAN_0", "si_FY_PAN_FLOW_0"}},
    {{29000, "si_FY_COPY_0", "si_FY_COPY_PAN_0", "si_FY_PAN_FLOW_0"},
     {26000, "si_FY_COPY_0", "si_FY_COPY_PAN_90", "si_FY_PAN_FLOW_90"}},
    {{27000, "si_XP_COPY_0", "si_XP_COPY_PAN_0", "si_XP_PAN_FLOW_0"},
     {28000, "si_XP_COPY_90", "si_XP_COPY_PAN_90", "si_XP_PAN_FLOW_90"}},
};

// The tool row belongs to the job section in the standard job mode and to the plotter setup in the
// other modes, so the open flag to test changes with the mode.
bool toolRowShown() {
  return QVR_GO_jobMode() == kQVR_JobModeStandard ? QVR_jobOpen(QVR_PLT) != 0 : QVR_plotterSetupOpen(QVR_PLT) != 0;
}

// Head numbers only mean something within one family, so the family is tested first: head 5 gives
// the knife the dip picture on kQVR_FamilyZundP, while kQVR_FamilyZund needs head 10 for it. An
// empty list gives false.
bool zund(QVRFamilyID family, std::initializer_list<int32_t> heads) {
  if (QVR_GO_family() != family) return false;
  for (int32_t h : heads)
    if (QVR_PLT.KVL_PlHeadID == h) return true;
  return false;
}

// The picture follows the family and head, not the tool ID alone. On kQVR_FamilyZund with head 2,
// the knife, milling and ink pen items all show the cutter. The result refers to one of the
// constants above, so it stays valid after the return.
const IconPair& toolIcons(int32_t id) {
  const int32_t family = QVR_GO_family();
  switch (id) {
    case kQVR_GO_ToolPen: return family == kQVR_FamilyGencia ? kRoll : kPen;
    case kQVR_GO_ToolKnife: return zund(kQVR_FamilyZundP, {5}) || zund(kQVR_FamilyZund, {10}) ? kDip : kCutter;
    case kQVR_GO_ToolMilling: return zund(kQVR_FamilyZund, {2}) ? kCutter : kMilling;
    // chooseIcon passes only the four tool IDs, so this branch is the ink pen's.
    default:
      if (family == kQVR_FamilyWildTA10 || family == kQVR_FamilyWildTA100) return kRoll;
      return zund(kQVR_FamilyZundP, {8}) || zund(kQVR_FamilyZund, {2, 13}) ? kCutter : kInkPen;
  }
}

// Takes the name and the number from the same table cell so that they agree. In row 0, not
// rotated, the copies icon is si_XP_COPY_90 with 16000 + 6 = 16006. An ID that is neither of the
// two copies icons gets the flow picture.
Icon axisIcon(int32_t id) {
  const AxisIcons& a = kAxisIcons[QVR_jobAxisRow()][QVR_OUT.KVL_OUTPORTR ? 1 : 0];
  if (id == kQVR_GO_CopiesIcon) return {a.copies, a.base + 6};
  if (id == kQVR_GO_PanelCopiesIcon) return {a.panelCopies, a.base + 22};
  return {a.flow, a.base + 10};
}

// kErase blanks an icon whose row is closed; kNothing leaves the item as it is, for an ID that is
// not an icon of this dialog.
enum Outcome { kDraw, kErase, kNothing };

// The picture may be filled in even when the outcome is kErase, so the caller must use it only on
// kDraw.
Outcome chooseIcon(int32_t id, Icon* icon) {
  const customerPlotterStruct& p = QVR_PLT;
  switch (id) {
    case kQVR_GO_JobTriangle: *icon = kTriangles[0].of(QVR_jobOpen(p)); return kDraw;
    case kQVR_GO_SessionTriangle: *icon = kTriangles[1].of(QVR_sessionOpen(p)); return kDraw;
    case kQVR_GO_PlotterSetupTriangle: *icon = kTriangles[2].of(QVR_plotterSetupOpen(p)); return kDraw;
    case kQVR_GO_ExpertTriangle: *icon = kTriangles[3].of(QVR_expertSetupOpen(p)); return kDraw;
    case kQVR_GO_RepeatsIcon: *icon = kSteps; return toolRowShown() ? kDraw : kErase;
    case kQVR_GO_ToolNumberingGrow:
      *icon = kGrow.of(p.KVL_PlToolNumbering == kQVR_ToolNumberingGrow);
      return QVR_jobOpen(p) ? kDraw : kErase;
    case kQVR_GO_ToolNumberingReverse:
      *icon = kReverse.of(p.KVL_PlToolNumbering == kQVR_ToolNumberingReverse);
      return QVR_jobOpen(p) ? kDraw : kErase;
    case kQVR_GO_ToolPen: case kQVR_GO_ToolKnife: case kQVR_GO_ToolMilling: case kQVR_GO_ToolInkPen:
      *icon = toolIcons(id).of(p.KVL_PlTool == id);
      return toolRowShown() ? kDraw : kErase;
    case kQVR_GO_CopiesIcon: case kQVR_GO_PanelCopiesIcon: *icon = axisIcon(id); return QVR_jobOpen(p) ? kDraw : kErase;
    case kQVR_GO_PanelFlowIcon:
      *icon = axisIcon(id);
      // With KVL_OUT_MAXTOP at exactly 1.0 there is only one panel and no range to reset, so the
      // icon is blanked although the job section is open.
      return QVR_jobOpen(p) && QVR_OUT.KVL_OUT_MAXTOP != 1.0 ? kDraw : kErase;
    default: return kNothing;
  }
}

// A true result means the alert has been raised and the caller must leave its value unchanged. The
// alert is named through g first, since QVR_ErrorAlert is handed only the plug-in reference.
bool refusedInRedLine(ADMItemRef item) {
  if (!QVR_OUT.KVL_OUT_REDLINE) return false;
  g->QVR_G_alertID = kQVR_RedLineAlert;
  QVR_ErrorAlert(sADMItem->GetPluginRef(item));
  return true;
}

// Everything after the job section is taken down from the last section upwards, then built again
// from the session title downwards, so the later rows are laid out after the job has changed size.
// The session and plotter setup flags are not touched, so those sections come back in the state
// they had.
void toggleJob(ADMDialogRef dialog) {
  customerPlotterStruct& p = QVR_PLT;
  QVR_GO_removeExpertRows(dialog);
  // Removing the plotter setup takes the tools it holds in the advanced job modes.
  QVR_GO_removePlotterRows(dialog);
  if (QVR_sessionOpen(p)) QVR_GO_removeSessionItem(dialog);
  QVR_GO_removeSessionTitle(dialog);
  if (QVR_jobOpen(p)) {
    QVR_GO_RemoveJobtools(dialog);
    QVR_GO_removeJobItem(dialog);
    // The flag is cleared only after the items are gone, and set before they are added when
    // opening, so code that reads it meanwhile still sees the section as open.
    QVR_jobOpen(p) = 0;
  } else {
    QVR_jobOpen(p) = 1;
    QVR_GO_addJobItem(dialog);
    QVR_GO_showJobSetupItem(dialog);
  }
  QVR_GO_addSessionTitle(dialog);
  if (QVR_sessionOpen(p)) QVR_GO_addSessionItem(dialog);
  QVR_GO_addPlotterRows(dialog);
  QVR_GO_addExpertRows(dialog);
}

void toggleSession(ADMDialogRef dialog) {
  customerPlotterStruct& p = QVR_PLT;
  QVR_GO_removeExpertRows(dialog);
  QVR_GO_removePlotterRows(dialog);
  if (QVR_sessionOpen(p)) {
    QVR_GO_removeSessionItem(dialog);
    QVR_sessionOpen(p) = 0;
  } else {
    // Set before the items are created: GO_BeforePanTitlItemInitProc reads this flag to decide
    // whether its label is shown.
    QVR_sessionOpen(p) = 1;
    QVR_GO_addSessionItem(dialog);
  }
  QVR_GO_addPlotterRows(dialog);
  QVR_GO_addExpertRows(dialog);
}

void togglePlotterSetup(ADMDialogRef dialog) {
  customerPlotterStruct& p = QVR_PLT;
  QVR_GO_removeExpertRows(dialog);
  // When the plotter setup is not present its flag stays as it is, and only the expert rows are
  // rebuilt.
  if (QVR_GO_plotterSetupPresent()) {
    GO_hidePlotterSetup(dialog);
    if (QVR_plotterSetupOpen(p)) {
      GO_removePlotterSetup(dialog);
      QVR_plotterSetupOpen(p) = 0;
    } else {
      QVR_plotterSetupOpen(p) = 1;
      GO_addPlotterSetup(dialog);
      GO_showPlotterSetup(dialog);
    }
  }
  QVR_GO_addExpertRows(dialog);
}

// No other section is moved here: the expert rows are the last ones the other toggles add.
void toggleExpertSetup(ADMDialogRef dialog) {
  customerPlotterStruct& p = QVR_PLT;
  if (QVR_expertSetupOpen(p)) {
    GO_hideExpertSetup(dialog);
    GO_removeExpertSetup(dialog);
    QVR_expertSetupOpen(p) = 0;
  } else {
    QVR_expertSetupOpen(p) = 1;
    GO_addExpertSetup(dialog);
    GO_showExpertSetup(dialog);
  }
}

// A new tool of the Aristomat in its own language changes which rows its
// expert section holds: the offset angle comes and goes with the knife.
void relayAristomatExpert(ADMDialogRef dialog, int32_t tool) {
  if (tool == kQVR_ToolKnife)
    GO_addOffsetAngle(dialog);
  else
    GO_removeOffsetAngle(dialog);
  // The wait rows are moved after the offset angle has come or gone, and the feeder after the
  // emulation rows are rebuilt. The section is fitted last, when its rows are final.
  GO_moveWaitSetup(dialog);
  GO_removeEmulation(dialog);
  GO_addEmulation(dialog);
  QVR_GO_feederBelowEmulation(dialog);
  QVR_GO_fitExpertSection(dialog);
}

// Tool numbers are also the item IDs of their icons, so the clicked ID is stored directly.
// Clicking the tool already chosen returns false, which keeps its settings and skips the refresh.
bool chooseTool(ADMDialogRef dialog, int32_t tool) {
  customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlTool == tool) return false;
  p.KVL_PlTool = tool;
  const int32_t family = QVR_GO_family();
  if (family == kQVR_FamilyAristomat) {
    // Uses the tool number already set. Knife with number 1 loads delays of 148 and 96 and offsets
    // of 15; a pair without a preset, such as knife with number 5, leaves the setup unchanged.
    QVR_GO_aristomatToolPresets(tool, p.KVL_PlToolID);
    if (p.KVL_PlEmul == kQVR_EmulAristomatDIN) relayAristomatExpert(dialog, tool);
  } else if ((family == kQVR_FamilyZundP || family == kQVR_FamilyZund) && QVR_expertSetupOpen(p)) {
    // The Zund expert rows follow the tool: the section is built anew.
    GO_hideExpertSetup(dialog);
    GO_removeExpertSetup(dialog);
    GO_addExpertSetup(dialog);
    GO_showExpertSetup(dialog);
  }
  return true;
}

}  // namespace

// One set of procedures serves every icon, because the item ID alone tells them apart.
ASErr GO_IconInitProc(ADMItemRef item) {
  sADMItem->SetDrawProc(item, QVR_GO_IconDrawProc);
  sADMItem->SetTrackProc(item, QVR_GO_IconTrackProc);
  sADMItem->SetNotifyProc(item, QVR_GO_IconNotifyProc);
  sADMItem->SetDestroyProc(item, QVR_GO_IconDestroyProc);
  return kNoErr;
}

void QVR_GO_IconDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  if (!g || !sADMDrawer) return;
  Icon icon = {};
  switch (chooseIcon(sADMItem->GetID(item), &icon)) {
    case kDraw:
      // If the resource can't be drawn the area is blanked, so no earlier picture is left showing
      // a wrong state.
      if (!QVR_drawPaletteIcon(item, drawer, icon.name, icon.id)) QVR_blankIcon(drawer);
      break;
    case kErase:
      QVR_blankIcon(drawer);
      break;
    case kNothing:
      break;
  }
  sADMDialog->Update(sADMItem->GetDialog(item));
}

ASBoolean QVR_GO_IconTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker), 1;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const int32_t id = sADMItem->GetID(item);
  customerOutputStruct& o = QVR_OUT;
  bool refresh = false;
  // Only the press acts; other tracker actions go straight to the default tracking below, so one
  // click can't toggle a section twice.
  if (sADMTracker->GetAction(tracker) == kADMMouseDownAction) {
    switch (id) {
      case kQVR_GO_JobTriangle: toggleJob(dialog); refresh = true; break;
      case kQVR_GO_SessionTriangle: toggleSession(dialog); refresh = true; break;
      case kQVR_GO_PlotterSetupTriangle: togglePlotterSetup(dialog); refresh = true; break;
      case kQVR_GO_ExpertTriangle: toggleExpertSetup(dialog); refresh = true; break;
      // Switches between one copy and the user's own count: with QVR_G_userCopies at 12, clicks
      // give 12, 1, 12. Any count other than 1 goes back to 1 first.
      case kQVR_GO_CopiesIcon:
        if (refusedInRedLine(item)) break;
        // An empty selection has no copy grid: one copy stays the least.
        o.KVL_OUT_COP = o.KVL_OUT_COP == 1.0 ? (o.QVR_G_userCopies >= 1.0 ? o.QVR_G_userCopies : 1.0) : 1.0;
        // QVR_GO_installNumberField activates the field whose ID is held here. The mark lasts only
        // until the end of this call.
        o.QVR_G_goEditItem = kQVR_GO_CopiesField;
        refresh = true;
        break;
      case kQVR_GO_PanelCopiesIcon:
        if (refusedInRedLine(item)) break;
        o.KVL_OUT_PANCOP = 1.0;
        o.QVR_G_goEditItem = kQVR_GO_PanelCopiesField;
        refresh = true;
        break;
      case kQVR_GO_RepeatsIcon:
        if (refusedInRedLine(item)) break;
        o.KVL_OUT_STPS = 1.0;
        o.QVR_G_goEditItem = kQVR_GO_RepeatsField;
        refresh = true;
        break;
      // Selects the whole range again: with 7 panels, from 1 to 7.
      case kQVR_GO_PanelFlowIcon:
        o.KVL_OUT_FRPAN = 1.0;
        o.KVL_OUT_TOPAN = o.KVL_OUT_MAXTOP;
        refresh = true;
        break;
      case kQVR_GO_ToolPen: case kQVR_GO_ToolKnife: case kQVR_GO_ToolMilling: case kQVR_GO_ToolInkPen:
        refresh = chooseTool(dialog, id);
        break;
      default:
        break;
    }
  }
  // One refresh follows the whole switch, so a refused or ineffective click doesn't redraw the
  // dialog.
  if (refresh) QVR_update_GO_DIALOG(dialog);
  sADMItem->DefaultTrack(item, tracker);
  // Cleared after the refresh, so that fields installed later are not activated by an old click.
  QVR_OUT.QVR_G_goEditItem = 0;
  return 1;
}

void QVR_GO_IconNotifyProc(ADMItemRef item, ADMNotifierRef notifier) { sADMItem->DefaultNotify(item, notifier); }

// Nothing to free: the icon items keep no data of their own, as each draw chooses the picture from
// the current settings.
void QVR_GO_IconDestroyProc(ADMItemRef) {}
