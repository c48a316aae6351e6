// The message dialog, built in code: a picture, the message text, OK and,
// for the questions asked during the output run, Cancel.
#include "plugin/core/QVRwelcome.h"

#include <cstdio>

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"

namespace {

// Runs the message dialog from opening to teardown, steered by QVR_G_alertID and QVR_G_alertDetail
// in g, which must be set before it opens. The init procedure takes the suites and creates the
// items while the window is hidden, and the items' own init procedures fill in the texts.
// update_WELC_DIALOG then sizes the window round the OK button and shows it. The destroy procedure
// stores the window's position and gives back the suites taken at the start.
enum { kOKItem = kQVR_MessageOKItem, kCancelItem = kQVR_MessageCancelItem, kPictItem = 4, kTextItem = kQVR_MessageTextItem };
enum { kLabelMax = 65, kTextMax = 255 };
enum { kGeneralFailureEntry = 5, kCancelLabelEntry = 2, kOKLabelEntry = 1, kReadLabelEntry = 151 };
enum { kPictureID = 11278 };

const char kPositionKey[] = "kQVR_PRT_LocationStr";
const ASPoint kDefaultPosition = {100, 100};

// Items of the dialog as left, top, right, bottom.
const ASRect kPictRect = {16, 15, 254, 169};
const ASRect kTextRect = {270, 15, 454, 115};
const ASRect kOKRect = {404, 143, 454, 169};

// Names of the failed file-system calls by detail number; 9 has none.
const char* const kFileCallNames[] = {
    nullptr,
    " NavGetDefaultDialogCreationOptions : error #",  // 1
    " NavDialogGetReply : error #",                   // 2
    " NavDisposeReply : error #",                     // 3
    " kQVRFSpDeleteErr : error #",                    // 4
    " FSMakeFSRefUnicode : error #",                  // 5
    " FSpCreate : error #",                           // 6
    " FSCreateFileUnicode : error #",                 // 7
    " FSGetCatalogInfo : error #",                    // 8
    nullptr,                                          // 9
    " FSpSetFInfo : error #",                         // 10
    " FSpOpenDF : error #",                           // 11
    " FSClose : error #",                             // 12
    " FlushVol : error #",                            // 13
    " An error occurs while writing the file : error #",  // 14
};
const int kFileCallCount = sizeof kFileCallNames / sizeof kFileCallNames[0];

// Only these two messages get a Cancel button; any other alert ID has OK alone.
bool isQuestion() {
  return g->QVR_G_alertID == kQVR_AskBeforeHardClip || g->QVR_G_alertID == kQVR_AskBeforePanel;
}

SPPluginRef pluginOf(ADMItemRef item) { return sADMDialog->GetPluginRef(sADMItem->GetDialog(item)); }

// `maxLen` may be at most kTextMax, the buffer being one byte longer.
void setIndexedText(ADMItemRef item, ASInt32 list, ASInt32 entry, ASInt32 maxLen) {
  char text[kTextMax + 1] = "";
  sADMBasic->GetIndexString(pluginOf(item), list, entry, text, maxLen);
  sADMItem->SetText(item, text);
}

// Widens a button to the left to its text's best width + 8, keeping its
// right edge.
void widenToText(ADMItemRef item) {
  if (!item) return;
  ASPoint best = {};
  sADMItem->GetBestSize(item, &best);
  ASRect r = {};
  sADMItem->GetBounds(item, &r);
  // The width follows the text both ways: with the right edge at 454, a best width of 60 puts the
  // left edge at 386, and one of 30 puts it at 416.
  r.left = (ASInt16)(r.right - (best.h + 8));
  sADMItem->SetBounds(item, &r);
}

void showButton(ADMItemRef item) {
  sADMItem->Enable(item, true);
  sADMItem->Show(item, true);
  sADMItem->SetNotifyProc(item, QVR_WELC_DlgOKButtonCallBackProc);
}

}  // namespace

