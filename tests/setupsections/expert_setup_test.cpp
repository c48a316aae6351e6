// The expert-setup section through the host: what each family's section
// holds and how high it is, the resolution radios by model and unit and the
// resolution they give the model and the plot file, showing, hiding and
// taking the section down; and the hard-clip box of the session, which
// reads the plotter's usable area before a job sent to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/core/QVRconstants.h"
#include "tests/setupsections/SetupFixture.h"

using namespace korvhost;

namespace {

// The dialog with only the expert section open.
void expertOnly() {
  customerPlotterStruct& p = QVR_PLT;
  p.KVL_GOHideJob = p.KVL_GOHideMore = p.KVL_PlHideSet = 0;
  p.KVL_PlHideExpt = 1;
}

struct Expert {
  const char* name;
  int32_t device;
  int32_t emulation;  // 0: the model's
  int height;         // of the section
  int32_t last;       // the item the section ends 4 below
  std::vector<int32_t> present, absent;
};

TEST_F(SetupDialog, EachFamilyStacksItsExpertRows) {
  const std::vector<Expert> cases = {
      {"formats", 20005, 0, 142, 116, {104, 105, 110, 111, 116}, {83, 86, 92}},
      {"Summa DM/PL: offsets, marks, language, resolution", 20411, 0, 0, 86, {92, 100, 129, 83, 86, 87, 88}, {89}},
      {"Summa HP-GL: no angle, no resolution", 20411, kQVR_EmulSummaHPGL, 0, 83, {83}, {100, 86, 87}},
      {"Graphtec: offset force row", 20092, 0, 0, 83, {92, 96, 98, 99, 100, 83}, {97, 86}},
      {"Graphtec GP-GL: resolution row", 20092, kQVR_EmulGPGL, 0, 86, {86, 87, 88, 89, 90}, {91}},
      {"Anagraph: four steps", 20105, 0, 0, 90, {92, 100, 86, 87, 90}, {91, 83}},
      {"Anagraph: five steps", 20109, 0, 0, 91, {86, 91}, {83}},
      {"Aristo: feed mode", 20065, 0, 0, 161, {92, 100, 161}, {152, 86}},
      {"Dilli: nothing", 20024, 0, 4, -1, {}, {83, 92, 100}},
  };
  for (const Expert& c : cases) {
    SCOPED_TRACE(c.name);
    useModel(c.device);
    if (c.emulation) QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlMore = 1;  // the section for a model that has none, too
    expertOnly();
    inDialog([&](ADMDialogRef d) {
      const int y0 = bounds(56).bottom + 4;
      const int height = g->QVR_G_goLayout[8];
      if (c.height) {
        EXPECT_EQ(height, c.height);
      }
      if (c.last > 0) {
        EXPECT_EQ(height, bounds(c.last).bottom + 4 - y0);
      }
      EXPECT_EQ(d->height, y0 + height) << "the dialog ends with the section";
      for (int32_t id : c.present) EXPECT_TRUE(shown(id)) << "item " << id;
      for (int32_t id : c.absent) EXPECT_FALSE(has(id)) << "item " << id;
      if (has(104)) {
        EXPECT_EQ(place(bounds(105)), (std::vector<int>{y0 + 20, 42, y0 + 38, 162}));
        EXPECT_EQ(place(bounds(116)), (std::vector<int>{y0 + 120, 167, y0 + 138, 287}));
      }
      if (has(96)) {
        EXPECT_EQ(place(bounds(96)), (std::vector<int>{bounds(95).bottom + 2, 34, bounds(95).bottom + 18, 184}));
        EXPECT_EQ(place(bounds(98)), (std::vector<int>{bounds(96).top + 2, 243, bounds(96).top + 22, 283}));
        EXPECT_EQ(place(bounds(99)), (std::vector<int>{bounds(98).bottom + 2, 54, bounds(98).bottom + 12, 154}));
      }
    });
  }
}

struct Radios {
  const char* name;
  int32_t device, emulation, unit, chosen;
  std::vector<std::string> labels;  // of radios 87 on
  double unitsPerMm;                // the model's resolution afterwards
};

TEST_F(SetupDialog, ResolutionRadiosAreLabelledByUnitAndGiveTheModelItsStep) {
  const std::string pm = "\xB1\xCA";
  const std::vector<Radios> cases = {
      {"Anagraph, inch steps", 20105, 0, 3, 89, {"0.001", "0.00394", "1/6000", "0.0001"}, 236.22},
      {"Anagraph, steps per mm", 20109, 0, 2, 91, {"39.37", "40", "100", "236.22", "393.7"}, 393.7},
      {"Anagraph, steps per inch", 20105, 0, 7, 87, {"1000", "2540", "6000", "10000"}, 39.37},
      {"Anagraph, millimetre steps", 20105, 0, 1, 90, {"< 0.025", "0.01", pm + "0.0042", pm + "0.0025"}, 393.7},
      {"Graphtec", 20092, kQVR_EmulGPGL, 1, 88, {"0.1", "0.05", "0.025", "0.01"}, 20},
      {"Summa, steps per inch", 20411, 0, 4, 87, {"1000", "200"}, 39.354584809},
      {"Summa, steps per mm", 20411, 0, 2, 88, {"40", "10"}, 10},
      {"Mimaki, millimetre steps", 20332, 0, 1, 88, {"0.025", "0.01"}, 100},
      {"Mimaki, steps per mm", 20332, 0, 3, 87, {"40", "100"}, 40},
  };
  for (const Radios& c : cases) {
    SCOPED_TRACE(c.name);
    useModel(c.device);
    if (c.emulation) QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlResUnit = c.unit;
    QVR_PLT.KVL_PlResID = c.chosen;
    expertOnly();
    inDialog([&](ADMDialogRef) {
      for (size_t k = 0; k < c.labels.size(); ++k) {
        const int32_t id = 87 + (int32_t)k;
        EXPECT_EQ(text(id), c.labels[k]) << "radio " << id;
        EXPECT_EQ(on(id), id == c.chosen) << "radio " << id;
      }
      if (c.labels.size() < 5) {
        EXPECT_FALSE(has(87 + (int32_t)c.labels.size()));
      }
      EXPECT_DOUBLE_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResX, c.unitsPerMm);
      EXPECT_DOUBLE_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResY, c.unitsPerMm);
      EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlRes, c.unitsPerMm / 2.834646);
    });
  }
}

