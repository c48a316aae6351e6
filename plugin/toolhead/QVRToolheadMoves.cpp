// The three sub-managers and their points: which coordinate each field
// shows, how an arrow of a pad moves its point under the axis orientation
// and the rotation, and the moves themselves.
#include <cstddef>

#include "plugin/core/QVRconstants.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/palette/QVRProjectDItem.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "plugin/toolhead/QVRToolheadOrigin.h"

typedef customerOutputStruct O;

// clang-format off
const QVR_THSubManager kQVR_THSubs[kQVR_THSubManagers] = {
  // states: active, sending, cleared
  // items: title, zero 1, field 1, unit 1, zero 2, field 2, unit 2, pad-clear, send, first arrow, first step,
  //        activator
  // the point; the init procedures of the title and the fields
  {kQVR_HeadOffsetActive, kQVR_HeadToOffset, kQVR_HeadOffsetCleared,
   kQVR_TH_OffsetTitle, kQVR_TH_OffsetZero1, kQVR_TH_OffsetField1, kQVR_TH_OffsetUnit1,
   kQVR_TH_OffsetZero2, kQVR_TH_OffsetField2, kQVR_TH_OffsetUnit2, kQVR_TH_OffsetClear, kQVR_TH_OffsetSend,
   kQVR_TH_OffsetFirstArrow, kQVR_TH_OffsetFirstStep, kQVR_TH_OffsetActivator,
   &O::QVR_G_originOffsetX,     &O::QVR_G_originOffsetY,     PLT_ToolHead_OffsetTitlItemInitProc,
   QVR_TOOLHEAD_OFFSET_1_FlditemInitProc,   QVR_TOOLHEAD_OFFSET_2_FlditemInitProc},
  {kQVR_HeadParkingActive, kQVR_HeadToParking, kQVR_HeadParkingCleared,
   kQVR_TH_ParkingTitle, kQVR_TH_ParkingZero1, kQVR_TH_ParkingField1, kQVR_TH_ParkingUnit1,
   kQVR_TH_ParkingZero2, kQVR_TH_ParkingField2, kQVR_TH_ParkingUnit2, kQVR_TH_ParkingClear, kQVR_TH_ParkingSend,
   kQVR_TH_ParkingFirstArrow, kQVR_TH_ParkingFirstStep, kQVR_TH_ParkingActivator,
   &O::QVR_G_toolHeadParkingX,  &O::QVR_G_toolHeadParkingY,  PLT_ToolHead_ParkingSubManagerTitlItemInitProc,
   QVR_TOOLHEAD_Parking_1_FlditemInitProc,  QVR_TOOLHEAD_Parking_2_FlditemInitProc},
  {kQVR_HeadPositionActive, kQVR_HeadToPosition, kQVR_HeadPositionCleared,
   kQVR_TH_PositionTitle, kQVR_TH_PositionZero1, kQVR_TH_PositionField1, kQVR_TH_PositionUnit1,
   kQVR_TH_PositionZero2, kQVR_TH_PositionField2, kQVR_TH_PositionUnit2, kQVR_TH_PositionClear, kQVR_TH_PositionSend,
   kQVR_TH_PositionFirstArrow, kQVR_TH_PositionFirstStep, kQVR_TH_PositionActivator,
   &O::QVR_G_toolHeadPositionX, &O::QVR_G_toolHeadPositionY, PLT_ToolHead_PositionSubManagerTitlItemInitProc,
   QVR_TOOLHEAD_Position_1_FlditemInitProc, QVR_TOOLHEAD_Position_2_FlditemInitProc},
};

// The arrows of a pad stand like a numeric keypad: 1 2 3 the upper row,
// 4 5 6 the middle one (5 the centre), 7 8 9 the lower one. Unit
// displacement (dx, dy) of each arrow in each mapping.
struct QVR_THArrowRow {
  int32_t direction;
  int a[2], b[2], c[2];
};
const QVR_THArrowRow kQVR_THArrows[] = {
  // D   mapping A   mapping B   mapping C
  {1,   {-1, +1},   {+1, +1},   {-1, -1}},
  {2,   { 0, +1},   {+1,  0},   {-1,  0}},
  {3,   {+1, +1},   {+1, -1},   {-1, +1}},
  {4,   {-1,  0},   { 0, +1},   { 0, -1}},
  {6,   {+1,  0},   { 0, -1},   { 0, +1}},
  {7,   {-1, -1},   {-1, +1},   {+1, -1}},
  {8,   { 0, -1},   {-1,  0},   {+1,  0}},
  {9,   {+1, -1},   {-1, -1},   {+1, +1}},
};

