// The fuzz targets' own driver, for a compiler without libFuzzer: every
// file of the folders named is a seed, each seed is run, then mutations of
// them for the time given, bounded in count too.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// Byte-level changes of a seed: flips, inserted bytes or fragments of other
// seeds, deleted and repeated ranges.
std::string mutate(const std::vector<std::string>& seeds, std::mt19937& rng) {
  std::string s = seeds[rng() % seeds.size()];
  const int changes = 1 + (int)(rng() % 8);
  for (int k = 0; k < changes; ++k) {
    const size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 5) {
      case 0:
        if (at < s.size()) s[at] = (char)(s[at] ^ (1u << (rng() % 8)));
        break;
      case 1:
        s.insert(at, 1, (char)(rng() % 256));
        break;
      case 2:
        if (!s.empty()) s.erase(at, std::min<size_t>(rng() % 16 + 1, s.size() - std::min(at, s.size())));
        break;
      case 3: {
        const size_t len = std::min<size_t>(rng() % 64, s.size() - std::min(at, s.size()));
        if (s.size() + len < (1u << 20)) s.insert(at, s.substr(std::min(at, s.size()), len));
        break;
      }
      default: {
        const std::string& other = seeds[rng() % seeds.size()];
        if (other.empty()) break;
        const size_t from = rng() % other.size();
        s.insert(at, other.substr(from, rng() % 64));
        break;
      }
    }
  }
  return s;
}

}  // namespace

// TARGET [DIR]... [-max_total_time=SECONDS]: every file of the folders is a
// seed; other libFuzzer flags are accepted and ignored.
int main(int argc, char** argv) {
  double seconds = 30;
  std::vector<std::string> seeds;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg.rfind("-max_total_time=", 0) == 0) {
      seconds = std::atof(arg.c_str() + 16);
      continue;
    }
    if (arg[0] == '-') continue;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(arg, ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      seeds.push_back(bytes.str());
    }
  }
  if (seeds.empty()) seeds.push_back("");
  for (const std::string& seed : seeds) run(seed);
  std::mt19937 rng(20240611);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const size_t kMaxRuns = 10000000;
  size_t runs = 0;
  while (runs < kMaxRuns && std::chrono::steady_clock::now() < end) {
    run(mutate(seeds, rng));
    ++runs;
  }
  std::printf("%s: %zu seeds, %zu mutated inputs, no finding\n", argv[0], seeds.size(), runs);
  return 0;
}
