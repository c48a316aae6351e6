// The host's preference store: typed values addressed by prefix (the section)
// and key, kept in memory while the host runs and persisted as one XML
// property list, written atomically (temporary file, then rename).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/SPTypes.h"

namespace korvhost {

enum class PrefType { Boolean, Integer, Real, String, Point, Rect };

struct PrefValue {
  PrefType type = PrefType::Integer;
  bool boolean = false;
  ASInt32 integer = 0;
  double real = 0;
  std::string text;
  ASPoint point{};
  ASRect rect{};
};

// Looks a value up. Returns false (and leaves *out alone) when the key is
// missing or stored with another type than `type`.
bool prefsGet(const std::string& prefix, const std::string& key, PrefType type, PrefValue* out);
// Stores a value, replacing whatever the key held, whatever its type.
void prefsPut(const std::string& prefix, const std::string& key, const PrefValue& value);

// Inspection for tests and tools: the prefixes in use, and the keys of one
// prefix with their stored types.
std::vector<std::string> prefsPrefixes();
std::map<std::string, PrefType> prefsKeys(const std::string& prefix);
const char* prefTypeName(PrefType type);

// Empties the store in memory and forgets the file (tests).
void prefsClear();

// The default file: <$XDG_CONFIG_HOME or ~/.config>/korvelix/Preferences.plist.
std::string defaultPrefsPath();

// Replaces the store with the file's content. A missing file is a first start:
// empty store, true, no message. A file that cannot be read or is not a
// property list of sections gives the empty store (so every setting takes its
// default), is renamed aside to "<path>.corrupt" (or "<path>.corrupt-N") and
// the call returns false with a message for the user saying where it went.
bool prefsLoadFile(const std::string& path, std::string* message);

// Writes the whole store to `path` through a temporary file in the same folder
// and a rename, creating the folder when needed. Refuses (false, message) to
// replace a file that failed to load and could not be moved aside, so that a
// damaged file is never silently lost.
bool prefsSaveFile(const std::string& path, std::string* message);

}  // namespace korvhost
