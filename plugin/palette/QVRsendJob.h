// What Send opens until the output dialog is wired in: a modal "QVR Go
// Dialog" with the output dialog's third button (file output, item 3) and
// Cancel (item 2). The file button runs the plot job as the output dialog's
// does.
#pragma once
#include "platform/sdk/SPTypes.h"

enum { kQVR_OutputDialogID = 18001 };

ASErr QVR_PLT_SendFileDlgInitProc(ADMDialogRef dialog);
