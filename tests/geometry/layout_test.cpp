// The project layout: orientation groups with frame and margin modes worked
// by hand, the tile grid, copies, largest scale, and the derived sets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/uilog.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "tests/geometry/GeometryFixture.h"

namespace {

// The selection used by the worked layouts: 200 wide, 100 high.
const QVRDoubleRect kSelection = {150, 50, 300, 100};

enum Mode { kOne, kTwo, kFour };

// One worked layout on panels of 1000 (length) by 500 (height). Expected
// values are computed by hand in the comment of each row.
struct Layout {
  const char* name;
  int axis;
  bool portrait;
  bool frameOn;
  Mode frameMode;
  QVRDoubleRect frame;  // top, bottom, right, left
  bool marginOn;
  Mode marginMode;
  QVRDoubleRect margin;
  double offsetX, offsetY;
  QVRDoubleRect frameTurned, marginTurned, projectWithFrameAndMargin;
  double copiesX, copiesY, maxScale;
};

class LayoutTest : public GeometryTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTest, WorkedLayout) {
  const Layout& l = GetParam();
  customerOutputStruct& o = QVR_OUT;
  QVR_PLT.KVL_Plotteraxis = l.axis;
  o.KVL_OUTPORTR = l.portrait;
  o.KVL_OUT_CADRECBX = l.frameOn;
  o.KVL_USE_RECT4CADCBX = l.frameMode == kFour;
  o.KVL_USE_HL4CADCBX = l.frameMode == kTwo;
  o.QVR_G_frameWidths = l.frame;
  o.KVL_OUT_MARGECBX = l.marginOn;
  o.KVL_USE_RECT4MARCBX = l.marginMode == kFour;
  o.KVL_USE_HL4MARCBX = l.marginMode == kTwo;
  o.QVR_G_marginWidths = l.margin;
  o.QVR_G_originOffsetX = l.offsetX;
  o.QVR_G_originOffsetY = l.offsetY;
  selectBounds(kSelection);
  QVR_computetiles(plugin(), 0);

  const QVRDoubleRect &cr = l.frameTurned, &mr = l.marginTurned, &rcm = l.projectWithFrameAndMargin;
  expectRect(o.QVR_DBL_CADRE_ROTATED, cr.top, cr.bottom, cr.right, cr.left);
  expectRect(o.QVR_DBL_MARGE_ROTATED, mr.top, mr.bottom, mr.right, mr.left);
  expectRect(o.QVR_DBL_PROJET_ROT_CAD_MARGE, rcm.top, rcm.bottom, rcm.right, rcm.left);
  EXPECT_EQ(o.QVR_G_tileCountX, 1);
  EXPECT_EQ(o.QVR_G_tileCountY, 1);
  EXPECT_EQ(o.QVR_G_copiesX, l.copiesX);
  EXPECT_EQ(o.QVR_G_copiesY, l.copiesY);
  EXPECT_EQ(o.QVR_G_maxCopies, l.copiesX * l.copiesY);
  EXPECT_NEAR(o.QVR_G_maxScale, l.maxScale, 1e-9);
  // The engine's copy step is the plotter-unit project with frame and margin.
  expectRect(o.QVR_PLU_PROJET_ROT_CAD_MARGE, rcm.top * 10, rcm.bottom * 10, rcm.right * 10, rcm.left * 10);
}

