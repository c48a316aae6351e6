// The texts of the request record: port names and paths, the status line and
// the USB device list, reset before the bundle is asked to find itself; the
// name given to a listed USB device; the bounded reading of a text out of the
// record; and the chosen port's texts put into slot 0 and read back.
#pragma once
#include <cstddef>

#include "platform/corefoundation/CFString.h"
#include "platform/sdk/SPTypes.h"

// Every port name, call-out path and dial-in path of slots 0..6, and the
// status line, of g->QVR_Answer become the constant empty string (never
// null). The old references are dropped, not released: the record does not
// own them.
void QVR_loadEmptyDeviceString();

// Clears the USB open flag and the listed devices (slots 1..6: vendor and
// product 0, one configuration, no location); QVR_errorID := kQVR_Success and
// QVR_portCount := 0. Slot 0 and the other descriptor fields stay.
void QVR_loadUSB_NullProperties();

// The name of the devices the bundle listed (all of one kind): from the
// vendor of slot 1, the emulation and a product ID, the model default's for
// GCC, GBC and Roland, slot 1's for the others. The port list names its
// entries with it; it tells the user nothing.
const char* QVR_listedUSBDeviceName();

// Slot 0 of the port names := QVR_listedUSBDeviceName(); an unknown product
// shows its maker's alert (CANCELED unchanged), an unknown vendor beeps.
void QVR_nameListedUSBDevice(SPPluginRef plugin);

// Slot 0 of the port names := "No device".
void QVR_nameNoDevice();

// Copies `text` into `buffer` of `size` bytes as ASCII, zero-terminated and
// cut to size - 1 characters; characters outside ASCII become '?'. A null
// reference gives "".
void QVR_getDeviceString(CFStringRef text, char* buffer, size_t size);

// Slot 0 of the port names, call-out paths and dial-in paths := the chosen
// port's texts (KVL_SOX_bsdName, KVL_SOX_BsdPortOut, KVL_SOX_BsdPortIn), as
// strings that live as long as the module; with `skipEmpty` an empty text
// leaves its slot alone.
void QVR_putPortStrings(bool skipEmpty);

// The three port texts := slot 0 of the lists (255 characters at most); a
// slot that is empty or not ASCII leaves its text as it was.
void QVR_readPortStrings();
