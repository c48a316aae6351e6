// The palette's title row and project section: creation of their items at
// computed places, and the section's update, hide, move, position and resize
// routines over its sub-managers (origin, size, offset, scale, copies,
// rotation; frame and margin in QVRFrameDItem).
#include "plugin/palette/QVRProjectDItem.h"

#include "plugin/core/QVRALRT_ADMItem.h"
#include <initializer_list>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRFrameDItem.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPaletteNumberFields.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRTileDItem.h"
#include "plugin/palette/QVRToolHeadHooks.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

// Builds and lays out the palette's title row and project section, and fills their items from the
// output settings. The builders create items from fixed places, and short tables of item IDs then
// tell the shared helpers which items to update, hide or move together. The heights of the rows
// are kept in the globals' layout array; a row's place is the sum of the heights above it, so each
// builder relies on the ones before it. Updates run one sub-manager after another, the margin
// following the frame whose shape decides where it starts. Init procedures give the fields their
// first values, and the update routines later overwrite them.
#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

// The tables below drive hiding and moving as well as updating. An item left out of its table
// would stay visible, or stay behind, when its section is hidden or moved.
const QVR_SectionItem kTitleItems[] = {{kQVR_PLT_ProjectLine, kQVR_Line},
                                       {kQVR_PLT_ProjectTriangle, kQVR_Icon},
                                       {kQVR_PLT_ProjectTitle, kQVR_Plain},
                                       {kQVR_PLT_UnitPopup, kQVR_Menu}};
const QVR_SectionItem kOrigin[] = {{kQVR_PLT_OriginTitle, kQVR_Plain},
                                   {kQVR_PLT_OriginSelection, kQVR_Button},
                                   {kQVR_PLT_OriginDocument, kQVR_Button}};
// The proportions icon must stay last: kSizeMoved is the count less one, 8 - 1 = 7, and so cuts
// off exactly the last entry when the row moves.
const QVR_SectionItem kSize[] = {{kQVR_PLT_SizeTitle, kQVR_Plain}, {kQVR_PLT_SizeField1, kQVR_Plain},
                                 {kQVR_PLT_SizeUnit1, kQVR_Plain}, {kQVR_PLT_SizeField2, kQVR_Plain},
                                 {kQVR_PLT_SizeUnit2, kQVR_Plain}, {kQVR_PLT_SizeIcon1, kQVR_Icon},
                                 {kQVR_PLT_SizeIcon2, kQVR_Icon},  {kQVR_PLT_ProportionsIcon, kQVR_Icon}};
// The proportions icon belongs to the size and the scale rows but moves with the scale row only.
const int kSizeMoved = COUNT(kSize) - 1;
const QVR_SectionItem kOffset[] = {{kQVR_PLT_OffsetTitle, kQVR_Plain}, {kQVR_PLT_OffsetField1, kQVR_Plain},
                                   {kQVR_PLT_OffsetUnit1, kQVR_Plain}, {kQVR_PLT_OffsetField2, kQVR_Plain},
                                   {kQVR_PLT_OffsetUnit2, kQVR_Plain}, {kQVR_PLT_OffsetIcon1, kQVR_Icon},
                                   {kQVR_PLT_OffsetIcon2, kQVR_Icon}};
const QVR_SectionItem kScale[] = {{kQVR_PLT_ScaleTitle, kQVR_Plain},     {kQVR_PLT_ScaleField1, kQVR_Plain},
                                  {kQVR_PLT_ScalePercent1, kQVR_Plain},  {kQVR_PLT_ScaleField2, kQVR_Plain},
                                  {kQVR_PLT_ScalePercent2, kQVR_Plain},  {kQVR_PLT_ScaleIcon1, kQVR_Icon},
                                  {kQVR_PLT_ProportionsIcon, kQVR_Icon}, {kQVR_PLT_ScaleIcon2, kQVR_Icon}};
// The part of the scale row that disappears while the proportions are kept. These items are also
// in kScale, so hiding and moving the full row covers them.
const QVR_SectionItem kScaleSecond[] = {
    {kQVR_PLT_ScaleField2, kQVR_Plain}, {kQVR_PLT_ScalePercent2, kQVR_Plain}, {kQVR_PLT_ScaleIcon2, kQVR_Icon}};
// The copies are split into a count and a grid because the two are enabled under different
// conditions.
const QVR_SectionItem kCopiesCount[] = {
    {kQVR_PLT_CopiesTitle, kQVR_Plain}, {kQVR_PLT_CopiesField, kQVR_Plain}, {kQVR_PLT_CopiesIcon, kQVR_Icon}};
const QVR_SectionItem kCopiesGrid[] = {{kQVR_PLT_CopyGridTitle, kQVR_Plain}, {kQVR_PLT_CopyGridField1, kQVR_Plain},
                                       {kQVR_PLT_MaxCopies, kQVR_Plain},     {kQVR_PLT_CopyGridField2, kQVR_Plain},
                                       {kQVR_PLT_CopyGridIcon1, kQVR_Icon},  {kQVR_PLT_FixedCopiesIcon, kQVR_Icon},
                                       {kQVR_PLT_CopyGridIcon2, kQVR_Icon}};
// The union of the two tables above, 3 + 7 = 10 items, used where the copies are hidden or moved
// as one. An item added to either table has to be added here too.
const QVR_SectionItem kCopies[] = {{kQVR_PLT_CopyGridTitle, kQVR_Plain}, {kQVR_PLT_CopyGridField1, kQVR_Plain},
                                   {kQVR_PLT_MaxCopies, kQVR_Plain},     {kQVR_PLT_CopyGridField2, kQVR_Plain},
                                   {kQVR_PLT_CopiesTitle, kQVR_Plain},   {kQVR_PLT_CopiesField, kQVR_Plain},
                                   {kQVR_PLT_CopyGridIcon1, kQVR_Icon},  {kQVR_PLT_FixedCopiesIcon, kQVR_Icon},
                                   {kQVR_PLT_CopyGridIcon2, kQVR_Icon},  {kQVR_PLT_CopiesIcon, kQVR_Icon}};
const QVR_SectionItem kRotation[] = {
    {kQVR_PLT_RotateTitle, kQVR_Plain}, {kQVR_PLT_RotateOn, kQVR_Icon}, {kQVR_PLT_RotateOff, kQVR_Icon}};