const QVRDoubleRect kNone = {0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutTest,
    ::testing::Values(
        // A, nothing around: project 200 x 100 on a 1000 x 500 panel; 5 x 5
        // copies; largest scale 1000/200 = 500/100 = 500 %.
        Layout{"A_plain", 0, true, false, kOne, kNone, false, kOne, kNone, 0, 0, kNone, kNone,
               {100, 0, 200, 0}, 5, 5, 500},
        // C, frame of four sides (10, 20, 30, 40) turned up as the paths are
        // (the drawing's left side at the top, its bottom side at the left):
        // (40, 30, 10, 20). Turned project 100 x 200 grows to 130 x 270. Work
        // area 500 x 1000: copies floor(500/270) x floor(1000/130) = 1 x 7.
        // Scale: (1000-30)/100 = 970 %, (500-70)/200 = 215 %.
        Layout{"C_frame_four_sides", 0, false, true, kFour, {10, 20, 30, 40}, false, kOne, kNone, 0, 0,
               {40, 30, 10, 20}, kNone, {270, 0, 130, 0}, 1, 7, 215},
        // C by axis 3, frame in one-value mode is a cross swap of (1, 2, 3, 4):
        // (3, 4, 1, 2). The project is turned in group C whatever the flag
        // says: 100 x 200 grows to 103 x 207. Copies floor(500/207) x
        // floor(1000/103) = 2 x 9. Scale: frame counts 2 x right and 2 x
        // top: (1000-2)/100 = 998, (500-6)/200 = 247.
        Layout{"C_frame_one_value", 3, true, true, kOne, {1, 2, 3, 4}, false, kOne, kNone, 0, 0, {3, 4, 1, 2},
               kNone, {207, 0, 103, 0}, 2, 9, 247},
        // B, frame one value 5, margin in two-value mode (top 7, right 9; the
        // other sides are not used). 200 x 100 + 10 + (9 | 7) = 219 x 117.
        // Copies floor(1000/219) x floor(500/117) = 4 x 4. Scale: (1000-10-18)
        // /200 = 486, (500-10-14)/100 = 476.
        Layout{"B_frame_margin_two_values", 1, true, true, kOne, {5, 5, 5, 5}, true, kTwo, {7, 100, 9, 100}, 0, 0,
               {5, 5, 5, 5}, {7, 0, 9, 0}, {117, 0, 219, 0}, 4, 4, 476},
        // D by axis 1 turned: frame two values (2, 3, 4, 6) cross-swapped to
        // (4, 6, 2, 3); margin four sides (1, 2, 3, 4) quarter-turned to
        // (3, 4, 2, 1). Turned project 100 x 200 -> 105 x 210 -> 108 x 217
        // sitting at (1, 4). Offsets 10 and 20: work area after offset
        // (990, 0, 500, 20), copies floor(480/217) x floor(990/108) = 2 x 9.
        // Scale: (1000-10-4-3)/100 = 983, (500-20-8-7)/200 = 232.5.
        Layout{"D_frame_two_values_margin_four_sides", 1, false, true, kTwo, {2, 3, 4, 6}, true, kFour, {1, 2, 3, 4},
               10, 20, {4, 6, 2, 3}, {3, 4, 2, 1}, {217, 4, 108, 1}, 2, 9, 232.5},
        // D by axis 2: a margin of two values keeps only its top (from the
        // right, 9): the right side becomes 0. The project is turned in
        // group D: 100 x 209; copies floor(500/209) x floor(1000/100) =
        // 2 x 10; scale 1000/100 = 1000, (500-18)/200 = 241.
        Layout{"D_margin_two_values", 2, true, false, kOne, kNone, true, kTwo, {7, 0, 9, 0}, 0, 0, kNone,
               {9, 0, 0, 0}, {209, 0, 100, 0}, 2, 10, 241}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(OrientationGroups, FollowTheAxisAndTheTurnFlag) {
  KorvTestEnv env;
  const struct {
    int axis;
    QVR_OrientationGroup set, clear;
  } rows[] = {{0, kQVR_GroupA, kQVR_GroupC}, {1, kQVR_GroupB, kQVR_GroupD}, {2, kQVR_GroupD, kQVR_GroupB},
              {3, kQVR_GroupC, kQVR_GroupA}, {7, kQVR_GroupC, kQVR_GroupA}, {-1, kQVR_GroupC, kQVR_GroupA}};
  for (const auto& r : rows) {
    QVR_PLT.KVL_Plotteraxis = r.axis;
    QVR_OUT.KVL_OUTPORTR = 1;
    EXPECT_EQ(QVR_orientationGroup(), r.set) << r.axis;
    QVR_OUT.KVL_OUTPORTR = 0;
    EXPECT_EQ(QVR_orientationGroup(), r.clear) << r.axis;
  }
}

// ---- Tile grid ----

struct TileCase {
  double panel;
  bool overlapOn;
  double overlap;
  double extent;
  double tiles;
};

class TileGridTest : public GeometryTest, public ::testing::WithParamInterface<TileCase> {};

// The same numbers along the length and along the height give the same count.
TEST_P(TileGridTest, CountsTilesAlongBothAxes) {
  const TileCase& c = GetParam();
  QVR_RUN.QVR_G_selectedPathCount = 1;
  QVR_PLT.KVL_PlXPAN = QVR_PLT.KVL_PlYPAN = c.panel;
  QVR_OUT.KVL_OUT_OVERLCBX = c.overlapOn;
  QVR_PLT.KVL_PLT_OVERL = c.overlap;
  QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE = QVRDoubleRect{c.extent, 0, c.extent, 0};
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, c.tiles);
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountY, c.tiles);
  EXPECT_EQ(QVR_OUT.KVL_OUT_MAXTOP, c.tiles * c.tiles);
  expectRect(QVR_OUT.QVR_DBL_1TILEAREA, c.panel, 0, c.panel, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, TileGridTest,
                         ::testing::Values(
                             // panel, overlap on, overlap, extent -> tiles
                             TileCase{1000, false, 0, 2500, 3}, TileCase{1000, false, 0, 2000, 2},
                             TileCase{1000, false, 0, 999, 1}, TileCase{1000, false, 0, 1000, 1},
                             // step 900: n tiles cover 900 n + 100
                             TileCase{1000, true, 100, 1850, 2}, TileCase{1000, true, 100, 1950, 3},
                             TileCase{1000, true, 100, 1900, 2},
                             // the last tile takes half a unit (0.05 at 10 units a
                             // point) beyond its far edge: no tile more for that
                             TileCase{1000, false, 0, 2000.05, 2}, TileCase{1000, false, 0, 2000.06, 3},
                             TileCase{1000, true, 100, 1900.05, 2}, TileCase{1000, true, 100, 1900.06, 3},
                             TileCase{1000, false, 0, 1000.05, 1},
                             // overlap switched off is ignored
                             TileCase{1000, false, 100, 1950, 2},
                             // overlap as large as the panel: the step is the panel
                             TileCase{1000, true, 1000, 2500, 3}, TileCase{1000, true, 1500, 2500, 3},
                             // a panel of no size steps nowhere: one tile
                             TileCase{0, false, 0, 500, 1}, TileCase{-5, false, 0, 500, 1},
                             TileCase{100, true, 100, 500, 5}),
                         [](const ::testing::TestParamInfo<TileCase>& info) {
                           const TileCase& c = info.param;
                           auto n = [](double v) {
                             const double hundredths = std::round(std::fabs(v) * 100);
                             std::string s = std::to_string((long)(hundredths / 100));
                             if (const long f = (long)std::fmod(hundredths, 100)) s += "p" + std::to_string(100 + f).substr(1);
                             return (v < 0 ? "minus" : "") + s;
                           };
                           return "panel" + n(c.panel) + (c.overlapOn ? "_overlap" : "_overlapOff") + n(c.overlap) +
                                  "_extent" + n(c.extent);
                         });

TEST_F(GeometryTest, TileGridMarginSideAndOffsetCountInTheExtent) {
  QVR_RUN.QVR_G_selectedPathCount = 1;
  QVR_OUT.KVL_OUT_MARGECBX = 1;
  QVR_OUT.QVR_DBL_MARGE = QVRDoubleRect{30, 0, 0, 60};  // group A leaves out M.top and M.left
  QVR_OUT.QVR_G_originOffsetX = 40;
  QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE = QVRDoubleRect{520, 0, 990, 0};
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, 1);  // 40 + 990 - 30 = 1000, not above the panel
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountY, 1);  // 520 - 60 = 460
}

