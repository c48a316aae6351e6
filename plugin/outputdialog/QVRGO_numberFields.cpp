// The one track procedure of the output dialog's number fields: the keys a
// field takes, Return and Escape as the dialog's buttons, and the rule that
// stores each confirmed entry into its setting within the range the
// preference keys give it (the model's limits where it has them) and the
// field's own bounds. The dialog is refreshed after every entry and shows
// the setting again.
#include <algorithm>

#include "plugin/catalogue/QVRlanguageValues.h"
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

// How a field's number becomes the setting's unit.
enum Conversion {
  kAsTyped,
  kMetric,           // speeds and Z values are held in metric units
  kTenthsOnGCC,      // GBC and GCC plotters hold their acceleration in tenths
};

// What a confirmed number x (converted) does to the setting.
enum Rule {
  kLimits,            // within the setting's range, or clamped to its nearer end
  kWithin,            // within the setting's range, or refused
  kPositiveLimits,    // x <= 0 refused, else kLimits
  kPositiveWithin,    // x <= 0 refused, else kWithin
  kNonNegativeLimits, // x < 0 refused, else kLimits
  kBelowUpPulse,      // the pressure minimum: x at or above the maximum refused, else kLimits
  kUnderDepth,        // x <= 0 refused, else kLimits and never above the material depth
  // The increment never passes the material depth, as the down position
  // does not; its own range holds where the depth lies below it. x <= 0
  // is held at the model's least increment.
  kStepUnderDepth,
  kLibertyVacuum,     // the Liberty's acceleration row sets its vacuum delay
  kPanelFrom,
  kPanelTo,
  kCopies,
};

struct Field {
  int32_t item;
  double customerOutputStruct::*output;
  double customerPlotterStruct::*plotter;
  Conversion conversion;
  Rule rule;
  bool (*applies)();  // null: for every model
};

#define OUT_(m) &customerOutputStruct::m, nullptr
#define PLT_(m) nullptr, &customerPlotterStruct::m

// Every number field of the dialog, walked once: the first row of the item
// that applies to the model stores the entry.
// clang-format off
const Field kFields[] = {
  {kQVR_GO_PanelFrom,                   OUT_(KVL_OUT_FRPAN),    kAsTyped,     kPanelFrom,         nullptr},
  {kQVR_GO_PanelTo,                     OUT_(KVL_OUT_TOPAN),    kAsTyped,     kPanelTo,           nullptr},
  {kQVR_GO_CopiesField,                 OUT_(KVL_OUT_COP),      kAsTyped,     kCopies,            nullptr},
  {kQVR_GO_PanelCopiesField,            OUT_(KVL_OUT_PANCOP),   kAsTyped,     kWithin,            nullptr},
  {kQVR_GO_RepeatsField,                OUT_(KVL_OUT_STPS),     kAsTyped,     kWithin,            nullptr},

  {kQVR_GO_UpSpeedField,                PLT_(KVL_PlUpVel),      kMetric,      kLimits,            nullptr},
  {kQVR_GO_DownSpeedField,              PLT_(KVL_PlDownVel),    kMetric,      kLimits,            nullptr},
  {kQVR_GO_PressureField,               PLT_(KVL_PlPres),       kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_AccelerationField,           PLT_(KVL_PlZVacDel),    kAsTyped,     kLibertyVacuum,     QVR_GO_libertyFamily},
  {kQVR_GO_AccelerationField,           PLT_(KVL_PlDownAcc),    kTenthsOnGCC, kLimits,            nullptr},
  {kQVR_GO_OffsetField,                 PLT_(KVL_PlOffs),       kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_ForceField,                  PLT_(KVL_PlBefDownDel), kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_AngleField,                  PLT_(KVL_PlOffsAng),    kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_PressureMaxField,            PLT_(KVL_PlUpPul),      kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_PressureMinField,            PLT_(KVL_PlDownPul),    kAsTyped,     kBelowUpPulse,      nullptr},
  {kQVR_GO_DepthField,                  PLT_(KVL_PlMatDep),     kMetric,      kLimits,            nullptr},
  {kQVR_GO_LiftSpeedField,              PLT_(KVL_PlZAxUpVel),   kMetric,      kLimits,            nullptr},
  {kQVR_GO_LowerSpeedField,             PLT_(KVL_PlZAxDownVel), kMetric,      kLimits,            nullptr},
  {kQVR_GO_DepthStepField,              PLT_(KVL_PlDepIncr),    kMetric,      kStepUnderDepth,    nullptr},

  {kQVR_GO_AristomatAfterDownField,     PLT_(KVL_PlAftDownDel), kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_FourWaitsAfterDownField,     PLT_(KVL_PlAftDownDel), kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_AristomatAfterUpField,       PLT_(KVL_PlAftUpDel),   kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_FourWaitsAfterUpField,       PLT_(KVL_PlAftUpDel),   kAsTyped,     kLimits,            nullptr},
  // The two-delay rows hold the waits their plotters are sent: before the
  // tool goes down and before it goes up.
  {kQVR_GO_TwoWaitsBeforeDownField,     PLT_(KVL_PlBefDownDel), kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_FourWaitsBeforeDownField,    PLT_(KVL_PlBefDownDel), kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_TwoWaitsBeforeUpField,       PLT_(KVL_PlBefUpDel),   kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_FourWaitsBeforeUpField,      PLT_(KVL_PlBefUpDel),   kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_DownPulseLengthField,        PLT_(KVL_PlDownPulLen), kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_DownPulseField,              PLT_(KVL_PlDownPul),    kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_DownStopField,               PLT_(KVL_PlDownHold),   kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_UpPulseLengthField,          PLT_(KVL_PlUpPulLen),   kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_UpPulseField,                PLT_(KVL_PlUpPul),      kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_UpStopField,                 PLT_(KVL_PlUpHold),     kAsTyped,     kLimits,            nullptr},

  {kQVR_GO_MarkCountField,              PLT_(KVL_PlOPOSXN),     kAsTyped,     kPositiveWithin,    nullptr},
  {kQVR_GO_MarkXDistanceField,          PLT_(KVL_PlOPOSXDis),   kAsTyped,     kPositiveLimits,    nullptr},
  {kQVR_GO_MarkYDistanceField,          PLT_(KVL_PlOPOSYDis),   kAsTyped,     kPositiveLimits,    nullptr},
  {kQVR_GO_MarkXSizeField,              PLT_(KVL_PlOPOSXSize),  kAsTyped,     kPositiveLimits,    nullptr},
  {kQVR_GO_MarkYSizeField,              PLT_(KVL_PlOPOSYSize),  kAsTyped,     kPositiveLimits,    nullptr},
  {kQVR_GO_ZUpField,                    PLT_(KVL_PlZAxUp),      kMetric,      kPositiveLimits,    nullptr},
  {kQVR_GO_ZDownField,                  PLT_(KVL_PlZAxDown),    kMetric,      kUnderDepth,        nullptr},
  {kQVR_GO_PortWaitBeforeField,         PLT_(KVL_PlZBefPoDel),  kAsTyped,     kLimits,            nullptr},
  {kQVR_GO_PortWaitAfterField,          PLT_(KVL_PlZAftPoDel),  kAsTyped,     kNonNegativeLimits, nullptr},
  {kQVR_GO_VacuumField,                 PLT_(KVL_PlZVacDel),    kAsTyped,     kNonNegativeLimits, nullptr},
  {kQVR_GO_LineTypeField,               PLT_(KVL_PlZLTyp),      kAsTyped,     kLimits,            nullptr},
};
// clang-format on

