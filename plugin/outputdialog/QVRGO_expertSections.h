// The groups of rows inside the expert-setup section of the output dialog:
// the emulation row, the format and Wild mode radios, tool offset, offset
// force and offset angle, optical registration, the autofeeder and
// tangential check boxes, the head-timing (wait) rows, the Wild pulse rows
// and the Zund Z-control rows.
//
// Contract with the expert-setup builder (QVRGO_setupSections.h):
// - Each add places its rows below the rows that stand above it (its
//   anchor items, or the section's first line when they are absent) and
//   creates only the rows the model family, the emulation KVL_PlEmul and,
//   for some families, the tool KVL_PlTool call for; it stores no height:
//   the builder follows the group's last item.
// - Each remove destroys every item its group can hold for the family,
//   whether it was built or not; removing twice does nothing more.
// - Items take their text, value and procedures from their init procedures
//   at creation; the expert refresh (QVR_update_Expertsetup) then sets
//   values, check marks and enabled states from the settings, by item ID.
#pragma once
#include "platform/sdk/SPTypes.h"

// ---- Emulation row (and the golden head of the Allen family) ----
void GO_addEmulation(ADMDialogRef dialog);
void GO_removeEmulation(ADMDialogRef dialog);
// Re-places the row below the rows that now stand above it, after an
// emulation switch added or removed them.
void GO_moveEmulation(ADMDialogRef dialog);
// The Aristomat's feeder box 2 below the emulation row, after the
// row moved.
void QVR_GO_feederBelowEmulation(ADMDialogRef dialog);
// The expert section's height after its rows changed in place: 4 below
// the lowest of its items (the note goes until the refresh places it anew).
void QVR_GO_fitExpertSection(ADMDialogRef dialog);

// ---- Tool offset and offset angle ----
void GO_addToolOffset(ADMDialogRef dialog);
void GO_removeToolOffset(ADMDialogRef dialog);
void GO_addOffsetAngle(ADMDialogRef dialog);
void GO_removeOffsetAngle(ADMDialogRef dialog);

// ---- Optical registration marks ----
void GO_addOPOSSetup(ADMDialogRef dialog);
// The optical-marks box ticked: custom settings, marks wanted and a job
// that carries them (QVR_jobCarriesMarks); greyed, the box shows off, as
// the job is.
bool QVR_GO_marksOn(void);
void GO_removeOPOSSetup(ADMDialogRef dialog);

// ---- Head timing: waits, port waiting, vacuum, line type ----
void GO_addWaitSetup(ADMDialogRef dialog);
void GO_removeWaitSetup(ADMDialogRef dialog);
// Moves the Aristomat wait rows below the rows that now
// stand above them, after a tool change added or removed the offset angle.
void GO_moveWaitSetup(ADMDialogRef dialog);

// ---- Wild pulses ----
void GO_addPulseSetup(ADMDialogRef dialog);
void GO_removePulseSetup(ADMDialogRef dialog);

// ---- Zund Z control, with the milling tool only ----
void GO_addZcontrolSetup(ADMDialogRef dialog);
void GO_removeZcontrolSetup(ADMDialogRef dialog);

// ---- Init procedures of the items the expert-setup builder creates ----
// Format radios kQVR_GO_Format1 to kQVR_GO_Format12, in item order.
ASErr GO_Format1InitProc(ADMItemRef item);
ASErr GO_Format2InitProc(ADMItemRef item);
ASErr GO_Format3InitProc(ADMItemRef item);
ASErr GO_Format4InitProc(ADMItemRef item);
ASErr GO_Format5InitProc(ADMItemRef item);
ASErr GO_Format6InitProc(ADMItemRef item);
ASErr GO_Format7InitProc(ADMItemRef item);
ASErr GO_Format8InitProc(ADMItemRef item);
ASErr GO_Format9InitProc(ADMItemRef item);
ASErr GO_Format10InitProc(ADMItemRef item);
ASErr GO_Format11InitProc(ADMItemRef item);
ASErr GO_Format12InitProc(ADMItemRef item);
// Wild mode radios: the first mode takes Wild1, the second Wild2, the third
// Wild4 and the fourth Wild3; each reads its text and state by the item's
// own ID.
ASErr GO_Wild1InitProc(ADMItemRef item);
ASErr GO_Wild2InitProc(ADMItemRef item);
ASErr GO_Wild3InitProc(ADMItemRef item);
ASErr GO_Wild4InitProc(ADMItemRef item);
// Offset-force row of the Graphtec families: title, field, unit and slider.
ASErr GO_OffsetForceTitlItemInitProc(ADMItemRef item);
ASErr GO_OffsetForceFieldInitProc(ADMItemRef item);
ASErr GO_OffsetForceUnitInitProc(ADMItemRef item);
ASErr GO_OffsetForceCTRLItemInitProc(ADMItemRef item);
// Autofeeder check box and the feed-mode check box.
ASErr GO_autofeederItemInitProc(ADMItemRef item);
// Tangential check box of the tool row.
ASErr GO_TangeantCbxItemInitProc(ADMItemRef item);
