// The frame and margin groups of the project section: twin item groups (the
// margin's IDs are the frame's plus 16) with a check box, three mode icons
// and up to four width fields.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

ASErr PLT_FrameBtnitemInitProc(ADMItemRef item);
ASErr PLT_MargeBtnitemInitProc(ADMItemRef item);
ASErr FRAMING_FlditemInitProc(ADMItemRef item);
ASErr MARGIN_FlditemInitProc(ADMItemRef item);

void QVR_updateFrameManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled);
void QVR_updateMarginManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled);
void QVR_hideFrameManager(ADMDialogRef palette);
void QVR_hideMarginManager(ADMDialogRef palette);
void QVR_moveFrameManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveMarginManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_positionMarginManager(ADMDialogRef palette);

// The frame's or margin's mode: 0 uniform, 1 pairs, 2 four sides.
int QVR_frameMode(bool margin);
