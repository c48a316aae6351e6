// The tool-head section's items: the title row and the three sub-managers
// at their places below the project and tile sections, the show, hide and
// move routines of their groups, the section's place and height, and the
// palette's hooks into it.
#include <initializer_list>

#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRToolHeadHooks.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "plugin/toolhead/QVRToolheadOrigin.h"

namespace {

const int kTitleRowHeight = 30;

// This is read from the current model on each call and not kept, because the model can change
// while the palette stands; the builders, moves and updates below do nothing when it is false.
bool offered() { return QVR_PLT.QVR_G_hasToolHeadOrigin != 0; }
// The row heights are shared through g. The section writes its own two rows here and reads the
// rows of the sections above.
int32_t* layout() { return g->QVR_G_paletteLayout; }

// The height of everything above the section: the palette title row, the
// project and tile sections (their bodies while open).
int32_t heightAbove() {
  // The section's own two rows stay out of the sum, so the title builder and the resize can
  // rewrite them and still use this as the section's top.
  const int32_t* h = layout();
  const customerPlotterStruct& p = QVR_PLT;
  return h[kQVR_RowTitle] + h[kQVR_RowProjectTitle] + (p.KVL_PlProjSet ? h[kQVR_RowProjectBody] : 0) +
         h[kQVR_RowTileTitle] + (QVR_tilesOpen(p) ? h[kQVR_RowTileBody] : 0);
}

void create(ADMDialogRef palette, int32_t id, int32_t type, int top, int left, int bottom, int right,
            ASErr (*init)(ADMItemRef)) {
  QVR_createPaletteItem(palette, id, type, top, left, bottom, right, init);
}

ASErr titleInit(ADMItemRef item) {
  // The item's own ID picks its text, so one routine serves all the titles; a title's ID and its
  // entry in the string list have to stay in step.
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, sADMItem->GetID(item));
  sADMItem->Show(item, 1);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

// Creates one sub-manager's items with its top at t, in their order.
void addSubManager(ADMDialogRef palette, const QVR_THSubManager& s, int t) {
  create(palette, s.title, kADMTextStaticType, t, 4, t + 14, 100, s.titleInit);
  // Fields are 20 high and follow each other without a gap (t + 18 to t + 38 to t + 58). The 16
  // high buttons and labels start 2 lower, which centres them on their field.
  create(palette, s.zero1, kADMUserType, t + 20, 4, t + 36, 20, QVR_PLT_IconInitProc);
  create(palette, s.field1, kADMTextEditType, t + 18, kQVR_PLT_LengthLeft, t + 38, kQVR_PLT_LengthRight, s.field1Init);
  create(palette, s.label1, kADMTextStaticType, t + 20, kQVR_PLT_UnitLeft, t + 36, kQVR_PLT_UnitRight, PLT_unitTitlItemInitProc);
  create(palette, s.zero2, kADMUserType, t + 40, 4, t + 56, 20, QVR_PLT_IconInitProc);
  create(palette, s.field2, kADMTextEditType, t + 38, kQVR_PLT_LengthLeft, t + 58, kQVR_PLT_LengthRight, s.field2Init);
  create(palette, s.label2, kADMTextStaticType, t + 40, kQVR_PLT_UnitLeft, t + 56, kQVR_PLT_UnitRight, PLT_unitTitlItemInitProc);
  create(palette, s.activator, kADMUserType, t + 40, 93, t + 56, 109, QVR_PLT_IconInitProc);
  // The pad is numbered by rows, so an arrow's ID gives its direction. Row 1, column 2 is
  // firstArrow + 5, direction 6, at top t + 22 and left 161. Cells are 16 wide at a pitch of 18,
  // and the pad spans 125 to 177.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const int top = t + 4 + 18 * row, left = 125 + 18 * column;
      create(palette, s.firstArrow + 3 * row + column, kADMUserType, top, left, top + 16, left + 16,
             QVR_PLT_IconInitProc);
    }
  // Pad-clear ends 6 before the pad and send starts 6 after it. The activator lies below
  // pad-clear, from t + 40, so the two do not overlap.
  create(palette, s.padClear, kADMUserType, t + 16, 103, t + 32, 119, QVR_PLT_IconInitProc);
  create(palette, s.send, kADMUserType, t + 16, 183, t + 32, 199, QVR_PLT_IconInitProc);
  // The steps are the lowest items, ending at t + 82; the builder and the resize measure a
  // sub-manager by the bottom of its last step.
  for (int k = 0; k < 4; ++k)
    create(palette, s.firstStep + k, kADMUserType, t + 66, 107 + 22 * k, t + 82, 123 + 22 * k,
           QVR_PLT_IconInitProc);
  // The flag has to be set before the update runs, since a closed section would have its items
  // hidden. That update goes over all three sub-managers, also while the later ones are still to
  // be created, and works on the dialog kept in g.
  QVR_toolHeadOriginOpen(QVR_PLT) = 1;
  QVR_showToolHeadOriginManager(g->QVR_G_paletteDialog);
}

