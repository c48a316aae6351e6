// Core Foundation stand-in: numbers and booleans, and the reading of a
// number from its text.
#pragma once
#include <cstddef>

#include "platform/corefoundation/CFBase.h"

typedef CFIndex CFNumberType;
enum : CFNumberType {
  kCFNumberSInt8Type = 1,
  kCFNumberSInt16Type = 2,
  kCFNumberSInt32Type = 3,
  kCFNumberSInt64Type = 4,
  kCFNumberFloat32Type = 5,
  kCFNumberFloat64Type = 6,
  kCFNumberCharType = 7,
  kCFNumberShortType = 8,
  kCFNumberIntType = 9,
  kCFNumberLongType = 10,
  kCFNumberLongLongType = 11,
  kCFNumberFloatType = 12,
  kCFNumberDoubleType = 13,
  kCFNumberCFIndexType = 14,
};

CFTypeID CFNumberGetTypeID();
// A new number holding *valuePtr read as `theType`; null for an unknown type.
CFNumberRef CFNumberCreate(CFAllocatorRef alloc, CFNumberType theType, const void* valuePtr);
// Stores the value converted to `theType`; false when the conversion lost
// something (the converted value is stored all the same) or the type is
// unknown.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);
CFNumberType CFNumberGetType(CFNumberRef number);

extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
Boolean CFBooleanGetValue(CFBooleanRef boolean);

// The number `length` bytes of `text` hold, written as a user writes one
// into a number field: an optional minus, then digits with at most one '.'
// or ',' as the decimal mark and at least one digit ("5." and ".5" are 5 and
// 0.5); nothing else: no '+', blank, exponent, hexadecimal, inf or nan. A
// number too large for a double reads as an infinity of its sign. False,
// *value untouched, for any other text, the empty one among them. The one
// reader of numbers written as text: the host's preference file and the
// plug-in's fields read with it.
bool KorvNumberFromText(const char* text, size_t length, double* value);
