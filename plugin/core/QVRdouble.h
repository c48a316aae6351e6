// Number text for dialogs and plot files, the reader of typed numbers, and
// the double-precision geometry helpers.
#pragma once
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
void QVR_ConcatenateTextDouble(ADMItemRef item, double value, short decimals, const char* text);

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
