// The layout in host floats, in display units and in plotter units, derived
// from the point results after every recompute.
#include <cstddef>

#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRdouble.h"

namespace {

// Pointers to members name a field of customerOutputStruct without an instance; QVR_OUT is
// supplied when the value is read or written. Rect and FloatRect are distinct types, so handing a
// float field to a function that stores doubles fails to compile instead of converting.
typedef QVRDoubleRect customerOutputStruct::*Rect;
typedef _t_ASRealRect customerOutputStruct::*FloatRect;

// ---- Display-unit and plotter-unit sets ----

// Members of the two scaled families; each stores the rows that name it.
enum Member {
  // The values are only compared for equality with a row's member and never index kScaledRows, so
  // neither this list nor the table depends on order. A member without a row would compile, and
  // its call would store nothing.
  kKORV_CADRE_ROTATED, kKORV_MARGE_ROTATED, kKORV_PROJET, kKORV_PROJET_SCALED, kKORV_PROJET_ROTATED,
  kKORV_PROJET_CADRE, kKORV_PROJET_MARGE, kKORV_1TILEAREA, kKORV_WORKAREA, kKORV_USEDAREA,
  kPLU_CADRE, kPLU_MARGE, kPLU_CADRE_ROTATED, kPLU_MARGE_ROTATED, kPLU_PROJET, kPLU_PROJET_SCALED,
  kPLU_PROJET_ROTATED, kPLU_PROJET_ROT_CADRE, kPLU_PROJET_ROT_CAD_MARGE, kPLU_1TILEAREA, kPLU_WORKAREA,
  kPLU_USEDAREA,
};

// One product to store. Several rows may carry the same member: kKORV_CADRE_ROTATED has two, so a
// single call fills both QVR_KORV_PROJET_CADRE and QVR_KORV_CADRE_ROTATED.
struct ScaledRow {
  Member member;
  Rect stored;
  Rect from;  // the point rectangle; the product is from x factor
};

// Stays defined to the end of the file, because the float functions at the bottom name their
// fields with it too. The type of the field decides whether the result is a Rect or a FloatRect.
#define O(m) &customerOutputStruct::m
// clang-format off
const ScaledRow kScaledRows[] = {
  // member                      stores                               from
  {kKORV_CADRE_ROTATED,        O(QVR_KORV_PROJET_CADRE),            O(QVR_DBL_PROJET_ROT_CADRE)},
  {kKORV_CADRE_ROTATED,        O(QVR_KORV_CADRE_ROTATED),           O(QVR_DBL_CADRE_ROTATED)},
  {kKORV_MARGE_ROTATED,        O(QVR_KORV_PROJET_MARGE),            O(QVR_DBL_PROJET_ROT_CAD_MARGE)},
  {kKORV_MARGE_ROTATED,        O(QVR_KORV_MARGE_ROTATED),           O(QVR_DBL_MARGE_ROTATED)},
  {kKORV_PROJET,               O(QVR_KORV_PROJET),                  O(QVR_DBL_PROJET)},
  {kKORV_PROJET_SCALED,        O(QVR_KORV_PROJET_SCALED),           O(QVR_DBL_PROJET_SCALED)},
  {kKORV_PROJET_ROTATED,       O(QVR_KORV_PROJET_ROTATED),          O(QVR_DBL_PROJET_ROTATED)},
  {kKORV_PROJET_CADRE,         O(QVR_KORV_PROJET_CADRE),            O(QVR_DBL_PROJET_ROT_CADRE)},
  {kKORV_PROJET_MARGE,         O(QVR_KORV_PROJET_MARGE),            O(QVR_DBL_PROJET_ROT_CAD_MARGE)},
  {kKORV_1TILEAREA,            O(QVR_KORV_1TILEAREA),               O(QVR_DBL_1TILEAREA)},
  {kKORV_WORKAREA,             O(QVR_KORV_WORKAREA),                O(QVR_DBL_WORKAREA)},
  {kKORV_USEDAREA,             O(QVR_KORV_USEDAREA),                O(QVR_DBL_USEDAREA)},
  {kPLU_CADRE,                 O(QVR_PLU_CADRE),                    O(QVR_DBL_CADRE)},
  {kPLU_MARGE,                 O(QVR_PLU_MARGE),                    O(QVR_DBL_MARGE)},
  {kPLU_CADRE_ROTATED,         O(QVR_PLU_PROJET_ROT_CADRE),         O(QVR_DBL_PROJET_ROT_CADRE)},
  {kPLU_CADRE_ROTATED,         O(QVR_PLU_CADRE_ROTATED),            O(QVR_DBL_CADRE_ROTATED)},
  {kPLU_MARGE_ROTATED,         O(QVR_PLU_PROJET_ROT_CAD_MARGE),     O(QVR_DBL_PROJET_ROT_CAD_MARGE)},
  {kPLU_MARGE_ROTATED,         O(QVR_PLU_MARGE_ROTATED),            O(QVR_DBL_MARGE_ROTATED)},
  {kPLU_PROJET,                O(QVR_PLU_PROJET),                   O(QVR_DBL_PROJET)},
  {kPLU_PROJET_SCALED,         O(QVR_PLU_PROJET_SCALED),            O(QVR_DBL_PROJET_SCALED)},
  {kPLU_PROJET_ROTATED,        O(QVR_PLU_PROJET_ROTATED),           O(QVR_DBL_PROJET_ROTATED)},
  {kPLU_PROJET_ROT_CADRE,      O(QVR_PLU_PROJET_ROT_CADRE),         O(QVR_DBL_PROJET_ROT_CADRE)},
  {kPLU_PROJET_ROT_CAD_MARGE,  O(QVR_PLU_PROJET_ROT_CAD_MARGE),     O(QVR_DBL_PROJET_ROT_CAD_MARGE)},
  {kPLU_1TILEAREA,             O(QVR_PLU_1TILEAREA),                O(QVR_DBL_1TILEAREA)},
  {kPLU_WORKAREA,              O(QVR_PLU_WORKAREA),                 O(QVR_DBL_WORKAREA)},
  {kPLU_USEDAREA,              O(QVR_PLU_USEDAREA),                 O(QVR_DBL_USEDAREA)},
};
// clang-format on

void storeScaled(Member member, double factor) {
  // Scans the whole table without stopping at the first match, since a member can own two rows.
  // The sources are the QVR_DBL_ point rectangles, which are not written here, so calling again
  // with the same factor gives the same result and a new factor replaces the old product instead
  // of compounding with it: a side of 10 points gives 20 at factor 2, then 30 at factor 3.
  customerOutputStruct& o = QVR_OUT;
  for (const ScaledRow& row : kScaledRows)
    if (row.member == member) o.*row.stored = QVR_multiplyDoubleRect(o.*row.from, factor);
}

// ---- Float set ----

_t_ASRealRect toFloat(const QVRDoubleRect& r) {
  // QVR_setASRealRect is given left, top, right, bottom, which is not the order roundedToFloat
  // uses for its own rectangle. The casts narrow double to the host's real type, so digits beyond
  // its precision are lost.
  return QVR_setASRealRect((AIReal)r.left, (AIReal)r.top, (AIReal)r.right, (AIReal)r.bottom);
}

// The free strips of the float set are doubles holding single-precision values.
QVRDoubleRect roundedToFloat(const QVRDoubleRect& r) {
  // The sides are filled in by position, so their order here has to match the declaration of
  // QVRDoubleRect; as each one is a double, the compiler would not notice a swap. The trip through
  // float drops the extra digits for good: 0.1 comes back as about 0.10000000149.
  return QVRDoubleRect{(double)(float)r.top, (double)(float)r.bottom, (double)(float)r.right, (double)(float)r.left};
}

// Source and destination are both fields of QVR_OUT, so the point rectangle must be up to date
// before this runs.
void storeFloat(FloatRect stored, Rect from) { QVR_OUT.*stored = toFloat(QVR_OUT.*from); }
// For the strips, whose destination is a QVRDoubleRect; storeFloat would not accept such a field.
void storeFloatStrip(Rect stored, Rect from) { QVR_OUT.*stored = roundedToFloat(QVR_OUT.*from); }

}  // namespace

