// The capability block a model gets: generic defaults, the maker's defaults,
// the series loader's values and the maker's velocity step, in that order.
#include <cstring>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "tests/catalogue/CatalogueTestSupport.h"

namespace {

class MakerSetupTest : public KorvTest {};

TEST_F(MakerSetupTest, GenericDefaultsAlone) {
  QVR_loadDefaultPlotterSetup(plugin());
  const QVR_DefaultSetup& b = block();
  EXPECT_EQ(b.QVR_DEF_PlEmul, 17002);
  EXPECT_EQ(b.QVR_DEF_FamilyID, 20602);
  EXPECT_EQ(b.QVR_DEF_MediaX, 1600);
  EXPECT_EQ(b.QVR_DEF_MediaY, 280);
  EXPECT_EQ(b.QVR_DEF_PlResX, 40);
  EXPECT_EQ(b.QVR_DEF_PlResY, 40);
  EXPECT_EQ(b.QVR_DEF_PlResZ, 40);
  EXPECT_TRIPLET(b.QVR_DEF_PlDownVel, 15, 2, 20);
  EXPECT_TRIPLET(b.QVR_DEF_PlUpVel, 20, 2, 20);
  EXPECT_TRIPLET(b.QVR_DEF_PlDepIncr, 0, 0, 100);
  EXPECT_EQ(b.QVR_DEF_Plotteraxis, 1);
  EXPECT_EQ(b.QVR_DEF_PlToolNumbering, 259);
  EXPECT_EQ(b.QVR_DEF_PlZLTyp, 1);
  EXPECT_EQ(b.QVR_DEF_PlOPOSMax[1], 64000);
  // The port fields belong to the port defaults.
  EXPECT_EQ(b.QVR_DEF_SOX_QVRGO, 0);
  EXPECT_EQ(b.QVR_DEF_SBaudrate, 0);
}

TEST_F(MakerSetupTest, StartUpModelSummaCutR60) {
  choosePlotter(plugin(), 142, 20411);
  const QVR_DefaultSetup& b = block();
  EXPECT_EQ(b.QVR_DEF_FamilyID, 20609);
  EXPECT_EQ(b.QVR_DEF_PlEmul, 17008);
  EXPECT_EQ(b.QVR_DEF_MediaX, 4000);
  EXPECT_EQ(b.QVR_DEF_MediaY, 600);
  EXPECT_EQ(b.QVR_DEF_SOX_USBREADY, 1);
  EXPECT_EQ(b.QVR_DEF_SOX_Method, 1);
  EXPECT_TRIPLET(b.QVR_DEF_PlDownVel, 35.574, 2.541, 78.771);
  EXPECT_TRIPLET(b.QVR_DEF_PlUpVel, 35.574, 2.541, 78.771);
  EXPECT_TRIPLET(b.QVR_DEF_PlPres, 120, 0, 400);
  EXPECT_EQ(b.QVR_DEF_PlZLTyp, 0);
  // Summa's optical-mark set
  EXPECT_EQ(b.QVR_DEF_PlOPOSMax[1], 1600);
  EXPECT_EQ(b.QVR_DEF_PlOPOSYDis, 540);
}

TEST_F(MakerSetupTest, AristoRowsWithoutLoaderKeepTheAristoDefaults) {
  choosePlotter(plugin(), 14, 20750);
  const QVR_DefaultSetup reference = block();
  EXPECT_EQ(reference.QVR_DEF_PlEmul, 17007);
  EXPECT_EQ(reference.QVR_DEF_FamilyID, 20611);
  EXPECT_EQ(reference.QVR_DEF_MediaX, 1600);
  EXPECT_EQ(reference.QVR_DEF_MediaY, 280);
  EXPECT_TRIPLET(reference.QVR_DEF_PlDownVel, 50, 0, 102);
  EXPECT_TRIPLET(reference.QVR_DEF_PlUpVel, 102, 0, 102);
  EXPECT_TRIPLET(reference.QVR_DEF_PlOffs, 10, 0, 30);
  EXPECT_TRIPLET(reference.QVR_DEF_PlOffsAng, 70, 10, 90);
  EXPECT_TRIPLET(reference.QVR_DEF_PlUpAcc, 1, 1, 2);
  EXPECT_EQ(reference.QVR_DEF_PlFeeder, 1);
  EXPECT_EQ(reference.QVR_DEF_Plotteraxis, 0);
  const struct {
    int32_t row, first, last;
  } rows[] = {{14, 20750, 20752}, {15, 20760, 20769}, {16, 20775, 20777}, {17, 20790, 20793}};
  for (const auto& r : rows)
    for (int32_t d = r.first; d <= r.last; d++) {
      choosePlotter(plugin(), r.row, d);
      EXPECT_EQ(std::memcmp(&block(), &reference, sizeof reference), 0) << d;
    }
}

TEST_F(MakerSetupTest, AristoRows19And20RunTheAnagraphSetup) {
  choosePlotter(plugin(), 19, 20075);
  QVR_DefaultSetup b = block();
  EXPECT_EQ(g->QVR_G_groupID, 10);
  EXPECT_EQ(b.QVR_DEF_PlEmul, 17004);
  EXPECT_EQ(b.QVR_DEF_FamilyID, 20603);
  EXPECT_EQ(b.QVR_DEF_PlResX, 39.37);
  EXPECT_EQ(b.QVR_DEF_PlResID, 88);
  EXPECT_EQ(b.QVR_DEF_SeriesFlag, 1);
  EXPECT_EQ(b.QVR_DEF_MediaX, 99999);
  EXPECT_EQ(b.QVR_DEF_MediaY, 600);
  EXPECT_TRIPLET(b.QVR_DEF_PlDownVel, 50, 2, 114.3);
  EXPECT_TRIPLET(b.QVR_DEF_PlUpVel, 114.3, 2, 114.3);
  // nothing of the Aristo defaults is left
  EXPECT_TRIPLET(b.QVR_DEF_PlOffs, 28, 0, 100);
  EXPECT_TRIPLET(b.QVR_DEF_PlUpAcc, 0.5, 0.1, 0.5);
  EXPECT_EQ(b.QVR_DEF_PlRelMode, 1);

  choosePlotter(plugin(), 20, 20076);
  EXPECT_EQ(block().QVR_DEF_FamilyID, 20603);
  EXPECT_EQ(block().QVR_DEF_SeriesFlag, 0);
  EXPECT_EQ(block().QVR_DEF_MediaY, 1206);
}

TEST_F(MakerSetupTest, GerberRowsRunMutohExceptOdysseyRow55) {
  choosePlotter(plugin(), 53, 20674);
  EXPECT_EQ(block().QVR_DEF_PlEmul, 17005);
  EXPECT_EQ(block().QVR_DEF_FamilyID, 20610);
  EXPECT_EQ(block().QVR_DEF_SDatabits, 2);
  EXPECT_EQ(block().QVR_DEF_SParity, 2);
  EXPECT_TRIPLET(block().QVR_DEF_PlPres, 110, 20, 450);
  choosePlotter(plugin(), 54, 20670);
  EXPECT_EQ(block().QVR_DEF_PlEmul, 17005);
  EXPECT_EQ(block().QVR_DEF_SeriesFlag, 1);
  choosePlotter(plugin(), 55, 20677);
  EXPECT_EQ(g->QVR_G_groupID, 52);
  EXPECT_EQ(block().QVR_DEF_PlEmul, 17035);
  EXPECT_EQ(block().QVR_DEF_FamilyID, 20602);
  EXPECT_EQ(block().QVR_DEF_MediaY, 1244.6);
  EXPECT_TRIPLET(block().QVR_DEF_PlDownVel, 60, 1, 90);
  EXPECT_TRIPLET(block().QVR_DEF_PlPres, 110, 20, 454);
}

TEST_F(MakerSetupTest, GBCAndGCCPortRules) {
  const struct {
    int32_t row, device, usb, method;
  } cases[] = {
      {27, 20654, 0, 2}, {28, 20690, 1, 1}, {29, 20694, 1, 1}, {30, 20695, 1, 1},
      {31, 20656, 0, 2}, {32, 20682, 0, 2}, {33, 20710, 1, 1}, {34, 20714, 1, 1},
      {35, 20722, 1, 1}, {43, 20647, 0, 2}, {44, 20700, 1, 2}, {45, 20703, 1, 2},
      {46, 20706, 1, 2}, {47, 20649, 0, 2}, {48, 20723, 0, 2}, {49, 20726, 1, 2},
      {50, 20730, 1, 2}, {51, 20734, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    choosePlotter(plugin(), c.row, c.device);
    EXPECT_EQ(block().QVR_DEF_SOX_USBREADY, c.usb);
    EXPECT_EQ(block().QVR_DEF_SOX_Method, c.method);
    EXPECT_EQ(block().QVR_DEF_SOX_SERIALREADY, 1);
  }
}

TEST_F(MakerSetupTest, GCCUltraUSBModelKeepsTheMakerWidth) {
  choosePlotter(plugin(), 49, 20726);
  EXPECT_EQ(g->KVL_DeviceSubGroupID, 49);
  EXPECT_EQ(g->QVR_G_groupID, 36);
  EXPECT_EQ(block().QVR_DEF_MediaY, 610);
  EXPECT_TRIPLET(block().QVR_DEF_PlDownVel, 15, 3, 152.4);
  EXPECT_TRIPLET(block().QVR_DEF_PlUpVel, 60, 3, 152.4);
  choosePlotter(plugin(), 152, 20427);
  EXPECT_EQ(g->KVL_DeviceSubGroupID, 152);
  EXPECT_EQ(block().QVR_DEF_MediaY, 280);
}

// HPGL and Ioline: media in inches, velocities in a smaller unit. The maker's
// own down velocity is converted once, by the maker; a loader converts only
// the velocities it states.
TEST_F(MakerSetupTest, InchMakersConvertEveryVelocityExactlyOnce) {
  const double k = 2.5416;
  choosePlotter(plugin(), 87, 20300);
  EXPECT_NEAR(block().QVR_DEF_MediaX, 80 * 25.41666, 1e-9);
  EXPECT_NEAR(block().QVR_DEF_MediaY, 22.9 * 25.41666, 1e-9);
  EXPECT_TRIPLET(block().QVR_DEF_PlDownVel, 24 * k, 2 * k, 36 * k);
  EXPECT_TRIPLET(block().QVR_DEF_PlUpVel, 36 * k, 2 * k, 36 * k);
  EXPECT_EQ(block().QVR_DEF_PlHardC, 0);
  EXPECT_TRIPLET(block().QVR_DEF_PlBefUpDel, 50, 0, 250);

  choosePlotter(plugin(), 89, 20627);  // states its own velocity
  EXPECT_TRIPLET(block().QVR_DEF_PlDownVel, 20 * k, 2 * k, 24 * k);
  EXPECT_TRIPLET(block().QVR_DEF_PlUpVel, 20 * k, 2 * k, 24 * k);

  for (int32_t d : {20608, 20611, 20613, 20616, 20622, 20632}) {
    SCOPED_TRACE(d);
    choosePlotter(plugin(), QVR_findDeviceRow(d)->row, d);
    EXPECT_TRIPLET(block().QVR_DEF_PlDownVel, 24 * k, 2 * k, 36 * k);
    EXPECT_TRIPLET(block().QVR_DEF_PlUpVel, 24 * k, 2 * k, 36 * k);
  }
  choosePlotter(plugin(), 90, 20608);
  EXPECT_EQ(block().QVR_DEF_PlMore, 0);
  EXPECT_EQ(block().QVR_DEF_PlAxe, 1);
}

TEST_F(MakerSetupTest, HoustonConvertsItsSeriesVelocities) {
  choosePlotter(plugin(), 85, 20035);
  EXPECT_EQ(block().QVR_DEF_PlEmul, 17008);
  EXPECT_EQ(block().QVR_DEF_FamilyID, 20606);
  const QVR_Triplet down = block().QVR_DEF_PlDownVel;
  EXPECT_NEAR(down.max, 16 * 2.541, 1e-9);
  EXPECT_NEAR(block().QVR_DEF_PlUpVel.value, down.value, 1e-9);
  EXPECT_EQ(block().QVR_DEF_PlOPOSMax[1], 1300);
}

TEST_F(MakerSetupTest, AllenUpVelocityFollowsDownAndPressureStaysWithinItsLimits) {
  choosePlotter(plugin(), 0, 20321);
  EXPECT_TRIPLET(block().QVR_DEF_PlDownVel, 40, 1, 60);
  EXPECT_TRIPLET(block().QVR_DEF_PlUpVel, 40, 1, 60);
  EXPECT_TRIPLET(block().QVR_DEF_PlPres, 100, 10, 260);
  EXPECT_EQ(block().QVR_DEF_PlGoldenHead, 1);
  EXPECT_EQ(block().QVR_DEF_PlFoilCut, 1);
  EXPECT_EQ(block().QVR_DEF_PlResUnit, 4);
  EXPECT_EQ(block().QVR_DEF_SOX_CENTRONICSREADY, 0);
}

TEST_F(MakerSetupTest, GraphtecDelayBeforeDownFollowsThePressure) {
  choosePlotter(plugin(), 72, 20143);
  EXPECT_TRIPLET(block().QVR_DEF_PlPres, 10, 1, 10);
  EXPECT_TRIPLET(block().QVR_DEF_PlBefDownDel, 10, 1, 10);
  EXPECT_EQ(block().QVR_DEF_PlResX, 10);
  EXPECT_EQ(block().QVR_DEF_PlResZ, 40);
  EXPECT_EQ(block().QVR_DEF_PlResID, 87);
  choosePlotter(plugin(), 70, 20130);
  EXPECT_EQ(block().QVR_DEF_PlResX, 20);
  EXPECT_TRIPLET(block().QVR_DEF_PlBefDownDel, 10, 1, 15);
  choosePlotter(plugin(), 59, 20297);  // CraftRobo
  EXPECT_EQ(block().QVR_DEF_SpareSection, 1);
  EXPECT_EQ(block().QVR_DEF_Plotteraxis, 2);
  EXPECT_EQ(block().QVR_DEF_PlDrMode, 66);
  EXPECT_EQ(block().QVR_DEF_SOX_SERIALREADY, 0);
  EXPECT_EQ(block().QVR_DEF_SOX_Method, 1);
}

TEST_F(MakerSetupTest, ModelsOfOneRowThatDifferInMoreThanSize) {
  choosePlotter(plugin(), 127, 20005);
  EXPECT_EQ(block().QVR_DEF_FamilyID, 20600);
  EXPECT_EQ(block().QVR_DEF_PlMore, 1);
  EXPECT_TRIPLET(block().QVR_DEF_PlDownVel, 15, 2, 15);
  choosePlotter(plugin(), 127, 20007);
  EXPECT_EQ(block().QVR_DEF_FamilyID, 20601);
  EXPECT_EQ(block().QVR_DEF_PlMore, 0);
  EXPECT_EQ(block().QVR_DEF_MediaY, 335);

  choosePlotter(plugin(), 139, 20059);  // seventh
  EXPECT_EQ(block().QVR_DEF_SOX_Method, 2);
  EXPECT_NEAR(block().QVR_DEF_PlDownVel.max, 24 * 2.541, 1e-9);
  EXPECT_EQ(block().QVR_DEF_SeriesFlag, 1);
  choosePlotter(plugin(), 139, 20062);  // last
  EXPECT_EQ(block().QVR_DEF_SOX_USBREADY, 1);
  EXPECT_EQ(block().QVR_DEF_SOX_Method, 1);
  EXPECT_NEAR(block().QVR_DEF_PlDownVel.max, 31 * 2.541, 1e-9);
  EXPECT_EQ(block().QVR_DEF_SeriesFlag, 0);

  choosePlotter(plugin(), 162, 20082);
  EXPECT_EQ(block().QVR_DEF_PlHeadID, 2);
  EXPECT_TRIPLET(block().QVR_DEF_PlUpAcc, 10, 1, 10);
  EXPECT_TRIPLET(block().QVR_DEF_PlUpVel, 100, 1, 100);
  EXPECT_EQ(block().QVR_DEF_PlFoilCut, 1);
}

TEST_F(MakerSetupTest, WildAndZundHeadTiming) {
  choosePlotter(plugin(), 160, 20246);
  EXPECT_EQ(block().QVR_DEF_PlFeeID, 198);
  EXPECT_EQ(block().QVR_DEF_PlResX, 50);
  EXPECT_EQ(block().QVR_DEF_PlResZ, 100);
  EXPECT_TRIPLET(block().QVR_DEF_PlOffsAng, 20, 0, 180);
  EXPECT_TRIPLET(block().QVR_DEF_PlBefUpDel, 20, 0, 255);
  EXPECT_TRIPLET(block().QVR_DEF_PlDepIncr, 0, 0, 1000);
  EXPECT_EQ(block().QVR_DEF_PlOPOSMax[1], 6400);
  choosePlotter(plugin(), 165, 20536);
  EXPECT_EQ(block().QVR_DEF_MediaX, 2500);
  EXPECT_EQ(block().QVR_DEF_MediaY, 1800);
  EXPECT_EQ(block().QVR_DEF_PlFeeID, 120);
  EXPECT_EQ(block().QVR_DEF_PlZVacDel, 15);
  EXPECT_TRIPLET(block().QVR_DEF_PlBefDownDel, 0, 0, 255);
  EXPECT_TRIPLET(block().QVR_DEF_PlUpVel, 75, 1, 75);
}

TEST_F(MakerSetupTest, SummaSClassTWidths) {
  const double widths[] = {792, 1250, 1400, 1630};
  for (int i = 0; i < 4; i++) {
    choosePlotter(plugin(), 155, 20454 + i);
    EXPECT_EQ(block().QVR_DEF_MediaY, widths[i]);
    EXPECT_EQ(block().QVR_DEF_PlFoilCut, 1);
    EXPECT_TRIPLET(block().QVR_DEF_PlPres, 120, 0, 600);
  }
}

}  // namespace
