// The preference key tables and their walker. Each table lists its keys in
// load order with the range of every number; the saver walks the same rows,
// so a key is always stored and read under one name.
#include "plugin/settings/QVRprefKeys.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRmacRoman.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"

#define QVR_MEMBER(path) offsetof(QVR_Globals, path), sizeof(((QVR_Globals*)nullptr)->path)
#define GLB(m) QVR_MEMBER(m)
#define SER(m) QVR_MEMBER(KVLQ_10.KVLR10_SER_cust.m)
#define PLT(m) QVR_MEMBER(KVLQ_10.KVLR10_PLT_cust.m)
#define OUT(m) QVR_MEMBER(KVLQ_10.KVLR10_OUT_cust.m)

#define B kQVR_PrefBool
#define I kQVR_PrefInt
#define R kQVR_PrefReal
#define T kQVR_PrefText
#define P kQVR_PrefPoint
#define LS kQVR_LoadSave
#define LO kQVR_LoadOnly
#define SO kQVR_SaveOnly
#define TO kQVR_TypedOnly
#define JS kQVR_JobSaved

// Limits the current model states: a triplet's minimum and maximum (with
// the step its field shows it at), or a lower bound of the table and the
// model's maximum.
#define CAPOFF(f) (ptrdiff_t) offsetof(QVR_Globals, QVR_G_defaultSetup.f)
#define CAP(t, step) {0, 0, CAPOFF(t.min), CAPOFF(t.max), false, step, CAPOFF(t.value)}
#define CAPMAX(lo, field) {lo, 0, kQVR_BoundFixed, CAPOFF(field), false, kQVR_StepWhole}
#define FREE kQVR_StepFree
#define WHOLE kQVR_StepWhole

namespace {

// Ranges of the numbers the model gives no limits for, by what they mean.
// Lengths are in points (kQVR_PointsPerMillimetre to the millimetre).
const QVR_PrefRange kMenuRow = {0, kQVR_LastMenuRow};
const QVR_PrefRange kModel = {kQVR_FirstDeviceID + 1, kQVR_LastDeviceID};
const QVR_PrefRange kUnit = {kQVR_FirstUnit, kQVR_LastUnit};
const QVR_PrefRange kMethod = {1, 4};       // USB, serial, Centronics, file
const QVR_PrefRange kUSBSlot = {0, 6};      // 0: none
const QVR_PrefRange kPortIndex = {0, 6};
const QVR_PrefRange kCharCode = {0, 255};
const QVR_PrefRange kQuality = {1, 3};      // entries of the quality menu
const QVR_PrefRange kEmulation = {kQVR_FirstEmulation, kQVR_LastEmulation};
const QVR_PrefRange kAxis = {0, 3};
const QVR_PrefRange kID = {0, 32767};       // menu entries and item IDs: 16 bits in the catalogue
// 0 would put every point at the origin.
const QVR_PrefRange kScale = {.min = 0.01, .max = 1e6, .unit = kQVR_HeldInPercent};
// 0 until red-line mode is first used.
const QVR_PrefRange kRedLineScale = {.min = 0, .max = 1e6, .unit = kQVR_HeldInPercent};
const QVR_PrefRange kZoom = {.min = 1, .max = 10000, .unit = kQVR_HeldInPercent};
const QVR_PrefRange kLength = {.min = 0, .max = 1e6, .unit = kQVR_HeldInPoints};  // about 353 m
// Frame and margin widths, tile overlap: up to 1 m.
const QVR_PrefRange kSide = {.min = 0, .max = 2834.646, .unit = kQVR_HeldInPoints};
// The catalogue's longest media is 100 m.
const QVR_PrefRange kPanel = {.min = 1, .max = 1e6, .unit = kQVR_HeldInPoints};
// Copies, passes and the copy grid: as many as the output dialog takes.
const QVR_PrefRange kCount = {1, 99999, kQVR_BoundFixed, kQVR_BoundFixed, true};
// A job's plot files are numbered by panel copy, and a name's number stops
// below 999: more copies could never be written.
const QVR_PrefRange kPanelCopies = {1, 998, kQVR_BoundFixed, kQVR_BoundFixed, true};
const QVR_PrefRange kPanelNumber = {1, 250000, kQVR_BoundFixed, kQVR_BoundFixed, true};  // 500 x 500 tiles at most
const QVR_PrefRange kPanelCount = {0, 250000};   // 0: nothing selected
const QVR_PrefRange kGridSide = {0, 500, kQVR_BoundFixed, kQVR_BoundFixed, true};  // panels along one side
const QVR_PrefRange kResolution = {0.1, 10000};  // plotter units per millimetre
const QVR_PrefRange kUnitsPerPoint = {0.01, 10000};
// Z-axis positions and delays: whole millimetres and milliseconds, as they
// are sent, whatever unit the output dialog shows them in.
const QVR_PrefRange kZValue = {0, 100000};
const QVR_PrefRange kZDelay = {0, 100000, kQVR_BoundFixed, kQVR_BoundFixed, false, kQVR_StepWhole};
const QVR_PrefRange kZPosition = {0, 100000, kQVR_BoundFixed, kQVR_BoundFixed, false, kQVR_StepWhole};
const QVR_PrefRange kLineType = {0, 8, kQVR_BoundFixed, kQVR_BoundFixed, false, kQVR_StepWhole};
const QVR_PrefRange kWildMode = {kQVR_FeedFirstWildMode, kQVR_FeedLastWildMode};
// A point of the tool head lies on the panel, the plotter's area.
const QVR_PrefRange kAlongPanelX = {.min = 0, .max = 0, .capMax = (ptrdiff_t)offsetof(QVR_Globals, KVLQ_10.KVLR10_PLT_cust.KVL_PlXPAN),
                                    .unit = kQVR_HeldInPoints};
const QVR_PrefRange kAlongPanelY = {.min = 0, .max = 0, .capMax = (ptrdiff_t)offsetof(QVR_Globals, KVLQ_10.KVLR10_PLT_cust.KVL_PlYPAN),
                                    .unit = kQVR_HeldInPoints};
const QVR_PrefChoice kWithModel = kQVR_ChosenWithModel;
const QVR_PrefChoice kWithPort = kQVR_ChosenWithPort;

}  // namespace

// clang-format off
const QVR_PrefKey kQVR_GlobalKeys[] = {
  // The sub-group and device are checked against the catalogue by the start-up.
  {"KVL_DeviceSubGroupID", I, LS, GLB(KVL_DeviceSubGroupID), kMenuRow, kWithModel},
  {"KVL_DeviceID",         I, LS, GLB(KVL_DeviceID),       kModel, kWithModel},
  {"KVL_UnitID",           I, LS, GLB(KVL_UnitID),         kUnit},
  {"KVL_Version",          T, SO, GLB(KVL_Version)},
};

const QVR_PrefKey kQVR_PortChoiceKeys[] = {
  // The connections the model offers.
  {"KVL_SOX_USBREADY",        B, LS, SER(KVL_SOX_USBREADY),        {}, kWithModel},
  {"KVL_SOX_SERIALREADY",     B, LS, SER(KVL_SOX_SERIALREADY),     {}, kWithModel},
  {"KVL_SOX_CENTRONICSREADY", B, LS, SER(KVL_SOX_CENTRONICSREADY), {}, kWithModel},
  {"KVL_SOX_QVRGO",           B, LS, SER(KVL_SOX_QVRGO),           {}, kWithModel},
  {"KVL_SOX_Method",          I, LS, SER(SER_OSX_OUTPUT_METHOD), kMethod},
};

