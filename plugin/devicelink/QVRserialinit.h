// Preparing the device link before output.
#pragma once
#include "platform/sdk/SPTypes.h"

// Asks the bundle to set up the chosen USB device (service 8). Always
// returns 0: the outcome is in g->QVR_Answer and CANCELED, set by the
// service's reaction table.
ASErr QVR_OSX_initUSBCommunication(SPPluginRef plugin);
