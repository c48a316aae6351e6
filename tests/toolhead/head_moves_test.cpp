// A send of the tool-head section, in every plotter language of the
// catalogue that plots and in each coordinate mode it offers, read as the
// plotter reads it, in the unit the plotter reads: each send lands the head
// on the point the fields show, the second as the first, whichever way the
// job's own moves are written; and a send before the output dialog was ever
// opened writes what a send after it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TestEnv.h"
#include "tests/toolhead/ToolHeadFixture.h"
#include "tools/plotjob/PlotJob.h"

using namespace korvhost;

namespace {

struct Point {
  double x = 0, y = 0;
};

// One model of the catalogue for each language it speaks, its own or the
// second of its family's language radios.
std::map<int32_t, int32_t> oneModelPerLanguage(SPPluginRef plugin) {
  std::map<int32_t, int32_t> models;
  for (const int32_t device : korvCatalogueModels()) {
    if (!changePlotterModel(plugin, device)) continue;
    models.emplace(QVR_PLT.KVL_PlEmul, device);
    int32_t first = 0, second = 0;
    if (QVR_familyLanguages(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &first, &second)) {
      models.emplace(first, device);
      models.emplace(second, device);
    }
  }
  return models;
}

TEST_F(ToolHeadPalette, EachSendLandsTheHeadOnThePointShownInEveryLanguage) {
  start();
  const SPPluginRef plugin = korvhost::pluginRef();
  const double kMM = kQVR_PointsPerMillimetre;
  int languagesTried = 0;
  for (const auto& [language, device] : oneModelPerLanguage(plugin)) {
    ASSERT_TRUE(changePlotterModel(plugin, device));
    const int32_t own = QVR_PLT.KVL_PlEmul;
    QVR_PLT.KVL_PlEmul = language;
    QVR_GO_languageChosen(own);
    if (korvtest::languageOf(language)->syntax == korvtest::Syntax::None) continue;
    ++languagesTried;
    QVR_PLT.QVR_G_hasToolHeadOrigin = 1;
    QVR_toolHeadOriginOpen(QVR_PLT) = 1;
    QVR_SER.SER_OSX_OUTPUT_METHOD = kQVR_OutputFile;
    QVR_PLT.KVL_Plotteraxis = 2;
    QVR_OUT.KVL_OUTPORTR = 0;
    QVR_update_KorvelixPalette(palette, 1);
    for (const QVRFlag relative : {QVRFlag{0}, QVRFlag{1}}) {
      QVR_PLT.KVL_PlRelMode = relative;
      // 10 mm each way, which the point figures hold a hair short of 400
      // units of a 40-unit millimetre: the head goes to the nearest unit.
      QVR_OUT.QVR_G_toolHeadParkingX = QVR_OUT.QVR_G_toolHeadParkingY = 10 * kMM;
      SCOPED_TRACE(testing::Message() << "model " << device << " in " << language << ", relative mode "
                                      << (int)relative);
      press({kQVR_TH_ParkingActivator});
      korvtest::PlotReading head;
      for (int send = 1; send <= 2; ++send) {
        const int asked = putFileAsked;
        ASSERT_TRUE(shown(kQVR_TH_ParkingSend));
        click(kQVR_TH_ParkingSend);
        ASSERT_EQ(putFileAsked, asked + 1) << lastJobFolder;
        const std::string file = korvReadFile(lastPlotFile());
        head = korvtest::readPlotFile(file, korvtest::dialectOfEmulation(language), head.x, head.y);
        EXPECT_EQ(head.error, "") << file;
        EXPECT_GT(head.cuts.size() + head.travels.size(), 0u) << "send " << send << " moves nothing: " << file;
        // Millimetres per unit as the plotter reads them: the unit the file
        // declares (DM/PL), the language's own (GP-GL), else the model's
        // step in the catalogue. The Mimaki and Ioline HP-GL plotters may
        // count from the panel's centre (the Mimaki's x the other way on the
        // models that mirror it), which lies between two units: the head
        // lands within one of the point.
        const double unit = head.unitMillimetres  ? head.unitMillimetres
                            : korvtest::languageOf(language)->unitMm ? korvtest::languageOf(language)->unitMm
                                                                     : 1 / korvtest::modelUnitsPerMm(device);
        const double want = std::round(10 / unit);
        Point landed = {head.x, head.y};
        double within = 1e-6;
        const bool centred = language == kQVR_EmulMimaki || language == kQVR_EmulMimaki2 ||
                             language == kQVR_EmulMimaki3 || language == kQVR_EmulIolineHPGL;
        if (centred && QVR_PLT.KVL_PlAxe) {
          // The Mimaki model 20332 counts x the other way from the centre.
          const double mirror = language != kQVR_EmulIolineHPGL && device == 20332 ? -1 : 1;
          landed = {QVR_PLT.KVL_PlXPAN / kMM / unit * 0.5 + mirror * head.x,
                    QVR_PLT.KVL_PlYPAN / kMM / unit * 0.5 + head.y};
          within = 1;
        }
        EXPECT_NEAR(landed.x, want, within) << "send " << send << ": " << file;
        EXPECT_NEAR(landed.y, want, within) << "send " << send << ": " << file;
      }
      EXPECT_EQ(QVR_PLT.KVL_PlRelMode, relative) << "a send keeps the job's coordinate mode";
    }
  }
  EXPECT_GT(languagesTried, 0);
}

// A send from the palette before the output dialog was opened on the model
// writes the same bytes as the same send once the dialog was opened and
// cancelled: the speeds (the up speed following the down speed where
// "change up speed" is off) and the step the dialog settles are the send's
// either way. Every model that plots, with its own source of the plotter
// settings, its predefined and its custom settings.
TEST_F(ToolHeadPalette, ASendBeforeTheOutputDialogWritesWhatASendAfterItWrites) {
  start();
  const SPPluginRef plugin = korvhost::pluginRef();
  int casesTried = 0;
  for (const int32_t device : korvCatalogueModels()) {
    for (const int32_t source : {0, int32_t{kQVR_DrModePredefined}, int32_t{kQVR_DrModeCustom}}) {
      if (!changePlotterModel(plugin, device)) continue;
      if (korvtest::languageOf(QVR_PLT.KVL_PlEmul)->syntax == korvtest::Syntax::None) continue;
      if (source) QVR_PLT.KVL_PlDrMode = source;
      SCOPED_TRACE(testing::Message() << "model " << device << ", settings source " << QVR_PLT.KVL_PlDrMode);
      ++casesTried;
      QVR_PLT.QVR_G_hasToolHeadOrigin = 1;
      QVR_toolHeadOriginOpen(QVR_PLT) = 1;
      QVR_SER.SER_OSX_OUTPUT_METHOD = kQVR_OutputFile;
      QVR_OUT.KVL_OUTPORTR = 0;
      QVR_update_KorvelixPalette(palette, 1);
      QVR_OUT.QVR_G_toolHeadParkingX = QVR_OUT.QVR_G_toolHeadParkingY = 10 * kQVR_PointsPerMillimetre;
      press({kQVR_TH_ParkingActivator});
      std::string sent[2];
      for (std::string& file : sent) {
        const int asked = putFileAsked;
        ASSERT_TRUE(shown(kQVR_TH_ParkingSend));
        click(kQVR_TH_ParkingSend);
        ASSERT_EQ(putFileAsked, asked + 1) << lastJobFolder;
        file = korvReadFile(lastPlotFile());
        // The output dialog opened and cancelled, as a user may between sends.
        setModalHandler([](ADMDialogRef d) { clickItem(d, kQVR_GO_Cancel); });
        click(kQVR_PLT_Send);
        setModalHandler(nullptr);
      }
      EXPECT_EQ(sent[0], sent[1]);
    }
  }
  EXPECT_GT(casesTried, 0);
}

// A head sent to the far corner of a panel that is no whole number of
// units (283.45 points: 3999.79 units of 0.025 mm) lands on the panel's
// last whole unit, not on the nearest unit past what the plotter reaches.
TEST_F(ToolHeadPalette, ASendToThePanelsCornerStaysOnThePanel) {
  start();
  ASSERT_TRUE(changePlotterModel(korvhost::pluginRef(), 20300));  // HPGL Generic, 0.025 mm
  QVR_PLT.QVR_G_hasToolHeadOrigin = 1;
  QVR_toolHeadOriginOpen(QVR_PLT) = 1;
  QVR_SER.SER_OSX_OUTPUT_METHOD = kQVR_OutputFile;
  QVR_PLT.KVL_PlXPAN = QVR_PLT.KVL_PlYPAN = 283.45;
  QVR_update_KorvelixPalette(palette, 1);
  QVR_OUT.QVR_G_toolHeadParkingX = QVR_OUT.QVR_G_toolHeadParkingY = 283.45;
  press({kQVR_TH_ParkingActivator});
  ASSERT_TRUE(shown(kQVR_TH_ParkingSend));
  click(kQVR_TH_ParkingSend);
  const std::string file = korvReadFile(lastPlotFile());
  const korvtest::PlotReading head = korvtest::readPlotFile(file, korvtest::PlotDialect::HPGL);
  EXPECT_EQ(head.x, 3999) << file;
  EXPECT_EQ(head.y, 3999) << file;
}

}  // namespace
