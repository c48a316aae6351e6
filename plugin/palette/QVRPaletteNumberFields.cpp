// The palette's number fields and check boxes: keys filtered, the typed
// value checked, converted from the display unit and stored into the setting
// the item names, and the palette refreshed so the layout follows the typing.
#include "plugin/palette/QVRPaletteNumberFields.h"

#include <cmath>
#include <string>

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRTileDItem.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

const ASInt32 kQVR_RedLineAlert = 1;    // an edit the red-line mode forbids
const ASInt32 kQVR_DocOriginAlert = 4;  // red-line mode wants the selection as origin
const double kQVR_MaxCopyCount = 99999;

enum StoreResult {
  kStored,     // stored (or unchanged): refresh
  kRefused,    // beeped or alerted: refresh
  kUnchanged,  // nothing to do, no refresh
  kUnknown,    // not a field of this tracker
};

SPPluginRef pluginOf(ADMItemRef item) { return sADMItem->GetPluginRef(item); }

void beep() {
  if (sADMBasic) sADMBasic->Beep();
}

StoreResult refuseInRedLine(ADMItemRef item) {
  if (QVR_OUT.KVL_OUT_REDLINE) {
    g->QVR_G_alertID = kQVR_RedLineAlert;
    QVR_ErrorAlert(pluginOf(item));
  } else {
    beep();
  }
  return kRefused;
}

// Stores when the value differs; the result says whether anything changed.
bool store(double& target, double value) {
  if (target == value) return false;
  target = value;
  return true;
}

bool whole(double v) { return std::floor(v) == v; }

// Frame and margin sides: four sides, pairs (left with right, top with
// bottom) or one width for all four.
void storeSide(QVRDoubleRect& sides, bool fourSides, bool pairs, int side, double length) {
  double* all[4] = {&sides.left, &sides.right, &sides.top, &sides.bottom};
  if (fourSides) {
    *all[side] = length;
  } else if (pairs) {
    *all[side] = length;
    *all[side ^ 1] = length;
  } else {
    for (double* s : all) *s = length;
  }
}

// Which side a field of the frame group (or its margin twin) stands for.
int sideOf(int32_t id) {
  switch (id) {
    case kQVR_PLT_FrameLeft: return 0;
    case kQVR_PLT_FrameRight: return 1;
    case kQVR_PLT_FrameTop: return 2;
    default: return 3;  // kQVR_PLT_FrameBottom
  }
}

StoreResult storeRedLineHeight(ADMItemRef item, double v, double length) {
  customerOutputStruct& o = QVR_OUT;
  if (!o.KVL_OUT_REDLINE) {
    if (o.KVL_OUT_REDSELC) {
      o.KVL_OUT_REDLINE = 1;
      return kStored;
    }
    g->QVR_G_alertID = kQVR_DocOriginAlert;
    QVR_ErrorAlert(pluginOf(item));
    return kRefused;
  }
  const customerPlotterStruct& p = QVR_PLT;
  const double height = o.QVR_DBL_PROJET_SIZE.top;
  if (v < 0 || length > std::fmin(p.KVL_PlXPAN, p.KVL_PlYPAN) || !(height > 0)) {
    beep();
    return kRefused;
  }
  o.KVL_OUT_UNIHEIG = length;
  o.KVL_OUT_UNISCAL = length / height * 100;
  return kStored;
}

// The tool-head section's fields: typing makes the field's sub-manager
// active and stores the length into the coordinate of its point that the
// field shows (the first field shows y for axes 0 and 1 and x for the
// others, the other one when the job is turned).
void storeToolHeadPoint(int32_t id, double length) {
  typedef customerOutputStruct O;
  struct Fields {
    int32_t first, second, state;
    double O::*x;
    double O::*y;
  };
  static const Fields kFields[] = {
      {kQVR_PLT_HeadOffsetField1, kQVR_PLT_HeadOffsetField2, kQVR_HeadOffsetActive, &O::QVR_G_originOffsetX,
       &O::QVR_G_originOffsetY},
      {kQVR_PLT_HeadParkingField1, kQVR_PLT_HeadParkingField2, kQVR_HeadParkingActive, &O::QVR_G_toolHeadParkingX,
       &O::QVR_G_toolHeadParkingY},
      {kQVR_PLT_HeadPositionField1, kQVR_PLT_HeadPositionField2, kQVR_HeadPositionActive,
       &O::QVR_G_toolHeadPositionX, &O::QVR_G_toolHeadPositionY},
  };
  customerOutputStruct& o = QVR_OUT;
  const int32_t axis = QVR_PLT.KVL_Plotteraxis;
  const bool groupA = axis == 0 || axis == 1;
  for (const Fields& f : kFields) {
    if (id != f.first && id != f.second) continue;
    g->QVR_G_toolHeadAction = f.state;
    bool toX = groupA ? o.KVL_OUTPORTR != 0 : o.KVL_OUTPORTR == 0;
    if (id == f.second) toX = !toX;
    store(toX ? o.*f.x : o.*f.y, length);
  }
}

