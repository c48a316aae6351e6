// The expert-setup section: which groups of rows a model family has and in
// which order they stack (format radios, tool offset, offset force, offset
// angle, optical marks, waits, emulation, resolution, feeder, Wild modes,
// pulses, Z control), building and removing them, and showing and hiding
// whatever of them exists.
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"

namespace {

// The builder's running rectangle: each item placed goes below (or beside)
// it and becomes it; after a group, the group's last item.
struct Cursor {
  ADMDialogRef dialog;
  // Only the bottom and the left and right edges carry over to later items, so a group that ends
  // in a narrow or indented item shifts whatever is aligned on it.
  ASRect r;

  // The bounds are read back from the dialog after creation, so the next item follows where this
  // one really stands, even if its init procedure changed it.
  ASRect place(int32_t id, int32_t type, int top, int left, int bottom, int right, ASErr (*init)(ADMItemRef)) {
    QVR_GO_create(dialog, id, type, top, left, bottom, right, init);
    r = QVR_GO_bounds(dialog, id);
    return r;
  }
  // A radio one row below, as wide as the one above; the first of a column
  // from `left`, 120 wide.
  void radio(int32_t id, ASErr (*init)(ADMItemRef), int left = -1) {
    // A negative left means "keep the column", which lets 0 be a real position. From a bottom of
    // 100 and left 42, the first radio spans 102 to 120 and 42 to 162; the next without a left
    // spans 122 to 140 at the same width.
    const int l = left >= 0 ? left : r.left;
    const int right = left >= 0 ? l + 120 : r.right;
    place(id, kADMTextRadioButtonType, r.bottom + 2, l, r.bottom + 20, right, init);
  }
  // After a group: its anchor, when the group built it.
  void follow(std::initializer_list<int32_t> anchors) {
    // The anchors are listed in order of preference and the first that exists wins. When none
    // exists the rectangle stays as it was, so the next group moves up into the free place instead
    // of leaving a gap.
    for (int32_t id : anchors)
      if (QVR_GO_item(dialog, id)) {
        r = QVR_GO_bounds(dialog, id);
        return;
      }
  }
};

// The left edge of the plotter setup's check boxes, or 34 without them.
int checkBoxLeft(ADMDialogRef dialog) {
  // Same rule as QVR_GO_checkColumn, which the groups of rows use; the two must agree for the
  // columns to line up.
  return QVR_GO_item(dialog, kQVR_GO_UpSpeedSwitch) ? QVR_GO_bounds(dialog, kQVR_GO_UpSpeedSwitch).left : 34;
}

// Indexed by item ID minus kQVR_GO_FirstFormat, so the entries must stay in the order of the
// format IDs, and those IDs must be consecutive.
ASErr (*const kFormatInit[])(ADMItemRef) = {
    GO_Format1InitProc, GO_Format2InitProc, GO_Format3InitProc,  GO_Format4InitProc,
    GO_Format5InitProc, GO_Format6InitProc, GO_Format7InitProc,  GO_Format8InitProc,
    GO_Format9InitProc, GO_Format10InitProc, GO_Format11InitProc, GO_Format12InitProc,
};

// Format title and two columns of six radios, the second column's first
// level with the first's.
void addFormats(Cursor& c) {
  // From a bottom of 100 and left 34, the title spans 102 to 118, the first radio 120 to 138 from
  // 42 to 162, and the sixth 220 to 238. Format 7 starts again at 120, from 167 to 287, and Format
  // 12 ends at 238. The columns end level, so the last radio's bottom is also the group's.
  const int left = checkBoxLeft(c.dialog);
  c.place(kQVR_GO_FormatTitle, kADMTextStaticType, c.r.bottom + 2, left, c.r.bottom + 18, left + 150,
          GO_FormatTitlItemInitProc);
  auto init = [](int32_t id) { return kFormatInit[id - kQVR_GO_FirstFormat]; };
  c.radio(kQVR_GO_Format1, init(kQVR_GO_Format1), c.r.left + 8);
  // Kept because the loop moves the cursor down the first column, while the second column has to
  // start beside this radio.
  const ASRect first = c.r;
  for (int32_t id = kQVR_GO_Format2; id <= kQVR_GO_Format6; ++id) c.radio(id, init(id));
  // Placed directly, since radio() would put it below Format 6. Its rectangle then gives the rest
  // of the second column their left and right edges.
  c.place(kQVR_GO_Format7, kADMTextRadioButtonType, first.top, first.right + 5, first.bottom, first.right + 125,
          init(kQVR_GO_Format7));
  for (int32_t id = kQVR_GO_Format8; id <= kQVR_GO_Format12; ++id) c.radio(id, init(id));
}

// Offset force of the Graphtec families: title, its figure and unit label
// beside it, slider under them.
void addOffsetForce(Cursor& c) {
  // From a bottom of 100 and left 34, the title spans 102 to 118, the field and unit 104 to 124
  // with the field from 202 to 242, and the slider 126 to 136. The slider is measured from the
  // unit label, the last item placed, and its 54 to 154 span does not follow the check box column.
  const int left = checkBoxLeft(c.dialog);
  const ASRect title = c.place(kQVR_GO_ForceTitle, kADMTextStaticType, c.r.bottom + 2, left, c.r.bottom + 18,
                               left + 150, GO_OffsetForceTitlItemInitProc);
  const ASRect field = c.place(kQVR_GO_ForceField, kADMTextEditType, title.top + 2, title.right + 18, title.top + 22,
                               title.right + 58, GO_OffsetForceFieldInitProc);
  c.place(kQVR_GO_ForceUnit, kADMTextStaticType, title.top + 2, QVR_GO_unitLeft(field), title.top + 22,
          QVR_GO_unitRight(field), GO_OffsetForceUnitInitProc);
  c.place(kQVR_GO_ForceSlider, kADMSliderType, c.r.bottom + 2, 54, c.r.bottom + 12, 154,
          GO_OffsetForceCTRLItemInitProc);
}

// The feeder and the feed-mode box share one init procedure, so a change there reaches both.
void addCheckBox(Cursor& c, int32_t id, int left, int width) {
  c.place(id, kADMTextCheckBoxType, c.r.bottom + 2, left, c.r.bottom + 18, left + width, GO_autofeederItemInitProc);
}

// The feeder of the Wild and Zund families under the waits, at the left of
// the offset-angle rows.
void addFeederOnOffsetAngle(Cursor& c) {
  // Without the angle switch the box takes the left edge of whatever was placed last.
  const int left =
      QVR_GO_item(c.dialog, kQVR_GO_AngleSwitch) ? QVR_GO_bounds(c.dialog, kQVR_GO_AngleSwitch).left : c.r.left;
  addCheckBox(c, kQVR_GO_Feeder, left, 100);
}

void addWildModes(Cursor& c) {
  // The first radio is indented 8 from the item above it and sets the column; the other three
  // inherit its edges. The caller must therefore place the feeder box just before.
  c.radio(kQVR_GO_WildMode1, GO_Wild1InitProc, c.r.left + 8);
  c.radio(kQVR_GO_WildMode2, GO_Wild2InitProc);
  c.radio(kQVR_GO_WildMode3, GO_Wild4InitProc);
  c.radio(kQVR_GO_WildMode4, GO_Wild3InitProc);
}

// ---- The groups built by their own units, each followed by its anchor ----

void toolOffset(Cursor& c) {
  // The group's own unit receives only the dialog and finds its place from items already there.
  // The cursor knows nothing of what it built until follow() reads the anchor, so the anchor has
  // to be the group's last item.
  GO_addToolOffset(c.dialog);
  c.follow({kQVR_GO_OffsetSlider});
}
void offsetAngle(Cursor& c) {
  GO_addOffsetAngle(c.dialog);
  c.follow({kQVR_GO_AngleSlider});
}
void opticalMarks(Cursor& c) {
  GO_addOPOSSetup(c.dialog);
  // The title stands in as the anchor when the distance slider was not created.
  c.follow({kQVR_GO_MarkYDistanceSlider, kQVR_GO_MarkYDistanceTitle});
}
void waits(Cursor& c) {
  GO_addWaitSetup(c.dialog);
  // The last wait row differs by family, so each case names that row's field. The default serves
  // the Wild models from TA30 up to TA500, the remaining families for which the builder calls
  // this.
  switch (QVR_GO_family()) {
    case kQVR_FamilyAristomat: c.follow({kQVR_GO_AristomatAfterUpField}); break;
    case kQVR_FamilyIoline: case kQVR_FamilyWildTA10: c.follow({kQVR_GO_TwoWaitsBeforeUpField}); break;
    case kQVR_FamilyZundP: case kQVR_FamilyZund: c.follow({kQVR_GO_LineTypeField}); break;
    default: c.follow({kQVR_GO_FourWaitsAfterUpField}); break;
  }
}
void emulation(Cursor& c) {
  GO_addEmulation(c.dialog);
  // The title stands for the whole row; the cursor takes its left edge and width, not those of the
  // language radios.
  c.follow({kQVR_GO_LanguageTitle});
}
void resolution(Cursor& c) {
  GO_addResolutionSetup(c.dialog);
  // Each case names the radio or title that closes the group on that family. Anagraph tries the
  // fifth radio before the fourth, and Graphtec and CraftRobo fall back on the emulation title.
  // The step note then takes over as the end only if it reaches lower, so that the next group or
  // the section's edge does not cut through it.
  switch (QVR_GO_family()) {
    case kQVR_FamilyAnagraph: c.follow({kQVR_GO_Resolution5, kQVR_GO_Resolution4}); break;
    case kQVR_FamilyGraphtec:
    case kQVR_FamilyCraftRobo:
      c.follow({kQVR_GO_ResolutionTitle, kQVR_GO_LanguageTitle});
      break;
    case kQVR_FamilyMutoh: case kQVR_FamilyMimaki: c.follow({kQVR_GO_Resolution2}); break;
    default: c.follow({kQVR_GO_ResolutionTitle}); break;
  }
  // The step note, where it reaches below the radios.
  if (QVR_GO_item(c.dialog, kQVR_GO_StepNote) && QVR_GO_bounds(c.dialog, kQVR_GO_StepNote).bottom > c.r.bottom)
    c.follow({kQVR_GO_StepNote});
}
void pulses(Cursor& c) {
  GO_addPulseSetup(c.dialog);
  // The up-stop field ends the pulse rows, and on the TA400 to TA500 models the resolution group
  // is built right after it.
  c.follow({kQVR_GO_UpStopField});
}
void zControl(Cursor& c) {
  GO_addZcontrolSetup(c.dialog);
  c.follow({kQVR_GO_LowerSpeedSlider});
}

// ---- Showing ----

void show(ADMDialogRef dialog, int32_t first, int32_t last) {
  // Existence is not tested here, so QVR_GO_showItem has to cope with IDs that were not built. A
  // TA10, for example, has the whole Wild mode range shown although it gets no such radios.
  for (int32_t id = first; id <= last; ++id) QVR_GO_showItem(dialog, id, true);
}
void hide(ADMDialogRef dialog, int32_t first, int32_t last) {
  for (int32_t id = first; id <= last; ++id) QVR_GO_showItem(dialog, id, false);
}

// A radio or check box shown, on exactly when `on`.
void showOn(ADMDialogRef dialog, int32_t id, bool on) {
  // The state is set before the item appears, so it is not seen with an outdated mark.
  QVR_GO_checkItem(dialog, id, on);
  QVR_GO_showItem(dialog, id, true);
}

// A null text leaves the label the item already has. The two states are passed separately, so both
// radios can be off when the emulation matches neither.
void showEmulationPair(ADMDialogRef dialog, const char* first, const char* second, bool firstOn, bool secondOn) {
  QVR_GO_showItem(dialog, kQVR_GO_LanguageTitle, true);
  if (first)
    if (ADMItemRef item = QVR_GO_item(dialog, kQVR_GO_Language1)) sADMItem->SetText(item, first);
  showOn(dialog, kQVR_GO_Language1, firstOn);
  if (second)
    if (ADMItemRef item = QVR_GO_item(dialog, kQVR_GO_Language2)) sADMItem->SetText(item, second);
  showOn(dialog, kQVR_GO_Language2, secondOn);
}

// The unit popup of the job section stands beside the resolution radios
// while they exist; parked at the top it is never shown.
void showUnitPopup(ADMDialogRef dialog) {
  // The first resolution radio stands for the whole group. It is missing, for instance, on a
  // family that builds the group only under DMPL while another emulation is set.
  if (!QVR_GO_item(dialog, kQVR_GO_Resolution1)) return;
  QVR_GO_showItem(dialog, kQVR_GO_FamilyPopup, true);
  QVR_GO_enableItem(dialog, kQVR_GO_FamilyPopup, true);
}

bool toolOffsetShown() {
  const int32_t f = QVR_GO_family();
  // The range test depends on the order of the family constants: a family inserted between
  // Graphtec and Mutoh would count as having a tool offset.
  return f == kQVR_FamilyAnagraph || (f >= kQVR_FamilyGraphtec && f <= kQVR_FamilyMutoh) ||
         f == kQVR_FamilyIoline || f == kQVR_FamilyGCC || f == kQVR_FamilyAllen || f == kQVR_FamilyCraftRobo;
}

bool offsetAngleShown() {
  // Also decides in GO_hideExpertSetup whether the Z rows, feeder and Wild modes are hidden. The
  // two range tests depend on the order of the family constants.
  const int32_t f = QVR_GO_family();
  return f == kQVR_FamilyAnagraph || (f >= kQVR_FamilyGraphtec && f <= kQVR_FamilyMutoh) ||
         f == kQVR_FamilyAristomat || f == kQVR_FamilyIoline ||
         (f >= kQVR_FamilyWildTA10 && f <= kQVR_FamilyMimaki) || f == kQVR_FamilyAllen ||
         f == kQVR_FamilyCraftRobo || f == kQVR_FamilyGencia;
}

}  // namespace

