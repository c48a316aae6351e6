// SP Basic: suite acquisition by name and version, and string comparison.
#pragma once
#include "platform/sdk/SPTypes.h"

#define kSPBasicSuite "SP Basic Suite"
#define kSPBasicSuiteVersion 4

struct SPBasicSuite {
  SPErr (*AcquireSuite)(const char* name, ASInt32 version, const void** suite);
  SPErr (*ReleaseSuite)(const char* name, ASInt32 version);
  ASBoolean (*IsEqual)(const char* token1, const char* token2);
  SPErr (*AllocateBlock)(size_t size, void** block);
  SPErr (*FreeBlock)(void* block);
};
