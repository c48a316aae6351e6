// Reading the plotter's hard clip: the limits of the area the plotter can
// reach become the panel size of the current model (KVL_PlXPAN, KVL_PlYPAN)
// and the tiles are computed again. The palette is not redrawn here: the
// palette's read button refreshes it after QVR_readHardClip returns, and a
// plot job's caller refreshes it when the job is over.
#pragma once
#include <cstdio>

#include "platform/carbon/CarbonTypes.h"
#include "platform/sdk/SPTypes.h"

// The query and its evaluation. Writes the query commands of emulations
// 17004 and 17006 where the job's commands go (the open plot file, or the
// open device link when neither output mode is set; nowhere else), then asks
// the bundle (service 11 over USB, 7 otherwise; over USB a run cancelled
// before the query only closes the interface); a run cancelled while the
// answer came takes nothing of it. On 22007 the limits x1, y1, x2, y2
// (plotter units) give the panel length (x2 - x1) and height (y2 - y1) in points
// through the model's resolution (a DM/PL answer through the unit of the
// resolution code of the query the bundle brings back in the command text); a size that is not positive and finite
// or lies beyond the panel settings' range is not taken and the plotter's
// answer is shown as not valid (alert 116, over USB 140); one the overlap in
// use does not fit (QVR_overlapFitsPanel) is not taken either, and the user
// is told why; nothing changes when the model has no resolution. Returns
// the first failing write's error, else 0.
ASInt32 QVR_readHarclipResult(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// The whole action behind the palette's read button: makes sure a port is
// chosen (port dialog), prepares the link, reads the hard clip and closes
// the link again. Always returns 0. A missing port, a link that could not be
// prepared or a cancel leaves CANCELED set; after a completed read CANCELED
// is clear whatever the plotter answered (a failed query has shown its
// alert and left the panel size alone).
ASInt32 QVR_readHardClip(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// The read that a device job follows (the output dialog's hard-clip box
// with OK, plotjob --hard-clip --send): QVR_readHardClip, but when the area
// was taken the port or interface stays held for the job, so that no other
// program gets the plotter between the query and the first panel; the job
// lets go of it when it ends (QVR_closeDeviceLink), and so must whoever
// does not run it after all. A read that was cancelled, failed or did not
// take the area lets go of the link as QVR_readHardClip does.
ASInt32 QVR_readHardClipForJob(SPPluginRef plugin);

// The palette's read: QVR_readHardClip, but once the link is prepared the
// plotter is taken for the read (service 19) before `askUser` asks whether
// to read (true: read). A plotter that cannot be had is told in one alert
// and nothing is asked; a plotter taken and not read is let go of, sent
// nothing. Either leaves CANCELED set.
ASInt32 QVR_readHardClipAsking(SPPluginRef plugin, bool (*askUser)(SPPluginRef));

// Whether the last query took the plotter's area as the panel size; false
// after a read that was cancelled, failed or refused the answer.
bool QVR_hardClipTaken(void);
