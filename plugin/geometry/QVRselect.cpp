// Selection reading: the selected paths that can be plotted, their count
// and their bounds with and without half the stroke width.
#include "plugin/geometry/QVRselect.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRblocks.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"

namespace {

// Selected art of any of these kinds makes the whole selection unplottable,
// in the order they are asked for. Each kind belongs to one of the groups
// by which the user is told what blocked the job.
enum RefusedGroup { kGroupText, kGroupSymbol, kGroupImage, kGroupMesh, kGroupOther, kRefusedGroups };
const struct {
  short kind;
  RefusedGroup group;
} kRefusedKinds[] = {
    {kTextArt, kGroupText},       {kTextPathArt, kGroupText}, {kTextRunArt, kGroupText},
    {kTextFrameArt, kGroupText},  {kSymbolArt, kGroupSymbol}, {kForeignArt, kGroupOther},
    {kLegacyTextArt, kGroupText}, {kPlacedArt, kGroupImage},  {kRasterArt, kGroupImage},
    {kMeshArt, kGroupMesh},       {kPluginArt, kGroupOther},  {kUnknownArt, kGroupOther},
};
const short kRefusedKindCount = (short)(sizeof kRefusedKinds / sizeof kRefusedKinds[0]);

// Selected paths that a reading leaves out, told in the same way as the
// refused art when nothing else was selected.
enum { kGroupLonePoint = kRefusedGroups, kGroupGuide, kToldGroups };

// What each group is called, one and many, and what the user can do (or
// why such paths are left out), for one and for many.
const struct {
  const char* one;
  const char* many;
  const char* adviceForOne;
  const char* adviceForMany;
} kToldTexts[kToldGroups] = {
    {"text object", "text objects", "convert text to outlines or leave it out of the selection",
     "convert text to outlines or leave them out of the selection"},
    {"symbol", "symbols", "expand the symbol or leave it out of the selection",
     "expand symbols or leave them out of the selection"},
    {"image", "images", "leave images out of the selection, they cannot be cut",
     "leave images out of the selection, they cannot be cut"},
    {"gradient mesh", "gradient meshes", "leave gradient meshes out of the selection",
     "leave gradient meshes out of the selection"},
    {"object that is not a path", "objects that are not paths",
     "expand it into paths or leave it out of the selection",
     "expand them into paths or leave them out of the selection"},
    {"lone anchor point", "lone anchor points", "a path needs two points or more to be plotted",
     "a path needs two points or more to be plotted"},
    {"guide", "guides", "guides are not plotted", "guides are not plotted"},
};

const char kNothingSelectedText[] = "nothing is selected: select the paths to plot";
const char kNoDocumentText[] = "no document is open";

// Selected art of each group found by the last reading of the selection,
// and whether that reading found paths to plot.
long gTold[kToldGroups];
bool gFoundPaths = false;
// The bounds of all the art the last reading found selected, paths and
// refused art alike (zero when nothing was).
QVRDoubleRect gSelectedArtBounds = {0, 0, 0, 0};

void forgetLastReading() {
  for (long& n : gTold) n = 0;
  gFoundPaths = false;
  gSelectedArtBounds = QVRDoubleRect{0, 0, 0, 0};
}

// Appends one line per group from `first` to before `end` that the last
// reading found to what `out` holds; false when it found none of them. A
// line that another follows ends with ';', so that the causes stay apart
// where the lines are joined into one (plotjob's message, a log line).
bool describeGroups(int first, int end, char* out, size_t size) {
  bool told = false;
  for (int group = first; group < end; ++group) {
    const long n = gTold[group];
    if (n == 0) continue;
    char line[160];
    std::snprintf(line, sizeof line, "%sthe selection holds %ld %s: %s", out[0] ? ";\n" : "", n,
                  n == 1 ? kToldTexts[group].one : kToldTexts[group].many,
                  n == 1 ? kToldTexts[group].adviceForOne : kToldTexts[group].adviceForMany);
    SUsafestrncat(out, line, size);
    told = true;
  }
  return told;
}

// The selected art of the given kinds, in document order, found in one walk
// of the art; on any failure the handle is null, count 0.
void selectedOfKinds(const short* kinds, short n, AIArtHandle*** matches, long* count) {
  *matches = nullptr;
  *count = 0;
  AIMatchingArtSpec specs[kRefusedKindCount + 1];
  for (short i = 0; i < n; ++i) specs[i] = AIMatchingArtSpec{kinds[i], kArtSelected, kArtSelected};
  if (sAIMatch->GetMatchingArt(specs, n, matches, count) != kNoErr || !*matches) {
    sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(*matches));
    *matches = nullptr;
    *count = 0;
  }
}

