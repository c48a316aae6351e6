// Host suite "AI Real Math Suite", version 1001: the calls the plug-in makes.
// Rectangles are in host coordinates, y upwards (top >= bottom).
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIRealMathSuite "AI Real Math Suite"
#define kAIRealMathSuiteVersion 1001

struct AIRealMathSuite {
  // Smallest rectangle holding both; a rectangle of zero width or height
  // still counts with its position.
  void (*AIRealRectUnion)(const AIRealRect* a, const AIRealRect* b, AIRealRect* result);
  // True when `inner` lies within `outer`; touching edges count as inside.
  ASBoolean (*AIRealRectInAIRealRect)(const AIRealRect* inner, const AIRealRect* outer);
};
