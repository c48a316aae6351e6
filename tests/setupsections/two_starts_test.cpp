// Two starts in a row with no edit, for every model in millimetres and in
// inches: the host starts the plug-in with the model chosen, the output
// dialog writes the job's plot files, the host shuts the plug-in down; then
// all again. The second start writes the same plot files and leaves the same
// saved preferences as the first: what a job sends is what the user set,
// and what is saved is loaded again as it was. Models whose capability
// block, series and quirks are one (they differ by their media and name
// only) are tried once.
#include <gtest/gtest.h>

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
#include "tests/setupsections/SetupFixture.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

using namespace korvhost;

namespace {

const char* const kGlobals = "QVR Korvelix 3.0 Globals";

// Every saved preference, one a line.
std::string savedPreferences() {
  std::ostringstream all;
  for (const std::string& prefix : prefsPrefixes())
    for (const auto& [key, type] : prefsKeys(prefix)) {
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
      prefsClear();
      PrefValue v;
      v.type = PrefType::Integer;
      for (const auto& [key, value] :
           {std::pair<const char*, int32_t>{"KVL_DeviceSubGroupID", seriesOf(device)}, {"KVL_DeviceID", device},
            {"KVL_UnitID", unit}}) {
        v.integer = value;
        prefsPut(kGlobals, key, v);
      }
      std::vector<std::string> files[2];
      std::string saved[2];
      for (int run = 0; run < 2; ++run) {
        startPlugin();
        ASSERT_EQ(g->KVL_DeviceID, device);
        files[run] = fileJob();
        stopPlugin();
        saved[run] = savedPreferences();
      }
      EXPECT_EQ(files[1], files[0]);
      EXPECT_EQ(saved[1], saved[0]);
    }
}

}  // namespace
