// The emulation row of the families whose plotters speak two languages
// (title and two radios, and the Allen golden-head box above them): where it
// goes, how it is built, removed and moved; and the radios of the format
// choice and the Wild mode.
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertItems.h"
#include "plugin/outputdialog/QVRGO_expertRows.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

// The two languages of a family: the first radio's text and the emulations
// that put it on, then the second radio's. A text left null is the
// language's own name, as every message names it.
struct EmulationPair {
  int32_t family;
  const char* firstText;
  int32_t first[2];
  const char* secondText;
  int32_t second[2];
};

const EmulationPair kPairs[] = {
    // family               radio 1   on when                                  radio 2      on when
    {kQVR_FamilyGraphtec, "HPGL", {kQVR_EmulGraphtecHPGL, 0}, "GPGL", {kQVR_EmulGPGL, 0}},
    {kQVR_FamilyCraftRobo, "HPGL", {kQVR_EmulGraphtecHPGL, 0}, "GPGL", {kQVR_EmulGPGL, 0}},
    {kQVR_FamilySummaD1000,
     "HPGL",
     {kQVR_EmulIolineHPGL, kQVR_EmulSummaHPGL},
     "DMPL",
     {kQVR_EmulDMPL, kQVR_EmulIolineDMPL}},
    {kQVR_FamilySummaCut,
     "HPGL",
     {kQVR_EmulIolineHPGL, kQVR_EmulSummaHPGL},
     "DMPL",
     {kQVR_EmulDMPL, kQVR_EmulIolineDMPL}},
    {kQVR_FamilySummaCutSE,
     "HPGL",
     {kQVR_EmulIolineHPGL, kQVR_EmulSummaHPGL},
     "DMPL",
     {kQVR_EmulDMPL, kQVR_EmulIolineDMPL}},
    {kQVR_FamilyIoline,
     "HPGL",
     {kQVR_EmulIolineHPGL, kQVR_EmulSummaHPGL},
     "DMPL",
     {kQVR_EmulDMPL, kQVR_EmulIolineDMPL}},
    {kQVR_FamilyAristomat, "HPGL", {kQVR_EmulAristoHPGL, 0}, nullptr, {kQVR_EmulAristomatDIN, 0}},
    {kQVR_FamilyAllen, "HPGL", {kQVR_EmulAllenHPGL, 0}, "DMPL", {kQVR_EmulAllenDMPL, 0}},
};

const EmulationPair* familyPair() {
  for (const EmulationPair& p : kPairs)
    if (p.family == QVR_GO_family()) return &p;
  return nullptr;
}

bool among(const int32_t (&emulations)[2]) {
  const int32_t e = QVR_PLT.KVL_PlEmul;
  return e != 0 && (e == emulations[0] || e == emulations[1]);
}

// The Craft Robo family shares its radios with Graphtec but gets no row of its own.
bool hasRow() { return QVR_familyLanguages(QVR_GO_family(), nullptr, nullptr); }

bool summaOwnLanguage() { return QVR_GO_emulationIs(kQVR_EmulDMPL) || QVR_GO_emulationIs(kQVR_EmulIolineDMPL); }

// The rows the emulation row follows, first found first, for building
// (`moving` false) and for moving after a switch of language; 0 ends a list.
int anchorBottom(ADMDialogRef dialog, bool moving) {
  int32_t anchors[4] = {};
  switch (QVR_GO_family()) {
    case kQVR_FamilyGraphtec:
      if (!moving) anchors[0] = kQVR_GO_AngleSlider;
      break;
    // The offset rows of the Summa plotters come with their own language;
    // with its second dialect (17030) only the offset row is there.
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut:
      if (summaOwnLanguage()) anchors[0] = kQVR_GO_AngleSlider, anchors[1] = kQVR_GO_OffsetSlider;
      break;
    case kQVR_FamilySummaCutSE:
      if (!moving) anchors[0] = kQVR_GO_MarkYDistanceSlider, anchors[1] = kQVR_GO_MarkYDistanceTitle;
      if (summaOwnLanguage())
        anchors[0] = kQVR_GO_MarkYDistanceSlider, anchors[1] = kQVR_GO_MarkYDistanceTitle,
        anchors[2] = kQVR_GO_AngleSlider, anchors[3] = kQVR_GO_OffsetSlider;
      break;
    case kQVR_FamilyAristomat:
      if (QVR_GO_emulationIs(kQVR_EmulAristomatDIN))
        anchors[0] = moving ? kQVR_GO_AristomatAfterUpUnit : kQVR_GO_AristomatAfterUpField;
      break;
    case kQVR_FamilyIoline: anchors[0] = kQVR_GO_TwoWaitsBeforeUpField; break;
    case kQVR_FamilyAllen: anchors[0] = kQVR_GO_AngleSlider; break;
    default: break;
  }
  for (int32_t id : anchors)
    if (id && QVR_GO_item(dialog, id)) return QVR_GO_bounds(dialog, id).bottom;
  return QVR_GO_rowTop(kQVR_GoExpertBody);
}

// The title and the radios beside it, 2 below `above`; the Allen box first.
void placeRow(const QVR_GoPlacer& at, int above) {
  if (QVR_GO_family() == kQVR_FamilyAllen)
    above = at.put(kQVR_GO_GoldenHead, kADMTextCheckBoxType, above + 2, 18, above + 18, 118,
                   GO_AllenGoldHeadTitlItemInitProc)
                .bottom;
  at.put(kQVR_GO_LanguageTitle, kADMTextStaticType, above + 2, 18, above + 18, 118, GO_EmulationTitlInitProc);
  at.put(kQVR_GO_Language1, kADMTextRadioButtonType, above + 2, 118, above + 18, 168, GO_Emulation1InitProc);
  at.put(kQVR_GO_Language2, kADMTextRadioButtonType, above + 2, 184, above + 18, 259, GO_Emulation2InitProc);
}