const QVR_PrefKey kQVR_SerialKeys[] = {
  {"KVL_SDialog",        P, LS, SER(KVL_SDialog)},
  {"KVL_SOX_bsdName",    T, LS, SER(KVL_SOX_bsdName)},
  {"KVL_SOX_BsdPortOut", T, LS, SER(KVL_SOX_BsdPortOut)},
  {"KVL_SOX_BsdPortIn",  T, LS, SER(KVL_SOX_BsdPortIn)},
  // Places in the lists of USB plotters and serial ports a session finds.
  {"KVL_SOX_USBPort",    I, LS, SER(QVR_USBPORT),          kUSBSlot, kWithPort},
  {"KVL_SPort",          I, LS, SER(KVL_SPort),            kPortIndex, kWithPort},
  {"KVL_SBaudrate",      I, LS, SER(KVL_SBaudrate),        {1, 16}},
  {"KVL_SDatabits",      I, LS, SER(KVL_SDatabits),        {1, 4}},
  {"KVL_SStopbits",      I, LS, SER(KVL_SStopbits),        {1, 2}},
  {"KVL_SParity",        I, LS, SER(KVL_SParity),          {1, 3}},
  {"KVL_SHandshake",     I, LS, SER(KVL_SHandshake),       {1, 2}},
  {"KVL_SXon",           I, LS, SER(KVL_SXon),             kCharCode},
  {"KVL_SXoff",          I, LS, SER(KVL_SXoff),            kCharCode},
};

const QVR_PrefKey kQVR_OutputKeys[] = {
  {"KVL_OUTQual",           I, LS, OUT(KVL_OUTQual),       kQuality},
  {"KVL_OUTREDUCEVIEW",     B, LS, OUT(KVL_OUTREDUCEVIEW)},
  {"KVL_OUTPORTR",          B, LS, OUT(KVL_OUTPORTR)},
  {"KVL_OUT_PANAL",         B, LS, OUT(KVL_OUT_PANAL)},
  {"KVL_OUT_SMARTSCALECBX", B, LO, OUT(KVL_OUT_SMARTSCALECBX)},
  {"KVL_OUT_CADRECBX",      B, LS, OUT(KVL_OUT_CADRECBX)},
  {"KVL_USE_HL4CADCBX",     B, LS, OUT(KVL_USE_HL4CADCBX)},
  {"KVL_USE_RECT4CADCBX",   B, LS, OUT(KVL_USE_RECT4CADCBX)},
  {"KVL_OUT_MARGECBX",      B, LS, OUT(KVL_OUT_MARGECBX)},
  {"KVL_USE_HL4MARCBX",     B, LS, OUT(KVL_USE_HL4MARCBX)},
  {"KVL_USE_RECT4MARCBX",   B, LS, OUT(KVL_USE_RECT4MARCBX)},
  {"KVL_OUT_SHOWTILECBX",   B, LS, OUT(KVL_OUT_SHOWTILECBX)},
  {"KVL_OUT_OVERLCBX",      B, LS, OUT(KVL_OUT_OVERLCBX)},
  {"KVL_OUT_OPTICBX",       B, LS, OUT(KVL_OUT_OPTICBX)},
  {"KVL_OUT_MIRCBX",        B, LS, OUT(KVL_OUT_MIRCBX)},
  {"KVL_OUT_DORARDCBX",     B, LS, OUT(KVL_OUT_DORARDCBX)},
  {"KVL_OUT_REDSELC",       B, LS, OUT(KVL_OUT_REDSELC)},
  {"KVL_OUT_PAUSECBX",      B, LS, OUT(KVL_OUT_PAUSECBX)},
  {"KVL_OUTZOOMPREVCBX",    B, LS, OUT(KVL_OUTZOOMPREVCBX)},
  {"KVL_OUT_KPROP",         B, LS, OUT(KVL_OUT_KPROP)},
  {"KVL_OUT_KPCOPIES",      B, LS, OUT(KVL_OUT_KPCOPIES)},
  {"KVL_OUT_REDLINE",       B, LS, OUT(KVL_OUT_REDLINE)},
  {"KVL_OUT_FRTILECBX",     B, LS, OUT(KVL_OUT_FRTILECBX)},
  // The panel size of the plotter settings, kept here too for readers of the store.
  {"KVL_OUT_XPAN",          R, SO, PLT(KVL_PlXPAN),        kPanel},
  {"KVL_OUT_YPAN",          R, SO, PLT(KVL_PlYPAN),        kPanel},
  {"KVL_OUT_SCAL",          R, LS, OUT(KVL_OUT_SCAL),      kScale},
  {"KVL_OUTZOOMPREV",       R, LS, OUT(KVL_OUTZOOMPREV),   kZoom},
  {"KVL_OUT_SCALL",         R, LS, OUT(KVL_OUT_SCALL),     kScale},
  {"KVL_OUT_SCALH",         R, LS, OUT(KVL_OUT_SCALH),     kScale},
  {"KVL_OUT_UNISCAL",       R, LS, OUT(KVL_OUT_UNISCAL),   kRedLineScale},
  {"KVL_OUT_UNIHEIG",       R, LS, OUT(KVL_OUT_UNIHEIG),   kLength},
  {"KVL_OUT_COP",           R, LS, OUT(KVL_OUT_COP),       kCount},
  {"KVL_OUT_STPS",          R, LS, OUT(KVL_OUT_STPS),      kCount},
  {"KVL_OUT_PANCOP",        R, LS, OUT(KVL_OUT_PANCOP),    kPanelCopies},
  // The copy grid the user sets when the copies are not fixed to the grid
  // that fits (columns, rows).
  {"KVL_OUT_COPX",          R, LS, OUT(QVR_G_userCopiesX), kCount},
  {"KVL_OUT_COPY",          R, LS, OUT(QVR_G_userCopiesY), kCount},
  {"KVL_OUT_FRPAN",         R, LS, OUT(KVL_OUT_FRPAN),     kPanelNumber},
  {"KVL_OUT_TOPAN",         R, LS, OUT(KVL_OUT_TOPAN),     kPanelNumber},
  // The grid the panel range was chosen on: its count, columns and rows.
  {"KVL_OUT_MAXTOP",        R, JS, OUT(KVL_OUT_MAXTOP),    kPanelCount},
  {"KVL_OUT_TILESX",        R, JS, OUT(QVR_G_tileCountX),  kGridSide},
  {"KVL_OUT_TILESY",        R, JS, OUT(QVR_G_tileCountY),  kGridSide},
  {"KVL_OUT_FRA_T",         R, LS, OUT(KVL_OUT_FRA_T),     kSide},
  {"KVL_OUT_FRA_B",         R, LS, OUT(KVL_OUT_FRA_B),     kSide},
  {"KVL_OUT_FRA_R",         R, LS, OUT(KVL_OUT_FRA_R),     kSide},
  {"KVL_OUT_FRA_L",         R, LS, OUT(KVL_OUT_FRA_L),     kSide},
  {"KVL_OUT_MAR_T",         R, LS, OUT(KVL_OUT_MAR_T),     kSide},
  {"KVL_OUT_MAR_B",         R, LS, OUT(KVL_OUT_MAR_B),     kSide},
  {"KVL_OUT_MAR_R",         R, LS, OUT(KVL_OUT_MAR_R),     kSide},
  {"KVL_OUT_MAR_L",         R, LS, OUT(KVL_OUT_MAR_L),     kSide},
};