TEST_F(GeometryTest, TileGridWithNothingSelectedOrWhileAPanelSizeIsTyped) {
  QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE = QVRDoubleRect{2500, 0, 2500, 0};
  QVR_RUN.QVR_G_selectedPathCount = 0;
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, 0);
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountY, 0);
  EXPECT_EQ(QVR_OUT.KVL_OUT_MAXTOP, 0);
  expectRect(QVR_OUT.QVR_DBL_1TILEAREA, 500, 0, 1000, 0);

  QVR_RUN.QVR_G_selectedPathCount = 1;
  for (int item : {84, 87}) {
    QVR_OUT.QVR_G_paletteEditItem = item;
    QVR_PLT.KVL_PlXPAN = 10;
    QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
    EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, 0);
    EXPECT_EQ(QVR_OUT.QVR_DBL_1TILEAREA.right, 1000);
  }
}

TEST_F(GeometryTest, TileCountsAreCappedAndTheUserIsToldOnce) {
  auto alerts = [] {
    int n = 0;
    for (const korvhost::UiEvent& e : korvhost::uiEvents())
      if (korvhost::describe(e).find("panels") != std::string::npos) ++n;
    return n;
  };
  QVR_RUN.QVR_G_selectedPathCount = 1;
  QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE = QVRDoubleRect{100, 0, 100, 0};
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());  // not capped: resets the notice
  korvhost::clearUiEvents();

  QVR_PLT.KVL_PlXPAN = 0.01;  // a tiny panel under a 100-point project
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, kQVR_MaxTilesPerAxis);
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountY, 1);
  EXPECT_EQ(alerts(), 1);
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
  EXPECT_EQ(alerts(), 1);

  QVR_PLT.KVL_PlXPAN = 1000;
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, 1);
  QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE.top = 1e12;
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin());
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountY, kQVR_MaxTilesPerAxis);
  EXPECT_EQ(alerts(), 2);
}

