// The tool-offset row (check box, field, unit, slider), the offset-force
// row of the Graphtec families (title, field, unit, slider, built by the
// expert setup itself) and the offset-angle row (check box, field, unit, slider):
// which families have them, where they go, and their items. Each check box
// says whether the job sends the value; the Summa and Ioline plotters take
// the value from the slider only (the field is a static text).
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertItems.h"
#include "plugin/outputdialog/QVRGO_expertRows.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

// Summa and Ioline plotters in their own language.
bool ownLanguageOffset() { return QVR_GO_emulationIs(kQVR_EmulDMPL) || QVR_GO_emulationIs(kQVR_EmulIolineDMPL); }

// The Summa and Ioline families.
bool summaOrIoline() {
  return QVR_GO_familyIn(
      {kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE, kQVR_FamilyIoline});
}

// The listed families have the row under any emulation. Summa and Ioline plotters have it just
// while one of the two own-language emulations is set. For other families the answer is false and
// GO_addToolOffset builds nothing.
bool hasOffsetRow() {
  if (QVR_GO_familyIn({kQVR_FamilyAnagraph, kQVR_FamilyGraphtec, kQVR_FamilySummaHouston, kQVR_FamilyMutoh,
                       kQVR_FamilyAristo, kQVR_FamilyLiberty, kQVR_FamilyGCC, kQVR_FamilyMimaki,
                       kQVR_FamilyAllen, kQVR_FamilyCraftRobo}))
    return true;
  return summaOrIoline() && ownLanguageOffset();
}

// The order of the tests matters. The closing test is a bare range of family numbers, so families
// without the row and those with extra conditions have to be answered before it. GCC, for example,
// has an offset row but no angle row.
bool hasAngleRow() {
  if (QVR_GO_familyIn({kQVR_FamilyRolandStika, kQVR_FamilyRolandPNC1000, kQVR_FamilyRolandDilli,
                       kQVR_FamilyRoland, kQVR_FamilyRolandCMNeverSet, kQVR_FamilyAristograph, kQVR_FamilyGCC, kQVR_FamilyHPGL}))
    return false;
  if (summaOrIoline()) return ownLanguageOffset();
  // For the Aristomat the answer depends on the language and the chosen tool, so it can change
  // while the family stays the same.
  if (QVR_GO_family() == kQVR_FamilyAristomat)
    return QVR_GO_emulationIs(kQVR_EmulAristomatDIN) && QVR_PLT.KVL_PlTool == kQVR_ToolKnife;
  return QVR_GO_family() >= kQVR_FamilyAnagraph && QVR_GO_family() <= kQVR_FamilyGencia;
}

bool staticOffsetField() { return summaOrIoline(); }
// The Aristomat counts for the angle alone, as hasOffsetRow gives it no offset field.
bool staticAngleField() { return summaOrIoline() || QVR_GO_family() == kQVR_FamilyAristomat; }
// The Aristo plotters name the rows as blade offset and angle.
bool aristoLabels() { return QVR_GO_familyIn({kQVR_FamilyAristo, kQVR_FamilyLiberty}); }

// The angle row goes below the offset row, the force row of the Graphtec
// families, or at the section's top.
int angleRowTop(ADMDialogRef dialog) {
  // The slider is the lowest item of the offset row, so its bottom is where the next row may
  // start.
  int32_t above = kQVR_GO_OffsetSlider;
  if (QVR_GO_familyIn({kQVR_FamilyGraphtec, kQVR_FamilyCraftRobo})) above = kQVR_GO_ForceSlider;
  else if (QVR_GO_family() == kQVR_FamilyAristomat ||
           (QVR_GO_family() >= kQVR_FamilyWildTA10 && QVR_GO_family() <= kQVR_FamilyZund) ||
           QVR_GO_family() == kQVR_FamilyGencia)
    above = 0;
  // Without the row above (callers add it first) the section's top serves.
  if (above && QVR_GO_item(dialog, above)) return QVR_GO_bounds(dialog, above).bottom;
  // Also reached with `above` at 0, for the families where no row is looked up.
  return QVR_GO_rowTop(kQVR_GoExpertBody);
}

