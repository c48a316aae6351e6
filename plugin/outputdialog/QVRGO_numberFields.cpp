// The one track procedure of the output dialog's number fields: the keys a
// field takes, Return and Escape as the dialog's buttons, and the rule that
// stores each field's number into its setting within fixed bounds or the
// model's limits. A refused, clamped or unchanged value refreshes the
// dialog, which shows the setting again.
#include <algorithm>

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"

namespace {

enum { kRedLineAlert = 1 };
const double kMaxCount = 99999;

// Model limits are held in single precision by the host's fields; they are
// compared as such.
double asFloat(double v) { return (double)(float)v; }

// What one tracked event does with the field's number.
struct Store {
  bool refresh;  // the dialog is refreshed afterwards

  void refuse() {
    if (sADMBasic) sADMBasic->Beep();
    refresh = true;
  }
  void clamp(double& setting, double to) {
    refuse();
    setting = to;
  }
  void store(double& setting, double v) {
    if (v == setting) return;
    setting = v;
    refresh = false;
  }
  void storeAlways(double& setting, double v) {
    setting = v;
    refresh = false;
  }
  // Bounds at 0: nothing at or below 0, the maximum at or above it.
  void limitsAtZero(double& setting, double v, const QVR_Triplet& t) {
    if (v <= 0) clamp(setting, asFloat(t.min));
    else if (v >= asFloat(t.max)) clamp(setting, asFloat(t.max));
    else store(setting, v);
  }
  void strictBounds(double& setting, double v, const QVR_Triplet& t) {
    if (v < asFloat(t.min)) clamp(setting, asFloat(t.min));
    else if (v > asFloat(t.max)) clamp(setting, asFloat(t.max));
    else store(setting, v);
  }
};

void storeCopies(ADMItemRef item, Store& s, double v) {
  customerOutputStruct& o = QVR_OUT;
  if (o.KVL_OUT_REDLINE) {
    if (sADMBasic) sADMBasic->Beep();
    g->QVR_G_alertID = kRedLineAlert;
    QVR_ErrorAlert(sADMItem->GetPluginRef(item));
    return;
  }
  if (v <= 0) return s.clamp(o.KVL_OUT_COP, 1);
  double& limit = QVR_GO_copyCount();
  limit = QVR_GO_copyGridProduct();
  // Without a selection there is no copy grid: one copy is still one.
  const double most = limit >= 1 ? limit : 1;
  if (v >= most || v >= kMaxCount) return s.clamp(o.KVL_OUT_COP, most);
  s.store(o.KVL_OUT_COP, v);
  if (!o.KVL_OUT_KPCOPIES) s.refresh = true;
}

void storeField(ADMItemRef item, int32_t id, double v, Store& s) {
  customerOutputStruct& o = QVR_OUT;
  customerPlotterStruct& p = QVR_PLT;
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  // Speeds and Z values are held in metric units.
  const double m = v * QVR_GO_inchFactor();
  switch (id) {
    case kQVR_GO_PanelFrom:
      o.KVL_OUT_PANAL = 0;
      if (v <= 0) s.refuse();
      else if (v > o.KVL_OUT_TOPAN) s.clamp(o.KVL_OUT_FRPAN, o.KVL_OUT_TOPAN);
      else if (v <= o.KVL_OUT_MAXTOP) s.store(o.KVL_OUT_FRPAN, v);
      break;
    case kQVR_GO_PanelTo:
      o.KVL_OUT_PANAL = 0;
      if (v <= 0) s.refuse();
      else if (v < o.KVL_OUT_FRPAN) s.clamp(o.KVL_OUT_TOPAN, o.KVL_OUT_FRPAN);
      else if (v > o.KVL_OUT_MAXTOP) s.clamp(o.KVL_OUT_TOPAN, o.KVL_OUT_MAXTOP);
      else s.store(o.KVL_OUT_TOPAN, v);
      break;
    case kQVR_GO_CopiesField: storeCopies(item, s, v); break;
    case kQVR_GO_PanelCopiesField:
      if (v < 1 || v >= kMaxCount) s.refuse();
      else s.store(o.KVL_OUT_PANCOP, v);
      break;
    case kQVR_GO_RepeatsField:
      if (v < 1 || v > kMaxCount) s.refuse();
      else s.store(o.KVL_OUT_STPS, v);
      break;

    case kQVR_GO_UpSpeedField: s.limitsAtZero(p.KVL_PlUpVel, m, d.QVR_DEF_PlUpVel); break;
    case kQVR_GO_DownSpeedField: s.limitsAtZero(p.KVL_PlDownVel, m, d.QVR_DEF_PlDownVel); break;
    case kQVR_GO_PressureField: s.limitsAtZero(p.KVL_PlPres, v, d.QVR_DEF_PlPres); break;
    case kQVR_GO_AccelerationField:
      if (QVR_GO_libertyFamily()) {
        if (v <= 1) s.clamp(p.KVL_PlZVacDel, 1);
        else if (v >= 10) s.clamp(p.KVL_PlZVacDel, 10);
        else s.store(p.KVL_PlZVacDel, v);
      } else {
        // GBC and GCC plotters take their acceleration in tenths.
        s.limitsAtZero(p.KVL_PlDownAcc, QVR_GO_family() == kQVR_FamilyGCC ? v * 10 : v, d.QVR_DEF_PlDownAcc);
      }
      break;
    case kQVR_GO_OffsetField: s.limitsAtZero(p.KVL_PlOffs, v, d.QVR_DEF_PlOffs); break;
    case kQVR_GO_ForceField: s.limitsAtZero(p.KVL_PlBefDownDel, v, d.QVR_DEF_PlBefDownDel); break;
    case kQVR_GO_AngleField: s.limitsAtZero(p.KVL_PlOffsAng, v, d.QVR_DEF_PlOffsAng); break;
    case kQVR_GO_PressureMaxField: s.limitsAtZero(p.KVL_PlUpPul, v, d.QVR_DEF_PlUpPul); break;
    case kQVR_GO_PressureMinField:
      if (v >= p.KVL_PlUpPul) s.refuse();
      else s.limitsAtZero(p.KVL_PlDownPul, v, d.QVR_DEF_PlDownPul);
      break;
    case kQVR_GO_DepthField: s.limitsAtZero(p.KVL_PlMatDep, m, d.QVR_DEF_PlMatDep); break;
    case kQVR_GO_LiftSpeedField: s.limitsAtZero(p.KVL_PlZAxUpVel, m, d.QVR_DEF_PlZAxUpVel); break;
    case kQVR_GO_LowerSpeedField: s.limitsAtZero(p.KVL_PlZAxDownVel, m, d.QVR_DEF_PlZAxDownVel); break;
    case kQVR_GO_DepthStepField: {
      // The increment stays within its own range and never exceeds the
      // material depth.
      const QVR_Triplet& t = d.QVR_DEF_PlDepIncr;
      const double upper = std::max(asFloat(t.min), std::min(asFloat(t.max), asFloat(p.KVL_PlMatDep)));
      if (m <= 0) s.clamp(p.KVL_PlDepIncr, asFloat(t.min));
      else if (m >= upper) s.clamp(p.KVL_PlDepIncr, upper);
      else s.store(p.KVL_PlDepIncr, m);
      break;
    }

    case kQVR_GO_AristomatAfterDownField: case kQVR_GO_FourWaitsAfterDownField:
      s.strictBounds(p.KVL_PlAftDownDel, v, d.QVR_DEF_PlAftDownDel);
      break;
    case kQVR_GO_AristomatAfterUpField: case kQVR_GO_FourWaitsAfterUpField:
      s.strictBounds(p.KVL_PlAftUpDel, v, d.QVR_DEF_PlAftUpDel);
      break;
    // The two-delay rows hold the waits their plotters are sent: before
    // the tool goes down and before it goes up.
    case kQVR_GO_TwoWaitsBeforeDownField: case kQVR_GO_FourWaitsBeforeDownField:
      s.strictBounds(p.KVL_PlBefDownDel, v, d.QVR_DEF_PlBefDownDel);
      break;
    case kQVR_GO_TwoWaitsBeforeUpField: case kQVR_GO_FourWaitsBeforeUpField:
      s.strictBounds(p.KVL_PlBefUpDel, v, d.QVR_DEF_PlBefUpDel);
      break;
    case kQVR_GO_DownPulseLengthField: s.strictBounds(p.KVL_PlDownPulLen, v, d.QVR_DEF_PlDownPulLen); break;
    case kQVR_GO_DownPulseField: s.strictBounds(p.KVL_PlDownPul, v, d.QVR_DEF_PlDownPul); break;
    case kQVR_GO_DownStopField: s.strictBounds(p.KVL_PlDownHold, v, d.QVR_DEF_PlDownHold); break;
    case kQVR_GO_UpPulseLengthField: s.strictBounds(p.KVL_PlUpPulLen, v, d.QVR_DEF_PlUpPulLen); break;
    case kQVR_GO_UpPulseField: s.strictBounds(p.KVL_PlUpPul, v, d.QVR_DEF_PlUpPul); break;
    case kQVR_GO_UpStopField: s.strictBounds(p.KVL_PlUpHold, v, d.QVR_DEF_PlUpHold); break;

    case kQVR_GO_MarkCountField:
      if (v <= 0 || v > d.QVR_DEF_PlOPOSMax[4]) s.refuse();
      else s.store(p.KVL_PlOPOSXN, v);
      break;
    case kQVR_GO_MarkXDistanceField: case kQVR_GO_MarkYDistanceField: case kQVR_GO_MarkXSizeField:
    case kQVR_GO_MarkYSizeField: {
      const int k = (id - kQVR_GO_MarkXDistanceField) / kQVR_GO_MarkRowItems;
      double* const marks[] = {&p.KVL_PlOPOSXDis, &p.KVL_PlOPOSYDis, &p.KVL_PlOPOSXSize, &p.KVL_PlOPOSYSize};
      const double most = asFloat(d.QVR_DEF_PlOPOSMax[k]);
      if (v <= 0) s.refuse();
      else if (v > most) s.clamp(*marks[k], most);
      else s.storeAlways(*marks[k], v);
      break;
    }
    case kQVR_GO_ZUpField:
      if (m <= 0) s.refuse();
      else s.store(p.KVL_PlZAxUp, m);
      break;
    case kQVR_GO_ZDownField:
      if (m <= 0) s.refuse();
      else if (m >= asFloat(p.KVL_PlMatDep)) s.clamp(p.KVL_PlZAxDown, p.KVL_PlMatDep);
      else s.store(p.KVL_PlZAxDown, m);
      break;
    case kQVR_GO_PortWaitBeforeField: s.storeAlways(p.KVL_PlZBefPoDel, v); break;
    case kQVR_GO_PortWaitAfterField:
      if (v < 0) s.refuse();
      else s.store(p.KVL_PlZAftPoDel, v);
      break;
    case kQVR_GO_VacuumField:
      if (v < 0) s.refuse();
      else s.store(p.KVL_PlZVacDel, v);
      break;
    case kQVR_GO_LineTypeField:
      if (v < 0) s.clamp(p.KVL_PlZLTyp, 0);
      else if (v >= 9) s.clamp(p.KVL_PlZLTyp, 8);
      else s.store(p.KVL_PlZLTyp, v);
      break;
    default: break;
  }
}

// Presses one of the dialog's buttons as the user would; a disabled or
// missing button is not pressed.
void press(ADMDialogRef dialog, int32_t id) {
  ADMItemRef button = QVR_GO_item(dialog, id);
  if (button && sADMItem->IsEnabled(button) && sADMItem->IsVisible(button)) {
    sADMItem->SendNotify(button, kADMUserChangedNotifier);
  } else if (sADMBasic) {
    sADMBasic->Beep();
  }
}

bool among(ASUInt16 c, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& r : ranges)
    if (c >= r.first && c <= r.second) return true;
  return false;
}

}  // namespace

