// The plug-in's global record and the customer records nested in it, reached
// through the module-global pointer `g`: start-up allocates it zeroed,
// shutdown frees it and sets g to null, unload hands it to the host and
// reload takes it back. Persisted members bear the name of their preference
// key.
//
// Beside g each room keeps some state of its own in module-level variables;
// the README's "Where state lives" lists them, with what resets each. A new
// one goes into that list.
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRdefaultSetup.h"
#include "plugin/core/QVR_KorvelixStruct.h"

typedef unsigned char QVRFlag;

// Double-precision geometry used by the layout and the writers.
struct QVRDoublePoint {
  double h;
  double v;
  bool operator==(const QVRDoublePoint&) const = default;
};

struct QVRDoubleRect {
  double top;
  double bottom;
  double right;
  double left;
};

struct QVRDoubleSegment {
  QVRDoublePoint p;
  QVRDoublePoint in;
  QVRDoublePoint out;
  QVRFlag corner;
};

// The USB descriptor mirror (QVR_IOUSBDeviceDescriptor) is defined with the
// request/answer record in plugin/core/QVR_KorvelixStruct.h.

// Port settings of the current model (keys KVL_S..., KVL_SOX_...).
struct customerSerialStruct {
  ASPoint KVL_SDialog;
  char KVL_SOX_bsdName[256];
  char KVL_SOX_BsdPortOut[256];
  char KVL_SOX_BsdPortIn[256];
  QVRFlag KVL_SOX_USBREADY;
  QVRFlag KVL_SOX_SERIALREADY;
  QVRFlag KVL_SOX_CENTRONICSREADY;
  QVRFlag KVL_SOX_QVRGO;
  int32_t SER_OSX_OUTPUT_METHOD;  // key KVL_SOX_Method
  int32_t QVR_USBPORT;            // key KVL_SOX_USBPort; slot 1..6, 0 none
  QVR_IOUSBDeviceDescriptor QVR_G_serialUSBDevice;
  QVRFlag QVR_G_portReady;
  // The chosen serial port came from the preferences and no port list of
  // this session has held it yet: its path (an index alone: its place) is
  // looked up in a fresh list before a job or a hard-clip read uses it.
  QVRFlag QVR_G_portNotListed;
  int32_t KVL_SPort;
  int32_t KVL_SBaudrate;
  int32_t KVL_SDatabits;
  int32_t KVL_SStopbits;
  int32_t KVL_SParity;
  int32_t KVL_SHandshake;
  int32_t KVL_SXon;
  int32_t KVL_SXoff;
};

