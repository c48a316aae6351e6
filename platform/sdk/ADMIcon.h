// Host suite "ADM Icon Suite", version 2: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMIconSuite2 "ADM Icon Suite"
#define kADMIconSuite2Version 2

struct ADMIconSuite2 {
  // An icon of the plug-in's resource file. The resource ID finds it; the
  // name is the resource's label only. Null when the file holds no icon of
  // that ID. The caller destroys it.
  ADMIconRef (*GetFromResource)(SPPluginRef plugin, const char* name, ASInt32 iconID, ASInt32 iconIndex);
  void (*Destroy)(ADMIconRef icon);
  ASInt32 (*GetWidth)(ADMIconRef icon);
  ASInt32 (*GetHeight)(ADMIconRef icon);
};