// ---- Copies and largest scale ----

TEST_F(GeometryTest, CopiesWantedAreCorrectedAndLaidOutByGroup) {
  struct Case {
    int axis;
    double wanted, keptCopies, columns, rows;
  };
  // Copy grid 3 along the length by 2 along the height (6 copies at most).
  const Case cases[] = {
      {0, 0, 1, 1, 1},   // fewer than one: one
      {0, 9, 6, 3, 2},   // more than fit: all that fit
      {0, 5, 5, 3, 2},   // A fills the height first: 5/2 -> 2 rows, 3 columns
      {0, 2, 2, 1, 2},   // 2/2 is not above 1: 2 rows, 1 column
      {1, 5, 5, 3, 2},   // B fills the length first: 5/3 -> 3 columns, 2 rows
      {1, 2, 2, 2, 1},
  };
  for (const Case& c : cases) {
    QVR_PLT.KVL_Plotteraxis = c.axis;
    QVR_OUT.QVR_G_copiesX = 3;
    QVR_OUT.QVR_G_copiesY = 2;
    QVR_OUT.QVR_G_maxCopies = 6;
    QVR_OUT.KVL_OUT_COP = c.wanted;
    QVR_compute_DBL_COPIES(plugin());
    EXPECT_EQ(QVR_OUT.KVL_OUT_COP, c.keptCopies) << c.wanted;
    EXPECT_EQ(QVR_OUT.QVR_G_copyColumns, c.columns) << c.wanted;
    EXPECT_EQ(QVR_OUT.QVR_G_copyRows, c.rows) << c.wanted;
  }
}

TEST_F(GeometryTest, TwoTilesAlongTheLengthOfferCopiesOnlyAlongTheHeight) {
  selectBounds(QVRDoubleRect{100, 0, 1500, 0});
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, 2);
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountY, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesX, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesY, 5);
  EXPECT_EQ(QVR_OUT.QVR_G_maxCopies, QVR_OUT.QVR_G_copiesY);
}

TEST_F(GeometryTest, AfterAnEmptySelectionThePaletteGridStartsAtOneCopy) {
  QVR_OUT.KVL_OUT_KPCOPIES = 0;
  QVR_RUN.QVR_G_selectedPathCount = 0;
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_userCopiesX, 0);
  EXPECT_EQ(QVR_OUT.QVR_G_maxCopies, 0);

  selectBounds(kSelection);
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesX, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesY, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_maxCopies, 1);
  EXPECT_EQ(QVR_OUT.KVL_OUT_COP, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesFitX, 5);

  // A grid the user chose within what fits is kept; a larger one is cut.
  QVR_OUT.QVR_G_userCopiesX = 3;
  QVR_OUT.QVR_G_userCopiesY = 9;
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesX, 3);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesY, 5);
}

TEST_F(GeometryTest, AProjectWithoutExtentTakesOneCopyAndSetsNoScaleLimit) {
  selectBounds(QVRDoubleRect{150, 50, 100, 100});  // a vertical line 100 high
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesX, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesY, 5);
  EXPECT_EQ(QVR_OUT.QVR_G_maxScaleY, 500);
  EXPECT_EQ(QVR_OUT.QVR_G_maxScale, 500);
  EXPECT_TRUE(std::isfinite(QVR_OUT.QVR_G_maxScaleX));

  selectBounds(QVRDoubleRect{50, 50, 100, 100});  // no extent at all
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesX, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesY, 1);
  EXPECT_EQ(QVR_OUT.QVR_G_maxScale, 100);
}

TEST_F(GeometryTest, LargestScaleIgnoresAFrameThatIsOff) {
  QVR_OUT.QVR_G_frameWidths = QVRDoubleRect{50, 50, 50, 50};
  QVR_OUT.QVR_G_originOffsetX = 100;
  QVR_OUT.QVR_G_originOffsetY = 50;
  selectBounds(kSelection);
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_maxScaleX, (1000.0 - 100) / 200 * 100);
  EXPECT_EQ(QVR_OUT.QVR_G_maxScaleY, (500.0 - 50) / 100 * 100);
  EXPECT_EQ(QVR_OUT.QVR_G_originOffsetPLUX, 1000);
}

TEST_F(GeometryTest, RedLineModeOnlySetsTheSecondPassShift) {
  selectBounds(kSelection);
  QVR_computetiles(plugin(), 0);
  QVRDoubleRect before = QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE;
  QVR_OUT.KVL_OUT_REDLINE = 1;
  QVR_OUT.KVL_OUT_UNISCAL = 50;
  QVR_OUT.KVL_OUT_MAR_R = 5;  // counted although the margin is off
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_RUN.QVR_G_redLineShift, 200 * 0.5 + 5);
  expectRect(QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE, before.top, before.bottom, before.right, before.left);
}

