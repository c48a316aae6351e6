// Preparing the device link before output: the USB device set-up and the
// serial line settings of the request record; and letting go of the link a
// job held.
#pragma once
#include "platform/sdk/SPTypes.h"

// Prepares the link of the current output method and always returns 0; the
// outcome is CANCELED (set: the link is not ready and output must stop).
// Models without any port capability: nothing is done. USB: the port dialog
// is run when no device is chosen, then the device is set up (service 8).
// Centronics and file output: nothing. Serial (and any other method): the
// line settings are encoded into g->QVR_Answer; no request is sent.
ASInt32 QVR_initCommunication(SPPluginRef plugin);

// Lists the serial ports (service 3) and settles the model's saved port
// in the list: found by its path where one was saved (its index follows
// it), else taken by its index; a saved port not listed (an index past the
// list, of an empty list too) stays the chosen one. Start-up does it for
// the serial method, and so does a job given another model.
void QVR_settleSavedSerialPort(SPPluginRef plugin);

// Encodes the serial settings of the current model into the five line
// members of g->QVR_Answer (out-of-range menu indexes fall back to the
// defaults). Sends no request; returns 'STOP' when CANCELED is set, else 0.
ASInt32 QVR_OSX_initSerialCommunication(SPPluginRef plugin);

// Asks the bundle to set up the chosen USB device (service 8). Always
// returns 0: the outcome is in g->QVR_Answer and CANCELED, set by the
// service's reaction table.
ASErr QVR_OSX_initUSBCommunication(SPPluginRef plugin);

// Notes in the log that the USB set-up stopped the output. The user has
// been told the cause by the set-up's alert, or stopped it.
void QVR_logUSBSetupStopped(void);
// Its words, which the reactions to a failed recovery log too.
extern const char kQVR_USBSetupStoppedLog[];

// Lets go of the link a device job held open from its first panel to its
// last: the serial port (service 6) and the USB interface (service 10), when
// the record says the bundle holds one. A job calls it when it ends, done,
// failed or cancelled. g->QVR_Answer keeps the job's outcome (QVR_errorID
// and the status line) for whoever reports it, unless the close found the
// serial line hung up (25003, told by the alert of the close): the plotter
// went away before the job let go of it, which is then the outcome.
void QVR_closeDeviceLink(SPPluginRef plugin);
