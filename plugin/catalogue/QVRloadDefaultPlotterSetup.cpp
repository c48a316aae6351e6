// The generic defaults of the capability block: what a model has unless its
// maker or its series says otherwise.
#include "plugin/catalogue/QVRloadDefaultPlotterSetup.h"

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

// Fills the whole capability block except the ports with plain assignments, so nothing of the
// previously chosen model survives in those fields. Maker and series values are written over this
// base, and a field they leave at a keep mark shows the value stored here. It must therefore run
// before them; run afterwards, it would wipe out their settings.
void QVR_storeGenericPlotterDefaults(QVR_DefaultSetup& b) {
  b.QVR_DEF_PlEmul = kQVR_EmulRolandHPGL;
  b.QVR_DEF_FamilyID = kQVR_FamilyRoland;
  b.QVR_DEF_SeriesFlag = 0;
  b.QVR_DEF_ReservedFlag = 0;
  b.QVR_DEF_PlRelMode = 0;
  b.QVR_DEF_MediaX = 1600;
  b.QVR_DEF_MediaY = 280;
  b.QVR_DEF_PlHome = 0;
  b.QVR_DEF_Plotteraxis = 1;

  b.QVR_DEF_PlAxe = 0;
  b.QVR_DEF_ToolHeadOrigin = 0;
  b.QVR_DEF_SpareSection = 0;
  b.QVR_DEF_Registration = 0;
  b.QVR_DEF_PlotterSetup = 1;
  b.QVR_DEF_PlMore = 0;
  b.QVR_DEF_PlHardC = 1;
  b.QVR_DEF_PlNeedT = 0;
  b.QVR_DEF_PlFoilCut = 0;
  b.QVR_DEF_PlTangeantial = 0;
  b.QVR_DEF_PlZToolOn = 0;
  b.QVR_DEF_PlAutoPenup = 0;
  b.QVR_DEF_PlFeeder = 0;
  b.QVR_DEF_PlChSpeedUp = 1;
  b.QVR_DEF_PlChSpeedDown = 0;
  b.QVR_DEF_PlChPressure = 0;
  b.QVR_DEF_PlChToolOffs = 0;
  b.QVR_DEF_PlChOffsAngle = 0;
  b.QVR_DEF_PlChAccel = 0;
  b.QVR_DEF_PlChRes = 0;
  b.QVR_DEF_PlChPenWait = 0;
  b.QVR_DEF_PlChPenPulse = 0;
  b.QVR_DEF_PlChFeedMode = 0;
  b.QVR_DEF_PlExtraCommand = 0;
  b.QVR_DEF_PlDoFoilcut = 0;
  b.QVR_DEF_PlUseOPOS = 0;
  b.QVR_DEF_PlChZParms = 0;
  b.QVR_DEF_PlChportSel = 0;
  b.QVR_DEF_PlVacDelay = 0;
  b.QVR_DEF_PlChangLTyp = 0;
  b.QVR_DEF_PlEngrave = 0;
  b.QVR_DEF_PlGoldenHead = 0;

  b.QVR_DEF_PlFormat = 24;
  b.QVR_DEF_PlAdvMode = kQVR_JobModeStandard;
  b.QVR_DEF_PlTool = kQVR_ToolKnife;
  b.QVR_DEF_PlToolNumbering = kQVR_ToolNumberingGrow;
  b.QVR_DEF_PlDrMode = kQVR_DrModePlotter;
  b.QVR_DEF_PlMat = 1;
  b.QVR_DEF_PlResUnit = kQVR_ResUnitMmStep;
  b.QVR_DEF_PlHeadID = 1;
  b.QVR_DEF_PlToolID = 1;
  b.QVR_DEF_PlJobID = 1;
  b.QVR_DEF_PlFeeID = kQVR_FeedPastCopies;
  b.QVR_DEF_PlResID = 1;
  b.QVR_DEF_PlBladeID = 0;

  // QVR_MakerSetup::res also starts at 40 rather than at a keep mark, so a change here does not
  // carry over to that default.
  b.QVR_DEF_PlResX = 40;
  b.QVR_DEF_PlResY = 40;
  b.QVR_DEF_PlResZ = 40;

  // The up velocity takes the down velocity's limits and its maximum as value.
  b.QVR_DEF_PlDownVel = {15, 2, 20};
  // Must follow the down velocity, whose limits it reads back: {15, 2, 20} gives an up velocity of
  // {20, 2, 20}.
  b.QVR_DEF_PlUpVel = {b.QVR_DEF_PlDownVel.max, b.QVR_DEF_PlDownVel.min, b.QVR_DEF_PlDownVel.max};
  // Triplets are ordered value, minimum, maximum. The maximum is also the base for languages that
  // count levels: with eight levels, one is 200 / 8 = 25.
  b.QVR_DEF_PlPres = {130, 30, 200};
  b.QVR_DEF_PlOffs = {18, 0, 100};
  b.QVR_DEF_PlOffsAng = {30, 0, 180};
  b.QVR_DEF_PlUpAcc = {0.5, 0.1, 0.5};
  b.QVR_DEF_PlDownAcc = {0.3, 0.1, 0.5};
  b.QVR_DEF_PlBefUpDel = {0, 0, 0};
  b.QVR_DEF_PlAftUpDel = {0, 0, 0};
  b.QVR_DEF_PlBefDownDel = {0, 0, 0};
  b.QVR_DEF_PlAftDownDel = {0, 0, 0};

  b.QVR_DEF_PlZSelPo = 0;
  b.QVR_DEF_PlZBefPoDel = 0;
  b.QVR_DEF_PlZAftPoDel = 0;
  b.QVR_DEF_PlZVacDel = 0;
  b.QVR_DEF_PlZLTyp = 1;
  b.QVR_DEF_PlZAxUp = 0;
  b.QVR_DEF_PlZAxDown = 0;
  b.QVR_DEF_PlZAxUpVel = {0, 0, 0};
  b.QVR_DEF_PlZAxDownVel = {0, 0, 0};
  b.QVR_DEF_PlDownPulLen = {0, 0, 0};
  b.QVR_DEF_PlDownPul = {0, 0, 0};
  b.QVR_DEF_PlDownHold = {0, 0, 0};
  b.QVR_DEF_PlUpPulLen = {0, 0, 0};
  b.QVR_DEF_PlUpPul = {0, 0, 0};
  b.QVR_DEF_PlUpHold = {0, 0, 0};

  // Optical marks: X distance, Y distance, X size, Y size, count.
  QVR_storeOpticalMarks(b, {1200, 1200, 48, 48, 2}, {52000, 64000, 400, 400, 64},
                        {2400, 21600, 60, 60, 14});

  b.QVR_DEF_PlMilVel = {0, 0, 100};
  b.QVR_DEF_PlMatDep = {0, 0, 100};
  b.QVR_DEF_PlDepIncr = {0, 0, 100};
  // Ties the largest depth step to the material depth limit, replacing the maximum set just above;
  // both are 100 here, so a new depth limit carries over.
  b.QVR_DEF_PlDepIncr.max = b.QVR_DEF_PlMatDep.max;
}

// All three arrays share one index order, and values are stored as given, without being held to
// the limits.
void QVR_storeOpticalMarks(QVR_DefaultSetup& b, const QVR_OpticalMarks& minima,
                           const QVR_OpticalMarks& maxima, const QVR_OpticalMarks& values) {
  for (int i = 0; i < 5; i++) {
    b.QVR_DEF_PlOPOSMin[i] = minima[i];
    b.QVR_DEF_PlOPOSMax[i] = maxima[i];
  }
  // The limits stay arrays while the values go to named fields, so index 1 of either limit array
  // belongs to the Y distance: 21600 within 1200 to 64000 for the generic set.
  b.QVR_DEF_PlOPOSXDis = values[0];
  b.QVR_DEF_PlOPOSYDis = values[1];
  b.QVR_DEF_PlOPOSXSize = values[2];
  b.QVR_DEF_PlOPOSYSize = values[3];
  b.QVR_DEF_PlOPOSXN = values[4];
}

// Resets the block held in g, which must exist before the call; the plugin reference is not used.
void QVR_loadDefaultPlotterSetup(SPPluginRef /*plugin*/) {
  QVR_storeGenericPlotterDefaults(g->QVR_G_defaultSetup);
}
