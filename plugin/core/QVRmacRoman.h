// Texts of the system's (paths, names, port names, what a plotter or the
// preference file says) put into the plug-in's messages, whose encoding is
// Mac Roman, as the host shows them.
#pragma once
#include <string>

#include "platform/corefoundation/CFString.h"

// The characters of `s` in Mac Roman, as an alert shows them: a character
// Mac Roman has not becomes '?' (one for a character beyond the first
// plane), and a control character (C0 and DEL: a line break, a tab, an
// escape that would steer a terminal) is written as \xHH, so that a text
// from outside can neither break the message nor steer what shows it.
// "" for a null reference.
std::string QVR_macRomanOf(CFStringRef s);

// The same for a text of UTF-8; a text that is no UTF-8 keeps its ASCII, and
// each byte beyond it becomes '?'.
std::string QVR_macRomanOf(const std::string& utf8);
