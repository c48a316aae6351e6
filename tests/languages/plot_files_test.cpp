// Whole plot files in every plotter language, with the real command lists:
// a small drawing through the headless job runner. One golden file per
// language family (set-up, moves and end of panel byte for byte), and for
// every emulation a file that opens with its set-up and closes with its end
// of panel. Set KORV_UPDATE_GOLDEN=1 to rewrite the golden files.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "plugin/core/QVRconstants.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(KORV_SOURCE_DIR) / "tests/languages/fixtures";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Job {
  int code;
  std::vector<std::string> files;
  std::string bytes;  // of the first plot file
  std::string messages;
};

// Runs the sample drawing in `emulation` with `settings`.
Job runJob(int emulation, const std::vector<std::string>& settings) {
  KorvTempFolder folder("korv-languages");
  PlotJobOptions o;
  o.drawing = (kFixtures / "sample.svg").string();
  o.emulationID = emulation;
  o.settings = settings;
  o.resourceDir = KORV_RESOURCE_DIR;
  o.outDir = (folder / "out").string();
  std::ostringstream out, err;
  Job job;
  job.code = runPlotJob(o, out, err);
  job.messages = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) job.files.push_back(line);
  job.bytes = job.files.empty() ? "" : readFile(job.files.front());
  return job;
}

// The one plot file's bytes of a job that must succeed.
std::string plotFile(int emulation, const std::vector<std::string>& settings) {
  const Job job = runJob(emulation, settings);
  EXPECT_EQ(job.code, kPlotJobDone) << emulation << ": " << job.messages;
  EXPECT_EQ(job.files.size(), 1u) << emulation;
  return job.bytes;
}

// The model's own settings, no return home, one panel, knife 1, job 1.
const std::vector<std::string> kPlotterSettings = {"KVL_PlDrMode=61", "KVL_PlHome=0", "KVL_PlRelMode=0",
                                                   "KVL_PlTool=21",   "KVL_PlToolID=1", "KVL_PlJobID=1",
                                                   "KVL_PlHeadID=1"};
// Custom settings sending the up velocity and the pressure.
const std::vector<std::string> kCustomSettings = {"KVL_PlDrMode=66", "KVL_PlHome=0", "KVL_PlRelMode=0",
                                                  "KVL_PlChSpeedUp=1", "KVL_PlChPressure=1",
                                                  "KVL_PlTool=21"};

struct Family {
  const char* name;
  int emulation;
};

const Family kFamilies[] = {
    {"hpgl", kQVR_EmulHPGL},             {"roland", kQVR_EmulRolandHPGL}, {"zund", kQVR_EmulZund},
    {"anagraph", kQVR_EmulAnagraph},     {"mutoh", kQVR_EmulMutoh},       {"wild", kQVR_EmulWildHPGL},
    {"aristo", kQVR_EmulAristoHPGL},     {"summa-dmpl", kQVR_EmulDMPL},   {"gpgl", kQVR_EmulGPGL},
    {"graphtec", kQVR_EmulGraphtecHPGL}, {"mimaki", kQVR_EmulMimaki},     {"gcc", kQVR_EmulGCCHPGL},
    {"allen", kQVR_EmulAllenHPGL},       {"ioline", kQVR_EmulIolineHPGL}, {"summa", kQVR_EmulSummaHPGL},
    {"dilli", kQVR_EmulDilliHPGL},       {"odyssey", kQVR_EmulOdyssey},   {"allen-dmpl", kQVR_EmulAllenDMPL},
    {"gbc", kQVR_EmulGBCHPGL},
};

// Test names and failure messages show the case by its name.
void PrintTo(const Family& c, std::ostream* os) { *os << c.name; }

class FamilyGolden : public ::testing::TestWithParam<Family> {};

