// The bytes of every plotter language against what the language itself
// says, written out here by hand and never read from the plug-in's command
// lists, unit tables or golden files: a wrong text in a list, a wrong step
// size or a coordinate mode a language does not have would otherwise be
// compared with itself and pass.
//
// For each of the 38 languages every model of the catalogue whose own
// language it is (else the first whose family offers it as a second
// language), and the generic HP-GL model told to speak it, plots a 20 x 10
// mm rectangle three times: on the plotter's own settings, on custom
// settings that send the velocity, the force and the acceleration, and on
// the same in relative coordinates.
// Each file is split into its instructions as the plotter splits them; every
// instruction must be one the language has, in its syntax, with its
// separator and terminator, and the rectangle must come out at its size in
// the language's plotter unit where the language fixes one.
//
// The settings that change what is written are read the same way: the
// velocity, force and acceleration at the ends of their ranges, where the
// end of a panel leaves the head, every step size a model offers, the
// origin at the panel's centre, and copies and passes.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/support/PlotInstructions.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

const double kPointsPerMm = 72.0 / 25.4;
const double kPoint = 25.4 / 72;  // mm
const double kWidth = 20, kHeight = 10;  // mm
const int kGenericModel = 20300;         // HPGL Generic
const int kCustomModel = 20411;          // Summa: custom settings in any language given

using korvtest::Language;
using korvtest::Syntax;
using korvtest::kLanguages;

using korvtest::Instruction;
using korvtest::Reading;
using korvtest::afterLead;
using korvtest::instructionsOf;

// The models of the catalogue that speak `emulation`, chosen as the job
// runner chooses them: every model whose own language it is, else the first
// of a family that offers it as its second language (asked for), else the
// generic model (asked for). Returns the devices and whether the language
// must be asked for.
std::pair<std::vector<int>, bool> modelsFor(int emulation) {
  KorvTestEnv env;
  std::vector<int> own;
  int second = 0;
  for (const int32_t device : korvCatalogueModels()) {
    korvChooseModel(env.plugin(), device, 0);
    if (QVR_PLT.KVL_PlEmul == emulation) own.push_back(device);
    int32_t a = 0, b = 0;
    if (!second && QVR_familyLanguages(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &a, &b) &&
        (a == emulation || b == emulation))
      second = device;
  }
  if (!own.empty()) return {own, false};
  return {{second ? second : kGenericModel}, true};
}

// Whether `device`, in `emulation` where asked, takes custom settings given
// (KVL_PlDrMode 66): where the plotter setup shows that radio in one of its
// languages. The generic model and those without the plotter setup do not.
bool takesCustomSettings(int device, int emulation) {
  KorvTestEnv env;
  korvChooseModel(env.plugin(), device, emulation);
  return QVR_givenPlotterChoiceNamed("KVL_PlDrMode", kQVR_DrModeCustom, QVR_PLT.KVL_PlDrMode, nullptr);
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string number(double v) {
  std::ostringstream s;
  s.precision(12);
  s << v;
  return s.str();
}

class LanguageJobs : public ::testing::Test {
 protected:
  KorvTempFolder tmp{"korv-language-bytes"};

  struct Job {
    int code = -1;
    std::string bytes, messages;  // the first file's bytes
    size_t files = 0;
    std::vector<std::string> all;  // every file's, in the order written
  };

  Job run(int device, int emulation, const std::vector<std::string>& settings) {
    const fs::path svg = tmp / "rect.svg";
    std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
                          "viewBox=\"0 0 200 100\"><rect x=\"20\" y=\"20\" width=\""
                       << number(kWidth * kPointsPerMm) << "\" height=\"" << number(kHeight * kPointsPerMm)
                       << "\" fill=\"none\" stroke=\"black\" stroke-width=\"0\"/></svg>\n";
    PlotJobOptions o;
    o.drawing = svg.string();
    o.deviceID = device;
    if (emulation) o.emulationID = emulation;
    o.settings = settings;
    o.resourceDir = KORV_RESOURCE_DIR;
    o.outDir = (tmp / "out").string();
    std::ostringstream out, err;
    Job job;
    job.code = runPlotJob(o, out, err);
    job.messages = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      job.all.push_back(readFile(line));
      if (job.files++ == 0) job.bytes = job.all.back();
    }
    fs::remove_all(o.outDir);
    return job;
  }
};

