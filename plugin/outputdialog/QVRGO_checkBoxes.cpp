// The output dialog's check boxes: one table of the setting each one
// toggles, which the click and every refresh read alike; their init
// procedures, tracker and notify procedure; and the two panel-range radios.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

// The item's ID doubles as its entry in the dialog's string list, so a new box needs its label at
// that same number. Both procedures go in together: the tracker changes the setting, while the
// notify procedure just refreshes the dialog.
ASErr checkBox(ADMItemRef item, bool checked, bool enable = true) {
  const int32_t id = sADMItem->GetID(item);
  QVR_GO_setLabel(item, id);
  // A false `enable` leaves the item's state as it was rather than disabling it.
  if (enable) QVR_GO_setEnabled(item, true);
  sADMItem->SetBooleanValue(item, checked ? 1 : 0);
  sADMItem->SetNotifyProc(item, goCheckBoxesButtonProc);
  sADMItem->SetTrackProc(item, QVR_GO_CheckBoxTrackProc);
  return kNoErr;
}

ASErr panelRadio(ADMItemRef item, bool on) {
  QVR_GO_setLabel(item, sADMItem->GetID(item));
  sADMItem->SetBooleanValue(item, on ? 1 : 0);
  sADMItem->SetNotifyProc(item, GO_PanRangeProc);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

}  // namespace

// The pointer leads into the live output or plotter record, so writing through it changes the
// setting itself. Several IDs may share one byte: the three waits switches all toggle
// KVL_PlChPenWait. An ID without a case gives nullptr, which callers must test for.
uint8_t* QVR_GO_checkBoxFlag(int32_t itemID) {
  customerOutputStruct& o = QVR_OUT;
  customerPlotterStruct& p = QVR_PLT;
  switch (itemID) {
    case kQVR_GO_ReadHardClip: return &o.KVL_OUT_DORARDCBX;
    case kQVR_GO_Mirror: return &o.KVL_OUT_MIRCBX;
    case kQVR_GO_Optimise: return &o.KVL_OUT_OPTICBX;
    case kQVR_GO_ReturnHome: return &p.KVL_PlHome;
    case kQVR_GO_Pause: return &o.KVL_OUT_PAUSECBX;
    case kQVR_GO_FoilCut: return &p.KVL_PlDoFoilcut;
    case kQVR_GO_UpSpeedSwitch: return &p.KVL_PlChSpeedUp;
    case kQVR_GO_DownSpeedSwitch: return &p.KVL_PlChSpeedDown;
    case kQVR_GO_PressureSwitch: return &p.KVL_PlChPressure;
    case kQVR_GO_AccelerationSwitch: case kQVR_GO_AristoAccelerationSwitch:
      // For the Liberty family this is the same byte that kQVR_GO_VacuumSwitch toggles, so a
      // change through either ID changes both.
      return QVR_GO_libertyFamily() ? &p.KVL_PlVacDelay : &p.KVL_PlChAccel;
    case kQVR_GO_OffsetSwitch: return &p.KVL_PlChToolOffs;
    case kQVR_GO_AngleSwitch: return &p.KVL_PlChOffsAngle;
    case kQVR_GO_Tangential: return &p.KVL_PlTangeantial;
    case kQVR_GO_UseMarks: return &p.KVL_PlUseOPOS;
    case kQVR_GO_Feeder: return &p.KVL_PlFeeder;
    case kQVR_GO_AristomatWaitsSwitch: case kQVR_GO_TwoWaitsSwitch: case kQVR_GO_FourWaitsSwitch:
      return &p.KVL_PlChPenWait;
    case kQVR_GO_FeedMode: return &p.KVL_PlChFeedMode;
    case kQVR_GO_PressureRangeSwitch: case kQVR_GO_PulseSwitch: return &p.KVL_PlChPenPulse;
    case kQVR_GO_ZSwitch: return &p.KVL_PlChZParms;
    case kQVR_GO_PortWaitSwitch: return &p.KVL_PlChportSel;
    case kQVR_GO_VacuumSwitch: return &p.KVL_PlVacDelay;
    case kQVR_GO_LineTypeSwitch: return &p.KVL_PlChangLTyp;
    case kQVR_GO_GoldenHead: return &p.KVL_PlGoldenHead;
    default: return nullptr;
  }
}

// ---- Init procedures ----

