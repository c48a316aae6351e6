// Plotter-unit rectangles of the panel being written, copied and combined
// from the project geometry in plotter units by the frame and margin
// switches and the plotter's orientation.
#include "plugin/engine/QVRpanelrects.h"

#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/core/QVRGlobals.h"

void QVR_get_PLU_XY_PanelWorkArea(SPPluginRef /*plugin*/, FILE* /*file*/, FSSpec /*fileSpec*/) {
  // The tile origins step by the panel length along x and by the panel
  // height along y in every orientation, so the tile has the same extents.
  QVRDoubleRect& area = QVR_PANEL.QVR_G_panelWorkArea;
  area.left = 0;
  area.bottom = 0;
  area.right = QVR_PLT.KVL_PlXPAN * QVR_PLT.KVL_PlRes;
  area.top = QVR_PLT.KVL_PlYPAN * QVR_PLT.KVL_PlRes;
}

void QVR_get_PLU_CadreRotatedRect(SPPluginRef /*plugin*/, FILE* /*file*/, FSSpec /*fileSpec*/) {
  QVR_PANEL.QVR_G_frameRotatedRect = QVRDoubleRect{};
  if (QVR_OUT.KVL_OUT_CADRECBX) QVR_PANEL.QVR_G_frameRotatedRect = QVR_OUT.QVR_PLU_CADRE_ROTATED;
}

void QVR_get_PLU_MargeRotatedRect(SPPluginRef /*plugin*/, FILE* /*file*/, FSSpec /*fileSpec*/) {
  QVRDoubleRect& margin = QVR_PANEL.QVR_G_marginRotatedRect;
  margin = QVRDoubleRect{};
  if (!QVR_OUT.KVL_OUT_MARGECBX) return;
  if (QVR_OUT.KVL_USE_RECT4MARCBX || QVR_OUT.KVL_USE_HL4MARCBX) {
    margin = QVR_OUT.QVR_PLU_MARGE_ROTATED;
  } else {
    // One-value margin: only on the top and right sides.
    margin.top = QVR_OUT.QVR_PLU_MARGE_ROTATED.top;
    margin.right = QVR_OUT.QVR_PLU_MARGE_ROTATED.right;
  }
}

namespace {

// The framed project where it sits on a panel before the copy and offset
// shifts: at the left and bottom margin (four-sided margins only; the lesser
// modes keep their margin at the far sides).
QVRDoubleRect framedProjectAtMargin() {
  QVRDoubleRect r = QVR_OUT.QVR_PLU_PROJET_ROT_CADRE;
  if (QVR_OUT.KVL_USE_RECT4MARCBX) {
    const QVRDoubleRect& margin = QVR_PANEL.QVR_G_marginRotatedRect;
    r.top += margin.bottom;
    r.bottom += margin.bottom;
    r.left += margin.left;
    r.right += margin.left;
  }
  return r;
}

QVRDoublePoint shift() {
  const KVLR10_panelRectsStruct& pr = QVR_PANEL;
  return {pr.QVR_G_tileShift.h + pr.QVR_G_offsetShift.h, pr.QVR_G_tileShift.v + pr.QVR_G_offsetShift.v};
}

}  // namespace

void QVR_get_PLU_XY_Cadre(SPPluginRef /*plugin*/, FILE* /*file*/, FSSpec /*fileSpec*/) {
  QVRDoubleRect r = framedProjectAtMargin();
  const QVRDoublePoint d = shift();
  r.top += d.v;
  r.bottom += d.v;
  r.left += d.h;
  r.right += d.h;
  QVR_PANEL.QVR_G_frameOnPanel = r;
}

QVRPanelPlacement QVR_panelPlacement(void) {
  // The artwork's box: the framed project less the frame's widths.
  const QVRDoubleRect f = framedProjectAtMargin();
  const QVRDoubleRect& w = QVR_PANEL.QVR_G_frameRotatedRect;
  return {f.left + w.left, f.bottom + w.bottom, f.right - w.right, f.top - w.top, QVR_projectTurn(), shift()};
}

QVRDoublePoint QVR_placeOnPanel(QVRDoublePoint p) { return QVR_placeWith(QVR_panelPlacement(), p); }
