// Numbers the whole plug-in shares: the string lists of the resource file by
// role, and the first device ID of the catalogue.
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

enum { kQVR_FirstDeviceID = 20000 };
