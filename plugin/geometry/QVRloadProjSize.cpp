// The project layout in points: frame, margin, project, tile grid, work
// area, copies, used and unused areas and largest scale, run in one fixed
// chain by QVR_DBL_Manager; QVR_computetiles adds the derived sets.
#include "plugin/geometry/QVRloadProjSize.h"

#include <cmath>

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRdouble.h"

namespace {

// ---- Orientation groups and side permutations ----

// Rows: the job's plotter axis 0, 1, 2, and 3 or any other value.
const QVR_OrientationGroup kGroups[4][2] = {
    //  KVL_OUTPORTR set, KVL_OUTPORTR clear
    {kQVR_GroupA, kQVR_GroupC},  // 0
    {kQVR_GroupB, kQVR_GroupD},  // 1
    {kQVR_GroupD, kQVR_GroupB},  // 2
    {kQVR_GroupC, kQVR_GroupA},  // 3 and any other value
};

enum Side { kTop, kBottom, kRight, kLeft, kZero };

// Where each side of a turned frame or margin comes from.
struct Permutation {
  Side top, bottom, right, left;
};
const Permutation kIdentity = {kTop, kBottom, kRight, kLeft};
const Permutation kQuarterTurn = {kRight, kLeft, kBottom, kTop};  // turned right (D)
const Permutation kTurnUp = {kLeft, kRight, kTop, kBottom};        // turned up (C)
const Permutation kCrossSwap = {kRight, kLeft, kTop, kBottom};
const Permutation kTopFromRightOnly = {kRight, kZero, kZero, kZero};

double side(const QVRDoubleRect& r, Side s) {
  switch (s) {
    case kTop: return r.top;
    case kBottom: return r.bottom;
    case kRight: return r.right;
    case kLeft: return r.left;
    case kZero: break;
  }
  return 0;
}

QVRDoubleRect permute(const QVRDoubleRect& r, const Permutation& p) {
  return QVRDoubleRect{side(r, p.top), side(r, p.bottom), side(r, p.right), side(r, p.left)};
}

enum Mode { kFourSides, kTwoValues, kOneValue };

Mode frameMode() {
  return QVR_OUT.KVL_USE_RECT4CADCBX ? kFourSides : QVR_OUT.KVL_USE_HL4CADCBX ? kTwoValues : kOneValue;
}
Mode marginMode() {
  return QVR_OUT.KVL_USE_RECT4MARCBX ? kFourSides : QVR_OUT.KVL_USE_HL4MARCBX ? kTwoValues : kOneValue;
}

// Frame in plot orientation; columns: groups A and B, group C, group D. The
// four sides turn as the paths do; the lesser modes hold one width across
// and one along, which only trade places.
const Permutation* const kFrameTurn[3][3] = {
    {&kIdentity, &kTurnUp, &kQuarterTurn},       // four sides
    {&kIdentity, &kQuarterTurn, &kCrossSwap},    // two values
    {&kIdentity, &kCrossSwap, &kCrossSwap},      // one value
};

// Margin in plot orientation; columns as above. Four sides turn as the
// paths do; in the two lesser modes the margin has only a top and a right
// side.
const Permutation* const kMarginTurn[3][3] = {
    {&kIdentity, &kTurnUp, &kQuarterTurn},          // four sides
    {&kIdentity, &kCrossSwap, &kTopFromRightOnly},  // two values
    {&kIdentity, &kIdentity, &kCrossSwap},          // one value
};

int turnColumn(QVR_OrientationGroup group) {
  return group == kQVR_GroupC ? 1 : group == kQVR_GroupD ? 2 : 0;
}

bool groupAorB(QVR_OrientationGroup group) { return group == kQVR_GroupA || group == kQVR_GroupB; }

bool turned() { return QVR_projectTurn() != kQVR_AsDrawn; }

// ---- Tile counting ----

// Margin side that the extent does not count: along the length, along the
// height; rows are the groups A to D.
const Side kUncountedMargin[4][2] = {
    {kTop, kLeft},     // A
    {kRight, kTop},    // B
    {kRight, kTop},    // C
    {kBottom, kRight}, // D
};

// Tiles of size p, overlapping by o, needed to cover the extent e, the last
// one reaching `slack` beyond its far edge; *capped is set when the count
// had to be cut.
double tilesFor(double e, double p, double o, double slack, bool* capped) {
  if (p > e) return 1;
  // An overlap as large as the panel is ignored altogether, in the step and
  // in the reach, so that the tiles still cover the whole extent.
  if (!(p > o)) o = 0;
  double s = p - o;
  if (!(s > 0)) return 1;  // a panel of no size cannot step along the extent
  double q = e / s;
  double n = std::floor(q);
  double reach = e > o ? e - o : e;
  if (q != n && reach > s * n + slack) n += 1;
  if (n > (double)kQVR_MaxTilesPerAxis || !std::isfinite(n)) {
    *capped = true;
    n = kQVR_MaxTilesPerAxis;
  }
  return n < 1 ? 1 : n;
}

// The plotter units per point of the job's step; null: KVL_PlRes.
double (*gJobUnitsPerPoint)(void) = nullptr;

// The user hears about the cap when it starts to apply, not on every
// refresh; it stays set while the cap applies.
bool gTileCapShown = false;

// The copies asked for, and the count that fit and they were lowered to;
// kept while KVL_OUT_COP holds that count.
struct CopiesLowered {
  double asked = 0, to = -1;
};
CopiesLowered gCopiesLowered;

}  // namespace

