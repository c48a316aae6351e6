// The tool-head origin section as a user meets it in the palette: where its
// items stand, what its buttons and fields store, what its pictures show,
// and where its sends take the head in the plot file.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/picture.h"
#include "platform/host/prefs.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/toolhead/ToolHeadFixture.h"

using namespace korvhost;

namespace {

const double kMM = kQVR_PointsPerMillimetre;
const char* const kModelPrefix = "QVR SummaCut R 60 3.0";

// Lists of items, some of them arrows and steps counted from their pads.
using Ids = std::initializer_list<ASInt32>;

struct Place {
  ASInt32 id;
  int top, left, bottom, right;  // top and bottom from the section's top S
};

TEST_F(ToolHeadPalette, TheSectionStandsBelowTheTileSection) {
  start();
  ASSERT_NE(item(kQVR_TH_Title), nullptr);
  EXPECT_EQ(g->QVR_G_toolHeadAction, kQVR_HeadManagerAdded);
  auto expectPlaces = [this]() {
    const int s = heightAbove();
    const std::vector<Place> places = {// title row
                                       {kQVR_TH_Line, 4, 2, 4, 204},
                                       {kQVR_TH_Triangle, 12, 4, 28, 18},
                                       {kQVR_TH_Title, 12, 19, 28, 140},
                                       // offset sub-manager, from S + 32
                                       {kQVR_TH_OffsetTitle, 32, 4, 46, 100},
                                       {kQVR_TH_OffsetZero1, 52, 4, 68, 20},
                                       {kQVR_TH_OffsetField1, 50, 22, 70, 72},
                                       {kQVR_TH_OffsetUnit1, 52, 74, 68, 92},
                                       {kQVR_TH_OffsetZero2, 72, 4, 88, 20},
                                       {kQVR_TH_OffsetField2, 70, 22, 90, 72},
                                       {kQVR_TH_OffsetUnit2, 72, 74, 88, 92},
                                       {kQVR_TH_OffsetActivator, 72, 93, 88, 109},
                                       {QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1), 36, 125, 52, 141},
                                       {QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 5), 54, 143, 70, 159},
                                       {QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 9), 72, 161, 88, 177},
                                       {kQVR_TH_OffsetClear, 48, 103, 64, 119},
                                       {kQVR_TH_OffsetSend, 48, 183, 64, 199},
                                       {QVR_TH_step(kQVR_TH_OffsetFirstStep, 1), 98, 107, 114, 123},
                                       {QVR_TH_step(kQVR_TH_OffsetFirstStep, 4), 98, 173, 114, 189},
                                       // parking, 4 below the offset's step buttons
                                       {kQVR_TH_ParkingTitle, 118, 4, 132, 100},
                                       {kQVR_TH_ParkingField2, 156, 22, 176, 72},
                                       {kQVR_TH_ParkingActivator, 158, 93, 174, 109},
                                       {QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), 122, 125, 138, 141},
                                       {kQVR_TH_ParkingSend, 134, 183, 150, 199},
                                       {QVR_TH_step(kQVR_TH_ParkingFirstStep, 4), 184, 173, 200, 189},
                                       // position, directly below the parking's step buttons
                                       {kQVR_TH_PositionTitle, 200, 4, 214, 100},
                                       {kQVR_TH_PositionField1, 218, 22, 238, 72},
                                       {kQVR_TH_PositionActivator, 240, 93, 256, 109},
                                       {QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 9), 240, 161, 256, 177},
                                       {kQVR_TH_PositionClear, 216, 103, 232, 119},
                                       {QVR_TH_step(kQVR_TH_PositionFirstStep, 1), 266, 107, 282, 123},
                                       {QVR_TH_step(kQVR_TH_PositionFirstStep, 4), 266, 173, 282, 189}};
    for (const Place& p : places) {
      const ASRect r = bounds(p.id);
      EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}),
                (std::vector<int>{s + p.top, p.left, s + p.bottom, p.right}))
          << "item " << p.id;
    }
    EXPECT_EQ(g->QVR_G_paletteLayout[kQVR_RowToolHeadTitle], 30);
    EXPECT_EQ(g->QVR_G_paletteLayout[kQVR_RowToolHeadBody], 254);
    EXPECT_EQ(palette->height, s + 284 + 2);
  };
  expectPlaces();
  EXPECT_EQ(text(kQVR_TH_Title), "Tool head");
  EXPECT_EQ(text(kQVR_TH_OffsetTitle), "Head offset");
  EXPECT_EQ(text(kQVR_TH_ParkingTitle), "Head parking");
  EXPECT_EQ(text(kQVR_TH_PositionTitle), "Head position");
  EXPECT_EQ(text(kQVR_TH_ParkingUnit1), "mm");
  // Just added, no sub-manager active: the bodies show, the pads do not.
  for (ASInt32 id :
       {kQVR_TH_Line, kQVR_TH_Triangle, kQVR_TH_Title, kQVR_TH_OffsetTitle, kQVR_TH_OffsetZero1, kQVR_TH_OffsetField1,
        kQVR_TH_OffsetZero2, kQVR_TH_OffsetField2, kQVR_TH_ParkingTitle, kQVR_TH_ParkingField1, kQVR_TH_ParkingField2,
        kQVR_TH_PositionTitle, kQVR_TH_PositionField1, kQVR_TH_PositionField2, kQVR_TH_OffsetActivator,
        kQVR_TH_ParkingActivator, kQVR_TH_PositionActivator})
    EXPECT_TRUE(shown(id)) << id;
  for (ASInt32 id : Ids{QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1), QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 5),
                     kQVR_TH_OffsetClear, kQVR_TH_OffsetSend, QVR_TH_step(kQVR_TH_OffsetFirstStep, 1),
                     QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), kQVR_TH_ParkingClear, kQVR_TH_ParkingSend,
                     QVR_TH_step(kQVR_TH_ParkingFirstStep, 1), QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 1),
                     kQVR_TH_PositionClear, kQVR_TH_PositionSend, QVR_TH_step(kQVR_TH_PositionFirstStep, 4)})
    EXPECT_FALSE(shown(id)) << id;

  // Opening the sections above moves the section down with them; it shows
  // again at its new place.
  const int closedAbove = heightAbove();
  click(4);
  click(81);
  ASSERT_GT(heightAbove(), closedAbove);
  expectPlaces();
  for (ASInt32 id : Ids{kQVR_TH_Line, kQVR_TH_Triangle, kQVR_TH_Title, kQVR_TH_OffsetTitle, kQVR_TH_OffsetField1,
                     kQVR_TH_ParkingTitle, kQVR_TH_PositionTitle})
    EXPECT_TRUE(shown(id)) << id;

  // Closing the section keeps its title row only.
  click(kQVR_TH_Triangle);
  EXPECT_EQ(QVR_PLT.KVL_PlHideToolHeadOr, 0);
  EXPECT_EQ(g->QVR_G_paletteLayout[kQVR_RowToolHeadBody], 0);
  EXPECT_EQ(palette->height, heightAbove() + 30 + 2);
  EXPECT_TRUE(shown(kQVR_TH_Title));
  for (ASInt32 id = kQVR_PLT_ToolHeadFirstItem; id <= kQVR_PLT_ToolHeadLastItem; ++id) EXPECT_FALSE(shown(id)) << id;
  click(kQVR_TH_Triangle);
  EXPECT_TRUE(shown(kQVR_TH_OffsetField1));
  expectPlaces();
}