// Below the model popup and below the Send note.
const int kTitleGap = 4;

SPPluginRef pluginOf(ADMItemRef item) { return sADMItem->GetPluginRef(item); }
// Heights of rows, not positions: a position is the sum of the entries above it.
int32_t* layout() { return g->QVR_G_paletteLayout; }
int32_t focusItem() { return QVR_OUT.QVR_G_nextFocusItem; }
bool rotated() { return QVR_OUT.KVL_OUTPORTR != 0; }

// The item's ID doubles as its index in the string list, so a new title needs its text at the
// index equal to its ID.
ASErr titleFromList(ADMItemRef item) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, sADMItem->GetID(item));
  sADMItem->Enable(item, 1);
  return kNoErr;
}

// Sets the value and its form first, then installs the field's behaviour. Right justification is
// taken as the state an item already has and is not set. A field that may not take the focus is
// given 0 in place of the ID of the item that is to receive it.
ASErr numberField(ADMItemRef item, double value, short decimals, ASInt32 justify, bool mayFocus) {
  QVR_setDouble_DITEM(item, value, decimals);
  if (justify != kADMRightJustify) sADMItem->SetJustify(item, justify);
  QVR_PLT_installNumberField(item, mayFocus ? focusItem() : 0);
  return kNoErr;
}

// The two fields of the pair swap when the job is turned: turned, the first shows X and the second
// Y; otherwise the first shows Y and the second X. The init procedures and the update both ask
// here, so they cannot disagree.
double offsetShown(bool first) {
  const customerOutputStruct& o = QVR_OUT;
  return first == rotated() ? o.QVR_G_originOffsetX : o.QVR_G_originOffsetY;
}

// One row of the creation table for the project body. Top and bottom are offsets from the base
// that the row names, while left and right are places in the palette itself. With base 1 a row
// follows the margin group, so a change in the height of the frame group does not touch its
// numbers.
struct BodyItem {
  int32_t id;
  int32_t type;
  ASErr (*init)(ADMItemRef);
  int base;  // 0: from the body's top B, 1: from the margin group's top M
  int top, left, bottom, right;
};

// The second column's fields and the units beside them: the frame and
// margin sides, and the scale's percentages.
enum {
  kSideRight = 156,
  kSideUnitLeft = kSideRight + kQVR_UnitGap,
  kScaleRight = 166,
  kScaleUnitLeft = kScaleRight + kQVR_UnitGap,
};

