// The path writers: one selected path (QVR_G_currentpath) from document
// points to the plotter's axes in plotter units, written as a travel move to
// its start point and one cut per segment; the clipping form for paths that
// cross the edge of the current tile.
#pragma once
#include "platform/sdk/AIPath.h"
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/core/QVRGlobals.h"

// The path lies wholly inside the tile. Returns 0, a host or writer error,
// or 'STOP' (a segment unreadable inside the loop, a failed flattening).
ASInt32 QVR_writePath(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
// The path crosses the tile's edge; every cut is clipped to QVR_G_tileRect.
// Returns 0 or a host or writer error.
ASInt32 QVR_writePathifInBounds(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// A host segment scaled to unrotated plotter units (scale, origin at the
// selection, mirror, plotter units per point).
QVRDoubleSegment QVR_KVL_scaleAI2KorvelixPathSegment(SPPluginRef plugin, FILE* file,
                                                     FSSpec fileSpec, AIPathSegment segment);
// A scaled segment placed on the plotter's axes, moved by the copy shift and
// the offset shift of the panel being written.
QVRDoubleSegment QVR_PLU_positionPathSegment(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
                                             QVRDoubleSegment segment);
// The Z-depth command before a path on models that cut at stepped depths.
// Returns 0 or the emitter's result.
ASInt32 QVR_openpath(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// The moves one pass of `paths` writes at most, from the current scale,
// resolution and output quality: a travel move to each path's start, one
// move a straight side, and for a curved side the steps of its flattening
// (QVR_segmentSteps). Reads each path's segments.
double QVR_passMoves(const AIArtHandle* paths, long count);

// A path loop (every path of a panel, copy or tile) brackets its paths with
// these: within the bracket the path writers compute the plotter-unit layout
// for the first path only, since nothing they write changes it. Outside a
// bracket every path computes it again.
void QVR_beginPathLoop();
void QVR_endPathLoop();
// Gives back the block the path writers keep for a path's segments; the job
// driver calls it when the job is over.
void QVR_releasePathSegments();
