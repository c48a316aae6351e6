// The texts of the USB layer's failure codes: the IOKit common return codes
// onto which every USB failure is mapped, each with a console line and a
// status line. Shared by every USB service of the bundle.
#pragma once
#include <cstdint>

typedef int32_t IOReturn;

enum : IOReturn {
  kIOReturnSuccess = 0,
  kIOReturnError = (IOReturn)0xE00002BC,
  kIOReturnNoMemory = (IOReturn)0xE00002BD,
  kIOReturnNoDevice = (IOReturn)0xE00002C0,
  kIOReturnNotPrivileged = (IOReturn)0xE00002C1,
  kIOReturnBadArgument = (IOReturn)0xE00002C2,
  kIOReturnExclusiveAccess = (IOReturn)0xE00002C5,
  kIOReturnUnsupported = (IOReturn)0xE00002C7,
  kIOReturnIOError = (IOReturn)0xE00002CA,
  kIOReturnNotOpen = (IOReturn)0xE00002CD,
  kIOReturnTimeout = (IOReturn)0xE00002D6,
  kIOReturnNotReady = (IOReturn)0xE00002D8,
  kIOReturnOverrun = (IOReturn)0xE00002E8,
  kIOReturnDeviceError = (IOReturn)0xE00002E9,
  kIOReturnAborted = (IOReturn)0xE00002EB,
  kIOReturnNoBandwidth = (IOReturn)0xE00002EC,
  kIOReturnNotResponding = (IOReturn)0xE00002ED,
  kIOReturnNotFound = (IOReturn)0xE00002F0,
  kIOReturnInvalid = (IOReturn)0xE0000001,
  // The USB family's own code for a pipe whose endpoint is halted.
  kIOUSBPipeStalled = (IOReturn)0xE000404F,
};

// Prints the code's console line, replaces QVR_statusMessage of the record
// being served with its status line and returns the code; a code without a
// row (0 included) gets the texts of an unknown error and returns
// kIOReturnNotResponding.
extern "C" IOReturn QVR_logIOError(IOReturn code);
