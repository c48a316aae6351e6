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
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tests/support/Regex.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

const double kPointsPerMm = 72.0 / 25.4;
const double kWidth = 20, kHeight = 10;  // mm
const int kGenericModel = 20300;         // HPGL Generic

using korvtest::Language;
using korvtest::Syntax;
using korvtest::kLanguages;

std::set<std::string> words(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

// One instruction as the plotter reads it: its command and its values.
struct Instruction {
  std::string command;
  std::vector<double> values;
  bool bare = false;  // DM/PL: a value that follows the command before it
};

// What is read of a file: its instructions, or why it cannot be read.
struct Reading {
  std::vector<Instruction> instructions;
  std::string error;
};

// "n", "-n", "n.n", each value of a list separated by commas.
bool values(const std::string& text, std::vector<double>* out) {
  static const KorvRegex number(R"(^-?[0-9]+(\.[0-9]+)?$)");
  if (text.empty()) return true;
  std::istringstream in(text + ",");
  for (std::string v; std::getline(in, v, ',');) {
    if (!number.search(v)) return false;
    out->push_back(std::stod(v));
  }
  return true;
}

Reading readHPGL(const std::string& bytes, bool deviceControl) {
  Reading r;
  static const KorvRegex instruction(R"(^([A-Z]{2})(.*)$)");
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1b') {
      // HP-GL device control: ESC . letter, its values, ":".
      const size_t colon = bytes.find(':', i);
      if (!deviceControl || bytes.compare(i, 2, "\x1b.") != 0 || colon == std::string::npos) {
        r.error = "an escape sequence at " + std::to_string(i);
        return r;
      }
      i = colon + 1;
      continue;
    }
    const size_t end = bytes.find(';', i);
    if (end == std::string::npos) {
      r.error = "no terminator after \"" + bytes.substr(i) + "\"";
      return r;
    }
    const std::string text = bytes.substr(i, end - i);
    KorvMatch m;
    Instruction in;
    if (!instruction.search(text, &m) || !values(m[2], &in.values)) {
      r.error = "\"" + text + ";\" is no instruction";
      return r;
    }
    in.command = m[1];
    r.instructions.push_back(in);
    i = end + 1;
  }
  return r;
}

Reading readDMPL(const std::string& bytes) {
  Reading r;
  if (bytes.compare(0, 2, ";:") != 0) {
    r.error = "no \";:\" before the first command";
    return r;
  }
  // A tool number may carry the Summa's "+" (a knife that does not turn).
  static const KorvRegex token(R"(^(EC[N1M5]|[A-Z@]*)(-?[0-9]+)?(\+)?$)");
  std::string rest = bytes.substr(2);
  // "@" closes the block.
  if (!rest.empty() && rest.back() == '@') rest += ',';
  if (!rest.empty() && rest.back() != ',') {
    r.error = "no terminator after the last command";
    return r;
  }
  std::istringstream in(rest);
  for (std::string t; std::getline(in, t, ',');) {
    KorvMatch m;
    if (t.empty() || !token.search(t, &m)) {
      r.error = "\"" + t + ",\" is no command";
      return r;
    }
    Instruction i;
    i.command = m[1];
    i.bare = i.command.empty();
    if (m.matched[2]) i.values.push_back(std::stod(m[2]));
    if (m.matched[3] && i.command != "P") {
      r.error = "\"" + t + ",\" is no command";
      return r;
    }
    r.instructions.push_back(i);
  }
  return r;
}

Reading readGPGL(const std::string& bytes) {
  Reading r;
  static const KorvRegex command(R"(^(FC|FD|[A-Z!*])(.*)$)");
  if (bytes.empty() || bytes.back() != '\x03') {
    r.error = "no ETX after the last command";
    return r;
  }
  std::istringstream in(bytes);
  for (std::string text; std::getline(in, text, '\x03');) {
    KorvMatch m;
    Instruction i;
    if (!command.search(text, &m) || !values(m[2], &i.values)) {
      r.error = "\"" + text + "\" is no command";
      return r;
    }
    i.command = m[1];
    r.instructions.push_back(i);
  }
  return r;
}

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
  // unless `asked` is 0, and checks its three files; with `initialises`,
  // that one of them initialises as the language does.
  void check(const Language& l, int device, int asked, bool initialises);
};

TEST_P(LanguageBytes, WritesWhatTheLanguageReads) {
  const Language& l = GetParam();
  const auto [devices, asked] = modelsFor(l.emulation);
  // Every model of the language's own, then the generic HP-GL model: a
  // language has one syntax and one unit whichever model it was asked of.
  for (size_t i = 0; i < devices.size(); ++i) check(l, devices[i], asked ? l.emulation : 0, i == 0);
  if (devices.front() != kGenericModel) check(l, kGenericModel, l.emulation, false);
}

