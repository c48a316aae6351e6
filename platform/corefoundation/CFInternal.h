// Core Foundation stand-in, private: the object records behind the opaque
// references. Objects carry a type tag read without RTTI, because an object
// may be made by one module's copy of this layer and used by another's.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/corefoundation/CFBase.h"

enum : CFTypeID {
  kKorvCFStringTypeID = 7,
  kKorvCFDictionaryTypeID = 18,
  kKorvCFArrayTypeID = 19,
  kKorvCFDataTypeID = 20,
  kKorvCFBooleanTypeID = 21,
  kKorvCFNumberTypeID = 22,
  kKorvCFURLTypeID = 29,
  kKorvCFBundleTypeID = 31,
};

struct __CFObject {
  CFTypeID typeID;
  long retainCount = 1;
  bool immortal = false;  // constants: retain and release do nothing
  explicit __CFObject(CFTypeID type) : typeID(type) {}
  virtual ~__CFObject() = default;
  // Called when the last reference goes; true when the object may be freed.
  virtual bool lastReleased() { return true; }
};

struct __CFString : __CFObject {
  std::u16string units;
  bool isMutable = false;
  __CFString() : __CFObject(kKorvCFStringTypeID) {}
};

struct __CFURL : __CFObject {
  std::string path;  // absolute, UTF-8, no trailing '/' except for the root
  bool isDirectory = false;
  __CFURL() : __CFObject(kKorvCFURLTypeID) {}
};

struct __CFNumber : __CFObject {
  CFIndex numberType = 0;  // the CFNumberType it was made with
  bool isFloat = false;
  SInt64 integer = 0;
  double real = 0.0;
  __CFNumber() : __CFObject(kKorvCFNumberTypeID) {}
};

struct __CFData : __CFObject {
  std::vector<UInt8> bytes;
  __CFData() : __CFObject(kKorvCFDataTypeID) {}
};

// Containers made with the CF-type callbacks retain what they hold and
// release it when it leaves; made without, they only point at it.
struct __CFArray : __CFObject {
  std::vector<CFTypeRef> values;
  bool retains = false;
  __CFArray() : __CFObject(kKorvCFArrayTypeID) {}
  ~__CFArray() override;
};

struct __CFDictionary : __CFObject {
  std::vector<std::pair<CFTypeRef, CFTypeRef>> entries;  // insertion order; keys unique by CFEqual
  bool retainsKeys = false;
  bool retainsValues = false;
  __CFDictionary() : __CFObject(kKorvCFDictionaryTypeID) {}
  ~__CFDictionary() override;
};

// The object behind `cf` when it has the wanted type, else null.
template <class T>
T* korvcf_cast(CFTypeRef cf, CFTypeID type) {
  auto* o = static_cast<__CFObject*>(const_cast<void*>(cf));
  return (o && o->typeID == type) ? static_cast<T*>(o) : nullptr;
}

// UTF-8 of a string (lone surrogates become U+FFFD).
std::string korvcf_utf8(CFStringRef str);
// A new string from UTF-8 text; null when it is not valid UTF-8.
CFStringRef korvcf_stringFromUTF8(const std::string& text);