void selectedOfKind(short kind, AIArtHandle*** matches, long* count) { selectedOfKinds(&kind, 1, matches, count); }

// The group a refused kind is told in, or -1 for a kind that is not refused.
int refusedGroupOf(short kind) {
  for (const auto& refused : kRefusedKinds)
    if (refused.kind == kind) return refused.group;
  return -1;
}

AIRealRect toHost(const QVRDoubleRect& r) {
  return AIRealRect{(AIReal)r.left, (AIReal)r.top, (AIReal)r.right, (AIReal)r.bottom};
}

QVRDoubleRect fromHost(const AIRealRect& r) { return QVR_setDoubleRect(r.left, r.top, r.right, r.bottom); }

// The selection's paths and refused art, read in one walk: the paths are
// moved to the front of *matches (*paths of them, in document order) with
// their host bounds in `pathBounds` (*measured false where the host gave
// none), the refused art of each group is counted, and the bounds of all of
// it kept in gSelectedArtBounds. False when some refused art is selected.
bool readSelectedArt(AIArtHandle*** matches, long* paths, QVRBlockVector<AIRealRect>* pathBounds,
                     QVRBlockVector<bool>* measured) {
  // Paths first: most of what is selected matches the first kind asked for.
  short kinds[kRefusedKindCount + 1];
  kinds[0] = kPathArt;
  for (short i = 0; i < kRefusedKindCount; ++i) kinds[i + 1] = kRefusedKinds[i].kind;
  long found = 0;
  selectedOfKinds(kinds, kRefusedKindCount + 1, matches, &found);
  *paths = 0;
  bool plottable = true;
  // The union in host floats, as the host's union gives it.
  AIRealRect all = {0, 0, 0, 0};
  bool any = false;
  pathBounds->resize((size_t)found);
  measured->resize((size_t)found);
  for (long i = 0; i < found; ++i) {
    AIArtHandle art = (**matches)[i];
    short kind = kUnknownArt;
    if (sAIArt->GetArtType(art, &kind) != kNoErr) continue;
    AIRealRect bounds = {0, 0, 0, 0};
    const bool known = sAIArt->GetArtBounds(art, &bounds) == kNoErr;
    if (known) {
      if (any)
        sAIMath->AIRealRectUnion(&all, &bounds, &all);
      else
        all = bounds;
      any = true;
    }
    if (kind == kPathArt) {
      (*pathBounds)[(size_t)*paths] = bounds;
      (*measured)[(size_t)*paths] = known;
      (**matches)[(*paths)++] = art;
      continue;
    }
    const int group = refusedGroupOf(kind);
    if (group < 0) continue;
    ++gTold[group];
    plottable = false;
  }
  if (any) gSelectedArtBounds = fromHost(all);
  return plottable;
}

void release(AIArtHandle** matches) { sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches)); }

// A path is skipped when it is a guide or a lone anchor point; the reading
// counts which, so that the user can be told.
bool usablePath(AIArtHandle art) {
  ASBoolean guide = 0;
  short segments = 0;
  if (sAIPath->GetPathGuide(art, &guide) != kNoErr) return false;
  if (guide) {
    ++gTold[kGroupGuide];
    return false;
  }
  if (sAIPath->GetPathSegmentCount(art, &segments) != kNoErr) return false;
  if (segments == 1) ++gTold[kGroupLonePoint];
  return segments != 1;
}