class LanguageBytes : public LanguageJobs, public ::testing::WithParamInterface<Language> {
 protected:
  // Plots the rectangle on `device` in the language of `l`, asked for
  // unless `asked` is 0, and checks its three files (the two of custom
  // settings where the model takes them, which `customTaken` then says; else
  // they are refused); with `initialises`,
  // that one of them initialises as the language does.
  void check(const Language& l, int device, int asked, bool initialises, bool* customTaken);
};

TEST_P(LanguageBytes, WritesWhatTheLanguageReads) {
  const Language& l = GetParam();
  const auto [devices, asked] = modelsFor(l.emulation);
  // Every model of the language's own, then the generic HP-GL model: a
  // language has one syntax and one unit whichever model it was asked of.
  bool first = false, taken = false;
  for (size_t i = 0; i < devices.size(); ++i) {
    check(l, devices[i], asked ? l.emulation : 0, i == 0, &taken);
    if (i == 0) first = taken;
  }
  if (devices.front() != kGenericModel) check(l, kGenericModel, l.emulation, false, &taken);
  // Custom settings in a language whose first model takes none (generic
  // HP-GL), given to a model that does.
  if (!first && l.syntax != Syntax::None) {
    check(l, kCustomModel, l.emulation, true, &taken);
    EXPECT_TRUE(taken);
  }
}

void LanguageBytes::check(const Language& l, int device, int asked, bool initialises, bool* customTaken) {
  SCOPED_TRACE(testing::Message() << "language " << l.emulation << " on model " << device);

  const std::vector<std::string> custom = {"KVL_PlDrMode=66", "KVL_PlChSpeedUp=1", "KVL_PlChPressure=1",
                                           "KVL_PlChAccel=1", "KVL_PlTool=21"};
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    bool relative;
  } cases[] = {{"own settings", {}, false}, {"custom settings", custom, false}, {"relative", custom, true}};

  if (l.syntax == Syntax::None) {
    const Job job = run(device, asked, {"KVL_PlHome=0"});
    EXPECT_EQ(job.code, kPlotJobFailed);
    EXPECT_EQ(job.files, 0u);
    *customTaken = false;
    return;
  }
  *customTaken = takesCustomSettings(device, asked);

  bool initialised = false;
  for (Case& c : cases) {
    c.settings.insert(c.settings.begin(), {"KVL_PlHome=0", c.relative ? "KVL_PlRelMode=1" : "KVL_PlRelMode=0"});
    const Job job = run(device, asked, c.settings);
    if (c.settings.size() > 2 && !*customTaken) {
      EXPECT_EQ(job.code, kPlotJobBadArguments) << c.name;
      continue;
    }
    SCOPED_TRACE(testing::Message() << c.name << ": " << job.bytes);
    ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
    ASSERT_EQ(job.files, 1u);

    // The maker's lead block, then the language.
    const std::string bytes = afterLead(l, job.bytes);
    const Reading r = instructionsOf(l, job.bytes);
    ASSERT_EQ(r.error, "");

    EXPECT_EQ(korvtest::grammarFault(l, r), "");

    // The coordinate mode in force when the tool first goes down.
    bool cut = false, relative = false;
    for (const Instruction& in : r.instructions) {
      const std::string& cmd = in.command;
      if (in.bare) continue;
      if (!cut && (cmd == "PR" || cmd == "R")) relative = true;
      if (!cut && (cmd == "PA" || cmd == "A")) relative = false;
      if ((cmd == "PD" || cmd == "D") && !in.values.empty()) cut = true;
    }
    if (*l.initialise && job.bytes.substr(0, job.bytes.find(l.syntax == Syntax::DMPL ? "D" : "PD"))
                                 .find(l.initialise) != std::string::npos)
      initialised = true;
    // A language of absolute coordinates never switches to relative ones;
    // the others say so before their first move when asked to.
    EXPECT_EQ(relative, c.relative && l.relative) << "coordinates announced relative";

    // The rectangle at its size, read from the language's reset state.
    const korvtest::PlotReading reading =
        korvtest::readPlotFile(bytes, korvtest::dialectOfEmulation(l.emulation));
    ASSERT_EQ(reading.error, "");
    EXPECT_FALSE(reading.endedDown) << "the tool is left down";
    const double mm = l.syntax == Syntax::DMPL ? reading.unitMillimetres : l.unitMm;
    if (l.syntax == Syntax::DMPL) {
      EXPECT_NE(mm, 0) << "a DM/PL file declares its unit";
    }
    if (mm == 0) continue;
    const korvtest::PlotBox box = korvtest::boundsOf(reading.cuts);
    const double w = box.width() * mm, h = box.height() * mm;
    const bool turned = h > w;
    EXPECT_NEAR(w, turned ? kHeight : kWidth, 0.2) << "width in " << mm << " mm units";
    EXPECT_NEAR(h, turned ? kWidth : kHeight, 0.2) << "height in " << mm << " mm units";
  }
  // The set-up of custom settings begins with the initialise.
  if (initialises && *l.initialise && *customTaken) {
    EXPECT_TRUE(initialised) << "no job initialises with " << l.initialise;
  }
}

