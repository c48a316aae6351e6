// The step-size radios of each family, by language, and the Graphtec
// models that offer fewer.
#include "plugin/catalogue/QVRstepSizes.h"
#include <cstddef>
#include <initializer_list>

#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"

namespace {

// 1000 and 200 steps per inch, taken at 25.41 millimetres to the inch.
const double kThousandPerInch = 39.354584809;
const double kTwoHundredPerInch = 7.8709169618;

// Plus-minus and a no-break space, in the host's character set.
#define PM "\xB1\xCA"

const QVR_StepSize kAnagraphP[] = {
    {kQVR_Resolution1, {"< 0.025", "39.37", "0.001", "1000"}, 39.37},
    {kQVR_Resolution2, {"0.01", "100", "0.00394", "2540"}, 100},
    {kQVR_Resolution3, {PM "0.0042", "236.22", "1/6000", "6000"}, 236.22},
    {kQVR_Resolution4, {PM "0.0025", "393.7", "0.0001", "10000"}, 393.7},
    {kQVR_Resolution5, {nullptr, nullptr, nullptr, nullptr}, 0},
};
const QVR_StepSize kAnagraphQ[] = {
    {kQVR_Resolution1, {"< 0.025", "39.37", "0.001", "1000"}, 39.37},
    {kQVR_Resolution2, {"0.025", "40", "0.00984", "1016"}, 40},
    {kQVR_Resolution3, {"0.01", "100", "0.00394", "2540"}, 100},
    {kQVR_Resolution4, {PM "0.0042", "236.22", "1/6000", "6000"}, 236.22},
    {kQVR_Resolution5, {PM "0.0025", "393.7", "0.0001", "10000"}, 393.7},
};
const QVR_StepSize kGraphtec[] = {
    {kQVR_Resolution1, {"0.1", "0.1", "0.1", "0.1"}, 10},
    {kQVR_Resolution2, {"0.05", "0.05", "0.05", "0.05"}, 20},
    {kQVR_Resolution3, {"0.025", "0.025", "0.025", "0.025"}, 40},
    {kQVR_Resolution4, {"0.01", "0.01", "0.01", "0.01"}, 100},
};
const QVR_StepSize kSummaMetric[] = {
    {kQVR_Resolution1, {"0.025", "40", "0.001", "1000"}, 40},
    {kQVR_Resolution2, {"0.1", "10", "0.005", "200"}, 10},
};
const QVR_StepSize kSummaInch[] = {
    {kQVR_Resolution1, {"0.025", "40", "0.001", "1000"}, kThousandPerInch},
    {kQVR_Resolution2, {"0.1", "10", "0.005", "200"}, kTwoHundredPerInch},
};
const QVR_StepSize kMutoh[] = {
    {kQVR_Resolution1, {"0.025", "40", "40", "40"}, 40},
    {kQVR_Resolution2, {"0.01", "100", "100", "100"}, 100},
};
const QVR_StepSize kWild[] = {
    {kQVR_Resolution1, {"0.02", "50", "50", "50"}, 50},
    {kQVR_Resolution2, {"0.01", "100", "100", "100"}, 100},
};
#undef PM

template <size_t N>
QVR_StepSizeChoice choiceOf(const QVR_StepSize (&radios)[N]) {
  QVR_StepSizeChoice c;
  c.radios = radios;
  c.count = (int)N;
  return c;
}

QVRFamilyID family() { return g->QVR_G_defaultSetup.QVR_DEF_FamilyID; }

bool speaks(std::initializer_list<QVRLanguageID> languages) {
  for (QVRLanguageID l : languages)
    if (QVR_PLT.KVL_PlEmul == l) return true;
  return false;
}

// Graphtec models with fewer step sizes than the family.
bool graphtecOffers(int32_t radio) {
  const QVRDeviceID d = g->KVL_DeviceID;
  if (QVR_modelHasQuirk(d, kQVR_QuirkNoStepSizes)) return false;
  if (QVR_modelHasQuirk(d, kQVR_QuirkStepSizes1And3)) return radio == kQVR_Resolution1 || radio == kQVR_Resolution3;
  if (QVR_modelHasQuirk(d, kQVR_QuirkStepSizes1And2)) return radio == kQVR_Resolution1 || radio == kQVR_Resolution2;
  return true;
}

// The model's own resolution as the catalogue states it, which the load of
// the model's set-up keeps in KVL_PlResX (a language chosen in the session
// sets the current one, not that).
double catalogueResolution() { return QVR_PLT.KVL_PlResX; }

void keepResolution() { QVR_PLT.KVL_PlRes = g->QVR_G_defaultSetup.QVR_DEF_PlResX / kQVR_PointsPerMillimetre; }

// The first language of a pair gives 40 units per millimetre (the
// Aristomat's own language 100); the second leaves it to the radios.
bool languageResolution(double* v) {
  switch (family()) {
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      if (!speaks({kQVR_EmulGraphtecHPGL})) return false;
      QVR_PLT.KVL_PlResID = kQVR_Resolution3;
      QVR_PLT.KVL_PlResUnit = kQVR_ResUnitMmStep;
      *v = 40;
      return true;
    case kQVR_FamilyAristomat:
      if (speaks({kQVR_EmulAristoHPGL})) return *v = 40, true;
      if (speaks({kQVR_EmulAristomatDIN})) return *v = 100, true;
      return false;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline:
      return speaks({kQVR_EmulSummaHPGL, kQVR_EmulIolineHPGL}) ? (*v = 40, true) : false;
    case kQVR_FamilyAllen:
      return speaks({kQVR_EmulAllenHPGL}) ? (*v = 40, true) : false;
    default:
      return false;
  }
}

}  // namespace