StoreResult storeByItem(ADMItemRef item, int32_t id, double v) {
  customerOutputStruct& o = QVR_OUT;
  customerPlotterStruct& p = QVR_PLT;
  const double length = v * g->QVR_G_pointsPerUnit;
  const bool rotated = o.KVL_OUTPORTR != 0;
  switch (id) {
    case kQVR_PLT_SizeField1:
    case kQVR_PLT_SizeField2: {
      // A percentage of the project's own extent: none, no scale.
      const bool first = id == kQVR_PLT_SizeField1;
      const double extent = first ? o.QVR_DBL_PROJET.right : o.QVR_DBL_PROJET.top;
      if (!(v > 0) || !(extent > 0)) return beep(), kRefused;
      const double percent = length * 100 / extent;
      store(o.KVL_OUT_KPROP ? o.KVL_OUT_SCAL : (first ? o.KVL_OUT_SCALL : o.KVL_OUT_SCALH), percent);
      return kStored;
    }
    case kQVR_PLT_OffsetField1:
    case kQVR_PLT_OffsetField2:
      if (v < 0) return beep(), kRefused;
      g->QVR_G_toolHeadAction = kQVR_HeadOffsetActive;
      store((id == kQVR_PLT_OffsetField1) == rotated ? o.QVR_G_originOffsetX : o.QVR_G_originOffsetY, length);
      checkTheMargins();
      return kStored;
    case kQVR_PLT_ScaleField1:
      if (!(v > 0)) return beep(), kRefused;
      return store(o.KVL_OUT_KPROP ? o.KVL_OUT_SCAL : o.KVL_OUT_SCALL, v) ? kStored : kUnchanged;
    case kQVR_PLT_ScaleField2:
      if (!(v > 0)) return beep(), kRefused;
      if (o.KVL_OUT_KPROP) return kUnchanged;
      return store(o.KVL_OUT_SCALH, v) ? kStored : kUnchanged;
    case kQVR_PLT_CopyGridField1:
    case kQVR_PLT_CopyGridField2:
      if (o.KVL_OUT_KPCOPIES) return kUnchanged;
      // A count: whole numbers from 1 on.
      if (!(v > 0) || !whole(v)) return beep(), kRefused;
      store(id == kQVR_PLT_CopyGridField1 ? o.QVR_G_userCopiesX : o.QVR_G_userCopiesY, v);
      o.QVR_G_userCopies = o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
      if (o.KVL_OUT_COP > o.QVR_G_userCopies) o.KVL_OUT_COP = 1;
      return kStored;
    case kQVR_PLT_FrameLeft: case kQVR_PLT_FrameRight: case kQVR_PLT_FrameTop: case kQVR_PLT_FrameBottom:
    case kQVR_PLT_MarginLeft: case kQVR_PLT_MarginRight: case kQVR_PLT_MarginTop: case kQVR_PLT_MarginBottom: {
      const bool margin = id >= kQVR_PLT_MarginLeft;
      if (!(margin ? o.KVL_OUT_MARGECBX : o.KVL_OUT_CADRECBX)) return refuseInRedLine(item);
      if (v < 0) return beep(), kRefused;
      storeSide(margin ? o.QVR_G_marginWidths : o.QVR_G_frameWidths,
                margin ? o.KVL_USE_RECT4MARCBX : o.KVL_USE_RECT4CADCBX,
                margin ? o.KVL_USE_HL4MARCBX : o.KVL_USE_HL4CADCBX,
                sideOf(margin ? id - kQVR_PLT_MarginShift : id), length);
      checkTheMargins();
      return kStored;
    }
    case kQVR_PLT_PanelField1:
    case kQVR_PLT_PanelField2: {
      if (!(v > 0)) return beep(), kRefused;
      // Into the panel dimension the field shows under this axis and
      // rotation (the rotation alone names the other one for axes 2 and 3).
      const bool showsX = QVR_tilePanelShowsX(id == kQVR_PLT_PanelField1);
      store(showsX ? p.KVL_PlXPAN : p.KVL_PlYPAN, length);
      checkTheMargins();
      return kStored;
    }
    case kQVR_PLT_OverlapField:
      if (v < 0) return beep(), kRefused;
      store(p.KVL_PLT_OVERL, length);
      checkTheMargins();
      return kStored;
    case kQVR_PLT_RedLineHeight:
      return storeRedLineHeight(item, v, length);
    case kQVR_PLT_CopiesField:
      if (o.KVL_OUT_REDLINE) {
        beep();
        g->QVR_G_alertID = kQVR_RedLineAlert;
        QVR_ErrorAlert(pluginOf(item));
        return kRefused;
      }
      // The largest count that fits is a valid count; fractions are not.
      if (!(v > 0) || v > o.QVR_G_maxCopies || v > kQVR_MaxCopyCount || !whole(v)) return beep(), kRefused;
      store(o.KVL_OUT_COP, v);
      return kStored;
    case kQVR_PLT_HeadPositionField1: case kQVR_PLT_HeadPositionField2:
    case kQVR_PLT_HeadParkingField1: case kQVR_PLT_HeadParkingField2:
    case kQVR_PLT_HeadOffsetField1: case kQVR_PLT_HeadOffsetField2:
      if (v < 0) return beep(), kRefused;
      storeToolHeadPoint(id, length);
      return kStored;
    default:
      return kUnknown;
  }
}

