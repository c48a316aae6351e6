// What goes on one panel of a job: its copies laid out side by side with
// their frame passes, and the point where the head leaves the panel.
#pragma once
#include "plugin/engine/QVRjob.h"

// Writes every copy of the panel for panel copy `p` (with `tile` on the tile
// path, null on the single-panel path). False when the job must stop.
bool QVR_writePanelCopies(QVRjob& job, int p, const QVRtileAt* tile);

// Where the head leaves the panel, by the feed mode: (0, 0) unless the expert
// set-up is on.
QVRDoublePoint QVR_panelEndPosition(const QVRjob& job, const QVRtileAt* tile);

// The copy placement of a panel back at its start.
void QVR_zeroPlacement();

// A new panel starts at the first copy: its frame comes from its own
// rectangles.
void QVR_startPanelFrame(QVRjob& job);