// Builds the section from top to bottom for the current family, emulation and tool. The order of
// calls in a case is the order on screen, because each group goes below what already exists. A
// change of family, emulation or tool can call for other groups, so the rows have to be rebuilt or
// adjusted afterwards.
void GO_addExpertSetup(ADMDialogRef dialog) {
  int32_t* layout = g->QVR_G_goLayout;
  // The height counts as 0 while the rows are being built; the real one is stored at the end, once
  // the last item's bottom is known.
  layout[kQVR_GoExpertBody] = 0;
  const int32_t y0 = QVR_GO_rowTop(kQVR_GoExpertBody);
  Cursor c = {dialog, {}};
  // A rectangle of no height at the section's top, so an item placed 2 below the cursor starts at
  // y0 + 2.
  c.r.top = c.r.bottom = (ASInt16)y0;
  switch (QVR_GO_family()) {
    case kQVR_FamilyRolandPNC1000:
      addFormats(c);
      emulation(c);
      break;
    case kQVR_FamilyAnagraph: case kQVR_FamilyMutoh: case kQVR_FamilyMimaki:
      toolOffset(c);
      offsetAngle(c);
      emulation(c);
      resolution(c);
      break;
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      toolOffset(c);
      addOffsetForce(c);
      offsetAngle(c);
      emulation(c);
      resolution(c);
      break;
    case kQVR_FamilySummaHouston:
      toolOffset(c);
      offsetAngle(c);
      emulation(c);
      // The resolution group exists only under DMPL here; under another emulation the section ends
      // with the emulation row.
      if (QVR_GO_emulationIs(kQVR_EmulDMPL)) resolution(c);
      break;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE:
      toolOffset(c);
      // Under DMPL the offset angle is added above the emulation row and the resolution below it,
      // so an emulation switch changes what stands on both sides of that row.
      if (QVR_GO_emulationIs(kQVR_EmulDMPL)) offsetAngle(c);
      if (QVR_GO_family() == kQVR_FamilySummaCutSE) opticalMarks(c);
      emulation(c);
      if (QVR_GO_emulationIs(kQVR_EmulDMPL)) resolution(c);
      break;
    case kQVR_FamilyAristo:
      toolOffset(c);
      offsetAngle(c);
      emulation(c);
      addCheckBox(c, kQVR_GO_FeedMode, 34, 100);
      break;
    case kQVR_FamilyLiberty:
      toolOffset(c);
      offsetAngle(c);
      emulation(c);
      break;
    case kQVR_FamilyAristomat:
      offsetAngle(c);
      waits(c);
      emulation(c);
      c.follow({kQVR_GO_LanguageTitle});
      addCheckBox(c, kQVR_GO_Feeder, 34, 100);
      break;
    case kQVR_FamilyIoline:
      toolOffset(c);
      // Ioline is tested against its own DMPL constant, not the one the Summa families use.
      if (QVR_GO_emulationIs(kQVR_EmulIolineDMPL)) offsetAngle(c);
      waits(c);
      emulation(c);
      if (QVR_GO_emulationIs(kQVR_EmulIolineDMPL)) resolution(c);
      break;
    case kQVR_FamilyGCC:
      toolOffset(c);
      emulation(c);
      break;
    case kQVR_FamilyWildTA10: case kQVR_FamilyWildTA30: case kQVR_FamilyWildTA100:
      offsetAngle(c);
      waits(c);
      emulation(c);
      addFeederOnOffsetAngle(c);
      break;
    case kQVR_FamilyWildTA400: case kQVR_FamilyWildTA400Tools: case kQVR_FamilyWildTA500:
      offsetAngle(c);
      waits(c);
      emulation(c);
      addFeederOnOffsetAngle(c);
      // Must come after the feeder box, from which the radios take their indent, and before the
      // pulses, which are followed by the resolution group.
      addWildModes(c);
      pulses(c);
      resolution(c);
      break;
    case kQVR_FamilyZundP: case kQVR_FamilyZund:
      offsetAngle(c);
      waits(c);
      emulation(c);
      // The Z axis is set for the milling tool only.
      if (QVR_PLT.KVL_PlTool == kQVR_ToolMilling) zControl(c);
      // Comes after the optional Z rows, so the box stands below them with the milling tool and
      // below the emulation row otherwise.
      addFeederOnOffsetAngle(c);
      break;
    case kQVR_FamilyAllen:
      toolOffset(c);
      offsetAngle(c);
      emulation(c);
      if (QVR_GO_emulationIs(kQVR_EmulAllenDMPL)) resolution(c);
      break;
    case kQVR_FamilyGencia:
      offsetAngle(c);
      emulation(c);
      break;
    default:  // Roland Stika, Roland and Dilli, Roland, Aristograph, HP-GL
      emulation(c);
      break;
  }
  // Leaves 4 below the last item the cursor followed. With the section's top at 200 and that item
  // ending at 296, the height is 100. Unlike QVR_GO_fitExpertSection this does not search for the
  // lowest item, so a wrong anchor gives a wrong height.
  layout[kQVR_GoExpertBody] = c.r.bottom + 4 - QVR_GO_rowTop(kQVR_GoExpertBody);
}

