// Number/text helpers and geometry converters.
#include "plugin/core/QVRdouble.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/corefoundation/CFNumber.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

namespace {

// Turns doubles into short decimal text for dialog items and plot files, reads typed numbers back,
// and converts host geometry to double precision. One writer scales the value to a whole number,
// applies a sign rule, cuts toward zero and places the point; its callers differ in the sign rule
// and the noise they allow. The item setters and QVR_fieldNumber share the text of QVR_fieldText,
// so a value read as seen matches what is displayed. The global record g may be null, so functions
// that use it test it first.
enum class SignRule { Dialog, WriteAbsolute, WriteRelative };

// The numbers dialog items show went through the host's single precision
// (its points are floats, good to about one part in ten million), so a side
// of 170 mm comes back as 169.999993.
const double kNumberNoise = kQVRNumberNoise;
// Relative, like the plot-file noise but wider: 169.999993 at two decimals scales to 16999.9993,
// which is 0.0007 below 17000 and within 3e-7 of its size (0.0051), so it shows as 170. At 1e-9 it
// would be cut to 169.99.
const double kItemNoise = 3e-7;

char* writeNumber(char* out, double value, short decimals, SignRule rule, double noise = kNumberNoise) {
  if (!std::isfinite(value)) value = 0.0;
  if (decimals > 10) decimals = 10;
  double scaled = value;
  for (short i = 0; i < decimals; ++i) scaled *= 10.0;

  bool negative = false;
  double magnitude = scaled;
  if (scaled < 0.0) {
    switch (rule) {
      case SignRule::Dialog:
        // A negative smaller than one unit of the last decimal either vanishes or grows to a full
        // unit, so no minus stands before a bare zero: at one decimal -0.04 gives 0 and -0.07
        // gives -0.1.
        if (scaled > -0.5) {
          magnitude = 0.0;
        } else if (scaled > -1.0) {
          magnitude = 1.0;
          negative = true;
        } else {
          magnitude = -scaled;
          negative = true;
        }
        break;
      case SignRule::WriteAbsolute:
        // Here such a fraction is dropped with its sign: -0.7 at no decimals is 0.
        if (scaled > -1.0) {
          magnitude = 0.0;
        } else {
          magnitude = -scaled;
          negative = true;
        }
        break;
      case SignRule::WriteRelative:
        // The sign stays even when the cut leaves nothing: -0.3 at no decimals is written -0.
        magnitude = -scaled;
        negative = true;
        break;
    }
  }
  magnitude = QVRcutTowardZero(magnitude, noise);
  // The clamp keeps the conversion to uint32_t defined. It acts on the scaled number, so at three
  // decimals the largest text is 4294967.295.
  uint32_t n = magnitude >= 4294967295.0 ? 4294967295u : (uint32_t)magnitude;
  if (decimals == 0) return QVRwriteWhole(out, n, negative);

  // Digits from the lowest up, the point after `decimals` of them.
  char rev[kQVRNumberTextMax];
  int len = 0;
  int digits = 0;
  bool pointWritten = false;
  for (;;) {
    if (decimals >= 0 && digits == decimals && !pointWritten) {
      rev[len++] = '.';
      pointWritten = true;
    }
    // Waiting for one digit more than the decimals guarantees a whole part: 0.05 at two decimals
    // yields 5, 0, the point, then 0.
    if (n == 0 && digits >= decimals + 1) break;
    rev[len++] = (char)('0' + n % 10);
    n /= 10;
    ++digits;
  }
  char* p = out;
  if (negative) *p++ = '-';
  while (len > 0) *p++ = rev[--len];
  *p = 0;
  if (pointWritten) {
    while (p > out && p[-1] == '0') *--p = 0;
    if (p > out && (p[-1] == '.' || p[-1] == ',')) *--p = 0;
  }
  return p;
}

}  // namespace

char* QVRconvertDouble(char* out, double value, short decimals) {
  return writeNumber(out, value, decimals, SignRule::Dialog);
}

char* QVRconvertDouble4Write(SPPluginRef, char* out, double value, short decimals) {
  bool relative = g && QVR_PLT.KVL_PlRelMode;
  return writeNumber(out, value, decimals, relative ? SignRule::WriteRelative : SignRule::WriteAbsolute);
}

// Digits gather in one whole number while the divisor grows tenfold per fraction digit: 2.75 is
// 275 / 100. Null or empty text gives 0, and so does -5, because the minus ends the reading.
double QVR_readTypedNumber(const char* text, bool* separator, bool* extraSeparator) {
  bool separatorSeen = false;
  bool inFraction = false;  // digits directly after the first separator
  double value = 0.0;
  double divisor = 1.0;
  if (separator) *separator = false;
  if (extraSeparator) *extraSeparator = false;
  for (const char* c = text; c && *c; ++c) {
    if (*c >= '0' && *c <= '9') {
      value = value * 10.0 + (*c - '0');
      if (inFraction) divisor *= 10.0;
    } else if (*c == '.' || *c == ',') {
      if (!separatorSeen) {
        separatorSeen = true;
        inFraction = true;
        if (separator) *separator = true;
      } else {
        // A second separator is refused; the digits after it continue the
        // whole number: 1.5.3 reads as 15.3.
        inFraction = false;
        if (extraSeparator) *extraSeparator = true;
      }
    } else {
      break;
    }
  }
  return value / divisor;
}

