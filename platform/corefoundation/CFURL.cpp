// Core Foundation stand-in: file URLs as absolute paths.
#include "platform/corefoundation/CFURL.h"

#include <cstring>
#include <string>

#include "platform/corefoundation/CFInternal.h"
#include "platform/corefoundation/CFString.h"

namespace {

__CFURL* url(CFURLRef u) { return korvcf_cast<__CFURL>(u, kKorvCFURLTypeID); }

// Makes an absolute path canonical in form only: no repeated or trailing '/'.
// Nothing on disk is consulted.
CFURLRef make(std::string path, bool isDirectory) {
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return nullptr;
  std::string clean;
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

CFTypeID CFURLGetTypeID() { return kKorvCFURLTypeID; }

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle, Boolean isDirectory) {
  if (!filePath || CFGetTypeID(filePath) != kKorvCFStringTypeID) return nullptr;
  return make(korvcf_utf8(filePath), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory) {
  if (!buffer || bufLen <= 0) return nullptr;
  return make(std::string((const char*)buffer, strnlen((const char*)buffer, (size_t)bufLen)), isDirectory);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef base, CFStringRef component,
                                               Boolean isDirectory) {
  __CFURL* b = url(base);
  if (!b || !component || CFGetTypeID(component) != kKorvCFStringTypeID) return nullptr;
  std::string name = korvcf_utf8(component);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return nullptr;
  return make(b->path == "/" ? "/" + name : b->path + "/" + name, isDirectory);
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef u) {
  __CFURL* o = url(u);
  if (!o || o->path == "/") return nullptr;
  size_t slash = o->path.rfind('/');
  return make(slash == 0 ? "/" : o->path.substr(0, slash), true);
}

CFStringRef CFURLCopyLastPathComponent(CFURLRef u) {
  __CFURL* o = url(u);
  if (!o) return nullptr;
  return korvcf_stringFromUTF8(o->path == "/" ? "/" : o->path.substr(o->path.rfind('/') + 1));
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef u, CFURLPathStyle) {
  __CFURL* o = url(u);
  return o ? korvcf_stringFromUTF8(o->path) : nullptr;
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef u, Boolean, UInt8* buffer, CFIndex maxBufLen) {
  __CFURL* o = url(u);
  if (!buffer || maxBufLen <= 0) return false;
  buffer[0] = 0;
  if (!o || (CFIndex)o->path.size() + 1 > maxBufLen) return false;
  std::memcpy(buffer, o->path.c_str(), o->path.size() + 1);
  return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef u) {
  __CFURL* o = url(u);
  return o && o->isDirectory;
}
