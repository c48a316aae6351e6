// The project section's pictures (they follow the axis orientation and the
// rotation) and their quick settings.
#pragma once
#include "platform/sdk/SPTypes.h"

void QVR_PLT_Project_DrawIcon(ADMItemRef item, ADMDrawerRef drawer);
// Handles a mouse-down on a project icon; returns 1.
ASBoolean QVR_PLT_Project_TrackIcon(ADMItemRef item, ADMTrackerRef tracker);
// The frame width an icon click sets: 18 points in inch or foot, else 1 mm.
double QVR_defaultFrameWidth(void);
