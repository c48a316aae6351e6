// Host suite "ADM Entry Suite", version 6: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMEntrySuite6 "ADM Entry Suite"
#define kADMEntrySuite6Version 6

struct ADMEntrySuite6 {
  // Calls are added here as the plug-in needs them.
};
