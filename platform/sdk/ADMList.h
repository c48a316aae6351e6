// Host suite "ADM List Suite", version 4: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMListSuite4 "ADM List Suite"
#define kADMListSuite4Version 4

struct ADMListSuite4 {
  // Calls are added here as the plug-in needs them.
};
