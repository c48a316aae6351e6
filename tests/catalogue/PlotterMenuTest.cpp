// The plotter menu: a row gives its maker group and device range; rows that
// offer no models, devices outside their series and values from outside
// (saved preferences) always end on a defined choice.
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "tests/catalogue/CatalogueTestSupport.h"

namespace {

class PlotterMenuTest : public KorvTest {
 protected:
  void pickRow(int32_t row) {
    g->KVL_DeviceSubGroupID = row;
    QVR_extractPlotterGroup(plugin());
    QVR_definePlotterGroup(plugin());
  }
  void expectChoice(int32_t row, int32_t device, int32_t group, int32_t first, int32_t last) {
    EXPECT_EQ(g->KVL_DeviceSubGroupID, row);
    EXPECT_EQ(g->KVL_DeviceID, device);
    EXPECT_EQ(g->QVR_G_groupID, group);
    EXPECT_EQ(g->QVR_G_firstDeviceID, first);
    EXPECT_EQ(g->QVR_G_lastDeviceID, last);
  }
};

TEST_F(PlotterMenuTest, SeriesRowsGiveTheirMakerGroupAndDeviceRange) {
  const struct {
    int32_t row, group, first, last;
  } cases[] = {
      {0, 0, 20320, 20321},     {6, 0, 20329, 20331},     {46, 36, 20706, 20707},
      {55, 52, 20677, 20677},   {69, 58, 20120, 20125},   {142, 138, 20411, 20414},
      {168, 164, 20537, 20539}, {19, 10, 20075, 20075},   {25, 24, 20117, 20118},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    g->KVL_DeviceID = c.first;
    pickRow(c.row);
    expectChoice(c.row, c.first, c.group, c.first, c.last);
  }
}

TEST_F(PlotterMenuTest, EverySeriesRowLiesUnderItsMakerHeading) {
  for (int i = 0; i < kQVR_SeriesRowCount; i++) {
    const QVR_SeriesRow& r = kQVR_SeriesRows[i];
    int holders = 0;
    for (int k = 0; k < kQVR_MakerGroupCount; k++) {
      const QVR_MakerGroup& m = kQVR_MakerGroups[k];
      if (r.row >= m.firstRow && r.row <= m.lastRow) {
        holders++;
        EXPECT_EQ(r.group, m.group) << r.row;
      }
    }
    EXPECT_EQ(holders, 1) << r.row;
  }
}

// Choosing a heading, an out-of-menu value or row 68 (a series without
// models) keeps the series of the current model.
TEST_F(PlotterMenuTest, RowsWithoutModelsKeepTheCurrentSeries) {
  const int32_t rows[] = {7, 10, 22, 24, 26, 36, 52, 56, 58, 84, 86, 88, 96, 109, 120, 138, 156, 164,
                          68, 169, 1000, -1};
  for (int32_t row : rows) {
    SCOPED_TRACE(row);
    choosePlotter(plugin(), 46, 20707);
    pickRow(row);
    expectChoice(46, 20707, 36, 20706, 20707);
  }
}

TEST_F(PlotterMenuTest, RowWithoutModelsAndNoKnownDeviceFallsBackToTheStartUpChoice) {
  g->KVL_DeviceID = 0;  // start-up: the saved device is read after the group
  pickRow(68);
  expectChoice(142, 20411, 138, 20411, 20414);
}

TEST_F(PlotterMenuTest, StartUpChoiceIsTheFirstSummaCutR) {
  g->KVL_DeviceSubGroupID = kQVR_DefaultSubGroupID;
  g->KVL_DeviceID = kQVR_DefaultDeviceID;
  QVR_extractPlotterGroup(plugin());
  QVR_definePlotterGroup(plugin());
  expectChoice(142, 20411, 138, 20411, 20414);
}

// Saved preferences that disagree: the device decides the series when it is a
// model of the catalogue; otherwise the start-up choice comes back.
TEST_F(PlotterMenuTest, LoadingSettlesASavedChoiceThatDisagrees) {
  const struct {
    int32_t savedRow, savedDevice;
    int32_t row, device, group, first, last;
  } cases[] = {
      {7, 20726, 49, 20726, 36, 20726, 20729},       // heading, known device
      {142, 20726, 49, 20726, 36, 20726, 20729},         // device of another series
      {53, 20155, 118, 20155, 109, 20155, 20158},        // shared loader, other maker
      {142, 20415, 143, 20415, 138, 20415, 20415},
      {46, 20019, 142, 20411, 138, 20411, 20414},        // no model has that ID
      {46, 0, 142, 20411, 138, 20411, 20414},
      {68, 25000, 142, 20411, 138, 20411, 20414},
      {-5, -5, 142, 20411, 138, 20411, 20414},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.savedRow << "/" << c.savedDevice);
    g->KVL_DeviceSubGroupID = c.savedRow;
    g->KVL_DeviceID = 0;
    QVR_extractPlotterGroup(plugin());
    QVR_definePlotterGroup(plugin());
    g->KVL_DeviceID = c.savedDevice;
    QVR_loadDefaultPlotterSetup(plugin());
    QVR_loadPlotterGroupSetup(plugin());
    expectChoice(c.row, c.device, c.group, c.first, c.last);
  }
}

TEST_F(PlotterMenuTest, SettlingRightAfterTheSavedDeviceKeepsNameAndBlockTogether) {
  g->KVL_DeviceSubGroupID = 56;  // a heading saved by an older version
  g->KVL_DeviceID = 0;
  QVR_extractPlotterGroup(plugin());
  QVR_definePlotterGroup(plugin());
  g->KVL_DeviceID = 20688;
  QVR_settlePlotterChoice(plugin());
  expectChoice(57, 20688, 56, 20687, 20688);
}

// Loaders serving several rows leave the row that holds the model.
TEST_F(PlotterMenuTest, SharedLoadersLeaveTheRowThatHoldsTheModel) {
  const struct {
    int32_t row, device;
  } cases[] = {
      {8, 20108}, {19, 20075}, {20, 20076}, {53, 20674}, {118, 20157}, {54, 20671},
      {114, 20150}, {25, 20118}, {83, 20144}, {47, 20650}, {48, 20724}, {49, 20726},
      {50, 20731}, {51, 20738}, {150, 20440}, {152, 20427}, {151, 20447}, {153, 20428},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    choosePlotter(plugin(), c.row, c.device);
    EXPECT_EQ(g->KVL_DeviceSubGroupID, c.row);
  }
}

}  // namespace