int32_t QVR_jobPlotterAxis(void) {
  const int32_t emulation = QVR_PLT.KVL_PlEmul;
  return emulation == kQVR_EmulWildHPGL || emulation == kQVR_EmulWild ? 0 : QVR_PLT.KVL_Plotteraxis;
}

int QVR_jobAxisRow(void) {
  const int32_t axis = QVR_jobPlotterAxis();
  return axis >= 0 && axis <= 2 ? axis : 3;
}

QVR_OrientationGroup QVR_orientationGroup(void) { return kGroups[QVR_jobAxisRow()][QVR_OUT.KVL_OUTPORTR ? 0 : 1]; }

QVR_ProjectTurn QVR_projectTurn(void) {
  switch (QVR_orientationGroup()) {
    case kQVR_GroupC: return kQVR_TurnedUp;
    case kQVR_GroupD: return kQVR_TurnedRight;
    default: return kQVR_AsDrawn;
  }
}

void QVR_computetiles(SPPluginRef plugin, double) {
  if (QVR_RUN.QVR_G_selectedPathCount != 0) {
    QVR_DBL_Manager(plugin);
    QVR_FL_Manager(plugin);
    QVR_KORV_Manager(plugin, g->QVR_G_pointsPerUnit);
    QVR_PLU_Manager(plugin, QVR_PLT.KVL_PlRes);
    return;
  }
  customerOutputStruct& o = QVR_OUT;
  o.QVR_G_copiesFitX = o.QVR_G_copiesFitY = 0;
  o.QVR_G_copiesX = o.QVR_G_copiesY = 0;
  o.QVR_G_maxCopies = 0;
  // Without paths there is no copy grid; the one the user set is kept for
  // when the selection is read again (every reading passes through here).
  o.QVR_G_userCopies = 0;
}

void QVR_DBL_Manager(SPPluginRef plugin) {
  QVR_compute_DBL_CADRE(plugin);
  QVR_compute_DBL_CADRE_ROTATED(plugin);
  QVR_compute_DBL_MARGE(plugin);
  QVR_compute_DBL_MARGE_ROTATED(plugin);
  QVR_compute_DBL_PROJET(plugin);
  QVR_compute_DBL_PROJET_SCALED(plugin);
  QVR_compute_DBL_PROJET_ROTATED(plugin);
  QVR_compute_DBL_PROJET_ROT_CADRE(plugin);
  QVR_compute_DBL_PROJET_ROT_CAD_MARGE(plugin);
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin);
  QVR_compute_DBL_WORKAREA(plugin);
  QVR_compute_MAX_COPY_PAN(plugin);
  QVR_compute_DBL_COPIES(plugin);
  QVR_compute_DBL_PROJET_ROT_CAD_MARGE_OUTCOPIESAREA(plugin);
  QVR_compute_DBL_USEDAREA(plugin);
  QVR_compute_DBL_UNUSEDAREAONLEFT(plugin);
  QVR_compute_DBL_UNUSEDAREAONRIGHT(plugin);
  QVR_compute_DBL_UNUSEDAREAONBOTTOM(plugin);
  QVR_compute_DBL_UNUSEDAREAONTOP(plugin);
  QVR_compute_MAXECHELLE(plugin);
}