// DM/PL names its unit in the file: each resolution code with coordinates
// in the unit it names, in the three DM/PL languages.
TEST_F(LanguageJobs, DmplCoordinatesAreInTheUnitTheirCodeNames) {
  const struct {
    int resolution, unit;  // the output dialog's step choice and unit
    const char* code;
    double mm;
  } codes[] = {{87, 1, "ECN,", 0.025}, {87, 3, "EC1,", 0.0254}, {88, 2, "ECM,", 0.1}, {88, 4, "EC5,", 0.127}};
  for (int emulation : {kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}) {
    const int device = modelsFor(emulation).first.front();
    for (const auto& c : codes) {
      const Job job = run(device, emulation,
                          {"KVL_PlHome=0", "KVL_PlResID=" + std::to_string(c.resolution),
                           "KVL_PlResUnit=" + std::to_string(c.unit)});
      SCOPED_TRACE(testing::Message() << "language " << emulation << ", " << c.code << ": " << job.bytes);
      ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
      EXPECT_NE(job.bytes.find(c.code), std::string::npos);
      const korvtest::PlotBox box = korvtest::boundsOf(korvtest::readPlotFile(job.bytes, korvtest::PlotDialect::DMPL).cuts);
      EXPECT_NEAR(std::max(box.width(), box.height()) * c.mm, kWidth, 0.2);
      EXPECT_NEAR(std::min(box.width(), box.height()) * c.mm, kHeight, 0.2);
    }
  }
}

