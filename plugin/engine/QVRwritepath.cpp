// The path writers. A path's points go from document points (y upwards) to
// plotter units on the plotter's axes: scale, origin at the selection, mirror
// and resolution first, then the panel placement that the frame shares
// (QVR_placeOnPanel: the turn of the orientation, the frame and margin, and
// the copy on the panel). Cutting starts at the chosen start point; an open
// path starting in its middle is cut in two runs (start to end, then
// beginning to start).
#include "plugin/engine/QVRwritepath.h"

#include <cstring>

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

// Inline in the writers' loops: a point handed over by value otherwise
// makes a round trip through memory on every call.
[[gnu::always_inline]] inline QVRDoublePoint scale(QVRDoublePoint p, double sx, double sy) {
  const QVRDoubleRect& bounds = QVR_OUT.QVR_G_selectionPathBounds;
  if (QVR_OUT.KVL_OUT_REDSELC) {
    p.h -= bounds.left;
    p.v -= bounds.bottom;
  }
  if (QVR_OUT.KVL_OUT_MIRCBX) p.h = QVR_mirrorSum() - p.h;
  return {p.h * sx * QVR_PLT.KVL_PlRes, p.v * sy * QVR_PLT.KVL_PlRes};
}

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

// The segments of the path being written, fetched from the host in one call;
// the block is kept and grows to the longest path written.
struct PathSegments {
  AIPathSegment* at = nullptr;
  short room = 0;
};
PathSegments gSegments;

// Reads all `count` segments of `path` into gSegments.
ASErr fetchSegmentsOf(AIArtHandle path, short count) {
  if (count > gSegments.room) {
    auto* grown = static_cast<AIPathSegment*>(
        sSPBlocks->AllocateBlock(sizeof(AIPathSegment) * (size_t)count, "QVRsegments"));
    if (!grown) return kSPOutOfMemoryError;
    if (gSegments.at) sSPBlocks->FreeBlock(gSegments.at);
    gSegments.at = grown;
    gSegments.room = count;
  }
  return sAIPath->GetPathSegments(path, 0, count, gSegments.at);
}

// The same for the current path.
ASErr fetchSegments(short count) { return fetchSegmentsOf(g->QVR_G_currentpath, count); }

