// Cutting order of the path-order optimiser, checked against a plain
// rendering of the ordering rules (the keys of each order code, a stable
// sort, the nearest earlier container, each container after its chain) on
// hand-made and random selections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "plugin/engine/QVRoptimise.h"
#include "plugin/core/QVRsuites.h"
#include "tests/support/TestEnv.h"

namespace {

struct Rect {
  float left, bottom, right, top;
};

std::vector<KorvelixOptiNode> makeNodes(const std::vector<Rect>& rects) {
  std::vector<KorvelixOptiNode> nodes(rects.size());
  for (size_t i = 0; i < rects.size(); ++i) {
    KorvelixOptiNode& n = nodes[i];
    n = KorvelixOptiNode{};
    n.artIndex = (ASInt32)i;
    n.parentIndex = -1;
    n.left = rects[i].left;
    n.bottom = rects[i].bottom;
    n.right = rects[i].right;
    n.top = rects[i].top;
  }
  return nodes;
}

std::vector<ASInt32> order(SPPluginRef plugin, const std::vector<Rect>& rects, short code) {
  std::vector<KorvelixOptiNode> nodes = makeNodes(rects);
  std::vector<KorvelixOptiNode*> list;
  for (auto& n : nodes) list.push_back(&n);
  ASErr err = 1;
  KorvelixOptiNode* first = QVR_orderOptiNodes(plugin, list.data(), (ASInt32)list.size(), code, &err);
  EXPECT_EQ(err, kNoErr);
  std::vector<ASInt32> out;
  for (KorvelixOptiNode* n = first; n && out.size() <= rects.size(); n = n->follow(n->next)) out.push_back(n->artIndex);
  return out;
}

// The rules as plainly as they can be written, with nothing of the
// optimiser's own: the keys of each order code, a stable sort by them, then
// for every path a backward scan over the earlier ones for its container;
// a contained path enters its container's chain directly behind it, and the
// final order gives for each top-level path its chain from the far end back,
// then the path itself.
enum Side { kLeftSide, kBottomSide, kRightSide, kTopSide };
const struct {
  Side primary;
  bool primaryDescending;
  Side secondary;
  bool secondaryDescending;
} kKeys[8] = {
    {kLeftSide, false, kBottomSide, false},  // 1
    {kLeftSide, false, kTopSide, true},      // 2
    {kBottomSide, false, kLeftSide, false},  // 3
    {kBottomSide, false, kRightSide, true},  // 4
    {kRightSide, true, kBottomSide, false},  // 5
    {kRightSide, true, kTopSide, true},      // 6
    {kTopSide, true, kLeftSide, false},      // 7
    {kTopSide, true, kRightSide, true},      // 8
};

// NaN sorts as +infinity; -0 and +0 are equal keys.
int compareSide(const Rect& a, const Rect& b, Side s, bool descending) {
  auto side = [s](const Rect& r) {
    const float v = s == kLeftSide ? r.left : s == kBottomSide ? r.bottom : s == kRightSide ? r.right : r.top;
    return std::isnan(v) ? INFINITY : v;
  };
  const float x = side(a), y = side(b);
  if (x == y) return 0;
  return (x < y) != descending ? -1 : 1;
}

std::vector<ASInt32> reference(const std::vector<Rect>& rects, short code) {
  const auto& k = kKeys[code - 1];
  std::vector<ASInt32> sorted(rects.size());
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = (ASInt32)i;
  std::stable_sort(sorted.begin(), sorted.end(), [&](ASInt32 a, ASInt32 b) {
    const int primary = compareSide(rects[a], rects[b], k.primary, k.primaryDescending);
    return primary ? primary < 0 : compareSide(rects[a], rects[b], k.secondary, k.secondaryDescending) < 0;
  });
  // The top-level paths in order, each with its chain; where each path
  // stands: its top-level path and its place (0 the path itself, p + 1 the
  // chain's p-th).
  std::vector<std::pair<ASInt32, std::vector<ASInt32>>> tops;
  std::vector<std::pair<size_t, size_t>> where(rects.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    const Rect& m = rects[sorted[i]];
    ASInt32 container = -1;
    for (size_t j = i; container < 0 && j-- > 0;) {
      const Rect& t = rects[sorted[j]];
      if (t.left == t.right && t.bottom == t.top) continue;
      if (t.right < m.left || t.top < m.bottom || t.bottom > m.top) continue;
      AIRealRect inner{m.left, m.top, m.right, m.bottom}, outer{t.left, t.top, t.right, t.bottom};
      if (sAIMath->AIRealRectInAIRealRect(&inner, &outer)) container = sorted[j];
    }
    if (container < 0) {
      where[sorted[i]] = {tops.size(), 0};
      tops.push_back({sorted[i], {}});
      continue;
    }
    const auto [top, place] = where[container];
    std::vector<ASInt32>& chain = tops[top].second;
    chain.insert(chain.begin() + (long)place, sorted[i]);
    for (size_t p = place; p < chain.size(); ++p) where[chain[p]] = {top, p + 1};
  }
  std::vector<ASInt32> out;
  for (const auto& [top, chain] : tops) {
    out.insert(out.end(), chain.rbegin(), chain.rend());
    out.push_back(top);
  }
  return out;
}

class OptimiseOrder : public KorvTest {};

TEST_F(OptimiseOrder, OrderCodeFollowsAxisAndOrientation) {
  const struct {
    ASInt32 axis;
    unsigned char keep;
    short code;
  } cases[] = {{0, 0, 4}, {0, 1, 1}, {1, 0, 3}, {1, 1, 1}, {2, 0, 1},
               {2, 1, 3}, {3, 0, 1}, {3, 1, 4}, {-1, 0, 1}, {9, 1, 4}};
  for (const auto& c : cases) EXPECT_EQ(QVR_optimiseOrderCode(c.axis, c.keep), c.code) << c.axis << "/" << (int)c.keep;
}

TEST_F(OptimiseOrder, NestedPathsComeBeforeTheirContainers) {
  // 0 outer, 1 middle, 2 inner, 3 a separate path to the right.
  std::vector<Rect> letter = {{0, 0, 100, 100}, {10, 10, 90, 90}, {20, 20, 80, 80}, {200, 0, 210, 10}};
  EXPECT_EQ(order(plugin(), letter, 1), (std::vector<ASInt32>{2, 1, 0, 3}));
  // Two holes in one container: the one nested later is cut later.
  std::vector<Rect> holes = {{0, 0, 100, 100}, {10, 10, 20, 20}, {50, 10, 60, 20}};
  EXPECT_EQ(order(plugin(), holes, 1), (std::vector<ASInt32>{1, 2, 0}));
  // A point is never a container: the second of two equal points is nested
  // in the frame beside the first, not inside it.
  std::vector<Rect> points = {{0, 0, 100, 100}, {50, 50, 50, 50}, {50, 50, 50, 50}};
  EXPECT_EQ(order(plugin(), points, 3), (std::vector<ASInt32>{1, 2, 0}));
}

TEST_F(OptimiseOrder, EqualKeysKeepSelectionOrder) {
  std::vector<Rect> same = {{5, 5, 6, 9}, {5, 5, 7, 6}, {1, 5, 2, 6}, {5, 5, 8, 6}};
  EXPECT_EQ(order(plugin(), same, 3), (std::vector<ASInt32>{2, 0, 1, 3}));
  EXPECT_EQ(order(plugin(), {{1, 1, 2, 2}}, 1), (std::vector<ASInt32>{0}));
}

TEST_F(OptimiseOrder, MatchesThePlainRulesOnRandomSelections) {
  std::mt19937 rng(20261214);
  for (int round = 0; round < 300; ++round) {
    // Coordinates on a coarse grid, so that equal keys, shared edges, points,
    // lines and identical rectangles all occur.
    std::uniform_int_distribution<int> size(1, round < 250 ? 40 : 400), coord(0, 12), extent(0, 8);
    std::vector<Rect> rects(size(rng));
    for (Rect& r : rects) {
      r.left = (float)coord(rng);
      r.bottom = (float)coord(rng);
      r.right = r.left + (float)extent(rng);
      r.top = r.bottom + (float)extent(rng);
    }
    for (short code = 1; code <= 8; ++code)
      ASSERT_EQ(order(plugin(), rects, code), reference(rects, code)) << "round " << round << " code " << code;
  }
}

TEST_F(OptimiseOrder, ZeroSignsNaNAndInfinitiesOrderAsThePlainRules) {
  // Negative and positive zero are equal keys, NaN sorts as +infinity and
  // contains nothing, and rectangles turned inside out occur; the ordering
  // must agree with the plain rules.
  const float values[] = {-1.0f, -0.0f, 0.0f, 1.0f, 2.0f, NAN, INFINITY, -INFINITY};
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<int> size(1, 30), pick(0, 7);
  for (int round = 0; round < 200; ++round) {
    std::vector<Rect> rects(size(rng));
    for (Rect& r : rects) r = {values[pick(rng)], values[pick(rng)], values[pick(rng)], values[pick(rng)]};
    for (short code = 1; code <= 8; ++code)
      ASSERT_EQ(order(plugin(), rects, code), reference(rects, code)) << "round " << round << " code " << code;
  }
}

TEST_F(OptimiseOrder, MatchesThePlainRulesWhereTheBoundsOverlapEverywhere) {
  // Tall, thin shapes side by side at random, their bottoms staggered and
  // some nested in others: sorted by one side, every stretch of the order
  // spans the whole drawing, which makes the search go over to its second
  // tree part of the way down.
  std::mt19937 rng(20261216);
  std::uniform_real_distribution<float> x(0, 1000), width(0, 3), height(900, 1100);
  std::vector<Rect> rects(3000);
  for (size_t i = 0; i < rects.size(); ++i) {
    Rect& r = rects[i];
    if (i % 7 == 3) {
      r = rects[i - 1];  // inside the one before
      r.left += 0.25f, r.right -= 0.25f, r.bottom += 1, r.top -= 1;
      continue;
    }
    r.left = x(rng);
    r.right = r.left + width(rng);
    r.bottom = (float)i * 0.01f;
    r.top = r.bottom + height(rng);
  }
  for (short code = 1; code <= 8; ++code)
    ASSERT_EQ(order(plugin(), rects, code), reference(rects, code)) << "code " << code;
}

}  // namespace
