// The path writers. A path's points go from document points (y upwards) to
// plotter units on the plotter's axes: scale, origin at the selection, mirror
// and resolution first, then the panel placement that the frame shares
// (QVR_placeOnPanel: the turn of the orientation, the frame and margin, and
// the copy on the panel). Cutting starts at the chosen start point; an open
// path starting in its middle is cut in two runs (start to end, then
// beginning to start).
#include "plugin/engine/QVRwritepath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "platform/sdk/AIPathStyle.h"
#include "plugin/engine/QVRemit.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwritesegment.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"

namespace {

QVRDoublePoint place(QVRDoublePoint p) { return QVR_placeOnPanel(p); }

// The factors from document points to plotter units.
void scaleFactors(double& sx, double& sy) {
  if (QVR_OUT.KVL_OUT_REDLINE) {
    sx = sy = QVR_OUT.KVL_OUT_UNISCAL / 100;
  } else if (QVR_OUT.KVL_OUT_KPROP) {
    sx = sy = QVR_OUT.QVR_G_scaleFactor;
  } else {
    sx = QVR_OUT.QVR_G_scaleFactorX;
    sy = QVR_OUT.QVR_G_scaleFactorY;
  }
}

// What scaling a point reads of the settings, taken at once: from the
// selection's lower left or not, mirrored or not, the factors and the
// resolution.
struct Scaling {
  bool fromSelection, mirrored;
  double left, bottom, mirrorSum;
  double sx, sy, res;
};

Scaling scaling() {
  Scaling s;
  const QVRDoubleRect& bounds = QVR_OUT.QVR_G_selectionPathBounds;
  s.fromSelection = QVR_OUT.KVL_OUT_REDSELC != 0;
  s.mirrored = QVR_OUT.KVL_OUT_MIRCBX != 0;
  s.left = bounds.left;
  s.bottom = bounds.bottom;
  s.mirrorSum = QVR_mirrorSum();
  scaleFactors(s.sx, s.sy);
  s.res = QVR_PLT.KVL_PlRes;
  return s;
}

// Inline in the writers' loops: a point handed over by value otherwise
// makes a round trip through memory on every call.
[[gnu::always_inline]] inline QVRDoublePoint scale(QVRDoublePoint p, const Scaling& s) {
  if (s.fromSelection) {
    p.h -= s.left;
    p.v -= s.bottom;
  }
  if (s.mirrored) p.h = s.mirrorSum - p.h;
  return {p.h * s.sx * s.res, p.v * s.sy * s.res};
}

// The segments of the path being written, fetched from the host in one call;
// the block is kept and grows to the longest path written.
struct PathSegments {
  AIPathSegment* at = nullptr;
  short room = 0;
};
PathSegments gSegments;

// Reads `count` segments of `path` from segment `first` on into gSegments.
ASErr fetchSegmentsOf(AIArtHandle path, short first, short count) {
  if (count > gSegments.room) {
    auto* grown = static_cast<AIPathSegment*>(
        sSPBlocks->AllocateBlock(sizeof(AIPathSegment) * (size_t)count, "QVRsegments"));
    if (!grown) return kSPOutOfMemoryError;
    if (gSegments.at) sSPBlocks->FreeBlock(gSegments.at);
    gSegments.at = grown;
    gSegments.room = count;
  }
  return sAIPath->GetPathSegments(path, first, count, gSegments.at);
}

// Reads all `count` segments of `path` into gSegments.
ASErr fetchSegmentsOf(AIArtHandle path, short count) { return fetchSegmentsOf(path, 0, count); }

// The same for the current path.
ASErr fetchSegments(short count) { return fetchSegmentsOf(g->QVR_G_currentpath, count); }

bool samePoint(const AIRealPoint& a, const AIRealPoint& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What placing a path's points reads, taken once per path: the scale
// factors and the panel placement. Writing a path changes neither.
struct PathPlacing {
  Scaling scaling;
  QVRPanelPlacement panel;
};

PathPlacing pathPlacing() {
  PathPlacing at;
  at.scaling = scaling();
  at.panel = QVR_panelPlacement();
  return at;
}

// Places one point of a path.
[[gnu::always_inline]] inline QVRDoublePoint placePoint(const PathPlacing& at, const AIRealPoint& q) {
  return QVR_placeWith(at.panel, scale(QVRconvertAI2QVRPoint(q), at.scaling));
}

// Places a segment of the current path. A handle that lies on its anchor
// (both, at a straight side's end) is not placed again: placing is the same
// computation for each point.
[[gnu::always_inline]] inline QVRDoubleSegment placeSegment(const PathPlacing& at, const AIPathSegment& s) {
  const QVRDoublePoint p = placePoint(at, s.p);
  QVRDoubleSegment d;
  d.p = p;
  d.in = samePoint(s.in, s.p) ? p : placePoint(at, s.in);
  d.out = samePoint(s.out, s.p) ? p : placePoint(at, s.out);
  d.corner = s.corner;
  return d;
}

// Places fetched segment `index`. Inline, as is placeSegment: the writers
// place every anchor this way.
[[gnu::always_inline]] inline QVRDoubleSegment placedSegment(const PathPlacing& at, short index) { return placeSegment(at, gSegments.at[index]); }

// Inside a path loop the layout is settled once, for the loop's first path:
// nothing a path writer does changes what it is computed from, nor what the
// placement of its points is, which is taken once with it.
bool gInPathLoop = false;
bool gLayoutSettled = false;
PathPlacing gLoopPlacing;

void settleLayout(SPPluginRef plugin) {
  if (gInPathLoop && gLayoutSettled) return;
  QVR_computetiles(plugin, QVR_PLT.KVL_PlRes);
  gLayoutSettled = gInPathLoop;
  if (gLayoutSettled) gLoopPlacing = pathPlacing();
}

// The placement of the path QVR_writePath writes, once the layout is settled.
PathPlacing writerPlacing() { return gLayoutSettled ? gLoopPlacing : pathPlacing(); }

// Whether the side from anchor P (out handle Pout) to anchor Q (in handle
// Qin) is straight: both handles on their anchors, as placed.
bool isStraight(QVRDoublePoint P, QVRDoublePoint Pout, QVRDoublePoint Qin, QVRDoublePoint Q) {
  return Pout.h == P.h && Pout.v == P.v && Qin.h == Q.h && Qin.v == Q.v;
}

bool isStraight(const QVRDoubleSegment& from, const QVRDoubleSegment& to) {
  return isStraight(from.p, from.out, to.in, to.p);
}

// The segment to start cutting at: 0, or with start-point optimisation the
// highest anchor (ties go to the later one); never the end of an open path.
// Reads the fetched segments.
inline short startIndex(short count, bool closed) {
  short start = 0;
  if (QVR_OUT.KVL_OUT_OPTICBX) {
    double best = 0;
    for (short i = 0; i < count; ++i) {
      const AIPathSegment& s = gSegments.at[i];
      if (i == 0 || s.p.v >= best) {
        best = s.p.v;
        start = i;
      }
    }
  }
  if (!closed && start == count - 1) start = 0;
  return start;
}

void countSegment() {
  if (QVR_RUN.QVR_G_passIndex < 1) {
    ++QVR_RUN.QVR_G_tileStartFlag;
    ++QVR_RUN.QVR_G_pathSerial;
  }
}

bool userCancelled() { return sAIUser && sAIUser->Cancel && sAIUser->Cancel(); }

// After each side QVR_writePath writes: counted, and the user asked whether
// to stop.
void sideDone(SPPluginRef plugin) {
  countSegment();
  if (userCancelled()) {
    if (sADMBasic) sADMBasic->Beep();
    QVR_showProgressEntry(plugin, kQVR_ProgressCancelled);
    QVR_RUN.CANCELED = 1;
  }
}

// Pen 2 for a stroke in a process colour with a magenta of 0 or more, else pen 1.
ASInt32 selectPen(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  AIPathStyle style = {};
  ASErr err = sAIPathStyle->GetPathStyle(g->QVR_G_currentpath, &style);
  if (err != kNoErr) return err;
  bool pen2 = style.strokePaint && style.stroke.color.kind == kFourColor &&
              style.stroke.color.c.f.magenta >= 0;
  return QVRemit_literalValue({plugin, file, fileSpec}, "SP", pen2 ? 2 : 1);
}

// The cross of two 600-unit diagonals on the start point of a red-line job.
ASInt32 redLineMark(SPPluginRef plugin, FILE* file, FSSpec fileSpec, QVRDoublePoint a) {
  auto floor0 = [](QVRDoublePoint p) {
    return QVRDoublePoint{p.h <= 0 ? 0 : p.h, p.v <= 0 ? 0 : p.v};
  };
  QVRDoublePoint p = floor0({a.h + 300, a.v + 300});
  ASInt32 err = QVR_upToInTile(plugin, file, fileSpec, p);
  p = floor0({p.h - 600, p.v - 600});
  if (err == noErr) err = QVR_downToInTile(plugin, file, fileSpec, p);
  p = floor0({a.h - 300, a.v + 300});
  if (err == noErr) err = QVR_upToInTile(plugin, file, fileSpec, p);
  p = floor0({p.h + 600, p.v - 600});
  if (err == noErr) err = QVR_downToInTile(plugin, file, fileSpec, p);
  return err;
}

}  // namespace

double QVR_passMoves(const AIArtHandle* paths, long count) {
  double sx, sy;
  scaleFactors(sx, sy);
  const double res = QVR_PLT.KVL_PlRes, tolerance = QVRflatteningTolerance();
  // Lengths alone set a flattening's steps: where the cut is placed does not.
  auto scaled = [sx, sy, res](const AIRealPoint& q) { return QVRDoublePoint{q.h * sx * res, q.v * sy * res}; };
  auto straight = [](const AIPathSegment& from, const AIPathSegment& to) {
    return samePoint(from.out, from.p) && samePoint(to.in, to.p);
  };
  // A pen plotter's writer chooses the pen before each path, whatever the
  // path holds; the choice is shorter than any move.
  const double penChoice = QVR_PLT.KVL_PlEmul == kQVR_EmulPenPlotter ? 1 : 0;
  double moves = 0;
  for (long n = 0; paths && n < count; ++n) {
    moves += penChoice;
    short segments = 0;
    if (sAIPath->GetPathSegmentCount(paths[n], &segments) != kNoErr || segments < 1) continue;
    // The travel to the start and a move a side; an open path's last side
    // is the travel back to its first point. (A path the host cannot give
    // stops the writer before its first move.)
    moves += 1 + segments;
    if (fetchSegmentsOf(paths[n], segments) != kNoErr) continue;
    // The side from the last anchor to the first is cut only on a closed
    // path: whether the path is closed matters only where that side is a
    // curve.
    short first = 1;
    if (!straight(gSegments.at[segments - 1], gSegments.at[0])) {
      ASBoolean closed = false;
      if (sAIPath->GetPathClosed(paths[n], &closed) != kNoErr) continue;
      first = closed ? 0 : 1;
    }
    for (short i = first; i < segments; ++i) {
      const AIPathSegment& from = gSegments.at[i == 0 ? segments - 1 : i - 1];
      const AIPathSegment& to = gSegments.at[i];
      if (straight(from, to)) continue;
      moves += QVR_segmentSteps(scaled(from.p), scaled(from.out), scaled(to.in), scaled(to.p), tolerance) - 1;
    }
  }
  return moves;
}

QVRDoubleSegment QVR_KVL_scaleAI2KorvelixPathSegment(SPPluginRef /*plugin*/, FILE* /*file*/,
                                                     FSSpec /*fileSpec*/, AIPathSegment segment) {
  const Scaling at = scaling();
  QVRDoubleSegment s = QVRconvertAI2QVRsegment(segment);
  s.p = scale(s.p, at);
  s.in = scale(s.in, at);
  s.out = scale(s.out, at);
  return s;
}

QVRDoubleSegment QVR_PLU_positionPathSegment(SPPluginRef /*plugin*/, FILE* /*file*/, FSSpec /*fileSpec*/,
                                             QVRDoubleSegment segment) {
  segment.p = place(segment.p);
  segment.in = place(segment.in);
  segment.out = place(segment.out);
  return segment;
}

ASInt32 QVR_openpath(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec) {
  if (!QVR_PLT.KVL_PlEngrave || !QVR_PLT.KVL_PlChZParms) return noErr;
  // Every further pass cuts one depth increment deeper.
  double depth = QVR_PLT.KVL_PlZAxDown + QVR_PLT.KVL_PlDepIncr * QVR_RUN.QVR_G_passIndex;
  switch (QVR_PLT.KVL_PlEmul) {
    case kQVR_EmulZund:
      return QVRemit_move({plugin, file, fileSpec}, kQVR_CmdZDepth, QVR_PLT.KVL_PlZAxUp, depth);
    case kQVR_EmulThreeAxis: {
      ASInt32 tool = QVR_PLT.KVL_PlTool, device = g->KVL_DeviceID;
      bool knifeOutsideRange = (tool == 7 || tool == 8) && !QVR_modelTakesZDepthWithKnife(device);
      if (QVR_PLT.KVL_PlDrMode == kQVR_DrModePlotter || !QVR_PLT.KVL_PlZToolOn || knifeOutsideRange) return noErr;
      return QVRemit_pair({plugin, file, fileSpec}, "", depth * QVR_PLT.KVL_PlResZ,
                          QVR_PLT.KVL_PlZAxDownVel);
    }
    default:
      return noErr;
  }
}

ASInt32 QVR_writePath(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec) {
  const ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  ASInt32 err = noErr;
  if (emulation == kQVR_EmulPenPlotter && (err = selectPen(plugin, file, fileSpec)) != noErr) return err;

  short count = 0;
  ASBoolean closed = false;
  QVRDoubleSegment previous, current;
  if ((err = sAIPath->GetPathSegmentCount(g->QVR_G_currentpath, &count)) != kNoErr) return err;
  if (count < 1) return noErr;
  if ((err = fetchSegments(count)) != kNoErr) return err;
  // The placement reads the plotter-unit geometry of the current resolution.
  settleLayout(plugin);
  if ((err = sAIPath->GetPathClosed(g->QVR_G_currentpath, &closed)) != kNoErr) return err;

  const short start = startIndex(count, closed);
  QVR_RUN.QVR_G_penPlaced = 0;
  if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
  const PathPlacing at = writerPlacing();
  previous = placedSegment(at, start);
  if (QVR_OUT.KVL_OUT_REDLINE && QVR_RUN.QVR_G_plotStartFlag == 1 &&
      (err = redLineMark(plugin, file, fileSpec, previous.p)) != noErr)
    return err;
  if ((err = QVR_upToInTile(plugin, file, fileSpec, previous.p)) != noErr) return err;

  const bool quietLanguage =
      emulation == kQVR_EmulHPGL || emulation == kQVR_EmulWildNative || emulation == kQVR_EmulThreeAxis ||
      emulation == kQVR_EmulPenPlotter;
  for (short k = 0; k < count && !QVR_RUN.CANCELED; ++k) {
    short i = (short)(start + k + 1 >= count ? start + k + 1 - count : start + k + 1);
    const bool gap = !closed && i == 0;  // from the last anchor back to the first
    if (gap && start == 0 && QVR_RUN.QVR_G_toolIsDown) {
      // The way back of a path cut from its first anchor is the last side
      // and writes nothing: its anchor is not placed.
      sideDone(plugin);
      continue;
    }
    current = placedSegment(at, i);
    const bool straight = isStraight(previous, current);
    if (!QVR_RUN.QVR_G_toolIsDown) {
      if (!quietLanguage && QVR_OUT.KVL_OUT_REDLINE &&
          (err = QVRemit_literal({plugin, file, fileSpec}, straight ? "LT;" : "LT1;")) != noErr)
        return err;
      QVR_RUN.QVR_G_toolIsDown = 1;
    }
    if (!straight && !gap &&
        QVR_writeSegment(plugin, file, fileSpec, previous.p, previous.out, current.in,
                         current.p) != noErr)
      return kCanceledErr;
    if (gap) {
      if (start != 0 && count != 2) err = QVR_upToInTile(plugin, file, fileSpec, current.p);
    } else {
      err = QVR_downToInTile(plugin, file, fileSpec, current.p);
    }
    if (err != noErr) return err;
    sideDone(plugin);
    previous = current;
  }
  return noErr;
}

namespace {

// One side of the clipping walk, side i from `previous` to `current`.
ASInt32 clippedSide(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, const QVRPathWalk& w, short i,
                    const QVRDoubleSegment& previous, const QVRDoubleSegment& current) {
  const bool gap = !w.closed && i == 0;
  ASInt32 err = noErr;
  if (gap && w.start != 0 && w.count != 2) {
    // The second run starts again at the first anchor.
    QVR_dropHeldEntry();
    QVR_RUN.QVR_G_penPlaced = 0;
    QVR_RUN.QVR_G_lineTerminated = 1;
    if (QVR_inTile(current.p)) {
      if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
      if ((err = QVR_upToInTile(plugin, file, fileSpec, current.p)) != noErr) return err;
      QVR_RUN.QVR_G_penPlaced = 1;
    }
  } else if (!(gap && w.start == 0)) {
    if (isStraight(previous, current))
      err = QVR_writeLineInTile(plugin, file, fileSpec, previous.p, current.p);
    else
      err = QVR_writeSegmentifInBounds(plugin, file, fileSpec, previous.p, previous.out, current.in, current.p);
  }
  return err;
}

// The clipping walk of the current path: from its start anchor once round,
// through every side, or only through the sides of the parts in `visit` and
// the way back of an open path. The sides between lie off the tile: they write
// nothing and are only counted.
class ClippedWalk {
 public:
  ClippedWalk(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const QVRPathWalk& w,
              const QVRSidePart* parts = nullptr)
      : plugin_(plugin), file_(file), spec_(fileSpec), w_(w), parts_(parts), at_(pathPlacing()) {}