const QVR_PrefKey kQVR_PlotterKeys[] = {
  {"KVL_PlProjSet",        B, LS, PLT(KVL_PlProjSet)},
  {"KVL_PlHideTilSet",     B, LS, PLT(KVL_PlHideTilSet)},
  {"KVL_PlHideToolHeadOr", B, LS, PLT(KVL_PlHideToolHeadOr)},
  // The catalogue offers the tool-head origin section for no model; the
  // user switches it on per model here.
  {"KVL_PlToolHeadOrigin", B, LS, PLT(QVR_G_hasToolHeadOrigin)},
  {"KVL_PlHideRegistSet",  B, LS, PLT(KVL_PlHideRegistSet)},
  {"KVL_PlHideSet",        B, LS, PLT(KVL_PlHideSet)},
  {"KVL_PlHideExpt",       B, LS, PLT(KVL_PlHideExpt)},
  {"KVL_GOHideJob",        B, LS, PLT(KVL_GOHideJob)},
  {"KVL_GOHideMore",       B, LS, PLT(KVL_GOHideMore)},
  {"KVL_M_Dialog",         P, LS, PLT(KVL_M_Dialog)},
  {"KVL_PlEmul",           I, LS, PLT(KVL_PlEmul),         kEmulation},
  {"KVL_PlRelMode",        B, LS, PLT(KVL_PlRelMode)},
  {"KVL_PlHome",           B, LS, PLT(KVL_PlHome)},
  {"KVL_Plotteraxis",      I, LS, PLT(KVL_Plotteraxis),    kAxis},
  {"KVL_PlAxe",            B, LS, PLT(KVL_PlAxe)},
  {"KVL_PlMore",           B, SO, PLT(KVL_PlMore)},
  {"KVL_PlHardC",          B, SO, PLT(KVL_PlHardC)},
  {"KVL_PlNeedT",          B, SO, PLT(KVL_PlNeedT)},
  {"KVL_PlFoilCut",        B, LS, PLT(KVL_PlFoilCut)},
  {"KVL_PlTangeantial",    B, LS, PLT(KVL_PlTangeantial)},
  {"KVL_PlZToolOn",        B, SO, PLT(KVL_PlZToolOn)},
  {"KVL_PlAutoPenup",      B, LS, PLT(KVL_PlAutoPenup)},
  {"KVL_PlFeeder",         B, LS, PLT(KVL_PlFeeder)},
  {"KVL_PlChSpeedUp",      B, LS, PLT(KVL_PlChSpeedUp)},
  {"KVL_PlChSpeedDown",    B, LS, PLT(KVL_PlChSpeedDown)},
  {"KVL_PlChPressure",     B, LS, PLT(KVL_PlChPressure)},
  {"KVL_PlChToolOffs",     B, LS, PLT(KVL_PlChToolOffs)},
  {"KVL_PlChOffsAngle",    B, LS, PLT(KVL_PlChOffsAngle)},
  {"KVL_PlChAccel",        B, LS, PLT(KVL_PlChAccel)},
  {"KVL_PlChRes",          B, LS, PLT(KVL_PlChRes)},
  {"KVL_PlChPenWait",      B, LS, PLT(KVL_PlChPenWait)},
  {"KVL_PlChPenPulse",     B, LS, PLT(KVL_PlChPenPulse)},
  {"KVL_PlChFeedMode",     B, LS, PLT(KVL_PlChFeedMode)},
  // QVR_G_chSpeedDown2 is not stored: it always follows the model, and
  // storing it under KVL_PlChSpeedDown would overwrite the user's flag.
  {"KVL_PlDoFoilcut",      B, LS, PLT(KVL_PlDoFoilcut)},
  {"KVL_PlUseOPOS",        B, LS, PLT(KVL_PlUseOPOS)},
  {"KVL_PlChZParms",       B, LS, PLT(KVL_PlChZParms)},
  {"KVL_PlChportSel",      B, LS, PLT(KVL_PlChportSel)},
  {"KVL_PlVacDelay",       B, LS, PLT(KVL_PlVacDelay)},
  {"KVL_PlChangLTyp",      B, LS, PLT(KVL_PlChangLTyp)},
  {"KVL_PlEngrave",        B, LS, PLT(KVL_PlEngrave)},
  {"KVL_PlGoldenHead",     B, LS, PLT(KVL_PlGoldenHead)},
  {"KVL_PlFormat",         I, LS, PLT(KVL_PlFormat),       kID},
  {"KVL_PlTool",           I, LS, PLT(KVL_PlTool),         kID},
  {"KVL_PlToolNumbering",  I, LS, PLT(KVL_PlToolNumbering), kID},
  {"KVL_PlDrMode",         I, LS, PLT(KVL_PlDrMode),       kID},
  {"KVL_PlMat",            I, LS, PLT(KVL_PlMat),          kID},
  {"KVL_PlResUnit",        I, LS, PLT(KVL_PlResUnit),      kID},
  {"KVL_PlHeadID",         I, LS, PLT(KVL_PlHeadID),       kID},
  {"KVL_PlToolID",         I, LS, PLT(KVL_PlToolID),       kID},
  {"KVL_PlJobID",          I, LS, PLT(KVL_PlJobID),        kID},
  {"KVL_PlFeeID",          I, LS, PLT(KVL_PlFeeID),        kID},
  {"KVL_PlWildMode",       I, LS, PLT(KVL_PlWildMode),     kWildMode},
  {"KVL_PlResID",          I, LS, PLT(KVL_PlResID),        kID},
  {"KVL_PlBladeID",        I, LS, PLT(KVL_PlBladeID),      kID},
  {"KVL_PlAdvMode",        I, SO, PLT(KVL_PlAdvMode),      kID},
  {"KVL_PLT_OVERL",        R, LS, PLT(KVL_PLT_OVERL),      kSide},
  {"KVL_PlXPAN",           R, LS, PLT(KVL_PlXPAN),         kPanel},
  {"KVL_PlYPAN",           R, LS, PLT(KVL_PlYPAN),         kPanel},
  // The model's resolution as its job takes it (the step chosen), and the
  // plotter units per point each job sets from it (or from the DM/PL unit
  // chosen): saved for readers of the store.
  {"KVL_PlResX",           R, SO, GLB(QVR_G_defaultSetup.QVR_DEF_PlResX), kResolution, kWithModel},
  {"KVL_PlResY",           R, SO, GLB(QVR_G_defaultSetup.QVR_DEF_PlResY), kResolution, kWithModel},
  {"KVL_PlResZ",           R, SO, PLT(KVL_PlResZ),         kResolution, kWithModel},
  {"KVL_PlRes",            R, SO, PLT(KVL_PlRes),          kUnitsPerPoint, kWithModel},
  // Speeds in whole centimetres per second, or the steps the language
  // sends them in, whatever unit the dialog shows them in.
  {"KVL_PlUpVel",          R, LS, PLT(KVL_PlUpVel),        CAP(QVR_DEF_PlUpVel, WHOLE)},
  {"KVL_PlDownVel",        R, LS, PLT(KVL_PlDownVel),      CAP(QVR_DEF_PlDownVel, WHOLE)},
  {"KVL_PlPres",           R, LS, PLT(KVL_PlPres),         CAP(QVR_DEF_PlPres, WHOLE)},
  {"KVL_PlOffs",           R, LS, PLT(KVL_PlOffs),         CAP(QVR_DEF_PlOffs, WHOLE)},
  {"KVL_PlOffsAng",        R, LS, PLT(KVL_PlOffsAng),      CAP(QVR_DEF_PlOffsAng, WHOLE)},
  {"KVL_PlUpAcc",          R, LS, PLT(KVL_PlUpAcc),        CAP(QVR_DEF_PlUpAcc, FREE)},
  {"KVL_PlDownAcc",        R, LS, PLT(KVL_PlDownAcc),      CAP(QVR_DEF_PlDownAcc, kQVR_StepAcceleration)},
  {"KVL_PlBefUpDel",       R, LS, PLT(KVL_PlBefUpDel),     CAP(QVR_DEF_PlBefUpDel, WHOLE)},
  {"KVL_PlAftUpDel",       R, LS, PLT(KVL_PlAftUpDel),     CAP(QVR_DEF_PlAftUpDel, WHOLE)},
  {"KVL_PlBefDownDel",     R, LS, PLT(KVL_PlBefDownDel),   CAP(QVR_DEF_PlBefDownDel, WHOLE)},
  {"KVL_PlAftDownDel",     R, LS, PLT(KVL_PlAftDownDel),   CAP(QVR_DEF_PlAftDownDel, WHOLE)},
  {"KVL_PlZSelPo",         R, LS, PLT(KVL_PlZSelPo),       kZValue},
  {"KVL_PlZBefPoDel",      R, LS, PLT(KVL_PlZBefPoDel),    kZDelay},
  {"KVL_PlZAftPoDel",      R, LS, PLT(KVL_PlZAftPoDel),    kZDelay},
  {"KVL_PlZVacDel",        R, LS, PLT(KVL_PlZVacDel),      kZDelay},
  {"KVL_PlZLTyp",          R, LS, PLT(KVL_PlZLTyp),        kLineType},
  {"KVL_PlZAxUp",          R, LS, PLT(KVL_PlZAxUp),        kZPosition},
  {"KVL_PlZAxDown",        R, LS, PLT(KVL_PlZAxDown),      kZPosition},
  {"KVL_PlZAxUpVel",       R, LS, PLT(KVL_PlZAxUpVel),     CAP(QVR_DEF_PlZAxUpVel, WHOLE)},
  {"KVL_PlZAxDownVel",     R, LS, PLT(KVL_PlZAxDownVel),   CAP(QVR_DEF_PlZAxDownVel, WHOLE)},
  {"KVL_PlDownPulLen",     R, LS, PLT(KVL_PlDownPulLen),   CAP(QVR_DEF_PlDownPulLen, WHOLE)},
  {"KVL_PlDownPul",        R, LS, PLT(KVL_PlDownPul),      CAP(QVR_DEF_PlDownPul, WHOLE)},
  {"KVL_PlDownHold",       R, LS, PLT(KVL_PlDownHold),     CAP(QVR_DEF_PlDownHold, WHOLE)},
  {"KVL_PlUpPulLen",       R, LS, PLT(KVL_PlUpPulLen),     CAP(QVR_DEF_PlUpPulLen, WHOLE)},
  {"KVL_PlUpPul",          R, LS, PLT(KVL_PlUpPul),        CAP(QVR_DEF_PlUpPul, WHOLE)},
  {"KVL_PlUpHold",         R, LS, PLT(KVL_PlUpHold),       CAP(QVR_DEF_PlUpHold, WHOLE)},
  {"KVL_PlOPOSXDis",       R, LS, PLT(KVL_PlOPOSXDis),     CAPMAX(0, QVR_DEF_PlOPOSMax[0])},
  {"KVL_PlOPOSYDis",       R, LS, PLT(KVL_PlOPOSYDis),     CAPMAX(0, QVR_DEF_PlOPOSMax[1])},
  {"KVL_PlOPOSXSize",      R, LS, PLT(KVL_PlOPOSXSize),    CAPMAX(0, QVR_DEF_PlOPOSMax[2])},
  {"KVL_PlOPOSYSize",      R, LS, PLT(KVL_PlOPOSYSize),    CAPMAX(0, QVR_DEF_PlOPOSMax[3])},
  {"KVL_PlOPOSXN",         R, LS, PLT(KVL_PlOPOSXN),       CAPMAX(0, QVR_DEF_PlOPOSMax[4])},
  {"KVL_PlMilVel",         R, LS, PLT(KVL_PlMilVel),       CAP(QVR_DEF_PlMilVel, FREE)},
  {"KVL_PlMatDep",         R, LS, PLT(KVL_PlMatDep),       CAP(QVR_DEF_PlMatDep, WHOLE)},
  {"KVL_PlDepIncr",        R, LS, PLT(KVL_PlDepIncr),      CAP(QVR_DEF_PlDepIncr, WHOLE)},
};
const QVR_PrefKey kQVR_TypedKeys[] = {
  {"QVR_G_originOffsetX",     R, TO, OUT(QVR_G_originOffsetX),     kLength},
  {"QVR_G_originOffsetY",     R, TO, OUT(QVR_G_originOffsetY),     kLength},
  {"QVR_G_toolHeadParkingX",  R, TO, OUT(QVR_G_toolHeadParkingX),  kAlongPanelX},
  {"QVR_G_toolHeadParkingY",  R, TO, OUT(QVR_G_toolHeadParkingY),  kAlongPanelY},
  {"QVR_G_toolHeadPositionX", R, TO, OUT(QVR_G_toolHeadPositionX), kAlongPanelX},
  {"QVR_G_toolHeadPositionY", R, TO, OUT(QVR_G_toolHeadPositionY), kAlongPanelY},
};

