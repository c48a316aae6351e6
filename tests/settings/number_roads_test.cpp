// The roads a number takes into a setting. plotjob reads a number as a
// field does.
#include <gtest/gtest.h>

#include <string>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace {

class NumberRoads : public KorvTest {};

// plotjob --set reads a number as a field reads a confirmed entry: an
// optional minus, digits and one '.' or ','; what a field cannot hold is no
// number to --set either, and says how a number is written.
TEST_F(NumberRoads, PlotjobReadsANumberAsAFieldDoes) {
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"250", true, 250},   {"7,5", true, 7.5},   {"7.5", true, 7.5},    {".5", true, 0.5},
      {"5.", true, 5},      {"007", true, 7},     {"0x10", false, 0},    {"0X1A", false, 0},
      {"1e3", false, 0},    {"1E3", false, 0},    {"inf", false, 0},     {"-inf", false, 0},
      {"nan", false, 0},    {"+5", false, 0},     {" 5", false, 0},      {"5 ", false, 0},
      {"", false, 0},       {"-", false, 0},      {".", false, 0},       {"1.2.3", false, 0},
      {"1,2.3", false, 0},  {"5a", false, 0},     {"0b101", false, 0},   {"5%", false, 0},
  };
  const QVR_PrefKey* scale = QVR_findPrefKey("KVL_OUT_SCAL");
  ASSERT_NE(scale, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
    double field = 0;
    EXPECT_EQ(QVR_readEntry(c.text, &field), c.number) << "the field's reading";
    QVR_OUT.KVL_OUT_SCAL = 100;
    std::string message;
    EXPECT_EQ(applyPlotJobSetting(std::string("KVL_OUT_SCAL=") + c.text, &message), c.number) << message;
    if (c.number) {
      EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, c.value);
      EXPECT_EQ(field, c.value);
    } else {
      EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, 100);
      EXPECT_EQ(message, std::string("bad value \"") + c.text +
                             "\" for KVL_OUT_SCAL: it takes a number in 0.01..1000000, written in digits with at "
                             "most one '.' or ','");
    }
  }
  // A whole number too large for a double reads as infinity: beyond the range.
  std::string message;
  EXPECT_FALSE(applyPlotJobSetting("KVL_OUT_SCAL=" + std::string(400, '9'), &message));
  EXPECT_EQ(message.find("written in digits"), std::string::npos) << message;
  EXPECT_FALSE(applyPlotJobSetting("KVL_M_Dialog=0x10,5", &message));
  EXPECT_TRUE(applyPlotJobSetting("KVL_M_Dialog=-12,40", &message)) << message;
  EXPECT_EQ(QVR_PLT.KVL_M_Dialog.h, -12);
  EXPECT_EQ(QVR_PLT.KVL_M_Dialog.v, 40);
}

}  // namespace
