// Core Foundation stand-in: ordered collections of objects.
#pragma once
#include "platform/corefoundation/CFBase.h"

// Only the CF-type callbacks (retain and release what is held) or none are
// known; any non-null callbacks count as the CF-type ones.
struct CFArrayCallBacks {
  CFIndex version;
};
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef alloc, CFIndex capacity, const CFArrayCallBacks* callBacks);
void CFArrayAppendValue(CFMutableArrayRef array, const void* value);
CFIndex CFArrayGetCount(CFArrayRef array);
// Null when `idx` is outside the array.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex idx);