// Which groups go is decided by the family at the time of the call, so this must run while the
// settings still name the family the rows were built for. Emulation and tool are not consulted:
// groups they made optional are removed whether built or not.
void GO_removeExpertSetup(ADMDialogRef dialog) {
  const int32_t f = QVR_GO_family();
  QVR_GO_removeItem(dialog, kQVR_GO_ExpertNote);
  switch (f) {
    case kQVR_FamilyRolandPNC1000:
      for (int32_t id = kQVR_GO_FormatTitle; id <= kQVR_GO_LastFormat; ++id) QVR_GO_removeItem(dialog, id);
      break;
    case kQVR_FamilyAnagraph: case kQVR_FamilySummaHouston: case kQVR_FamilyMutoh: case kQVR_FamilyMimaki:
      GO_removeResolutionSetup(dialog);
      break;
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      GO_removeEmulation(dialog);
      GO_removeResolutionSetup(dialog);
      GO_removeToolOffset(dialog);
      // The force row has no remove function of its own because the builder in this unit creates
      // its items directly.
      QVR_GO_removeItems(dialog, {kQVR_GO_ForceTitle, kQVR_GO_ForceField, kQVR_GO_ForceUnit, kQVR_GO_ForceSlider});
      GO_removeOffsetAngle(dialog);
      QVR_GO_redraw(dialog);
      // This case has already removed the tool offset and the offset angle and redrawn the dialog,
      // so it skips the shared ending.
      return;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilyAllen:
      GO_removeEmulation(dialog);
      GO_removeResolutionSetup(dialog);
      break;
    case kQVR_FamilySummaCutSE:
      GO_removeEmulation(dialog);
      GO_removeOPOSSetup(dialog);
      GO_removeResolutionSetup(dialog);
      break;
    case kQVR_FamilyAristo:
      QVR_GO_removeItem(dialog, kQVR_GO_FeedMode);
      GO_removeWaitSetup(dialog);
      break;
    case kQVR_FamilyAristomat:
      GO_removeEmulation(dialog);
      QVR_GO_removeItem(dialog, kQVR_GO_Feeder);
      GO_removeWaitSetup(dialog);
      break;
    case kQVR_FamilyIoline:
      GO_removeEmulation(dialog);
      GO_removeResolutionSetup(dialog);
      GO_removeWaitSetup(dialog);
      break;
    case kQVR_FamilyWildTA10:
    case kQVR_FamilyWildTA30:
    case kQVR_FamilyWildTA100:
    case kQVR_FamilyWildTA400:
    case kQVR_FamilyWildTA400Tools:
    case kQVR_FamilyWildTA500:
      QVR_GO_removeItems(dialog, {kQVR_GO_Feeder, kQVR_GO_WildMode1, kQVR_GO_WildMode2, kQVR_GO_WildMode3,
                                  kQVR_GO_WildMode4});
      GO_removeWaitSetup(dialog);
      GO_removePulseSetup(dialog);
      GO_removeResolutionSetup(dialog);
      break;
    case kQVR_FamilyZundP: case kQVR_FamilyZund:
      QVR_GO_removeItem(dialog, kQVR_GO_Feeder);
      GO_removeWaitSetup(dialog);
      GO_removeZcontrolSetup(dialog);
      break;
    default:  // Roland Stika, Roland and Dilli, Roland, Liberty, Aristograph, GCC, HP-GL, Gencia
      break;
  }
  // Reached by the families that did not return above, including those without these two groups,
  // for which the removals find nothing to do.
  GO_removeToolOffset(dialog);
  GO_removeOffsetAngle(dialog);
  QVR_GO_redraw(dialog);
}