ASBoolean QVR_GO_DoubleTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const int32_t id = sADMItem->GetID(item);
  customerOutputStruct& o = QVR_OUT;
  if (o.QVR_G_goEditItem != id) o.QVR_G_goEditItem = id;
  Store s = {false};
  ASBoolean result = 0;
  // Only a key that edits the text stores it: a click, a key that moves or
  // a refused key leaves the text the dialog wrote, whose rounded number
  // must not be stored over the setting.
  bool typed = true;
  if (sADMTracker->GetModifiers(tracker) & kADMModKeyDownModifier) {
    result = sADMItem->DefaultTrack(item, tracker);
  } else if (sADMTracker->GetAction(tracker) == kADMKeyStrokeAction) {
    const ASUInt16 c = sADMTracker->GetCharacter(tracker);
    if (c == 1 || c == 27) {
      press(dialog, kQVR_GO_Cancel);
      return 0;
    }
    if (c == 3 || c == 13) {
      QVR_update_GO_DIALOG(dialog);
      press(dialog, QVR_PLT.KVL_PlEmul == kQVR_EmulGencia ? kQVR_GO_File : kQVR_GO_OK);
      return 0;
    }
    if (c == 8 || c == 127) {
      // Deleting is typing too: the shorter number is read and stored.
      result = sADMItem->DefaultTrack(item, tracker);
      s.refresh = true;
    } else if (among(c, {{0, 0}, {4, 10}, {14, 26}, {28, 32}, {224, 233}})) {
      result = sADMItem->DefaultTrack(item, tracker);
      QVR_update_GO_DIALOG(dialog);
      typed = false;
    } else if (c == ',' || c == '.' || c == 239) {
      sADMItem->DefaultTrack(item, tracker);
      result = 1;
      s.refresh = true;
    } else if (c >= '0' && c <= '9') {
      result = sADMItem->DefaultTrack(item, tracker);
      s.refresh = true;
    } else {
      sADMTracker->Abort(tracker);
      if (sADMBasic) sADMBasic->Beep();
      s.refresh = true;
      typed = false;
    }
  } else {
    result = sADMItem->DefaultTrack(item, tracker);
    s.refresh = true;
    typed = false;
  }
  if (typed) {
    const double v = GetTextToDoubleProc(item);
    o.QVR_G_goEditItem = id;
    storeField(item, id, v, s);
  }
  if (s.refresh) QVR_update_GO_DIALOG(dialog);
  return result;
}