void QVR_moveToSavedDialogPosition(ADMDialogRef dialog) {
  // The default stands when there is no preference suite to ask.
  ASPoint where = kDefaultPosition;
  if (sAIPrefs) sAIPrefs->GetPointPreference(g->QVR_G_globalPrefix, kPositionKey, &where);
  sADMDialog->Move(dialog, where.h, where.v);
}

void QVR_saveDialogPosition(ADMDialogRef dialog) {
  ASPoint where = {};
  sADMDialog->GetPosition(dialog, &where);
  if (sAIPrefs) sAIPrefs->PutPointPreference(g->QVR_G_globalPrefix, kPositionKey, &where);
}

ASErr QVRWelcomeDlgInitProc(ADMDialogRef dialog) {
  // The dialog may be opened from any callback: the suites are held for its
  // item procedures, which the host calls directly, until it is destroyed.
  if (!sSPBasic) return kNoErr;
  acquireSuites(sSPBasic);
  // Tested only after acquiring, which may be what fills these pointers. The release balances the
  // count here, as no destroy procedure is set yet to do it.
  if (!g || !sADMDialog || !sADMItem || !sADMBasic) {
    releaseSuites(sSPBasic);
    return kNoErr;
  }
  SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
  if (sSPAccess && plugin) sSPAccess->GetPluginAccess(plugin, &g->QVR_G_pluginAccess);
  g->QVR_G_messageDialog = dialog;

  QVR_moveToSavedDialogPosition(dialog);
  sADMDialog->Show(dialog, false);

  sADMItem->Create(dialog, kPictItem, kADMUserType, &kPictRect, WELC_PictInitProc, nullptr);
  sADMItem->Create(dialog, kTextItem, kADMTextStaticType, &kTextRect, WELC_FieldInitProc, nullptr);
  ADMItemRef ok = sADMItem->Create(dialog, kOKItem, kADMPushButtonType, &kOKRect, WELC_OkInitProc, nullptr);
  // Has to follow Create, whose init procedure sets the label that is measured, and come before
  // Cancel is placed from the bounds of OK.
  widenToText(ok);
  if (isQuestion()) {
    ASRect okBounds = {};
    sADMItem->GetBounds(ok, &okBounds);
    ASRect r = {};
    // Cancel sits 10 to the left of OK as widened: with OK's left edge at 386 and top at 143, it
    // starts as 326 to 376 across and 145 to 167 down, and is then fitted to its own label.
    r.top = (ASInt16)(okBounds.top + 2);
    r.bottom = (ASInt16)(r.top + 22);
    r.right = (ASInt16)(okBounds.left - 10);
    r.left = (ASInt16)(r.right - 50);
    widenToText(sADMItem->Create(dialog, kCancelItem, kADMPushButtonType, &r, WELC_CancelInitProc, nullptr));
  }
  sADMDialog->SetDefaultItemID(dialog, kOKItem);
  // Cancel exists only for a question, so other messages get no cancel item.
  if (sADMDialog->FindItem(dialog, kCancelItem)) sADMDialog->SetCancelItemID(dialog, kCancelItem);

  update_WELC_DIALOG(dialog);
  sADMDialog->SetDrawProc(dialog, QVRWELC_DialogDrawProc);
  // From here on the suites taken above are released by the destroy procedure.
  sADMDialog->SetDestroyProc(dialog, QVRWELC_DlgDestroyProc);
  return kNoErr;
}

ASErr WELC_PictInitProc(ADMItemRef /*item*/) { return kNoErr; }

