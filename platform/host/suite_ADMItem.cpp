// ADM Item: the items of dialogs, their texts, states and procedures.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/host/dialogfont.h"
#include "platform/host/dialogs.h"
#include "platform/host/drawer.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Gives the plug-in its calls on dialog items as a table of plain functions. Most of them read or
// write fields of the item, while creating, destroying, default drawing, tracking and notifying go
// to the shared dialog code. Whole and fractional numbers share one stored value, and the focus is
// kept in the item's dialog rather than in the item. The setters store what they are given without
// notifying anyone.
void setNotifyProc(ADMItemRef item, void (*proc)(ADMItemRef, ADMNotifierRef)) {
  if (item) item->notifyProc = proc;
}
void defaultNotifyProc(ADMItemRef item, ADMNotifierRef) { defaultNotify(item); }
void setText(ADMItemRef item, const char* text) {
  if (item) item->text = text ? text : "";
}
void getText(ADMItemRef item, char* text, ASInt32 maxLen) { copyText(item ? item->text : std::string(), text, maxLen); }
// Counts bytes, without a terminating null.
ASInt32 getTextLength(ADMItemRef item) { return item ? (ASInt32)item->text.size() : 0; }
void setJustify(ADMItemRef item, ASInt32 j) {
  if (item) item->justify = j;
}
ADMDialogRef getDialog(ADMItemRef item) { return item ? item->dialog : nullptr; }
ASInt32 getID(ADMItemRef item) { return item ? item->id : 0; }
void enable(ADMItemRef item, ASBoolean on) {
  if (item) item->enabled = on != 0;
}
ASBoolean isEnabled(ADMItemRef item) { return item && item->enabled ? 1 : 0; }

