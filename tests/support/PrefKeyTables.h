// The stored preference-key tables, for tests whose rows are every key, and
// the number a row's member holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plugin/core/QVRGlobals.h"
#include "plugin/settings/QVRprefKeys.h"

struct KorvPrefKeyTable {
  const QVR_PrefKey* keys;
  size_t count;
};

inline const KorvPrefKeyTable kKorvStoredKeyTables[] = {
    {kQVR_GlobalKeys, kQVR_GlobalKeyCount}, {kQVR_PortChoiceKeys, kQVR_PortChoiceKeyCount},
    {kQVR_SerialKeys, kQVR_SerialKeyCount}, {kQVR_OutputKeys, kQVR_OutputKeyCount},
    {kQVR_PlotterKeys, kQVR_PlotterKeyCount}};

// The number the member of a number row holds in g, an integer's as a double.
inline double korvPrefNumber(const QVR_PrefKey& key) {
  const unsigned char* m = reinterpret_cast<const unsigned char*>(g) + key.offset;
  if (key.type == kQVR_PrefInt) {
    int32_t i;
    std::memcpy(&i, m, sizeof i);
    return i;
  }
  double v;
  std::memcpy(&v, m, sizeof v);
  return v;
}
