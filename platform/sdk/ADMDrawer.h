// Host suite "ADM Drawer Suite", version 5: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kADMDrawerSuite5 "ADM Drawer Suite"
#define kADMDrawerSuite5Version 5

// The host's named colours.
enum : ASInt32 {
  kADMBlackColor = 0,
  kADMWhiteColor = 1,
  kADMHiliteColor = 2,
  kADMHiliteTextColor = 3,
  kADMLightColor = 4,
  kADMBackgroundColor = 5,
  kADMShadowColor = 6,
  kADMDisabledColor = 7,
  kADMButtonUpColor = 8,
  kADMButtonDownColor = 9,
};

// A drawer draws into one item (its own coordinates) or one dialog.
struct ADMDrawerSuite5 {
  void (*GetBoundsRect)(ADMDrawerRef drawer, ASRect* bounds);
  void (*SetADMColor)(ADMDrawerRef drawer, ASInt32 color);
  // Clears to the background colour.
  void (*ClearRect)(ADMDrawerRef drawer, const ASRect* rect);
  // Fill and outline in the current colour.
  void (*FillRect)(ADMDrawerRef drawer, const ASRect* rect);
  void (*FrameRect)(ADMDrawerRef drawer, const ASRect* rect);
  void (*DrawLine)(ADMDrawerRef drawer, const ASPoint* start, const ASPoint* end);
  // The icon at its own size, centred in `rect`.
  void (*DrawIconCentered)(ADMDrawerRef drawer, ADMIconRef icon, const ASRect* rect);
  void (*DrawText)(ADMDrawerRef drawer, const char* text, const ASPoint* point);
};
