// The segment writer and the line writer. A cubic cut is split where it
// crosses its chord (an S-shaped cut has its bulges on both sides) and each
// piece is written as 2^k straight steps, k the smallest count that brings
// the longer handle of the piece, quartered k times, within the tolerance of
// the output quality; the step count thus grows with the square root of the
// curve's size. The line writer clips a straight cut to the current tile
// (left and bottom edges inside, right and top edges outside), with the
// travel moves that enter and leave it.
#include "plugin/engine/QVRwritesegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/engine/QVRemit.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

namespace {

// At most 2^16 steps per piece, whatever the curve's size.
constexpr int kMaxHalvings = 16;

struct Cubic {
  QVRDoublePoint p0, c, b, a;  // B(t) = P0 + c t + b t^2 + a t^3
};

Cubic powerBasis(QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3) {
  Cubic k;
  k.p0 = P0;
  k.c = {3 * (P1.h - P0.h), 3 * (P1.v - P0.v)};
  k.b = {3 * (P2.h - P1.h) - k.c.h, 3 * (P2.v - P1.v) - k.c.v};
  k.a = {(P3.h - P0.h) - k.c.h - k.b.h, (P3.v - P0.v) - k.c.v - k.b.v};
  return k;
}

QVRDoublePoint at(const Cubic& k, double t) {
  return {k.p0.h + k.c.h * t + k.b.h * t * t + k.a.h * t * t * t,
          k.p0.v + k.c.v * t + k.b.v * t * t + k.a.v * t * t * t};
}

QVRDoublePoint derivative(const Cubic& k, double t) {
  return {k.c.h + 2 * k.b.h * t + 3 * k.a.h * t * t, k.c.v + 2 * k.b.v * t + 3 * k.a.v * t * t};
}

double length(double dh, double dv) { return std::sqrt(dh * dh + dv * dv); }

// The pieces of the cut: [0, 1], or [0, t*] and [t*, 1] when the distance
// from the chord has an extreme on each side. Returns the piece count and
// stores the end parameters in `ends` (t0, t1, t0, t1).
int splitAtChord(const Cubic& k, QVRDoublePoint P0, QVRDoublePoint P3, double* ends) {
  double dh = P3.h - P0.h, dv = P3.v - P0.v;
  auto cross = [&](QVRDoublePoint u) { return u.v * dh - u.h * dv; };
  double A = 3 * cross(k.a), B = 2 * cross(k.b), C = cross(k.c);
  ends[0] = 0;
  ends[1] = 1;
  double disc = B * B - 4 * A * C;
  if (A == 0 || !(disc >= 0)) return 1;
  double root = std::sqrt(disc);
  double t1 = (-B + root) / (2 * A), t2 = (-B - root) / (2 * A);
  if (!(t1 > 0 && t1 < 1 && t2 > 0 && t2 < 1)) return 1;
  double split = cross(k.c) / cross(k.a);
  if (!(split > 0 && split < 1)) return 1;
  ends[1] = split;
  ends[2] = split;
  ends[3] = 1;
  return 2;
}

// Number of straight steps for the piece [t0, t1].
int stepCount(const Cubic& k, double t0, double t1, double tolerance) {
  QVRDoublePoint q0 = at(k, t0), q3 = at(k, t1);
  QVRDoublePoint d0 = derivative(k, t0), d1 = derivative(k, t1);
  double third = (t1 - t0) / 3;
  QVRDoublePoint q1 = {q0.h + third * d0.h, q0.v + third * d0.v};
  QVRDoublePoint q2 = {q3.h - third * d1.h, q3.v - third * d1.v};
  double L = std::fmax(length(q1.h - q0.h, q1.v - q0.v), length(q3.h - q2.h, q3.v - q2.v));
  int m = 1;
  for (int halvings = 0; L > tolerance && halvings < kMaxHalvings; ++halvings) {
    m *= 2;
    L *= 0.25;
  }
  return m;
}

// The step that reaches the end anchor is the path writer's. The sum of the
// steps of a piece ending at 1 may fall a rounding short of 1.
bool reachesEnd(double t, double t1, int step, int m) {
  return t >= 1 || (t1 >= 1 && step == m - 1);
}

// Hands every point the flattening of the pieces `ends` of `k` steps to,
// the end anchor left out, to `step`, until it answers an error.
template <class Step>
ASInt32 eachStep(const Cubic& k, const double* ends, int pieces, double tolerance, Step&& step) {
  for (int piece = 0; piece < pieces; ++piece) {
    double t0 = ends[2 * piece], t1 = ends[2 * piece + 1];
    int m = stepCount(k, t0, t1, tolerance);
    double dt = (t1 - t0) / m, t = t0;
    for (int n = 0; n < m; ++n) {
      t += dt;
      if (reachesEnd(t, t1, n, m)) continue;
      const ASInt32 err = step(at(k, t));
      if (err != noErr) return err;
    }
  }
  return noErr;
}

// The languages that end a clipped cut inside the tile with the tool lifted
// and that need no re-entry bookkeeping on entering the tile.
bool liftAtCutEnd(QVRLanguageID emulation) {
  return emulation == kQVR_EmulHPGL || emulation == kQVR_EmulWildNative || emulation == kQVR_EmulThreeAxis ||
         emulation == kQVR_EmulPenPlotter;
}

// Where the cut P->Q meets the edge `edge` (0 left, 1 right, 2 bottom, 3 top);
// `end` when no edge is crossed (that end lies on the tile's border).
QVRDoublePoint crossing(QVRDoublePoint P, QVRDoublePoint Q, int edge, QVRDoublePoint end) {
  const QVRDoubleRect& r = QVR_PANEL.QVR_G_tileRect;
  if (edge < 0) return end;
  if (edge < 2) {
    double e = edge == 0 ? r.left : r.right;
    return {e, Q.v + (e - Q.h) / (P.h - Q.h) * (P.v - Q.v)};
  }
  double e = edge == 2 ? r.bottom : r.top;
  return {Q.h + (e - Q.v) / (P.v - Q.v) * (P.h - Q.h), e};
}

// Parametric clipping of P->Q to the tile: the parameters and edges where
// the cut enters and leaves (edge -1: it starts or ends inside). False when
// no stretch of positive length lies in the tile.
struct Clip {
  double tEnter, tLeave;
  int enterEdge, leaveEdge;
};

bool clip(QVRDoublePoint P, QVRDoublePoint Q, Clip* out) {
  const QVRDoubleRect& r = QVR_PANEL.QVR_G_tileRect;
  double dh = Q.h - P.h, dv = Q.v - P.v;
  const double p[4] = {-dh, dh, -dv, dv};
  const double q[4] = {P.h - r.left, r.right - P.h, P.v - r.bottom, r.top - P.v};
  Clip c = {0, 1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > c.tEnter) c = {t, c.tLeave, i, c.leaveEdge};
    } else if (t < c.tLeave) {
      c = {c.tEnter, t, c.enterEdge, i};
    }
  }
  if (!(c.tEnter < c.tLeave)) return false;
  // A stretch lying on a right or top edge belongs to the neighbouring tile.
  double mid = (c.tEnter + c.tLeave) / 2;
  if (!QVR_inTile({P.h + mid * dh, P.v + mid * dv})) return false;
  *out = c;
  return true;
}

