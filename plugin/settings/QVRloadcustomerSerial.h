// Port and USB defaults of a plotter model, the customer port settings derived
// from them, and the load of the model's saved port settings.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRGlobals.h"

// Generic port capabilities of a model (methods offered, default method,
// serial defaults) and its default USB description. Runs before the catalogue.
void QVR_loadDefaultPortSetup(SPPluginRef plugin);
// Default USB description of the capability block; empties the serial name.
void QVR_loadDefaultUSBSetup(SPPluginRef plugin);
// USB vendor and product of the current series (and, for some series, the
// language), and slot 0 of the request record's USB devices with the model's
// saved location ID (kQVR_USBLocationUnread for a text that names none).
void QVR_loadQVR_USB_DEVICE_Korvelix_Setup(SPPluginRef plugin);

// The location chosen when the model's saved location text names none: a
// plotter is chosen, at no socket a plotter is listed at, so a job or a
// hard-clip read finds it missing (rather than taking the plotter at the
// saved list place), and the text stays saved as the user wrote it until
// another plotter is chosen. "-1" is read as the same location.
constexpr uint32_t kQVR_USBLocationUnread = 0xFFFFFFFFu;
// A location ID written as text: decimal text of a signed or unsigned
// 32-bit number, or hexadecimal after "0x", as locations are shown to the
// user ("usb:0x03240000") and so written into the file by hand, "usb:" and
// blanks around it included. False for any other text, *location then 0,
// which means that no device is chosen ("0" is that choice, saved). The one
// reading of such a text: the saved location and plotjob's --port
// usb:LOCATION mean the same plotter by the same text.
bool QVR_USBLocationFromText(const char* text, uint32_t* location);
// The model's saved location: *location (may be null) := the location its
// text names, 0 when none is saved, kQVR_USBLocationUnread when the text
// names none; the text into `text` (`size` bytes, may be 0). False when a
// text is saved that names no location.
bool QVR_savedUSBLocation(uint32_t* location, char* text, size_t size);
// Placeholders of the descriptor's sub-records (never read).
void QVR_load_USB_String(SPPluginRef plugin, customerUSB_StringStruct* string);
void QVR_load_USB_ENDPOINT(SPPluginRef plugin, QVR_IOUSBEndpointDescriptor* endpoint);
void QVR_load_USB_INTERFACE(SPPluginRef plugin, QVR_IOUSBInterfaceDescriptor* interface);
void QVR_load_USB_CONFIG(SPPluginRef plugin, QVR_IOUSBConfigurationDescriptor* configuration);

// Customer availability flags and output method from the capabilities; the
// method ends as one the model offers (QVR_settleOutputMethod), and a model
// that offers serial gets its serial defaults and saved serial settings.
void QVR_loadCustomerDefaultPortSetup(SPPluginRef plugin);
// The saved availability of USB and serial that start-up loads, held to the
// model's: the plotter connections a model offers are the catalogue's, and a
// flag saved otherwise (by another version, or by hand) is told and gives way
// to the model's.
void QVR_holdSavedAvailability(void);
// The model's saved port availability and connection method, loaded over its
// defaults and the availability then held to the model's; the first of the
// model's saved settings a load takes.
void QVR_loadSavedPortChoice(void);
// A method that names a port the model does not offer (USB, serial or
// Centronics by the customer availability flags) becomes the first offered
// of USB, serial, Centronics, else file output; serial then loads the serial
// defaults and saved serial settings, USB the model's USB description. A
// method that is offered, file output, or a value that names no port, stays.
void QVR_settleOutputMethod(SPPluginRef plugin);
// Customer port settings reset to the model's defaults; returns 0.
ASErr QVR_loadCustomerDefaultSerialSetup(SPPluginRef plugin);
// Customer USB device := the model's default USB description.
void QVR_loadCustomerDefaultUSBSetup(SPPluginRef plugin);

// The model's saved port settings over the current ones (per-model prefix).
// Indexes outside their menus keep the current value, but for the serial
// port's: 0 (none chosen) unless an index is saved and taken. A port saved
// by its name or paths, or by its index alone, is marked as not yet listed
// (QVR_G_portNotListed).
void QVR_loadCustomerSerialPrefs(SPPluginRef plugin);
// Marks a port given by its name or paths (saved, or given over the saved
// settings) as not yet listed; a port marked so already stays marked.
void QVR_settleGivenSerialPort(void);
// True when the serial port is given by its name or its paths, not by an
// index alone.
bool QVR_serialPortNamed(void);