TEST_F(ToolHeadPalette, WithoutTheModelsKeyThereIsNoSection) {
  start(false);
  for (ASInt32 id = kQVR_TH_Line; id <= kQVR_PLT_ToolHeadLastItem; ++id) EXPECT_EQ(item(id), nullptr) << id;
  EXPECT_EQ(palette->height, heightAbove() + 2);
  EXPECT_EQ(g->QVR_G_toolHeadAction, kQVR_HeadIdle);
}

TEST_F(ToolHeadPalette, TheKeyBelongsToItsModel) {
  start();
  const int32_t first = g->KVL_DeviceID;
  ASSERT_TRUE(
      chooseEntry(palette, kQVR_PLT_ModelPopup, first - g->QVR_G_firstDeviceID + 1));  // another model of the series
  EXPECT_EQ(QVR_PLT.QVR_G_hasToolHeadOrigin, 0);
  for (ASInt32 id : Ids{kQVR_TH_Line, kQVR_TH_Title, kQVR_TH_OffsetTitle, kQVR_TH_OffsetField1, kQVR_TH_OffsetActivator,
                     kQVR_TH_ParkingTitle, kQVR_TH_PositionTitle})
    EXPECT_FALSE(shown(id)) << id;
  EXPECT_EQ(palette->height, heightAbove() + 2);
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_ModelPopup, first - g->QVR_G_firstDeviceID));
  EXPECT_EQ(QVR_PLT.QVR_G_hasToolHeadOrigin, 1);
  for (ASInt32 id : Ids{kQVR_TH_Line, kQVR_TH_Title, kQVR_TH_OffsetTitle, kQVR_TH_OffsetField1, kQVR_TH_ParkingTitle,
                     kQVR_TH_PositionTitle})
    EXPECT_TRUE(shown(id)) << id;
  EXPECT_EQ(palette->height, heightAbove() + 284 + 2);
  // Shutdown keeps the key with each model's other settings.
  ASSERT_EQ(shutdown(), 0);
  PrefValue v;
  ASSERT_TRUE(prefsGet(kModelPrefix, "KVL_PlToolHeadOrigin", PrefType::Boolean, &v));
  EXPECT_TRUE(v.boolean);
}

// ---- Clicks and fields ----

// A zero button (typed null) or a typed field, and the coordinate it sets.
struct StoreCase {
  int32_t axis;
  QVRFlag rotated;
  ASInt32 item;
  const char* typed;
  double customerOutputStruct::*stored;
  double mm;
  int32_t state;
  ASInt32 focus;  // zero buttons: the field that takes the focus next
};

