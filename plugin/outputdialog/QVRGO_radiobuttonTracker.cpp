// The one track procedure of the output dialog's radio buttons: it stores
// the chosen radio's setting; the job-mode and emulation choices rebuild the
// sections that depend on them, the emulation choice also sets the model's
// resolution.
#include "plugin/catalogue/QVRdefinePNC1000panel.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"

namespace {

// Everything below the job section, from the bottom up.
void collapseBelowJob(ADMDialogRef dialog) {
  QVR_GO_removeExpertRows(dialog);
  QVR_GO_removePlotterRows(dialog);
  if (QVR_PLT.KVL_GOHideMore) QVR_GO_removeSessionItem(dialog);
  QVR_GO_removeSessionTitle(dialog);
}

void rebuildBelowJob(ADMDialogRef dialog) {
  QVR_GO_addSessionTitle(dialog);
  if (QVR_PLT.KVL_GOHideMore) QVR_GO_addSessionItem(dialog);
  QVR_GO_addPlotterRows(dialog);
  QVR_GO_addExpertRows(dialog);
}

const int32_t kPanelRow[] = {7, 8, 9, 10, 11, 12, 42};

// Moves the panel-range row to 8 below `bottom`, each item keeping its
// left and right and its height, in the row's own arrangement.
void movePanelRow(ADMDialogRef dialog, int32_t bottom) {
  const int32_t shift = bottom + 8 - QVR_GO_bounds(dialog, 7).top;
  if (!QVR_GO_item(dialog, 7)) return;
  for (int32_t id : kPanelRow) {
    ADMItemRef item = QVR_GO_item(dialog, id);
    if (!item) continue;
    ASRect r;
    sADMItem->GetBounds(item, &r);
    r.top = (ASInt16)(r.top + shift);
    r.bottom = (ASInt16)(r.bottom + shift);
    sADMItem->SetBounds(item, &r);
  }
}

void recomputeJobHeight(ADMDialogRef dialog) {
  const int32_t top = QVR_GO_rowTop(kQVR_GoJobBody);
  int32_t bottom = 0;
  for (int32_t id : {13, 24, 25, 26, 27, 28, 29, 30, 31, 122, 123, 18, 20, 21, 22, 23, 128, 150, 151, 7, 8, 9, 10,
                     11, 12, 42})
    if (QVR_GO_item(dialog, id) && QVR_GO_bounds(dialog, id).bottom > bottom) bottom = QVR_GO_bounds(dialog, id).bottom;
  int32_t& h = g->QVR_G_goLayout[kQVR_GoJobBody];
  if (bottom + 4 - top >= h) h = bottom + 4 - top;
}

// Job-mode radios 15, 16 and 17. Returns whether the dialog needs a refresh.
bool chooseJobMode(ADMDialogRef dialog, int32_t mode) {
  const int32_t old = QVR_GO_jobMode();
  if (mode == 15 && old == 15) return false;
  if (mode != 15 && old != 15) {
    // Between the two modes without a tool row nothing is rebuilt.
    QVR_GO_setJobMode(mode);
    QVR_OUT.QVR_G_goEditItem = 25;
    return mode == 16;
  }
  collapseBelowJob(dialog);
  if (mode == 15) {
    QVR_GO_setJobMode(15);
    const ASRect tools =
        QVR_GO_AddTools(dialog, QVR_GO_bounds(dialog, 17), QVR_GO_bounds(dialog, 27), QVR_GO_bounds(dialog, 13));
    movePanelRow(dialog, tools.bottom);
    recomputeJobHeight(dialog);
    QVR_OUT.QVR_G_goEditItem = 10;
  } else {
    QVR_GO_RemoveJobtools(dialog);
    QVR_GO_setJobMode(mode);
    QVR_OUT.KVL_OUT_OPTICBX = 1;
    movePanelRow(dialog, QVR_GO_bounds(dialog, 17).bottom);
    recomputeJobHeight(dialog);
    QVR_GO_showJobSetupItem(dialog);
    QVR_OUT.QVR_G_goEditItem = 25;
  }
  rebuildBelowJob(dialog);
  return true;
}

// The Ioline family's session body depends on the emulation: the rows below the
// job section are built again around it.
void rebuildAroundIolineSession(ADMDialogRef dialog) {
  if (QVR_GO_expertSetupPresent()) GO_removeExpertSetupTitlItem(dialog);
  QVR_GO_removePlotterRows(dialog);
  if (QVR_PLT.KVL_GOHideMore) {
    QVR_GO_removeSessionItem(dialog);
    QVR_GO_addSessionItem(dialog);
  }
  QVR_GO_addPlotterRows(dialog);
  if (QVR_GO_expertSetupPresent()) GO_addExpertSetupTitlItem(dialog);
}

// The emulation pair of a family: the first (radio 84) and second (85).
struct EmulationPair {
  int32_t first, second;
};

bool emulationPair(EmulationPair* pair) {
  switch (QVR_GO_family()) {
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      *pair = {kQVR_EmulGraphtecHPGL, kQVR_EmulGPGL};
      return true;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE:
      *pair = {kQVR_EmulSummaHPGL, kQVR_EmulDMPL};
      return true;
    case kQVR_FamilyAristomat: *pair = {kQVR_EmulAristoHPGL, kQVR_EmulAristomatDIN}; return true;
    case kQVR_FamilyIoline: *pair = {kQVR_EmulIolineHPGL, kQVR_EmulIolineDMPL}; return true;
    case kQVR_FamilyAllen: *pair = {kQVR_EmulAllenHPGL, kQVR_EmulAllenDMPL}; return true;
    default: return false;
  }
}

// Emulation radios 84 and 85. Returns whether the dialog needs a refresh.
bool chooseEmulation(ADMDialogRef dialog, int32_t radio) {
  EmulationPair pair;
  if (!emulationPair(&pair)) return false;
  const bool second = radio == 85;
  const int32_t emulation = second ? pair.second : pair.first;
  customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlEmul == emulation) return false;
  p.KVL_PlEmul = emulation;
  const int32_t family = QVR_GO_family();
  if (second && family != kQVR_FamilyAristomat) {
    p.KVL_PlResUnit = 1;
    p.KVL_PlResID = (family == kQVR_FamilyGraphtec || family == kQVR_FamilyCraftRobo) ? 88 : 87;
  }
  QVR_GO_setResolution(emulation == kQVR_EmulAristomatDIN ? 100.0 : 40.0);
  switch (family) {
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo: case kQVR_FamilyAllen:
      if (second) GO_addResolutionSetup(dialog);
      else GO_removeResolutionSetup(dialog);
      break;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut:
      if (second) {
        GO_addToolOffset(dialog);
        GO_addOffsetAngle(dialog);
        GO_moveEmulation(dialog);
        GO_addResolutionSetup(dialog);
      } else {
        GO_removeResolutionSetup(dialog);
        GO_removeToolOffset(dialog);
        GO_removeOffsetAngle(dialog);
        GO_moveEmulation(dialog);
      }
      break;
    case kQVR_FamilySummaCutSE:
      if (second) {
        GO_addToolOffset(dialog);
        GO_addOffsetAngle(dialog);
        GO_addOPOSSetup(dialog);
        GO_moveEmulation(dialog);
        GO_addResolutionSetup(dialog);
      } else {
        GO_removeOPOSSetup(dialog);
        GO_removeOffsetAngle(dialog);
        GO_removeToolOffset(dialog);
        GO_removeResolutionSetup(dialog);
        GO_moveEmulation(dialog);
      }
      break;
    case kQVR_FamilyAristomat:
      if (second) {
        GO_addOffsetAngle(dialog);
        GO_addWaitSetup(dialog);
      } else {
        GO_removeOffsetAngle(dialog);
        GO_removeWaitSetup(dialog);
      }
      GO_moveEmulation(dialog);
      QVR_GO_feederBelowEmulation(dialog);
      break;
    case kQVR_FamilyIoline:
      rebuildAroundIolineSession(dialog);
      GO_removeResolutionSetup(dialog);
      GO_removeToolOffset(dialog);
      GO_removeOffsetAngle(dialog);
      GO_removeWaitSetup(dialog);
      if (second) {
        GO_addToolOffset(dialog);
        GO_addOffsetAngle(dialog);
      }
      GO_addWaitSetup(dialog);
      GO_moveEmulation(dialog);
      if (second) GO_addResolutionSetup(dialog);
      break;
  }
  // The section reaches 4 below its lowest row: the resolution choice or
  // the feeder when they follow the emulation title.
  QVR_GO_fitExpertSection(dialog);
  return true;
}

}  // namespace

