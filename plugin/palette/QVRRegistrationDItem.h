// The registration section: built only for models whose capability offers
// it (none of the catalogue does); every routine does nothing otherwise.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

void QVR_addRegistrationManagerTitle(ADMDialogRef palette);
void QVR_addRegistrationManager(ADMDialogRef palette);
void QVR_hideRegistrationManagerTitle(ADMDialogRef palette);
void QVR_hideRegistrationManager(ADMDialogRef palette);
void QVR_moveRegistrationManagerTitle(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveRegistrationManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_positionRegistrationManager(ADMDialogRef palette);
void QVR_resizeRegistrationManager(ADMDialogRef palette);
// The palette's refresh: the title row shows; the tool-test label and
// picture show while the section is open and are hidden while it is closed.
void QVR_updateRegistrationManagerTitle(ADMDialogRef palette);
void QVR_updateRegistrationManager(ADMDialogRef palette);
// Draw routine of the tool-test picture 212: the test the plotter cuts.
void QVR_PLT_Registration_DrawIcon(ADMItemRef item, ADMDrawerRef drawer);
