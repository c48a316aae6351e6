// Panel opening: the starting position and the plotter set-up of a panel.
#pragma once
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/core/QVRGlobals.h"

// Where the head stands, in plotter units of the panel, when a panel
// starts: the plotter's origin, at the panel's centre for plotters whose
// origin lies there (KVL_PlAxe), else at its corner. In relative
// coordinates it is whole units, and each panel ends with the head at the
// next panel's base.
QVRDoublePoint QVR_panelBase();

// Opens panel `panel` (0 for the first panel plotted): sets the relative
// base, then writes the set-up preamble (every panel when pausing between
// panels or in a DM/PL language, else the first only). Returns 0 or the
// first error of a write or of the preamble.
ASInt32 QVR_openPanel(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 panel);
