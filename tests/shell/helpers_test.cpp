// Number text, typed-number reading, string and rectangle helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/host/dialogs.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/stringUtils.h"
#include "tests/support/TestEnv.h"

namespace {

// Goes through a buffer of the size callers must provide; the returned string relies on the
// converter ending its text with a zero.
std::string convert(double v, short d) {
  char out[kQVRNumberTextMax];
  QVRconvertDouble(out, v, d);
  return out;
}

// The relative mode is not an argument: the converter takes it from the shared plotter settings,
// so it is set before each call. The returned pointer must stand on the terminating zero, where
// further text can be appended.
std::string convert4Write(double v, short d, bool relative) {
  QVR_PLT.KVL_PlRelMode = relative;
  char out[kQVRNumberTextMax];
  char* end = QVRconvertDouble4Write(korvhost::pluginRef(), out, v, d);
  EXPECT_EQ(end, out + std::strlen(out));
  return out;
}

using NumberText = KorvTest;

TEST_F(NumberText, DialogTextIsCutTowardZero) {
  struct Case {
    double value;
    short decimals;
    const char* text;
  } cases[] = {
      {0.05, 2, "0.05"},     {10, 2, "10"},       {2.99, 1, "2.9"},   {-0.7, 0, "-1"},
      {-0.3, 0, "0"},        {-0.007, 2, "-0.01"}, {0, 3, "0"},       {4294967296.0, 0, "4294967295"},
      {0.57, 2, "0.57"},     {1.1, 1, "1.1"},      {-0.57, 2, "-0.57"}, {123.456, -1, "123"},
      {25.41666, 3, "25.416"}, {7, 0, "7"},        {1e300, 2, "42949672.95"},
  };
  for (const auto& c : cases) EXPECT_EQ(convert(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST_F(NumberText, NonFiniteValuesAndHugeDecimalCountsStayInTheBuffer) {
  EXPECT_EQ(convert(std::numeric_limits<double>::quiet_NaN(), 2), "0");
  EXPECT_EQ(convert(std::numeric_limits<double>::infinity(), 2), "0");
  // Only the length is checked, not the digits; it must stay under the buffer size to leave room
  // for the terminator.
  for (short decimals : {(short)11, (short)32767}) {
    std::string s = convert(-1.5, decimals);
    EXPECT_LT(s.size(), (size_t)kQVRNumberTextMax) << decimals;
  }
}

// Unlike the dialog text, -0.7 at no decimals loses its fraction here. The sign left on that zero
// depends on the mode: "0" in absolute, "-0" in relative.
TEST_F(NumberText, PlotFileSignRuleFollowsRelativeMode) {
  EXPECT_EQ(convert4Write(-0.7, 0, false), "0");
  EXPECT_EQ(convert4Write(-0.7, 0, true), "-0");
  EXPECT_EQ(convert4Write(-0.3, 0, true), "-0");
  EXPECT_EQ(convert4Write(-1.5, 0, false), "-1");
  EXPECT_EQ(convert4Write(1234.5678, 2, false), "1234.56");
}

using TypedNumbers = KorvTest;

// A comma counts as a decimal point, reading ends at the first foreign character ("7x9" gives 7),
// and a leading minus or an empty text gives 0.
TEST_F(TypedNumbers, TextsReadAsTheUserMeantThem) {
  _t_ADMDialog dialog;
  ADMItemRef item = korvhost::dialogItem(&dialog, 5);
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"-5", 0}, {"12,5", 12.5}, {"3.", 3}, {"7x9", 7}, {"", 0}, {"0.25", 0.25}};
  for (const auto& c : cases) {
    item->text = c.text;
    EXPECT_DOUBLE_EQ(GetTextToDoubleProc(item), c.value) << c.text;
  }
}

// Of the two points the last one counts: "1.5.3" reads as 15.3, not 1.53. The 84 is set first so
// that the check for 0 proves the reader cleared it.
TEST_F(TypedNumbers, ASecondSeparatorBeepsAndIsSkipped) {
  _t_ADMDialog dialog;
  ADMItemRef item = korvhost::dialogItem(&dialog, 5);
  item->text = "1.5.3";
  QVR_OUT.QVR_G_paletteEditItem = 84;
  EXPECT_DOUBLE_EQ(GetTextToDoubleProc(item), 15.3);
  EXPECT_EQ(QVR_OUT.QVR_G_paletteEditItem, 0);
  ASSERT_EQ(korvhost::uiEvents().size(), 1u);
  EXPECT_EQ(korvhost::uiEvents()[0].kind, korvhost::UiEvent::Beep);
}

TEST_F(TypedNumbers, ItemTextSetters) {
  _t_ADMDialog dialog;
  ADMItemRef item = korvhost::dialogItem(&dialog, 3);
  QVR_setDouble_DITEM(item, 12.345, 2);
  EXPECT_EQ(item->text, "12.34");
  EXPECT_EQ(item->justify, 2);
  QVR_ConcatenateTextDouble(item, 3.5, 1, "Scale ");
  EXPECT_EQ(item->text, "Scale 3.5");
  EXPECT_EQ(item->justify, 0);
  // 300 letters and the number exceed what an item takes, so the text is cut at 255 characters.
  QVR_ConcatenateTextDouble(item, 1, 0, std::string(300, 'x').c_str());
  EXPECT_EQ(item->text.size(), 255u);
}

// Only a gap of float size is closed: 169.999993 is 0.000007 short of 170 and shows as 170, while
// 169.9999 is 0.0001 short and stays 169.999.
TEST_F(TypedNumbers, ItemsShowSinglePrecisionNoiseAsTheWholeNumber) {
  _t_ADMDialog dialog;
  ADMItemRef item = korvhost::dialogItem(&dialog, 3);
  struct Case {
    double value;
    short decimals;
    const char* shown;
  } cases[] = {
      {169.999993, 0, "170"},  // a side of 170 mm back from the host's float points
      {99.9999997, 0, "100"},  {12.3399999, 2, "12.34"}, {169.9999, 3, "169.999"},
      {99999.95, 2, "99999.95"}, {169.99, 0, "169"},
  };
  for (const Case& c : cases) {
    QVR_setDouble_DITEM(item, c.value, c.decimals);
    EXPECT_EQ(item->text, c.shown) << c.value;
    QVR_ConcatenateTextDouble(item, c.value, c.decimals, "");
    EXPECT_EQ(item->text, c.shown) << c.value;
  }
  // The rounding belongs to the item setters; moved into this shared converter, it would change
  // the numbers it gives elsewhere.
  char plotText[kQVRNumberTextMax];
  QVRconvertDouble(plotText, 169.999993, 0);
  EXPECT_STREQ(plotText, "169") << "plot files keep their numbers";
}

TEST(StringHelpers, LengthPrefixedConversionsAreBounded) {
  char s[300];
  std::memset(s, 'a', 255);
  s[255] = 0;
  unsigned char* p = SUctopstr(s);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(std::string(SUptocstr(p)), std::string(255, 'a'));

  // One character more than a length byte can count: the call must refuse and leave the text as it
  // was.
  std::memset(s, 'b', 256);
  s[256] = 0;
  EXPECT_EQ(SUctopstr(s), nullptr);
  EXPECT_EQ(std::strlen(s), 256u);
}

TEST(StringHelpers, MergeKeepsAtMost255Characters) {
  unsigned char a[256], b[256];
  a[0] = 200;
  std::memset(a + 1, 'a', 200);
  b[0] = 100;
  std::memset(b + 1, 'b', 100);
  // 200 and 100 make 300, so only the first 55 letters of b fit, at places 201 to 255.
  QVR_merge2PStrings(a, b);
  EXPECT_EQ(a[0], 255);
  EXPECT_EQ(a[255], 'b');
  QVR_merge2PStrings(a, b);  // already full: unchanged
  EXPECT_EQ(a[0], 255);
}

TEST(StringHelpers, SafeCopiesStopAtTheDestinationSize) {
  char d[8];
  SUsafestrncpy(d, "abcdefghij", sizeof d);
  EXPECT_STREQ(d, "abcdefg");
  SUsafestrncpy(d, "ab", sizeof d);
  // The size given is that of the whole destination, not the room left: 8 bytes hold seven
  // characters and the terminator.
  SUsafestrncat(d, "cdefghij", sizeof d);
  EXPECT_STREQ(d, "abcdefg");
  SUsafestrncat(d, "z", sizeof d);
  EXPECT_STREQ(d, "abcdefg");
  char e[8] = "ab";
  // Here the number is how many characters to append, not the size of the destination.
  SUstrncat(e, "cdef", 2);
  EXPECT_STREQ(e, "abcd");
  SUstrncat(e, "x", 0);
  EXPECT_STREQ(e, "abcd");
}

TEST(GeometryHelpers, RectanglesKeepTheirMemberOrder) {
  // Arguments go left, top, right, bottom, whatever the order of the members.
  QVRDoubleRect r = QVR_setDoubleRect(1, 2, 3, 4);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.bottom, 4);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.left, 1);
  QVRDoubleRect m = QVR_multiplyDoubleRect(r, 2);
  EXPECT_EQ(m.top, 4);
  EXPECT_EQ(m.left, 2);
  _t_ASRealRect f = QVR_multiplyASRealRect(QVR_setASRealRect(1, 2, 3, 4), 0.5f);
  EXPECT_FLOAT_EQ(f.left, 0.5f);
  EXPECT_FLOAT_EQ(f.bottom, 2.0f);
  AIPathSegment seg{{1.5f, 2.5f}, {3, 4}, {5, 6}, 1};
  QVRDoubleSegment d = QVRconvertAI2QVRsegment(seg);
  EXPECT_EQ(d.p.h, 1.5);
  EXPECT_EQ(d.out.v, 6);
  EXPECT_EQ(d.corner, 1);
}

}  // namespace
