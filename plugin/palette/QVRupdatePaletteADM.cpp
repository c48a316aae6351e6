// The palette's refresh and height, the menu-item text, and the item family
// that every section (and the output dialog) uses on single items.
#include "plugin/palette/QVRupdatePaletteADM.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRProjectDItem.h"
#include "plugin/palette/QVRRegistrationDItem.h"
#include "plugin/palette/QVRTileDItem.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRToolHeadHooks.h"

namespace {

// Keeps the palette in step with the job's settings and supplies the item operations its sections
// are built from. A refresh runs from top to bottom: port state and menu text, then tile
// computation and note, then the sections in order, and last the dialog's height. Sections hand
// over lists of items with a kind, and the list functions send each entry to the update, hide or
// move routine for that kind. Moving hides an item, so an update has to follow to show it again.
// The settings and the palette reference come from the shared globals, and items are looked up by
// id at each use.
const size_t kQVR_MenuTextSize = 65;

SPPluginRef paletteOwner() {
  return g && g->QVR_G_paletteDialog && sADMDialog ? sADMDialog->GetPluginRef(g->QVR_G_paletteDialog) : nullptr;
}

// Ready means that the chosen connection has a port: a nonzero USB port, or a serial device name
// that is not empty. With other output methods the flag is cleared, even if a port was chosen
// earlier.
void setPortReady() {
  customerSerialStruct& s = QVR_SER;
  switch (s.SER_OSX_OUTPUT_METHOD) {
    case kQVR_OutputUSB: s.QVR_G_portReady = s.QVR_USBPORT != 0; break;
    case kQVR_OutputSerial: s.QVR_G_portReady = s.KVL_SOX_bsdName[0] != 0; break;
    default: s.QVR_G_portReady = 0; break;
  }
}

// Moves an item vertically and leaves it hidden. Only the two tops matter: with down set, b.top is
// added, otherwise a.top is subtracted, as QVR_moveRects lays them out. A missing item is skipped.
void shift(ADMDialogRef dialog, int32_t itemID, uint8_t down, const ASRect& a, const ASRect& b) {
  ADMItemRef item = QVR_paletteItem(dialog, itemID);
  if (!item) return;
  ASRect r;
  sADMItem->GetBounds(item, &r);
  sADMItem->Show(item, 0);
  const int32_t d = down ? b.top : -a.top;
  r.top = (ASInt16)(r.top + d);
  r.bottom = (ASInt16)(r.bottom + d);
  sADMItem->SetBounds(item, &r);
}

}  // namespace

// ---- Refresh, height, menu ----

int32_t QVR_paletteRowsHeight(void) {
  const int32_t* h = g->QVR_G_paletteLayout;
  const customerPlotterStruct& p = QVR_PLT;
  int32_t sum = h[kQVR_RowTitle] + h[kQVR_RowProjectTitle] + (p.KVL_PlProjSet ? h[kQVR_RowProjectBody] : 0) +
                h[kQVR_RowTileTitle] + (QVR_tilesOpen(p) ? h[kQVR_RowTileBody] : 0);
  if (p.QVR_G_hasToolHeadOrigin)
    sum += h[kQVR_RowToolHeadTitle] + (QVR_toolHeadOriginOpen(p) ? h[kQVR_RowToolHeadBody] : 0);
  if (p.QVR_G_hasRegistration)
    sum += h[kQVR_RowRegistrationTitle] + (QVR_registrationOpen(p) ? h[kQVR_RowRegistrationBody] : 0);
  return sum;
}

void QVR_resetBottomofPalette(ADMDialogRef) {
  if (!g || !g->QVR_G_paletteDialog || !sADMDialog) return;
  // Two units are added below the last row, so rows of 180 give a height of 182.
  sADMDialog->Size(g->QVR_G_paletteDialog, kQVR_PaletteWidth, QVR_paletteRowsHeight() + 2);
}

