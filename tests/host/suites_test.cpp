// The document's suites as the plug-in calls them: matching art at any
// depth as host memory, paths and styles, layers, the document's file name,
// rectangle maths, and refusal of handles that name nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/document.h"
#include "tests/host/document_fixture.h"
#include "plugin/core/QVRsuites.h"
#include "tests/support/TestEnv.h"

using namespace korvhost;

namespace {

// Document space has v growing upwards, so in this 100-high drawing SVG y = 0 is v = 100. The
// unstroked "a" beside the stroked "c", the two subpaths of "ring" and the never selected "loose"
// each carry an expectation below, so a change here shifts counts and bounds in several tests.
const char* kDrawing =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<g id='grp'><rect id='a' width='1' height='1'/><circle id='c' cx='5' cy='5' r='1' stroke='blue'/></g>"
    "<path id='ring' d='M0 0 H10 V10 H0 Z M2 2 H8 V8 H2 Z' stroke='black' stroke-width='2'/>"
    "<rect id='loose' width='3' height='3'/></svg>";

// Each test gets a freshly opened drawing with nothing selected. One test closes the document
// itself, so TearDown then runs with none open.
class HostSuitesTest : public KorvTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(openDocumentFromText(kDrawing, "drawing.svg", &error)) << error;
  }
  void TearDown() override { closeDocument(); }

  // Asks the suite for the selected art of one type and copies the result into a plain vector. The
  // two kArtSelected values are the attribute looked at and the state it must have. The array
  // arrives as a handle the caller owns, so the pointers are copied out before it is disposed;
  // count starts at -1 so that a call leaving it unset yields no loop and no dereference of a null
  // handle.
  std::vector<Art*> matching(short type) {
    AIMatchingArtSpec spec = {type, kArtSelected, kArtSelected};
    AIArtHandle** found = nullptr;
    long count = -1;
    EXPECT_EQ(sAIMatch->GetMatchingArt(&spec, 1, &found, &count), kNoErr);
    std::vector<Art*> arts;
    for (long i = 0; i < count; ++i) arts.push_back(artFromHandle((*found)[i]));
    EXPECT_EQ(sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(found)), kNoErr);
    return arts;
  }
};

TEST_F(HostSuitesTest, SelectedPathsInsideGroupsAndCompoundPathsComeBackAsPaths) {
  EXPECT_FALSE(sAIMatch->IsSomeArtSelected());
  EXPECT_TRUE(matching(kPathArt).empty());
  selectArtById("grp");
  selectArtById("ring");
  // Taken before the call so that equality afterwards shows both that matching() gave its handle
  // back and that the call left no other behind.
  size_t before = liveMemoryHandles();
  std::vector<Art*> paths = matching(kPathArt);
  EXPECT_EQ(liveMemoryHandles(), before);
  // The four are "a" and "c" from the group and the two subpaths of "ring"; selecting a container
  // selects what it holds. "loose" is a path too, but unselected.
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_EQ(paths[0], findArt("a"));
  EXPECT_EQ(paths[1], findArt("c"));
  EXPECT_EQ(artParent(paths[2]), findArt("ring"));
  EXPECT_EQ(matching(kGroupArt), std::vector<Art*>{findArt("grp")});
  EXPECT_EQ(matching(kCompoundPathArt), std::vector<Art*>{findArt("ring")});

  AIArtHandle** all = nullptr;
  long count = 0;
  ASSERT_EQ(sAIMatch->GetSelectedArt(&all, &count), kNoErr);
  // Those four paths plus the group and the compound path themselves: 4 + 2 = 6.
  EXPECT_EQ(count, 6);
  EXPECT_EQ(sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(all)), kNoErr);
}

TEST_F(HostSuitesTest, MemoryHandlesAreFreedOnceAndUnknownOnesRefused) {
  AIMdMemoryHandle h = nullptr;
  ASSERT_EQ(sAIMDMemory->MdMemoryNewHandle(24, &h), kNoErr);
  size_t size = 0;
  EXPECT_EQ(sAIMDMemory->MdMemoryGetSize(h, &size), kNoErr);
  EXPECT_EQ(size, 24u);
  EXPECT_EQ(sAIMDMemory->MdMemoryDisposeHandle(h), kNoErr);
  // A second disposal is an error, while a null handle below is accepted without one.
  EXPECT_EQ(sAIMDMemory->MdMemoryDisposeHandle(h), kBadParameterErr);
  EXPECT_EQ(sAIMDMemory->MdMemoryDisposeHandle(nullptr), kNoErr);
}

