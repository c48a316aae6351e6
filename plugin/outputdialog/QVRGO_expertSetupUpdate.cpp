// The expert-setup section's refresh: the format radios, the emulation pair,
// the resolution radios with their texts and the model resolution they
// choose; then the groups of rows (offsets, optical marks, feeder and Wild
// mode, waits, pulses, Z control).
#include <cmath>

#include "plugin/catalogue/QVRdefinePNC1000panel.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertItems.h"

namespace {

// ---- Showing the radios ----

void showFormats(ADMDialogRef dialog) {
  customerPlotterStruct& p = QVR_PLT;
  for (int32_t id = kQVR_GO_FirstFormat; id <= kQVR_GO_LastFormat; ++id) {
    if (!QVR_GO_itemVisible(dialog, id)) continue;
    const bool on = p.KVL_PlFormat == id;
    QVR_GO_checkItem(dialog, id, on);
    if (!on) continue;
    p.KVL_Plotteraxis = id <= kQVR_LastAxis1Format ? 1 : 0;
    QVRdefinePNC1000panel();
  }
}

void checkIfVisible(ADMDialogRef dialog, int32_t id, bool on) {
  if (QVR_GO_itemVisible(dialog, id)) QVR_GO_checkItem(dialog, id, on);
}

// The family popup chooses how the resolutions are labelled while the
// model's own language is on.
void unitPopupForEmulation(ADMDialogRef dialog, std::initializer_list<int32_t> first,
                           std::initializer_list<int32_t> second) {
  ADMItemRef popup = QVR_GO_item(dialog, kQVR_GO_FamilyPopup);
  if (!popup) return;
  if (sADMItem->IsVisible(popup) && QVR_GO_emulationIn(first)) {
    sADMItem->Show(popup, 0);
    sADMItem->Enable(popup, 0);
  } else if (!sADMItem->IsVisible(popup) && QVR_GO_emulationIn(second)) {
    const bool open = QVR_expertSetupOpen(QVR_PLT) != 0;
    sADMItem->Show(popup, open ? 1 : 0);
    sADMItem->Enable(popup, open ? 1 : 0);
  }
}

void showEmulationPair(ADMDialogRef dialog) {
  switch (QVR_GO_family()) {
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      checkIfVisible(dialog, kQVR_GO_Language1, QVR_GO_emulationIn({kQVR_EmulGraphtecHPGL}));
      checkIfVisible(dialog, kQVR_GO_Language2, QVR_GO_emulationIn({kQVR_EmulGPGL}));
      break;
    case kQVR_FamilyAristomat:
      checkIfVisible(dialog, kQVR_GO_Language1, QVR_GO_emulationIn({kQVR_EmulAristoHPGL}));
      checkIfVisible(dialog, kQVR_GO_Language2, QVR_GO_emulationIn({kQVR_EmulAristomatDIN}));
      break;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline:
      checkIfVisible(dialog, kQVR_GO_Language1, QVR_GO_emulationIn({kQVR_EmulSummaHPGL, kQVR_EmulIolineHPGL}));
      checkIfVisible(dialog, kQVR_GO_Language2, QVR_GO_emulationIn({kQVR_EmulDMPL, kQVR_EmulIolineDMPL}));
      unitPopupForEmulation(dialog, {kQVR_EmulSummaHPGL, kQVR_EmulIolineHPGL}, {kQVR_EmulDMPL, kQVR_EmulIolineDMPL});
      break;
    case kQVR_FamilyAllen:
      checkIfVisible(dialog, kQVR_GO_GoldenHead, QVR_PLT.KVL_PlGoldenHead);
      // Only one of the two languages sends the head.
      QVR_GO_enableItem(dialog, kQVR_GO_GoldenHead, true);
      checkIfVisible(dialog, kQVR_GO_Language1, QVR_GO_emulationIn({kQVR_EmulAllenHPGL}));
      checkIfVisible(dialog, kQVR_GO_Language2, QVR_GO_emulationIn({kQVR_EmulAllenDMPL}));
      unitPopupForEmulation(dialog, {kQVR_EmulAllenHPGL}, {kQVR_EmulAllenDMPL});
      break;
    default:
      break;
  }
}

void showResolutionRadios(ADMDialogRef dialog) {
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  for (int k = 0; k < c.count; ++k) {
    const QVR_StepSize& r = c.radios[k];
    if (!QVR_GO_itemVisible(dialog, r.id)) continue;
    const char* text = (r.id == kQVR_GO_Resolution5 && !c.fifthRadioTexts) ? nullptr : QVR_stepSizeText(r);
    if (text) sADMItem->SetText(QVR_GO_item(dialog, r.id), text);
    QVR_GO_checkItem(dialog, r.id, QVR_PLT.KVL_PlResID == r.id);
  }
  // The unit popup stands beside the radios of the families it serves.
  const int32_t family = QVR_GO_family();
  if (QVR_GO_familyIn({kQVR_FamilySummaHouston, kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE,
                       kQVR_FamilyIoline, kQVR_FamilyAllen, kQVR_FamilyMutoh, kQVR_FamilyMimaki}) &&
      QVR_GO_item(dialog, kQVR_GO_Resolution2)) {
    const bool shown = QVR_GO_itemVisible(dialog, kQVR_GO_Resolution2);
    QVR_GO_showItem(dialog, kQVR_GO_FamilyPopup, shown);
    QVR_GO_enableItem(dialog, kQVR_GO_FamilyPopup, shown);
  } else if (family == kQVR_FamilyAnagraph && QVR_GO_item(dialog, kQVR_GO_Resolution1)) {
    QVR_GO_showItem(dialog, kQVR_GO_FamilyPopup, true);
    QVR_GO_enableItem(dialog, kQVR_GO_FamilyPopup, true);
  }
}

}  // namespace

bool QVR_GO_resolutionRadio(int32_t id, const char** label, double* unitsPerMm) {
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  for (int k = 0; k < c.count; ++k) {
    const QVR_StepSize& r = c.radios[k];
    if (r.id != id) continue;
    *label = (r.id == kQVR_GO_Resolution5 && !c.fifthRadioTexts) ? nullptr : QVR_stepSizeText(r);
    *unitsPerMm = r.unitsPerMm;
    return true;
  }
  return false;
}

void QVR_update_Expertsetup(ADMDialogRef dialog) {
  if (!g || !dialog) return;
  if (ADMItemRef line = QVR_GO_item(dialog, kQVR_GO_ExpertLine)) {
    sADMItem->SetDrawProc(line, QVR_GO_LineDrawProc);
    sADMItem->Show(line, 1);
  }
  if (QVR_GO_family() == kQVR_FamilyRolandPNC1000) showFormats(dialog);
  showEmulationPair(dialog);
  // The resolution the choices give is the job's whether or not the
  // section shows them.
  QVR_applyChosenStep();
  showResolutionRadios(dialog);

  // The groups of rows: each refreshes the items of its own that exist.
  QVR_GO_updateOffsets(dialog);
  QVR_GO_updateOPOS(dialog);
  QVR_GO_updateFeeder(dialog);
  QVR_GO_updateWildMode(dialog);
  QVR_GO_updateWaits(dialog);
  QVR_GO_updatePulses(dialog);
  QVR_GO_updateZcontrol(dialog);
}
