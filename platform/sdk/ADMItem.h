// Host suite "ADM Item Suite", version 9: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMItemSuite9 "ADM Item Suite"
#define kADMItemSuite9Version 9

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
};
