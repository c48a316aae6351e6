// A folder of the spool tree in use by a running job: the job holds a file of
// the folder open, denying writes to any other open that denies them, for as
// long as it runs. The hold ends with the job's end, or with its process
// however that ends (the system lets go of it), so a folder whose hold is
// free is one that no job runs in.
#pragma once
#include "platform/carbon/CarbonTypes.h"

// The hold of one folder: the open lock file and its reference.
struct QVR_FolderLock {
  FSIORefNum fork;  // 0: no hold
  FSRef file;
};

enum class QVR_FolderClaim {
  kHeld,    // *lock holds the folder now
  kInUse,   // another job (in this process or another) holds it
  kFailed,  // the lock file cannot be made or opened
};

// Takes the hold of `folder`: its lock file, made when missing, opened so
// that it denies writing. Two that claim the same folder at once get
// kHeld once at most, whoever made the file.
QVR_FolderClaim QVR_claimFolder(const FSRef& folder, QVR_FolderLock* lock);

// Deletes the lock file (wherever its folder was moved meanwhile) and lets
// go of the hold; *lock then holds nothing. Nothing for a lock that holds
// nothing.
void QVR_unclaimFolder(QVR_FolderLock* lock);

// True for the name of the lock file: the item a listing of a folder passes
// by, being no file of the job.
bool QVR_isFolderLockName(const HFSUniStr255& name);
