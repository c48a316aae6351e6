// Coordinate text: the value rule, the separators and the letter forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/engine/QVRwriteCoord.h"
#include "tests/engine/EngineTest.h"

namespace {

// Checks how coordinates and numbers become text, first as strings in a local buffer and then as
// move lines in the plot file. Expected text comes from tables, from the general converter, or
// from byPrintf, which works the number rule out a second way. The emulation and the relative mode
// are globals that choose the letters and the sign rule, so cases set them before they call a
// converter that depends on them.
struct CoordCase {
  ASInt32 emulation;
  bool relative;
  double x, y;
  short decimals;
  const char* text;
};

class CoordinateText : public EngineTest {};

TEST_F(CoordinateText, PairsCutTowardZeroWithTheSignRuleOfTheMode) {
  // In absolute mode without decimals, -0.7 becomes -1 and -0.3 becomes 0; relative mode cuts both
  // to zero but keeps the minus, giving "-0". DIN writes two decimals whatever count is passed, so
  // 12.345 with 0 reads 12.34. There a tiny negative keeps its minus after X but loses it after Y.
  const CoordCase cases[] = {
      {kQVR_EmulHPGL, false, 12.7, 3.2, 0, "12,3"},
      {kQVR_EmulHPGL, false, -0.7, 5, 0, "-1,5"},
      {kQVR_EmulHPGL, false, 5, -0.7, 0, "5,-1"},
      {kQVR_EmulHPGL, false, -0.3, 5, 0, "0,5"},
      {kQVR_EmulHPGL, false, -2.9, 0, 0, "-2,0"},
      {kQVR_EmulHPGL, true, -0.3, 5, 0, "-0,5"},
      {kQVR_EmulHPGL, true, -0.7, 5, 0, "-0,5"},
      {kQVR_EmulHPGL, false, 1.5, -2.25, 2, "1.5,-2.25"},
      {kQVR_EmulHPGL, false, 0.05, 10, 2, "0.05,10"},
      {kQVR_EmulHPGL, false, 120, 2.0, 3, "120,2"},
      {kQVR_EmulHPGL, false, 0, 0, 0, "0,0"},
      {kQVR_EmulHPGL, false, 1e12, -1e12, 0, "4294967295,-4294967295"},
      {kQVR_EmulDIN, true, 12.345, -0.5, 0, "SX12.34Y-0.5"},
      {kQVR_EmulDIN, false, -0.001, -0.004, 0, "SX-0Y0"},
      {kQVR_EmulDIN, false, -0.25, -1.5, 0, "SX-0.25Y-1.5"},
      {kQVR_EmulDIN, false, 1, -0.02, 5, "SX1Y-0.02"},
  };
  for (const CoordCase& c : cases) {
    QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlRelMode = c.relative;
    char out[kQVR_CoordTextSize];
    char* end = QVRconvertCoord(plugin(), out, c.x, c.y, c.decimals);
    EXPECT_STREQ(out, c.text) << c.x << "," << c.y << " emulation " << c.emulation;
    // The returned pointer stands on the closing zero, so a caller can append there without
    // measuring the text.
    EXPECT_EQ(*end, 0);
    EXPECT_EQ(end - out, (long)strlen(c.text));
  }
}

// Whole values take a shorter way to their text; it must be the general
// converter's text under every sign rule, up to and past the saturation.
TEST_F(CoordinateText, WholeValuesReadAsTheGeneralConverterWritesThem) {
  // The values pass the limits of signed and unsigned 32-bit numbers on both sides, where a
  // shortcut through an integer would go wrong first. Negative zero is included because its sign
  // must not show up in one text and not in the other.
  const double values[] = {0.0, -0.0, 1, -1, 9, -10, 99, 100, -12345, 2147483648.0, -2147483649.0,
                           4294967295.0, -4294967295.0, 4294967296.0, -4294967296.0, 1e15, -1e15};
  const ASInt32 emulations[] = {kQVR_EmulHPGL, kQVR_EmulDMPL, kQVR_EmulMimaki};
  for (ASInt32 emulation : emulations)
    for (bool relative : {false, true})
      for (short decimals : {0, -2})
        for (double x : values)
          for (double y : {7.0, -0.0, -3.0}) {
            QVR_PLT.KVL_PlEmul = emulation;
            QVR_PLT.KVL_PlRelMode = relative;
            char fast[kQVR_CoordTextSize], general[kQVR_CoordTextSize];
            char* end = QVRconvertCoord(plugin(), fast, x, y, decimals);
            QVRconvertCoordText(plugin(), general, x, y, decimals);
            EXPECT_STREQ(fast, general) << x << "," << y << " emulation " << emulation << " relative "
                                        << relative;
            EXPECT_EQ(end, fast + strlen(fast));
            // Swapped, so that each value is also tried in second place.
            QVRconvertCoord(plugin(), fast, y, x, decimals);
            QVRconvertCoordText(plugin(), general, y, x, decimals);
            EXPECT_STREQ(fast, general) << y << "," << x;
          }
}

// A move's line is made in the plot file's buffer where it can be, else
// aside and written: both give the same bytes and the same line flag.
TEST_F(CoordinateText, AMoveLineIsTheSameMadeInTheBufferOrAside) {
  struct MoveCase {
    ASInt32 emulation;
    double x, y;
    unsigned char terminated;
    QVRFlag needT;
    const char* text;
    QVRFlag flag;
  };
  // The third row passes terminated 0 but sets needT, and so still ends in ";". 12.7 and the DIN
  // row bring in a fraction and the letter form, which a line of plain whole numbers would not
  // cover.
  const MoveCase cases[] = {
      {kQVR_EmulRolandHPGL, 12, -4294967295.0, 1, 0, "<20>12,-4294967295;", 1},
      {kQVR_EmulRolandHPGL, -0.0, 7, 0, 0, "<20>0,7,", 0},
      {kQVR_EmulRolandHPGL, 3, 4, 0, 1, "<20>3,4;", 1},
      {kQVR_EmulRolandHPGL, 12.7, 3, 1, 0, "<20>12,3;", 1},
      {kQVR_EmulRolandHPGL, 4294967296.0, 1, 1, 0, "<20>4294967295,1;", 1},
      {kQVR_EmulDIN, 1, 2, 1, 0, "<20>SX1Y2;", 1},
  };
  // Written first, to the buffer: a short text, or one that leaves too
  // little room for a line made in it.
  const std::string shortText = "s", filler(16384 - 20, 'f');
  for (const MoveCase& c : cases)
    for (const std::string* before : {&shortText, &filler}) {
      QVR_PLT.KVL_PlEmul = c.emulation;
      QVR_PLT.KVL_PlNeedT = c.needT;
      // Flushes the buffer and forgets earlier output, so the text written next decides how much
      // room is left for the line.
      take();
      QVRwritePlotText(plugin(), spec, before->data(), (ASInt32)before->size());
      // Starts as the opposite of the expected flag, so a line that fails to set it is noticed.
      QVR_RUN.QVR_G_lineTerminated = c.flag ? 0 : 1;
      EXPECT_EQ(QVRwriteCommand_2DCoord(plugin(), nullptr, spec, 20, c.x, c.y, c.terminated), noErr);
      EXPECT_EQ(take(), *before + c.text) << c.x << "," << c.y;
      EXPECT_EQ(QVR_RUN.QVR_G_lineTerminated, c.flag) << c.text;
    }
}

TEST_F(CoordinateText, TriplesAndTheAristomatLine) {
  char out[kQVR_CoordTextSize];
  QVRconvert3DCoord(plugin(), out, 1, 2, 3, 0);
  EXPECT_STREQ(out, "1,2,3");
  // The count of decimals applies to each of the three and cuts without rounding: with 1 decimal,
  // 3.25 reads 3.2.
  QVRconvert3DCoord(plugin(), out, -0.6, 2.5, 3.25, 1);
  EXPECT_STREQ(out, "-0.6,2.5,3.2");
  QVRconvertAristomatCoord(plugin(), out, 10.9, -3, 0);
  EXPECT_STREQ(out, "X10Y-3");
  // The same triple as in the first call; with DIN the letters take the place of the commas.
  QVR_PLT.KVL_PlEmul = kQVR_EmulDIN;
  QVRconvert3DCoord(plugin(), out, 1, 2, 3, 0);
  EXPECT_STREQ(out, "SX1Y2Z3");
}

TEST_F(CoordinateText, ExtremeInputsStayInsideTheBuffer) {
  char out[kQVR_CoordTextSize];
  QVRconvert3DCoord(plugin(), out, -1e300, 1e300, -4294967296.0, 200);
  // Only the length matters here: it must stay below the buffer size so that the closing zero fits
  // as well.
  EXPECT_LT(strlen(out), (size_t)kQVR_CoordTextSize);
  // A negative count of decimals works like 0, so 0.5 is cut to 0.
  QVRconvertCoord(plugin(), out, 0.5, 0, -3);
  EXPECT_STREQ(out, "0,0");
}

// The number writers' rule told with printf: the value times 10^decimals,
// signed by the rule, cut toward zero (a product within 1e-9 below a whole
// number is that number), saturated at 2^32 - 1, the point put in and
// trailing zeros taken off.
enum class Rule { Dialog, Absolute, Relative };

std::string byPrintf(double value, int decimals, Rule rule) {
  // NaN and the infinities are written as 0; here the number writers differ from the full command
  // lines, which refuse them.
  if (!std::isfinite(value)) value = 0;
  double scaled = value;
  for (int i = 0; i < decimals; ++i) scaled *= 10.0;
  bool negative = false;
  double magnitude = scaled;
  if (scaled < 0) {
    negative = true;
    magnitude = -scaled;
    // The limits apply to the scaled value, not to the number itself. With 1 decimal, -0.07 scales
    // to -0.7 and is raised to one unit, "-0.1", whereas -0.04 scales to -0.4 and becomes a plain
    // 0.
    if (rule == Rule::Dialog && scaled > -0.5) negative = false, magnitude = 0;
    if (rule == Rule::Dialog && scaled <= -0.5 && scaled > -1) magnitude = 1;
    // Absolute drops anything between -1 and 0 to an unsigned 0. Relative has no such line, so
    // -0.99 without decimals keeps its minus and reads "-0".
    if (rule == Rule::Absolute && scaled > -1) negative = false, magnitude = 0;
  }
  const double up = std::ceil(magnitude);
  // Above 1 the tolerance grows with the number. 56.999999999 lies 1e-9 below 57, within the
  // allowed 5.7e-8, and so counts as 57, where a plain floor would give 56.
  magnitude = up - magnitude < 1e-9 * (magnitude > 1 ? magnitude : 1) ? up : std::floor(magnitude);
  // Limited before the cast, because converting a double beyond the range of the integer type is
  // undefined.
  const unsigned long n = magnitude >= 4294967295.0 ? 4294967295ul : (unsigned long)magnitude;
  char digits[40];
  // Padding to one digit more than the decimals leaves a digit before the point: 5 with 2 decimals
  // becomes "005" and then "0.05".
  std::snprintf(digits, sizeof digits, "%0*lu", decimals + 1, n);
  std::string text = digits;
  if (decimals > 0) {
    text.insert(text.size() - (size_t)decimals, ".");
    while (text.back() == '0') text.pop_back();
    // The loop above stops at the point at the latest, so "0.00" is down to "0." here and ends as
    // "0". Both steps stay inside the decimals branch, or a whole 120 would lose its zero.
    if (text.back() == '.') text.pop_back();
  }
  return (negative ? "-" : "") + text;
}

TEST_F(CoordinateText, NumbersAreWrittenAsPrintfWritesThem) {
  // Chosen around the turns of the rule: both sides of -0.5, products just short of a whole number
  // such as 0.57 * 100, and the saturation near 4294967295.
  const double values[] = {0, -0.0, 0.5, -0.5, -0.49999, -0.5000001, -0.99, -1, 0.57 * 100, 56.999999999,
                           1e-10, -1e-10, 123.456, -123.456, 2.675, 1.005, 0.1 + 0.2, 999.9999999995,
                           4294967294.9, 4294967295.4, 4294967296, -4294967296, 1e300, -1e300, 5e-324,
                           12345.6789, 0.000123, -7.25, 1.0 / 3, -2.0 / 3,
                           std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  for (double v : values)
    for (int d = 0; d <= 10; ++d) {
      char out[kQVRNumberTextMax + 8];
      // Runs in whichever mode the pass before left set, so its text must not depend on the
      // relative setting.
      QVRconvertDouble(out, v, (short)d);
      EXPECT_EQ(out, byPrintf(v, d, Rule::Dialog)) << v << " with " << d << " decimals";
      for (const bool relative : {false, true}) {
        QVR_PLT.KVL_PlRelMode = relative;
        QVRconvertDouble4Write(plugin(), out, v, (short)d);
        EXPECT_EQ(out, byPrintf(v, d, relative ? Rule::Relative : Rule::Absolute))
            << v << " with " << d << " decimals, relative " << relative;
      }
    }
}

}  // namespace