  ASInt32 run(bool everySide, const uint32_t* visit = nullptr, size_t visits = 0) {
    every_ = everySide;
    ASInt32 err;
    AIPathSegment first;
    if ((err = sAIPath->GetPathSegments(g->QVR_G_currentpath, w_.start, 1, &first)) != kNoErr) return err;
    QVR_dropHeldEntry();
    QVR_RUN.QVR_G_penPlaced = 0;
    previous_ = placeSegment(at_, first);
    if (QVR_inTile(previous_.p)) {
      if ((err = QVR_openpath(plugin_, file_, spec_)) != noErr) return err;
      QVR_RUN.QVR_G_penPlaced = 1;
      if ((err = QVR_upToInTile(plugin_, file_, spec_, previous_.p)) != noErr) return err;
    }
    QVR_RUN.QVR_G_lineTerminated = 1;
    // Round from the start: the sides after it, then those up to it.
    if ((err = range((short)(w_.start + 1), w_.count, visit, visits)) != noErr) return err;
    if ((err = range(0, (short)(w_.start + 1), visit, visits)) != noErr) return err;
    if (!QVR_RUN.CANCELED) passOver(w_.count);
    return noErr;
  }

 private:
  // Position of side i in the walk.
  short position(short i) const { return (short)(i > w_.start ? i - w_.start - 1 : i + w_.count - w_.start - 1); }