// Whether a move to `to` right after one to `from` (plotter units) writes
// the point that one wrote.
bool staysAt(SPPluginRef plugin, QVRDoublePoint from, QVRDoublePoint to) {
  from = QVR_onTilePanel(from);
  to = QVR_onTilePanel(to);
  return QVRcommonMoveStays(plugin, from.h, from.v, to.h, to.v);
}

// An entry into the tile held back because its cut lands, as written, where
// the tool would go down: the travel to E and the cuts to the points held.
// It is written as it stood when the cut goes on to a point written
// elsewhere, and dropped when the path leaves the tile or ends first: the
// tool would only go down and up again at E.
constexpr int kMostHeld = 8;
struct HeldEntry {
  int count;  // points held; none when 0
  QVRDoublePoint E;
  QVRDoublePoint points[kMostHeld];
  bool terminated;  // the line was ended at the entry: the entry places the tool
};
HeldEntry gHeld = {};

// The entry of the cut from E into the tile to Q, with the travel to E.
ASInt32 enterTile(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint E, QVRDoublePoint Q) {
  ASInt32 err;
  const bool terminated = QVR_RUN.QVR_G_lineTerminated != 0;
  if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
  if ((err = QVR_upToInTile(plugin, file, fileSpec, E)) != noErr) return err;
  if (terminated) QVR_RUN.QVR_G_penPlaced = 1;
  if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
  return QVR_downToInTile(plugin, file, fileSpec, Q);
}

