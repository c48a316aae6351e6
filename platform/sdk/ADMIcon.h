// Host suite "ADM Icon Suite", version 2: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMIconSuite2 "ADM Icon Suite"
#define kADMIconSuite2Version 2

struct ADMIconSuite2 {
  // Calls are added here as the plug-in needs them.
};