TEST_P(FamilyGolden, MatchesGoldenFile) {
  const Family& f = GetParam();
  const std::string bytes = plotFile(f.emulation, kCustomSettings);
  const fs::path golden = kFixtures / (std::string(f.name) + "-" + std::to_string(f.emulation) + ".plt");
  if (std::getenv("KORV_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << bytes;
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  EXPECT_EQ(bytes, readFile(golden)) << f.name;
}

INSTANTIATE_TEST_SUITE_P(Languages, FamilyGolden, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

// With the model's own settings and no return home: how each file must
// begin (its set-up) and end (its end of panel). A language whose tool
// commands are not known (both texts empty) writes no file at all: its job
// stops with a message that names the language.
struct Frame {
  int emulation;
  const char* begins;
  const char* ends;
};

const Frame kFrames[] = {
    {kQVR_EmulHPGL, "SP1;PA;PU", ";"},
    {kQVR_EmulRolandHPGL, "SP1;SP1;PA;PU", "PG;"},
    {kQVR_EmulZund, "IN;PA;PU", ";"},
    {kQVR_EmulAnagraph, "IN;SP0;PU", ";"},
    {kQVR_EmulMutoh, "IN-1;PA;PU0,0;PA;PU", "PG;PU;PA0,0;"},
    {kQVR_EmulWildHPGL, "IN;SP1;PA;PU", ";"},
    {kQVR_EmulAristoHPGL, "SP1;PA;PU", "PU1128,0;PG1128;"},  // fed once, by the panel length
    {kQVR_EmulDMPL, ";:EC", "@"},
    {kQVR_EmulGPGL, "H\x03M", "\x03"},
    {kQVR_EmulGraphtecHPGL, "IN;PA;PU;PU0,0;PU", "PG;"},
    {kQVR_EmulWildNative, "", ""},
    {kQVR_EmulWild, "", ""},
    {kQVR_EmulAristomatDIN, "", ""},
    {kQVR_EmulLibertyHPGL, "SP1;PA;PU", "IN;"},
    {kQVR_EmulMimaki, "IN;PA;PU", "PG;"},
    {kQVR_EmulMimaki2, "IN;PA;PU", "PG;"},
    {kQVR_EmulMimaki3, "IN;PA;PU", "PG;"},
    {kQVR_EmulThreeAxis, "", ""},
    {kQVR_EmulUnnamed19, "", ""},
    {kQVR_EmulUnnamed20, "", ""},
    {kQVR_EmulUnnamed21, "", ""},
    {kQVR_EmulGCCHPGL, "IN;SP1;PA;PU", "PG;"},
    {kQVR_EmulAllenHPGL, "PA;PU;PU0,0;PU", "PG;"},
    {kQVR_EmulPenPlotter, "PA;SP1;PU", ";"},
    {kQVR_EmulUnnamed25, "", ""},
    {kQVR_EmulUnnamed26, "", ""},
    {kQVR_EmulUnnamed27, "", ""},
    {kQVR_EmulZundVariant, "IN;PA;PU", "PG;"},
    {kQVR_EmulIolineHPGL, "SP1;SP1;PA;PU", "PG;"},
    {kQVR_EmulIolineDMPL, ";:P1,EC", "@"},
    {kQVR_EmulDIN, "", ""},
    {kQVR_EmulSummaHPGL, "PA;PU;PU0,0;PU", "PG;"},
    {kQVR_EmulDilliHPGL, "SP1;PA;PU", "PG;"},
    {kQVR_EmulDilliHPGLAbsolute, "SP1;PA;PU", "PG;"},
    {kQVR_EmulOdyssey, "\x1b.P", "PG;"},
    {kQVR_EmulAllenDMPL, ";:EC", "@"},
    {kQVR_EmulGBCHPGL, "IN;SP1;PA;PU", "PG;"},
    {kQVR_EmulGencia, "", ""},
};

TEST(PlotFiles, EveryEmulationOpensWithItsSetupAndClosesWithItsEndOfPanel) {
  for (const Frame& f : kFrames) {
    const std::string begins = f.begins, ends = f.ends;
    if (begins.empty() && ends.empty()) {
      const Job job = runJob(f.emulation, kPlotterSettings);
      EXPECT_EQ(job.code, kPlotJobFailed) << f.emulation;
      EXPECT_TRUE(job.files.empty()) << f.emulation;
      EXPECT_NE(job.messages.find("uses the plotter language " + std::to_string(f.emulation)), std::string::npos)
          << job.messages;
      continue;
    }
    const std::string bytes = plotFile(f.emulation, kPlotterSettings);
    EXPECT_EQ(bytes.compare(0, begins.size(), begins), 0) << f.emulation << ": " << bytes;
    EXPECT_TRUE(bytes.size() >= ends.size() && bytes.compare(bytes.size() - ends.size(), ends.size(), ends) == 0)
        << f.emulation << ": " << bytes;
  }
}

// The Zund list lacks the feeder and cut-off commands: with both switched on
// the panel still ends with its last move, and no terminator stands alone.
TEST(PlotFiles, CommandsTheLanguageLacksLeaveNoLoneTerminators) {
  const std::string bytes = plotFile(kQVR_EmulZund, {"KVL_PlHome=0", "KVL_PlFeeder=1", "KVL_PlDoFoilcut=1",
                                                     "KVL_PlEngrave=1", "KVL_PlRelMode=0"});
  EXPECT_EQ(bytes.find(";;"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.compare(bytes.rfind("PU"), std::string::npos, "PU1128,0;"), 0) << bytes;
}

}  // namespace
