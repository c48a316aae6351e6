// The host's suite registry: every suite the host offers, by exact name and
// version. An unknown name, or a known name at another version, is not found.
#include <cstring>

#include "platform/host/suites_impl.h"
#include "platform/host/suites.h"

namespace korvhost {

// Pairs each suite's name and version with the address of its function table, and looks suites up
// by a linear search over these rows. A row stores a pointer, not a copy, so callers reach the one
// shared suite object. The pointer is untyped, so the compiler cannot notice a name paired with
// the wrong object.
const SuiteEntry kSuiteTable[] = {
    {kSPBlocksSuite, kSPBlocksSuiteVersion, &gSPBlocks},
    {kSPAccessSuite, kSPAccessSuiteVersion, &gSPAccess},
    {kAIMdMemorySuite, kAIMdMemorySuiteVersion, &gAIMdMemory},
    {kAIRealMathSuite, kAIRealMathSuiteVersion, &gAIRealMath},
    {kAIArtSuite, kAIArtSuiteVersion, &gAIArt},
    {kAIUserSuite, kAIUserSuiteVersion, &gAIUser},
    {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &gAIMatchingArt},
    {kAIPathSuite, kAIPathSuiteVersion, &gAIPath},
    {kAIPathStyleSuite, kAIPathStyleSuiteVersion, &gAIPathStyle},
    {kAIRandomSuite, kAIRandomSuiteVersion, &gAIRandom},
    {kAIAppContextSuite, kAIAppContextSuiteVersion, &gAIContext},
    {kADMDrawerSuite5, kADMDrawerSuite5Version, &gADMDrawer},
    {kAIDocumentSuite, kAIDocumentSuiteVersion, &gAIDocument},
    {kAILayerSuite, kAILayerSuiteVersion, &gAILayer},
    {kAILayerSuite9, kAILayerSuite9Version, &gAILayer9},
    {kADMTrackerSuite, kADMTrackerSuiteVersion, &gADMTracker},
    {kAIMenuSuite, kAIMenuSuiteVersion, &gAIMenu},
    {kAINotifierSuite, kAINotifierSuiteVersion, &gAINotifier},
    {kADMBasicSuite9, kADMBasicSuite9Version, &gADMBasic},
    {kADMDialogSuite9, kADMDialogSuite9Version, &gADMDialog},
    {kADMItemSuite9, kADMItemSuite9Version, &gADMItem},
    {kAIPreferenceSuite, kAIPreferenceSuiteVersion, &gAIPreference},
    {kADMIconSuite2, kADMIconSuite2Version, &gADMIcon},
    {kADMDialogGroupSuite4, kADMDialogGroupSuite4Version, &gADMDialogGroup},
    {kADMListSuite4, kADMListSuite4Version, &gADMList},
    {kADMNotifierSuite2, kADMNotifierSuite2Version, &gADMNotifier},
    {kADMEntrySuite6, kADMEntrySuite6Version, &gADMEntry},
};
// Counted here because the header declares the array without a size; a new row is included
// automatically.
const size_t kSuiteCount = sizeof(kSuiteTable) / sizeof(kSuiteTable[0]);

// The result points into the static table, so it stays valid for the whole run and is not the
// caller's to free.
const SuiteEntry* findSuite(const char* name, ASInt32 version) {
  if (!name) return nullptr;
  // Comparing the version first keeps the string comparison to rows that could match; the first
  // match wins.
  for (size_t i = 0; i < kSuiteCount; ++i)
    if (kSuiteTable[i].version == version && std::strcmp(kSuiteTable[i].name, name) == 0)
      return &kSuiteTable[i];
  return nullptr;
}

}  // namespace korvhost
