// A damaged resource folder, through the commands a user runs: a plot job
// (plotjob), the model list (plotjob --models) and a file job of
// korvelix-host. A pack whose bytes were damaged is passed by, and the jobs
// and the list are the TOML files' own; a folder or file that gives no
// resources is refused with one message naming it and the cause, before
// anything is written, as a bad argument when --resources named the folder
// and as a failure when it is the folder beside the program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/E2ESupport.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kBuild = KORV_BUILD_DIR;
const fs::path kResources = fs::path(kBuild) / "KorvelixPlugin.resources";
const std::string kSample = std::string(KORV_SOURCE_DIR) + "/examples/sample.svg";

// What a plot job, the model list and a korvelix-host file job gave.
struct Roads {
  KorvRan job, models, host;
  std::vector<std::pair<std::string, std::string>> jobFiles, hostFiles;
};

// Runs the three in `scratch`, each in a fresh home of its own, with the
// commands at `bin` and the resource folder `resources` named by
// --resources (none named when empty). The job is the issue's: an HP-GL
// plotter's; the host's is the start-up model's.
Roads runRoads(const fs::path& scratch, const std::string& resources, const fs::path& bin = kBuild) {
  int homes = 0;
  auto run = [&](std::vector<std::string> args) {
    if (!resources.empty()) args.push_back("--resources=" + resources);
    std::vector<std::string> env = korvHomeEnvironment(scratch / ("home-" + std::to_string(++homes)), environ);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    return korvRun(args, envp.data(), scratch);
  };
  std::ofstream(scratch / "send.txt") << "click palette 110\nclick output 3\n";
  Roads r;
  r.job = run({(bin / "plotjob").string(), kSample, "--device", "20300", "--out", (scratch / "job").string()});
  r.jobFiles = korvPlotFilesBelow(scratch / "job");
  r.models = run({(bin / "plotjob").string(), "--models"});
  r.host = run({(bin / "korvelix-host").string(), "--plugin=" + (bin / "KorvelixPlugin.so").string(), "--drawing",
                kSample, "--script", (scratch / "send.txt").string(), "--out", (scratch / "host").string()});
  r.hostFiles = korvPlotFilesBelow(scratch / "host");
  return r;
}

// The roads on the build's own resource folder, run once.
const Roads& intact() {
  static KorvTempFolder scratch{"korv-resources"};
  static const Roads roads = runRoads(scratch.path(), kResources.string());
  return roads;
}

std::string readBytes(const fs::path& p) { return korvReadFile(p); }
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Every tool-down command of the pack made a tool-up one of the same
// length (HP-GL's "PD" and DM/PL's "D", each a text of its own): every
// count and length in the pack still holds.
void toolDownMadeToolUp(const fs::path& folder) {
  std::string pack = readBytes(folder / "resources.pack");
  const std::pair<std::string, std::string> changes[] = {
      {std::string("\x02\0\0\0PD", 6), std::string("\x02\0\0\0PU", 6)},
      {std::string("\x01\0\0\0D", 5), std::string("\x01\0\0\0U", 5)}};
  for (const auto& [from, to] : changes)
    for (size_t at = pack.find(from); at != std::string::npos; at = pack.find(from, at + 1))
      pack.replace(at, from.size(), to);
  writeBytes(folder / "resources.pack", pack);
}
void packCutShort(const fs::path& folder) {
  const std::string pack = readBytes(folder / "resources.pack");
  writeBytes(folder / "resources.pack", pack.substr(0, pack.size() / 2));
}
void makeFifo(const fs::path& file) {
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}
void linkToZero(const fs::path& file) {
  fs::remove(file);
  fs::create_symlink("/dev/zero", file);
}
void packFifo(const fs::path& folder) { makeFifo(folder / "resources.pack"); }
void packToZero(const fs::path& folder) { linkToZero(folder / "resources.pack"); }
void tomlFifo(const fs::path& folder) { makeFifo(folder / "commands.toml"); }
void tomlToZero(const fs::path& folder) { linkToZero(folder / "commands.toml"); }
void packWithoutToml(const fs::path& folder) {
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".toml") fs::remove(e.path());
}
void emptied(const fs::path& folder) {
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
}

struct Damage {
  const char* name;
  void (*apply)(const fs::path& folder);
  // The message that refuses the folder, "DIR" standing for it; none: the
  // TOML files' results.
  const char* refusal;
};

