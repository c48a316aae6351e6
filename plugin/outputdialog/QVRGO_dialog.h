// The output dialog "QVR Go Dialog" (resource 18001, modal style 7): the
// procedures the host runs, the section builders and the one refresh. The
// palette's Send opens it with QVR_GO_DlgInitProc; OK (device or file output
// by the connection method) and the third button (file output) run the plot
// job, Cancel closes it without one.
//
// Sections stack from the top: title row, job section, session section, then
// the plotter-setup and expert-setup sections of the models that have them
// (QVRGO_setupSections.h). Every builder places its items below the rows that
// count (QVR_GO_rowTop) and stores its height in g->QVR_G_goLayout; after a
// change the caller runs QVR_update_GO_DIALOG, which sizes the dialog and
// brings every existing item into line with the settings.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"


// ---- Frame, buttons and draw procedures ----
ASErr QVR_GO_DlgInitProc(ADMDialogRef dialog);
void QVR_GO_DialogDrawProc(ADMDialogRef dialog, ADMDrawerRef drawer);
// Saves the dialog's placement and lets go of what the init procedure took.
void QVR_GO_DlgDestroyProc(ADMDialogRef dialog);
ASErr GO_OkInitProc(ADMItemRef item);
ASErr GO_CancelInitProc(ADMItemRef item);
ASErr GO_DefaultInitProc(ADMItemRef item);
// OK and the file button: end the modal state and run
// the job; a disabled OK runs nothing.
void GO_DlgOKButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_DlgCancelButtonCallBackProc(ADMItemRef item, ADMNotifierRef notifier);
// Whether the job that OK or the third button ran in the dialog's last
// opening ended failed or cancelled: the buttons clear the abort flag once
// the job returns. False for an opening that ran no job.
bool QVR_GO_jobFailed(void);
ASErr PlotterNameInitProc(ADMItemRef item);
ASErr GO_LineItemInitProc(ADMItemRef item);
void QVR_GO_LineDrawProc(ADMItemRef item, ADMDrawerRef drawer);
// Erase an item's place: the bounds filled with the background colour.
void QVR_GO_ClearIconDrawProc(ADMItemRef item, ADMDrawerRef drawer);
void QVR_GO_ClearLineDrawProc(ADMItemRef item, ADMDrawerRef drawer);

// ---- Job section ----
// Rebuilds the section: removes it, adds its items while it is open.
void QVR_GO_addJobItem(ADMDialogRef dialog);
void QVR_GO_removeJobItem(ADMDialogRef dialog);
void QVR_GO_showJobSetupItem(ADMDialogRef dialog);
void QVR_GO_hideJobSetupItem(ADMDialogRef dialog);

// ---- Session section ----
void QVR_GO_addSessionTitle(ADMDialogRef dialog);
void QVR_GO_removeSessionTitle(ADMDialogRef dialog);
void QVR_GO_addSessionItem(ADMDialogRef dialog);
// Removes every item the body can hold, whichever variant built it.
void QVR_GO_removeSessionItem(ADMDialogRef dialog);

// ---- Tool row ----
// Builds the tool row below rect A's bottom and right of rect B; returns the
// rectangle below which the next line goes.
ASRect QVR_GO_AddTools(ADMDialogRef dialog, ASRect rectA, ASRect rectB, ASRect rectC);
void QVR_GO_RemoveJobtools(ADMDialogRef dialog);
void QVR_GO_RemoveAdvancedtools(ADMDialogRef dialog);
// On a model with a head menu, shows the tool icons of the chosen head's row
// (the catalogue's, QVR_headTools) and hides the others; false, leaving
// them, where there is no such row.
bool QVR_GO_showHeadTools(ADMDialogRef dialog);

// ---- Refreshes ----
void QVR_update_GO_DIALOG(ADMDialogRef dialog);
void QVR_update_Plottersetup(ADMDialogRef dialog);
void QVR_update_Expertsetup(ADMDialogRef dialog);
// What a language brings with it once KVL_PlEmul holds it (`before`: the
// language the model spoke), as the expert setup's language radios choose
// it: the model's values held on the new language's steps and, where the
// model's family speaks two languages and the new one is of them, the step
// that language starts with (KVL_PlResUnit, KVL_PlResID) and the model
// resolution it gives. plotjob's --emulation and --set KVL_PlEmul take the
// language through it too, so that they write the job the radio writes.
void QVR_GO_languageChosen(QVRLanguageID before);
// Resolution radio `id` (kQVR_GO_FirstResolution to kQVR_GO_LastResolution)
// of the choice the model has now: its label in the unit KVL_PlResUnit
// chooses (null: the label stays as it is) and its step size in plotter
// units per millimetre (0: the model keeps its own). False when the model's
// choice has no such radio.
bool QVR_GO_resolutionRadio(int32_t id, const char** label, double* unitsPerMm);
// The acceleration row's text (its field) as the model's family states the
// level, or the Aristo Liberty's vacuum delay; a level the family has no
// text for leaves the item's text as it is.
void QVR_GO_setAccelerationText(ADMItemRef item);

// ---- Trackers and notify procedures ----
ASBoolean QVR_GO_radiobuttonTrackProc(ADMItemRef item, ADMTrackerRef tracker);
ASBoolean QVR_GO_CheckBoxTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void goCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_PanRangeProc(ADMItemRef item, ADMNotifierRef notifier);
// Every number field of the dialog: keys edit its text; a confirmed entry
// (Return, Enter, Tab, the field left, a button) is stored, and Return and
// Enter then press the start button.
ASBoolean QVR_GO_DoubleTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void QVR_GO_DoubleNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
// Every slider of the dialog: dragging stores the value into the setting
// the slider shows, then the dialog is refreshed.
ASBoolean QVR_GO_SliderTrackProc(ADMItemRef item, ADMTrackerRef tracker);

