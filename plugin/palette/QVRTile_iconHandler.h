// The tile section's pictures and the axis icons with which the user turns
// the job on the plotter.
#pragma once
#include "platform/sdk/SPTypes.h"

void QVR_PLT_Tile_DrawIcon(ADMItemRef item, ADMDrawerRef drawer);
// Handles a mouse-down on a tile icon; returns 1.
ASBoolean QVR_PLT_Tile_TrackIcon(ADMItemRef item, ADMTrackerRef tracker);
