// The message dialog: one message of the plug-in with OK, and for the two
// questions of the output run also Cancel.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"

enum {
  kQVR_AskBeforeHardClip = 152,  // message asking before the hard clip is read
  kQVR_AskBeforePanel = 153,     // message asking before the next panel is sent
};

// The message dialog's name, and its items: the message, OK, and Cancel
// (a question's only).
#define kQVR_MessageDialogName "QVR Welcome Dialog"
enum { kQVR_MessageOKItem = 1, kQVR_MessageCancelItem = 2, kQVR_MessageTextItem = 5 };

// Init procedure of the modal message dialog (style 7). Shows entry
// g->QVR_G_alertID of the alert texts, or, when g->QVR_G_alertDetail names a
// failed file-system call (1..14), that call in a host alert and a general
// text in the dialog; the detail is 0 afterwards. The modal call returns 1
// for OK and 2 for Cancel (offered for the two questions only). The dialog
// is placed where the message or port dialog was last closed.
ASErr QVRWelcomeDlgInitProc(ADMDialogRef dialog);

// Item procedures of the message dialog.
ASErr WELC_PictInitProc(ADMItemRef item);
ASErr WELC_FieldInitProc(ADMItemRef item);
ASErr WELC_OkInitProc(ADMItemRef item);
ASErr WELC_CancelInitProc(ADMItemRef item);
void QVR_WELC_DlgOKButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier);
void myWELC_PictDrawProc(ADMItemRef item, ADMDrawerRef drawer);
// Sizes the dialog to its OK button and shows it with its items.
void update_WELC_DIALOG(ADMDialogRef dialog);
void QVRWELC_DialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer);
// Saves the position, forgets the dialog and gives back the suites its init
// procedure held.
void QVRWELC_DlgDestroyProc(ADMDialogRef dialog);

// The dialog position shared by the message and the port dialog: read from
// the global preferences (100, 100 when not saved yet) and saved back.
void QVR_moveToSavedDialogPosition(ADMDialogRef dialog);
void QVR_saveDialogPosition(ADMDialogRef dialog);