void QVR_compute_DBL_CADRE(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  o.QVR_DBL_CADRE = o.KVL_OUT_CADRECBX ? o.QVR_G_frameWidths : QVRDoubleRect{0, 0, 0, 0};
}

void QVR_compute_DBL_CADRE_ROTATED(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  if (!o.KVL_OUT_CADRECBX) {
    o.QVR_DBL_CADRE_ROTATED = QVRDoubleRect{0, 0, 0, 0};
    return;
  }
  o.QVR_DBL_CADRE_ROTATED = permute(o.QVR_DBL_CADRE, *kFrameTurn[frameMode()][turnColumn(QVR_orientationGroup())]);
}

void QVR_compute_DBL_MARGE(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  if (!o.KVL_OUT_MARGECBX) {
    o.QVR_DBL_MARGE = QVRDoubleRect{0, 0, 0, 0};
    return;
  }
  switch (marginMode()) {
    case kFourSides:
      o.QVR_DBL_MARGE = o.QVR_G_marginWidths;
      break;
    case kTwoValues:
      o.QVR_DBL_MARGE = QVRDoubleRect{o.KVL_OUT_MAR_T, 0, o.KVL_OUT_MAR_R, 0};
      break;
    case kOneValue:
      o.QVR_DBL_MARGE = QVRDoubleRect{o.KVL_OUT_MAR_R, 0, o.KVL_OUT_MAR_R, 0};
      break;
  }
}

void QVR_compute_DBL_MARGE_ROTATED(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  if (!o.KVL_OUT_MARGECBX) {
    o.QVR_DBL_MARGE_ROTATED = QVRDoubleRect{0, 0, 0, 0};
    return;
  }
  o.QVR_DBL_MARGE_ROTATED =
      permute(o.QVR_DBL_MARGE, *kMarginTurn[marginMode()][turnColumn(QVR_orientationGroup())]);
}

void QVR_compute_DBL_PROJET(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect& b = o.QVR_G_selectionPathBounds;
  o.QVR_DBL_PROJET_BOUNDS = b;
  o.QVR_DBL_PROJET_SIZE = QVRDoubleRect{b.top - b.bottom, 0, b.right - b.left, 0};
  o.QVR_DBL_PROJET = o.KVL_OUT_REDSELC ? QVRDoubleRect{o.QVR_DBL_PROJET_SIZE.top, 0, o.QVR_DBL_PROJET_SIZE.right, 0}
                                       : QVRDoubleRect{b.top, 0, b.right, 0};
}

void QVR_compute_DBL_PROJET_SCALED(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  if (o.KVL_OUT_KPROP) {
    o.QVR_G_scaleFactor = o.KVL_OUT_SCAL / 100;
    o.QVR_DBL_PROJET_SCALED = QVR_multiplyDoubleRect(o.QVR_DBL_PROJET, o.QVR_G_scaleFactor);
    return;
  }
  o.QVR_G_scaleFactorX = o.KVL_OUT_SCALL / 100;
  o.QVR_G_scaleFactorY = o.KVL_OUT_SCALH / 100;
  o.QVR_DBL_PROJET_SCALED =
      QVRDoubleRect{o.QVR_DBL_PROJET.top / 100 * o.KVL_OUT_SCALH, 0, o.QVR_DBL_PROJET.right / 100 * o.KVL_OUT_SCALL, 0};
}

void QVR_compute_DBL_PROJET_ROTATED(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect& s = o.QVR_DBL_PROJET_SCALED;
  o.QVR_DBL_PROJET_ROTATED = turned() ? QVRDoubleRect{s.right, 0, s.top, 0} : QVRDoubleRect{s.top, 0, s.right, 0};
}

