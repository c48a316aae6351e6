// Plotter set-up preambles: the dispatcher that picks the preamble of the
// current emulation, and one preamble per maker. A preamble writes the set-up
// commands of its language at the start of a panel (initialise, tool, speeds,
// pressure, offsets, closing mode); command texts come from the emulation's
// command list, entry = command number.
#pragma once
#include "plugin/engine/QVRplotWriter.h"
#include "plugin/core/QVRconstants.h"

// Runs the set-up preamble of KVL_PlEmul. Returns the preamble's result: 0, or
// the first non-zero write result at which it stopped; 0 when the emulation
// has no set-up at all (17018 to 17021, 17025 to 17027, unknown values; 17024
// only announces relative moves).
ASInt32 QVR_resumePlotterSetup(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// Settles the settings that a preamble will change, before the job derives
// its plotter units and its geometry from them, so that the set-up, the
// frame and the paths of one job agree. First, where the model has the
// output dialog's expert section, the model resolution its language and step
// choice give (QVR_applyChosenStep), as the dialog shows them, whether or not
// the job went through it; where it has the plotter-setup section, the
// speed that follows the other (QVR_coupleSpeeds). The Anagraph language
// (17004) chooses its resolution from the user's choice: the chosen plotter
// units per millimetre go into QVR_DEF_PlResX. The second Wild form (17006, 17012)
// works on axis 0: KVL_Plotteraxis := 0. Other emulations: no change. Last,
// KVL_PlRes from QVR_jobUnitsPerMm. The job entry calls it first, and the
// model's settings are settled so before they are saved, so that what is
// saved is what the next job uses, whichever dialogs the session opened.
void QVR_settlePlotterSetup(void);
// The plotter units per point a job started now writes in: KVL_PlRes as
// QVR_settlePlotterSetup would settle it, with nothing changed. 0 without
// the global record.
double QVR_jobUnitsPerPoint(void);
// The same in plotter units per millimetre (QVR_jobUnitsPerMm as the job
// settles it), the step a plotter answers its hard clip in.
double QVR_settledJobUnitsPerMm(void);

// The speed whose switch is off follows the other, as the plotter-setup
// section shows it: with "change up speed" off the up speed is the down
// speed (half as fast again in DM/PL), held under the up speed's ceiling;
// else with "change down speed" off the down speed is the up speed (a
// third slower in DM/PL), held over the down speed's floor. Each is held on
// the steps of the language (QVR_settingTaken), as a start reads it back
// from the preference file. The section's refresh runs it, and so does the
// start of every job where the model has that section.
void QVR_coupleSpeeds(void);

// Plotter units per millimetre of the job's coordinates. The DM/PL
// languages (17008, 17030, 17036) declare their unit with a resolution code
// chosen from KVL_PlResID and KVL_PlResUnit, and their coordinates are
// written in that unit, so the code and the coordinates always agree,
// whichever language was chosen for the model (the model's own resolution
// is left as it is for the other languages). GP-GL (17009) declares no
// unit: on a Graphtec or Craft Robo model its coordinates are in the step
// the model's choice gives, on any other model in the 0.05 mm GP-GL
// plotters read. Every other language: the model's QVR_DEF_PlResX.
double QVR_jobUnitsPerMm(void);
// The resolution code ("ECN," "EC1," "ECM," "EC5,") that declares that unit.
const char* QVR_dmplResolutionCode(void);

// True for the DM/PL languages (17008, 17030, 17036), whose commands are
// read only inside a block that ";:" opens and "@" ends.
bool QVR_isDMPL(QVRLanguageID emulation);

// True when the common coordinate writer writes relative coordinates for
// the current emulation and settings; the preambles close with the relative
// mode ("PR;" and its kin) only then, so a plotter never reads absolute
// coordinates as relative ones.
bool QVR_coordinatesAreRelative(void);

// The acceleration text the GCC languages (17022, 17037) send for an
// acceleration held in tenths of a G: the first of the steps "0.7", "1.4",
// "2.1", "2.8", "3.5" not below it, else "4.2". The output dialog shows the
// same text.
const char* QVR_gccAccelerationStep(double tenths);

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