// Sets the menu item's text by whether the palette is visible now. If the string lookup fails, the
// old text stays, since the buffer may then hold nothing usable.
void QVR_updateAIMenu(SPPluginRef plugin) {
  if (!g || !g->QVR_G_menuItem || !sMenu || !sADMBasic) return;
  bool visible = g->QVR_G_paletteDialog && sADMDialog && sADMDialog->IsVisible(g->QVR_G_paletteDialog);
  char text[kQVR_MenuTextSize];
  if (sADMBasic->GetIndexString(plugin, kQVR_MenuStrings, visible ? kQVR_MenuTextVisible : kQVR_MenuTextHidden,
                                text, sizeof text) == kNoErr)
    sMenu->SetItemText(g->QVR_G_menuItem, text);
}

// Refreshes the global palette whichever dialog is passed; the argument is only redrawn at the end
// and may be null. A hidden palette still gets its port state and menu text updated, but its
// sections are left alone.
ASErr QVR_update_KorvelixPalette(ADMDialogRef dialog, int relayout) {
  if (!g || !sADMDialog) return kNoErr;
  // The watched notifiers stay off while the refresh changes items. Any return added between here
  // and the restore call would leave them off.
  const ASBoolean active = QVR_watchedNotifiersOff();
  ADMDialogRef palette = g->QVR_G_paletteDialog;
  if (palette) {
    setPortReady();
    SPPluginRef plugin = paletteOwner();
    QVR_updateAIMenu(plugin);
    if (sADMDialog->IsVisible(palette)) {
      sADMDialog->SetText(palette, g->QVR_G_globalPrefix);
      // Comes before the sections are updated, so that they show tile values computed from the
      // present settings.
      QVR_computetiles(plugin, g->QVR_G_pointsPerUnit);
      // A note of another height moves every section below it.
      if (QVR_setPaletteNote(palette)) relayout = 1;
      if (relayout) {
        // The title's height must be stored before the project section is positioned, as the note
        // may have changed it. Further down the same order holds: a section is updated and resized
        // before the next one is positioned.
        g->QVR_G_paletteLayout[kQVR_RowTitle] = QVR_paletteTitleHeight(palette);
        QVR_positionProjectManager(palette);
      }
      QVR_updateProjectManagerTitle(palette);
      QVR_updateProjectManager(palette, relayout);
      if (relayout) {
        QVR_resizeProjectManager(palette);
        QVR_positionTileManager(palette);
      }
      QVR_updateTileManagerTitle(palette);
      QVR_updateTileManager(palette);
      // The tile body's height follows its shown items also after a value
      // change: a tiling that grows from one tile shows the overlap row.
      QVR_resizeTileManager(palette);
      if (gQVR_ToolHeadHooks.refresh) gQVR_ToolHeadHooks.refresh(palette);
      if (relayout) QVR_positionRegistrationManager(palette);
      QVR_updateRegistrationManagerTitle(palette);
      QVR_updateRegistrationManager(palette);
      QVR_resizeRegistrationManager(palette);
      QVR_resetBottomofPalette(palette);
    }
  }
  if (dialog) QVR_redrawPalette(dialog);
  QVR_restoreWatchedNotifiers(active);
  return kNoErr;
}

// ---- Item family ----

ADMItemRef QVR_paletteItem(ADMDialogRef dialog, int32_t itemID) {
  return dialog && sADMDialog ? sADMDialog->FindItem(dialog, itemID) : nullptr;
}

void QVR_redrawPalette(ADMDialogRef dialog) {
  if (!dialog || !sADMDialog) return;
  sADMDialog->Invalidate(dialog);
  sADMDialog->Update(dialog);
}

// Shows the item only if it is hidden, then sets its enabled state. Its draw procedure is left as
// it is, unlike with buttons, icons and lines.
void QVR_updateDItem(ADMDialogRef dialog, int32_t, int32_t itemID, uint8_t visible, uint8_t enabled) {
  ADMItemRef item = QVR_paletteItem(dialog, itemID);
  if (!item) return;
  if (!visible) return QVR_hideDItem(dialog, itemID);
  if (!sADMItem->IsVisible(item)) sADMItem->Show(item, 1);
  sADMItem->Enable(item, enabled ? 1 : 0);
}