void QVR_setModelResolution(double unitsPerMm) {
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  d.QVR_DEF_PlResX = d.QVR_DEF_PlResY = unitsPerMm;
  QVR_PLT.KVL_PlRes = unitsPerMm / kQVR_PointsPerMillimetre;
}

void QVR_applyChosenStep(void) {
  if (!g) return;
  double v = 0;
  if (languageResolution(&v)) QVR_setModelResolution(v);
  if (family() == kQVR_FamilyCraftRobo) return keepResolution();
  if (family() == kQVR_FamilyGraphtec && !speaks({kQVR_EmulGPGL})) return QVR_setModelResolution(40);
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  for (int k = 0; k < c.count; ++k) {
    const QVR_StepSize& r = c.radios[k];
    if (QVR_PLT.KVL_PlResID != r.id) continue;
    if (family() == kQVR_FamilyGraphtec && !QVR_stepSizeOffered(r.id)) {
      // A step the model does not offer leaves the model's own, which the
      // radio that offers it then shows chosen. A model that offers none
      // plots in its own step, whichever language the session chose before,
      // as a start that loads the same settings does.
      bool offers = false;
      for (int j = 0; j < c.count; ++j) {
        offers = offers || QVR_stepSizeOffered(c.radios[j].id);
        if (QVR_stepSizeOffered(c.radios[j].id) && c.radios[j].unitsPerMm == g->QVR_G_defaultSetup.QVR_DEF_PlResX)
          QVR_PLT.KVL_PlResID = c.radios[j].id;
      }
      if (!offers) QVR_setModelResolution(catalogueResolution());
      return;
    }
    if (r.unitsPerMm > 0) QVR_setModelResolution(r.unitsPerMm);
    else keepResolution();
    return;
  }
}

