// TEMP stand-ins for device-link units that have not landed yet: the serial
// link set-up and the init procedures of the port and message dialogs. They
// are weak, so the device link's own definitions replace them.
#include "plugin/engine/QVRoutputDeps.h"

__attribute__((weak)) ASInt32 QVR_initCommunication(SPPluginRef plugin) { return 0; }
__attribute__((weak)) ASErr QVR_PRT_portDlgInitProc(ADMDialogRef dialog) { return kNoErr; }
__attribute__((weak)) ASErr QVRWelcomeDlgInitProc(ADMDialogRef dialog) { return kNoErr; }
