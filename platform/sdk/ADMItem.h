// Host suite "ADM Item Suite", version 9: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMItemSuite9 "ADM Item Suite"
#define kADMItemSuite9Version 9

// Kinds of items the plug-in creates in code.
enum : ASInt32 {
  kADMUserType = 1,
  kADMTextStaticType = 2,
  kADMPushButtonType = 3,
  kADMPopupListType = 4,
};

struct ADMItemSuite9 {
  void (*SetNotifyProc)(ADMItemRef item, void (*proc)(ADMItemRef item, ADMNotifierRef notifier));
  void (*DefaultNotify)(ADMItemRef item, ADMNotifierRef notifier);
  void (*SetText)(ADMItemRef item, const char* text);
  void (*GetText)(ADMItemRef item, char* text, ASInt32 maxLen);
  ASInt32 (*GetTextLength)(ADMItemRef item);
  void (*SetJustify)(ADMItemRef item, ASInt32 justify);
  ADMDialogRef (*GetDialog)(ADMItemRef item);
  ASInt32 (*GetID)(ADMItemRef item);
  void (*Enable)(ADMItemRef item, ASBoolean enable);
  ASBoolean (*IsEnabled)(ADMItemRef item);
  // Creates item `itemID` of `type` at `bounds` (dialog pixels) and runs its
  // init procedure (may be null); an existing item of that ID is replaced.
  ADMItemRef (*Create)(ADMDialogRef dialog, ASInt32 itemID, ASInt32 type, const ASRect* bounds,
                       ASErr (*initProc)(ADMItemRef item), ADMUserData data);
  void (*GetBounds)(ADMItemRef item, ASRect* bounds);
  void (*SetBounds)(ADMItemRef item, const ASRect* bounds);
  void (*Show)(ADMItemRef item, ASBoolean show);
  ASBoolean (*IsVisible)(ADMItemRef item);
  // Width and height the item needs for its text.
  void (*GetBestSize)(ADMItemRef item, ASPoint* size);
  void (*SetDrawProc)(ADMItemRef item, void (*proc)(ADMItemRef item, ADMDrawerRef drawer));
  void (*DefaultDraw)(ADMItemRef item, ADMDrawerRef drawer);
  // The entries of a popup item; null for other kinds.
  ADMListRef (*GetList)(ADMItemRef item);
};
