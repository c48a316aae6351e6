// Numbers the whole plug-in shares: the string lists of the resource file by
// role, the device IDs and menu rows of the catalogue, the output methods, the
// settings sources, the feed modes and the states of the tool-head manager.
#pragma once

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

// Entries of the identity list.
enum { kQVR_IdentityVersion = 1, kQVR_IdentityPrefixHead = 7, kQVR_IdentityPrefixTail = 8 };

// Entries of the menu list: the item offers to show, or to hide, the palette.
enum { kQVR_MenuTextHidden = 1, kQVR_MenuTextVisible = 2 };

// Device IDs number the model list from 20001 on; the plotter menu's rows
// (sub-groups) run from 0 to 168.
enum { kQVR_FirstDeviceID = 20000, kQVR_LastDeviceID = 20806, kQVR_LastMenuRow = 168 };

// Output methods of a model (SER_OSX_OUTPUT_METHOD, QVR_DEF_SOX_Method).
enum {
  kQVR_OutputUSB = 1,
  kQVR_OutputSerial = 2,
  kQVR_OutputCentronics = 3,
  kQVR_OutputFile = 4,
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

// Feed modes (KVL_PlFeeID, QVR_DEF_PlFeeID): the item IDs of the feed radios.
enum {
  kQVR_FeedNone = 118,          // no feed
  kQVR_FeedOneInFromAxis = 119, // the panel ends one point in from the axis
  kQVR_FeedPastCopies = 120,    // the head leaves the panel past the copies
  kQVR_FeedHome = 121,          // return home (KVL_PlHome)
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
