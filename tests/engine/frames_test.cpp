// The job frame and the frame within tiles, against the synthetic list.
#include <gtest/gtest.h>

#include "plugin/engine/QVRwriteCadre.h"
#include "plugin/core/QVRconstants.h"
#include "tests/engine/EngineTest.h"

namespace {

// Runs the job frame writer and the tile frame writer on one known rectangle and compares the
// exact command text they leave. The rectangles are filled in the order top, bottom, right, left,
// so {100, 10, 200, 20} spans x 20 to 200 and y 10 to 100. In the expected text <20> is a raised
// move and <18> a cut.
class Frames : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    QVR_PLT.KVL_PlEmul = kQVR_EmulUnnamed20;
    QVR_PANEL.QVR_G_frameOnPanel = {100, 10, 200, 20};
    QVR_PANEL.QVR_G_tileFrameRect = {100, 10, 200, 20};
  }
  std::string tiles(bool left, bool top, bool right, bool bottom) {
    take();
    EXPECT_EQ(QVR_writeCadrewithinTiles(plugin(), nullptr, spec, left, top, right, bottom), noErr);
    return take();
  }
};

TEST_F(Frames, TheJobFrameGoesUpLeftAcrossTopDownRightAndBack) {
  EXPECT_EQ(QVR_writeCadre(plugin(), nullptr, spec), noErr);
  EXPECT_EQ(output(), "<20>20,10;<18>20,100;<18>200,100;<18>200,10;<18>20,10;");
}

TEST_F(Frames, TheThreeAxisLanguageEndsRaisedAtTheOrigin) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulThreeAxis;
  QVR_writeCadre(plugin(), nullptr, spec);
  // Relative steps: 20,10 then around, then back to the origin.
  EXPECT_EQ(output(), "<20>20,10;<18>0,90;<18>180,0;<18>0,-90;<18>-180,0;<20>-20,-10;");
}

TEST_F(Frames, AZeroFrameStillWritesFiveMovesAndAToolHeadMoveNone) {
  QVR_PANEL.QVR_G_frameOnPanel = {5, 5, 5, 5};
  QVR_writeCadre(plugin(), nullptr, spec);
  EXPECT_EQ(take(), "<20>5,5;<18>5,5;<18>5,5;<18>5,5;<18>5,5;");
  QVR_PLT.KVL_PlEngrave = QVR_PLT.KVL_PlChZParms = 1;
  QVR_PLT.KVL_PlEmul = kQVR_EmulZund;
  g->QVR_G_toolHeadAction = 15;
  EXPECT_EQ(QVR_writeCadre(plugin(), nullptr, spec), noErr);
  EXPECT_EQ(take(), "");  // not even the depth step of a path
}

TEST_F(Frames, TileSidesAreDrawnOrJumped) {
  EXPECT_EQ(tiles(true, true, true, true),
            "<20>20,10;<18>20,100;<18>200,100;<18>200,10;<18>20,10;<20>20,10;");
  EXPECT_EQ(tiles(false, false, false, false), "<20>20,10;<20>20,10;");
  // Only top and bottom are cut here: the left side becomes a raised move to 20,100 and the right
  // side one to 200,10, so the cuts after them start at the right corner. Sides that no later cut
  // depends on give no move of their own, as the case before shows.
  EXPECT_EQ(tiles(false, true, false, true),
            "<20>20,10;<20>20,100;<18>200,100;<20>200,10;<18>20,10;<20>20,10;");
  EXPECT_EQ(tiles(true, false, false, false), "<20>20,10;<18>20,100;<20>20,10;");
}

}  // namespace
