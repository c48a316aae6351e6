// The items of the setup sections' title rows, of the plotter-setup section
// and of the resolution choice: their init and notify procedures, and the
// builders of the speed and pressure rows. Each init procedure takes its
// label from the dialog's string list (entry = item ID unless noted), its
// value from the settings of the current model, and installs the dialog's
// trackers; the refreshes set the final states.
#pragma once
#include "platform/sdk/SPTypes.h"

// ---- Title rows and the port button ----
ASErr GO_plottersetupTitlItemInitProc(ADMItemRef item);
ASErr GO_expertsetupTitlItemInitProc(ADMItemRef item);
ASErr GO_PortInitProc(ADMItemRef item);
// Runs the port dialog; Cancel puts back every port setting it changed.
void GO_portsetupButtonUp(ADMItemRef item, ADMNotifierRef notifier);

// ---- Plotter setup: settings source ----
ASErr GO_UseSetTitlItemInitProc(ADMItemRef item);
ASErr GO_UsePLTSetTitlItemInitProc(ADMItemRef item);
ASErr GO_UseJobSetTitlItemInitProc(ADMItemRef item);
ASErr GO_UsePREDEFSetTitlItemInitProc(ADMItemRef item);
ASErr GO_UseCUSTSetTitlItemInitProc(ADMItemRef item);

// ---- Plotter setup: speed, pressure and acceleration rows ----
ASErr GO_SpeedUpTitlItemInitProc(ADMItemRef item);
ASErr GO_speedUpFieldInitProc(ADMItemRef item);
ASErr GO_speedUpUnitInitProc(ADMItemRef item);
ASErr GO_speedUpCTRLItemInitProc(ADMItemRef item);
ASErr GO_SpeedDownTitlItemInitProc(ADMItemRef item);
ASErr GO_speedDownFieldInitProc(ADMItemRef item);
ASErr GO_speedDownUnitInitProc(ADMItemRef item);
ASErr GO_speedDownCTRLItemInitProc(ADMItemRef item);
ASErr GO_PressureTitlItemInitProc(ADMItemRef item);
ASErr GO_pressureFieldInitProc(ADMItemRef item);
ASErr GO_pressureUnitInitProc(ADMItemRef item);
ASErr GO_PressureCTRLItemInitProc(ADMItemRef item);
ASErr GO_IolinePressureTitlItemInitProc(ADMItemRef item);
ASErr GO_IolinePressureMinTitlItemInitProc(ADMItemRef item);
ASErr GO_Ioline_min_pressureFieldInitProc(ADMItemRef item);
ASErr GO_Ioline_PressureUnitInitProc(ADMItemRef item);
ASErr GO_IolinePressureMinCTRLItemInitProc(ADMItemRef item);
ASErr GO_IolinePressureMaxTitlItemInitProc(ADMItemRef item);
ASErr GO_Ioline_max_pressureFieldInitProc(ADMItemRef item);
ASErr GO_IolinePressureMaxCTRLItemInitProc(ADMItemRef item);
ASErr GO_AccelerationTitlItemInitProc(ADMItemRef item);
ASErr GO_AccelerationFieldInitProc(ADMItemRef item);
ASErr GO_AccelerationUnitInitProc(ADMItemRef item);
ASErr GO_AccelerationCTRLItemInitProc(ADMItemRef item);
ASErr GO_AccelerationcbxItemInitProc(ADMItemRef item);
// The rows' check boxes refresh the dialog on the user's change.
void GO_speedUpCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_speedDownCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_pressureCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_Ioline_pressureCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_AccelerationCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// The speed rows below the custom radio, and the pressure row below them
// (or the Ioline's minimum and maximum rows), for the families that have
// them; their removal.
void GO_addvelocity(ADMDialogRef dialog);
void GO_addpressure(ADMDialogRef dialog);
void GO_removevelocity(ADMDialogRef dialog);
void GO_removepressure(ADMDialogRef dialog);

// ---- Resolution choice ----
ASErr GO_resolutionTitlInitProc(ADMItemRef item);
ASErr GO_Resolution1InitProc(ADMItemRef item);
ASErr GO_Resolution2InitProc(ADMItemRef item);
ASErr GO_Resolution3InitProc(ADMItemRef item);
ASErr GO_Resolution4InitProc(ADMItemRef item);
ASErr GO_Resolution5InitProc(ADMItemRef item);