TEST_F(ToolHeadPalette, ZeroButtonsAndFieldsSetTheCoordinateTheFieldShows) {
  start();
  using O = customerOutputStruct;
  const StoreCase cases[] = {
      // zero buttons: field 1 shows y for axes 0 and 1, x for the others; turned, the other one
      {0, 0, kQVR_TH_OffsetZero1, nullptr, &O::QVR_G_originOffsetY, 0, kQVR_HeadOffsetActive, kQVR_TH_OffsetField1},
      {0, 0, kQVR_TH_OffsetZero2, nullptr, &O::QVR_G_originOffsetX, 0, kQVR_HeadOffsetActive, kQVR_TH_OffsetField2},
      {0, 0, kQVR_TH_ParkingZero2, nullptr, &O::QVR_G_toolHeadParkingX, 0, kQVR_HeadParkingActive,
       kQVR_TH_ParkingField2},
      {2, 0, kQVR_TH_ParkingZero1, nullptr, &O::QVR_G_toolHeadParkingX, 0, kQVR_HeadParkingActive,
       kQVR_TH_ParkingField1},
      {1, 1, kQVR_TH_PositionZero1, nullptr, &O::QVR_G_toolHeadPositionX, 0, kQVR_HeadPositionActive,
       kQVR_TH_PositionField1},
      {3, 1, kQVR_TH_PositionZero2, nullptr, &O::QVR_G_toolHeadPositionX, 0, kQVR_HeadPositionActive,
       kQVR_TH_PositionField2},
      {3, 1, kQVR_TH_PositionZero1, nullptr, &O::QVR_G_toolHeadPositionY, 0, kQVR_HeadPositionActive,
       kQVR_TH_PositionField1},
      // fields, in millimetres
      {0, 0, kQVR_TH_OffsetField1, "12", &O::QVR_G_originOffsetY, 12, kQVR_HeadOffsetActive, 0},
      {2, 0, kQVR_TH_OffsetField2, "7", &O::QVR_G_originOffsetY, 7, kQVR_HeadOffsetActive, 0},
      {0, 0, kQVR_TH_ParkingField1, "3", &O::QVR_G_toolHeadParkingY, 3, kQVR_HeadParkingActive, 0},
      {3, 1, kQVR_TH_ParkingField2, "4,5", &O::QVR_G_toolHeadParkingX, 4.5, kQVR_HeadParkingActive, 0},
      {1, 1, kQVR_TH_PositionField1, "20", &O::QVR_G_toolHeadPositionX, 20, kQVR_HeadPositionActive, 0},
      {2, 0, kQVR_TH_PositionField2, "1.25", &O::QVR_G_toolHeadPositionY, 1.25, kQVR_HeadPositionActive, 0},
  };
  double O::*const all[] = {&O::QVR_G_originOffsetX,    &O::QVR_G_originOffsetY,     &O::QVR_G_toolHeadParkingX,
                            &O::QVR_G_toolHeadParkingY, &O::QVR_G_toolHeadPositionX, &O::QVR_G_toolHeadPositionY};
  for (const StoreCase& c : cases) {
    for (double O::*m : all) QVR_OUT.*m = 7 * kMM;
    orient(c.axis, c.rotated);
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " rotated " << (int)c.rotated << " item " << c.item);
    ASSERT_TRUE(shown(c.item));
    if (c.typed) typeInto(palette, c.item, c.typed);
    else click(c.item);
    for (double O::*m : all) EXPECT_NEAR(QVR_OUT.*m, (m == c.stored ? c.mm : 7) * kMM, 1e-9);
    EXPECT_EQ(g->QVR_G_toolHeadAction, c.state);
    if (c.focus) {
      EXPECT_EQ(QVR_OUT.QVR_G_nextFocusItem, c.focus);
      EXPECT_EQ(text(c.focus), "0");
    }
  }
}

TEST_F(ToolHeadPalette, FieldsShowThePointsInTheDisplayUnit) {
  start();
  // The refresh writes every field but the one being typed into.
  QVR_PLT.KVL_Plotteraxis = 0;
  QVR_OUT.KVL_OUTPORTR = 0;
  QVR_OUT.QVR_G_toolHeadParkingX = 8 * kMM;
  QVR_OUT.QVR_G_toolHeadParkingY = 9 * kMM;
  QVR_OUT.QVR_G_paletteEditItem = kQVR_TH_ParkingField2;
  sADMItem->SetText(item(kQVR_TH_ParkingField2), "8.");
  QVR_update_KorvelixPalette(palette, 0);
  EXPECT_EQ(text(kQVR_TH_ParkingField1), "9");
  EXPECT_EQ(text(kQVR_TH_ParkingField2), "8.");
  QVR_OUT.QVR_G_paletteEditItem = 0;
  // In inches, with two decimals; the unit labels follow.
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, 1));
  EXPECT_EQ(text(kQVR_TH_ParkingField1), "0.35");
  EXPECT_EQ(text(kQVR_TH_ParkingUnit1), "\" ");
  EXPECT_EQ(text(kQVR_TH_ParkingUnit2), "\" ");
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, 0));  // points: no decimals
  EXPECT_EQ(text(kQVR_TH_ParkingField1), "25");
}

TEST_F(ToolHeadPalette, ButtonsSetStateStepAndDirection) {
  start();
  struct Step {
    ASInt32 click;
    int32_t state, step, direction;
  };
  // From the state after start-up: the manager added, step 6, direction 6.
  const Step steps[] = {
      {kQVR_TH_ParkingActivator, kQVR_HeadParkingActive, 6, 6},                      // parking activator
      {QVR_TH_step(kQVR_TH_ParkingFirstStep, 3), kQVR_HeadParkingActive, 3, 6},      // parking step 3
      {QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), kQVR_HeadParkingActive, 3, 1},    // parking arrow, direction 1
      {kQVR_TH_ParkingClear, kQVR_HeadParkingCleared, 0, 0},                         // parking pad cleared
      {kQVR_TH_PositionActivator, kQVR_HeadPositionActive, 0, 0},                    // position activator
      {QVR_TH_step(kQVR_TH_PositionFirstStep, 3), kQVR_HeadPositionActive, 3, 0},    // position step 3
      {QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 5), kQVR_HeadPositionActive, 1, 5},  // position centre: step 1
      {kQVR_TH_OffsetActivator, kQVR_HeadOffsetActive, 1, 5},                        // offset activator
      {QVR_TH_step(kQVR_TH_OffsetFirstStep, 4), kQVR_HeadOffsetActive, 4, 5},        // offset step 4
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(shown(s.click)) << s.click;
    click(s.click);
    EXPECT_EQ(g->QVR_G_toolHeadAction, s.state) << s.click;
    EXPECT_EQ(g->QVR_G_toolHeadStep, s.step) << s.click;
    EXPECT_EQ(g->QVR_G_toolHeadDirection, s.direction) << s.click;
  }
}

