// Reading the selection from the host's document: what is counted, what
// stops the reading, the bounds with and without half the stroke, and who
// owns the array of paths.
#include <gtest/gtest.h>

#include <cstring>

#include "plugin/engine/QVRmanytiles.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/core/QVRsuites.h"
#include "tests/geometry/GeometryFixture.h"

using namespace korvhost;

namespace {

class SelectionTest : public GeometryTest {
 protected:
  // Counts the selection; returns the result and keeps the array's contents.
  ASErr count(std::vector<Art*>* arts = nullptr, unsigned char noSegmentTotal = 1) {
    AIArtHandle** matches = nullptr;
    long n = -1;
    ASErr err = QVR_countVectorArtSelected(plugin(), &matches, &n, nullptr, noSegmentTotal, 0);
    counted = n;
    if (arts) {
      arts->clear();
      for (long i = 0; i < n; ++i) arts->push_back(artFromHandle((*matches)[i]));
    }
    sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
    return err;
  }
  void dirtyBounds() {
    QVR_OUT.QVR_G_selectionPathBounds = QVRDoubleRect{9, 9, 9, 9};
    QVR_OUT.QVR_G_selectionBounds = QVRDoubleRect{9, 9, 9, 9};
  }
  long counted = -1;
};

TEST_F(SelectionTest, NothingUsableSelectedStopsWithCountAndBoundsCleared) {
  struct Case {
    const char* what;
    const char* select[3];
  };
  const Case cases[] = {
      {"nothing selected", {}},
      {"two paths and a text frame", {"a", "b", "label"}},
      {"a lone anchor point", {"point"}},
      {"a guide only", {"guide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openDrawing(
        "<rect id='a' width='10' height='10'/><rect id='b' x='20' width='10' height='10'/>"
        "<text id='label' x='5' y='5'>T</text><path id='point' d='M50 50'/>"
        "<line id='guide' data-guide='true' x2='100'/>");
    for (const char* id : c.select)
      if (id) selectArtById(id);
    dirtyBounds();
    size_t handles = liveMemoryHandles();
    EXPECT_EQ(count(), kCanceledErr);
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 0);
    expectRect(QVR_OUT.QVR_G_selectionPathBounds, 0, 0, 0, 0);
    expectRect(QVR_OUT.QVR_G_selectionBounds, 0, 0, 0, 0);
    EXPECT_EQ(liveMemoryHandles(), handles);
  }
}

// Selected art that cannot be plotted stops the count; the user is told what
// and how much of each kind, and a later count that finds none says nothing.
TEST_F(SelectionTest, RefusedArtIsNamedKindByKind) {
  openDrawing(
      "<rect id='a' width='10' height='10'/><text id='t1'>A</text><text id='t2'>B</text>"
      "<image id='i1' width='5' height='5'/><image id='s1' width='5' height='5'/>"
      "<image id='s2' width='5' height='5'/><image id='m1' width='5' height='5'/>"
      "<image id='p1' width='5' height='5'/>");
  findArt("s1")->type = kSymbolArt;
  findArt("s2")->type = kSymbolArt;
  findArt("m1")->type = kMeshArt;
  findArt("p1")->type = kPluginArt;
  selectAll();
  char text[1024];
  EXPECT_EQ(count(), kCanceledErr);
  EXPECT_TRUE(QVR_describeRefusedSelection(text, sizeof text));
  EXPECT_STREQ(text,
               "the selection holds 2 text objects: convert text to outlines or leave them out of the selection;\n"
               "the selection holds 2 symbols: expand symbols or leave them out of the selection;\n"
               "the selection holds 1 image: leave images out of the selection, they cannot be cut;\n"
               "the selection holds 1 gradient mesh: leave gradient meshes out of the selection;\n"
               "the selection holds 1 object that is not a path: expand it into paths or leave it out of "
               "the selection");
  char tiny[12];
  EXPECT_TRUE(QVR_describeRefusedSelection(tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "the selecti") << "cut to the buffer, terminated";

  deselectAll();
  selectArtById("a");
  EXPECT_EQ(count(), kNoErr);
  EXPECT_FALSE(QVR_describeRefusedSelection(text, sizeof text));
  EXPECT_STREQ(text, "");
}

// Why a reading left nothing to plot, for the palette's greyed Send: the
// refused art first, else the paths it left out, else nothing selected; a
// reading that found paths has nothing to say, and the lone-point test of a
// selection change says what it saw.
TEST_F(SelectionTest, WhyNothingCanBePlottedIsToldByTheLastReading) {
  struct Case {
    const char* what;
    const char* select[3];
    const char* why;  // null: paths were found
  };
  const Case cases[] = {
      {"nothing selected", {}, "nothing is selected: select the paths to plot"},
      {"a text frame beside a lone point", {"label", "point"},
       "the selection holds 1 text object: convert text to outlines or leave it out of the selection"},
      {"two lone points and a guide", {"point", "point2", "guide"},
       "the selection holds 2 lone anchor points: a path needs two points or more to be plotted;\n"
       "the selection holds 1 guide: guides are not plotted"},
      {"a path beside a lone point", {"a", "point"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openDrawing(
        "<rect id='a' width='10' height='10'/><text id='label' x='5' y='5'>T</text>"
        "<path id='point' d='M50 50'/><path id='point2' d='M60 60'/>"
        "<line id='guide' data-guide='true' x2='100'/>");
    for (const char* id : c.select)
      if (id) selectArtById(id);
    count();
    char why[512] = "x";
    EXPECT_EQ(QVR_describeUnplottableSelection(why, sizeof why), c.why != nullptr);
    EXPECT_STREQ(why, c.why ? c.why : "");
  }

  deselectAll();
  selectArtById("point");
  QVRcheckisArtsorOpenArts(plugin(), nullptr, nullptr, nullptr, 1, 1);
  char why[512];
  EXPECT_TRUE(QVR_describeUnplottableSelection(why, sizeof why));
  EXPECT_STREQ(why, "the selection holds 1 lone anchor point: a path needs two points or more to be plotted");

  closeDocument();
  EXPECT_TRUE(QVR_describeUnplottableSelection(why, sizeof why));
  EXPECT_STREQ(why, "no document is open");
}

TEST_F(SelectionTest, GuidesAndLonePointsAreLeftOutOfCountArrayAndBounds) {
  openDrawing(
      "<rect id='a' x='10' y='10' width='10' height='10'/>"
      "<line id='guide' data-guide='true' x1='0' y1='0' x2='390' y2='0'/>"
      "<path id='point' d='M300 250'/>"
      "<rect id='b' x='50' y='30' width='20' height='20'/>");
  selectAll();
  std::vector<Art*> arts;
  ASSERT_EQ(count(&arts), kNoErr);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 2);
  // The array holds exactly the counted paths.
  EXPECT_EQ(counted, 2);
  ASSERT_EQ(arts.size(), 2u);
  EXPECT_EQ(arts[0], findArt("a"));
  EXPECT_EQ(arts[1], findArt("b"));
  expectRect(QVR_OUT.QVR_G_selectionPathBounds, 290, 250, 70, 10);
  expectRect(QVR_OUT.QVR_G_selectionBounds, 290, 250, 70, 10);
}

// A path whose bounds the host does not give is still counted: it is asked
// again, and the selection's bounds take what that gives (none: the origin).
TEST_F(SelectionTest, APathTheHostGivesNoBoundsForCountsWithWhatItGives) {
  openDrawing(
      "<rect id='a' x='10' y='10' width='10' height='10'/>"
      "<rect id='b' x='200' y='100' width='20' height='20'/>"
      "<rect id='c' x='50' y='30' width='20' height='20'/>");
  selectAll();
  static AIArtHandle unmeasured;
  static ASErr (*hostBounds)(AIArtHandle, AIRealRect*);
  unmeasured = artHandle(findArt("b"));
  AIArtSuite* host = sAIArt;
  hostBounds = host->GetArtBounds;
  AIArtSuite failing = *host;
  failing.GetArtBounds = [](AIArtHandle art, AIRealRect* r) {
    return art == unmeasured ? ASErr(kBadParameterErr) : hostBounds(art, r);
  };
  sAIArt = &failing;
  const ASErr err = count();
  sAIArt = host;
  ASSERT_EQ(err, kNoErr);
  EXPECT_EQ(counted, 3);
  expectRect(QVR_OUT.QVR_G_selectionBounds, 290, 0, 70, 0);
  expectRect(QVR_OUT.QVR_G_selectionPathBounds, 290, 0, 70, 0);
}

TEST_F(SelectionTest, StrokedRectangleBoundsLoseHalfTheStrokeOnEverySide) {
  openDrawing("<rect id='r' x='50' y='50' width='100' height='50' fill='none' stroke='black' stroke-width='4'/>");
  selectAll();
  ASSERT_EQ(count(), kNoErr);
  AIRealRect host;
  ASSERT_EQ(sAIArt->GetArtBounds(artHandle(findArt("r")), &host), kNoErr);
  expectRect(QVR_OUT.QVR_G_artBounds, host.top, host.bottom, host.right, host.left);
  expectRect(QVR_OUT.QVR_G_artBounds, 252, 198, 152, 48);
  expectRect(QVR_OUT.QVR_G_artPathBounds, 250, 200, 150, 50);
  EXPECT_EQ(QVR_OUT.QVR_G_halfStrokeWidth, 2);
  expectRect(QVR_OUT.QVR_G_selectionStrokeMargins, 2, 2, 2, 2);
}

// The sample drawing: a stroked frame, a curve, a group and a compound path.
TEST_F(SelectionTest, SampleDrawingCountsEveryPathOfGroupsAndCompoundPaths) {
  std::string error;
  ASSERT_TRUE(openDocument(std::string(KORV_SOURCE_DIR) + "/examples/sample.svg", &error)) << error;
  selectAll();
  ASSERT_EQ(count(nullptr, 0), kNoErr);
  // frame, wave, dot, triangle, and the two rings of the compound path
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 6);
  EXPECT_EQ(counted, 6);
  EXPECT_EQ(QVR_RUN.QVR_G_totalSegmentCount, 4 + 2 + 4 + 3 + 4 + 4);
  // Geometric union: the frame's top left, the ring's bottom right; the
  // stroked union reaches 2 points further out at the frame only.
  expectRect(QVR_OUT.QVR_G_selectionPathBounds, 190, 20, 260, 10, 1e-4);
  expectRect(QVR_OUT.QVR_G_selectionBounds, 192, 20, 260, 8, 1e-4);
  expectRect(QVR_OUT.QVR_G_selectionStrokeMargins, 2, 0, 0, 2, 1e-4);
  // The layout follows: the project is the selection's own size.
  expectRect(QVR_OUT.QVR_DBL_PROJET, 170, 0, 250, 0, 1e-4);
  EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, 1);
}

// A plot job reads the selection once and counts it again from what it
// kept: the same paths, state and layout as a reading of the document.
TEST_F(SelectionTest, AHeldReadingCountsAsTheDocumentDoes) {
  std::string error;
  ASSERT_TRUE(openDocument(std::string(KORV_SOURCE_DIR) + "/examples/sample.svg", &error)) << error;
  selectAll();
  for (const unsigned char noSegmentTotal : {0, 1}) {
    SCOPED_TRACE(noSegmentTotal);
    std::vector<Art*> read, kept;
    ASSERT_EQ(count(&read, noSegmentTotal), kNoErr);
    const customerOutputStruct readOut = QVR_OUT;
    const int32_t readCount = QVR_RUN.QVR_G_selectedPathCount, readSegments = QVR_RUN.QVR_G_totalSegmentCount;
    const int redraws = redrawCount();
    QVR_holdSelectionReading(true);
    ASSERT_EQ(count(nullptr, noSegmentTotal), kNoErr);  // read and kept
    dirtyBounds();
    QVR_RUN.QVR_G_selectedPathCount = 99;
    const size_t handles = liveMemoryHandles();
    ASSERT_EQ(count(&kept, noSegmentTotal), kNoErr);  // from what was kept
    QVR_holdSelectionReading(false);
    EXPECT_EQ(liveMemoryHandles(), handles) << "the caller's copy of the array is released";
    EXPECT_EQ(kept, read);
    EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, readCount);
    EXPECT_EQ(QVR_RUN.QVR_G_totalSegmentCount, readSegments);
    EXPECT_EQ(std::memcmp(&QVR_OUT, &readOut, sizeof readOut), 0) << "bounds and layout as read";
    EXPECT_EQ(redrawCount(), redraws + 2) << "every count asks for a redraw";
  }
}