bool QVR_typingNumber(const char* text) {
  if (!text) return false;
  const char* c = text;
  if (*c == '-') ++c;
  bool separator = false;
  for (; *c; ++c) {
    if (*c >= '0' && *c <= '9') continue;
    if ((*c != '.' && *c != ',') || separator) return false;
    separator = true;
  }
  return true;
}

bool QVR_readEntry(const char* text, double* value) {
  return text && KorvNumberFromText(text, std::strlen(text), value);
}

double GetTextToDoubleProc(ADMItemRef item) {
  // Stays empty, and so reads as 0, when the suite or the item is missing.
  char text[128] = {0};
  if (sADMItem && item) sADMItem->GetText(item, text, sizeof text);
  bool separator = false, extraSeparator = false;
  const double value = QVR_readTypedNumber(text, &separator, &extraSeparator);
  if (g) QVR_RUN.QVR_G_separatorSeen = separator;
  if (extraSeparator) {
    if (sADMBasic) sADMBasic->Beep();
    if (g) {
      QVR_OUT.QVR_G_paletteEditItem = 0;
      QVR_OUT.QVR_G_goEditItem = 0;
    }
  }
  return value;
}

char* QVR_fieldText(char* out, double value, short decimals) {
  return writeNumber(out, value, decimals, SignRule::Dialog, kItemNoise);
}

// The text is cut, not rounded, so 12.349 at one decimal gives 12.3.
double QVR_fieldNumber(double value, short decimals) {
  char text[kQVRNumberTextMax];
  QVR_fieldText(text, value, decimals);
  double shown = 0;
  QVR_readEntry(text, &shown);
  return shown;
}

// The 2.541 (not 2.54) by which the output dialog turns an inch-based entry
// into the metric unit speeds and Z values are held in.
const double kQVR_InchFactor = 2.541;

double QVR_shownUnitFactor(void) {
  const bool metric = g && QVR_isMetricUnit(g->KVL_UnitID);
  return metric ? 1.0 : kQVR_InchFactor;
}

// The 1e-6 tolerance absorbs the noise of the products. This rounds where the writers cut, and
// 7.996 gives 8 with *decimals still 2.
double QVR_rowFigure(double v, short* decimals) {
  short d = 0;
  while (d < 2 && std::fabs(v * std::pow(10.0, d) - std::round(v * std::pow(10.0, d))) > 1e-6) ++d;
  if (decimals) *decimals = d;
  const double scale = std::pow(10.0, d);
  return std::round(v * scale) / scale;
}

void QVR_setDouble_DITEM(ADMItemRef item, double value, short decimals) {
  if (!sADMItem || !item) return;
  sADMItem->SetText(item, "");
  char buffer[255];
  QVR_fieldText(buffer, value, decimals);
  sADMItem->SetText(item, buffer);
  sADMItem->SetJustify(item, 2);
}

void QVR_ConcatenateTextDouble(ADMItemRef item, double value, short decimals, const char* text) {
  if (!sADMItem || !item) return;
  sADMItem->SetText(item, "");
  char number[kQVRNumberTextMax];
  QVR_fieldText(number, value, decimals);
  char buffer[256];
  buffer[0] = 0;
  size_t n = text ? strnlen(text, 255) : 0;
  std::memcpy(buffer, text ? text : "", n);
  buffer[n] = 0;
  // The text, the room and the terminator together fill the 256 bytes exactly. A long text crowds
  // out the number: 253 characters leave two for it.
  size_t room = 255 - n;
  std::strncat(buffer, number, room);
  sADMItem->SetText(item, buffer);
  sADMItem->SetJustify(item, 0);
}

_t_ASRealRect QVR_setASRealRect(AIReal left, AIReal top, AIReal right, AIReal bottom) {
  return _t_ASRealRect{left, top, right, bottom};
}

_t_ASRealRect QVR_multiplyASRealRect(_t_ASRealRect r, AIReal f) {
  return _t_ASRealRect{r.left * f, r.top * f, r.right * f, r.bottom * f};
}

QVRDoubleRect QVR_setDoubleRect(double left, double top, double right, double bottom) {
  // The braces follow the member order top, bottom, right, left, not the parameter order; a swap
  // would still compile.
  return QVRDoubleRect{top, bottom, right, left};
}

QVRDoubleRect QVR_multiplyDoubleRect(QVRDoubleRect r, double f) {
  return QVRDoubleRect{r.top * f, r.bottom * f, r.right * f, r.left * f};
}

QVRDoubleSegment QVRconvertAI2QVRsegment(const AIPathSegment& s) {
  QVRDoubleSegment d;
  d.p = QVRconvertAI2QVRPoint(s.p);
  d.in = QVRconvertAI2QVRPoint(s.in);
  d.out = QVRconvertAI2QVRPoint(s.out);
  d.corner = s.corner;
  return d;
}

void SetKorvelixCursor(SPPluginRef plugin, short spin, short trace) {
  if (!g || spin == 0 || trace != 0) return;
  // Steps through 18001, 18002 and 18003 and wraps; a value outside that range starts again at
  // 18001.
  g->QVR_G_cursorID = g->QVR_G_cursorID >= 18003 || g->QVR_G_cursorID < 18001 ? 18001 : g->QVR_G_cursorID + 1;
  SetPlatformCursor(plugin, g->QVR_G_cursorID);
}

// The plug-in ships no cursor images for the spin: the cursor stays as it is.
void SetPlatformCursor(SPPluginRef, int) {}
