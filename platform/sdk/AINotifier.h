// Host suite "AI Notifier Suite", version 1002: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 1002

struct AINotifierSuite {
  // Registers the plug-in for the host notification `type` under its own
  // `name`; the new notifier is active.
  ASErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier);
  ASErr (*SetNotifierActive)(AINotifierHandle notifier, ASBoolean active);
  ASErr (*IsNotifierActive)(AINotifierHandle notifier, ASBoolean* active);
};