// clang-format off
const BodyItem kBody[] = {
  {kQVR_PLT_OriginTitle,      kADMTextStaticType,      PLT_OriginTitlItemInitProc,    0, 4,   2,   18,  72},
  {kQVR_PLT_OriginSelection,  kADMTextRadioButtonType, PLT_SelOriginInitProc,         0, 22,  4,   38,  74},
  {kQVR_PLT_OriginDocument,   kADMTextRadioButtonType, PLT_DocOriginInitProc,         0, 38,  4,   54,  74},
  {kQVR_PLT_SizeTitle,        kADMTextStaticType,      PLT_SizeTitlItemInitProc,      0, 58,  4,   72,  102},
  {kQVR_PLT_SizeIcon1,        kADMUserType,            QVR_PLT_IconInitProc,          0, 76,  4,   92,  20},
  {kQVR_PLT_SizeField1,       kADMTextEditType,        SIZE_1_FlditemInitProc,        0, 74,  kQVR_PLT_LengthLeft, 94, kQVR_PLT_LengthRight},
  {kQVR_PLT_SizeUnit1,        kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 76,  kQVR_PLT_UnitLeft, 92, kQVR_PLT_UnitRight},
  {kQVR_PLT_SizeIcon2,        kADMUserType,            QVR_PLT_IconInitProc,          0, 96,  4,   112, 20},
  {kQVR_PLT_SizeField2,       kADMTextEditType,        SIZE_2_FlditemInitProc,        0, 94,  kQVR_PLT_LengthLeft, 114, kQVR_PLT_LengthRight},
  {kQVR_PLT_SizeUnit2,        kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 96,  kQVR_PLT_UnitLeft, 112, kQVR_PLT_UnitRight},
  {kQVR_PLT_OffsetTitle,      kADMTextStaticType,      PLT_OffsetTitlItemInitProc,    0, 118, 4,   132, 102},
  {kQVR_PLT_OffsetIcon1,      kADMUserType,            QVR_PLT_IconInitProc,          0, 136, 4,   152, 20},
  {kQVR_PLT_OffsetField1,     kADMTextEditType,        ORIGIN_1_FlditemInitProc,      0, 134, kQVR_PLT_LengthLeft, 154, kQVR_PLT_LengthRight},
  {kQVR_PLT_OffsetUnit1,      kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 136, kQVR_PLT_UnitLeft, 152, kQVR_PLT_UnitRight},
  {kQVR_PLT_OffsetIcon2,      kADMUserType,            QVR_PLT_IconInitProc,          0, 156, 4,   172, 20},
  {kQVR_PLT_OffsetField2,     kADMTextEditType,        ORIGIN_2_FlditemInitProc,      0, 154, kQVR_PLT_LengthLeft, 174, kQVR_PLT_LengthRight},
  {kQVR_PLT_OffsetUnit2,      kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 156, kQVR_PLT_UnitLeft, 172, kQVR_PLT_UnitRight},
  {kQVR_PLT_FrameBox,         kADMTextCheckBoxType,    PLT_FrameBtnitemInitProc,      0, 180, 4,   194, 79},
  {kQVR_PLT_FrameUniform,     kADMUserType,            QVR_PLT_IconInitProc,          0, 180, 80,  196, 96},
  {kQVR_PLT_FramePairs,       kADMUserType,            QVR_PLT_IconInitProc,          0, 180, 97,  196, 113},
  {kQVR_PLT_FrameFourSides,   kADMUserType,            QVR_PLT_IconInitProc,          0, 180, 114, 196, 130},
  {kQVR_PLT_FrameLeftIcon,    kADMUserType,            QVR_PLT_IconInitProc,          0, 200, 4,   216, 20},
  {kQVR_PLT_FrameLeft,        kADMTextEditType,        FRAMING_FlditemInitProc,       0, 198, kQVR_PLT_LengthLeft, 218, kQVR_PLT_LengthRight},
  {kQVR_PLT_FrameLeftUnit,    kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 200, kQVR_PLT_UnitLeft, 216, kQVR_PLT_UnitRight},
  {kQVR_PLT_FrameTopIcon,     kADMUserType,            QVR_PLT_IconInitProc,          0, 200, 93,  216, 109},
  {kQVR_PLT_FrameTop,         kADMTextEditType,        FRAMING_FlditemInitProc,       0, 198, 111, 218, kSideRight},
  {kQVR_PLT_FrameTopUnit,     kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 200, kSideUnitLeft, 216, kSideUnitLeft + 20},
  {kQVR_PLT_FrameRightIcon,   kADMUserType,            QVR_PLT_IconInitProc,          0, 220, 4,   236, 20},
  {kQVR_PLT_FrameRight,       kADMTextEditType,        FRAMING_FlditemInitProc,       0, 218, kQVR_PLT_LengthLeft, 238, kQVR_PLT_LengthRight},
  {kQVR_PLT_FrameRightUnit,   kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 220, kQVR_PLT_UnitLeft, 236, kQVR_PLT_UnitRight},
  {kQVR_PLT_FrameBottomIcon,  kADMUserType,            QVR_PLT_IconInitProc,          0, 220, 93,  236, 109},
  {kQVR_PLT_FrameBottom,      kADMTextEditType,        FRAMING_FlditemInitProc,       0, 218, 111, 238, kSideRight},
  {kQVR_PLT_FrameBottomUnit,  kADMTextStaticType,      PLT_unitTitlItemInitProc,      0, 220, kSideUnitLeft, 236, kSideUnitLeft + 20},
  {kQVR_PLT_MarginBox,        kADMTextCheckBoxType,    PLT_MargeBtnitemInitProc,      1, 0,   4,   14,  79},
  {kQVR_PLT_MarginUniform,    kADMUserType,            QVR_PLT_IconInitProc,          1, 0,   80,  16,  96},
  {kQVR_PLT_MarginPairs,      kADMUserType,            QVR_PLT_IconInitProc,          1, 0,   97,  16,  113},
  {kQVR_PLT_MarginFourSides,  kADMUserType,            QVR_PLT_IconInitProc,          1, 0,   114, 16,  130},
  {kQVR_PLT_MarginLeftIcon,   kADMUserType,            QVR_PLT_IconInitProc,          1, 20,  4,   36,  20},
  {kQVR_PLT_MarginLeft,       kADMTextEditType,        MARGIN_FlditemInitProc,        1, 18,  kQVR_PLT_LengthLeft, 38, kQVR_PLT_LengthRight},
  {kQVR_PLT_MarginLeftUnit,   kADMTextStaticType,      PLT_unitTitlItemInitProc,      1, 20,  kQVR_PLT_UnitLeft, 36, kQVR_PLT_UnitRight},
  {kQVR_PLT_MarginTopIcon,    kADMUserType,            QVR_PLT_IconInitProc,          1, 20,  93,  36,  109},
  {kQVR_PLT_MarginTop,        kADMTextEditType,        MARGIN_FlditemInitProc,        1, 18,  111, 38, kSideRight},
  {kQVR_PLT_MarginTopUnit,    kADMTextStaticType,      PLT_unitTitlItemInitProc,      1, 20,  kSideUnitLeft, 36, kSideUnitLeft + 20},
  {kQVR_PLT_MarginRightIcon,  kADMUserType,            QVR_PLT_IconInitProc,          1, 40,  4,   56,  20},
  {kQVR_PLT_MarginRight,      kADMTextEditType,        MARGIN_FlditemInitProc,        1, 38,  kQVR_PLT_LengthLeft, 58, kQVR_PLT_LengthRight},
  {kQVR_PLT_MarginRightUnit,  kADMTextStaticType,      PLT_unitTitlItemInitProc,      1, 40,  kQVR_PLT_UnitLeft, 56, kQVR_PLT_UnitRight},
  {kQVR_PLT_MarginBottomIcon, kADMUserType,            QVR_PLT_IconInitProc,          1, 40,  93,  56,  109},
  {kQVR_PLT_MarginBottom,     kADMTextEditType,        MARGIN_FlditemInitProc,        1, 38,  111, 58, kSideRight},
  {kQVR_PLT_MarginBottomUnit, kADMTextStaticType,      PLT_unitTitlItemInitProc,      1, 40,  kSideUnitLeft, 56, kSideUnitLeft + 20},
  {kQVR_PLT_RotateTitle,      kADMTextStaticType,      RotateTitlItemInitProc,        0, 4,   80,  18,  130},
  {kQVR_PLT_RotateOn,         kADMUserType,            QVR_PLT_IconInitProc,          0, 22,  80,  38,  96},
  {kQVR_PLT_RotateOff,        kADMUserType,            QVR_PLT_IconInitProc,          0, 22,  100, 38,  116},
  {kQVR_PLT_CopiesTitle,      kADMTextStaticType,      PLT_CopyTitlItemInitProc,      0, 4,   132, 18,  202},
  {kQVR_PLT_CopiesIcon,       kADMUserType,            QVR_PLT_IconInitProc,          0, 22,  132, 38,  148},
  {kQVR_PLT_CopiesField,      kADMTextEditType,        PLT_CopyFieldInitProc,         0, 20,  152, 40,  197},
  {kQVR_PLT_ScaleTitle,       kADMTextStaticType,      PLT_ScaleTitlItemInitProc,     0, 58,  103, 72,  205},
  {kQVR_PLT_ScaleIcon1,       kADMUserType,            QVR_PLT_IconInitProc,          0, 76,  103, 92,  119},
  {kQVR_PLT_ScaleField1,      kADMTextEditType,        SCALE1_FlditemInitProc,        0, 74,  121, 94, kScaleRight},
  {kQVR_PLT_ScalePercent1,    kADMTextStaticType,      PLT_PerCentTitlItemInitProc,   0, 76,  kScaleUnitLeft, 92, kScaleUnitLeft + 10},
  {kQVR_PLT_ProportionsIcon,  kADMUserType,            QVR_PLT_IconInitProc,          0, 76,  180, 92,  196},
  {kQVR_PLT_ScaleIcon2,       kADMUserType,            QVR_PLT_IconInitProc,          0, 96,  103, 112, 119},
  {kQVR_PLT_ScaleField2,      kADMTextEditType,        SCALE2_FlditemInitProc,        0, 94,  121, 114, kScaleRight},
  {kQVR_PLT_ScalePercent2,    kADMTextStaticType,      PLT_PerCentTitlItemInitProc,   0, 96,  kScaleUnitLeft, 112, kScaleUnitLeft + 20},
  {kQVR_PLT_CopyGridTitle,    kADMTextStaticType,      PLT_CopyTitlItemInitProc,      0, 116, 103, 130, 205},
  {kQVR_PLT_CopyGridIcon1,    kADMUserType,            QVR_PLT_IconInitProc,          0, 134, 103, 150, 119},
  {kQVR_PLT_CopyGridField1,   kADMTextEditType,        COPY1_FlditemInitProc,         0, 134, 121, 150, 152},
  {kQVR_PLT_FixedCopiesIcon,  kADMUserType,            QVR_PLT_IconInitProc,          0, 140, 154, 156, 170},
  {kQVR_PLT_MaxCopies,        kADMTextStaticType,      PLT_MaxCopiesTitlItemInitProc, 0, 140, 172, 156, 203},
  {kQVR_PLT_CopyGridIcon2,    kADMUserType,            QVR_PLT_IconInitProc,          0, 156, 103, 172, 119},
  {kQVR_PLT_CopyGridField2,   kADMTextEditType,        COPY2_FlditemInitProc,         0, 156, 121, 172, 152},
};
// clang-format on

}  // namespace