void LanguageBytes::check(const Language& l, int device, int asked, bool initialises) {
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
    return;
  }

  const std::set<std::string> known = words(l.commands), makers = words(l.makers);
  bool initialised = false;
  for (Case& c : cases) {
    c.settings.insert(c.settings.begin(), {"KVL_PlHome=0", c.relative ? "KVL_PlRelMode=1" : "KVL_PlRelMode=0"});
    const Job job = run(device, asked, c.settings);
    SCOPED_TRACE(testing::Message() << c.name << ": " << job.bytes);
    ASSERT_EQ(job.code, kPlotJobDone) << job.messages;
    ASSERT_EQ(job.files, 1u);

    // The maker's lead block, then the language.
    std::string bytes = job.bytes;
    KorvMatch lead;
    if (*l.lead && KorvRegex(l.lead).search(bytes, &lead)) bytes = lead.suffix;
    const Reading r = l.syntax == Syntax::HPGL   ? readHPGL(bytes, l.emulation == kQVR_EmulOdyssey)
                      : l.syntax == Syntax::DMPL ? readDMPL(bytes)
                                                 : readGPGL(bytes);
    ASSERT_EQ(r.error, "");

    // The coordinate mode in force when the tool first goes down.
    bool cut = false, relative = false, pairOpen = false;
    for (const Instruction& in : r.instructions) {
      const std::string& cmd = in.command;
      if (in.bare) {
        // DM/PL: the second coordinate of a tool move.
        EXPECT_TRUE(pairOpen) << "a value without its command";
        pairOpen = false;
        continue;
      }
      EXPECT_FALSE(pairOpen) << "a coordinate without its partner before " << cmd;
      const bool named = known.count(cmd) || (l.syntax == Syntax::DMPL && cmd.rfind("EC", 0) == 0);
      EXPECT_TRUE(named || makers.count(cmd)) << cmd << " is no command of the language";
      const size_t n = in.values.size();
      const bool move = cmd == "PU" || cmd == "PD" || cmd == "PA" || cmd == "PR" ||
                        (l.syntax != Syntax::HPGL && (cmd == "U" || cmd == "D" || cmd == "M"));
      if (l.syntax == Syntax::DMPL && (cmd == "U" || cmd == "D")) {
        EXPECT_LE(n, 1u) << cmd;
        pairOpen = n == 1;
      } else if (move) {
        EXPECT_EQ(n % 2, 0u) << cmd << " with an odd number of coordinates";
      }
      if (!cut && (cmd == "PR" || cmd == "R")) relative = true;
      if (!cut && (cmd == "PA" || cmd == "A")) relative = false;
      if ((cmd == "PD" || cmd == "D") && n > 0) cut = true;
      if (cmd == "IN") {
        // Mutoh's initialise takes -1; every other language's none.
        const bool minusOne = l.emulation == kQVR_EmulMutoh && n == 1 && in.values[0] == -1;
        EXPECT_TRUE(n == 0 || minusOne) << "IN with values";
      }
      // The values of the language's own commands (a maker's may differ).
      if (!named) continue;
      if (cmd == "SP" || cmd == "PG" || cmd == "P" || cmd == "J" || cmd == "FD") {
        EXPECT_LE(n, 1u) << cmd;
      }
      if (cmd == "VS" || cmd == "FS" || cmd == "AS" || cmd == "V") {
        EXPECT_EQ(n, 1u) << cmd;
      }
      if (cmd == "FC") {
        EXPECT_GE(n, 1u) << cmd;
      }
      // GP-GL: a speed level of 1 to 10; acceleration 1 to 3 and force 1
      // to 31 in one command.
      if (cmd == "!") {
        EXPECT_TRUE(n == 1 && in.values[0] >= 1 && in.values[0] <= 10) << "speed level";
      }
      if (cmd == "*") {
        EXPECT_TRUE(n == 2 && in.values[0] >= 1 && in.values[0] <= 3 && in.values[1] >= 1 && in.values[1] <= 31)
            << "acceleration and force";
      }
    }
    EXPECT_FALSE(pairOpen) << "a coordinate without its partner at the end";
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
  if (initialises && *l.initialise) {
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
          std::string bytes = job.all[i];
          KorvMatch lead;
          if (*l.lead && KorvRegex(l.lead).search(bytes, &lead)) bytes = lead.suffix;
          EXPECT_TRUE(bytes.starts_with(l.opens) && bytes.ends_with(l.closes))
              << "file " << i + 1 << " of " << job.files << ": " << job.all[i];
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageBytes, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return "emulation" + std::to_string(info.param.emulation);
                         });

}  // namespace

