// The typed entry of a number field, shared by the palette and the output
// dialog: the keys a field takes, the one entry pending at a time, and its
// confirmation against the setting's range.
#include "plugin/palette/QVRNumberEntry.h"

#include <string>

#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// The field whose text the user changed and has not confirmed yet. Only one
// field has the keyboard: a second entry confirms the first.
struct Pending {
  ADMDialogRef dialog = nullptr;
  int32_t id = 0;
  QVR_EntryProc store = nullptr;
};
Pending gPending;

void beep() {
  if (sADMBasic) sADMBasic->Beep();
}

bool separator(ASUInt16 c) { return c == '.' || c == ',' || c == 239; }

// Keys no number is written with: control codes 2, 11 and 12, printable
// characters other than digits, separators and the minus sign, and the
// host's codes 128 to 223, 234 to 238 and from 240 on.
bool neverInANumber(ASUInt16 c) {
  if ((c >= '0' && c <= '9') || separator(c) || c == '-') return false;
  if (c == 2 || c == 11 || c == 12) return true;
  if (c <= 32 || c == 127 || (c >= 224 && c <= 233)) return false;
  return true;
}

std::string textOf(ADMItemRef item) {
  char text[256];
  text[0] = 0;
  sADMItem->GetText(item, text, sizeof text);
  return text;
}

}  // namespace

QVR_EntryKey QVR_trackEntry(ADMItemRef item, ADMTrackerRef tracker, QVR_EntryProc store, ASBoolean* result) {
  *result = 0;
  const bool key = sADMTracker->GetAction(tracker) == kADMKeyStrokeAction &&
                   !(sADMTracker->GetModifiers(tracker) & kADMModKeyDownModifier);
  const ASUInt16 c = key ? sADMTracker->GetCharacter(tracker) : 0;
  if (key && neverInANumber(c)) {
    sADMTracker->Abort(tracker);
    beep();
    return kQVR_EntryRefused;
  }
  if (key && (c == 3 || c == 13 || c == 9)) {
    QVR_confirmEntry(sADMItem->GetDialog(item));
    return kQVR_EntryConfirm;
  }
  if (key && (c == 1 || c == 27)) return kQVR_EntryEscape;

  const std::string before = textOf(item);
  *result = sADMItem->DefaultTrack(item, tracker);
  if (key && separator(c)) *result = 1;
  const std::string after = textOf(item);
  if (after == before) return kQVR_EntryTyped;
  if (!QVR_typingNumber(after.c_str())) {
    sADMItem->SetText(item, before.c_str());
    beep();
    *result = 0;
    return kQVR_EntryRefused;
  }
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  const int32_t id = sADMItem->GetID(item);
  if (gPending.dialog && (gPending.dialog != dialog || gPending.id != id)) QVR_confirmEntry(gPending.dialog);
  gPending = {dialog, id, store};
  return kQVR_EntryTyped;
}

void QVR_entryNotify(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
  if (!sADMNotifier || !sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier)) return;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  if (QVR_entryPending(dialog, sADMItem->GetID(item))) QVR_confirmEntry(dialog);
}

void QVR_confirmEntry(ADMDialogRef dialog) {
  if (!gPending.dialog || (dialog && dialog != gPending.dialog)) return;
  // Cleared first: the store refreshes the dialog, and that refresh must
  // show the setting in the field again.
  const Pending p = gPending;
  gPending = Pending{};
  ADMItemRef item = sADMDialog ? sADMDialog->FindItem(p.dialog, p.id) : nullptr;
  if (!item || !p.store) return;
  double value = 0;
  const bool number = QVR_readEntry(textOf(item).c_str(), &value);
  p.store(item, number, value);
}

bool QVR_entryPending(ADMDialogRef dialog, int32_t itemID) {
  return gPending.dialog && gPending.dialog == dialog && gPending.id == itemID;
}

void QVR_dropEntry(ADMDialogRef dialog) {
  if (gPending.dialog == dialog) gPending = Pending{};
}

QVR_EntryVerdict QVR_entryVerdict(const double& setting, double value, bool clamp, double* stored) {
  switch (QVR_settingTake(&setting, value, clamp, stored)) {
    case kQVR_Taken: return kQVR_EntryFits;
    case kQVR_TakenAtEnd: return kQVR_EntryClamped;
    case kQVR_NotTaken: break;
  }
  return kQVR_EntryRefusedValue;
}
