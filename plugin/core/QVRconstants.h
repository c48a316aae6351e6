// Numbers the whole plug-in shares: the string lists of the resource file by
// role and the progress list's entries, points per millimetre, the device IDs
// and menu rows of the catalogue, the display and resolution units, the output
// methods, the settings of the output dialog's radios and icons that store
// their item ID (settings sources, feed modes, job modes, tool numbering,
// tools, step sizes, formats), the states of the tool-head manager, the
// plotter languages and the model families.
#pragma once
#include <cstdint>

// Device, family, language and series (sub-group) IDs are all plain 32-bit
// numbers, and their ranges overlap: 20604 is a device and also a family
// number, a series ID may equal a dialog item's. A function that takes one
// says which by its parameter's type.
using QVRDeviceID = int32_t;    // a plotter model: kQVR_FirstDeviceID + its entry in the model list
using QVRFamilyID = int32_t;    // a model family, kQVR_Family... (QVR_DEF_FamilyID)
using QVRLanguageID = int32_t;  // a plotter language (emulation), kQVR_Emul...
using QVRSubGroupID = int32_t;  // a row of the plotter menu: a series, or a maker's title row

// Dialog pixels between a number's field (or value text) and the unit label
// beside it: every row of every dialog places its unit so, near enough to
// read as one quantity, far enough that the figure never runs into it.
enum { kQVR_UnitGap = 2 };

// String lists of the resource file.
enum {
  kQVR_MenuStrings = 16000,
  kQVR_IdentityStrings = 16001,
  kQVR_NotifierMenuStrings = 16002,
  kQVR_ErrorStrings = 16004,
  kQVR_CommandStrings = 17001,  // first of the 38 command lists, one per emulation
  kQVR_ModelNames = 19999,      // entry = device ID - kQVR_FirstDeviceID
  kQVR_ProgressStrings = 20001,
  kQVR_PaletteStrings = 20002,
  kQVR_PortStrings = 20003,
  kQVR_GoStrings = 20004,
  kQVR_MessageStrings = 20006,
  kQVR_AlertStrings = 20007,
  kQVR_AxisStrings = 20008,
};

// Entries of the progress list: the status lines of a job, a link set-up and
// a hard-clip read, the optimiser's passes and the texts of the put-file
// dialog.
enum {
  kQVR_ProgressPanel = 6,            // a panel's plot files are written
  kQVR_ProgressSending = 7,          // the panels are sent to the plotter
  kQVR_ProgressMeasuring = 8,        // the art is measured over the tiles
  kQVR_ProgressJobStart = 21,        // a plot job or a hard-clip read starts
  kQVR_ProgressCancelled = 22,       // the rest of the panel is skipped
  kQVR_ProgressSerialLine = 24,      // the serial line's settings are set
  kQVR_ProgressReadingPaths = 26,    // the optimiser's passes: reading the paths,
  kQVR_ProgressSortingPaths = 27,    // sorting them by position,
  kQVR_ProgressNesting = 28,         // inner paths before their outlines,
  kQVR_ProgressOrdering = 29,        // the cutting order
  kQVR_ProgressUSBSetup = 33,        // the job's link is set up: USB,
  kQVR_ProgressSerialSetup = 34,     // serial
  kQVR_ProgressUSBCancelled = 35,    // the USB set-up of a hard-clip read was cancelled
  kQVR_ProgressNoPort = 38,          // the port popup's entry when there is no port
  kQVR_ProgressPutFileAction = 40,   // the put-file dialog: its button,
  kQVR_ProgressPutFileMessage = 41,  // its message
  kQVR_ProgressPutFileTitle = 42,    // and its title
};

// Lengths are in points, 72 to the inch.
constexpr double kQVR_PointsPerMillimetre = 2.834646;

// Entries of the identity list.
enum { kQVR_IdentityVersion = 1, kQVR_IdentityPrefixHead = 7, kQVR_IdentityPrefixTail = 8 };

// Entries of the menu list: the item offers to show, or to hide, the palette.
enum { kQVR_MenuTextHidden = 1, kQVR_MenuTextVisible = 2 };

