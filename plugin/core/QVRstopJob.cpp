// The one way a plot job stops with the user told.
#include "plugin/core/QVRstopJob.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"

void QVR_stopJob(const char* text) {
  QVR_RUN.CANCELED = 1;
  if (!sADMBasic) return;
  sADMBasic->Beep();
  if (text) sADMBasic->MessageAlert(text);
}
