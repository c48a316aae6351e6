// Host suite "AI Context Suite", version 1003: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIAppContextSuite "AI Context Suite"
#define kAIAppContextSuiteVersion 1003

struct AIAppContextSuite {
  // Calls are added here as the plug-in needs them.
};