QVR_StepSizeChoice QVR_stepSizeChoice(void) {
  if (!g) return {};
  const int32_t unit = QVR_PLT.KVL_PlResUnit;
  switch (family()) {
    case kQVR_FamilyAnagraph: {
      // The models of the first column of step sizes (group P, radios 87 to
      // 90) and of the second, which alone show a text on the fifth radio.
      const QVRDeviceID d = g->KVL_DeviceID;
      QVR_StepSizeChoice c = choiceOf(kAnagraphQ);
      if (QVR_modelHasQuirk(d, kQVR_QuirkAnagraphResolutionsA)) c = choiceOf(kAnagraphP);
      c.fifthRadioTexts = QVR_modelHasQuirk(d, kQVR_QuirkAnagraphResolutionsB);
      return c;
    }
    case kQVR_FamilyGraphtec:
      return speaks({kQVR_EmulGPGL}) ? choiceOf(kGraphtec) : QVR_StepSizeChoice{};
    case kQVR_FamilySummaHouston: case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut:
    case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline: case kQVR_FamilyAllen:
      if (!speaks({kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL})) return {};
      return QVR_isMetricResUnit(unit) ? choiceOf(kSummaMetric) : choiceOf(kSummaInch);
    case kQVR_FamilyMutoh: case kQVR_FamilyMimaki: return choiceOf(kMutoh);
    case kQVR_FamilyWildTA400: case kQVR_FamilyWildTA400Tools: case kQVR_FamilyWildTA500:
      return choiceOf(kWild);
    default: return {};
  }
}

const char* QVR_stepSizeText(const QVR_StepSize& r) {
  const int32_t unit = QVR_PLT.KVL_PlResUnit;
  return r.texts[unit == kQVR_ResUnitMmStep ? 0 : unit == kQVR_ResUnitStepsPerMm ? 1 : unit == kQVR_ResUnitInchStep ? 2 : 3];
}

bool QVR_stepSizeOffered(int32_t id) {
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  for (int k = 0; k < c.count; ++k) {
    if (c.radios[k].id != id) continue;
    if (family() == kQVR_FamilyGraphtec) return graphtecOffers(id);
    // The fifth radio is built for the models that label it only.
    return family() != kQVR_FamilyAnagraph || id != kQVR_Resolution5 || c.fifthRadioTexts;
  }
  return false;
}

bool QVR_stepSizeNamed(int32_t id) {
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  bool offers = false;
  for (int k = 0; k < c.count && !offers; ++k) offers = QVR_stepSizeOffered(c.radios[k].id);
  if (!offers || QVR_stepSizeOffered(id)) return true;
  for (int k = 0; k < c.count; ++k)
    if (c.radios[k].id == id && family() == kQVR_FamilyGraphtec) return true;
  return false;
}

bool QVR_resolutionUnitNamed(int32_t unit) {
  if (!g || !QVR_stepSizeChoice().count) return true;
  switch (family()) {
    case kQVR_FamilyAnagraph: case kQVR_FamilySummaHouston: case kQVR_FamilySummaD1000:
    case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE: case kQVR_FamilyIoline: case kQVR_FamilyAllen:
      return unit >= kQVR_ResUnitMmStep && unit <= kQVR_ResUnitStepsPerInch;
    case kQVR_FamilyMutoh: case kQVR_FamilyMimaki: return unit == kQVR_ResUnitMmStep || unit == kQVR_ResUnitStepsPerMm;
    default: return true;
  }
}

bool QVR_secondLanguageStep(QVRFamilyID f, QVRLanguageID* language, int32_t* resUnit, int32_t* resID) {
  switch (f) {
    case kQVR_FamilyGraphtec: case kQVR_FamilyCraftRobo:
      *language = kQVR_EmulGPGL;
      *resID = kQVR_Resolution2;
      break;
    case kQVR_FamilySummaD1000: case kQVR_FamilySummaCut: case kQVR_FamilySummaCutSE:
      *language = kQVR_EmulDMPL;
      *resID = kQVR_Resolution1;
      break;
    case kQVR_FamilyIoline:
      *language = kQVR_EmulIolineDMPL;
      *resID = kQVR_Resolution1;
      break;
    case kQVR_FamilyAllen:
      *language = kQVR_EmulAllenDMPL;
      *resID = kQVR_Resolution1;
      break;
    default: return false;
  }
  *resUnit = kQVR_ResUnitMmStep;
  return true;
}
