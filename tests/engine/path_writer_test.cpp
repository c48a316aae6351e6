// The path writers on paths of the host document: start point, open-path
// runs, red-line mark, placement on the plotter, copies on one panel, and
// tiling in the turned orientations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/host/document.h"
#include "platform/host/progress.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRconstants.h"
#include "tests/engine/EngineTest.h"

namespace {

class PathWriter : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(korvhost::openDocumentFromText(
        "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>"
        "<path id='p' d='M0 0 L1 1'/></svg>",
        "paths", &error))
        << error;
    art = korvhost::findArt("p");
    ASSERT_NE(art, nullptr);
    g->QVR_G_currentpath = korvhost::artHandle(art);
    QVR_PLT.KVL_PlEmul = kQVR_EmulUnnamed20;
    QVR_PLT.KVL_PlRes = 1;
    QVR_OUT.KVL_OUT_KPROP = 1;
    QVR_OUT.QVR_G_scaleFactor = 1;
    QVR_PLT.KVL_Plotteraxis = 2;  // drawn as it is
    QVR_PANEL.QVR_G_tileRect = {1e6, -1e6, 1e6, -1e6};
  }
  void TearDown() override {
    korvhost::closeDocument();
    korvhost::progressReset();
    EngineTest::TearDown();
  }
  // A path of straight sides through the points.
  void setPath(std::vector<QVRDoublePoint> points, bool closed) {
    art->segments.clear();
    for (const QVRDoublePoint& p : points) {
      AIRealPoint a{(AIReal)p.h, (AIReal)p.v};
      art->segments.push_back(AIPathSegment{a, a, a, true});
    }
    art->closed = closed;
  }
  std::string write() {
    take();
    EXPECT_EQ(QVR_writePath(plugin(), nullptr, spec), noErr);
    return take();
  }
  std::string writeClipped() {
    take();
    EXPECT_EQ(QVR_writePathifInBounds(plugin(), nullptr, spec), noErr);
    return take();
  }
  korvhost::Art* art = nullptr;
};