  // The sides lo..hi - 1 of the walk that the visited parts hold, in runs.
  ASInt32 range(short lo, short hi, const uint32_t* visit, size_t visits) {
    if (lo >= hi) return noErr;
    if (every_) return sides(lo, hi);
    short a = lo, b = lo;  // the run being gathered
    if (lo == 0 && !w_.closed) b = 1;  // the way back to the first anchor
    for (size_t k = 0; k < visits; ++k) {
      const long from = std::max<long>(lo, (long)visit[k] * kQVR_SidesPerPart);
      const long to = std::min<long>(hi, ((long)visit[k] + 1) * kQVR_SidesPerPart);
      if (from >= to) continue;
      if (from > b) {
        if (a < b) {
          const ASInt32 err = sides(a, b);
          if (err != noErr) return err;
        }
        a = (short)from;
      }
      b = (short)std::max<long>(b, to);
    }
    return a < b ? sides(a, b) : noErr;
  }

  // The sides done..upTo - 1 of the walk are passed over.
  void passOver(short upTo) {
    if (upTo <= done_) return;
    count((short)(upTo - done_));
    held_ = false;
  }

  // `sides` more sides of the walk are done.
  void count(short sides) {
    if (QVR_RUN.QVR_G_passIndex < 1) {
      QVR_RUN.QVR_G_tileStartFlag += sides;
      QVR_RUN.QVR_G_pathSerial += sides;
    }
    done_ = (short)(done_ + sides);
  }

