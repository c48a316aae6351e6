// The segment writer (a cubic cut flattened into straight tool-down moves)
// and the line writer that clips a straight cut to the current tile.
#pragma once
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/core/QVRGlobals.h"

// Flattens the cut P0 (previous anchor), P1 (its out point), P2 (the next
// anchor's in point), P3 (the next anchor) into tool-down moves; the end
// point P3 itself is left to the path writer. Points are in plotter units on
// the plotter's axes; moves are written at the point minus the tile origin.
// Returns 0, -108 when the work block cannot be had, or a move's error.
ASInt32 QVR_writeSegment(SPPluginRef plugin, FILE* file, FSSpec fileSpec, QVRDoublePoint P0,
                         QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3);
// The same cut clipped to QVR_G_tileRect, ending at P3. Returns 0 or -108.
ASInt32 QVR_writeSegmentifInBounds(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
                                   QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2,
                                   QVRDoublePoint P3);
// The straight cut P to Q clipped to QVR_G_tileRect (inside: left <= x <
// right, bottom <= y < top), with the travel moves to enter and leave it.
// The two bytes are not used. Returns 0 or a move's error.
ASInt32 QVRWriteLine(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint P,
                     QVRDoublePoint Q, unsigned char flag1, unsigned char flag2);

// Tolerance of the flattening in plotter units for the current quality,
// emulation and device.
double QVRflatteningTolerance();
