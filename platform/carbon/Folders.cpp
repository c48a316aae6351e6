// Folder Manager stand-in: where the user's Documents, home and Application
// Support folders and the system's Application Support folder are on Linux.
#include "platform/carbon/Folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/carbon/CarbonInternal.h"

namespace ki = korvcarbon_internal;

namespace {

// An environment variable that holds an absolute path, or "".
std::string absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || v[0] != '/') return std::string();
  return std::string(v);
}

// Without a usable HOME the result stays empty instead of becoming a path such as "/Documents" at
// the root, so FSFindFolder can answer fnfErr.
std::string underHome(const char* rest) {
  std::string home = absoluteEnv("HOME");
  return home.empty() ? home : home + rest;
}

// stat follows symbolic links, so a link that leads to a folder counts as one.
bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& path) {
  // Each '/' after the leading one, and the end of the path, closes a prefix to be made: "/a/b"
  // gives "/a" at pos 2, then "/a/b" at pos 4. Parents come first because mkdir makes one level
  // only.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    std::string part = path.substr(0, pos);
    // EEXIST also comes back when a plain file has that name, so the answer is left to the
    // isFolder check after the loop.
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return isFolder(path);
}

// The `index`-th folder (from 0) of $XDG_DATA_DIRS that exists, or "".
std::string systemDataFolder(UInt32 index) {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && dirs[0] ? dirs : "/usr/local/share:/usr/share";
  size_t start = 0;
  while (start <= list.size()) {
    size_t colon = list.find(':', start);
    std::string one = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // The order of the tests matters: index goes down only for an entry that is an existing
    // folder. With "/a:/b:/c", /b missing and index 1, /a takes it to 0, /b leaves it alone and /c
    // is returned.
    if (!one.empty() && one[0] == '/' && isFolder(one) && index-- == 0) return one;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::string();
}

}  // namespace

OSErr FSFindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, FSRef* foundRef) {
  if (!foundRef) return paramErr;
  bool user = vRefNum == kUserDomain || vRefNum == kOnAppropriateDisk || vRefNum == kOnSystemDisk;
  bool system = vRefNum == kLocalDomain || vRefNum == kSystemDomain;
  std::string path;
  if (user && folderType == kDocumentsFolderType) {
    path = absoluteEnv("XDG_DOCUMENTS_DIR");
    if (path.empty()) path = underHome("/Documents");
  } else if (user && folderType == kCurrentUserFolderType) {
    path = absoluteEnv("HOME");
  } else if (user && folderType == kApplicationSupportFolderType) {
    path = absoluteEnv("XDG_DATA_HOME");
    if (path.empty()) path = underHome("/.local/share");
  } else if (system && folderType == kApplicationSupportFolderType) {
    path = systemDataFolder(0);
    createFolder = 0;  // never made by a user's program
  } else {
    return paramErr;
  }
  if (path.empty()) return fnfErr;
  // An existing folder is taken as it is; makeFolders runs only for a missing one in the user's
  // domain.
  if (!isFolder(path) && !(createFolder && user && makeFolders(path))) return fnfErr;
  return ki::refFromPath(path, foundRef);
}

OSErr KorvFindSystemFolder(UInt32 index, OSType folderType, FSRef* foundRef) {
  if (!foundRef) return paramErr;
  if (folderType != kApplicationSupportFolderType) return paramErr;
  const std::string path = systemDataFolder(index);
  if (path.empty()) return fnfErr;
  return ki::refFromPath(path, foundRef);
}
