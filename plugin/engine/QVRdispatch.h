// The job and panel driver: one ordered selection becomes the plot files of
// a job (one per panel, tile and panel copy) with its job ticket, sent to the
// device one panel after the other for device output.
#pragma once
#include <string>
#include <vector>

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

// Whether the job QVR_dispatch would run now goes through the tile loops
// (copies beyond one panel, a panel range, red-line mode) rather than one
// panel's; settled once the project geometry is computed.
bool QVR_jobHasTiles();

// One plot file of the last job, where the job left it.
struct QVR_JobFile {
  std::string path;
  bool sent;  // device output: it reached the plotter
};

// The plot files of the last job, in the order they were written: every
// file of a file job; for a device job the files it kept (a job that
// failed after some panels reached the plotter keeps the others apart,
// unsent). Empty from the start of each job until its driver is done, and
// after a job that kept nothing.
const std::vector<QVR_JobFile>& QVR_lastJobFiles();
// How many plot files the last job sent that were removed before it ended
// (their folder went while the job ran): they reached the plotter, and are
// in no list.
size_t QVR_lastJobFilesGone();
void QVR_forgetJobFiles();
