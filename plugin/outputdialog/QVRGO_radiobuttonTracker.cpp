// The one track procedure of the output dialog's radio buttons: it stores
// the chosen radio's setting; the job-mode and emulation choices rebuild the
// sections that depend on them, the emulation choice also sets the model's
// resolution.
#include <cstdio>

#include "plugin/catalogue/QVRdefinePNC1000panel.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// Everything below the job section, from the bottom up.
void collapseBelowJob(ADMDialogRef dialog) {
  QVR_GO_removeExpertRows(dialog);
  QVR_GO_removePlotterRows(dialog);
  if (QVR_sessionOpen(QVR_PLT)) QVR_GO_removeSessionItem(dialog);
  QVR_GO_removeSessionTitle(dialog);
}

void rebuildBelowJob(ADMDialogRef dialog) {
  QVR_GO_addSessionTitle(dialog);
  if (QVR_sessionOpen(QVR_PLT)) QVR_GO_addSessionItem(dialog);
  QVR_GO_addPlotterRows(dialog);
  QVR_GO_addExpertRows(dialog);
}

// A format is the panel of the PNC-1000: one the overlap in use does not
// fit is not chosen, and the user is told why.
void chooseFormat(int32_t id) {
  customerPlotterStruct& p = QVR_PLT;
  const int32_t format = p.KVL_PlFormat, axis = p.KVL_Plotteraxis;
  const double x = p.KVL_PlXPAN, y = p.KVL_PlYPAN;
  p.KVL_PlFormat = id;
  p.KVL_Plotteraxis = id <= kQVR_LastAxis1Format ? 1 : 0;
  QVRdefinePNC1000panel();
  if (QVR_tileOverlapFits()) return;
  char why[kQVR_OverlapTextSize];
  QVR_describeOverlapMisfit(p.KVL_PLT_OVERL, p.KVL_PlXPAN, p.KVL_PlYPAN, why, sizeof why);
  p.KVL_PlFormat = format;
  p.KVL_Plotteraxis = axis;
  p.KVL_PlXPAN = x;
  p.KVL_PlYPAN = y;
  char text[kQVR_OverlapTextSize + 100];
  std::snprintf(text, sizeof text, "The format was not chosen: %s. Lower the overlap, then choose the format again.",
                why);
  if (sADMBasic) sADMBasic->MessageAlert(text);
}

const int32_t kPanelRow[] = {kQVR_GO_PanelTitle,   kQVR_GO_AllPanels, kQVR_GO_PanelRange,   kQVR_GO_PanelFrom,
                             kQVR_GO_PanelToLabel, kQVR_GO_PanelTo,   kQVR_GO_PanelFlowIcon};

// Moves the panel-range row to 8 below `bottom`, each item keeping its
// left and right and its height, in the row's own arrangement.
void movePanelRow(ADMDialogRef dialog, int32_t bottom) {
  const int32_t shift = bottom + 8 - QVR_GO_bounds(dialog, kQVR_GO_PanelTitle).top;
  if (!QVR_GO_item(dialog, kQVR_GO_PanelTitle)) return;
  for (int32_t id : kPanelRow) QVR_GO_moveItemBy(dialog, id, shift);
}

