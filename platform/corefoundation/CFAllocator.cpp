// Default allocator of the Core Foundation stand-in.
#include "platform/corefoundation/CFAllocator.h"

#include <cstdlib>

namespace {
// Hands out malloc memory, but while the counter is above zero a request, even one of size 0, uses
// up one count and gets null.
int gFailCount = 0;
}

void* CFAllocatorAllocate(CFAllocatorRef, CFIndex size, CFOptionFlags) {
  if (gFailCount > 0) {
    --gFailCount;
    return nullptr;
  }
  if (size <= 0) return nullptr;
  return std::malloc((size_t)size);
}

void CFAllocatorDeallocate(CFAllocatorRef, void* ptr) { std::free(ptr); }

void KorvCFFailNextAllocations(int count) { gFailCount = count; }
