// Core Foundation stand-in: property lists in XML form (strings, numbers,
// booleans, data, arrays and dictionaries with string keys).
#pragma once
#include "platform/corefoundation/CFBase.h"

typedef CFOptionFlags CFPropertyListMutabilityOptions;
enum : CFPropertyListMutabilityOptions {
  kCFPropertyListImmutable = 0,
  kCFPropertyListMutableContainers = 1,
  kCFPropertyListMutableContainersAndLeaves = 2,
};

// The XML form of `propertyList` (dictionary keys in sorted order, as the
// system writer has them); null when it holds anything else than the types
// above or a dictionary key that is not a string.
CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef alloc, CFPropertyListRef propertyList);
// Parses an XML property list. Null on failure, with *errorString (when
// errorString is not null) set to a new string saying why; integers come
// back as 64-bit numbers, reals as doubles. The result is always mutable.
CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef alloc, CFDataRef xmlData,
                                                  CFOptionFlags mutabilityOption, CFStringRef* errorString);
