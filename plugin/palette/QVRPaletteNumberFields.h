// Editing the palette's number fields: one key tracker filters keys and,
// when the entry is confirmed (QVRNumberEntry.h), reads the field as a
// number, converts it from the display unit and stores it into the setting
// the item names; the check boxes share a second tracker.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

ASBoolean QVR_PLT_DoubleTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void QVR_PLT_DoubleNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
ASBoolean QVR_PLT_CheckBoxTrackProc(ADMItemRef item, ADMTrackerRef tracker);
// Installs the two number-field procedures and gives the field the focus
// when `focus` names it.
void QVR_PLT_installNumberField(ADMItemRef item, int32_t focus);
void checkTheMargins(void);
