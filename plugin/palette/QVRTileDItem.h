// The tile section: panel size, overlap, tile counts, plotter axis, the port
// and read-hard-clip buttons and the tile-frame check box.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/SPTypes.h"

void QVR_addTileManagerTitle(ADMDialogRef palette);
void QVR_addTileManager(ADMDialogRef palette);
void QVR_hideTileManagerTitle(ADMDialogRef palette);
void QVR_hideTileManager(ADMDialogRef palette);
void QVR_moveTileManagerTitle(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveTileManager(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_positionTileManager(ADMDialogRef palette);
void QVR_resizeTileManager(ADMDialogRef palette);
void QVR_updateTileManagerTitle(ADMDialogRef palette);
void QVR_updateTileManager(ADMDialogRef palette);

void QVR_PRT_portsetupButtonUp(ADMItemRef item, ADMNotifierRef notifier);
// The read button reads the hard clip of the plotter at the chosen serial or
// USB port; with any other connection method it is greyed.
void QVR_PRT_ReadHardClipsetupButtonUp(ADMItemRef item, ADMNotifierRef notifier);
// Why the read button, shown in the open tile section, is greyed, for the
// palette's note: one line into `out` (`size` bytes, always terminated).
// False with an empty text when it is not greyed or not shown.
bool QVR_describeGreyedRead(char* out, size_t size);
// The panel dimension and tile count that items 84/87 and 97/101 show under
// the current axis orientation and rotation; `first` picks 84 and 97.
double QVR_tilePanelShown(bool first);
bool QVR_tilePanelShowsX(bool first);
double QVR_tileCountShown(bool first);