// Job, plotter and expert settings of the current model (keys KVL_Pl...).
struct customerPlotterStruct {
  int32_t KVL_PlEmul;
  int32_t QVR_G_trackedItem;
  ASPoint KVL_M_Dialog;
  QVRFlag QVR_G_singlePointSelected;
  QVRFlag QVR_G_skipSelectionChange;
  QVRFlag KVL_PlProjSet;
  QVRFlag KVL_PlHideTilSet;
  QVRFlag KVL_PlHideToolHeadOr;
  QVRFlag KVL_PlHideRegistSet;
  QVRFlag KVL_GOHideJob;
  QVRFlag KVL_GOHideMore;
  QVRFlag KVL_PlHideSet;
  QVRFlag KVL_PlHideExpt;
  QVRFlag KVL_PlRelMode;
  QVRFlag KVL_PlHome;
  int32_t KVL_Plotteraxis;
  QVRFlag KVL_PlAxe;
  QVRFlag QVR_G_hasToolHeadOrigin;
  QVRFlag QVR_G_hasRegistration;
  QVRFlag QVR_G_plotterSetupOffered;
  QVRFlag KVL_PlMore;
  QVRFlag KVL_PlHardC;
  QVRFlag KVL_PlNeedT;
  QVRFlag KVL_PlFoilCut;
  QVRFlag KVL_PlTangeantial;
  QVRFlag KVL_PlZToolOn;
  QVRFlag KVL_PlAutoPenup;
  QVRFlag KVL_PlFeeder;
  QVRFlag KVL_PlChSpeedUp;
  QVRFlag KVL_PlChSpeedDown;
  QVRFlag KVL_PlChPressure;
  QVRFlag KVL_PlChToolOffs;
  QVRFlag KVL_PlChOffsAngle;
  QVRFlag KVL_PlChAccel;
  QVRFlag KVL_PlChRes;
  QVRFlag KVL_PlChPenWait;
  QVRFlag KVL_PlChPenPulse;
  QVRFlag KVL_PlChFeedMode;
  QVRFlag QVR_G_chSpeedDown2;
  QVRFlag KVL_PlDoFoilcut;
  QVRFlag KVL_PlUseOPOS;
  QVRFlag KVL_PlChZParms;
  QVRFlag KVL_PlChportSel;
  QVRFlag KVL_PlVacDelay;
  QVRFlag KVL_PlChangLTyp;
  QVRFlag KVL_PlEngrave;
  QVRFlag KVL_PlGoldenHead;
  int32_t KVL_PlAdvMode;
  int32_t KVL_PlFormat;
  int32_t KVL_PlTool;
  int32_t KVL_PlToolNumbering;
  int32_t KVL_PlDrMode;
  int32_t KVL_PlMat;
  int32_t KVL_PlResUnit;
  int32_t KVL_PlHeadID;
  int32_t KVL_PlToolID;
  int32_t KVL_PlJobID;
  int32_t KVL_PlFeeID;
  int32_t KVL_PlWildMode;  // the Wild mode radio chosen, 198 to 201
  int32_t KVL_PlResID;
  int32_t KVL_PlBladeID;
  double KVL_PlXPAN;     // panel length, points
  double KVL_PlYPAN;     // panel width, points
  double KVL_PLT_OVERL;  // tile overlap, points
  double KVL_PlResX;
  double KVL_PlResY;
  double KVL_PlResZ;
  double KVL_PlRes;      // plotter units per point
  double KVL_PlUpVel;
  double KVL_PlDownVel;
  double KVL_PlPres;
  double KVL_PlOffs;
  double KVL_PlOffsAng;
  double KVL_PlUpAcc;
  double KVL_PlDownAcc;
  double KVL_PlBefUpDel;
  double KVL_PlAftUpDel;
  double KVL_PlBefDownDel;
  double KVL_PlAftDownDel;
  double KVL_PlZSelPo;
  double KVL_PlZBefPoDel;
  double KVL_PlZAftPoDel;
  double KVL_PlZVacDel;
  double KVL_PlZLTyp;
  double KVL_PlZAxUp;
  double KVL_PlZAxDown;
  double KVL_PlZAxUpVel;
  double KVL_PlZAxDownVel;
  double KVL_PlDownPulLen;
  double KVL_PlDownPul;
  double KVL_PlDownHold;
  double KVL_PlUpPulLen;
  double KVL_PlUpPul;
  double KVL_PlUpHold;
  double KVL_PlOPOSXDis;
  double KVL_PlOPOSYDis;
  double KVL_PlOPOSXSize;
  double KVL_PlOPOSYSize;
  double KVL_PlOPOSXN;
  double KVL_PlMilVel;
  double KVL_PlMatDep;
  double KVL_PlDepIncr;
};

// Settings whose preference key names something else than what it holds.
// Saved files rely on the keys, and the members bear the keys' names, so
// the code reads and writes them through these names.
//
// A section's key named "Hide" holds 1 while the section is open.
template <class P> auto& QVR_tilesOpen(P& p) { return p.KVL_PlHideTilSet; }
template <class P> auto& QVR_toolHeadOriginOpen(P& p) { return p.KVL_PlHideToolHeadOr; }
template <class P> auto& QVR_registrationOpen(P& p) { return p.KVL_PlHideRegistSet; }
template <class P> auto& QVR_jobOpen(P& p) { return p.KVL_GOHideJob; }
template <class P> auto& QVR_sessionOpen(P& p) { return p.KVL_GOHideMore; }
template <class P> auto& QVR_plotterSetupOpen(P& p) { return p.KVL_PlHideSet; }
template <class P> auto& QVR_expertSetupOpen(P& p) { return p.KVL_PlHideExpt; }
// The Ioline's pressure range lives in the Wild's pulse keys, under the
// pen-pulse switch; the Graphtec's offset force in the wait before the pen
// goes down.
template <class P> auto& QVR_pressureMin(P& p) { return p.KVL_PlDownPul; }
template <class P> auto& QVR_pressureMax(P& p) { return p.KVL_PlUpPul; }
template <class P> auto& QVR_pressureRangeOn(P& p) { return p.KVL_PlChPenPulse; }
template <class P> auto& QVR_offsetForce(P& p) { return p.KVL_PlBefDownDel; }