  // The first side from side a (the first of a part) to end - 1 that does
  // not lie beyond the edge of the tile behind the part's way, with the
  // fetched anchors from `first` on: the part's sides are straight and go
  // one way along an axis (as restBeyond), so those beyond that edge come
  // first, and each is passed over as a walk of it would pass it.
  short firstAhead(short a, short end, short first) const {
    const QVRSidePart& part = parts_[a / kQVR_SidesPerPart];
    if (part.curves != 0) return a;
    const QVRDoublePoint from = previous_.p, to = placedSegment(at_, (short)(end - 1 - first)).p;
    const QVRDoubleRect& r = QVR_PANEL.QVR_G_tileRect;
    auto search = [&](auto behind) {
      short lo = a, hi = end;
      while (lo < hi) {
        const short mid = (short)((lo + hi) / 2);
        if (behind(placedSegment(at_, (short)(mid - first)).p)) lo = (short)(mid + 1);
        else hi = mid;
      }
      return lo;
    };
    if (part.h.runs == 1 && to.h > from.h) return search([&r](QVRDoublePoint q) { return q.h < r.left; });
    if (part.h.runs == 1 && to.h < from.h) return search([&r](QVRDoublePoint q) { return q.h >= r.right; });
    if (part.v.runs == 1 && to.v > from.v) return search([&r](QVRDoublePoint q) { return q.v < r.bottom; });
    if (part.v.runs == 1 && to.v < from.v) return search([&r](QVRDoublePoint q) { return q.v >= r.top; });
    return a;
  }