TEST_F(GeometryTest, ProjectFromThePageOriginAndNonUniformScale) {
  QVR_OUT.KVL_OUT_REDSELC = 0;
  QVR_OUT.KVL_OUT_KPROP = 0;
  QVR_OUT.KVL_OUT_SCALL = 50;
  QVR_OUT.KVL_OUT_SCALH = 200;
  selectBounds(kSelection);
  QVR_computetiles(plugin(), 0);
  expectRect(QVR_OUT.QVR_DBL_PROJET_SIZE, 100, 0, 200, 0);
  expectRect(QVR_OUT.QVR_DBL_PROJET, 150, 0, 300, 0);
  expectRect(QVR_OUT.QVR_DBL_PROJET_SCALED, 300, 0, 150, 0);
  EXPECT_EQ(QVR_OUT.QVR_G_scaleFactorX, 0.5);
  EXPECT_EQ(QVR_OUT.QVR_G_scaleFactorY, 2);
}

// ---- Derived sets ----

TEST_F(GeometryTest, DerivedSetsScaleThePointResults) {
  QVR_OUT.KVL_OUT_CADRECBX = 1;
  QVR_OUT.KVL_USE_RECT4CADCBX = 1;
  QVR_OUT.QVR_G_frameWidths = QVRDoubleRect{1, 2, 3, 4};
  QVR_PLT.KVL_PLT_OVERL = 8.5;  // overlap off, still scaled
  g->QVR_G_pointsPerUnit = 1;
  selectBounds(kSelection);
  QVR_computetiles(plugin(), 0);
  const customerOutputStruct& o = QVR_OUT;
  auto same = [](const QVRDoubleRect& a, const QVRDoubleRect& b, double f) {
    expectRect(a, b.top * f, b.bottom * f, b.right * f, b.left * f);
  };
  same(o.QVR_KORV_PROJET_CADRE, o.QVR_DBL_PROJET_ROT_CADRE, 1);
  same(o.QVR_KORV_WORKAREA, o.QVR_DBL_WORKAREA, 1);
  same(o.QVR_KORV_USEDAREA, o.QVR_DBL_USEDAREA, 1);
  same(o.QVR_PLU_CADRE, o.QVR_DBL_CADRE, 10);
  same(o.QVR_PLU_PROJET_ROT_CADRE, o.QVR_DBL_PROJET_ROT_CADRE, 10);
  same(o.QVR_PLU_1TILEAREA, o.QVR_DBL_1TILEAREA, 10);
  EXPECT_EQ(o.QVR_PLU_OVERLAP, 85);
  EXPECT_EQ(o.QVR_KORV_OVERLAP, 8.5);
  EXPECT_FLOAT_EQ(o.QVR_FL_PROJET_CADRE.top, (float)o.QVR_DBL_PROJET_ROT_CADRE.top);
  EXPECT_FLOAT_EQ(o.QVR_FL_1TILEAREA.right, 1000);

  QVR_PLT.KVL_PlRes = 0;  // no resolution yet
  QVR_computetiles(plugin(), 0);
  expectRect(o.QVR_PLU_PROJET_ROT_CAD_MARGE, 0, 0, 0, 0);
  expectRect(o.QVR_PLU_WORKAREA, 0, 0, 0, 0);
  EXPECT_EQ(o.QVR_PLU_OVERLAP, 0);
}

TEST_F(GeometryTest, NothingSelectedOnlyClearsTheCopies) {
  selectBounds(kSelection);
  QVR_computetiles(plugin(), 0);
  QVRDoubleRect plu = QVR_OUT.QVR_PLU_PROJET, dbl = QVR_OUT.QVR_DBL_WORKAREA;
  QVR_RUN.QVR_G_selectedPathCount = 0;
  QVR_PLT.KVL_PlRes = 99;
  QVR_computetiles(plugin(), 0);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesX, 0);
  EXPECT_EQ(QVR_OUT.QVR_G_copiesFitY, 0);
  EXPECT_EQ(QVR_OUT.QVR_G_userCopies, 0);
  expectRect(QVR_OUT.QVR_PLU_PROJET, plu.top, plu.bottom, plu.right, plu.left);
  expectRect(QVR_OUT.QVR_DBL_WORKAREA, dbl.top, dbl.bottom, dbl.right, dbl.left);
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, 1);
}

}  // namespace
