// The procedures every icon item of the palette shares. Draw and track
// dispatch on the item ID to the section that owns the picture, and only
// while that section is open (and, for the tool-head and registration
// sections, available).
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

ASErr QVR_PLT_IconInitProc(ADMItemRef item);
void QVR_PLT_IconDrawProc(ADMItemRef item, ADMDrawerRef drawer);
ASBoolean QVR_PLT_IconTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void QVR_PLT_IconNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void QVR_PLT_IconDestroyProc(ADMItemRef item);

// Draws an icon of the plug-in's resources (by ID; the name is its label)
// centred in the drawer's bounds after clearing them. False when the
// resources hold no such icon.
bool QVR_drawPaletteIcon(ADMItemRef item, ADMDrawerRef drawer, const char* name, int32_t iconID);
// Clears the drawer's bounds to the background colour.
void QVR_blankIcon(ADMDrawerRef drawer);
