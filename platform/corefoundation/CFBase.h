// Core Foundation stand-in: the object model shared by every CF type.
// Objects are reference counted; the creator releases what it creates.
// Objects carry a plain type tag, so that an object made by one module (the
// plug-in) can be read and released by another (the device bundle), each of
// which links its own copy of this layer.
#pragma once
#include <cstddef>

#include "platform/corefoundation/MacTypes.h"

typedef long CFIndex;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFTypeID;
typedef unsigned long CFHashCode;

typedef const void* CFTypeRef;
typedef const struct __CFAllocator* CFAllocatorRef;
typedef const struct __CFString* CFStringRef;
typedef struct __CFString* CFMutableStringRef;
typedef const struct __CFURL* CFURLRef;
typedef struct __CFBundle* CFBundleRef;
typedef const struct __CFNumber* CFNumberRef;
typedef const struct __CFBoolean* CFBooleanRef;
typedef const struct __CFData* CFDataRef;
typedef struct __CFData* CFMutableDataRef;
typedef const struct __CFDictionary* CFDictionaryRef;
typedef struct __CFDictionary* CFMutableDictionaryRef;
typedef const struct __CFArray* CFArrayRef;
typedef struct __CFArray* CFMutableArrayRef;
typedef const struct __CFUUID* CFUUIDRef;
typedef CFTypeRef CFPropertyListRef;

struct CFRange {
  CFIndex location;
  CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

enum { kCFNotFound = -1 };

// Allocators are accepted for the callers' sake; all memory comes from the
// process heap.
extern const CFAllocatorRef kCFAllocatorDefault;
extern const CFAllocatorRef kCFAllocatorSystemDefault;

// Takes one more reference; returns cf. Null is not allowed, as in CF.
CFTypeRef CFRetain(CFTypeRef cf);
// Drops one reference; the object is freed with the last one. Constant
// strings (CFSTR) ignore both calls.
void CFRelease(CFTypeRef cf);
CFIndex CFGetRetainCount(CFTypeRef cf);
CFTypeID CFGetTypeID(CFTypeRef cf);
// True when both are the same object or equal values of one type.
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
