// The floating palette: its creation at start-up, its init procedure (which
// builds every section), the window notifications it follows, and its
// destruction, which saves its placement under the global prefix.
#pragma once
#include "platform/sdk/SPMessages.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

enum { kQVR_PaletteDialogID = 18000 };

// Creates and shows the palette once, at start-up. Returns 0.
ASErr QVR_create_KorvelixDlog(SPInterfaceMessage* message);
ASErr QVR_plotterDlgInitProc(ADMDialogRef dialog);
void QVRProjDlgNotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier);
void QVRplotterDlgDestroyProc(ADMDialogRef dialog);
void QVRQVR_KorvelixDialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer);
