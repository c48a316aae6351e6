// Whether a plotter language can plot at all. A language whose command list
// lacks the travel move (command 20) or the working move (command 18) would
// give a plot file without moves, or one in which the plotter cannot tell a
// travel from a cut; a job in it stops before anything is written, and the
// palette and the output dialog say so when such a model or language is
// chosen, with the same text.
#pragma once
#include <cstddef>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"

// The plotter language's name as users know it ("Summa DM/PL"); "an unnamed
// language" for a number that names none.
const char* QVR_languageName(QVRLanguageID emulation);

// True when plot files can be written in plotter language `emulation`
// (17001..17038): its command list has both commands 18 and 20.
bool QVR_languageCanPlot(SPPluginRef plugin, QVRLanguageID emulation);

// The current model and language (g->KVL_DeviceID, g->QVR_G_plotterName,
// KVL_PlEmul): true when they can plot; otherwise false with the message
// that names the model and its language in `message` (`size` bytes, always
// terminated; may be null when only the answer is wanted). The message
// names the output dialog's language row as the way out only for a model
// that has the row and another language there that can plot. A buffer of
// kQVR_CannotPlotTextSize holds the message whole, whatever the model's name.
enum { kQVR_CannotPlotTextSize = 1024 };
bool QVR_modelCanPlot(SPPluginRef plugin, char* message, size_t size);

// Shows the host's alert with that whole message when the current model
// cannot plot (the palette when the model is chosen, the output dialog when
// it opens). The whole message is told once for a model and its language: a
// second call for the same pair says nothing. Returns whether it can plot.
bool QVR_tellIfModelCannotPlot(SPPluginRef plugin);

// What a job of the current model and language is stopped with when they
// cannot plot: the whole message when the user was not told it yet (then it
// counts as told), else one short line ("Nothing was plotted: the Aristomat
// SL 1625 cannot plot in DIN 66025."). Into `message` as QVR_modelCanPlot.
bool QVR_jobCanPlot(SPPluginRef plugin, char* message, size_t size);

// Forgets which model and language were told of (shutdown).
void QVR_forgetCannotPlotNotice(void);
