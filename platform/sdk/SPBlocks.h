// Host suite "SP Blocks Suite", version 2: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kSPBlocksSuite "SP Blocks Suite"
#define kSPBlocksSuiteVersion 2

struct SPBlocksSuite {
  void* (*AllocateBlock)(size_t size, const char* debug);
  void (*FreeBlock)(void* block);
  void* (*ReallocateBlock)(void* block, size_t newSize, const char* debug);
};
