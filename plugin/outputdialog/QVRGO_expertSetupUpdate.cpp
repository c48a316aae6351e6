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

void keepResolution() { QVR_PLT.KVL_PlRes = g->QVR_G_defaultSetup.QVR_DEF_PlResX / kQVR_PointsPerMillimetre; }

// ---- Resolution radios: the model's step sizes (QVRstepSizes.h) ----

// The first emulation of a pair gives 40 units per millimetre (the
// Aristomat's own language 100); the second leaves it to the radios.
bool emulationResolution(double* v) {
  switch (QVR_GO_family()) {
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      if (!QVR_GO_emulationIn({kQVR_EmulGraphtecHPGL})) return false;
      QVR_PLT.KVL_PlResID = kQVR_Resolution3;
      QVR_PLT.KVL_PlResUnit = kQVR_ResUnitMmStep;
      *v = 40;
      return true;
    case kQVR_FamilyAristomat:
      if (QVR_GO_emulationIn({kQVR_EmulAristoHPGL})) return *v = 40, true;
      if (QVR_GO_emulationIn({kQVR_EmulAristomatDIN})) return *v = 100, true;
      return false;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline:
      return QVR_GO_emulationIn({kQVR_EmulSummaHPGL, kQVR_EmulIolineHPGL}) ? (*v = 40, true) : false;
    case kQVR_FamilyAllen:
      return QVR_GO_emulationIn({kQVR_EmulAllenHPGL}) ? (*v = 40, true) : false;
    default:
      return false;
  }
}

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

void QVR_GO_setResolution(double unitsPerMm) {
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  d.QVR_DEF_PlResX = d.QVR_DEF_PlResY = unitsPerMm;
  QVR_PLT.KVL_PlRes = unitsPerMm / kQVR_PointsPerMillimetre;
}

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

void QVR_GO_applyChosenResolution(void) {
  double v = 0;
  if (emulationResolution(&v)) QVR_GO_setResolution(v);
  if (QVR_GO_family() == kQVR_FamilyCraftRobo) return keepResolution();
  if (QVR_GO_family() == kQVR_FamilyGraphtec && !QVR_GO_emulationIn({kQVR_EmulGPGL}))
    return QVR_GO_setResolution(40);
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  for (int k = 0; k < c.count; ++k) {
    const QVR_StepSize& r = c.radios[k];
    if (QVR_PLT.KVL_PlResID != r.id) continue;
    if (QVR_GO_family() == kQVR_FamilyGraphtec && !QVR_stepSizeOffered(r.id)) {
      // A step the model does not offer leaves the model's own, which the
      // radio that offers it then shows chosen.
      for (int j = 0; j < c.count; ++j)
        if (QVR_stepSizeOffered(c.radios[j].id) && c.radios[j].unitsPerMm == g->QVR_G_defaultSetup.QVR_DEF_PlResX)
          QVR_PLT.KVL_PlResID = c.radios[j].id;
      return;
    }
    if (r.unitsPerMm > 0) QVR_GO_setResolution(r.unitsPerMm);
    else keepResolution();
    return;
  }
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
  QVR_GO_applyChosenResolution();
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