// Recomputes the whole KORV set with one factor. The steps read only point rectangles and the
// overlap setting, never each other's results, so their order is free. QVR_KORV_PROJET_CADRE and
// QVR_KORV_PROJET_MARGE are written twice, by the rotated steps and by their own; both writes
// agree because source and factor are the same. Calling one step alone with another factor would
// leave the set in mixed units.
void QVR_KORV_Manager(SPPluginRef plugin, double factor) {
  QVR_compute_KORV_CADRE_ROTATED(plugin, factor);
  QVR_compute_KORV_MARGE_ROTATED(plugin, factor);
  QVR_compute_KORV_PROJET(plugin, factor);
  QVR_compute_KORV_PROJET_SCALED(plugin, factor);
  QVR_compute_KORV_PROJET_ROTATED(plugin, factor);
  QVR_compute_KORV_PROJET_CADRE(plugin, factor);
  QVR_compute_KORV_PROJET_MARGE(plugin, factor);
  QVR_compute_KORV_1TILEAREA(plugin, factor);
  QVR_compute_KORV_WORKAREA(plugin, factor);
  QVR_compute_KORV_USEDAREA(plugin, factor);
}

// Like the other single steps below, it ignores the plug-in reference and passes its member to
// storeScaled.
void QVR_compute_KORV_CADRE_ROTATED(SPPluginRef, double f) { storeScaled(kKORV_CADRE_ROTATED, f); }
void QVR_compute_KORV_MARGE_ROTATED(SPPluginRef, double f) { storeScaled(kKORV_MARGE_ROTATED, f); }
void QVR_compute_KORV_PROJET(SPPluginRef, double f) { storeScaled(kKORV_PROJET, f); }
void QVR_compute_KORV_PROJET_SCALED(SPPluginRef, double f) { storeScaled(kKORV_PROJET_SCALED, f); }
void QVR_compute_KORV_PROJET_ROTATED(SPPluginRef, double f) { storeScaled(kKORV_PROJET_ROTATED, f); }
void QVR_compute_KORV_PROJET_CADRE(SPPluginRef, double f) { storeScaled(kKORV_PROJET_CADRE, f); }
void QVR_compute_KORV_PROJET_MARGE(SPPluginRef, double f) { storeScaled(kKORV_PROJET_MARGE, f); }
void QVR_compute_KORV_1TILEAREA(SPPluginRef, double f) {
  // The overlap is scaled whether or not tiling with overlap is on.
  QVR_OUT.QVR_KORV_OVERLAP = QVR_PLT.KVL_PLT_OVERL * f;
  storeScaled(kKORV_1TILEAREA, f);
}
void QVR_compute_KORV_WORKAREA(SPPluginRef, double f) { storeScaled(kKORV_WORKAREA, f); }
void QVR_compute_KORV_USEDAREA(SPPluginRef, double f) { storeScaled(kKORV_USEDAREA, f); }