// Puts in the general failure text first. With detail 0 the text of the alert ID replaces it; with
// any other detail it stays, and a known file call is named in a separate alert.
ASErr WELC_FieldInitProc(ADMItemRef item) {
  setIndexedText(item, kQVR_MessageStrings, kGeneralFailureEntry, kTextMax);
  const ASInt32 detail = g->QVR_G_alertDetail;
  if (detail == 0) {
    setIndexedText(item, kQVR_AlertStrings, g->QVR_G_alertID, kTextMax);
    if (sADMItem->GetTextLength(item) == 0) {
      // A message without a text still tells the user which one it is.
      char text[32];
      std::snprintf(text, sizeof text, "Message %d", (int)g->QVR_G_alertID);
      sADMItem->SetText(item, text);
    }
    sADMItem->Enable(item, true);
    return kNoErr;
  }
  // Details 1 to 14 except 9 have a name; 9, a negative number or one past the table raises no
  // extra alert.
  if (detail > 0 && detail < kFileCallCount && kFileCallNames[detail]) {
    char text[kTextMax + 1];
    std::snprintf(text, sizeof text, "%s%d", kFileCallNames[detail], (int)detail);
    sADMBasic->MessageAlert(text);
  }
  // Cleared once used, so that the next message shows its own alert text unless a new detail is
  // set.
  g->QVR_G_alertDetail = 0;
  return kNoErr;
}

ASErr WELC_OkInitProc(ADMItemRef item) {
  // Only the hard-clip question has its own label here; the panel question keeps the ordinary OK
  // label.
  if (g->QVR_G_alertID == kQVR_AskBeforeHardClip)
    setIndexedText(item, kQVR_AlertStrings, kReadLabelEntry, kLabelMax);
  else
    setIndexedText(item, kQVR_PortStrings, kOKLabelEntry, kLabelMax);
  showButton(item);
  return kNoErr;
}

ASErr WELC_CancelInitProc(ADMItemRef item) {
  setIndexedText(item, kQVR_MessageStrings, kCancelLabelEntry, kLabelMax);
  showButton(item);
  return kNoErr;
}

// Serves both buttons. The default handling runs for either, and only Cancel on the hard-clip
// question beeps as well.
void QVR_WELC_DlgOKButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier) {
  sADMItem->DefaultNotify(item, notifier);
  if (sADMItem->GetID(item) == kCancelItem && g->QVR_G_alertID == kQVR_AskBeforeHardClip) sADMBasic->Beep();
}

void update_WELC_DIALOG(ADMDialogRef dialog) {
  if (ADMItemRef ok = sADMDialog->FindItem(dialog, kOKItem)) {
    ASRect r = {};
    sADMItem->GetBounds(ok, &r);
    // widenToText keeps the right edge of OK, so a longer label does not change the window: 454
    // and 169 give 458 by 185.
    sADMDialog->Size(dialog, r.right + 4, r.bottom + 16);
    sADMDialog->Show(dialog, true);
  }
  if (ADMItemRef text = sADMDialog->FindItem(dialog, kTextItem)) sADMItem->Show(text, true);
  if (ADMItemRef pict = sADMDialog->FindItem(dialog, kPictItem)) {
    sADMItem->Show(pict, true);
    sADMItem->SetDrawProc(pict, myWELC_PictDrawProc);
  }
}

void myWELC_PictDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  if (sADMItem->GetID(item) != kPictItem || !sADMIcon || !sADMDrawer) return;
  // The icon is fetched and destroyed within each draw, so none is held between draws; without the
  // resource only the default drawing shows.
  ADMIconRef picture = sADMIcon->GetFromResource(pluginOf(item), "QVR_MESSAGE_PICT", kPictureID, 0);
  if (!picture) return;
  ASRect r;
  sADMDrawer->GetBoundsRect(drawer, &r);
  sADMDrawer->DrawIconCentered(drawer, picture, &r);
  sADMIcon->Destroy(picture);
}

void QVRWELC_DialogDrawProc(ADMDialogRef /*dialog*/, ADMDrawerRef /*drawer*/) {}

void QVRWELC_DlgDestroyProc(ADMDialogRef dialog) {
  // Without g there is neither a preference prefix nor a dialog reference to update, but the suite
  // count must still come down.
  if (!g) {
    releaseSuites(sSPBasic);
    return;
  }
  // Comes before the release, which on the outermost level sets to null the dialog and preference
  // suite pointers this call uses.
  QVR_saveDialogPosition(dialog);
  // Compared first, so that a reference to another message dialog opened since is kept.
  if (g->QVR_G_messageDialog == dialog) g->QVR_G_messageDialog = nullptr;
  releaseSuites(sSPBasic);
}
