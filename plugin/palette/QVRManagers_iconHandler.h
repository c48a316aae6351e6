// The disclosure triangles of the palette's section titles: the picture of
// an open or closed section, and the click that opens or closes it.
#pragma once
#include "platform/sdk/SPTypes.h"

void QVR_PLT_Palette_ManagersTitle_DrawIcon(ADMItemRef item, ADMDrawerRef drawer, unsigned char open);
// Finishes a click on a triangle whose flag the dispatcher toggled: the
// palette is refreshed with relayout. Returns 1.
ASBoolean QVR_PLT_Palette_ManagersTitle_TrackIcon(ADMItemRef item, ADMTrackerRef tracker);
