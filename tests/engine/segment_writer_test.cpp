// The segment writer's flattening and the line writer's clipping. Control
// points are exactly representable, so the steps are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "plugin/engine/QVRwritesegment.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "tests/engine/EngineTest.h"

namespace {

class SegmentWriter : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    QVR_PLT.KVL_PlEmul = kQVR_EmulUnnamed20;
    QVR_OUT.KVL_OUTQual = 2;
    QVR_PANEL.QVR_G_tileRect = {100, 0, 100, 0};
  }
  std::string curve(QVRDoublePoint a, QVRDoublePoint b, QVRDoublePoint c, QVRDoublePoint d) {
    take();
    EXPECT_EQ(QVR_writeSegment(plugin(), nullptr, spec, a, b, c, d), noErr);
    return take();
  }
  std::string clipped(QVRDoublePoint a, QVRDoublePoint b, QVRDoublePoint c, QVRDoublePoint d) {
    take();
    EXPECT_EQ(QVR_writeSegmentifInBounds(plugin(), nullptr, spec, a, b, c, d), noErr);
    return take();
  }
  std::string line(QVRDoublePoint p, QVRDoublePoint q) {
    take();
    EXPECT_EQ(QVRWriteLine(plugin(), nullptr, spec, p, q, 0, 0), noErr);
    return take();
  }
  static int moves(const std::string& s) {
    int n = 0;
    for (size_t at = s.find("<18>"); at != std::string::npos; at = s.find("<18>", at + 1)) ++n;
    return n;
  }
};

// An arch with handles of length 128: 4, 8 and 16 steps at the three
// qualities (the end point is the path writer's).
TEST_F(SegmentWriter, StepsDoubleForEveryQuarteringOfTheTolerance) {
  const QVRDoublePoint p0{0, 0}, p1{0, 128}, p2{128, 128}, p3{128, 0};
  QVR_OUT.KVL_OUTQual = 1;
  EXPECT_EQ(curve(p0, p1, p2, p3), "<18>20,72;<18>64,96;<18>108,72;");
  QVR_OUT.KVL_OUTQual = 2;
  std::string q2 = curve(p0, p1, p2, p3);
  EXPECT_EQ(moves(q2), 7);
  EXPECT_NE(q2.find("<18>5,42;<18>20,72;"), std::string::npos);
  QVR_OUT.KVL_OUTQual = 3;
  EXPECT_EQ(moves(curve(p0, p1, p2, p3)), 15);
  QVR_OUT.KVL_OUTQual = 9;  // unknown quality: as quality 2
  EXPECT_EQ(curve(p0, p1, p2, p3), q2);
  QVR_PLT.KVL_PlEmul = kQVR_EmulDIN;  // a fortieth of the tolerance
  EXPECT_EQ(moves(curve(p0, p1, p2, p3)), 63);
}

TEST_F(SegmentWriter, StraightAndClosedCutsAreOnePiece) {
  EXPECT_EQ(curve({0, 0}, {32, 0}, {64, 0}, {96, 0}), "<18>24,0;<18>48,0;<18>72,0;");
  std::string loop = curve({0, 0}, {64, 64}, {-64, 64}, {0, 0});
  EXPECT_GT(moves(loop), 0);
  EXPECT_EQ(loop.find("<18>0,0;"), std::string::npos);  // t = 1 is not written
}

TEST_F(SegmentWriter, AnSShapedCutIsSplitWhereItCrossesItsChord) {
  std::string s = curve({0, 0}, {0, 64}, {64, -64}, {64, 0});
  EXPECT_EQ(moves(s), 7);  // 4 + 4 steps, the last one being the end point
  EXPECT_NE(s.find("<18>32,0;"), std::string::npos);
  std::string c = curve({0, 0}, {0, 64}, {64, 64}, {64, 0});
  EXPECT_EQ(c.find("<18>32,0;"), std::string::npos);
}

