// The session section: its title row (line, disclosure icon, title) and its
// body of before-plot and after-plot switches, the feed-type radios or the
// return-home switch of the family, the foil-cut switch and the quality
// popup; and the feed-type items' init procedures.
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"

namespace {

// Every item the body can hold, whichever variant built it: a change of
// feeder or emulation while the body stands must not leave items behind.
const int32_t kBodyItems[] = {kQVR_GO_BeforeTitle,    kQVR_GO_ReadHardClip, kQVR_GO_Mirror,
                              kQVR_GO_Optimise,       kQVR_GO_AfterTitle,   kQVR_GO_ReturnHome,
                              kQVR_GO_FeedTitle,      kQVR_GO_FeedNone,     kQVR_GO_FeedOneInFromAxis,
                              kQVR_GO_FeedPastCopies, kQVR_GO_FeedHome,     kQVR_GO_Pause,
                              kQVR_GO_FoilCut,        kQVR_GO_QualityTitle, kQVR_GO_QualityPopup,
                              kQVR_GO_SessionNote};

// The item's ID serves as its label number and as the value kept in KVL_PlFeeID, so one procedure
// fits every feed radio. If the stored ID belongs to none of the radios built, none is switched
// on.
ASErr feedRadio(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  QVR_GO_setLabel(item, id);
  sADMItem->SetBooleanValue(item, QVR_PLT.KVL_PlFeeID == id);
  sADMItem->SetTrackProc(item, QVR_GO_radiobuttonTrackProc);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

}  // namespace

// Replaces the title row and stores its height, which does not depend on whether the body is open.
void QVR_GO_addSessionTitle(ADMDialogRef dialog) {
  QVR_GO_removeSessionTitle(dialog);
  const int32_t top = QVR_GO_rowTop(kQVR_GoSessionTitle);
  const int32_t y = top + 4;
  // The line stops at the button edge while the job section is open and runs to the row's right
  // edge otherwise, so the row has to be rebuilt when the job section opens or closes.
  const int32_t lineRight = QVR_jobOpen(QVR_PLT) ? kQVR_GoButtonRight : kQVR_GoRowRight;
  // Top and bottom are equal, which reduces the frame to a line.
  QVR_GO_create(dialog, kQVR_GO_SessionLine, kADMFrameType, y, 4, y, lineRight, GO_LineItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_SessionTriangle, kADMUserType, y + 4, 4, y + 20, 18, GO_IconInitProc);
  QVR_GO_create(dialog, kQVR_GO_SessionTitle, kADMTextStaticType, y + 4, 20, y + 20, 160, GO_MoreTitlItemInitProc);
  // The title is created down to top + 24, so with that bound the row takes 26.
  g->QVR_G_goLayout[kQVR_GoSessionTitle] = QVR_GO_bounds(dialog, kQVR_GO_SessionTitle).bottom + 2 - top;
  QVR_GO_redraw(dialog);
}

void QVR_GO_removeSessionTitle(ADMDialogRef dialog) {
  QVR_GO_removeIcon(dialog, kQVR_GO_SessionLine);
  QVR_GO_removeIcon(dialog, kQVR_GO_SessionTriangle);
  QVR_GO_removeItem(dialog, kQVR_GO_SessionTitle);
  QVR_GO_redraw(dialog);
}

// Builds the body in three columns: the before-plot switches from 4, the panel-end items from 135,
// the quality popup from 278. Only the middle column varies in length, by family and by the
// foil-cut setting.
void QVR_GO_addSessionItem(ADMDialogRef dialog) {
  QVR_GO_removeSessionItem(dialog);
  // The items are already removed, so the redraw is still needed to clear them from the dialog.
  if (!QVR_sessionOpen(QVR_PLT)) return QVR_GO_redraw(dialog);
  const int32_t s = QVR_GO_rowTop(kQVR_GoSessionBody);
  QVR_GO_create(dialog, kQVR_GO_BeforeTitle, kADMTextStaticType, s, 4, s + 16, 124, GO_BeforePanTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_Optimise, kADMTextCheckBoxType, s + 18, 8, s + 34, 135, GO_OptimiseTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_Mirror, kADMTextCheckBoxType, s + 36, 8, s + 52, 135, GO_MirrorTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_ReadHardClip, kADMTextCheckBoxType, s + 54, 8, s + 70, 135,
                GO_ReadHardClipTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_AfterTitle, kADMTextStaticType, s, 135, s + 16, 270, GO_AfterPanTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_QualityTitle, kADMTextStaticType, s, 278, s + 16, 358, GO_QualityTitlItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_QualityPopup, kADMPopupListType, s + 16, 278, s + 38, 358,
                GO_QualityMenuItemInitProc);
  QVR_GO_create(dialog, kQVR_GO_Pause, kADMTextCheckBoxType, s + 18, 135, s + 34, 270, GO_PauseTitlItemInitProc);

  // Follows the lowest item of the middle column. The foil-cut switch is placed under it and the
  // height is measured from it, so a new panel-end case must set it.
  int32_t last = kQVR_GO_Pause;
  switch (QVR_panelEndChoice()) {
    case kQVR_PanelEndReturnHome:
      QVR_GO_create(dialog, kQVR_GO_ReturnHome, kADMTextCheckBoxType, s + 36, 135, s + 52, 270,
                    GO_ReturnHomeTitlItemInitProc);
      last = kQVR_GO_ReturnHome;
      break;
    case kQVR_PanelEndFeedRadios: {
      QVR_GO_create(dialog, kQVR_GO_FeedTitle, kADMTextStaticType, s + 36, 135, s + 52, 270, GO_FeedTypeTitlInitProc);
      // Indexed by the distance from kQVR_GO_FeedNone, so the four feed IDs must be consecutive
      // and in this order.
      ASErr (*const inits[])(ADMItemRef) = {GO_FeedType1InitProc, GO_FeedType2InitProc, GO_FeedType3InitProc,
                                            GO_FeedType4InitProc};
      int32_t top = s + 54;
      // Some families start at a later radio, which then takes the first place with no gap. From
      // the first ID the tops are s + 54, 74, 94 and 114; starting one later, the home radio
      // stands at s + 94. The first ID must not lie below kQVR_GO_FeedNone, or the index turns
      // negative.
      for (int32_t id = QVR_firstFeedRadio(); id <= kQVR_GO_FeedHome; ++id, top += 20)
        QVR_GO_create(dialog, id, kADMTextRadioButtonType, top, 139, top + 18, 339, inits[id - kQVR_GO_FeedNone]);
      last = kQVR_GO_FeedHome;
      break;
    }
    case kQVR_PanelEndNone:
      break;
  }
  if (QVR_PLT.KVL_PlFoilCut) {
    // The switch takes its left and right edges from the item above: 135 to 270 under the pause or
    // return-home box, 139 to 339 under the radios.
    const ASRect under = QVR_GO_bounds(dialog, last);
    QVR_GO_create(dialog, kQVR_GO_FoilCut, kADMTextCheckBoxType, under.bottom + 2, under.left, under.bottom + 18,
                  under.right, GO_FoilCutTitlItemInitProc);
    last = kQVR_GO_FoilCut;
  }

  // The longer of the left and middle columns sets the height. With the pause box alone the left
  // column wins, s + 70 against s + 34, giving 74; with four radios and the foil cut the middle
  // one reaches s + 150, giving 154.
  int32_t bottom = QVR_GO_bounds(dialog, last).bottom;
  const int32_t left =
      QVR_GO_bounds(dialog, QVR_GO_item(dialog, kQVR_GO_ReadHardClip) ? kQVR_GO_ReadHardClip : kQVR_GO_Mirror).bottom;
  if (left > bottom) bottom = left;
  if (QVR_GO_item(dialog, kQVR_GO_FeedHome) && QVR_GO_bounds(dialog, kQVR_GO_FeedHome).bottom > bottom)
    bottom = QVR_GO_bounds(dialog, kQVR_GO_FeedHome).bottom;
  // Assigned outright, so the body can also become shorter when a rebuild leaves items out.
  g->QVR_G_goLayout[kQVR_GoSessionBody] = bottom + 4 - s;
  QVR_GO_redraw(dialog);
}

// Does not redraw, unlike the removal of the title row; a caller that does not build the body
// again must do so itself.
void QVR_GO_removeSessionItem(ADMDialogRef dialog) {
  for (int32_t id : kBodyItems) {
    if (id == kQVR_GO_QualityPopup) QVR_GO_removePopup(dialog, id);
    else QVR_GO_removeItem(dialog, id);
  }
}

// ---- Feed type ----

ASErr GO_FeedTypeTitlInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_FeedTitle);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

// The procedures differ only in name, one for each place in the table of QVR_GO_addSessionItem;
// feedRadio tells the radios apart by their IDs.
ASErr GO_FeedType1InitProc(ADMItemRef item) { return feedRadio(item); }
ASErr GO_FeedType2InitProc(ADMItemRef item) { return feedRadio(item); }
ASErr GO_FeedType3InitProc(ADMItemRef item) { return feedRadio(item); }

ASErr GO_FeedType4InitProc(ADMItemRef item) {
  // Building the home radio also writes a setting: KVL_PlHome is brought into line with the stored
  // feed type, 1 for home and 0 for any other.
  QVR_PLT.KVL_PlHome = QVR_PLT.KVL_PlFeeID == kQVR_FeedHome ? 1 : 0;
  return feedRadio(item);
}