// Project and output settings, followed by the project geometry in points
// (QVR_DBL_), host floats (QVR_FL_), display units (QVR_KORV_) and plotter
// units (QVR_PLU_).
struct customerOutputStruct {
  int32_t KVL_OUTQual;
  int32_t QVR_G_nextFocusItem;
  int32_t QVR_G_goEditItem;
  int32_t QVR_G_paletteEditItem;

  QVRFlag KVL_OUTREDUCEVIEW;
  QVRFlag KVL_OUTPORTR;
  QVRFlag KVL_OUT_PANAL;
  QVRFlag KVL_OUT_SMARTSCALECBX;
  QVRFlag KVL_OUT_CADRECBX;
  QVRFlag KVL_USE_HL4CADCBX;
  QVRFlag KVL_USE_RECT4CADCBX;
  QVRFlag KVL_OUT_MARGECBX;
  QVRFlag KVL_USE_HL4MARCBX;
  QVRFlag KVL_USE_RECT4MARCBX;
  QVRFlag KVL_OUT_SHOWTILECBX;
  QVRFlag KVL_OUT_OVERLCBX;
  QVRFlag KVL_OUT_OPTICBX;
  QVRFlag KVL_OUT_MIRCBX;
  QVRFlag KVL_OUT_DORARDCBX;
  QVRFlag KVL_OUT_REDSELC;
  QVRFlag KVL_OUT_PAUSECBX;
  QVRFlag KVL_OUT_KPROP;
  QVRFlag KVL_OUT_KPCOPIES;
  QVRFlag KVL_OUT_REDLINE;
  QVRFlag KVL_OUT_FRTILECBX;
  QVRFlag KVL_OUTZOOMPREVCBX;

  double QVR_G_originOffsetX;
  double QVR_G_originOffsetY;
  double QVR_G_toolHeadPositionX;
  double QVR_G_toolHeadPositionY;
  double QVR_G_toolHeadParkingX;
  double QVR_G_toolHeadParkingY;
  double QVR_G_originOffsetPLUX;
  double QVR_G_originOffsetPLUY;
  double KVL_OUT_SCAL;
  double KVL_OUT_SCALL;
  double KVL_OUT_SCALH;
  double QVR_G_scaleFactor;
  double QVR_G_scaleFactorX;
  double QVR_G_scaleFactorY;
  double KVL_OUT_UNISCAL;
  double KVL_OUT_UNIHEIG;
  double QVR_G_maxScale;
  double QVR_G_maxScaleX;
  double QVR_G_maxScaleY;
  double QVR_G_copiesY;
  double QVR_G_copiesX;
  double QVR_G_tileCountY;
  double QVR_G_tileCountX;
  double QVR_G_copiesFit;
  double QVR_G_maxCopies;
  double QVR_G_copiesFitX;
  double QVR_G_copiesFitY;
  double QVR_G_userCopies;
  double QVR_G_userCopiesX;
  double QVR_G_userCopiesY;
  double KVL_OUT_COP;     // copies
  double KVL_OUT_STPS;    // steps
  double KVL_OUT_PANCOP;  // panel copies
  double KVL_OUT_FRPAN;   // first panel
  double KVL_OUT_TOPAN;   // last panel
  double KVL_OUT_MAXTOP;  // panel count
  double KVL_OUTZOOMPREV; // preview zoom
  double QVR_G_copyColumns;
  double QVR_G_copyRows;
  double QVR_KORV_OVERLAP;
  double QVR_PLU_OVERLAP;
  double QVR_G_halfStrokeWidth;

