// Host suite "AI Notifier Suite", version 1002: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 1002

struct AINotifierSuite {
  // Calls are added here as the plug-in needs them.
};