// The labels of the fields that show a saved number, as the palette (list
// 20002) and the output dialog (list 20004) show them; a field of a pair
// or of four sides names its own in brackets.
struct QVR_PrefLabel {
  const char* key;
  const char* label;
};
const QVR_PrefLabel kQVR_PrefLabels[] = {
  {"KVL_OUT_SCAL",     "Scale"},
  {"KVL_OUT_SCALL",    "Scale (width)"},
  {"KVL_OUT_SCALH",    "Scale (height)"},
  {"KVL_OUT_COP",      "Copies"},
  {"KVL_OUT_COPX",     "Copies (columns)"},
  {"KVL_OUT_COPY",     "Copies (rows)"},
  {"KVL_OUT_STPS",     "Repeats"},
  {"KVL_OUT_PANCOP",   "Copies of each panel"},
  {"KVL_OUT_FRPAN",    "Panels (from)"},
  {"KVL_OUT_TOPAN",    "Panels (to)"},
  {"KVL_OUT_FRA_T",    "Frame (top)"},
  {"KVL_OUT_FRA_B",    "Frame (bottom)"},
  {"KVL_OUT_FRA_R",    "Frame (right)"},
  {"KVL_OUT_FRA_L",    "Frame (left)"},
  {"KVL_OUT_MAR_T",    "Margin (top)"},
  {"KVL_OUT_MAR_B",    "Margin (bottom)"},
  {"KVL_OUT_MAR_R",    "Margin (right)"},
  {"KVL_OUT_MAR_L",    "Margin (left)"},
  {"KVL_OUTQual",      "Quality"},
  {"KVL_PLT_OVERL",    "Overlap"},
  {"KVL_PlXPAN",       "Panel (X)"},
  {"KVL_PlYPAN",       "Panel (Y)"},
  {"KVL_Plotteraxis",  "Plotter axis"},
  {"KVL_PlEmul",       "Language"},
  {"KVL_PlFormat",     "Format"},
  {"KVL_PlUpVel",      "Up speed"},
  {"KVL_PlDownVel",    "Down speed"},
  {"KVL_PlPres",       "Pressure"},
  {"KVL_PlDownAcc",    "Acceleration"},
  {"KVL_PlOffs",       "Tool offset"},
  {"KVL_PlOffsAng",    "Offset angle"},
  {"KVL_PlBefUpDel",   "Before up"},
  {"KVL_PlAftUpDel",   "After up"},
  {"KVL_PlBefDownDel", "Before down"},
  {"KVL_PlAftDownDel", "After down"},
  {"KVL_PlZVacDel",    "Vacuum delay"},
  {"KVL_PlZLTyp",      "Line type"},
  {"KVL_PlZAxUp",      "Up position"},
  {"KVL_PlZAxDown",    "Down position"},
  {"KVL_PlZAxUpVel",   "Lift speed"},
  {"KVL_PlZAxDownVel", "Lowering speed"},
  {"KVL_PlDownPulLen", "Down pulse length"},
  {"KVL_PlDownPul",    "Down pulse"},
  {"KVL_PlDownHold",   "Down stop time"},
  {"KVL_PlUpPulLen",   "Up pulse length"},
  {"KVL_PlUpPul",      "Up pulse"},
  {"KVL_PlUpHold",     "Up stop time"},
  {"KVL_PlOPOSXDis",   "X distance"},
  {"KVL_PlOPOSYDis",   "Y distance"},
  {"KVL_PlOPOSXSize",  "X size"},
  {"KVL_PlOPOSYSize",  "Y size"},
  {"KVL_PlMatDep",     "Material depth"},
  {"KVL_PlDepIncr",    "Depth increment"},
};
// clang-format on

