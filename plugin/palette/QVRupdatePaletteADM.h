// The palette's one refresh, its height, the menu-item text, and the family
// of small routines that update, hide, show and move one item of a kind.
// Every routine of the family does nothing when the dialog lacks the item.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"

// Rows of the palette, as indexes into g->QVR_G_paletteLayout (pixels).
enum QVR_PaletteRow {
  kQVR_RowTitle = 0,
  kQVR_RowProjectTitle,
  kQVR_RowProjectBody,
  kQVR_RowTileTitle,
  kQVR_RowTileBody,
  kQVR_RowToolHeadTitle,
  kQVR_RowToolHeadBody,
  kQVR_RowRegistrationTitle,
  kQVR_RowRegistrationBody,
};

enum { kQVR_PaletteWidth = 206 };
// The palette's first column of length fields, wide enough for the longest
// length in every unit (1,000,000 pt is 352777.78 mm), and their unit labels.
enum {
  kQVR_PLT_LengthLeft = 22,
  kQVR_PLT_LengthRight = 72,
  kQVR_PLT_UnitLeft = kQVR_PLT_LengthRight + kQVR_UnitGap,
  kQVR_PLT_UnitRight = kQVR_PLT_UnitLeft + 18,
};

// The refresh after anything the palette shows changed: relayout 1 when
// items appear, disappear or change size, 0 after a value change. `dialog`
// is redrawn at the end; every other step works on the palette. Returns 0.
ASErr QVR_update_KorvelixPalette(ADMDialogRef dialog, int relayout);
// Sizes the palette: 206 wide, the sum of its shown rows + 2 high.
void QVR_resetBottomofPalette(ADMDialogRef dialog);
// The palette's height rule: the sum of the rows that count now.
int32_t QVR_paletteRowsHeight(void);
// The menu item's text: entry 2 of the menu strings while the palette is
// visible, entry 1 while hidden.
void QVR_updateAIMenu(SPPluginRef plugin);

// ---- The item family ----
// `list` is the string list of the section's titles; only the button variant
// reads it. Flags: non-zero is true.
void QVR_updateDItem(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible, uint8_t enabled);
void QVR_updateButtonDItem(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible, uint8_t enabled);
void QVR_updateMenuDItem(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible, uint8_t enabled);
void QVR_updateIconDItem(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible, uint8_t enabled);
void QVR_updateLineDrawDItem(ADMDialogRef dialog, int32_t list, int32_t itemID, uint8_t visible);
void QVR_hideDItem(ADMDialogRef dialog, int32_t itemID);
void QVR_hideButtonDItem(ADMDialogRef dialog, int32_t itemID);
void QVR_hideIconDItem(ADMDialogRef dialog, int32_t itemID);
void QVR_hideDrawDItem(ADMDialogRef dialog, int32_t itemID);
void QVR_showDItem(ADMDialogRef dialog, int32_t itemID);
void QVR_showButtonDItem(ADMDialogRef dialog, int32_t itemID);
void QVR_showIconDItem(ADMDialogRef dialog, int32_t itemID);
void QVR_showDrawDItem(ADMDialogRef dialog, int32_t itemID);
// Hides the item and shifts its top and bottom: down by rectB's top when
// `down` is set, else up by rectA's top. The item stays hidden.
void QVR_moveDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveButtonDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveIconDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveDrawDItem(ADMDialogRef dialog, int32_t itemID, uint8_t down, ASRect rectA, ASRect rectB);

// Draw procedures of the family.
void QVR_PLT_DrawBtnDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void QVR_PLT_ClearBtnDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void QVR_PLT_ClearIconDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void QVR_PLT_LineDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void QVR_PLT_ClearLineDrawProc(ADMItemRef item, ADMDrawerRef drawer);
// Init procedure of every frame line: the line draw procedure, shown.
ASErr PLT_LineItemInitProc(ADMItemRef item);

// ---- Sections as lists of items of a kind ----
// Buttons are re-texted from the section's list on update (radios, check
// boxes and push buttons); menus keep their text.
enum QVR_ItemKind { kQVR_Plain, kQVR_Button, kQVR_Menu, kQVR_Icon, kQVR_Line };
struct QVR_SectionItem {
  int32_t id;
  QVR_ItemKind kind;
};
// Walks a section's items with the family routine of each kind.
void QVR_updateItems(ADMDialogRef dialog, const QVR_SectionItem* items, int count, uint8_t visible, uint8_t enabled);
void QVR_hideItems(ADMDialogRef dialog, const QVR_SectionItem* items, int count);
void QVR_moveItems(ADMDialogRef dialog, const QVR_SectionItem* items, int count, uint8_t down, ASRect rectA,
                   ASRect rectB);
// The rectangles the move rule reads for a signed shift.
void QVR_moveRects(int32_t delta, uint8_t* down, ASRect* rectA, ASRect* rectB);

// The section positioning pattern: when the section's separator line does
// not stand at `target`, the section is hidden and it and every section below
// it move by the difference (`move` moves them all); then the palette is
// redrawn. Nothing moves when the line is missing or already in place.
void QVR_positionSection(ADMDialogRef palette, int32_t lineID, int32_t target, void (*hide)(ADMDialogRef palette),
                         void (*move)(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB));
// Sets the unit label items to the display unit's label.
void QVR_setUnitLabels(ADMDialogRef dialog, const int32_t* itemIDs, int count);

// Small helpers of the palette's units.
ADMItemRef QVR_paletteItem(ADMDialogRef dialog, int32_t itemID);
// Invalidates and updates (redraws) a dialog.
void QVR_redrawPalette(ADMDialogRef dialog);
// Creates an item at (top, left, bottom, right).
ADMItemRef QVR_createPaletteItem(ADMDialogRef dialog, int32_t itemID, int32_t type, int top, int left, int bottom,
                                 int right, ASErr (*initProc)(ADMItemRef));
// The bottom of an item, -1 when the dialog lacks it.
int32_t QVR_itemBottom(ADMDialogRef dialog, int32_t itemID);
int32_t QVR_itemTop(ADMDialogRef dialog, int32_t itemID);
// Sets an item's text to entry `entry` of a string list (65 bytes at most).
void QVR_setItemTextFromList(ADMItemRef item, int32_t list, int32_t entry);
// Writes a number into an item unless it is the field being typed in.
void QVR_setFieldValue(ADMDialogRef dialog, int32_t itemID, double value, short decimals);
// Writes a count, or ">1000" from 1000 on, unless it is the field being typed in.
void QVR_setCountValue(ADMDialogRef dialog, int32_t itemID, double value, short decimals);
// Decimals of the sub-manager updates: 0 for points and millimetres, else 3.
short QVR_updateDecimals(void);
// Decimals of the init procedures: 0 for points, else 2.
short QVR_initDecimals(void);
