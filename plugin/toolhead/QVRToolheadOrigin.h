// The tool-head origin section of the palette, for plotters whose head the
// operator positions: three sub-managers (the head offset, which is also the
// project's origin offset, the parking point and the position point), each
// with two fields, two zero buttons, a 3x3 arrow pad with four step sizes, a
// pad-clear and a send button. The palette reaches the section only through
// its hooks (QVRToolHeadHooks.h); the section stands on the palette's item
// family.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRGlobals.h"

// One sub-manager: its states, its items and its point.
struct QVR_THSubManager {
  int32_t active;    // the sub-manager is active (10, 11, 12)
  int32_t sending;   // a send to its point is running (14, 15, 16)
  int32_t cleared;   // its pad was cleared (17, 18, 19)
  int32_t title, zero1, field1, label1, zero2, field2, label2;
  int32_t padClear, send;
  int32_t firstArrow;  // the arrow of direction 1; the pad is firstArrow .. firstArrow + 8
  int32_t firstStep;   // the button of step 1; the steps are firstStep .. firstStep + 3
  int32_t activator;
  double customerOutputStruct::*x;  // the point, in points
  double customerOutputStruct::*y;
  ASErr (*titleInit)(ADMItemRef);
  ASErr (*field1Init)(ADMItemRef);
  ASErr (*field2Init)(ADMItemRef);
};

enum { kQVR_THOffset = 0, kQVR_THParking = 1, kQVR_THPosition = 2, kQVR_THSubManagers = 3 };
extern const QVR_THSubManager kQVR_THSubs[kQVR_THSubManagers];

// The sub-manager whose state `action` is (active, sending or cleared), null
// for none.
const QVR_THSubManager* QVR_THSubOfState(int32_t action);
// The sub-manager that owns an icon item (arrows, steps, zero, pad-clear,
// send buttons and activator), null for none.
const QVR_THSubManager* QVR_THSubOfIcon(int32_t itemID);

// ---- Points and moves ----

// Whether a sub-manager's field 1 (and zero button 1) stands for x: for axis
// orientations 0 and 1 when the project is turned, for the others when it
// is not.
bool QVR_THCoordinate1IsX(void);
double& QVR_THCoordinate(const QVR_THSubManager& sub, int which);  // which: 1 or 2

// The three ways the arrows of a pad move a point, by axis orientation and
// rotation: mapping A moves as the pad shows, B and C are turned.
enum QVR_THMapping { kQVR_MappingA = 0, kQVR_MappingB = 1, kQVR_MappingC = 2 };
QVR_THMapping QVR_THCurrentMapping(void);
// The unit displacement (each -1, 0 or +1) of the arrow of `direction` (1 to
// 9 but 5) in a mapping; false for the centre and directions outside 1..9.
bool QVR_THArrowVector(int32_t direction, QVR_THMapping mapping, int* dx, int* dy);
// Display units per arrow click of a step (1 -> 1, 2 -> 5, 3 -> 10,
// 4 -> 100, any other -> 0).
double QVR_THStepFactor(int32_t step);

// Holds each point within its range: on the panel (the plotter's area) for
// the parking and position points, which a smaller panel (typed, or read
// from the plotter) may leave outside it.
void QVR_THHoldPoints(void);
// Move the point by the current direction and step; the centre puts the point
// in the middle of the panel and selects step 1. No coordinate leaves its
// range: below 0, or past the panel.
void QVR_modifyToolHeadOffset(ADMDialogRef palette);
void QVR_modifyToolHeadParking(ADMDialogRef palette);
void QVR_modifyToolHeadPosition(ADMDialogRef palette);

// ---- Clicks and pictures (the palette's icon procedures hand them over) ----

// Mouse-down on a zero, pad-clear, send, arrow, step or activator button:
// sets the state, step, direction and points, or sends the head. Returns 1.
ASBoolean QVR_PLT_THOrigin_TrackIcon(ADMItemRef item, ADMTrackerRef tracker);
// Draws the item's picture by state, step, axis orientation, rotation and,
// for the arrows, where the pad's point lies against the panel edges.
void QVR_PLT_THOrigin_DrawIcon(ADMItemRef item, ADMDrawerRef drawer);

// ---- Layout ----

// The title row (line, triangle and title); sets the state to 13.
void QVR_addToolHeadOriginManagerTitle(ADMDialogRef palette);
// The three sub-managers below it, then positions, sizes and updates them.
void QVR_addToolHeadOriginManager(ADMDialogRef palette);
// Hides the three sub-managers (not the title row).
void QVR_hideToolHeadOriginManager(ADMDialogRef dialog);
void QVR_hideToolHeadOriginManagerTitle(ADMDialogRef dialog);
// Runs the update when the model offers the section.
void QVR_showToolHeadOriginManager(ADMDialogRef dialog);
// Move the title row / the sub-managers: down by rectB's top when `down` is
// set, else up by rectA's top; the moved items stay hidden. Nothing while
// the model does not offer the section.
void QVR_moveToolHeadOriginManagerTitle(ADMDialogRef dialog, uint8_t down, ASRect rectA, ASRect rectB);
void QVR_moveToolHeadOriginManager(ADMDialogRef dialog, uint8_t down, ASRect rectA, ASRect rectB);
// Puts the section below the project and tile sections when their heights
// changed; records the section's body height.
void QVR_positionToolHeadOriginManager(ADMDialogRef palette);
void QVR_resizeToolHeadOriginManager(ADMDialogRef palette);
// The section at its place and in line with the model after a palette
// refresh: built when the model offers it and the palette lacks it, hidden
// when the model does not; else placed, sized, its title row shown and its
// items updated.
void QVR_refreshToolHeadOriginManager(ADMDialogRef palette);

// Init procedures of the section's title texts.
ASErr PLT_ToolHeadOriginsetupTitlItemInitProc(ADMItemRef item);
ASErr PLT_ToolHead_ParkingSubManagerTitlItemInitProc(ADMItemRef item);
ASErr PLT_ToolHead_PositionSubManagerTitlItemInitProc(ADMItemRef item);

// Show, hide and move one sub-manager's groups.
void QVR_hideToolHeadSubManager(ADMDialogRef dialog, const QVR_THSubManager& sub);
void QVR_moveToolHeadSubManager(ADMDialogRef dialog, const QVR_THSubManager& sub, uint8_t down, ASRect rectA,
                                ASRect rectB);
void QVR_showModifierSubManager(ADMDialogRef dialog, const QVR_THSubManager& sub);
void QVR_hideModifierSubManager(ADMDialogRef dialog, const QVR_THSubManager& sub);
void QVR_showJoystickSubManager(ADMDialogRef dialog, const QVR_THSubManager& sub);
void QVR_hideJoystickSubManager(ADMDialogRef dialog, const QVR_THSubManager& sub);

// ---- Updates ----

// Shows and hides the items of the section by its open flag and the state,
// and writes the three points into their fields in the display unit.
void QVR_updateToolHeadOriginManager(ADMDialogRef palette);

// Gives the palette the section's routines (its hooks).
void QVR_wireToolHeadOriginManager(void);
