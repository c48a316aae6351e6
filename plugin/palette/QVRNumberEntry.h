// Typing into a number field of the palette or the output dialog. Keys edit
// the field's text only; the entry is read, held against its setting's range
// and stored when the user confirms it: Return, Enter or Tab, or the field
// left for another item (the host then tells the field "ADM User Changed
// Notifier"), or a button of the dialog pressed. Until then the text stays as
// typed and no refresh rewrites it.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

// Stores a confirmed entry of the field `item`: `number` is false when its
// text holds no number (empty, a lone sign or separator), else `value` is
// the number read (in the field's display unit).
typedef void (*QVR_EntryProc)(ADMItemRef item, bool number, double value);

enum QVR_EntryKey {
  kQVR_EntryTyped,    // the key went into the text (or did nothing)
  kQVR_EntryRefused,  // refused with a beep; the text is as it was
  kQVR_EntryConfirm,  // Return, Enter or Tab: the pending entry was confirmed
  kQVR_EntryEscape,   // Escape (codes 1 and 27); nothing done
};

// Runs one tracked event of a number field. Keys that can never be part of
// a number are refused before the host sees them; any other key is given to
// the host, and a text that then no longer reads as a number being typed (a
// second decimal separator, a minus sign after the first character, a
// blank) is put back as it was, with a beep. A changed text makes the
// field's entry pending, to be stored by `store` when it is confirmed; an
// entry pending in another field is confirmed first. Mouse events and events
// with the host's modifier bit 0x40 get the host's tracking. *result is the
// tracking result for the host: 1 after a decimal separator and after the
// host's tracking, 0 after a refused, confirming or escape key.
QVR_EntryKey QVR_trackEntry(ADMItemRef item, ADMTrackerRef tracker, QVR_EntryProc store, ASBoolean* result);

// The notify part of a number field: "ADM User Changed Notifier" confirms the
// field's pending entry. The host's default notify runs as well.
void QVR_entryNotify(ADMItemRef item, ADMNotifierRef notifier);

// Confirms the pending entry of `dialog` (of any dialog when null), if there
// is one: its store procedure runs. A button of a dialog calls it before it
// acts, so that what the user typed counts.
void QVR_confirmEntry(ADMDialogRef dialog);
// Whether the field `itemID` of `dialog` holds a pending entry: a refresh
// leaves its text alone.
bool QVR_entryPending(ADMDialogRef dialog, int32_t itemID);
// Forgets a pending entry of `dialog` without storing it (the dialog goes).
void QVR_dropEntry(ADMDialogRef dialog);

// What a confirmed number does to a setting that the preference keys give a
// range: it fits, it is clamped to an end of the range, or it is refused (a
// fraction where the setting counts; with `clamp` false, any value outside
// the range). A setting without a range always fits. *stored is what the
// setting then holds: the value, or the end, at the setting's step
// (QVR_settingTaken).
enum QVR_EntryVerdict { kQVR_EntryFits, kQVR_EntryClamped, kQVR_EntryRefusedValue };
QVR_EntryVerdict QVR_entryVerdict(const double& setting, double value, bool clamp, double* stored);
