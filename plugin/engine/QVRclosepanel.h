// End of panel: home or end point, panel advance and the closing commands of
// the current plotter language.
#pragma once
#include "plugin/engine/QVRplotWriter.h"

// Closes the panel with the end position (x, y) in plotter units chosen by
// the job driver. Writes nothing for a tool-head move. Returns 0 or the
// first non-zero result of a step (the rest is then skipped).
ASInt32 QVR_closePanel(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double x, double y);