// ---- Builders ----

void QVR_addPaletteTitle(ADMDialogRef palette) {
  QVR_createPaletteItem(palette, kQVR_PLT_PlotterTitle, kADMTextStaticType, 4, 1, 18, 101, PlotterTitlItemInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_Send, kADMPushButtonType, 2, 120, 19, 200, PLT_SendInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_ModelPopup, kADMPopupListType, 28, 4, 44, 184, PlotterMenuItemInitProc);
  // The note takes its height from its text when Send is greyed.
  const int noteTop = QVR_itemBottom(palette, kQVR_PLT_ModelPopup) + kTitleGap;
  // Created with its top equal to its bottom, so it takes no height until it has a text.
  QVR_createPaletteItem(palette, kQVR_PLT_SendNote, kADMTextStaticType, noteTop, 4, noteTop, 202,
                        PLT_SendNoteInitProc);
  // Measured only now because it needs the popup and the note to exist; the project title is
  // placed at this height.
  layout()[kQVR_RowTitle] = QVR_paletteTitleHeight(palette);
  QVR_setUpSeriesPopup(palette);
}

int32_t QVR_paletteTitleHeight(ADMDialogRef palette) {
  ADMItemRef note = QVR_paletteItem(palette, kQVR_PLT_SendNote);
  const bool noted = note && sADMItem->IsVisible(note);
  // A hidden note takes no room: the popup then ends the row. With the popup's bottom at 44, the
  // height is 44 + 4 = 48.
  return QVR_itemBottom(palette, noted ? kQVR_PLT_SendNote : kQVR_PLT_ModelPopup) + kTitleGap;
}

void QVR_addProjectManagerTitle(ADMDialogRef palette) {
  const int t = layout()[kQVR_RowTitle];
  QVR_createPaletteItem(palette, kQVR_PLT_ProjectLine, kADMFrameType, t + 2, 2, t + 2, 204, PLT_LineItemInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_ProjectTriangle, kADMUserType, t + 10, 4, t + 26, 18, QVR_PLT_IconInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_ProjectTitle, kADMTextStaticType, t + 12, 19, t + 28, 145,
                        PLT_ProjectsetupTitlItemInitProc);
  // The bottom is measured from the created item rather than assumed, and both the popup's place
  // and the row's height follow from it. With t at 48 and the bottom at 76, the popup spans 54 to
  // 72.
  const int titleBottom = QVR_itemBottom(palette, kQVR_PLT_ProjectTitle);
  QVR_createPaletteItem(palette, kQVR_PLT_UnitPopup, kADMPopupListType, titleBottom + 2 - 24, 146, titleBottom + 2 - 6,
                        200, PlotterUnitMenuItemInitProc);
  // Only the row's own height is stored, so the start t is taken off again: 76 + 2 - 48 = 30.
  layout()[kQVR_RowProjectTitle] = titleBottom + 2 - t;
}

void QVR_addProjectManager(ADMDialogRef palette) {
  // Needs both heights, so the palette title and the project title must have been built before.
  const int b = layout()[kQVR_RowTitle] + layout()[kQVR_RowProjectTitle];
  const customerOutputStruct& o = QVR_OUT;
  // The margin group starts below the frame group as it is shaped now.
  const int m = b + (!o.KVL_OUT_CADRECBX ? 202 : QVR_frameMode(false) == 0 ? 224 : 244);
  for (const BodyItem& it : kBody) {
    // The margin's start lies 8 below the frame group's last icon row or its checkbox: 194 + 8 =
    // 202 without a frame, 216 + 8 = 224 in mode 0 and 236 + 8 = 244 in the other modes. With b at
    // 78 and no frame, the margin checkbox starts at 280.
    const int top = it.base ? m : b;
    QVR_createPaletteItem(palette, it.id, it.type, top + it.top, it.left, top + it.bottom, it.right, it.init);
  }
  // Positioning comes first because the resize measures the bottoms of the items where they stand.
  QVR_positionProjectManager(palette);
  QVR_resizeProjectManager(palette);
}

// ---- Title ----

void QVR_updateProjectManagerTitle(ADMDialogRef palette) {
  QVR_updateLineDrawDItem(palette, kQVR_PaletteStrings, kQVR_PLT_ProjectLine, 1);
  QVR_updateIconDItem(palette, kQVR_PaletteStrings, kQVR_PLT_ProjectTriangle, 1, 1);
  QVR_updateDItem(palette, kQVR_PaletteStrings, kQVR_PLT_ProjectTitle, 1, 1);
  QVR_updateMenuDItem(palette, kQVR_PaletteStrings, kQVR_PLT_UnitPopup, 1, 1);
  QVR_redrawPalette(palette);
}

void QVR_hideProjectManagerTitle(ADMDialogRef palette) { QVR_hideItems(palette, kTitleItems, COUNT(kTitleItems)); }

