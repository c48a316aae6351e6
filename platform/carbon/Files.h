// File Manager calls of the Carbon stand-in: file and folder references that
// follow their item when a folder above it moves, Unicode lookup and
// creation (never over an existing item), moves that never replace, deletes of
// files and empty folders, and data-fork reads and writes.
//
// An FSRef holds a kept open handle of its item, so a reference stays valid
// wherever the item is moved to, in any module of the process that is handed
// the 80 bytes; when the module that made it has closed the handle to keep
// within its bound, it opens the item again from the item's folder. An
// all-zero FSRef is no reference (nsvErr). An FSSpec, in this stand-in,
// names its item through the reference registry of the module that made it:
// parID is the item's own registry number, vRefNum is kKorvSpecVolume, and
// the name is the item's name cut to 63 bytes (for display only).
//
// Names passed in as UTF-16 must be usable as one folder entry: not empty, no
// '/', no NUL, not "." or "..", at most 255 bytes once in UTF-8; any other name
// is refused with bdNamErr before the disk is touched.
#pragma once
#include "platform/carbon/CarbonTypes.h"
#include "platform/corefoundation/CFString.h"

// The stand-in's one volume number, carried in every FSSpec it fills.
enum : SInt16 { kKorvSpecVolume = -100 };

// Catalogue information: only what this system asks for.
typedef UInt32 FSCatalogInfoBitmap;
enum : FSCatalogInfoBitmap {
  kFSCatInfoNone = 0,
  kFSCatInfoNodeFlags = 0x00000002,
  kFSCatInfoDataSizes = 0x00004000,
};
enum : UInt16 { kFSNodeIsDirectoryMask = 0x0010 };
struct FSCatalogInfo {
  UInt16 nodeFlags;      // kFSNodeIsDirectoryMask for a folder
  UInt64 dataLogicalSize;  // bytes in the data fork (files only)
};

enum : OSErr {
  notAFileErr = -1302,
  errFSRefsDifferent = -1420,
  kKorvPathTooLongErr = -2110,  // a path did not fit the caller's buffer
};

// Looks `name` up inside the folder `parentRef`. noErr with *newRef set when it
// exists; fnfErr when the folder has no such entry; dirNFErr when the parent is
// not a folder or is gone; bdNamErr for an unusable name; nsvErr for a parent
// that is no reference. textEncodingHint is accepted and not used.
OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding textEncodingHint, FSRef* newRef);

// Creates a folder `name` inside `parentRef` (mode 0777 less the umask). Fails
// with dupFNErr when anything of that name exists, never reusing it. newRef,
// newSpec and newDirID may be null; catalogInfo is not used.
OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                               FSRef* newRef, FSSpec* newSpec, UInt32* newDirID);

// Creates an empty file `name` inside `parentRef`, exclusively: dupFNErr when
// anything of that name exists (a symbolic link included). newRef and newSpec
// may be null; catalogInfo is not used.
OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                          FSRef* newRef, FSSpec* newSpec);

// Reads what the caller asks for about `ref`: catalogue information (node
// flags, data size), the item's name, its FSSpec and its parent folder's
// reference. Every output may be null.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);

// Moves the item into the folder `destDirectory`, keeping its name. Never
// replaces: dupFNErr when the destination folder already holds that name.
// `ref` stays valid and names the moved item; newRef (may be null) receives a
// copy of it.
OSErr FSMoveObject(const FSRef* ref, const FSRef* destDirectory, FSRef* newRef);

// The file operation options; the stand-in knows the default only, which
// never replaces an existing item.
typedef UInt32 OptionBits;
enum : OptionBits { kFSFileOperationDefaultOptions = 0 };

// Moves the item into the folder `destDir` under the name `destName` (null:
// its own name), in one step: the item is never seen under the new name in
// its old folder. Never replaces: dupFNErr when `destDir` already holds that
// name; bdNamErr for an unusable name; paramErr for options other than the
// default. `source` stays valid and names the moved item; `target` (may be
// null) receives a copy of it.
OSStatus FSMoveObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName, FSRef* target,
                          OptionBits options);

// Deletes a file, or a folder that is empty (fBsyErr when it is not).
OSErr FSDeleteObject(const FSRef* ref);

// noErr when both references name the same item, errFSRefsDifferent otherwise.
OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2);

// The item's current absolute path, UTF-8 and zero-terminated, in `path` of
// `maxPathSize` bytes (kKorvPathTooLongErr when it does not fit).
OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize);

// A reference to the existing item at the absolute UTF-8 `path`; isDirectory
// (may be null) tells whether it is a folder.
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);

// The reference of the item an FSSpec of this module names.
OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef);

// ---- Folder listings ---------------------------------------------------------

typedef UInt32 ItemCount;
typedef struct OpaqueFSIterator* FSIterator;
typedef UInt32 FSIteratorFlags;
enum : FSIteratorFlags { kFSIterateFlat = 0 };
enum : OSErr { errFSNoMoreItems = -1417 };

// Lists the files and folders that the folder `container` holds now
// (kFSIterateFlat only: not what its folders hold), in the order of their
// names; other items (symbolic links, devices) are passed by. paramErr for
// other flags; the folder's own errors as FSMakeFSRefUnicode gives them.
OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator);
// The next items of the listing, at most maximumObjects: their catalogue
// information (as FSGetCatalogInfo), references and names, into arrays of
// that many, each of which may be null; containerChanged (may be null) is
// always false, and specs must be null (paramErr). An item gone since the
// listing was made is passed by. errFSNoMoreItems, with *actualObjects 0,
// once none is left.
OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos,
                           FSRef* refs, FSSpec* specs, HFSUniStr255* names);
OSErr FSCloseIterator(FSIterator iterator);

// ---- Data forks ------------------------------------------------------------
// Fork reference numbers are small positive numbers, valid in the module that
// opened them until FSCloseFork. Every write first passes the host's write
// check (CarbonHost.h), so tests can make any write fail or cut it short.
// Writes are not buffered here.

// The data fork's name (empty, as the File Manager gives it).
OSErr FSGetDataForkName(HFSUniStr255* dataForkName);

// Opens the data fork of the file `ref` (fsRdPerm, fsWrPerm, fsRdWrPerm;
// fsCurPerm counts as read-write) with the mark at 0. notAFileErr for a folder.
// With fsWrDenyPerm added, the fork is the file's one open that denies
// writing, in any process, until it is closed or its process ends:
// afpDenyConflict while another such open of the file is there. (Only opens
// that deny writing are kept apart so: an advisory lock, which a plain open
// for writing passes by.)
OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                 SInt8 permissions, FSIORefNum* forkRefNum);

// Writes requestCount bytes at the position given by positionMode/Offset and
// moves the mark behind them; actualCount (may be null) receives the bytes
// written. dskFulErr when the disk is full, wrPermErr on a read-only fork.
OSErr FSWriteFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                  ByteCount requestCount, const void* buffer, ByteCount* actualCount);

// Reads up to requestCount bytes; eofErr when fewer were there (actualCount
// then holds how many were read).
OSErr FSReadFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                 ByteCount requestCount, void* buffer, ByteCount* actualCount);

OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize);

// Closes the fork; the reference number is free afterwards even on failure.
OSErr FSCloseFork(FSIORefNum forkRefNum);

// The classic calls on the same forks: open the data fork of an FSSpec, close.
OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, FSIORefNum* refNum);
OSErr FSClose(FSIORefNum refNum);

enum : OSErr { wrPermErr = -61 };
