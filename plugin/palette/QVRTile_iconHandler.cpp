// The tile section's icons: value pictures beside the panel, overlap and
// tile-count fields, and the axis icons that turn the job on the plotter.
#include "plugin/palette/QVRTile_iconHandler.h"

#include <string>
#include <utility>

#include "plugin/catalogue/QVRdefinePNC1000panel.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

// Draws the tile section's icons and carries out clicks on them. Drawing picks a picture by
// orientation row and rotation, composing value pictures from a family's parts and taking axis
// pictures whole from a table; one plotter family has its own axis table, keyed by KVL_PlAxe. A
// mouse-down on an axis icon changes the shared plotter and output settings, either at once
// (axeClick) or after a question (axisClick), and the palette refresh that follows shows the
// result. Drawing reads those same settings, so a click and the picture it leads to stay in step.
struct Family {
  const char* prefix;
  const char* suffix;
  // Added to the picture's offset in drawValue to give the icon id: base 16000 with the overlap
  // offset 11 gives 16011.
  int32_t base;
};

// Rows: orientation 0, 1, 2 and any other; columns: not rotated, rotated.
const Family kFamilies[4][2] = {
    {{"si_XP_", "_90", 16000}, {"si_XP_", "_0", 19000}},
    {{"si_FY_", "_90", 18000}, {"si_FY_", "_0", 17000}},
    {{"si_FY_", "_0", 27000}, {"si_FY_", "_90", 28000}},
    {{"si_XP_", "_0", 29000}, {"si_XP_", "_90", 26000}},
};

// The id and name of one finished axis picture. They are stored whole because, unlike the value
// pictures, they are not composed from prefix, stem and suffix.
struct Picture {
  int32_t id;
  const char* name;
};

// The axis icons (kQVR_PLT_AxisIcon1 to 4) by the same rows and columns.
const Picture kAxis[4][2][4] = {
    {{{17018, "si_FY_0"}, {16019, "si_XP_OK_90"}, {29018, "si_FY_0"}, {28018, "si_XP_OK_90"}},
     {{18018, "si_FY_90"}, {19019, "si_XP_OK_0"}, {26018, "si_FY_90"}, {27018, "si_XP_OK_0"}}},
    {{{18019, "si_FY_OK_90"}, {19018, "si_XP_0"}, {26018, "si_FYUR_90"}, {27018, "si_XPUR_0"}},
     {{17019, "si_FY_OK_0"}, {16018, "si_XP_90"}, {29018, "si_FYUR_0"}, {28018, "si_XPUR_90"}}},
    {{{17018, "si_FY_0"}, {16018, "si_XP_90"}, {29018, "si_FYUR_0"}, {27019, "si_XPUR_OK_90"}},
     {{18018, "si_FY_90"}, {19018, "si_XP_0"}, {26018, "si_FYUR_90"}, {28019, "si_XPUR_OK_0"}}},
    {{{18018, "si_FY_90"}, {19018, "si_XP_OK_0"}, {26019, "si_FYUR_OK90"}, {28018, "si_XPUR_0"}},
     {{17018, "si_FYUR_0"}, {16018, "si_XPUR_OK_90"}, {29019, "si_FYUR_OK_0"}, {27018, "si_XPUR_OK_90"}}},
};

// The Mimaki family chooses by the axis flag KVL_PlAxe (rows: set, clear) and
// the rotation.
const Picture kAxe[2][2][4] = {
    {{{20020, "si_PL_AXE_0_OK_ICON"}, {16018, "si_XP_90"}, {29018, "si_FYUR_0_0_OK_ICON"}, {28018, "si_XP_90"}},
     {{20022, "si_PL_AXE_90_OK_ICON"}, {19018, "si_XP_0"}, {26018, "si_FYUR_0_ICON"}, {27018, "si_XPUR_0"}}},
    {{{20019, "si_PL_AXE_0_ICON"}, {16019, "si_XP_OK_90"}, {29018, "si_PL_FY_90_ICON"}, {28018, "si_XP_OK_90"}},
     {{20021, "si_PL_AXE_90_ICON"}, {19019, "si_XP_OK_0"}, {26018, "si_PL_AXE_90_ICON"}, {27018, "si_XP_OK_0"}}},
};

