// Plotter set-up preambles: the dispatcher that picks the preamble of the
// current emulation, and one preamble per maker. A preamble writes the set-up
// commands of its language at the start of a panel (initialise, tool, speeds,
// pressure, offsets, closing mode); command texts come from the emulation's
// command list, entry = command number.
#pragma once
#include "plugin/engine/QVRplotWriter.h"

// Runs the set-up preamble of KVL_PlEmul. Returns the preamble's result: 0, or
// the first non-zero write result at which it stopped; 0 when the emulation
// has no set-up at all (17018 to 17021, 17024 to 17027, unknown values).
ASInt32 QVR_resumePlotterSetup(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// Settles the plotter resolution that a preamble will send, before the job
// derives its plotter units from QVR_DEF_PlResX. Only the Anagraph language
// (17004) chooses its resolution from the user's choice; for it this stores
// the chosen plotter units per millimetre in QVR_DEF_PlResX, so the set-up
// line and the coordinates of the same job agree. Other emulations: no change.
// The job entry calls it right before KVL_PlRes := QVR_DEF_PlResX / 2.834646.
void QVR_settlePlotterResolution(void);

// True when the common coordinate writer writes relative coordinates for
// the current emulation and settings; the preambles close with the relative
// mode ("PR;" and its kin) only then, so a plotter never reads absolute
// coordinates as relative ones.
bool QVR_coordinatesAreRelative(void);

// The preambles. Each takes the plug-in reference, the (always null) plot-file
// handle and the plot file's FSSpec, writes through the emitter (QVRemit.h),
// and returns 0 or the first non-zero write result.
ASInt32 QVR_resumeHPGL(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeDilli(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeOdyssey(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeAllen(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeAnagraph(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeAristo(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeGCC(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeGCC_4GBC(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeGencia(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeGraphtec(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeRoland(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeMimaki(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeMutoh(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeIoline(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeSumma(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeWild(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
ASInt32 QVR_resumeZund(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