// Device IDs number the model list from 20001 on; the plotter menu's rows
// (sub-groups) run from 0 to 168, the IDs of the series menu's entries.
enum { kQVR_FirstDeviceID = 20000, kQVR_LastDeviceID = 20806, kQVR_LastMenuRow = 168 };
enum { kQVR_SeriesMenu = 19029 };

// The output dialog: the palette's Send opens it by this name and resource,
// with the init procedure the output dialog's room hands the palette at
// start-up.
enum { kQVR_GoDialogID = 18001 };
inline constexpr char kQVR_GoDialogName[] = "QVR Go Dialog";

// Series (plotter-menu rows) that some writers and dialog rows single out.
enum : QVRSubGroupID {
  kQVR_SeriesMimakiCB = 98,   // Mimaki MGL-IIc B: pen by tool ID, its own pressure and acceleration steps
  kQVR_SeriesMimakiC2 = 99,   // Mimaki MGL-IIc2: likewise
  kQVR_SeriesWildTA40 = 161,  // Wild TA40: its own end of panel
};

// Display units (KVL_UnitID): the entries of the palette's unit menu, from 0.
enum : int32_t {
  kQVR_UnitPoint = 0,
  kQVR_UnitInch = 1,
  kQVR_UnitFoot = 2,
  kQVR_UnitMillimetre = 3,
  kQVR_UnitCentimetre = 4,
  kQVR_UnitMetre = 5,
  kQVR_FirstUnit = kQVR_UnitPoint,
  kQVR_LastUnit = kQVR_UnitMetre,
};

inline bool QVR_isDisplayUnit(int32_t unit) { return unit >= kQVR_FirstUnit && unit <= kQVR_LastUnit; }
// Millimetre, centimetre and metre. Speeds and Z values are held metric and
// shown in tenths of an inch in the other units, points included.
inline bool QVR_isMetricUnit(int32_t unit) { return unit >= kQVR_UnitMillimetre && unit <= kQVR_UnitMetre; }
// Inch and foot.
inline bool QVR_isInchUnit(int32_t unit) { return unit == kQVR_UnitInch || unit == kQVR_UnitFoot; }

// Resolution units (KVL_PlResUnit): how the step sizes are labelled, the
// entries of the resolution-unit menu from 1. Any value past the inch step
// labels steps per inch.
enum : int32_t {
  kQVR_ResUnitMmStep = 1,       // step length in millimetres
  kQVR_ResUnitStepsPerMm = 2,   // steps per millimetre
  kQVR_ResUnitInchStep = 3,     // step length in inches
  kQVR_ResUnitStepsPerInch = 4,
};

inline bool QVR_isMetricResUnit(int32_t unit) {
  return unit == kQVR_ResUnitMmStep || unit == kQVR_ResUnitStepsPerMm;
}

// Output methods of a model (SER_OSX_OUTPUT_METHOD, QVR_DEF_SOX_Method).
enum {
  kQVR_OutputUSB = 1,
  kQVR_OutputSerial = 2,
  kQVR_OutputCentronics = 3,
  kQVR_OutputFile = 4,
};

// The output dialog's job rows that the job-size alert names: the icons
// before the copies, the copies of each panel and the repeats, whose texts
// in the dialog's string list (kQVR_GoStrings, entry = item ID) name them.
enum {
  kQVR_GoCopiesIcon = 24,
  kQVR_GoPanelCopiesIcon = 28,
  kQVR_GoRepeatsIcon = 30,
};

// Settings sources of the output dialog's plotter-setup section
// (KVL_PlDrMode): the item IDs of its radios.
enum {
  kQVR_DrModePlotter = 61,     // the plotter's own settings
  kQVR_DrModeStoredJob = 62,   // a job stored in the plotter
  kQVR_DrModeUnlisted = 65,    // no radio sets it; the velocity writers accept it
  kQVR_DrModePredefined = 64,  // predefined settings
  kQVR_DrModeCustom = 66,      // the user's values, each under its send flag
};

