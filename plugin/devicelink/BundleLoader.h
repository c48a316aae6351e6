// The loader: the one road to the device-services bundle. Built into the
// plug-in and, unchanged but for its console lines and its export, into the
// loader library (KORV_BUNDLELOADER_LIBRARY), whose one export is
// QVR_pushKorvelixLibraryPtr under its plain C name.
#pragma once
#include <string>
#include <vector>

#include "platform/corefoundation/CFBundle.h"
#include "plugin/core/QVR_KorvelixStruct.h"

#if defined(KORV_BUNDLELOADER_LIBRARY)
#define QVR_LOADER_ENTRY extern "C" __attribute__((visibility("default")))
#else
#define QVR_LOADER_ENTRY
#endif

// The bundle's entry, looked up by name.
typedef QVR_KorvelixStruct (*QVR_KorvelixEntryProc)(QVR_KorvelixStruct record);

#define kQVR_SpoolerBundleID "QVR Korvelix Spooler"
#define kQVR_FoundationBundleName "KorvelixCS3Foundation.bundle"
#define kQVR_FoundationEntryName "QVR_getKorvelixCS2"

// One request. When QVR_portNumber is 0 the bundle's folder is looked for
// first and kept in QVR_bundleFolderURL (QVR_portNumber becomes 1): beside
// the executable of a loaded bundle with the spooler identifier, else the
// first of the user's Application Support folder and the system's, in their
// order, whose copy of the bundle loads and has its entry; a copy that does
// not (an empty folder, one the user cannot read) is passed by, and noted.
// When none loads, the user's folder is kept (else the first system folder
// holding a copy). Then the bundle is created from the kept folder, loaded,
// and its entry called with the record (QVR_errorID preset to
// kQVR_Success); the answer is returned whole. When the entry is not reached (no folder, no
// bundle, no entry) the request comes back with QVR_errorID kQVR_ErrNoEntry
// and only the folder-search changes. The bundle object is released on every
// path; its code stays loaded.
QVR_LOADER_ENTRY QVR_KorvelixStruct QVR_pushKorvelixLibraryPtr(QVR_KorvelixStruct record);

// A copy of the bundle that a search passed by: its path and why, in the
// user's words ("its code does not load").
struct QVR_BundleCopyPassedBy {
  std::string path;
  const char* why;
};
// The copies the last search of the bundle's folder passed by, in the order
// searched; empty when it passed none (or found the spooler's).
const std::vector<QVR_BundleCopyPassedBy>& QVR_bundleCopiesPassedBy();

// Creates the bundle KorvelixCS3Foundation.bundle inside `folderURL` and
// stores it through `bundleRef`; returns it (null when there is none). The
// caller releases it.
CFBundleRef QVR_LoadPrivateFrameworkBundle(CFURLRef folderURL, CFBundleRef* bundleRef);
// The same, as the loader calls it.
CFBundleRef QVR_CreateBundlefromFrameworksCFURL(CFURLRef folderURL, CFBundleRef* bundleRef);
// Loads the bundle's executable; returns the bundle.
CFBundleRef QVR_LoadKorvelixFoundationBundle(CFBundleRef* bundleRef);
// The bundle's entry, or null.
QVR_KorvelixEntryProc QVR_LoadKorvelixProcPtr(CFBundleRef bundle);
