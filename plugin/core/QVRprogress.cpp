// The progress texts, read from the progress string list.
#include "plugin/core/QVRprogress.h"

#include "plugin/core/QVRsuites.h"

void QVR_showProgressEntry(SPPluginRef plugin, ASInt32 entry) {
  char text[65] = {0};
  if (sADMBasic->GetIndexString(plugin, kQVR_ProgressStrings, entry, text, sizeof text) != kNoErr) text[0] = 0;
  if (sAIUser && sAIUser->SetProgressText) sAIUser->SetProgressText(text);
}
