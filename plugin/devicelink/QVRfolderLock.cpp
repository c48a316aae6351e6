// The hold a running job keeps on its document folder: a lock file in the
// folder, open with writes denied (an advisory lock of the system's, through
// the File Manager's permission modes).
#include "plugin/devicelink/QVRfolderLock.h"

#include <cstring>

#include "platform/carbon/Carbon.h"

namespace {

// Hidden, and never a name the job gives its files (they begin "QVR_").
const char16_t kLockName[] = u".QVR_In_Use";
const UniCharCount kLockLength = sizeof kLockName / sizeof kLockName[0] - 1;

const UniChar* lockName() { return reinterpret_cast<const UniChar*>(kLockName); }

}  // namespace

QVR_FolderClaim QVR_claimFolder(const FSRef& folder, QVR_FolderLock* lock) {
  std::memset(lock, 0, sizeof *lock);
  FSRef file;
  OSErr err = FSCreateFileUnicode(&folder, kLockLength, lockName(), kFSCatInfoNone, nullptr, &file, nullptr);
  // Left by a job that ended without letting go of it, or made a moment ago
  // by another that claims the folder: the open below tells which.
  if (err == dupFNErr) err = FSMakeFSRefUnicode(&folder, kLockLength, lockName(), kTextEncodingUnicodeDefault, &file);
  if (err != noErr) return QVR_FolderClaim::kFailed;
  FSIORefNum fork = 0;
  err = FSOpenFork(&file, 0, nullptr, fsRdPerm | fsWrDenyPerm, &fork);
  if (err == afpDenyConflict) return QVR_FolderClaim::kInUse;
  if (err != noErr) return QVR_FolderClaim::kFailed;
  // A job that let go of the folder deleted the file first: one opened
  // after that names no hold, and the folder has been dealt with.
  FSRef now;
  if (FSMakeFSRefUnicode(&folder, kLockLength, lockName(), kTextEncodingUnicodeDefault, &now) != noErr ||
      FSCompareFSRefs(&now, &file) != noErr) {
    FSCloseFork(fork);
    return QVR_FolderClaim::kInUse;
  }
  lock->fork = fork;
  lock->file = file;
  return QVR_FolderClaim::kHeld;
}

void QVR_unclaimFolder(QVR_FolderLock* lock) {
  if (lock->fork == 0) return;
  // Deleted before the hold ends, so that a claim that finds the file free
  // finds it gone too.
  FSDeleteObject(&lock->file);
  FSCloseFork(lock->fork);
  std::memset(lock, 0, sizeof *lock);
}

bool QVR_isFolderLockName(const HFSUniStr255& name) {
  return name.length == kLockLength && std::memcmp(name.unicode, kLockName, sizeof(UniChar) * kLockLength) == 0;
}