// The pad group: nine arrows, pad-clear and send buttons, four steps.
void forPadGroup(const QVR_THSubManager& s, void (*each)(ADMDialogRef, int32_t), ADMDialogRef dialog) {
  for (int k = 0; k < 9; ++k) each(dialog, s.firstArrow + k);
  each(dialog, s.padClear);
  each(dialog, s.send);
  for (int k = 0; k < 4; ++k) each(dialog, s.firstStep + k);
}

void moveIcons(ADMDialogRef dialog, std::initializer_list<int32_t> ids, uint8_t down, ASRect a, ASRect b) {
  for (int32_t id : ids) QVR_moveIconDItem(dialog, id, down, a, b);
}

void movePadGroup(ADMDialogRef dialog, const QVR_THSubManager& s, uint8_t down, ASRect a, ASRect b) {
  // This has to cover the same items as forPadGroup; an arrow or step left out would stay behind
  // when the section moves.
  for (int k = 0; k < 9; ++k) QVR_moveIconDItem(dialog, s.firstArrow + k, down, a, b);
  moveIcons(dialog, {s.padClear, s.send}, down, a, b);
  for (int k = 0; k < 4; ++k) QVR_moveIconDItem(dialog, s.firstStep + k, down, a, b);
}

// This and moveBoth are handed to QVR_positionSection as callbacks, so their signatures must fit
// it. Both take the title row and the body together.
void hideBoth(ADMDialogRef palette) {
  QVR_hideToolHeadOriginManagerTitle(palette);
  QVR_hideToolHeadOriginManager(palette);
}

void moveBoth(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveToolHeadOriginManagerTitle(palette, down, a, b);
  QVR_moveToolHeadOriginManager(palette, down, a, b);
}

void showTitleRow(ADMDialogRef palette) {
  QVR_showDrawDItem(palette, kQVR_TH_Line);
  QVR_showIconDItem(palette, kQVR_TH_Triangle);
  QVR_showDItem(palette, kQVR_TH_Title);
}

}  // namespace

// ---- Title texts ----

ASErr PLT_ToolHeadOriginsetupTitlItemInitProc(ADMItemRef item) { return titleInit(item); }
ASErr PLT_ToolHead_ParkingSubManagerTitlItemInitProc(ADMItemRef item) { return titleInit(item); }
ASErr PLT_ToolHead_PositionSubManagerTitlItemInitProc(ADMItemRef item) { return titleInit(item); }

// ---- Builders ----

