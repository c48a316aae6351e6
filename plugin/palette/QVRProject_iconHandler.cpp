// The project section's icons: pictures chosen by the axis orientation and
// the rotation (eight families of resource IDs), and the quick settings of
// their clicks.
#include "plugin/palette/QVRProject_iconHandler.h"

#include <string>
#include <utility>

#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

// Draws the project, frame and margin icons and makes the setting change that a click on one asks
// for. Drawing looks up the table row from QVR_jobAxisRow and the column from the rotation flag
// each time, so a picture follows the settings at its next draw. A click that changes a setting
// writes into QVR_OUT, records the field to focus and updates the palette last, so that the update
// works on the new values. Frame and margin share the click helpers, which tell them apart by item
// ID and subtract a fixed shift from a margin ID to get its frame counterpart.
struct Family {
  const char* prefix;
  const char* suffix;
  int32_t base;        // project family
  int32_t marginBase;  // margin family
};

// Rows: orientation 0, 1, 2 and any other; columns: not rotated, rotated.
const Family kFamilies[4][2] = {
    {{"si_XP_", "_90", 16000, 16000}, {"si_XP_", "_0", 19000, 19000}},
    {{"si_FY_", "_90", 18000, 18000}, {"si_FY_", "_0", 17000, 17000}},
    {{"si_FY_", "_0", 27000, 29000}, {"si_FY_", "_90", 28000, 26000}},
    {{"si_XP_", "_0", 26000, 27000}, {"si_XP_", "_90", 29000, 28000}},
};

// The rotation icons (kQVR_PLT_RotateOn, kQVR_PLT_RotateOff) by the same rows
// and columns.
struct RotationPair {
  int32_t onID;  // kQVR_PLT_RotateOn's icon
  const char* onName;
  int32_t offID;  // kQVR_PLT_RotateOff's icon
  const char* offName;
};
// In rows 0 and 1 an ID ending in 009 goes with a name ending in selected and sits on the button
// that matches the current state: orientation 0 not rotated gives 16009 for off and 19000 for on,
// rotated gives 16000 for off and 19009 for on.
const RotationPair kRotation[4][2] = {
    {{19000, "si_XP_KEEP_XY", 16009, "si_XP_INVERT_XYselected"},
     {19009, "si_XP_KEEP_XYselected", 16000, "si_XP_INVERT_XY"}},
    {{17000, "si_FY_KEEP_XY", 18009, "si_FY_INVERT_XYselected"},
     {17009, "si_FY_KEEP_XYselected", 18000, "si_FY_INVERT_XY"}},
    {{28000, "si_FY_KEEP_XY", 27009, "si_FY_INVERT_XYselected"},
     {28009, "si_FY_KEEP_XY", 27000, "si_FY_INVERT_XYselected"}},
    {{26009, "si_FY_KEEP_XY", 29000, "si_FY_INVERT_XYselected"},
     {26000, "si_FY_KEEP_XY", 29009, "si_FY_INVERT_XYselected"}},
};

bool rotated() { return QVR_OUT.KVL_OUTPORTR != 0; }
// QVR_jobAxisRow must return 0 to 3, as the index is not checked here. Orientation 0 picks base
// 16000 without rotation and 19000 with it.
const Family& family() { return kFamilies[QVR_jobAxisRow()][rotated() ? 1 : 0]; }
bool xpFamily() { return std::string(family().prefix) == "si_XP_"; }
bool firstOffsetFamily() {  // the families whose two-way copy pictures start at 12
  const int32_t b = family().base;
  return b == 16000 || b == 17000 || b == 26000 || b == 27000;
}

// Joins prefix, stem and suffix into the name and adds the offset to the base: L_PROJ with offset
// 1 in orientation 0, not rotated, gives si_XP_L_PROJ_90 and 16001. A null suffix means the
// family's own.
bool drawFamily(ADMItemRef item, ADMDrawerRef drawer, const char* stem, int32_t offset, const char* suffix = nullptr) {
  const Family& f = family();
  const std::string name = std::string(f.prefix) + stem + (suffix ? suffix : f.suffix);
  return QVR_drawPaletteIcon(item, drawer, name.c_str(), f.base + offset);
}

