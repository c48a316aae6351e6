// The plug-in's texts are Mac OS Roman bytes (its string literals and what it
// reads back from items); what the host shows the user (pictures, the
// printed log, a script's expectations) is UTF-8. The host keeps the
// plug-in's bytes and converts where a text leaves it.
#pragma once
#include <string>

namespace korvhost {

// UTF-8 for a Mac OS Roman text: bytes below 128 stay, each byte above is
// its character (0xB1 "±", 0xB5 "µ", 0xCA the no-break space).
std::string macRomanToUtf8(const std::string& text);

}  // namespace korvhost
