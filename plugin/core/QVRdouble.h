// Number text for dialogs and plot files, the reader of typed numbers, and
// the double-precision geometry helpers.
#pragma once
#include <cmath>
#include <cstdint>

#include "platform/sdk/AIPath.h"
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRGlobals.h"

// Longest text the number writers produce, terminator included.
enum { kQVRNumberTextMax = 16 };

// Decimal text cut toward zero at `decimals` places, trailing zeros and a
// trailing point removed. `out` must hold kQVRNumberTextMax bytes. Returns
// the terminator written. A non-finite value writes "0"; decimals above 10
// count as 10.
char* QVRconvertDouble(char* out, double value, short decimals);
// The same for plot-file coordinates and values; the sign rule depends on
// the relative-coordinate setting of the current model.
char* QVRconvertDouble4Write(SPPluginRef plugin, char* out, double value, short decimals);

// Rounding noise, relative to the value: numbers written into plot files
// are products of doubles.
constexpr double kQVRNumberNoise = 1e-9;

// Truncates toward zero, except that a product that lies within `noise`
// below a whole number is that number: 0.57 * 100 is 56.999999...
// `magnitude` is not negative. Below 2^52 the whole part comes from an
// integer conversion, which is exact there. Inline: the relative writer
// takes it for every coordinate.
inline double QVRcutTowardZero(double magnitude, double noise) {
  double down, up;
  if (magnitude < 4503599627370496.0) {
    down = (double)(int64_t)magnitude;
    up = down == magnitude ? down : down + 1.0;
  } else {
    down = std::floor(magnitude);
    up = std::ceil(magnitude);
  }
  if (up - magnitude < noise * (magnitude > 1.0 ? magnitude : 1.0)) return up;
  return down;
}

// The whole units the number writers write for `value` (not negative) at no
// decimals: cut toward zero, but a product lying within rounding noise
// below a whole number is that number (0.57 * 100 is 57), as
// QVRconvertDouble and QVRconvertDouble4Write write it.
inline double QVRwholeUnits(double value) { return QVRcutTowardZero(value, kQVRNumberNoise); }

// The text of a whole number: its digits, after a minus when `negative`
// (also for 0). Returns the terminator written.
inline char* QVRwriteWhole(char* out, uint32_t n, bool negative) {
  // "00" to "99", two digits a step.
  static const char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = out;
  if (negative) *p++ = '-';
  // One or two digits, as most relative steps are.
  if (n < 10) {
    p[0] = (char)('0' + n);
    p[1] = 0;
    return p + 1;
  }
  if (n < 100) {
    p[0] = kPairs[2 * n];
    p[1] = kPairs[2 * n + 1];
    p[2] = 0;
    return p + 2;
  }
  int count = 1;  // digits of n
  uint32_t top = n;
  while (top >= 10000) {
    top /= 10000;
    count += 4;
  }
  count += (top >= 10) + (top >= 100) + (top >= 1000);
  char* end = p + count;
  char* d = end;  // filled from the end, two digits a step
  while (n >= 100) {
    const uint32_t pair = n % 100;
    n /= 100;
    d -= 2;
    d[0] = kPairs[2 * pair];
    d[1] = kPairs[2 * pair + 1];
  }
  if (n >= 10) {
    d[-2] = kPairs[2 * n];
    d[-1] = kPairs[2 * n + 1];
  } else {
    d[-1] = (char)('0' + n);
  }
  *end = 0;
  return end;
}

// Reads an edit item's text as a number (digits and one '.' or ','); a
// second separator beeps and ends the typing of both dialogs' fields.
double GetTextToDoubleProc(ADMItemRef item);
// The number a typed text reads as, with no side effect: digits and one '.'
// or ',' up to the first other character. *separator (may be null) tells
// whether a separator was read, *extraSeparator whether a second one was
// skipped.
double QVR_readTypedNumber(const char* text, bool* separator, bool* extraSeparator);
// Whether a text reads as a number as the user types one: an optional minus
// sign first, then digits with at most one '.' or ','. The empty text and a
// lone sign are such a beginning.
bool QVR_typingNumber(const char* text);
// The number a confirmed entry holds: a text of QVR_typingNumber with a digit
// in it, read as plotjob reads a number (so both give the same double); a
// number too large for a double reads as an infinity of its sign. False,
// with *value untouched, for any other text, the empty one among them.
bool QVR_readEntry(const char* text, double* value);
// An item's text: the number as QVRconvertDouble writes it (right-aligned),
// or after a text (left-aligned), except that a value within the host's
// single-precision noise below a whole number of the last decimal shows as
// that number (169.999993 mm is 170 mm).
void QVR_setDouble_DITEM(ADMItemRef item, double value, short decimals);
// The text QVR_setDouble_DITEM shows for `value` (kQVRNumberTextMax bytes),
// and the number that text reads as: what the user sees of the value.
char* QVR_fieldText(char* out, double value, short decimals);
double QVR_fieldNumber(double value, short decimals);
void QVR_ConcatenateTextDouble(ADMItemRef item, double value, short decimals, const char* text);

// Units a speed or Z value is held in per unit the output dialog shows it
// in: 1 in a metric session (millimetre, centimetre, metre), else 2.541 (an
// inch-based entry into the metric unit). The value is held in the metric
// unit, as it is sent, whichever unit shows it.
double QVR_shownUnitFactor(void);
// The figure a setup row of the output dialog shows for `v`, in the row's
// unit: rounded to the fewest decimals, two at most, that show it
// (7.623 shows as 7.62, 0.7 as 0.7); *decimals (may be null) receives how
// many. Two values with one figure look alike to the user.
double QVR_rowFigure(double v, short* decimals);

_t_ASRealRect QVR_setASRealRect(AIReal left, AIReal top, AIReal right, AIReal bottom);
_t_ASRealRect QVR_multiplyASRealRect(_t_ASRealRect rect, AIReal factor);
QVRDoubleRect QVR_setDoubleRect(double left, double top, double right, double bottom);
QVRDoubleRect QVR_multiplyDoubleRect(QVRDoubleRect rect, double factor);
inline QVRDoublePoint QVRconvertAI2QVRPoint(_t_ASRealPoint point) {
  return QVRDoublePoint{(double)point.h, (double)point.v};
}

QVRDoubleSegment QVRconvertAI2QVRsegment(const AIPathSegment& segment);

// Busy cursor; every caller passes spin 0, which leaves the host's cursor.
void SetKorvelixCursor(SPPluginRef plugin, short spin, short trace);
void SetPlatformCursor(SPPluginRef plugin, int id);
