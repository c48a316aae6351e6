// The files of a plot job in its spool containers: the job ticket in the job
// folder, and one plot file per panel in the document folder, each named
// after its folder and made under the first free number. Every function
// returns false when the job must stop; the user has then been told and
// CANCELED is set.
#pragma once
#include "plugin/engine/QVRjob.h"

// Makes the job-ticket file in the job folder and writes the ticket
// dictionary into it (closed again).
bool QVR_writeJobTicket(QVRjob& job);

// Makes and opens the plot file of the next panel copy of the single-panel
// path: the document folder's name, "-C" and the number from the second
// copy on, the extension.
bool QVR_openSinglePanelFile(QVRjob& job);

// Makes and opens the plot file of tile (i, j) of the tile path: the
// document folder's name, the tile indexes, "-C" and the panel copy's number
// from the second on, the extension.
bool QVR_openTileFile(QVRjob& job, int i, int j);

// Writes out what the sink buffers and closes the open file, on every way
// out (what was written before a failure belongs in the file). False when
// the last bytes could not be written or the file not closed (the user has
// been told, CANCELED is set); true when nothing was open.
bool QVR_closeJobFile(QVRjob& job);

// A job that failed takes back what it made in this run, unless a panel
// reached the plotter (or part of one may have): every plot file that was
// not handed to the plotter,
// the job ticket, and then the job and document folders when that leaves
// them empty. When a panel was sent (or panels are in doubt), the files
// that were not sent are moved into the folder "QVR_Not_Sent" of the job
// folder instead, and the ticket and the files sent stay where they are.
// The job's files must be closed.
void QVR_removeUnsentJobFiles(QVRjob& job);

// Notes where the job's plot files are once it is over, for
// QVR_lastJobFiles.
void QVR_noteJobFiles(const QVRjob& job);
