// Two starts in a row with no edit, for every model in millimetres and in
// inches: the host starts the plug-in with the model chosen, the output
// dialog writes the job's plot files, the host shuts the plug-in down; then
// all again. The second start writes the same plot files and leaves the same
// saved preferences as the first: what a job sends is what the user set,
// and what is saved is loaded again as it was. What a start saves of the
// model does not hang on the road it took either: a start that runs no job
// saves what a start with a job saves (the model's resolution as the job
// took it), and a job with the output dialog's session section closed
// writes what one with it open writes. Models whose
// capability block, series and quirks are one (they differ by their media
// and name only) are tried once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/prefs.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "tests/setupsections/SetupFixture.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

using namespace korvhost;

namespace {

const char* const kGlobals = "QVR Korvelix 3.0 Globals";

// Every saved preference, one a line; with `settingsOnly`, the models'
// settings, less what a job or the output dialog leaves by design: the
// globals (where the dialogs' places are kept once they were opened), the
// place of the USB plotter chosen in the list (it follows the plotters
// listed when the dialog last opened) and the relative mode, which the set-up
// of the Summa line language and of GP-GL clears for good.
std::string savedPreferences(bool settingsOnly = false) {
  std::ostringstream all;
  for (const std::string& prefix : prefsPrefixes())
    for (const auto& [key, type] : prefsKeys(prefix)) {
      if (settingsOnly && (prefix == kGlobals || key == "KVL_SOX_USBPort" || key == "KVL_PlRelMode")) continue;
      PrefValue v;
      prefsGet(prefix, key, type, &v);
      all << prefix << " " << key << " = " << v.boolean << " " << v.integer << " " << v.text << " " << v.point.h << ","
          << v.point.v << " ";
      char real[32];
      std::snprintf(real, sizeof real, "%.17g", v.real);
      all << real << "\n";
    }
  return all.str();
}

class TwoStarts : public SetupDialog {
 public:
  std::string drawing() const override { return KORV_SOURCE_DIR "/tests/setupsections/every_control.svg"; }
};

// The models to try, as the started plug-in chooses each: one of each
// group of models that differ by nothing but their media and name.
std::vector<int32_t> modelsToTry() {
  std::vector<int32_t> models;
  std::map<std::string, int32_t> seen;
  for (const int32_t device : korvCatalogueModels()) {
    if (!changePlotterModel(pluginRef(), device)) continue;
    const std::string key = modelGroupKey(device);
    if (seen.emplace(key, device).second) models.push_back(device);
  }
  return models;
}

int32_t seriesOf(int32_t device) {
  const QVR_SeriesRow* row = QVR_findDeviceRow(device);
  return row ? row->row : 0;
}

TEST_F(TwoStarts, ASecondStartWritesAndSavesWhatTheFirstDid) {
  const std::vector<int32_t> models = modelsToTry();
  stopPlugin();
  for (const int32_t device : models)
    for (const int32_t unit : {kQVR_UnitMillimetre, kQVR_UnitInch}) {
      SCOPED_TRACE(testing::Message() << "model " << device << ", unit " << unit);
      const auto freshPreferences = [&] {
        prefsClear();
        PrefValue v;
        v.type = PrefType::Integer;
        for (const auto& [key, value] :
             {std::pair<const char*, int32_t>{"KVL_DeviceSubGroupID", seriesOf(device)}, {"KVL_DeviceID", device},
              {"KVL_UnitID", unit}}) {
          v.integer = value;
          prefsPut(kGlobals, key, v);
        }
      };
      freshPreferences();
      startPlugin();
      stopPlugin();
      const std::string savedWithoutJob = savedPreferences(true);
      freshPreferences();
      startPlugin();
      QVR_sessionOpen(QVR_PLT) = 0;
      const std::vector<std::string> sessionClosed = fileJob();
      stopPlugin();
      freshPreferences();
      std::vector<std::string> files[2];
      std::string saved[2], savedSettings;
      for (int run = 0; run < 2; ++run) {
        startPlugin();
        ASSERT_EQ(g->KVL_DeviceID, device);
        files[run] = fileJob();
        const std::string prefix = g->QVR_G_modelPrefix;
        const double resolution = g->QVR_G_defaultSetup.QVR_DEF_PlResX;  // the job's
        stopPlugin();
        saved[run] = savedPreferences();
        if (run == 0) savedSettings = savedPreferences(true);
        PrefValue savedResolution;
        ASSERT_TRUE(prefsGet(prefix, "KVL_PlResX", PrefType::Real, &savedResolution));
        EXPECT_EQ(savedResolution.real, resolution) << "the model's resolution is saved as its job took it";
      }
      EXPECT_EQ(files[1], files[0]);
      EXPECT_EQ(saved[1], saved[0]);
      EXPECT_EQ(sessionClosed, files[0]);
      EXPECT_EQ(savedWithoutJob, savedSettings);
    }
}

// The art of every_control.svg, read here from its GP-GL plot file: the
// size of what its moves draw, in millimetres at `step` millimetres a unit.
// A command is a letter and its numbers, ended by ETX; M moves the raised
// tool to x,y, D draws through each x,y pair it holds.
std::pair<double, double> gpglDrawnSizeMm(const std::string& plot, double step) {
  double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300}, at[2] = {0, 0};
  const auto take = [&](const double* p) {
    for (int k = 0; k < 2; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  };
  std::istringstream commands(plot);
  for (std::string command; std::getline(commands, command, '\x03');) {
    if (command.empty() || (command[0] != 'M' && command[0] != 'D')) continue;
    std::vector<double> numbers;
    std::istringstream values(command.substr(1));
    for (std::string n; std::getline(values, n, ',');) numbers.push_back(std::stod(n));
    EXPECT_TRUE(!numbers.empty() && numbers.size() % 2 == 0) << command;
    for (size_t k = 0; k + 1 < numbers.size(); k += 2) {
      if (command[0] == 'D') take(at);  // where the stroke begins
      at[0] = numbers[k];
      at[1] = numbers[k + 1];
      if (command[0] == 'D') take(at);
    }
  }
  return {(high[0] - low[0]) * step, (high[1] - low[1]) * step};
}

// The expert setup's second language, chosen in a session, plots as the
// next start plots it from what the session saved: a Graphtec that offers
// no step radio in GP-GL plots in its own step, not in the one its first
// language left. The FC23xx (20143) is that Graphtec: GP-GL plotters read
// 0.05 mm, but it has no radio for it, and its own step is 0.1 mm (10 units
// a millimetre in its catalogue row); its drawing, 280 x 180 points
// (98.78 x 63.5 mm), comes out that size on both roads.
TEST_F(TwoStarts, ALanguageChosenPlotsAsTheNextStartLoadsIt) {
  const int32_t kGraphtecFc23xx = 20143;
  const double kGraphtecFc23xxStepMm = 0.1;
  const double kArtMm[2] = {280 * 25.4 / 72, 180 * 25.4 / 72};
  const std::vector<int32_t> models = modelsToTry();
  stopPlugin();
  bool sizeChecked = false;
  for (const int32_t device : models) {
    prefsClear();
    PrefValue v;
    v.type = PrefType::Integer;
    for (const auto& [key, value] :
         {std::pair<const char*, int32_t>{"KVL_DeviceSubGroupID", seriesOf(device)}, {"KVL_DeviceID", device}}) {
      v.integer = value;
      prefsPut(kGlobals, key, v);
    }
    startPlugin();
    QVRLanguageID second = 0;
    int32_t unit = 0, id = 0;
    if (!QVR_secondLanguageStep(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &second, &unit, &id)) {
      stopPlugin();
      continue;
    }
    SCOPED_TRACE(testing::Message() << "model " << device);
    const QVRLanguageID before = QVR_PLT.KVL_PlEmul;
    QVR_PLT.KVL_PlEmul = second;
    QVR_GO_languageChosen(before);
    const std::vector<std::string> chosen = fileJob();
    stopPlugin();
    startPlugin();
    ASSERT_EQ(QVR_PLT.KVL_PlEmul, second);
    EXPECT_EQ(fileJob(), chosen);
    stopPlugin();
    if (device != kGraphtecFc23xx) continue;
    ASSERT_EQ(second, kQVR_EmulGPGL);
    // One panel; the job's other file is its XML description.
    std::vector<std::string> plots;
    for (const std::string& f : chosen)
      if (f.rfind("<?xml", 0) != 0) plots.push_back(f);
    ASSERT_EQ(plots.size(), 1u);
    const auto [wide, high] = gpglDrawnSizeMm(plots[0], kGraphtecFc23xxStepMm);
    EXPECT_NEAR(std::max(wide, high), kArtMm[0], 0.25);
    EXPECT_NEAR(std::min(wide, high), kArtMm[1], 0.25);
    sizeChecked = true;
  }
  EXPECT_TRUE(sizeChecked) << "model " << kGraphtecFc23xx << " was tried";
}

}  // namespace