// Shared by buttons and menus; only buttons take their text from the list, with the item id as
// entry number. The normal draw procedure is put back before the item is shown, because hiding or
// moving had installed the clearing one. Each call redraws the whole dialog, even when the item is
// missing.
static void updateButtonLike(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible, uint8_t enabled,
                             bool retext) {
  if (ADMItemRef item = QVR_paletteItem(dialog, itemID)) {
    if (visible) {
      if (retext) QVR_setItemTextFromList(item, list, itemID);
      sADMItem->SetDrawProc(item, QVR_PLT_DrawBtnDrawProc);
      if (!sADMItem->IsVisible(item)) sADMItem->Show(item, 1);
      sADMItem->Enable(item, enabled ? 1 : 0);
    } else {
      QVR_hideButtonDItem(dialog, itemID);
    }
  }
  QVR_redrawPalette(dialog);
}

void QVR_updateButtonDItem(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible, uint8_t enabled) {
  updateButtonLike(dialog, list, itemID, visible, enabled, true);
}

void QVR_updateMenuDItem(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible, uint8_t enabled) {
  updateButtonLike(dialog, list, itemID, visible, enabled, false);
}

void QVR_updateIconDItem(ADMDialogRef dialog, int32_t, int32_t itemID, uint8_t visible, uint8_t) {
  if (visible) QVR_showIconDItem(dialog, itemID);
  else QVR_hideIconDItem(dialog, itemID);
}

void QVR_updateLineDrawDItem(ADMDialogRef dialog, int32_t, int32_t itemID, uint8_t visible) {
  ADMItemRef item = QVR_paletteItem(dialog, itemID);
  if (!item) return;
  if (visible) {
    // A line that is already visible keeps its draw procedure; a hidden one gets the framing
    // procedure back through QVR_showDrawDItem.
    if (!sADMItem->IsVisible(item)) QVR_showDrawDItem(dialog, itemID);
  } else {
    QVR_hideDrawDItem(dialog, itemID);
  }
  // Lines are decoration, so they are disabled whether shown or hidden.
  sADMItem->Enable(item, 0);
}

// Sets the draw procedure before the visibility, so an item is not shown with the procedure of its
// former state. A null procedure means that the present one is kept.
static void install(ADMDialogRef dialog, int32_t itemID, void (*proc)(ADMItemRef, ADMDrawerRef), ASBoolean show) {
  if (ADMItemRef item = QVR_paletteItem(dialog, itemID)) {
    if (proc) sADMItem->SetDrawProc(item, proc);
    sADMItem->Show(item, show);
  }
}

void QVR_hideDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, nullptr, 0); }
void QVR_hideButtonDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, QVR_PLT_ClearBtnDrawProc, 0); }
void QVR_hideIconDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, QVR_PLT_ClearIconDrawProc, 0); }
void QVR_hideDrawDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, QVR_PLT_ClearLineDrawProc, 0); }
void QVR_showDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, nullptr, 1); }
void QVR_showButtonDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, QVR_PLT_DrawBtnDrawProc, 1); }
void QVR_showIconDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, QVR_PLT_IconDrawProc, 1); }
void QVR_showDrawDItem(ADMDialogRef dialog, int32_t itemID) { install(dialog, itemID, QVR_PLT_LineDrawProc, 1); }

void QVR_moveDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect a, ASRect b) {
  shift(dialog, itemID, down, a, b);
}
// The clearing procedure goes in before the bounds change. It stays installed after the move, and
// the next update of the button replaces it. Icons and lines follow the same pattern with their
// own procedures.
void QVR_moveButtonDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect a, ASRect b) {
  install(dialog, itemID, QVR_PLT_ClearBtnDrawProc, 0);
  shift(dialog, itemID, down, a, b);
}
void QVR_moveIconDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect a, ASRect b) {
  install(dialog, itemID, QVR_PLT_ClearIconDrawProc, 0);
  shift(dialog, itemID, down, a, b);
}
void QVR_moveDrawDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect a, ASRect b) {
  install(dialog, itemID, QVR_PLT_ClearLineDrawProc, 0);
  shift(dialog, itemID, down, a, b);
}

// ---- Draw procedures ----

static void clearBounds(ADMDrawerRef drawer) {
  if (!sADMDrawer) return;
  ASRect r;
  sADMDrawer->GetBoundsRect(drawer, &r);
  sADMDrawer->ClearRect(drawer, &r);
  sADMDrawer->SetADMColor(drawer, kADMBackgroundColor);
  sADMDrawer->FillRect(drawer, &r);
}

