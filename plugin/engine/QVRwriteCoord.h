// Coordinate text: a point in plotter units as the text of the current
// plotter language ("x,y", "Xx Yy" for the Aristomat line, "x,y,z", and the
// "SX..Y..Z.." letters of emulation 17031).
#pragma once
#include "platform/sdk/SPTypes.h"

// Room every converter may use in its output buffer, terminator included.
enum { kQVR_CoordTextSize = 64 };

// Each converter writes into `out` (at least kQVR_CoordTextSize bytes) and
// returns a pointer to the terminating zero it wrote. Values are cut toward
// zero at `decimals` places (0 to 9; others are clamped), saturate at
// 4294967295 units, and a non-finite value is written as 0 (the command writer
// refuses such lines before they get here).
char* QVRconvertCoord(SPPluginRef plugin, char* out, double x, double y, short decimals);
char* QVRconvertAristomatCoord(SPPluginRef plugin, char* out, double x, double y, short decimals);
char* QVRconvert3DCoord(SPPluginRef plugin, char* out, double x, double y, double z,
                        short decimals);
