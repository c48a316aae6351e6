// Plotter-unit rectangles of the panel being written, from the project
// geometry: work area, rotated frame and margin, and the framed project
// placed on the panel. Each getter writes its member of KVLR10_panelRects.
#pragma once
#include <cmath>

#include "plugin/engine/QVRplotWriter.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/geometry/QVRloadProjSize.h"

// QVR_G_panelWorkArea: one panel anchored at (0, 0), the panel length along
// x (right) and the panel height along y (top), as the tile origins step.
void QVR_get_PLU_XY_PanelWorkArea(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
// QVR_G_frameRotatedRect: the frame widths turned with the project, 0 when off.
void QVR_get_PLU_CadreRotatedRect(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
// QVR_G_marginRotatedRect: the margin widths turned with the project, 0 when off.
void QVR_get_PLU_MargeRotatedRect(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
// QVR_G_frameOnPanel: the framed project moved by the copy shift, the margin
// and the offset shift. Needs the two getters above and both shifts first.
void QVR_get_PLU_XY_Cadre(SPPluginRef plugin, FILE* file, FSSpec fileSpec);

// A point of the project in unturned plotter units (document orientation,
// scaled, origin at the project's lower left) placed on the panel: turned as
// the project lies on the plotter's axes (QVR_projectTurn), inside the frame
// by the frame's widths, and moved as the frame is (margin, copy shift and
// offset shift). Paths and frame go through this one placement, so the
// frame written by QVR_writeCadre always surrounds them. A turned
// coordinate that would fall below 0 (a control point beyond the project's
// edge) is held at 0 before the shifts.
QVRDoublePoint QVR_placeOnPanel(QVRDoublePoint point);

// A point on a panel of `width` by `height` plotter units, from its corner,
// as a move may write it: a point past the panel's edge is written on the
// edge. The outer tiles take art within half a unit beyond their outer
// edges, and a head placed on the panel's edge goes to the nearest unit: on
// a panel that is no whole number of units (352.78), such a point would be
// written whole past what the plotter can reach (353, or from a centre
// origin past half the panel); on the edge it is written on the panel's
// last whole unit (352). A point past the edge by no more than the
// rounding of a panel given in the display unit (a millionth of it) stays
// as it is, and a side within that rounding of a whole number of units
// (288 points are 4064 units of 0.025 mm, their product a hair short) holds
// on that unit, which the plotter reaches. A side of no size holds nothing.
// Only a point past the edge by no more than `reach` (and the same
// rounding) is held; one farther past is written as it lies.
inline QVRDoublePoint QVR_holdOnPanel(QVRDoublePoint p, double width, double height,
                                      double reach = HUGE_VAL) {
  auto hold = [reach](double v, double side) {
    const double rounding = 1e-6 * (1 + side);
    if (v <= side + rounding) return v;  // on the panel: every point but a few
    const double whole = std::round(side);
    const double edge = std::fabs(side - whole) <= rounding ? std::fmax(side, whole) : side;
    return side > 0 && v > edge + rounding && v <= side + reach + rounding ? edge : v;
  };
  return {hold(p.h, width), hold(p.v, height)};
}

// The same on the panel being written, a tile or a job's one panel
// (QVR_G_panelWorkArea; empty, it holds nothing), for what the panel takes:
// art within half a unit past its edge (kQVR_TileEdgeSlack). A tile is
// clipped to that; on one panel, a point farther past is none the panel
// took, and is written as it lies rather than flattened on the edge.
inline QVRDoublePoint QVR_holdOnTile(QVRDoublePoint p) {
  const QVRDoubleRect& area = QVR_PANEL.QVR_G_panelWorkArea;
  return QVR_holdOnPanel(p, area.right, area.top, kQVR_TileEdgeSlack);
}

// A frame's corners as the moves along its sides write them on the panel
// (QVR_holdOnTile).
inline QVRDoubleRect QVR_holdFrameOnTile(QVRDoubleRect r) {
  const QVRDoublePoint low = QVR_holdOnTile({r.left, r.bottom}), high = QVR_holdOnTile({r.right, r.top});
  return QVRDoubleRect{high.v, low.v, high.h, low.h};
}

// The mirror (KVL_OUT_MIRCBX) turns the art over across the middle of the
// selection, where it lies: an x of the art, its origin taken off, becomes
// this sum less x. With the origin at the selection (KVL_OUT_REDSELC) the
// selection's sides are at 0 and its width, with the origin at the
// document's corner they are where the document has them.
inline double QVR_mirrorSum(void) {
  const QVRDoubleRect& b = QVR_OUT.QVR_G_selectionPathBounds;
  return QVR_OUT.KVL_OUT_REDSELC ? b.right - b.left : b.left + b.right;
}

// The placement's parts that do not depend on the point, taken from the
// panel rectangles as they are now: the artwork's box, the turn and the
// shift. A writer placing many points of one path takes them once;
// QVR_placeWith gives exactly QVR_placeOnPanel's result while the rectangles
// and settings it was taken from stay as they were.
struct QVRPanelPlacement {
  double left, bottom, right, top;
  QVR_ProjectTurn turn;
  QVRDoublePoint shift;
  bool operator==(const QVRPanelPlacement&) const = default;
};
QVRPanelPlacement QVR_panelPlacement(void);
// Inline: every point written goes through it.
inline QVRDoublePoint QVR_placeWith(const QVRPanelPlacement& at, QVRDoublePoint p) {
  auto positiveDifference = [](double a, double t) { return a <= t ? 0 : a - t; };
  QVRDoublePoint out;
  switch (at.turn) {
    case kQVR_TurnedUp: out = {p.v + at.left, positiveDifference(at.top, p.h)}; break;
    case kQVR_TurnedRight: out = {positiveDifference(at.right, p.v), p.h + at.bottom}; break;
    default: out = {p.h + at.left, p.v + at.bottom}; break;
  }
  return {out.h + at.shift.h, out.v + at.shift.v};
}
