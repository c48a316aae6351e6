// The resolution choice of the expert setup: a title and two to five radios,
// one per step size of the model, labelled in the unit that the job
// section's family popup chooses; the radio that is on gives the model its
// resolution. The popup stands beside the radios while they exist.
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRresumeReads.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupItems.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"

namespace {

ASErr (*const kRadioInit[])(ADMItemRef) = {GO_Resolution1InitProc, GO_Resolution2InitProc, GO_Resolution3InitProc,
                                           GO_Resolution4InitProc, GO_Resolution5InitProc};

void radio(ADMDialogRef dialog, int32_t id, int top, int left, int bottom, int right) {
  QVR_GO_create(dialog, id, kADMTextRadioButtonType, top, left, bottom, right,
                kRadioInit[id - kQVR_GO_FirstResolution]);
}

// A row of radios beside the title: each {id, left, right}.
struct Place {
  int32_t id;
  int left, right;
};

void row(ADMDialogRef dialog, int a, std::initializer_list<Place> places) {
  QVR_GO_create(dialog, kQVR_GO_ResolutionTitle, kADMTextStaticType, a + 2, 18, a + 18, 118, GO_resolutionTitlInitProc);
  for (const Place& p : places) radio(dialog, p.id, a + 2, p.left, a + 18, p.right);
}

// Radios stacked under the title from `first` to `last`, `width` wide.
void stack(ADMDialogRef dialog, int a, int32_t first, int32_t last, int width) {
  QVR_GO_create(dialog, kQVR_GO_ResolutionTitle, kADMTextStaticType, a + 2, 18, a + 18, 118, GO_resolutionTitlInitProc);
  for (int32_t id = first; id <= last; ++id) {
    const int top = a + 18 * (id - first + 1);
    radio(dialog, id, top, 34, top + 18, 34 + width);
  }
}

// The unit popup is the job section's family popup, which the job section
// builds only for the families that choose a head there: the resolution
// row makes it when the dialog lacks it, so that the unit can be chosen
// whether or not the job section is open.
void moveUnitPopup(ADMDialogRef dialog, int top, int left, int bottom, int right) {
  ADMItemRef popup = QVR_GO_item(dialog, kQVR_GO_FamilyPopup);
  if (!popup)
    popup = QVR_GO_create(dialog, kQVR_GO_FamilyPopup, kADMPopupListType, top, left, bottom, right,
                          GO_Stuf1MenuItemInitProc);
  QVR_GO_place(popup, top, left, bottom, right);
}

void parkUnitPopup(ADMDialogRef dialog) {
  ADMItemRef popup = QVR_GO_item(dialog, kQVR_GO_FamilyPopup);
  if (!popup) return;
  ASRect r;
  sADMItem->GetBounds(popup, &r);
  r.top = 2;
  r.bottom = 24;
  r.right = (ASInt16)(r.left + 50);
  sADMItem->SetBounds(popup, &r);
  sADMItem->Show(popup, 0);
  sADMItem->Enable(popup, 0);
}

// Where the radios scale the coordinates and no command of the language
// sends the step (QVR_setupValueSent), a note asks the user to set the
// plotter's own: at `top`, `left` (clear of the radios, so that it reads
// as no radio's label), as high as the lines it wraps to.
ASErr stepNoteInit(ADMItemRef item) { return QVR_GO_labelInit(item, kQVR_GO_StepNote, true); }

void stepNote(ADMDialogRef dialog, int top, int left) {
  if (QVR_setupValueSent(sADMDialog->GetPluginRef(dialog), kQVR_SetupStep)) return;
  ADMItemRef note = QVR_GO_create(dialog, kQVR_GO_StepNote, kADMTextStaticType, top, left, top + 16,
                                  kQVR_GoWidth - 4, stepNoteInit);
  if (!note) return;
  ASPoint best = {};
  sADMItem->GetBestSize(note, &best);
  if (best.v > 16) QVR_GO_place(note, top, left, top + best.v, kQVR_GoWidth - 4);
}

// The bottom of the anchor: `first` when the dialog has it, else `second`.
int anchorBottom(ADMDialogRef dialog, int32_t first, int32_t second) {
  return QVR_GO_bounds(dialog, QVR_GO_item(dialog, first) ? first : second).bottom;
}

// The title and the radios up to `last`.
void removeUpTo(ADMDialogRef dialog, int32_t last) {
  QVR_GO_removeItem(dialog, kQVR_GO_ResolutionTitle);
  for (int32_t id = kQVR_GO_FirstResolution; id <= last; ++id) QVR_GO_removeItem(dialog, id);
}

ASErr resolutionRadio(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  const char* label = nullptr;
  double step = 0;
  const bool known = QVR_GO_resolutionRadio(id, &label, &step);
  if (known && label) sADMItem->SetText(item, label);
  const bool on = QVR_PLT.KVL_PlResID == id;
  sADMItem->SetBooleanValue(item, on ? 1 : 0);
  if (known && on && step > 0) QVR_setModelResolution(step);
  sADMItem->SetTrackProc(item, QVR_GO_radiobuttonTrackProc);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

}  // namespace

void GO_addResolutionSetup(ADMDialogRef dialog) {
  const int32_t family = QVR_GO_family();
  const QVRDeviceID device = g->KVL_DeviceID;
  switch (family) {
    case kQVR_FamilyAnagraph: {
      const int a = QVR_GO_bounds(dialog, kQVR_GO_AngleSlider).bottom;
      const bool fifth = QVR_modelHasQuirk(device, kQVR_QuirkAnagraphResolutionsB);
      stack(dialog, a, kQVR_GO_Resolution1, fifth ? kQVR_GO_Resolution5 : kQVR_GO_Resolution4, 70);
      moveUnitPopup(dialog, a + 18, 104, a + 36, 204);
      // Under the unit popup, in line with its text.
      stepNote(dialog, a + 40, 108);
      break;
    }
    case kQVR_FamilyGraphtec: {
      if (!QVR_GO_emulationIs(kQVR_EmulGPGL) || QVR_modelHasQuirk(device, kQVR_QuirkNoStepSizes)) break;
      const int a = QVR_GO_bounds(dialog, kQVR_GO_LanguageTitle).bottom;
      if (QVR_modelHasQuirk(device, kQVR_QuirkStepSizes1And3))
        row(dialog, a, {{kQVR_GO_Resolution1, 118, 168}, {kQVR_GO_Resolution3, 168, 218}});
      else if (QVR_modelHasQuirk(device, kQVR_QuirkStepSizes1And2))
        row(dialog, a, {{kQVR_GO_Resolution1, 118, 168}, {kQVR_GO_Resolution2, 184, 234}});
      else
        row(dialog, a,
            {{kQVR_GO_Resolution1, 118, 168}, {kQVR_GO_Resolution2, 184, 234}, {kQVR_GO_Resolution3, 234, 284},
             {kQVR_GO_Resolution4, 300, 350}});
      // Under the row, from its title.
      stepNote(dialog, a + 20, 18);
      break;
    }
    case kQVR_FamilySummaHouston: case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut:
    case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline: case kQVR_FamilyAllen: {
      const bool own = family == kQVR_FamilyAllen
                           ? QVR_GO_emulationIs(kQVR_EmulAllenDMPL)
                           : QVR_GO_emulationIs(kQVR_EmulDMPL) || QVR_GO_emulationIs(kQVR_EmulIolineDMPL);
      if (!own) break;
      const int a = anchorBottom(dialog, kQVR_GO_LanguageTitle, kQVR_GO_AngleSlider);
      row(dialog, a, {{kQVR_GO_Resolution1, 118, 168}, {kQVR_GO_Resolution2, 168, 218}});
      moveUnitPopup(dialog, a + 2, 222, a + 18, 272);
      stepNote(dialog, a + 20, 18);
      break;
    }
    case kQVR_FamilyMutoh: case kQVR_FamilyMimaki: {
      const int a = QVR_GO_bounds(dialog, kQVR_GO_AngleSlider).bottom;
      stack(dialog, a, kQVR_GO_Resolution1, kQVR_GO_Resolution2, 60);
      moveUnitPopup(dialog, a + 18, 94, a + 36, 194);
      stepNote(dialog, a + 40, 98);
      break;
    }
    case kQVR_FamilyWildTA400: case kQVR_FamilyWildTA400Tools: case kQVR_FamilyWildTA500: {
      const int a = QVR_GO_bounds(dialog, kQVR_GO_UpStopField).bottom;
      const int l = QVR_GO_bounds(dialog, kQVR_GO_AngleSwitch).left;
      QVR_GO_create(dialog, kQVR_GO_ResolutionTitle, kADMTextStaticType, a + 2, l, a + 18, l + 100,
                    GO_resolutionTitlInitProc);
      radio(dialog, kQVR_GO_Resolution1, a + 2, l + 100, a + 18, l + 150);
      radio(dialog, kQVR_GO_Resolution2, a + 2, l + 166, a + 18, l + 216);
      stepNote(dialog, a + 20, l);
      break;
    }
    default: break;
  }
}

void GO_removeResolutionSetup(ADMDialogRef dialog) {
  const int32_t family = QVR_GO_family();
  QVR_GO_removeItem(dialog, kQVR_GO_StepNote);
  if (family == kQVR_FamilyAnagraph) {
    removeUpTo(dialog, kQVR_GO_Resolution5);
    parkUnitPopup(dialog);
  } else if (family == kQVR_FamilyGraphtec || family == kQVR_FamilyCraftRobo) {
    removeUpTo(dialog, kQVR_GO_Resolution4);
  } else if (QVR_GO_familyIn({kQVR_FamilySummaHouston, kQVR_FamilySummaD1000, kQVR_FamilySummaCut,
                              kQVR_FamilySummaCutSE, kQVR_FamilyMutoh, kQVR_FamilyIoline, kQVR_FamilyMimaki,
                              kQVR_FamilyAllen})) {
    removeUpTo(dialog, kQVR_GO_Resolution2);
    parkUnitPopup(dialog);
  } else if (QVR_GO_familyIn({kQVR_FamilyWildTA400, kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500})) {
    removeUpTo(dialog, kQVR_GO_Resolution2);
  }
  QVR_GO_redraw(dialog);
}

ASErr GO_resolutionTitlInitProc(ADMItemRef item) {
  QVR_GO_setLabel(item, kQVR_GO_ResolutionTitle);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

ASErr GO_Resolution1InitProc(ADMItemRef item) { return resolutionRadio(item); }
ASErr GO_Resolution2InitProc(ADMItemRef item) { return resolutionRadio(item); }
ASErr GO_Resolution3InitProc(ADMItemRef item) { return resolutionRadio(item); }
ASErr GO_Resolution4InitProc(ADMItemRef item) { return resolutionRadio(item); }
ASErr GO_Resolution5InitProc(ADMItemRef item) { return resolutionRadio(item); }
