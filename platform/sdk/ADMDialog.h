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
  // The plug-in that opened the dialog.
  SPPluginRef (*GetPluginRef)(ADMDialogRef dialog);
  // Screen position of the top-left corner, and the size in pixels.
  void (*Move)(ADMDialogRef dialog, ASInt32 x, ASInt32 y);
  void (*GetPosition)(ADMDialogRef dialog, ASPoint* position);
  void (*Size)(ADMDialogRef dialog, ASInt32 width, ASInt32 height);
  // The dialog's own rectangle: 0, 0, width, height.
  void (*GetLocalRect)(ADMDialogRef dialog, ASRect* rect);
  void (*SetDefaultItemID)(ADMDialogRef dialog, ASInt32 itemID);
  ASInt32 (*GetDefaultItemID)(ADMDialogRef dialog);
  void (*SetCancelItemID)(ADMDialogRef dialog, ASInt32 itemID);
  ASInt32 (*GetCancelItemID)(ADMDialogRef dialog);
  void (*SetDrawProc)(ADMDialogRef dialog, void (*proc)(ADMDialogRef dialog, ADMDrawerRef drawer));
  // Runs once the dialog is closed.
  void (*SetDestroyProc)(ADMDialogRef dialog, void (*proc)(ADMDialogRef dialog));
};