void QVR_addToolHeadOriginManagerTitle(ADMDialogRef palette) {
  if (!offered()) return;
  const int32_t s = heightAbove(), y = s + 4;
  // Top and bottom are equal, so the frame is a plain line. Its top is also what the section is
  // positioned by.
  create(palette, kQVR_TH_Line, kADMFrameType, y, 2, y, 204, PLT_LineItemInitProc);
  create(palette, kQVR_TH_Triangle, kADMUserType, y + 8, 4, y + 24, 18, QVR_PLT_IconInitProc);
  create(palette, kQVR_TH_Title, kADMTextStaticType, y + 8, 19, y + 24, 140, PLT_ToolHeadOriginsetupTitlItemInitProc);
  // With y = s + 4 this comes to 30 whatever lies above: 4 + 24 + 2. The body's builder reads it,
  // so the title row has to be added first.
  layout()[kQVR_RowToolHeadTitle] = y + 24 + 2 - s;
  // This state belongs to no sub-manager and is not the idle one, so the update shows no pad until
  // the state changes.
  g->QVR_G_toolHeadAction = kQVR_HeadManagerAdded;
}

void QVR_addToolHeadOriginManager(ADMDialogRef palette) {
  if (!offered()) return;
  // With 200 above and a title row of 30, the offset starts at 232 and its steps end at 314.
  // Parking then starts at 318 and ends at 400, and position runs from 400 to 482.
  int32_t t = heightAbove() + layout()[kQVR_RowToolHeadTitle] + 2;
  addSubManager(palette, kQVR_THSubs[kQVR_THOffset], t);
  // The parking sub-manager 4 below the offset's step buttons, the position
  // one directly below the parking's.
  const int32_t offsetSteps = QVR_itemBottom(palette, kQVR_THSubs[kQVR_THOffset].firstStep + 3);
  // A negative bottom means there is no measure to use, and t keeps its last value.
  if (offsetSteps >= 0) t = offsetSteps;
  t += 4;
  addSubManager(palette, kQVR_THSubs[kQVR_THParking], t);
  const int32_t parkingSteps = QVR_itemBottom(palette, kQVR_THSubs[kQVR_THParking].firstStep + 3);
  if (parkingSteps >= 0) t = parkingSteps;
  addSubManager(palette, kQVR_THSubs[kQVR_THPosition], t);
  QVR_redrawPalette(palette);
  ADMDialogRef kept = g->QVR_G_paletteDialog;
  // The order matters: a move leaves items hidden and changes their bottoms, so the height is
  // measured after it and the update shows the items last.
  QVR_positionToolHeadOriginManager(kept);
  QVR_resizeToolHeadOriginManager(kept);
  if (offered()) QVR_updateToolHeadOriginManager(kept);
  QVR_redrawPalette(kept);
}

// ---- Groups ----

void QVR_showJoystickSubManager(ADMDialogRef dialog, const QVR_THSubManager& s) {
  for (int k = 0; k < 9; ++k) QVR_showIconDItem(dialog, s.firstArrow + k);
  // The offset's pad has no use for its pad-clear button.
  if (s.active == kQVR_HeadOffsetActive) QVR_hideIconDItem(dialog, s.padClear);
  else QVR_showIconDItem(dialog, s.padClear);
  QVR_showIconDItem(dialog, s.send);
  for (int k = 0; k < 4; ++k) QVR_showIconDItem(dialog, s.firstStep + k);
  QVR_redrawPalette(dialog);
}

void QVR_hideJoystickSubManager(ADMDialogRef dialog, const QVR_THSubManager& s) {
  forPadGroup(s, QVR_hideIconDItem, dialog);
  QVR_redrawPalette(dialog);
}

// The active sub-manager's activator is hidden, the two others shown.
void QVR_showModifierSubManager(ADMDialogRef dialog, const QVR_THSubManager& s) {
  QVR_showJoystickSubManager(dialog, s);
  for (const QVR_THSubManager& other : kQVR_THSubs) {
    // The comparison is by address, so s must be an element of kQVR_THSubs; a copy would match
    // none and leave all three activators shown. When idle, every sub-manager comes through here
    // and the last one decides the activators.
    if (&other == &s) QVR_hideIconDItem(dialog, other.activator);
    else QVR_showIconDItem(dialog, other.activator);
  }
  QVR_redrawPalette(dialog);
}

