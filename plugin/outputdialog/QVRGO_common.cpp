// Layout rows, family tests, the OK rule and the single-item routines of the
// output dialog.
#include "plugin/outputdialog/QVRGO_common.h"

#include <algorithm>
#include <cmath>

#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// A slider holds the model's real range; a value that is no number is 0.
double sliderNumber(double v) { return std::isfinite(v) ? std::clamp(v, -1e9, 1e9) : 0; }

}  // namespace

// ---- Layout ----

bool QVR_GO_rowCounts(QVR_GoRow row) {
  const customerPlotterStruct& p = QVR_PLT;
  switch (row) {
    case kQVR_GoTop:
    case kQVR_GoJobTitle:
    case kQVR_GoSessionTitle: return true;
    case kQVR_GoJobBody: return QVR_jobOpen(p) != 0;
    case kQVR_GoSessionBody: return QVR_sessionOpen(p) != 0;
    case kQVR_GoPlotterTitle: return QVR_GO_plotterSetupPresent();
    // Both tests are needed: an open flag that is still set for a model without the section must
    // not add height.
    case kQVR_GoPlotterBody: return QVR_GO_plotterSetupPresent() && QVR_plotterSetupOpen(p);
    case kQVR_GoExpertTitle: return QVR_GO_expertSetupPresent();
    case kQVR_GoExpertBody: return QVR_GO_expertSetupPresent() && QVR_expertSetupOpen(p);
    default: return false;
  }
}

// The row's own height is not included. With a top row of 30, a job title of 20 and a closed job
// body, the session title starts at 50. The second bound in the loop keeps the index inside the
// layout table.
int32_t QVR_GO_rowTop(QVR_GoRow row) {
  int32_t top = 0;
  for (int r = kQVR_GoTop; r < row && r < kQVR_GoRowCount; ++r)
    if (QVR_GO_rowCounts((QVR_GoRow)r)) top += g->QVR_G_goLayout[r];
  return top;
}

// The row count stands for a row past the last one, so the sum covers the whole table and the
// height follows the same rule as the row tops.
int32_t QVR_GO_dialogHeight(void) { return QVR_GO_rowTop(kQVR_GoRowCount); }

// ---- Model ----

QVRFamilyID QVR_GO_family(void) { return QVR_modelFamily(); }

bool QVR_GO_emulationIs(QVRLanguageID emulation) { return QVR_PLT.KVL_PlEmul == emulation; }

// An empty list gives false.
bool QVR_GO_emulationIn(std::initializer_list<QVRLanguageID> emulations) {
  for (QVRLanguageID e : emulations)
    if (QVR_GO_emulationIs(e)) return true;
  return false;
}

bool QVR_GO_familyIn(std::initializer_list<QVRFamilyID> families) { return QVR_modelFamilyIn(families); }

bool QVR_GO_libertyFamily(void) { return QVR_GO_family() == kQVR_FamilyLiberty; }

// The job mode shares the customer plotter record's mode word; it is never
// read back from the preferences.
int32_t QVR_GO_jobMode(void) { return QVR_PLT.KVL_PlAdvMode; }
void QVR_GO_setJobMode(int32_t mode) { QVR_PLT.KVL_PlAdvMode = mode; }

bool QVR_GO_plotterSetupPresent(void) { return QVR_PLT.QVR_G_plotterSetupOffered != 0; }
bool QVR_GO_expertSetupPresent(void) { return QVR_PLT.KVL_PlMore != 0; }

// The result is a reference, so assigning to it writes the count now in force. Fetch it again
// after KVL_OUT_KPCOPIES changes, because an older reference still names the other count.
double& QVR_GO_copyCount(void) {
  customerOutputStruct& o = QVR_OUT;
  return o.KVL_OUT_KPCOPIES ? o.QVR_G_copiesFit : o.QVR_G_userCopies;
}

double QVR_GO_copyGridProduct(void) {
  const customerOutputStruct& o = QVR_OUT;
  // The choice must test the same flag as QVR_GO_copyCount, or the product would describe a
  // different grid than the count.
  return o.KVL_OUT_KPCOPIES ? o.QVR_G_copiesFitX * o.QVR_G_copiesFitY : o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
}