const size_t kQVR_TypedKeyCount = sizeof kQVR_TypedKeys / sizeof kQVR_TypedKeys[0];
const size_t kQVR_GlobalKeyCount = sizeof kQVR_GlobalKeys / sizeof kQVR_GlobalKeys[0];
const size_t kQVR_PortChoiceKeyCount = sizeof kQVR_PortChoiceKeys / sizeof kQVR_PortChoiceKeys[0];
const size_t kQVR_SerialKeyCount = sizeof kQVR_SerialKeys / sizeof kQVR_SerialKeys[0];
const size_t kQVR_OutputKeyCount = sizeof kQVR_OutputKeys / sizeof kQVR_OutputKeys[0];
const size_t kQVR_PlotterKeyCount = sizeof kQVR_PlotterKeys / sizeof kQVR_PlotterKeys[0];

namespace {

// The member's size must be the one the type is stored with; a row that does
// not match is never touched, rather than writing past its member.
bool sizeFits(const QVR_PrefKey& k) {
  switch (k.type) {
    case kQVR_PrefBool: return k.size == sizeof(QVRFlag);
    case kQVR_PrefInt: return k.size == sizeof(int32_t);
    case kQVR_PrefReal: return k.size == sizeof(double);
    case kQVR_PrefText: return k.size > 0;
    case kQVR_PrefPoint: return k.size == sizeof(ASPoint);
  }
  return false;
}

unsigned char* memberOf(const QVR_PrefKey& k) { return reinterpret_cast<unsigned char*>(g) + k.offset; }

// A bound of the table, or the double of g it names.
double bound(double fixed, ptrdiff_t at) {
  if (at == kQVR_BoundFixed) return fixed;
  double v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(g) + at, sizeof v);
  return v;
}

// [*min, *max] narrowed to [lo, hi] where the two meet; else [lo, hi] holds.
void narrow(double lo, double hi, double* min, double* max) {
  const double a = std::max(*min, lo), b = std::min(*max, hi);
  *min = a <= b ? a : lo;
  *max = a <= b ? b : hi;
}

struct QVR_KeyTable {
  const QVR_PrefKey* keys;
  size_t count;
};

// The stored tables first; the typed-only one last.
const QVR_KeyTable kTables[] = {
    {kQVR_GlobalKeys, kQVR_GlobalKeyCount}, {kQVR_PortChoiceKeys, kQVR_PortChoiceKeyCount},
    {kQVR_SerialKeys, kQVR_SerialKeyCount}, {kQVR_OutputKeys, kQVR_OutputKeyCount},
    {kQVR_PlotterKeys, kQVR_PlotterKeyCount}, {kQVR_TypedKeys, kQVR_TypedKeyCount},
};
const size_t kStoredTables = sizeof kTables / sizeof kTables[0] - 1;

}  // namespace

const QVR_PrefKey* QVR_findPrefKey(const char* name) {
  if (!name) return nullptr;
  for (size_t t = 0; t < kStoredTables; ++t)
    for (size_t k = 0; k < kTables[t].count; ++k)
      if (std::strcmp(name, kTables[t].keys[k].key) == 0) return &kTables[t].keys[k];
  return nullptr;
}

const QVR_PrefKey* QVR_userPrefKeyOf(const QVR_PrefKey& key) {
  if (QVR_prefKeyUserSets(key)) return &key;
  for (size_t t = 0; t < kStoredTables; ++t)
    for (size_t k = 0; k < kTables[t].count; ++k)
      if (kTables[t].keys[k].offset == key.offset && QVR_prefKeyUserSets(kTables[t].keys[k]))
        return &kTables[t].keys[k];
  return nullptr;
}

bool QVR_prefKeyRange(const QVR_PrefKey& k, double* min, double* max) {
  if (k.type != kQVR_PrefInt && k.type != kQVR_PrefReal) return false;
  const bool model = k.range.capMin != kQVR_BoundFixed || k.range.capMax != kQVR_BoundFixed;
  if (model && !g) return false;
  *min = bound(k.range.min, k.range.capMin);
  *max = bound(k.range.max, k.range.capMax);
  // The model's family, and then the language it speaks, may take less of
  // the setting than the model does; where they do not meet, theirs holds.
  if (!g || k.type != kQVR_PrefReal || !sizeFits(k)) return true;
  const double* member = reinterpret_cast<const double*>(memberOf(k));
  double lo = 0, hi = 0;
  if (QVR_familyRange(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, member, &lo, &hi)) narrow(lo, hi, min, max);
  if (QVR_languageRange(QVR_PLT.KVL_PlEmul, member, &lo, &hi)) narrow(lo, hi, min, max);
  return true;
}

double QVR_singlePrecision(double value) {
  // Converting a double beyond the float range is undefined; it would round
  // to an infinity.
  if (value > FLT_MAX) return HUGE_VAL;
  if (value < -FLT_MAX) return -HUGE_VAL;
  return (double)(float)value;
}

