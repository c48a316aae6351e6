// The path-order optimiser: reads the selected paths once, gathers the
// selection's bounds and, with path optimisation on, orders the paths for
// cutting (by position along the plotter's axis, then every path that lies
// inside another before that path), then runs the job driver on that order.
#pragma once
#include <cstdio>

#include "platform/carbon/CarbonTypes.h"
#include "platform/sdk/SPTypes.h"

// One selected path in the cutting order. A run's nodes are allocated
// together, one block of the host's ("KVLOptiNode") holding a node for every
// counted path; the links serve, one after the other, the sort, the nesting
// tree and the final list, which the job driver and the tile loops walk
// through `next`.
struct KorvelixOptiNode {
  ASInt32 artIndex;     // index in the selection's art array
  ASInt32 parentIndex;  // -1, or the art index of the path that contains it
  float left, top, right, bottom;  // geometric bounds, points (stroke excluded)
  // The title of the path's layer, at most 102 bytes and a terminator, kept
  // once for all the nodes of a run that have it (a copy in each node would
  // make the node twice as large): valid while the nodes are.
  const char* layerTitle;
  // Links to other nodes of the same block, each the distance in nodes from
  // this one, 0 for none (no node links to itself): 32 bits where a pointer
  // takes 64 make a node of 56 bytes instead of 80, for a million paths 23
  // MB less. follow() and linkTo() read and make them.
  int32_t up, before, after, prev, next;
  unsigned char visited;

  KorvelixOptiNode* follow(int32_t link) { return link ? this + link : nullptr; }
  const KorvelixOptiNode* follow(int32_t link) const { return link ? this + link : nullptr; }
  int32_t linkTo(const KorvelixOptiNode* to) const { return to ? (int32_t)(to - this) : 0; }
};

// Runs a whole plot job from the selection: clears the abort flag, counts and
// reads the selected paths (progress and cancel per path), recomputes the
// project geometry, orders the paths when KVL_OUT_OPTICBX is on and calls
// QVR_dispatch with the first node of the order (null when optimisation is
// off); frees every node before it returns. Returns 0 once the driver ran;
// otherwise the job is not run, CANCELED is set and the result is the
// selection counter's result (when selected art that cannot be plotted
// blocked it, the user is told which, QVR_describeRefusedSelection), the host's error for a failed bounds query,
// kSPOutOfMemoryError when nodes could not be allocated (optimisation is then
// switched off for the next jobs), or kCanceledErr when the user cancelled
// while the paths were read. A selection of no path returns 0 without a job.
ASInt32 QVR_optimise(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// What the user is told when no path that can be plotted is selected.
extern const char kQVR_NothingToPlotText[];

// The order code for a plotter axis (0..3, other values as 3) and the
// project's orientation flag (KVL_OUTPORTR): 1 left to right then bottom
// up, 3 bottom up then left to right, 4 bottom up then right to left.
short QVR_optimiseOrderCode(ASInt32 plotterAxis, unsigned char keepOrientation);

// True when node `a` is cut before node `b` by position alone: the primary
// key of the order code (1..8) comes first, or it is equal and the secondary
// key comes first. Equal keys are not "before" either way.
bool QVR_pathGoesBefore(const KorvelixOptiNode* a, const KorvelixOptiNode* b, short orderCode);

// Orders `count` read nodes (listed in reading order in `nodes`, which the
// call reorders) and links them into the final cutting list through
// prev/next: sorted by position with equal keys in reading order, then every
// path that lies inside another (the host's rectangle test) placed before it.
// Shows progress texts and positions of the three passes. Returns the first
// node of the list; null when count is 0 or the work memory could not be had
// (*err is then kSPOutOfMemoryError; the nodes are untouched).
KorvelixOptiNode* QVR_orderOptiNodes(SPPluginRef plugin, KorvelixOptiNode** nodes, ASInt32 count,
                                     short orderCode, ASErr* err);

// The in-order walk of the nesting tree: the next node after *cursor (or the
// first one, when *cursor is not yet visited); marks it visited and leaves
// the cursor on it. Null after the last node.
KorvelixOptiNode* getPathonTree(KorvelixOptiNode** cursor);
