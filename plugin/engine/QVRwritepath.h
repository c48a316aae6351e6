// The path writers: one selected path (QVR_G_currentpath) from document
// points to the plotter's axes in plotter units, written as a travel move to
// its start point and one cut per segment; the clipping form for paths that
// cross the edge of the current tile, which may walk only the parts of the
// path that meet the tile, and the moves it takes at most.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/AIPath.h"
#include "plugin/core/QVRblocks.h"
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/engine/QVRwritesegment.h"
#include "plugin/core/QVRGlobals.h"

// The path lies wholly inside the tile. Returns 0, a host or writer error,
// or 'STOP' (a segment unreadable inside the loop, a failed flattening).
ASInt32 QVR_writePath(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec);
// The path crosses the tile's edge; every cut is clipped to QVR_G_tileRect.
// Returns 0 or a host or writer error.
ASInt32 QVR_writePathifInBounds(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// A path's sides as the clipping writer walks them: side i runs from anchor
// i - 1 to anchor i, side 0 from the last anchor (the closing side, or on an
// open path the way back to the first anchor, which is no cut). The walk
// starts at anchor `start` and goes once round.
struct QVRPathWalk {
  short count;  // anchors, and sides
  bool closed;
  short start;
};

// The sides in parts of kQVR_SidesPerPart in a row (part p holds the sides
// from p x kQVR_SidesPerPart on): the box of the points the writer places
// for them and flattens them between, and the moves they take cut whole.
// A side that lies, with its handles, wholly off the tile is no move of the
// clipping writer: a part whose box does not meet the tile need not be
// walked.
constexpr short kQVR_SidesPerPart = 16;
// How a part's points spread along one axis: the runs of sides in which
// they go one way (a side that does not move along it is a run of its own)
// and the least step between two of them within a run. A run meets a
// stretch of the axis in at most the stretch over the step plus two sides.
struct QVRSideSpread {
  float step;     // rounded down; 0 when no side moves along the axis
  uint8_t runs;
};
struct QVRSidePart {
  QVRDoubleRect box;  // all NaN when a point is not a number; an empty box (left > right) when no side is a cut
  double moves;       // a straight side one, a curved side the steps it is flattened into (QVR_segmentSteps)
  double curves;      // curved sides
  QVRSideSpread h, v; // of its straight sides
};
static_assert(kQVR_SidesPerPart <= UINT8_MAX, "a part's runs are counted in a byte");

// Reads `path` from the host and appends its parts to `parts` (placed as the
// writers place them now: the caller sets the copy and offset shift it
// wants). Returns the host's error, or kSPOutOfMemoryError.
ASErr QVR_readPathSides(AIArtHandle path, QVRPathWalk* walk, QVRBlockVector<QVRSidePart>* parts);

// The moves QVR_writePathPartsInTile writes at most of `path` on `tile`
// (made with the shift its parts were read without), the travel to its
// start and back to its first anchor aside: a part wholly on the tile its
// moves, one to place the tool and a travel to each curve's last step; a
// part of straight sides across the tile's edge from how its points spread
// (QVRSideSpread), as the sides that may meet the tile and those that may
// cross its edge; a part with curves across the edge side by side, a curve
// step by step, each cut across the edge kQVR_MovesAcross. Places the
// sides of such a part as the writers place them now. Only the parts listed
// in `visit` (ascending part numbers) are counted: the others must lie off
// the tile.
double QVR_clippedMoves(AIArtHandle path, const QVRPathWalk& walk, const QVRSidePart* parts, const uint32_t* visit,
                        size_t visits, const QVRTileBox& tile);

// QVR_writePathifInBounds for the current path, walking only the sides of
// the parts listed in `visit` (ascending part numbers) and the way back of
// an open path; `walk` and `parts` are what QVR_readPathSides read of the
// path. The other sides must lie wholly off the tile: the files written are
// the same as the whole walk's, and the sides passed over are counted as it
// counts them. Where a part's straight sides all go one way along an axis,
// the walk passes over at once the sides of it that lie beyond the tile's
// edge behind that way, and the rest of it once a side ends beyond the edge
// ahead.
ASInt32 QVR_writePathPartsInTile(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const QVRPathWalk& walk,
                                 const QVRSidePart* parts, const uint32_t* visit, size_t visits);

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
ASInt32 QVR_openpath(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec);

// The moves one pass of `paths` writes at most, from the current scale,
// resolution and output quality: a travel move to each path's start, one
// move a straight side, for a curved side the steps of its flattening
// (QVR_segmentSteps), and in the pen plotter's language one more a path,
// for the pen chosen before it. Reads each path's segments.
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