void QVR_compute_DBL_PROJET_ROT_CADRE(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  if (o.KVL_OUT_REDLINE) {
    double w = turned() ? o.QVR_DBL_PROJET_SIZE.top : o.QVR_DBL_PROJET_SIZE.right;
    QVR_RUN.QVR_G_redLineShift = w * o.KVL_OUT_UNISCAL / 100 + o.KVL_OUT_MAR_R;
  }
  const QVRDoubleRect& r = o.QVR_DBL_PROJET_ROTATED;
  const QVRDoubleRect& cr = o.QVR_DBL_CADRE_ROTATED;
  o.QVR_DBL_PROJET_ROT_CADRE = r;
  if (o.KVL_OUT_CADRECBX) {
    o.QVR_DBL_PROJET_ROT_CADRE.top = r.top + cr.bottom + cr.top;
    o.QVR_DBL_PROJET_ROT_CADRE.right = r.right + cr.left + cr.right;
  }
}

void QVR_compute_DBL_PROJET_ROT_CAD_MARGE(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect& rc = o.QVR_DBL_PROJET_ROT_CADRE;
  const QVRDoubleRect& mr = o.QVR_DBL_MARGE_ROTATED;
  QVRDoubleRect& rcm = o.QVR_DBL_PROJET_ROT_CAD_MARGE;
  if (!o.KVL_OUT_MARGECBX) {
    rcm = rc;
    return;
  }
  rcm.top = rc.top + mr.bottom + mr.top;
  rcm.right = rc.right + mr.left + mr.right;
  if (marginMode() == kFourSides) {
    // The framed project sits inside the margin.
    rcm.bottom = mr.bottom;
    rcm.left = rc.left + mr.left;
  } else {
    rcm.bottom = rc.bottom;
    rcm.left = rc.left;
  }
}

void QVR_compute_DBL_1TILEAREA_AND_TILING(SPPluginRef plugin) {
  customerOutputStruct& o = QVR_OUT;
  const customerPlotterStruct& p = QVR_PLT;
  if (o.QVR_G_paletteEditItem == 84 || o.QVR_G_paletteEditItem == 87) return;

  QVR_OrientationGroup group = QVR_orientationGroup();
  const QVRDoubleRect& rcm = o.QVR_DBL_PROJET_ROT_CAD_MARGE;
  double ex = o.QVR_G_originOffsetX + rcm.right;
  double ey = o.QVR_G_originOffsetY + rcm.top;
  if (o.KVL_OUT_MARGECBX) {
    ex -= side(o.QVR_DBL_MARGE, kUncountedMargin[group][0]);
    ey -= side(o.QVR_DBL_MARGE, kUncountedMargin[group][1]);
  }
  double overlap = o.KVL_OUT_OVERLCBX ? p.KVL_PLT_OVERL : 0;
  bool capped = false;
  // The palette and the output dialog count the panels the job writes: the
  // last tile takes half a unit of the step the job writes in, which a
  // DM/PL or GP-GL job settles only when it starts.
  const double res = gJobUnitsPerPoint ? gJobUnitsPerPoint() : p.KVL_PlRes;
  const double slack = res > 0 && std::isfinite(res) ? kQVR_TileEdgeSlack / res : 0;
  double nx = tilesFor(ex, p.KVL_PlXPAN, overlap, slack, &capped);
  double ny = tilesFor(ey, p.KVL_PlYPAN, overlap, slack, &capped);

  const double panelsBefore = o.KVL_OUT_MAXTOP;
  const double columnsBefore = o.QVR_G_tileCountX, rowsBefore = o.QVR_G_tileCountY;
  o.QVR_G_tileCountX = o.QVR_G_tileCountY = o.KVL_OUT_MAXTOP = 1;
  if (QVR_RUN.QVR_G_selectedPathCount == 0) {
    o.QVR_G_tileCountX = o.QVR_G_tileCountY = o.KVL_OUT_MAXTOP = 0;
    capped = false;
  } else {
    o.QVR_G_tileCountX = nx;
    o.QVR_G_tileCountY = ny;
    o.KVL_OUT_MAXTOP = nx * ny;
    // A panel range names panels of the grid it was chosen on (a saved one,
    // of the grid saved with it): on a grid of another count or shape (2 x 1
    // turned to 1 x 2) its numbers name other art, or none, and it becomes
    // all panels. A grid saved without its shape (the start values 1 x 1
    // under a larger count) is known by its count.
    const bool shapeKnown = columnsBefore * rowsBefore == panelsBefore;
    const bool otherShape = shapeKnown && (nx != columnsBefore || ny != rowsBefore);
    if (panelsBefore >= 1 && (o.KVL_OUT_MAXTOP != panelsBefore || otherShape)) {
      o.KVL_OUT_PANAL = 1;
      o.KVL_OUT_FRPAN = 1;
      o.KVL_OUT_TOPAN = o.KVL_OUT_MAXTOP;
    }
  }
  o.QVR_DBL_1TILEAREA.right = p.KVL_PlXPAN;
  o.QVR_DBL_1TILEAREA.top = p.KVL_PlYPAN;

  if (capped && !gTileCapShown) {
    g->QVR_G_alertID = kQVR_AlertTooManyTiles;
    QVR_ErrorAlert(plugin);
  }
  gTileCapShown = capped;
}

