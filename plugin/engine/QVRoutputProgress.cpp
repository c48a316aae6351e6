// The progress texts of a plot job, read from the progress string list.
#include "plugin/engine/QVRoutput.h"
#include "plugin/shell/QVRsuites.h"

void QVR_showProgressEntry(SPPluginRef plugin, ASInt32 entry) {
  char text[65] = {0};
  if (sADMBasic->GetIndexString(plugin, kQVR_ProgressStrings, entry, text, sizeof text) != kNoErr) text[0] = 0;
  if (sAIUser && sAIUser->SetProgressText) sAIUser->SetProgressText(text);
}
