// The host's instances of every suite, one implementation file per suite.
#pragma once
#include "platform/sdk/AllSuites.h"

namespace korvhost {
// Declares the suite objects that the registry points to, letting its table take their addresses
// while each object is defined in a source file of its own. An object's type and name here must
// agree with its definition.
extern SPBlocksSuite gSPBlocks;
extern SPAccessSuite gSPAccess;
extern AIMdMemorySuite gAIMdMemory;
extern AIRealMathSuite gAIRealMath;
extern AIArtSuite gAIArt;
extern AIUserSuite gAIUser;
extern AIMatchingArtSuite gAIMatchingArt;
extern AIPathSuite gAIPath;
extern AIPathStyleSuite gAIPathStyle;
extern AIRandomSuite gAIRandom;
extern AIAppContextSuite gAIContext;
extern ADMDrawerSuite5 gADMDrawer;
extern AIDocumentSuite gAIDocument;
// The two layer suites are separate objects with types and registry rows of their own, so neither
// stands in for the other.
extern AILayerSuite gAILayer;
extern AILayerSuite9 gAILayer9;
extern ADMTrackerSuite gADMTracker;
extern AIMenuSuite gAIMenu;
extern AINotifierSuite gAINotifier;
extern ADMBasicSuite9 gADMBasic;
extern ADMDialogSuite9 gADMDialog;
extern ADMItemSuite9 gADMItem;
extern AIPreferenceSuite gAIPreference;
extern ADMIconSuite2 gADMIcon;
extern ADMDialogGroupSuite4 gADMDialogGroup;
extern ADMListSuite4 gADMList;
extern ADMNotifierSuite2 gADMNotifier;
extern ADMEntrySuite6 gADMEntry;
}  // namespace korvhost
