// The table of how plotter languages carry their settings.
#include "plugin/catalogue/QVRlanguageValues.h"

#include <cmath>

#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"

namespace {

typedef customerPlotterStruct P;
typedef QVR_DefaultSetup D;

enum Carry {
  kWhole,         // whole units within the model's range
  kRange,         // within [a, b], counted as the command counts it
  kSteps,         // whole steps of `a` of the setting's unit, each sent as `b`
  kLevelsOfMost,  // `a` levels of the model's greatest value, each sent as `b`
  kMimakiLevels,  // the pressure levels of the Mimaki series
};

bool fineLevels() { return QVR_modelHasFineVelocityLevels(g->KVL_DeviceID); }
bool coarseLevels() { return !fineLevels(); }
bool goldenHead() { return QVR_PLT.KVL_PlGoldenHead != 0; }
bool plainHead() { return !goldenHead(); }

struct Row {
  QVRLanguageID languages[3];  // 0 ends the list
  double P::*setting;
  QVR_Triplet D::*limits;  // the model's own range of the setting
  Carry carry;
  double a, b;
  double shownPerHeld = 1;  // the figure the dialog shows per unit held
  short sentDecimals = 0;
  QVR_LanguageLabel label = kQVR_LabelOwn;
  bool (*when)() = nullptr;  // null: always
};

#define SPEEDS(languages, ...)                                                          \
  {languages, &P::KVL_PlUpVel, &D::QVR_DEF_PlUpVel, __VA_ARGS__},                       \
  {languages, &P::KVL_PlDownVel, &D::QVR_DEF_PlDownVel, __VA_ARGS__}
#define L(...) {__VA_ARGS__}

// Rows of one language and setting are tried in order; the first whose
// condition holds applies.
// clang-format off
const Row kRows[] = {
  // GP-GL sends the acceleration and the force as one pair, "*a,f": an
  // acceleration of 1 to 3 and a force of 1 to 31, both levels; its speeds
  // are levels 1 to 10 of the model's greatest.
  {L(kQVR_EmulGPGL), &P::KVL_PlDownAcc, &D::QVR_DEF_PlDownAcc, kRange, 1, 3, 1, 0, kQVR_LabelLevel},
  {L(kQVR_EmulGPGL), &P::KVL_PlPres,    &D::QVR_DEF_PlPres,    kRange, 1, 31, 1, 0, kQVR_LabelLevel},
  SPEEDS(L(kQVR_EmulGPGL), kLevelsOfMost, 10, 1),
  // Aristo: levels 1 to 5 of the greatest speed, or 1 to 6 to a tenth on
  // the fine models.
  SPEEDS(L(kQVR_EmulAristoHPGL, kQVR_EmulLibertyHPGL), kLevelsOfMost, 60, 0.1, 1, 1, kQVR_LabelOwn, fineLevels),
  SPEEDS(L(kQVR_EmulAristoHPGL, kQVR_EmulLibertyHPGL), kLevelsOfMost, 5, 1, 1, 0, kQVR_LabelOwn, coarseLevels),
  // DM/PL: whole inches per second (2.541 cm).
  SPEEDS(L(kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL), kSteps, 2.541, 1),
  // GCC and GBC plotters: multiples of 3 cm/s.
  SPEEDS(L(kQVR_EmulGCCHPGL, kQVR_EmulGBCHPGL), kSteps, 3, 3),
  // Gencia: millimetres per minute, to a tenth.
  SPEEDS(L(kQVR_EmulGencia), kSteps, 0.1, 0.1, 1, 1, kQVR_LabelPerMinute),
  // Mutoh: the acceleration command takes half the setting, in G.
  {L(kQVR_EmulMutoh), &P::KVL_PlDownAcc, &D::QVR_DEF_PlDownAcc, kSteps, 2, 1, 0.5},
  // Allen HP-GL: the pressure in eighths of the greatest, in hundredths
  // with the golden head.
  {L(kQVR_EmulAllenHPGL), &P::KVL_PlPres, &D::QVR_DEF_PlPres, kLevelsOfMost, 100, 1, 1, 0, kQVR_LabelOwn, goldenHead},
  {L(kQVR_EmulAllenHPGL), &P::KVL_PlPres, &D::QVR_DEF_PlPres, kLevelsOfMost, 8, 1, 1, 0, kQVR_LabelOwn, plainHead},
  // Graphtec HP-GL: FS takes the force level of the model's scale (1 to
  // 15, 39 or 48), as GP-GL's pair and the offset force do.
  {L(kQVR_EmulGraphtecHPGL), &P::KVL_PlPres, &D::QVR_DEF_PlPres, kWhole, 0, 0, 1, 0, kQVR_LabelLevel},
  {L(kQVR_EmulMimaki, kQVR_EmulMimaki2, kQVR_EmulMimaki3), &P::KVL_PlPres, &D::QVR_DEF_PlPres, kMimakiLevels, 0, 0},
  // Every other language takes its speeds in whole centimetres per second:
  // an end of the model's range that lies between two (a range stated in
  // inches) is the whole number within it.
  SPEEDS(L(), kWhole, 1, 1),
};
// clang-format on
#undef SPEEDS
#undef L

// ---- The Mimaki pressure levels ----

// One piece of a pressure conversion: (P - from) / divisor + add, or the
// constant `add` when the divisor is 0.
struct Piece {
  double from, divisor, add;
};

// A series' conversion: the first piece up to bound1, the second up to
// bound2 (absent when bound2 equals bound1), the third above. Rows are
// tried in order; a row with no series is the fallback, a row with a model
// quirk applies to the models that have it only.
struct PressureRow {
  int32_t series[4];
  QVR_ModelQuirk devices;
  double bound1;
  Piece first;
  double bound2;
  Piece second;
  Piece above;
};

const double kNoBound = 1e300;

// clang-format off
const PressureRow kMimakiPressure[] = {
  // series             devices                        bound1    first       bound2    second         above
  {{97, 106},           kQVR_QuirkPressureCappedAt23,  100,      {0, 5, -3}, 150,      {100, 10, 17}, {0, 0, 23}},
  {{97, 106, 102, 105}, kQVR_QuirkNone,                100,      {0, 5, -3}, 150,      {100, 10, 17}, {150, 50, 21}},
  {{kQVR_SeriesMimakiCB, kQVR_SeriesMimakiC2}, kQVR_QuirkPressureTwoPieces, 100, {0, 5, -3}, 100, {}, {100, 10, 17}},
  {{kQVR_SeriesMimakiCB, kQVR_SeriesMimakiC2}, kQVR_QuirkNone, kNoBound, {0, 1, 0}, kNoBound, {}, {}},
  {{101, 103, 104},     kQVR_QuirkNone,                20,       {0, 0, 1},  120,      {20, 20, 1},   {100, 50, 6}},
  {{107},               kQVR_QuirkNone,                20,       {0, 1, 0},  100,      {20, 5, 20},   {100, 10, 36}},
  {{},                  kQVR_QuirkNone,                20,       {0, 2, -2}, 100,      {20, 5, 10},   {100, 10, 26}},
};
// clang-format on

double piece(const Piece& p, double v) { return p.divisor == 0 ? p.add : (v - p.from) / p.divisor + p.add; }

bool rowMatches(const PressureRow& row) {
  bool anySeries = false, seriesHit = false;
  for (int32_t s : row.series) {
    if (s == 0) continue;
    anySeries = true;
    seriesHit = seriesHit || s == g->KVL_DeviceSubGroupID;
  }
  return (!anySeries || seriesHit) && QVR_modelHasQuirk(g->KVL_DeviceID, row.devices);
}

// The level the plotter is sent for a pressure: the conversion cut to a
// whole number.
double mimakiLevel(double v) {
  for (const PressureRow& row : kMimakiPressure) {
    if (!rowMatches(row)) continue;
    const double level = v <= row.bound1 ? piece(row.first, v) : v <= row.bound2 ? piece(row.second, v)
                                                                                  : piece(row.above, v);
    return std::trunc(level);
  }
  return std::trunc(v);
}

// ---- Holding a value ----

bool speaks(const Row& row, QVRLanguageID emulation) {
  if (row.languages[0] == 0) return true;  // every language
  for (QVRLanguageID l : row.languages)
    if (l != 0 && l == emulation) return true;
  return false;
}

const Row* rowOf(const double* member) {
  if (!g || !member) return nullptr;
  const QVRLanguageID emulation = QVR_PLT.KVL_PlEmul;
  for (const Row& row : kRows)
    if (speaks(row, emulation) && member == &(QVR_PLT.*row.setting) && (!row.when || row.when())) return &row;
  return nullptr;
}

// The unit of one step of a row, for the current model.
double stepOf(const Row& r) {
  if (r.carry == kSteps) return r.a;
  if (r.carry == kLevelsOfMost) return (g->QVR_G_defaultSetup.*r.limits).max / r.a;
  return 1;
}

// The model's range of the setting; false for a model that states none.
bool modelRange(const Row& r, double* min, double* max) {
  const QVR_Triplet& t = g->QVR_G_defaultSetup.*r.limits;
  *min = t.min;
  *max = t.max;
  return t.max > 0 && t.max >= t.min;
}

// Whether the row's figure follows the session's display unit: the speeds
// (in inches per second where the session's unit is not metric), unless
// the language states their unit (the Gencia's millimetres per minute).
bool followsSession(const Row& r) {
  return (r.setting == &P::KVL_PlUpVel || r.setting == &P::KVL_PlDownVel) && r.label != kQVR_LabelPerMinute;
}

// The figure the output dialog's row shows for `v` of the setting.
double figureOf(const Row& r, double v) {
  double shown = v * r.shownPerHeld;
  if (followsSession(r)) shown /= QVR_shownUnitFactor();
  return QVR_rowFigure(shown, nullptr);
}

// Whether `value` shows in its row as `step` does. A value the row shows as
// a step is that step, however it came (typed, --set, the preference
// file): 7.62 cm/s, the figure of 3 inches per second of 2.541 cm (7.623),
// is 3 in/s, not cut to 2 as the commands cut it.
bool showsAs(const Row& r, double value, double step) { return figureOf(r, value) == figureOf(r, step); }

// A range end that lies this share of a step count off a whole count is
// that count: the catalogue states some ranges in inches of 2.5416 cm,
// which DM/PL counts in inches of 2.541 (5.0832 cm/s is 2 in/s, not 3).
constexpr double kEndSlack = 1e-3;

// The steps a row takes within the model's range, the first of them at
// least one: none of these languages has a meaning for a step of 0, and
// a level of the greatest value is at least level 1 (one tenth sent as
// 0.1 is ten steps). A range that holds no whole step takes its nearest one.
void stepsWithin(const Row& r, double step, long* first, long* last) {
  double min = 0, max = 0;
  const bool ranged = modelRange(r, &min, &max);
  const double eps = 1e-9;
  const long least = r.carry == kLevelsOfMost && r.b > 0 ? std::max(1L, (long)std::ceil(1 / r.b - eps)) : 1L;
  *first = std::max(least, ranged ? (long)std::ceil(min / step * (1 - kEndSlack)) : 1L);
  *last = ranged ? std::max(*first, (long)std::floor(max / step * (1 + kEndSlack))) : 1L << 30;
}

// The whole steps a value holds, cut down as the plotters' commands cut
// it (but to the step it shows as), within the row's steps.
long stepsOf(const Row& r, double value) {
  const double step = stepOf(r);
  long first = 1, last = 1;
  stepsWithin(r, step, &first, &last);
  double n = std::floor(value / step + 1e-9);
  if (n + 1 <= last && showsAs(r, value, (n + 1) * step)) ++n;
  if (!(n >= first)) return first;  // a value that is no number too
  return n > last ? last : (long)n;
}

// The least whole value of the model's range that the Mimaki sends as it
// sends `value`.
double mimakiHeld(const Row& r, double value) {
  double min = 0, max = 0;
  const bool ranged = modelRange(r, &min, &max);
  if (ranged) {
    if (!(value >= min)) value = min;
    if (value > max) value = max;
  } else if (!(value >= 0)) {
    return value;
  }
  const double gram = std::ceil(value);
  if ((!ranged || gram <= max) && showsAs(r, value, gram)) value = gram;
  const double level = mimakiLevel(value);
  for (double v = std::ceil(min); v <= value; ++v)
    if (mimakiLevel(v) == level) return v;
  return value;
}

double held(const Row& r, double value) {
  switch (r.carry) {
    case kWhole: {
      double min = 0, max = 0;
      if (!modelRange(r, &min, &max) || !std::isfinite(value)) return value;
      const double least = std::ceil(min - 1e-9), most = std::floor(max + 1e-9);
      if (least > most) return value;
      return value < least ? least : value > most ? most : std::floor(value + 1e-9);
    }
    case kRange:
      if (!(value >= r.a)) return r.a;
      return value > r.b ? r.b : value;
    case kSteps:
    case kLevelsOfMost: {
      if (!(stepOf(r) > 0) || !std::isfinite(stepOf(r))) return value;
      // A step that an end of the range stands for within the slack is
      // held as that end, which every check of the range takes.
      const double steps = stepsOf(r, value) * stepOf(r);
      double min = 0, max = 0;
      if (!modelRange(r, &min, &max)) return steps;
      return steps < min && steps >= min * (1 - kEndSlack) ? min
             : steps > max && steps <= max * (1 + kEndSlack) ? max : steps;
    }
    case kMimakiLevels: return mimakiHeld(r, value);
  }
  return value;
}

}  // namespace