// The name is used as it stands, and the ID counts from marginBase, which can differ from the
// project base: orientation 2 not rotated has 29000 here against 27000.
void drawMargin(ADMItemRef item, ADMDrawerRef drawer, const char* name, int32_t offset) {
  QVR_drawPaletteIcon(item, drawer, name, family().marginBase + offset);
}

// 0 uniform, 1 pairs, 2 four sides.
int modeOf(QVRFlag pairs, QVRFlag four) { return four ? 2 : pairs ? 1 : 0; }

// With the frame switched off its icons are blank. Otherwise the mode icons highlight the current
// mode, and there are as many side icons as the mode has separate widths: one for uniform, two for
// pairs, four for four sides.
void drawFrameIcon(ADMItemRef item, ADMDrawerRef drawer, int32_t id) {
  const customerOutputStruct& o = QVR_OUT;
  if (!o.KVL_OUT_CADRECBX) return QVR_blankIcon(drawer);
  const int mode = modeOf(o.KVL_USE_HL4CADCBX, o.KVL_USE_RECT4CADCBX);
  const bool pairsFlag = o.KVL_USE_HL4CADCBX, fourFlag = o.KVL_USE_RECT4CADCBX;
  switch (id) {
    case kQVR_PLT_FrameUniform: mode == 0 ? QVR_drawPaletteIcon(item, drawer, "siFRAME_MODE1selected", 20045)
                       : QVR_drawPaletteIcon(item, drawer, "siFRAME_MODE1", 20044); break;
    case kQVR_PLT_FramePairs: mode == 1 ? QVR_drawPaletteIcon(item, drawer, "siFRAME_MODE2selected", 20043)
                       : QVR_drawPaletteIcon(item, drawer, "siFRAME_MODE2", 20042); break;
    case kQVR_PLT_FrameFourSides: mode == 2 ? QVR_drawPaletteIcon(item, drawer, "siFRAME_MODE3selected", 20041)
                       : QVR_drawPaletteIcon(item, drawer, "siFRAME_MODE3", 20040); break;
    // The side pictures test the pairs flag before the four-sides flag.
    case kQVR_PLT_FrameLeftIcon:
      if (pairsFlag) QVR_drawPaletteIcon(item, drawer, "siFRAME_WI", 20047);
      else if (fourFlag) QVR_drawPaletteIcon(item, drawer, "siFRAME_L", 20049);
      else QVR_drawPaletteIcon(item, drawer, "siFRAME", 20046);
      break;
    case kQVR_PLT_FrameRightIcon:
      if (fourFlag && !pairsFlag) QVR_drawPaletteIcon(item, drawer, "siFRAME_R", 20050);
      else QVR_blankIcon(drawer);
      break;
    case kQVR_PLT_FrameTopIcon:
      if (pairsFlag) QVR_drawPaletteIcon(item, drawer, "siFRAME_HI", 20048);
      else if (fourFlag) QVR_drawPaletteIcon(item, drawer, "siFRAME_T", 20052);
      else QVR_blankIcon(drawer);
      break;
    case kQVR_PLT_FrameBottomIcon:
      if (fourFlag && !pairsFlag) QVR_drawPaletteIcon(item, drawer, "siFRAME_B", 20051);
      else QVR_blankIcon(drawer);
      break;
    default: break;
  }
}

