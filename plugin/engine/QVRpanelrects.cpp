// Plotter-unit rectangles of the panel being written, copied and combined
// from the project geometry in plotter units by the frame and margin
// switches and the plotter's orientation.
#include "plugin/engine/QVRpanelrects.h"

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

void QVR_get_PLU_XY_Cadre(SPPluginRef /*plugin*/, FILE* /*file*/, FSSpec /*fileSpec*/) {
  QVRDoubleRect r = QVR_OUT.QVR_PLU_PROJET_ROT_CADRE;
  const QVRDoublePoint& shift = QVR_PANEL.QVR_G_tileShift;
  const QVRDoublePoint& offset = QVR_PANEL.QVR_G_offsetShift;
  r.top += shift.v;
  r.bottom += shift.v;
  r.left += shift.h;
  r.right += shift.h;
  if (QVR_OUT.KVL_USE_RECT4MARCBX) {
    const QVRDoubleRect& margin = QVR_PANEL.QVR_G_marginRotatedRect;
    double side = QVR_OUT.KVL_OUTPORTR ? margin.left : margin.right;
    r.top += margin.bottom;
    r.bottom += margin.bottom;
    r.left += side;
    r.right += side;
  }
  r.top += offset.v;
  r.bottom += offset.v;
  r.left += offset.h;
  r.right += offset.h;
  QVR_PANEL.QVR_G_frameOnPanel = r;
}
