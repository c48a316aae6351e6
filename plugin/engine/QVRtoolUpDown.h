// Tool up (travel, command 20) and tool down (working move, command 18),
// each preceded by the velocity command of the coming move when the plotter
// holds the other velocity.
#pragma once
#include "plugin/engine/QVRwriteCommand.h"

// The arguments after fileSpec are those of QVRWriteFullCommand without text
// and command number. Callers pass form 2.0, terminator 2.0, 0 decimals and
// method 1.0 (method 2.0 for a plain pair). Returns 0 or the first non-zero
// result of a write, at which the writer stops; QVR_G_toolIsDown changes
// only after the move was written.
ASInt32 QVRapplyFullToolUp(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double form, double x,
                           double y, double z, double terminator, double ignored1,
                           double ignored2, short decimals, double method);
ASInt32 QVRapplyFullToolDown(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double form,
                             double x, double y, double z, double terminator, double ignored1,
                             double ignored2, short decimals, double method);

// The usual travel and working moves: form 2.0, terminator 2.0, 0 decimals,
// the emulation's own coordinate form (a travel move may ask for the plain
// pair, kQVR_MethodPair).
ASInt32 QVRtoolUpTo(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, double x, double y,
                    double method = kQVR_MethodCommon);
ASInt32 QVRtoolDownTo(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, double x, double y);

