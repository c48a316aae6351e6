// Host suite "AI Preference Suite", version 1004: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIPreferenceSuite "AI Preference Suite"
#define kAIPreferenceSuiteVersion 1004

// A preference is addressed by a prefix (its section) and a suffix (its key)
// and keeps its type. Every Get leaves *value unchanged and returns
// kPrefNotFoundErr when the key is missing or holds another type; but a
// number is a number whether kept as an integer or a real: GetReal gives
// either (NaN for one whose text in the preference file is no number),
// GetInteger either where it is a whole 32-bit number, and GetString the
// text a number was written in, in the file or as this host writes it.
enum : ASErr { kPrefNotFoundErr = KORV_FOURCC('P', 'r', 'N', 'F') };

struct AIPreferenceSuite {
  ASErr (*GetBooleanPreference)(const char* prefix, const char* suffix, ASBoolean* value);
  ASErr (*PutBooleanPreference)(const char* prefix, const char* suffix, ASBoolean value);
  ASErr (*GetIntegerPreference)(const char* prefix, const char* suffix, ASInt32* value);
  ASErr (*PutIntegerPreference)(const char* prefix, const char* suffix, ASInt32 value);
  ASErr (*GetRealPreference)(const char* prefix, const char* suffix, double* value);
  ASErr (*PutRealPreference)(const char* prefix, const char* suffix, double value);
  // Copies at most size - 1 characters and always terminates (size > 0).
  ASErr (*GetStringPreference)(const char* prefix, const char* suffix, char* value, size_t size);
  ASErr (*PutStringPreference)(const char* prefix, const char* suffix, const char* value);
  ASErr (*GetPointPreference)(const char* prefix, const char* suffix, ASPoint* value);
  ASErr (*PutPointPreference)(const char* prefix, const char* suffix, const ASPoint* value);
  ASErr (*GetRectPreference)(const char* prefix, const char* suffix, ASRect* value);
  ASErr (*PutRectPreference)(const char* prefix, const char* suffix, const ASRect* value);
};