void setOut(AIArtHandle*** matches, long* count, AIArtHandle** array, long n) {
  if (matches) *matches = array;
  if (count) *count = n;
}

// Takes half a path's stroke width off its host bounds `bounds`; *half is
// the half width taken off (0 for none).
void lessHalfStroke(AIArtHandle art, AIRealRect* bounds, AIReal* half) {
  *half = 0;
  AIPathStyle style;
  if (sAIArt->ArtHasStroke(art) && sAIPathStyle->GetPathStyle(art, &style) == kNoErr && style.stroke.width != 0) {
    const AIReal h = style.stroke.width * 0.5f;
    *half = h;
    bounds->left += h;
    bounds->right -= h;
    bounds->top -= h;
    bounds->bottom += h;
  }
}

// ---- The kept reading ----

// What the last count that found paths leaves behind: the counted paths,
// each one's bounds less half its stroke, and the state its path loop ends
// with. A later count hands the same back without asking the host about
// every path again, as long as the document has not changed since (the
// host's change count says so), and always while a plot job holds it.
struct KeptReading {
  bool kept = false;
  ASInt32 changeCount = 0;  // the host's, when the paths were read
  bool changeCountKnown = false;
  bool segmentsSummed = false;  // totalSegmentCount is the paths' sum
  // The counted paths: the host's array of the walk itself, its counted
  // paths at the front, where the count handed it to no caller (`adopted`),
  // else a copy of them.
  AIArtHandle** adopted = nullptr;
  QVRBlockVector<AIArtHandle> copied;
  AIArtHandle* paths = nullptr;
  long pathCount = 0;
  QVRBlockVector<AIRealRect> pathBounds;  // per path, as QVR_Count_Art_Bounds read them
  QVRBlockVector<uint32_t> failed;        // the paths whose bounds the host did not give, ascending
  int32_t selectedPathCount = 0, totalSegmentCount = 0;
  QVRDoubleRect artBounds, artPathBounds, selectionBounds, selectionPathBounds, strokeMargins;
  double halfStrokeWidth = 0;
  long told[kToldGroups] = {};
  QVRDoubleRect selectedArtBounds = {0, 0, 0, 0};
};
// Never destroyed: the host's blocks it holds may be gone when the process
// ends; the plug-in lets go of it when it shuts down.
KeptReading& gKept = *new KeptReading;
bool gHolding = false;
// Changes whenever the held paths may change, never back to a value it had.
unsigned long gHeldGeneration = 0;

void forgetKeptReading() {
  if (gKept.adopted && sAIMDMemory) release(gKept.adopted);
  gKept = KeptReading();
  ++gHeldGeneration;
}

// The host's change count of the document; false when it cannot tell.
bool documentChangeCount(ASInt32* count) {
  return sAIDocument && sAIDocument->GetDocumentChangeCount &&
         sAIDocument->GetDocumentChangeCount(count) == kNoErr;
}

// Whether the kept reading is what a count would read now.
bool keptReadingHolds() {
  if (!gKept.kept) return false;
  if (gHolding) return true;  // nothing changes the document while a job runs
  ASInt32 now = 0;
  return gKept.changeCountKnown && documentChangeCount(&now) && now == gKept.changeCount;
}