// Works as QVR_KORV_Manager does, with two more steps for the unrotated QVR_PLU_CADRE and
// QVR_PLU_MARGE, which have no KORV counterpart.
void QVR_PLU_Manager(SPPluginRef plugin, double factor) {
  QVR_compute_PLU_CADRE(plugin, factor);
  QVR_compute_PLU_MARGE(plugin, factor);
  QVR_compute_PLU_CADRE_ROTATED(plugin, factor);
  QVR_compute_PLU_MARGE_ROTATED(plugin, factor);
  QVR_compute_PLU_PROJET(plugin, factor);
  QVR_compute_PLU_PROJET_SCALED(plugin, factor);
  QVR_compute_PLU_PROJET_ROTATED(plugin, factor);
  QVR_compute_PLU_PROJET_ROT_CADRE(plugin, factor);
  QVR_compute_PLU_PROJET_ROT_CAD_MARGE(plugin, factor);
  QVR_compute_PLU_1TILEAREA(plugin, factor);
  QVR_compute_PLU_WORKAREA(plugin, factor);
  QVR_compute_PLU_USEDAREA(plugin, factor);
}

void QVR_compute_PLU_CADRE(SPPluginRef, double f) { storeScaled(kPLU_CADRE, f); }
void QVR_compute_PLU_MARGE(SPPluginRef, double f) { storeScaled(kPLU_MARGE, f); }
// Also fills QVR_PLU_PROJET_ROT_CADRE, which QVR_compute_PLU_PROJET_ROT_CADRE writes again from
// the same source.
void QVR_compute_PLU_CADRE_ROTATED(SPPluginRef, double f) { storeScaled(kPLU_CADRE_ROTATED, f); }
void QVR_compute_PLU_MARGE_ROTATED(SPPluginRef, double f) { storeScaled(kPLU_MARGE_ROTATED, f); }
void QVR_compute_PLU_PROJET(SPPluginRef, double f) { storeScaled(kPLU_PROJET, f); }
void QVR_compute_PLU_PROJET_SCALED(SPPluginRef, double f) { storeScaled(kPLU_PROJET_SCALED, f); }
void QVR_compute_PLU_PROJET_ROTATED(SPPluginRef, double f) { storeScaled(kPLU_PROJET_ROTATED, f); }
void QVR_compute_PLU_PROJET_ROT_CADRE(SPPluginRef, double f) { storeScaled(kPLU_PROJET_ROT_CADRE, f); }
void QVR_compute_PLU_PROJET_ROT_CAD_MARGE(SPPluginRef, double f) { storeScaled(kPLU_PROJET_ROT_CAD_MARGE, f); }
void QVR_compute_PLU_1TILEAREA(SPPluginRef, double f) {
  // The overlap is a single number, not a rectangle, so it has no row in kScaledRows and is
  // multiplied here. An overlap of 10 at factor 2 is stored as 20, on the same scale as the tile
  // rectangle.
  QVR_OUT.QVR_PLU_OVERLAP = QVR_PLT.KVL_PLT_OVERL * f;
  storeScaled(kPLU_1TILEAREA, f);
}
void QVR_compute_PLU_WORKAREA(SPPluginRef, double f) { storeScaled(kPLU_WORKAREA, f); }
void QVR_compute_PLU_USEDAREA(SPPluginRef, double f) { storeScaled(kPLU_USEDAREA, f); }