void QVR_forgetTileCapNotice(void) { gTileCapShown = false; }

void QVR_setJobStepSource(double (*unitsPerPoint)(void)) { gJobUnitsPerPoint = unitsPerPoint; }

void QVR_panelRangeForNextGrid(void) { QVR_OUT.KVL_OUT_MAXTOP = 0; }

bool QVR_copiesLowered(double* asked) {
  if (!g || gCopiesLowered.asked <= 0 || QVR_OUT.KVL_OUT_COP != gCopiesLowered.to) return false;
  if (asked) *asked = gCopiesLowered.asked;
  return true;
}

void QVR_forgetCopiesLowered(void) { gCopiesLowered = CopiesLowered(); }

bool QVR_tileGridCapped(void) { return gTileCapShown; }

void QVR_compute_DBL_WORKAREA(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const customerPlotterStruct& pl = QVR_PLT;
  QVR_OrientationGroup group = QVR_orientationGroup();
  bool ab = groupAorB(group);
  double p = pl.KVL_PlXPAN, q = pl.KVL_PlYPAN, o_ = pl.KVL_PLT_OVERL;
  double nx = o.QVR_G_tileCountX, ny = o.QVR_G_tileCountY;
  double a = ab ? o.QVR_G_originOffsetX : o.QVR_G_originOffsetY;
  double b = ab ? o.QVR_G_originOffsetY : o.QVR_G_originOffsetX;
  double ow = 0, oh = 0;
  if (o.KVL_OUT_OVERLCBX) {
    ow = (ab ? nx - 1 : ny - 1) * o_;
    oh = (ab ? ny - 1 : nx - 1) * o_;
  }
  double w = ab ? p * nx : q * ny;
  double h = ab ? q * ny : p * nx;
  if (w > ow) w -= ow;
  if (h > oh) h -= oh;
  o.QVR_DBL_WORKAREA = QVRDoubleRect{h, 0, w, 0};
  switch (group) {
    case kQVR_GroupA:
    case kQVR_GroupB:
      o.QVR_DBL_WORKAREA_AFTER_OFFSET = QVRDoubleRect{h, b, w, a};
      break;
    case kQVR_GroupC:
      o.QVR_DBL_WORKAREA_AFTER_OFFSET = QVRDoubleRect{h, b, w - a, 0};
      break;
    case kQVR_GroupD:
      o.QVR_DBL_WORKAREA_AFTER_OFFSET = QVRDoubleRect{h - b, 0, w, a};
      break;
  }
}