// Only the items of the row that exist move, each keeping its left and right.
void moveItem(ADMDialogRef dialog, int32_t id, int top) {
  ADMItemRef item = QVR_GO_item(dialog, id);
  if (!item) return;
  ASRect r;
  sADMItem->GetBounds(item, &r);
  r.top = (ASInt16)top;
  r.bottom = (ASInt16)(top + 16);
  sADMItem->SetBounds(item, &r);
  sADMItem->Invalidate(item);
}

ASErr emulationRadio(ADMItemRef item, bool second) {
  if (const EmulationPair* pair = familyPair()) {
    const bool on = among(second ? pair->second : pair->first);
    const char* text = second ? pair->secondText : pair->firstText;
    sADMItem->SetText(item, text ? text : QVR_languageName((second ? pair->second : pair->first)[0]));
    sADMItem->SetBooleanValue(item, on ? 1 : 0);
    // The HP-GL dialects address the plotter in 0.025 mm steps.
    if (!second && on && QVR_GO_family() != kQVR_FamilyAristomat) QVR_setModelResolution(40);
  }
  sADMItem->SetTrackProc(item, QVR_GO_radiobuttonTrackProc);
  sADMItem->Enable(item, 1);
  return kNoErr;
}

ASErr formatRadio(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  return QVR_GO_radioInit(item, id, QVR_PLT.KVL_PlFormat == id);
}

// The Wild mode radios: on and usable as the refresh has them.
ASErr wildRadio(ADMItemRef item) {
  const int32_t id = sADMItem->GetID(item);
  QVR_GO_radioInit(item, id, QVR_PLT.KVL_PlWildMode == id);
  QVR_GO_setEnabled(item, QVR_GO_wildModeUsable());
  return kNoErr;
}

}  // namespace

bool QVR_GO_wildModeUsable(void) { return QVR_GO_custom() && QVR_PLT.KVL_PlFeeder; }

void GO_addEmulation(ADMDialogRef dialog) {
  if (hasRow()) placeRow({dialog, false}, anchorBottom(dialog, false));
}

void GO_removeEmulation(ADMDialogRef dialog) {
  if (QVR_GO_family() == kQVR_FamilyAllen) QVR_GO_removeItem(dialog, kQVR_GO_GoldenHead);
  if (hasRow()) QVR_GO_removeGroup(dialog, {kQVR_GO_LanguageTitle, kQVR_GO_Language1, kQVR_GO_Language2});
}

void GO_moveEmulation(ADMDialogRef dialog) {
  if (!hasRow() && QVR_GO_family() != kQVR_FamilyCraftRobo) return;
  int top = anchorBottom(dialog, true) + 2;
  if (QVR_GO_family() == kQVR_FamilyAllen && QVR_GO_item(dialog, kQVR_GO_GoldenHead)) {
    moveItem(dialog, kQVR_GO_GoldenHead, top);
    top += 18;
  }
  for (int32_t id : {kQVR_GO_LanguageTitle, kQVR_GO_Language1, kQVR_GO_Language2}) moveItem(dialog, id, top);
  QVR_GO_redraw(dialog);
}

void QVR_GO_feederBelowEmulation(ADMDialogRef dialog) {
  ADMItemRef feeder = QVR_GO_item(dialog, kQVR_GO_Feeder);
  if (!feeder || !QVR_GO_item(dialog, kQVR_GO_LanguageTitle)) return;
  ASRect r;
  sADMItem->GetBounds(feeder, &r);
  const int height = r.bottom - r.top;
  r.top = (ASInt16)(QVR_GO_bounds(dialog, kQVR_GO_LanguageTitle).bottom + 2);
  r.bottom = (ASInt16)(r.top + height);
  sADMItem->SetBounds(feeder, &r);
  sADMItem->Invalidate(feeder);
}

ASErr GO_EmulationTitlInitProc(ADMItemRef item) { return QVR_GO_labelInit(item, kQVR_GO_LanguageTitle, true); }
ASErr GO_Emulation1InitProc(ADMItemRef item) { return emulationRadio(item, false); }
ASErr GO_Emulation2InitProc(ADMItemRef item) { return emulationRadio(item, true); }

ASErr GO_Format1InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format2InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format3InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format4InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format5InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format6InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format7InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format8InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format9InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format10InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format11InitProc(ADMItemRef item) { return formatRadio(item); }
ASErr GO_Format12InitProc(ADMItemRef item) { return formatRadio(item); }

ASErr GO_Wild1InitProc(ADMItemRef item) { return wildRadio(item); }
ASErr GO_Wild2InitProc(ADMItemRef item) { return wildRadio(item); }
ASErr GO_Wild3InitProc(ADMItemRef item) { return wildRadio(item); }
ASErr GO_Wild4InitProc(ADMItemRef item) { return wildRadio(item); }

void QVR_GO_updateWildMode(ADMDialogRef dialog) {
  for (int32_t id = kQVR_GO_FirstWildMode; id <= kQVR_GO_LastWildMode; ++id) {
    if (!QVR_GO_itemVisible(dialog, id)) continue;
    if (QVR_GO_wildModeUsable()) QVR_GO_checkItem(dialog, id, QVR_PLT.KVL_PlWildMode == id);
    QVR_GO_enableItem(dialog, id, QVR_GO_wildModeUsable());
  }
}