void QVR_moveProjectManagerTitle(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kTitleItems, COUNT(kTitleItems), down, a, b);
}

// ---- Body ----

void QVR_updateProjectManager(ADMDialogRef palette, int relayout) {
  // A closed section still runs through all the updates; the flag makes them hide their items
  // instead of filling them.
  const uint8_t visible = QVR_PLT.KVL_PlProjSet;
  // Without selected paths the items stay visible but greyed, except for the copies, which hide
  // themselves.
  const uint8_t enabled = QVR_RUN.QVR_G_selectedPathCount != 0;
  QVR_updateOriginManager(palette, kQVR_PaletteStrings, visible, enabled);
  QVR_updateSizeManager(palette, kQVR_PaletteStrings, visible, enabled);
  QVR_updateOffsetManager(palette, kQVR_PaletteStrings, visible, enabled);
  QVR_updateScaleManager(palette, kQVR_PaletteStrings, visible, enabled);
  // Takes no enabled flag: it works that out itself from the copies settings, and it also handles
  // an empty selection.
  QVR_updateCopiesManager(palette, kQVR_PaletteStrings, visible);
  QVR_updateFrameManager(palette, kQVR_PaletteStrings, visible, enabled);
  // This has to stand between the frame's update and the margin's: the margin starts below the
  // frame group, whose shape may just have changed. Without relayout the margin keeps its place.
  if (relayout) QVR_positionMarginManager(palette);
  QVR_updateMarginManager(palette, kQVR_PaletteStrings, visible, enabled);
  QVR_updateRotationManager(palette, kQVR_PaletteStrings, visible, enabled);
  QVR_redrawPalette(palette);
}

// Hides the items only. The flag that says whether the section is open is not changed here, so an
// update brings them back if it is still set.
void QVR_hideProjectManager(ADMDialogRef palette) {
  QVR_hideOriginManager(palette);
  QVR_hideSizeManager(palette);
  QVR_hideOffsetManager(palette);
  QVR_hideScaleManager(palette);
  QVR_hideCopiesManager(palette);
  QVR_hideFrameManager(palette);
  QVR_hideMarginManager(palette);
  QVR_hideRotationManager(palette);
  QVR_redrawPalette(palette);
}

void QVR_moveProjectManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveOriginManager(palette, down, a, b);
  QVR_moveSizeManager(palette, down, a, b);
  QVR_moveOffsetManager(palette, down, a, b);
  QVR_moveScaleManager(palette, down, a, b);
  QVR_moveCopiesManager(palette, down, a, b);
  QVR_moveFrameManager(palette, down, a, b);
  QVR_moveMarginManager(palette, down, a, b);
  QVR_moveRotationManager(palette, down, a, b);
  QVR_redrawPalette(palette);
}

void QVR_positionProjectManager(ADMDialogRef palette) {
  // Hands the helper the separator line as the section's first item, the height where the section
  // has to start, and two callbacks for hiding and moving. The lambdas capture nothing, so what
  // they need must come through their parameters.
  QVR_positionSection(
      palette, kQVR_PLT_ProjectLine, layout()[kQVR_RowTitle],
      [](ADMDialogRef d) {
        QVR_hideProjectManagerTitle(d);
        QVR_hideProjectManager(d);
      },
      [](ADMDialogRef d, uint8_t down, ASRect a, ASRect b) {
        QVR_moveProjectManagerTitle(d, down, a, b);
        QVR_moveProjectManager(d, down, a, b);
        // The sections below the project travel with it by the same step, or they would overlap it
        // or leave a gap. They are absent from the hide callback above, which covers the project
        // alone.
        QVR_moveTileManagerTitle(d, down, a, b);
        QVR_moveTileManager(d, down, a, b);
        QVR_moveToolHeadSection(d, down, a, b);
      });
}

void QVR_resizeProjectManager(ADMDialogRef palette) {
  // The notifiers are off while the height is worked out and are put back at the single exit. A
  // return added in between would leave them off.
  const ASBoolean active = QVR_watchedNotifiersOff();
  int32_t* h = layout();
  // A closed section counts as height 0, so what follows moves up to its title.
  h[kQVR_RowProjectBody] = 0;
  if (QVR_PLT.KVL_PlProjSet) {
    const customerOutputStruct& o = QVR_OUT;
    // A negative bottom means that no item was found to measure.
    int32_t bottom = -1;
    // The last visible row ends the section. With the margin on, that is the row of the right icon
    // in mode 2 and the row of the left icon in the other modes; with it off, the margin's
    // checkbox.
    if (o.KVL_OUT_MARGECBX)
      bottom = QVR_itemBottom(palette, QVR_frameMode(true) == 2 ? kQVR_PLT_MarginRightIcon : kQVR_PLT_MarginLeftIcon);
    else
      bottom = QVR_itemBottom(palette, kQVR_PLT_MarginBox);
    // With no margin item to measure, the frame group above it ends the section, chosen in the
    // same way.
    if (bottom < 0) {
      if (o.KVL_OUT_CADRECBX)
        bottom = QVR_itemBottom(palette, QVR_frameMode(false) == 2 ? kQVR_PLT_FrameRightIcon : kQVR_PLT_FrameLeftIcon);
      else
        bottom = QVR_itemBottom(palette, kQVR_PLT_FrameBox);
    }
    // The bottom is a place in the palette, so the two rows above are taken off to leave a height.
    // With rows of 48 and 30, no frame and no margin, the checkbox ends at 294 and the body gets
    // 294 + 2 - 30 - 48 = 218. If nothing was found, the height stays 0.
    if (bottom >= 0) h[kQVR_RowProjectBody] = bottom + 2 - h[kQVR_RowProjectTitle] - h[kQVR_RowTitle];
  }
  QVR_restoreWatchedNotifiers(active);
}

// ---- Sub-managers ----

void QVR_updateOriginManager(ADMDialogRef palette, int32_t, uint8_t visible, uint8_t enabled) {
  QVR_updateItems(palette, kOrigin, COUNT(kOrigin), visible, enabled);
  if (visible) {
    // Both radio buttons are set from this one flag, so one of them is on and the other off after
    // each update of the open section.
    const bool selection = QVR_OUT.KVL_OUT_REDSELC != 0;
    if (ADMItemRef radio = QVR_paletteItem(palette, kQVR_PLT_OriginSelection))
      sADMItem->SetBooleanValue(radio, selection);
    if (ADMItemRef radio = QVR_paletteItem(palette, kQVR_PLT_OriginDocument))
      sADMItem->SetBooleanValue(radio, !selection);
  }
  QVR_redrawPalette(palette);
}

