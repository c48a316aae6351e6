// Folders that receive what a run writes.
#include "platform/host/outputfolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace korvhost {

bool makeOutputFolder(const std::string& path, std::string* absolute, std::string* why) {
  std::error_code ec;
  const fs::path folder = fs::absolute(path, ec);
  if (!ec) fs::create_directories(folder, ec);
  // create_directories gives no error for a folder that is already there, so what counts is
  // whether a folder stands at the path afterwards.
  if (!ec && fs::is_directory(folder, ec)) {
    *absolute = folder.string();
    return true;
  }
  *why = ec ? ec.message() : "it is not a folder";
  // *why already holds its text, so these lookups take their own error code. symlink_status looks
  // at the link itself while exists follows it; both together single out a link whose target is
  // missing.
  std::error_code e;
  if (fs::is_symlink(fs::symlink_status(folder, e)) && !fs::exists(folder, e))
    *why = "it is a symbolic link to " + fs::read_symlink(folder, e).string() + ", which does not exist";
  return false;
}

}  // namespace korvhost
