// The one track procedure of the output dialog's number fields: the keys a
// field takes, Return and Escape as the dialog's buttons, and the rule that
// stores each confirmed entry into its setting within the range the
// preference keys give it (the model's limits where it has them) and the
// field's own bounds. The dialog is refreshed after every entry and shows
// the setting again.
#include <algorithm>

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// What one confirmed entry does with the field's number. Whatever is
// written into a setting is held at the setting's step, so the field shows
// what was stored.
struct Store {
  void refuse() {
    if (sADMBasic) sADMBasic->Beep();
  }
  void clamp(double& setting, double to) {
    refuse();
    setting = QVR_settingTaken(&setting, to);
  }
  void store(double& setting, double v) { setting = QVR_settingTaken(&setting, v); }
  // Within the range the preference keys give the setting, or clamped to
  // its nearer end; a fraction where it counts is refused.
  void limits(double& setting, double v) {
    double held = 0;
    switch (QVR_entryVerdict(setting, v, true, &held)) {
      case kQVR_EntryFits: setting = held; break;
      case kQVR_EntryClamped:
        refuse();
        setting = held;
        break;
      case kQVR_EntryRefusedValue: refuse(); break;
    }
  }
  // As limits(), and never above `ceiling`: a value the step would round
  // past it is held at the step below, so the field shows what is stored.
  void under(double& setting, double v, double ceiling) {
    double held = 0;
    QVR_EntryVerdict verdict = QVR_entryVerdict(setting, v, true, &held);
    if (verdict == kQVR_EntryRefusedValue) return refuse();
    const double most = QVR_settingTakenUnder(&setting, ceiling);
    if (QVR_singlePrecision(held) > QVR_singlePrecision(most)) {
      held = most;
      verdict = kQVR_EntryClamped;
    }
    if (verdict == kQVR_EntryClamped) refuse();
    setting = held;
  }
  // Within that range, or refused.
  void within(double& setting, double v) {
    double held = 0;
    if (QVR_entryVerdict(setting, v, false, &held) == kQVR_EntryFits) setting = held;
    else refuse();
  }
};

void storeCopies(ADMItemRef item, Store& s, double v) {
  customerOutputStruct& o = QVR_OUT;
  if (o.KVL_OUT_REDLINE) {
    if (sADMBasic) sADMBasic->Beep();
    g->QVR_G_alertID = kQVR_RedLineAlert;
    QVR_ErrorAlert(sADMItem->GetPluginRef(item));
    return;
  }
  double bound = 0;
  const QVR_EntryVerdict verdict = QVR_entryVerdict(o.KVL_OUT_COP, v, true, &bound);
  if (verdict == kQVR_EntryRefusedValue) return s.refuse();
  if (verdict == kQVR_EntryClamped && v < bound) return s.clamp(o.KVL_OUT_COP, bound);
  double& limit = QVR_GO_copyCount();
  limit = QVR_GO_copyGridProduct();
  // Without a selection there is no copy grid: one copy is still one. The
  // grid's product may pass the largest count the range takes; the copies
  // never do.
  double most = limit >= 1 ? limit : 1;
  if (verdict == kQVR_EntryClamped) most = std::min(most, bound);
  if (v >= most) return s.clamp(o.KVL_OUT_COP, most);
  s.store(o.KVL_OUT_COP, v);
}

