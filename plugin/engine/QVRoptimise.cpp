// The optimiser's run of a plot job: reads every selected path once (bounds
// less half the stroke, layer title), rebuilds the selection's bounds, has
// the paths ordered when path optimisation is on, and runs the job driver.
#include "plugin/engine/QVRoptimise.h"

#include <cstring>
#include <deque>
#include <unordered_map>

#include "plugin/engine/QVRdispatch.h"
#include "plugin/engine/QVRmanytiles.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRstopJob.h"
#include "plugin/core/QVRsuites.h"


static_assert(sizeof(void*) != 8 || sizeof(KorvelixOptiNode) == 56, "a node of a path stays small");

const char kQVR_NothingToPlotText[] = "QVR Korvelix: nothing to plot: no path that can be plotted is selected.\n";

namespace {

// A layer title as a node holds it: cut to 102 bytes.
struct LayerTitle {
  char text[103];
};

// What one run holds: the host's art array and the nodes made so far. The
// nodes of a run come from one block, one node per counted path.
struct OptimiseRun {
  AIArtHandle** arts = nullptr;  // an array of the run's own, where no reading was held
  AIArtHandle* paths = nullptr;  // the paths walked: the held reading's, else *arts
  long artCount = 0;
  KorvelixOptiNode** nodes = nullptr;  // work block, one slot per counted path
  KorvelixOptiNode* nodeBlock = nullptr;
  ASInt32 made = 0;
  // The layer of the last node made, whose title that node holds: paths of
  // one layer come one after the other, and the title is asked once a run.
  AILayerHandle lastLayer = nullptr;
  // The titles the nodes point at, each kept once (a layer's again only
  // when the host gives it otherwise), and the last one kept of each layer.
  std::deque<LayerTitle> titles;
  std::unordered_map<AILayerHandle, const LayerTitle*> titleOf;
};

void freeNodes(OptimiseRun& run) {
  run.made = 0;
  run.lastLayer = nullptr;
  run.titles.clear();
  run.titleOf.clear();
  if (run.nodeBlock) sSPBlocks->FreeBlock(run.nodeBlock);
  run.nodeBlock = nullptr;
  if (run.nodes) sSPBlocks->FreeBlock(run.nodes);
  run.nodes = nullptr;
}

void disposeArts(OptimiseRun& run) {
  if (run.arts) sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(run.arts));
  run.arts = nullptr;
  run.paths = nullptr;
}


// Ends a run that runs no job: nothing is left allocated, and the abort flag
// keeps the route from reporting a finished job.
ASInt32 endWithoutJob(OptimiseRun& run, ASInt32 result) {
  freeNodes(run);
  disposeArts(run);
  QVR_RUN.CANCELED = 1;
  return result;
}

// The selection counter leaves guides and lone anchor points in the array but
// does not count them; the reading skips them the same way, so that the
// counted paths are the ones read.
bool countedPath(AIArtHandle art) {
  ASBoolean guide = 0;
  short segments = 0;
  if (sAIPath->GetPathGuide(art, &guide) != kNoErr || guide) return false;
  return sAIPath->GetPathSegmentCount(art, &segments) == kNoErr && segments != 1;
}

void storeSelectionBounds(const AIRealRect& r) {
  QVRDoubleRect& b = QVR_OUT.QVR_G_selectionPathBounds;
  b.top = r.top;
  b.bottom = r.bottom;
  b.right = r.right;
  b.left = r.left;
}

// The next node of the run's block, filled for one path.
KorvelixOptiNode* newNode(OptimiseRun& run, ASInt32 artIndex, const AIRealRect& r, AIArtHandle art) {
  KorvelixOptiNode* n = run.nodeBlock + run.made;
  std::memset(n, 0, sizeof *n);
  n->artIndex = artIndex;
  n->parentIndex = -1;
  n->left = r.left;
  n->top = r.top;
  n->right = r.right;
  n->bottom = r.bottom;
  static const char kNoTitle[] = "";
  n->layerTitle = kNoTitle;
  AILayerHandle layer = nullptr;
  if (sAIArt->GetArtLayer(art, &layer) == kNoErr && layer) {
    if (layer == run.lastLayer) {
      n->layerTitle = n[-1].layerTitle;
    } else {
      LayerTitle title = {};
      sAILayer->GetLayerTitle(layer, title.text, sizeof title.text);
      title.text[sizeof title.text - 1] = 0;
      const LayerTitle*& kept = run.titleOf[layer];
      if (!kept || std::strcmp(kept->text, title.text) != 0) {
        run.titles.push_back(title);
        kept = &run.titles.back();
      }
      n->layerTitle = kept->text;
      run.lastLayer = layer;
    }
  } else {
    run.lastLayer = nullptr;  // the next node cannot take this one's title
  }
  return n;
}

// Nodes cannot be had: later jobs run unoptimised (the setting is saved so).
ASInt32 outOfMemory(OptimiseRun& run) {
  QVR_OUT.KVL_OUT_OPTICBX = 0;
  return endWithoutJob(run, kSPOutOfMemoryError);
}

