// Set-up preamble of the Anagraph language (17004): initialise, the
// resolution chosen from the user's resolution choice, a feed length, the
// tool and the settings block. The initialise leaves the plotter in absolute
// mode; relative moves are announced with "PR;" at the end.
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"

namespace {

// Plotter units per millimetre by resolution choice (KVL_PlResID 87..91) for
// the two model groups that offer a choice (the model quirks
// kQVR_QuirkAnagraphResolutionsA and B); every other choice and every other
// model gets 39.37 (1000 units per inch).
const double kQVRanagraphDefault = 39.37;
const double kQVRanagraphResolutions[][2] = {
    // A       B
    {39.37, 39.37},   // 87
    {100, 40},        // 88
    {236.22, 100},    // 89
    {393.7, 236.22},  // 90
    {39.37, 393.7},   // 91
};

}  // namespace

double QVRR_anagraphResolution(void) {
  const QVRDeviceID device = g->KVL_DeviceID;
  int column = -1;
  if (QVR_modelHasQuirk(device, kQVR_QuirkAnagraphResolutionsA)) column = 0;
  if (QVR_modelHasQuirk(device, kQVR_QuirkAnagraphResolutionsB)) column = 1;
  const int32_t row = QVR_PLT.KVL_PlResID - kQVR_FirstResolution;
  if (column < 0 || row < 0 || row > 4) return kQVRanagraphDefault;
  return kQVRanagraphResolutions[row][column];
}

ASInt32 QVR_resumeAnagraph(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  const customerPlotterStruct& p = QVR_PLT;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  // The job entry settled the same value before deriving its plotter units;
  // storing it again keeps the model's resolution for the next job.
  g->QVR_G_defaultSetup.QVR_DEF_PlResX = QVRR_anagraphResolution();
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdResolution, g->QVR_G_defaultSetup.QVR_DEF_PlResX));
  if (p.KVL_PlFeeID == kQVR_FeedOneInFromAxis)
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdFeed, QVRR_value(p.KVL_PlXPAN, 0) * QVRR_value(p.KVL_PlRes, 0)));
  else if (p.KVL_PlFeeID != kQVR_FeedNone)
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdFeed, QVR_OUT.QVR_PLU_PROJET_ROT_CAD_MARGE.right));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlTool == kQVR_ToolPen ? 1 : 0));
  // Blade offset in hundredths of the plotter unit.
  const double offset = QVRR_value(p.KVL_PlOffs, 0) * QVRR_value(p.KVL_PlRes, 0) / 100.0;
  if (p.KVL_PlDrMode == kQVR_DrModePredefined) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel));
    QVRR_upVelocityActive();
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
    QVRR_downVelocityActive();
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
    if (p.KVL_PlChToolOffs) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOffset, offset));
    if (p.KVL_PlChOffsAngle) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, p.KVL_PlOffsAng));
  } else if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
    if (p.KVL_PlChSpeedUp) {
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdUpVelocity, p.KVL_PlUpVel));
      QVRR_upVelocityActive();
    }
    if (p.KVL_PlChSpeedDown) {
      QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdDownVelocity, p.KVL_PlDownVel));
      QVRR_downVelocityActive();
    }
    if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
    if (p.KVL_PlChToolOffs) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOffset, offset));
    if (p.KVL_PlChOffsAngle) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, p.KVL_PlOffsAng));
  }
  return QVRR_announceRelative(o);
}
