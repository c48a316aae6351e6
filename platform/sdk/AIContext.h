// Host suite "AI Context Suite", version 1003: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIAppContextSuite "AI Context Suite"
#define kAIAppContextSuiteVersion 1003

typedef struct _t_AIAppContext* AIAppContextHandle;

// Callbacks that the host runs outside a plug-in message (dialog procedures)
// push the application context first and pop it when done.
struct AIAppContextSuite {
  ASErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* context);
  ASErr (*PopAppContext)(AIAppContextHandle context);
};
