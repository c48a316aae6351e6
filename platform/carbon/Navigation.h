// Navigation Services and Apple Event descriptor calls of the Carbon
// stand-in: the put-file (save) dialog, answered by the host
// (korvcarbon::setPutFileHandler in CarbonHost.h), and the descriptors its
// reply carries.
#pragma once
#include "platform/carbon/CarbonTypes.h"
#include "platform/corefoundation/CFBase.h"

// ---- Apple Event descriptors -------------------------------------------------
typedef FourCharCode DescType;
typedef struct OpaqueAEDataStorage* AEDataStorage;
struct AEDesc {
  DescType descriptorType;
  AEDataStorage dataHandle;
};
typedef AEDesc AEDescList;
typedef long Size;

enum : DescType {
  typeNull = 0x6e756c6cu,    // 'null'
  typeAEList = 0x6c697374u,  // 'list'
  typeFSRef = 0x66737266u,   // 'fsrf'
  typeWildCard = 0x2a2a2a2au,  // '****'
};
enum : OSErr {
  errAECoercionFail = -1700,
  errAEDescNotFound = -1701,
};

// A copy of `desc` as `toType` (a list of one item coerces as that item);
// errAECoercionFail when it cannot be. The caller disposes of *result.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result);
Size AEGetDescDataSize(const AEDesc* desc);
// Copies at most maximumSize bytes of the descriptor's data.
OSErr AEGetDescData(const AEDesc* desc, void* dataPtr, Size maximumSize);
// Frees the descriptor's data and makes it a null descriptor.
OSErr AEDisposeDesc(AEDesc* desc);

// ---- Navigation Services -----------------------------------------------------
typedef struct __NavDialog* NavDialogRef;
typedef UInt32 NavDialogOptionFlags;
enum : NavDialogOptionFlags {
  kNavNoTypePopup = 0x00000001,
  kNavDontAutoTranslate = 0x00000002,
};
typedef UInt32 WindowModality;
enum : WindowModality { kWindowModalityNone = 0, kWindowModalityAppModal = 2 };
typedef void* NavEventUPP;

struct NavPoint {
  SInt16 v;
  SInt16 h;
};

struct NavDialogCreationOptions {
  UInt16 version;
  NavDialogOptionFlags optionFlags;
  NavPoint location;  // (-1, -1): where the host puts it
  CFStringRef clientName;
  CFStringRef windowTitle;
  CFStringRef actionButtonLabel;
  CFStringRef cancelButtonLabel;
  CFStringRef saveFileName;  // the proposed name
  CFStringRef message;
  UInt32 preferenceKey;
  const void* popupExtension;
  WindowModality modality;
  void* parentWindow;
};

// The answer of a put-file dialog. selection holds one typeFSRef descriptor,
// the folder the user chose; saveFileName the typed name (owned by the reply).
struct NavReplyRecord {
  UInt16 version;
  Boolean validRecord;
  Boolean replacing;  // the user agreed to replace an item of that name
  Boolean isStationery;
  Boolean translationNeeded;
  AEDescList selection;
  CFStringRef saveFileName;
};

// The defaults: no flags but the stand-in's, location (-1, -1), no texts,
// application-modal.
OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* outOptions);
// A put-file dialog with the given options (the texts are copied); the caller
// disposes of it with NavDialogDispose.
OSStatus NavCreatePutFileDialog(const NavDialogCreationOptions* options, OSType fileType, OSType fileCreator,
                                NavEventUPP eventProc, void* clientData, NavDialogRef* outDialog);
// Shows the dialog: the host's put-file handler answers it.
OSStatus NavDialogRun(NavDialogRef dialog);
// The reply of a dialog that ran: noErr with *reply filled (dispose of it
// with NavDisposeReply), userCanceledErr when the user cancelled, or the error
// the dialog failed with.
OSStatus NavDialogGetReply(NavDialogRef dialog, NavReplyRecord* reply);
OSStatus NavDisposeReply(NavReplyRecord* reply);
void NavDialogDispose(NavDialogRef dialog);
