// The host's side of the Carbon stand-in: what a test or a tool sets to stand
// in for the user and the disk (the answer to the put-file dialog, failing
// writes), and the bookkeeping of kept file handles. Not for plug-in code.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include "platform/carbon/CarbonTypes.h"

namespace korvcarbon {

// Checked before every fork write of this module (FSWriteFork). The
// check gets the fork's reference number and, in *count, the bytes asked
// for; it may lower *count to cut the write short. The write then moves the
// first *count bytes, reports them as written, and returns the check's
// result: noErr for a short write, or the error of a write that failed after
// those bytes (a check that fails a write sets *count to 0 for a write that
// moves nothing). An empty function removes the check.
using WriteCheck = std::function<OSErr(FSIORefNum forkRefNum, ByteCount* count)>;
void setWriteCheck(WriteCheck check);

// Fails the n-th fork write from now on (n >= 1) with `error`, nothing
// written; the writes before and after it go through. Replaces any write
// check.
void failNthWrite(int n, OSErr error);

// Every fork write from now on moves at most `most` bytes (0: none) and
// reports noErr, as a short write. Replaces any write check.
void cutWritesTo(ByteCount most);

// What the put-file dialog shows: the proposed name and the texts of the
// dialog (UTF-8), its file type and creator.
struct PutFileRequest {
  std::string proposedName;
  std::string windowTitle;
  std::string message;
  std::string actionButton;
  OSType fileType = 0;
  OSType creator = 0;
};

// How the user answered. error: noErr for Save, userCanceledErr for Cancel,
// anything else for a dialog that failed. folder: absolute path of the chosen
// place; name: the typed name (UTF-8, taken as it stands); replacing: the user
// agreed to replace an item of that name. validRecord false gives a reply that
// holds no valid record.
struct PutFileAnswer {
  OSStatus error = userCanceledErr;
  std::string folder;
  std::string name;
  bool replacing = false;
  bool validRecord = true;
};

using PutFileHandler = std::function<PutFileAnswer(const PutFileRequest&)>;

// Sets who answers put-file dialogs. With none set, a folder named in the
// environment variable below answers Save there (the proposed name, or the
// next free "name-N"); without that, every dialog is cancelled. The variable
// reaches every module of the process, the loaded plug-in included.
inline constexpr const char* kPutFileFolderVariable = "KORVELIX_PUT_FILE_FOLDER";
void setPutFileHandler(PutFileHandler handler);

// Save in `folder` as a user does who keeps the proposed name where it is
// free and otherwise types the next free "name-2", "name-3" and so on: any
// item holds its name there, a symbolic link that leads nowhere too.
PutFileAnswer saveUnderAFreeName(const std::string& folder, const std::string& proposedName);

// Failure codes the next Navigation calls return instead of working (0 = work
// normally): default options, dialog creation, running the dialog. They stay
// until set back to 0.
struct NavFailures {
  OSStatus defaultOptions = 0;
  OSStatus createDialog = 0;
  OSStatus runDialog = 0;
};
void setNavFailures(const NavFailures& failures);

// Closes every kept file handle and open fork of this module and removes the
// write check, the put-file handler and the Navigation failures: references
// made before are no longer valid afterwards.
void reset();

// Number of forks of this module that are open now.
int openForkCount();

// Handles of items this module keeps open, at most (a module keeps 4,096;
// tests lower the bound to make it felt): beyond it the least recently used
// are closed and their items parked, reached again through their folders
// when a reference is used. Beyond `parked` items parked (131,072) the one
// parked longest that holds no other parked item is forgotten, and its
// references with it. 0 puts the usual bound back, as reset() does.
void setKeptHandleLimit(size_t most, size_t parked = 0);
size_t keptHandleCount();

}  // namespace korvcarbon
