// Host suite "AI Random Suite", version 1003: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIRandomSuite "AI Random Suite"
#define kAIRandomSuiteVersion 1003

struct AIRandomSuite {
  // Calls are added here as the plug-in needs them.
};