TEST_F(HostSuitesTest, PathCallsReadSegmentsFlagsAndStyle) {
  AIArtHandle rect = artHandle(findArt("a"));
  short n = 0;
  ASSERT_EQ(sAIPath->GetPathSegmentCount(rect, &n), kNoErr);
  EXPECT_EQ(n, 4);
  AIPathSegment segs[4];
  ASSERT_EQ(sAIPath->GetPathSegments(rect, 0, 4, segs), kNoErr);
  // Third corner of the 1 by 1 rectangle at the origin: SVG (1, 1) becomes h = 1, v = 100 - 1 =
  // 99.
  EXPECT_FLOAT_EQ(segs[2].p.h, 1);
  EXPECT_FLOAT_EQ(segs[2].p.v, 99);
  // Segments 2, 3 and 4 are asked for but the last index is 3; the whole request is refused rather
  // than shortened.
  EXPECT_EQ(sAIPath->GetPathSegments(rect, 2, 3, segs), kBadParameterErr);
  ASBoolean closed = 0, guide = 1;
  EXPECT_EQ(sAIPath->GetPathClosed(rect, &closed), kNoErr);
  EXPECT_EQ(sAIPath->GetPathGuide(rect, &guide), kNoErr);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(guide);

  AIArtHandle group = artHandle(findArt("grp"));
  EXPECT_EQ(sAIPath->GetPathSegmentCount(group, &n), kBadParameterErr);
  // A group answers for its members: "c" has a blue stroke, so the group counts as stroked
  // although "a" does not.
  EXPECT_TRUE(sAIArt->ArtHasStroke(group));
  EXPECT_FALSE(sAIArt->ArtHasStroke(rect));

  AIPathStyle style;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(artHandle(findArt("ring")), &style), kNoErr);
  EXPECT_TRUE(style.strokePaint);
  EXPECT_FLOAT_EQ(style.stroke.width, 2);
  AIRealRect bounds;
  ASSERT_EQ(sAIArt->GetArtBounds(artHandle(findArt("ring")), &bounds), kNoErr);
  // Bounds take in the stroke: width 2 reaches 1 beyond the outline on each side, so left is 0 - 1
  // and top is 100 + 1.
  EXPECT_FLOAT_EQ(bounds.left, -1);
  EXPECT_FLOAT_EQ(bounds.top, 101);

  AIArtHandle child = nullptr, sibling = nullptr, parent = nullptr;
  EXPECT_EQ(sAIArt->GetArtFirstChild(group, &child), kNoErr);
  EXPECT_EQ(child, rect);
  EXPECT_EQ(sAIArt->GetArtSibling(child, &sibling), kNoErr);
  EXPECT_EQ(sibling, artHandle(findArt("c")));
  EXPECT_EQ(sAIArt->GetArtParent(sibling, &parent), kNoErr);
  EXPECT_EQ(parent, group);
  // The same variable is input and output. "c" is the last child, so the call must succeed and
  // write null, not report an error.
  EXPECT_EQ(sAIArt->GetArtSibling(sibling, &sibling), kNoErr);
  EXPECT_EQ(sibling, nullptr);
}

TEST_F(HostSuitesTest, HandlesThatNameNoArtAreRefused) {
  AIArtHandle rect = artHandle(findArt("a"));
  AIRealRect bounds;
  short type;
  EXPECT_EQ(sAIArt->GetArtBounds(reinterpret_cast<AIArtHandle>(&bounds), &bounds), kBadArtHandleErr);
  closeDocument();
  EXPECT_EQ(sAIArt->GetArtType(rect, &type), kBadArtHandleErr);
  EXPECT_FALSE(sAIArt->ArtHasStroke(rect));
  AIMatchingArtSpec spec = {kPathArt, kArtSelected, kArtSelected};
  // The outputs start with values that are neither null nor zero, here and below, so the checks
  // prove that the refused calls reset them.
  AIArtHandle** found = reinterpret_cast<AIArtHandle**>(&bounds);
  long count = 7;
  EXPECT_EQ(sAIMatch->GetMatchingArt(&spec, 1, &found, &count), kNoDocumentErr);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(count, 0);
  AILayerHandle layer = reinterpret_cast<AILayerHandle>(1);
  EXPECT_EQ(sAILayer->GetCurrentLayer(&layer), kNoDocumentErr);
  EXPECT_EQ(layer, nullptr);
  long layers = 5;
  // Counting layers with no document is no error; it answers 0, unlike asking for the current
  // layer.
  EXPECT_EQ(sAILayer->CountLayers(&layers), kNoErr);
  EXPECT_EQ(layers, 0);
  FSSpec spec2;
  EXPECT_EQ(sAIDocument->GetDocumentFileSpecification(&spec2), kNoDocumentErr);
}