const int32_t kPNCDevice = 20005;

bool rotated() { return QVR_OUT.KVL_OUTPORTR != 0; }
bool axeFamily() { return g->QVR_G_defaultSetup.QVR_DEF_FamilyID == kQVR_FamilyMimaki; }

// The orientation an axis icon stands for: the first for 1, the second for 0,
// the third for 3 (and any other value), the fourth for 2.
int32_t orientationOf(int32_t id) {
  switch (id) {
    case kQVR_PLT_AxisIcon1: return 1;
    case kQVR_PLT_AxisIcon2: return 0;
    case kQVR_PLT_AxisIcon3: return 3;
    default: return 2;
  }
}

// Tells whether the icon already stands for the job's axis. The third icon also counts as current
// for values outside 0 to 3, so an axis of -1 or 7 still has one matching icon.
bool currentOrientation(int32_t id) {
  const int32_t axis = QVR_jobPlotterAxis();
  if (id == kQVR_PLT_AxisIcon3) return axis == 3 || axis < 0 || axis > 3;
  return axis == orientationOf(id);
}

// Builds the picture's name and id from the same family entry. In row 0, not rotated, the first
// panel icon gives "si_XP_H_PAN_90" and 16000 + 21 = 16021, and the second gives "si_XP_L_PAN_90"
// and 16020. The row indexes kFamilies directly, so it must lie in 0 to 3.
void drawValue(ADMItemRef item, ADMDrawerRef drawer, int32_t id) {
  const int row = QVR_jobAxisRow();
  const Family& f = kFamilies[row][rotated() ? 1 : 0];
  const char* prefix = f.prefix;
  const char* stem = nullptr;
  int32_t offset = 0;
  // Where the first panel icon shows the panel's height, the second shows its
  // length, and the other way.
  const bool heightFirst = (row == 0 && !rotated()) || (row == 1 && rotated()) || (row == 2 && !rotated()) ||
                           (row == 3 && rotated());
  switch (id) {
    case kQVR_PLT_PanelIcon1:
    case kQVR_PLT_PanelIcon2: {
      const bool height = (id == kQVR_PLT_PanelIcon1) == heightFirst;
      stem = height ? "H_PAN" : "L_PAN";
      offset = height ? 21 : 20;
      // In this one case the panel pictures take another prefix than their family's; the overlap
      // and tile-count pictures keep "si_XP_", and the id base stays 26000 for all of them.
      if (row == 3 && rotated()) prefix = "si_FY_";
      break;
    }
    case kQVR_PLT_OverlapIcon: stem = "OVERLAP", offset = 11; break;
    case kQVR_PLT_TilesIcon1: stem = "TILE_X", offset = 14; break;
    case kQVR_PLT_TilesTotalIcon: stem = "TILE", offset = 16; break;
    case kQVR_PLT_TilesIcon2: stem = "TILE_Y", offset = 15; break;
    // An item that is none of the value icons gets no picture beyond its default drawing.
    default: return;
  }
  const std::string name = std::string(prefix) + stem + f.suffix;
  QVR_drawPaletteIcon(item, drawer, name.c_str(), f.base + offset);
}

void refresh() { QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0); }

void axeClick(int32_t id) {
  customerPlotterStruct& p = QVR_PLT;
  const bool set = id == kQVR_PLT_AxisIcon1 || id == kQVR_PLT_AxisIcon4;
  // Icons 1 and 4 ask for the flag set, 2 and 3 for it clear. A click that asks for the present
  // state ends here, without a change or a refresh.
  if ((p.KVL_PlAxe != 0) == set) return;
  p.KVL_PlAxe = set;
  if (id == kQVR_PLT_AxisIcon4) p.KVL_Plotteraxis = 2;
  if (id == kQVR_PLT_AxisIcon2) p.KVL_Plotteraxis = 0;
  if (id == kQVR_PLT_AxisIcon3) p.KVL_Plotteraxis = 3;
  refresh();
}

