// Panel opening: the starting position and the plotter set-up of a panel.
#pragma once
#include "plugin/engine/QVRplotWriter.h"

// Opens panel `panel` (0 for the first panel plotted): sets the relative
// base, then writes the set-up preamble (every panel when pausing between
// panels, else the first only). Returns 0 or the first error of a write or
// of the preamble.
ASInt32 QVR_openPanel(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 panel);