// A language of command blocks reads nothing outside one: a job of several
// plot files written without a pause between them (copies of its panel,
// tiles) is as many whole blocks, in absolute and in relative coordinates.
TEST_F(LanguageJobs, EveryFileOfAJobIsAWholeBlock) {
  const std::vector<std::string> several[] = {{"KVL_OUT_PANCOP=2"}, {"KVL_PlXPAN=25", "KVL_PlYPAN=25"}};
  const std::vector<std::string> modes[] = {
      {"KVL_PlRelMode=0"}, {"KVL_PlRelMode=1", "KVL_PlDrMode=66", "KVL_PlChSpeedUp=1", "KVL_PlChToolOffs=1"}};
  for (const korvtest::Language& l : kLanguages) {
    if (!*l.opens) continue;
    const auto [devices, asked] = modelsFor(l.emulation);
    for (const auto& files : several) {
      for (const auto& mode : modes) {
        std::vector<std::string> settings = {"KVL_OUT_PAUSECBX=0"};
        settings.insert(settings.end(), files.begin(), files.end());
        settings.insert(settings.end(), mode.begin(), mode.end());
        const Job job = run(devices.front(), asked ? l.emulation : 0, settings);
        SCOPED_TRACE(testing::Message() << "language " << l.emulation << " on model " << devices.front() << ", "
                                        << files.front() << ", " << mode.front());
        ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
        ASSERT_GT(job.files, 1u);
        for (size_t i = 0; i < job.all.size(); ++i) {
          const std::string bytes = afterLead(l, job.all[i]);
          EXPECT_TRUE(bytes.starts_with(l.opens) && bytes.ends_with(l.closes))
              << "file " << i + 1 << " of " << job.files << ": " << job.all[i];
        }
      }
    }
  }
}

// The instructions a file holds before its first cut, and all of them.
struct Preamble {
  std::vector<Instruction> before, all;
  std::string error;
};

Preamble preambleOf(const korvtest::Language& l, const std::string& file) {
  const Reading r = instructionsOf(l, file);
  Preamble s;
  s.error = r.error;
  s.all = r.instructions;
  for (const Instruction& in : r.instructions) {
    if ((in.command == "PD" || in.command == "D") && !in.values.empty()) break;
    s.before.push_back(in);
  }
  return s;
}

// The values of `command` in `instructions`, in order, each instruction's
// values one after the other.
std::vector<double> valuesOf(const std::vector<Instruction>& instructions, const std::string& command) {
  std::vector<double> out;
  for (const Instruction& in : instructions)
    if (in.command == command) out.insert(out.end(), in.values.begin(), in.values.end());
  return out;
}

