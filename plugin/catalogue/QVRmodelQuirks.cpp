// The model-quirks table: one row per device-ID range of a quirk. A quirk
// with several ranges has several rows; a single model is a range of one.
// Also the families whose models switch between two languages.
#include "plugin/catalogue/QVRmodelQuirks.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

namespace {

// A range of device IDs, or of family IDs for the family quirks.
struct QVRquirkRow {
  // Decides what the two bounds mean: device IDs for most quirks, family IDs for the Wild family
  // and doubled pressure rows.
  QVR_ModelQuirk quirk;
  // Both bounds are inclusive, so a single ID has first equal to last.
  int32_t first;
  int32_t last;
};

// The order of rows does not matter, and an ID may have several quirks. For example, 20332 has
// both the mirrored X and the pressure cap, while 20335 falls in the gap between the two cap
// ranges and has neither.
const QVRquirkRow kQVRmodelQuirks[] = {
    // quirk                            first  last
    {kQVR_QuirkFineVelocityLevels,      20261, 20271},
    {kQVR_QuirkToolBy33,                20155, 20158},
    {kQVR_QuirkToolBy33,                20169, 20169},
    {kQVR_QuirkToolBy33,                20236, 20236},
    {kQVR_QuirkToolBy33,                20570, 20572},
    {kQVR_QuirkToolBy33,                20674, 20676},
    {kQVR_QuirkPanelAdvancePG01,        20234, 20235},
    {kQVR_QuirkPlainSetup,              20025, 20026},
    {kQVR_QuirkNoToolSelect,            20024, 20024},
    {kQVR_QuirkNoSetupVelocity,         20024, 20026},
    {kQVR_QuirkBeepSetup,               20020, 20022},
    {kQVR_QuirkBeepSetup,               20580, 20581},
    {kQVR_QuirkSetupPressure,           20009, 20011},
    {kQVR_QuirkSetupPressure,           20015, 20016},
    {kQVR_QuirkSetupPressure,           20580, 20581},
    {kQVR_QuirkSetupPressure,           20584, 20586},
    {kQVR_QuirkSetupPressure,           20595, 20597},
    {kQVR_QuirkSetupPressure,           20602, 20604},
    {kQVR_QuirkSetupPressure,           20800, 20806},
    {kQVR_QuirkNoPanelFeed,             20129, 20142},
    {kQVR_QuirkSwitchedInterface,       20117, 20118},
    {kQVR_QuirkSwitchedInterface,       20144, 20145},
    {kQVR_QuirkInvertedAcceleration,    20065, 20070},
    {kQVR_QuirkInvertedAcceleration,    20074, 20074},
    {kQVR_QuirkAnagraphResolutionsA,    20104, 20107},
    {kQVR_QuirkAnagraphResolutionsB,    20075, 20076},
    {kQVR_QuirkAnagraphResolutionsB,    20108, 20111},
    {kQVR_QuirkNoNativeBlock,           20608, 20611},
    {kQVR_QuirkMirroredRelativeX,       20332, 20332},
    {kQVR_QuirkHalfTolerance,           20245, 20245},
    {kQVR_QuirkZDepthWithKnife,         20213, 20231},
    {kQVR_QuirkPressureCappedAt23,      20332, 20334},
    {kQVR_QuirkPressureCappedAt23,      20336, 20337},
    {kQVR_QuirkPressureTwoPieces,       20354, 20360},
    {kQVR_QuirkWildFamily,              kQVR_FamilyWildTA400, kQVR_FamilyWildTA500},
    {kQVR_QuirkPressureTwice,           kQVR_FamilyZund, kQVR_FamilyZund},
    {kQVR_QuirkNoStepSizes,             20121, 20121},
    {kQVR_QuirkNoStepSizes,             20123, 20123},
    {kQVR_QuirkNoStepSizes,             20143, 20143},
    {kQVR_QuirkStepSizes1And3,          20129, 20129},
    {kQVR_QuirkStepSizes1And2,          20130, 20130},
};

// Compares plain numbers and cannot tell a device ID from a family ID; the two public functions
// below keep them apart.
bool hasQuirk(int32_t id, QVR_ModelQuirk quirk) {
  // No quirk asked for means no condition, so the answer is true for every ID, even one outside
  // the table.
  if (quirk == kQVR_QuirkNone) return true;
  for (const QVRquirkRow& row : kQVRmodelQuirks)
    if (row.quirk == quirk && id >= row.first && id <= row.last) return true;
  return false;
}

}  // namespace

