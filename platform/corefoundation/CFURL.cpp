// Core Foundation stand-in: file URLs as absolute paths, and whole-file
// reads and writes through them.
#include "platform/corefoundation/CFURL.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFInternal.h"
#include "platform/corefoundation/CFString.h"

namespace {

__CFURL* url(CFURLRef u) { return korvcf_cast<__CFURL>(u, kKorvCFURLTypeID); }

// Makes an absolute path canonical in form only: no repeated or trailing '/'.
// Nothing on disk is consulted.
CFURLRef make(std::string path, bool isDirectory) {
  // Relative paths are refused, since no base is kept. A NUL would cut the path short when it is
  // passed on as a C string.
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return nullptr;
  std::string clean;
  // "//a//b/" becomes "/a/b/" here and "/a/b" below, marked as a directory. "." and ".." parts
  // stay as they are.
  for (char c : path)
    if (!(c == '/' && !clean.empty() && clean.back() == '/')) clean.push_back(c);
  if (clean.size() > 1 && clean.back() == '/') {
    clean.pop_back();
    isDirectory = true;
  }
  auto* u = new __CFURL;
  u->path = clean;
  u->isDirectory = isDirectory || clean == "/";
  return u;
}

}  // namespace

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory) {
  if (!buffer || bufLen <= 0) return nullptr;
  // Ends at the first NUL or at bufLen, whichever comes first, so the buffer need not be
  // terminated.
  return make(std::string((const char*)buffer, strnlen((const char*)buffer, (size_t)bufLen)), isDirectory);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef base, CFStringRef component,
                                               Boolean isDirectory) {
  __CFURL* b = url(base);
  if (!b || !component || CFGetTypeID(component) != kKorvCFStringTypeID) return nullptr;
  std::string name = korvcf_utf8(component);
  // The component must be a single name, so the result lies directly below the base path.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return nullptr;
  return make(b->path == "/" ? "/" + name : b->path + "/" + name, isDirectory);
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef u) {
  __CFURL* o = url(u);
  if (!o || o->path == "/") return nullptr;
  size_t slash = o->path.rfind('/');
  // "/a/b" gives "/a"; for "/a" the slash is at 0 and the parent is the root. The root itself has
  // no parent and gave null above.
  return make(slash == 0 ? "/" : o->path.substr(0, slash), true);
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef u, Boolean, UInt8* buffer, CFIndex maxBufLen) {
  __CFURL* o = url(u);
  if (!buffer || maxBufLen <= 0) return false;
  buffer[0] = 0;
  // Counts the terminator: "/a" needs 3 bytes. When it does not fit, the buffer holds an empty
  // string.
  if (!o || (CFIndex)o->path.size() + 1 > maxBufLen) return false;
  std::memcpy(buffer, o->path.c_str(), o->path.size() + 1);
  return true;
}

// ---- Whole-file reads and writes -------------------------------------------

Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef u, CFDataRef dataToWrite, CFDictionaryRef, SInt32* errorCode) {
  if (errorCode) *errorCode = 0;
  __CFURL* o = url(u);
  if (!o || !dataToWrite || o->isDirectory) {
    if (errorCode) *errorCode = EINVAL;
    return false;
  }
  // The old content goes at open, before the first write. O_NOFOLLOW makes the open fail when the
  // last part of the path is a symbolic link.
  int fd = open(o->path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errorCode) *errorCode = errno;
    return false;
  }
  const UInt8* p = CFDataGetBytePtr(dataToWrite);
  size_t left = (size_t)CFDataGetLength(dataToWrite);
  bool ok = true;
  while (ok && left > 0) {
    // A write may take fewer bytes than asked, so the loop moves on by what was taken; an
    // interrupted call is tried again.
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure; otherwise the loop might never end.
    ok = n > 0;
    if (ok) {
      p += n;
      left -= (size_t)n;
    }
  }
  // Read before close, which can change errno. EIO keeps a failure from being reported as 0.
  if (!ok && errorCode) *errorCode = errno ? errno : EIO;
  // close stands first in the test so that it runs after a failed write too. It can report a late
  // write error, which counts only if no earlier one was recorded.
  if (close(fd) != 0 && ok) {
    ok = false;
    if (errorCode) *errorCode = errno;
  }
  return ok;
}