// A count keeps what it read: while the host's change count stays the same
// the next count hands that back without reading the art again, and a
// change the host counts makes it read the document anew.
TEST_F(SelectionTest, AReadingIsTakenAgainUntilTheDocumentChanges) {
  openDrawing(
      "<rect id='a' width='10' height='10'/><rect id='b' x='20' width='10' height='10'/>"
      "<rect id='c' x='40' width='10' height='10'/>");
  selectAll();
  std::vector<Art*> first, again;
  ASSERT_EQ(count(&first), kNoErr);
  ASSERT_EQ(first.size(), 3u);
  findArt("c")->type = kSymbolArt;  // behind the host's back: not counted as a change
  ASSERT_EQ(count(&again), kNoErr);
  EXPECT_EQ(again, first);
  noteDocumentChanged();
  EXPECT_EQ(count(), kCanceledErr) << "the symbol is seen once the host counts the change";
  findArt("c")->type = kPathArt;
  const struct {
    const char* what;
    void (*change)();
    long paths;
  } rows[] = {
      {"one path selected", [] { deselectAll(), selectArtById("b"); }, 1},
      {"all selected", [] { selectAll(); }, 3},
      {"another document", [] {
         std::string error;
         ASSERT_TRUE(openDocumentFromText("<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/>"
                                          "<rect x='9' width='5' height='5'/></svg>", "u.svg", &error));
         selectAll();
       }, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.change();
    ASSERT_EQ(count(&again), kNoErr);
    EXPECT_EQ(counted, row.paths);
  }
  // A reading kept without the segment total gives the same total as one
  // that reads the document for it.
  ASSERT_EQ(count(nullptr, 0), kNoErr);
  const int32_t fromKept = QVR_RUN.QVR_G_totalSegmentCount;
  noteDocumentChanged();
  ASSERT_EQ(count(nullptr, 0), kNoErr);
  EXPECT_EQ(fromKept, QVR_RUN.QVR_G_totalSegmentCount);
  EXPECT_GT(fromKept, 0);
}

// The tile loop takes every held path's bounds from the reading instead of
// asking the host again: they must be the geometric bounds it would get.
TEST_F(SelectionTest, AHeldReadingKeepsEveryPathsGeometricBounds) {
  openDrawing(
      "<rect id='a' x='50' y='50' width='100' height='50' fill='none' stroke='black' stroke-width='4'/>"
      "<rect id='b' x='10' y='20' width='30' height='40' fill='black'/>"
      "<path id='c' d='M150 50 C180 10 220 90 250 50' fill='none' stroke='black' stroke-width='0.3'/>");
  selectAll();
  const uint32_t* failed = nullptr;
  size_t failures = 0;
  EXPECT_EQ(QVR_heldPathBounds(&failed, &failures), nullptr) << "nothing is held without a job";
  QVR_holdSelectionReading(true);
  ASSERT_EQ(count(), kNoErr);
  long n = 0;
  AIArtHandle* paths = QVR_heldSelection(&n);
  const AIRealRect* bounds = QVR_heldPathBounds(&failed, &failures);
  ASSERT_NE(paths, nullptr);
  ASSERT_NE(bounds, nullptr);
  EXPECT_EQ(failures, 0u);
  EXPECT_EQ(n, 3);
  for (long i = 0; i < n; ++i) {
    AIRealRect expected = {};
    EXPECT_EQ(QVR_getGeometricBounds(paths[i], &expected), kNoErr);
    EXPECT_EQ(std::memcmp(&bounds[i], &expected, sizeof expected), 0) << "path " << i;
  }
  QVR_holdSelectionReading(false);
  EXPECT_EQ(QVR_heldPathBounds(&failed, &failures), nullptr);
  EXPECT_EQ(failures, 0u);
}

// Each tile of a job reads the held selection again, unless nothing the
// reading sets or is made from has changed since the last tile's: then the
// held paths are taken as they are (no redraw asked) and the current path's
// bounds the loop set are put back. Anything else changed is read again,
// and a tile's reading is then what a count gives.
TEST_F(SelectionTest, ATileReadsTheHeldSelectionAgainOnlyWhereSomethingChanged) {
  std::string error;
  ASSERT_TRUE(openDocument(std::string(KORV_SOURCE_DIR) + "/examples/sample.svg", &error)) << error;
  selectAll();
  QVR_OUT.KVL_OUT_KPROP = 1;
  QVR_releaseTileIndex();
  QVR_holdSelectionReading(true);
  long n = -1;
  AIArtHandle* arts = nullptr;
  auto tile = [&] {
    AIArtHandle** matches = nullptr;
    n = -1;
    EXPECT_TRUE(QVR_tileSelection(plugin(), &matches, &arts, &n));
    sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  };
  tile();
  long heldCount = 0;
  AIArtHandle* const held = QVR_heldSelection(&heldCount);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(arts, held);
  EXPECT_EQ(n, heldCount);
  const customerOutputStruct read = QVR_OUT;
  int redraws = redrawCount();
  QVR_OUT.QVR_G_artPathBounds = QVRDoubleRect{1, 2, 3, 4};
  tile();
  EXPECT_EQ(redrawCount(), redraws) << "taken as held";
  EXPECT_EQ(arts, held);
  EXPECT_EQ(n, heldCount);
  EXPECT_EQ(std::memcmp(&QVR_OUT, &read, sizeof read), 0);

  const struct {
    const char* what;
    void (*change)();
  } changes[] = {
      {"a setting", [] { QVR_OUT.KVL_OUT_SCAL /= 2; }},
      {"a count the reading sets", [] { QVR_RUN.QVR_G_selectedPathCount = 99; }},
      {"the plotter", [] { QVR_PLT.KVL_PlXPAN += 10; }},
      {"the layout", [] { QVR_OUT.QVR_G_maxCopies = 1; }},
      {"the reading held", [] { QVR_holdSelectionReading(true); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    redraws = redrawCount();
    tile();
    EXPECT_EQ(redrawCount(), redraws + 1) << "read again";
    EXPECT_EQ(n, heldCount);
    const customerOutputStruct tiled = QVR_OUT;
    ASSERT_EQ(count(), kNoErr);
    EXPECT_EQ(std::memcmp(&QVR_OUT, &tiled, sizeof tiled), 0) << "as a count reads it";
    redraws = redrawCount();
    tile();
    EXPECT_EQ(redrawCount(), redraws) << "the next tile takes it as held";
  }
  QVR_holdSelectionReading(false);
  QVR_releaseTileIndex();
}

TEST_F(SelectionTest, TheCurveCountsWithItsTightBounds) {
  openDrawing("<path id='w' d='M150 50 C180 10 220 90 250 50' fill='none' stroke='black' stroke-width='1'/>");
  selectAll();
  ASSERT_EQ(count(), kNoErr);
  expectRect(QVR_OUT.QVR_G_artPathBounds, 300 - 38.452995, 300 - 61.547005, 250, 150, 1e-3);
  EXPECT_EQ(QVR_OUT.QVR_G_halfStrokeWidth, 0.5);
}

TEST_F(SelectionTest, WithoutPaletteNothingChangesAndTheCountIsZero) {
  openDrawing("<rect id='a' width='10' height='10'/>");
  selectAll();
  g->QVR_G_paletteDialog = nullptr;
  dirtyBounds();
  QVR_RUN.QVR_G_selectedPathCount = 3;
  EXPECT_EQ(count(), kNoErr);
  EXPECT_EQ(counted, 0);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 3);
  expectRect(QVR_OUT.QVR_G_selectionPathBounds, 9, 9, 9, 9);
}

TEST_F(SelectionTest, WithoutDocumentTheCountIsZeroAndNothingFails) {
  dirtyBounds();
  EXPECT_EQ(count(), kNoErr);
  EXPECT_EQ(counted, 0);
  EXPECT_EQ(QVR_loadSelection(plugin()), kNoErr);
}

// The array of the paths read stays with the kept reading, which lets go of
// it when it is forgotten.
TEST_F(SelectionTest, LoadSelectionLeavesTheArrayToTheReadingAndRedLineModeReadsNothing) {
  openDrawing("<rect id='a' width='10' height='10'/>");
  selectAll();
  size_t handles = liveMemoryHandles();
  QVR_RUN.CANCELED = 1;
  EXPECT_EQ(QVR_loadSelection(plugin()), kNoErr);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 1);
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  QVR_holdSelectionReading(true);
  long held = 0;
  const AIArtHandle* paths = QVR_heldSelection(&held);
  ASSERT_EQ(held, 1);
  EXPECT_EQ(artFromHandle(paths[0]), findArt("a"));
  QVR_holdSelectionReading(false);
  EXPECT_EQ(liveMemoryHandles(), handles);

  QVR_OUT.KVL_OUT_REDLINE = 1;
  dirtyBounds();
  EXPECT_EQ(QVR_loadSelection(plugin()), kNoErr);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 0);
  expectRect(QVR_OUT.QVR_G_selectionPathBounds, 9, 9, 9, 9);
}