void storeField(ADMItemRef item, int32_t id, double v, Store& s) {
  customerOutputStruct& o = QVR_OUT;
  customerPlotterStruct& p = QVR_PLT;
  // Speeds and Z values are held in metric units.
  const double m = v * QVR_GO_inchFactor();
  switch (id) {
    case kQVR_GO_PanelFrom:
      o.KVL_OUT_PANAL = 0;
      if (v <= 0) s.refuse();
      else if (v > o.KVL_OUT_TOPAN) s.clamp(o.KVL_OUT_FRPAN, o.KVL_OUT_TOPAN);
      else if (v <= o.KVL_OUT_MAXTOP) s.within(o.KVL_OUT_FRPAN, v);
      break;
    case kQVR_GO_PanelTo:
      o.KVL_OUT_PANAL = 0;
      if (v <= 0) s.refuse();
      else if (v < o.KVL_OUT_FRPAN) s.clamp(o.KVL_OUT_TOPAN, o.KVL_OUT_FRPAN);
      else if (v > o.KVL_OUT_MAXTOP) s.clamp(o.KVL_OUT_TOPAN, o.KVL_OUT_MAXTOP);
      else s.within(o.KVL_OUT_TOPAN, v);
      break;
    case kQVR_GO_CopiesField: storeCopies(item, s, v); break;
    case kQVR_GO_PanelCopiesField: s.within(o.KVL_OUT_PANCOP, v); break;
    case kQVR_GO_RepeatsField: s.within(o.KVL_OUT_STPS, v); break;

    case kQVR_GO_UpSpeedField: s.limits(p.KVL_PlUpVel, m); break;
    case kQVR_GO_DownSpeedField: s.limits(p.KVL_PlDownVel, m); break;
    case kQVR_GO_PressureField: s.limits(p.KVL_PlPres, v); break;
    case kQVR_GO_AccelerationField:
      if (QVR_GO_libertyFamily()) {
        if (v <= 1) s.clamp(p.KVL_PlZVacDel, 1);
        else if (v >= 10) s.clamp(p.KVL_PlZVacDel, 10);
        else s.store(p.KVL_PlZVacDel, v);
      } else {
        // GBC and GCC plotters hold their acceleration in tenths.
        s.limits(p.KVL_PlDownAcc, QVR_GO_family() == kQVR_FamilyGCC ? v * 10 : v);
      }
      break;
    case kQVR_GO_OffsetField: s.limits(p.KVL_PlOffs, v); break;
    case kQVR_GO_ForceField: s.limits(p.KVL_PlBefDownDel, v); break;
    case kQVR_GO_AngleField: s.limits(p.KVL_PlOffsAng, v); break;
    case kQVR_GO_PressureMaxField: s.limits(p.KVL_PlUpPul, v); break;
    case kQVR_GO_PressureMinField:
      if (v >= p.KVL_PlUpPul) s.refuse();
      else s.limits(p.KVL_PlDownPul, v);
      break;
    case kQVR_GO_DepthField: s.limits(p.KVL_PlMatDep, m); break;
    case kQVR_GO_LiftSpeedField: s.limits(p.KVL_PlZAxUpVel, m); break;
    case kQVR_GO_LowerSpeedField: s.limits(p.KVL_PlZAxDownVel, m); break;
    // The increment never passes the material depth, as the down position
    // does not; its own range holds where the depth lies below it.
    case kQVR_GO_DepthStepField:
      if (m <= 0) s.clamp(p.KVL_PlDepIncr, g->QVR_G_defaultSetup.QVR_DEF_PlDepIncr.min);
      else s.under(p.KVL_PlDepIncr, m, p.KVL_PlMatDep);
      break;

    case kQVR_GO_AristomatAfterDownField: case kQVR_GO_FourWaitsAfterDownField:
      s.limits(p.KVL_PlAftDownDel, v);
      break;
    case kQVR_GO_AristomatAfterUpField: case kQVR_GO_FourWaitsAfterUpField:
      s.limits(p.KVL_PlAftUpDel, v);
      break;
    // The two-delay rows hold the waits their plotters are sent: before
    // the tool goes down and before it goes up.
    case kQVR_GO_TwoWaitsBeforeDownField: case kQVR_GO_FourWaitsBeforeDownField:
      s.limits(p.KVL_PlBefDownDel, v);
      break;
    case kQVR_GO_TwoWaitsBeforeUpField: case kQVR_GO_FourWaitsBeforeUpField:
      s.limits(p.KVL_PlBefUpDel, v);
      break;
    case kQVR_GO_DownPulseLengthField: s.limits(p.KVL_PlDownPulLen, v); break;
    case kQVR_GO_DownPulseField: s.limits(p.KVL_PlDownPul, v); break;
    case kQVR_GO_DownStopField: s.limits(p.KVL_PlDownHold, v); break;
    case kQVR_GO_UpPulseLengthField: s.limits(p.KVL_PlUpPulLen, v); break;
    case kQVR_GO_UpPulseField: s.limits(p.KVL_PlUpPul, v); break;
    case kQVR_GO_UpStopField: s.limits(p.KVL_PlUpHold, v); break;

    case kQVR_GO_MarkCountField:
      if (v <= 0) s.refuse();
      else s.within(p.KVL_PlOPOSXN, v);
      break;
    case kQVR_GO_MarkXDistanceField: case kQVR_GO_MarkYDistanceField: case kQVR_GO_MarkXSizeField:
    case kQVR_GO_MarkYSizeField: {
      const int k = (id - kQVR_GO_MarkXDistanceField) / kQVR_GO_MarkRowItems;
      double* const marks[] = {&p.KVL_PlOPOSXDis, &p.KVL_PlOPOSYDis, &p.KVL_PlOPOSXSize, &p.KVL_PlOPOSYSize};
      if (v <= 0) s.refuse();
      else s.limits(*marks[k], v);
      break;
    }
    case kQVR_GO_ZUpField:
      if (m <= 0) s.refuse();
      else s.limits(p.KVL_PlZAxUp, m);
      break;
    case kQVR_GO_ZDownField:
      if (m <= 0) s.refuse();
      else s.under(p.KVL_PlZAxDown, m, p.KVL_PlMatDep);
      break;
    case kQVR_GO_PortWaitBeforeField: s.limits(p.KVL_PlZBefPoDel, v); break;
    case kQVR_GO_PortWaitAfterField:
      if (v < 0) s.refuse();
      else s.limits(p.KVL_PlZAftPoDel, v);
      break;
    case kQVR_GO_VacuumField:
      if (v < 0) s.refuse();
      else s.limits(p.KVL_PlZVacDel, v);
      break;
    case kQVR_GO_LineTypeField: s.limits(p.KVL_PlZLTyp, v); break;
    default: break;
  }
}

