// Output defaults as tables of members by value, the way a reader checks
// them, and the output-settings loader.
#include "plugin/settings/QVRloadcustomerOutput.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// Every table below holds pointers to members of this type. They name a field without an object,
// so the tables are constants and setAll or the row loop binds them to QVR_OUT at the moment of
// writing.
typedef customerOutputStruct O;

// KVL_OUT_KPROP is among the flags that start on, so QVR_settleScaleFactors takes its proportional
// branch until a saved setting turns it off.
QVRFlag O::* const kQVR_FlagsOn[] = {
  &O::KVL_OUTPORTR, &O::KVL_OUT_PANAL, &O::KVL_OUT_CADRECBX, &O::KVL_OUT_MARGECBX, &O::KVL_OUT_OVERLCBX,
  &O::KVL_OUT_REDSELC, &O::KVL_OUT_PAUSECBX, &O::KVL_OUT_KPROP, &O::KVL_OUT_KPCOPIES,
};
QVRFlag O::* const kQVR_FlagsOff[] = {
  &O::KVL_OUTREDUCEVIEW, &O::KVL_USE_HL4CADCBX, &O::KVL_USE_RECT4CADCBX, &O::KVL_USE_HL4MARCBX,
  &O::KVL_USE_RECT4MARCBX, &O::KVL_OUT_SHOWTILECBX, &O::KVL_OUT_OPTICBX, &O::KVL_OUT_MIRCBX,
  &O::KVL_OUT_DORARDCBX, &O::KVL_OUT_REDLINE, &O::KVL_OUT_FRTILECBX,
};

double O::* const kQVR_Zero[] = {
  &O::QVR_G_originOffsetX, &O::QVR_G_originOffsetY, &O::QVR_G_toolHeadPositionX, &O::QVR_G_toolHeadPositionY,
  &O::QVR_G_toolHeadParkingX, &O::QVR_G_toolHeadParkingY, &O::QVR_G_originOffsetPLUX, &O::QVR_G_originOffsetPLUY,
  &O::KVL_OUT_UNISCAL, &O::KVL_OUT_UNIHEIG,
};
// Percentages, where 100 means unscaled. QVR_settleScaleFactors divides the first three by 100,
// which gives the same 1.0 that kQVR_One writes to the scale factors, so the two tables must stay
// in step.
double O::* const kQVR_Hundred[] = {
  &O::KVL_OUT_SCAL, &O::KVL_OUT_SCALL, &O::KVL_OUT_SCALH,
  &O::QVR_G_maxScale, &O::QVR_G_maxScaleX, &O::QVR_G_maxScaleY,
};
// Factors and counts start at 1, the neutral value of a product. QVR_loadCustomerPlotterSetup
// multiplies the panel by QVR_G_tileCountX and QVR_G_tileCountY to get QVR_FL_1TILEAREA; a count
// of 0 there would give an empty area.
double O::* const kQVR_One[] = {
  &O::QVR_G_scaleFactor, &O::QVR_G_scaleFactorX, &O::QVR_G_scaleFactorY,
  &O::QVR_G_copiesY, &O::QVR_G_copiesX, &O::QVR_G_tileCountY, &O::QVR_G_tileCountX,
  &O::QVR_G_copiesFit, &O::QVR_G_maxCopies, &O::QVR_G_copiesFitX, &O::QVR_G_copiesFitY,
  &O::QVR_G_userCopies, &O::QVR_G_userCopiesX, &O::QVR_G_userCopiesY,
  &O::KVL_OUT_COP, &O::KVL_OUT_STPS, &O::KVL_OUT_PANCOP, &O::KVL_OUT_FRPAN, &O::KVL_OUT_TOPAN,
  &O::KVL_OUT_MAXTOP, &O::KVL_OUTZOOMPREV, &O::QVR_G_copyColumns, &O::QVR_G_copyRows,
  &O::QVR_KORV_OVERLAP, &O::QVR_PLU_OVERLAP,
};

// Float rectangles (left, top, right, bottom).
_t_ASRealRect O::* const kQVR_FloatRectsZero[] = {&O::QVR_FL_CADRE_ROTATED, &O::QVR_FL_MARGE_ROTATED};
_t_ASRealRect O::* const kQVR_FloatRects100[] = {
  &O::QVR_FL_PROJET_BOUNDS, &O::QVR_FL_PROJET_SIZE, &O::QVR_FL_PROJET, &O::QVR_FL_PROJET_SCALED,
  &O::QVR_FL_PROJET_ROTATED, &O::QVR_FL_PROJET_CADRE, &O::QVR_FL_PROJET_MARGE, &O::QVR_FL_1TILEAREA,
  &O::QVR_FL_WORKAREA, &O::QVR_FL_WORKAREA_AFTER_OFFSET, &O::QVR_FL_OUTCOPIESAREA, &O::QVR_FL_USEDAREA,
};