// Feed modes (KVL_PlFeeID, QVR_DEF_PlFeeID): the item IDs of the feed radios;
// the Wild modes have a setting of their own (KVL_PlWildMode).
enum {
  kQVR_FeedNone = 118,          // no feed
  kQVR_FeedOneInFromAxis = 119, // the panel ends one point in from the axis
  kQVR_FeedPastCopies = 120,    // the head leaves the panel past the copies
  kQVR_FeedHome = 121,          // return home (KVL_PlHome)
  // The Aristomat's two feed types, whose radios no section builds.
  kQVR_FeedAristomat1 = 167,
  kQVR_FeedAristomat2 = 168,
  // The Wild modes of the expert setup's Wild mode radios.
  kQVR_FeedWildMode1 = 198,
  kQVR_FeedWildMode2 = 199,
  kQVR_FeedWildMode3 = 200,
  kQVR_FeedWildMode4 = 201,
  kQVR_FeedFirstWildMode = kQVR_FeedWildMode1,
  kQVR_FeedLastWildMode = kQVR_FeedWildMode4,
};

inline bool QVR_isWildMode(int id) { return id >= kQVR_FeedFirstWildMode && id <= kQVR_FeedLastWildMode; }

// Job modes of the output dialog (KVL_PlAdvMode, QVR_DEF_PlAdvMode): the item
// IDs of its job-mode radios. In the standard mode, which every load sets,
// the job section holds the tool row and the repeats; in the two advanced
// modes the tool row belongs to the plotter-setup section.
enum {
  kQVR_JobModeStandard = 15,
  kQVR_JobModeAdvanced1 = 16,
  kQVR_JobModeAdvanced2 = 17,
};

// Tool numbering (KVL_PlToolNumbering, QVR_DEF_PlToolNumbering): the item
// IDs of the job section's two tool-numbering icons.
enum {
  kQVR_ToolNumberingGrow = 259,
  kQVR_ToolNumberingReverse = 260,
};

// Tools (KVL_PlTool, QVR_DEF_PlTool): the item IDs of the tool row's icons,
// named by the picture most families show for them; some families and heads
// show another (the Gencia's pen is a roll, a Zund head's milling tool may
// be a knife). No icon stores kQVR_ToolRaised: a tool that never cuts, whose
// down moves travel with the tool up (the pen-lift languages touch down once
// first).
enum {
  kQVR_ToolRaised = 19,
  kQVR_ToolPen = 20,
  kQVR_ToolKnife = 21,
  kQVR_ToolMilling = 22,
  kQVR_ToolInkPen = 23,
  kQVR_FirstTool = kQVR_ToolPen,
  kQVR_LastTool = kQVR_ToolInkPen,
};

// A tool of the tool row's icons, and its place in the row's order (pen 0
// to ink pen 3).
inline bool QVR_isRowTool(int32_t tool) { return tool >= kQVR_FirstTool && tool <= kQVR_LastTool; }
inline int QVR_rowToolIndex(int32_t tool) { return tool - kQVR_FirstTool; }

// Step sizes (KVL_PlResID): the item IDs of the expert setup's resolution
// radios, the first to the fifth step size a model offers.
enum {
  kQVR_Resolution1 = 87,
  kQVR_Resolution2 = 88,
  kQVR_Resolution3 = 89,
  kQVR_Resolution4 = 90,
  kQVR_Resolution5 = 91,
  kQVR_FirstResolution = kQVR_Resolution1,
  kQVR_LastResolution = kQVR_Resolution5,
};

// Formats of the PNC-1000 (KVL_PlFormat): the item IDs of the expert setup's
// format radios. Formats 1 to 6 lie along plotter axis 1, formats 7 to 12
// along axis 0; they come in turned pairs six apart.
enum {
  kQVR_Format1 = 105,
  kQVR_Format2 = 106,
  kQVR_Format3 = 107,
  kQVR_Format4 = 108,
  kQVR_Format5 = 109,
  kQVR_Format6 = 110,
  kQVR_Format7 = 111,
  kQVR_Format8 = 112,
  kQVR_Format9 = 113,
  kQVR_Format10 = 114,
  kQVR_Format11 = 115,
  kQVR_Format12 = 116,
  kQVR_FirstFormat = kQVR_Format1,
  kQVR_LastFormat = kQVR_Format12,
  kQVR_LastAxis1Format = kQVR_Format6,
  kQVR_FirstAxis0Format = kQVR_Format7,
  kQVR_FormatTurn = kQVR_FirstAxis0Format - kQVR_FirstFormat,  // from a format to its turned pair
};