// The job proper: read, order, drive.
ASInt32 optimiseAndRun(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  QVR_RUN.CANCELED = 0;
  // A move of the tool head plots none of the selection: it needs none.
  if (QVR_isToolHeadMove(g->QVR_G_toolHeadAction)) {
    QVR_computetiles(plugin, g->QVR_G_pointsPerUnit);
    QVR_dispatch(plugin, file, fileSpec, nullptr);
    return kNoErr;
  }

  const bool optimise = QVR_OUT.KVL_OUT_OPTICBX != 0;
  const short orderCode = optimise ? QVR_optimiseOrderCode(QVR_PLT.KVL_Plotteraxis, QVR_OUT.KVL_OUTPORTR) : 0;

  OptimiseRun run;
  QVR_RUN.QVR_G_selectedPathCount = 0;
  const unsigned char noSegmentTotal = QVR_OUT.KVL_OUT_REDLINE ? 0 : 1;
  // The count leaves its paths with the held reading, which the run walks
  // as it is; an array of the run's own is asked for only where none is held.
  ASErr err = QVR_countVectorArtSelected(plugin, nullptr, &run.artCount, nullptr, noSegmentTotal, 0);
  long held = 0;
  run.paths = err == kNoErr ? QVR_heldSelection(&held) : nullptr;
  if (err == kNoErr && (!run.paths || held != run.artCount)) {
    err = QVR_countVectorArtSelected(plugin, &run.arts, &run.artCount, nullptr, noSegmentTotal, 0);
    run.paths = run.arts ? *run.arts : nullptr;
  }
  if (err != kNoErr) {
    // Art that cannot be plotted blocks the whole job: the user hears which.
    // With none of it, there was simply no path to plot.
    char refused[512];
    QVR_stopJob(QVR_describeRefusedSelection(refused, sizeof refused) ? refused : kQVR_NothingToPlotText);
    return endWithoutJob(run, err);
  }
  std::memset(&QVR_OUT.QVR_G_selectionPathBounds, 0, sizeof QVR_OUT.QVR_G_selectionPathBounds);
  const ASInt32 count = QVR_RUN.QVR_G_selectedPathCount;
  if (count <= 0 || !run.paths) {
    QVR_stopJob(kQVR_NothingToPlotText);
    return endWithoutJob(run, kNoErr);
  }

  if (optimise) {
    run.nodes = static_cast<KorvelixOptiNode**>(
        sSPBlocks->AllocateBlock(sizeof(KorvelixOptiNode*) * (size_t)count, "KVLOptiList"));
    if (!run.nodes) return outOfMemory(run);
    run.nodeBlock = static_cast<KorvelixOptiNode*>(
        sSPBlocks->AllocateBlock(sizeof(KorvelixOptiNode) * (size_t)count, "KVLOptiNode"));
    if (!run.nodeBlock) return outOfMemory(run);
  }

  // The held reading holds exactly the counted paths, each with the bounds
  // its count read (the host did not give those it lists as failed): the
  // host is asked again only for those.
  const uint32_t* failed = nullptr;
  size_t failures = 0;
  const AIRealRect* known = QVR_heldSelection(&held) && held == run.artCount
                                ? QVR_heldPathBounds(&failed, &failures)
                                : nullptr;

  // Reading: every counted path once, in selection order.
  QVR_showProgressEntry(plugin, kQVR_ProgressReadingPaths);
  AIRealRect selection = {0, 0, 0, 0};
  ASInt32 read = 0;
  QVRProgressGate bar(count);
  for (long i = 0; i < run.artCount && read < count; ++i) {
    AIArtHandle art = run.paths[i];
    if (!known && !countedPath(art)) continue;
    if (bar.due(read)) sAIUser->UpdateProgress(read, count);
    ++read;
    if (sAIUser->Cancel()) return endWithoutJob(run, kCanceledErr);  // nothing of the job is written
    g->QVR_G_currentpath = art;
    AIRealRect r;
    const bool readBefore = known && !(failures > 0 && *failed == (uint32_t)i);
    if (known && !readBefore) ++failed, --failures;
    if (readBefore)
      r = known[i];
    else if ((err = QVR_getGeometricBounds(art, &r)) != kNoErr)
      return endWithoutJob(run, err);
    if (read == 1) selection = r;
    else sAIMath->AIRealRectUnion(&selection, &r, &selection);
    storeSelectionBounds(selection);
    if (optimise) {
      run.nodes[run.made] = newNode(run, (ASInt32)i, r, art);
      ++run.made;
    }
  }
  disposeArts(run);
  QVR_computetiles(plugin, g->QVR_G_pointsPerUnit);
  // Of the job after this reading only the tile loops ask for the paths'
  // bounds again: a job of one panel lets go of them before the order's
  // work memory is taken.
  if (!QVR_jobHasTiles()) QVR_releaseHeldPathBounds();

  KorvelixOptiNode* first = nullptr;
  if (optimise && run.made > 0) {
    first = QVR_orderOptiNodes(plugin, run.nodes, run.made, orderCode, &err);
    if (!first) return outOfMemory(run);
  }
  QVR_computetiles(plugin, g->QVR_G_pointsPerUnit);
  QVR_dispatch(plugin, file, fileSpec, first);
  freeNodes(run);
  return kNoErr;
}

}  // namespace

ASInt32 QVR_optimise(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  // The selection is read once for the whole job, and what the path loops
  // keep of it goes with the job.
  QVR_holdSelectionReading(true);
  QVR_releaseTileIndex();
  const ASInt32 result = optimiseAndRun(plugin, file, fileSpec);
  QVR_releaseTileIndex();
  QVR_releasePathSegments();
  QVR_holdSelectionReading(false);
  return result;
}