// Takes no factor: this set keeps the units of its sources and only loses precision. It does not
// read the KORV or PLU results, so it can run before or after those managers.
void QVR_FL_Manager(SPPluginRef plugin) {
  QVR_compute_FL_CADRE(plugin);
  QVR_compute_FL_CADRE_ROTATED(plugin);
  QVR_compute_FL_MARGE(plugin);
  QVR_compute_FL_MARGE_ROTATED(plugin);
  QVR_compute_FL_PROJET(plugin);
  QVR_compute_FL_PROJET_SCALED(plugin);
  QVR_compute_FL_PROJET_ROTATED(plugin);
  QVR_compute_FL_PROJET_CADRE(plugin);
  QVR_compute_FL_PROJET_MARGE(plugin);
  QVR_compute_FL_1TILEAREA(plugin);
  QVR_compute_FL_WORKAREA(plugin);
  QVR_compute_FL_PROJET_MARGE_OUTCOPIESAREA(plugin);
  QVR_compute_FL_USEDAREA(plugin);
  QVR_compute_FL_UNUSEDAREAONLEFT(plugin);
  QVR_compute_FL_UNUSEDAREAONRIGHT(plugin);
  QVR_compute_FL_UNUSEDAREAONBOTTOM(plugin);
  QVR_compute_FL_UNUSEDAREAONTOP(plugin);
}

