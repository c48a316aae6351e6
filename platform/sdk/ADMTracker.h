// Host suite "ADM Tracker Suite", version 1: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMTrackerSuite "ADM Tracker Suite"
#define kADMTrackerSuiteVersion 1

// Tracker actions.
enum : ASInt32 {
  kADMDragAction = 1,       // the mouse moves with its button down: a slider follows it
  kADMValueSetAction = -2,  // a slider's value set by a key or a click in its track
  kADMMouseDownAction = 2,
  kADMMouseUpAction = 4,
  kADMKeyStrokeAction = -15,
};

// Modifier bits.
enum : ASUInt32 { kADMModKeyDownModifier = 0x40 };

struct ADMTrackerSuite {
  ASInt32 (*GetAction)(ADMTrackerRef tracker);
  ASUInt32 (*GetModifiers)(ADMTrackerRef tracker);
  // The character of a key stroke (16 bits), 0 for other events.
  ASUInt16 (*GetCharacter)(ADMTrackerRef tracker);
  // Stops the host's handling of this event: a key is not taken.
  void (*Abort)(ADMTrackerRef tracker);
  void (*GetPoint)(ADMTrackerRef tracker, ASPoint* point);
};
