// The optimiser's run of a job: reading the selection through the host, the
// selection's bounds, and the ways it ends without running the job driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/host/document.h"
#include "platform/host/progress.h"
#include "platform/host/uilog.h"
#include "plugin/engine/QVRoptimise.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "tests/geometry/GeometryFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Counts the host blocks held, and fails the n-th allocation of a node.
int gLiveBlocks = 0;
int gNodeAllocations = 0;
int gFailNode = 0;
void* allocate(size_t size, const char* name) {
  if (std::string(name ? name : "") == "KVLOptiNode" && ++gNodeAllocations == gFailNode) return nullptr;
  ++gLiveBlocks;
  return std::malloc(size);
}
void release(void* block) {
  if (block) --gLiveBlocks;
  std::free(block);
}

class OptimiseRun : public GeometryTest {
 protected:
  SPBlocksSuite blocks{};
  SPBlocksSuite* savedBlocks = nullptr;
  // Without a home the job driver stops at its first folder, so these tests
  // write nothing anywhere, and its alert shows that it ran.
  KorvScopedEnv homeEnv{"HOME", nullptr};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};

  void SetUp() override {
    GeometryTest::SetUp();
    QVR_OUT.KVL_OUT_OPTICBX = 1;
    savedBlocks = sSPBlocks;
    blocks = *savedBlocks;
    blocks.AllocateBlock = allocate;
    blocks.FreeBlock = release;
    sSPBlocks = &blocks;
    gLiveBlocks = gNodeAllocations = gFailNode = 0;
    // Two stroked squares, one inside the other.
    openDrawing(
        "<rect x='10' y='10' width='100' height='100' fill='none' stroke='black' stroke-width='4'/>"
        "<rect x='30' y='30' width='20' height='20' fill='none' stroke='black' stroke-width='2'/>");
    korvhost::selectAll();
    korvhost::clearUiEvents();
    korvhost::progressReset();
  }
  void TearDown() override {
    sSPBlocks = savedBlocks;
    GeometryTest::TearDown();
  }
  ASInt32 run() {
    FSSpec spec{};
    return QVR_optimise(plugin(), nullptr, spec);
  }
};

TEST_F(OptimiseRun, ReadsTheSelectionAndFreesEverything) {
  EXPECT_EQ(run(), kNoErr);
  ASSERT_FALSE(korvhost::uiEvents().empty()) << "the job driver ran";
  const QVRDoubleRect& b = QVR_OUT.QVR_G_selectionPathBounds;
  EXPECT_FLOAT_EQ((float)b.right - (float)b.left, 100.0f);  // the stroke is not part of the project
  EXPECT_FLOAT_EQ((float)b.top - (float)b.bottom, 100.0f);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 2);
  EXPECT_EQ(gLiveBlocks, 0);
  EXPECT_EQ(gNodeAllocations, 1) << "one block holds the nodes of both paths";
  EXPECT_EQ(korvhost::liveMemoryHandles(), 0u);
}

TEST_F(OptimiseRun, ACancelWhileReadingEndsTheJob) {
  korvhost::cancelAtTest(2);
  EXPECT_EQ(run(), kCanceledErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_TRUE(korvhost::uiEvents().empty()) << "the job driver never ran";
  EXPECT_EQ(gLiveBlocks, 0);
  EXPECT_EQ(korvhost::liveMemoryHandles(), 0u);
}

TEST_F(OptimiseRun, NodesThatCannotBeHadTurnOptimisationOff) {
  gFailNode = 1;
  EXPECT_EQ(run(), kSPOutOfMemoryError);
  EXPECT_EQ(QVR_OUT.KVL_OUT_OPTICBX, 0);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(gLiveBlocks, 0);

  // The next job runs unoptimised and allocates no node.
  gNodeAllocations = 0;
  gFailNode = 0;
  EXPECT_EQ(run(), kNoErr);
  EXPECT_EQ(gNodeAllocations, 0);
}

// Nothing selected: no job, and the user is told so (once).
TEST_F(OptimiseRun, NothingSelectedRunsNoJob) {
  korvhost::deselectAll();
  EXPECT_NE(run(), kNoErr);  // the selection counter's 'STOP'
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  int told = 0;
  for (const auto& e : korvhost::uiEvents())
    told += e.kind != korvhost::UiEvent::Beep && e.text.find("nothing to plot") != std::string::npos;
  EXPECT_EQ(told, 1);
}

}  // namespace