bool QVR_GO_okReady(void) {
  const customerSerialStruct& s = QVR_SER;
  // A method value other than the three named here is judged by the serial rule.
  switch (s.SER_OSX_OUTPUT_METHOD) {
    case kQVR_OutputUSB: return s.QVR_USBPORT != 0;
    case kQVR_OutputCentronics:
    case kQVR_OutputFile: return false;
    // A serial port is named by its name or by its paths (a port given so
    // is looked for in the list when the job takes it), or is a saved index
    // that no list of this session held, which the job looks for likewise.
    default:
      return QVR_serialPortNamed() || (s.QVR_G_portNotListed && s.KVL_SPort > 0);
  }
}

// ---- Setup sections ----

void QVR_GO_removeExpertRows(ADMDialogRef dialog) {
  if (!QVR_GO_expertSetupPresent()) return;
  // The open flag is read at this moment, so call this before changing it: with the flag already
  // cleared, just the title row would be removed and the body's items would stay in the dialog.
  if (QVR_expertSetupOpen(QVR_PLT)) {
    GO_hideExpertSetup(dialog);
    GO_removeExpertSetup(dialog);
  }
  GO_removeExpertSetupTitlItem(dialog);
}

void QVR_GO_removePlotterRows(ADMDialogRef dialog) {
  if (!QVR_GO_plotterSetupPresent()) return;
  // Hiding runs whether the section is open or closed, but the body is removed only when the flag
  // says it is open. As with the expert rows, the flag must still describe what the dialog holds.
  GO_hidePlotterSetup(dialog);
  if (QVR_plotterSetupOpen(QVR_PLT)) GO_removePlotterSetup(dialog);
  GO_removePlotterSetupTitlItem(dialog);
}

void QVR_GO_addPlotterRows(ADMDialogRef dialog) {
  if (!QVR_GO_plotterSetupPresent()) return;
  GO_addPlotterSetupTitlItem(dialog);
  // The order is title, hide, then build the body and show it. A closed section stops after the
  // hide.
  GO_hidePlotterSetup(dialog);
  if (QVR_plotterSetupOpen(QVR_PLT)) {
    GO_addPlotterSetup(dialog);
    GO_showPlotterSetup(dialog);
  }
}

void QVR_GO_addExpertRows(ADMDialogRef dialog) {
  if (!QVR_GO_expertSetupPresent()) return;
  GO_addExpertSetupTitlItem(dialog);
  // A closed expert section gets its title row and nothing more; unlike the plotter section, its
  // hide step runs only when it is open.
  if (QVR_expertSetupOpen(QVR_PLT)) {
    GO_hideExpertSetup(dialog);
    GO_addExpertSetup(dialog);
    GO_showExpertSetup(dialog);
  }
}

bool QVR_GO_hardClipOffered(void) {
  const int32_t method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  // This test leaves out whether the session section is open, which the hard-clip box's own init
  // procedure does check.
  return QVR_PLT.KVL_PlHardC != 0 && method != kQVR_OutputCentronics && method != kQVR_OutputFile;
}

// ---- Setup rows ----

bool QVR_GO_custom(void) { return QVR_PLT.KVL_PlDrMode == kQVR_DrModeCustom; }

void QVR_GO_rowSwitch(ADMDialogRef dialog, int32_t itemID) {
  const uint8_t* flag = QVR_GO_checkBoxFlag(itemID);
  // An ID that the table of flags does not list gives a null pointer and is shown unticked.
  QVR_GO_checkItem(dialog, itemID, flag && *flag);
  // Outside custom mode the box still shows its stored setting but cannot be clicked.
  QVR_GO_enableItem(dialog, itemID, QVR_GO_custom());
}

void QVR_GO_follow(ADMDialogRef dialog, std::initializer_list<int32_t> itemIDs, bool flag) {
  // Leaving custom mode disables these items without touching the flag, so they come back as they
  // were when custom mode returns.
  for (int32_t id : itemIDs) QVR_GO_enableItem(dialog, id, QVR_GO_custom() && flag);
}

