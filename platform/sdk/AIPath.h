// Host suite "AI Path Suite", version 1006: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIPathSuite "AI Path Suite"
#define kAIPathSuiteVersion 1006

// One anchor of a path with its incoming and outgoing control points, in
// document points (y upwards). A straight side has its control points on
// the anchors.
struct AIPathSegment {
  AIRealPoint p;
  AIRealPoint in;
  AIRealPoint out;
  ASBoolean corner;
};

struct AIPathSuite {
  ASErr (*GetPathSegmentCount)(AIArtHandle path, short* count);
  // Copies `count` segments starting at index `first`; the range must lie
  // inside the path.
  ASErr (*GetPathSegments)(AIArtHandle path, short first, short count, AIPathSegment* segments);
  ASErr (*GetPathClosed)(AIArtHandle path, ASBoolean* closed);
  ASErr (*GetPathGuide)(AIArtHandle path, ASBoolean* isGuide);
};
