// Navigation Services stand-in: the put-file dialog asks the host's put-file
// handler instead of a user, and its reply carries the chosen folder as an
// Apple Event descriptor, as the real reply does.
#include "platform/carbon/Navigation.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/carbon/CarbonInternal.h"
#include "platform/corefoundation/CFString.h"

namespace ki = korvcarbon_internal;

// There is no destructor that frees the items' own storage, so a descriptor has to be released
// through AEDisposeDesc, not by deleting this alone.
struct OpaqueAEDataStorage {
  std::vector<unsigned char> bytes;  // the data of a plain descriptor
  std::vector<AEDesc> items;         // the items of a list
};

// NavCreatePutFileDialog fills the request, NavDialogRun the answer, and NavDialogGetReply reads
// the answer only once ran is set.
struct __NavDialog {
  korvcarbon::PutFileRequest request;
  bool ran = false;
  korvcarbon::PutFileAnswer answer;
};

namespace {

// A null string and one that cannot be converted both give "". The extra byte in the buffer is for
// the terminating zero.
std::string utf8Of(CFStringRef s) {
  if (!s) return std::string();
  CFIndex max = CFStringGetMaximumSizeForEncoding(CFStringGetLength(s), kCFStringEncodingUTF8) + 1;
  std::vector<char> buf((size_t)max);
  if (!CFStringGetCString(s, buf.data(), max, kCFStringEncodingUTF8)) return std::string();
  return std::string(buf.data());
}

// The data is copied into new storage, which belongs to whoever holds the descriptor until
// AEDisposeDesc.
AEDesc makeDesc(DescType type, const void* data, size_t size) {
  auto* storage = new OpaqueAEDataStorage;
  storage->bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  return AEDesc{type, storage};
}

// Without a handler, a process whose host named a folder in
// KORVELIX_PUT_FILE_FOLDER saves there under the proposed name, or the next
// free one.
korvcarbon::PutFileAnswer answerFromEnvironment(const korvcarbon::PutFileRequest& request) {
  const char* folder = std::getenv(korvcarbon::kPutFileFolderVariable);
  if (!folder || !*folder) return korvcarbon::PutFileAnswer{};
  return korvcarbon::saveUnderAFreeName(folder, request.proposedName);
}

}  // namespace

// Nothing is converted here: the call copies a descriptor whose type already matches, or takes the
// single item out of a list. result must not be the same record as desc, because it is cleared
// before desc is read.
OSErr AECoerceDesc(const AEDesc* desc, DescType toType, AEDesc* result) {
  if (!desc || !result) return paramErr;
  *result = AEDesc{typeNull, nullptr};
  if (desc->descriptorType == typeAEList && toType != typeAEList) {
    // A list of one item stands for that item, so the selection made by NavDialogGetReply can be
    // asked for directly as typeFSRef. An empty list, or one of two items, has no single item to
    // give and fails.
    if (!desc->dataHandle || desc->dataHandle->items.size() != 1) return errAECoercionFail;
    return AECoerceDesc(&desc->dataHandle->items[0], toType, result);
  }
  if (desc->descriptorType != toType && toType != typeWildCard) return errAECoercionFail;
  if (!desc->dataHandle) {
    result->descriptorType = desc->descriptorType;
    return noErr;
  }
  auto* copy = new OpaqueAEDataStorage;
  copy->bytes = desc->dataHandle->bytes;
  for (const AEDesc& item : desc->dataHandle->items) {
    AEDesc itemCopy;
    // A plain item gets storage of its own, so the source and the copy are each disposed of
    // separately.
    AECoerceDesc(&item, typeWildCard, &itemCopy);
    copy->items.push_back(itemCopy);
  }
  *result = AEDesc{desc->descriptorType, copy};
  return noErr;
}

// A list answers 0, since its content is in items and not in bytes.
Size AEGetDescDataSize(const AEDesc* desc) {
  return desc && desc->dataHandle ? (Size)desc->dataHandle->bytes.size() : 0;
}

OSErr AEGetDescData(const AEDesc* desc, void* dataPtr, Size maximumSize) {
  if (!desc || !dataPtr || maximumSize < 0) return paramErr;
  if (!desc->dataHandle) return errAEDescNotFound;
  size_t n = desc->dataHandle->bytes.size();
  // Data longer than the buffer is cut without an error: 80 bytes read with maximumSize 16 copy 16
  // and return noErr. Callers that need all of it compare with AEGetDescDataSize first.
  if ((size_t)maximumSize < n) n = (size_t)maximumSize;
  std::memcpy(dataPtr, desc->dataHandle->bytes.data(), n);
  return noErr;
}