// States of the tool-head manager (QVR_G_toolHeadAction).
enum {
  kQVR_HeadIdle = 0,
  kQVR_HeadToOrigin = 6,       // direct route: move to the plotter origin
  kQVR_HeadZeroOffset = 7,     // direct route: zero the offset
  kQVR_HeadCommand59 = 9,      // direct route: plotter command 59
  kQVR_HeadOffsetActive = 10,  // a sub-manager is active: offset,
  kQVR_HeadParkingActive = 11, // parking,
  kQVR_HeadPositionActive = 12,// position
  kQVR_HeadManagerAdded = 13,  // the manager was added; no sub-manager active
  kQVR_HeadToOffset = 14,      // a send to the offset point is running,
  kQVR_HeadToParking = 15,     // to the parking point,
  kQVR_HeadToPosition = 16,    // to the position point
  kQVR_HeadOffsetCleared = 17, // the arrow pad of a sub-manager was cleared:
  kQVR_HeadParkingCleared = 18,// no step, no direction
  kQVR_HeadPositionCleared = 19,
};

// True while a send of the tool-head manager runs: the job is a move of the
// head, not a plot.
inline bool QVR_isToolHeadMove(int action) {
  return action == kQVR_HeadToOffset || action == kQVR_HeadToParking || action == kQVR_HeadToPosition;
}

// True while the engine writes commands of the head rather than a plot: the
// direct route's actions and the manager's sends. (A sub-manager that is
// merely active, 10 to 13 and 17 to 19, leaves a plot a plot.)
inline bool QVR_isToolHeadJob(int action) {
  return action == kQVR_HeadToOrigin || action == kQVR_HeadZeroOffset || action == kQVR_HeadCommand59 ||
         QVR_isToolHeadMove(action);
}

// Plotter languages (emulations): the number of each is also the string list
// that holds its commands.
enum {
  kQVR_EmulHPGL = 17001,           // HP-GL, generic
  kQVR_EmulRolandHPGL = 17002,     // HP-GL, Roland dialect
  kQVR_EmulZund = 17003,           // Zund, HP-GL based, with a Z pair
  kQVR_EmulAnagraph = 17004,       // Anagraph, HP-GL-like
  kQVR_EmulMutoh = 17005,          // Mutoh MH-GL
  kQVR_EmulWildHPGL = 17006,       // Wild, HP-GL-like
  kQVR_EmulAristoHPGL = 17007,     // Aristo HP-GL
  kQVR_EmulDMPL = 17008,           // Summa / Houston DM/PL
  kQVR_EmulGPGL = 17009,           // Graphtec GP-GL
  kQVR_EmulGraphtecHPGL = 17010,   // Graphtec HP-GL
  kQVR_EmulWildNative = 17011,     // Wild's own language
  kQVR_EmulWild = 17012,           // Wild, second form of its set-up
  kQVR_EmulAristomatDIN = 17013,   // Aristomat, DIN 66025 dialect
  kQVR_EmulLibertyHPGL = 17014,    // Aristo HP-GL of the Liberty
  kQVR_EmulMimaki = 17015,         // Mimaki HP-GL dialect (17015 to 17017)
  kQVR_EmulMimaki2 = 17016,
  kQVR_EmulMimaki3 = 17017,
  kQVR_EmulThreeAxis = 17018,      // always relative, 2D or 3D
  kQVR_EmulUnnamed19 = 17019,
  kQVR_EmulUnnamed20 = 17020,
  kQVR_EmulUnnamed21 = 17021,
  kQVR_EmulGCCHPGL = 17022,        // GCC HP-GL (GBC for sub-groups 27 to 35)
  kQVR_EmulAllenHPGL = 17023,      // Allen HP-GL
  kQVR_EmulPenPlotter = 17024,     // HP-GL pen plotter, a pen chosen per path
  kQVR_EmulUnnamed25 = 17025,
  kQVR_EmulUnnamed26 = 17026,
  kQVR_EmulUnnamed27 = 17027,
  kQVR_EmulZundVariant = 17028,    // Zund variant
  kQVR_EmulIolineHPGL = 17029,     // Ioline HP-GL
  kQVR_EmulIolineDMPL = 17030,     // Ioline DM/PL
  kQVR_EmulDIN = 17031,            // DIN 66025 / G-code
  kQVR_EmulSummaHPGL = 17032,      // Summa HP-GL
  kQVR_EmulDilliHPGL = 17033,      // Dilli HP-GL, absolute or relative
  kQVR_EmulDilliHPGLAbsolute = 17034,
  kQVR_EmulOdyssey = 17035,        // Odyssey HP-GL with ESC-dot device control
  kQVR_EmulAllenDMPL = 17036,      // Allen DM/PL
  kQVR_EmulGBCHPGL = 17037,        // GCC / GBC HP-GL
  kQVR_EmulGencia = 17038,         // Gencia, file output only
  kQVR_FirstEmulation = kQVR_EmulHPGL,
  kQVR_LastEmulation = kQVR_EmulGencia,
};

