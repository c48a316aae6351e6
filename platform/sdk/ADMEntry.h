// Host suite "ADM Entry Suite", version 6: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMEntrySuite6 "ADM Entry Suite"
#define kADMEntrySuite6Version 6

// One entry of a popup or list (ADM List GetEntry).
struct ADMEntrySuite6 {
  ASInt32 (*GetIndex)(ADMEntryRef entry);
  ASInt32 (*GetID)(ADMEntryRef entry);
  void (*GetText)(ADMEntryRef entry, char* text, ASInt32 maxLen);
  // Selecting an entry deselects the others of its list.
  void (*Select)(ADMEntryRef entry, ASBoolean select);
  ASBoolean (*IsSelected)(ADMEntryRef entry);
  // A check mark beside the entry.
  void (*Check)(ADMEntryRef entry, ASBoolean check);
  ASBoolean (*IsChecked)(ADMEntryRef entry);
  void (*Enable)(ADMEntryRef entry, ASBoolean enable);
  ASBoolean (*IsEnabled)(ADMEntryRef entry);
};
