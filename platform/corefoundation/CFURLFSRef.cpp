// Core Foundation stand-in: the bridge between URLs and the File Manager
// stand-in's references. Kept apart so that modules that never call it do
// not pull in the file layer.
#include <climits>

#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFURL.h"

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef alloc, const FSRef* fsRef) {
  if (!fsRef) return nullptr;
  UInt8 path[PATH_MAX];
  if (FSRefMakePath(fsRef, path, sizeof path) != noErr) return nullptr;
  FSCatalogInfo info{};
  Boolean isDirectory = FSGetCatalogInfo(fsRef, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) == noErr &&
                        (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
  return CFURLCreateFromFileSystemRepresentation(alloc, path, PATH_MAX, isDirectory);
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef) {
  UInt8 path[PATH_MAX];
  if (!fsRef || !CFURLGetFileSystemRepresentation(url, true, path, sizeof path)) return false;
  return FSPathMakeRef(path, fsRef, nullptr) == noErr;
}
