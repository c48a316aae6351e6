// Host suite "ADM Notifier Suite", version 2: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

// The name and the version below are passed together to AcquireSuite, and again to ReleaseSuite.
#define kADMNotifierSuite2 "ADM Notifier Suite"
#define kADMNotifierSuite2Version 2

// Notification types the host sends.
#define kADMUserChangedNotifier "ADM User Changed Notifier"
#define kADMIntermediateChangedNotifier "ADM Intermediate Changed Notifier"
#define kADMBoundsChangedNotifier "ADM Bounds Changed Notifier"
#define kADMCloseHitNotifier "ADM Close Hit Notifier"
#define kADMCollapseNotifier "ADM Collapse Notifier"
#define kADMExpandNotifier "ADM Expand Notifier"
#define kADMShowWindowNotifier "ADM Show Window Notifier"
#define kADMHideWindowNotifier "ADM Hide Window Notifier"

// Calls go through this table by member position, so reordering or removing a member would make
// later ones reach the wrong host function.
struct ADMNotifierSuite2 {
  ADMItemRef (*GetItem)(ADMNotifierRef notifier);
  ADMDialogRef (*GetDialog)(ADMNotifierRef notifier);
  // Types are C strings, so compare them by text; equal names can have different addresses.
  ASBoolean (*IsNotifierType)(ADMNotifierRef notifier, const char* type);
  void (*GetNotifierType)(ADMNotifierRef notifier, char* type, ASInt32 maxLen);
};
