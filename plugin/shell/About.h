// The About box.
#pragma once
#include "platform/sdk/SPMessages.h"

// Runs the About box modally, with an init procedure that hooks its OK item.
enum { kAboutDialogID = 16000 };

ASInt32 goAbout(SPInterfaceMessage* message);
ASErr AboutPluginInitProc(ADMDialogRef dialog);
void AboutDlgOKButtonProc(ADMItemRef item, ADMNotifierRef notifier);
