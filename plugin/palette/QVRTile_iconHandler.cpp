// The tile section's icons: value pictures beside the panel, overlap and
// tile-count fields, and the axis icons that turn the job on the plotter.
#include "plugin/palette/QVRTile_iconHandler.h"

#include <string>
#include <utility>

#include "plugin/catalogue/QVRdefinePNC1000panel.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

struct Family {
  const char* prefix;
  const char* suffix;
  int32_t base;
};

// Rows: orientation 0, 1, 2 and any other; columns: not rotated, rotated.
const Family kFamilies[4][2] = {
    {{"si_XP_", "_90", 16000}, {"si_XP_", "_0", 19000}},
    {{"si_FY_", "_90", 18000}, {"si_FY_", "_0", 17000}},
    {{"si_FY_", "_0", 27000}, {"si_FY_", "_90", 28000}},
    {{"si_XP_", "_0", 29000}, {"si_XP_", "_90", 26000}},
};

struct Picture {
  int32_t id;
  const char* name;
};

// Items 114 to 117 by the same rows and columns.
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

int orientationRow() {
  const int32_t axis = QVR_PLT.KVL_Plotteraxis;
  return axis >= 0 && axis <= 2 ? axis : 3;
}
bool rotated() { return QVR_OUT.KVL_OUTPORTR != 0; }
bool axeFamily() { return g->QVR_G_defaultSetup.QVR_DEF_FamilyID == kQVR_FamilyMimaki; }

// The orientation an axis icon stands for: 114 for 1, 115 for 0, 116 for 3
// (and any other value), 117 for 2.
int32_t orientationOf(int32_t id) {
  switch (id) {
    case 114: return 1;
    case 115: return 0;
    case 116: return 3;
    default: return 2;
  }
}

bool currentOrientation(int32_t id) {
  const int32_t axis = QVR_PLT.KVL_Plotteraxis;
  if (id == 116) return axis == 3 || axis < 0 || axis > 3;
  return axis == orientationOf(id);
}

void drawValue(ADMItemRef item, ADMDrawerRef drawer, int32_t id) {
  const int row = orientationRow();
  const Family& f = kFamilies[row][rotated() ? 1 : 0];
  const char* prefix = f.prefix;
  const char* stem = nullptr;
  int32_t offset = 0;
  // Where 85 shows the panel's height, 88 shows its length, and the other way.
  const bool heightFirst = (row == 0 && !rotated()) || (row == 1 && rotated()) || (row == 2 && !rotated()) ||
                           (row == 3 && rotated());
  switch (id) {
    case 85:
    case 88: {
      const bool height = (id == 85) == heightFirst;
      stem = height ? "H_PAN" : "L_PAN";
      offset = height ? 21 : 20;
      if (row == 3 && rotated()) prefix = "si_FY_";
      break;
    }
    case 92: stem = "OVERLAP", offset = 11; break;
    case 96: stem = "TILE_X", offset = 14; break;
    case 98: stem = "TILE", offset = 16; break;
    case 100: stem = "TILE_Y", offset = 15; break;
    default: return;
  }
  const std::string name = std::string(prefix) + stem + f.suffix;
  QVR_drawPaletteIcon(item, drawer, name.c_str(), f.base + offset);
}

void refresh() { QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0); }

void axeClick(int32_t id) {
  customerPlotterStruct& p = QVR_PLT;
  const bool set = id == 114 || id == 117;
  if ((p.KVL_PlAxe != 0) == set) return;
  p.KVL_PlAxe = set;
  if (id == 117) p.KVL_Plotteraxis = 2;
  if (id == 115) p.KVL_Plotteraxis = 0;
  if (id == 116) p.KVL_Plotteraxis = 3;
  refresh();
}

void axisClick(ADMItemRef item, int32_t id) {
  if (currentOrientation(id)) return;
  char question[255];
  question[0] = 0;
  sADMBasic->GetIndexString(sADMItem->GetPluginRef(item), kQVR_AxisStrings, id == 114 || id == 117 ? 1 : 2, question,
                            sizeof question);
  if (sADMBasic->YesNoAlert(question) == kADMYesAnswer) {
    customerPlotterStruct& p = QVR_PLT;
    customerOutputStruct& o = QVR_OUT;
    p.KVL_Plotteraxis = orientationOf(id);
    o.KVL_OUTPORTR = !o.KVL_OUTPORTR;
    std::swap(p.KVL_PlXPAN, p.KVL_PlYPAN);
    std::swap(o.QVR_G_originOffsetX, o.QVR_G_originOffsetY);
    // The PNC-1000's formats come in turned pairs six apart.
    if (g->KVL_DeviceID == kPNCDevice) {
      if (id == 114 && p.KVL_PlFormat >= 111) {
        p.KVL_PlFormat -= 6;
        QVRdefinePNC1000panel();
      } else if (id == 115 && p.KVL_PlFormat <= 110) {
        p.KVL_PlFormat += 6;
        QVRdefinePNC1000panel();
      }
    }
  }
  refresh();
}

}  // namespace

void QVR_PLT_Tile_DrawIcon(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  if (!g || !QVR_PLT.KVL_PlHideTilSet) return;
  const int32_t id = sADMItem->GetID(item);
  if (id < 114 || id > 117) return drawValue(item, drawer, id);
  const Picture& pic = axeFamily() ? kAxe[QVR_PLT.KVL_PlAxe ? 0 : 1][rotated() ? 1 : 0][id - 114]
                                   : kAxis[orientationRow()][rotated() ? 1 : 0][id - 114];
  QVR_drawPaletteIcon(item, drawer, pic.name, pic.id);
}

ASBoolean QVR_PLT_Tile_TrackIcon(ADMItemRef item, ADMTrackerRef tracker) {
  QVR_OUT.QVR_G_paletteEditItem = 0;
  if (g && sADMTracker->GetAction(tracker) == kADMMouseDownAction) {
    const int32_t id = sADMItem->GetID(item);
    switch (id) {
      case 85: case 88: case 96: case 98: case 100:
        sADMBasic->Beep();
        break;
      case 92:
        if (QVR_OUT.KVL_OUT_OVERLCBX) {
          QVR_PLT.KVL_PLT_OVERL = 0;
          QVR_PLT.QVR_G_trackedItem = 93;
          refresh();
        }
        break;
      case 114: case 115: case 116: case 117:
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