void recomputeJobHeight(ADMDialogRef dialog) {
  const int32_t top = QVR_GO_rowTop(kQVR_GoJobBody);
  int32_t bottom = 0;
  for (int32_t id : {kQVR_GO_CopiesTitle, kQVR_GO_CopiesIcon, kQVR_GO_CopiesField, kQVR_GO_CopiesSlash,
                     kQVR_GO_MaxCopies, kQVR_GO_PanelCopiesIcon, kQVR_GO_PanelCopiesField, kQVR_GO_RepeatsIcon,
                     kQVR_GO_RepeatsField, kQVR_GO_FamilyPopupTitle, kQVR_GO_FamilyPopup, kQVR_GO_ToolLabel,
                     kQVR_GO_ToolPen, kQVR_GO_ToolKnife, kQVR_GO_ToolMilling, kQVR_GO_ToolInkPen, kQVR_GO_Tangential,
                     kQVR_GO_ToolIDLabel, kQVR_GO_ToolIDPopup, kQVR_GO_PanelTitle, kQVR_GO_AllPanels,
                     kQVR_GO_PanelRange, kQVR_GO_PanelFrom, kQVR_GO_PanelToLabel, kQVR_GO_PanelTo,
                     kQVR_GO_PanelFlowIcon})
    if (QVR_GO_item(dialog, id) && QVR_GO_bounds(dialog, id).bottom > bottom) bottom = QVR_GO_bounds(dialog, id).bottom;
  int32_t& h = g->QVR_G_goLayout[kQVR_GoJobBody];
  if (bottom + 4 - top >= h) h = bottom + 4 - top;
}

// The job-mode radios. Returns whether the dialog needs a refresh.
bool chooseJobMode(ADMDialogRef dialog, int32_t mode) {
  const int32_t old = QVR_GO_jobMode();
  if (mode == kQVR_JobModeStandard && old == kQVR_JobModeStandard) return false;
  if (mode != kQVR_JobModeStandard && old != kQVR_JobModeStandard) {
    // Between the two modes without a tool row nothing is rebuilt.
    QVR_GO_setJobMode(mode);
    QVR_OUT.QVR_G_goEditItem = kQVR_GO_CopiesField;
    return mode == kQVR_JobModeAdvanced1;
  }
  collapseBelowJob(dialog);
  if (mode == kQVR_JobModeStandard) {
    QVR_GO_setJobMode(kQVR_JobModeStandard);
    const ASRect tools = QVR_GO_AddTools(dialog, QVR_GO_bounds(dialog, kQVR_GO_JobModeAdvanced2),
                                         QVR_GO_bounds(dialog, kQVR_GO_MaxCopies),
                                         QVR_GO_bounds(dialog, kQVR_GO_CopiesTitle));
    movePanelRow(dialog, tools.bottom);
    recomputeJobHeight(dialog);
    QVR_OUT.QVR_G_goEditItem = kQVR_GO_PanelFrom;
  } else {
    QVR_GO_RemoveJobtools(dialog);
    QVR_GO_setJobMode(mode);
    QVR_OUT.KVL_OUT_OPTICBX = 1;
    movePanelRow(dialog, QVR_GO_bounds(dialog, kQVR_GO_JobModeAdvanced2).bottom);
    recomputeJobHeight(dialog);
    QVR_GO_showJobSetupItem(dialog);
    QVR_OUT.QVR_G_goEditItem = kQVR_GO_CopiesField;
  }
  rebuildBelowJob(dialog);
  return true;
}

// The Ioline family's session body depends on the emulation: the rows below the
// job section are built again around it.
void rebuildAroundIolineSession(ADMDialogRef dialog) {
  if (QVR_GO_expertSetupPresent()) GO_removeExpertSetupTitlItem(dialog);
  QVR_GO_removePlotterRows(dialog);
  if (QVR_sessionOpen(QVR_PLT)) {
    QVR_GO_removeSessionItem(dialog);
    QVR_GO_addSessionItem(dialog);
  }
  QVR_GO_addPlotterRows(dialog);
  if (QVR_GO_expertSetupPresent()) GO_addExpertSetupTitlItem(dialog);
}

// The emulation pair of a family: the first radio's and the second's.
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

}  // namespace

