// Host suite "AI MdMemory Suite", version 1001: the calls the plug-in makes.
// A handle points at the address of its block; the host owns the block.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIMdMemorySuite "AI MdMemory Suite"
#define kAIMdMemorySuiteVersion 1001

typedef void** AIMdMemoryHandle;

struct AIMdMemorySuite {
  ASErr (*MdMemoryNewHandle)(size_t size, AIMdMemoryHandle* handle);
  // Releases a handle; a null handle is no error, an unknown one is refused.
  ASErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
  ASErr (*MdMemoryGetSize)(AIMdMemoryHandle handle, size_t* size);
};
