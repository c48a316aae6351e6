// The selection refresh: re-reads the selection and recomputes the layout.
#include "plugin/geometry/QVRloadselection.h"

#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"

ASErr QVR_loadSelection(SPPluginRef plugin) {
  long layers = 0;
  if (sAILayer->CountLayers(&layers) != kNoErr || layers < 1) return kNoErr;
  ASBoolean active = QVR_watchedNotifiersOff();
  QVR_RUN.CANCELED = 0;
  QVR_RUN.QVR_G_selectedPathCount = 0;
  QVR_RUN.QVR_G_totalSegmentCount = 0;
  customerOutputStruct& o = QVR_OUT;
  if (!o.KVL_OUT_REDLINE) {
    // Only the count is wanted here: the paths stay with the kept reading.
    long count = 0;
    if (QVR_countVectorArtSelected(plugin, nullptr, &count, nullptr, 1, 0) == kCanceledErr) {
      const QVRDoubleRect zero = {0, 0, 0, 0};
      o.QVR_G_artBounds = o.QVR_G_artPathBounds = zero;
      // A selection that cannot be plotted still shows its own size (none
      // when nothing is selected), not the size of one read before it.
      o.QVR_G_selectionBounds = o.QVR_G_selectionPathBounds = QVR_selectedArtBounds();
      QVR_compute_DBL_PROJET(plugin);
      QVR_compute_DBL_PROJET_SCALED(plugin);
      QVR_compute_DBL_PROJET_ROTATED(plugin);
      QVR_computetiles(plugin, 0);
    }
  }
  QVR_restoreWatchedNotifiers(active);
  return kNoErr;
}