// The reading just made, kept from what the count leaves in g. The host's
// array `paths` (its first `kept` paths counted) is taken over where `adopt`,
// else copied: the caller keeps it.
void keepReading(AIArtHandle** paths, long kept, bool adopt, unsigned char noSegmentTotal,
                 QVRBlockVector<AIRealRect>& bounds, QVRBlockVector<uint32_t>& failed, ASInt32 changeCount,
                 bool changeCountKnown) {
  const customerOutputStruct& o = QVR_OUT;
  forgetKeptReading();
  if (adopt) {
    gKept.adopted = paths;
    gKept.paths = *paths;
  } else {
    try {
      gKept.copied.assign(*paths, *paths + kept);
    } catch (const std::bad_alloc&) {
      forgetKeptReading();
      return;
    }
    gKept.paths = gKept.copied.data();
  }
  gKept.pathCount = kept;
  gKept.kept = true;
  gKept.changeCount = changeCount;
  gKept.changeCountKnown = changeCountKnown;
  gKept.segmentsSummed = noSegmentTotal == 0;
  bounds.resize((size_t)kept);
  gKept.pathBounds.swap(bounds);
  gKept.failed.swap(failed);
  gKept.selectedPathCount = QVR_RUN.QVR_G_selectedPathCount;
  gKept.totalSegmentCount = QVR_RUN.QVR_G_totalSegmentCount;
  gKept.artBounds = o.QVR_G_artBounds;
  gKept.artPathBounds = o.QVR_G_artPathBounds;
  gKept.selectionBounds = o.QVR_G_selectionBounds;
  gKept.selectionPathBounds = o.QVR_G_selectionPathBounds;
  gKept.strokeMargins = o.QVR_G_selectionStrokeMargins;
  gKept.halfStrokeWidth = o.QVR_G_halfStrokeWidth;
  std::memcpy(gKept.told, gTold, sizeof gTold);
  gKept.selectedArtBounds = gSelectedArtBounds;
}

// The sum of the segment counts of the kept paths, as a count that sums
// them finds it.
void sumKeptSegments() {
  if (gKept.segmentsSummed) return;
  int32_t total = 0;
  for (long i = 0; i < gKept.pathCount; ++i) {
    short n = 0;
    if (sAIPath->GetPathSegmentCount(gKept.paths[i], &n) == kNoErr) total += n;
  }
  gKept.totalSegmentCount = total;
  gKept.segmentsSummed = true;
}

// The count of a kept reading: the same calls in the same order as a count
// that reads the document, without asking the host about every path again.
ASErr replayReading(SPPluginRef plugin, AIArtHandle*** matches, long* count, unsigned char noSegmentTotal) {
  QVR_Init_Pathnum(plugin, 0);
  sAIDocument->RedrawDocument();
  ASBoolean active = QVR_watchedNotifiersOff();
  AILayerHandle layer = nullptr;
  if (sAILayer->GetCurrentLayer(&layer) != kNoErr || !layer) {
    QVR_Init_Pathnum(plugin, 0);
    QVR_restoreWatchedNotifiers(active);
    return kNoErr;
  }
  QVR_Init_Pathnum(plugin, 0);
  if (noSegmentTotal == 0) sumKeptSegments();
  customerOutputStruct& o = QVR_OUT;
  QVR_RUN.QVR_G_selectedPathCount = gKept.selectedPathCount;
  o.QVR_G_artBounds = gKept.artBounds;
  o.QVR_G_artPathBounds = gKept.artPathBounds;
  o.QVR_G_halfStrokeWidth = gKept.halfStrokeWidth;
  o.QVR_G_selectionBounds = gKept.selectionBounds;
  o.QVR_G_selectionPathBounds = gKept.selectionPathBounds;
  o.QVR_G_selectionStrokeMargins = gKept.strokeMargins;
  QVR_RUN.QVR_G_totalSegmentCount = noSegmentTotal == 0 ? gKept.totalSegmentCount : 0;
  std::memcpy(gTold, gKept.told, sizeof gTold);
  gSelectedArtBounds = gKept.selectedArtBounds;
  gFoundPaths = true;
  QVR_computetiles(plugin, 0);
  QVR_restoreWatchedNotifiers(active);
  const long kept = gKept.pathCount;
  if (!matches) {
    if (count) *count = kept;
    return kNoErr;
  }
  AIMdMemoryHandle copy = nullptr;
  if (sAIMDMemory->MdMemoryNewHandle(sizeof(AIArtHandle) * (size_t)kept, &copy) != kNoErr || !copy)
    return kSPOutOfMemoryError;
  std::memcpy(*copy, gKept.paths, sizeof(AIArtHandle) * (size_t)kept);
  setOut(matches, count, reinterpret_cast<AIArtHandle**>(copy), kept);
  return kNoErr;
}

}  // namespace