  _t_ASRealRect QVR_FL_CADRE;
  _t_ASRealRect QVR_FL_MARGE;
  _t_ASRealRect QVR_FL_PROJET_BOUNDS;
  _t_ASRealRect QVR_FL_PROJET_SIZE;
  _t_ASRealRect QVR_FL_PROJET;
  _t_ASRealRect QVR_FL_PROJET_SCALED;
  _t_ASRealRect QVR_FL_PROJET_ROTATED;
  _t_ASRealRect QVR_FL_CADRE_ROTATED;
  _t_ASRealRect QVR_FL_MARGE_ROTATED;
  _t_ASRealRect QVR_FL_PROJET_CADRE;
  _t_ASRealRect QVR_FL_PROJET_MARGE;
  _t_ASRealRect QVR_FL_1TILEAREA;
  _t_ASRealRect QVR_FL_WORKAREA;
  _t_ASRealRect QVR_FL_WORKAREA_AFTER_OFFSET;
  _t_ASRealRect QVR_FL_OUTCOPIESAREA;
  _t_ASRealRect QVR_FL_USEDAREA;

  QVRDoubleRect QVR_FL_UNUSEDAREAONTOP;
  QVRDoubleRect QVR_FL_UNUSEDAREAONBOTTOM;
  QVRDoubleRect QVR_FL_UNUSEDAREAONLEFT;
  QVRDoubleRect QVR_FL_UNUSEDAREAONRIGHT;
  QVRDoubleRect QVR_G_artBounds;
  QVRDoubleRect QVR_G_artPathBounds;
  QVRDoubleRect QVR_G_selectionPathBounds;
  QVRDoubleRect QVR_G_selectionBounds;
  QVRDoubleRect QVR_G_selectionStrokeMargins;
  QVRDoubleRect QVR_G_frameWidths;   // KVL_OUT_FRA_T/_B/_R/_L
  QVRDoubleRect QVR_DBL_CADRE;
  QVRDoubleRect QVR_DBL_CADRE_ROTATED;
  QVRDoubleRect QVR_G_marginWidths;  // KVL_OUT_MAR_T/_B/_R/_L
  QVRDoubleRect QVR_DBL_MARGE;
  QVRDoubleRect QVR_DBL_MARGE_ROTATED;
  QVRDoubleRect QVR_DBL_PROJET_BOUNDS;
  QVRDoubleRect QVR_DBL_PROJET_SIZE;
  QVRDoubleRect QVR_DBL_PROJET;
  QVRDoubleRect QVR_DBL_PROJET_SCALED;
  QVRDoubleRect QVR_DBL_PROJET_ROTATED;
  QVRDoubleRect QVR_DBL_PROJET_ROT_CADRE;
  QVRDoubleRect QVR_DBL_PROJET_ROT_CAD_MARGE;
  QVRDoubleRect QVR_DBL_1TILEAREA;
  QVRDoubleRect QVR_DBL_WORKAREA;
  QVRDoubleRect QVR_DBL_WORKAREA_AFTER_OFFSET;
  QVRDoubleRect QVR_DBL_UNUSEDAREAONTOP;
  QVRDoubleRect QVR_DBL_UNUSEDAREAONBOTTOM;
  QVRDoubleRect QVR_DBL_UNUSEDAREAONLEFT;
  QVRDoubleRect QVR_DBL_UNUSEDAREAONRIGHT;
  QVRDoubleRect QVR_DBL_OUTCOPIESAREA;
  QVRDoubleRect QVR_DBL_USEDAREA;
  QVRDoubleRect QVR_KORV_PROJET;
  QVRDoubleRect QVR_KORV_PROJET_SCALED;
  QVRDoubleRect QVR_KORV_PROJET_ROTATED;
  QVRDoubleRect QVR_KORV_CADRE_ROTATED;
  QVRDoubleRect QVR_KORV_MARGE_ROTATED;
  QVRDoubleRect QVR_KORV_PROJET_CADRE;
  QVRDoubleRect QVR_KORV_PROJET_MARGE;
  QVRDoubleRect QVR_KORV_USEDAREA;
  QVRDoubleRect QVR_KORV_1TILEAREA;
  QVRDoubleRect QVR_KORV_WORKAREA;
  QVRDoubleRect QVR_PLU_PROJET;
  QVRDoubleRect QVR_PLU_PROJET_SCALED;
  QVRDoubleRect QVR_PLU_PROJET_ROTATED;
  QVRDoubleRect QVR_PLU_CADRE;
  QVRDoubleRect QVR_PLU_CADRE_ROTATED;
  QVRDoubleRect QVR_PLU_MARGE;
  QVRDoubleRect QVR_PLU_MARGE_ROTATED;
  QVRDoubleRect QVR_PLU_PROJET_ROT_CADRE;
  QVRDoubleRect QVR_PLU_PROJET_ROT_CAD_MARGE;
  QVRDoubleRect QVR_PLU_USEDAREA;
  QVRDoubleRect QVR_PLU_1TILEAREA;
  QVRDoubleRect QVR_PLU_WORKAREA;
};

