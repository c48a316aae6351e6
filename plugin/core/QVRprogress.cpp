// The progress texts, read from the progress string list.
#include "plugin/core/QVRprogress.h"

#include "plugin/core/QVRsuites.h"

// The text is also empty while sADMBasic is null. `text` needs room for at least one byte, because
// the failure path writes text[0] without looking at `size`.
void QVR_progressText(SPPluginRef plugin, ASInt32 entry, char* text, ASInt32 size) {
  if (!sADMBasic || sADMBasic->GetIndexString(plugin, kQVR_ProgressStrings, entry, text, size) != kNoErr) text[0] = 0;
}

void QVR_showProgressEntry(SPPluginRef plugin, ASInt32 entry) {
  char text[65] = {0};
  QVR_progressText(plugin, entry, text, sizeof text);
  if (sAIUser && sAIUser->SetProgressText) sAIUser->SetProgressText(text);
}