void QVR_updateSizeManager(ADMDialogRef palette, int32_t, uint8_t visible, uint8_t enabled) {
  QVR_updateItems(palette, kSize, COUNT(kSize), visible, enabled);
  if (visible) {
    // Right and top are used as lengths by themselves, which holds only while the rectangle's left
    // and bottom are 0.
    const QVRDoubleRect& r = QVR_OUT.QVR_DBL_PROJET_ROTATED;
    const double ppu = g->QVR_G_pointsPerUnit;
    const short d = QVR_updateDecimals();
    // Values are stored in points and divided for display, so the factor must not be 0. With right
    // 720, top 360 and 72 points per unit, an unturned job shows 5 in the first field and 10 in
    // the second; a turned one shows them the other way round.
    QVR_setFieldValue(palette, kQVR_PLT_SizeField1, (rotated() ? r.right : r.top) / ppu, d);
    QVR_setFieldValue(palette, kQVR_PLT_SizeField2, (rotated() ? r.top : r.right) / ppu, d);
    const int32_t labels[] = {kQVR_PLT_SizeUnit1, kQVR_PLT_SizeUnit2};
    QVR_setUnitLabels(palette, labels, 2);
  }
  QVR_redrawPalette(palette);
}

void QVR_updateOffsetManager(ADMDialogRef palette, int32_t, uint8_t visible, uint8_t enabled) {
  QVR_updateItems(palette, kOffset, COUNT(kOffset), visible, enabled);
  if (visible) {
    const double ppu = g->QVR_G_pointsPerUnit;
    // The same helper fed the field at creation, so the X and Y swap of a turned job is the same
    // in both places.
    QVR_setFieldValue(palette, kQVR_PLT_OffsetField1, offsetShown(true) / ppu, QVR_updateDecimals());
    QVR_setFieldValue(palette, kQVR_PLT_OffsetField2, offsetShown(false) / ppu, QVR_updateDecimals());
    const int32_t labels[] = {kQVR_PLT_OffsetUnit1, kQVR_PLT_OffsetUnit2};
    QVR_setUnitLabels(palette, labels, 2);
  }
  QVR_redrawPalette(palette);
}

void QVR_updateScaleManager(ADMDialogRef palette, int32_t, uint8_t visible, uint8_t enabled) {
  // Updates the whole row, including the second field and its icon. While the proportions are
  // kept, they are hidden again further down, which therefore has to come after this call.
  QVR_updateItems(palette, kScale, COUNT(kScale), visible, enabled);
  if (visible) {
    const customerOutputStruct& o = QVR_OUT;
    // With the proportions kept, one common factor is shown; otherwise the first field takes its
    // own factor and the second field, below, the other one.
    QVR_setFieldValue(palette, kQVR_PLT_ScaleField1, o.KVL_OUT_KPROP ? o.KVL_OUT_SCAL : o.KVL_OUT_SCALL, 3);
    if (ADMItemRef item = QVR_paletteItem(palette, kQVR_PLT_ScalePercent1)) sADMItem->SetText(item, "%");
    if (o.KVL_OUT_KPROP) {
      QVR_hideItems(palette, kScaleSecond, COUNT(kScaleSecond));
    } else {
      QVR_setFieldValue(palette, kQVR_PLT_ScaleField2, o.KVL_OUT_SCALH, 3);
      // Shows the second field again after a time with the proportions kept.
      QVR_updateItems(palette, kScaleSecond, COUNT(kScaleSecond), 1, enabled);
    }
  }
  QVR_redrawPalette(palette);
}

void QVR_updateCopiesManager(ADMDialogRef palette, int32_t, uint8_t visible) {
  customerOutputStruct& o = QVR_OUT;
  // This update also writes to the settings: without a selection the choice of fixed copies is
  // stored, not just displayed. Calling it before the selection is read would overwrite a free
  // grid.
  if (QVR_RUN.QVR_G_selectedPathCount == 0) {
    // Nothing selected: the copies stay fixed until paths are selected and
    // the user frees them.
    visible = 0;
    o.KVL_OUT_KPCOPIES = 1;
  }
  // The count can be edited only while this value is at most 1. The grid needs that as well and,
  // in addition, copies that are not fixed; otherwise its numbers are results and stay greyed.
  const uint8_t countEnabled = o.KVL_OUT_MAXTOP <= 1;
  const uint8_t gridEnabled = countEnabled && !o.KVL_OUT_KPCOPIES;
  QVR_updateItems(palette, kCopiesCount, COUNT(kCopiesCount), visible, countEnabled);
  QVR_updateItems(palette, kCopiesGrid, COUNT(kCopiesGrid), visible, gridEnabled);
  // The total is derived from the two grid numbers and has to be refreshed before it is shown
  // below. A grid of 3 by 4 gives 12.
  o.QVR_G_userCopies = o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
  if (visible) {
    const bool fixed = o.KVL_OUT_KPCOPIES != 0;
    if (ADMItemRef item = QVR_paletteItem(palette, kQVR_PLT_CopyGridTitle)) {
      // The title has three forms: a limit text when the fixed fit across reaches 1000, the plain
      // title for other fixed copies, and for a free grid the title joined with the number of
      // copies that fit.
      if (fixed && o.QVR_G_copiesFitX >= 1000) {
        sADMItem->SetText(item, ">1000");
      } else if (fixed) {
        QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_CopyGridTitle);
      } else {
        char title[65];
        // Ends the buffer at once, so the title is empty rather than random if the string cannot
        // be read.
        title[0] = 0;
        sADMBasic->GetIndexString(sADMDialog->GetPluginRef(palette), kQVR_PaletteStrings, kQVR_PLT_CopyGridTitle, title,
                                  sizeof title);
        QVR_ConcatenateTextDouble(item, o.QVR_G_copiesFit, 0, title);
      }
      sADMItem->SetJustify(item, kADMLeftJustify);
    }
    // Fixed copies show the grid that fits and the largest number of copies; a free grid shows the
    // user's two numbers and their product, for example 3, 12 and 4.
    QVR_setCountValue(palette, kQVR_PLT_CopyGridField1, fixed ? o.QVR_G_copiesFitX : o.QVR_G_userCopiesX, 0);
    QVR_setCountValue(palette, kQVR_PLT_MaxCopies, fixed ? o.QVR_G_maxCopies : o.QVR_G_userCopies, 0);
    QVR_setCountValue(palette, kQVR_PLT_CopyGridField2, fixed ? o.QVR_G_copiesFitY : o.QVR_G_userCopiesY, 0);
    // The three numbers are centred again each time their values have been set.
    for (int32_t id : {kQVR_PLT_CopyGridField1, kQVR_PLT_MaxCopies, kQVR_PLT_CopyGridField2})
      if (ADMItemRef item = QVR_paletteItem(palette, id)) sADMItem->SetJustify(item, kADMCenterJustify);
    QVR_setFieldValue(palette, kQVR_PLT_CopiesField, o.KVL_OUT_COP, QVR_updateDecimals());
  }
  QVR_redrawPalette(palette);
}

