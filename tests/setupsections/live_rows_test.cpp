// A row greyed for its language becomes live when the user chooses a
// language that sends it, and greyed again when the user goes back. (Every
// control of every model in each of its languages: every_control_test.cpp.)
#include <gtest/gtest.h>

#include "platform/host/dialogs.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "tests/setupsections/SetupFixture.h"

namespace {

customerPlotterStruct& P() { return QVR_PLT; }

// The Graphtec's tool offset and angle go out in GP-GL only.
TEST_F(SetupDialog, ChoosingALanguageThatSendsARowMakesItLive) {
  useModel(20092);
  P().KVL_PlEmul = kQVR_EmulGraphtecHPGL;
  P().KVL_PlDrMode = kQVR_DrModeCustom;
  P().KVL_PlHideSet = P().KVL_PlHideExpt = 1;
  P().KVL_PlChToolOffs = P().KVL_PlChOffsAngle = 1;
  inDialog([&](ADMDialogRef d) {
    const int32_t offsetRows[] = {kQVR_GO_OffsetSwitch, kQVR_GO_OffsetSlider, kQVR_GO_AngleSwitch};
    for (int32_t id : offsetRows) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(has(kQVR_GO_ExpertNote));
    korvhost::clickItem(d, kQVR_GO_Language2);
    EXPECT_EQ(P().KVL_PlEmul, kQVR_EmulGPGL);
    for (int32_t id : offsetRows) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(has(kQVR_GO_ExpertNote));
    korvhost::clickItem(d, kQVR_GO_Language1);
    for (int32_t id : offsetRows) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(has(kQVR_GO_ExpertNote));
  });
}

}  // namespace