// Writes the held entry, as it would have been written.
ASInt32 writeHeld(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec) {
  const HeldEntry h = gHeld;
  gHeld.count = 0;
  QVR_RUN.QVR_G_lineTerminated = h.terminated ? 1 : 0;
  ASInt32 err = enterTile(plugin, file, fileSpec, h.E, h.points[0]);
  for (int k = 1; k < h.count && err == noErr; ++k) err = QVR_downToInTile(plugin, file, fileSpec, h.points[k]);
  return err;
}

// Before the cut P->Q: whether an entry is held that the cut goes on from.
// Where the cut stays on E as written, or leaves the tile there, it is held
// or dropped (*done: nothing more to write of the cut); where it goes
// elsewhere, the entry is written first.
ASInt32 goOnFromHeld(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint P,
                     QVRDoublePoint Q, bool* done) {
  *done = false;
  if (gHeld.count == 0) return noErr;
  const QVRDoublePoint last = gHeld.points[gHeld.count - 1];
  if (P.h != last.h || P.v != last.v) {
    gHeld.count = 0;  // the path went on elsewhere
    return noErr;
  }
  if (QVR_inTile(Q)) {
    if (!gHeld.terminated || gHeld.count == kMostHeld || !staysAt(plugin, gHeld.E, Q))
      return writeHeld(plugin, file, fileSpec);
    gHeld.points[gHeld.count++] = Q;
    *done = true;
    return noErr;
  }
  Clip c;
  if (clip(P, Q, &c) && !staysAt(plugin, gHeld.E, crossing(P, Q, c.leaveEdge, Q)))
    return writeHeld(plugin, file, fileSpec);
  gHeld.count = 0;
  QVR_RUN.QVR_G_lineTerminated = 1;
  QVR_RUN.QVR_G_toolIsDown = 1;
  QVR_RUN.QVR_G_penPlaced = 0;
  *done = true;
  return noErr;
}

// Before the travel to P that a cut's end anchor starts from: the entry
// held, where it placed the tool there, is not written (the tool would go
// down and up again at E before it cuts from there); the tool is placed as
// it would have been.
ASInt32 travelFromHeld(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint P) {
  const QVRDoublePoint last = gHeld.points[gHeld.count - 1];
  if (P.h != last.h || P.v != last.v) {
    gHeld.count = 0;
    return noErr;
  }
  if (!gHeld.terminated) return writeHeld(plugin, file, fileSpec);
  gHeld.count = 0;
  QVR_RUN.QVR_G_penPlaced = 1;
  return noErr;
}

// Allocates the flattening block; null when the host has no memory.
double* takeStack() {
  return sSPBlocks ? static_cast<double*>(sSPBlocks->AllocateBlock(4 * sizeof(double), "QVRstack"))
                   : nullptr;
}

