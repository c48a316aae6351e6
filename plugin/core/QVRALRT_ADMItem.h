// The plug-in's alert: shows the message whose number stands in
// g->QVR_G_alertID. It sets no abort flag: callers that must stop set it.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"

enum { kQVR_MessageDialogID = 18001 };

void QVR_ErrorAlert(SPPluginRef plugin);
