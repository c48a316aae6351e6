// Host suite "AI Menu Suite", version 1007: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 1007

struct AIMenuSuite {
  // Calls are added here as the plug-in needs them.
};
