// The bridge between URLs and the File Manager stand-in's references.
#include "platform/carbon/CFURLFSRef.h"

#include <climits>

#include "platform/carbon/Files.h"

// Converts between file references and URLs by way of a file-system path in a stack buffer, giving
// null or false when a step fails.
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef alloc, const FSRef* fsRef) {
  if (!fsRef) return nullptr;
  UInt8 path[PATH_MAX];
  if (FSRefMakePath(fsRef, path, sizeof path) != noErr) return nullptr;
  FSCatalogInfo info{};
  // A failed catalog lookup does not stop the conversion; the item then counts as a non-directory.
  Boolean isDirectory = FSGetCatalogInfo(fsRef, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) == noErr &&
                        (info.nodeFlags & kFSNodeIsDirectoryMask) != 0;
  return CFURLCreateFromFileSystemRepresentation(alloc, path, PATH_MAX, isDirectory);
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef) {
  UInt8 path[PATH_MAX];
  // The true resolves a relative URL against its base.
  if (!fsRef || !CFURLGetFileSystemRepresentation(url, true, path, sizeof path)) return false;
  return FSPathMakeRef(path, fsRef, nullptr) == noErr;
}
