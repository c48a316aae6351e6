// Host suite "ADM Dialog Group Suite", version 4: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMDialogGroupSuite4 "ADM Dialog Group Suite"
#define kADMDialogGroupSuite4Version 4

struct ADMDialogGroupSuite4 {
  // Calls are added here as the plug-in needs them.
};