  // Whether the sides of the part of side i after it lie beyond the edge of
  // the tile that the straight side i, P to Q, ends beyond: the part's sides
  // are straight and go one way along an axis (as placed without the shift,
  // and so, never the other way, with it), and Q lies beyond the edge ahead.
  bool restBeyond(short i, QVRDoublePoint P, QVRDoublePoint Q) const {
    const QVRSidePart& part = parts_[i / kQVR_SidesPerPart];
    if (part.curves != 0) return false;
    const QVRDoubleRect& r = QVR_PANEL.QVR_G_tileRect;
    return (part.h.runs == 1 && ((Q.h > P.h && Q.h >= r.right) || (Q.h < P.h && Q.h < r.left))) ||
           (part.v.runs == 1 && ((Q.v > P.v && Q.v >= r.top) || (Q.v < P.v && Q.v < r.bottom)));
  }

  // Sides a..b - 1, in a row.
  ASInt32 sides(short a, short b) {
    if (QVR_RUN.CANCELED) return noErr;
    passOver(position(a));
    if (a == 0 && b == 1 && !w_.closed && w_.start == 0) {
      // The way back of an open path cut from its first anchor, the walk's
      // last side, writes nothing: it is counted as a walk of it counts it,
      // its anchors neither read nor placed.
      countSegment();
      if (userCancelled()) {
        QVR_RUN.CANCELED = 1;
        if (sADMBasic) sADMBasic->Beep();
      }
      ++done_;
      held_ = false;
      return noErr;
    }
    ASInt32 err;
    short first = a;
    if (!held_) {
      if (a > 0) {
        first = (short)(a - 1);
      } else {
        AIPathSegment last;
        if ((err = sAIPath->GetPathSegments(g->QVR_G_currentpath, (short)(w_.count - 1), 1, &last)) != kNoErr)
          return err;
        previous_ = placeSegment(at_, last);
      }
    }
    if ((err = fetchSegmentsOf(g->QVR_G_currentpath, first, (short)(b - first))) != kNoErr) return err;
    if (first < a) previous_ = placedSegment(at_, 0);
    short i = a;
    if (parts_ && a > 0 && a % kQVR_SidesPerPart == 0) {
      const short ahead = firstAhead(a, (short)std::min<int>(b, a + kQVR_SidesPerPart), first);
      if (ahead > a) {
        count((short)(ahead - a));
        i = ahead;
        previous_ = placedSegment(at_, (short)(i - 1 - first));
      }
    }
    for (; i < b && !QVR_RUN.CANCELED; ++i) {
      const QVRDoubleSegment current = placedSegment(at_, (short)(i - first));
      bool passed = false;
      if ((i != 0 || w_.closed) && isStraight(previous_, current)) {
        // A straight cut, as most are: one wholly beyond an edge is passed
        // over as the sides of the runs not walked are, any other written
        // as clippedSide writes it.
        passed = QVR_beyondOneEdge(previous_.p, current.p);
        if (!passed && (err = QVR_writeLineInTile(plugin_, file_, spec_, previous_.p, current.p)) != noErr) return err;
      } else if ((err = clippedSide(plugin_, file_, spec_, w_, i, previous_, current)) != noErr) {
        return err;
      }
      countSegment();
      if (!passed && userCancelled()) {
        QVR_RUN.CANCELED = 1;
        if (sADMBasic) sADMBasic->Beep();
      }
      ++done_;
      // The rest of the part passed over at once where it lies beyond the
      // tile as this side does.
      const short rest = (short)std::min<int>(b, (i / kQVR_SidesPerPart + 1) * kQVR_SidesPerPart) - i - 1;
      if (passed && parts_ && rest > 0 && restBeyond(i, previous_.p, current.p)) {
        count(rest);
        i = (short)(i + rest);
        previous_ = placedSegment(at_, (short)(i - first));
        continue;
      }
      previous_ = current;
    }
    held_ = true;
    return noErr;
  }

