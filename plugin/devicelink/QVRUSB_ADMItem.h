// The USB device list of the port dialog: the plotters of the current model
// that the bundle found, named from a fixed table.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

// Rebuilds the port popup `item` from a fresh USB list (service 2); only
// while the output method is USB. Returns 0.
ASErr QVR_PRT_X_USB_LIST_ReInitProc(ADMItemRef item);

// Makes the found device of slot QVR_USBPORT the chosen one: its location,
// vendor and product go to slot 0 of QVR_USBDevices and its name to the
// device-name text. A slot above 6 becomes 1; slot 0 changes nothing.
void QVR_PRT_X_LoadCurrentUSBPort();

// Whether the last USB list (service 2) holds a plotter at `location`.
bool QVR_USBlocationListed(uint32_t location);

// Whether the chosen USB plotter (slot 0 of QVR_USBDevices) is one of the
// last list, or none is chosen.
bool QVR_PRT_X_chosenUSBListed();
