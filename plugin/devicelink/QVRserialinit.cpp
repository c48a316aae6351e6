// Preparing the device link before output: the USB device set-up.
#include "plugin/devicelink/QVRserialinit.h"

#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/shell/QVRGlobals.h"

ASErr QVR_OSX_initUSBCommunication(SPPluginRef plugin) {
  g->QVR_Answer.QVR_errorID = kQVR_Success;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceUSBSetup;
  QVR_pushKorvelix(plugin);
  return kNoErr;
}