void QVR_holdSelectionReading(bool hold) {
  // A job starts from what was read before it when the document is the
  // same; what it held goes with it.
  if (!hold || !keptReadingHolds()) forgetKeptReading();
  gHolding = hold;
  ++gHeldGeneration;
}

unsigned long QVR_heldSelectionGeneration() { return gHeldGeneration; }

const AIRealRect* QVR_heldPathBounds(const uint32_t** failed, size_t* failures) {
  long count = 0;
  const bool kept = QVR_heldSelection(&count) && gKept.pathBounds.size() == (size_t)count;
  *failed = kept ? gKept.failed.data() : nullptr;
  *failures = kept ? gKept.failed.size() : 0;
  return kept ? gKept.pathBounds.data() : nullptr;
}

void QVR_forgetSelectionReading() {
  forgetKeptReading();
  gHolding = false;
}

void QVR_releaseHeldPathBounds() { QVRBlockVector<AIRealRect>().swap(gKept.pathBounds); }

AIArtHandle* QVR_heldSelection(long* count) {
  const bool kept = gHolding && gKept.kept && gKept.pathCount > 0;
  *count = kept ? gKept.pathCount : 0;
  return kept ? gKept.paths : nullptr;
}

ASBoolean QVR_watchedNotifiersOff(void) {
  ASBoolean active = 0;
  if (g->QVR_G_selectionNotifier) sNotify->IsNotifierActive(g->QVR_G_selectionNotifier, &active);
  QVR_restoreWatchedNotifiers(0);
  return active;
}

void QVR_restoreWatchedNotifiers(ASBoolean active) {
  AINotifierHandle watched[] = {g->QVR_G_selectionNotifier, g->QVR_G_docChangedNotifier, g->QVR_G_propertiesNotifier};
  for (AINotifierHandle n : watched)
    if (n) sNotify->SetNotifierActive(n, active);
}

void QVR_Init_Pathnum(SPPluginRef plugin, unsigned char) {
  ASBoolean active = QVR_watchedNotifiersOff();
  customerOutputStruct& o = QVR_OUT;
  QVR_RUN.QVR_G_selectedPathCount = 0;
  QVR_RUN.QVR_G_totalSegmentCount = 0;
  const QVRDoubleRect zero = {0, 0, 0, 0};
  o.QVR_G_artBounds = o.QVR_G_artPathBounds = zero;
  o.QVR_G_selectionPathBounds = o.QVR_G_selectionBounds = zero;
  o.QVR_G_selectionStrokeMargins = zero;
  o.QVR_G_halfStrokeWidth = 0;
  QVR_computetiles(plugin, 0);
  QVR_restoreWatchedNotifiers(active);
}

ASErr QVR_Count_Art_Bounds(SPPluginRef, AIArtHandle art) {
  customerOutputStruct& o = QVR_OUT;
  QVR_RUN.QVR_G_selectedPathCount += 1;
  AIRealRect bounds = {0, 0, 0, 0};
  ASErr err = sAIArt->GetArtBounds(art, &bounds);
  o.QVR_G_artBounds = fromHost(bounds);
  AIReal half = 0;
  lessHalfStroke(art, &bounds, &half);
  o.QVR_G_artPathBounds = fromHost(bounds);
  o.QVR_G_halfStrokeWidth = half;
  return err;
}

