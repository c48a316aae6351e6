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
  // Progress display: its text, the position `current` of `max`, and closing
  // it. Cancel answers true once the user has asked to stop the work.
  void (*SetProgressText)(const char* text);
  void (*UpdateProgress)(long current, long max);
  void (*CloseProgress)(void);
  ASBoolean (*Cancel)(void);
};
