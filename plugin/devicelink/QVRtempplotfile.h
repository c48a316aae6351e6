// The spool folder tree of a plot job and the folder of a file-output job:
// finds or makes the folders that will hold the job's ticket and plot files
// and records them in the job's QVR_TicketStruct.
//
// Device output (QVR_G_tempFileOutput), in the user's Documents folder:
//   QVR Korvelix Spooler/
//     QVR_Archives/QVR_<doc>_Archive[-n]/        entry 4, entry 5
//     QVR_Pending/QVR_<doc>_Pending[-n]/         entry 2, entry 3
//     QVR_Processing/QVR_<doc>_Hot[-n]/          entry 0, entry 1
//       QVR_<doc>[-n]/                           entry 8, the document folder
//         QVR_<doc>[-n]_Job[-n]/                 entry 6, the job folder
// File output (QVR_G_fileOutput): the put-file dialog names a folder that is
// made at the chosen place (entry 8), with the job folder <name>_Job[-n]
// inside it (entry 6).
// Names from the document and from the dialog are made safe first (no '/',
// no control characters, not "." or "..", at most 200 bytes), so that every
// name derived from them is one usable folder entry.
#pragma once
#include <string>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVR_KorvelixStruct.h"

// The create walk, for every emulation but 17038: fills the folder entries of
// `ticket` (0 to 6 and 8; not 7 and 9, which the job driver names) and returns
// it whole. A document folder of an earlier job of the same document is moved
// into the archive project folder first, unless a job runs in it now (what
// a job that did not end left unsent is kept apart, and the user told); the
// new document folder is the job's until QVR_releaseDocumentFolder, and its
// lock file (".QVR_In_Use") is no file of the job. The job folder is always
// new. On any failure the user is told (a host alert, or the message dialog),
// CANCELED is set and the status word is 'STOP'; otherwise it is 0. Never an
// OS error.
QVR_TicketStruct QVR_createTemporaryFileContainers(SPPluginRef plugin, QVR_TicketStruct ticket);

// The locate walk, for emulation 17038: as the create walk, but makes no job
// folder (plot files go straight into the document folder, entry 8).
QVR_TicketStruct QVR_justlocateTemporaryFileContainers(SPPluginRef plugin, QVR_TicketStruct ticket);

// The running job lets go of its document folder, taken by the last walk
// (the create or the locate walk of device output), and deletes its lock
// file: a starting job may then take the folder for one left behind, so the
// folder has left the hot project folder first. Nothing when no folder is
// held.
void QVR_releaseDocumentFolder();

// The job's archive project folder as a message names it (Mac Roman): by its
// place in the spool, as the user made it, not by where a link there leads.
// It may be gone, and so may the archives folder above it, which is then
// named by its place too.
std::string QVR_archivePlace(const QVR_TicketStruct& ticket);

// Releases the names the walks put into `ticket` (the spool root's, those of
// entries 0 to 6 and 8, and the three chosen names) and clears them; entries
// 7 and 9 belong to the job driver. For the owner of the record once the job
// is over; copies of the record must not be used for their names afterwards.
void QVR_releaseTicketStrings(QVR_TicketStruct* ticket);