// The settings a set-up sends, each at the two ends of the range the
// model's plotter settings take: the velocity, the force and the
// acceleration go out in the commands the language has for them, before the
// first cut, with one value each (GP-GL: a speed level, and acceleration
// and force as one pair); the number sent follows the setting (a larger
// setting is never sent as a smaller number, and a range that is more than
// one value is not sent as one); and GP-GL's numbers stay within its
// levels, the model's greatest speed being level 10.
TEST_F(LanguageJobs, SetUpSendsEachSettingInItsCommandAndRange) {
  enum { kSpeed = 1, kForce = 2, kAcceleration = 4 };
  const struct {
    const char* key;
    const char* flag;
    int kind;
  } settings[] = {{"KVL_PlUpVel", "KVL_PlChSpeedUp", kSpeed},
                  {"KVL_PlDownVel", "KVL_PlChSpeedDown", kSpeed},
                  {"KVL_PlPres", "KVL_PlChPressure", kForce},
                  {"KVL_PlDownAcc", "KVL_PlChAccel", kAcceleration}};
  for (const korvtest::Language& l : kLanguages) {
    if (l.syntax == Syntax::None) continue;
    const auto [devices, asked] = modelsFor(l.emulation);
    int device = devices.front(), emulation = asked ? l.emulation : 0;
    // A language whose own models take no custom settings: given to one that does.
    if (!takesCustomSettings(device, emulation)) device = kCustomModel, emulation = l.emulation;
    SCOPED_TRACE(testing::Message() << "language " << l.emulation << " on model " << device);
    // The range each setting takes on this model, and the jobs at its ends.
    std::vector<std::string> ends[2];
    int wide = 0;  // the kinds whose range is more than one value
    {
      KorvTestEnv env;
      korvChooseModel(env.plugin(), device, emulation);
      for (const auto& s : settings) {
        double min = 0, max = 0;
        ASSERT_TRUE(QVR_prefKeyRange(*QVR_findPrefKey(s.key), &min, &max)) << s.key;
        if (min < max) wide |= s.kind;
        ends[0].push_back(std::string(s.key) + "=" + number(min));
        ends[1].push_back(std::string(s.key) + "=" + number(max));
      }
    }
    Preamble preamble[2];
    for (int e = 0; e < 2; ++e) {
      std::vector<std::string> job = {"KVL_PlHome=0", "KVL_PlRelMode=0", "KVL_OUT_CADRECBX=0", "KVL_PlDrMode=66"};
      for (const auto& s : settings) job.push_back(std::string(s.flag) + "=1");
      job.insert(job.end(), ends[e].begin(), ends[e].end());
      const Job j = run(device, emulation, job);
      ASSERT_EQ(j.code, kPlotJobDone) << j.messages;
      preamble[e] = preambleOf(l, j.bytes);
      ASSERT_EQ(preamble[e].error, "") << j.bytes;
      SCOPED_TRACE(testing::Message() << (e ? "greatest: " : "least: ") << j.bytes);
      // The force and the acceleration are set up once, before any cut.
      for (const char* c : {"FS", "AS", "*"})
        EXPECT_EQ(valuesOf(preamble[e].before, c), valuesOf(preamble[e].all, c)) << c << " after the first cut";
    }
    // The commands the reference names for them, and what each carries.
    const std::vector<std::pair<std::string, int>> commands =
        l.syntax == Syntax::GPGL   ? std::vector<std::pair<std::string, int>>{{"!", kSpeed}, {"*", kForce | kAcceleration}}
        : l.syntax == Syntax::DMPL ? std::vector<std::pair<std::string, int>>{{"V", kSpeed}}
                                   : std::vector<std::pair<std::string, int>>{{"VS", kSpeed}, {"FS", kForce},
                                                                              {"AS", kAcceleration}};
    for (const auto& [c, kind] : commands) {
      const std::vector<double> least = valuesOf(preamble[0].before, c), most = valuesOf(preamble[1].before, c);
      SCOPED_TRACE(testing::Message() << c << ": least " << testing::PrintToString(least) << ", greatest "
                                      << testing::PrintToString(most));
      ASSERT_EQ(least.size(), most.size()) << "the command comes and goes with the value";
      for (size_t k = 0; k < least.size(); ++k) EXPECT_LE(least[k], most[k]);
      // Aristo's acceleration is its switch alone, one level whatever the
      // value.
      const bool aristoAcceleration = l.emulation == kQVR_EmulAristoHPGL && c == "AS";
      if (!least.empty() && (wide & kind) && !aristoAcceleration) {
        EXPECT_NE(least, most) << "the setting does not reach the command";
      }
    }
    if (l.syntax == Syntax::GPGL) {
      const std::vector<double> least = valuesOf(preamble[0].before, "!"), most = valuesOf(preamble[1].before, "!");
      ASSERT_FALSE(most.empty()) << "no speed level";
      EXPECT_EQ(*std::max_element(most.begin(), most.end()), 10);
      EXPECT_GE(*std::min_element(least.begin(), least.end()), 1);
      for (const Preamble& s : preamble) {
        const std::vector<double> pair = valuesOf(s.before, "*");
        ASSERT_EQ(pair.size(), 2u) << "acceleration and force";
        EXPECT_TRUE(pair[0] >= 1 && pair[0] <= 3 && pair[1] >= 1 && pair[1] <= 31);
      }
    }
  }
}