ASErr QVR_countVectorArtSelected(SPPluginRef plugin, AIArtHandle*** matches, long* count, long*,
                                 unsigned char noSegmentTotal, unsigned char) {
  setOut(matches, count, nullptr, 0);
  forgetLastReading();
  if (!g->QVR_G_paletteDialog) return kNoErr;
  if (keptReadingHolds()) return replayReading(plugin, matches, count, noSegmentTotal);
  forgetKeptReading();
  // The document as it is read: a change while it is read (none happens
  // on the host's thread) would not match the count taken after.
  ASInt32 changeCount = 0;
  const bool changeCountKnown = documentChangeCount(&changeCount);

  QVR_Init_Pathnum(plugin, 0);
  sAIDocument->RedrawDocument();
  ASBoolean active = QVR_watchedNotifiersOff();

  AILayerHandle layer = nullptr;
  if (sAILayer->GetCurrentLayer(&layer) != kNoErr || !layer) {
    QVR_Init_Pathnum(plugin, 0);
    QVR_restoreWatchedNotifiers(active);
    return kNoErr;
  }
  AIArtHandle** paths = nullptr;
  long found = 0;
  // Per path found, its host bounds as the walk read them (and whether it
  // could), then its bounds less half the stroke, kept with the reading.
  QVRBlockVector<AIRealRect> bounds;
  QVRBlockVector<bool> measured;
  QVRBlockVector<uint32_t> failed;
  bool plottable = sAIMatch->IsSomeArtSelected();
  if (plottable) {
    if (sAILayer->GetCurrentLayer(&layer) != kNoErr || !layer) {
      QVR_Init_Pathnum(plugin, 0);
      QVR_restoreWatchedNotifiers(active);
      return kNoErr;
    }
    // One selected text frame blocks the plotting of every selected path;
    // all such art is counted, so the user hears of all of it at once.
    try {
      plottable = readSelectedArt(&paths, &found, &bounds, &measured);
    } catch (const std::bad_alloc&) {
      release(paths);
      QVR_Init_Pathnum(plugin, 0);
      QVR_restoreWatchedNotifiers(active);
      return kSPOutOfMemoryError;
    }
  }
  if (plottable) {
    QVR_Init_Pathnum(plugin, 0);
    plottable = found > 0;
  }

  customerOutputStruct& o = QVR_OUT;
  long kept = 0;
  // The unions in host floats, as the host's union gives them; g takes
  // them, and the last path's own bounds, when the loop is over.
  AIRealRect selection = {0, 0, 0, 0}, selectionPath = {0, 0, 0, 0}, last = {0, 0, 0, 0};
  // While every path is counted with the bounds the walk read, the union
  // of their bounds is the walk's union of all the selected art, which the
  // host gave already. A path left out, or measured again, ends that: the
  // union of the paths counted so far is then asked for as the loop asks.
  bool walkUnion = true;
  auto askUnion = [&] {
    walkUnion = false;
    for (long k = 0; k < kept; ++k) {
      AIRealRect counted = {0, 0, 0, 0};
      sAIArt->GetArtBounds((*paths)[k], &counted);
      if (k == 0)
        selection = counted;
      else
        sAIMath->AIRealRectUnion(&selection, &counted, &selection);
    }
  };
  for (long i = 0; plottable && i < found; ++i) {
    AIArtHandle art = (*paths)[i];
    const bool usable = usablePath(art);
    if (walkUnion && (!usable || !measured[(size_t)i])) askUnion();
    if (!usable) continue;
    AIRealRect artBounds = bounds[(size_t)i], pathBounds = artBounds;
    if (measured[(size_t)i]) {
      QVR_RUN.QVR_G_selectedPathCount += 1;
      AIReal half = 0;
      lessHalfStroke(art, &pathBounds, &half);
      o.QVR_G_halfStrokeWidth = half;
    } else {
      // The host gave none: asked again as the count asks, its error kept.
      const ASErr err = QVR_Count_Art_Bounds(plugin, art);
      artBounds = toHost(o.QVR_G_artBounds);
      pathBounds = toHost(o.QVR_G_artPathBounds);
      if (err != kNoErr) {
        try {
          failed.push_back((uint32_t)kept);
        } catch (const std::bad_alloc&) {
          release(paths);
          QVR_Init_Pathnum(plugin, 0);
          QVR_restoreWatchedNotifiers(active);
          return kSPOutOfMemoryError;
        }
      }
    }
    if (QVR_RUN.QVR_G_selectedPathCount == 1) {
      selection = artBounds;
      selectionPath = pathBounds;
    } else {
      if (!walkUnion) sAIMath->AIRealRectUnion(&selection, &artBounds, &selection);
      sAIMath->AIRealRectUnion(&selectionPath, &pathBounds, &selectionPath);
    }
    last = artBounds;
    // The array handed back holds exactly the counted paths, so that its
    // length and the count agree for everyone who indexes it; so do the
    // bounds kept with it.
    bounds[(size_t)kept] = pathBounds;
    (*paths)[kept++] = art;
  }
  if (kept > 0) {
    if (walkUnion) selection = toHost(gSelectedArtBounds);
    o.QVR_G_artBounds = fromHost(last);
    o.QVR_G_artPathBounds = fromHost(bounds[(size_t)kept - 1]);
    o.QVR_G_selectionBounds = fromHost(selection);
    o.QVR_G_selectionPathBounds = fromHost(selectionPath);
    const QVRDoubleRect &s = o.QVR_G_selectionBounds, &p = o.QVR_G_selectionPathBounds;
    o.QVR_G_selectionStrokeMargins = QVRDoubleRect{s.top - p.top, p.bottom - s.bottom, s.right - p.right, p.left - s.left};
  }

  QVR_RUN.QVR_G_totalSegmentCount = 0;
  if (plottable && kept > 0) {
    if (noSegmentTotal == 0) {
      for (long i = 0; i < kept; ++i) {
        short n = 0;
        if (sAIPath->GetPathSegmentCount((*paths)[i], &n) == kNoErr) QVR_RUN.QVR_G_totalSegmentCount += n;
      }
    }
    // A caller that asks for no array leaves the host's to the kept reading.
    keepReading(paths, kept, !matches, noSegmentTotal, bounds, failed, changeCount, changeCountKnown);
    gFoundPaths = true;
    QVR_computetiles(plugin, 0);
    QVR_restoreWatchedNotifiers(active);
    if (matches)
      setOut(matches, count, paths, kept);
    else if (count)
      *count = kept;
    return kNoErr;
  }

  // Nothing to plot.
  release(paths);
  QVR_Init_Pathnum(plugin, 0);
  QVR_PLT.QVR_G_skipSelectionChange = 0;
  sAILayer->SetCurrentLayer(layer);
  QVR_restoreWatchedNotifiers(active);
  return kCanceledErr;
}