TEST_F(SelectionTest, LoadSelectionClearsTheBoundsWhenNothingCanBePlotted) {
  openDrawing("<rect id='a' width='10' height='10'/>");
  dirtyBounds();
  QVR_OUT.QVR_G_artBounds = QVRDoubleRect{9, 9, 9, 9};
  EXPECT_EQ(QVR_loadSelection(plugin()), kNoErr);
  expectRect(QVR_OUT.QVR_G_selectionPathBounds, 0, 0, 0, 0);
  expectRect(QVR_OUT.QVR_G_artBounds, 0, 0, 0, 0);
}

TEST_F(SelectionTest, ALonePointAloneIsFlaggedOnASelectionChange) {
  openDrawing("<path id='point' d='M5 5'/><rect id='a' width='10' height='10'/>");
  selectArtById("point");
  EXPECT_EQ(QVRcheckisArtsorOpenArts(plugin(), nullptr, nullptr, nullptr, 1, 1), kNoErr);
  EXPECT_EQ(QVR_PLT.QVR_G_singlePointSelected, 1);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 0);

  QVR_PLT.QVR_G_singlePointSelected = 0;
  selectArtById("a");
  AIArtHandle** matches = reinterpret_cast<AIArtHandle**>(this);
  long n = 9;
  size_t handles = liveMemoryHandles();
  EXPECT_EQ(QVRcheckisArtsorOpenArts(plugin(), &matches, &n, nullptr, 1, 1), kNoErr);
  EXPECT_EQ(matches, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(QVR_PLT.QVR_G_singlePointSelected, 0);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 2);
  EXPECT_EQ(liveMemoryHandles(), handles);
}

TEST_F(SelectionTest, WatchedNotifiersEndAsTheSelectionNotifierWas) {
  AINotifierHandle* watched[] = {&g->QVR_G_selectionNotifier, &g->QVR_G_docChangedNotifier,
                                 &g->QVR_G_propertiesNotifier};
  const char* names[] = {"sel", "doc", "props"};
  for (int i = 0; i < 3; ++i) ASSERT_EQ(sNotify->AddNotifier(plugin(), names[i], "type", watched[i]), kNoErr);
  openDrawing("<rect id='a' width='10' height='10'/>");
  for (ASBoolean before : {0, 1}) {
    sNotify->SetNotifierActive(g->QVR_G_selectionNotifier, before);
    sNotify->SetNotifierActive(g->QVR_G_docChangedNotifier, !before);
    sNotify->SetNotifierActive(g->QVR_G_propertiesNotifier, !before);
    for (bool selected : {false, true}) {
      if (selected) selectAll();
      count();
      for (AINotifierHandle* n : watched) {
        ASBoolean active = 2;
        sNotify->IsNotifierActive(*n, &active);
        EXPECT_EQ(active, before);
      }
    }
  }
}

}  // namespace
