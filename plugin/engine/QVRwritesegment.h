// The segment writer (a cubic cut flattened into straight tool-down moves)
// and the line writer that clips a straight cut to the current tile; how
// points and cuts lie to a tile, and the moves a clipped cut takes at most.
#pragma once
#include <initializer_list>

#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/core/QVRGlobals.h"

// Whether a point in plotter units lies in the current tile, QVR_G_tileRect
// (left <= x < right, bottom <= y < top).
inline bool QVR_inTile(QVRDoublePoint p) {
  const QVRDoubleRect& r = QVR_PANEL.QVR_G_tileRect;
  return p.h >= r.left && p.h < r.right && p.v >= r.bottom && p.v < r.top;
}

// Whether the cut P to Q has both ends beyond one edge of the current tile:
// nothing of it lies on the tile, and QVRWriteLine writes nothing of it and
// changes nothing. Most cuts a tile walks past are such.
inline bool QVR_beyondOneEdge(QVRDoublePoint P, QVRDoublePoint Q) {
  const QVRDoubleRect& r = QVR_PANEL.QVR_G_tileRect;
  return (P.h < r.left && Q.h < r.left) || (P.h >= r.right && Q.h >= r.right) ||
         (P.v < r.bottom && Q.v < r.bottom) || (P.v >= r.top && Q.v >= r.top);
}

// A point in plotter units on the panel of the current tile: the tile
// origin taken off, held on the tile (QVR_holdOnTile).
inline QVRDoublePoint QVR_onTilePanel(QVRDoublePoint p) {
  return QVR_holdOnTile({p.h - QVR_PANEL.QVR_G_tileOrigin.h, p.v - QVR_PANEL.QVR_G_tileOrigin.v});
}

// Tool up and tool down to a point in plotter units, written where
// QVR_onTilePanel places it. Inline: the path writers move this way per
// point.
inline ASInt32 QVR_upToInTile(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint p) {
  p = QVR_onTilePanel(p);
  return QVRtoolUpTo(plugin, file, fileSpec, p.h, p.v);
}
inline ASInt32 QVR_downToInTile(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint p) {
  p = QVR_onTilePanel(p);
  return QVRtoolDownTo(plugin, file, fileSpec, p.h, p.v);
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
// A piece on the tile whose cuts all land, as written, where the tool would
// go down is not written: the tool would only plunge there.
// The two bytes are not used. Returns 0 or a move's error.
ASInt32 QVRWriteLine(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint P,
                     QVRDoublePoint Q, unsigned char flag1, unsigned char flag2);
// An entry into the tile whose cut lands, as written, where the tool went
// down is held back by QVRWriteLine until the path goes on elsewhere; a
// path (or a run of it) that starts anew drops it.
void QVR_dropHeldEntry();
// The same, inline where the cut goes on from where the tool was placed on
// the tile and stays on it, as most cuts of a path walked over a tile do.
inline ASInt32 QVR_writeLineInTile(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint P,
                                   QVRDoublePoint Q) {
  if (QVR_RUN.QVR_G_penPlaced && QVR_inTile(P) && QVR_inTile(Q)) return QVR_downToInTile(plugin, file, fileSpec, Q);
  return QVRWriteLine(plugin, file, fileSpec, P, Q, 0, 0);
}

// A tile as points placed without the copy and offset shift are looked at
// on it: the tile less the shift, widened on every side by a margin far
// wider than any rounding of the shifted coordinates up to `magnitude`.
// Not `finite` when the tile or the shift is no number.
struct QVRTileBox {
  double x0, x1, y0, y1;
  double margin;
  bool finite;
};
QVRTileBox QVR_tileBox(const QVRDoubleRect& tile, QVRDoublePoint shift, double magnitude);

// How a box of points lies to a tile: wholly off it (no cut between them
// writes there), wholly inside it, or across its edge (or no number).
enum class QVRLies { kOff, kInside, kAcross };
// Inline: a tile asks it of every run of sides of a path that crosses it.
inline QVRLies QVR_boxLies(const QVRDoubleRect& b, const QVRTileBox& tile) {
  if (b.right < tile.x0 || b.left > tile.x1 || b.top < tile.y0 || b.bottom > tile.y1) return QVRLies::kOff;
  // The tile was widened by the margin on every side: inside is inside the
  // tile by the margin.
  const double m = 2 * tile.margin;
  if (b.left >= tile.x0 + m && b.right < tile.x1 - m && b.bottom >= tile.y0 + m && b.top < tile.y1 - m)
    return QVRLies::kInside;
  return QVRLies::kAcross;
}
// How the straight cut P to Q lies to a tile: as its box lies, but off the
// tile when it slants past it.
QVRLies QVR_cutLies(QVRDoublePoint P, QVRDoublePoint Q, const QVRTileBox& tile);
// The box of some points: empty (left > right) for none, all NaN when one is
// no number.
QVRDoubleRect QVR_boxOf(std::initializer_list<QVRDoublePoint> points);

// A cut across a tile's edge writes at most a travel in, the cut and the
// lift on the way out.
constexpr double kQVR_MovesAcross = 3;

// The moves QVR_writeSegmentifInBounds writes at most of the cut P0..P3 on
// `tile`, step by step (points placed without the shift `tile` was made
// with). *endsInside: in, whether the tool was left on the tile before it;
// out, after it.
double QVR_segmentMovesOn(QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3,
                          const QVRTileBox& tile, bool* endsInside);

// Tolerance of the flattening in plotter units for the current quality,
// emulation and device.
double QVRflatteningTolerance();
// The straight steps QVR_writeSegment flattens the cut P0..P3 into at
// `tolerance`, the one to P3 included (at most 2^17). The count depends on
// the cut's size and shape, not on where it lies.
int QVR_segmentSteps(QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3,
                     double tolerance);
