// The setup sections' entry points. The sections' items are not built yet:
// each builder here adds nothing and stores no height, so the dialog shows
// neither title row nor body and sizes itself without them; the removers
// find nothing to remove. The contract they keep is in the header.
#include "plugin/outputdialog/QVRGO_setupSections.h"

#include "plugin/outputdialog/QVRGO_dialog.h"

void GO_addPlotterSetupTitlItem(ADMDialogRef) {}
void GO_removePlotterSetupTitlItem(ADMDialogRef) {}
void GO_addPlotterSetup(ADMDialogRef) {}
void GO_removePlotterSetup(ADMDialogRef dialog) { QVR_GO_RemoveAdvancedtools(dialog); }
void GO_showPlotterSetup(ADMDialogRef) {}
void GO_hidePlotterSetup(ADMDialogRef) {}

void GO_addExpertSetupTitlItem(ADMDialogRef) {}
void GO_removeExpertSetupTitlItem(ADMDialogRef) {}
void GO_addExpertSetup(ADMDialogRef) {}
void GO_removeExpertSetup(ADMDialogRef) {}
void GO_showExpertSetup(ADMDialogRef) {}
void GO_hideExpertSetup(ADMDialogRef) {}

void GO_addResolutionSetup(ADMDialogRef) {}
void GO_removeResolutionSetup(ADMDialogRef) {}
void GO_addToolOffset(ADMDialogRef) {}
void GO_removeToolOffset(ADMDialogRef) {}
void GO_addOffsetAngle(ADMDialogRef) {}
void GO_removeOffsetAngle(ADMDialogRef) {}
void GO_addOPOSSetup(ADMDialogRef) {}
void GO_removeOPOSSetup(ADMDialogRef) {}
void GO_addWaitSetup(ADMDialogRef) {}
void GO_removeWaitSetup(ADMDialogRef) {}
void GO_moveWaitSetup(ADMDialogRef) {}
void GO_addEmulation(ADMDialogRef) {}
void GO_removeEmulation(ADMDialogRef) {}
void GO_moveEmulation(ADMDialogRef) {}

void QVR_MatiereSetup(void) {}
