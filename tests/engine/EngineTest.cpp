// Synthetic command lists and an in-memory plot file for the engine tests.
#include "tests/engine/EngineTest.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/host/resources.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRGlobals.h"

int EngineTest::writeCalls = 0;
int EngineTest::failWrite = 0;
int EngineTest::shortWrite = 0;

namespace {

std::map<ASInt16, std::string> gFiles;

ASInt32 memoryAppend(ASInt16 refNum, const void* data, ASInt32* count) {
  ++EngineTest::writeCalls;
  if (EngineTest::failWrite > 0 && EngineTest::writeCalls == EngineTest::failWrite) {
    *count = 0;
    return dskFulErr;
  }
  ASInt32 n = *count;
  if (EngineTest::shortWrite > 0 && n > EngineTest::shortWrite) n = EngineTest::shortWrite;
  gFiles[refNum].append(static_cast<const char*>(data), (size_t)n);
  *count = n;
  return noErr;
}

const QVRPlotFileOps kMemoryOps = {memoryAppend};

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
  std::string error;
  ASSERT_TRUE(korvhost::loadResources(syntheticResources(), &error)) << error;
  QVRresetCommandList();
  QVRsetPlotFileOps(&kMemoryOps);
  gFiles.clear();
  writeCalls = failWrite = shortWrite = 0;
  const char name[] = "panel.TXT";
  spec.name[0] = sizeof name - 1;
  std::memcpy(spec.name + 1, name, sizeof name - 1);
  g->QVR_G_fileOutput = 1;
  QVR_RUN.QVR_G_plotFileRef = kPlotFile;
  QVR_PLT.KVL_PlEmul = 17001;
}

void EngineTest::TearDown() {
  QVRsetPlotFileOps(nullptr);
  QVRresetCommandList();
}

std::string EngineTest::output() {
  QVRflushPlotFile(plugin());
  return gFiles[kPlotFile];
}

std::string EngineTest::take() {
  std::string all = output();
  std::string fresh = all.substr(taken_);
  taken_ = all.size();
  return fresh;
}
