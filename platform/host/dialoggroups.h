// Docking of the host's floating dialogs: every floating dialog has a group
// and a position code; a dock can be hidden as a whole (the user hiding all
// palettes) while its dialogs stay "shown".
#pragma once
#include <string>

#include "platform/sdk/SPTypes.h"

namespace korvhost {

// Shows or hides the dock at a position code; docks start hidden and show
// once a dialog docked there is shown.
void setDockShown(ASInt32 positionCode, bool shown);
void dialogGroupsReset();

}  // namespace korvhost
