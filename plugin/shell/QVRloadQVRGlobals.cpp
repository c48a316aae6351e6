// Start-up: defaults first, saved preferences over them, then the bundle.
#include "plugin/shell/QVRloadQVRGlobals.h"

#include <cstring>
#include <string>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVRbundleCopies.h"
#include "plugin/devicelink/QVRjobFiles.h"
#include "plugin/devicelink/QVRserialinit.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"

namespace {

const int32_t kQVR_DefaultUnitID = kQVR_UnitMillimetre;
const size_t kQVR_PrefixPartSize = 65;  // the parts of the global prefix: 64 characters

void readIdentity(SPPluginRef plugin, int32_t index, char* out, size_t size) {
  out[0] = 0;
  if (sADMBasic) sADMBasic->GetIndexString(plugin, kQVR_IdentityStrings, index, out, (ASInt32)size);
}

void loadIdentityTexts(SPPluginRef plugin) {
  readIdentity(plugin, kQVR_IdentityVersion, g->KVL_Version, sizeof g->KVL_Version);
  readIdentity(plugin, kQVR_IdentityPrefixHead, g->QVR_G_globalPrefix, kQVR_PrefixPartSize);
  SUsafestrncat(g->QVR_G_globalPrefix, g->KVL_Version, sizeof g->QVR_G_globalPrefix);
  readIdentity(plugin, kQVR_IdentityPrefixTail, g->QVR_G_prefixTail, kQVR_PrefixPartSize);
  SUsafestrncat(g->QVR_G_globalPrefix, g->QVR_G_prefixTail, sizeof g->QVR_G_globalPrefix);
}

bool loadGlobalKey(int row) { return QVR_loadPrefKey(g->QVR_G_globalPrefix, kQVR_GlobalKeys[row]); }

}  // namespace

ASErr QVR_loadGlobals(SPPluginRef plugin) {
  if (!g) return kNoErr;
  g->QVR_G_goSetupEntry = 0;
  g->QVR_G_fileOutput = 1;
  g->QVR_G_tempFileOutput = 1;
  g->QVR_G_paletteStartFlag = 0;
  g->QVR_G_cursorID = 18001;
  g->QVR_G_toolHeadAction = kQVR_HeadIdle;
  g->QVR_G_toolHeadStep = 6;
  g->QVR_G_toolHeadDirection = 6;
  g->QVR_G_alertDetail = 0;

  loadIdentityTexts(plugin);

  // The saved plotter choice, checked against the catalogue: a sub-group or a
  // device it does not hold falls back to the start-up choice.
  g->KVL_DeviceSubGroupID = kQVR_DefaultSubGroupID;
  loadGlobalKey(kQVR_KeySubGroup);
  QVR_extractPlotterGroup(plugin);
  QVR_definePlotterGroup(plugin);
  g->KVL_DeviceID = kQVR_DefaultDeviceID;
  const bool deviceSaved = loadGlobalKey(kQVR_KeyDevice);
  const int32_t savedDevice = g->KVL_DeviceID;
  QVR_settlePlotterChoice(plugin);
  // A saved model the catalogue does not hold (one of another version) is
  // told with the model used instead.
  if (deviceSaved && !QVR_findDeviceRow(savedDevice)) QVR_noteSavedModelNotKnown(g->QVR_G_globalPrefix, savedDevice);
  QVR_loadModelTexts(plugin);

  g->KVL_UnitID = kQVR_DefaultUnitID;
  loadGlobalKey(kQVR_KeyUnit);
  QVR_setDisplayUnit(g->KVL_UnitID);

  g->QVR_G_expertSetupFlag = 1;
  g->QVR_G_plotterSetupFlag = 0;

  QVR_loadModelDefaults(plugin);
  QVR_loadModelPrefs(plugin);
  QVR_loadGlobalStuff(plugin);

  // The first request finds and loads the bundle.
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceFindBundle;
  QVR_pushKorvelix(plugin);
  const bool missing = g->QVR_Answer.QVR_errorID == kQVR_ErrNoEntry;
  // A copy passed by is named, with the one used or the lack of any.
  const std::string passedBy = QVR_bundleCopiesPassedByText(missing ? nullptr : g->QVR_Answer.QVR_bundleFolderURL);
  if (!passedBy.empty() && sADMBasic) sADMBasic->MessageAlert(QVR_macRomanOf(passedBy).c_str());
  if (missing) {
    // One message, naming the cause and the cure: the bundle is not
    // installed (no USB plotter can be found without it either).
    if (passedBy.empty()) {
      g->QVR_G_alertID = kQVR_BundleMissingAlert;
      QVR_ErrorAlert(plugin);
    }
    QVR_SER.QVR_USBPORT = 0;
    return kNoErr;
  }
  if (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputSerial) {
    QVR_loadCustomerDefaultSerialSetup(plugin);
    QVR_loadCustomerSerialPrefs(plugin);
    QVR_settleSavedSerialPort(plugin);
  }
  return kNoErr;
}