void drawMarginIcon(ADMItemRef item, ADMDrawerRef drawer, int32_t id) {
  const customerOutputStruct& o = QVR_OUT;
  if (!o.KVL_OUT_MARGECBX) return QVR_blankIcon(drawer);
  // Pairs first, as the frame's side pictures.
  const int mode = o.KVL_USE_HL4MARCBX ? 1 : o.KVL_USE_RECT4MARCBX ? 2 : 0;
  const int row = QVR_jobAxisRow();
  switch (id) {
    // The highlighted picture lies one above the plain one: in orientation 0, not rotated, uniform
    // is 16028 when chosen and 16027 when not.
    case kQVR_PLT_MarginUniform: drawMargin(item, drawer, "siMARGIN_MODE1", mode == 0 ? 28 : 27); break;
    case kQVR_PLT_MarginPairs: drawMargin(item, drawer, "siMARGIN_MODE2", mode == 1 ? 26 : 25); break;
    case kQVR_PLT_MarginFourSides: drawMargin(item, drawer, "siMARGIN_MODE3", mode == 2 ? 24 : 23); break;
    // In uniform mode row 3 steps outside its margin family: not rotated it takes 19029, where
    // drawMargin would give 27029. A change to the family table therefore does not reach this
    // case.
    case kQVR_PLT_MarginLeftIcon:
      if (mode == 1) drawMargin(item, drawer, "siMARGIN_WI", 31);
      else if (mode == 2) drawMargin(item, drawer, "siMARGIN_WI", 32);
      else if (row == 3) QVR_drawPaletteIcon(item, drawer, "siMARGIN_WI", rotated() ? 16029 : 19029);
      else drawMargin(item, drawer, "siMARGIN_WI", 29);
      break;
    case kQVR_PLT_MarginRightIcon:
      mode == 2 ? drawMargin(item, drawer, "siMARGIN_WI", 33) : QVR_blankIcon(drawer);
      break;
    case kQVR_PLT_MarginTopIcon:
      if (mode == 1 && row == 2) QVR_drawPaletteIcon(item, drawer, "siMARGIN_WI", rotated() ? 29030 : 26030);
      else if (mode == 1) drawMargin(item, drawer, "siMARGIN_WI", 30);
      else if (mode == 2) drawMargin(item, drawer, "siMARGIN_WI", 35);
      else QVR_blankIcon(drawer);
      break;
    case kQVR_PLT_MarginBottomIcon:
      mode == 2 ? drawMargin(item, drawer, "siMARGIN_WI", 34) : QVR_blankIcon(drawer);
      break;
    default: break;
  }
}

// ---- Clicks ----

SPPluginRef pluginOf(ADMItemRef item) { return sADMItem->GetPluginRef(item); }
ADMDialogRef palette() { return g->QVR_G_paletteDialog; }
void beep() { sADMBasic->Beep(); }
void refresh() { QVR_update_KorvelixPalette(palette(), 0); }
void relayout() {
  QVR_update_KorvelixPalette(palette(), 1);
  QVR_redrawPalette(palette());
}
void redLineAlert(ADMItemRef item) {
  // QVR_ErrorAlert is given the plugin and no alert number, so the number is stored in the shared
  // state before the call.
  g->QVR_G_alertID = kQVR_RedLineAlert;
  QVR_ErrorAlert(pluginOf(item));
}
void show(int32_t id, double value) {
  if (ADMItemRef item = QVR_paletteItem(palette(), id)) QVR_setDouble_DITEM(item, value, 3);
}
// Records the wish and moves nothing itself; the click handlers call it before they update the
// palette.
void focus(int32_t id) { QVR_OUT.QVR_G_nextFocusItem = id; }

// The sides a width icon resets: side 0 left, 1 right, 2 top, 3 bottom.
// Returns false when the icon's field is not shown in this mode.
bool resetSides(QVRDoubleRect& w, int mode, int32_t line, double value) {
  // The mode decides how far one value spreads: in uniform the left icon sets four sides, in pairs
  // the top icon sets top and bottom, and in four sides an icon sets its own side. A false return
  // leaves the rectangle untouched.
  switch (line) {
    case 0:  // first field of line 1
      if (mode == 2) w.left = value;
      else if (mode == 1) w.left = w.right = value;
      else w.left = w.right = w.top = w.bottom = value;
      return true;
    case 1:  // first field of line 2
      if (mode != 2) return false;
      w.right = value;
      return true;
    case 2:  // second field of line 1
      if (mode == 2) w.top = value;
      else if (mode == 1) w.top = w.bottom = value;
      else return false;
      return true;
    default:  // second field of line 2
      if (mode != 2) return false;
      w.bottom = value;
      return true;
  }
}

// Any other ID counts as bottom, so a margin ID must be shifted to its frame counterpart first.
int lineOf(int32_t frameID) {
  return frameID == kQVR_PLT_FrameLeftIcon    ? 0
         : frameID == kQVR_PLT_FrameRightIcon ? 1
         : frameID == kQVR_PLT_FrameTopIcon   ? 2
                                              : 3;
}