void GO_showExpertSetup(ADMDialogRef dialog) {
  const int32_t f = QVR_GO_family();
  const customerPlotterStruct& p = QVR_PLT;
  switch (f) {
    case kQVR_FamilyRolandPNC1000:
      QVR_GO_showItem(dialog, kQVR_GO_FormatTitle, true);
      // The format setting holds the item ID of the chosen radio, so at most one radio is on.
      // Renumbering the format items would change what an existing setting means.
      for (int32_t id = kQVR_GO_FirstFormat; id <= kQVR_GO_LastFormat; ++id) showOn(dialog, id, p.KVL_PlFormat == id);
      break;
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      showEmulationPair(dialog, nullptr, nullptr, QVR_GO_emulationIs(kQVR_EmulGraphtecHPGL),
                        QVR_GO_emulationIs(kQVR_EmulGPGL));
      break;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline:
      // One case serves the Summa and Ioline families, so each radio accepts the constant of
      // either. The texts are set again here, whatever the items showed before.
      showEmulationPair(dialog, "HPGL", "DMPL",
                        QVR_GO_emulationIs(kQVR_EmulIolineHPGL) || QVR_GO_emulationIs(kQVR_EmulSummaHPGL),
                        QVR_GO_emulationIs(kQVR_EmulDMPL) || QVR_GO_emulationIs(kQVR_EmulIolineDMPL));
      break;
    case kQVR_FamilyAllen:
      showEmulationPair(dialog, "HPGL", "DMPL", QVR_GO_emulationIs(kQVR_EmulAllenHPGL),
                        QVR_GO_emulationIs(kQVR_EmulAllenDMPL));
      break;
    case kQVR_FamilyAristo:
      QVR_GO_showItem(dialog, kQVR_GO_FeedMode, true);
      break;
    case kQVR_FamilyAristomat:
      showEmulationPair(dialog, nullptr, nullptr, QVR_GO_emulationIs(kQVR_EmulAristoHPGL),
                        QVR_GO_emulationIs(kQVR_EmulAristomatDIN));
      QVR_GO_showItem(dialog, kQVR_GO_Feeder, true);
      break;
    case kQVR_FamilyWildTA10:
    case kQVR_FamilyWildTA30:
    case kQVR_FamilyWildTA100:
    case kQVR_FamilyWildTA400:
    case kQVR_FamilyWildTA400Tools:
    case kQVR_FamilyWildTA500:
      QVR_GO_showItem(dialog, kQVR_GO_Feeder, true);
      show(dialog, kQVR_GO_FirstWildMode, kQVR_GO_LastWildMode);
      break;
    case kQVR_FamilyZundP: case kQVR_FamilyZund:
      QVR_GO_showItem(dialog, kQVR_GO_Feeder, true);
      show(dialog, kQVR_GO_ZSwitch, kQVR_GO_LowerSpeedSlider);
      break;
    default:
      break;
  }
  // The resolution the emulation and resolution choices give, as every
  // refresh applies it.
  QVR_applyChosenStep();
  // The step has been applied just before, and p refers to the live settings, so the radios below
  // show the choice as it stands after that call.
  if (QVR_GO_familyIn({kQVR_FamilyAnagraph, kQVR_FamilyGraphtec, kQVR_FamilyCraftRobo, kQVR_FamilySummaHouston,
                       kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE, kQVR_FamilyMutoh,
                       kQVR_FamilyIoline, kQVR_FamilyMimaki, kQVR_FamilyAllen, kQVR_FamilyWildTA400,
                       kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500})) {
    QVR_GO_showItem(dialog, kQVR_GO_ResolutionTitle, true);
    // The resolution setting, like the format, is an item ID. The loop runs over the full range of
    // radios although families build different numbers of them.
    for (int32_t id = kQVR_GO_FirstResolution; id <= kQVR_GO_LastResolution; ++id)
      showOn(dialog, id, p.KVL_PlResID == id);
    QVR_GO_showItem(dialog, kQVR_GO_StepNote, true);
    // These families show resolution radios but leave the unit popup alone, and GO_hideExpertSetup
    // leaves it alone for them too.
    if (!QVR_GO_familyIn({kQVR_FamilyGraphtec, kQVR_FamilyCraftRobo, kQVR_FamilyWildTA400, kQVR_FamilyWildTA400Tools,
                          kQVR_FamilyWildTA500}))
      showUnitPopup(dialog);
  }
  if (toolOffsetShown()) show(dialog, kQVR_GO_OffsetSwitch, kQVR_GO_OffsetSlider);
  if (f == kQVR_FamilyGraphtec || f == kQVR_FamilyCraftRobo) show(dialog, kQVR_GO_ForceTitle, kQVR_GO_ForceSlider);
  if (offsetAngleShown()) show(dialog, kQVR_GO_AngleSwitch, kQVR_GO_AngleSlider);
  if (f == kQVR_FamilySummaCutSE) {
    // The box follows QVR_GO_marksOn rather than the bare setting, so it shows off when the job
    // carries no marks.
    showOn(dialog, kQVR_GO_UseMarks, QVR_GO_marksOn());
    show(dialog, kQVR_GO_FirstMarkItem, kQVR_GO_LastMarkItem);
  }
  QVR_GO_redraw(dialog);
}