void axisClick(ADMItemRef item, int32_t id) {
  if (currentOrientation(id)) return;
  char question[255];
  // Ends the buffer before the lookup, so the alert gets an empty text rather than stray bytes if
  // the lookup writes nothing.
  question[0] = 0;
  const bool toLength = id == kQVR_PLT_AxisIcon1 || id == kQVR_PLT_AxisIcon4;
  sADMBasic->GetIndexString(sADMItem->GetPluginRef(item), kQVR_AxisStrings, toLength ? 1 : 2, question,
                            sizeof question);
  if (sADMBasic->YesNoAlert(question) == kADMYesAnswer) {
    customerPlotterStruct& p = QVR_PLT;
    customerOutputStruct& o = QVR_OUT;
    p.KVL_Plotteraxis = orientationOf(id);
    // The rotation flag, the panel's two dimensions and the two origin offsets turn together with
    // the axis. Changing one without the others would leave the job's settings describing two
    // different orientations.
    o.KVL_OUTPORTR = !o.KVL_OUTPORTR;
    std::swap(p.KVL_PlXPAN, p.KVL_PlYPAN);
    std::swap(o.QVR_G_originOffsetX, o.QVR_G_originOffsetY);
    // The PNC-1000's formats come in turned pairs six apart.
    if (g->KVL_DeviceID == kPNCDevice) {
      // The range test keeps a format that is already in the wanted half from being shifted a
      // second time. After a shift the panel is defined anew for the new format, which is why this
      // comes after the swap of the dimensions.
      if (id == kQVR_PLT_AxisIcon1 && p.KVL_PlFormat >= kQVR_FirstAxis0Format) {
        p.KVL_PlFormat -= kQVR_FormatTurn;
        QVRdefinePNC1000panel();
      } else if (id == kQVR_PLT_AxisIcon2 && p.KVL_PlFormat <= kQVR_LastAxis1Format) {
        p.KVL_PlFormat += kQVR_FormatTurn;
        QVRdefinePNC1000panel();
      }
    }
  }
  // Runs after a "no" as well; the settings are then unchanged and the palette is only brought up
  // to date.
  refresh();
}

}  // namespace

void QVR_PLT_Tile_DrawIcon(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  if (!g || !QVR_tilesOpen(QVR_PLT)) return;
  const int32_t id = sADMItem->GetID(item);
  // Ids outside the axis range go to drawValue. Inside it, the distance from the first axis icon
  // is the table column, so the four axis ids must stay consecutive and in this order.
  if (id < kQVR_PLT_AxisIcon1 || id > kQVR_PLT_AxisIcon4) return drawValue(item, drawer, id);
  const int32_t k = id - kQVR_PLT_AxisIcon1;
  const Picture& pic = axeFamily() ? kAxe[QVR_PLT.KVL_PlAxe ? 0 : 1][rotated() ? 1 : 0][k]
                                   : kAxis[QVR_jobAxisRow()][rotated() ? 1 : 0][k];
  QVR_drawPaletteIcon(item, drawer, pic.name, pic.id);
}

ASBoolean QVR_PLT_Tile_TrackIcon(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  // While this names a field, QVR_setFieldValue leaves that field alone. Clearing it first lets
  // the refresh a click causes write the field again.
  QVR_OUT.QVR_G_paletteEditItem = 0;
  if (sADMTracker->GetAction(tracker) == kADMMouseDownAction) {
    const int32_t id = sADMItem->GetID(item);
    switch (id) {
      case kQVR_PLT_PanelIcon1: case kQVR_PLT_PanelIcon2:
      case kQVR_PLT_TilesIcon1: case kQVR_PLT_TilesTotalIcon: case kQVR_PLT_TilesIcon2:
        sADMBasic->Beep();
        break;
      case kQVR_PLT_OverlapIcon:
        // The click resets the overlap to 0 only while KVL_OUT_OVERLCBX is set; otherwise it does
        // nothing, not even beep.
        if (QVR_OUT.KVL_OUT_OVERLCBX) {
          QVR_PLT.KVL_PLT_OVERL = 0;
          QVR_PLT.QVR_G_trackedItem = kQVR_PLT_OverlapField;
          refresh();
        }
        break;
      case kQVR_PLT_AxisIcon1: case kQVR_PLT_AxisIcon2: case kQVR_PLT_AxisIcon3: case kQVR_PLT_AxisIcon4:
        if (axeFamily()) axeClick(id);
        else axisClick(item, id);
        break;
      default: break;
    }
  }
  sADMItem->DefaultTrack(item, tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  return 1;
}