void QVR_hideModifierSubManager(ADMDialogRef dialog, const QVR_THSubManager& s) {
  // The activators are left alone on purpose of order: hiding the pad of one sub-manager must not
  // undo what the active one's call did to them.
  QVR_hideJoystickSubManager(dialog, s);
}

void QVR_hideToolHeadSubManager(ADMDialogRef dialog, const QVR_THSubManager& s) {
  QVR_hideDItem(dialog, s.title);
  QVR_hideIconDItem(dialog, s.zero1);
  QVR_hideDItem(dialog, s.field1);
  QVR_hideDItem(dialog, s.label1);
  QVR_hideIconDItem(dialog, s.zero2);
  QVR_hideDItem(dialog, s.field2);
  QVR_hideDItem(dialog, s.label2);
  // The activator needs its own call, because hiding the modifier row below takes away only the
  // pad group.
  QVR_hideIconDItem(dialog, s.activator);
  QVR_hideModifierSubManager(dialog, s);
}

void QVR_moveToolHeadSubManager(ADMDialogRef dialog, const QVR_THSubManager& s, uint8_t down, ASRect a, ASRect b) {
  QVR_moveDItem(dialog, s.title, down, a, b);
  moveIcons(dialog, {s.activator, s.zero1}, down, a, b);
  QVR_moveDItem(dialog, s.field1, down, a, b);
  QVR_moveDItem(dialog, s.label1, down, a, b);
  QVR_moveIconDItem(dialog, s.zero2, down, a, b);
  QVR_moveDItem(dialog, s.field2, down, a, b);
  QVR_moveDItem(dialog, s.label2, down, a, b);
  movePadGroup(dialog, s, down, a, b);
}

// ---- The section ----

void QVR_hideToolHeadOriginManager(ADMDialogRef dialog) {
  // The items are hidden in the dialog kept in g, while the argument is only redrawn. There is no
  // check for the model here, since the refresh calls this just when the model no longer offers
  // the section.
  ADMDialogRef palette = g->QVR_G_paletteDialog;
  for (const QVR_THSubManager& s : kQVR_THSubs) QVR_hideToolHeadSubManager(palette, s);
  QVR_redrawPalette(dialog);
}

void QVR_hideToolHeadOriginManagerTitle(ADMDialogRef dialog) {
  QVR_hideDrawDItem(dialog, kQVR_TH_Line);
  QVR_hideIconDItem(dialog, kQVR_TH_Triangle);
  QVR_hideDItem(dialog, kQVR_TH_Title);
  QVR_redrawPalette(dialog);
}

void QVR_showToolHeadOriginManager(ADMDialogRef dialog) {
  // The open flag still decides: for a closed section the update hides the sub-managers.
  if (offered()) QVR_updateToolHeadOriginManager(g->QVR_G_paletteDialog);
  QVR_redrawPalette(dialog);
}

void QVR_moveToolHeadOriginManagerTitle(ADMDialogRef dialog, uint8_t down, ASRect a, ASRect b) {
  if (!offered()) return;
  QVR_moveDrawDItem(dialog, kQVR_TH_Line, down, a, b);
  QVR_moveIconDItem(dialog, kQVR_TH_Triangle, down, a, b);
  QVR_moveDItem(dialog, kQVR_TH_Title, down, a, b);
  QVR_redrawPalette(dialog);
}

void QVR_moveToolHeadOriginManager(ADMDialogRef dialog, uint8_t down, ASRect a, ASRect b) {
  if (!offered()) return;
  for (const QVR_THSubManager& s : kQVR_THSubs) QVR_moveToolHeadSubManager(dialog, s, down, a, b);
  QVR_redrawPalette(dialog);
}

