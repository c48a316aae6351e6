// The loader: finds the device-services bundle, loads it and calls its entry
// with the request/answer record.
#include "plugin/devicelink/BundleLoader.h"

#include <string>
#include <vector>

#include "platform/carbon/CFURLFSRef.h"
#include "platform/carbon/Folders.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFConsole.h"
#include "plugin/core/QVR_KorvelixLayout.h"

QVR_ASSERT_KORVELIX_LAYOUT()

namespace {

// Printed when the folder URL could not be extended by the bundle's name.
enum { kQVR_ErrNoBundleURL = 10041 };

// The folder URLs handed out in records. A record does not own its
// references and may be copied anywhere, so the loader keeps each folder's
// URL for the life of the process, one per folder.
CFURLRef keptFolderURL(CFURLRef url) {
  static CFMutableArrayRef kept = CFArrayCreateMutable(kCFAllocatorSystemDefault, 0, &kCFTypeArrayCallBacks);
  if (!url) return nullptr;
  for (CFIndex i = 0; i < CFArrayGetCount(kept); ++i) {
    CFURLRef known = static_cast<CFURLRef>(CFArrayGetValueAtIndex(kept, i));
    if (CFEqual(known, url)) {
      CFRelease(url);
      return known;
    }
  }
  CFArrayAppendValue(kept, url);
  CFRelease(url);
  return url;
}

// The copies of the bundle the last search passed by.
std::vector<QVR_BundleCopyPassedBy>& passedBy() {
  static auto* copies = new std::vector<QVR_BundleCopyPassedBy>;
  return *copies;
}

std::string pathOf(CFURLRef url) {
  char path[4096];
  return CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path) ? path : "";
}

enum QVR_CopyState { kNoCopy, kCopyLoads, kCopyPassedBy };

// Whether `folderURL` holds a copy of the bundle, and whether that copy
// loads and has its entry. A copy that does not is noted as passed by.
QVR_CopyState copyIn(CFURLRef folderURL) {
  CFBundleRef bundle = nullptr;
  QVR_LoadPrivateFrameworkBundle(folderURL, &bundle);
  if (!bundle) return kNoCopy;
  const char* why = nullptr;
  CFURLRef executable = CFBundleCopyExecutableURL(bundle);
  if (!executable) why = "it holds no code that can be read";
  else if (!CFBundleLoadExecutable(bundle)) why = "its code does not load";
  else if (!QVR_LoadKorvelixProcPtr(bundle)) why = "its code has no entry " kQVR_FoundationEntryName;
  if (executable) CFRelease(executable);
  CFRelease(bundle);
  if (!why) return kCopyLoads;
  const std::string copy = pathOf(folderURL) + "/" kQVR_FoundationBundleName;
  passedBy().push_back({copy, why});
  KorvConsolePrintf("[BundleLoader CS3], %s passed by: %s\n", copy.c_str(), why);
  return kCopyPassedBy;
}

// The URL of the user's Application Support folder, or null.
CFURLRef userSupportURL() {
  FSRef folder;
  if (FSFindFolder(kUserDomain, kApplicationSupportFolderType, kDontCreateFolder, &folder) != noErr) return nullptr;
  return CFURLCreateFromFSRef(kCFAllocatorSystemDefault, &folder);
}

// The folder that holds the bundle: beside the spooler's executable when the
// spooler is loaded, else the first of the user's Application Support
// folder and the system's, in their order, whose copy loads. When none
// loads: the user's folder, else the first system folder that holds a copy;
// null when there is neither.
CFURLRef findBundleFolder() {
  passedBy().clear();
  if (CFBundleRef spooler = CFBundleGetBundleWithIdentifier(CFSTR(kQVR_SpoolerBundleID))) {
    CFURLRef executable = CFBundleCopyExecutableURL(spooler);
    if (!executable) return nullptr;
    CFURLRef folder = CFURLCreateCopyDeletingLastPathComponent(kCFAllocatorSystemDefault, executable);
    CFRelease(executable);
    return folder;
  }
  CFURLRef fallback = userSupportURL();
  if (fallback && copyIn(fallback) == kCopyLoads) return fallback;
  FSRef folder;
  for (UInt32 k = 0; KorvFindSystemFolder(k, kApplicationSupportFolderType, &folder) == noErr; ++k) {
    CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorSystemDefault, &folder);
    if (!url) continue;
    const QVR_CopyState state = copyIn(url);
    if (state == kCopyLoads) {
      if (fallback) CFRelease(fallback);
      return url;
    }
    if (state == kCopyPassedBy && !fallback) fallback = url;
    else CFRelease(url);
  }
  return fallback;
}

}  // namespace