bool QVR_describeRefusedSelection(char* out, size_t size) {
  if (!out || size == 0) return false;
  out[0] = 0;
  return describeGroups(0, kRefusedGroups, out, size);
}

bool QVR_describeUnplottableSelection(char* out, size_t size) {
  if (!out || size == 0) return false;
  out[0] = 0;
  // Without a document no earlier reading counts.
  long layers = 0;
  if (sAILayer->CountLayers(&layers) != kNoErr || layers < 1) {
    SUsafestrncat(out, kNoDocumentText, size);
    return true;
  }
  if (gFoundPaths) return false;
  if (!describeGroups(0, kToldGroups, out, size)) SUsafestrncat(out, kNothingSelectedText, size);
  return true;
}

QVRDoubleRect QVR_selectedArtBounds(void) { return gSelectedArtBounds; }

int QVR_refusedArtKindCount(void) { return kRefusedKindCount; }

short QVR_refusedArtKind(int index) {
  return index >= 0 && index < kRefusedKindCount ? kRefusedKinds[index].kind : (short)-1;
}

ASErr QVRcheckisArtsorOpenArts(SPPluginRef plugin, AIArtHandle*** matches, long* count, long*, unsigned char,
                               unsigned char) {
  setOut(matches, count, nullptr, 0);
  AIArtHandle** paths;
  long found;
  selectedOfKind(kPathArt, &paths, &found);
  if (found > 0) {
    QVR_RUN.QVR_G_selectedPathCount = (int32_t)found;
    short segments = 0;
    if (found == 1 && sAIPath->GetPathSegmentCount((*paths)[0], &segments) == kNoErr && segments == 1) {
      release(paths);
      // The selection is not read further: what is told of it is the point.
      forgetLastReading();
      gTold[kGroupLonePoint] = 1;
      QVR_PLT.QVR_G_singlePointSelected = 1;
      QVR_Init_Pathnum(plugin, 0);
      return kNoErr;
    }
  }
  release(paths);
  return kNoErr;
}
