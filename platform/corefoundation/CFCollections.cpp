// Core Foundation stand-in: data, arrays and dictionaries.
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFInternal.h"

// Keeps data, arrays and dictionaries in standard containers, with ownership settled at creation:
// a non-null callbacks pointer makes an array or dictionary retain what it stores and release it
// in its destructor, while null makes it hold bare pointers. These tables therefore serve only as
// markers, and their content is not read here. Calls cast the handle by its type tag first, and
// one that does not cast yields zero, null or no change.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0};
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0};
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0};

namespace {
__CFData* data(CFTypeRef d) { return korvcf_cast<__CFData>(d, kKorvCFDataTypeID); }
__CFArray* array(CFTypeRef a) { return korvcf_cast<__CFArray>(a, kKorvCFArrayTypeID); }
__CFDictionary* dictionary(CFTypeRef d) { return korvcf_cast<__CFDictionary>(d, kKorvCFDictionaryTypeID); }

void retainIf(bool retains, CFTypeRef cf) {
  if (retains && cf) CFRetain(cf);
}
void releaseIf(bool retains, CFTypeRef cf) {
  if (retains && cf) CFRelease(cf);
}

// Searches linearly, so a miss compares the key with each entry; the pointer test spares CFEqual
// when the same key object is passed.
std::pair<CFTypeRef, CFTypeRef>* find(__CFDictionary* d, const void* key) {
  if (!d) return nullptr;
  for (auto& entry : d->entries)
    if (entry.first == key || CFEqual(entry.first, key)) return &entry;
  return nullptr;
}
}  // namespace

__CFArray::~__CFArray() {
  // Balances the retain of CFArrayAppendValue; a null element was stored without one and is
  // skipped.
  for (CFTypeRef v : values) releaseIf(retains, v);
}

__CFDictionary::~__CFDictionary() {
  for (auto& entry : entries) {
    releaseIf(retainsKeys, entry.first);
    releaseIf(retainsValues, entry.second);
  }
}

// ---- Data --------------------------------------------------------------------

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
  // Null bytes with length 0 give an empty object, not a failure.
  if (!bytes && length > 0) return nullptr;
  auto* d = new __CFData;
  if (length > 0) d->bytes.assign(bytes, bytes + length);
  return d;
}

CFIndex CFDataGetLength(CFDataRef d) {
  __CFData* o = data(d);
  return o ? (CFIndex)o->bytes.size() : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef d) {
  __CFData* o = data(d);
  return o ? o->bytes.data() : nullptr;
}

// ---- Arrays ------------------------------------------------------------------

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks* callBacks) {
  auto* a = new __CFArray;
  a->retains = callBacks != nullptr;
  return a;
}

void CFArrayAppendValue(CFMutableArrayRef a, const void* value) {
  if (__CFArray* o = array(a)) {
    retainIf(o->retains, value);
    o->values.push_back(value);
  }
}

CFIndex CFArrayGetCount(CFArrayRef a) {
  __CFArray* o = array(a);
  return o ? (CFIndex)o->values.size() : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef a, CFIndex idx) {
  __CFArray* o = array(a);
  // A stored null looks the same as a bad index; only the count tells them apart.
  return (o && idx >= 0 && (size_t)idx < o->values.size()) ? o->values[(size_t)idx] : nullptr;
}

// ---- Dictionaries ------------------------------------------------------------

CFTypeID CFDictionaryGetTypeID() { return kKorvCFDictionaryTypeID; }

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
  auto* d = new __CFDictionary;
  d->retainsKeys = keyCallBacks != nullptr;
  d->retainsValues = valueCallBacks != nullptr;
  return d;
}

void CFDictionarySetValue(CFMutableDictionaryRef d, const void* key, const void* value) {
  __CFDictionary* o = dictionary(d);
  if (!o || !key) return;
  // Must come before the release below: if the entry holds the last reference to this same value,
  // releasing first would free it and then store a dangling pointer.
  retainIf(o->retainsValues, value);
  if (auto* entry = find(o, key)) {
    releaseIf(o->retainsValues, entry->second);
    // The entry keeps its original key, so an equal key passed here gains no reference and the
    // count stays the same.
    entry->second = value;
    return;
  }
  retainIf(o->retainsKeys, key);
  o->entries.emplace_back(key, value);
}

const void* CFDictionaryGetValue(CFDictionaryRef d, const void* key) {
  auto* entry = find(dictionary(d), key);
  return entry ? entry->second : nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef d) {
  __CFDictionary* o = dictionary(d);
  return o ? (CFIndex)o->entries.size() : 0;
}
