// Host suite "ADM Dialog Group Suite", version 4: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMDialogGroupSuite4 "ADM Dialog Group Suite"
#define kADMDialogGroupSuite4Version 4

struct ADMDialogGroupSuite4 {
  // The docking group and position code of a floating dialog.
  ASErr (*GetDialogGroupInfo)(ADMDialogRef dialog, const char** groupName, ASInt32* positionCode);
  // The two visibility tests of a docking position: whether its dock is shown,
  // and whether the dialog at that position is shown on screen.
  ASBoolean (*IsDockVisible)(ASInt32 positionCode);
  ASBoolean (*IsDialogVisibleAt)(ASInt32 positionCode);
  // Puts a floating dialog back into a saved group and position; an empty
  // group name leaves it on its own.
  ASErr (*RestoreFloatingDialog)(ADMDialogRef dialog, const char* groupName, ASInt32 positionCode);
};