// Hidden items still exist and the stored section height is not changed here, so showing the
// section again needs no rebuilding. As in removal, the family must still be the one the rows were
// built for.
void GO_hideExpertSetup(ADMDialogRef dialog) {
  const int32_t f = QVR_GO_family();
  if (f == kQVR_FamilyRolandPNC1000) hide(dialog, kQVR_GO_FormatTitle, kQVR_GO_LastFormat);
  if (QVR_GO_familyIn({kQVR_FamilyGraphtec, kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE,
                       kQVR_FamilyAristomat, kQVR_FamilyIoline, kQVR_FamilyCraftRobo, kQVR_FamilyAllen}))
    hide(dialog, kQVR_GO_LanguageTitle, kQVR_GO_Language2);
  if (f == kQVR_FamilyAllen) QVR_GO_showItem(dialog, kQVR_GO_GoldenHead, false);
  // The last radio hidden differs by family: the fifth on Anagraph, the fourth on Graphtec and
  // CraftRobo, the second on the others. A family that gains radios needs its range widened here.
  if (f == kQVR_FamilyAnagraph) hide(dialog, kQVR_GO_ResolutionTitle, kQVR_GO_Resolution5);
  QVR_GO_showItem(dialog, kQVR_GO_StepNote, false);
  if (f == kQVR_FamilyGraphtec || f == kQVR_FamilyCraftRobo) hide(dialog, kQVR_GO_ResolutionTitle, kQVR_GO_Resolution4);
  if (QVR_GO_familyIn({kQVR_FamilySummaHouston, kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE,
                       kQVR_FamilyMutoh, kQVR_FamilyIoline, kQVR_FamilyMimaki, kQVR_FamilyAllen, kQVR_FamilyWildTA400,
                       kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500}))
    hide(dialog, kQVR_GO_ResolutionTitle, kQVR_GO_Resolution2);
  // These are the families for which GO_showExpertSetup may show the popup; keep both lists in
  // step, or the popup stays visible after the section is hidden.
  if (QVR_GO_familyIn({kQVR_FamilyAnagraph, kQVR_FamilySummaHouston, kQVR_FamilySummaD1000, kQVR_FamilySummaCut,
                       kQVR_FamilySummaCutSE, kQVR_FamilyMutoh, kQVR_FamilyIoline, kQVR_FamilyMimaki,
                       kQVR_FamilyAllen})) {
    QVR_GO_showItem(dialog, kQVR_GO_FamilyPopup, false);
    QVR_GO_enableItem(dialog, kQVR_GO_FamilyPopup, false);
  }
  if (toolOffsetShown()) hide(dialog, kQVR_GO_OffsetSwitch, kQVR_GO_OffsetSlider);
  if (f == kQVR_FamilyGraphtec || f == kQVR_FamilyCraftRobo) hide(dialog, kQVR_GO_ForceTitle, kQVR_GO_ForceSlider);
  if (offsetAngleShown()) {
    hide(dialog, kQVR_GO_AngleSwitch, kQVR_GO_AngleSlider);
    // The Z rows, feeder and Wild modes are hidden on the offset-angle test, not on family lists
    // of their own, so narrowing offsetAngleShown could leave them on screen.
    hide(dialog, kQVR_GO_ZSwitch, kQVR_GO_LowerSpeedSlider);
    QVR_GO_showItem(dialog, kQVR_GO_Feeder, false);
    hide(dialog, kQVR_GO_FirstWildMode, kQVR_GO_LastWildMode);
  }
  if (f == kQVR_FamilyAristo) QVR_GO_showItem(dialog, kQVR_GO_FeedMode, false);
  if (f == kQVR_FamilySummaCutSE) hide(dialog, kQVR_GO_UseMarks, kQVR_GO_LastMarkItem);
  QVR_GO_redraw(dialog);
}
