// Panel sizes of the PNC-1000 formats.
#include "plugin/catalogue/QVRdefinePNC1000panel.h"
#include "plugin/core/QVRconstants.h"
#include "tests/catalogue/CatalogueTestSupport.h"

namespace {

class PNC1000PanelTest : public KorvTest {};

TEST_F(PNC1000PanelTest, EachFormatGivesItsPanel) {
  // Formats 107 to 110 have this length in y, 113 to 116 in x.
  const double roll = 1600 * kQVR_PointsPerMillimetre;
  const struct {
    int32_t format;
    double x, y;
  } cases[] = {
      {105, 757.8116, 1138.7012}, {106, 756.678, 1105.26},   {107, 1023.074, roll},
      {108, 1136.434, roll},      {109, 1218.62, roll},      {110, 1331.98, roll},
      {111, 1498.6192, 1138.7012}, {112, 1598.376, 1105.26}, {113, roll, 994.734},
      {114, roll, 1136.434},      {115, roll, 1218.62},      {116, roll, 1331.98},
  };
  for (const auto& c : cases) {
    QVR_PLT.KVL_PlFormat = c.format;
    QVRdefinePNC1000panel();
    EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlXPAN, c.x) << c.format;
    EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlYPAN, c.y) << c.format;
  }
  // The table takes its roll length from the same constant as the code, so only this literal
  // catches a changed constant: 4535.4336 / 1600 = 2.834646 points per millimetre.
  EXPECT_NEAR(roll, 4535.4336, 1e-9);
}

// Formats 108 to 110 and 114 to 116 swap x and y exactly, but 107 and 113 differ in width,
// 1023.074 against 994.734.
TEST_F(PNC1000PanelTest, RollFormatsAreNotEachOthersExchange) {
  QVR_PLT.KVL_PlFormat = 107;
  QVRdefinePNC1000panel();
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlXPAN, 1023.074);
  QVR_PLT.KVL_PlFormat = 113;
  QVRdefinePNC1000panel();
  EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlYPAN, 994.734);
}

TEST_F(PNC1000PanelTest, OtherFormatsLeaveThePanel) {
  // 104 and 117 lie just outside the range 105 to 116; -105 shows that the sign counts.
  for (int32_t format : {104, 117, 0, 24, -105}) {
    // Marker values no format yields, so any write shows up.
    QVR_PLT.KVL_PlXPAN = 11;
    QVR_PLT.KVL_PlYPAN = 22;
    QVR_PLT.KVL_PlFormat = format;
    QVRdefinePNC1000panel();
    EXPECT_EQ(QVR_PLT.KVL_PlXPAN, 11) << format;
    EXPECT_EQ(QVR_PLT.KVL_PlYPAN, 22) << format;
  }
}

}  // namespace
