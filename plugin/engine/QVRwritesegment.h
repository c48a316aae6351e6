// The segment writer (a cubic cut flattened into straight tool-down moves)
// and the line writer that clips a straight cut to the current tile.
#pragma once
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/core/QVRGlobals.h"

// Whether a point in plotter units lies in the current tile, QVR_G_tileRect
// (left <= x < right, bottom <= y < top).
inline bool QVR_inTile(QVRDoublePoint p) {
  const QVRDoubleRect& r = QVR_PANEL.QVR_G_tileRect;
  return p.h >= r.left && p.h < r.right && p.v >= r.bottom && p.v < r.top;
}

// Tool up and tool down to a point in plotter units, written at the point
// minus the tile origin. Inline: the path writers move this way per point.
inline ASInt32 QVR_upToInTile(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint p) {
  return QVRtoolUpTo(plugin, file, fileSpec, p.h - QVR_PANEL.QVR_G_tileOrigin.h,
                     p.v - QVR_PANEL.QVR_G_tileOrigin.v);
}
inline ASInt32 QVR_downToInTile(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint p) {
  return QVRtoolDownTo(plugin, file, fileSpec, p.h - QVR_PANEL.QVR_G_tileOrigin.h,
                       p.v - QVR_PANEL.QVR_G_tileOrigin.v);
}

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
// The straight steps QVR_writeSegment flattens the cut P0..P3 into at
// `tolerance`, the one to P3 included (at most 2^17). The count depends on
// the cut's size and shape, not on where it lies.
int QVR_segmentSteps(QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3,
                     double tolerance);
