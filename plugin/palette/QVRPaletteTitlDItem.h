// The title row's behaviour: the plotter series and model popups, the unit
// popup of the project title, the unit labels and the Send button.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

ASErr PlotterTitlItemInitProc(ADMItemRef item);
ASErr PlotterMenuItemInitProc(ADMItemRef item);
ASErr PLT_SendInitProc(ADMItemRef item);
ASErr PLT_SendNoteInitProc(ADMItemRef item);
ASErr PlotterUnitMenuItemInitProc(ADMItemRef item);
ASErr PLT_unitTitlItemInitProc(ADMItemRef item);
// Fills the series popup (item -5) from the plotter menu.
void QVR_setUpSeriesPopup(ADMDialogRef palette);

void QVR_dialogPopupMenuProc(ADMItemRef item, ADMNotifierRef notifier);
ASBoolean QVR_palettePopupMenuTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void QVR_plotterPopupMenuProc(ADMItemRef item, ADMNotifierRef notifier);
ASBoolean plotterPopupMenuTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void PLT_unitPopupMenuProc(ADMItemRef item, ADMNotifierRef notifier);
ASBoolean unitPopupMenuTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void QVR_sendButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// Enables Send exactly when `enabled`, then sets the note (QVR_setPaletteNote)
// and moves the rows below it when its height changed. Nothing happens in a
// palette without Send.
void QVR_enableSend(ADMDialogRef palette, bool enabled);
// The note below the model popup says why what the palette greys is greyed,
// on as many lines as it takes: while Send is greyed, in the selection
// reader's words, and while the open tile section shows the read button
// greyed, why (QVR_describeGreyedRead); it is hidden when there is nothing
// to say. True when the rows below the title row must move to follow its
// height.
bool QVR_setPaletteNote(ADMDialogRef palette);
// The same, enabled exactly when the selection's paths are counted.
void QVR_enableSendBySelection(ADMDialogRef palette);

// The identifier of the chosen entry of a popup, -1 when none.
int32_t GetPLTPopupSelection(ADMItemRef item);
// Takes the unit popup's choice as the display unit.
void set_QVR_Unit(ADMItemRef item);

// The output dialog that Send opens, by its init procedure; set by whoever
// wires the floors together (the dialog stands above the palette). Until
// one is set, Send opens nothing.
void QVR_setOutputDialogInitProc(ASErr (*initProc)(ADMDialogRef dialog));
