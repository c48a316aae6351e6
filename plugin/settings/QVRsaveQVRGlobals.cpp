// Shutdown: every setting back into the host's preference store.
#include "plugin/settings/QVRsaveQVRGlobals.h"

#include <cstdio>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/settings/QVRsavecustomerPrefs.h"
#include "plugin/core/QVRsuites.h"

ASErr saveQVRGlobals(SPPluginRef plugin) {
  // Without the prefixes of a completed start-up there is nothing to save.
  if (!g || !sAIPrefs || !g->QVR_G_globalPrefix[0] || !g->QVR_G_modelPrefix[0]) return kNoErr;
  QVR_savePrefKeys(g->QVR_G_globalPrefix, kQVR_GlobalKeys, kQVR_GlobalKeyCount);
  QVR_saveModelPrefs(plugin);
  return kNoErr;
}

namespace {
void (*gSettleBeforeSave)(void) = nullptr;
}  // namespace

void QVR_setSettleBeforeSave(void (*settle)(void)) { gSettleBeforeSave = settle; }

void QVR_saveModelPrefs(SPPluginRef plugin) {
  if (!g || !sAIPrefs || !g->QVR_G_modelPrefix[0]) return;
  if (gSettleBeforeSave) gSettleBeforeSave();
  saveCustomerSerialPrefs(plugin);
  // The location ID is kept as the signed decimal text of its 32 bits; a
  // saved text that names none stays as the user wrote it while no other
  // plotter is chosen. With the serial method the saved text stays as it
  // is: the serial services take the request's device slot for the serial
  // adapter, so it holds no USB plotter then, and a user who goes back to
  // USB finds the plotter saved.
  const uint32_t chosen = g->QVR_Answer.QVR_USBDevices[0].locationID;
  char saved[256];
  const bool read = QVR_savedUSBLocation(nullptr, saved, sizeof saved);
  const bool keep = saved[0] && (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputSerial ||
                                 (chosen == kQVR_USBLocationUnread && !read));
  if (!keep) {
    char location[16];
    std::snprintf(location, sizeof location, "%d", (int)(int32_t)chosen);
    sAIPrefs->PutStringPreference(g->QVR_G_modelPrefix, kQVR_USBLocationKey, location);
  }
  saveCustomerPlotterPrefs(plugin);
  saveCustomerOutputPrefs(plugin);
}