void QVR_GO_setSlider(ADMDialogRef dialog, int32_t itemID, double value) {
  ADMItemRef item = QVR_GO_item(dialog, itemID);
  // Only the value is set here; the limits stay those of the last QVR_GO_fitSlider or init
  // procedure.
  if (item) sADMItem->SetFloatValue(item, sliderNumber(value));
}

void QVR_GO_settingSlider(const double* setting, double* minimum, double* maximum, double* value) {
  *minimum = *maximum = 0;
  // The limits were zeroed first so that both hold a number even if this call leaves them unset.
  QVR_settingRange(setting, *setting, minimum, maximum);
  *value = QVR_languageValue(setting, *setting);
}

void QVR_GO_fitSlider(ADMDialogRef dialog, int32_t itemID, const double* setting) {
  ADMItemRef item = QVR_GO_item(dialog, itemID);
  if (!item) return;
  double minimum = 0, maximum = 0, value = 0;
  QVR_GO_settingSlider(setting, &minimum, &maximum, &value);
  // The limits go in before the value, so that the value is set against the new range and not the
  // one the slider had before, which a language choice may have changed.
  sADMItem->SetFloatMinMax(item, sliderNumber(minimum), sliderNumber(maximum));
  sADMItem->SetFloatValue(item, sliderNumber(value));
}

// The comparison is exact: a factor other than 1.0 counts as not metric, however close it is.
bool QVR_GO_metricUnit(void) { return QVR_shownUnitFactor() == 1.0; }
double QVR_GO_inchFactor(void) { return QVR_shownUnitFactor(); }

namespace {

// A language that states the setting per minute fixes the unit itself, so such a value is not
// converted. The figure and the typed-text test both ask here, which keeps them in the same unit.
bool followsDisplayUnit(const double* setting, bool displayUnit) {
  return displayUnit && QVR_languageLabel(setting) != kQVR_LabelPerMinute;
}

}  // namespace

// The small step away from zero at the end guards against cutting: 0.29 is stored slightly below
// 0.29 and could otherwise come out as 0.28. It takes the sign of the value, so negative figures
// are guarded too.
QVR_GO_Figure QVR_GO_settingFigure(const double* setting, bool displayUnit) {
  double v = QVR_languageShown(setting, *setting);
  // The conversion comes before the rounding, so the decimals are chosen for the figure the user
  // sees: 25.41 with a factor of 2.541 becomes 10 and needs none.
  if (followsDisplayUnit(setting, displayUnit)) v /= QVR_GO_inchFactor();
  short decimals = 0;
  v = QVR_rowFigure(v, &decimals);
  // The number text cuts toward zero.
  return {v + std::copysign(1e-9, v), decimals};
}

void QVR_GO_showSetting(ADMDialogRef dialog, int32_t itemID, const double* setting, bool displayUnit) {
  // A typed text that reads as the figure itself stays as typed.
  double exact = QVR_languageShown(setting, *setting);
  if (followsDisplayUnit(setting, displayUnit)) exact /= QVR_GO_inchFactor();
  // The test uses the unrounded value, since the figure has two decimals at most. A typed 1.185 is
  // stored as 3.011085 with a factor of 2.541 and converts back to 1.185, so the text stays
  // instead of being replaced by a rounded one.
  if (QVR_GO_typedAs(dialog, itemID, exact)) return;
  const QVR_GO_Figure f = QVR_GO_settingFigure(setting, displayUnit);
  QVR_GO_showNumber(dialog, itemID, f.value, f.decimals);
}

void QVR_GO_showUnit(ADMItemRef item, const double* setting, int32_t entry, bool displayUnit) {
  if (!item) return;
  // A unit set by the language wins over the display unit; the two cases return before the metric
  // test is reached.
  switch (QVR_languageLabel(setting)) {
    case kQVR_LabelLevel: return QVR_GO_setLabel(item, kQVR_GO_LevelText);
    case kQVR_LabelPerMinute: return QVR_GO_setLabel(item, kQVR_GO_PerMinuteText);
    case kQVR_LabelOwn: break;
  }
  // The metric label and its counterpart must stay next to each other in the string list, because
  // the second is found by adding 1.
  QVR_GO_setLabel(item, displayUnit && !QVR_GO_metricUnit() ? entry + 1 : entry);
}

