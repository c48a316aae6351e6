// Host suite "AI Matching Art Suite", version 1005: the calls the plug-in makes.
// Arrays of art come back as host memory handles (AI MdMemory): *matches
// points at the array of `*count` handles. The caller releases a handle it
// receives with MdMemoryDisposeHandle; with no match the handle is null.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIMatchingArtSuiteVersion 1005

// Attribute bits of art that a matching spec can ask for.
enum : ASInt32 {
  kArtSelected = 0x00000001,
};

struct AIMatchingArtSpec {
  short type;       // art type of AIArt.h
  ASInt32 whichAttr;  // attribute bits looked at
  ASInt32 attr;       // required values of those bits
};

struct AIMatchingArtSuite {
  ASBoolean (*IsSomeArtSelected)(void);
  // Every art object that matches one of the specs, at any depth: a selected
  // path inside a group or compound path is returned as a path.
  ASErr (*GetMatchingArt)(const AIMatchingArtSpec* specs, short numSpecs, AIArtHandle*** matches,
                          long* count);
  // Every selected art object, groups and compound paths included.
  ASErr (*GetSelectedArt)(AIArtHandle*** matches, long* count);
};
