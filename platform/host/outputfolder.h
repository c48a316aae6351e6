// Folders named on the command line that receive what a run writes (plot
// files, pictures of dialogs): made when missing, refused with the reason
// when they cannot be used.
#pragma once
#include <string>

namespace korvhost {

// Makes `path` (with the folders on its way) unless it is a folder already.
// True with *absolute its absolute path; false with *why saying why it
// cannot be used ("Not a directory", "it is not a folder", a symbolic link
// leading nowhere).
bool makeOutputFolder(const std::string& path, std::string* absolute, std::string* why);

}  // namespace korvhost
