// The plug-in's alert: shows the message whose number stands in
// g->QVR_G_alertID. It sets no abort flag: callers that must stop set it.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"

enum { kQVR_MessageDialogID = 18001 };

// Messages of red-line mode (entries of kQVR_AlertStrings), which the palette
// and the output dialog both show.
enum {
  kQVR_RedLineAlert = 1,    // an edit that red-line mode forbids
  kQVR_DocOriginAlert = 4,  // red-line mode wants the selection as the origin
};

void QVR_ErrorAlert(SPPluginRef plugin);