namespace {

// The one range check: where `value` lies against the row's range, both
// compared in single precision.
QVR_RangeVerdict verdict(const QVR_PrefKey& k, double value, double* min, double* max) {
  if (!QVR_prefKeyRange(k, min, max)) return kQVR_NoRange;
  if (std::isnan(value)) return kQVR_NotWhole;
  if (QVR_singlePrecision(value) < QVR_singlePrecision(*min)) return kQVR_BelowRange;
  if (QVR_singlePrecision(value) > QVR_singlePrecision(*max)) return kQVR_AboveRange;
  if ((k.range.whole || k.type == kQVR_PrefInt) && value != std::floor(value)) return kQVR_NotWhole;
  return kQVR_InRange;
}

// Units held per step of a row for the current model and session; 0 where
// the row is held as given.
double stepOf(const QVR_PrefKey& k) {
  switch (k.range.step) {
    case kQVR_StepFree: return 0;
    case kQVR_StepWhole: return 1;
    case kQVR_StepAcceleration: {
      const int32_t family = g->QVR_G_defaultSetup.QVR_DEF_FamilyID;
      if (!QVR_familyShowsAcceleration(family)) return 0;
      return QVR_familyAccelerationStep(family);
    }
  }
  return 0;
}

// The row of `member` in any table, the typed-only one included.
const QVR_PrefKey* rowOf(const void* member) {
  if (!g || !member) return nullptr;
  const ptrdiff_t at = static_cast<const unsigned char*>(member) - reinterpret_cast<const unsigned char*>(g);
  double min = 0, max = 0;
  for (const QVR_KeyTable& t : kTables)
    for (size_t k = 0; k < t.count; ++k)
      if ((ptrdiff_t)t.keys[k].offset == at && QVR_prefKeyRange(t.keys[k], &min, &max)) return &t.keys[k];
  return nullptr;
}

// An end in the fewest digits that the check reads as that end.
void endText(double end, char* out, size_t size) {
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(out, size, "%.*g", digits, end);
    if (std::strchr(out, 'e')) continue;
    if (QVR_singlePrecision(std::strtod(out, nullptr)) == QVR_singlePrecision(end)) return;
  }
  std::snprintf(out, size, "%.17g", end);
}

}  // namespace

bool QVR_prefKeyUserSets(const QVR_PrefKey& k) {
  return k.way != kQVR_SaveOnly && k.way != kQVR_JobSaved && k.way != kQVR_TypedOnly && k.chosen == kQVR_ChosenAlone;
}

QVR_TakeVerdict QVR_prefKeyTake(const QVR_PrefKey& k, double value, bool clamp, double* held) {
  double min = 0, max = 0;
  *held = value;
  switch (verdict(k, value, &min, &max)) {
    case kQVR_InRange:
      *held = QVR_prefKeyTaken(k, value);
      return kQVR_Taken;
    case kQVR_BelowRange:
    case kQVR_AboveRange:
      *held = QVR_prefKeyTaken(k, value < min ? min : max);
      return clamp && k.type == kQVR_PrefReal ? kQVR_TakenAtEnd : kQVR_NotTaken;
    case kQVR_NotWhole:
    case kQVR_NoRange:
      break;
  }
  return kQVR_NotTaken;
}

bool QVR_prefKeyAccepts(const QVR_PrefKey& k, double value) {
  double held = 0;
  return std::isfinite(value) && QVR_prefKeyTake(k, value, false, &held) == kQVR_Taken;
}

double QVR_prefKeyTaken(const QVR_PrefKey& k, double value) {
  double min = 0, max = 0;
  if (!QVR_prefKeyRange(k, &min, &max) || !std::isfinite(value)) return value;
  // What the language can send of it: the steps or levels it counts in.
  const double* member = k.type == kQVR_PrefReal && sizeFits(k) ? reinterpret_cast<const double*>(memberOf(k)) : nullptr;
  auto sendable = [member](double v) { return member ? QVR_languageValue(member, v) : v; };
  // The model's own default is held as the catalogue gives it (where the
  // language can send it), not at whole units of the field.
  if (k.range.capValue != kQVR_BoundFixed) {
    const double own = bound(0, k.range.capValue);
    if (QVR_singlePrecision(value) == QVR_singlePrecision(own)) return sendable(own);
  }
  const double step = member && QVR_languageHasSteps(member) ? 0 : stepOf(k);
  if (step > 0) value = std::round(value / step) * step;
  if (value < min) value = min;
  if (value > max) value = max;
  return sendable(value);
}

void QVR_prefKeyRangeText(const QVR_PrefKey& k, char* out, size_t size) {
  if (!out || size == 0) return;
  out[0] = 0;
  double min = 0, max = 0;
  if (!QVR_prefKeyRange(k, &min, &max)) return;
  char low[32], high[32];
  endText(min, low, sizeof low);
  endText(max, high, sizeof high);
  std::snprintf(out, size, "%s..%s", low, high);
}

QVR_RangeVerdict QVR_settingRange(const void* member, double value, double* min, double* max) {
  const QVR_PrefKey* row = rowOf(member);
  return row ? verdict(*row, value, min, max) : kQVR_NoRange;
}

double QVR_settingTaken(const void* member, double value) {
  const QVR_PrefKey* row = rowOf(member);
  return row ? QVR_prefKeyTaken(*row, value) : value;
}

QVR_TakeVerdict QVR_settingTake(const void* member, double value, bool clamp, double* held) {
  const QVR_PrefKey* row = rowOf(member);
  if (row) return QVR_prefKeyTake(*row, value, clamp, held);
  *held = value;
  return kQVR_Taken;
}

double QVR_settingTakenUnder(const void* member, double ceiling) {
  const QVR_PrefKey* row = rowOf(member);
  if (!row) return ceiling;
  const double taken = QVR_prefKeyTaken(*row, ceiling);
  const double step = stepOf(*row);
  if (step <= 0 || QVR_singlePrecision(taken) <= QVR_singlePrecision(ceiling)) return taken;
  double min = 0, max = 0;
  QVR_prefKeyRange(*row, &min, &max);
  return std::max(min, std::floor(ceiling / step) * step);
}

short QVR_lengthDecimals(void) { return !g || g->KVL_UnitID == kQVR_UnitPoint ? 0 : 2; }

namespace {

double pointsPerUnit() { return g && g->QVR_G_pointsPerUnit > 0 ? g->QVR_G_pointsPerUnit : 1; }

// One step of the last decimal the length fields show, in the display unit.
double lengthStep() { return std::pow(10.0, -QVR_lengthDecimals()); }

}  // namespace

double QVR_lengthShown(double points) { return QVR_fieldNumber(points / pointsPerUnit(), QVR_lengthDecimals()); }

bool QVR_overlapFitsPanel(bool inUse, double overlap, double x, double y) {
  return !inUse || QVR_lengthShown(overlap) < QVR_lengthShown(std::fmin(x, y));
}

bool QVR_savedOverlapFitsPanel(double overlap, double x, double y) {
  auto shown = [](double points) { return QVR_fieldNumber(points / kQVR_PointsPerMillimetre, 2); };
  return shown(overlap) < shown(std::fmin(x, y));
}

double QVR_overlapLimit(double side) { return QVR_lengthShown(side) * pointsPerUnit(); }

double QVR_leastPanelSide(double overlap) { return (QVR_lengthShown(overlap) + lengthStep()) * pointsPerUnit(); }

bool QVR_tileOverlapFits(void) {
  if (!g) return true;
  const customerPlotterStruct& p = QVR_PLT;
  return QVR_overlapFitsPanel(QVR_OUT.KVL_OUT_OVERLCBX != 0, p.KVL_PLT_OVERL, p.KVL_PlXPAN, p.KVL_PlYPAN);
}

