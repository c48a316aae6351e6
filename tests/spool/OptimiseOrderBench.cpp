// Benchmark of the optimiser's ordering (sort, nesting, final list) on
// 100,000 rectangles: a grid of letters with counters, scattered rectangles,
// and long crossing strips, the case where containers are hardest to rule out.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "plugin/engine/QVRoptimise.h"
#include "tests/support/TestEnv.h"

namespace {

enum Layout { kLetters, kScattered, kStrips };

std::vector<KorvelixOptiNode> makeNodes(Layout layout, int n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<KorvelixOptiNode> nodes(n);
  for (int i = 0; i < n; ++i) {
    KorvelixOptiNode& k = nodes[i];
    k = KorvelixOptiNode{};
    k.artIndex = i;
    float x, y, w, h;
    if (layout == kLetters) {
      x = (float)(i % 300) * 10, y = (float)(i / 300) * 10, w = 8, h = 8;
      if (i % 3) x += 2, y += 2, w = 3, h = 3;  // two counters in every letter
    } else if (layout == kScattered) {
      x = u(rng) * 3000, y = u(rng) * 3000, w = u(rng) * 50, h = u(rng) * 50;
    } else {
      x = u(rng) * 1000, y = u(rng) * 1000;
      w = (i % 2) ? 5 : 2000;
      h = (i % 2) ? 2000 : 5;
    }
    k.left = x, k.bottom = y, k.right = x + w, k.top = y + h;
  }
  return nodes;
}

void BM_Order(benchmark::State& state) {
  KorvTestEnv env;
  const auto layout = (Layout)state.range(0);
  const int n = (int)state.range(1);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<KorvelixOptiNode> nodes = makeNodes(layout, n);
    std::vector<KorvelixOptiNode*> list;
    for (auto& k : nodes) list.push_back(&k);
    state.ResumeTiming();
    ASErr err;
    benchmark::DoNotOptimize(QVR_orderOptiNodes(env.plugin(), list.data(), n, 1, &err));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_Order)
    ->ArgsProduct({{kLetters, kScattered, kStrips}, {10000, 100000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
