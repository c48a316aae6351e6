// Suite registry of the host stand-in.
#pragma once
#include <cstddef>

#include "platform/sdk/SPTypes.h"

namespace korvhost {
struct SuiteEntry {
  const char* name;
  ASInt32 version;
  const void* suite;
};
extern const SuiteEntry kSuiteTable[];
extern const size_t kSuiteCount;
const SuiteEntry* findSuite(const char* name, ASInt32 version);
}  // namespace korvhost