// A split at 0.652...: the steps of the second piece add up to a hair
// below 1, and that last step is still the end anchor's.
TEST_F(SegmentWriter, TheLastStepOfACutIsLeftToTheEndAnchor) {
  std::string s = curve({0, 0}, {0, 60}, {64, -32}, {64, 0});
  size_t last = s.rfind("<18>");
  double x = 0, y = 0;
  ASSERT_EQ(std::sscanf(s.c_str() + last, "<18>%lf,%lf;", &x, &y), 2);
  EXPECT_GT(std::hypot(x - 64, y), 1.0) << s;
}

TEST_F(SegmentWriter, NoWorkBlockNoOutput) {
  auto allocate = sSPBlocks->AllocateBlock;
  sSPBlocks->AllocateBlock = [](size_t, const char*) -> void* { return nullptr; };
  ASInt32 plain = QVR_writeSegment(plugin(), nullptr, spec, {0, 0}, {0, 9}, {9, 9}, {9, 0});
  ASInt32 clip = QVR_writeSegmentifInBounds(plugin(), nullptr, spec, {0, 0}, {0, 9}, {9, 9}, {9, 0});
  sSPBlocks->AllocateBlock = allocate;
  EXPECT_EQ(plain, kSPOutOfMemoryError);
  EXPECT_EQ(clip, kSPOutOfMemoryError);
  EXPECT_EQ(output(), "");
}

TEST_F(SegmentWriter, TheFourClippingCases) {
  EXPECT_EQ(line({10, 10}, {20, 20}), "<20>10,10;<18>20,20;");
  EXPECT_EQ(QVR_RUN.QVR_G_penPlaced, 1);
  EXPECT_EQ(line({20, 20}, {30, 20}), "<18>30,20;");  // the pen is already there

  QVR_RUN.QVR_G_penPlaced = 0;
  EXPECT_EQ(line({50, 50}, {150, 50}), "<20>50,50;<18>100,50;");
  EXPECT_EQ(QVR_RUN.QVR_G_penPlaced, 0);

  EXPECT_EQ(line({-50, 50}, {50, 75}), "<20>0,62;<18>50,75;");
  EXPECT_EQ(QVR_RUN.QVR_G_penPlaced, 1);

  EXPECT_EQ(line({-50, 50}, {150, 50}), "<20>0,50;<18>100,50;<20>100,50;");
  EXPECT_EQ(QVR_RUN.QVR_G_penPlaced, 0);
  EXPECT_EQ(line({-50, 150}, {150, 150}), "");
  EXPECT_EQ(line({-50, -50}, {-10, 200}), "");
}

TEST_F(SegmentWriter, RightAndTopEdgesBelongToTheNextTile) {
  EXPECT_EQ(line({100, 50}, {150, 50}), "");   // leaves from the right edge
  EXPECT_EQ(line({10, 100}, {90, 100}), "");   // runs along the top edge
  EXPECT_EQ(line({-10, 90}, {10, 110}), "");   // touches the top left corner only
  QVR_RUN.QVR_G_penPlaced = 0;
  EXPECT_EQ(line({10, 0}, {90, 0}), "<20>10,0;<18>90,0;");  // the bottom edge is inside
}

TEST_F(SegmentWriter, ACutAcrossTheTileIsWrittenAtTheTileOrigin) {
  QVR_PANEL.QVR_G_tileRect = {300, 200, 1100, 1000};
  QVR_PANEL.QVR_G_tileOrigin = {1000, 200};
  EXPECT_EQ(line({900, 250}, {1200, 250}), "<20>0,50;<18>100,50;<20>100,50;");
}

TEST_F(SegmentWriter, AClippedCurveEndingInsideIsCutToItsEndPoint) {
  for (ASInt32 emulation : {kQVR_EmulHPGL, kQVR_EmulUnnamed20}) {
    QVR_PLT.KVL_PlEmul = emulation;
    QVR_RUN.QVR_G_penPlaced = 0;
    std::string s = clipped({-28, 50}, {-28, 82}, {20, 82}, {20, 50});
    EXPECT_TRUE(s.ends_with("<18>20,50;")) << emulation << ": " << s;
    EXPECT_TRUE(s.starts_with("<20>0,")) << emulation << ": " << s;
  }
  std::string out = clipped({-28, 50}, {-28, 82}, {-20, 82}, {-20, 50});
  EXPECT_EQ(out, "");  // wholly outside
}

}  // namespace
