// Panel opening: the relative-coordinate base at the plotter's origin (or at
// the panel's centre for plotters whose origin lies there) and the set-up
// preamble of the language, on every panel when the job pauses between
// panels or speaks DM/PL, else on the first panel only.
#include "plugin/engine/QVRopenpanel.h"

#include <cmath>

#include "plugin/engine/QVRreadHarclip.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/engine/QVRemit.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

QVRDoublePoint QVR_panelBase() {
  if (!QVR_PLT.KVL_PlAxe) return {0, 0};
  QVRDoublePoint centre = {QVR_PLT.KVL_PlXPAN * QVR_PLT.KVL_PlRes * 0.5, QVR_PLT.KVL_PlYPAN * QVR_PLT.KVL_PlRes * 0.5};
  // Relative steps are whole units: so is the point they start from, or
  // the half unit the first step drops would come back as a unit at the
  // step home when the head stands beyond the centre.
  if (QVR_coordinatesAreRelative()) centre = {std::floor(centre.h), std::floor(centre.v)};
  return centre;
}

ASInt32 QVR_openPanel(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 panel) {
  // Written straight to the plotter (neither output mode set), a panel takes
  // the plotter's own limits first.
  if (!g->QVR_G_fileOutput && !g->QVR_G_tempFileOutput) {
    const ASInt32 err = QVR_readHarclipResult(plugin, file, fileSpec);
    if (err != noErr) return err;
  }
  const QVRDoublePoint base = QVR_panelBase();
  QVR_RUN.QVR_G_lastX = base.h;
  QVR_RUN.QVR_G_lastY = base.v;
  if (panel <= 0) return QVR_resumePlotterSetup(plugin, file, fileSpec);
  const QVRemitOut o = {plugin, file, fileSpec};
  if (QVR_OUT.KVL_OUT_PAUSECBX) {
    ASInt32 err = QVRemit_entry(o, kQVR_CmdPause);
    if (err != noErr) return err;
    return QVR_resumePlotterSetup(plugin, file, fileSpec);
  }
  // A DM/PL plotter reads commands only inside a block: the panel before
  // ended its block with "@", so this one opens its own, with the whole
  // set-up, as a panel after a pause does, for the plotter to read its moves
  // in the mode, unit and tool they were written for.
  if (QVR_isDMPL(QVR_PLT.KVL_PlEmul)) return QVR_resumePlotterSetup(plugin, file, fileSpec);
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulWildHPGL) return QVRemit_value(o, kQVR_CmdPanelStep47, 1);
  return noErr;
}