// ---- Icons ----
ASErr GO_IconInitProc(ADMItemRef item);
void QVR_GO_IconDrawProc(ADMItemRef item, ADMDrawerRef drawer);
ASBoolean QVR_GO_IconTrackProc(ADMItemRef item, ADMTrackerRef tracker);
void QVR_GO_IconNotifyProc(ADMItemRef item, ADMNotifierRef notifier);
void QVR_GO_IconDestroyProc(ADMItemRef item);

// ---- Item init procedures: labels, number fields, popups ----
ASErr GO_PanelTitlItemInitProc(ADMItemRef item);
ASErr GO_PanelToTitlItemInitProc(ADMItemRef item);
ASErr GO_CopyTitlItemInitProc(ADMItemRef item);
ASErr GO_ToolTitlItemInitProc(ADMItemRef item);
ASErr GO_QualityTitlItemInitProc(ADMItemRef item);
ASErr GO_BeforePanTitlItemInitProc(ADMItemRef item);
ASErr GO_AfterPanTitlItemInitProc(ADMItemRef item);
ASErr GO_JobTitlItemInitProc(ADMItemRef item);
ASErr GO_MoreTitlItemInitProc(ADMItemRef item);
ASErr GO_FormatTitlItemInitProc(ADMItemRef item);
ASErr GO_Stuf1TitlItemInitProc(ADMItemRef item);
ASErr GO_ToolIDTitlItemInitProc(ADMItemRef item);
ASErr GO_ToolModeTitlItemInitProc(ADMItemRef item);
ASErr GO_ProjectSLASCHInitProc(ADMItemRef item);
ASErr GO_ProjectMAXCOPIESInitProc(ADMItemRef item);
ASErr GO_ToolRelativeModeInitProc(ADMItemRef item);
ASErr GO_ToolAbsoluteModeInitProc(ADMItemRef item);
ASErr GO_PanelFromFieldInitProc(ADMItemRef item);
ASErr GO_PanelToFieldInitProc(ADMItemRef item);
ASErr GO_CopyFieldInitProc(ADMItemRef item);
ASErr GO_PanelCopyFieldInitProc(ADMItemRef item);
ASErr GO_StepCopyFieldInitProc(ADMItemRef item);
ASErr GO_QualityMenuItemInitProc(ADMItemRef item);
ASErr GO_JobMenuItemInitProc(ADMItemRef item);
ASErr GO_MatiereMenuItemInitProc(ADMItemRef item);
ASErr GO_Stuf1MenuItemInitProc(ADMItemRef item);
void GO_qualityListNotifProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_JobMenuListNotifProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_MatiereListNotifProc(ADMItemRef item, ADMNotifierRef notifier);
ASBoolean GO_qualityListTrackProc(ADMItemRef item, ADMTrackerRef tracker);
ASBoolean GO_JobListTrackProc(ADMItemRef item, ADMTrackerRef tracker);
ASBoolean GO_MatiereListTrackProc(ADMItemRef item, ADMTrackerRef tracker);
ASBoolean GO_stuf1ListTrackProc(ADMItemRef item, ADMTrackerRef tracker);
ASBoolean GO_ToolIDListTrackProc(ADMItemRef item, ADMTrackerRef tracker);
// Number fields: the double tracker and notify procedure installed, the
// focus when it is theirs.
void QVR_GO_installNumberField(ADMItemRef item);

// ---- Check boxes and the panel range ----
ASErr GO_ReadHardClipTitlItemInitProc(ADMItemRef item);
ASErr GO_MirrorTitlItemInitProc(ADMItemRef item);
ASErr GO_OptimiseTitlItemInitProc(ADMItemRef item);
ASErr GO_ReturnHomeTitlItemInitProc(ADMItemRef item);
ASErr GO_PauseTitlItemInitProc(ADMItemRef item);
ASErr GO_FoilCutTitlItemInitProc(ADMItemRef item);
ASErr GO_AllenGoldHeadTitlItemInitProc(ADMItemRef item);
ASErr GO_PanAllRangeInitProc(ADMItemRef item);
ASErr GO_PanFromRangeInitProc(ADMItemRef item);
// The setting a check box toggles, null for an item that is none of them.
uint8_t* QVR_GO_checkBoxFlag(int32_t itemID);

// ---- Feed type of the session section ----
ASErr GO_FeedTypeTitlInitProc(ADMItemRef item);
ASErr GO_FeedType1InitProc(ADMItemRef item);
ASErr GO_FeedType2InitProc(ADMItemRef item);
ASErr GO_FeedType3InitProc(ADMItemRef item);
ASErr GO_FeedType4InitProc(ADMItemRef item);

// ---- Head and tool-ID lists ----
ASErr GO_ToolIDMenuItemInitProc(ADMItemRef item);
void QVR_GO_addToolIDMenu(ADMItemRef popup);
// The tool-ID menu of the family (and head, and model); 0 when the popup
// keeps the entries it has.
int32_t QVR_GO_toolIDMenu(void);
void GO_stuf1ListNotifProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_ToolIDListNotifProc(ADMItemRef item, ADMNotifierRef notifier);
// The tool presets of the Aristomat family for tool `tool` (KVL_PlTool)
// and tool number `toolID`; other combinations change nothing.
void QVR_GO_aristomatToolPresets(int32_t tool, int32_t toolID);
