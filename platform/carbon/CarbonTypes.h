// Record types and constants of the Carbon File Manager as this system uses
// them. The records keep their fixed sizes (FSRef 80, FSSpec 70,
// HFSUniStr255 512 bytes) because they are embedded in records that the
// plug-in and the device bundle exchange by value.
#pragma once
#include "platform/corefoundation/MacTypes.h"

// A file or folder reference. The stand-in file layer decides what the
// 80 bytes hold; everyone else copies them whole and never looks inside.
struct FSRef {
  UInt8 hidden[80];
};
typedef FSRef* FSRefPtr;

// Volume, parent folder and length-prefixed name. 2-byte packing, as the
// classic record has it: the name follows the parent ID directly.
#pragma pack(push, 2)
struct FSSpec {
  SInt16 vRefNum;
  SInt32 parID;
  Str63 name;
};
#pragma pack(pop)
typedef FSSpec* FSSpecPtr;

// A file name as UTF-16 units with their count.
struct HFSUniStr255 {
  UInt16 length;
  UniChar unicode[255];
};
typedef const HFSUniStr255* ConstHFSUniStr255Param;

static_assert(sizeof(FSRef) == 80, "FSRef is an 80-byte record");
static_assert(sizeof(FSSpec) == 70, "FSSpec is a 70-byte record");
static_assert(sizeof(HFSUniStr255) == 512, "HFSUniStr255 is a 512-byte record");

typedef SInt16 FSVolumeRefNum;
typedef SInt16 FSIORefNum;

// Folder lookup: domains and folder types.
enum : SInt16 {
  kOnSystemDisk = -32768,
  kOnAppropriateDisk = -32767,
  kSystemDomain = -32766,
  kLocalDomain = -32765,
  kNetworkDomain = -32764,
  kUserDomain = -32763,
};
enum : Boolean {
  kDontCreateFolder = 0,
  kCreateFolder = 1,
};
enum : OSType {
  kApplicationSupportFolderType = 0x61737570u,  // 'asup'
  kDocumentsFolderType = 0x646f6373u,           // 'docs'
};

// Text encodings used by the name conversions.
enum : TextEncoding {
  kTextEncodingMacRoman = 0,
  kTextEncodingUnicodeDefault = 0x100,
};

// Fork access and positioning.
enum : SInt8 {
  fsCurPerm = 0,
  fsRdPerm = 1,
  fsWrPerm = 2,
  fsRdWrPerm = 3,
  fsWrDenyPerm = 0x20,  // added to one of the above
};
enum : UInt16 {
  fsAtMark = 0,
  fsFromStart = 1,
  fsFromLEOF = 2,
  fsFromMark = 3,
};

// File Manager results this system tests for.
enum : OSErr {
  dirFulErr = -33,
  dskFulErr = -34,
  nsvErr = -35,
  ioErr = -36,
  bdNamErr = -37,
  fnOpnErr = -38,
  eofErr = -39,
  posErr = -40,
  tmfoErr = -42,
  fnfErr = -43,
  wPrErr = -44,
  fLckdErr = -45,
  vLckdErr = -46,
  fBsyErr = -47,
  dupFNErr = -48,
  opWrErr = -49,
  paramErr = -50,
  rfNumErr = -51,
  permErr = -54,
  memFullErr = -108,
  dirNFErr = -120,
  diffVolErr = -1303,
  fileBoundsErr = -1309,
  afpAccessDenied = -5000,
  afpDenyConflict = -5006,
};