// The end of a panel leaves the head where the user chose: at the origin
// when it returns home (the head played from the language's reset state,
// in absolute and in relative coordinates), and at the far end of the panel
// along its length, at most a point off the axis, when the panel ends one
// point in from the axis, the length measured in the language's plotter
// unit. DM/PL, whose command blocks name no home, is left out.
TEST_F(LanguageJobs, PanelEndLeavesTheHeadWhereTheUserChose) {
  const double panel = 300;  // mm along the length
  for (const korvtest::Language& l : kLanguages) {
    if (l.syntax != Syntax::HPGL && l.syntax != Syntax::GPGL) continue;
    const auto [devices, asked] = modelsFor(l.emulation);
    const int device = devices.front(), emulation = asked ? l.emulation : 0;
    const double mm = l.unitMm ? l.unitMm : 1 / korvtest::modelUnitsPerMm(device);
    for (const char* mode : {"KVL_PlRelMode=0", "KVL_PlRelMode=1"}) {
      const std::vector<std::string> common = {mode, "KVL_PlAxe=0", "KVL_Plotteraxis=0", "KVL_OUT_CADRECBX=0",
                                               "KVL_PlXPAN=" + number(panel * kPointsPerMm)};
      const struct {
        const char* feed;    // the feed radio
        const char* others;  // where the model has no feed radios: its switch, or none
        double x;            // mm
      } ends[] = {{"KVL_PlFeeID=121", "KVL_PlHome=1", 0}, {"KVL_PlFeeID=119", nullptr, panel}};
      for (const auto& end : ends) {
        std::vector<std::string> settings = common;
        settings.push_back(end.feed);
        Job job = run(device, emulation, settings);
        if (job.code == kPlotJobBadArguments) {
          if (!end.others) continue;
          settings.back() = end.others;
          job = run(device, emulation, settings);
        }
        SCOPED_TRACE(testing::Message() << "language " << l.emulation << " on model " << device << ", " << mode
                                        << ", " << settings.back() << ": " << job.bytes);
        ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
        const korvtest::PlotReading r =
            korvtest::readPlotFile(afterLead(l, job.bytes), korvtest::dialectOfEmulation(l.emulation));
        ASSERT_EQ(r.error, "");
        ASSERT_FALSE(r.cuts.empty());
        if (end.x == 0) {
          EXPECT_NEAR(r.x * mm, 0, 0.1);
          EXPECT_NEAR(r.y * mm, 0, 0.1);
          continue;
        }
        // A page feed may follow and take the origin along with the
        // material: the head has been there before it.
        bool there = false;
        for (const korvtest::PlotMove& m : r.travels)
          there = there || (std::fabs(m.x1 * mm - end.x) < 0.1 && m.y1 * mm > -0.1 && m.y1 * mm < kPoint + 0.1);
        EXPECT_TRUE(there) << "the head never reaches " << end.x << " mm along the axis";
      }
    }
  }
}

// The step each radio stands for, written out by hand in plotter units per
// millimetre, by family (and models, where a family's models differ): the
// first row that holds the model and the radio gives it. An inch figure is
// taken at 25.4 mm: 0.001 inch is 39.37 to the millimetre, 1/6000 inch
// 236.22, 0.0001 inch 393.7.
const struct {
  int family, firstDevice, lastDevice, radio;
  double unitsPerMm;
} kRadioSteps[] = {
    // Anagraph, the models 20104 to 20107: 0.001 inch, 0.01 mm, 1/6000 inch,
    // 0.0001 inch.
    {20603, 20104, 20107, 87, 39.37},
    {20603, 20104, 20107, 88, 100},
    {20603, 20104, 20107, 89, 236.22},
    {20603, 20104, 20107, 90, 393.7},
    // The other Anagraph models: 0.001 inch, 0.025 mm, 0.01 mm, 1/6000 inch
    // and 0.0001 inch.
    {20603, 0, 99999, 87, 39.37},
    {20603, 0, 99999, 88, 40},
    {20603, 0, 99999, 89, 100},
    {20603, 0, 99999, 90, 236.22},
    {20603, 0, 99999, 91, 393.7},
    // Graphtec in GP-GL: 0.1, 0.05, 0.025 and 0.01 mm.
    {20605, 0, 99999, 87, 10},
    {20605, 0, 99999, 88, 20},
    {20605, 0, 99999, 89, 40},
    {20605, 0, 99999, 90, 100},
    // Mutoh and Mimaki: 0.025 and 0.01 mm.
    {20610, 0, 99999, 87, 40},
    {20610, 0, 99999, 88, 100},
    {20625, 0, 99999, 87, 40},
    {20625, 0, 99999, 88, 100},
    // Wild TA400 and TA500: 0.02 and 0.01 mm.
    {20620, 0, 99999, 87, 50},
    {20620, 0, 99999, 88, 100},
    {20621, 0, 99999, 87, 50},
    {20621, 0, 99999, 88, 100},
    {20622, 0, 99999, 87, 50},
    {20622, 0, 99999, 88, 100},
};