// The string list that holds the commands of plotter language `emulation`:
// the command lists follow the languages one for one, so it is the
// language's own number.
inline int QVR_commandList(QVRLanguageID emulation) {
  return kQVR_CommandStrings + (emulation - kQVR_FirstEmulation);
}

// Model families (QVR_FamilyID): set per series, they choose the output
// dialog's sections.
enum : QVRFamilyID {
  kQVR_FamilyRolandStika = 20599,
  kQVR_FamilyRolandPNC1000 = 20600,  // a Roland pen plotter with the PNC-1000 panel formats
  kQVR_FamilyRolandDilli = 20601,    // Roland and Dilli
  kQVR_FamilyRoland = 20602,         // Roland and Odyssey; the generic default
  kQVR_FamilyAnagraph = 20603,
  // No model has this family: the Roland CM-xxx series, whose last model is
  // device 20604, takes kQVR_FamilyRoland. The family checks that name it
  // never match.
  kQVR_FamilyRolandCMNeverSet = 20604,
  kQVR_FamilyGraphtec = 20605,
  kQVR_FamilySummaHouston = 20606,   // Summa DM/PL and Houston
  kQVR_FamilySummaD1000 = 20607,
  kQVR_FamilySummaCut = 20608,
  kQVR_FamilySummaCutSE = 20609,     // SummaCut SE and the later Summa series
  kQVR_FamilyMutoh = 20610,
  kQVR_FamilyAristo = 20611,         // Aristo AG and the Aristo rows without a loader
  kQVR_FamilyLiberty = 20612,        // Aristo Liberty
  kQVR_FamilyAristomat = 20613,
  kQVR_FamilyAristograph = 20614,
  kQVR_FamilyIoline = 20615,
  kQVR_FamilyGCC = 20616,            // GBC and GCC
  kQVR_FamilyWildTA10 = 20617,       // Wild TA10 and TA2
  kQVR_FamilyWildTA30 = 20618,       // Wild TA30 and TA40
  kQVR_FamilyWildTA100 = 20619,
  kQVR_FamilyWildTA400 = 20620,      // the last TA400 and the first two TA500
  kQVR_FamilyWildTA400Tools = 20621, // the first three TA400
  kQVR_FamilyWildTA500 = 20622,      // the last two TA500
  kQVR_FamilyZundP = 20623,
  kQVR_FamilyZund = 20624,           // Zund L, M and XL
  kQVR_FamilyMimaki = 20625,
  kQVR_FamilyHPGL = 20626,           // the generic HP-GL series
  kQVR_FamilyAllen = 20627,
  kQVR_FamilyCraftRobo = 20628,      // Graphtec Craft Robo C100 and C200
  kQVR_FamilyGencia = 20629,
  // No model has these either; the output dialog reads them as the Liberty.
  kQVR_FamilyFirstLibertyAlias = 20653,
  kQVR_FamilyLastLibertyAlias = 20656,
};
