// The plug-in's pointers to the host suites, filled by acquireSuites, and the
// walk over the suite table.
#pragma once
#include "platform/sdk/AllSuites.h"
#include "platform/sdk/SPBasic.h"

extern SPBasicSuite* sSPBasic;
extern SPBlocksSuite* sSPBlocks;
extern SPAccessSuite* sSPAccess;
extern AIMdMemorySuite* sAIMDMemory;
extern AIRealMathSuite* sAIMath;
extern AIArtSuite* sAIArt;
extern AIUserSuite* sAIUser;
extern AIMatchingArtSuite* sAIMatch;
extern AIPathSuite* sAIPath;
extern AIPathStyleSuite* sAIPathStyle;
extern AIRandomSuite* sAIRandom;
extern AIAppContextSuite* sAIAppContext;
extern ADMDrawerSuite5* sADMDrawer;
extern AIDocumentSuite* sAIDocument;
extern AILayerSuite* sAILayer;
extern AILayerSuite9* sAILayer9;
extern ADMTrackerSuite* sADMTracker;
extern AIMenuSuite* sMenu;
extern AINotifierSuite* sNotify;
extern ADMBasicSuite9* sADMBasic;
extern ADMDialogSuite9* sADMDialog;
extern ADMItemSuite9* sADMItem;
extern AIPreferenceSuite* sAIPrefs;
extern ADMIconSuite2* sADMIcon;
extern ADMDialogGroupSuite4* sADMDialogGroup;
extern ADMListSuite4* sADMList;
extern ADMNotifierSuite2* sADMNotifier;
extern ADMEntrySuite6* sADMEntry6;

// Walks the suite table. acquireSuites only acquires on the outermost level and
// returns the first failure; releaseSuites releases only what was acquired.
SPErr acquireSuites(SPBasicSuite* basic);
SPErr releaseSuites(SPBasicSuite* basic);
// Current nesting depth of host calls.
short QVR_acquireDepth();
// A reloaded plug-in starts outside every host call.
void QVR_resetAcquireDepth();
