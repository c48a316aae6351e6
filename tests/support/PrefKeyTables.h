// The stored preference-key tables, for tests whose rows are every key.
#pragma once
#include <cstddef>

#include "plugin/settings/QVRprefKeys.h"

struct KorvPrefKeyTable {
  const QVR_PrefKey* keys;
  size_t count;
};

inline const KorvPrefKeyTable kKorvStoredKeyTables[] = {
    {kQVR_GlobalKeys, kQVR_GlobalKeyCount}, {kQVR_PortChoiceKeys, kQVR_PortChoiceKeyCount},
    {kQVR_SerialKeys, kQVR_SerialKeyCount}, {kQVR_OutputKeys, kQVR_OutputKeyCount},
    {kQVR_PlotterKeys, kQVR_PlotterKeyCount}};
