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
  // A number read from a file: `text` is its text as written there, `real`
  // the number it holds as a number field reads it (NaN: no number), and
  // `integer` that number where it is a whole 32-bit one (else 0). A save
  // writes the text again as it was.
  bool asWritten = false;
};

// The number a stored number holds (an integer as put, or a number as read
// from its text); NaN for any other value.
double prefNumber(const PrefValue& value);
// The text of a stored number as a save writes it.
std::string prefNumberText(const PrefValue& value);

// Looks a value up. Returns false (and leaves *out alone) when the key is
// missing or stored with another type than `type`.
bool prefsGet(const std::string& prefix, const std::string& key, PrefType type, PrefValue* out);
// Stores a value, replacing whatever the key held, whatever its type.
void prefsPut(const std::string& prefix, const std::string& key, const PrefValue& value);

// Inspection for tests and tools: the prefixes in use, and the keys of one
// prefix with their stored types.
std::vector<std::string> prefsPrefixes();
std::map<std::string, PrefType> prefsKeys(const std::string& prefix);

// Empties the store in memory and forgets the file (tests).
void prefsClear();

// The default file: <$XDG_CONFIG_HOME or ~/.config>/korvelix/Preferences.plist;
// "" when neither names an absolute folder (HOME unset or relative).
std::string defaultPrefsPath();

// Who named the preference file: the host's own default place, or the user
// on the command line.
enum class PrefsFileRole { Default, Named };

// Replaces the store with the file's content. Only a regular file of at most
// kPrefsFileLimit bytes is read.
// The default file (PrefsFileRole::Default): a missing file is a first start
// (empty store, true, no message); a file that cannot be read or is not a
// property list of sections gives the empty store (so every setting takes its
// default), is renamed aside to "<path>.corrupt" (or "<path>.corrupt-N") and
// the call returns false with a message for the user saying where it went.
// A file the user named (PrefsFileRole::Named) is only read: when it is
// missing, not a file, unreadable or not a preference file the call returns
// false with a message saying so, the file stays as it is and is never
// replaced by a later save.
constexpr long kPrefsFileLimit = 16L << 20;
bool prefsLoadFile(const std::string& path, std::string* message, PrefsFileRole role = PrefsFileRole::Default);
// The store from the text of a preference file (what prefsLoadFile reads):
// true when it is one, its preferences then replacing the store's; false,
// the store unchanged, for anything else.
bool prefsLoadText(const std::string& data);

// The store as the text of its file (what prefsSaveFile writes): a text
// prefsLoadText reads back as the same preferences.
std::string prefsText();

// Writes the whole store to `path` through a temporary file in the same folder
// and a rename, creating the folder when needed; a `path` that is a symbolic
// link writes the file it leads to, and the link stays. Refuses (false, message) to
// replace a file that failed to load and could not be moved aside, so that a
// damaged file is never silently lost; *kept (when given) then tells that
// refusal from a write that failed.
bool prefsSaveFile(const std::string& path, std::string* message, bool* kept = nullptr);

}  // namespace korvhost