// Frees nested items before their list. The descriptor ends as typeNull without storage, so a
// second call on it frees nothing and returns noErr.
OSErr AEDisposeDesc(AEDesc* desc) {
  if (!desc) return paramErr;
  if (desc->dataHandle) {
    for (AEDesc& item : desc->dataHandle->items) AEDisposeDesc(&item);
    delete desc->dataHandle;
  }
  *desc = AEDesc{typeNull, nullptr};
  return noErr;
}

OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* outOptions) {
  if (!outOptions) return paramErr;
  if (OSStatus fail = ki::navFailures().defaultOptions) return fail;
  // The string members become null, which NavCreatePutFileDialog reads as empty text when the
  // caller leaves them unset.
  std::memset(outOptions, 0, sizeof *outOptions);
  outOptions->location = NavPoint{-1, -1};
  outOptions->modality = kWindowModalityAppModal;
  return noErr;
}

OSStatus NavCreatePutFileDialog(const NavDialogCreationOptions* options, OSType fileType, OSType fileCreator,
                                NavEventUPP, void*, NavDialogRef* outDialog) {
  if (!outDialog) return paramErr;
  *outDialog = nullptr;
  if (OSStatus fail = ki::navFailures().createDialog) return fail;
  auto* dialog = new __NavDialog;
  // The texts are copied as UTF-8, so the dialog does not depend on the caller's strings after
  // this call.
  if (options) {
    dialog->request.proposedName = utf8Of(options->saveFileName);
    dialog->request.windowTitle = utf8Of(options->windowTitle);
    dialog->request.message = utf8Of(options->message);
    dialog->request.actionButton = utf8Of(options->actionButtonLabel);
  }
  dialog->request.fileType = fileType;
  dialog->request.creator = fileCreator;
  *outDialog = dialog;
  return noErr;
}

OSStatus NavDialogRun(NavDialogRef dialog) {
  if (!dialog) return paramErr;
  // A failure set here returns before ran is set, so a dialog that has not run before still gives
  // paramErr from NavDialogGetReply.
  if (OSStatus fail = ki::navFailures().runDialog) return fail;
  korvcarbon::PutFileHandler handler = ki::putFileHandler();
  dialog->answer = handler ? handler(dialog->request) : answerFromEnvironment(dialog->request);
  dialog->ran = true;
  return noErr;
}

OSStatus NavDialogGetReply(NavDialogRef dialog, NavReplyRecord* reply) {
  if (!dialog || !reply) return paramErr;
  // Clearing comes before the checks that follow, so the reply can go to NavDisposeReply whichever
  // of them fails. Earlier contents are overwritten, not released; a reply used before must be
  // disposed of first.
  std::memset(reply, 0, sizeof *reply);
  reply->selection = AEDesc{typeNull, nullptr};
  if (!dialog->ran) return paramErr;
  const korvcarbon::PutFileAnswer& a = dialog->answer;
  if (a.error != noErr) return a.error;
  // noErr alone does not mean that a place was chosen: callers must test validRecord too, which is
  // still 0 here.
  if (!a.validRecord) return noErr;
  FSRef folder;
  // The folder is resolved before anything is allocated, so an error leaves nothing to free.
  OSErr err = ki::refFromPath(a.folder, &folder);
  if (err != noErr) return err;
  auto* list = new OpaqueAEDataStorage;
  // The list takes over the item's storage, and AEDisposeDesc on the selection frees both.
  list->items.push_back(makeDesc(typeFSRef, &folder, sizeof folder));
  reply->selection = AEDesc{typeAEList, list};
  reply->saveFileName = CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(a.name.data()),
                                                (CFIndex)a.name.size(), kCFStringEncodingUTF8, false);
  reply->validRecord = 1;
  reply->replacing = a.replacing ? 1 : 0;
  return noErr;
}

OSStatus NavDisposeReply(NavReplyRecord* reply) {
  if (!reply) return paramErr;
  AEDisposeDesc(&reply->selection);
  // CFRelease does not accept null, and saveFileName is null in a reply without a valid record.
  if (reply->saveFileName) CFRelease(reply->saveFileName);
  reply->saveFileName = nullptr;
  reply->validRecord = 0;
  return noErr;
}

// A reply already fetched holds its own copies of the folder reference and the name, so it
// outlives the dialog and is disposed of separately.
void NavDialogDispose(NavDialogRef dialog) { delete dialog; }