// A click beeps and changes nothing when the frame or margin is switched off or the mode has no
// field for that icon. Otherwise the frame goes back to its default width and the margin to 0, and
// the focus request names the left field whichever side was clicked.
void widthIconClick(int32_t id) {
  customerOutputStruct& o = QVR_OUT;
  const bool margin = id >= kQVR_PLT_MarginLeftIcon;
  if (!(margin ? o.KVL_OUT_MARGECBX : o.KVL_OUT_CADRECBX)) return beep();
  const int mode = margin ? modeOf(o.KVL_USE_HL4MARCBX, o.KVL_USE_RECT4MARCBX)
                          : modeOf(o.KVL_USE_HL4CADCBX, o.KVL_USE_RECT4CADCBX);
  const double value = margin ? 0 : QVR_defaultFrameWidth();
  const int32_t frameID = margin ? id - kQVR_PLT_MarginShift : id;
  if (!resetSides(margin ? o.QVR_G_marginWidths : o.QVR_G_frameWidths, mode, lineOf(frameID), value)) return beep();
  focus(margin ? kQVR_PLT_MarginLeft : kQVR_PLT_FrameLeft);
  refresh();
}

// The three mode IDs must be consecutive in the order uniform, pairs, four sides, because the mode
// is the distance from the first. Choosing a mode also switches the frame or margin on.
void modeIconClick(int32_t id) {
  customerOutputStruct& o = QVR_OUT;
  const bool margin = id >= kQVR_PLT_MarginUniform;
  // 0 uniform, 1 pairs, 2 four sides
  const int mode = (margin ? id - kQVR_PLT_MarginShift : id) - kQVR_PLT_FrameUniform;
  QVRFlag& on = margin ? o.KVL_OUT_MARGECBX : o.KVL_OUT_CADRECBX;
  QVRFlag& pairs = margin ? o.KVL_USE_HL4MARCBX : o.KVL_USE_HL4CADCBX;
  QVRFlag& four = margin ? o.KVL_USE_RECT4MARCBX : o.KVL_USE_RECT4CADCBX;
  QVRDoubleRect& w = margin ? o.QVR_G_marginWidths : o.QVR_G_frameWidths;
  // This has to run before the flags are written below: pairs and four are references to them and
  // would otherwise already match the new mode. A frame click resets the widths whether or not the
  // mode changes.
  if (margin) {
    // The margin's widths go back to 0 when its mode is chosen again.
    if (modeOf(pairs, four) == mode) w = QVRDoubleRect{0, 0, 0, 0};
  } else {
    const double d = QVR_defaultFrameWidth();
    w = QVRDoubleRect{d, d, d, d};
  }
  on = 1;
  // At most one of the two flags ends up set, which keeps modeOf and the side pictures in
  // agreement, as they test the flags in opposite order.
  pairs = mode == 1;
  four = mode == 2;
  QVR_OUT.QVR_G_paletteEditItem = 0;
  if (!margin) focus(kQVR_PLT_FrameLeft);
  else if (mode != 2) focus(kQVR_PLT_MarginLeft);
  relayout();
}

// Switches one direction of the user's grid between the number that fits and 1; with fixed copies
// on, the grid stays as it is. With 4 by 3 set and 4 fitting across, a click gives 1 by 3, so a
// copy count of 10 drops to 3. A second click restores 4 by 3 but leaves the count at 3.
void copiesToggle(ADMItemRef item, bool across) {
  customerOutputStruct& o = QVR_OUT;
  if (o.KVL_OUT_REDLINE) return redLineAlert(item);
  if (!o.KVL_OUT_KPCOPIES) {
    double& n = across ? o.QVR_G_userCopiesX : o.QVR_G_userCopiesY;
    const double most = across ? o.QVR_G_copiesFitX : o.QVR_G_copiesFitY;
    n = n == most ? 1 : most;
    o.QVR_G_userCopies = o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
    if (o.KVL_OUT_COP >= o.QVR_G_userCopies) o.KVL_OUT_COP = o.QVR_G_userCopies;
    focus(kQVR_PLT_CopyGridField1);
  }
  refresh();
}