namespace {

// A length in the display unit as the palette's fields show it, and the
// unit's label.
std::string displayNumber(double points) {
  const double v = points / pointsPerUnit();
  const short decimals = QVR_lengthDecimals();
  const double scale = std::pow(10.0, decimals);
  char number[kQVRNumberTextMax];
  // The fields' writer holds ten digits; a saved figure past them (one a
  // field never shows) is told whole, cut toward zero as a field cuts.
  if (std::fabs(v) * scale < 4294967295.0) {
    QVR_fieldText(number, v, decimals);
    return number;
  }
  std::string text(400, '\0');
  text.resize(std::snprintf(&text[0], text.size(), "%.*f", decimals, std::trunc(v * scale) / scale));
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string unitLabel() {
  if (!g || !g->QVR_G_unitLabel[0]) return "pt";
  std::string label(g->QVR_G_unitLabel, strnlen(g->QVR_G_unitLabel, sizeof g->QVR_G_unitLabel));
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

}  // namespace

void QVR_lengthText(double points, char* text, size_t size) {
  if (text && size) std::snprintf(text, size, "%s %s", displayNumber(points).c_str(), unitLabel().c_str());
}

bool QVR_readSwitch(const char* text, bool* on) {
  if (!text || !on) return false;
  for (const char* word : {"1", "true", "on", "yes"})
    if (std::strcmp(text, word) == 0) return *on = true, true;
  for (const char* word : {"0", "false", "off", "no"})
    if (std::strcmp(text, word) == 0) return *on = false, true;
  return false;
}

const char* QVR_prefKeyName(const QVR_PrefKey& k) {
  for (const QVR_PrefLabel& l : kQVR_PrefLabels)
    if (std::strcmp(l.key, k.key) == 0) return l.label;
  return k.key;
}

namespace {

// A figure of a row in the user's words: a length in the display unit with
// its label, a percentage with "%", else as the range's ends are written.
std::string shownValue(const QVR_PrefKey& k, double v) {
  char text[64];
  switch (k.range.unit) {
    case kQVR_HeldInPoints:
      return displayNumber(v) + " " + unitLabel();
    case kQVR_HeldInPercent:
      endText(v, text, sizeof text);
      return std::string(text) + " %";
    case kQVR_HeldAsIs:
      break;
  }
  endText(v, text, sizeof text);
  return text;
}

}  // namespace

void QVR_prefKeyRangeShown(const QVR_PrefKey& k, char* out, size_t size) {
  if (!out || size == 0) return;
  QVR_prefKeyRangeText(k, out, size);
  double min = 0, max = 0;
  if (!out[0] || !QVR_prefKeyRange(k, &min, &max)) return;
  if (k.range.unit == kQVR_HeldInPoints)
    std::snprintf(out, size, "%s..%s", displayNumber(min).c_str(), shownValue(k, max).c_str());
  else if (k.range.unit == kQVR_HeldInPercent)
    std::strncat(out, " %", size - std::strlen(out) - 1);
}

void QVR_describeOverlapMisfit(double overlap, double x, double y, char* text, size_t size) {
  if (!text || !size) return;
  const std::string unit = unitLabel();
  std::snprintf(text, size,
                "the overlap of %s %s is not smaller than the panel of %s x %s %s (tiles that overlap by a whole "
                "panel never move on); the overlap takes 0 to less than %s %s",
                displayNumber(overlap).c_str(), unit.c_str(), displayNumber(x).c_str(), displayNumber(y).c_str(),
                unit.c_str(), displayNumber(std::fmin(x, y)).c_str(), unit.c_str());
}

namespace {

// A saved number a load did not take as it was saved: the prefix it was
// saved under, its row, the number saved and its text as written there,
// and whether the load held it at an end of the range or did not take it.
// A saved text no row holds (the USB location) has no row: `key` names it
// and `why` ends its clause.
struct Untaken {
  std::string prefix;
  const QVR_PrefKey* row;
  double saved;
  std::string text;
  QVR_TakeVerdict taken;
  // Why a number in range was not taken, where it names nothing of the
  // model (a device ID, a choice of a menu or radios): null for a range.
  const char* why = nullptr;
  std::string key;
};
std::vector<Untaken> gUntaken;  // noted since the last telling
// What the last telling found for its model: each note and what its
// setting held once the load was over.
std::vector<std::pair<Untaken, double>> gUntakenFound;
std::set<std::string> gUntakenTold;  // prefix and clause of each told this session

// The number the member of a number row holds (1 or 0 for a switch).
double memberNumber(const QVR_PrefKey& k) {
  if (k.type == kQVR_PrefBool) return *memberOf(k) ? 1 : 0;
  if (k.type == kQVR_PrefInt) {
    int32_t i;
    std::memcpy(&i, memberOf(k), sizeof i);
    return i;
  }
  double v;
  std::memcpy(&v, memberOf(k), sizeof v);
  return v;
}

// Notes that `value`, saved under `prefix` for row `k` as `text`, was not
// taken as it was. A later note of the same key replaces an earlier one.
void noteUntaken(const Untaken& note) {
  for (Untaken& u : gUntaken)
    if (u.prefix == note.prefix && u.key == note.key) return (void)(u = note);
  gUntaken.push_back(note);
}
void noteUntaken(const char* prefix, const QVR_PrefKey& k, double value, const char* text, QVR_TakeVerdict taken,
                 const char* why = nullptr) {
  noteUntaken({prefix, &k, value, text, taken, why, k.key});
}

// What the user is told of a note, once the load is over: the row's name,
// the value saved (a length in the display unit, anything else as it was
// written), why it was not taken, and what the setting holds now, `held`.
std::string untakenClause(const Untaken& given, double held) {
  // The text as the file or --set gave it, as the message shows text.
  Untaken u = given;
  u.text = QVR_macRomanOf(u.text);
  if (!u.row) return u.key + " \"" + u.text + "\" " + u.why;
  const QVR_PrefKey& k = *u.row;
  // A saved choice that names nothing the model offers is named by its key,
  // as a given one is refused: the field's label would read as an item's
  // name ("Format 999" beside the radios "Format 1" to "Format 12").
  const std::string name = u.why ? k.key : QVR_prefKeyName(k);
  double min = 0, max = 0;
  if (k.type == kQVR_PrefBool && u.why)
    return name + " " + (u.saved != 0 ? "on" : "off") + " " + u.why + ", so " + (held != 0 ? "on" : "off") + " is used";
  if (k.type == kQVR_PrefBool)
    return name + " \"" + u.text + "\" is neither on nor off, so " + (held != 0 ? "on" : "off") + " is used";
  if (std::isnan(u.saved)) return name + " \"" + u.text + "\" is not a number, so " + shownValue(k, held) + " is used";
  if (u.why) return name + " " + u.text + " " + u.why + ", so " + shownValue(k, held) + " is used";
  const std::string saved =
      k.range.unit == kQVR_HeldInPoints ? shownValue(k, u.saved) : u.text + (k.range.unit == kQVR_HeldInPercent ? " %" : "");
  if (verdict(k, u.saved, &min, &max) == kQVR_NotWhole)
    return name + " " + saved + " is not a whole number, so " + shownValue(k, held) + " is used";
  // A model whose range of the setting is one value has no such setting.
  if (min == max) return name + " " + saved + " is not taken: this plotter has no such setting";
  char range[96];
  QVR_prefKeyRangeShown(k, range, sizeof range);
  std::string clause = name + " " + saved + " lies outside " + range + ", so " + shownValue(k, held) + " is used";
  // The palette holds the copies to what fits the selection on the panel.
  if (std::strcmp(k.key, "KVL_OUT_COP") == 0 && u.taken == kQVR_TakenAtEnd && u.saved > max)
    clause += ", or as many as fit on the panel";
  return clause;
}

// The words the user reads of `clauses`, after the model's name.
std::string untakenText(const std::string& clauses) {
  return std::string("Some saved settings of ") + g->QVR_G_plotterName + " were not taken as they were saved: " +
         clauses + ".";
}

}  // namespace

bool QVR_loadPrefKey(const char* prefix, const QVR_PrefKey& k) {
  if (!g || !sAIPrefs || !prefix || k.way == kQVR_SaveOnly || k.way == kQVR_TypedOnly || !sizeFits(k))
    return false;
  unsigned char* m = memberOf(k);
  switch (k.type) {
    case kQVR_PrefBool: {
      ASBoolean v = 0;
      if (sAIPrefs->GetBooleanPreference(prefix, k.key, &v) == kNoErr) {
        *m = v ? 1 : 0;
        return true;
      }
      // Saved as a number or a text, it is read as --set reads its text
      // (a number as it was written); what is neither on nor off is told.
      char text[64] = "";
      bool on = false;
      if (sAIPrefs->GetStringPreference(prefix, k.key, text, sizeof text) != kNoErr) return false;
      if (!QVR_readSwitch(text, &on)) {
        noteUntaken(prefix, k, NAN, text, kQVR_NotTaken);
        return false;
      }
      *m = on ? 1 : 0;
      return true;
    }
    case kQVR_PrefInt:
    case kQVR_PrefReal: {
      // Saved as an integer or a real, it is the same number; saved as a
      // text, it is read as --set reads its text (as a field reads it).
      double v = 0, held = 0;
      if (sAIPrefs->GetRealPreference(prefix, k.key, &v) != kNoErr) {
        // A text that is no number, or a switch, is told as it was written.
        char text[64] = "";
        ASBoolean b = 0;
        if (sAIPrefs->GetStringPreference(prefix, k.key, text, sizeof text) == kNoErr) {
          // A text that fills the buffer may have been cut: never read a
          // part of it as the number.
          if (std::strlen(text) + 1 >= sizeof text || !QVR_readEntry(text, &v)) {
            noteUntaken(prefix, k, NAN, text, kQVR_NotTaken);
            return false;
          }
        } else {
          if (sAIPrefs->GetBooleanPreference(prefix, k.key, &b) == kNoErr)
            noteUntaken(prefix, k, NAN, b ? "true" : "false", kQVR_NotTaken);
          return false;
        }
      }
      const QVR_TakeVerdict taken = QVR_prefKeyTake(k, v, true, &held);
      if (taken != kQVR_Taken) {
        char text[64] = "";
        sAIPrefs->GetStringPreference(prefix, k.key, text, sizeof text);
        noteUntaken(prefix, k, v, text, taken);
      }
      if (taken == kQVR_NotTaken) return false;
      if (k.type == kQVR_PrefInt) {
        const int32_t i = (int32_t)held;
        std::memcpy(m, &i, sizeof i);
      } else {
        std::memcpy(m, &held, sizeof held);
      }
      return true;
    }
    case kQVR_PrefText:
      return sAIPrefs->GetStringPreference(prefix, k.key, reinterpret_cast<char*>(m), k.size) == kNoErr;
    case kQVR_PrefPoint: {
      ASPoint v{};
      if (sAIPrefs->GetPointPreference(prefix, k.key, &v) != kNoErr) return false;
      std::memcpy(m, &v, sizeof v);
      return true;
    }
  }
  return false;
}

void QVR_noteSavedChoiceNotOffered(const char* prefix, const char* key, int32_t saved, const char* why) {
  const QVR_PrefKey* row = QVR_findPrefKey(key);
  if (!prefix || !row || !why) return;
  noteUntaken(prefix, *row, saved, std::to_string(saved).c_str(), kQVR_NotTaken, why);
}

void QVR_noteSavedModelNotKnown(const char* prefix, int32_t device) {
  QVR_noteSavedChoiceNotOffered(prefix, "KVL_DeviceID", device, "is no plotter model of the catalogue");
}

void QVR_noteSavedTextNotRead(const char* prefix, const char* key, const char* text, const char* why) {
  if (!prefix || !key || !text || !why) return;
  noteUntaken({prefix, nullptr, NAN, text, kQVR_NotTaken, why, key});
}

void QVR_tellUntakenPrefs(void) {
  if (!g) return;
  gUntakenFound.clear();
  std::string told;
  for (const Untaken& u : gUntaken) {
    if (u.prefix != g->QVR_G_modelPrefix && u.prefix != g->QVR_G_globalPrefix) continue;
    const double held = u.row ? memberNumber(*u.row) : 0;
    const std::string clause = untakenClause(u, held);
    gUntakenFound.push_back({u, held});
    if (gUntakenTold.insert(u.prefix + "\n" + clause).second) told += (told.empty() ? "" : "; ") + clause;
  }
  gUntaken.clear();
  if (!told.empty() && sADMBasic) sADMBasic->MessageAlert(untakenText(told).c_str());
}

double QVR_savedPastItsRange(const char* prefix, const char* key, double held) {
  for (auto u = gUntaken.begin(); u != gUntaken.end(); ++u) {
    if (u->taken != kQVR_TakenAtEnd || u->prefix != prefix || u->key != key) continue;
    const double saved = u->saved;
    gUntaken.erase(u);
    return saved;
  }
  return held;
}

bool QVR_untakenPrefs(const char* const* given, size_t count, char* text, size_t size) {
  if (!text || !size) return false;
  text[0] = 0;
  std::string clauses;
  // Told again in the display unit of now, which a job may have set since.
  for (const auto& [u, held] : gUntakenFound) {
    bool elsewhere = false;
    for (size_t i = 0; i < count && !elsewhere; ++i) elsewhere = given[i] && u.key == given[i];
    if (!elsewhere) clauses += (clauses.empty() ? "" : "; ") + untakenClause(u, held);
  }
  if (clauses.empty() || !g) return false;
  std::snprintf(text, size, "%s", untakenText(clauses).c_str());
  return true;
}

void QVR_forgetUntakenPrefs(void) {
  gUntaken.clear();
  gUntakenFound.clear();
  gUntakenTold.clear();
}

void QVR_loadPrefKeys(const char* prefix, const QVR_PrefKey* keys, size_t count) {
  for (size_t i = 0; i < count; ++i) QVR_loadPrefKey(prefix, keys[i]);
}

void QVR_savePrefKeys(const char* prefix, const QVR_PrefKey* keys, size_t count) {
  if (!g || !sAIPrefs || !prefix) return;
  for (size_t i = 0; i < count; ++i) {
    const QVR_PrefKey& k = keys[i];
    if (k.way == kQVR_LoadOnly || k.way == kQVR_TypedOnly || !sizeFits(k)) continue;
    const unsigned char* m = memberOf(k);
    switch (k.type) {
      case kQVR_PrefBool:
        sAIPrefs->PutBooleanPreference(prefix, k.key, *m ? 1 : 0);
        break;
      case kQVR_PrefInt: {
        ASInt32 v;
        std::memcpy(&v, m, sizeof v);
        sAIPrefs->PutIntegerPreference(prefix, k.key, v);
        break;
      }
      case kQVR_PrefReal: {
        double v;
        std::memcpy(&v, m, sizeof v);
        sAIPrefs->PutRealPreference(prefix, k.key, v);
        break;
      }
      case kQVR_PrefText: {
        // The member is terminated by every writer; bound it anyway.
        char text[256];
        const void* end = std::memchr(m, 0, k.size);
        size_t n = end ? (size_t)(static_cast<const unsigned char*>(end) - m) : k.size;
        if (n >= sizeof text) n = sizeof text - 1;
        std::memcpy(text, m, n);
        text[n] = 0;
        sAIPrefs->PutStringPreference(prefix, k.key, text);
        break;
      }
      case kQVR_PrefPoint: {
        ASPoint v;
        std::memcpy(&v, m, sizeof v);
        sAIPrefs->PutPointPreference(prefix, k.key, &v);
        break;
      }
    }
  }
}
