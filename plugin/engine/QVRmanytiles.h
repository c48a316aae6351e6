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
// only at the paths whose rectangles may meet it.
// Returns 0, or 'STOP' when the selection cannot be counted or a writer fails.
ASInt32 QVRprocessManyTilesProject(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first);

// Forgets the bounds and the index the tile loop keeps for a job; the job
// driver calls it when a job starts and when it is over.
void QVR_releaseTileIndex();

// The path's geometric bounds: the host's art bounds less half the stroke
// width on every side for a stroked path. Returns the host's error.
ASErr QVR_getGeometricBounds(AIArtHandle art, AIRealRect* bounds);

// The path's geometric rectangle placed on the plotter's axes in plotter
// units, as the current panel and copy put it (no tile origin applied).
QVRDoubleRect QVR_placePathRect(const AIRealRect& bounds);
