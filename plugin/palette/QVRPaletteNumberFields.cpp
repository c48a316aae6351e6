// The palette's number fields and check boxes: keys filtered and, once the
// entry is confirmed, the typed value checked against its setting's range,
// converted from the display unit and stored into the setting the item
// names, and the palette refreshed so the layout follows it.
#include "plugin/palette/QVRPaletteNumberFields.h"

#include <cmath>

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRTileDItem.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

enum StoreResult {
  kStored,     // stored
  kRefused,    // beeped or alerted
  kUnchanged,  // nothing to do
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

// A side of a frame or margin: left, right, top, bottom.
double* sideMember(QVRDoubleRect& sides, int side) {
  double* all[4] = {&sides.left, &sides.right, &sides.top, &sides.bottom};
  return all[side & 3];
}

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

// A confirmed value the range of its setting takes; beeps otherwise.
bool fits(const double& setting, double v) {
  double bound = 0;
  if (QVR_entryVerdict(setting, v, false, &bound) == kQVR_EntryFits) return true;
  beep();
  return false;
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
  const double scale = length / height * 100;
  if (!fits(o.KVL_OUT_UNIHEIG, length) || !fits(o.KVL_OUT_UNISCAL, scale)) return kRefused;
  o.KVL_OUT_UNIHEIG = length;
  o.KVL_OUT_UNISCAL = scale;
  return kStored;
}

// The tool-head section's fields: typing makes the field's sub-manager
// active and stores the length into the coordinate of its point that the
// field shows (the first field shows y for axes 0 and 1 and x for the
// others, the other one when the job is turned). False, with a beep, for a
// length its coordinate's range refuses.
bool storeToolHeadPoint(int32_t id, double length) {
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
  const int32_t axis = QVR_jobPlotterAxis();
  const bool groupA = axis == 0 || axis == 1;
  for (const Fields& f : kFields) {
    if (id != f.first && id != f.second) continue;
    bool toX = groupA ? o.KVL_OUTPORTR != 0 : o.KVL_OUTPORTR == 0;
    if (id == f.second) toX = !toX;
    double& coordinate = toX ? o.*f.x : o.*f.y;
    if (!fits(coordinate, length)) return false;
    g->QVR_G_toolHeadAction = f.state;
    store(coordinate, length);
  }
  return true;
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
      double& scale = o.KVL_OUT_KPROP ? o.KVL_OUT_SCAL : (first ? o.KVL_OUT_SCALL : o.KVL_OUT_SCALH);
      if (!fits(scale, percent)) return kRefused;
      store(scale, percent);
      return kStored;
    }
    case kQVR_PLT_OffsetField1:
    case kQVR_PLT_OffsetField2: {
      double& offset = (id == kQVR_PLT_OffsetField1) == rotated ? o.QVR_G_originOffsetX : o.QVR_G_originOffsetY;
      if (!fits(offset, length)) return kRefused;
      g->QVR_G_toolHeadAction = kQVR_HeadOffsetActive;
      store(offset, length);
      checkTheMargins();
      return kStored;
    }
    case kQVR_PLT_ScaleField1:
    case kQVR_PLT_ScaleField2: {
      if (id == kQVR_PLT_ScaleField2 && o.KVL_OUT_KPROP) return kUnchanged;
      double& scale = id == kQVR_PLT_ScaleField2 ? o.KVL_OUT_SCALH : o.KVL_OUT_KPROP ? o.KVL_OUT_SCAL : o.KVL_OUT_SCALL;
      if (!fits(scale, v)) return kRefused;
      return store(scale, v) ? kStored : kUnchanged;
    }
    case kQVR_PLT_CopyGridField1:
    case kQVR_PLT_CopyGridField2: {
      if (o.KVL_OUT_KPCOPIES) return kUnchanged;
      double& count = id == kQVR_PLT_CopyGridField1 ? o.QVR_G_userCopiesX : o.QVR_G_userCopiesY;
      if (!fits(count, v)) return kRefused;
      store(count, v);
      o.QVR_G_userCopies = o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
      if (o.KVL_OUT_COP > o.QVR_G_userCopies) o.KVL_OUT_COP = 1;
      return kStored;
    }
    case kQVR_PLT_FrameLeft: case kQVR_PLT_FrameRight: case kQVR_PLT_FrameTop: case kQVR_PLT_FrameBottom:
    case kQVR_PLT_MarginLeft: case kQVR_PLT_MarginRight: case kQVR_PLT_MarginTop: case kQVR_PLT_MarginBottom: {
      const bool margin = id >= kQVR_PLT_MarginLeft;
      if (!(margin ? o.KVL_OUT_MARGECBX : o.KVL_OUT_CADRECBX)) return refuseInRedLine(item);
      QVRDoubleRect& sides = margin ? o.QVR_G_marginWidths : o.QVR_G_frameWidths;
      const int side = sideOf(margin ? id - kQVR_PLT_MarginShift : id);
      if (!fits(*sideMember(sides, side), length)) return kRefused;
      storeSide(sides, margin ? o.KVL_USE_RECT4MARCBX : o.KVL_USE_RECT4CADCBX,
                margin ? o.KVL_USE_HL4MARCBX : o.KVL_USE_HL4CADCBX, side, length);
      checkTheMargins();
      return kStored;
    }
    case kQVR_PLT_PanelField1:
    case kQVR_PLT_PanelField2: {
      // Into the panel dimension the field shows under this axis and
      // rotation (the rotation alone names the other one for axes 2 and 3).
      const bool x = QVR_tilePanelShowsX(id == kQVR_PLT_PanelField1);
      double& panel = x ? p.KVL_PlXPAN : p.KVL_PlYPAN;
      if (!fits(panel, length)) return kRefused;
      if (!QVR_overlapFitsPanel(o.KVL_OUT_OVERLCBX != 0, p.KVL_PLT_OVERL, x ? length : p.KVL_PlXPAN,
                                x ? p.KVL_PlYPAN : length))
        return beep(), kRefused;
      store(panel, length);
      checkTheMargins();
      return kStored;
    }
    case kQVR_PLT_OverlapField:
      if (!fits(p.KVL_PLT_OVERL, length)) return kRefused;
      // Checked as in use: the overlap field shows it only when it is.
      if (!QVR_overlapFitsPanel(true, length, p.KVL_PlXPAN, p.KVL_PlYPAN)) return beep(), kRefused;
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
      if (!fits(o.KVL_OUT_COP, v)) return kRefused;
      if (v > o.QVR_G_maxCopies) return beep(), kRefused;
      store(o.KVL_OUT_COP, v);
      return kStored;
    case kQVR_PLT_HeadPositionField1: case kQVR_PLT_HeadPositionField2:
    case kQVR_PLT_HeadParkingField1: case kQVR_PLT_HeadParkingField2:
    case kQVR_PLT_HeadOffsetField1: case kQVR_PLT_HeadOffsetField2:
      if (v < 0) return beep(), kRefused;
      return storeToolHeadPoint(id, length) ? kStored : kRefused;
    default:
      return kUnknown;
  }
}

// The entry of a field is confirmed: stored (or refused), and the palette
// shows every setting again, the one typed included.
void confirmEntry(ADMItemRef item, bool number, double v) {
  if (!g) return;
  const int32_t id = sADMItem->GetID(item);
  QVR_OUT.QVR_G_paletteEditItem = id;
  const StoreResult r = number ? storeByItem(item, id, v) : (beep(), kRefused);
  QVR_OUT.QVR_G_paletteEditItem = r == kUnknown ? -1 : 0;
  if (r != kUnknown) QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
}

}  // namespace

void checkTheMargins(void) {}

ASBoolean QVR_PLT_DoubleTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  const int32_t id = sADMItem->GetID(item);
  if (QVR_PLT.QVR_G_trackedItem != id) QVR_PLT.QVR_G_trackedItem = id;
  ASBoolean result = 0;
  // Escape does in the palette what other control keys do: the host's own.
  if (QVR_trackEntry(item, tracker, confirmEntry, &result) == kQVR_EntryEscape)
    result = sADMItem->DefaultTrack(item, tracker);
  return result;
}

void QVR_PLT_DoubleNotifyProc(ADMItemRef item, ADMNotifierRef notifier) { QVR_entryNotify(item, notifier); }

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