// ---- Items ----

ADMItemRef QVR_GO_item(ADMDialogRef dialog, int32_t itemID) {
  // A null dialog or a dialog suite that is not loaded gives the same result as an item the dialog
  // lacks, so one null test covers all three.
  return dialog && sADMDialog ? sADMDialog->FindItem(dialog, itemID) : nullptr;
}

bool QVR_GO_itemVisible(ADMDialogRef dialog, int32_t itemID) {
  ADMItemRef item = QVR_GO_item(dialog, itemID);
  return item && sADMItem->IsVisible(item);
}

ASRect QVR_GO_bounds(ADMDialogRef dialog, int32_t itemID) {
  // For a missing item the rectangle stays all zero, so a unit label placed beside it would start
  // at kQVR_UnitGap from the dialog's left edge.
  ASRect r = {};
  if (ADMItemRef item = QVR_GO_item(dialog, itemID)) sADMItem->GetBounds(item, &r);
  return r;
}

// Wide enough for the longest unit label ("mm/min").
const int kUnitWidth = 40;

int QVR_GO_unitLeft(const ASRect& field) { return field.right + kQVR_UnitGap; }
int QVR_GO_unitRight(const ASRect& field) { return QVR_GO_unitLeft(field) + kUnitWidth; }

ADMItemRef QVR_GO_create(ADMDialogRef dialog, int32_t itemID, int32_t type, int top, int left, int bottom, int right,
                         ASErr (*initProc)(ADMItemRef)) {
  ADMItemRef item = QVR_createPaletteItem(dialog, itemID, type, top, left, bottom, right, initProc);
  // Only a created item can be measured, so a popup is placed a second time here and may end up
  // wider than `right`. Other types keep the bounds they were created with.
  if (item && type == kADMPopupListType) QVR_GO_place(item, top, left, bottom, right);
  return item;
}

void QVR_GO_place(ADMItemRef item, int top, int left, int bottom, int right) {
  if (!item) return;
  // Having a list is what marks an item as a popup here; its type is not asked for.
  if (sADMItem->GetList(item)) {
    ASPoint best = {};
    sADMItem->GetBestSize(item, &best);
    // The left edge is fixed and the right edge only moves outward: from 100 to 160 with a best
    // width of 85 the popup ends at 185, while a best width of 40 leaves it at 160.
    if (right < left + best.h) right = left + best.h;
  }
  ASRect r;
  // The rectangle holds 16-bit coordinates, so the edges passed in must fit that range.
  r.top = (ASInt16)top;
  r.left = (ASInt16)left;
  r.bottom = (ASInt16)bottom;
  r.right = (ASInt16)right;
  sADMItem->SetBounds(item, &r);
}

static void removeWith(ADMDialogRef dialog, int32_t itemID, void (*erase)(ADMItemRef, ADMDrawerRef)) {
  ADMItemRef item = QVR_GO_item(dialog, itemID);
  if (!item) return;
  // The erasing procedure replaces the item's own drawing before it is hidden and invalidated;
  // with a null `erase` the drawing procedure is left alone.
  if (erase) sADMItem->SetDrawProc(item, erase);
  sADMItem->Show(item, 0);
  sADMItem->Invalidate(item);
  // This comes last, because the reference must not be used once the item is destroyed.
  sADMItem->Destroy(item);
}

void QVR_GO_removeItem(ADMDialogRef dialog, int32_t itemID) { removeWith(dialog, itemID, nullptr); }
void QVR_GO_removeIcon(ADMDialogRef dialog, int32_t itemID) { removeWith(dialog, itemID, QVR_GO_ClearIconDrawProc); }
void QVR_GO_removePopup(ADMDialogRef dialog, int32_t itemID) { removeWith(dialog, itemID, QVR_PLT_ClearBtnDrawProc); }

void QVR_GO_removeItems(ADMDialogRef dialog, std::initializer_list<int32_t> itemIDs) {
  for (int32_t id : itemIDs) QVR_GO_removeItem(dialog, id);
}

void QVR_GO_showIcon(ADMDialogRef dialog, int32_t itemID) {
  if (ADMItemRef item = QVR_GO_item(dialog, itemID)) {
    sADMItem->SetDrawProc(item, QVR_GO_IconDrawProc);
    sADMItem->Show(item, 1);
  }
}