// Turning the option off copies the fitting grid into the user's grid; turning it on keeps the
// user's grid stored and shows the fitting one. The copy count is raised when it lies below the
// new maximum and is not lowered here: 4 by 3 lifts a count of 5 to 12.
void fixedCopiesToggle(ADMItemRef item) {
  customerOutputStruct& o = QVR_OUT;
  if (o.KVL_OUT_REDLINE) return redLineAlert(item);
  if (o.KVL_OUT_KPCOPIES) {
    o.KVL_OUT_KPCOPIES = 0;
    o.QVR_G_userCopiesX = o.QVR_G_copiesFitX;
    o.QVR_G_userCopiesY = o.QVR_G_copiesFitY;
    o.QVR_G_userCopies = o.QVR_G_userCopiesX * o.QVR_G_userCopiesY;
    if (o.QVR_G_userCopies > o.KVL_OUT_COP) o.KVL_OUT_COP = o.QVR_G_userCopies;
    show(kQVR_PLT_CopyGridField1, o.QVR_G_userCopiesX);
    show(kQVR_PLT_CopyGridField2, o.QVR_G_userCopiesY);
    show(kQVR_PLT_MaxCopies, o.QVR_G_userCopies);
    focus(kQVR_PLT_CopyGridField2);
  } else {
    o.KVL_OUT_KPCOPIES = 1;
    if (o.QVR_G_maxCopies > o.KVL_OUT_COP) o.KVL_OUT_COP = o.QVR_G_maxCopies;
    show(kQVR_PLT_CopyGridField1, o.QVR_G_copiesFitX);
    show(kQVR_PLT_CopyGridField2, o.QVR_G_copiesFitY);
    show(kQVR_PLT_MaxCopies, o.QVR_G_maxCopies);
    focus(kQVR_PLT_ScaleField1);
  }
  refresh();
}

}  // namespace

// The result is in points, 18 of them being a quarter of an inch. g is read without a test, so it
// must be set before the call.
double QVR_defaultFrameWidth(void) {
  return QVR_isInchUnit(g->KVL_UnitID) ? 18.0 : kQVR_PointsPerMillimetre;
}

void QVR_PLT_Project_DrawIcon(ADMItemRef item, ADMDrawerRef drawer) {
  // The default drawing comes first so that the picture lands on top of it, and it is all that is
  // drawn while the project section is closed.
  sADMItem->DefaultDraw(item, drawer);
  if (!g || !QVR_PLT.KVL_PlProjSet) return;
  const customerOutputStruct& o = QVR_OUT;
  const int32_t id = sADMItem->GetID(item);
  const bool xp = xpFamily(), first = firstOffsetFamily();
  const int row = QVR_jobAxisRow();
  switch (id) {
    case kQVR_PLT_SizeIcon1: drawFamily(item, drawer, "L_PROJ", 1); break;
    case kQVR_PLT_SizeIcon2: drawFamily(item, drawer, "H_PROJ", 2); break;
    case kQVR_PLT_OffsetIcon1: drawFamily(item, drawer, "L_SPACE", 8); break;
    case kQVR_PLT_OffsetIcon2: drawFamily(item, drawer, "H_SPACE", 7); break;
    // With proportions kept, one picture stands for both scales and the second icon is blank. Row
    // 2 rotated uses 26004 with an si_XP_ name in place of the family's 28004.
    case kQVR_PLT_ScaleIcon1:
      if (o.KVL_OUT_KPROP) drawFamily(item, drawer, "LH_SCALE", 3);
      else if (row == 2 && rotated()) QVR_drawPaletteIcon(item, drawer, "si_XP_L_SCALE_90", 26004);
      else drawFamily(item, drawer, "L_SCALE", 4);
      break;
    case kQVR_PLT_ScaleIcon2:
      if (o.KVL_OUT_KPROP) QVR_blankIcon(drawer);
      else drawFamily(item, drawer, "H_SCALE", 5);
      break;
    case kQVR_PLT_FixedCopiesIcon:
      if (o.KVL_OUT_KPCOPIES) drawFamily(item, drawer, "MAXCOPY", 17);
      else if ((row == 1 && rotated()) || (row == 2 && !rotated()))
        QVR_drawPaletteIcon(item, drawer, "si_FY_MAXCOPY_0", 20027);
      else QVR_drawPaletteIcon(item, drawer, "si_XP_MAXCOPY_90", 20027);
      break;
    // The si_FY_ families take the suffix _0 whatever the rotation, while the ID still follows the
    // family: orientation 1 not rotated gives si_FY_COPY_0 with 18006.
    case kQVR_PLT_CopiesIcon: drawFamily(item, drawer, "COPY", 6, xp ? nullptr : "_0"); break;
    // The two grid icons take offsets 12 and 13 the opposite way round, so they do not share an
    // ID: orientation 0 gives 16012 and 16013 when not rotated, 19013 and 19012 when rotated.
    case kQVR_PLT_CopyGridIcon1:
      drawFamily(item, drawer, xp ? "MAXCOPY2_Y" : "MAXCOPY2_X", first ? 12 : 13);
      break;
    case kQVR_PLT_CopyGridIcon2:
      drawFamily(item, drawer, xp ? "MAXCOPY2_X" : "MAXCOPY2_Y", first ? 13 : 12);
      break;
    case kQVR_PLT_RotateOn: {
      const RotationPair& r = kRotation[row][rotated() ? 1 : 0];
      QVR_drawPaletteIcon(item, drawer, r.onName, r.onID);
      break;
    }
    case kQVR_PLT_RotateOff: {
      const RotationPair& r = kRotation[row][rotated() ? 1 : 0];
      QVR_drawPaletteIcon(item, drawer, r.offName, r.offID);
      break;
    }
    case kQVR_PLT_ProportionsIcon:
      if (o.KVL_OUT_KPROP) QVR_drawPaletteIcon(item, drawer, "si_KEEP_PROPORTIONS", 20028);
      else QVR_drawPaletteIcon(item, drawer, "si_FORGET_PROPORTIONS", 20027);
      break;
    case kQVR_PLT_FrameUniform: case kQVR_PLT_FramePairs: case kQVR_PLT_FrameFourSides:
    case kQVR_PLT_FrameLeftIcon: case kQVR_PLT_FrameRightIcon: case kQVR_PLT_FrameTopIcon:
    case kQVR_PLT_FrameBottomIcon:
      drawFrameIcon(item, drawer, id);
      break;
    case kQVR_PLT_MarginUniform: case kQVR_PLT_MarginPairs: case kQVR_PLT_MarginFourSides:
    case kQVR_PLT_MarginLeftIcon: case kQVR_PLT_MarginRightIcon: case kQVR_PLT_MarginTopIcon:
    case kQVR_PLT_MarginBottomIcon:
      drawMarginIcon(item, drawer, id);
      break;
    default: break;
  }
}

