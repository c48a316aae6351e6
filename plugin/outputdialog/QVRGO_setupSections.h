// The plotter-setup and expert-setup sections of the output dialog, as the
// rest of the dialog calls them: title rows, bodies, their groups, and the
// material presets.
//
// Contract with the dialog (QVRGO_dialog.h):
// - A title row exists exactly when the model has the section
//   (QVR_GO_plotterSetupPresent, QVR_GO_expertSetupPresent); a body only
//   while its section is also open (QVR_plotterSetupOpen, QVR_expertSetupOpen).
// - Builders place their items from QVR_GO_rowTop of their row and store
//   their height in g->QVR_G_goLayout (the title rows 26 each); removers
//   destroy their items and leave the heights.
// - Callers build a body with hide, add, show in that order and take it down
//   with hide, remove; the dialog's init procedure, its disclosure icons,
//   its radio tracker and its head list do so, then refresh.
// - The items' states and values are set by the refreshes
//   QVR_update_Plottersetup and QVR_update_Expertsetup, by item ID; items
//   the dialog lacks are passed over.
// - GO_removePlotterSetup also runs QVR_GO_RemoveAdvancedtools.
#pragma once
#include "platform/sdk/SPTypes.h"

#include "plugin/outputdialog/QVRGO_expertSections.h"

void GO_addPlotterSetupTitlItem(ADMDialogRef dialog);
void GO_removePlotterSetupTitlItem(ADMDialogRef dialog);
void GO_addPlotterSetup(ADMDialogRef dialog);
void GO_removePlotterSetup(ADMDialogRef dialog);
void GO_showPlotterSetup(ADMDialogRef dialog);
void GO_hidePlotterSetup(ADMDialogRef dialog);

void GO_addExpertSetupTitlItem(ADMDialogRef dialog);
void GO_removeExpertSetupTitlItem(ADMDialogRef dialog);
void GO_addExpertSetup(ADMDialogRef dialog);
void GO_removeExpertSetup(ADMDialogRef dialog);
void GO_showExpertSetup(ADMDialogRef dialog);
void GO_hideExpertSetup(ADMDialogRef dialog);

// The resolution choice of the expert setup, which the radio tracker adds
// and removes on its own; the other groups are in QVRGO_expertSections.h.
void GO_addResolutionSetup(ADMDialogRef dialog);
void GO_removeResolutionSetup(ADMDialogRef dialog);
