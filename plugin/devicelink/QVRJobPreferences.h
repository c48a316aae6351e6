// The job ticket: the property list that travels beside a spooled plot file
// and tells the device bundle how to send it (terminator, USB pipes, the
// optical-mark set-up strings) and what the job is (names, IDs, tiles).
#pragma once
#include "platform/corefoundation/CFBase.h"
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVR_KorvelixStruct.h"

// Builds the job ticket of the current job from g and from `ticket` (only
// entry 8's name, the project name, is read). Returns a new mutable
// dictionary that the caller releases, or null when entry 8 has no name or
// the dictionary cannot be made. Also sets g's plotter name from the model
// list and the wanted USB vendor of the sub-groups that need one.
CFMutableDictionaryRef QVR_CreateProjectTicketDictionary(SPPluginRef plugin, QVR_TicketStruct ticket);

// Writes the property list as XML into the existing (empty) file that `url`
// names, through its data fork. Returns noErr when every byte was written
// and the file closed; otherwise the failing call's error (paramErr when the
// list cannot be made into XML or the URL names no file).
OSStatus WriteMyPropertyListToFile(CFPropertyListRef propertyList, CFURLRef url);