const std::vector<QVR_BundleCopyPassedBy>& QVR_bundleCopiesPassedBy() { return passedBy(); }

CFBundleRef QVR_LoadPrivateFrameworkBundle(CFURLRef folderURL, CFBundleRef* bundleRef) {
  *bundleRef = nullptr;
  CFURLRef url = CFURLCreateCopyAppendingPathComponent(kCFAllocatorSystemDefault, folderURL,
                                                       CFSTR(kQVR_FoundationBundleName), false);
  if (!url) {
#if !defined(KORV_BUNDLELOADER_LIBRARY)
    if (folderURL) KorvConsolePrintf("[QVR_error %d, no KorvelixCS3Foundation.bundle from QVR BundleLoader\n", kQVR_ErrNoBundleURL);
#endif
    return nullptr;
  }
  *bundleRef = CFBundleCreate(kCFAllocatorSystemDefault, url);
  CFRelease(url);
  return *bundleRef;
}

CFBundleRef QVR_CreateBundlefromFrameworksCFURL(CFURLRef folderURL, CFBundleRef* bundleRef) {
  *bundleRef = QVR_LoadPrivateFrameworkBundle(folderURL, bundleRef);
  return *bundleRef;
}

CFBundleRef QVR_LoadKorvelixFoundationBundle(CFBundleRef* bundleRef) {
  // A failed load shows as a missing entry.
  if (*bundleRef) CFBundleLoadExecutable(*bundleRef);
  return *bundleRef;
}

QVR_KorvelixEntryProc QVR_LoadKorvelixProcPtr(CFBundleRef bundle) {
  return reinterpret_cast<QVR_KorvelixEntryProc>(
      CFBundleGetFunctionPointerForName(bundle, CFSTR(kQVR_FoundationEntryName)));
}

QVR_LOADER_ENTRY QVR_KorvelixStruct QVR_pushKorvelixLibraryPtr(QVR_KorvelixStruct record) {
  CFBundleRef bundle = nullptr;
  if (record.QVR_portNumber == 0) {
    record.QVR_bundleFolderURL = keptFolderURL(findBundleFolder());
    if (record.QVR_bundleFolderURL) record.QVR_portNumber = 1;
  }
  // Until the entry answers, the request has not been served.
  QVR_KorvelixEntryProc entry = nullptr;
  if (record.QVR_portNumber != 0) {
#if !defined(KORV_BUNDLELOADER_LIBRARY)
    KorvConsolePrintf("[BundleLoader CS3], search KorvelixCS3Foundation.bundle\n");
#endif
    QVR_CreateBundlefromFrameworksCFURL(record.QVR_bundleFolderURL, &bundle);
#if defined(KORV_BUNDLELOADER_LIBRARY)
    if (!bundle) KorvConsolePrintf("[BundleLoader] : QVR_LoadPrivateFrameworkBundle returns a null QVR_ioBundleRef!\n");
#endif
    if (bundle) {
      QVR_LoadKorvelixFoundationBundle(&bundle);
      entry = QVR_LoadKorvelixProcPtr(bundle);
    }
  }
  if (entry) {
    record.QVR_errorID = kQVR_Success;
    record = entry(record);
  } else {
    record.QVR_errorID = kQVR_ErrNoEntry;
  }
  if (bundle) CFRelease(bundle);
  return record;
}