void releaseStack(double* stack) {
  if (stack) sSPBlocks->FreeBlock(stack);
}

}  // namespace

void QVR_dropHeldEntry() { gHeld.count = 0; }

double QVRflatteningTolerance() {
  double z;
  switch (QVR_OUT.KVL_OUTQual) {
    case 1: z = 8.502; break;
    case 3: z = 1.8893333333333333; break;
    default: z = 2.834; break;
  }
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulDIN) z /= 40;
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulWildNative && QVR_modelHalvesTolerance(g->KVL_DeviceID)) z *= 0.5;
  return z;
}

int QVR_segmentSteps(QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3,
                     double tolerance) {
  const Cubic k = powerBasis(P0, P1, P2, P3);
  double ends[4];
  const int pieces = splitAtChord(k, P0, P3, ends);
  int steps = 0;
  for (int piece = 0; piece < pieces; ++piece)
    steps += stepCount(k, ends[2 * piece], ends[2 * piece + 1], tolerance);
  return steps;
}

ASInt32 QVR_writeSegment(SPPluginRef plugin, FILE* file, FSSpec fileSpec, QVRDoublePoint P0,
                         QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3) {
  double* stack = takeStack();
  if (!stack) return kSPOutOfMemoryError;
  Cubic k = powerBasis(P0, P1, P2, P3);
  int pieces = splitAtChord(k, P0, P3, stack);
  const ASInt32 err = eachStep(k, stack, pieces, QVRflatteningTolerance(), [&](QVRDoublePoint point) {
    return QVR_downToInTile(plugin, file, fileSpec, point);
  });
  releaseStack(stack);
  return err;
}

ASInt32 QVR_writeSegmentifInBounds(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
                                   QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2,
                                   QVRDoublePoint P3) {
  double* stack = takeStack();
  if (!stack) return kSPOutOfMemoryError;
  Cubic k = powerBasis(P0, P1, P2, P3);
  int pieces = splitAtChord(k, P0, P3, stack);
  QVRDoublePoint prev = P0;
  ASInt32 err = eachStep(k, stack, pieces, QVRflatteningTolerance(), [&](QVRDoublePoint point) {
    ASInt32 e = noErr;
    if (QVR_inTile(prev) && QVR_inTile(point)) {
      bool done = false;
      if (gHeld.count && ((e = goOnFromHeld(plugin, file, fileSpec, prev, point, &done)) != noErr || done)) {
        prev = point;
        return e;
      }
      if (!QVR_RUN.QVR_G_penPlaced) {
        e = QVR_openpath(plugin, file, fileSpec);
        if (e == noErr) e = QVR_upToInTile(plugin, file, fileSpec, prev);
        if (e != noErr) return e;
        QVR_RUN.QVR_G_penPlaced = 1;
        QVR_RUN.QVR_G_lineTerminated = 1;
        QVR_RUN.QVR_G_toolIsDown = 0;
        if (QVR_OUT.KVL_OUT_REDLINE) e = QVRemit_literal({plugin, file, fileSpec}, "LT1;");
      }
      if (e == noErr) e = QVR_downToInTile(plugin, file, fileSpec, point);
    } else {
      e = QVRWriteLine(plugin, file, fileSpec, prev, point, 0, 0);
    }
    prev = point;
    return e;
  });
  if (err == noErr) {
    if (QVR_inTile(prev) && QVR_inTile(P3)) {
      // The cut always reaches its end anchor, also where the language
      // lifts the tool at the end of a clipped cut.
      if (gHeld.count) err = travelFromHeld(plugin, file, fileSpec, prev);
      if (err == noErr) err = QVR_upToInTile(plugin, file, fileSpec, prev);
      if (err == noErr && liftAtCutEnd(QVR_PLT.KVL_PlEmul)) QVR_RUN.QVR_G_lineTerminated = 1;
      if (err == noErr) err = QVR_downToInTile(plugin, file, fileSpec, P3);
    } else {
      QVRWriteLine(plugin, file, fileSpec, prev, P3, 0, 0);
    }
  }
  releaseStack(stack);
  return noErr;
}

