// Host suite "ADM Tracker Suite", version 1: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMTrackerSuite "ADM Tracker Suite"
#define kADMTrackerSuiteVersion 1

struct ADMTrackerSuite {
  // Calls are added here as the plug-in needs them.
};
