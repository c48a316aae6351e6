// The frame and margin groups of the project section, written once for both:
// the margin's items are the frame's shifted by kQVR_PLT_MarginShift, its
// settings the margin twins.
#include "plugin/palette/QVRFrameDItem.h"

#include <initializer_list>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPaletteNumberFields.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

// Creates, updates, hides and moves the check box, mode icons and width fields of two twin groups,
// the frame and the margin. A Group holds pointers to the members of QVR_OUT that belong to one
// twin, plus its ID shift, so the static helpers run unchanged for either and the public functions
// merely pick kFrame or kMargin. Item lists are written with frame IDs and shifted just before
// use, while widths are looked up by the unshifted ID. Widths are kept in points and divided by
// QVR_G_pointsPerUnit for display. QVR_positionMarginManager reads the frame's switch and mode, so
// it belongs after any change to them.
#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

// QVR_frameMode hands these values out as plain integers, so the numbers must not change.
enum Mode { kUniform = 0, kPairs = 1, kFourSides = 2 };

// Pointers to members, not values: the settings are read from QVR_OUT at the moment of use and are
// never stale.
struct Group {
  QVRFlag customerOutputStruct::*on;
  QVRFlag customerOutputStruct::*pairs;
  // Wins over pairs when both flags are set, see modeOf.
  QVRFlag customerOutputStruct::*fourSides;
  QVRDoubleRect customerOutputStruct::*widths;
  int32_t shift;  // added to the frame's item IDs
};

const Group kFrame = {&customerOutputStruct::KVL_OUT_CADRECBX, &customerOutputStruct::KVL_USE_HL4CADCBX,
                      &customerOutputStruct::KVL_USE_RECT4CADCBX, &customerOutputStruct::QVR_G_frameWidths, 0};
const Group kMargin = {&customerOutputStruct::KVL_OUT_MARGECBX, &customerOutputStruct::KVL_USE_HL4MARCBX,
                       &customerOutputStruct::KVL_USE_RECT4MARCBX, &customerOutputStruct::QVR_G_marginWidths,
                       kQVR_PLT_MarginShift};

// The frame's items; the margin's are these shifted.
const QVR_SectionItem kButtonLine[] = {{kQVR_PLT_FrameBox, kQVR_Button},
                                       {kQVR_PLT_FrameUniform, kQVR_Icon},
                                       {kQVR_PLT_FramePairs, kQVR_Icon},
                                       {kQVR_PLT_FrameFourSides, kQVR_Icon}};
// The left width, the one field that is shown in every mode while the group is on.
const QVR_SectionItem kLine1First[] = {
    {kQVR_PLT_FrameLeft, kQVR_Plain}, {kQVR_PLT_FrameLeftUnit, kQVR_Plain}, {kQVR_PLT_FrameLeftIcon, kQVR_Icon}};
// The top width, added in pairs and four sides modes.
const QVR_SectionItem kLine1Second[] = {
    {kQVR_PLT_FrameTop, kQVR_Plain}, {kQVR_PLT_FrameTopUnit, kQVR_Plain}, {kQVR_PLT_FrameTopIcon, kQVR_Icon}};
// The right and bottom widths, shown in four sides mode only.
const QVR_SectionItem kLine2[] = {{kQVR_PLT_FrameRight, kQVR_Plain},    {kQVR_PLT_FrameRightUnit, kQVR_Plain},
                                  {kQVR_PLT_FrameBottom, kQVR_Plain},   {kQVR_PLT_FrameBottomUnit, kQVR_Plain},
                                  {kQVR_PLT_FrameRightIcon, kQVR_Icon}, {kQVR_PLT_FrameBottomIcon, kQVR_Icon}};

struct Lines {
  // Sized for the longest list, the six entries of kLine2. A longer list needs a larger array,
  // since shifted() copies count entries.
  QVR_SectionItem items[6];
  int count;
};

Lines shifted(const QVR_SectionItem* items, int count, int32_t shift) {
  Lines l = {};
  l.count = count;
  for (int k = 0; k < count; ++k) l.items[k] = {items[k].id + shift, items[k].kind};
  return l;
}

Mode modeOf(const Group& gr) {
  const customerOutputStruct& o = QVR_OUT;
  return o.*gr.fourSides ? kFourSides : o.*gr.pairs ? kPairs : kUniform;
}

