// The capability block of the current plotter model: its default language,
// output-dialog family, media size, ports, option flags, default menu choices,
// resolution, and the default/minimum/maximum of every numeric setting.
// There is one block, inside the global record; the catalogue rewrites it
// whole each time a model is chosen, and the customer copies read it.
//
// Units: media sizes in millimetres, resolutions in plotter units per
// millimetre. Members keep their documented order: the customer plotter copy
// relies on the 31 flags from QVR_DEF_ToolHeadOrigin to QVR_DEF_PlGoldenHead
// being contiguous bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "plugin/core/QVRusbDescriptors.h"

// One numeric setting: default value, minimum, maximum.
struct QVR_Triplet {
  double value;
  double min;
  double max;
};

struct QVR_DefaultSetup {
  int32_t QVR_DEF_PlEmul;    // default QVR_EmulationID
  int32_t QVR_DEF_FamilyID;  // QVR_FamilyID: chooses the output dialog's sections
  uint8_t QVR_DEF_SeriesFlag;
  uint8_t QVR_DEF_ReservedFlag;
  uint8_t QVR_DEF_PlRelMode;
  double QVR_DEF_MediaX;  // length along the feed, mm
  double QVR_DEF_MediaY;  // width, mm

  // Port capabilities (written by the port defaults and the maker setups).
  uint8_t QVR_DEF_SOX_USBREADY;
  uint8_t QVR_DEF_SOX_SERIALREADY;
  uint8_t QVR_DEF_SOX_CENTRONICSREADY;
  uint8_t QVR_DEF_SOX_QVRGO;
  int32_t QVR_DEF_SOX_Method;  // QVR_OutputMethod, 1 or 2 in the catalogue
  QVR_IOUSBDeviceDescriptor QVR_DEF_USBDevice;
  int32_t QVR_DEF_SPort;
  int32_t QVR_DEF_SBaudrate;
  int32_t QVR_DEF_SDatabits;
  int32_t QVR_DEF_SStopbits;
  int32_t QVR_DEF_SParity;
  int32_t QVR_DEF_SHandshake;
  int32_t QVR_DEF_SXon;
  int32_t QVR_DEF_SXoff;

  uint8_t QVR_DEF_PlHome;
  int32_t QVR_DEF_Plotteraxis;  // 0, 1 or 2

  // The 32 option flags, in the order of the customer flags from KVL_PlAxe.
  uint8_t QVR_DEF_PlAxe;
  uint8_t QVR_DEF_ToolHeadOrigin;  // always 0: the tool-head manager is never offered
  uint8_t QVR_DEF_SpareSection;
  uint8_t QVR_DEF_Registration;    // always 0: the registration section is never offered
  uint8_t QVR_DEF_PlotterSetup;    // the output dialog has the plotter-setup section
  uint8_t QVR_DEF_PlMore;          // the output dialog has the expert-setup section
  uint8_t QVR_DEF_PlHardC;         // the hard clip can be read from the plotter
  uint8_t QVR_DEF_PlNeedT;
  uint8_t QVR_DEF_PlFoilCut;
  uint8_t QVR_DEF_PlTangeantial;
  uint8_t QVR_DEF_PlZToolOn;
  uint8_t QVR_DEF_PlAutoPenup;
  uint8_t QVR_DEF_PlFeeder;
  uint8_t QVR_DEF_PlChSpeedUp;
  uint8_t QVR_DEF_PlChSpeedDown;
  uint8_t QVR_DEF_PlChPressure;
  uint8_t QVR_DEF_PlChToolOffs;
  uint8_t QVR_DEF_PlChOffsAngle;
  uint8_t QVR_DEF_PlChAccel;
  uint8_t QVR_DEF_PlChRes;
  uint8_t QVR_DEF_PlChPenWait;
  uint8_t QVR_DEF_PlChPenPulse;
  uint8_t QVR_DEF_PlChFeedMode;
  uint8_t QVR_DEF_PlExtraCommand;
  uint8_t QVR_DEF_PlDoFoilcut;
  uint8_t QVR_DEF_PlUseOPOS;
  uint8_t QVR_DEF_PlChZParms;
  uint8_t QVR_DEF_PlChportSel;
  uint8_t QVR_DEF_PlVacDelay;
  uint8_t QVR_DEF_PlChangLTyp;
  uint8_t QVR_DEF_PlEngrave;
  uint8_t QVR_DEF_PlGoldenHead;

