// The global record and the plug-in's suite table: the pointers every unit
// calls the host through, and the walk that acquires and releases them with
// its nesting counter.
#include "plugin/core/QVRsuites.h"

#include <cstdio>

#include "plugin/core/QVRGlobals.h"

QVR_Globals* g = nullptr;

SPBasicSuite* sSPBasic = nullptr;
SPBlocksSuite* sSPBlocks = nullptr;
SPAccessSuite* sSPAccess = nullptr;
AIMdMemorySuite* sAIMDMemory = nullptr;
AIRealMathSuite* sAIMath = nullptr;
AIArtSuite* sAIArt = nullptr;
AIUserSuite* sAIUser = nullptr;
AIMatchingArtSuite* sAIMatch = nullptr;
AIPathSuite* sAIPath = nullptr;
AIPathStyleSuite* sAIPathStyle = nullptr;
AIRandomSuite* sAIRandom = nullptr;
AIAppContextSuite* sAIAppContext = nullptr;
ADMDrawerSuite5* sADMDrawer = nullptr;
AIDocumentSuite* sAIDocument = nullptr;
AILayerSuite* sAILayer = nullptr;
AILayerSuite9* sAILayer9 = nullptr;
ADMTrackerSuite* sADMTracker = nullptr;
AIMenuSuite* sMenu = nullptr;
AINotifierSuite* sNotify = nullptr;
ADMBasicSuite9* sADMBasic = nullptr;
ADMDialogSuite9* sADMDialog = nullptr;
ADMItemSuite9* sADMItem = nullptr;
AIPreferenceSuite* sAIPrefs = nullptr;
ADMIconSuite2* sADMIcon = nullptr;
ADMDialogGroupSuite4* sADMDialogGroup = nullptr;
ADMListSuite4* sADMList = nullptr;
ADMNotifierSuite2* sADMNotifier = nullptr;
ADMEntrySuite6* sADMEntry6 = nullptr;

namespace {

struct ImportSuite {
  const char* name;
  ASInt32 version;
  const void** suite;
  bool optional;  // a host without it still runs the plug-in
};

// The suites every host call needs, walked in this order. The older layer
// suite is only a fallback; hosts that dropped it still run the plug-in.
const ImportSuite imports[] = {
    {kSPBlocksSuite, kSPBlocksSuiteVersion, (const void**)&sSPBlocks, false},
    {kSPAccessSuite, kSPAccessSuiteVersion, (const void**)&sSPAccess, false},
    {kAIMdMemorySuite, kAIMdMemorySuiteVersion, (const void**)&sAIMDMemory, false},
    {kAIRealMathSuite, kAIRealMathSuiteVersion, (const void**)&sAIMath, false},
    {kAIArtSuite, kAIArtSuiteVersion, (const void**)&sAIArt, false},
    {kAIUserSuite, kAIUserSuiteVersion, (const void**)&sAIUser, false},
    {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, (const void**)&sAIMatch, false},
    {kAIPathSuite, kAIPathSuiteVersion, (const void**)&sAIPath, false},
    {kAIPathStyleSuite, kAIPathStyleSuiteVersion, (const void**)&sAIPathStyle, false},
    {kAIRandomSuite, kAIRandomSuiteVersion, (const void**)&sAIRandom, false},
    {kAIAppContextSuite, kAIAppContextSuiteVersion, (const void**)&sAIAppContext, false},
    {kADMDrawerSuite5, kADMDrawerSuite5Version, (const void**)&sADMDrawer, false},
    {kAIDocumentSuite, kAIDocumentSuiteVersion, (const void**)&sAIDocument, false},
    {kAILayerSuite, kAILayerSuiteVersion, (const void**)&sAILayer, false},
    {kAILayerSuite9, kAILayerSuite9Version, (const void**)&sAILayer9, true},
    {kADMTrackerSuite, kADMTrackerSuiteVersion, (const void**)&sADMTracker, false},
    {kAIMenuSuite, kAIMenuSuiteVersion, (const void**)&sMenu, false},
    {kAINotifierSuite, kAINotifierSuiteVersion, (const void**)&sNotify, false},
    {kADMBasicSuite9, kADMBasicSuite9Version, (const void**)&sADMBasic, false},
    {kADMDialogSuite9, kADMDialogSuite9Version, (const void**)&sADMDialog, false},
    {kADMItemSuite9, kADMItemSuite9Version, (const void**)&sADMItem, false},
    {kAIPreferenceSuite, kAIPreferenceSuiteVersion, (const void**)&sAIPrefs, false},
    {kADMIconSuite2, kADMIconSuite2Version, (const void**)&sADMIcon, false},
    {kADMDialogGroupSuite4, kADMDialogGroupSuite4Version, (const void**)&sADMDialogGroup, false},
    {kADMListSuite4, kADMListSuite4Version, (const void**)&sADMList, false},
    {kADMNotifierSuite2, kADMNotifierSuite2Version, (const void**)&sADMNotifier, false},
    {kADMEntrySuite6, kADMEntrySuite6Version, (const void**)&sADMEntry6, false},
};
const int kImportCount = (int)(sizeof(imports) / sizeof(imports[0]));

// How deep we are inside host calls; suites are acquired by the outermost
// call only and released when it ends. Dialog init procedures raise it
// without a matching release, so the suites stay for the palette's life.
short gAcquireCount = 0;
// Which rows the last walk acquired, so a release never touches the rest.
bool gAcquired[kImportCount];

}  // namespace

short QVR_acquireDepth() { return gAcquireCount; }

SPErr acquireSuites(SPBasicSuite* basic) {
  SPErr result = kSPNoError;
  if (gAcquireCount == 0 && basic) {
    for (int i = 0; i < kImportCount; ++i) {
      if (!imports[i].suite || gAcquired[i]) continue;
      SPErr err = basic->AcquireSuite(imports[i].name, imports[i].version, imports[i].suite);
      if (!err) {
        gAcquired[i] = true;
        continue;
      }
      *imports[i].suite = nullptr;
      if (imports[i].optional) continue;
      // The first failure is the result; a later success never hides it.
      if (!result) result = err;
      if (sADMBasic) {
        char text[256];
        std::snprintf(text, sizeof text, "Error: %d, suite: %s, version: %d!", (int)err,
                      imports[i].name, (int)imports[i].version);
        sADMBasic->MessageAlert(text);
        break;
      }
    }
  }
  gAcquireCount++;
  return result;
}

SPErr releaseSuites(SPBasicSuite* basic) {
  SPErr result = kSPNoError;
  if (gAcquireCount == 1 && basic) {
    for (int i = 0; i < kImportCount; ++i) {
      if (!gAcquired[i]) continue;
      SPErr err = basic->ReleaseSuite(imports[i].name, imports[i].version);
      if (err) {
        result = err;
        break;
      }
      gAcquired[i] = false;
      *imports[i].suite = nullptr;
    }
  }
  if (gAcquireCount > 0) gAcquireCount--;
  return result;
}

void QVR_resetAcquireDepth() { gAcquireCount = 0; }