void QVR_GO_hideIcon(ADMDialogRef dialog, int32_t itemID) {
  if (ADMItemRef item = QVR_GO_item(dialog, itemID)) {
    // The erasing procedure stays installed, so bring the icon back with QVR_GO_showIcon;
    // QVR_GO_showItem would show it without restoring its drawing.
    sADMItem->SetDrawProc(item, QVR_GO_ClearIconDrawProc);
    sADMItem->Show(item, 0);
  }
}

void QVR_GO_showItem(ADMDialogRef dialog, int32_t itemID, bool show) {
  if (ADMItemRef item = QVR_GO_item(dialog, itemID)) sADMItem->Show(item, show ? 1 : 0);
}

void QVR_GO_moveItemBy(ADMDialogRef dialog, int32_t itemID, int dy) {
  ADMItemRef item = QVR_GO_item(dialog, itemID);
  if (!item) return;
  ASRect r;
  sADMItem->GetBounds(item, &r);
  // Both edges move by the same amount, and a negative `dy` moves the item up.
  r.top = (ASInt16)(r.top + dy);
  r.bottom = (ASInt16)(r.bottom + dy);
  sADMItem->SetBounds(item, &r);
  sADMItem->Invalidate(item);
}

void QVR_GO_enableItem(ADMDialogRef dialog, int32_t itemID, bool enable) {
  QVR_GO_setEnabled(QVR_GO_item(dialog, itemID), enable);
}

void QVR_GO_checkItem(ADMDialogRef dialog, int32_t itemID, bool checked) {
  if (ADMItemRef item = QVR_GO_item(dialog, itemID)) sADMItem->SetBooleanValue(item, checked ? 1 : 0);
}

void QVR_GO_redraw(ADMDialogRef dialog) { QVR_redrawPalette(dialog); }

void QVR_GO_countPanels(ADMDialogRef dialog) {
  // Needs a dialog and the globals in place; neither is tested here.
  QVR_computetiles(sADMDialog->GetPluginRef(dialog), g->QVR_G_pointsPerUnit);
}

void QVR_GO_setLabel(ADMItemRef item, int32_t entry) { QVR_setItemTextFromList(item, kQVR_GoStrings, entry); }

void QVR_GO_fillPopup(ADMItemRef popup, int32_t menuID, int32_t entry) {
  ADMListRef list = popup ? sADMItem->GetList(popup) : nullptr;
  if (!list) return;
  // The menu is loaded before the entries are counted below, so `entry` is checked against the new
  // menu.
  if (menuID > 0) sADMList->SetMenuID(list, menuID);
  // Settings come from the preferences: a position the menu lacks chooses
  // nothing.
  const ASInt32 index = entry - 1;
  // Starting from an empty text makes the failing case simple: in a menu of five, entry 3 selects
  // index 2, while 0 or 6 skips the block and empties the popup's text. Entry names are read up to
  // the size of this buffer.
  char text[65];
  text[0] = 0;
  if (index >= 0 && index < sADMList->NumberOfEntries(list)) {
    sADMList->SelectEntry(list, index, 1);
    sADMList->GetEntryText(list, index, text, sizeof text);
  }
  sADMItem->SetText(popup, text);
}

int32_t GetGoPopupSelection(ADMItemRef popup) {
  ADMListRef list = popup ? sADMItem->GetList(popup) : nullptr;
  const ASInt32 index = list ? sADMList->GetActiveEntry(list) : -1;
  // The list counts from 0 and the settings from 1. A result of 1 may mean the first entry, no
  // selection or no list, and callers cannot tell these apart.
  return index < 0 ? 1 : index + 1;
}

bool QVR_GO_userChanged(ADMNotifierRef notifier) {
  // Other kinds of notification, and a notifier suite that is not loaded, give false, so the
  // callers ignore them.
  return sADMNotifier && sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier);
}

