// Host suite "ADM Dialog Suite", version 9: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMDialogSuite9 "ADM Dialog Suite"
#define kADMDialogSuite9Version 9

// The flyout menu of a floating dialog: a popup item the host makes with
// the dialog, in its title bar.
enum : ASInt32 { kADMMenuItemID = -5 };
// Dialog styles: a modal dialog, and a floating palette (with a flyout menu).
enum : ASInt32 { kADMFloatingDialogStyle = 3, kADMModalDialogStyle = 7 };

struct ADMDialogSuite9 {
  ASInt32 (*Modal)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                  ASErr (*initProc)(ADMDialogRef dialog), ADMUserData userData, ASInt32 options);
  ADMItemRef (*GetItem)(ADMDialogRef dialog, ASInt32 itemID);
  ADMUserData (*GetUserData)(ADMDialogRef dialog);
  void (*SetUserData)(ADMDialogRef dialog, ADMUserData data);
  void (*EndModal)(ADMDialogRef dialog, ASInt32 modalResultID, ASBoolean cancelling);
  // A floating dialog: runs its destroy procedure and those of its items.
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
  // A floating (modeless) dialog from the resource file, created hidden; the
  // init procedure runs before Create returns. Null when the host cannot
  // make it.
  ADMDialogRef (*Create)(SPPluginRef plugin, const char* name, ASInt32 dialogID, ASInt32 style,
                         ASErr (*initProc)(ADMDialogRef dialog), ADMUserData userData, ASInt32 options);
  // Window notifications ("ADM Show Window Notifier", ...) reach this procedure.
  void (*SetNotifyProc)(ADMDialogRef dialog, void (*proc)(ADMDialogRef dialog, ADMNotifierRef notifier));
  void (*DefaultNotify)(ADMDialogRef dialog, ADMNotifierRef notifier);
  void (*DefaultDraw)(ADMDialogRef dialog, ADMDrawerRef drawer);
  // Bounds on the screen (top, left, bottom, right as the rectangle names them).
  void (*GetBoundsRect)(ADMDialogRef dialog, ASRect* bounds);
  void (*SetBoundsRect)(ADMDialogRef dialog, const ASRect* bounds);
  // The window title.
  void (*SetText)(ADMDialogRef dialog, const char* text);
  void (*GetText)(ADMDialogRef dialog, char* text, ASInt32 maxLen);
  // Active dialogs take clicks; an inactive one waits behind a modal dialog.
  void (*Activate)(ADMDialogRef dialog, ASBoolean activate);
  ASBoolean (*IsActive)(ADMDialogRef dialog);
  // Redraw requests; the host draws on demand, so these only count.
  void (*Invalidate)(ADMDialogRef dialog);
  void (*Update)(ADMDialogRef dialog);
};