// Which mapping an orientation and rotation take; every orientation other
// than 0, 1 and 2 behaves as 3.
const QVR_THMapping kQVR_THMappings[4][2] = {
  // not rotated    rotated
  {kQVR_MappingB,   kQVR_MappingA},  // 0
  {kQVR_MappingC,   kQVR_MappingA},  // 1
  {kQVR_MappingA,   kQVR_MappingC},  // 2
  {kQVR_MappingA,   kQVR_MappingB},  // 3
};
// clang-format on

namespace {

bool within(int32_t id, int32_t first, int32_t count) { return id >= first && id < first + count; }

// Moves the point of `sub` by the current direction and step.
void modify(const QVR_THSubManager& sub) {
  customerOutputStruct& o = QVR_OUT;
  double& x = o.*sub.x;
  double& y = o.*sub.y;
  const int32_t direction = g->QVR_G_toolHeadDirection;
  const double perUnit = g->QVR_G_pointsPerUnit;
  double dx = 0, dy = 0;
  if (direction == 5) {
    g->QVR_G_toolHeadStep = 1;
    x = 0;
    y = 0;
    dx = QVR_PLT.KVL_PlXPAN * 0.5 / perUnit;
    dy = QVR_PLT.KVL_PlYPAN * 0.5 / perUnit;
  } else {
    int ux = 0, uy = 0;
    if (!QVR_THArrowVector(direction, QVR_THCurrentMapping(), &ux, &uy)) return;
    dx = ux;
    dy = uy;
  }
  const double factor = QVR_THStepFactor(g->QVR_G_toolHeadStep);
  if (dx != 0) x = QVR_settingTaken(&x, dx * factor * perUnit + x);
  if (dy != 0) y = QVR_settingTaken(&y, dy * factor * perUnit + y);
}

}  // namespace

const QVR_THSubManager* QVR_THSubOfState(int32_t action) {
  for (const QVR_THSubManager& sub : kQVR_THSubs)
    if (action == sub.active || action == sub.sending || action == sub.cleared) return &sub;
  return nullptr;
}

const QVR_THSubManager* QVR_THSubOfIcon(int32_t id) {
  for (const QVR_THSubManager& sub : kQVR_THSubs) {
    if (id == sub.zero1 || id == sub.zero2 || id == sub.padClear || id == sub.send || id == sub.activator ||
        within(id, sub.firstArrow, 9) || within(id, sub.firstStep, 4))
      return &sub;
  }
  return nullptr;
}

bool QVR_THCoordinate1IsX(void) {
  const int32_t o = QVR_jobAxisRow();
  const bool rotated = QVR_OUT.KVL_OUTPORTR != 0;
  return (o == 0 || o == 1) ? rotated : !rotated;
}

double& QVR_THCoordinate(const QVR_THSubManager& sub, int which) {
  const bool x = (which == 1) == QVR_THCoordinate1IsX();
  return QVR_OUT.*(x ? sub.x : sub.y);
}

QVR_THMapping QVR_THCurrentMapping(void) { return kQVR_THMappings[QVR_jobAxisRow()][QVR_OUT.KVL_OUTPORTR ? 1 : 0]; }

bool QVR_THArrowVector(int32_t direction, QVR_THMapping mapping, int* dx, int* dy) {
  for (const QVR_THArrowRow& row : kQVR_THArrows) {
    if (row.direction != direction) continue;
    const int* v = mapping == kQVR_MappingA ? row.a : mapping == kQVR_MappingB ? row.b : row.c;
    *dx = v[0];
    *dy = v[1];
    return true;
  }
  return false;
}

double QVR_THStepFactor(int32_t step) {
  switch (step) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 10;
    case 4: return 100;
    default: return 0;
  }
}

void QVR_THHoldPoints(void) {
  customerOutputStruct& o = QVR_OUT;
  for (const QVR_THSubManager& sub : kQVR_THSubs) {
    o.*sub.x = QVR_settingTaken(&(o.*sub.x), o.*sub.x);
    o.*sub.y = QVR_settingTaken(&(o.*sub.y), o.*sub.y);
  }
}

void QVR_modifyToolHeadOffset(ADMDialogRef) { modify(kQVR_THSubs[kQVR_THOffset]); }
void QVR_modifyToolHeadParking(ADMDialogRef) { modify(kQVR_THSubs[kQVR_THParking]); }
void QVR_modifyToolHeadPosition(ADMDialogRef) { modify(kQVR_THSubs[kQVR_THPosition]); }