void QVR_PLT_DrawBtnDrawProc(ADMItemRef item, ADMDrawerRef drawer) { sADMItem->DefaultDraw(item, drawer); }

void QVR_PLT_ClearBtnDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  clearBounds(drawer);
}

void QVR_PLT_ClearIconDrawProc(ADMItemRef, ADMDrawerRef drawer) { clearBounds(drawer); }

void QVR_PLT_LineDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  if (!sADMDrawer) return;
  ASRect r;
  sADMDrawer->GetBoundsRect(drawer, &r);
  sADMDrawer->SetADMColor(drawer, kADMShadowColor);
  sADMDrawer->FrameRect(drawer, &r);
}

void QVR_PLT_ClearLineDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  // Hides the item from within its own drawing, so a line that is drawn with this procedure does
  // not stay visible.
  sADMItem->Show(item, 0);
}

ASErr PLT_LineItemInitProc(ADMItemRef item) {
  sADMItem->SetDrawProc(item, QVR_PLT_LineDrawProc);
  sADMItem->Show(item, 1);
  return kNoErr;
}

// ---- Sections as item lists ----

void QVR_updateItems(ADMDialogRef dialog, const QVR_SectionItem* items, int count, uint8_t visible, uint8_t enabled) {
  for (int k = 0; k < count; ++k) {
    switch (items[k].kind) {
      case kQVR_Plain: QVR_updateDItem(dialog, kQVR_PaletteStrings, items[k].id, visible, enabled); break;
      case kQVR_Button: QVR_updateButtonDItem(dialog, kQVR_PaletteStrings, items[k].id, visible, enabled); break;
      case kQVR_Menu: QVR_updateMenuDItem(dialog, kQVR_PaletteStrings, items[k].id, visible, enabled); break;
      case kQVR_Icon: QVR_updateIconDItem(dialog, kQVR_PaletteStrings, items[k].id, visible, enabled); break;
      case kQVR_Line: QVR_updateLineDrawDItem(dialog, kQVR_PaletteStrings, items[k].id, visible); break;
    }
  }
}

// Menus are hidden as buttons, since both use the same draw procedures. One redraw after the loop
// serves the whole list.
void QVR_hideItems(ADMDialogRef dialog, const QVR_SectionItem* items, int count) {
  for (int k = 0; k < count; ++k) {
    switch (items[k].kind) {
      case kQVR_Plain: QVR_hideDItem(dialog, items[k].id); break;
      case kQVR_Button:
      case kQVR_Menu: QVR_hideButtonDItem(dialog, items[k].id); break;
      case kQVR_Icon: QVR_hideIconDItem(dialog, items[k].id); break;
      case kQVR_Line: QVR_hideDrawDItem(dialog, items[k].id); break;
    }
  }
  QVR_redrawPalette(dialog);
}

void QVR_moveItems(ADMDialogRef dialog, const QVR_SectionItem* items, int count, uint8_t down, ASRect a, ASRect b) {
  for (int k = 0; k < count; ++k) {
    switch (items[k].kind) {
      case kQVR_Plain: QVR_moveDItem(dialog, items[k].id, down, a, b); break;
      case kQVR_Button:
      case kQVR_Menu: QVR_moveButtonDItem(dialog, items[k].id, down, a, b); break;
      case kQVR_Icon: QVR_moveIconDItem(dialog, items[k].id, down, a, b); break;
      case kQVR_Line: QVR_moveDrawDItem(dialog, items[k].id, down, a, b); break;
    }
  }
  QVR_redrawPalette(dialog);
}

// Codes a vertical distance in the form the move routines expect, for shift to decode. A delta of
// 30 gives down = 1 and b.top = 30; a delta of -30 gives down = 0 and a.top = 30, which shift
// subtracts. The distance must fit into 16 bits.
void QVR_moveRects(int32_t delta, uint8_t* down, ASRect* a, ASRect* b) {
  *a = ASRect{};
  *b = ASRect{};
  *down = delta >= 0;
  if (delta >= 0) b->top = (ASInt16)delta;
  else a->top = (ASInt16)-delta;
}

// ---- Helpers ----

