// Host suite "AI Menu Suite", version 1007: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 1007

// Where a new item goes and the text it shows (C strings).
struct AIPlatformAddMenuItemData {
  const char* groupName;
  const char* itemText;
};

struct AIMenuSuite {
  // Creates a menu group named `name` inside the host group `nearGroup`.
  ASErr (*AddMenuGroup)(const char* name, ASInt32 options, const char* nearGroup, AIMenuGroup* group);
  // Adds an item, identified by `name`, to the group named in `data`.
  ASErr (*AddMenuItem)(SPPluginRef self, const char* name, const AIPlatformAddMenuItemData* data,
                       ASInt32 options, AIMenuItemHandle* item);
  ASErr (*SetItemText)(AIMenuItemHandle item, const char* text);
};