bool samePoint(const AIRealPoint& a, const AIRealPoint& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What placing a path's points reads, taken once per path: the scale
// factors and the panel placement. Writing a path changes neither.
struct PathPlacing {
  double sx, sy;
  QVRPanelPlacement panel;
};

PathPlacing pathPlacing() {
  PathPlacing at;
  scaleFactors(at.sx, at.sy);
  at.panel = QVR_panelPlacement();
  return at;
}

// Places fetched segment `index` of the current path. A handle that lies on
// its anchor (both, at a straight side's end) is not placed again: placing
// is the same computation for each point.
QVRDoubleSegment placedSegment(const PathPlacing& at, short index) {
  const AIPathSegment& s = gSegments.at[index];
  auto placed = [&at](const AIRealPoint& q) {
    return QVR_placeWith(at.panel, scale(QVRconvertAI2QVRPoint(q), at.sx, at.sy));
  };
  const QVRDoublePoint p = placed(s.p);
  QVRDoubleSegment d;
  d.p = p;
  d.in = samePoint(s.in, s.p) ? p : placed(s.in);
  d.out = samePoint(s.out, s.p) ? p : placed(s.out);
  d.corner = s.corner;
  return d;
}

// Inside a path loop the layout is settled once, for the loop's first path:
// nothing a path writer does changes what it is computed from.
bool gInPathLoop = false;
bool gLayoutSettled = false;

void settleLayout(SPPluginRef plugin) {
  if (gInPathLoop && gLayoutSettled) return;
  QVR_computetiles(plugin, QVR_PLT.KVL_PlRes);
  gLayoutSettled = gInPathLoop;
}

bool isStraight(const QVRDoubleSegment& from, const QVRDoubleSegment& to) {
  return from.out.h == from.p.h && from.out.v == from.p.v && to.in.h == to.p.h &&
         to.in.v == to.p.v;
}

// The segment to start cutting at: 0, or with start-point optimisation the
// highest anchor (ties go to the later one); never the end of an open path.
// Reads the fetched segments.
short startIndex(short count, bool closed) {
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
  double moves = 0;
  for (long n = 0; paths && n < count; ++n) {
    short segments = 0;
    ASBoolean closed = false;
    if (sAIPath->GetPathSegmentCount(paths[n], &segments) != kNoErr || segments < 1) continue;
    // The travel to the start and a move a side; an open path's last side
    // is the travel back to its first point. (A path the host cannot give
    // stops the writer before its first move.)
    moves += 1 + segments;
    if (fetchSegmentsOf(paths[n], segments) != kNoErr || sAIPath->GetPathClosed(paths[n], &closed) != kNoErr)
      continue;
    for (short i = closed ? 0 : 1; i < segments; ++i) {
      const AIPathSegment& from = gSegments.at[i == 0 ? segments - 1 : i - 1];
      const AIPathSegment& to = gSegments.at[i];
      if (samePoint(from.out, from.p) && samePoint(to.in, to.p)) continue;
      moves += QVR_segmentSteps(scaled(from.p), scaled(from.out), scaled(to.in), scaled(to.p), tolerance) - 1;
    }
  }
  return moves;
}

QVRDoubleSegment QVR_KVL_scaleAI2KorvelixPathSegment(SPPluginRef /*plugin*/, FILE* /*file*/,
                                                     FSSpec /*fileSpec*/, AIPathSegment segment) {
  double sx, sy;
  scaleFactors(sx, sy);
  QVRDoubleSegment s = QVRconvertAI2QVRsegment(segment);
  s.p = scale(s.p, sx, sy);
  s.in = scale(s.in, sx, sy);
  s.out = scale(s.out, sx, sy);
  return s;
}

QVRDoubleSegment QVR_PLU_positionPathSegment(SPPluginRef /*plugin*/, FILE* /*file*/, FSSpec /*fileSpec*/,
                                             QVRDoubleSegment segment) {
  segment.p = place(segment.p);
  segment.in = place(segment.in);
  segment.out = place(segment.out);
  return segment;
}

ASInt32 QVR_openpath(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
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

ASInt32 QVR_writePath(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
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
  const PathPlacing at = pathPlacing();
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
    current = placedSegment(at, i);
    const bool gap = !closed && i == 0;  // from the last anchor back to the first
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
    countSegment();
    if (userCancelled()) {
      if (sADMBasic) sADMBasic->Beep();
      QVR_showProgressEntry(plugin, kQVR_ProgressCancelled);
      QVR_RUN.CANCELED = 1;
    }
    previous = current;
  }
  return noErr;
}

ASInt32 QVR_writePathifInBounds(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  short count = 0;
  ASBoolean closed = false;
  QVRDoubleSegment previous, current;
  ASInt32 err;
  if ((err = sAIPath->GetPathSegmentCount(g->QVR_G_currentpath, &count)) != kNoErr) return err;
  if (count < 1) return noErr;
  if ((err = fetchSegments(count)) != kNoErr) return err;
  if ((err = sAIPath->GetPathClosed(g->QVR_G_currentpath, &closed)) != kNoErr) return err;

  const short start = startIndex(count, closed);
  QVR_RUN.QVR_G_penPlaced = 0;
  const PathPlacing at = pathPlacing();
  previous = placedSegment(at, start);
  if (QVR_inTile(previous.p)) {
    if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
    QVR_RUN.QVR_G_penPlaced = 1;
    if ((err = QVR_upToInTile(plugin, file, fileSpec, previous.p)) != noErr) return err;
  }
  QVR_RUN.QVR_G_lineTerminated = 1;

  for (short k = 0; k < count && !QVR_RUN.CANCELED; ++k) {
    short i = (short)(start + k + 1 >= count ? start + k + 1 - count : start + k + 1);
    current = placedSegment(at, i);
    const bool gap = !closed && i == 0;
    if (gap && start != 0 && count != 2) {
      // The second run starts again at the first anchor.
      QVR_RUN.QVR_G_penPlaced = 0;
      QVR_RUN.QVR_G_lineTerminated = 1;
      if (QVR_inTile(current.p)) {
        if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
        if ((err = QVR_upToInTile(plugin, file, fileSpec, current.p)) != noErr) return err;
        QVR_RUN.QVR_G_penPlaced = 1;
      }
    } else if (!(gap && start == 0)) {
      if (isStraight(previous, current))
        err = QVRWriteLine(plugin, file, fileSpec, previous.p, current.p, 0, 0);
      else
        err = QVR_writeSegmentifInBounds(plugin, file, fileSpec, previous.p, previous.out,
                                         current.in, current.p);
      if (err != noErr) return err;
    }
    countSegment();
    if (userCancelled()) {
      QVR_RUN.CANCELED = 1;
      if (sADMBasic) sADMBasic->Beep();
    }
    previous = current;
  }
  return noErr;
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
