// The items of the expert setup's groups of rows: their init and notify
// procedures, and the groups' parts of the expert refresh.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"

// ---- Emulation row, format and Wild mode ----
ASErr GO_EmulationTitlInitProc(ADMItemRef item);
// An init procedure gets the item alone, so whatever else it needs must come from that item or
// from global settings. The signature has to stay ASErr (ADMItemRef), the type that
// QVR_GoPlacer::put and the row tables take as a function pointer.
ASErr GO_Emulation1InitProc(ADMItemRef item);
ASErr GO_Emulation2InitProc(ADMItemRef item);
// The Wild mode radios are usable with custom settings and the feeder on.
bool QVR_GO_wildModeUsable(void);
// The expert setup creates the Wild mode radios on the TA400, TA400Tools and TA500 families only,
// so on other families a refresh finds no such items in the dialog.
void QVR_GO_updateWildMode(ADMDialogRef dialog);

// ---- Tool offset, offset force and offset angle ----
ASErr GO_OffsetTitlItemInitProc(ADMItemRef item);
// The field, unit and slider of a row have separate procedures because each is its own dialog item
// with its own ID. A row added to a group needs one for each item it creates.
ASErr GO_OffsetFieldInitProc(ADMItemRef item);
ASErr GO_OffsetUnitInitProc(ADMItemRef item);
ASErr GO_OffsetCTRLItemInitProc(ADMItemRef item);
ASErr GO_OffsetAngleTitlItemInitProc(ADMItemRef item);
ASErr GO_OffsetAngleFieldInitProc(ADMItemRef item);
ASErr GO_OffsetAngleUnitInitProc(ADMItemRef item);
ASErr GO_OffsetAngleCTRLItemInitProc(ADMItemRef item);
// Notify procedures take the notifier as well and so cannot be passed where an init procedure is
// expected. Placing an item accepts no notify procedure, which leaves the item's init procedure to
// attach it.
void GO_OffsetCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_OffsetAngleCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// ---- Optical registration, autofeeder ----
ASErr GO_LoadOPOS_TitlItemInitProc(ADMItemRef item);
ASErr GO_OPOS_MARKX_titl_InitProc(ADMItemRef item);
// Of the families the expert setup builds, only SummaCut SE gets the optical-mark rows.
ASErr GO_OPOS__MARKX_Field_InitProc(ADMItemRef item);
ASErr GO_OPOS__MARKX_NoUnit_InitProc(ADMItemRef item);
ASErr GO_OPOS_X_DIS_titl_InitProc(ADMItemRef item);
ASErr GO_OPOS_X_DIS_Field_InitProc(ADMItemRef item);
ASErr GO_OPOS_X_DIS_Unit_InitProc(ADMItemRef item);
ASErr GO_OPOS_Y_DIS_titl_InitProc(ADMItemRef item);
ASErr GO_OPOS_Y_DIS_Field_InitProc(ADMItemRef item);
ASErr GO_OPOS_Y_DIS_Unit_InitProc(ADMItemRef item);
ASErr GO_OPOS_X_SIZE_titl_InitProc(ADMItemRef item);
ASErr GO_OPOS_X_SIZE_Field_InitProc(ADMItemRef item);
ASErr GO_OPOS_X_SIZE_Unit_InitProc(ADMItemRef item);
ASErr GO_OPOS_Y_SIZE_titl_InitProc(ADMItemRef item);
ASErr GO_OPOS_Y_SIZE_Field_InitProc(ADMItemRef item);
ASErr GO_OPOS_Y_SIZE_Unit_InitProc(ADMItemRef item);
void GO_loadOPOSCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_autofeederCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// ---- Waits ----
ASErr GO_AristWait_TitlItemInitProc(ADMItemRef item);
ASErr GO_AristoAfterDown_titl_InitProc(ADMItemRef item);
ASErr GO_AristoAfterDown_Field_InitProc(ADMItemRef item);
// There is one unit procedure for the Aristo waits but a title and field procedure for each wait,
// so a change to it can affect more than one row.
ASErr GO_AristoWaitunit_InitProc(ADMItemRef item);
ASErr GO_AristoAfterUp_titl_InitProc(ADMItemRef item);
ASErr GO_AristoAfterUp_Field_InitProc(ADMItemRef item);
ASErr GO_IolinewaitCbx_InitProc(ADMItemRef item);
ASErr GO_IolinewaitDownTitl_InitProc(ADMItemRef item);
ASErr GO_IolineAfterDown_Field_InitProc(ADMItemRef item);
ASErr GO_IolineWaitunit_InitProc(ADMItemRef item);
ASErr GO_IolinewaitUpTitl_InitProc(ADMItemRef item);
ASErr GO_IolineAfterUp_Field_InitProc(ADMItemRef item);
ASErr GO_WildwaitCbx_InitProc(ADMItemRef item);
ASErr GO_WildwaitBefDownTitl_InitProc(ADMItemRef item);
ASErr GO_WildBefDown_Field_InitProc(ADMItemRef item);
ASErr GO_WildWaitunit_InitProc(ADMItemRef item);
ASErr GO_WildwaitAftDownTitl_InitProc(ADMItemRef item);
ASErr GO_WildAftDown_Field_InitProc(ADMItemRef item);
ASErr GO_WildwaitBefUpTitl_InitProc(ADMItemRef item);
ASErr GO_WildBefUp_Field_InitProc(ADMItemRef item);
ASErr GO_WildwaitAftUpTitl_InitProc(ADMItemRef item);
ASErr GO_WildAftUp_Field_InitProc(ADMItemRef item);
// On the two Zund families these rows belong to the wait group. The line-type field is the item
// the builder continues from, so a row added below it would need a new anchor there.
ASErr GO_Zund_PortWaiting_InitProc(ADMItemRef item);
ASErr GO_Zund_BefPortWaitingTitl_InitProc(ADMItemRef item);
ASErr GO_Zund_BefPortWaiting_Field_InitProc(ADMItemRef item);
ASErr GO_Zund_AftPortWaitingTitl_InitProc(ADMItemRef item);
ASErr GO_Zund_AfterPortWaiting_Field_InitProc(ADMItemRef item);
ASErr GO_Zund_Vacuum_InitProc(ADMItemRef item);
ASErr GO_Zund_Vacuum_Field_InitProc(ADMItemRef item);
ASErr GO_Zund_LineType_InitProc(ADMItemRef item);
ASErr GO_Zund_LineType_Field_InitProc(ADMItemRef item);
void GO_loadArisWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_loadIolineWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_loadWildWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_loadZundPortWaitCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_loadZundVacuumCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);
void GO_loadZundLineTypeCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// ---- Wild pulses ----
ASErr GO_WildPulseCbx_InitProc(ADMItemRef item);
ASErr GO_WildPulsedownlengthtitl_InitProc(ADMItemRef item);
ASErr GO_WildPulsedownlength_InitProc(ADMItemRef item);
ASErr GO_WildPulsedowntitl_InitProc(ADMItemRef item);
ASErr GO_WildPulsedown_InitProc(ADMItemRef item);
ASErr GO_WildPulsedownstoptitl_InitProc(ADMItemRef item);
ASErr GO_WildPulsedownstop_InitProc(ADMItemRef item);
ASErr GO_WildPulseuplengthtitl_InitProc(ADMItemRef item);
ASErr GO_WildPulseuplength_InitProc(ADMItemRef item);
ASErr GO_WildPulseuptitl_InitProc(ADMItemRef item);
ASErr GO_WildPulseup_InitProc(ADMItemRef item);
ASErr GO_WildPulseupstoptitl_InitProc(ADMItemRef item);
ASErr GO_WildPulseupstop_InitProc(ADMItemRef item);
// Although its name lacks the InitProc ending, this has the init signature and can be given to an
// item at creation.
ASErr GO_WildPulse_unit(ADMItemRef item);
void GO_loadWildPulseCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// ---- Zund Z control ----
// Offered on a Zund with the milling tool; live where the language sends
// the depths, on a model that engraves (KVL_PlEngrave).
bool QVR_GO_zControlOffered(void);
// The Z rows are built only if the milling tool is selected at that moment. Choosing another tool
// later does not remove them by itself; the group has to be removed or rebuilt.
ASErr GO_Zund_Zcontrolcbx_InitProc(ADMItemRef item);
ASErr GO_Zund_Zdepthtitl_InitProc(ADMItemRef item);
ASErr GO_Zund_Zdepth_InitProc(ADMItemRef item);
ASErr GO_Zund_Depth_unit(ADMItemRef item);
ASErr GO_Zund_Z_UpPostitl_InitProc(ADMItemRef item);
ASErr GO_Zund_Z_UpPos_InitProc(ADMItemRef item);
ASErr GO_Zund_Z_LiftSpeedtitl_InitProc(ADMItemRef item);
ASErr GO_Zund_Z_LiftSpeed_InitProc(ADMItemRef item);
ASErr GO_Zund_DepthSpeed_unit(ADMItemRef item);
// The Z group has two sliders, for lift speed and for low speed. The builder takes the lower-speed
// slider as the group's end.
ASErr GO_Zund_ZLiftSpeedCTRLItemInitProc(ADMItemRef item);
ASErr GO_Zund_Zincrtitl_InitProc(ADMItemRef item);
ASErr GO_Zund_Zincr_InitProc(ADMItemRef item);
ASErr GO_Zund_Z_DownPostitl_InitProc(ADMItemRef item);
ASErr GO_Zund_Z_DownPos_InitProc(ADMItemRef item);
ASErr GO_Zund_Z_LowSpeedtitl_InitProc(ADMItemRef item);
ASErr GO_Zund_Z_LowSpeed_InitProc(ADMItemRef item);
ASErr GO_Zund_ZLowSpeedCTRLItemInitProc(ADMItemRef item);
void GO_loadZund_ZcontrolCheckBoxesButtonProc(ADMItemRef item, ADMNotifierRef notifier);

// ---- The groups' parts of the expert refresh ----
void QVR_GO_updateOffsets(ADMDialogRef dialog);
void QVR_GO_updateOPOS(ADMDialogRef dialog);
// Aristo gets a feed-mode box where Aristomat, Wild and Zund get the feeder box. The two have
// different item IDs.
void QVR_GO_updateFeeder(ADMDialogRef dialog);
// Which wait items exist depends on the family: Aristomat, the two-wait rows of Ioline and TA10,
// the four-wait rows of the other Wild models, or the Zund port, vacuum and line-type rows.
void QVR_GO_updateWaits(ADMDialogRef dialog);
// Pulse rows are built for the TA400, TA400Tools and TA500 families, the same ones that get the
// Wild mode radios.
void QVR_GO_updatePulses(ADMDialogRef dialog);
void QVR_GO_updateZcontrol(ADMDialogRef dialog);