// There are no values to fill in: both choices are icons, drawn by the project section's icon code
// while the section is open.
void QVR_updateRotationManager(ADMDialogRef palette, int32_t, uint8_t visible, uint8_t enabled) {
  QVR_updateItems(palette, kRotation, COUNT(kRotation), visible, enabled);
  QVR_redrawPalette(palette);
}

void QVR_hideOriginManager(ADMDialogRef palette) { QVR_hideItems(palette, kOrigin, COUNT(kOrigin)); }
void QVR_hideSizeManager(ADMDialogRef palette) { QVR_hideItems(palette, kSize, COUNT(kSize)); }
void QVR_hideOffsetManager(ADMDialogRef palette) { QVR_hideItems(palette, kOffset, COUNT(kOffset)); }
void QVR_hideScaleManager(ADMDialogRef palette) { QVR_hideItems(palette, kScale, COUNT(kScale)); }
// Uses the joined table, so count and grid disappear together although they are updated apart.
void QVR_hideCopiesManager(ADMDialogRef palette) { QVR_hideItems(palette, kCopies, COUNT(kCopies)); }
void QVR_hideRotationManager(ADMDialogRef palette) { QVR_hideItems(palette, kRotation, COUNT(kRotation)); }

void QVR_moveOriginManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kOrigin, COUNT(kOrigin), down, a, b);
}
void QVR_moveSizeManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  // Leaves out the last entry, the proportions icon, because the scale row moves it. With the full
  // count it would be moved twice and end up away from its row.
  QVR_moveItems(palette, kSize, kSizeMoved, down, a, b);
}
void QVR_moveOffsetManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kOffset, COUNT(kOffset), down, a, b);
}
void QVR_moveScaleManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kScale, COUNT(kScale), down, a, b);
}
void QVR_moveCopiesManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kCopies, COUNT(kCopies), down, a, b);
}
void QVR_moveRotationManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kRotation, COUNT(kRotation), down, a, b);
}

// ---- Init procedures ----

ASErr PLT_ProjectsetupTitlItemInitProc(ADMItemRef item) {
  titleFromList(item);
  // Shown here because the title stands whether the section is open or closed; the titles of the
  // body leave their visibility to the updates.
  sADMItem->Show(item, 1);
  return kNoErr;
}
ASErr PLT_OriginTitlItemInitProc(ADMItemRef item) { return titleFromList(item); }
ASErr PLT_SizeTitlItemInitProc(ADMItemRef item) { return titleFromList(item); }
ASErr PLT_OffsetTitlItemInitProc(ADMItemRef item) { return titleFromList(item); }
ASErr PLT_ScaleTitlItemInitProc(ADMItemRef item) { return titleFromList(item); }
ASErr RotateTitlItemInitProc(ADMItemRef item) { return titleFromList(item); }
ASErr PLT_CopyTitlItemInitProc(ADMItemRef item) {
  // Serves two items, the count's title and the grid's, so the text is named outright instead of
  // taken from the item's ID. The grid's title gets its own text from QVR_updateCopiesManager once
  // the section is visible.
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_CopiesTitle);
  sADMItem->Enable(item, 1);
  return kNoErr;
}
ASErr PLT_PerCentTitlItemInitProc(ADMItemRef item) {
  sADMItem->SetText(item, "%");
  sADMItem->Enable(item, 1);
  return kNoErr;
}

ASErr PLT_MaxCopiesTitlItemInitProc(ADMItemRef item) {
  const double n = QVR_OUT.QVR_G_maxCopies;
  if (n >= 1000) sADMItem->SetText(item, ">1000");
  else QVR_setDouble_DITEM(item, n, 0);
  sADMItem->SetJustify(item, kADMCenterJustify);
  // Greyed from the start: this is a result to read, not a choice to make.
  sADMItem->Enable(item, 0);
  return kNoErr;
}

static ASErr originRadio(ADMItemRef item, bool on) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, sADMItem->GetID(item));
  sADMItem->SetBooleanValue(item, on);
  // Installed after the button has its value, so setting that value cannot reach
  // origineradioButtonProc and be taken for a click.
  sADMItem->SetNotifyProc(item, origineradioButtonProc);
  return kNoErr;
}
ASErr PLT_SelOriginInitProc(ADMItemRef item) { return originRadio(item, QVR_OUT.KVL_OUT_REDSELC != 0); }
// The exact opposite of the test for the other button, so the pair starts with one of them on.
ASErr PLT_DocOriginInitProc(ADMItemRef item) { return originRadio(item, QVR_OUT.KVL_OUT_REDSELC == 0); }

