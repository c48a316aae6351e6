// Host suite "ADM Item Suite", version 9: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMItemSuite9 "ADM Item Suite"
#define kADMItemSuite9Version 9

// Kinds of items the plug-in creates in code.
enum : ASInt32 {
  kADMUserType = 1,         // drawn and tracked by the plug-in's procedures
  kADMTextStaticType = 2,
  kADMPushButtonType = 3,
  kADMPopupListType = 4,
  kADMTextEditType = 5,     // one line of text the user types
  kADMTextCheckBoxType = 6,
  kADMTextRadioButtonType = 7,  // consecutively created radios form a group
  kADMFrameType = 8,        // a rectangle; of zero height, a line
  kADMPictureType = 9,
  kADMSliderType = 10,
  kADMListBoxType = 11,     // a list of entries shown at once
};

// Justification of an item's text.
enum : ASInt32 { kADMLeftJustify = 0, kADMCenterJustify = 1, kADMRightJustify = 2 };

struct ADMItemSuite9 {
  void (*SetNotifyProc)(ADMItemRef item, void (*proc)(ADMItemRef item, ADMNotifierRef notifier));
  void (*DefaultNotify)(ADMItemRef item, ADMNotifierRef notifier);
  void (*SetText)(ADMItemRef item, const char* text);
  void (*GetText)(ADMItemRef item, char* text, ASInt32 maxLen);
  ASInt32 (*GetTextLength)(ADMItemRef item);
  void (*SetJustify)(ADMItemRef item, ASInt32 justify);
  ADMDialogRef (*GetDialog)(ADMItemRef item);
  ASInt32 (*GetID)(ADMItemRef item);
  void (*Enable)(ADMItemRef item, ASBoolean enable);
  ASBoolean (*IsEnabled)(ADMItemRef item);
  // Creates item `itemID` of `type` at `bounds` (dialog pixels) and runs its
  // init procedure (may be null); an existing item of that ID is replaced.
  ADMItemRef (*Create)(ADMDialogRef dialog, ASInt32 itemID, ASInt32 type, const ASRect* bounds,
                       ASErr (*initProc)(ADMItemRef item), ADMUserData data);
  void (*GetBounds)(ADMItemRef item, ASRect* bounds);
  void (*SetBounds)(ADMItemRef item, const ASRect* bounds);
  void (*Show)(ADMItemRef item, ASBoolean show);
  ASBoolean (*IsVisible)(ADMItemRef item);
  // Width and height the item needs for its text; a static text's height is
  // that of the lines its text wraps to in the item's present width.
  void (*GetBestSize)(ADMItemRef item, ASPoint* size);
  // Draw procedures draw in the item's own coordinates: the drawer's bounds
  // are 0, 0, width, height.
  void (*SetDrawProc)(ADMItemRef item, void (*proc)(ADMItemRef item, ADMDrawerRef drawer));
  void (*DefaultDraw)(ADMItemRef item, ADMDrawerRef drawer);
  // The entries of a popup or list item; null for other kinds.
  ADMListRef (*GetList)(ADMItemRef item);
  // A track procedure sees every mouse and key event of the item before the
  // host does. It returns whether the host goes on: after a mouse-up, true
  // notifies the item ("ADM User Changed Notifier"). DefaultTrack does what
  // the host does without a track procedure (check boxes and radios follow
  // the mouse, edit fields take the key) and returns true.
  void (*SetTrackProc)(ADMItemRef item, ASBoolean (*proc)(ADMItemRef item, ADMTrackerRef tracker));
  ASBoolean (*DefaultTrack)(ADMItemRef item, ADMTrackerRef tracker);
  // Runs when the item or its dialog is destroyed.
  void (*SetDestroyProc)(ADMItemRef item, void (*proc)(ADMItemRef item));
  void (*Destroy)(ADMItemRef item);
  // Check boxes and radio buttons: checked or not.
  void (*SetBooleanValue)(ADMItemRef item, ASBoolean value);
  ASBoolean (*GetBooleanValue)(ADMItemRef item);
  // The keyboard focus of the dialog.
  void (*Activate)(ADMItemRef item, ASBoolean activate);
  ASBoolean (*IsActive)(ADMItemRef item);
  // Redraw requests; the host draws on demand, so these only count.
  void (*Invalidate)(ADMItemRef item);
  void (*Update)(ADMItemRef item);
  SPPluginRef (*GetPluginRef)(ADMItemRef item);
  ADMUserData (*GetUserData)(ADMItemRef item);
  // Sliders: the value and its range, whole numbers...
  void (*SetIntValue)(ADMItemRef item, ASInt32 value);
  ASInt32 (*GetIntValue)(ADMItemRef item);
  void (*SetMinMax)(ADMItemRef item, ASInt32 minimum, ASInt32 maximum);
  // Sends the item a notification of `type` ("ADM User Changed Notifier"):
  // its notify procedure runs as if the user had changed it.
  void (*SendNotify)(ADMItemRef item, const char* type);
  // ...or real numbers, which a slider holds as they are.
  void (*SetFloatValue)(ADMItemRef item, double value);
  double (*GetFloatValue)(ADMItemRef item);
  void (*SetFloatMinMax)(ADMItemRef item, double minimum, double maximum);
};