namespace {

// Single-panel path; the tile path uses axis 0 for axes 0 and 3, axis 2 for 1 and 2.
//                                 axis  portrait  row along y  row of copiesY  + margin
const struct { int32_t axis; bool portrait; QVR_CopyRow row; } kCopyRows[] = {
    {0, true, {true, true, false}},
    {0, false, {true, false, true}},
    {1, true, {false, true, true}},
    {1, false, {false, false, false}},
    {2, true, {false, false, false}},
    {2, false, {false, true, true}},
    {3, true, {true, false, true}},
    {3, false, {true, true, false}},
};

// Copies of extent `size` that fit in `room`, `gap` apart: the last one
// needs no gap beyond it.
double copiesFitting(double room, double size, double gap) {
  if (!(size > 0 && room >= size)) return 1;
  return gap > 0 ? std::floor((room + gap) / (size + gap)) : std::floor(room / size);
}

// The room `count` copies of extent `size`, `gap` apart, take: what
// copiesFitting counts them in.
double copiesExtent(double count, double size, double gap) {
  return count < 1 ? 0 : count * size + (count - 1) * gap;
}

// The copy grid on the work area: a copy with its frame and margin along the
// work area's width and its height (the width lies along x in groups A and
// B), and the margin step the engine adds between the copies of a row, on
// the side the row runs along. A job of more than one panel takes the tile
// path's rows.
struct CopyGrid {
  double width, height, widthGap, heightGap;
};

CopyGrid copyGrid() {
  const customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect& rcm = o.QVR_DBL_PROJET_ROT_CAD_MARGE;
  const bool ab = groupAorB(QVR_orientationGroup());
  CopyGrid c = {ab ? rcm.right : rcm.top, ab ? rcm.top : rcm.right, 0, 0};
  const QVR_CopyRow row = QVR_copyRow(o.QVR_G_tileCountX * o.QVR_G_tileCountY != 1);
  const bool rowOnWidth = row.rowAlongY != ab;
  (rowOnWidth ? c.widthGap : c.heightGap) = QVR_copyRowGap(row, o.QVR_DBL_MARGE);
  return c;
}

}  // namespace

QVR_CopyRow QVR_copyRow(bool tilePath) {
  int32_t axis = QVR_jobPlotterAxis();
  if (axis < 0 || axis > 3) axis = 3;
  if (tilePath) axis = (axis == 1 || axis == 2) ? 2 : 0;
  const bool portrait = QVR_OUT.KVL_OUTPORTR != 0;
  for (const auto& r : kCopyRows)
    if (r.axis == axis && r.portrait == portrait) return r.row;
  return kCopyRows[0].row;
}

double QVR_copyRowGap(const QVR_CopyRow& row, const QVRDoubleRect& margin) {
  if (!row.addMargin || !QVR_OUT.KVL_USE_HL4MARCBX) return 0.0;
  return row.rowAlongY ? margin.right : margin.top;
}

void QVR_compute_MAX_COPY_PAN(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  if (QVR_RUN.QVR_G_selectedPathCount == 0) {
    o.QVR_G_copiesFitX = o.QVR_G_copiesFitY = o.QVR_G_copiesX = o.QVR_G_copiesY = o.QVR_G_maxCopies = 0;
    o.QVR_G_userCopies = 0;
    return;
  }
  const QVRDoubleRect& wo = o.QVR_DBL_WORKAREA_AFTER_OFFSET;
  double uw = wo.right - wo.left, uh = wo.top - wo.bottom;
  double nx = o.QVR_G_tileCountX, ny = o.QVR_G_tileCountY;
  // A project without extent along an axis takes one copy there.
  const CopyGrid grid = copyGrid();
  double cx = copiesFitting(uw, grid.width, grid.widthGap);
  double cy = copiesFitting(uh, grid.height, grid.heightGap);

  if (nx == 0 && ny == 0) {
    o.QVR_G_copiesX = o.QVR_G_copiesY = 1;
  } else if (nx == 1 && ny == 1) {
    o.QVR_G_copiesX = cx;
    o.QVR_G_copiesY = cy;
  } else if (nx == 1) {
    o.QVR_G_copiesX = cx;
    o.QVR_G_copiesY = 1;
  } else if (ny == 1) {
    o.QVR_G_copiesX = 1;
    o.QVR_G_copiesY = cy;
  } else {
    o.QVR_G_copiesX = o.QVR_G_copiesY = 1;
  }
  o.QVR_G_maxCopies = o.QVR_G_copiesX * o.QVR_G_copiesY;
  o.QVR_G_copiesFitX = o.QVR_G_copiesX;
  o.QVR_G_copiesFitY = o.QVR_G_copiesY;
  o.QVR_G_copiesFit = o.QVR_G_maxCopies;

  if (o.KVL_OUT_KPCOPIES) {
    o.QVR_G_userCopiesX = o.QVR_G_copiesX;
    o.QVR_G_userCopiesY = o.QVR_G_copiesY;
    o.QVR_G_userCopies = o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
    return;
  }
  // A grid of no copies (never set) starts from one copy.
  if (o.QVR_G_userCopiesX < 1) o.QVR_G_userCopiesX = 1;
  if (o.QVR_G_userCopiesY < 1) o.QVR_G_userCopiesY = 1;
  if (o.QVR_G_userCopiesX > o.QVR_G_copiesX) o.QVR_G_userCopiesX = o.QVR_G_copiesX;
  if (o.QVR_G_userCopiesY > o.QVR_G_copiesY) o.QVR_G_userCopiesY = o.QVR_G_copiesY;
  o.QVR_G_copiesX = o.QVR_G_userCopiesX;
  o.QVR_G_copiesY = o.QVR_G_userCopiesY;
  o.QVR_G_userCopies = o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
  o.QVR_G_maxCopies = o.QVR_G_userCopies;
}

