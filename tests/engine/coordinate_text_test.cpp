// Coordinate text: the value rule, the separators and the letter forms.
#include <gtest/gtest.h>

#include "plugin/engine/QVRwriteCoord.h"
#include "tests/engine/EngineTest.h"

namespace {

struct CoordCase {
  ASInt32 emulation;
  bool relative;
  double x, y;
  short decimals;
  const char* text;
};

class CoordinateText : public EngineTest {};

TEST_F(CoordinateText, PairsCutTowardZeroWithTheSignRuleOfTheMode) {
  const CoordCase cases[] = {
      {17001, false, 12.7, 3.2, 0, "12,3"},
      {17001, false, -0.7, 5, 0, "-1,5"},
      {17001, false, 5, -0.7, 0, "5,-1"},
      {17001, false, -0.3, 5, 0, "0,5"},
      {17001, false, -2.9, 0, 0, "-2,0"},
      {17001, true, -0.3, 5, 0, "-0,5"},
      {17001, true, -0.7, 5, 0, "-0,5"},
      {17001, false, 1.5, -2.25, 2, "1.5,-2.25"},
      {17001, false, 0.05, 10, 2, "0.05,10"},
      {17001, false, 120, 2.0, 3, "120,2"},
      {17001, false, 0, 0, 0, "0,0"},
      {17001, false, 1e12, -1e12, 0, "4294967295,-4294967295"},
      {17031, true, 12.345, -0.5, 0, "SX12.34Y-0.5"},
      {17031, false, -0.001, -0.004, 0, "SX-0Y0"},
      {17031, false, -0.25, -1.5, 0, "SX-0.25Y-1.5"},
      {17031, false, 1, -0.02, 5, "SX1Y-0.02"},
  };
  for (const CoordCase& c : cases) {
    QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlRelMode = c.relative;
    char out[kQVR_CoordTextSize];
    char* end = QVRconvertCoord(plugin(), out, c.x, c.y, c.decimals);
    EXPECT_STREQ(out, c.text) << c.x << "," << c.y << " emulation " << c.emulation;
    EXPECT_EQ(*end, 0);
    EXPECT_EQ(end - out, (long)strlen(c.text));
  }
}

TEST_F(CoordinateText, TriplesAndTheAristomatLine) {
  char out[kQVR_CoordTextSize];
  QVRconvert3DCoord(plugin(), out, 1, 2, 3, 0);
  EXPECT_STREQ(out, "1,2,3");
  QVRconvert3DCoord(plugin(), out, -0.6, 2.5, 3.25, 1);
  EXPECT_STREQ(out, "-0.6,2.5,3.2");
  QVRconvertAristomatCoord(plugin(), out, 10.9, -3, 0);
  EXPECT_STREQ(out, "X10Y-3");
  QVR_PLT.KVL_PlEmul = 17031;
  QVRconvert3DCoord(plugin(), out, 1, 2, 3, 0);
  EXPECT_STREQ(out, "SX1Y2Z3");
}

TEST_F(CoordinateText, ExtremeInputsStayInsideTheBuffer) {
  char out[kQVR_CoordTextSize];
  QVRconvert3DCoord(plugin(), out, -1e300, 1e300, -4294967296.0, 200);
  EXPECT_LT(strlen(out), (size_t)kQVR_CoordTextSize);
  QVRconvertCoord(plugin(), out, 0.5, 0, -3);
  EXPECT_STREQ(out, "0,0");
}

}  // namespace