  SPPluginRef plugin_;
  FILE* file_;
  FSSpec spec_;
  const QVRPathWalk w_;
  const QVRSidePart* const parts_;  // the path's parts, when it walks only some
  const PathPlacing at_;
  bool every_ = true;
  QVRDoubleSegment previous_ = {};  // the anchor before side `done_` of the walk, while held_
  bool held_ = true;
  short done_ = 0;  // sides of the walk written or passed over
};

}  // namespace

ASInt32 QVR_writePathifInBounds(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  short count = 0;
  ASBoolean closed = false;
  ASInt32 err;
  if ((err = sAIPath->GetPathSegmentCount(g->QVR_G_currentpath, &count)) != kNoErr) return err;
  if (count < 1) return noErr;
  if ((err = fetchSegments(count)) != kNoErr) return err;
  if ((err = sAIPath->GetPathClosed(g->QVR_G_currentpath, &closed)) != kNoErr) return err;
  const QVRPathWalk walk = {count, closed != 0, startIndex(count, closed)};
  return ClippedWalk(plugin, file, fileSpec, walk).run(true);
}

ASInt32 QVR_writePathPartsInTile(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const QVRPathWalk& walk,
                                 const QVRSidePart* parts, const uint32_t* visit, size_t visits) {
  if (walk.count < 1) return noErr;
  return ClippedWalk(plugin, file, fileSpec, walk, parts).run(false, visit, visits);
}

namespace {

// `into` grown to hold `box` as well; a box that is no number makes it none.
void unite(QVRDoubleRect& into, const QVRDoubleRect& box) {
  if (std::isnan(into.left) || std::isnan(box.left)) {
    into = std::isnan(into.left) ? into : box;
    return;
  }
  into.left = std::min(into.left, box.left);
  into.right = std::max(into.right, box.right);
  into.bottom = std::min(into.bottom, box.bottom);
  into.top = std::max(into.top, box.top);
}

QVRDoubleRect sideBox(const QVRDoubleSegment& from, const QVRDoubleSegment& to) {
  return QVR_boxOf({from.p, from.out, to.in, to.p});
}

// The moves of the sides of part `part` of `path` on `tile`, side by side
// and a curve step by step; the part lies across the tile's edge.
double movesOfPartSides(AIArtHandle path, const QVRPathWalk& walk, const QVRSidePart& whole, size_t part,
                        const QVRTileBox& tile) {
  const short first = (short)(part * kQVR_SidesPerPart);
  const short end = (short)std::min<int>(walk.count, first + kQVR_SidesPerPart);
  // The anchor before the first side, then the part's own.
  AIPathSegment before;
  const short from = first > 0 ? (short)(first - 1) : first;
  if ((first == 0 && sAIPath->GetPathSegments(path, (short)(walk.count - 1), 1, &before) != kNoErr) ||
      fetchSegmentsOf(path, from, (short)(end - from)) != kNoErr)
    return kQVR_MovesAcross * whole.moves;
  const PathPlacing at = pathPlacing();
  const double tolerance = QVRflatteningTolerance();
  QVRDoubleSegment previous = first == 0 ? placeSegment(at, before) : placedSegment(at, 0);
  double moves = 0;
  bool inside = false;  // the tool was left on the tile by the side before
  for (short i = first; i < end; ++i) {
    const QVRDoubleSegment current = placedSegment(at, (short)(i - from));
    const bool straight = isStraight(previous, current);
    if (walk.closed || i > 0) {
      switch (straight ? QVR_cutLies(previous.p, current.p, tile) : QVR_boxLies(sideBox(previous, current), tile)) {
        case QVRLies::kOff:
          inside = false;
          break;
        case QVRLies::kInside:
          // Placing the tool first, a travel; a curve's cut ends with a
          // travel to its last step and the cut to its end.
          moves += (inside ? 0 : 1) +
                   (straight ? 1 : QVR_segmentSteps(previous.p, previous.out, current.in, current.p, tolerance) + 1);
          inside = true;
          break;
        case QVRLies::kAcross:
          if (straight) {
            moves += kQVR_MovesAcross;
            inside = false;
          } else {
            moves += QVR_segmentMovesOn(previous.p, previous.out, current.in, current.p, tile, &inside);
          }
          break;
      }
    }
    previous = current;
  }
  return moves;
}

// The sides of a part of `sides` sides spread along an axis as `s` that
// may meet the stretch lo..hi of it (ends included); the part's box and the
// tile are numbers. The rounding of the stretch and of the steps lies far
// within the allowance.
double sidesMeeting(const QVRSideSpread& s, double sides, double lo, double hi) {
  if (lo > hi) return 0;
  if (!(s.step > 0)) return sides;
  return std::min(sides, s.runs * (std::floor((hi - lo) * (1 + 1e-9) / s.step) + 2));
}

// The moves of a part of straight sides across the edge of `tile`, from how
// its points spread; -1 where that would count more than a walk of its sides.
// A side on the tile writes a cut, and a travel first where the tool was not
// on the tile; a side across the edge at most kQVR_MovesAcross. After a side
// that is off the tile none lies inside it (they share a point), so the tool
// is placed again only at the part's start or after a side across the edge.
double straightPartMoves(const QVRSidePart& part, const QVRTileBox& tile) {
  const QVRDoubleRect& b = part.box;
  if (part.curves != 0 || !std::isfinite(b.left + b.right + b.bottom + b.top)) return -1;
  const double sides = part.moves, m = 2 * tile.margin;  // the band QVR_boxLies takes as the edge
  auto alongH = [&](double lo, double hi) {
    return sidesMeeting(part.h, sides, std::max(lo, b.left), std::min(hi, b.right));
  };
  auto alongV = [&](double lo, double hi) {
    return sidesMeeting(part.v, sides, std::max(lo, b.bottom), std::min(hi, b.top));
  };
  const double meeting = std::min(alongH(tile.x0, tile.x1), alongV(tile.y0, tile.y1));
  // A stretch that holds at most one point is met by one side or two: long
  // sides over small tiles would be counted twice over.
  if (meeting <= 2) return -1;
  const double acrossEdge =
      std::min(meeting, alongH(tile.x0, tile.x0 + m) + alongH(tile.x1 - m, tile.x1) + alongV(tile.y0, tile.y0 + m) +
                            alongV(tile.y1 - m, tile.y1));
  return std::min(kQVR_MovesAcross * meeting, meeting + kQVR_MovesAcross * acrossEdge + 1);
}

}  // namespace

double QVR_clippedMoves(AIArtHandle path, const QVRPathWalk& walk, const QVRSidePart* parts, const uint32_t* visit,
                        size_t visits, const QVRTileBox& tile) {
  double moves = 0;
  for (size_t v = 0; v < visits; ++v) {
    const size_t p = visit[v];
    switch (QVR_boxLies(parts[p].box, tile)) {
      case QVRLies::kOff:
        break;
      case QVRLies::kInside:
        // Placing the tool once, and a travel to each curve's last step.
        moves += parts[p].moves + parts[p].curves + 1;
        break;
      case QVRLies::kAcross: {
        const double spread = straightPartMoves(parts[p], tile);
        moves += spread >= 0 ? spread : movesOfPartSides(path, walk, parts[p], p, tile);
        break;
      }
    }
  }
  return moves;
}

namespace {

// Gathers a QVRSideSpread side by side, from each side's step along the axis.
class Spreading {
 public:
  void side(double step) {
    const int way = step > 0 ? 1 : step < 0 ? -1 : 0;  // no number: a run of its own, no step
    if (way == 0 || way != way_) ++runs_;
    way_ = way;
    const double size = std::fabs(step);
    if (size > 0 && (least_ == 0 || size < least_)) least_ = size;
  }
  // A step too small for a float is none: every side counts.
  QVRSideSpread spread() const {
    float down = (float)least_;
    if (down > least_) down = std::nextafter(down, 0.0f);
    return {down, (uint8_t)runs_};
  }