// ---- Moves of the head in the plot file ----

struct JogCase {
  ASInt32 activator, step, arrow, send;
  int32_t axis;
  QVRFlag rotated;
  double x, y;  // where the point ends, mm, from (50, 50) on a 1000 x 500 mm panel
};

TEST_F(ToolHeadPalette, JogPadsAndStepsMoveTheHeadInThePlotFile) {
  start();
  QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;  // HP-GL: the move is "PU x,y;", 40 units to the millimetre
  QVR_PLT.KVL_PlRelMode = 0;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;  // file
  QVR_PLT.KVL_PlXPAN = 1000 * kMM;
  QVR_PLT.KVL_PlYPAN = 500 * kMM;
  const JogCase cases[] = {
      // pad       step  arrow send axis rot   x      y
      {kQVR_TH_OffsetActivator, QVR_TH_step(kQVR_TH_OffsetFirstStep, 1), QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 3),
       kQVR_TH_OffsetSend, 2, 0, 51, 51},  // offset, 1 mm, upper right, mapping A: (+1, +1)
      {kQVR_TH_OffsetActivator, QVR_TH_step(kQVR_TH_OffsetFirstStep, 2), QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 3),
       kQVR_TH_OffsetSend, 0, 0, 55, 45},  // 5 mm, mapping B: (+1, -1)
      {kQVR_TH_ParkingActivator, QVR_TH_step(kQVR_TH_ParkingFirstStep, 3), QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2),
       kQVR_TH_ParkingSend, 1, 0, 40, 50},  // parking, 10 mm, up, mapping C: (-1, 0)
      {kQVR_TH_ParkingActivator, QVR_TH_step(kQVR_TH_ParkingFirstStep, 4), QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 7),
       kQVR_TH_ParkingSend, 3, 1, 0, 150},  // 100 mm, lower left, mapping B: (-1, +1); never below 0
      {kQVR_TH_PositionActivator, QVR_TH_step(kQVR_TH_PositionFirstStep, 2),
       QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 3), kQVR_TH_PositionSend, 2, 0, 55,
       55},  // position, 5 mm, upper right, mapping A
      {kQVR_TH_PositionActivator, QVR_TH_step(kQVR_TH_PositionFirstStep, 4),
       QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 7), kQVR_TH_PositionSend, 2, 1, 150,
       0},  // 100 mm, lower left, mapping C: (+1, -1)
      {kQVR_TH_PositionActivator, QVR_TH_step(kQVR_TH_PositionFirstStep, 1),
       QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 6), kQVR_TH_PositionSend, 0, 1, 51,
       50},  // 1 mm, right, mapping A: (+1, 0)
      {kQVR_TH_ParkingActivator, QVR_TH_step(kQVR_TH_ParkingFirstStep, 1), QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 5),
       kQVR_TH_ParkingSend, 1, 1, 500, 250},  // the centre: the middle of the panel
  };
  for (const JogCase& c : cases) {
    const int sub = c.activator - kQVR_TH_OffsetActivator;
    pointX(sub) = pointY(sub) = 50 * kMM;
    orient(c.axis, c.rotated);
    SCOPED_TRACE(testing::Message() << "step " << c.step << " arrow " << c.arrow << " axis " << c.axis
                                    << " rotated " << (int)c.rotated);
    press({c.activator, c.step, c.arrow, c.send});
    EXPECT_NEAR(pointX(sub), c.x * kMM, 1e-9);
    EXPECT_NEAR(pointY(sub), c.y * kMM, 1e-9);
    long x = -1, y = -1;
    ASSERT_TRUE(korvLastTravel(lastPlotFile(), &x, &y)) << lastPlotFile();
    // The writer cuts the plotter units to whole ones.
    EXPECT_NEAR(x, c.x * 40, 1);
    EXPECT_NEAR(y, c.y * 40, 1);
  }
  EXPECT_EQ(putFileAsked, 8);
}