const customerPlotterStruct& settings() { return QVR_PLT; }
// Reads through g, so the globals must exist before a slider is initialised.
const QVR_DefaultSetup& model() { return g->QVR_G_defaultSetup; }
bool custom() { return QVR_GO_custom(); }

}  // namespace

// Builds from the top of the expert body. With that top at 100, t is 102, the check box spans 102
// to 118, the field 104 to 124 and the slider 126 to 136.
void GO_addToolOffset(ADMDialogRef dialog) {
  if (!hasOffsetRow()) return;
  const int t = QVR_GO_rowTop(kQVR_GoExpertBody) + 2;
  const int l = QVR_GO_checkColumn(dialog);
  QVR_GO_create(dialog, kQVR_GO_OffsetSwitch, kADMTextCheckBoxType, t, l, t + 16, l + 150, GO_OffsetTitlItemInitProc);
  // The ID is the same for static and editable fields, so the refresh needs no distinction between
  // them.
  QVR_GO_create(dialog, kQVR_GO_OffsetField, staticOffsetField() ? kADMTextStaticType : kADMTextEditType, t + 2,
                l + 168, t + 22, l + 208, GO_OffsetFieldInitProc);
  // Read back after the field is created, because the unit is placed from the field's own edges.
  const ASRect f = QVR_GO_bounds(dialog, kQVR_GO_OffsetField);
  QVR_GO_create(dialog, kQVR_GO_OffsetUnit, kADMTextStaticType, t + 2, QVR_GO_unitLeft(f), t + 22, QVR_GO_unitRight(f),
                GO_OffsetUnitInitProc);
  QVR_GO_create(dialog, kQVR_GO_OffsetSlider, kADMSliderType, t + 24, 54, t + 34, 154, GO_OffsetCTRLItemInitProc);
}

// Call this after the row above has been built, since its position is taken from that row's
// slider. Continuing the example of a body top at 100, the offset slider ends at 136, so t is 138
// here.
void GO_addOffsetAngle(ADMDialogRef dialog) {
  if (!hasAngleRow()) return;
  const int t = angleRowTop(dialog) + 2;
  const int l = QVR_GO_checkColumn(dialog);
  const int32_t fieldType = staticAngleField() ? kADMTextStaticType : kADMTextEditType;
  QVR_GO_create(dialog, kQVR_GO_AngleSwitch, kADMTextCheckBoxType, t, l, t + 16, l + 150,
                GO_OffsetAngleTitlItemInitProc);
  if (QVR_GO_family() == kQVR_FamilyAristomat) {
    // The Aristomat's row is narrower: field and unit close to the box.
    QVR_GO_create(dialog, kQVR_GO_AngleField, fieldType, t + 2, l + 152, t + 22, l + 192, GO_OffsetAngleFieldInitProc);
  } else {
    QVR_GO_create(dialog, kQVR_GO_AngleField, fieldType, t + 1, l + 168, t + 21, l + 208, GO_OffsetAngleFieldInitProc);
  }
  const ASRect f = QVR_GO_bounds(dialog, kQVR_GO_AngleField);
  QVR_GO_create(dialog, kQVR_GO_AngleUnit, kADMTextStaticType, t + 2, QVR_GO_unitLeft(f), t + 22, QVR_GO_unitRight(f),
                GO_OffsetAngleUnitInitProc);
  // The slider keeps the fixed columns 54 to 154, as in the offset row, whatever the check column
  // is.
  QVR_GO_create(dialog, kQVR_GO_AngleSlider, kADMSliderType, t + 24, 54, t + 34, 154, GO_OffsetAngleCTRLItemInitProc);
}

