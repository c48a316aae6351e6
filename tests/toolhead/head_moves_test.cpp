// A send of the tool-head section, in every plotter language of the
// catalogue that plots and in each coordinate mode it offers, read as the
// plotter reads it: each send lands the head on the point the fields show,
// the second as the first, whichever way the job's own moves are written.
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
#include "plugin/engine/QVRlanguage.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/Regex.h"
#include "tests/toolhead/ToolHeadFixture.h"
#include "tools/plotjob/PlotJob.h"

using namespace korvhost;

namespace {

struct Point {
  double x = 0, y = 0;
};

// Where a plotter's head stands after reading `commands` from `at`. The
// commands are read by the language reference: HP-GL's PA and PR (and IN)
// set the mode of the pairs after PU, PD, PA and PR; DM/PL's A and R the
// mode of the pairs after U and D; GP-GL's M and D take absolute pairs and
// H goes home. Other commands and their numbers move nothing.
Point headAfter(int32_t language, const std::string& commands, Point at, int* moves) {
  const bool dmpl = language == kQVR_EmulDMPL || language == kQVR_EmulIolineDMPL || language == kQVR_EmulAllenDMPL;
  const bool gpgl = language == kQVR_EmulGPGL;
  static const KorvRegex token("[A-Z]+|-?[0-9]+(?:\\.[0-9]+)?");
  bool absolute = true;
  enum { kNone, kMove } state = kNone;
  double pending = 0;
  bool half = false;
  for (const KorvMatch& t : token.all(commands)) {
    const std::string w = t[0];
    if (std::isalpha((unsigned char)w[0])) {
      half = false;
      state = kNone;
      // A command word may run into the next (DM/PL's "EC1" is "EC" and 1);
      // HP-GL's two-letter words are read two letters at a time.
      for (size_t i = 0; i < w.size(); i += gpgl || dmpl ? w.size() : 2) {
        const std::string c = gpgl || dmpl ? w : w.substr(i, 2);
        if (gpgl) {
          if (c == "M" || c == "D") state = kMove;
          if (c == "H") at = {};
        } else if (dmpl) {
          if (c == "A") absolute = true;
          if (c == "R") absolute = false;
          if (c == "U" || c == "D") state = kMove;
        } else {
          if (c == "IN" || c == "PA") absolute = true;
          if (c == "PR") absolute = false;
          if (c == "PU" || c == "PD" || c == "PA" || c == "PR") state = kMove;
        }
      }
      continue;
    }
    if (state != kMove) continue;
    const double v = std::stod(w);
    if (!half) {
      pending = v;
      half = true;
      continue;
    }
    half = false;
    ++*moves;
    at = absolute ? Point{pending, v} : Point{at.x + pending, at.y + v};
  }
  return at;
}

// One model of the catalogue for each language it speaks, its own or the
// second of its family's language radios.
std::map<int32_t, int32_t> oneModelPerLanguage(SPPluginRef plugin) {
  std::map<int32_t, int32_t> models;
  for (int r = 0; r < kQVR_SeriesRowCount; ++r) {
    const QVR_SeriesRow& row = kQVR_SeriesRows[r];
    if (row.firstDevice == 0) continue;
    for (int32_t device = row.firstDevice; device <= row.lastDevice; ++device) {
      if (!changePlotterModel(plugin, device)) continue;
      models.emplace(QVR_PLT.KVL_PlEmul, device);
      int32_t first = 0, second = 0;
      if (QVR_familyLanguages(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &first, &second)) {
        models.emplace(first, device);
        models.emplace(second, device);
      }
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
    QVR_PLT.KVL_PlEmul = language;
    if (!QVR_languageCanPlot(plugin, language)) continue;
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
      Point head;
      for (int send = 1; send <= 2; ++send) {
        const int asked = putFileAsked;
        ASSERT_TRUE(shown(kQVR_TH_ParkingSend));
        click(kQVR_TH_ParkingSend);
        ASSERT_EQ(putFileAsked, asked + 1) << lastJobFolder;
        const std::string file = korvReadFile(lastPlotFile());
        int moves = 0;
        head = headAfter(language, file, head, &moves);
        EXPECT_GT(moves, 0) << "send " << send << " moves nothing: " << file;
        // The units of the job's resolution. The Mimaki and Ioline HP-GL
        // plotters may count from the panel's centre (the Mimaki's x the
        // other way on the models that mirror it), which lies between two
        // units: the head lands within one of the point.
        const double want = std::round(10 * kMM * QVR_PLT.KVL_PlRes);
        Point landed = head;
        double within = 1e-6;
        const bool centred = language == kQVR_EmulMimaki || language == kQVR_EmulMimaki2 ||
                             language == kQVR_EmulMimaki3 || language == kQVR_EmulIolineHPGL;
        if (centred && QVR_PLT.KVL_PlAxe) {
          const double mirror = language != kQVR_EmulIolineHPGL && QVR_modelMirrorsRelativeX(device) ? -1 : 1;
          landed = {QVR_PLT.KVL_PlXPAN * QVR_PLT.KVL_PlRes * 0.5 + mirror * head.x,
                    QVR_PLT.KVL_PlYPAN * QVR_PLT.KVL_PlRes * 0.5 + head.y};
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

}  // namespace
