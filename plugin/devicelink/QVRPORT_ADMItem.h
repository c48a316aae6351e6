// The port dialog: output method, port or device, and the serial line
// settings of the current model.
#pragma once
#include "platform/sdk/SPTypes.h"

// The port dialog's resource.
enum { kQVR_PortDialogID = 18004 };

// Runs the port dialog "QVR Port Dialog" as a modal dialog and returns the
// modal answer: 1 for OK, 2 for Cancel.
ASInt32 QVR_PRT_runPortDialog(SPPluginRef plugin);

// The port dialog for a user who may change their mind: its Cancel puts back
// every change it made, its Default button's included: the model's port
// settings and the chosen port or device of the request record. Returns the
// modal answer.
ASInt32 QVR_PRT_runPortDialogUndoneByCancel(SPPluginRef plugin);

// Init procedure of the modal port dialog. Every choice is written at once into the port settings of g; the modal
// call returns 1 for OK and 2 for Cancel. Afterwards a chosen USB device has
// its location in slot 0 of QVR_USBDevices, a chosen serial port its name
// and paths in the three port texts of the settings.
ASErr QVR_PRT_portDlgInitProc(ADMDialogRef dialog);

// Makes the listed port of the current index the chosen one: copies its
// name and paths from the request record into the three port texts and into
// slot 0 of the record's lists, and clears QVR_G_portNotListed. Does nothing
// when no port was listed or the index is 0; an index above 6 becomes 1.
void QVR_PRT_X_LoadCurrentSerialPort();

// After a serial list (service 3): the slot (1..6) of the record that holds
// the chosen port, found by its paths, or by its name when no path is
// known, or at its place when it is saved as an index alone; 0 when no port
// is chosen (no name, no path, an index below 1); -1 when the list does not
// hold it (for an index alone: one past the list's end), or failed.
int QVR_PRT_X_findChosenSerialPort();

// Rebuilds the port popup `item` as the serial list (asking the bundle for
// the ports) or, for other methods, as the single disabled no-port entry.
ASErr QVR_PRT_X_SERIAL_LIST_ReInitProc(ADMItemRef item);
ASErr QVR_PRT_X_NOPORT_LIST_ReInitProc(ADMItemRef item);

// Position of the popup's chosen entry + 1; 0 when none is chosen.
ASInt32 GetPortPopupSelection(ADMItemRef item);

// Re-derives every item of the port dialog from the settings.
void QVR_PRT_update_portDIALOG(ADMDialogRef dialog);
