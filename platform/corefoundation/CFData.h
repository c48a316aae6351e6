// Core Foundation stand-in: byte buffers.
#pragma once
#include "platform/corefoundation/CFBase.h"

CFTypeID CFDataGetTypeID();
// A new buffer holding a copy of `length` bytes; null when bytes is null and
// length is not 0.
CFDataRef CFDataCreate(CFAllocatorRef alloc, const UInt8* bytes, CFIndex length);
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef alloc, CFIndex capacity);
void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length);
CFIndex CFDataGetLength(CFDataRef data);
// The bytes, valid while the buffer lives and is not changed.
const UInt8* CFDataGetBytePtr(CFDataRef data);
// Copies the bytes of `range` (which must lie inside the buffer).
void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer);
