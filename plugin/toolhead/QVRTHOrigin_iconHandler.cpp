// The pictures of the tool-head section's buttons. Each draw derives its
// icon from the state, the step, the axis orientation and the rotation and,
// for an arrow, from where its pad's point lies against 0 and the panel
// size: an arrow whose click would push the point past an edge is drawn
// blocked for that part of its move.
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "plugin/toolhead/QVRToolheadOrigin.h"

namespace {

struct QVR_THIcon {
  int32_t id;
  const char* name;
};

// clang-format off
// Zero buttons, by orientation and rotation: coordinate 1, coordinate 2.
const QVR_THIcon kQVR_THZeroIcons[4][2][2] = {
  {{{16008, "si_XP_L_ToolHead_SPACE_90"}, {16007, "si_XP_H_ToolHead_SPACE_90"}},   // 0, not rotated
   {{19008, "si_XP_L_ToolHead_SPACE_0"},  {19007, "si_XP_H_ToolHead_SPACE_0"}}},   // 0, rotated
  {{{18008, "si_FY_L_ToolHead_SPACE_90"}, {18007, "si_FY_H_ToolHead_SPACE_90"}},   // 1
   {{17008, "si_FY_L_ToolHead_SPACE_0"},  {17007, "si_FY_H_ToolHead_SPACE_0"}}},
  {{{27008, "si_FY_L_ToolHead_SPACE_0"},  {27007, "si_FY_H_ToolHead_SPACE_0"}},    // 2
   {{28008, "si_FY_L_ToolHead_SPACE_90"}, {28007, "si_FY_H_ToolHead_SPACE_90"}}},
  {{{29008, "si_XP_L_ToolHead_SPACE_0"},  {29007, "si_XP_H_ToolHead_SPACE_0"}},    // 3
   {{26008, "si_XP_L_ToolHead_SPACE_90"}, {26007, "si_XP_H_ToolHead_SPACE_90"}}},
};

// Pad-clear and send buttons, by orientation and rotation.
const QVR_THIcon kQVR_THPadClearIcons[4][2] = {
  {{22013, "si_FY_H_ToolHead_Write_0"}, {22012, "si_FY_H_ToolHead_Write_0"}},
  {{22014, "si_FY_H_ToolHead_SPACE_0"}, {22011, "si_FY_H_ToolHead_SPACE_0"}},
  {{22014, "si_FY_H_ToolHead_SPACE_0"}, {22011, "si_FY_H_ToolHead_SPACE_0"}},
  {{22012, "si_FY_H_ToolHead_Write_0"}, {22013, "si_FY_H_ToolHead_Write_0"}},
};
const QVR_THIcon kQVR_THSendIcons[4][2] = {
  {{22013, "si_FY_H_ToolHead_Write_0"}, {22012, "si_FY_H_ToolHead_Write_0"}},
  {{22012, "si_FY_H_ToolHead_Write_0"}, {22013, "si_FY_H_ToolHead_Write_0"}},
  {{22012, "si_FY_H_ToolHead_Write_0"}, {22013, "si_FY_H_ToolHead_Write_0"}},
  {{22012, "si_FY_H_ToolHead_Write_0"}, {22013, "si_FY_H_ToolHead_Write_0"}},
};

// Step buttons: lit when current (its step chosen, step 0 counting as 1) and
// the sub-manager's state is on; the name follows whether it is current.
struct QVR_THStepIcon {
  int32_t item;
  int32_t lit, unlit;
  const char* currentName;
  const char* otherName;
};
const QVR_THStepIcon kQVR_THStepIcons[] = {
  {QVR_TH_step(kQVR_TH_OffsetFirstStep, 1), 21089, 20089, "siMoveTool_S1_Selected_ICON", "siMoveTool_S2_ICON"},
  {QVR_TH_step(kQVR_TH_OffsetFirstStep, 2), 21090, 20090, "siMoveTool_S2_Selected_ICON", "siMoveTool_S2_ICON"},
  {QVR_TH_step(kQVR_TH_OffsetFirstStep, 3), 21091, 20091, "siMoveTool_S3_Selected_ICON", "siMoveTool_S4_ICON"},
  {QVR_TH_step(kQVR_TH_OffsetFirstStep, 4), 21092, 20092, "siMoveTool_S4_Selected_ICON", "siMoveTool_S4_ICON"},
  {QVR_TH_step(kQVR_TH_ParkingFirstStep, 1), 21089, 20089, "siMoveTool_S1_Selected_ICON", "siMoveTool_S2_ICON"},
  {QVR_TH_step(kQVR_TH_ParkingFirstStep, 2), 21090, 20090, "siMoveTool_S1_Selected_ICON", "siMoveTool_S2_ICON"},
  {QVR_TH_step(kQVR_TH_ParkingFirstStep, 3), 21091, 20091, "siMoveTool_S1_Selected_ICON", "siMoveTool_S4_ICON"},
  {QVR_TH_step(kQVR_TH_ParkingFirstStep, 4), 21092, 20092, "siMoveTool_S1_Selected_ICON", "siMoveTool_S4_ICON"},
  {QVR_TH_step(kQVR_TH_PositionFirstStep, 1), 21089, 20089, "siMoveTool_S1_Selected_ICON", "siMoveTool_S1_ICON"},
  {QVR_TH_step(kQVR_TH_PositionFirstStep, 2), 21090, 20090, "siMoveTool_S1_Selected_ICON", "siMoveTool_S2_ICON"},
  {QVR_TH_step(kQVR_TH_PositionFirstStep, 3), 21091, 20091, "siMoveTool_S3_Selected_ICON", "siMoveTool_S3_ICON"},
  {QVR_TH_step(kQVR_TH_PositionFirstStep, 4), 21092, 20092, "siMoveTool_S4_Selected_ICON", "siMoveTool_S4_ICON"},
};

const QVR_THIcon kQVR_THActivatorIcons[] = {
  {22068, "sikADMPLT_TH_ActionSpeed_Activator_ICON"},
  {22068, "sikADMPLT_TH_ActionSpeed_B_Activator_ICON"},
  {22068, "sikADMPLT_TH_ActionSpeed_C_Activator_ICON"},
};

// Arrows, by direction: the step variants, the fully blocked icon and, for
// the diagonals, the icons with their horizontal or vertical part blocked.
struct QVR_THArrowIcon {
  int32_t direction;
  const char* name;
  int32_t step[4];
  int32_t blocked, horizontalBlocked, verticalBlocked;
};
const QVR_THArrowIcon kQVR_THArrowIcons[] = {
  // d  name                 step 1  step 2  step 3  step 4  blocked  horizontal  vertical
  {1,   "siMoveTool1_ICON", {22064,  20064,  20084,  20074}, 23064,   23069,      23073},
  {2,   "siMoveTool2_ICON", {22060,  20060,  20080,  20070}, 23060,   0,          0},
  {3,   "siMoveTool1_ICON", {22067,  20067,  20087,  20077}, 23067,   23072,      23076},
  {4,   "siMoveTool4_ICON", {22061,  20061,  20081,  20071}, 23061,   0,          0},
  {6,   "siMoveTool4_ICON", {22063,  20063,  20083,  20073}, 23063,   0,          0},
  {7,   "siMoveTool1_ICON", {22065,  20065,  20085,  20075}, 23065,   23074,      23070},
  {8,   "siMoveTool8_ICON", {22062,  20062,  20082,  20072}, 23062,   0,          0},
  {9,   "siMoveTool1_ICON", {22066,  20066,  20086,  20076}, 23066,   23075,      23071},
};
// clang-format on

const QVR_THIcon kQVR_THCentreIcon = {20068, "siMoveTOOL_Xor_ICON"};

// The name a blocked arrow icon is asked for by.
const char* blockedName(const QVR_THArrowIcon& a, bool diagonal, QVR_THMapping mapping) {
  if (diagonal) return "siMoveTool1_ICON";
  if (a.direction == 4 || a.direction == 6) return mapping == kQVR_MappingA ? "siMoveTool4_ICON" : "siMoveTool1_ICON";
  return a.name;
}

// One component of a move is blocked when it pushes past 0 or past the
// panel's side (both count as reached when equal).
bool blocked(int d, double at, double limit) { return (d > 0 && at >= limit) || (d < 0 && at <= 0); }

bool arrowIcon(const QVR_THSubManager& sub, int32_t direction, QVR_THIcon* icon) {
  if (direction == 5) {
    *icon = kQVR_THCentreIcon;
    return true;
  }
  const int32_t step = g->QVR_G_toolHeadStep;
  if (step < 0 || step > 4) return false;
  const QVR_THMapping mapping = QVR_THCurrentMapping();
  int dx = 0, dy = 0;
  if (!QVR_THArrowVector(direction, mapping, &dx, &dy)) return false;
  const QVR_THArrowIcon* a = nullptr;
  for (const QVR_THArrowIcon& row : kQVR_THArrowIcons)
    if (row.direction == direction) a = &row;
  if (!a) return false;
  const customerOutputStruct& o = QVR_OUT;
  const bool xBlocked = blocked(dx, o.*sub.x, QVR_PLT.KVL_PlXPAN);
  const bool yBlocked = blocked(dy, o.*sub.y, QVR_PLT.KVL_PlYPAN);
  const bool diagonal = dx != 0 && dy != 0;
  // The horizontal part of an arrow's move is x in mapping A, y in the
  // turned mappings.
  const bool horizontalBlocked = mapping == kQVR_MappingA ? xBlocked : yBlocked;
  if (!xBlocked && !yBlocked) {
    *icon = {a->step[step == 0 ? 0 : step - 1], a->name};
  } else if (!diagonal || (xBlocked && yBlocked)) {
    *icon = {a->blocked, blockedName(*a, diagonal, mapping)};
  } else {
    *icon = {horizontalBlocked ? a->horizontalBlocked : a->verticalBlocked, blockedName(*a, true, mapping)};
  }
  return true;
}

bool stepIcon(const QVR_THSubManager& sub, int32_t id, QVR_THIcon* icon) {
  const int32_t k = id - sub.firstStep + 1;
  const int32_t step = g->QVR_G_toolHeadStep;
  const bool current = step == k || (step == 0 && k == 1);
  const bool lit = current && QVR_THSubOfState(g->QVR_G_toolHeadAction) == &sub;
  for (const QVR_THStepIcon& s : kQVR_THStepIcons) {
    if (s.item != id) continue;
    *icon = {lit ? s.lit : s.unlit, current ? s.currentName : s.otherName};
    return true;
  }
  return false;
}

// The icon of item `id`; false for an item that shows none.
bool chooseIcon(int32_t id, QVR_THIcon* icon) {
  const QVR_THSubManager* sub = QVR_THSubOfIcon(id);
  if (!sub) return false;
  const int32_t o = QVR_jobAxisRow();
  const int r = QVR_OUT.KVL_OUTPORTR ? 1 : 0;
  if (id == sub->zero1 || id == sub->zero2) {
    *icon = kQVR_THZeroIcons[o][r][id == sub->zero1 ? 0 : 1];
    return true;
  }
  if (id == sub->padClear) {
    *icon = kQVR_THPadClearIcons[o][r];
    return true;
  }
  if (id == sub->send) {
    *icon = kQVR_THSendIcons[o][r];
    return true;
  }
  if (id == sub->activator) {
    *icon = kQVR_THActivatorIcons[sub - kQVR_THSubs];
    return true;
  }
  if (id >= sub->firstStep && id < sub->firstStep + 4) return stepIcon(*sub, id, icon);
  return arrowIcon(*sub, id - sub->firstArrow + 1, icon);
}

}  // namespace

void QVR_PLT_THOrigin_DrawIcon(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  if (!g) return;
  const customerPlotterStruct& p = QVR_PLT;
  if (!p.QVR_G_hasToolHeadOrigin || !QVR_toolHeadOriginOpen(p)) return;
  QVR_THIcon icon;
  if (!chooseIcon(sADMItem->GetID(item), &icon)) return;
  QVR_drawPaletteIcon(item, drawer, icon.name, icon.id);
}