ADMItemRef create(ADMDialogRef dialog, ASInt32 id, ASInt32 type, const ASRect* bounds,
                  ASErr (*initProc)(ADMItemRef), ADMUserData data) {
  return createItem(dialog, id, type, bounds, initProc, data);
}
void getBounds(ADMItemRef item, ASRect* r) {
  if (r) *r = item ? item->bounds : ASRect{};
}
void setBounds(ADMItemRef item, const ASRect* r) {
  // The rectangle is taken as given, with no check of its order or against the dialog's size.
  if (item && r) item->bounds = *r;
}
void show(ADMItemRef item, ASBoolean on) {
  if (item) item->visible = on != 0;
}
ASBoolean isVisible(ADMItemRef item) { return item && item->visible ? 1 : 0; }
// The room the item's text takes in the dialog font and the room its kind
// leaves beside it; a popup is as wide as its widest entry. A static text is
// as high as the lines it wraps to in its present width.
void getBestSize(ADMItemRef item, ASPoint* size) {
  if (!size) return;
  *size = {};
  if (!item) return;
  // This is the width of the text on one line; for a popup it is the starting value, so an empty
  // list still leaves room for the item's own text.
  double text = dialogTextWidth(item->text);
  if (item->type == kADMPopupListType)
    for (const auto& e : item->list.entries) text = std::max(text, dialogTextWidth(e->text));
  double room = 0;
  switch (item->type) {
    case kADMPushButtonType: room = 2 * kButtonTextInset; break;
    case kADMTextEditType: room = 2 * kEditTextInset; break;
    case kADMPopupListType: room = kPopupTextLeft + kPopupArrowRoom; break;
    case kADMTextCheckBoxType: case kADMTextRadioButtonType: room = kBoxTextLeft; break;
    default: break;
  }
  // Rounded up so that a fraction of a pixel does not cut the text: 41.3 of text and 10 of room
  // give 52.
  const double width = std::ceil(text + room);
  // Capped before the cast, because a larger width would not fit in 16 bits.
  size->h = (ASInt16)(width > 32000 ? 32000 : width);
  size->v = 20;
  if (item->type == kADMTextStaticType) {
    // Wrapping uses the current bounds, for example 328 wide from left 16 to right 344, while
    // size->h stays the unwrapped width. After a change of width the height has to be asked for
    // again.
    const int lines = dialogTextLines(item->text, item->bounds.right - item->bounds.left);
    size->v = (ASInt16)std::min(32000, lines * kDialogLineHeight);
  }
}
void setDrawProc(ADMItemRef item, void (*proc)(ADMItemRef, ADMDrawerRef)) {
  if (item) item->drawProc = proc;
}
void defaultDraw(ADMItemRef item, ADMDrawerRef drawer) { drawItemDefault(item, drawer); }
ADMListRef getList(ADMItemRef item) {
  // The list is part of the item, so the pointer is good only as long as the item lives. Other
  // kinds of item give null.
  return item && (item->type == kADMPopupListType || item->type == kADMListBoxType) ? &item->list : nullptr;
}
void setTrackProc(ADMItemRef item, ASBoolean (*proc)(ADMItemRef, ADMTrackerRef)) {
  if (item) item->trackProc = proc;
}
ASBoolean defaultTrackProc(ADMItemRef item, ADMTrackerRef tracker) { return defaultTrack(item, tracker); }
void setDestroyProc(ADMItemRef item, void (*proc)(ADMItemRef)) {
  if (item) item->destroyProc = proc;
}
void destroy(ADMItemRef item) { destroyItem(item); }
void setBooleanValue(ADMItemRef item, ASBoolean v) {
  // Sets this item alone; other radio buttons of a group are not cleared here.
  if (item) item->checked = v != 0;
}
ASBoolean getBooleanValue(ADMItemRef item) { return item && item->checked ? 1 : 0; }
void activate(ADMItemRef item, ASBoolean on) {
  if (!item || !item->dialog) return;
  // One id per dialog holds the focus, so giving it to an item takes it from the last one.
  // Switching off counts only for the holder: with the focus on item 5, deactivating item 3
  // changes nothing.
  if (on) item->dialog->focusItem = item->id;
  else if (item->dialog->focusItem == item->id) item->dialog->focusItem = 0;
}
ASBoolean isActive(ADMItemRef item) { return item && item->dialog && item->dialog->focusItem == item->id ? 1 : 0; }
void invalidate(ADMItemRef item) {
  if (item && item->dialog) item->dialog->invalidations++;
}
void update(ADMItemRef) {}
SPPluginRef getPluginRef(ADMItemRef item) { return item && item->dialog ? item->dialog->plugin : nullptr; }
ADMUserData getUserData(ADMItemRef item) { return item ? item->userData : nullptr; }
void setFloatValue(ADMItemRef item, double v) {
  if (item) item->value = v;
}
double getFloatValue(ADMItemRef item) { return item ? item->value : 0; }
void setFloatMinMax(ADMItemRef item, double lo, double hi) {
  if (!item) return;
  // Only the limits are stored; a value already outside them is not moved.
  item->minValue = lo;
  item->maxValue = hi;
}
void setIntValue(ADMItemRef item, ASInt32 v) { setFloatValue(item, v); }
// Whole numbers as the dialog manager gives them: the nearest.
ASInt32 getIntValue(ADMItemRef item) {
  const double v = getFloatValue(item);
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN, infinities and magnitudes
  // of 2e9 or more give 0, which keeps the result within 32 bits.
  return std::isfinite(v) && std::fabs(v) < 2e9 ? (ASInt32)std::lround(v) : 0;
}
void setMinMax(ADMItemRef item, ASInt32 lo, ASInt32 hi) { setFloatMinMax(item, lo, hi); }

void sendNotify(ADMItemRef item, const char* type) { notifyItem(item, type); }

}  // namespace

// The order must follow the suite's members. Functions such as enable, show and activate have the
// same signature, so the compiler would not notice a swap.
ADMItemSuite9 gADMItem = {setNotifyProc,   defaultNotifyProc, setText,         getText,       getTextLength,
                          setJustify,      getDialog,         getID,           enable,        isEnabled,
                          create,          getBounds,         setBounds,       show,          isVisible,
                          getBestSize,     setDrawProc,       defaultDraw,     getList,       setTrackProc,
                          defaultTrackProc, setDestroyProc,   destroy,         setBooleanValue, getBooleanValue,
                          activate,        isActive,          invalidate,      update,        getPluginRef,
                          getUserData,     setIntValue,       getIntValue,     setMinMax,     sendNotify,
                          setFloatValue,   getFloatValue,     setFloatMinMax};

}  // namespace korvhost