#undef OUT_
#undef PLT_

// The figure typed, in the unit the setting is held in: the row's figure
// may count what the language sends (QVR_languageShown).
double converted(Conversion c, const double& setting, double v) {
  switch (c) {
    case kAsTyped: break;
    case kMetric:
      if (QVR_languageLabel(&setting) != kQVR_LabelPerMinute) v *= QVR_GO_inchFactor();
      break;
    case kTenthsOnGCC:
      if (QVR_GO_family() == kQVR_FamilyGCC) v *= 10;
      break;
  }
  return QVR_languageFromShown(&setting, v);
}

// The Liberty's vacuum delay, typed into its acceleration row: its ends
// (and anything past them) are clamped with a beep.
void storeLibertyVacuum(Store& s, double& setting, double x) {
  double lo = 0, hi = 0;
  QVR_settingRange(&setting, x, &lo, &hi);
  if (x <= lo) s.clamp(setting, lo);
  else if (x >= hi) s.clamp(setting, hi);
  else s.store(setting, x);
}

void apply(ADMItemRef item, const Field& f, double v, Store& s) {
  customerOutputStruct& o = QVR_OUT;
  customerPlotterStruct& p = QVR_PLT;
  double& setting = f.output ? o.*f.output : p.*f.plotter;
  const double x = converted(f.conversion, setting, v);
  switch (f.rule) {
    case kLimits: return s.limits(setting, x);
    case kWithin: return s.within(setting, x);
    case kPositiveLimits: return x <= 0 ? s.refuse() : s.limits(setting, x);
    case kPositiveWithin: return x <= 0 ? s.refuse() : s.within(setting, x);
    case kNonNegativeLimits: return x < 0 ? s.refuse() : s.limits(setting, x);
    case kBelowUpPulse: return x >= QVR_pressureMax(p) ? s.refuse() : s.limits(setting, x);
    case kUnderDepth: return x <= 0 ? s.refuse() : s.under(setting, x, p.KVL_PlMatDep);
    case kStepUnderDepth:
      if (x <= 0) return s.clamp(setting, g->QVR_G_defaultSetup.QVR_DEF_PlDepIncr.min);
      return s.under(setting, x, p.KVL_PlMatDep);
    case kLibertyVacuum: return storeLibertyVacuum(s, setting, x);
    case kPanelFrom:
      o.KVL_OUT_PANAL = 0;
      if (x <= 0) s.refuse();
      else if (x > o.KVL_OUT_TOPAN) s.clamp(setting, o.KVL_OUT_TOPAN);
      else if (x <= o.KVL_OUT_MAXTOP) s.within(setting, x);
      return;
    case kPanelTo:
      o.KVL_OUT_PANAL = 0;
      if (x <= 0) s.refuse();
      else if (x < o.KVL_OUT_FRPAN) s.clamp(setting, o.KVL_OUT_FRPAN);
      else if (x > o.KVL_OUT_MAXTOP) s.clamp(setting, o.KVL_OUT_MAXTOP);
      else s.within(setting, x);
      return;
    case kCopies: return storeCopies(item, s, x);
  }
}

// Items no row names store nothing.
void storeField(ADMItemRef item, int32_t id, double v, Store& s) {
  for (const Field& f : kFields) {
    if (f.item != id || (f.applies && !f.applies())) continue;
    return apply(item, f, v, s);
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