std::string textOf(ADMItemRef item) {
  char text[128];
  sADMItem->GetText(item, text, sizeof text);
  return text;
}

bool refusedKey(ASUInt16 c) {
  if (c >= '0' && c <= '9') return false;
  if (c == '.' || c == ',' || c == 239) return false;
  if (c == 2 || c == 11 || c == 12) return true;
  if (c <= 32 || c == 127 || (c >= 224 && c <= 233)) return false;
  return true;
}

bool separator(ASUInt16 c) { return c == '.' || c == ',' || c == 239; }

// Parses the field and stores the value, then refreshes the palette (the
// field being typed in keeps its text).
void parseAndStore(ADMItemRef item, int32_t id) {
  const double v = GetTextToDoubleProc(item);
  QVR_OUT.QVR_G_paletteEditItem = id;
  const StoreResult r = storeByItem(item, id, v);
  if (r == kUnknown) {
    QVR_OUT.QVR_G_paletteEditItem = -1;
    return;
  }
  if (r != kUnchanged) QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
  QVR_OUT.QVR_G_paletteEditItem = 0;
}

}  // namespace

void checkTheMargins(void) {}

ASBoolean QVR_PLT_DoubleTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  const int32_t id = sADMItem->GetID(item);
  if (QVR_PLT.QVR_G_trackedItem != id) QVR_PLT.QVR_G_trackedItem = id;
  // With this modifier the host handles the event alone; the field's text
  // is left as it is.
  if (sADMTracker->GetModifiers(tracker) & kADMModKeyDownModifier) return sADMItem->DefaultTrack(item, tracker);
  if (sADMTracker->GetAction(tracker) != kADMKeyStrokeAction) {
    // A click moves the caret; the shown text (which may be rounded) is
    // never read back as if the user had typed it.
    return sADMItem->DefaultTrack(item, tracker);
  }
  const ASUInt16 c = sADMTracker->GetCharacter(tracker);
  if (refusedKey(c)) {
    sADMTracker->Abort(tracker);
    beep();
    return 0;
  }
  const std::string before = textOf(item);
  ASBoolean result = sADMItem->DefaultTrack(item, tracker);
  const std::string after = textOf(item);
  if (after != before) {
    // Digits, separators and editing keys (backspace, delete) change the
    // value; an emptied field waits for the next key.
    if (after.empty()) {
      QVR_OUT.QVR_G_paletteEditItem = id;
      QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
      QVR_OUT.QVR_G_paletteEditItem = 0;
    } else {
      parseAndStore(item, id);
    }
  } else if (!separator(c) && !(c >= '0' && c <= '9')) {
    QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
  }
  return separator(c) ? 1 : result;
}

void QVR_PLT_DoubleNotifyProc(ADMItemRef item, ADMNotifierRef notifier) { sADMItem->DefaultNotify(item, notifier); }

void QVR_PLT_installNumberField(ADMItemRef item, int32_t focus) {
  sADMItem->SetTrackProc(item, QVR_PLT_DoubleTrackProc);
  sADMItem->SetNotifyProc(item, QVR_PLT_DoubleNotifyProc);
  if (focus == sADMItem->GetID(item)) sADMItem->Activate(item, 1);
}

ASBoolean QVR_PLT_CheckBoxTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g || sADMTracker->GetAction(tracker) != kADMMouseDownAction) return 1;
  customerOutputStruct& o = QVR_OUT;
  const bool shown = sADMItem->GetBooleanValue(item) != 0;
  switch (sADMItem->GetID(item)) {
    case kQVR_PLT_FrameBox:
      if (o.KVL_OUT_REDLINE) {
        g->QVR_G_alertID = kQVR_RedLineAlert;
        QVR_ErrorAlert(pluginOf(item));
        return 1;
      }
      if (shown == (o.KVL_OUT_CADRECBX != 0)) o.KVL_OUT_CADRECBX = !o.KVL_OUT_CADRECBX;
      o.QVR_G_nextFocusItem = o.KVL_OUT_CADRECBX ? kQVR_PLT_FrameLeft : kQVR_PLT_ScaleField1;
      QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
      break;
    case kQVR_PLT_MarginBox:
      o.KVL_OUT_MARGECBX = !o.KVL_OUT_MARGECBX;
      o.QVR_G_nextFocusItem = o.KVL_OUT_MARGECBX ? kQVR_PLT_MarginLeft : kQVR_PLT_ScaleField1;
      QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
      break;
    case kQVR_PLT_FrameTilesBox:
      o.KVL_OUT_FRTILECBX = !shown;
      sADMItem->SetBooleanValue(item, o.KVL_OUT_FRTILECBX);
      o.QVR_G_nextFocusItem = kQVR_PLT_PanelField1;
      QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
      break;
    default:
      break;
  }
  return 1;
}