// The size fields start at 0; QVR_updateSizeManager puts in the real lengths when the section is
// shown.
ASErr SIZE_1_FlditemInitProc(ADMItemRef item) { return numberField(item, 0, QVR_initDecimals(), kADMRightJustify, true); }
ASErr SIZE_2_FlditemInitProc(ADMItemRef item) { return numberField(item, 0, QVR_initDecimals(), kADMRightJustify, true); }
ASErr ORIGIN_1_FlditemInitProc(ADMItemRef item) {
  return numberField(item, offsetShown(true) / g->QVR_G_pointsPerUnit, QVR_initDecimals(), kADMRightJustify, true);
}
ASErr ORIGIN_2_FlditemInitProc(ADMItemRef item) {
  return numberField(item, offsetShown(false) / g->QVR_G_pointsPerUnit, QVR_initDecimals(), kADMRightJustify, true);
}
ASErr SCALE1_FlditemInitProc(ADMItemRef item) {
  const customerOutputStruct& o = QVR_OUT;
  return numberField(item, o.KVL_OUT_KPROP ? o.KVL_OUT_SCAL : o.KVL_OUT_SCALL, 3, kADMRightJustify, true);
}
ASErr SCALE2_FlditemInitProc(ADMItemRef item) {
  const customerOutputStruct& o = QVR_OUT;
  // While the proportions are kept the field is hidden, so it gets no value here, but its
  // behaviour is installed all the same. It is then ready when QVR_updateScaleManager shows it
  // after the proportions are released.
  if (!o.KVL_OUT_KPROP) QVR_setDouble_DITEM(item, o.KVL_OUT_SCALH, 3);
  QVR_PLT_installNumberField(item, focusItem());
  return kNoErr;
}
// Starts at 1 whatever the settings say; QVR_updateCopiesManager replaces it with the fitting or
// the chosen number.
ASErr COPY1_FlditemInitProc(ADMItemRef item) { return numberField(item, 1, 0, kADMCenterJustify, true); }
ASErr COPY2_FlditemInitProc(ADMItemRef item) {
  const customerOutputStruct& o = QVR_OUT;
  const bool fixed = o.KVL_OUT_KPCOPIES != 0;
  // With fixed copies the grid is greyed, so this field must not take the focus.
  return numberField(item, fixed ? o.QVR_G_copiesFitY : o.QVR_G_userCopiesY, 0, kADMCenterJustify, !fixed);
}
ASErr PLT_CopyFieldInitProc(ADMItemRef item) { return numberField(item, QVR_OUT.KVL_OUT_COP, 0, kADMRightJustify, true); }

void origineradioButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling runs first and even without the globals; the choice is stored only after
  // it.
  sADMItem->DefaultNotify(item, notifier);
  if (!g) return;
  customerOutputStruct& o = QVR_OUT;
  const int32_t id = sADMItem->GetID(item);
  if (id == kQVR_PLT_OriginSelection && !o.KVL_OUT_REDSELC) {
    o.KVL_OUT_REDSELC = 1;
  } else if (id == kQVR_PLT_OriginDocument && o.KVL_OUT_REDLINE) {
    // The document origin is refused while this setting is on. The alert's number must be in the
    // globals before the call, which gets only the plug-in, and the stored origin stays as it was.
    g->QVR_G_alertID = kQVR_RedLineAlert;
    QVR_ErrorAlert(pluginOf(item));
    return;
  } else if (id == kQVR_PLT_OriginDocument && o.KVL_OUT_REDSELC) {
    o.KVL_OUT_REDSELC = 0;
  } else {
    // Reached when the button clicked is already the stored choice, which saves an update of the
    // palette.
    return;
  }
  // Set before the palette is updated, so that the new focus wish is in place for whatever the
  // update does.
  o.QVR_G_nextFocusItem = kQVR_PLT_ScaleField1;
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
}

// ---- Tool-head origin fields ----

namespace {

// The first field of a pair shows X in axis group A (orientation 0 or 1)
// when the job is turned and Y otherwise; group B the other way round.
ASErr toolHeadField(ADMItemRef item, double x, double y, bool first, bool negativeAsZero) {
  // The axis group and the turn of the job decide together, and either one alone swaps the pair.
  // With axis 1 and an unturned job, the first field shows Y and the second X; with the job
  // turned, or with an axis outside the group, the two change places.
  const int32_t axis = QVR_jobPlotterAxis();
  const bool groupA = axis == 0 || axis == 1;
  // The two fields of a pair differ only in this last comparison, so one shows X and the other Y
  // in each case.
  const bool showsX = (groupA == rotated()) == first;
  double v = (showsX ? x : y) / g->QVR_G_pointsPerUnit;
  // Only the number shown is raised to 0, so -5 appears as 0 while the stored value stays
  // negative.
  if (negativeAsZero && v < 0) v = 0;
  return numberField(item, v, QVR_initDecimals(), kADMRightJustify, true);
}

}  // namespace

ASErr PLT_ToolHead_OffsetTitlItemInitProc(ADMItemRef item) {
  // The string's index is given outright, so the text does not depend on the ID of the item that
  // uses this procedure.
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_HeadOffsetTitle);
  sADMItem->Enable(item, 1);
  return kNoErr;
}
ASErr QVR_TOOLHEAD_OFFSET_1_FlditemInitProc(ADMItemRef item) {
  // Both offset fields receive X and Y in the same order; the fourth argument says which of the
  // pair this one is, and the last whether a negative value is shown as 0.
  return toolHeadField(item, QVR_OUT.QVR_G_originOffsetX, QVR_OUT.QVR_G_originOffsetY, true, true);
}
ASErr QVR_TOOLHEAD_OFFSET_2_FlditemInitProc(ADMItemRef item) {
  return toolHeadField(item, QVR_OUT.QVR_G_originOffsetX, QVR_OUT.QVR_G_originOffsetY, false, false);
}
ASErr QVR_TOOLHEAD_Parking_1_FlditemInitProc(ADMItemRef item) {
  return toolHeadField(item, QVR_OUT.QVR_G_toolHeadParkingX, QVR_OUT.QVR_G_toolHeadParkingY, true, false);
}
ASErr QVR_TOOLHEAD_Parking_2_FlditemInitProc(ADMItemRef item) {
  return toolHeadField(item, QVR_OUT.QVR_G_toolHeadParkingX, QVR_OUT.QVR_G_toolHeadParkingY, false, true);
}
ASErr QVR_TOOLHEAD_Position_1_FlditemInitProc(ADMItemRef item) {
  // Neither position field raises negative values to 0, so a position below the origin appears
  // with its sign.
  return toolHeadField(item, QVR_OUT.QVR_G_toolHeadPositionX, QVR_OUT.QVR_G_toolHeadPositionY, true, false);
}
ASErr QVR_TOOLHEAD_Position_2_FlditemInitProc(ADMItemRef item) {
  return toolHeadField(item, QVR_OUT.QVR_G_toolHeadPositionX, QVR_OUT.QVR_G_toolHeadPositionY, false, false);
}