// The width a field shows, by the frame's item ID.
double widthShown(const Group& gr, int32_t frameID, bool* known) {
  const QVRDoubleRect& w = QVR_OUT.*gr.widths;
  const Mode m = modeOf(gr);
  *known = true;
  // Uniform mode takes every width from the right side, pairs mode takes left from right and
  // bottom from top. With left 1, top 2, right 3 and bottom 4, uniform gives 3 for all fields,
  // pairs gives 3, 2, 3, 2 in that order, and four sides gives 1, 2, 3, 4.
  switch (frameID) {
    case kQVR_PLT_FrameLeft: return m == kFourSides ? w.left : w.right;
    case kQVR_PLT_FrameTop: return m == kUniform ? w.right : w.top;
    case kQVR_PLT_FrameRight: return w.right;
    case kQVR_PLT_FrameBottom: return m == kUniform ? w.right : m == kPairs ? w.top : w.bottom;
    // Unit labels and icons end here, which lets updateLine pass whole item lists and skip what is
    // not a width.
    default: *known = false; return 0;
  }
}

ASErr widthFieldInit(ADMItemRef item, const Group& gr) {
  const int32_t id = sADMItem->GetID(item);
  bool known = false;
  double width = widthShown(gr, id - gr.shift, &known);
  // An item that is no width field beeps and goes on with a width of 0.
  if (!known && sADMBasic) sADMBasic->Beep();
  QVR_OUT.QVR_G_nextFocusItem = id;
  // Points become display units: at 72 points per unit, a stored 36 shows as 0.5.
  QVR_setDouble_DITEM(item, width / g->QVR_G_pointsPerUnit, QVR_initDecimals());
  // The first width field of each group takes the focus at creation.
  QVR_PLT_installNumberField(item, id == kQVR_PLT_FrameLeft + gr.shift ? id : 0);
  return kNoErr;
}

ASErr checkBoxInit(ADMItemRef item, const Group& gr, bool checked) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_FrameBox + gr.shift);
  sADMItem->Enable(item, 1);
  sADMItem->SetTrackProc(item, QVR_PLT_CheckBoxTrackProc);
  // The margin's box skips this at creation and receives its value later, in updateGroup.
  if (checked) sADMItem->SetBooleanValue(item, QVR_OUT.*gr.on);
  return kNoErr;
}

// The frame's unit labels (51, 54, 57 and 60) are the plain items whose IDs
// divide by 3.
void setLabels(ADMDialogRef palette, const QVR_SectionItem* frameItems, int count, int32_t shift) {
  // The test uses the frame's ID, before the shift: with a shift of 16, label 51 becomes 67, which
  // does not divide by 3.
  for (int k = 0; k < count; ++k)
    if (frameItems[k].kind == kQVR_Plain && frameItems[k].id % 3 == 0)
      if (ADMItemRef label = QVR_paletteItem(palette, frameItems[k].id + shift))
        sADMItem->SetText(label, g->QVR_G_unitLabel);
}

void updateLine(ADMDialogRef palette, const Group& gr, const QVR_SectionItem* items, int count, uint8_t visible,
                uint8_t enabled) {
  Lines l = shifted(items, count, gr.shift);
  QVR_updateItems(palette, l.items, l.count, visible, enabled);
  // A hidden line keeps its old numbers and labels; they are written afresh when it is next
  // updated as visible.
  if (visible) {
    for (int k = 0; k < count; ++k) {
      const int32_t frameID = items[k].id;
      bool known = false;
      const double width = widthShown(gr, frameID, &known);
      if (known) QVR_setFieldValue(palette, frameID + gr.shift, width / g->QVR_G_pointsPerUnit, QVR_updateDecimals());
    }
    setLabels(palette, items, count, gr.shift);
  }
  QVR_redrawPalette(palette);
}

void updateGroup(ADMDialogRef palette, const Group& gr, int32_t list, uint8_t visible, uint8_t enabled) {
  const bool on = QVR_OUT.*gr.on != 0;
  const Mode m = modeOf(gr);
  const int32_t box = kQVR_PLT_FrameBox + gr.shift;
  // The box follows visible alone, without the group's switch, so that a group that is off can
  // still be turned on.
  QVR_updateButtonDItem(palette, list, box, visible, enabled);
  if (visible)
    if (ADMItemRef item = QVR_paletteItem(palette, box))
      if ((sADMItem->GetBooleanValue(item) != 0) != on) sADMItem->SetBooleanValue(item, on);
  // Skips the first entry, the check box, and takes the three mode icons after it.
  Lines icons = shifted(kButtonLine + 1, 3, gr.shift);
  QVR_updateItems(palette, icons.items, icons.count, visible && on, enabled);
  // The three lines follow the mode: with the group on, uniform shows one width, pairs two and
  // four sides four.
  updateLine(palette, gr, kLine1First, COUNT(kLine1First), visible && on, enabled);
  updateLine(palette, gr, kLine1Second, COUNT(kLine1Second), visible && on && m != kUniform, enabled);
  updateLine(palette, gr, kLine2, COUNT(kLine2), visible && on && m == kFourSides, enabled);
  QVR_redrawPalette(palette);
}