ASBoolean QVR_PLT_Project_TrackIcon(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  // Settings change on the mouse-down alone, so later events of the same click do not toggle them
  // back.
  if (sADMTracker->GetAction(tracker) == kADMMouseDownAction) {
    customerOutputStruct& o = QVR_OUT;
    const int32_t id = sADMItem->GetID(item);
    switch (id) {
      // Sets the scale to its maximum. With separate scales the two icons use opposite axis
      // limits, and rotation exchanges them: the first takes the Y limit when not rotated and the
      // X limit when rotated.
      case kQVR_PLT_SizeIcon1:
      case kQVR_PLT_SizeIcon2:
        if (o.KVL_OUT_KPROP) {
          o.KVL_OUT_SCAL = o.QVR_G_maxScale;
          focus(kQVR_PLT_ScaleField1);
        } else if (id == kQVR_PLT_SizeIcon1) {
          o.KVL_OUT_SCALL = rotated() ? o.QVR_G_maxScaleX : o.QVR_G_maxScaleY;
          focus(kQVR_PLT_SizeField1);
        } else {
          o.KVL_OUT_SCALH = rotated() ? o.QVR_G_maxScaleY : o.QVR_G_maxScaleX;
          focus(kQVR_PLT_SizeField2);
        }
        refresh();
        break;
      case kQVR_PLT_ProportionsIcon:
        if (o.KVL_OUT_REDLINE) {
          redLineAlert(item);
          break;
        }
        // Separating the scales starts both from the common one. Joining them takes over the first
        // and ignores the second: 80 and 50 become 80.
        if (o.KVL_OUT_KPROP) {
          o.KVL_OUT_KPROP = 0;
          o.KVL_OUT_SCALL = o.KVL_OUT_SCALH = o.KVL_OUT_SCAL;
          show(kQVR_PLT_ScaleField1, o.KVL_OUT_SCALL);
          show(kQVR_PLT_ScaleField2, o.KVL_OUT_SCALH);
        } else {
          o.KVL_OUT_KPROP = 1;
          o.KVL_OUT_SCAL = o.KVL_OUT_SCALL;
          show(kQVR_PLT_ScaleField1, o.KVL_OUT_SCAL);
        }
        focus(kQVR_PLT_ScaleField1);
        refresh();
        break;
      // The first icon clears the Y offset when not rotated and the X offset when rotated; the
      // second clears the other one.
      case kQVR_PLT_OffsetIcon1:
      case kQVR_PLT_OffsetIcon2:
        g->QVR_G_toolHeadAction = kQVR_HeadOffsetActive;
        ((id == kQVR_PLT_OffsetIcon1) == rotated() ? o.QVR_G_originOffsetX : o.QVR_G_originOffsetY) = 0;
        focus(id == kQVR_PLT_OffsetIcon1 ? kQVR_PLT_OffsetField1 : kQVR_PLT_OffsetField2);
        refresh();
        break;
      case kQVR_PLT_ScaleIcon1:
        if (o.KVL_OUT_KPROP) {
          o.KVL_OUT_SCAL = 100;
        } else {
          o.KVL_OUT_SCALL = 100;
          show(kQVR_PLT_ScaleField1, 100);
        }
        focus(kQVR_PLT_ScaleField1);
        refresh();
        break;
      case kQVR_PLT_ScaleIcon2:
        // The second icon is blank while proportions are kept, so there is no separate scale to
        // reset.
        if (o.KVL_OUT_KPROP) {
          beep();
          break;
        }
        o.KVL_OUT_SCALH = 100;
        show(kQVR_PLT_ScaleField2, 100);
        focus(kQVR_PLT_ScaleField2);
        refresh();
        break;
      case kQVR_PLT_CopyGridIcon1: copiesToggle(item, true); break;
      case kQVR_PLT_CopyGridIcon2: copiesToggle(item, false); break;
      case kQVR_PLT_FixedCopiesIcon: fixedCopiesToggle(item); break;
      case kQVR_PLT_CopiesIcon:
        if (o.KVL_OUT_REDLINE) {
          redLineAlert(item);
          break;
        }
        // A count other than 1 goes to 1, and 1 goes to the maximum of the grid in use: with a
        // maximum of 12, a count of 5 becomes 1 and then 12.
        if (o.KVL_OUT_COP != 1) o.KVL_OUT_COP = 1;
        else o.KVL_OUT_COP = o.KVL_OUT_KPCOPIES ? o.QVR_G_maxCopies : o.QVR_G_userCopies;
        focus(kQVR_PLT_CopiesField);
        if (sAIDocument) sAIDocument->RedrawDocument();
        refresh();
        break;
      case kQVR_PLT_FrameUniform: case kQVR_PLT_FramePairs: case kQVR_PLT_FrameFourSides:
      case kQVR_PLT_MarginUniform: case kQVR_PLT_MarginPairs: case kQVR_PLT_MarginFourSides:
        modeIconClick(id);
        break;
      case kQVR_PLT_FrameLeftIcon: case kQVR_PLT_FrameRightIcon: case kQVR_PLT_FrameTopIcon:
      case kQVR_PLT_FrameBottomIcon: case kQVR_PLT_MarginLeftIcon: case kQVR_PLT_MarginRightIcon:
      case kQVR_PLT_MarginTopIcon: case kQVR_PLT_MarginBottomIcon:
        widthIconClick(id);
        break;
      case kQVR_PLT_RotateOn:
      case kQVR_PLT_RotateOff:
        // A click on the state already in force changes no setting. Otherwise the offsets are
        // exchanged along with the flag, so that an offset icon keeps its number: with X 5 and Y
        // 10 the first icon stands for Y, 10, and after rotation for X, which then holds 10.
        if ((id == kQVR_PLT_RotateOn) != rotated()) {
          o.KVL_OUTPORTR = id == kQVR_PLT_RotateOn;
          std::swap(o.QVR_G_originOffsetX, o.QVR_G_originOffsetY);
        }
        refresh();
        break;
      default: break;
    }
  }
  sADMItem->DefaultTrack(item, tracker);
  // Cleared again after the default tracking, so that the click ends with no field marked as
  // edited.
  QVR_OUT.QVR_G_paletteEditItem = 0;
  return 1;
}