ADMItemRef QVR_createPaletteItem(ADMDialogRef dialog, int32_t itemID, int32_t type, int top, int left, int bottom,
                                 int right, ASErr (*initProc)(ADMItemRef)) {
  ASRect r;
  r.top = (ASInt16)top;
  r.left = (ASInt16)left;
  r.bottom = (ASInt16)bottom;
  r.right = (ASInt16)right;
  // The init procedure is handed to the creation call, and this is where items of the dialogs get
  // their text, handlers and visibility.
  return sADMItem->Create(dialog, itemID, type, &r, initProc, nullptr);
}

static bool boundsOf(ADMDialogRef dialog, int32_t itemID, ASRect* r) {
  ADMItemRef item = QVR_paletteItem(dialog, itemID);
  if (!item) return false;
  sADMItem->GetBounds(item, r);
  return true;
}

// Returns -1 when the item does not exist, which callers must tell apart from a real position.
int32_t QVR_itemBottom(ADMDialogRef dialog, int32_t itemID) {
  ASRect r;
  return boundsOf(dialog, itemID, &r) ? r.bottom : -1;
}

int32_t QVR_itemTop(ADMDialogRef dialog, int32_t itemID) {
  ASRect r;
  return boundsOf(dialog, itemID, &r) ? r.top : -1;
}

// Moves a section so that its line item lands on the target. With the line at 200 and a target of
// 230, the section is hidden and moved down by 30. If the line is missing (top -1) or already in
// place, nothing moves and only the redraw happens. After a move the items are hidden until the
// section's update shows them.
void QVR_positionSection(ADMDialogRef palette, int32_t lineID, int32_t target, void (*hide)(ADMDialogRef),
                         void (*move)(ADMDialogRef, uint8_t, ASRect, ASRect)) {
  const int32_t top = QVR_itemTop(palette, lineID);
  if (top >= 0 && top != target) {
    hide(palette);
    uint8_t down;
    ASRect a, b;
    QVR_moveRects(target - top, &down, &a, &b);
    move(palette, down, a, b);
  }
  QVR_redrawPalette(palette);
}

void QVR_setUnitLabels(ADMDialogRef dialog, const int32_t* itemIDs, int count) {
  for (int k = 0; k < count; ++k)
    if (ADMItemRef item = QVR_paletteItem(dialog, itemIDs[k])) sADMItem->SetText(item, g->QVR_G_unitLabel);
}

void QVR_setItemTextFromList(ADMItemRef item, int32_t list, int32_t entry) {
  if (!item || !sADMBasic) return;
  char text[65];
  text[0] = 0;
  sADMBasic->GetIndexString(sADMItem->GetPluginRef(item), list, entry, text, sizeof text);
  sADMItem->SetText(item, text);
}

void QVR_setFieldValue(ADMDialogRef dialog, int32_t itemID, double value, short decimals) {
  // A field the user is editing, or whose entry is still pending, is not overwritten; otherwise a
  // refresh would replace the typed text with the stored value.
  if (QVR_OUT.QVR_G_paletteEditItem == itemID || QVR_entryPending(dialog, itemID)) return;
  if (ADMItemRef item = QVR_paletteItem(dialog, itemID)) QVR_setDouble_DITEM(item, value, decimals);
}

void QVR_setCountValue(ADMDialogRef dialog, int32_t itemID, double value, short decimals) {
  if (QVR_OUT.QVR_G_paletteEditItem == itemID || QVR_entryPending(dialog, itemID)) return;
  ADMItemRef item = QVR_paletteItem(dialog, itemID);
  if (!item) return;
  // From 1000 upward the field shows a fixed text instead of the number: 999 is written as a
  // value, 2500 as ">1000".
  if (value >= 1000) sADMItem->SetText(item, ">1000");
  else QVR_setDouble_DITEM(item, value, decimals);
}

// Points and millimetres are shown without decimals, other units with three.
short QVR_updateDecimals(void) {
  return (g->KVL_UnitID == kQVR_UnitPoint || g->KVL_UnitID == kQVR_UnitMillimetre) ? 0 : 3;
}
short QVR_initDecimals(void) { return g->KVL_UnitID == kQVR_UnitPoint ? 0 : 2; }