// Double rectangles (top, bottom, right, left) by start value. Left as they
// are: selection stroke margins, the unused area below, the used area, and
// the frame and margin in plotter units.
struct QVR_RectDefault {
  // The value comes before the member because the rows are filled by position. Its numbers run
  // top, bottom, right, left, unlike the float rectangles: {100, 0, 100, 0} is a box from 0 to 100
  // both ways, and {3, 3, 3, 3} is a width of 3 on each side.
  QVRDoubleRect value;
  QVRDoubleRect O::* member;
};
// clang-format off
const QVR_RectDefault kQVR_RectDefaults[] = {
  //  top  bottom right left
  {{  0,   0,     0,    0}, &O::QVR_FL_UNUSEDAREAONTOP},
  {{  0,   0,     0,    0}, &O::QVR_FL_UNUSEDAREAONBOTTOM},
  {{  0,   0,     0,    0}, &O::QVR_FL_UNUSEDAREAONLEFT},
  {{  0,   0,     0,    0}, &O::QVR_FL_UNUSEDAREAONRIGHT},
  {{100,   0,   100,    0}, &O::QVR_G_artBounds},
  {{  0,   0,     0,    0}, &O::QVR_G_artPathBounds},
  {{100,   0,   100,    0}, &O::QVR_G_selectionPathBounds},
  {{100,   0,   100,    0}, &O::QVR_G_selectionBounds},
  {{  1,   1,     1,    1}, &O::QVR_G_frameWidths},
  {{  1,   1,     1,    1}, &O::QVR_DBL_CADRE},
  {{100,   0,   100,    0}, &O::QVR_DBL_CADRE_ROTATED},
  {{  3,   3,     3,    3}, &O::QVR_G_marginWidths},
  {{  3,   3,     3,    3}, &O::QVR_DBL_MARGE},
  {{  0,   0,     0,    0}, &O::QVR_DBL_MARGE_ROTATED},
  {{100,   0,    10,    0}, &O::QVR_DBL_PROJET_BOUNDS},
  {{100,   0,   100,    0}, &O::QVR_DBL_PROJET_SIZE},
  {{100,   0,     0,    0}, &O::QVR_DBL_PROJET},
  {{100,   0,   100,    0}, &O::QVR_DBL_PROJET_SCALED},
  {{100,   0,   100,    0}, &O::QVR_DBL_PROJET_ROTATED},
  {{100,   0,   100,    0}, &O::QVR_DBL_PROJET_ROT_CADRE},
  {{  0,   0,     0,    0}, &O::QVR_DBL_PROJET_ROT_CAD_MARGE},
  {{100,   0,   100,    0}, &O::QVR_DBL_1TILEAREA},
  {{100,   0,   100,    0}, &O::QVR_DBL_WORKAREA},
  {{100,   0,   100,    0}, &O::QVR_DBL_WORKAREA_AFTER_OFFSET},
  {{  0,   0,     0,    0}, &O::QVR_DBL_UNUSEDAREAONTOP},
  {{  0,   0,     0,    0}, &O::QVR_DBL_UNUSEDAREAONLEFT},
  {{  0,   0,     0,    0}, &O::QVR_DBL_UNUSEDAREAONRIGHT},
  {{100,   0,   100,    0}, &O::QVR_DBL_OUTCOPIESAREA},
  {{100,   0,   100,    0}, &O::QVR_KORV_PROJET},
  {{100,   0,   100,    0}, &O::QVR_KORV_PROJET_SCALED},
  {{100,   0,   100,    0}, &O::QVR_KORV_PROJET_ROTATED},
  {{100,   0,   100,    0}, &O::QVR_KORV_CADRE_ROTATED},
  {{100,   0,   100,    0}, &O::QVR_KORV_MARGE_ROTATED},
  {{100,   0,   100,    0}, &O::QVR_KORV_PROJET_CADRE},
  {{100,   0,   100,    0}, &O::QVR_KORV_PROJET_MARGE},
  {{100,   0,   100,    0}, &O::QVR_KORV_USEDAREA},
  {{100,   0,   100,    0}, &O::QVR_KORV_1TILEAREA},
  {{100,   0,   100,    0}, &O::QVR_KORV_WORKAREA},
  {{100,   0,   100,    0}, &O::QVR_PLU_PROJET},
  {{100,   0,   100,    0}, &O::QVR_PLU_PROJET_SCALED},
  {{100,   0,   100,    0}, &O::QVR_PLU_PROJET_ROTATED},
  {{100,   0,   100,    0}, &O::QVR_PLU_CADRE_ROTATED},
  {{  0,   0,   100,    0}, &O::QVR_PLU_MARGE_ROTATED},
  {{  0,   0,     0,    0}, &O::QVR_PLU_PROJET_ROT_CADRE},
  {{  0,   0,     0,    0}, &O::QVR_PLU_PROJET_ROT_CAD_MARGE},
  {{100,   0,   100,    0}, &O::QVR_PLU_USEDAREA},
  {{100,   0,   100,    0}, &O::QVR_PLU_1TILEAREA},
  {{100,   0,   100,    0}, &O::QVR_PLU_WORKAREA},
};
// clang-format on

