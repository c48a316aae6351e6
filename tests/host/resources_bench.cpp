// What the resources cost at start-up: the build's resource folder read
// through its pack, as every start-up reads it, and the same TOML files
// parsed, as a folder whose pack is missing or stale is read. Run by hand:
// build-*/tests/host/resources_bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/host/resources.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void load(benchmark::State& state, const std::string& folder, bool fromPack) {
  std::string error;
  for (auto _ : state) {
    if (!korvhost::loadResources(folder, &error) || korvhost::resourcesFromPack() != fromPack) {
      state.SkipWithError((error.empty() ? "the pack was not read as expected" : error).c_str());
      break;
    }
  }
  korvhost::clearResources();
}

void FromThePack(benchmark::State& state) { load(state, KORV_RESOURCE_DIR, true); }

void FromTheTomlFiles(benchmark::State& state) {
  KorvTempFolder folder{"korv-bench"};
  for (const fs::directory_entry& e : fs::directory_iterator(KORV_RESOURCE_DIR))
    if (e.path().extension() == ".toml") fs::copy(e.path(), folder / e.path().filename());
  load(state, folder.string(), false);
}

BENCHMARK(FromThePack)->Unit(benchmark::kMicrosecond);
BENCHMARK(FromTheTomlFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
