// Fuzz target of the preference-file reader and writer: any bytes are read
// as the text of a preference file, every preference it gave is read back
// by its type, and the file the store writes of them reads back as the same
// preferences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/host/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvhost::prefsClear();
  if (korvhost::prefsLoadText(std::string(reinterpret_cast<const char*>(data), size))) {
    for (const std::string& prefix : korvhost::prefsPrefixes())
      for (const auto& [key, type] : korvhost::prefsKeys(prefix)) {
        korvhost::PrefValue value;
        korvhost::prefsGet(prefix, key, type, &value);
      }
    const std::string written = korvhost::prefsText();
    if (!korvhost::prefsLoadText(written) || korvhost::prefsText() != written) std::abort();
  }
  korvhost::prefsClear();
  return 0;
}
