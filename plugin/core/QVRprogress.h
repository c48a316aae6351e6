// The progress texts of long work (plot jobs, link set-up, hard-clip reads),
// read from the progress string list.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"


// Copies entry `entry` of the progress string list (kQVR_Progress...) into
// `text`, at most `size` - 1 bytes and a NUL; an entry that cannot be read
// gives an empty text.
void QVR_progressText(SPPluginRef plugin, ASInt32 entry, char* text, ASInt32 size);

// Shows entry `entry` of the progress string list as the host's progress text
// (an entry that cannot be read shows an empty text).
void QVR_showProgressEntry(SPPluginRef plugin, ASInt32 entry);