// The parking and position points lie on the panel, the plotter's area, by
// every road: a figure typed past it is refused (99999999 and 50000 inches
// alike, as the head offset's field refuses them), an arrow stops at its
// edge, a panel made smaller (as a hard-clip read makes it) holds the point
// at its new edge, and a send never goes past it.
TEST_F(ToolHeadPalette, TheHeadsPointsStayOnThePanelByEveryRoad) {
  start();
  QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;  // "PU x,y;", 40 units to the millimetre
  QVR_PLT.KVL_PlRelMode = 0;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;  // file
  QVR_PLT.KVL_PlXPAN = 1000 * kMM;
  QVR_PLT.KVL_PlYPAN = 500 * kMM;
  orient(2, 0);  // field 1 shows x
  struct Pad {
    int sub;
    ASInt32 activator, field1, field2, firstStep, firstArrow, send;
  } pads[] = {
      {1, kQVR_TH_ParkingActivator, kQVR_TH_ParkingField1, kQVR_TH_ParkingField2, kQVR_TH_ParkingFirstStep,
       kQVR_TH_ParkingFirstArrow, kQVR_TH_ParkingSend},
      {2, kQVR_TH_PositionActivator, kQVR_TH_PositionField1, kQVR_TH_PositionField2, kQVR_TH_PositionFirstStep,
       kQVR_TH_PositionFirstArrow, kQVR_TH_PositionSend},
  };
  auto sentTo = [&](const Pad& p, long* x, long* y) {
    press({p.activator, p.send});
    return korvLastTravel(lastPlotFile(), x, y);
  };
  for (const Pad& p : pads) {
    SCOPED_TRACE(testing::Message() << "pad of " << p.activator);
    pointX(p.sub) = pointY(p.sub) = 50 * kMM;
    QVR_update_KorvelixPalette(palette, 0);
    ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, kQVR_UnitInch));
    for (const char* past : {"99999999", "50000", "39.38"}) {
      for (ASInt32 field : {p.field1, p.field2}) {
        typeInto(palette, field, past);
        EXPECT_NEAR(pointX(p.sub), 50 * kMM, 1e-9) << past;
        EXPECT_NEAR(pointY(p.sub), 50 * kMM, 1e-9) << past;
      }
    }
    typeInto(palette, p.field1, "39.37");  // 1000 mm, to the inch's hundredth
    EXPECT_NEAR(pointX(p.sub), 39.37 * 72, 1e-9);
    ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, kQVR_UnitMillimetre));

    // 100 mm up and right from 950 x 450 mm: the edges.
    pointX(p.sub) = 950 * kMM;
    pointY(p.sub) = 450 * kMM;
    press({p.activator, QVR_TH_step(p.firstStep, 4), QVR_TH_arrow(p.firstArrow, 3)});
    EXPECT_NEAR(pointX(p.sub), 1000 * kMM, 1e-9);
    EXPECT_NEAR(pointY(p.sub), 500 * kMM, 1e-9);
    long x = -1, y = -1;
    ASSERT_TRUE(sentTo(p, &x, &y));
    EXPECT_EQ(x, 40000);
    EXPECT_EQ(y, 20000);

    // A panel of 600 x 300 mm: the point is held at its edges, as the
    // fields show it and the send sends it.
    QVR_PLT.KVL_PlXPAN = 600 * kMM;
    QVR_PLT.KVL_PlYPAN = 300 * kMM;
    QVR_update_KorvelixPalette(palette, 0);
    EXPECT_EQ(text(p.field1), "600");
    EXPECT_EQ(text(p.field2), "300");
    ASSERT_TRUE(sentTo(p, &x, &y));
    EXPECT_EQ(x, 24000);
    EXPECT_EQ(y, 12000);
    QVR_PLT.KVL_PlXPAN = 1000 * kMM;
    QVR_PLT.KVL_PlYPAN = 500 * kMM;
  }
}

// The moves of the arrows as the pads' table gives them. Unit move (dx, dy)
// of the point for the arrow of each direction (a numeric keypad: 1 2 3 the
// upper row, 7 8 9 the lower one), in the three mappings.
struct ArrowMove {
  int direction;
  int a[2], b[2], c[2];
};
const ArrowMove kArrowMoves[] = {
    // D   mapping A   mapping B   mapping C
    {1, {-1, +1}, {+1, +1}, {-1, -1}},
    {2, {0, +1}, {+1, 0}, {-1, 0}},
    {3, {+1, +1}, {+1, -1}, {-1, +1}},
    {4, {-1, 0}, {0, +1}, {0, -1}},
    {6, {+1, 0}, {0, -1}, {0, +1}},
    {7, {-1, -1}, {-1, +1}, {+1, -1}},
    {8, {0, -1}, {-1, 0}, {+1, 0}},
    {9, {+1, -1}, {-1, -1}, {+1, +1}},
};
// Which mapping the axis orientation and the rotation flag take; row 3
// stands for every orientation but 0, 1 and 2.
const char kMappingOf[4][2] = {
    // not rotated, rotated
    {'B', 'A'},  // 0
    {'C', 'A'},  // 1
    {'A', 'C'},  // 2
    {'A', 'B'},  // 3
};

struct PadItems {
  ASInt32 activator, firstStep, firstArrow, field1, field2, send;
};