// A drawing of thousands of art objects, groups inside groups in two layers
// with loose art between them: the tree walks hand out every art of each
// layer in document order, each once, with its group as parent; a group's
// bounds and selection take exactly its members.
TEST_F(HostSuitesTest, TreeWalksHandOutEveryArtOfALargeDrawingInOrder) {
  std::string body;
  for (int layer = 0; layer < 2; ++layer) {
    body += "<rect width='1' height='1'/><g data-layer='L" + std::to_string(layer) + "'>";
    for (int g = 0; g < 80; ++g) {
      body += "<g id='g" + std::to_string(layer) + "_" + std::to_string(g) + "'><g>";
      // Groups hold 20 to 26 squares, 1834 per layer, so sibling runs differ in length; the groups
      // and compound paths around them bring the total past 4000.
      for (int k = 0; k < g % 7 + 20; ++k)
        body += "<rect x='" + std::to_string(k) + "' y='" + std::to_string(g) + "' width='1' height='1'/>";
      body += "</g><path d='M0 0 H1 V1 Z M2 2 H3 V3 Z'/><g/></g>";
    }
    body += "</g>";
  }
  std::string error;
  ASSERT_TRUE(openDocumentFromText("<svg xmlns='http://www.w3.org/2000/svg'>" + body + "</svg>", "large.svg", &error))
      << error;
  const Document& doc = *document();
  ASSERT_GT(doc.arts.size(), 4000u);  // past the first records of the document's list

  std::vector<const Art*> walked;
  // Goes along the siblings and down into each one's children before the next, which gives
  // document order. `up` starts as a non-null value so that top-level art must have null written
  // to it. An ASSERT here leaves only the current call of the lambda, and the comparison with
  // `listed` then shows the shortfall.
  std::function<void(AIArtHandle, const Art*)> walk = [&](AIArtHandle art, const Art* parent) {
    for (; art; sAIArt->GetArtSibling(art, &art)) {
      walked.push_back(artFromHandle(art));
      AIArtHandle up = reinterpret_cast<AIArtHandle>(1), child = nullptr;
      ASSERT_EQ(sAIArt->GetArtParent(art, &up), kNoErr);
      ASSERT_EQ(artFromHandle(up), parent);
      ASSERT_EQ(sAIArt->GetArtFirstChild(art, &child), kNoErr);
      walk(child, artFromHandle(art));
    }
  };
  for (const auto& layer : doc.layers) {
    walked.clear();
    std::vector<const Art*> listed;
    // The flat list filtered by layer is the expected order. Its first entry is top-level art, so
    // walking on from there by siblings must reach the whole layer.
    for (const Art* art : doc.arts)
      if (artLayer(art) == layer.get()) listed.push_back(art);
    ASSERT_FALSE(listed.empty());
    walk(artHandle(const_cast<Art*>(listed.front())), nullptr);
    EXPECT_EQ(walked, listed) << layer->title;
  }

  Art* group = findArt("g1_79");
  ASSERT_NE(group, nullptr);
  const long at = doc.arts.find(group);
  ASSERT_GE(at, 0);
  AIRealRect bounds;
  ASSERT_EQ(sAIArt->GetArtBounds(artHandle(group), &bounds), kNoErr);
  // Group 79 has 79 % 7 + 20 = 22 squares, so it ends at 22 across and at y = 79 + 1 = 80 down.
  // Its compound path starts at (0, 0) and sets the top to the document's height.
  expectRect(bounds, 0, doc.height, 22, doc.height - 80);
  selectArt(group);
  // A group's members follow it directly in the list and `end` is the index just past the last, so
  // exactly [at, end) is selected.
  for (size_t k = 0; k < doc.arts.size(); ++k) EXPECT_EQ(doc.arts[k]->selected, k >= (size_t)at && k < group->end) << k;

  // An address inside a record, or past the last one, names no art.
  short type;
  EXPECT_EQ(sAIArt->GetArtType(reinterpret_cast<AIArtHandle>(reinterpret_cast<char*>(group) + 8), &type),
            kBadArtHandleErr);
  EXPECT_EQ(sAIArt->GetArtType(reinterpret_cast<AIArtHandle>(doc.arts.back() + 1), &type), kBadArtHandleErr);

  // Taken in document order, each record, and the address right after it,
  // which names no art where the records' chunk ends (or the list does).
  for (size_t k = 0; k < doc.arts.size(); ++k) {
    ASSERT_EQ(artFromHandle(artHandle(doc.arts[k])), doc.arts[k]) << k;
    Art* after = doc.arts[k] + 1;
    // The size test comes first so that the last record never reads beyond the list.
    const bool named = k + 1 < doc.arts.size() && doc.arts[k + 1] == after;
    ASSERT_EQ(artFromHandle(artHandle(after)), named ? after : nullptr) << k;
  }
}

