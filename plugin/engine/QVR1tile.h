// The path loop of a job that fits on one panel: every selected path, in
// the optimiser's order or in selection order, for every pass.
#pragma once
#include "plugin/engine/QVRplotWriter.h"

struct KorvelixOptiNode;

// Writes every selected path with the plain path writer, KVL_OUT_STPS passes
// (none below 1). Takes the paths in the order of the list `first` when path
// optimisation is on and a list is given, else in selection order; asks the
// host for a cancel once per path and updates its progress. Returns 0, or
// 'STOP' when the selection cannot be counted or a path writer fails.
ASInt32 QVR_processSingleTileProject(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first);

// Counts the selection again for a path loop: the selected paths (*arts)
// and their number. Within a job they are the job's held reading and
// *matches is null; else *matches is the host's array, which the caller
// disposes of with AI MdMemory (a null handle is no error). False when the
// selection cannot be counted.
bool QVR_selectedPathArray(SPPluginRef plugin, AIArtHandle*** matches, AIArtHandle** arts, long* count);
