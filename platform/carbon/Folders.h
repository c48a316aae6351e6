// Folder Manager call of the Carbon stand-in: the user's and the system's
// well-known folders, found the way a Linux desktop places them.
//   Documents            $XDG_DOCUMENTS_DIR, else $HOME/Documents
//   current user         $HOME
//   Application Support  user domain: $XDG_DATA_HOME, else $HOME/.local/share;
//                        local and system domains: the first folder of
//                        $XDG_DATA_DIRS that exists (default /usr/local/share,
//                        then /usr/share); KorvFindSystemFolder gives each
//                        of them in turn
// Variables that are empty or hold a relative path count as unset.
#pragma once
#include "platform/carbon/CarbonTypes.h"

enum : OSType {
  kCurrentUserFolderType = 0x63757372u,  // 'cusr'
};

// A reference to the folder of `folderType` in the domain `vRefNum`
// (kUserDomain, kOnAppropriateDisk and kOnSystemDisk are the user's;
// kLocalDomain and kSystemDomain the system's). With createFolder set, a
// missing user folder is made, with the folders above it. fnfErr when the
// folder cannot be placed or does not exist, paramErr for a type or domain the
// stand-in does not know.
OSErr FSFindFolder(SInt16 vRefNum, OSType folderType, Boolean createFolder, FSRef* foundRef);

// The system's folders of `folderType`, one by one: the `index`-th folder
// (from 0) of $XDG_DATA_DIRS that exists, in the list's order, as
// FSFindFolder(kSystemDomain, ...) gives the first. Only the Application
// Support folder is known (paramErr for another type); fnfErr past the last.
// A search of the system's folders walks them all: a system may keep
// several, and what was installed into the second is not in the first.
OSErr KorvFindSystemFolder(UInt32 index, OSType folderType, FSRef* foundRef);
