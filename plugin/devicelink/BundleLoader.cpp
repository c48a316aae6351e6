// The loader: finds the device-services bundle, loads it and calls its entry
// with the request/answer record.
#include "plugin/devicelink/BundleLoader.h"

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

// True when `folderURL` holds the bundle.
bool holdsBundle(CFURLRef folderURL) {
  CFBundleRef bundle = nullptr;
  QVR_LoadPrivateFrameworkBundle(folderURL, &bundle);
  if (!bundle) return false;
  CFRelease(bundle);
  return true;
}

// The URL of the user's Application Support folder, or null.
CFURLRef userSupportURL() {
  FSRef folder;
  if (FSFindFolder(kUserDomain, kApplicationSupportFolderType, kDontCreateFolder, &folder) != noErr) return nullptr;
  return CFURLCreateFromFSRef(kCFAllocatorSystemDefault, &folder);
}

// The first of the system's Application Support folders, in their order,
// that holds the bundle, or null.
CFURLRef systemFolderHoldingBundle() {
  FSRef folder;
  for (UInt32 k = 0; KorvFindSystemFolder(k, kApplicationSupportFolderType, &folder) == noErr; ++k) {
    CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorSystemDefault, &folder);
    if (url && holdsBundle(url)) return url;
    if (url) CFRelease(url);
  }
  return nullptr;
}

// The folder that holds the bundle: beside the spooler's executable when the
// spooler is loaded, else the user's Application Support folder, unless only
// one of the system's holds the bundle. Null when no folder is found.
CFURLRef findBundleFolder() {
  if (CFBundleRef spooler = CFBundleGetBundleWithIdentifier(CFSTR(kQVR_SpoolerBundleID))) {
    CFURLRef executable = CFBundleCopyExecutableURL(spooler);
    if (!executable) return nullptr;
    CFURLRef folder = CFURLCreateCopyDeletingLastPathComponent(kCFAllocatorSystemDefault, executable);
    CFRelease(executable);
    return folder;
  }
  CFURLRef user = userSupportURL();
  if (user && holdsBundle(user)) return user;
  if (CFURLRef system = systemFolderHoldingBundle()) {
    if (user) CFRelease(user);
    return system;
  }
  return user;
}

}  // namespace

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