double unitsPerMmOfRadio(int family, int device, int radio) {
  for (const auto& r : kRadioSteps)
    if (r.family == family && device >= r.firstDevice && device <= r.lastDevice && r.radio == radio)
      return r.unitsPerMm;
  return 0;
}

// Each step size a model offers is the step its coordinates come in: the
// rectangle comes out at its size read in the step of the table above. One
// model of every family with step radios in its own language, and the
// Graphtec family in GP-GL; which radios a model offers is the catalogue's.
// DM/PL, whose files name their unit, is checked against its codes above.
TEST_F(LanguageJobs, EveryStepSizeRadioIsTheStepOfTheCoordinates) {
  struct Radio {
    int device, emulation, id;
    double mm;
  };
  std::vector<Radio> radios;
  {
    KorvTestEnv env;
    // One model of each family, language and set of steps offered (the
    // models of a family may offer other radios, or other steps on them).
    std::set<std::tuple<int, int, std::vector<std::pair<int, double>>>> seen;
    for (const int32_t device : korvCatalogueModels()) {
      for (const int emulation : {0, (int)kQVR_EmulGPGL}) {
        korvChooseModel(env.plugin(), device, 0);
        const int family = g->QVR_G_defaultSetup.QVR_DEF_FamilyID;
        if (emulation && family != kQVR_FamilyGraphtec) continue;
        if (emulation) korvChooseModel(env.plugin(), device, emulation);
        const korvtest::Language* l = korvtest::languageOf(QVR_PLT.KVL_PlEmul);
        if (!l || l->syntax == Syntax::None || l->syntax == Syntax::DMPL) continue;
        const QVR_StepSizeChoice c = QVR_stepSizeChoice();
        std::vector<std::pair<int, double>> offered;
        for (int k = 0; k < c.count; ++k) {
          if (!QVR_stepSizeOffered(c.radios[k].id)) continue;
          const double perMm = unitsPerMmOfRadio(family, device, c.radios[k].id);
          EXPECT_NE(perMm, 0) << "model " << device << " offers radio " << c.radios[k].id << " of no known step";
          if (perMm) offered.push_back({c.radios[k].id, perMm});
        }
        if (offered.empty() || !seen.insert({family, QVR_PLT.KVL_PlEmul, offered}).second) continue;
        for (const auto& [id, perMm] : offered) radios.push_back({device, emulation, id, 1 / perMm});
      }
    }
  }
  ASSERT_FALSE(radios.empty());
  for (const Radio& r : radios) {
    const Job job = run(r.device, r.emulation,
                        {"KVL_PlHome=0", "KVL_OUT_CADRECBX=0", "KVL_PlResID=" + std::to_string(r.id)});
    SCOPED_TRACE(testing::Message() << "model " << r.device << ", radio " << r.id << " (" << r.mm
                                    << " mm): " << job.bytes);
    ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
    const korvtest::PlotReading reading =
        korvtest::readPlotFile(job.bytes, r.emulation ? korvtest::PlotDialect::GPGL : korvtest::PlotDialect::HPGL);
    ASSERT_EQ(reading.error, "");
    const korvtest::PlotBox box = korvtest::boundsOf(reading.cuts);
    EXPECT_NEAR(std::max(box.width(), box.height()) * r.mm, kWidth, 0.2);
    EXPECT_NEAR(std::min(box.width(), box.height()) * r.mm, kHeight, 0.2);
  }
}