void QVR_compute_FL_CADRE(SPPluginRef) { storeFloat(O(QVR_FL_CADRE), O(QVR_DBL_CADRE)); }
void QVR_compute_FL_CADRE_ROTATED(SPPluginRef) { storeFloat(O(QVR_FL_CADRE_ROTATED), O(QVR_DBL_CADRE_ROTATED)); }
void QVR_compute_FL_MARGE(SPPluginRef) { storeFloat(O(QVR_FL_MARGE), O(QVR_DBL_MARGE)); }
void QVR_compute_FL_MARGE_ROTATED(SPPluginRef) { storeFloat(O(QVR_FL_MARGE_ROTATED), O(QVR_DBL_MARGE_ROTATED)); }
// One call refreshes three rectangles: the project's bounds, its size and the project itself.
void QVR_compute_FL_PROJET(SPPluginRef) {
  storeFloat(O(QVR_FL_PROJET_BOUNDS), O(QVR_DBL_PROJET_BOUNDS));
  storeFloat(O(QVR_FL_PROJET_SIZE), O(QVR_DBL_PROJET_SIZE));
  storeFloat(O(QVR_FL_PROJET), O(QVR_DBL_PROJET));
}
void QVR_compute_FL_PROJET_SCALED(SPPluginRef) { storeFloat(O(QVR_FL_PROJET_SCALED), O(QVR_DBL_PROJET_SCALED)); }
void QVR_compute_FL_PROJET_ROTATED(SPPluginRef) { storeFloat(O(QVR_FL_PROJET_ROTATED), O(QVR_DBL_PROJET_ROTATED)); }
// The source is the rotated rectangle, although the name of the float field does not say so; the
// margin version below does the same.
void QVR_compute_FL_PROJET_CADRE(SPPluginRef) { storeFloat(O(QVR_FL_PROJET_CADRE), O(QVR_DBL_PROJET_ROT_CADRE)); }
void QVR_compute_FL_PROJET_MARGE(SPPluginRef) { storeFloat(O(QVR_FL_PROJET_MARGE), O(QVR_DBL_PROJET_ROT_CAD_MARGE)); }
void QVR_compute_FL_1TILEAREA(SPPluginRef) {
  // Only the panel length (right) and height (top) are kept here.
  QVR_OUT.QVR_FL_1TILEAREA.right = (AIReal)QVR_PLT.KVL_PlXPAN;
  // Unlike the KORV and PLU tile areas, this size comes straight from the plotter settings and not
  // from QVR_DBL_1TILEAREA. The left and bottom sides are not written and keep what they held.
  QVR_OUT.QVR_FL_1TILEAREA.top = (AIReal)QVR_PLT.KVL_PlYPAN;
}
// The work area is stored both as it is and after the offset; the KORV and PLU sets scale only the
// first.
void QVR_compute_FL_WORKAREA(SPPluginRef) {
  storeFloat(O(QVR_FL_WORKAREA), O(QVR_DBL_WORKAREA));
  storeFloat(O(QVR_FL_WORKAREA_AFTER_OFFSET), O(QVR_DBL_WORKAREA_AFTER_OFFSET));
}
void QVR_compute_FL_PROJET_MARGE_OUTCOPIESAREA(SPPluginRef) {
  storeFloat(O(QVR_FL_OUTCOPIESAREA), O(QVR_DBL_OUTCOPIESAREA));
}
void QVR_compute_FL_USEDAREA(SPPluginRef) { storeFloat(O(QVR_FL_USEDAREA), O(QVR_DBL_USEDAREA)); }
// The four strips exist only in this set; kScaledRows has no rows for them.
void QVR_compute_FL_UNUSEDAREAONLEFT(SPPluginRef) {
  storeFloatStrip(O(QVR_FL_UNUSEDAREAONLEFT), O(QVR_DBL_UNUSEDAREAONLEFT));
}
void QVR_compute_FL_UNUSEDAREAONRIGHT(SPPluginRef) {
  storeFloatStrip(O(QVR_FL_UNUSEDAREAONRIGHT), O(QVR_DBL_UNUSEDAREAONRIGHT));
}
void QVR_compute_FL_UNUSEDAREAONBOTTOM(SPPluginRef) {
  storeFloatStrip(O(QVR_FL_UNUSEDAREAONBOTTOM), O(QVR_DBL_UNUSEDAREAONBOTTOM));
}
void QVR_compute_FL_UNUSEDAREAONTOP(SPPluginRef) {
  storeFloatStrip(O(QVR_FL_UNUSEDAREAONTOP), O(QVR_DBL_UNUSEDAREAONTOP));
}