void QVR_GO_languageChosen(QVRLanguageID before) {
  customerPlotterStruct& p = QVR_PLT;
  QVR_holdPlotterValuesForLanguage();
  EmulationPair pair;
  const QVRLanguageID emulation = p.KVL_PlEmul;
  if (emulation == before || !emulationPair(&pair)) return;
  if (emulation != pair.first && emulation != pair.second) return;
  QVRLanguageID second = 0;
  int32_t unit = 0, id = 0;
  if (emulation == pair.second && QVR_secondLanguageStep(QVR_GO_family(), &second, &unit, &id)) {
    p.KVL_PlResUnit = unit;
    p.KVL_PlResID = id;
  }
  QVR_setModelResolution(emulation == kQVR_EmulAristomatDIN ? 100.0 : 40.0);
}

namespace {

// The emulation radios. Returns whether the dialog needs a refresh.
bool chooseEmulation(ADMDialogRef dialog, int32_t radio) {
  EmulationPair pair;
  if (!emulationPair(&pair)) return false;
  const bool second = radio == kQVR_GO_Language2;
  const int32_t emulation = second ? pair.second : pair.first;
  customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlEmul == emulation) return false;
  const int32_t before = p.KVL_PlEmul;
  p.KVL_PlEmul = emulation;
  QVR_GO_languageChosen(before);
  QVR_GO_countPanels(dialog);
  const int32_t family = QVR_GO_family();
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
  if (!g || sADMTracker->GetAction(tracker) != kADMMouseDownAction) {
    sADMItem->DefaultTrack(item, tracker);
    // The host turns the clicked radio on; a format that was not chosen
    // shows the one that stays.
    const int32_t id = sADMItem->GetID(item);
    if (g && id >= kQVR_GO_FirstFormat && id <= kQVR_GO_LastFormat && QVR_PLT.KVL_PlFormat != id)
      QVR_update_GO_DIALOG(sADMItem->GetDialog(item));
    return 1;
  }
  ADMDialogRef dialog = sADMItem->GetDialog(item);
  customerPlotterStruct& p = QVR_PLT;
  const int32_t id = sADMItem->GetID(item);
  bool refresh = false;
  if (id >= kQVR_GO_FirstJobMode && id <= kQVR_GO_LastJobMode) {
    refresh = chooseJobMode(dialog, id);
  } else if (id == kQVR_GO_SourcePlotter || id == kQVR_GO_SourceStoredJob || id == kQVR_GO_SourcePredefined ||
             id == kQVR_GO_SourceCustom) {
    p.KVL_PlDrMode = id;
    refresh = true;
  } else if (id == kQVR_GO_Language1 || id == kQVR_GO_Language2) {
    refresh = chooseEmulation(dialog, id);
  } else if (id >= kQVR_GO_FirstResolution && id <= kQVR_GO_LastResolution) {
    // The step the radio names is the model's at once: the job's scale and
    // the step the plot file announces come from the one choice, and so
    // does the count of its panels.
    p.KVL_PlResID = id;
    QVR_applyChosenStep();
    QVR_GO_countPanels(dialog);
    refresh = true;
  } else if (id >= kQVR_GO_FirstFormat && id <= kQVR_GO_LastFormat) {
    chooseFormat(id);
    refresh = true;
  } else if (id >= kQVR_GO_FeedNone && id <= kQVR_GO_FeedHome) {
    p.KVL_PlFeeID = id;
    p.KVL_PlHome = id == kQVR_FeedHome ? 1 : 0;
    // Where the head goes decides whether the foil can be cut off.
    refresh = true;
  } else if (id == kQVR_GO_FeedAristomat1 || id == kQVR_GO_FeedAristomat2) {
    p.KVL_PlFeeID = id;
  } else if (id >= kQVR_GO_FirstWildMode && id <= kQVR_GO_LastWildMode) {
    p.KVL_PlWildMode = id;
  } else if (id == kQVR_GO_Relative || id == kQVR_GO_Absolute) {
    p.KVL_PlRelMode = id == kQVR_GO_Relative ? 1 : 0;
    refresh = true;
  }
  if (refresh) QVR_update_GO_DIALOG(dialog);
  sADMItem->DefaultTrack(item, tracker);
  return 1;
}