const Damage kDamages[] = {
    {"tool_down_made_tool_up_in_the_pack", toolDownMadeToolUp, nullptr},
    {"pack_cut_short", packCutShort, nullptr},
    {"pack_that_is_a_fifo", packFifo, nullptr},
    {"pack_linked_to_dev_zero", packToZero, nullptr},
    {"toml_file_that_is_a_fifo", tomlFifo,
     "DIR/commands.toml is not a regular file (a device, pipe or socket), not a resource file"},
    {"toml_file_linked_to_dev_zero", tomlToZero,
     "DIR/commands.toml is not a regular file (a device, pipe or socket), not a resource file"},
    {"pack_without_its_toml_files", packWithoutToml,
     "the resource folder DIR holds no TOML files (its resources.pack is read only beside the TOML files it was "
     "made from)"},
    {"empty_folder", emptied, "the resource folder DIR holds no TOML files"},
};

std::string said(const char* refusal, const std::string& folder) {
  std::string text = refusal;
  text.replace(text.find("DIR"), 3, folder);
  return text;
}

// Refused before anything was read, written or shown: the message alone on
// standard error, with `code`.
void expectRefused(const Roads& r, const std::string& message, int code) {
  for (const auto& [command, ran] : {std::pair<const char*, const KorvRan*>{"plotjob", &r.job},
                                     {"plotjob", &r.models},
                                     {"korvelix-host", &r.host}}) {
    EXPECT_EQ(ran->code, code) << ran->err;
    EXPECT_EQ(ran->err, std::string(command) + ": " + message + "\n");
    EXPECT_EQ(ran->out, "");
  }
  EXPECT_TRUE(r.jobFiles.empty());
  EXPECT_TRUE(r.hostFiles.empty());
}

class DamagedResourceFolder : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedResourceFolder, GivesTheTomlFilesResultsOrIsRefusedByItsCause) {
  const Damage& d = GetParam();
  KorvTempFolder scratch{"korv-resources"};
  const fs::path folder = scratch / "KorvelixPlugin.resources";
  fs::copy(kResources, folder, fs::copy_options::recursive);
  d.apply(folder);
  const Roads r = runRoads(scratch.path(), folder.string());
  if (d.refusal) {
    expectRefused(r, said(d.refusal, folder.string()), 2);
    return;
  }
  const Roads& good = intact();
  ASSERT_EQ(good.job.code, 0) << good.job.err;
  ASSERT_EQ(good.host.code, 0) << good.host.err << good.host.out;
  ASSERT_EQ(good.jobFiles.size(), 1u);
  ASSERT_EQ(good.hostFiles.size(), 1u);
  ASSERT_NE(good.jobFiles[0].second.find("PD"), std::string::npos) << "the job lowers its tool";
  ASSERT_EQ(korvLines(good.models.out).size(), 1u + 480u) << "a heading and every model";
  EXPECT_EQ(r.job.code, 0) << r.job.err;
  EXPECT_EQ(r.jobFiles, good.jobFiles);
  EXPECT_EQ(r.models.code, 0) << r.models.err;
  EXPECT_EQ(r.models.out, good.models.out);
  EXPECT_EQ(r.host.code, 0) << r.host.err;
  EXPECT_EQ(r.hostFiles, good.hostFiles);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedResourceFolder, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The folder beside the commands (plotjob's, the plug-in's) is part of the
// installation: one that gives no resources fails the run.
TEST(ResourceFolderBesideTheCommands, ThatGivesNoResourcesFailsTheRun) {
  KorvTempFolder scratch{"korv-resources"};
  const fs::path bin = scratch / "bin";
  fs::create_directories(bin / "KorvelixPlugin.resources");
  // plotjob finds its folder beside the file it runs from, links resolved.
  std::error_code ec;
  fs::create_hard_link(fs::path(kBuild) / "plotjob", bin / "plotjob", ec);
  if (ec) fs::copy_file(fs::path(kBuild) / "plotjob", bin / "plotjob");
  fs::create_symlink(fs::path(kBuild) / "korvelix-host", bin / "korvelix-host");
  fs::create_symlink(fs::path(kBuild) / "KorvelixPlugin.so", bin / "KorvelixPlugin.so");
  const Roads r = runRoads(scratch.path(), "", bin);
  expectRefused(r, "the resource folder " + (bin / "KorvelixPlugin.resources").string() + " holds no TOML files", 1);
}

}  // namespace