bool QVR_languageRange(QVRLanguageID emulation, const double* member, double* min, double* max) {
  if (!g || !member) return false;
  for (const Row& row : kRows) {
    if (row.carry != kRange || row.languages[0] == 0 || !speaks(row, emulation) ||
        member != &(QVR_PLT.*row.setting))
      continue;
    *min = row.a;
    *max = row.b;
    return true;
  }
  return false;
}

double QVR_languageValue(const double* member, double value) {
  const Row* r = rowOf(member);
  return r ? held(*r, value) : value;
}

bool QVR_languageHasSteps(const double* member) {
  const Row* r = rowOf(member);
  return r && r->carry != kRange && r->carry != kWhole;
}

double QVR_languageSent(const double* member, double value) {
  const Row* r = rowOf(member);
  if (!r) return value;
  switch (r->carry) {
    case kSteps:
    case kLevelsOfMost:
      // Without a greatest value to count levels of, the lowest level.
      if (!(stepOf(*r) > 0) || !std::isfinite(stepOf(*r))) return r->carry == kLevelsOfMost ? r->b : value;
      // The count of whole steps, not the held value divided again, which
      // may fall a rounding short of it.
      return stepsOf(*r, value) * r->b;
    case kMimakiLevels: return mimakiLevel(held(*r, value));
    case kWhole:
    case kRange: return held(*r, value);
  }
  return value;
}

short QVR_languageSentDecimals(const double* member) {
  const Row* r = rowOf(member);
  return r ? r->sentDecimals : 0;
}

double QVR_languageShown(const double* member, double value) {
  const Row* r = rowOf(member);
  return r ? held(*r, value) * r->shownPerHeld : value;
}

double QVR_languageFromShown(const double* member, double figure) {
  const Row* r = rowOf(member);
  return r && r->shownPerHeld != 0 ? figure / r->shownPerHeld : figure;
}

QVR_LanguageLabel QVR_languageLabel(const double* member) {
  const Row* r = rowOf(member);
  return r ? r->label : kQVR_LabelOwn;
}

double QVR_aristoAccelerationLevel(void) {
  const bool inverted = QVR_modelHasInvertedAcceleration(g->KVL_DeviceID);
  return (QVR_PLT.KVL_PlChAccel != 0) != inverted ? 2 : 1;
}
