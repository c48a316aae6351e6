// The tile path loop: places each selected path's rectangle on the plotter
// and writes it in the current tile only where it lies or touches.
#include "plugin/engine/QVRmanytiles.h"

#include "plugin/engine/QVR1tile.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/core/QVRsuites.h"

namespace {

struct Scale {
  double h, v;
};

Scale scaleFactors() {
  const customerOutputStruct& out = QVR_OUT;
  if (out.KVL_OUT_REDLINE) return {out.KVL_OUT_UNISCAL / 100, out.KVL_OUT_UNISCAL / 100};
  if (out.KVL_OUT_KPROP) return {out.KVL_OUT_SCAL / 100, out.KVL_OUT_SCAL / 100};
  return {out.KVL_OUT_SCALL / 100, out.KVL_OUT_SCALH / 100};
}

}  // namespace

ASErr QVR_getGeometricBounds(AIArtHandle art, AIRealRect* bounds) {
  ASErr err = sAIArt->GetArtBounds(art, bounds);
  if (err) return err;
  short type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kPathArt || !sAIArt->ArtHasStroke(art)) return kNoErr;
  AIPathStyle style = {};
  if (sAIPathStyle->GetPathStyle(art, &style) != kNoErr || style.stroke.width == 0) return kNoErr;
  const AIReal h = style.stroke.width * (AIReal)0.5;
  bounds->left += h;
  bounds->right -= h;
  bounds->bottom += h;
  bounds->top -= h;
  return kNoErr;
}

QVRDoubleRect QVR_placePathRect(const AIRealRect& b) {
  const customerOutputStruct& out = QVR_OUT;
  double L = b.left, R = b.right, B = b.bottom, T = b.top;
  if (out.KVL_OUT_REDSELC) {
    L -= out.QVR_G_selectionPathBounds.left;
    R -= out.QVR_G_selectionPathBounds.left;
    B -= out.QVR_G_selectionPathBounds.bottom;
    T -= out.QVR_G_selectionPathBounds.bottom;
  }
  if (out.KVL_OUT_MIRCBX) {
    const double W = out.QVR_G_selectionPathBounds.right - out.QVR_G_selectionPathBounds.left;
    const double l = W - R, r = W - L;
    L = l;
    R = r;
  }
  const Scale s = scaleFactors();
  L *= s.h;
  R *= s.h;
  B *= s.v;
  T *= s.v;

  // The opposite corners go through the placement of the path writer.
  const double p = QVR_PLT.KVL_PlRes;
  const QVRDoublePoint a = QVR_placeOnPanel({p * L, p * B});
  const QVRDoublePoint c = QVR_placeOnPanel({p * R, p * T});
  QVRDoubleRect r;  // top, bottom, right, left
  r.left = a.h < c.h ? a.h : c.h;
  r.right = a.h < c.h ? c.h : a.h;
  r.bottom = a.v < c.v ? a.v : c.v;
  r.top = a.v < c.v ? c.v : a.v;
  return r;
}

ASInt32 QVRprocessManyTilesProject(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first) {
  AIArtHandle** matches = nullptr;
  AIArtHandle* arts = nullptr;
  long count = 0;
  if (!QVR_selectedPathArray(plugin, &matches, &arts, &count)) return kCanceledErr;

  const int passes = (int)QVR_OUT.KVL_OUT_STPS;
  const bool useList = QVR_OUT.KVL_OUT_OPTICBX && first;
  const QVRDoubleRect& tile = QVR_PANEL.QVR_G_tileRect;
  ASInt32 result = 0;
  bool stopped = false;

  for (int pass = 0; pass < passes && !stopped; ++pass) {
    QVR_RUN.QVR_G_passIndex = pass;
    KorvelixOptiNode* node = first;
    for (long j = 0; !stopped; ++j) {
      long index = j;
      if (useList) {
        if (!node) break;
        index = node->artIndex;
        node = node->next;
        if (index < 0 || index >= count) continue;
      } else if (j >= count) {
        break;
      }
      AIArtHandle art = arts[index];
      g->QVR_G_currentpath = art;
      AIRealRect b = {};
      if (QVR_getGeometricBounds(art, &b) != kNoErr) {
        result = kCanceledErr;
        stopped = true;
        break;
      }
      QVR_OUT.QVR_G_artPathBounds = QVRDoubleRect{b.top, b.bottom, b.right, b.left};
      const QVRDoubleRect r = QVR_placePathRect(b);
      if (QVR_RUN.CANCELED) {
        stopped = true;
        break;
      }
      ASInt32 err = 0;
      if (r.top < tile.top && r.bottom >= tile.bottom && r.right < tile.right && r.left >= tile.left) {
        QVR_RUN.QVR_G_toolIsDown = 0;
        err = QVR_writePath(plugin, file, fileSpec);
      } else if (r.top >= tile.bottom && r.bottom <= tile.top && r.right >= tile.left && r.left <= tile.right) {
        QVR_RUN.QVR_G_penPlaced = 0;
        err = QVR_writePathifInBounds(plugin, file, fileSpec);
      }
      if (err != 0) {
        result = kCanceledErr;
        stopped = true;
      }
    }
  }
  sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return result;
}