void QVR_compute_DBL_COPIES(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  double c = o.KVL_OUT_COP;
  // The count was changed since it was lowered: what was asked is history.
  if (c != gCopiesLowered.to) gCopiesLowered = CopiesLowered();
  if (c < 1) {
    o.KVL_OUT_COP = 1;
    o.QVR_G_copyColumns = o.QVR_G_copyRows = 1;
    return;
  }
  if (c >= o.QVR_G_maxCopies) {
    if (c > o.QVR_G_maxCopies)
      gCopiesLowered = {gCopiesLowered.asked > c ? gCopiesLowered.asked : c, o.QVR_G_maxCopies};
    o.KVL_OUT_COP = o.QVR_G_maxCopies;
    o.QVR_G_copyColumns = o.QVR_G_copiesX;
    o.QVR_G_copyRows = o.QVR_G_copiesY;
    return;
  }
  QVR_OrientationGroup group = QVR_orientationGroup();
  bool heightFirst = group == kQVR_GroupA || group == kQVR_GroupD;
  double across = heightFirst ? o.QVR_G_copiesY : o.QVR_G_copiesX;
  double r = c / across;
  double filled, lines;
  if (r > 1) {
    filled = across;
    lines = std::ceil(r);
  } else {
    filled = c;
    lines = 1;
  }
  o.QVR_G_copyRows = heightFirst ? filled : lines;
  o.QVR_G_copyColumns = heightFirst ? lines : filled;
}

void QVR_compute_DBL_PROJET_ROT_CAD_MARGE_OUTCOPIESAREA(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  // The grid the copy count fitted, laid out as the engine lays the copies.
  const CopyGrid grid = copyGrid();
  const double right = copiesExtent(o.QVR_G_copiesFitX, grid.width, grid.widthGap);
  const double top = copiesExtent(o.QVR_G_copiesFitY, grid.height, grid.heightGap);
  o.QVR_DBL_OUTCOPIESAREA = QVRDoubleRect{top, 0, right, 0};
}

void QVR_compute_DBL_USEDAREA(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect& wo = o.QVR_DBL_WORKAREA_AFTER_OFFSET;
  const QVRDoubleRect& ca = o.QVR_DBL_OUTCOPIESAREA;
  QVRDoubleRect& ua = o.QVR_DBL_USEDAREA;
  QVR_OrientationGroup group = QVR_orientationGroup();
  switch (group) {
    case kQVR_GroupA:
    case kQVR_GroupD:
      ua = QVRDoubleRect{wo.top, wo.top - ca.top, wo.left + ca.right, wo.left};
      break;
    case kQVR_GroupB:
      ua = QVRDoubleRect{wo.bottom + ca.top, wo.bottom, wo.left + ca.right, wo.left};
      break;
    case kQVR_GroupC:
      ua = QVRDoubleRect{wo.bottom + ca.top, wo.bottom, wo.right, wo.right - ca.right};
      break;
  }
  if (o.KVL_OUT_OVERLCBX) {
    double over = QVR_PLT.KVL_PLT_OVERL;
    double t1 = (groupAorB(group) ? o.QVR_G_tileCountX - 1 : o.QVR_G_tileCountY - 1) * over;
    double t2 = (o.QVR_G_tileCountY - 1) * over;
    if (ua.right > t1) ua.right -= t2;
    if (ua.top > t1) ua.top -= t1;
  }
  double extra = o.KVL_OUT_MARGECBX ? o.QVR_DBL_MARGE_ROTATED.right : 0;
  if (ua.right > o.QVR_DBL_WORKAREA.right + extra) ua.right = o.QVR_DBL_WORKAREA.right + extra;
  if (ua.top > o.QVR_DBL_WORKAREA.top + extra) ua.top = o.QVR_DBL_WORKAREA.top + extra;
}