// Every arrow of every pad, in every orientation, turned and not: the move
// is read from the pad's two fields as the user reads it, and a send after
// a move takes the head to the point the fields show. (Every model starts
// with the rotation flag set, so on a new model axes 0 and 1 both move as
// mapping A; with the flag clear they move as B and C.)
TEST_F(ToolHeadPalette, EachArrowMovesThePointAsThePadsTableSays) {
  start();
  QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;  // the move is "PU x,y;", 40 units to the millimetre
  QVR_PLT.KVL_PlRelMode = 0;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;  // file
  QVR_PLT.KVL_PlXPAN = 1000 * kMM;
  QVR_PLT.KVL_PlYPAN = 500 * kMM;
  const PadItems pads[] = {
      {kQVR_TH_OffsetActivator, kQVR_TH_OffsetFirstStep, kQVR_TH_OffsetFirstArrow, kQVR_TH_OffsetField1,
       kQVR_TH_OffsetField2, kQVR_TH_OffsetSend},
      {kQVR_TH_ParkingActivator, kQVR_TH_ParkingFirstStep, kQVR_TH_ParkingFirstArrow, kQVR_TH_ParkingField1,
       kQVR_TH_ParkingField2, kQVR_TH_ParkingSend},
      {kQVR_TH_PositionActivator, kQVR_TH_PositionFirstStep, kQVR_TH_PositionFirstArrow, kQVR_TH_PositionField1,
       kQVR_TH_PositionField2, kQVR_TH_PositionSend},
  };
  int sends = 0;
  for (int32_t axis : {0, 1, 2, 3, -1, 7}) {
    for (QVRFlag rotated : {0, 1}) {
      const int o = axis >= 0 && axis <= 2 ? axis : 3;
      const char mapping = kMappingOf[o][rotated];
      // Field 1 shows y for axes 0 and 1 not rotated and for the others rotated.
      const bool field1IsY = (o <= 1) != (rotated != 0);
      for (const PadItems& pad : pads) {
        const int sub = pad.activator - kQVR_TH_OffsetActivator;
        pointX(sub) = 50 * kMM;
        pointY(sub) = 30 * kMM;
        orient(axis, rotated);
        SCOPED_TRACE(testing::Message() << "axis " << axis << " rotated " << (int)rotated << " mapping " << mapping
                                        << " pad " << sub);
        press({pad.activator, QVR_TH_step(pad.firstStep, 2)});  // 5 mm a click
        for (const ArrowMove& m : kArrowMoves) {
          const int* v = mapping == 'A' ? m.a : mapping == 'B' ? m.b : m.c;
          const double was1 = std::stod(text(pad.field1)), was2 = std::stod(text(pad.field2));
          press({QVR_TH_arrow(pad.firstArrow, m.direction)});
          EXPECT_DOUBLE_EQ(std::stod(text(pad.field1)) - was1, 5 * v[field1IsY ? 1 : 0]) << "arrow " << m.direction;
          EXPECT_DOUBLE_EQ(std::stod(text(pad.field2)) - was2, 5 * v[field1IsY ? 0 : 1]) << "arrow " << m.direction;
        }
        // The eight moves cancel out; one more, 10 mm, then the send.
        press({QVR_TH_step(pad.firstStep, 3), QVR_TH_arrow(pad.firstArrow, 1 + sends % 4), pad.send});
        ++sends;
        const double shownX = std::stod(text(field1IsY ? pad.field2 : pad.field1));
        const double shownY = std::stod(text(field1IsY ? pad.field1 : pad.field2));
        EXPECT_FALSE(shownX == 50 && shownY == 30) << "the last arrow moved nothing";
        long x = -1, y = -1;
        ASSERT_TRUE(korvLastTravel(lastPlotFile(), &x, &y)) << lastPlotFile();
        EXPECT_NEAR(x, shownX * 40, 1);
        EXPECT_NEAR(y, shownY * 40, 1);
      }
    }
  }
  EXPECT_EQ(putFileAsked, sends);
}

// The sends: the offset send holds the palette's Send button disabled while
// its job runs and gives back the state it found; the parking and position
// sends leave their sub-manager active with step 1. Neither needs a
// selection: a move of the head plots none of it.
TEST_F(ToolHeadPalette, SendsRunOneJobAndSetTheStateBack) {
  start();
  QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
  QVR_PLT.KVL_PlRelMode = 0;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;
  bool sendEnabledInJob = true;
  duringJob = [&]() { sendEnabledInJob = item(kQVR_PLT_Send)->enabled; };

  click(QVR_TH_step(kQVR_TH_OffsetFirstStep, 4));    // offset, step 4
  click(QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 5));  // the centre: step 1, direction 5
  click(QVR_TH_step(kQVR_TH_OffsetFirstStep, 3));    // step 3
  ASSERT_EQ(g->QVR_G_toolHeadAction, kQVR_HeadOffsetActive);
  QVR_OUT.QVR_G_originOffsetX = 12 * kMM;
  QVR_OUT.QVR_G_originOffsetY = 34 * kMM;
  ASSERT_TRUE(item(kQVR_PLT_Send)->enabled);
  click(kQVR_TH_OffsetSend);
  EXPECT_EQ(putFileAsked, 1);
  EXPECT_FALSE(sendEnabledInJob);
  EXPECT_TRUE(item(kQVR_PLT_Send)->enabled);
  EXPECT_EQ(g->QVR_G_toolHeadAction, kQVR_HeadOffsetActive);
  EXPECT_EQ(g->QVR_G_toolHeadStep, 3);
  EXPECT_EQ(g->QVR_G_toolHeadDirection, 5);
  EXPECT_EQ(g->QVR_G_fileOutput, 1);
  long x = 0, y = 0;
  ASSERT_TRUE(korvLastTravel(lastPlotFile(), &x, &y));
  EXPECT_NEAR(x, 12 * 40, 1);
  EXPECT_NEAR(y, 34 * 40, 1);

  // With nothing selected Send is disabled, and stays so; the head moves
  // all the same.
  deselectAll();
  fireNotification("AI Art Selection Changed Notifier");
  sADMItem->Enable(item(kQVR_PLT_Send), 0);
  click(kQVR_TH_OffsetSend);
  EXPECT_EQ(putFileAsked, 2);
  EXPECT_FALSE(item(kQVR_PLT_Send)->enabled);
  EXPECT_TRUE(korvLastTravel(lastPlotFile(), &x, &y));
  sADMItem->Enable(item(kQVR_PLT_Send), 1);

  click(kQVR_TH_ParkingActivator);
  click(QVR_TH_step(kQVR_TH_ParkingFirstStep, 4));
  click(QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 6));  // parking, 100 mm right
  sendEnabledInJob = false;
  click(kQVR_TH_ParkingSend);
  EXPECT_EQ(putFileAsked, 3);
  EXPECT_TRUE(sendEnabledInJob);
  EXPECT_EQ(g->QVR_G_toolHeadAction, kQVR_HeadParkingActive);
  EXPECT_EQ(g->QVR_G_toolHeadStep, 1);
  EXPECT_EQ(g->QVR_G_toolHeadDirection, 1);
  ASSERT_TRUE(korvLastTravel(lastPlotFile(), &x, &y));
  EXPECT_NEAR(x, 100 * 40, 1);
  EXPECT_EQ(y, 0);
  // The job is the move alone: the panel's opening and one travel.
  EXPECT_EQ(korvReadFile(lastPlotFile()), "SP1;PA;PU" + std::to_string(x) + ",0;");
}