TEST_F(SetupDialog, GraphtecModelsOfferTheirOwnSteps) {
  struct Case {
    int32_t device;
    std::vector<int32_t> radios, absent;
  };
  for (const Case& c : std::vector<Case>{{20129, {87, 89}, {88, 90}}, {20130, {87, 88}, {89, 90}},
                                         {20121, {}, {86, 87}}}) {
    SCOPED_TRACE(c.device);
    useModel(c.device);
    QVR_PLT.KVL_PlEmul = kQVR_EmulGPGL;
    expertOnly();
    inDialog([&](ADMDialogRef) {
      for (int32_t id : c.radios) EXPECT_TRUE(shown(id)) << id;
      for (int32_t id : c.absent) EXPECT_FALSE(has(id)) << id;
      if (c.device == 20129) {
        EXPECT_EQ(bounds(89).left, bounds(87).right);
      }
    });
  }
}

TEST_F(SetupDialog, TheUnitPopupStandsBesideTheRadiosAndIsParkedWithThem) {
  useModel(20411);  // Summa: popup 123 chooses the unit of the labels
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_GOHideMore = 0;
  QVR_PLT.KVL_PlHideSet = 0;
  QVR_PLT.KVL_PlHideExpt = 1;
  inDialog([&](ADMDialogRef d) {
    ASSERT_TRUE(has(123));
    const ASRect r86 = bounds(86);
    EXPECT_EQ(place(bounds(123)), (std::vector<int>{r86.top, 222, r86.bottom, 272}));
    EXPECT_TRUE(shown(123));
    EXPECT_TRUE(enabled(123));
    ASSERT_TRUE(chooseEntry(d, 123, 3));  // steps per inch
    EXPECT_EQ(QVR_PLT.KVL_PlResUnit, 4);
    EXPECT_EQ(text(87), "1000");
    // The first language takes the row down and parks the popup.
    clickItem(d, 84);
    EXPECT_FALSE(has(86));
    EXPECT_FALSE(has(87));
    EXPECT_EQ(bounds(123).top, 2);
    EXPECT_FALSE(shown(123));
    EXPECT_FALSE(enabled(123));
    clickItem(d, 52);  // closing the section hides nothing it left
    EXPECT_FALSE(has(92));
    EXPECT_FALSE(shown(123));
  });
}