// The languages whose origin may lie at the panel's centre measure the
// art from there: its centre lies half the panel's length and height off
// where it lies from the corner, in the language's plotter unit (the X axis
// may run either way from the centre).
TEST_F(LanguageJobs, CentreOriginMeasuresFromThePanelCentre) {
  const double length = 300, height = 200;  // mm
  for (const int emulation : {kQVR_EmulMimaki, kQVR_EmulIolineHPGL}) {
    const korvtest::Language& l = *korvtest::languageOf(emulation);
    const int device = modelsFor(emulation).first.front();
    const double mm = 1 / korvtest::modelUnitsPerMm(device);
    korvtest::PlotBox box[2];
    for (int centre = 0; centre < 2; ++centre) {
      const Job job = run(device, 0,
                          {"KVL_PlHome=0", "KVL_PlRelMode=0", "KVL_Plotteraxis=0", "KVL_OUT_CADRECBX=0",
                           "KVL_PlAxe=" + std::to_string(centre), "KVL_PlXPAN=" + number(length * kPointsPerMm),
                           "KVL_PlYPAN=" + number(height * kPointsPerMm)});
      SCOPED_TRACE(testing::Message() << "language " << emulation << " on model " << device << ": " << job.bytes);
      ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
      const korvtest::PlotReading r = korvtest::readPlotFile(afterLead(l, job.bytes), korvtest::PlotDialect::HPGL);
      ASSERT_EQ(r.error, "");
      box[centre] = korvtest::boundsOf(r.cuts);
    }
    SCOPED_TRACE(testing::Message() << "language " << emulation << " on model " << device);
    const double cornerX = (box[0].left + box[0].right) / 2 * mm, cornerY = (box[0].bottom + box[0].top) / 2 * mm;
    const double centreX = (box[1].left + box[1].right) / 2 * mm, centreY = (box[1].bottom + box[1].top) / 2 * mm;
    EXPECT_NEAR(std::fabs(centreX), std::fabs(cornerX - length / 2), 0.1);
    EXPECT_NEAR(centreY, cornerY - height / 2, 0.1);
    EXPECT_NEAR(box[1].width() * mm, box[0].width() * mm, 0.1);
  }
}

// Copies and passes cut the art as often as asked, each cut at its size in
// the language's unit: the length cut is copies x passes x the rectangle's
// edge, in each syntax.
TEST_F(LanguageJobs, CopiesAndPassesCutTheArtAsOftenAsAsked) {
  const int copies = 2, passes = 3;
  for (const int emulation : {kQVR_EmulHPGL, kQVR_EmulGPGL, kQVR_EmulDMPL}) {
    const korvtest::Language& l = *korvtest::languageOf(emulation);
    const auto [devices, asked] = modelsFor(emulation);
    const int device = devices.front();
    const Job job = run(device, asked ? emulation : 0,
                        {"KVL_PlHome=0", "KVL_PlRelMode=1", "KVL_OUT_CADRECBX=0",
                         "KVL_OUT_COP=" + std::to_string(copies), "KVL_OUT_STPS=" + std::to_string(passes)});
    SCOPED_TRACE(testing::Message() << "language " << emulation << " on model " << device << ": " << job.bytes);
    ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
    ASSERT_EQ(job.files, 1u);
    const korvtest::PlotReading r = korvtest::readPlotFile(job.bytes, korvtest::dialectOfEmulation(emulation));
    ASSERT_EQ(r.error, "");
    const double mm = l.syntax == Syntax::DMPL ? r.unitMillimetres
                      : l.unitMm                ? l.unitMm
                                                : 1 / korvtest::modelUnitsPerMm(device);
    double cut = 0;
    for (const korvtest::PlotMove& m : r.cuts) cut += std::hypot(m.x1 - m.x0, m.y1 - m.y0) * mm;
    // Each edge may come out a step off, its ends cut to whole steps.
    EXPECT_NEAR(cut, copies * passes * 2 * (kWidth + kHeight), copies * passes * 4 * mm);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageBytes, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return "emulation" + std::to_string(info.param.emulation);
                         });

}  // namespace

