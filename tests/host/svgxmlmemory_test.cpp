// libxml2's memory: large blocks as large pieces, the rest the heap's; every
// block keeps its bytes through each realloc and is freed where it came from.
#include "platform/host/svgxmlmemory.h"

#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/blockarena.h"
#include "tests/host/document_fixture.h"
#include "tests/support/TempFolder.h"

using namespace korvhost;

namespace {

void fill(void* block, size_t size, unsigned seed) {
  auto* p = static_cast<unsigned char*>(block);
  for (size_t i = 0; i < size; ++i) p[i] = (unsigned char)(i * 131 + seed);
}

// How many of the first `size` bytes are not those fill() wrote.
size_t wrongBytes(const void* block, size_t size, unsigned seed) {
  const auto* p = static_cast<const unsigned char*>(block);
  size_t wrong = 0;
  for (size_t i = 0; i < size; ++i) wrong += p[i] != (unsigned char)(i * 131 + seed);
  return wrong;
}

constexpr size_t kMB = size_t(1) << 20;

TEST(XmlMemory, LibxmlTakesItsMemoryHere) {
  xmlFreeFunc freeFunc = nullptr;
  xmlMallocFunc mallocFunc = nullptr;
  xmlReallocFunc reallocFunc = nullptr;
  xmlStrdupFunc strdupFunc = nullptr;
  ASSERT_EQ(xmlMemGet(&freeFunc, &mallocFunc, &reallocFunc, &strdupFunc), 0);
  EXPECT_EQ(freeFunc, &xmlBlockFree);
  EXPECT_EQ(mallocFunc, &xmlBlockMalloc);
  EXPECT_EQ(reallocFunc, &xmlBlockRealloc);
  EXPECT_EQ(strdupFunc, &xmlBlockStrdup);
  EXPECT_EQ(xmlMallocAtomic, &xmlBlockMalloc);
}

// Each realloc from a block of one size (or none) to another: the block is a
// large piece exactly when the size reached is large (a large piece asked to
// shrink stays one), and the bytes the two sizes share are kept.
TEST(XmlMemory, ReallocKeepsTheBytesAndTakesLargePiecesForLargeSizes) {
  struct Step {
    size_t from, to;
  };
  const Step steps[] = {
      {0, 100},
      {0, kLargeXmlBlock},
      {100, kLargeXmlBlock - 1},     // stays the heap's
      {100, kLargeXmlBlock},         // heap to large piece: copied once
      {kLargeXmlBlock - 1, 5 * kMB},
      {kLargeXmlBlock, kLargeXmlBlock + 1000},  // within the pages it has
      {kLargeXmlBlock, 9 * kMB},     // to a bigger piece, its pages moved
      {3 * kMB, 64 * kMB},
      {9 * kMB, 2 * kMB},            // shrinks in place
      {9 * kMB, 100},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.from) + " to " + std::to_string(s.to));
    void* block = s.from ? xmlBlockMalloc(s.from) : nullptr;
    if (block) {
      EXPECT_EQ(isLargeXmlBlock(block), s.from >= kLargeXmlBlock);
      fill(block, s.from, 7);
    }
    void* moved = xmlBlockRealloc(block, s.to);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(isLargeXmlBlock(moved), std::max(s.from, s.to) >= kLargeXmlBlock);
    if (moved != block) {
      EXPECT_FALSE(isLargeXmlBlock(block));
    }
    EXPECT_EQ(wrongBytes(moved, std::min(s.from, s.to), 7), 0u);
    fill(moved, s.to, 9);  // all of it is there
    xmlBlockFree(moved);
    EXPECT_FALSE(isLargeXmlBlock(moved));
  }
  xmlBlockFree(nullptr);
  char* copy = xmlBlockStrdup("viewBox");
  EXPECT_STREQ(copy, "viewBox");
  xmlBlockFree(copy);
}