QVRTileBox QVR_tileBox(const QVRDoubleRect& t, QVRDoublePoint shift, double magnitude) {
  const double margin =
      1e-6 * (1 + magnitude + std::max({std::fabs(shift.h), std::fabs(shift.v), std::fabs(t.left), std::fabs(t.right),
                                        std::fabs(t.top), std::fabs(t.bottom)}));
  QVRTileBox box;
  box.margin = margin;
  box.x0 = std::min(t.left, t.right) - shift.h - margin;
  box.x1 = std::max(t.left, t.right) - shift.h + margin;
  box.y0 = std::min(t.bottom, t.top) - shift.v - margin;
  box.y1 = std::max(t.bottom, t.top) - shift.v + margin;
  box.finite = std::isfinite(box.x0) && std::isfinite(box.x1) && std::isfinite(box.y0) && std::isfinite(box.y1) &&
               std::isfinite(margin);
  return box;
}

QVRLies QVR_cutLies(QVRDoublePoint P, QVRDoublePoint Q, const QVRTileBox& tile) {
  if (std::isnan(P.h + P.v + Q.h + Q.v)) return QVRLies::kAcross;
  const QVRLies lies = QVR_boxLies(QVRDoubleRect{std::max(P.v, Q.v), std::min(P.v, Q.v), std::max(P.h, Q.h),
                                                 std::min(P.h, Q.h)},
                                   tile);
  if (lies != QVRLies::kAcross) return lies;
  // A slanting cut whose box meets the tile may still pass it by.
  const double dh = Q.h - P.h, dv = Q.v - P.v;
  const double p[4] = {-dh, dh, -dv, dv};
  const double q[4] = {P.h - tile.x0, tile.x1 - P.h, P.v - tile.y0, tile.y1 - P.v};
  double enter = 0, leave = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return QVRLies::kOff;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) enter = std::max(enter, t);
    else leave = std::min(leave, t);
  }
  return enter <= leave ? QVRLies::kAcross : QVRLies::kOff;
}

QVRDoubleRect QVR_boxOf(std::initializer_list<QVRDoublePoint> points) {
  const double inf = std::numeric_limits<double>::infinity();
  QVRDoubleRect b = {-inf, inf, -inf, inf};
  bool numbers = true;
  for (const QVRDoublePoint& q : points) {
    numbers = numbers && std::isfinite(q.h) && std::isfinite(q.v);
    b.left = std::min(b.left, q.h);
    b.right = std::max(b.right, q.h);
    b.bottom = std::min(b.bottom, q.v);
    b.top = std::max(b.top, q.v);
  }
  if (!numbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    b = {nan, nan, nan, nan};
  }
  return b;
}

double QVR_segmentMovesOn(QVRDoublePoint P0, QVRDoublePoint P1, QVRDoublePoint P2, QVRDoublePoint P3,
                          const QVRTileBox& tile, bool* endsInside) {
  const Cubic k = powerBasis(P0, P1, P2, P3);
  double ends[4];
  const int pieces = splitAtChord(k, P0, P3, ends);
  double moves = 0;
  QVRDoublePoint prev = P0;
  bool inside = *endsInside;
  auto chord = [&](QVRDoublePoint point, double insideMoves) {
    switch (QVR_cutLies(prev, point, tile)) {
      case QVRLies::kOff: inside = false; break;
      // The first step inside places the tool: a travel and the cut.
      case QVRLies::kInside: moves += insideMoves + (inside ? 0 : 1); inside = true; break;
      case QVRLies::kAcross: moves += kQVR_MovesAcross; inside = false; break;
    }
    prev = point;
  };
  eachStep(k, ends, pieces, QVRflatteningTolerance(), [&](QVRDoublePoint point) {
    chord(point, 1);
    return noErr;
  });
  // The end anchor: a travel to the last step and the cut to it.
  chord(P3, 2);
  *endsInside = inside;
  return moves;
}

