// Host suite "ADM Basic Suite", version 9: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMBasicSuite9 "ADM Basic Suite"
#define kADMBasicSuite9Version 9

// Answers of the question alert.
enum : ASInt32 { kADMYesAnswer = 1, kADMNoAnswer = 2 };

struct ADMBasicSuite9 {
  ASErr (*GetIndexString)(SPPluginRef plugin, ASInt32 stringID, ASInt32 index, char* buffer, ASInt32 maxLen);
  void (*Beep)();
  void (*MessageAlert)(const char* message);
  void (*ErrorAlert)(const char* message);
  // The main screen's usable area (top, left, bottom, right).
  void (*GetScreenDimensions)(ASRect* dimensions);
  // A yes/no question; kADMYesAnswer or kADMNoAnswer.
  ASInt32 (*YesNoAlert)(const char* message);
};
