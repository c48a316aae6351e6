// Core Foundation stand-in: raw memory from the default allocator.
#pragma once
#include "platform/corefoundation/CFBase.h"

// Returns size bytes (not zero-filled), or null when memory is short.
void* CFAllocatorAllocate(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint);
void CFAllocatorDeallocate(CFAllocatorRef allocator, void* ptr);

// Test hook: the next `count` allocations fail as they would when memory is short.
void KorvCFFailNextAllocations(int count);
