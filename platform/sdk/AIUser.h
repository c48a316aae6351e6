// Host suite "AI User Suite", version 1006: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 1006

struct AIUserSuite {
  // Real number to length-prefixed text with `precision` decimals.
  AIErr (*AIRealToString)(AIReal value, ASInt16 precision, unsigned char* pstr);
  // Length-prefixed text to a real number; 0 when the text is not a number.
  AIErr (*StringToAIReal)(const unsigned char* pstr, AIReal* value);
};
