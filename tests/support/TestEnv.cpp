// Test environment for unit tests of the plug-in's code.
#include "tests/support/TestEnv.h"

#include <cstdlib>

#include "platform/host/resources.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/shell/pluginHandler.h"

// Leak reports left out of the sanitizer build: the font and picture
// libraries the host draws dialog pictures with keep caches for the life of
// the process.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libcairo.so\nleak:librsvg-2.so\nleak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\nleak:libpango\nleak:libharfbuzz.so\nleak:libfreetype.so\n";
}

std::string KorvTestEnv::resourceDir() { return KORV_RESOURCE_DIR; }

// The host is reset before the resources go in, and a failed load is recorded without stopping the
// set-up. Suites still held from earlier are released down to depth 0, so exactly one acquire is
// outstanding afterwards.
KorvTestEnv::KorvTestEnv() {
  korvhost::reset();
  std::string error;
  if (!korvhost::loadResources(resourceDir(), &error)) ADD_FAILURE() << error;
  sSPBasic = korvhost::basicSuite();
  while (QVR_acquireDepth() > 0) releaseSuites(korvhost::basicSuite());
  acquireSuites(korvhost::basicSuite());
  // A record left by an earlier user is freed first; calloc then gives the new one zeros
  // throughout.
  std::free(g);
  g = static_cast<QVR_Globals*>(std::calloc(1, sizeof(QVR_Globals)));
}

// The suites go back while g and the host still exist.
KorvTestEnv::~KorvTestEnv() {
  while (QVR_acquireDepth() > 0) releaseSuites(korvhost::basicSuite());
  std::free(g);
  g = nullptr;
  korvhost::reset();
}

void korvChooseModel(SPPluginRef plugin, int device, int emulation) {
  g->KVL_DeviceID = device;
  QVR_settlePlotterChoice(plugin);
  QVR_extractPlotterGroup(plugin);
  QVR_definePlotterGroup(plugin);
  QVR_loadModelTexts(plugin);
  QVR_loadModelDefaults(plugin);
  // Set after the model's defaults are loaded and before the final settling, so that the settling
  // works with the language asked for.
  if (emulation) QVR_PLT.KVL_PlEmul = emulation;
  QVR_settlePlotterSetup();
}

std::vector<int32_t> korvCatalogueModels() {
  std::vector<int32_t> models;
  for (int i = 0; i < kQVR_SeriesRowCount; ++i) {
    const QVR_SeriesRow& row = kQVR_SeriesRows[i];
    // A row with first device 0 adds nothing. Both ends count: 5 to 7 gives 5, 6, 7.
    if (row.firstDevice == 0) continue;
    for (int32_t device = row.firstDevice; device <= row.lastDevice; ++device) models.push_back(device);
  }
  return models;
}