// Goes by family alone, not by emulation as hasOffsetRow does. An Ioline's row is therefore still
// removed after its emulation has changed. The family itself must still be the one the row was
// built for.
void GO_removeToolOffset(ADMDialogRef dialog) {
  const int32_t f = QVR_GO_family();
  if (f == kQVR_FamilyAnagraph || (f >= kQVR_FamilyGraphtec && f <= kQVR_FamilyLiberty) || f == kQVR_FamilyIoline ||
      f == kQVR_FamilyGCC || f == kQVR_FamilyMimaki || f == kQVR_FamilyAllen || f == kQVR_FamilyCraftRobo)
    QVR_GO_removeGroup(dialog, {kQVR_GO_OffsetSwitch, kQVR_GO_OffsetField, kQVR_GO_OffsetUnit, kQVR_GO_OffsetSlider});
}

void GO_removeOffsetAngle(ADMDialogRef dialog) {
  const int32_t f = QVR_GO_family();
  // The ranges rely on the numeric order of the family constants, so renumbering them changes
  // which rows are removed. Tool and language are not asked: an Aristomat's row goes even when the
  // knife is no longer selected.
  if (f == kQVR_FamilyAnagraph || (f >= kQVR_FamilyGraphtec && f <= kQVR_FamilyAristomat) || f == kQVR_FamilyIoline ||
      (f >= kQVR_FamilyWildTA10 && f <= kQVR_FamilyMimaki) || (f >= kQVR_FamilyAllen && f <= kQVR_FamilyGencia))
    QVR_GO_removeGroup(dialog, {kQVR_GO_AngleSwitch, kQVR_GO_AngleField, kQVR_GO_AngleUnit, kQVR_GO_AngleSlider});
}

// ---- Items ----

void GO_OffsetCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) { goCheckBoxesButtonProc(item, notifier); }
void GO_OffsetAngleCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier) {
  goCheckBoxesButtonProc(item, notifier);
}

ASErr GO_OffsetTitlItemInitProc(ADMItemRef item) {
  // The label changes with the family, but the flag behind the box is the same one.
  return QVR_GO_switchInit(item, aristoLabels() ? kQVR_GO_BladeOffsetText : kQVR_GO_OffsetSwitch,
                           settings().KVL_PlChToolOffs, custom(),
                           GO_OffsetCheckBoxesButtonProc);
}

ASErr GO_OffsetFieldInitProc(ADMItemRef item) {
  // The stored value is passed even when the switch is off; the switch and the custom state decide
  // whether the field is usable.
  return QVR_GO_fieldInit(item, settings().KVL_PlOffs, custom() && settings().KVL_PlChToolOffs);
}

ASErr GO_OffsetUnitInitProc(ADMItemRef item) {
  // The Aristo families name the unit as the angle row does.
  return QVR_GO_labelInit(item, aristoLabels() ? kQVR_GO_AngleUnit : kQVR_GO_OffsetUnit,
                          custom() && settings().KVL_PlChToolOffs);
}

ASErr GO_OffsetCTRLItemInitProc(ADMItemRef item) {
  // The limits come from the model's defaults, the position from the current settings.
  const QVR_Triplet& range = model().QVR_DEF_PlOffs;
  return QVR_GO_sliderInit(item, range.min, range.max, settings().KVL_PlOffs, custom() && settings().KVL_PlChToolOffs);
}

ASErr GO_OffsetForceTitlItemInitProc(ADMItemRef item) {
  // The force row has no switch of its own. Its four items follow the tool-offset flag, here and
  // in the refresh.
  return QVR_GO_labelInit(item, kQVR_GO_ForceTitle, custom() && settings().KVL_PlChToolOffs);
}

ASErr GO_OffsetForceFieldInitProc(ADMItemRef item) {
  return QVR_GO_fieldInit(item, QVR_offsetForce(settings()), custom() && settings().KVL_PlChToolOffs);
}