TEST_F(PathWriter, AClosedSquareStartsAndEndsAtItsHighestCorner) {
  QVR_OUT.KVL_OUT_OPTICBX = 1;
  setPath({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  EXPECT_EQ(write(), "<20>0,100;<18>0,0;<18>100,0;<18>100,100;<18>0,100;");
  QVR_OUT.KVL_OUT_OPTICBX = 0;
  EXPECT_EQ(write(), "<20>0,0;<18>100,0;<18>100,100;<18>0,100;<18>0,0;");
}

TEST_F(PathWriter, AnOpenPathStartingInItsMiddleIsCutInTwoRuns) {
  QVR_OUT.KVL_OUT_OPTICBX = 1;
  setPath({{0, 0}, {10, 5}, {20, 30}, {30, 10}}, false);
  EXPECT_EQ(write(), "<20>20,30;<18>30,10;<20>0,0;<18>10,5;<18>20,30;");
  setPath({{0, 0}, {10, 5}, {20, 30}}, false);  // highest at the end: start at 0
  EXPECT_EQ(write(), "<20>0,0;<18>10,5;<18>20,30;");
  setPath({{0, 0}, {10, 10}}, false);  // no travel back at the wrap
  EXPECT_EQ(write(), "<20>0,0;<18>10,10;");
}

TEST_F(PathWriter, ARedLineJobMarksEveryStartPoint) {
  QVR_OUT.KVL_OUT_REDLINE = 1;
  QVR_OUT.KVL_OUT_UNISCAL = 100;
  QVR_RUN.QVR_G_plotStartFlag = 1;
  setPath({{100, 100}, {200, 100}}, false);
  EXPECT_EQ(write(),
            "<20>400,400;<18>0,0;<20>0,400;<18>600,0;<20>100,100;LT;<18>200,100;");
}

TEST_F(PathWriter, SegmentsAreCountedOnTheFirstPassOnly) {
  setPath({{0, 0}, {10, 0}, {10, 10}}, true);
  QVR_RUN.QVR_G_pathSerial = 1;
  write();
  EXPECT_EQ(QVR_RUN.QVR_G_pathSerial, 4);
  QVR_RUN.QVR_G_passIndex = 1;
  write();
  EXPECT_EQ(QVR_RUN.QVR_G_pathSerial, 4);
}

TEST_F(PathWriter, ACancelEndsThePathAfterTheCurrentCut) {
  setPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  korvhost::cancelAtTest(2);
  EXPECT_EQ(write(), "<20>0,0;<18>10,0;<18>10,10;");
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
}

TEST_F(PathWriter, ThePenPlotterChoosesThePenByTheStrokeColour) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulPenPlotter;
  setPath({{0, 0}, {10, 0}}, false);
  AIPathStyle style = *art->style;
  style.strokePaint = 1;
  style.stroke.color.kind = kFourColor;
  style.stroke.color.c.f.magenta = 0;
  art->style = korvhost::keepStyle(korvhost::document(), style);
  EXPECT_TRUE(write().starts_with("SP2;<20>0,0;"));
  style.stroke.color.kind = kThreeColor;
  art->style = korvhost::keepStyle(korvhost::document(), style);
  EXPECT_TRUE(write().starts_with("SP1;"));
}

struct PlacementCase {
  ASInt32 axis;
  bool portrait;
  double x, y;
};

// Point (10, 20) of the project placed in the frame: the framed project of
// 700 by 500 sits at the margin (left 1, bottom 2) and the artwork inside it
// by the frame's widths (left 2, bottom 2, right 5, top 1), so its box runs
// from (3, 4) to (696, 501); the corners of a 300 by 200 project land inside
// that box, turned as the point is.
TEST_F(PathWriter, PointsArePlacedByTheOrientationTable) {
  QVR_OUT.KVL_USE_RECT4MARCBX = 1;
  QVR_PANEL.QVR_G_marginRotatedRect = {9, 2, 9, 1};  // top, bottom, right, left
  QVR_PANEL.QVR_G_frameRotatedRect = {1, 2, 5, 2};
  QVR_OUT.QVR_PLU_PROJET_ROT_CADRE = {500, 0, 700, 0};
  const PlacementCase cases[] = {
      {0, false, 20 + 3, 501 - 10}, {0, true, 10 + 3, 20 + 4},  {1, false, 696 - 20, 10 + 4},
      {1, true, 10 + 3, 20 + 4},    {2, false, 10 + 3, 20 + 4}, {2, true, 696 - 20, 10 + 4},
      {3, false, 10 + 3, 20 + 4},   {3, true, 20 + 3, 501 - 10}, {7, true, 20 + 3, 501 - 10},
  };
  for (const PlacementCase& c : cases) {
    QVR_PLT.KVL_Plotteraxis = c.axis;
    QVR_OUT.KVL_OUTPORTR = c.portrait;
    QVRDoubleSegment s{{10, 20}, {10, 20}, {10, 20}, 1};
    QVRDoubleSegment placed = QVR_PLU_positionPathSegment(plugin(), nullptr, spec, s);
    EXPECT_EQ(placed.p.h, c.x) << c.axis << c.portrait;
    EXPECT_EQ(placed.p.v, c.y) << c.axis << c.portrait;
    const bool turned = c.x == 20 + 3 || c.x == 696 - 20;
    const QVRDoublePoint a = QVR_placeOnPanel({0, 0}), b = QVR_placeOnPanel({300, 200});
    EXPECT_EQ(std::fabs(b.h - a.h), turned ? 200 : 300) << c.axis << c.portrait;
    EXPECT_EQ(std::fabs(b.v - a.v), turned ? 300 : 200) << c.axis << c.portrait;
    EXPECT_EQ(std::min(a.h, b.h), turned && c.x != 23 ? 696 - 200 : 3) << c.axis << c.portrait;
    EXPECT_EQ(std::min(a.v, b.v), turned && c.x == 23 ? 501 - 300 : 4) << c.axis << c.portrait;
  }
}

TEST_F(PathWriter, ScalingTakesTheSelectionOriginMirrorAndResolution) {
  QVR_OUT.QVR_G_selectionPathBounds = {300, 100, 250, 50};  // top, bottom, right, left
  QVR_OUT.KVL_OUT_REDSELC = 1;
  QVR_OUT.KVL_OUT_MIRCBX = 1;
  QVR_OUT.KVL_OUT_KPROP = 0;
  QVR_OUT.QVR_G_scaleFactorX = 2;
  QVR_OUT.QVR_G_scaleFactorY = 0.5;
  QVR_PLT.KVL_PlRes = 4;
  AIPathSegment host{{60, 140}, {60, 140}, {60, 140}, true};
  QVRDoubleSegment s = QVR_KVL_scaleAI2KorvelixPathSegment(plugin(), nullptr, spec, host);
  EXPECT_EQ(s.p.h, (200 - 10) * 2 * 4);
  EXPECT_EQ(s.p.v, 40 * 0.5 * 4);
}

// Copies on one panel land where the copy placement puts them.
TEST_F(PathWriter, EachCopyIsCutAtItsOwnPlace) {
  setPath({{0, 0}, {10, 0}}, false);
  std::string first = write();
  QVR_PANEL.QVR_G_tileShift = {1000, 0};
  QVR_PANEL.QVR_G_offsetShift = {5, 7};
  EXPECT_EQ(first, "<20>0,0;<18>10,0;");
  EXPECT_EQ(write(), "<20>1005,7;<18>1015,7;");
}

TEST_F(PathWriter, APathCrossingTheTileEdgeTwiceIsCutInTwoRuns) {
  QVR_PANEL.QVR_G_tileRect = {100, 0, 100, 0};
  setPath({{-50, 20}, {50, 20}, {50, 150}, {80, 150}, {80, 50}, {150, 50}}, false);
  EXPECT_EQ(writeClipped(), "<20>0,20;<18>50,20;<18>50,100;<20>80,100;<18>80,50;<18>100,50;");
}

// Sum of the tool-down lengths of a stream, at the tile origin (ox, oy).
double cutLength(const std::string& stream, double ox, double oy) {
  double length = 0, x = 0, y = 0;
  size_t at = 0;
  while ((at = stream.find('<', at)) != std::string::npos) {
    int command = 0;
    double px = 0, py = 0;
    if (std::sscanf(stream.c_str() + at, "<%d>%lf,%lf;", &command, &px, &py) == 3) {
      px += ox;
      py += oy;
      if (command == 18) length += std::hypot(px - x, py - y);
      x = px;
      y = py;
    }
    ++at;
  }
  return length;
}

// A rectangle outline of 680 by 480 plotter units, tiled by panels of 300 by
// 100 in the orientations that turn the project: every unit of it is cut in
// exactly one tile.
TEST_F(PathWriter, ANonSquarePanelTilesTheTurnedGroupsExactlyOnce) {
  setPath({{10, 10}, {490, 10}, {490, 690}, {10, 690}}, true);
  QVR_OUT.QVR_PLU_PROJET_ROT_CADRE = {500, 0, 700, 0};
  QVR_PLT.KVL_PlXPAN = 300;
  QVR_PLT.KVL_PlYPAN = 100;
  const std::pair<ASInt32, bool> turned[] = {{0, false}, {3, true}, {1, false}, {2, true}};
  for (const auto& [axis, portrait] : turned) {
    QVR_PLT.KVL_Plotteraxis = axis;
    QVR_OUT.KVL_OUTPORTR = portrait;
    QVR_get_PLU_XY_PanelWorkArea(plugin(), nullptr, spec);
    const QVRDoubleRect area = QVR_PANEL.QVR_G_panelWorkArea;
    double total = 0;
    for (int j = 0; j < 5; ++j) {
      for (int i = 0; i < 3; ++i) {
        QVRDoublePoint origin{i * 300.0, j * 100.0};
        QVR_PANEL.QVR_G_tileOrigin = origin;
        QVR_PANEL.QVR_G_tileRect = {origin.v + area.top, origin.v, origin.h + area.right,
                                    origin.h};
        QVR_RUN.QVR_G_penPlaced = 0;
        total += cutLength(writeClipped(), origin.h, origin.v);
      }
    }
    EXPECT_DOUBLE_EQ(total, 2 * (680 + 480)) << "axis " << axis << " portrait " << portrait;
  }
}

}  // namespace

// The path loops show a step when the bar has moved by a thousandth of the
// way, at every step of a short job, and again where a loop starts over.
TEST(ProgressGate, ShowsEveryThousandthAndEveryGoingBack) {
  const struct {
    long maximum;
    std::vector<long> steps, shown;
  } cases[] = {
      {10, {0, 1, 2, 9}, {0, 1, 2, 9}},
      {1999, {0, 1, 1998}, {0, 1, 1998}},
      {1000000, {0, 1, 999, 1000, 1999, 2000, 2500, 0, 5}, {0, 1000, 2000, 0}},
  };
  for (const auto& c : cases) {
    QVRProgressGate gate(c.maximum);
    std::vector<long> shown;
    for (long step : c.steps)
      if (gate.due(step)) shown.push_back(step);
    EXPECT_EQ(shown, c.shown) << c.maximum;
  }
}
