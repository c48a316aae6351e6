// The one entry of a plot job and its two routes: the spool and file route,
// which writes plot files (and sends them to a device), and the direct
// route, which pushes the tool-head commands straight to the device.
#pragma once
#include "platform/sdk/SPTypes.h"

// Starts a plot job from the output-mode flags in g: file output, device
// output, or neither (direct route); a tool-head move (actions 14 to 16)
// always takes the spool route. Clears the abort flag first; a model whose
// language cannot plot (QVR_modelCanPlot) stops the job there with the
// message, before anything is written, and so does red-line mode, in which
// the driver writes no plot file. Derives the plotter units per point
// from the job's resolution (QVR_jobUnitsPerMm). With file output,
// tells the user "File done !" only when the job ended without abort. The
// dialog argument is not used. Always returns 0; the outcome is CANCELED.
ASInt32 QVR_output(SPPluginRef plugin, ADMDialogRef dialog);

// The output mode of a job that goes where the connection method leads:
// device output for USB and serial (file output off), file output for
// Centronics and file (device output left as it is).
void QVR_setOutputModeByMethod(void);

// The spool and file route: port choice, link set-up (device output only),
// the root folder (the user's folder for file output, Documents for device
// output), then the optimiser and the job driver. Always returns 0; a failure
// leaves CANCELED set and device output off.
ASInt32 QVR_output2tempfile(SPPluginRef plugin);

// The direct route: port choice and link set-up, the commands of a tool-head
// action (sent at once), or the optimiser and the job driver; then the link is
// closed. Always returns 0 and leaves CANCELED set.
ASInt32 QVR_output2plotter(SPPluginRef plugin);

