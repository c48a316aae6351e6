// The words the user reads for a file-system error: one table from the File
// Manager's codes to what went wrong.
#pragma once
#include <string>

#include "platform/carbon/CarbonTypes.h"

// What `err` means, followed by its code: "the disk is full, error -34".
// A code the table lacks gives "error N".
std::string QVR_fileErrorText(OSErr err);
