// Host suite AIPreference: typed get and put over the host's preference store.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/host/prefs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Gives typed get and put calls over the preference store, where a prefix and a suffix name each
// value. A put tags its value with a type and passes it to store, while a get asks for a type
// through fetch. Numbers cross over: an integer or real preference can be read as either, or as
// text. A failed get answers kPrefNotFoundErr whatever the cause, even a null output pointer, and
// leaves the caller's value as it was.
bool validName(const char* prefix, const char* suffix) { return prefix && suffix && *suffix; }

bool fetch(const char* prefix, const char* suffix, PrefType type, PrefValue* v) {
  return validName(prefix, suffix) && prefsGet(prefix, suffix, type, v);
}

ASErr store(const char* prefix, const char* suffix, const PrefValue& v) {
  // The prefix may be empty but the suffix may not.
  if (!validName(prefix, suffix)) return kBadParameterErr;
  prefsPut(prefix, suffix, v);
  return kNoErr;
}

ASErr getBoolean(const char* prefix, const char* suffix, ASBoolean* value) {
  PrefValue v;
  if (!value || !fetch(prefix, suffix, PrefType::Boolean, &v)) return kPrefNotFoundErr;
  *value = v.boolean ? 1 : 0;
  return kNoErr;
}

ASErr putBoolean(const char* prefix, const char* suffix, ASBoolean value) {
  PrefValue v;
  v.type = PrefType::Boolean;
  // Any nonzero value is stored as true.
  v.boolean = value != 0;
  return store(prefix, suffix, v);
}

// A number kept as either type: the number it holds.
bool fetchNumber(const char* prefix, const char* suffix, double* number) {
  PrefValue v;
  // The integer type is tried only when no real is found, and the lookup fails only if both do.
  if (!fetch(prefix, suffix, PrefType::Real, &v) && !fetch(prefix, suffix, PrefType::Integer, &v)) return false;
  *number = prefNumber(v);
  return true;
}

ASErr getInteger(const char* prefix, const char* suffix, ASInt32* value) {
  double number = 0;
  // Only whole numbers within 32 bits pass: 3.0 reads as 3, while 3.5 and 3000000000 count as not
  // found. The range is tested before the cast because converting a double that does not fit is
  // undefined.
  if (!value || !fetchNumber(prefix, suffix, &number) || number != std::floor(number) || number < INT32_MIN ||
      number > INT32_MAX)
    return kPrefNotFoundErr;
  *value = (ASInt32)number;
  return kNoErr;
}

ASErr putInteger(const char* prefix, const char* suffix, ASInt32 value) {
  PrefValue v;
  v.type = PrefType::Integer;
  v.integer = value;
  return store(prefix, suffix, v);
}

ASErr getReal(const char* prefix, const char* suffix, double* value) {
  // fetchNumber writes only on success, so a default set by the caller survives a failure.
  if (!value || !fetchNumber(prefix, suffix, value)) return kPrefNotFoundErr;
  return kNoErr;
}

ASErr putReal(const char* prefix, const char* suffix, double value) {
  PrefValue v;
  v.type = PrefType::Real;
  v.real = value;
  return store(prefix, suffix, v);
}

ASErr getString(const char* prefix, const char* suffix, char* value, size_t size) {
  PrefValue v;
  // A size of zero must stop here, since size - 1 below would wrap round to a huge number.
  if (!value || size == 0) return kPrefNotFoundErr;
  // Numbers are looked for before strings, so a numeric preference can be read as text too.
  if (fetch(prefix, suffix, PrefType::Real, &v) || fetch(prefix, suffix, PrefType::Integer, &v)) {
    // A number marked asWritten keeps the text it already carries; for others the text is made
    // from the value.
    if (!v.asWritten) v.text = prefNumberText(v);
  } else if (!fetch(prefix, suffix, PrefType::String, &v)) {
    return kPrefNotFoundErr;
  }
  // A longer text is cut without an error: with a size of 4, "12345" comes back as "123".
  size_t n = v.text.size() < size - 1 ? v.text.size() : size - 1;
  std::memcpy(value, v.text.data(), n);
  value[n] = 0;
  return kNoErr;
}

ASErr putString(const char* prefix, const char* suffix, const char* value) {
  if (!value) return kBadParameterErr;
  PrefValue v;
  v.type = PrefType::String;
  v.text = value;
  return store(prefix, suffix, v);
}

ASErr getPoint(const char* prefix, const char* suffix, ASPoint* value) {
  PrefValue v;
  if (!value || !fetch(prefix, suffix, PrefType::Point, &v)) return kPrefNotFoundErr;
  *value = v.point;
  return kNoErr;
}

ASErr putPoint(const char* prefix, const char* suffix, const ASPoint* value) {
  if (!value) return kBadParameterErr;
  PrefValue v;
  v.type = PrefType::Point;
  v.point = *value;
  return store(prefix, suffix, v);
}

ASErr getRect(const char* prefix, const char* suffix, ASRect* value) {
  PrefValue v;
  if (!value || !fetch(prefix, suffix, PrefType::Rect, &v)) return kPrefNotFoundErr;
  *value = v.rect;
  return kNoErr;
}

ASErr putRect(const char* prefix, const char* suffix, const ASRect* value) {
  if (!value) return kBadParameterErr;
  PrefValue v;
  v.type = PrefType::Rect;
  v.rect = *value;
  return store(prefix, suffix, v);
}

}  // namespace

AIPreferenceSuite gAIPreference = {getBoolean, putBoolean, getInteger, putInteger, getReal,  putReal,
                                   getString,  putString,  getPoint,   putPoint,   getRect, putRect};

}  // namespace korvhost