  // Default menu choices of the output dialog.
  int16_t QVR_DEF_PlFormat;
  int32_t QVR_DEF_PlAdvMode;
  int32_t QVR_DEF_PlTool;
  int32_t QVR_DEF_PlToolNumbering;
  int16_t QVR_DEF_PlDrMode;
  int16_t QVR_DEF_PlMat;
  int16_t QVR_DEF_PlResUnit;
  int16_t QVR_DEF_PlHeadID;
  int16_t QVR_DEF_PlToolID;
  int16_t QVR_DEF_PlJobID;
  int16_t QVR_DEF_PlFeeID;
  int16_t QVR_DEF_PlResID;
  int16_t QVR_DEF_PlBladeID;

  double QVR_DEF_PlResX;  // plotter units per mm
  double QVR_DEF_PlResY;
  double QVR_DEF_PlResZ;

  QVR_Triplet QVR_DEF_PlUpVel;    // tool-up (travel) velocity
  QVR_Triplet QVR_DEF_PlDownVel;  // tool-down (cutting) velocity
  QVR_Triplet QVR_DEF_PlPres;
  QVR_Triplet QVR_DEF_PlOffs;
  QVR_Triplet QVR_DEF_PlOffsAng;
  QVR_Triplet QVR_DEF_PlUpAcc;
  QVR_Triplet QVR_DEF_PlDownAcc;
  QVR_Triplet QVR_DEF_PlBefUpDel;
  QVR_Triplet QVR_DEF_PlAftUpDel;
  QVR_Triplet QVR_DEF_PlBefDownDel;
  QVR_Triplet QVR_DEF_PlAftDownDel;

  double QVR_DEF_PlZSelPo;
  double QVR_DEF_PlZBefPoDel;
  double QVR_DEF_PlZAftPoDel;
  double QVR_DEF_PlZVacDel;  // vacuum delay
  double QVR_DEF_PlZLTyp;    // not copied to the customer settings
  double QVR_DEF_PlZAxUp;
  double QVR_DEF_PlZAxDown;
  QVR_Triplet QVR_DEF_PlZAxUpVel;
  QVR_Triplet QVR_DEF_PlZAxDownVel;
  QVR_Triplet QVR_DEF_PlDownPulLen;
  QVR_Triplet QVR_DEF_PlDownPul;
  QVR_Triplet QVR_DEF_PlDownHold;
  QVR_Triplet QVR_DEF_PlUpPulLen;
  QVR_Triplet QVR_DEF_PlUpPul;
  QVR_Triplet QVR_DEF_PlUpHold;

  // Optical marks: X distance, Y distance, X size, Y size, count. Typed values
  // are bounded by the maxima only.
  double QVR_DEF_PlOPOSMin[5];
  double QVR_DEF_PlOPOSMax[5];
  double QVR_DEF_PlOPOSXDis;
  double QVR_DEF_PlOPOSYDis;
  double QVR_DEF_PlOPOSXSize;
  double QVR_DEF_PlOPOSYSize;
  double QVR_DEF_PlOPOSXN;

  QVR_Triplet QVR_DEF_PlMilVel;   // milling velocity
  QVR_Triplet QVR_DEF_PlMatDep;   // material depth
  QVR_Triplet QVR_DEF_PlDepIncr;  // depth increment
};

static_assert(offsetof(QVR_DefaultSetup, QVR_DEF_PlGoldenHead) -
                      offsetof(QVR_DefaultSetup, QVR_DEF_ToolHeadOrigin) == 30,
              "the 31 option flags after QVR_DEF_PlAxe are copied as one run of bytes");