template <class T, class V, size_t N>
void setAll(O& o, T O::* const (&members)[N], const V& value) {
  // The table's length is deduced from the array, so a new default needs only a new entry. The
  // value's type is deduced apart from the member's and has to be assignable to it.
  for (auto m : members) o.*m = value;
}

const QVRDoubleRect kQVR_ZeroRect = {0, 0, 0, 0};

}  // namespace

// Writes straight into the live output record. No member stands in two tables, so the order of the
// steps is free, but a member added to a second table would take whichever value is written last.
// A member in no table keeps what it held, apart from KVL_OUTQual, which is set by name.
void QVR_loadDefaultOutputSetup(SPPluginRef) {
  O& o = QVR_OUT;
  o.KVL_OUTQual = 2;
  setAll(o, kQVR_FlagsOn, (QVRFlag)1);
  setAll(o, kQVR_FlagsOff, (QVRFlag)0);
  setAll(o, kQVR_Zero, 0.0);
  setAll(o, kQVR_Hundred, 100.0);
  setAll(o, kQVR_One, 1.0);
  setAll(o, kQVR_FloatRectsZero, _t_ASRealRect{0, 0, 0, 0});
  // In the order left, top, right, bottom this is left 0, top 100, right 100, bottom 0: the top is
  // the larger number, as in the double rectangles.
  setAll(o, kQVR_FloatRects100, _t_ASRealRect{0, 100, 100, 0});
  for (const auto& row : kQVR_RectDefaults) o.*row.member = row.value;
}

// Only the factors of the current mode are written; those of the other mode keep their last value.
// A saved 50 percent gives a factor of 0.5. Call it again after the mode or a percentage changes.
void QVR_settleScaleFactors(void) {
  O& o = QVR_OUT;
  if (o.KVL_OUT_KPROP) {
    o.QVR_G_scaleFactor = o.KVL_OUT_SCAL / 100;
  } else {
    o.QVR_G_scaleFactorX = o.KVL_OUT_SCALL / 100;
    o.QVR_G_scaleFactorY = o.KVL_OUT_SCALH / 100;
  }
}

// Expects the defaults to be in place already, since the saved keys are laid over whatever the
// record holds.
void QVR_loadCustomerOutputPrefs(SPPluginRef) {
  O& o = QVR_OUT;
  // Widths that this model never saved start at 0, not at the factory default.
  o.QVR_G_frameWidths = kQVR_ZeroRect;
  o.QVR_G_marginWidths = kQVR_ZeroRect;
  QVR_loadPrefKeys(g->QVR_G_modelPrefix, kQVR_OutputKeys, kQVR_OutputKeyCount);
  // Has to follow the key load, because it reads the scale mode and the percentages that the load
  // may just have replaced.
  QVR_settleScaleFactors();
  // From here on the rectangles are cleared after the load, so neither the factory 1 and 3 nor the
  // 100 boxes stay in them. The loaded QVR_G_frameWidths and QVR_G_marginWidths are not touched.
  o.QVR_DBL_CADRE = kQVR_ZeroRect;
  // Each line copies the rectangle set just before it, so the order matters: moved up, a copy
  // would pass on the old default, such as the 100 box of QVR_DBL_CADRE_ROTATED.
  o.QVR_DBL_CADRE_ROTATED = o.QVR_DBL_CADRE;
  o.QVR_KORV_CADRE_ROTATED = o.QVR_DBL_CADRE_ROTATED;
  o.QVR_PLU_CADRE_ROTATED = o.QVR_KORV_CADRE_ROTATED;
  o.QVR_DBL_MARGE = kQVR_ZeroRect;
  o.QVR_DBL_MARGE_ROTATED = o.QVR_DBL_MARGE;
  o.QVR_KORV_MARGE_ROTATED = o.QVR_DBL_MARGE_ROTATED;
}
