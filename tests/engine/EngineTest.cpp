// Synthetic command lists and a real plot file for the engine tests.
#include "tests/engine/EngineTest.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"
#include "platform/host/resources.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRGlobals.h"

namespace {

// One TOML file with the synthetic list under every emulation number.
std::string syntheticResources() {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("korv-engine-lists-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "synthetic.toml";
  if (!fs::exists(file)) {
    std::ofstream out(file);
    for (int emulation = 17001; emulation <= 17038; ++emulation) {
      out << "[stringlist." << emulation << "]\nstrings = [";
      for (int n = 1; n <= 64; ++n) {
        std::string entry = n == 39 ? "," : n == 40 ? ";" : "<" + std::to_string(n) + ">";
        out << (n > 1 ? ", " : "") << '"' << entry << '"';
      }
      out << "]\n";
    }
  }
  return dir.string();
}

}  // namespace

void EngineTest::SetUp() {
  namespace fs = std::filesystem;
  std::string error;
  ASSERT_TRUE(korvhost::loadResources(syntheticResources(), &error)) << error;
  QVRresetCommandList();
  korvcarbon::reset();
  std::string pattern = (fs::temp_directory_path() / "korv-engine-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  FSRef folder, file;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(folder_.c_str()), &folder, nullptr), noErr);
  const UniChar name[] = {'p', 'a', 'n', 'e', 'l', '.', 'T', 'X', 'T'};
  ASSERT_EQ(FSCreateFileUnicode(&folder, 9, name, kFSCatInfoNone, nullptr, &file, &spec), noErr);
  FSIORefNum fork = 0;
  ASSERT_EQ(FSOpenFork(&file, 0, nullptr, fsRdWrPerm, &fork), noErr);
  plotFile = fork;
  g->QVR_G_fileOutput = 1;
  QVR_RUN.QVR_G_plotFileRef = plotFile;
  QVR_PLT.KVL_PlEmul = 17001;
}

void EngineTest::TearDown() {
  QVRflushPlotFile(plugin());
  korvcarbon::reset();
  QVRresetCommandList();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string EngineTest::readFrom(size_t offset) {
  QVRflushPlotFile(plugin());
  std::ifstream in(std::filesystem::path(folder_) / "panel.TXT", std::ios::binary);
  in.seekg((std::streamoff)offset);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EngineTest::output() { return readFrom(0); }

std::string EngineTest::take() {
  std::string fresh = readFrom(taken_);
  taken_ += fresh.size();
  return fresh;
}