void hideGroup(ADMDialogRef palette, const Group& gr) {
  for (const auto& part : {shifted(kButtonLine, COUNT(kButtonLine), gr.shift),
                           shifted(kLine1First, COUNT(kLine1First), gr.shift),
                           shifted(kLine1Second, COUNT(kLine1Second), gr.shift),
                           shifted(kLine2, COUNT(kLine2), gr.shift)})
    QVR_hideItems(palette, part.items, part.count);
}

// Moves the whole group whatever its switch and mode, so lines that are hidden now keep their
// place relative to the box and appear correctly later.
void moveGroup(ADMDialogRef palette, const Group& gr, uint8_t down, ASRect a, ASRect b) {
  for (const auto& part : {shifted(kButtonLine, COUNT(kButtonLine), gr.shift),
                           shifted(kLine1First, COUNT(kLine1First), gr.shift),
                           shifted(kLine1Second, COUNT(kLine1Second), gr.shift),
                           shifted(kLine2, COUNT(kLine2), gr.shift)})
    QVR_moveItems(palette, part.items, part.count, down, a, b);
}

}  // namespace

int QVR_frameMode(bool margin) { return modeOf(margin ? kMargin : kFrame); }

ASErr PLT_FrameBtnitemInitProc(ADMItemRef item) { return checkBoxInit(item, kFrame, true); }
ASErr PLT_MargeBtnitemInitProc(ADMItemRef item) { return checkBoxInit(item, kMargin, false); }
ASErr FRAMING_FlditemInitProc(ADMItemRef item) { return widthFieldInit(item, kFrame); }
ASErr MARGIN_FlditemInitProc(ADMItemRef item) { return widthFieldInit(item, kMargin); }

void QVR_updateFrameManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled) {
  updateGroup(palette, kFrame, list, visible, enabled);
}
void QVR_updateMarginManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled) {
  updateGroup(palette, kMargin, list, visible, enabled);
}
void QVR_hideFrameManager(ADMDialogRef palette) { hideGroup(palette, kFrame); }
void QVR_hideMarginManager(ADMDialogRef palette) { hideGroup(palette, kMargin); }
void QVR_moveFrameManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  moveGroup(palette, kFrame, down, a, b);
}
void QVR_moveMarginManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  moveGroup(palette, kMargin, down, a, b);
}

void QVR_positionMarginManager(ADMDialogRef palette) {
  // The previous state is kept and handed back at the end; an early return added in between would
  // skip that.
  const ASBoolean active = QVR_watchedNotifiersOff();
  if (QVR_PLT.KVL_PlProjSet) {
    const customerOutputStruct& o = QVR_OUT;
    // Picks the lowest part of the frame group in use: the box when the frame is off, the right
    // side's icon in four sides mode, otherwise the left field, whose line also serves pairs.
    const int32_t reference = !o.KVL_OUT_CADRECBX                ? kQVR_PLT_FrameBox
                              : modeOf(kFrame) == kFourSides ? kQVR_PLT_FrameRightIcon
                                                             : kQVR_PLT_FrameLeft;
    ADMItemRef box = QVR_paletteItem(palette, kQVR_PLT_MarginBox);
    const int32_t bottom = QVR_itemBottom(palette, reference);
    // Without a margin box, or with a negative bottom for the reference, nothing is shown or
    // moved.
    if (box && bottom >= 0) {
      sADMItem->Show(box, 1);
      sADMItem->Enable(box, 1);
      // Leaves a gap of 4 below the frame. With the reference ending at 120 and the box at 140,
      // the target is 124 and the distance is -16.
      const int32_t target = bottom + 4, top = QVR_itemTop(palette, kQVR_PLT_MarginBox);
      if (target != top) {
        uint8_t down;
        ASRect a, b;
        QVR_moveRects(target - top, &down, &a, &b);
        // The distance is measured on the box but applied to the whole margin group, which keeps
        // its inner layout.
        moveGroup(palette, kMargin, down, a, b);
      }
    }
  }
  QVR_restoreWatchedNotifiers(active);
}
