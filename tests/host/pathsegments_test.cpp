// A path's stored segments: handed back whole whether or not their handles
// were stored, and bounds (kept, with straight sides by their end points)
// equal to the general computation that takes every side as a cubic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/pathsegments.h"
#include "platform/host/row.h"
#include "tests/host/document_fixture.h"

using namespace korvhost;

namespace {

AIPathSegment corner(float h, float v) { return AIPathSegment{{h, v}, {h, v}, {h, v}, 1}; }
AIPathSegment smooth(float h, float v, float inH, float inV, float outH, float outV) {
  return AIPathSegment{{h, v}, {inH, inV}, {outH, outV}, 0};
}

PathSegments stored(const std::vector<AIPathSegment>& segments) {
  PathSegments s;
  for (const AIPathSegment& seg : segments) s.push_back(seg);
  return s;
}

bool sameBits(const AIRealRect& a, const AIRealRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct BoundsCase {
  const char* name;
  std::vector<AIPathSegment> segments;
  bool closed;
  AIRealRect expected;  // left, top, right, bottom
};

class PathBounds : public ::testing::TestWithParam<BoundsCase> {};

// Stored anchor by anchor, and all at once in an arena (where the bounds of
// a few straight sides are computed when asked, not kept).
TEST_P(PathBounds, AreTheGeneralComputations) {
  const BoundsCase& c = GetParam();
  BlockArena arena;
  PathSegments assigned;
  assigned.assign(c.segments, &arena);
  const PathSegments oneByOne = stored(c.segments);
  const PathSegments* const both[] = {&assigned, &oneByOne};
  for (const PathSegments* s : both) {
    SCOPED_TRACE(s == &assigned ? "assigned" : "one by one");
    AIRealRect general{}, kept{};
    ASSERT_TRUE(generalPathBounds(c.segments, c.closed, &general));
    ASSERT_TRUE(s->bounds(c.closed, &kept));
    EXPECT_TRUE(sameBits(kept, general)) << kept.left << " " << kept.top << " " << kept.right << " " << kept.bottom
                                         << " against " << general.left << " " << general.top << " "
                                         << general.right << " " << general.bottom;
    expectRect(kept, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    // Asked again, and for the other closing, the answer is the same.
    AIRealRect again{};
    ASSERT_TRUE(s->bounds(!c.closed, &again));
    ASSERT_TRUE(generalPathBounds(c.segments, !c.closed, &general));
    EXPECT_TRUE(sameBits(again, general));
    ASSERT_TRUE(s->bounds(c.closed, &again));
    EXPECT_TRUE(sameBits(again, kept));
  }
}

// A quarter circle of radius 10 about the origin, from (10, 0) to (0, 10).
const float k = 5.5228475f;

INSTANTIATE_TEST_SUITE_P(
    Paths, PathBounds,
    ::testing::Values(
        BoundsCase{"open lines", {corner(0, 0), corner(10, 5), corner(4, -3)}, false, {0, 5, 10, -3}},
        BoundsCase{"closed lines", {corner(1, 1), corner(9, 1), corner(9, 7), corner(1, 7)}, true, {1, 7, 9, 1}},
        BoundsCase{"lone anchor", {corner(3, 4)}, false, {3, 4, 3, 4}},
        BoundsCase{"lone anchor closed", {smooth(3, 4, 0, 0, 8, 8)}, true, {3, 4, 3, 4}},
        BoundsCase{"curve turning inside its side",
                   {smooth(0, 0, 0, 0, 0, 10), smooth(10, 0, 10, 10, 10, 0)},
                   false,
                   {0, 7.5f, 10, 0}},
        BoundsCase{"quarter circle", {smooth(10, 0, 10, 0, 10, k), smooth(0, 10, k, 10, 0, 10)}, false, {0, 10, 10, 0}},
        BoundsCase{"closing side curved",
                   {smooth(0, 0, -10, 5, 0, 0), corner(10, 0), smooth(0, 10, 0, 10, -10, 5)},
                   true,
                   {-7.5f, 10, 10, 0}},
        BoundsCase{"closing side curved, left open",
                   {smooth(0, 0, -10, 5, 0, 0), corner(10, 0), smooth(0, 10, 0, 10, -10, 5)},
                   false,
                   {0, 10, 10, 0}},
        BoundsCase{"lines and curves",
                   {corner(0, 0), smooth(10, 0, 10, 0, 20, 0), smooth(10, 10, 20, 10, 10, 10), corner(0, 10)},
                   true,
                   {0, 10, 17.5f, 0}},
        BoundsCase{"handle on one end only", {corner(0, 0), smooth(10, 0, 10, 8, 10, 0)}, false, {0, 3.5556f, 10, 0}},
        BoundsCase{"handles past the ends of a line",
                   {smooth(0, 0, 0, 0, -10, 0), smooth(10, 0, 20, 0, 10, 0)},
                   false,
                   {-2.0711f, 0, 12.0711f, 0}},
        BoundsCase{"handles on top of each other", {smooth(0, 0, 0, 0, 5, 5), smooth(10, 0, 5, 5, 10, 0)}, false,
                   {0, 3.75f, 10, 0}},
        BoundsCase{"side of no length", {smooth(2, 2, 2, 2, 6, 2), smooth(2, 2, 2, 6, 2, 2)}, false,
                   {2, 3.7778f, 3.7778f, 2}},
        BoundsCase{"many lines",
                   {corner(0, 0), corner(1, 9), corner(2, 1), corner(3, 8), corner(4, 2), corner(5, 7), corner(6, 3),
                    corner(7, 6), corner(8, 4), corner(-1, 5)},
                   true,
                   {-1, 9, 8, 0}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return caseName(info.param.name); });

bool allCorners(const std::vector<AIPathSegment>& segments) {
  for (const AIPathSegment& s : segments)
    if (std::memcmp(&s.in, &s.p, sizeof s.p) != 0 || std::memcmp(&s.out, &s.p, sizeof s.p) != 0 || s.corner != 1)
      return false;
  return true;
}

// Stored anchor by anchor (on the heap) and all at once (in an arena; the
// points alone of a path whose every anchor is a corner on its handles),
// every anchor comes back as it was given, and so do the bounds: straight
// paths keep only their points until an anchor with handles or another
// corner flag comes.
TEST(PathSegmentsStore, HandsEverySegmentBackAsItWasGiven) {
  const std::vector<std::vector<AIPathSegment>> paths = {
      {corner(1, 2), smooth(3, 4, 2, 4, 5, 4), corner(6, 0), AIPathSegment{{0, 0}, {-0.0f, 0}, {0, 0}, 7}},
      {corner(1, 2), corner(3, 4), corner(6, 0), corner(1, 2)},
      {corner(1, 2), corner(3, -4), corner(5, 6), corner(7, 8), corner(9, 0), corner(2, 2), corner(4, 4),
       corner(-6, 1), corner(8, 3), corner(0, 9)},
      {AIPathSegment{{1, 2}, {1, 2}, {1, 2}, 0}, corner(3, 4), corner(5, 6)},
      {corner(1, 2), corner(3, 4), corner(5, 6), AIPathSegment{{7, 8}, {7, 8}, {7, 8}, 0}, corner(9, 0)},
      {corner(1, 2), corner(3, 4), corner(5, 6), corner(7, 8), corner(9, 0), smooth(2, 2, 1, 1, 3, 3)},
      {smooth(3, 4, 2, 4, 5, 4)},
  };
  for (size_t k = 0; k < paths.size(); ++k) {
    const std::vector<AIPathSegment>& given = paths[k];
    BlockArena arena;
    PathSegments inArena;
    inArena.assign(given, &arena);
    const PathSegments oneByOne = stored(given);
    std::vector<const PathSegments*> stores = {&inArena, &oneByOne};
    PathSegments points;
    if (allCorners(given)) {
      std::vector<AIRealPoint> p;
      for (const AIPathSegment& s : given) p.push_back(s.p);
      points.assignCorners(p.data(), p.size(), &arena);
      stores.push_back(&points);
    }
    AIRealRect expected{};
    ASSERT_TRUE(generalPathBounds(given, true, &expected));
    for (const PathSegments* s : stores) {
      ASSERT_EQ(s->size(), given.size()) << k;
      AIRealRect r{};
      ASSERT_TRUE(s->bounds(true, &r));
      EXPECT_TRUE(sameBits(r, expected)) << k;
      std::vector<AIPathSegment> out(given.size());
      s->copyOut(0, given.size(), out.data());
      for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(std::memcmp(&out[i].p, &given[i].p, sizeof(AIRealPoint) * 3), 0) << k << " " << i;
        EXPECT_EQ(out[i].corner, given[i].corner) << k << " " << i;
      }
    }
  }
  EXPECT_TRUE(std::signbit(stored(paths[0])[3].in.h));  // a handle of -0 on an anchor at 0 stays -0
}

TEST(PathSegmentsStore, KeptBoundsFollowChangedPoints) {
  // Kept in an arena, many anchors and few, curved and straight.
  BlockArena arena;
  for (const std::vector<AIPathSegment>& given :
       {std::vector<AIPathSegment>{corner(0, 0), corner(10, 10)},
        std::vector<AIPathSegment>{corner(0, 0), corner(1, 1), corner(2, 2), corner(3, 3), corner(4, 4),
                                   corner(5, 5), corner(6, 6), corner(7, 7), corner(8, 8), corner(10, 10)},
        std::vector<AIPathSegment>{corner(0, 0), smooth(10, 10, 10, 5, 10, 10)}}) {
    PathSegments assigned;
    assigned.assign(given, &arena);
    AIRealRect r{};
    ASSERT_TRUE(assigned.bounds(false, &r));
    EXPECT_EQ(r.top, 10);
    assigned.mapPoints([](AIRealPoint p) { return AIRealPoint{p.h, 100 - p.v}; });
    ASSERT_TRUE(assigned.bounds(false, &r));
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.bottom, 90);
    EXPECT_EQ(assigned[1].in.v, given.size() == 2 && given[1].corner == 0 ? 95 : assigned[1].p.v);
  }
  PathSegments s = stored({corner(0, 0), corner(10, 10)});
  AIRealRect r{};
  ASSERT_TRUE(s.bounds(false, &r));
  EXPECT_EQ(r.right, 10);
  s.push_back(corner(20, -5));
  ASSERT_TRUE(s.bounds(false, &r));
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(r.bottom, -5);
  s.mapPoints([](AIRealPoint p) { return AIRealPoint{p.h, 100 - p.v}; });
  ASSERT_TRUE(s.bounds(false, &r));
  EXPECT_EQ(r.top, 105);
  EXPECT_EQ(r.bottom, 90);
  s.clear();
  EXPECT_FALSE(s.bounds(false, &r));
}

}  // namespace

// A row grows from the heap into large pieces and from one large piece to
// the next, or takes its room ahead: every value survives each move, and a
// released row starts afresh.
TEST(Row, KeepsEveryValueAcrossItsGrowth) {
  Row<uint32_t> row;
  for (size_t ahead : {size_t(0), size_t(3) << 20}) {
    row.reserve(ahead);
    const uint32_t pushed = 1500000;
    for (uint32_t i = 0; i < pushed; ++i) row.push_back(i * 2654435761u);
    std::vector<uint32_t> more(700000);
    for (size_t i = 0; i < more.size(); ++i) more[i] = uint32_t(pushed + i) * 2654435761u;
    row.append(more.data(), more.size());
    ASSERT_EQ(row.size(), pushed + more.size());
    size_t wrong = 0;
    for (uint32_t i = 0; i < row.size(); ++i) wrong += row[i] != i * 2654435761u;
    EXPECT_EQ(wrong, 0u) << "ahead " << ahead;
    row.release();
    EXPECT_TRUE(row.empty());
  }
}
