// The item IDs of the palette's tool-head section, shared by its code and
// its tests. The section's title row and the items whose procedures are the
// palette's own are named by the palette (QVRPaletteItems.h); the names
// here refer to them. Each of the three sub-managers (offset, parking,
// position) has a title, two zero buttons, two fields with unit labels, a
// pad-clear and a send button, an arrow pad, four step buttons and an
// activator. The pads' arrows stand like a numeric keypad: direction 1 is
// the first arrow, 5 the centre, 9 the last.
#pragma once

#include "plugin/palette/QVRPaletteItems.h"

enum {
  // ---- Title row ----
  kQVR_TH_Line = kQVR_PLT_ToolHeadLine,
  kQVR_TH_Triangle = kQVR_PLT_ToolHeadTriangle,
  kQVR_TH_Title = kQVR_PLT_ToolHeadTitle,

  // ---- Position sub-manager ----
  kQVR_TH_PositionTitle = 133,
  kQVR_TH_PositionZero1 = 134,
  kQVR_TH_PositionField1 = kQVR_PLT_HeadPositionField1,
  kQVR_TH_PositionUnit1 = 136,
  kQVR_TH_PositionZero2 = 137,
  kQVR_TH_PositionField2 = kQVR_PLT_HeadPositionField2,
  kQVR_TH_PositionUnit2 = 139,
  kQVR_TH_PositionClear = 140,
  kQVR_TH_PositionSend = 141,

  // ---- Parking sub-manager ----
  kQVR_TH_ParkingTitle = 142,
  kQVR_TH_ParkingZero1 = 143,
  kQVR_TH_ParkingField1 = kQVR_PLT_HeadParkingField1,
  kQVR_TH_ParkingUnit1 = 145,
  kQVR_TH_ParkingZero2 = 146,
  kQVR_TH_ParkingField2 = kQVR_PLT_HeadParkingField2,
  kQVR_TH_ParkingUnit2 = 148,
  kQVR_TH_ParkingClear = 149,
  kQVR_TH_ParkingSend = 150,

  // ---- Offset sub-manager ----
  kQVR_TH_OffsetTitle = kQVR_PLT_HeadOffsetTitle,
  kQVR_TH_OffsetZero1 = 152,
  kQVR_TH_OffsetField1 = kQVR_PLT_HeadOffsetField1,
  kQVR_TH_OffsetUnit1 = 154,
  kQVR_TH_OffsetZero2 = 155,
  kQVR_TH_OffsetField2 = kQVR_PLT_HeadOffsetField2,
  kQVR_TH_OffsetUnit2 = 157,
  kQVR_TH_OffsetClear = 158,
  kQVR_TH_OffsetSend = 159,

  // ---- Arrow pads: nine arrows each, by direction ----
  kQVR_TH_OffsetFirstArrow = 162,
  kQVR_TH_OffsetLastArrow = 170,
  kQVR_TH_ParkingFirstArrow = 171,
  kQVR_TH_ParkingLastArrow = 179,
  kQVR_TH_PositionFirstArrow = 180,
  kQVR_TH_PositionLastArrow = 188,
  kQVR_TH_FirstArrow = kQVR_TH_OffsetFirstArrow,
  kQVR_TH_LastArrow = kQVR_TH_PositionLastArrow,

  // ---- Step buttons: steps 1 to 4 each (1, 5, 10 and 100 display units) ----
  kQVR_TH_OffsetFirstStep = 193,
  kQVR_TH_OffsetLastStep = 196,
  kQVR_TH_ParkingFirstStep = 197,
  kQVR_TH_ParkingLastStep = 200,
  kQVR_TH_PositionFirstStep = 201,
  kQVR_TH_PositionLastStep = 204,
  kQVR_TH_FirstStep = kQVR_TH_OffsetFirstStep,
  kQVR_TH_LastStep = kQVR_TH_PositionLastStep,

  // ---- Activators: each makes its sub-manager the active one ----
  kQVR_TH_OffsetActivator = 205,
  kQVR_TH_ParkingActivator = 206,
  kQVR_TH_PositionActivator = 207,
};

// The arrow of `direction` (1 to 9) in the pad that starts at `firstArrow`,
// and the button of `step` (1 to 4) in the row that starts at `firstStep`.
constexpr int QVR_TH_arrow(int firstArrow, int direction) { return firstArrow + direction - 1; }
constexpr int QVR_TH_step(int firstStep, int step) { return firstStep + step - 1; }