// The entry of a field is confirmed: stored, clamped or refused, and the
// dialog refreshed, which shows the setting in the field again (the text
// typed stays while it reads as the setting).
void confirmEntry(ADMItemRef item, bool number, double v) {
  if (!g) return;
  const int32_t id = sADMItem->GetID(item);
  QVR_OUT.QVR_G_goEditItem = id;
  Store s;
  if (number) storeField(item, id, v, s);
  else s.refuse();
  QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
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

}  // namespace

ASBoolean QVR_GO_DoubleTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const int32_t id = sADMItem->GetID(item);
  customerOutputStruct& o = QVR_OUT;
  if (o.QVR_G_goEditItem != id) o.QVR_G_goEditItem = id;
  ASBoolean result = 0;
  switch (QVR_trackEntry(item, tracker, confirmEntry, &result)) {
    case kQVR_EntryEscape:
      press(dialog, kQVR_GO_Cancel);
      break;
    case kQVR_EntryConfirm:
      // Return and Enter also press the start button; Tab only confirms.
      if (sADMTracker->GetCharacter(tracker) != 9) {
        QVR_update_GO_DIALOG(dialog);
        press(dialog, QVR_PLT.KVL_PlEmul == kQVR_EmulGencia ? kQVR_GO_File : kQVR_GO_OK);
      }
      break;
    default:
      break;
  }
  return result;
}

void QVR_GO_DoubleNotifyProc(ADMItemRef item, ADMNotifierRef notifier) { QVR_entryNotify(item, notifier); }
