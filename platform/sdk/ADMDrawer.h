// Host suite "ADM Drawer Suite", version 5: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMDrawerSuite5 "ADM Drawer Suite"
#define kADMDrawerSuite5Version 5

struct ADMDrawerSuite5 {
  // Calls are added here as the plug-in needs them.
};