ASErr GO_OffsetForceUnitInitProc(ADMItemRef item) {
  return QVR_GO_labelInit(item, kQVR_GO_ForceUnit, custom() && settings().KVL_PlChToolOffs);
}

// The Graphtec families keep the offset force in the before-down delay.
ASErr GO_OffsetForceCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& range = model().QVR_DEF_PlBefDownDel;
  return QVR_GO_sliderInit(item, range.min, range.max, QVR_offsetForce(settings()),
                           custom() && settings().KVL_PlChToolOffs);
}

ASErr GO_OffsetAngleTitlItemInitProc(ADMItemRef item) {
  // The angle has its own flag, so it can be on while the tool offset is off, and the reverse.
  return QVR_GO_switchInit(item, aristoLabels() ? kQVR_GO_BladeAngleText : kQVR_GO_AngleSwitch,
                           settings().KVL_PlChOffsAngle, custom(),
                           GO_OffsetAngleCheckBoxesButtonProc);
}

ASErr GO_OffsetAngleFieldInitProc(ADMItemRef item) {
  return QVR_GO_fieldInit(item, settings().KVL_PlOffsAng, custom() && settings().KVL_PlChOffsAngle);
}

ASErr GO_OffsetAngleUnitInitProc(ADMItemRef item) {
  return QVR_GO_labelInit(item, kQVR_GO_AngleUnit, custom() && settings().KVL_PlChOffsAngle);
}

ASErr GO_OffsetAngleCTRLItemInitProc(ADMItemRef item) {
  const QVR_Triplet& range = model().QVR_DEF_PlOffsAng;
  return QVR_GO_sliderInit(item, range.min, range.max, settings().KVL_PlOffsAng,
                           custom() && settings().KVL_PlChOffsAngle);
}

// ---- Refresh ----

void QVR_GO_updateOffsets(ADMDialogRef dialog) {
  // Each row is refreshed on its own if the dialog has it, so this works for any mix of the three.
  // Number and slider are set from the same stored value, which keeps them in step after either
  // one was used.
  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_item(dialog, kQVR_GO_OffsetSwitch)) {
    QVR_GO_rowSwitch(dialog, kQVR_GO_OffsetSwitch);
    QVR_GO_showNumber(dialog, kQVR_GO_OffsetField, p.KVL_PlOffs, 0);
    QVR_GO_setSlider(dialog, kQVR_GO_OffsetSlider, p.KVL_PlOffs);
    QVR_GO_follow(dialog, {kQVR_GO_OffsetField, kQVR_GO_OffsetUnit, kQVR_GO_OffsetSlider}, p.KVL_PlChToolOffs);
  }
  // The slider stands for the whole row in this test, as there is no switch to look for.
  if (QVR_GO_item(dialog, kQVR_GO_ForceSlider)) {
    QVR_GO_showNumber(dialog, kQVR_GO_ForceField, QVR_offsetForce(p), 0);
    QVR_GO_setSlider(dialog, kQVR_GO_ForceSlider, QVR_offsetForce(p));
    QVR_GO_follow(dialog, {kQVR_GO_ForceTitle, kQVR_GO_ForceField, kQVR_GO_ForceUnit, kQVR_GO_ForceSlider},
                  p.KVL_PlChToolOffs);
  }
  // The items beside the switch follow the angle flag, not the tool-offset flag used for the two
  // rows above.
  if (QVR_GO_item(dialog, kQVR_GO_AngleSwitch)) {
    QVR_GO_rowSwitch(dialog, kQVR_GO_AngleSwitch);
    QVR_GO_showNumber(dialog, kQVR_GO_AngleField, p.KVL_PlOffsAng, 0);
    QVR_GO_setSlider(dialog, kQVR_GO_AngleSlider, p.KVL_PlOffsAng);
    QVR_GO_follow(dialog, {kQVR_GO_AngleField, kQVR_GO_AngleUnit, kQVR_GO_AngleSlider}, p.KVL_PlChOffsAngle);
  }
}