void QVR_positionToolHeadOriginManager(ADMDialogRef palette) {
  if (!offered()) return;
  // The 4 is the same gap the title builder leaves above the line; if the two differed, a section
  // just built would count as out of place.
  QVR_positionSection(palette, kQVR_TH_Line, heightAbove() + 4, hideBoth, moveBoth);
}

void QVR_resizeToolHeadOriginManager(ADMDialogRef palette) {
  // The notifiers are off while items are measured, and the value returned here has to reach the
  // restore at the end, so no path may return in between.
  const ASBoolean active = QVR_watchedNotifiersOff();
  int32_t* h = layout();
  // A closed section keeps a body height of 0.
  h[kQVR_RowToolHeadBody] = 0;
  if (QVR_toolHeadOriginOpen(QVR_PLT) == 1) {
    // The lowest item comes first and the first one found decides, so a section built only in part
    // is still measured.
    for (int32_t id : {kQVR_TH_PositionLastStep, kQVR_TH_ParkingLastStep, kQVR_TH_OffsetLastStep, kQVR_TH_Title}) {
      const int32_t bottom = QVR_itemBottom(palette, id);
      if (bottom < 0) continue;
      // With 200 above, a title row of 30 and the last step ending at 482, the body is 482 + 2 -
      // 30 - 200 = 254. With only the title, ending at 228, it is 0.
      h[kQVR_RowToolHeadBody] = bottom + 2 - h[kQVR_RowToolHeadTitle] - heightAbove();
      break;
    }
  }
  QVR_restoreWatchedNotifiers(active);
}

void QVR_refreshToolHeadOriginManager(ADMDialogRef palette) {
  // The title item stands for the whole section, as title and body are built together below.
  const bool built = QVR_paletteItem(palette, kQVR_TH_Title) != nullptr;
  if (!offered()) {
    // A model without the section after one with it.
    if (built) hideBoth(palette);
    return;
  }
  if (!built) {
    QVR_addToolHeadOriginManagerTitle(palette);
    QVR_addToolHeadOriginManager(palette);
    return;
  }
  // The sections above may have grown or shrunk, and a move leaves the
  // moved items hidden: the section is put in place and shown again.
  QVR_positionToolHeadOriginManager(palette);
  QVR_resizeToolHeadOriginManager(palette);
  // The update handles only the sub-managers, so the title row hidden by a move has to be shown
  // here.
  showTitleRow(palette);
  // The activators too: the update hides the active sub-manager's own, and
  // leaves them as they are where no pad shows (the state of a section just
  // added), where they are the way to choose a sub-manager.
  if (QVR_toolHeadOriginOpen(QVR_PLT))
    for (const QVR_THSubManager& s : kQVR_THSubs) QVR_showIconDItem(palette, s.activator);
  // This runs last so that it can hide again the activators just shown, when the section is closed
  // or a sub-manager is active.
  QVR_updateToolHeadOriginManager(palette);
}

void QVR_wireToolHeadOriginManager(void) {
  // The palette calls the section through these pointers, so a changed signature here has to be
  // changed in the hooks too. Position and resize have no hook of their own and run through add
  // and refresh.
  gQVR_ToolHeadHooks.addTitle = QVR_addToolHeadOriginManagerTitle;
  gQVR_ToolHeadHooks.add = QVR_addToolHeadOriginManager;
  gQVR_ToolHeadHooks.hide = QVR_hideToolHeadOriginManager;
  gQVR_ToolHeadHooks.moveTitle = QVR_moveToolHeadOriginManagerTitle;
  gQVR_ToolHeadHooks.move = QVR_moveToolHeadOriginManager;
  gQVR_ToolHeadHooks.drawIcon = QVR_PLT_THOrigin_DrawIcon;
  gQVR_ToolHeadHooks.trackIcon = QVR_PLT_THOrigin_TrackIcon;
  gQVR_ToolHeadHooks.refresh = QVR_refreshToolHeadOriginManager;
}
