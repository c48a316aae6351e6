// The path loop of one tile of a job cut into tiles: every selected path is
// placed on the plotter and written only where it touches the current tile.
#pragma once
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/core/QVRGlobals.h"

struct KorvelixOptiNode;

// For every pass and every path (list order or selection order, as the
// single-panel loop): a path wholly inside QVR_G_tileRect is written with the
// plain path writer, one that touches it with the clipping writer, any other
// is skipped. Honours CANCELED (ends both loops), asks the host nothing. The
// paths' bounds are read on the first tile of a job (taken from the held
// reading of the selection when the job holds one) and kept; a tile looks
// only at the paths whose rectangles may meet it, and of a path that crosses
// its edge only at the parts of its sides that may meet it. Moves the
// host's progress through the job's tiles and the paths of each.
// Returns 0, or 'STOP' when the selection cannot be counted or a writer fails.
ASInt32 QVRprocessManyTilesProject(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first);

// The tiles of a job: the grid, one panel and the overlap (plotter units),
// and the panels written, numbered from 1 in the order the job writes them:
// along the panel height first when `heightFirst`, else along its length.
struct QVRTileGrid {
  int countX, countY;
  double length, height, overlap;
  int from, to;
  bool heightFirst;
};
// Where tile (i, j) starts (i along the panel length, j along its height),
// and the tile (QVR_G_tileRect while it is written).
QVRDoublePoint QVR_tileOrigin(const QVRTileGrid& grid, int i, int j);
QVRDoubleRect QVR_tileRect(const QVRTileGrid& grid, int i, int j);

// The moves the tiles of `grid` from `from` to `to` write of the selected
// art in one pass, with `copies` copies on each, at most: each tile looks
// at the paths and the parts of their sides that may meet it, as the tile
// loop does, and counts what it would write of them (the first copy as it
// lies; further copies, wherever a copy lies, on every tile a part of its
// size could meet). For QVR_measureJob, before the job's first write, with
// the panel rectangles of the job set; keeps what it read for the loop.
double QVR_tileJobMoves(SPPluginRef plugin, KorvelixOptiNode* first, const QVRTileGrid& grid, double copies);

// QVR_selectedPathArray for a tile of a job: where the held reading, the
// settings, the layout and the counts are all as the last tile's reading
// left them (the current path's bounds aside, which it sets back), the held
// paths as they are, without reading them again.
bool QVR_tileSelection(SPPluginRef plugin, AIArtHandle*** matches, AIArtHandle** arts, long* count);

// Forgets the bounds, the index and the reading the tile loop keeps for a
// job; the job driver calls it when a job starts and when it is over.
void QVR_releaseTileIndex();

// The path's geometric bounds: the host's art bounds less half the stroke
// width on every side for a stroked path. Returns the host's error.
ASErr QVR_getGeometricBounds(AIArtHandle art, AIRealRect* bounds);

// The path's geometric rectangle placed on the plotter's axes in plotter
// units, as the current panel and copy put it (no tile origin applied).
QVRDoubleRect QVR_placePathRect(const AIRealRect& bounds);