TEST_F(HostSuitesTest, LayersAndTheDocumentNameAreBounded) {
  AILayerHandle layer = nullptr;
  ASSERT_EQ(sAILayer->GetCurrentLayer(&layer), kNoErr);
  char title[4];
  EXPECT_EQ(sAILayer->GetLayerTitle(layer, title, sizeof title), kNoErr);
  // Four bytes hold three characters and the terminator, so the title is cut, not refused.
  EXPECT_STREQ(title, "Lay");
  AILayerHandle next = layer;
  EXPECT_EQ(sAILayer->GetNextLayer(layer, &next), kNoErr);
  EXPECT_EQ(next, nullptr);
  EXPECT_EQ(sAILayer9->SetCurrentLayer(reinterpret_cast<AILayerHandle>(title)), kBadParameterErr);

  FSSpec spec;
  ASSERT_EQ(sAIDocument->GetDocumentFileSpecification(&spec), kNoErr);
  // The name is a Pascal string: its first byte is the length and the characters follow, hence
  // memcmp over 11 bytes instead of a C string comparison.
  EXPECT_EQ(spec.name[0], 11);
  EXPECT_EQ(std::memcmp(spec.name + 1, "drawing.svg", 11), 0);
  std::string longName(100, 'n');
  ASSERT_TRUE(openDocumentFromText(kDrawing, longName, nullptr));
  ASSERT_EQ(sAIDocument->GetDocumentFileSpecification(&spec), kNoErr);
  // The 100-character name is cut to 63, and the length byte states what was kept.
  EXPECT_EQ(spec.name[0], 63);

  EXPECT_EQ(redrawCount(), 0);
  EXPECT_EQ(sAIDocument->RedrawDocument(), kNoErr);
  EXPECT_EQ(redrawCount(), 1);
}

TEST_F(HostSuitesTest, RectangleUnionKeepsFlatRectanglesAndContainmentCountsTouchingEdges) {
  // Rectangles are left, top, right, bottom with top above bottom. `flat` has top equal to bottom;
  // were it taken as empty, the union's right side would stay at 10 instead of 30.
  AIRealRect box = {0, 10, 10, 0}, flat = {20, 5, 30, 5}, u;
  sAIMath->AIRealRectUnion(&box, &flat, &u);
  EXPECT_FLOAT_EQ(u.left, 0);
  EXPECT_FLOAT_EQ(u.right, 30);
  EXPECT_FLOAT_EQ(u.top, 10);
  EXPECT_FLOAT_EQ(u.bottom, 0);
  // `inner` shares its left and top edges with `box` and still counts as inside; `outside` passes
  // the left edge by 1.
  AIRealRect inner = {0, 10, 5, 2}, outside = {-1, 5, 5, 2};
  EXPECT_TRUE(sAIMath->AIRealRectInAIRealRect(&inner, &box));
  EXPECT_FALSE(sAIMath->AIRealRectInAIRealRect(&outside, &box));
}

}  // namespace
