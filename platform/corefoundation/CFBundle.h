// Core Foundation stand-in: bundles. A bundle is a folder NAME.bundle with
// Contents/Info.plist (keys CFBundleIdentifier and CFBundleExecutable) and
// its shared object under Contents/Linux/. Loaded code is never unloaded:
// it stays for the life of the process, so its module state survives
// between the requests that create and release the bundle object.
#pragma once
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

// The bundle of the folder at `bundleURL`, retained for the caller; null when
// the folder does not exist. Asking twice for one folder gives the same
// object while it is alive.
CFBundleRef CFBundleCreate(CFAllocatorRef alloc, CFURLRef bundleURL);
// A bundle known to the process (created and not yet released, or loaded)
// whose identifier equals `bundleID`; not retained for the caller.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
// Contents/Linux/<CFBundleExecutable>; null when Info.plist names none.
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);
// Loads the executable once (dlopen RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
// true when it is loaded.
Boolean CFBundleLoadExecutable(CFBundleRef bundle);
// The exported symbol `functionName` of the executable, loading it first
// when needed; null when either fails.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName);
