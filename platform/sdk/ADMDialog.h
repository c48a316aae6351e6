// Host suite "ADM Dialog Suite", version 9: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMDialogSuite9 "ADM Dialog Suite"
#define kADMDialogSuite9Version 9

struct ADMDialogSuite9 {
  ASInt32 (*Modal)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                  ASErr (*initProc)(ADMDialogRef dialog), ADMUserData userData, ASInt32 options);
  ADMItemRef (*GetItem)(ADMDialogRef dialog, ASInt32 itemID);
  ADMUserData (*GetUserData)(ADMDialogRef dialog);
  void (*SetUserData)(ADMDialogRef dialog, ADMUserData data);
  void (*EndModal)(ADMDialogRef dialog, ASInt32 modalResultID, ASBoolean cancelling);
  void (*Destroy)(ADMDialogRef dialog);
  // Floating dialogs: show or hide, and whether shown.
  void (*Show)(ADMDialogRef dialog, ASBoolean show);
  ASBoolean (*IsVisible)(ADMDialogRef dialog);
  // The item when the dialog has one with that ID, else null (GetItem makes one).
  ADMItemRef (*FindItem)(ADMDialogRef dialog, ASInt32 itemID);
};