ASErr GO_ReadHardClipTitlItemInitProc(ADMItemRef item) {
  const bool offered = QVR_PLT.KVL_PlHardC && QVR_sessionOpen(QVR_PLT);
  // A box that is not offered is unticked and hidden, but KVL_OUT_DORARDCBX keeps its value, so a
  // stored 1 ticks the box again when it is next created while offered.
  checkBox(item, offered && QVR_OUT.KVL_OUT_DORARDCBX, offered);
  sADMItem->Show(item, offered ? 1 : 0);
  return kNoErr;
}

ASErr GO_MirrorTitlItemInitProc(ADMItemRef item) { return checkBox(item, QVR_OUT.KVL_OUT_MIRCBX); }
ASErr GO_OptimiseTitlItemInitProc(ADMItemRef item) { return checkBox(item, QVR_OUT.KVL_OUT_OPTICBX); }
ASErr GO_ReturnHomeTitlItemInitProc(ADMItemRef item) { return checkBox(item, QVR_PLT.KVL_PlHome); }
ASErr GO_PauseTitlItemInitProc(ADMItemRef item) { return checkBox(item, QVR_OUT.KVL_OUT_PAUSECBX); }
ASErr GO_AllenGoldHeadTitlItemInitProc(ADMItemRef item) { return checkBox(item, QVR_PLT.KVL_PlGoldenHead); }
ASErr GO_TangeantCbxItemInitProc(ADMItemRef item) { return checkBox(item, QVR_PLT.KVL_PlTangeantial); }

ASErr GO_FoilCutTitlItemInitProc(ADMItemRef item) {
  customerPlotterStruct& p = QVR_PLT;
  // Switching the feeder off clears KVL_PlFoilCut but not KVL_PlDoFoilcut; without this line the
  // setting could stay on behind a hidden box.
  if (!p.KVL_PlFoilCut) p.KVL_PlDoFoilcut = 0;
  checkBox(item, p.KVL_PlDoFoilcut);
  sADMItem->Show(item, p.KVL_PlFoilCut ? 1 : 0);
  return kNoErr;
}

ASErr GO_PanAllRangeInitProc(ADMItemRef item) { return panelRadio(item, QVR_OUT.KVL_OUT_PANAL != 0); }
ASErr GO_PanFromRangeInitProc(ADMItemRef item) { return panelRadio(item, QVR_OUT.KVL_OUT_PANAL == 0); }

// ---- Tracker and notify procedures ----

ASBoolean QVR_GO_CheckBoxTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  // The tracker also runs for other mouse actions; testing for mouse-down makes one click toggle
  // the flag once.
  if (g && sADMTracker->GetAction(tracker) == kADMMouseDownAction) {
    const int32_t id = sADMItem->GetID(item);
    if (uint8_t* flag = QVR_GO_checkBoxFlag(id)) {
      *flag = *flag ? 0 : 1;
      // A sheet feeder is what makes foil cutting possible.
      if (id == kQVR_GO_Feeder) QVR_PLT.KVL_PlFoilCut = QVR_PLT.KVL_PlFeeder ? 1 : 0;
      // This must come after the writes above, because the refresh ticks the boxes from these
      // flags.
      QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
    }
  }
  sADMItem->DefaultTrack(item, tracker);
  return 1;
}

void goCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  // No setting changes here: the tracker has already toggled it, and a second toggle would undo
  // the click.
  if (g && QVR_GO_userChanged(notifier)) QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
}

void GO_PanRangeProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !QVR_GO_userChanged(notifier)) return;
  customerOutputStruct& o = QVR_OUT;
  const int32_t id = sADMItem->GetID(item);
  // Clicking the radio that is already on ends in the return below, so a range the user typed, say
  // 3 to 5, is not reset.
  if (id == kQVR_GO_AllPanels && !o.KVL_OUT_PANAL) {
    o.KVL_OUT_PANAL = 1;
    // QVR_G_goEditItem names the field whose typed text QVR_GO_typedAs protects, so it moves to a
    // field that suits the new choice.
    o.QVR_G_goEditItem = kQVR_GO_CopiesField;
  } else if (id == kQVR_GO_PanelRange && o.KVL_OUT_PANAL) {
    o.KVL_OUT_PANAL = 0;
    o.QVR_G_goEditItem = kQVR_GO_PanelFrom;
  } else {
    return;
  }
  // Either change of mode starts from the full range: with KVL_OUT_MAXTOP at 8, a range of 3 to 5
  // becomes 1 to 8.
  o.KVL_OUT_FRPAN = 1;
  o.KVL_OUT_TOPAN = o.KVL_OUT_MAXTOP;
  QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
}