TEST_F(SetupDialog, ShowingAndHidingFollowTheSettings) {
  useModel(20005);  // formats
  QVR_PLT.KVL_PlFormat = 112;
  expertOnly();
  inDialog([&](ADMDialogRef d) {
    EXPECT_TRUE(on(112));
    EXPECT_FALSE(on(110));
    GO_hideExpertSetup(d);
    for (int32_t id = 104; id <= 116; ++id) EXPECT_FALSE(shown(id)) << id;
    EXPECT_EQ(QVR_PLT.KVL_PlFormat, 112);
    GO_showExpertSetup(d);
    EXPECT_TRUE(shown(104));
    EXPECT_TRUE(on(112));
    // Taking it down removes every item; twice changes nothing more.
    GO_hideExpertSetup(d);
    GO_removeExpertSetup(d);
    GO_removeExpertSetup(d);
    for (int32_t id = 104; id <= 116; ++id) EXPECT_FALSE(has(id)) << id;
    GO_showExpertSetup(d);  // nothing to show
    EXPECT_TRUE(has(56));
  });
  // Graphtec with its first language: 40 steps per millimetre whatever the
  // radios say.
  useModel(20092);
  QVR_PLT.KVL_PlEmul = kQVR_EmulGraphtecHPGL;
  QVR_PLT.KVL_PlResID = 87;
  expertOnly();
  inDialog([&](ADMDialogRef d) {
    EXPECT_TRUE(on(84));
    EXPECT_FALSE(on(85));
    EXPECT_DOUBLE_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResX, 40);
    clickItem(d, 52);
    for (int32_t id : {83, 84, 85, 92, 93, 96, 99, 100}) EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(QVR_PLT.KVL_PlHideExpt, 0);
    clickItem(d, 52);
    EXPECT_TRUE(shown(99));
  });
}

TEST_F(SetupDialog, TheChosenResolutionSetsThePlotFilesUnits) {
  useModel(20411);  // Summa DM/PL: 40 or 10 units per millimetre
  expertOnly();
  QVR_PLT.KVL_PlResID = 87;
  const std::vector<std::string> fine = fileJob();
  const std::vector<std::string> coarse = fileJob([](ADMDialogRef d) { clickItem(d, 88); });
  ASSERT_FALSE(fine.empty());
  ASSERT_FALSE(coarse.empty());
  EXPECT_EQ(QVR_PLT.KVL_PlResID, 88);
  EXPECT_NE(fine[0].find("ECN,"), std::string::npos);
  EXPECT_NE(coarse[0].find("ECM,"), std::string::npos);
  // The first cut: the same point at a quarter of the units.
  const std::string first = fine[0].substr(fine[0].find(",D") + 2, 9);
  EXPECT_EQ(first.substr(0, 4), "1693");
  const size_t at = coarse[0].find(",D");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(coarse[0].substr(at + 2, 3), "423");
}

}  // namespace