struct IconCase {
  int32_t axis;
  QVRFlag rotated;
  int32_t state, step;
  double x, y;  // the item's point, mm, on a 1000 x 500 mm panel
  ASInt32 item;
  ASInt32 icon;  // 0: the default drawing only
};

TEST_F(ToolHeadPalette, PicturesFollowAxisStateStepAndThePanelEdges) {
  start();
  QVR_PLT.KVL_PlXPAN = 1000 * kMM;
  QVR_PLT.KVL_PlYPAN = 500 * kMM;
  const IconCase cases[] = {
      // zero buttons by axis and rotation; orientations outside 0..2 draw as 3
      {0, 0, kQVR_HeadOffsetActive, 1, 5, 5, kQVR_TH_OffsetZero1, 16008},
      {0, 1, kQVR_HeadOffsetActive, 1, 5, 5, kQVR_TH_OffsetZero2, 19007},
      {1, 0, kQVR_HeadParkingActive, 1, 5, 5, kQVR_TH_ParkingZero1, 18008},
      {2, 1, kQVR_HeadPositionActive, 1, 5, 5, kQVR_TH_PositionZero2, 28007},
      {3, 0, kQVR_HeadPositionActive, 1, 5, 5, kQVR_TH_PositionZero1, 29008},
      {-1, 0, kQVR_HeadOffsetActive, 1, 5, 5, kQVR_TH_OffsetZero1, 29008},
      {7, 1, kQVR_HeadOffsetActive, 1, 5, 5, kQVR_TH_OffsetZero2, 26007},
      // pad-clear and send buttons
      {0, 0, kQVR_HeadOffsetActive, 1, 5, 5, kQVR_TH_OffsetSend, 22013},
      {1, 0, kQVR_HeadParkingActive, 1, 5, 5, kQVR_TH_ParkingClear, 22014},
      {1, 1, kQVR_HeadParkingActive, 1, 5, 5, kQVR_TH_ParkingSend, 22013},
      {2, 1, kQVR_HeadPositionActive, 1, 5, 5, kQVR_TH_PositionClear, 22011},
      {3, 0, kQVR_HeadPositionActive, 1, 5, 5, kQVR_TH_PositionSend, 22012},
      // activators
      {2, 0, kQVR_HeadOffsetActive, 1, 5, 5, kQVR_TH_ParkingActivator, 22068},
      // step buttons: lit when current in their own sub-manager's states
      {2, 0, kQVR_HeadToOffset, 2, 5, 5, QVR_TH_step(kQVR_TH_OffsetFirstStep, 2), 21090},
      {2, 0, kQVR_HeadToOffset, 2, 5, 5, QVR_TH_step(kQVR_TH_ParkingFirstStep, 2), 20090},
      {2, 0, kQVR_HeadToOffset, 2, 5, 5, QVR_TH_step(kQVR_TH_PositionFirstStep, 2), 20090},
      {2, 0, kQVR_HeadParkingCleared, 0, 5, 5, QVR_TH_step(kQVR_TH_ParkingFirstStep, 1), 21089},
      {2, 0, kQVR_HeadParkingCleared, 0, 5, 5, QVR_TH_step(kQVR_TH_ParkingFirstStep, 2), 20090},
      {2, 0, kQVR_HeadParkingActive, 6, 5, 5, QVR_TH_step(kQVR_TH_ParkingFirstStep, 1), 20089},
      // arrows: the step variant, nothing for a step outside 0..4, the centre always
      {2, 0, kQVR_HeadParkingActive, 0, 5, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 22060},
      {2, 0, kQVR_HeadParkingActive, 1, 5, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 22060},
      {2, 0, kQVR_HeadParkingActive, 2, 5, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 20060},
      {2, 0, kQVR_HeadParkingActive, 3, 5, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 20080},
      {2, 0, kQVR_HeadParkingActive, 4, 5, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 20070},
      {2, 0, kQVR_HeadParkingActive, 6, 5, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 0},
      {2, 0, kQVR_HeadParkingActive, 6, 5, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 5), 20068},
      // blocked at 0 and at the panel's sides (parking upper left, mapping A: -x and +y)
      {2, 0, kQVR_HeadParkingActive, 3, 0, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), 23069},
      {2, 0, kQVR_HeadParkingActive, 3, 0, 500, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), 23064},
      {2, 0, kQVR_HeadParkingActive, 3, 5, 500, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), 23073},
      {2, 0, kQVR_HeadParkingActive, 3, 5, 499, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), 20084},
      {2, 0, kQVR_HeadParkingActive, 3, 1200, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 6), 23063},
      {2, 0, kQVR_HeadParkingActive, 3, 999, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 6), 20083},
      // mapping B (axis 0): the upper arrow moves +x
      {0, 0, kQVR_HeadParkingActive, 1, 1000, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 23060},
      {0, 0, kQVR_HeadParkingActive, 1, 999, 5, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 2), 22060},
  };
  for (const IconCase& c : cases) {
    QVR_PLT.KVL_Plotteraxis = c.axis;
    QVR_OUT.KVL_OUTPORTR = c.rotated;
    g->QVR_G_toolHeadAction = c.state;
    g->QVR_G_toolHeadStep = c.step;
    QVR_OUT.QVR_G_toolHeadParkingX = c.x * kMM;
    QVR_OUT.QVR_G_toolHeadParkingY = c.y * kMM;
    QVR_update_KorvelixPalette(palette, 0);
    // Drawn as if shown, whatever the state shows.
    QVR_showIconDItem(palette, c.item);
    const std::vector<ASInt32> expected = c.icon ? std::vector<ASInt32>{c.icon} : std::vector<ASInt32>{};
    EXPECT_EQ(iconsDrawnBy(item(c.item)), expected)
        << "axis " << c.axis << " rotated " << (int)c.rotated << " state " << c.state << " step " << c.step
        << " item " << c.item;
  }
  // Each pad tests its own point: the parking point at 0 blocks no offset arrow.
  QVR_PLT.KVL_Plotteraxis = 2;
  QVR_OUT.KVL_OUTPORTR = 0;
  QVR_OUT.QVR_G_originOffsetX = QVR_OUT.QVR_G_originOffsetY = 5 * kMM;
  QVR_OUT.QVR_G_toolHeadParkingX = 0;
  g->QVR_G_toolHeadAction = kQVR_HeadIdle;
  g->QVR_G_toolHeadStep = 3;
  QVR_update_KorvelixPalette(palette, 0);  // idle with a step: every pad shows
  EXPECT_EQ(iconsDrawnBy(item(QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1))), std::vector<ASInt32>{20084});
  EXPECT_EQ(iconsDrawnBy(item(QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1))), std::vector<ASInt32>{23069});
  // A closed section draws nothing of its own.
  click(kQVR_TH_Triangle);
  EXPECT_TRUE(iconsDrawnBy(item(QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1))).empty());
  EXPECT_TRUE(iconsDrawnBy(item(kQVR_TH_OffsetZero1)).empty());
}