ASInt32 QVRWriteLine(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, QVRDoublePoint P,
                     QVRDoublePoint Q, unsigned char /*flag1*/, unsigned char /*flag2*/) {
  ASInt32 err = noErr;
  if (gHeld.count) {
    bool done;
    if ((err = goOnFromHeld(plugin, file, fileSpec, P, Q, &done)) != noErr || done) return err;
  }
  if (QVR_beyondOneEdge(P, Q)) return noErr;
  bool pIn = QVR_inTile(P), qIn = QVR_inTile(Q);
  if (pIn && qIn) {
    if (!QVR_RUN.QVR_G_penPlaced) {
      if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
      if ((err = QVR_upToInTile(plugin, file, fileSpec, P)) != noErr) return err;
      QVR_RUN.QVR_G_penPlaced = 1;
      QVR_RUN.QVR_G_lineTerminated = 1;
      QVR_RUN.QVR_G_toolIsDown = 0;
    }
    return QVR_downToInTile(plugin, file, fileSpec, Q);
  }
  Clip c;
  bool crosses = clip(P, Q, &c);
  if (pIn) {
    // Leaving the tile; a cut that only touches its edge writes nothing, nor
    // one that leaves, as written, where the tool was just placed.
    const QVRDoublePoint X = crosses ? crossing(P, Q, c.leaveEdge, Q) : Q;
    if (crosses && !(QVR_RUN.QVR_G_penPlaced && !QVR_RUN.QVR_G_toolIsDown && staysAt(plugin, P, X))) {
      if (!QVR_RUN.QVR_G_penPlaced) {
        if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
        if ((err = QVR_upToInTile(plugin, file, fileSpec, P)) != noErr) return err;
        QVR_RUN.QVR_G_penPlaced = 1;
      }
      if ((err = QVR_downToInTile(plugin, file, fileSpec, X)) != noErr) return err;
    }
    QVR_RUN.QVR_G_lineTerminated = 1;
    QVR_RUN.QVR_G_toolIsDown = 1;
    QVR_RUN.QVR_G_penPlaced = 0;
    return noErr;
  }
  if (!crosses) return noErr;
  QVRDoublePoint E = crossing(P, Q, c.enterEdge, P);
  if (qIn) {
    ASInt32 emulation = QVR_PLT.KVL_PlEmul;
    if (liftAtCutEnd(emulation) || emulation == kQVR_EmulAristomatDIN) QVR_RUN.QVR_G_lineTerminated = 1;
    if (staysAt(plugin, E, Q)) {
      gHeld.count = 1;
      gHeld.E = E;
      gHeld.points[0] = Q;
      gHeld.terminated = QVR_RUN.QVR_G_lineTerminated != 0;
      QVR_RUN.QVR_G_penPlaced = 0;
      return noErr;
    }
    return enterTile(plugin, file, fileSpec, E, Q);
  }
  QVRDoublePoint X = crossing(P, Q, c.leaveEdge, Q);
  // A corner grazed, or a crossing shorter than a unit as written, would
  // only plunge the tool in place at E.
  if (!staysAt(plugin, E, X)) {
    if ((err = QVR_openpath(plugin, file, fileSpec)) != noErr) return err;
    if ((err = QVR_upToInTile(plugin, file, fileSpec, E)) != noErr) return err;
    if ((err = QVR_downToInTile(plugin, file, fileSpec, X)) != noErr) return err;
    if ((err = QVR_upToInTile(plugin, file, fileSpec, X)) != noErr) return err;
  }
  QVR_RUN.QVR_G_lineTerminated = 1;
  QVR_RUN.QVR_G_penPlaced = 0;
  QVR_RUN.QVR_G_toolIsDown = 0;
  return noErr;
}