 private:
  int way_ = 0, runs_ = 0;
  double least_ = 0;
};

}  // namespace

ASErr QVR_readPathSides(AIArtHandle path, QVRPathWalk* walk, QVRBlockVector<QVRSidePart>* parts) {
  short count = 0;
  ASBoolean closed = false;
  ASErr err;
  *walk = QVRPathWalk{0, false, 0};
  if ((err = sAIPath->GetPathSegmentCount(path, &count)) != kNoErr) return err;
  if (count < 1) return kNoErr;
  if ((err = fetchSegmentsOf(path, count)) != kNoErr) return err;
  if ((err = sAIPath->GetPathClosed(path, &closed)) != kNoErr) return err;
  *walk = QVRPathWalk{count, closed != 0, startIndex(count, closed)};
  const PathPlacing at = pathPlacing();
  const double tolerance = QVRflatteningTolerance();
  const AIPathSegment* const segments = gSegments.at;
  try {
    // A part's anchors are placed first, then its sides read from them:
    // placed[k] is the anchor that side first + k starts at. `onAnchors`:
    // every anchor of the part's sides has its handles on it as read.
    auto onAnchor = [](const AIPathSegment& s) {
      static_assert(sizeof(AIRealPoint) == sizeof(uint64_t), "a point compared as one word");
      uint64_t p, in, out;
      std::memcpy(&p, &s.p, sizeof p);
      std::memcpy(&in, &s.in, sizeof in);
      std::memcpy(&out, &s.out, sizeof out);
      return ((p ^ in) | (p ^ out)) == 0;
    };
    QVRDoublePoint placed[kQVR_SidesPerPart + 1];
    placed[0] = placePoint(at, segments[count - 1].p);
    bool onAnchors = onAnchor(segments[count - 1]);
    const QVRDoubleRect none = QVR_boxOf({});
    for (int first = 0; first < count; first += kQVR_SidesPerPart) {
      const int n = std::min<int>(count - first, kQVR_SidesPerPart);
      const int from = first == 0 && !closed ? 1 : 0;
      // The box, kept in locals while the part is read.
      double left = none.left, right = none.right, bottom = none.bottom, top = none.top;
      double moves = n - from, curves = 0;
      Spreading h, v;
      // Every point goes into the box and into a sum, which is no number
      // when one of them is none.
      double sum = 0;
      auto take = [&](const QVRDoublePoint& q) {
        sum += q.h + q.v;
        left = q.h < left ? q.h : left;
        right = q.h > right ? q.h : right;
        bottom = q.v < bottom ? q.v : bottom;
        top = q.v > top ? q.v : top;
      };
      // The anchors are placed and, in the same pass, the sides read as
      // straight ones, as most are: a part where one is not is read again
      // side by side below.
      double placedSum = placed[0].h + placed[0].v;
      if (from == 0) take(placed[0]);
      for (int k = 0; k < n; ++k) {
        const AIPathSegment& s = segments[first + k];
        const QVRDoublePoint P = placed[k], Q = placePoint(at, s.p);
        placed[k + 1] = Q;
        placedSum += Q.h + Q.v;
        onAnchors &= onAnchor(s);
        if (k >= from) {
          take(Q);
          h.side(Q.h - P.h);
          v.side(Q.v - P.v);
        } else if (n > 1) {
          take(Q);  // the first anchor of an open path, where its first side starts
        }
      }
      // Every side straight: its handles lie on its anchors, which are
      // numbers. Otherwise the part is read again.
      if (!onAnchors || !std::isfinite(placedSum)) {
        left = none.left, right = none.right, bottom = none.bottom, top = none.top;
        moves = 0;
        h = Spreading();
        v = Spreading();
        sum = 0;
        for (int k = from; k < n; ++k) {
          // The side from anchor i - 1 (the last one for side 0) to anchor
          // i, with their handles placed as placeSegment places them.
          const int i = first + k;
          const AIPathSegment& a = segments[i == 0 ? count - 1 : i - 1];
          const AIPathSegment& b = segments[i];
          const QVRDoublePoint P = placed[k], Q = placed[k + 1];
          const QVRDoublePoint Pout = samePoint(a.out, a.p) ? P : placePoint(at, a.out);
          const QVRDoublePoint Qin = samePoint(b.in, b.p) ? Q : placePoint(at, b.in);
          if (moves == 0) take(P);
          take(Q);
          if (isStraight(P, Pout, Qin, Q)) {
            moves += 1;
            h.side(Q.h - P.h);
            v.side(Q.v - P.v);
          } else {
            take(Pout);
            take(Qin);
            moves += QVR_segmentSteps(P, Pout, Qin, Q, tolerance);
            curves += 1;
          }
        }
      }
      placed[0] = placed[n];
      onAnchors = onAnchor(segments[first + n - 1]);
      QVRSidePart part = {QVRDoubleRect{top, bottom, right, left}, moves, curves, h.spread(), v.spread()};
      if (!std::isfinite(sum)) unite(part.box, QVR_boxOf({{sum, sum}}));
      parts->push_back(part);
    }
  } catch (const std::bad_alloc&) {
    return kSPOutOfMemoryError;
  }
  return kNoErr;
}

void QVR_beginPathLoop() {
  gInPathLoop = true;
  gLayoutSettled = false;
}

void QVR_endPathLoop() {
  gInPathLoop = false;
  gLayoutSettled = false;
}

void QVR_releasePathSegments() {
  if (gSegments.at && sSPBlocks) sSPBlocks->FreeBlock(gSegments.at);
  gSegments = PathSegments();
}