struct ShownCase {
  int32_t state, step;
  std::vector<ASInt32> shown, hidden;
};

TEST_F(ToolHeadPalette, TheStateChoosesThePadThatShows) {
  start();
  const ShownCase cases[] = {
      {kQVR_HeadManagerAdded,
       6,
       {kQVR_TH_OffsetTitle, kQVR_TH_OffsetField1, kQVR_TH_OffsetActivator, kQVR_TH_ParkingActivator,
        kQVR_TH_PositionActivator, kQVR_TH_ParkingTitle, kQVR_TH_PositionTitle},
       {QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1), kQVR_TH_OffsetSend, QVR_TH_step(kQVR_TH_OffsetFirstStep, 1),
        QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), kQVR_TH_ParkingClear, kQVR_TH_ParkingSend,
        QVR_TH_step(kQVR_TH_ParkingFirstStep, 1), QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 1), kQVR_TH_PositionClear,
        kQVR_TH_PositionSend, QVR_TH_step(kQVR_TH_PositionFirstStep, 1)}},
      {kQVR_HeadParkingActive,
       3,
       {QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 9), kQVR_TH_ParkingClear,
        kQVR_TH_ParkingSend, QVR_TH_step(kQVR_TH_ParkingFirstStep, 1), QVR_TH_step(kQVR_TH_ParkingFirstStep, 4),
        kQVR_TH_OffsetActivator, kQVR_TH_PositionActivator},
       {kQVR_TH_ParkingActivator, QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1), kQVR_TH_OffsetSend,
        QVR_TH_step(kQVR_TH_OffsetFirstStep, 1), QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 1), kQVR_TH_PositionSend,
        QVR_TH_step(kQVR_TH_PositionFirstStep, 1)}},
      {kQVR_HeadOffsetCleared,
       0,
       {QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1), QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 9), kQVR_TH_OffsetSend,
        QVR_TH_step(kQVR_TH_OffsetFirstStep, 1), QVR_TH_step(kQVR_TH_OffsetFirstStep, 4), kQVR_TH_ParkingActivator,
        kQVR_TH_PositionActivator},
       {kQVR_TH_OffsetClear, kQVR_TH_OffsetActivator, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1), kQVR_TH_ParkingSend,
        QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 1), kQVR_TH_PositionSend}},
      {kQVR_HeadToPosition,
       1,
       {QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 1), QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 9), kQVR_TH_PositionClear,
        kQVR_TH_PositionSend, QVR_TH_step(kQVR_TH_PositionFirstStep, 1), QVR_TH_step(kQVR_TH_PositionFirstStep, 4),
        kQVR_TH_OffsetActivator, kQVR_TH_ParkingActivator},
       {kQVR_TH_PositionActivator, QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1),
        QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1)}},
      {kQVR_HeadIdle,
       2,
       {QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1), kQVR_TH_OffsetSend, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1),
        kQVR_TH_ParkingClear, kQVR_TH_ParkingSend, QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 1), kQVR_TH_PositionClear,
        kQVR_TH_PositionSend},
       {kQVR_TH_OffsetClear}},
      {kQVR_HeadIdle,
       6,
       {kQVR_TH_OffsetTitle, kQVR_TH_ParkingTitle, kQVR_TH_PositionTitle},
       {QVR_TH_arrow(kQVR_TH_OffsetFirstArrow, 1), kQVR_TH_OffsetSend, QVR_TH_arrow(kQVR_TH_ParkingFirstArrow, 1),
        kQVR_TH_ParkingSend, QVR_TH_arrow(kQVR_TH_PositionFirstArrow, 1), kQVR_TH_PositionSend}},
  };
  for (const ShownCase& c : cases) {
    g->QVR_G_toolHeadAction = c.state;
    g->QVR_G_toolHeadStep = c.step;
    QVR_update_KorvelixPalette(palette, 0);
    for (ASInt32 id : c.shown) EXPECT_TRUE(shown(id)) << "state " << c.state << " item " << id;
    for (ASInt32 id : c.hidden) EXPECT_FALSE(shown(id)) << "state " << c.state << " item " << id;
  }
}

}  // namespace
