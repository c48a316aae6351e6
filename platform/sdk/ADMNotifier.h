// Host suite "ADM Notifier Suite", version 2: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMNotifierSuite2 "ADM Notifier Suite"
#define kADMNotifierSuite2Version 2

struct ADMNotifierSuite2 {
  // Calls are added here as the plug-in needs them.
};
