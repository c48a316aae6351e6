// The tile path loop: places each selected path's rectangle on the plotter
// and writes it in the current tile only where it lies or touches.
#include "plugin/engine/QVRmanytiles.h"

#include "plugin/engine/QVR1tile.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/core/QVRsuites.h"

namespace {

double positive(double v) { return v > 0 ? v : 0; }

struct Scale {
  double h, v;
};

Scale scaleFactors() {
  const customerOutputStruct& out = QVR_OUT;
  if (out.KVL_OUT_REDLINE) return {out.KVL_OUT_UNISCAL / 100, out.KVL_OUT_UNISCAL / 100};
  if (out.KVL_OUT_KPROP) return {out.KVL_OUT_SCAL / 100, out.KVL_OUT_SCAL / 100};
  return {out.KVL_OUT_SCALL / 100, out.KVL_OUT_SCALH / 100};
}

// How the path rectangle lands on the plotter's axes:
// I as it stands, II turned with its height along x, III turned with its
// width along y.
enum Form { kFormI, kFormII, kFormIII };

//                          axis  portrait off  portrait on
const struct { ASInt32 axis; Form off; Form on; } kPlacement[] = {
    {0, kFormII, kFormI},
    {1, kFormIII, kFormI},
    {2, kFormI, kFormIII},
};
const Form kOtherAxisOff = kFormI, kOtherAxisOn = kFormII;

Form placementForm() {
  const bool portrait = QVR_OUT.KVL_OUTPORTR != 0;
  for (const auto& row : kPlacement)
    if (row.axis == QVR_PLT.KVL_Plotteraxis) return portrait ? row.on : row.off;
  return portrait ? kOtherAxisOn : kOtherAxisOff;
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
  const KVLR10_panelRectsStruct& pr = QVR_PANEL;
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

  const double p = QVR_PLT.KVL_PlRes;
  const QVRDoubleRect& margin = pr.QVR_G_marginRotatedRect;
  const QVRDoubleRect& frame = pr.QVR_G_frameRotatedRect;
  const double Ax = margin.left + frame.left;
  const double Ay = margin.bottom + frame.bottom;
  const double Ex = out.QVR_PLU_PROJET_ROT_CAD_MARGE.top - margin.right - frame.right;
  const double Fy = out.QVR_PLU_PROJET_ROT_CAD_MARGE.right - margin.top - frame.top;

  QVRDoubleRect r;  // top, bottom, right, left
  switch (placementForm()) {
    case kFormI:
      r = {p * T + Ay, p * B + Ay, p * R + Ax, p * L + Ax};
      break;
    case kFormII:
      r = {positive(Ex - p * L), positive(Ex - p * R), p * T + Ax, p * B + Ax};
      break;
    case kFormIII:
      r = {p * R + Ay, p * L + Ay, positive(Fy - p * B), positive(Fy - p * T)};
      break;
  }
  const double dx = pr.QVR_G_offsetShift.h + pr.QVR_G_tileShift.h;
  const double dy = pr.QVR_G_offsetShift.v + pr.QVR_G_tileShift.v;
  r.left += dx;
  r.right += dx;
  r.bottom += dy;
  r.top += dy;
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
