// Host suite "SP Access Suite", version 3: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kSPAccessSuite "SP Access Suite"
#define kSPAccessSuiteVersion 3

struct SPAccessSuite {
  SPErr (*GetPluginAccess)(SPPluginRef plugin, SPAccessRef* access);
  // An access reference keeps the plug-in loaded until it is released.
  SPErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access);
  SPErr (*ReleasePlugin)(SPAccessRef access);
};
