// The plotter-setup section's refresh: the speed coupling, the coordinate
// mode, the settings source with its job and material lists, and the speed,
// pressure and acceleration rows of the model's family.
#include <cmath>

#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_setupItems.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/settings/QVRmaterialPresets.h"

namespace {

// Decides whether QVR_update_Plottersetup checks and shows the coordinate title and its two
// radios. For an emulation that is not listed, that block is skipped, while the enabling of the
// three items still runs.
bool hasCoordinateMode(int32_t e) {
  for (int32_t x :
       {kQVR_EmulHPGL, kQVR_EmulRolandHPGL, kQVR_EmulAnagraph, kQVR_EmulMutoh, kQVR_EmulDMPL, kQVR_EmulGPGL,
        kQVR_EmulGraphtecHPGL, kQVR_EmulGCCHPGL, kQVR_EmulAllenHPGL, kQVR_EmulPenPlotter, kQVR_EmulDIN,
        kQVR_EmulSummaHPGL, kQVR_EmulDilliHPGL, kQVR_EmulOdyssey, kQVR_EmulAllenDMPL, kQVR_EmulGBCHPGL})
    if (e == x) return true;
  return false;
}

// Refreshes one speed row from its switch alone: the ids of the field, unit and slider are derived
// from check through the QVR_GO_row functions, so the caller adds only the address of the speed
// setting.
void speedRow(ADMDialogRef dialog, int32_t check, const double* speed) {
  // The returned pointer is read without a test, so check must be the id of a switch that has a
  // flag.
  const bool flag = *QVR_GO_checkBoxFlag(check);
  QVR_GO_rowSwitch(dialog, check);
  QVR_GO_showSetting(dialog, QVR_GO_rowField(check), speed, true);
  QVR_GO_showUnit(QVR_GO_item(dialog, QVR_GO_rowUnit(check)), speed, QVR_GO_rowUnit(check), true);
  QVR_GO_follow(dialog, {QVR_GO_rowField(check), QVR_GO_rowUnit(check), QVR_GO_rowSlider(check)}, flag);
  QVR_GO_fitSlider(dialog, QVR_GO_rowSlider(check), speed);
}

// Acceleration levels as the Wild machines state them.
const char* const kWildLevels[] = {"0.10", "0.15", "0.31", "0.62", "1.25", "2.5", "5.0", "10.0"};

// Acceleration levels of the Mimaki series, by level 1 to 8; null leaves
// the text as it is.
const char* mimakiLevel(int level) {
  using Row = const char* [8];
  // Levels 5 to 8 have no text in this row, so for those the field keeps what it already shows.
  static const Row kSmall = {"0.5", "1.0", "1.5", "1.5", nullptr, nullptr, nullptr, nullptr};
  static const Row kMimakiC2 = {"0.75", "1.5", "2.0", nullptr, nullptr, nullptr, nullptr, nullptr};
  static const Row kMimakiCB1 = {"0.75", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"};
  static const Row kMimakiCB2 = {"0.75", "1.5", "2.0", "2.0", "2.0", "2.0", "2.0", "2.0"};
  static const Row kPen = {"0.5", "1.0", "1.5", "1.5", "2.0", "2.5", "3.0", "3.5"};
  static const Row kOther = {"0.5", "1.0", "1.5", "1.5", "1.5", "1.5", "1.5", "2.0"};
  // The series picks the row; the model number matters only within kQVR_SeriesMimakiCB, where two
  // groups of models have different figures.
  const int32_t series = g->KVL_DeviceSubGroupID, model = g->KVL_DeviceID;
  const Row* row = nullptr;
  // For series 97, level 3 reads index 2 and gives "1.5", while level 5 reads index 4 and gives
  // null.
  if (series == 97 || series == 102 || series == 106) row = &kSmall;
  else if (series == kQVR_SeriesMimakiC2) row = &kMimakiC2;
  else if (series == kQVR_SeriesMimakiCB && (model == 20354 || model == 20355)) row = &kMimakiCB1;
  else if (series == kQVR_SeriesMimakiCB && model >= 20356 && model <= 20358) row = &kMimakiCB2;
  else if (series == 100 || series == 101 || (series >= 103 && series <= 105) || series == 107 || series == 108)
    row = QVR_PLT.KVL_PlTool == kQVR_ToolPen ? &kPen : &kOther;
  // The level is used as an index without a range test, which relies on levelText letting through
  // only 1 to 8. A series that matched no row gives null, as an empty table entry does.
  return row ? (*row)[level - 1] : nullptr;
}

// A level text: only whole levels from 1 to 8 have one.
void levelText(ADMItemRef item, double level, const char* (*text)(int)) {
  // This test keeps the table lookups inside their eight entries. A level of 2.5 differs from its
  // floor and is dropped, as are 0 and 9; a NaN fails the first comparison too. The item's text
  // then stays unchanged.
  if (level != std::floor(level) || level < 1 || level > 8) return;
  if (const char* t = text((int)level)) sADMItem->SetText(item, t);
}

// Levels count from 1 and the table from 0, so level 3 gives "0.31".
const char* wildLevel(int level) { return kWildLevels[level - 1]; }
// Reads one level lower than wildLevel, with level 1 held at the bottom: levels 1 and 2 both give
// "0.10", level 3 gives "0.15" and level 8 gives "5.0". The last table entry is therefore not
// reached from here.
const char* wildLevelBelow(int level) { return kWildLevels[(level > 1 ? level - 1 : level) - 1]; }

// Updates the text, unit, switch and slider of the acceleration row, then lets the dependent items
// follow the switch. It may be called for every family, since it returns early where the row is
// absent.
void accelerationRow(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  const int32_t family = QVR_GO_family();
  // This family has its own switch id and no further items to refresh here, so it leaves before
  // the general switch is looked up.
  if (family == kQVR_FamilyAristo) return QVR_GO_rowSwitch(dialog, kQVR_GO_AristoAccelerationSwitch);
  if (!QVR_GO_item(dialog, kQVR_GO_AccelerationSwitch)) return;
  QVR_GO_setAccelerationText(QVR_GO_item(dialog, kQVR_GO_AccelerationField));
  // The unit as its init names it: the language may count levels.
  if (ADMItemRef unit = QVR_GO_item(dialog, kQVR_GO_AccelerationUnit)) GO_AccelerationUnitInitProc(unit);
  QVR_GO_rowSwitch(dialog, kQVR_GO_AccelerationSwitch);
  // The Aristo Liberty's row is its vacuum delay, under its own switch.
  const bool flag = *QVR_GO_checkBoxFlag(kQVR_GO_AccelerationSwitch) != 0;
  // The field is disabled whatever the switch says and is left out of the list that follows the
  // flag. Only the unit and the slider follow it.
  if (family == kQVR_FamilyAllen) {
    QVR_GO_enableItem(dialog, kQVR_GO_AccelerationField, false);
    QVR_GO_follow(dialog, {kQVR_GO_AccelerationUnit, kQVR_GO_AccelerationSlider}, flag);
  } else {
    QVR_GO_follow(dialog, {kQVR_GO_AccelerationField, kQVR_GO_AccelerationUnit, kQVR_GO_AccelerationSlider}, flag);
  }
  // The slider has to take the same setting as the text: setAcceleration writes KVL_PlZVacDel for
  // kQVR_FamilyLiberty, not the acceleration.
  if (QVR_GO_libertyFamily())
    QVR_GO_setSlider(dialog, kQVR_GO_AccelerationSlider, p.KVL_PlZVacDel);
  else
    QVR_GO_fitSlider(dialog, kQVR_GO_AccelerationSlider, &p.KVL_PlDownAcc);
}

}  // namespace

namespace {

// Picks one of several ways to write the figure: a plain number, a scaled number, or a text looked
// up by level. The emulation is tested first and the family after it.
void setAcceleration(ADMItemRef item) {
  const customerPlotterStruct& p = QVR_PLT;
  // The acceleration as the language sends it.
  const double acc = QVR_languageValue(&p.KVL_PlDownAcc, p.KVL_PlDownAcc);
  // Comes before the family switch, so under this emulation the level is shown whatever the family
  // is.
  if (QVR_GO_emulationIs(kQVR_EmulAristoHPGL)) return QVR_setDouble_DITEM(item, QVR_aristoAccelerationLevel(), 0);
  switch (QVR_GO_family()) {
    // Shows the stored delay itself, without decimals; the converted acceleration in acc plays no
    // part.
    case kQVR_FamilyLiberty: return QVR_setDouble_DITEM(item, p.KVL_PlZVacDel, 0);
    // The figure is a quarter of the language's value, so it needs two decimals: an acc of 3 is
    // shown as 0.75.
    case kQVR_FamilyAllen: return QVR_setDouble_DITEM(item, 0.25 * acc, 2);
    // GBC and GCC plotters take their acceleration in steps of 0.7 G.
    case kQVR_FamilyGCC: return sADMItem->SetText(item, QVR_gccAccelerationStep(acc));
    case kQVR_FamilyWildTA30: case kQVR_FamilyWildTA100: case kQVR_FamilyWildTA400:
      return levelText(item, acc, wildLevel);
    // These two families share the table of the other Wild families but read it one level lower,
    // so the same acc of 4 gives "0.31" here and "0.62" there.
    case kQVR_FamilyWildTA400Tools: case kQVR_FamilyWildTA500: return levelText(item, acc, wildLevelBelow);
    case kQVR_FamilyMimaki: return levelText(item, acc, mimakiLevel);
    default: {
      // Starts from the setting's address instead of acc, and the returned figure brings its own
      // number of decimals.
      const QVR_GO_Figure f = QVR_GO_settingFigure(&p.KVL_PlDownAcc, false);
      return QVR_setDouble_DITEM(item, f.value, f.decimals);
    }
  }
}

}  // namespace

void QVR_GO_setAccelerationText(ADMItemRef item) {
  // accelerationRow passes the result of its field lookup untested, so a missing field has to end
  // here.
  if (!item) return;
  setAcceleration(item);
  // The figure stands against its unit label, a level's text as a number.
  sADMItem->SetJustify(item, kADMRightJustify);
}

// Brings the section's items in line with the current plotter settings. The order matters: the
// speeds are coupled and a material preset is loaded before the rows that display those settings
// are written.
void QVR_update_Plottersetup(ADMDialogRef dialog) {
  if (!g || !dialog) return;
  QVR_coupleSpeeds();
  // This is a reference, so the rows further down see whatever the calls in between have changed
  // in the settings. The mode and family below are copies, taken once.
  const customerPlotterStruct& p = QVR_PLT;
  if (ADMItemRef line = QVR_GO_item(dialog, kQVR_GO_PlotterSetupLine)) {
    sADMItem->SetDrawProc(line, QVR_GO_LineDrawProc);
    sADMItem->Show(line, 1);
  }
  if (hasCoordinateMode(p.KVL_PlEmul)) {
    QVR_GO_showItem(dialog, kQVR_GO_CoordinatesTitle, true);
    // What the plot file gets, also where the language keeps it one way.
    const bool relative = QVR_coordinatesAreRelative();
    QVR_GO_checkItem(dialog, kQVR_GO_Relative, relative);
    QVR_GO_showItem(dialog, kQVR_GO_Relative, true);
    QVR_GO_checkItem(dialog, kQVR_GO_Absolute, !relative);
    QVR_GO_showItem(dialog, kQVR_GO_Absolute, true);
  }
  // A language that keeps its coordinates absolute takes no choice.
  for (int32_t id : {kQVR_GO_CoordinatesTitle, kQVR_GO_Relative, kQVR_GO_Absolute}) QVR_GO_enableItem(dialog, id, true);

  const int32_t mode = p.KVL_PlDrMode;
  const int32_t family = QVR_GO_family();
  QVR_GO_checkItem(dialog, kQVR_GO_SourcePlotter, mode == kQVR_DrModePlotter);
  if (family == kQVR_FamilyGraphtec || family == kQVR_FamilyCraftRobo) {
    QVR_GO_checkItem(dialog, kQVR_GO_SourceStoredJob, mode == kQVR_DrModeStoredJob);
    const bool jobs = mode == kQVR_DrModeStoredJob;
    QVR_GO_enableItem(dialog, kQVR_GO_JobPopup, jobs);
    // The list is filled only while a stored job is the source; otherwise the popup is disabled
    // and its entries are left alone.
    if (jobs) QVR_GO_fillPopup(QVR_GO_item(dialog, kQVR_GO_JobPopup), kQVR_GO_JobMenu, p.KVL_PlJobID);
  }
  if (family == kQVR_FamilyAnagraph || family == kQVR_FamilyGraphtec || family == kQVR_FamilyCraftRobo) {
    QVR_GO_checkItem(dialog, kQVR_GO_SourcePredefined, mode == kQVR_DrModePredefined);
    const bool materials = mode == kQVR_DrModePredefined;
    QVR_GO_enableItem(dialog, kQVR_GO_MaterialPopup, materials);
    // The popup must exist as well as the mode match. Without the item neither the list is filled
    // nor the preset loaded.
    if (materials && QVR_GO_item(dialog, kQVR_GO_MaterialPopup)) {
      QVR_GO_fillPopup(QVR_GO_item(dialog, kQVR_GO_MaterialPopup), QVR_GO_materialMenu(), p.KVL_PlMat);
      // Has to stay ahead of the speed, pressure and acceleration rows, which read the settings
      // afterwards and would otherwise show values from before the preset.
      QVR_loadSourcePreset();
    }
  }
  QVR_GO_checkItem(dialog, kQVR_GO_SourceCustom, mode == kQVR_DrModeCustom);

  // The range test depends on the numeric order of the family constants. A family whose number
  // falls between the two ends gets speed rows unless it is excluded by name, as kQVR_FamilyHPGL
  // is.
  if (family >= kQVR_FamilyRolandPNC1000 && family <= kQVR_FamilyGencia && family != kQVR_FamilyHPGL) {
    speedRow(dialog, kQVR_GO_UpSpeedSwitch, &p.KVL_PlUpVel);
    speedRow(dialog, kQVR_GO_DownSpeedSwitch, &p.KVL_PlDownVel);
  }
  if (QVR_GO_familyIn({kQVR_FamilyRoland, kQVR_FamilyAnagraph, kQVR_FamilyRolandCMNeverSet, kQVR_FamilyGraphtec,
                       kQVR_FamilySummaD1000, kQVR_FamilySummaCut, kQVR_FamilySummaCutSE, kQVR_FamilyMutoh,
                       kQVR_FamilyAristo, kQVR_FamilyLiberty, kQVR_FamilyAristograph, kQVR_FamilyGCC,
                       kQVR_FamilyZund, kQVR_FamilyMimaki, kQVR_FamilyAllen, kQVR_FamilyCraftRobo})) {
    // The pressure as the language sends it.
    QVR_GO_rowSwitch(dialog, kQVR_GO_PressureSwitch);
    QVR_GO_showSetting(dialog, kQVR_GO_PressureField, &p.KVL_PlPres, false);
    QVR_GO_showUnit(QVR_GO_item(dialog, kQVR_GO_PressureUnit), &p.KVL_PlPres, kQVR_GO_PressureUnit, false);
    QVR_GO_fitSlider(dialog, kQVR_GO_PressureSlider, &p.KVL_PlPres);
    // The three items follow the pressure switch's setting, so they are updated after the row's
    // switch and values.
    QVR_GO_follow(dialog, {kQVR_GO_PressureField, kQVR_GO_PressureUnit, kQVR_GO_PressureSlider}, p.KVL_PlChPressure);
  } else if (family == kQVR_FamilyIoline) {
    // This family has a lower and an upper pressure in place of a single one. The titles depend
    // only on QVR_GO_custom, whereas the fields, units and sliders follow whether the range is
    // switched on.
    QVR_GO_rowSwitch(dialog, kQVR_GO_PressureRangeSwitch);
    QVR_GO_enableItem(dialog, kQVR_GO_PressureMinTitle, QVR_GO_custom());
    QVR_GO_enableItem(dialog, kQVR_GO_PressureMaxTitle, QVR_GO_custom());
    // Field and slider both take the value from QVR_pressureMin, so the two cannot disagree after
    // a refresh; the maximum is handled in the same way.
    QVR_GO_showNumber(dialog, kQVR_GO_PressureMinField, QVR_pressureMin(p), 0);
    QVR_GO_setSlider(dialog, kQVR_GO_PressureMinSlider, QVR_pressureMin(p));
    QVR_GO_showNumber(dialog, kQVR_GO_PressureMaxField, QVR_pressureMax(p), 0);
    QVR_GO_setSlider(dialog, kQVR_GO_PressureMaxSlider, QVR_pressureMax(p));
    QVR_GO_follow(dialog,
                  {kQVR_GO_PressureMinField, kQVR_GO_PressureMinUnit, kQVR_GO_PressureMinSlider,
                   kQVR_GO_PressureMaxField, kQVR_GO_PressureMaxUnit, kQVR_GO_PressureMaxSlider},
                  QVR_pressureRangeOn(p));
  }
  accelerationRow(dialog);
}