ASBoolean QVR_GO_radiobuttonTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g || sADMTracker->GetAction(tracker) != kADMMouseDownAction) return sADMItem->DefaultTrack(item, tracker), 1;
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  customerPlotterStruct& p = QVR_PLT;
  const int32_t id = sADMItem->GetID(item);
  bool refresh = false;
  if (id >= 15 && id <= 17) {
    refresh = chooseJobMode(dialog, id);
  } else if (id == 61 || id == 62 || id == 64 || id == 66) {
    p.KVL_PlDrMode = id;
    refresh = true;
  } else if (id == 84 || id == 85) {
    refresh = chooseEmulation(dialog, id);
  } else if (id >= 87 && id <= 91) {
    // The step the radio names is the model's at once: the job's scale and
    // the step the plot file announces come from the one choice.
    p.KVL_PlResID = id;
    QVR_GO_applyChosenResolution();
  } else if (id >= 105 && id <= 116) {
    p.KVL_PlFormat = id;
    p.KVL_Plotteraxis = id <= 110 ? 1 : 0;
    QVRdefinePNC1000panel();
    refresh = true;
  } else if (id >= kQVR_FeedNone && id <= kQVR_FeedHome) {
    p.KVL_PlFeeID = id;
    p.KVL_PlHome = id == kQVR_FeedHome ? 1 : 0;
  } else if (id == 167 || id == 168 || (id >= 198 && id <= 201)) {
    p.KVL_PlFeeID = id;
  } else if (id == 256 || id == 257) {
    p.KVL_PlRelMode = id == 256 ? 1 : 0;
    refresh = true;
  }
  if (refresh) QVR_update_GO_DIALOG(dialog);
  sADMItem->DefaultTrack(item, tracker);
  return 1;
}