// The frame and margin widths are persisted one side at a time.
#define KVL_OUT_FRA_T QVR_G_frameWidths.top
#define KVL_OUT_FRA_B QVR_G_frameWidths.bottom
#define KVL_OUT_FRA_R QVR_G_frameWidths.right
#define KVL_OUT_FRA_L QVR_G_frameWidths.left
#define KVL_OUT_MAR_T QVR_G_marginWidths.top
#define KVL_OUT_MAR_B QVR_G_marginWidths.bottom
#define KVL_OUT_MAR_R QVR_G_marginWidths.right
#define KVL_OUT_MAR_L QVR_G_marginWidths.left

// Geometry of the panel and tile being written, in plotter units.
struct KVLR10_panelRectsStruct {
  QVRDoublePoint QVR_G_tileOrigin;
  QVRDoublePoint QVR_G_tileShift;
  QVRDoublePoint QVR_G_offsetShift;
  QVRDoubleRect QVR_G_frameRotatedRect;
  QVRDoubleRect QVR_G_marginRotatedRect;
  QVRDoubleRect QVR_G_frameOnPanel;
  QVRDoubleRect QVR_G_tileFrameRect;
  QVRDoubleRect QVR_G_panelWorkArea;
  QVRDoubleRect QVR_G_tileRect;
};

// Plot-run state. CANCELED makes every writer return at once.
struct KVLR10_gStuffStruct {
  QVRFlag QVR_G_lineTerminated;
  QVRFlag QVR_G_toolIsDown;
  QVRFlag QVR_G_upVelocityActive;
  QVRFlag QVR_G_downVelocityActive;
  QVRFlag QVR_G_penPlaced;
  QVRFlag CANCELED;
  QVRFlag QVR_G_separatorSeen;
  QVRFlag selectionReaderFlag;
  int16_t jobEntryWord;
  int16_t QVR_G_plotFileRef;
  int16_t QVR_G_jobState;
  int16_t QVR_G_plotStartFlag;
  int32_t QVR_G_tileNumber;
  int32_t QVR_G_tileStartFlag;
  int32_t tileLoopWord;
  int32_t QVR_G_pathSerial;
  int32_t tileLoopWord2;
  int32_t QVR_G_copyIndex;
  int32_t QVR_G_passIndex;
  int32_t QVR_G_selectedPathCount;
  int32_t QVR_G_totalSegmentCount;
  double QVR_G_redLineShift;
  double QVR_G_lastX;
  double QVR_G_lastY;
};

struct KVLQ_10Struct {
  customerSerialStruct KVLR10_SER_cust;
  QVR_IOUSBDeviceDescriptor KVLR10_USB_cust;
  customerPlotterStruct KVLR10_PLT_cust;
  customerOutputStruct KVLR10_OUT_cust;
  KVLR10_panelRectsStruct KVLR10_panelRects;
  KVLR10_gStuffStruct KVLR10_gStuff;
};