void QVR_compute_DBL_UNUSEDAREAONLEFT(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect &wa = o.QVR_DBL_WORKAREA, &ua = o.QVR_DBL_USEDAREA;
  o.QVR_DBL_UNUSEDAREAONLEFT = QVRDoubleRect{wa.top, wa.bottom, ua.left, wa.left};
}

void QVR_compute_DBL_UNUSEDAREAONRIGHT(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect &wa = o.QVR_DBL_WORKAREA, &ua = o.QVR_DBL_USEDAREA;
  o.QVR_DBL_UNUSEDAREAONRIGHT = QVRDoubleRect{wa.top, wa.bottom, wa.right, ua.right};
}

void QVR_compute_DBL_UNUSEDAREAONBOTTOM(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect &wa = o.QVR_DBL_WORKAREA, &ua = o.QVR_DBL_USEDAREA;
  o.QVR_DBL_UNUSEDAREAONBOTTOM = QVRDoubleRect{ua.bottom, wa.bottom, wa.right, wa.left};
}

void QVR_compute_DBL_UNUSEDAREAONTOP(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const QVRDoubleRect &wa = o.QVR_DBL_WORKAREA, &ua = o.QVR_DBL_USEDAREA;
  o.QVR_DBL_UNUSEDAREAONTOP = QVRDoubleRect{wa.top, ua.top, wa.right, wa.left};
}

namespace {

// Width of a frame or margin along the length and along the height.
void widths(bool on, Mode mode, const QVRDoubleRect& r, double* x, double* y) {
  if (!on) {
    *x = *y = 0;
  } else if (mode == kFourSides) {
    *x = r.right + r.left;
    *y = r.top + r.bottom;
  } else {
    *x = 2 * r.right;
    *y = 2 * r.top;
  }
}

}  // namespace

void QVR_compute_MAXECHELLE(SPPluginRef) {
  customerOutputStruct& o = QVR_OUT;
  const customerPlotterStruct& p = QVR_PLT;
  double ax = p.KVL_PlXPAN - o.QVR_G_originOffsetX;
  double ay = p.KVL_PlYPAN - o.QVR_G_originOffsetY;
  o.QVR_G_originOffsetPLUX = o.QVR_G_originOffsetX * p.KVL_PlRes;
  o.QVR_G_originOffsetPLUY = o.QVR_G_originOffsetY * p.KVL_PlRes;
  double fx, fy, mx, my;
  widths(o.KVL_OUT_CADRECBX, frameMode(), o.QVR_DBL_CADRE_ROTATED, &fx, &fy);
  widths(o.KVL_OUT_MARGECBX, marginMode(), o.QVR_DBL_MARGE_ROTATED, &mx, &my);
  if (ax > fx) ax -= fx;
  if (ax > mx) ax -= mx;
  if (ay > fy) ay -= fy;
  if (ay > my) ay -= my;
  const QVRDoubleRect& base = o.KVL_OUT_REDSELC ? o.QVR_DBL_PROJET_SIZE : o.QVR_DBL_PROJET_BOUNDS;
  double bx = turned() ? base.top : base.right;
  double by = turned() ? base.right : base.top;
  // An axis along which the project has no extent sets no limit; with none
  // on either axis the scale stays at 100 percent.
  bool limitX = bx > 0, limitY = by > 0;
  double sx = limitX ? ax / bx * 100 : 0;
  double sy = limitY ? ay / by * 100 : 0;
  if (!limitX && !limitY) sx = sy = 100;
  if (!limitX) sx = sy;
  if (!limitY) sy = sx;
  o.QVR_G_maxScaleX = sx;
  o.QVR_G_maxScaleY = sy;
  o.QVR_G_maxScale = sx < sy ? sx : sy;
}