// For quirks whose rows hold device IDs. A family quirk asked for here would compare the device ID
// with family numbers.
bool QVR_modelHasQuirk(QVRDeviceID device, QVR_ModelQuirk quirk) { return hasQuirk(device, quirk); }
// The counterpart for quirks whose rows hold family IDs.
bool QVR_familyHasQuirk(QVRFamilyID family, QVR_ModelQuirk quirk) { return hasQuirk(family, quirk); }

namespace {

struct QVRlanguagePair {
  QVRFamilyID family;
  // The order counts, since QVR_familyLanguages hands them out as first and second.
  QVRLanguageID first, second;
};

// The search stops at the first match, so a second row for the same family would have no effect.
const QVRlanguagePair kQVRlanguageRows[] = {
    {kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, kQVR_EmulGPGL},
    {kQVR_FamilySummaD1000, kQVR_EmulSummaHPGL, kQVR_EmulDMPL},
    {kQVR_FamilySummaCut, kQVR_EmulSummaHPGL, kQVR_EmulDMPL},
    {kQVR_FamilySummaCutSE, kQVR_EmulSummaHPGL, kQVR_EmulDMPL},
    {kQVR_FamilyAristomat, kQVR_EmulAristoHPGL, kQVR_EmulAristomatDIN},
    {kQVR_FamilyIoline, kQVR_EmulIolineHPGL, kQVR_EmulIolineDMPL},
    {kQVR_FamilyAllen, kQVR_EmulAllenHPGL, kQVR_EmulAllenDMPL},
};

}  // namespace

// Either pointer may be null if the caller needs only one language or just the yes or no. On
// false, neither output is written, so the caller's earlier values stay.
bool QVR_familyLanguages(QVRFamilyID family, QVRLanguageID* first, QVRLanguageID* second) {
  for (const QVRlanguagePair& row : kQVRlanguageRows) {
    if (row.family != family) continue;
    if (first) *first = row.first;
    if (second) *second = row.second;
    return true;
  }
  return false;
}

bool QVR_familyHasAccelerationRow(QVRFamilyID f) {
  // The GCC to Mimaki test relies on the numeric order of the family constants: a family numbered
  // between them is included without being named here.
  return f == kQVR_FamilyRolandCMNeverSet || f == kQVR_FamilyGraphtec || f == kQVR_FamilyMutoh || f == kQVR_FamilyLiberty ||
         f == kQVR_FamilyAristomat || (f >= kQVR_FamilyGCC && f <= kQVR_FamilyMimaki) || f == kQVR_FamilyAllen ||
         f == kQVR_FamilyCraftRobo;
}

// Needs both the DMPL language and a fitting row: the same sub-group with another language gives
// false, as does a call before the globals exist.
bool QVR_jobCarriesMarks(void) {
  if (!g || QVR_PLT.KVL_PlEmul != kQVR_EmulDMPL) return false;
  const QVRSubGroupID s = g->KVL_DeviceSubGroupID;
  // Both ranges lie within Summa's rows 139 to 155 and leave out 139 and 144 to 147. The start-up
  // row 142 is included. Renumbering the menu rows means changing these bounds too.
  return (s >= 140 && s <= 143) || (s >= 148 && s <= 155);
}

namespace {

struct QVR_FamilyRange {
  QVRFamilyID family;
  // A pointer to member, so the table names a field without needing a plotter setup to exist when
  // the table is built.
  double customerPlotterStruct::*setting;
  double min, max;
};
// clang-format off
const QVR_FamilyRange kQVR_FamilyRanges[] = {
  // family               setting                                 min  max
  {kQVR_FamilyLiberty,    &customerPlotterStruct::KVL_PlZVacDel,  1,   10},
};
// clang-format on

}  // namespace

// Finds a family's own limits for one setting. On true both min and max are written, so neither
// may be null; on false they are untouched and the caller's limits stand.
bool QVR_familyRange(QVRFamilyID family, const double* member, double* min, double* max) {
  if (!g || !member) return false;
  for (const QVR_FamilyRange& r : kQVR_FamilyRanges) {
    // The field is recognised by its address inside QVR_PLT, not by its value. A pointer to a copy
    // of the setting matches nothing, even with the right family.
    if (r.family != family || member != &(QVR_PLT.*r.setting)) continue;
    *min = r.min;
    *max = r.max;
    return true;
  }
  return false;
}
