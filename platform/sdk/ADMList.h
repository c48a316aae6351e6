// Host suite "ADM List Suite", version 4: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMListSuite4 "ADM List Suite"
#define kADMListSuite4Version 4

// A popup's entries, addressed by their index from 0. Entry IDs are the
// plug-in's; menu entries get the IDs 1, 2, ... in their order, unless the
// menu resource names another first ID.
struct ADMListSuite4 {
  // Replaces the entries by those of menu resource `menuID`.
  void (*SetMenuID)(ADMListRef list, ASInt32 menuID);
  ASInt32 (*NumberOfEntries)(ADMListRef list);
  void (*RemoveEntry)(ADMListRef list, ASInt32 index);
  // Inserts an entry before `index` (clamped to the end); returns its index.
  ASInt32 (*InsertEntry)(ADMListRef list, ASInt32 index, ASInt32 entryID, const char* text);
  ASInt32 (*GetEntryID)(ADMListRef list, ASInt32 index);
  // Index of the entry with that ID, -1 when none.
  ASInt32 (*FindEntryByID)(ADMListRef list, ASInt32 entryID);
  void (*GetEntryText)(ADMListRef list, ASInt32 index, char* text, ASInt32 maxLen);
  // Selecting an entry deselects the others.
  void (*SelectEntry)(ADMListRef list, ASInt32 index, ASBoolean select);
  ASBoolean (*IsEntrySelected)(ADMListRef list, ASInt32 index);
  // A disabled entry cannot be chosen by the user.
  void (*EnableEntry)(ADMListRef list, ASInt32 index, ASBoolean enable);
  ASBoolean (*IsEntryEnabled)(ADMListRef list, ASInt32 index);
  // Index of the selected entry, -1 when none.
  ASInt32 (*GetActiveEntry)(ADMListRef list);
  // The entry at an index as an entry reference (null when out of range);
  // valid until the list changes.
  ADMEntryRef (*GetEntry)(ADMListRef list, ASInt32 index);
};
