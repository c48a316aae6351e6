// What the palette needs of the tool-head origin section, which stands
// beside it: its builders, hide and move routines and its pictures. Set by
// whoever wires the floors together; while a hook is null the palette has no
// such section (no model of the catalogue offers one).
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

struct QVR_ToolHeadHooks {
  void (*addTitle)(ADMDialogRef palette);
  void (*add)(ADMDialogRef palette);
  void (*hide)(ADMDialogRef palette);
  void (*moveTitle)(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
  void (*move)(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
  void (*drawIcon)(ADMItemRef item, ADMDrawerRef drawer);
  ASBoolean (*trackIcon)(ADMItemRef item, ADMTrackerRef tracker);
  // At the end of every refresh of the shown palette: the section follows
  // the model (built, hidden), the sections above it and its own state.
  void (*refresh)(ADMDialogRef palette);
};

extern QVR_ToolHeadHooks gQVR_ToolHeadHooks;

// Moves the tool-head section's title and body when the section exists.
void QVR_moveToolHeadSection(ADMDialogRef palette, uint8_t down, ASRect rectA, ASRect rectB);