// Blocks libxml2 had from the heap itself, before it was given these
// functions, at any address: one at a boundary where large pieces start
// too is still the heap's, freed and grown as such while large pieces live.
TEST(XmlMemory, HeapBlocksFromBeforeAreFreedAndGrownAsTheHeapsOwn) {
  void* live = xmlBlockMalloc(kLargeXmlBlock);
  ASSERT_TRUE(isLargeXmlBlock(live));
  for (size_t grownTo : {size_t(4096), 6 * kMB}) {
    for (bool atBoundary : {false, true}) {
      SCOPED_TRACE(std::to_string(grownTo) + (atBoundary ? " at a boundary" : ""));
      void* block = atBoundary ? std::aligned_alloc(kLargePieceAlign, kLargePieceAlign) : std::malloc(3 * kMB);
      ASSERT_NE(block, nullptr);
      const size_t size = atBoundary ? kLargePieceAlign : 3 * kMB;
      fill(block, size, 3);
      EXPECT_FALSE(isLargeXmlBlock(block));
      void* moved = xmlBlockRealloc(block, grownTo);
      ASSERT_NE(moved, nullptr);
      EXPECT_EQ(wrongBytes(moved, std::min(size, grownTo), 3), 0u);
      xmlBlockFree(moved);
    }
  }
  EXPECT_TRUE(isLargeXmlBlock(live));
  xmlBlockFree(live);
}

// More large blocks than the table keeps, and threads growing and freeing
// them at once (each move frees an address another thread may be handed
// next): the rest come from the heap, and every block keeps its bytes.
TEST(XmlMemory, ManyLargeBlocksOnManyThreads) {
  auto work = [](unsigned seed, size_t* wrong) {
    std::vector<void*> blocks;
    for (int k = 0; k < 20; ++k) {
      void* b = xmlBlockMalloc(kLargeXmlBlock + size_t(k) * 4096);
      if (!b) return void(++*wrong);
      fill(b, 64, seed + unsigned(k));
      blocks.push_back(b);
    }
    for (int round = 0; round < 100; ++round) {
      void* b = xmlBlockMalloc(kLargeXmlBlock);
      for (size_t size : {3 * kMB, 7 * kMB}) {
        if (b) fill(b, 64, seed + unsigned(round));
        b = xmlBlockRealloc(b, size);
        if (!b) return void(++*wrong);
        *wrong += wrongBytes(b, 64, seed + unsigned(round));
      }
      xmlBlockFree(b);
    }
    for (size_t k = 0; k < blocks.size(); ++k) {
      *wrong += wrongBytes(blocks[k], 64, seed + unsigned(k));
      xmlBlockFree(blocks[k]);
    }
  };
  std::vector<size_t> wrong(4, 0);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < wrong.size(); ++t) threads.emplace_back(work, t * 50, &wrong[t]);
  for (std::thread& t : threads) t.join();
  for (size_t w : wrong) EXPECT_EQ(w, 0u);
}

// A path of a few megabytes is one start tag, which the parser holds whole
// while its input buffer grows through large pieces. The host takes it in
// runs of at most 32,767 anchors, each starting where the last one ended.
TEST_F(DocumentTest, APathOfMegabytesIsReadWhole) {
  const int lines = 400000;
  std::string d = "M0 0";
  for (int i = 1; i <= lines; ++i) d += " L" + std::to_string(i % 100) + " " + std::to_string(i % 7);
  ASSERT_GT(d.size(), 2 * kMB);
  KorvTempFolder temp;
  const std::string path = (temp / "long.svg").string();
  std::ofstream(path) << svg("<path d='" + d + "'/>", "width='100' height='100'");
  std::string error;
  ASSERT_TRUE(openDocument(path, &error)) << error;
  std::vector<AIRealPoint> points;
  for (const auto& art : document()->arts) {
    const PathSegments& s = art->segments;
    for (size_t k = points.empty() ? 0 : 1; k < s.size(); ++k) points.push_back(s[k].p);
  }
  ASSERT_EQ(points.size(), size_t(lines + 1));
  for (int i = 0; i <= lines; ++i) {
    ASSERT_EQ(points[(size_t)i].h, i % 100) << i;
    ASSERT_EQ(points[(size_t)i].v, 100 - i % 7) << i;
  }
}

}  // namespace
