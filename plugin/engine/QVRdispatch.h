// The job and panel driver: one ordered selection becomes the plot files of
// a job (one per panel, tile and panel copy) with its job ticket, sent to the
// device one panel after the other for device output.
#pragma once
#include "plugin/engine/QVRplotWriter.h"

struct KorvelixOptiNode;

// Runs the job for the optimiser: makes the job's spool containers and job
// ticket, writes every panel (single panel with its copies, or the tiles of
// the panel range, for every panel copy), sends the panels for device output
// and moves the document folder into the archive. `first` is the optimiser's
// ordered list, or null for selection order. A job that finds CANCELED set
// on entry writes nothing. Always returns 0; failures set CANCELED, tell the
// user and leave both output flags off.
ASInt32 QVR_dispatch(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first);