enum { kQVR_NotifierCount = 11 };

struct QVR_Globals {
  const void* QVR_G_basicSuite;
  AIMenuItemHandle QVR_G_menuItem;
  ADMDialogRef QVR_G_paletteDialog;
  ADMDialogRef QVR_G_portDialog;
  ADMDialogRef QVR_G_goDialog;
  ADMDialogRef QVR_G_messageDialog;
  // application started, selection changed, properties changed, document
  // closed, opened, new, changed, layer set, tool selected, deselected, changed
  AINotifierHandle QVR_G_appStartedNotifier;
  AINotifierHandle QVR_G_selectionNotifier;
  AINotifierHandle QVR_G_propertiesNotifier;
  AINotifierHandle QVR_G_docClosedNotifier;
  AINotifierHandle QVR_G_docOpenedNotifier;
  AINotifierHandle QVR_G_docNewNotifier;
  AINotifierHandle QVR_G_docChangedNotifier;
  AINotifierHandle QVR_G_layerSetNotifier;
  AINotifierHandle QVR_G_toolSelectedNotifier;
  AINotifierHandle QVR_G_toolDeselectedNotifier;
  AINotifierHandle QVR_G_toolChangedNotifier;
  SPAccessRef QVR_G_pluginAccess;  // held by the palette
  SPAccessRef QVR_G_goAccess;      // held by the output dialog while it is open
  AIArtHandle QVR_G_currentpath;
  int32_t QVR_G_groupID;
  int32_t KVL_DeviceSubGroupID;
  int32_t KVL_DeviceID;
  int32_t KVL_UnitID;
  char KVL_Version[255];
  char QVR_G_prefixTail[255];
  char QVR_G_globalPrefix[255];
  char QVR_G_menuModelName[255];
  char QVR_G_plotterName[255];
  char QVR_G_plotterTitle[255];
  char QVR_G_modelPrefix[255];
  char QVR_G_unitLabel[3];  // two characters, blank-padded, and a terminator
  int32_t QVR_G_goSetupEntry;
  double QVR_G_pointsPerUnit;
  QVRFlag QVR_G_tempFileOutput;
  QVRFlag QVR_G_fileOutput;
  QVRFlag QVR_G_paletteStartFlag;
  QVRFlag QVR_G_expertSetupFlag;
  QVRFlag QVR_G_plotterSetupFlag;
  QVR_DefaultSetup QVR_G_defaultSetup;
  KVLQ_10Struct KVLQ_10;
  int32_t QVR_G_cursorID;
  QVR_KorvelixStruct QVR_Answer;
  int32_t QVR_G_alertID;
  int32_t QVR_G_alertDetail;
  int32_t QVR_G_paletteLayout[11];
  // The tool-head manager: its state (kQVR_Head...), the step of its arrow
  // pads (1 to 4: 1, 5, 10 or 100 display units; 0 or another value: none)
  // and the last arrow clicked (1 to 9 as on a numeric keypad, 0 none).
  int32_t QVR_G_toolHeadAction;
  int32_t QVR_G_toolHeadStep;
  int32_t QVR_G_toolHeadDirection;
  // Pixel heights of the output dialog's rows: top part, job title row, job
  // section, session title row, session section, plotter-setup title row and
  // section, expert-setup title row and section.
  int32_t QVR_G_goLayout[9];
  int32_t QVR_G_firstDeviceID;
  int32_t QVR_G_lastDeviceID;
};

// The global record; null until start-up and after shutdown.
extern QVR_Globals* g;

// Short ways into the nested records, as every subsystem reads them.
#define QVR_SER (g->KVLQ_10.KVLR10_SER_cust)
#define QVR_USB (g->KVLQ_10.KVLR10_USB_cust)
#define QVR_PLT (g->KVLQ_10.KVLR10_PLT_cust)
#define QVR_OUT (g->KVLQ_10.KVLR10_OUT_cust)
#define QVR_PANEL (g->KVLQ_10.KVLR10_panelRects)
#define QVR_RUN (g->KVLQ_10.KVLR10_gStuff)
