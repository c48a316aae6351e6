// The frame writers: the outline of the framed project on a single panel,
// and on a tiled job the sides of the frame that fall on the current tile.
// Both go round the same way: up the left side, along the top, down the
// right side and back along the bottom.
#include "plugin/engine/QVRwriteCadre.h"

#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

ASInt32 QVR_writeCadre(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  if (QVR_isToolHeadMove(g->QVR_G_toolHeadAction)) return noErr;
  const QVRDoubleRect r = QVR_holdFrameOnTile(QVR_PANEL.QVR_G_frameOnPanel);
  ASInt32 err = QVR_openpath(plugin, file, fileSpec);
  if (err == noErr) err = QVRtoolUpTo(plugin, file, fileSpec, r.left, r.bottom);
  if (err == noErr) err = QVRtoolDownTo(plugin, file, fileSpec, r.left, r.top);
  if (err == noErr) err = QVRtoolDownTo(plugin, file, fileSpec, r.right, r.top);
  if (err == noErr) err = QVRtoolDownTo(plugin, file, fileSpec, r.right, r.bottom);
  if (err == noErr) err = QVRtoolDownTo(plugin, file, fileSpec, r.left, r.bottom);
  if (err == noErr && QVR_PLT.KVL_PlEmul == kQVR_EmulThreeAxis)
    err = QVRtoolUpTo(plugin, file, fileSpec, 0, 0);
  return err;
}

ASInt32 QVR_writeCadrewithinTiles(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
                                  unsigned char left, unsigned char top, unsigned char right,
                                  unsigned char bottom) {
  const QVRDoubleRect r = QVR_holdFrameOnTile(QVR_PANEL.QVR_G_tileFrameRect);
  ASInt32 err = QVR_openpath(plugin, file, fileSpec);
  if (err == noErr) err = QVRtoolUpTo(plugin, file, fileSpec, r.left, r.bottom);
  if (err == noErr && left) err = QVRtoolDownTo(plugin, file, fileSpec, r.left, r.top);
  if (err == noErr && top) {
    if (!left) err = QVRtoolUpTo(plugin, file, fileSpec, r.left, r.top);
    if (err == noErr) err = QVRtoolDownTo(plugin, file, fileSpec, r.right, r.top);
  }
  if (err == noErr && right) {
    if (!top) err = QVRtoolUpTo(plugin, file, fileSpec, r.right, r.top);
    if (err == noErr) err = QVRtoolDownTo(plugin, file, fileSpec, r.right, r.bottom);
  }
  if (err == noErr && bottom) {
    if (!right) err = QVRtoolUpTo(plugin, file, fileSpec, r.right, r.bottom);
    if (err == noErr) err = QVRtoolDownTo(plugin, file, fileSpec, r.left, r.bottom);
  }
  if (err == noErr) err = QVRtoolUpTo(plugin, file, fileSpec, r.left, r.bottom);
  return err;
}
