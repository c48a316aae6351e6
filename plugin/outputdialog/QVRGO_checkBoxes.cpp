// The output dialog's check boxes: one table of the setting each one
// toggles, which the click and every refresh read alike; their init
// procedures, tracker and notify procedure; and the two panel-range radios.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

enum { kAllPanels = 8, kPanelRange = 9, kFeeder = 152, kCopiesField = 25, kFromField = 10 };

ASErr checkBox(ADMItemRef item, bool checked, bool enable = true) {
  const int32_t id = sADMItem->GetID(item);
  QVR_GO_setLabel(item, id);
  if (enable) sADMItem->Enable(item, 1);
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

uint8_t* QVR_GO_checkBoxFlag(int32_t itemID) {
  customerOutputStruct& o = QVR_OUT;
  customerPlotterStruct& p = QVR_PLT;
  switch (itemID) {
    case 35: return &o.KVL_OUT_DORARDCBX;
    case 36: return &o.KVL_OUT_MIRCBX;
    case 37: return &o.KVL_OUT_OPTICBX;
    case 39: return &p.KVL_PlHome;
    case 40: return &o.KVL_OUT_PAUSECBX;
    case 41: return &p.KVL_PlDoFoilcut;
    case 67: return &p.KVL_PlChSpeedUp;
    case 71: return &p.KVL_PlChSpeedDown;
    case 75: return &p.KVL_PlChPressure;
    case 79: case 160: return QVR_GO_libertyFamily() ? &p.KVL_PlVacDelay : &p.KVL_PlChAccel;
    case 92: return &p.KVL_PlChToolOffs;
    case 100: return &p.KVL_PlChOffsAngle;
    case 128: return &p.KVL_PlTangeantial;
    case 129: return &p.KVL_PlUseOPOS;
    case 152: return &p.KVL_PlFeeder;
    case 153: case 169: case 185: return &p.KVL_PlChPenWait;
    case 161: return &p.KVL_PlChFeedMode;
    case 176: case 202: return &p.KVL_PlChPenPulse;
    case 221: return &p.KVL_PlChZParms;
    case 242: return &p.KVL_PlChportSel;
    case 249: return &p.KVL_PlVacDelay;
    case 253: return &p.KVL_PlChangLTyp;
    case 261: return &p.KVL_PlGoldenHead;
    default: return nullptr;
  }
}

// ---- Init procedures ----

ASErr GO_ReadHardClipTitlItemInitProc(ADMItemRef item) {
  const bool offered = QVR_PLT.KVL_PlHardC && QVR_PLT.KVL_GOHideMore;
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
  if (!p.KVL_PlFoilCut) p.KVL_PlDoFoilcut = 0;
  checkBox(item, p.KVL_PlDoFoilcut, false);
  sADMItem->Show(item, p.KVL_PlFoilCut ? 1 : 0);
  return kNoErr;
}

ASErr GO_PanAllRangeInitProc(ADMItemRef item) { return panelRadio(item, QVR_OUT.KVL_OUT_PANAL != 0); }
ASErr GO_PanFromRangeInitProc(ADMItemRef item) { return panelRadio(item, QVR_OUT.KVL_OUT_PANAL == 0); }

// ---- Tracker and notify procedures ----

ASBoolean QVR_GO_CheckBoxTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (g && sADMTracker->GetAction(tracker) == kADMMouseDownAction) {
    const int32_t id = sADMItem->GetID(item);
    if (uint8_t* flag = QVR_GO_checkBoxFlag(id)) {
      *flag = *flag ? 0 : 1;
      // A sheet feeder is what makes foil cutting possible.
      if (id == kFeeder) QVR_PLT.KVL_PlFoilCut = QVR_PLT.KVL_PlFeeder ? 1 : 0;
      QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
    }
  }
  sADMItem->DefaultTrack(item, tracker);
  return 1;
}

void goCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (g && QVR_GO_userChanged(notifier)) QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
}

void GO_PanRangeProc(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g || !QVR_GO_userChanged(notifier)) return;
  customerOutputStruct& o = QVR_OUT;
  const int32_t id = sADMItem->GetID(item);
  if (id == kAllPanels && !o.KVL_OUT_PANAL) {
    o.KVL_OUT_PANAL = 1;
    o.QVR_G_goEditItem = kCopiesField;
  } else if (id == kPanelRange && o.KVL_OUT_PANAL) {
    o.KVL_OUT_PANAL = 0;
    o.QVR_G_goEditItem = kFromField;
  } else {
    return;
  }
  o.KVL_OUT_FRPAN = 1;
  o.KVL_OUT_TOPAN = o.KVL_OUT_MAXTOP;
  QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
}
