// The palette's title row and the project section (origin, size, offset,
// scale, copies, rotation; frame and margin in QVRFrameDItem), with its
// section routines and the init procedures of its items.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

void QVR_addPaletteTitle(ADMDialogRef palette);
// The title row's height: to below the Send note while it shows, else to
// below the model popup.
int32_t QVR_paletteTitleHeight(ADMDialogRef palette);
void QVR_addProjectManagerTitle(ADMDialogRef palette);
void QVR_addProjectManager(ADMDialogRef palette);
void QVR_updateProjectManagerTitle(ADMDialogRef palette);
void QVR_updateProjectManager(ADMDialogRef palette, int relayout);
void QVR_hideProjectManagerTitle(ADMDialogRef palette);
void QVR_hideProjectManager(ADMDialogRef palette);
void QVR_moveProjectManagerTitle(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveProjectManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_positionProjectManager(ADMDialogRef palette);
void QVR_resizeProjectManager(ADMDialogRef palette);

// Sub-managers: update (title list, visible, enabled), hide, move.
void QVR_updateOriginManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled);
void QVR_updateSizeManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled);
void QVR_updateOffsetManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled);
void QVR_updateScaleManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled);
void QVR_updateCopiesManager(ADMDialogRef palette, int32_t list, uint8_t visible);
void QVR_updateRotationManager(ADMDialogRef palette, int32_t list, uint8_t visible, uint8_t enabled);
void QVR_hideOriginManager(ADMDialogRef palette);
void QVR_hideSizeManager(ADMDialogRef palette);
void QVR_hideOffsetManager(ADMDialogRef palette);
void QVR_hideScaleManager(ADMDialogRef palette);
void QVR_hideCopiesManager(ADMDialogRef palette);
void QVR_hideRotationManager(ADMDialogRef palette);
void QVR_moveOriginManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveSizeManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveOffsetManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveScaleManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveCopiesManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveRotationManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);

// Init procedures of the project section's items.
ASErr PLT_ProjectsetupTitlItemInitProc(ADMItemRef item);
ASErr PLT_OriginTitlItemInitProc(ADMItemRef item);
ASErr PLT_SizeTitlItemInitProc(ADMItemRef item);
ASErr PLT_OffsetTitlItemInitProc(ADMItemRef item);
ASErr PLT_ScaleTitlItemInitProc(ADMItemRef item);
ASErr RotateTitlItemInitProc(ADMItemRef item);
ASErr PLT_CopyTitlItemInitProc(ADMItemRef item);
ASErr PLT_PerCentTitlItemInitProc(ADMItemRef item);
ASErr PLT_MaxCopiesTitlItemInitProc(ADMItemRef item);
ASErr PLT_SelOriginInitProc(ADMItemRef item);
ASErr PLT_DocOriginInitProc(ADMItemRef item);
ASErr SIZE_1_FlditemInitProc(ADMItemRef item);
ASErr SIZE_2_FlditemInitProc(ADMItemRef item);
ASErr ORIGIN_1_FlditemInitProc(ADMItemRef item);
ASErr ORIGIN_2_FlditemInitProc(ADMItemRef item);
ASErr SCALE1_FlditemInitProc(ADMItemRef item);
ASErr SCALE2_FlditemInitProc(ADMItemRef item);
ASErr COPY1_FlditemInitProc(ADMItemRef item);
ASErr COPY2_FlditemInitProc(ADMItemRef item);
ASErr PLT_CopyFieldInitProc(ADMItemRef item);
void origineradioButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// Init procedures of the tool-head origin section's title and number fields
// (the section creates the items): the offset, parking and position pairs,
// shown in the order the axis orientation and the rotation give them.
ASErr PLT_ToolHead_OffsetTitlItemInitProc(ADMItemRef item);
ASErr QVR_TOOLHEAD_OFFSET_1_FlditemInitProc(ADMItemRef item);
ASErr QVR_TOOLHEAD_OFFSET_2_FlditemInitProc(ADMItemRef item);
ASErr QVR_TOOLHEAD_Parking_1_FlditemInitProc(ADMItemRef item);
ASErr QVR_TOOLHEAD_Parking_2_FlditemInitProc(ADMItemRef item);
ASErr QVR_TOOLHEAD_Position_1_FlditemInitProc(ADMItemRef item);
ASErr QVR_TOOLHEAD_Position_2_FlditemInitProc(ADMItemRef item);
