// Test fixtures of the device link.
#include "tests/devicelink/BundleFixture.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/devicelink/QVR_loadBundle.h"

// Readies a device-link test by installing the scripted bundle and requesting its lookup;
// resetting afterwards keeps that lookup out of the recorded calls.
bool korvStartFakeBundle(const KorvBundleFolders& folders, SPPluginRef plugin) {
  folders.installFoundation(folders.userFolder);
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceFindBundle;
  QVR_pushKorvelix(plugin);
  if (g->QVR_Answer.QVR_errorID != kQVR_Success) return false;
  korvfake::reset();
  return true;
}