bool QVR_GO_typedAs(ADMDialogRef dialog, int32_t itemID, double value) {
  ADMItemRef item = QVR_GO_item(dialog, itemID);
  // A text is compared only in the field recorded as being edited; the other fields are free to be
  // rewritten.
  if (!item || QVR_OUT.QVR_G_goEditItem != itemID) return false;
  char text[128];
  sADMItem->GetText(item, text, sizeof text);
  double typed = 0;
  // The tolerance grows with the value: 1e-9 up to a magnitude of 1, and 2e-6 at 2000. A text that
  // cannot be read as a number never matches.
  return QVR_readEntry(text, &typed) && std::fabs(typed - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

void QVR_GO_showNumber(ADMDialogRef dialog, int32_t itemID, double value, short decimals) {
  ADMItemRef item = QVR_GO_item(dialog, itemID);
  // A field with an entry still pending is left alone too, so a refresh does not overwrite what
  // the user is typing.
  if (!item || QVR_entryPending(dialog, itemID) || QVR_GO_typedAs(dialog, itemID, value)) return;
  QVR_setDouble_DITEM(item, value, decimals);
}

// ---- Init procedures of the setup sections' rows ----

ASErr QVR_GO_labelInit(ADMItemRef item, int32_t entry, bool enable) {
  QVR_GO_setLabel(item, entry);
  QVR_GO_setEnabled(item, enable);
  return kNoErr;
}

ASErr QVR_GO_textInit(ADMItemRef item, const char* text, bool enable) {
  sADMItem->SetText(item, text);
  QVR_GO_setEnabled(item, enable);
  return kNoErr;
}

ASErr QVR_GO_switchInit(ADMItemRef item, int32_t entry, bool checked, bool enable,
                        void (*notify)(ADMItemRef, ADMNotifierRef)) {
  QVR_GO_setLabel(item, entry);
  QVR_GO_setEnabled(item, enable);
  sADMItem->SetBooleanValue(item, checked ? 1 : 0);
  sADMItem->SetNotifyProc(item, notify);
  // The tracker finds the setting by the item's ID, not by `entry`, so a new switch also needs a
  // case in QVR_GO_checkBoxFlag; without one a click changes no setting.
  sADMItem->SetTrackProc(item, QVR_GO_CheckBoxTrackProc);
  return kNoErr;
}

ASErr QVR_GO_fieldInit(ADMItemRef item, double shown, bool enable) {
  // With no decimals a fraction is cut off, so 2.9 shows as 2; this suits whole figures.
  QVR_setDouble_DITEM(item, shown, 0);
  QVR_GO_installNumberField(item);
  QVR_GO_setEnabled(item, enable);
  return kNoErr;
}

ASErr QVR_GO_settingFieldInit(ADMItemRef item, const double* setting, bool displayUnit, bool enable) {
  // The refresh takes its figure from the same function, so a new field and a refreshed one agree
  // in value and decimals.
  const QVR_GO_Figure f = QVR_GO_settingFigure(setting, displayUnit);
  QVR_setDouble_DITEM(item, f.value, f.decimals);
  QVR_GO_installNumberField(item);
  QVR_GO_setEnabled(item, enable);
  return kNoErr;
}

ASErr QVR_GO_sliderInit(ADMItemRef item, double minimum, double maximum, double value, bool enable) {
  // As in QVR_GO_fitSlider, the limits precede the value. All three pass through sliderNumber, so
  // an infinite limit becomes 0 and one of 1e12 becomes 1e9.
  sADMItem->SetFloatMinMax(item, sliderNumber(minimum), sliderNumber(maximum));
  sADMItem->SetFloatValue(item, sliderNumber(value));
  sADMItem->SetTrackProc(item, QVR_GO_SliderTrackProc);
  QVR_GO_setEnabled(item, enable);
  return kNoErr;
}

ASErr QVR_GO_radioInit(ADMItemRef item, int32_t entry, bool on) {
  QVR_GO_setLabel(item, entry);
  sADMItem->SetBooleanValue(item, on ? 1 : 0);
  // No notify procedure is installed here, so a click on the radio is handled through its tracker.
  sADMItem->SetTrackProc(item, QVR_GO_radiobuttonTrackProc);
  // Even with true, a radio in a row the language cannot send stays disabled.
  QVR_GO_setEnabled(item, true);
  return kNoErr;
}
