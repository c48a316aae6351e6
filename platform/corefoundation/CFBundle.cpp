// Core Foundation stand-in: bundles. Each folder has at most one live bundle
// object; the objects of loaded bundles are kept for the life of the
// process, because their code never goes away.
#include "platform/corefoundation/CFBundle.h"

#include <dlfcn.h>
#include <plist/plist.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/corefoundation/CFInternal.h"

struct __CFBundle : __CFObject {
  std::string folder;      // real path of NAME.bundle
  std::string identifier;  // empty when Info.plist names none
  std::string executable;  // file name under Contents/Linux; empty when none
  CFStringRef identifierString = nullptr;
  void* handle = nullptr;  // dlopen handle once loaded; never closed
  __CFBundle() : __CFObject(kKorvCFBundleTypeID) {}
  ~__CFBundle() override;
  bool lastReleased() override;
};

namespace {

std::vector<__CFBundle*>& knownBundles() {
  static auto* list = new std::vector<__CFBundle*>;
  return *list;
}

__CFBundle* bundle(CFBundleRef b) { return korvcf_cast<__CFBundle>(b, kKorvCFBundleTypeID); }

std::string stringKey(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_STRING) return std::string();
  // A string holding a NUL is no text (and libplist would abort on it).
  uint64_t length = 0;
  const char* value = plist_get_string_ptr(node, &length);
  if (!value || std::strlen(value) != length) return std::string();
  return value;
}

// Reads Contents/Info.plist (XML or binary); a missing or unreadable file
// leaves both keys empty.
void readInfo(__CFBundle* b) {
  std::ifstream in(b->folder + "/Contents/Info.plist", std::ios::binary);
  if (!in) return;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plist_t root = nullptr;
  if (!data.empty() && data.size() < (1u << 24)) plist_from_memory(data.data(), (uint32_t)data.size(), &root);
  if (!root) return;
  if (plist_get_node_type(root) == PLIST_DICT) {
    b->identifier = stringKey(root, "CFBundleIdentifier");
    b->executable = stringKey(root, "CFBundleExecutable");
    // The executable is one file name inside Contents/Linux, nothing else.
    if (b->executable.find('/') != std::string::npos || b->executable == "." || b->executable == "..")
      b->executable.clear();
  }
  plist_free(root);
}

}  // namespace

__CFBundle::~__CFBundle() {
  if (identifierString) CFRelease(identifierString);
}

bool __CFBundle::lastReleased() {
  if (handle) return false;  // loaded: stays known, as its code stays
  auto& list = knownBundles();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == this) list.erase(list.begin() + (long)i);
  return true;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
  char path[PATH_MAX];
  if (!CFURLGetFileSystemRepresentation(bundleURL, true, (UInt8*)path, sizeof path)) return nullptr;
  char real[PATH_MAX];
  struct stat st;
  if (!realpath(path, real) || stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  for (__CFBundle* known : knownBundles()) {
    if (known->folder == real) {
      if (known->retainCount == 0) known->retainCount = 1;
      else CFRetain(known);
      return known;
    }
  }
  auto* b = new __CFBundle;
  b->folder = real;
  readInfo(b);
  if (!b->identifier.empty()) b->identifierString = korvcf_stringFromUTF8(b->identifier);
  knownBundles().push_back(b);
  return b;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
  if (!bundleID || CFGetTypeID(bundleID) != kKorvCFStringTypeID) return nullptr;
  std::string wanted = korvcf_utf8(bundleID);
  for (__CFBundle* known : knownBundles())
    if (!known->identifier.empty() && known->identifier == wanted) return known;
  return nullptr;
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef b) {
  __CFBundle* o = bundle(b);
  if (!o || o->executable.empty()) return nullptr;
  std::string path = o->folder + "/Contents/Linux/" + o->executable;
  return CFURLCreateFromFileSystemRepresentation(nullptr, (const UInt8*)path.c_str(), (CFIndex)path.size() + 1,
                                                 false);
}

Boolean CFBundleLoadExecutable(CFBundleRef b) {
  __CFBundle* o = bundle(b);
  if (!o) return false;
  if (o->handle) return true;
  if (o->executable.empty()) return false;
  std::string path = o->folder + "/Contents/Linux/" + o->executable;
  o->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  return o->handle != nullptr;
}

void* CFBundleGetFunctionPointerForName(CFBundleRef b, CFStringRef functionName) {
  __CFBundle* o = bundle(b);
  if (!o || !functionName || !CFBundleLoadExecutable(b)) return nullptr;
  std::string name = korvcf_utf8(functionName);
  return name.empty() ? nullptr : dlsym(o->handle, name.c_str());
}
