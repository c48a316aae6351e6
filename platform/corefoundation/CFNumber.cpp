// Core Foundation stand-in: numbers (kept as a 64-bit integer or a double)
// and the two booleans.
#include "platform/corefoundation/CFNumber.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/corefoundation/CFInternal.h"

// Values come in through a typed pointer, are widened to one signed 64-bit integer or one double,
// and are narrowed again on reading, where the result tells whether anything was lost. The two
// booleans are static objects behind the exported constants. Readers go through korvcf_cast, so a
// null or wrongly typed reference yields false or 0. The text reader at the end makes no object:
// it checks the form of the text first and converts after.
struct __CFBoolean : __CFObject {
  bool value;
  // Immortal because the two instances are static, not made with new; a release must not delete
  // them.
  explicit __CFBoolean(bool v) : __CFObject(kKorvCFBooleanTypeID), value(v) { immortal = true; }
};

namespace {
__CFBoolean gTrue(true);
__CFBoolean gFalse(false);

bool isFloatType(CFNumberType t) {
  return t == kCFNumberFloat32Type || t == kCFNumberFloat64Type || t == kCFNumberFloatType ||
         t == kCFNumberDoubleType;
}

// Byte width of an integer type; 0 for float and unknown types.
int intWidth(CFNumberType t) {
  switch (t) {
    case kCFNumberSInt8Type: case kCFNumberCharType: return 1;
    case kCFNumberSInt16Type: case kCFNumberShortType: return 2;
    case kCFNumberSInt32Type: case kCFNumberIntType: return 4;
    case kCFNumberSInt64Type: case kCFNumberLongType: case kCFNumberLongLongType: case kCFNumberCFIndexType: return 8;
    default: return 0;
  }
}
}  // namespace

// The cast goes through __CFObject* because korvcf_cast reads the reference back as that base.
const CFBooleanRef kCFBooleanTrue = reinterpret_cast<CFBooleanRef>(static_cast<__CFObject*>(&gTrue));
const CFBooleanRef kCFBooleanFalse = reinterpret_cast<CFBooleanRef>(static_cast<__CFObject*>(&gFalse));

Boolean CFBooleanGetValue(CFBooleanRef b) {
  auto* o = korvcf_cast<__CFBoolean>(b, kKorvCFBooleanTypeID);
  return o && o->value;
}

CFTypeID CFNumberGetTypeID() { return kKorvCFNumberTypeID; }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* valuePtr) {
  if (!valuePtr) return nullptr;
  auto* n = new __CFNumber;
  // Keeps the type asked for, though the value itself is widened; CFNumberGetType reports it.
  n->numberType = type;
  if (type == kCFNumberFloat32Type || type == kCFNumberFloatType) {
    float f;
    std::memcpy(&f, valuePtr, sizeof f);
    n->isFloat = true;
    n->real = f;
  } else if (type == kCFNumberFloat64Type || type == kCFNumberDoubleType) {
    std::memcpy(&n->real, valuePtr, sizeof n->real);
    n->isFloat = true;
  } else {
    switch (intWidth(type)) {
      // Copied through the signed type of its width, so the sign carries over: the byte 0xFF
      // becomes -1, not 255.
      case 1: { int8_t v; std::memcpy(&v, valuePtr, 1); n->integer = v; break; }
      case 2: { int16_t v; std::memcpy(&v, valuePtr, 2); n->integer = v; break; }
      case 4: { int32_t v; std::memcpy(&v, valuePtr, 4); n->integer = v; break; }
      case 8: { int64_t v; std::memcpy(&v, valuePtr, 8); n->integer = v; break; }
      default: delete n; return nullptr;
    }
  }
  return n;
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr) {
  auto* n = korvcf_cast<__CFNumber>(number, kKorvCFNumberTypeID);
  if (!n || !valuePtr) return false;
  if (isFloatType(type)) {
    double d = n->isFloat ? n->real : (double)n->integer;
    if (type == kCFNumberFloat32Type || type == kCFNumberFloatType) {
      float f = (float)d;
      std::memcpy(valuePtr, &f, sizeof f);
      // 0.5 survives the trip through float; 0.1 does not and gives false. NaN never equals
      // itself, hence its own test.
      return n->isFloat ? ((double)f == d || std::isnan(d)) : (double)f == d;
    }
    std::memcpy(valuePtr, &d, sizeof d);
    return n->isFloat || (int64_t)d == n->integer;
  }
  int width = intWidth(type);
  if (width == 0) return false;
  // The bound sits just inside the int64_t range, so the cast on the next line is defined;
  // anything outside it is stored as 0 and reported as inexact.
  bool inRange = !n->isFloat || (n->real > -9.2e18 && n->real < 9.2e18);  // NaN is out of range
  int64_t v = !n->isFloat ? n->integer : inRange ? (int64_t)n->real : 0;
  // 2.5 is cut to 2, and 2.0 != 2.5 makes the result false.
  bool exact = !n->isFloat || (inRange && (double)v == n->real);
  switch (width) {
    // 300 is stored as 44 (300 - 256), and the mismatch gives false.
    case 1: { int8_t x = (int8_t)v; std::memcpy(valuePtr, &x, 1); return exact && x == v; }
    case 2: { int16_t x = (int16_t)v; std::memcpy(valuePtr, &x, 2); return exact && x == v; }
    case 4: { int32_t x = (int32_t)v; std::memcpy(valuePtr, &x, 4); return exact && x == v; }
    default: std::memcpy(valuePtr, &v, 8); return exact;
  }
}

CFNumberType CFNumberGetType(CFNumberRef number) {
  auto* n = korvcf_cast<__CFNumber>(number, kKorvCFNumberTypeID);
  return n ? n->numberType : 0;
}

bool KorvNumberFromText(const char* text, size_t length, double* value) {
  if (!text || !value) return false;
  std::string number(text, length);
  size_t at = number.size() && number[0] == '-' ? 1 : 0;
  bool digit = false, mark = false;
  for (size_t i = at; i < number.size(); ++i) {
    char& c = number[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if ((c == '.' || c == ',') && !mark) {
      // Both marks become '.', so "1,5" reads as 1.5 and "1,000" as 1; a second mark is refused.
      mark = true;
      c = '.';
    } else {
      return false;
    }
  }
  // Catches the empty text, "-" and ".", which pass the loop without a digit.
  if (!digit) return false;
  *value = std::strtod(number.c_str(), nullptr);
  return true;
}
