// Core Foundation stand-in: byte buffers.
#pragma once
#include "platform/corefoundation/CFBase.h"

// A new buffer holding a copy of `length` bytes; null when bytes is null and
// length is not 0.
CFDataRef CFDataCreate(CFAllocatorRef alloc, const UInt8* bytes, CFIndex length);
CFIndex CFDataGetLength(CFDataRef data);
// The bytes, valid while the buffer lives and is not changed.
const UInt8* CFDataGetBytePtr(CFDataRef data);
