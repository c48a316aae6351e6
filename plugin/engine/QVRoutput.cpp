// Plot job entry and routes: resets the run, chooses the spool/file route or
// the direct route, prepares the port and the link, and hands the selection
// to the optimiser, which runs the job driver.
#include "plugin/engine/QVRoutput.h"

#include "platform/carbon/Files.h"
#include "platform/carbon/Folders.h"
#include "platform/corefoundation/CFString.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/engine/QVRdispatch.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/engine/QVRemit.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRstopJob.h"
#include "plugin/core/QVRsuites.h"

namespace {

enum { kProgressStepsMax = 10000 };

const char kRedLineText[] =
    "QVR Korvelix: red-line mode is on (KVL_OUT_REDLINE), and a job in red-line mode writes no plot file: nothing "
    "was plotted. Turn red-line mode off to plot this project !\n";

bool userCancelled() { return sAIUser && sAIUser->Cancel && sAIUser->Cancel(); }

void beep() {
  if (sADMBasic) sADMBasic->Beep();
}

void alert(const char* text) {
  if (sADMBasic) sADMBasic->MessageAlert(text);
}

void updateProgress(long current, long max) {
  if (sAIUser && sAIUser->UpdateProgress) sAIUser->UpdateProgress(current, max);
}

void closeProgress() {
  if (sAIUser && sAIUser->CloseProgress) sAIUser->CloseProgress();
}

ASUInt32 chosenUSBLocation() { return g->QVR_Answer.QVR_USBDevices[0].locationID; }

// USB output without a chosen device asks for one in the port dialog (when
// any method is available at all); still none afterwards aborts the job.
void choosePort(SPPluginRef plugin) {
  if (QVR_SER.SER_OSX_OUTPUT_METHOD != kQVR_OutputUSB || chosenUSBLocation() != 0) return;
  if (QVR_SER.KVL_SOX_USBREADY || QVR_SER.KVL_SOX_SERIALREADY || QVR_SER.KVL_SOX_CENTRONICSREADY ||
      QVR_SER.KVL_SOX_QVRGO) {
    QVR_PRT_runPortDialog(plugin);
  }
  QVR_OUT.QVR_G_paletteEditItem = 0;
  if (chosenUSBLocation() == 0) QVR_RUN.CANCELED = 1;
}

// Tool-head moves are written twice in a row: some heads drop the first move
// after a set-up.
void writeMoveTwice(const QVRemitOut& o, double x, double y) {
  for (int k = 0; k < 2; ++k) QVRemit_move(o, kQVR_CmdToolUp, x, y);
}

// Runs the optimiser (and through it the job driver). A selection that
// cannot be read or plotted ends the job as not done.
void runOptimiser(SPPluginRef plugin, FSSpec spec) {
  if (QVR_optimise(plugin, nullptr, spec) != 0) QVR_RUN.CANCELED = 1;
}

ASInt32 spoolFailureExit() {
  QVR_stopJob();
  closeProgress();
  g->QVR_G_tempFileOutput = 0;
  return 0;
}

// The folder the route starts from: the user's folder for file output,
// Documents for device output. It becomes the ticket's root reference and
// its FSSpec the route's. False after the alert.
bool findRootFolder(FSSpec* spec) {
  FSRef folder = {};
  const bool fileOutput = g->QVR_G_fileOutput != 0;
  OSErr err = fileOutput ? FSFindFolder(kUserDomain, kCurrentUserFolderType, kCreateFolder, &folder)
                         : FSFindFolder(kUserDomain, kDocumentsFolderType, kCreateFolder, &folder);
  if (err != noErr) {
    alert(fileOutput ? "The user domain has no valid kCurrentUserFolderType. QVR Korvelix can't plot\n"
                     : "The user domain has no valid Document folder. QVR Korvelix can't plot\n");
    return false;
  }
  g->QVR_Answer.QVR_Ticket.QVR_documentsRef = folder;
  if (FSGetCatalogInfo(&folder, kFSCatInfoNone, nullptr, nullptr, spec, nullptr) != noErr) {
    alert(fileOutput ? "The user domain has no valid Document folder. QVR Korvelix can't plot\n"
                     : "The user domain has no valid DocumentFolder. QVR Korvelix can't plot\n");
    return false;
  }
  return true;
}

}  // namespace

void QVR_setOutputModeByMethod(void) {
  const ASInt32 method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  if (method == kQVR_OutputCentronics || method == kQVR_OutputFile) {
    g->QVR_G_fileOutput = 1;
  } else {
    g->QVR_G_tempFileOutput = 1;
    g->QVR_G_fileOutput = 0;
  }
}

ASInt32 QVR_output(SPPluginRef plugin, ADMDialogRef dialog) {
  (void)dialog;
  QVR_forgetJobFiles();
  QVR_RUN.CANCELED = 0;
  QVR_RUN.QVR_G_plotFileRef = 0;
  QVRresetCommandList();
  // A language without moves would give an empty or move-less plot file:
  // the job stops here, before any file, folder or device is touched.
  char refusal[kQVR_CannotPlotTextSize];
  const bool canPlot = QVR_jobCanPlot(plugin, refusal, sizeof refusal);
  // The driver writes no plot file in red-line mode: such a job would only
  // leave an empty job folder behind, so it stops before it starts.
  if (!canPlot || QVR_OUT.KVL_OUT_REDLINE) {
    QVR_stopJob(canPlot ? kRedLineText : refusal);
    g->QVR_G_tempFileOutput = 0;
    g->QVR_G_fileOutput = 0;
    return 0;
  }
  QVR_settlePlotterSetup();

  if (QVR_isToolHeadMove(g->QVR_G_toolHeadAction)) {
    g->QVR_G_tempFileOutput = 1;
    QVR_output2tempfile(plugin);
    return 0;
  }
  if (g->QVR_G_fileOutput) {
    QVR_output2tempfile(plugin);
    if (!QVR_RUN.CANCELED) alert("File done !\n");
    return 0;
  }
  if (g->QVR_G_tempFileOutput) {
    QVR_output2tempfile(plugin);
  } else {
    QVR_output2plotter(plugin);
  }
  return 0;
}

ASInt32 QVR_output2tempfile(SPPluginRef plugin) {
  QVR_RUN.CANCELED = 0;
  QVR_showProgressEntry(plugin, kQVR_ProgressJobStart);
  updateProgress(1, kProgressStepsMax);
  QVR_RUN.QVR_G_plotFileRef = 0;
  updateProgress(2, kProgressStepsMax);

  const bool fileOutput = g->QVR_G_fileOutput != 0;
  if (!fileOutput) choosePort(plugin);
  if (QVR_RUN.CANCELED) return spoolFailureExit();

  QVR_putPortStrings(false);
  if (QVR_RUN.CANCELED) return spoolFailureExit();
  QVR_readPortStrings();

  if (!fileOutput) {
    if (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputUSB) {
      QVR_showProgressEntry(plugin, kQVR_ProgressUSBSetup);
      QVR_OSX_initUSBCommunication(plugin);
    } else {
      QVR_showProgressEntry(plugin, kQVR_ProgressSerialSetup);
      QVR_initCommunication(plugin);
      updateProgress(2, kProgressStepsMax);
      if (userCancelled() || QVR_RUN.CANCELED) {
        QVR_RUN.CANCELED = 1;
        closeProgress();
        return 0;
      }
      QVR_readPortStrings();
    }
  }
  if (QVR_RUN.CANCELED) return spoolFailureExit();

  FSSpec folderSpec = {};
  if (!findRootFolder(&folderSpec)) {
    closeProgress();
    QVR_RUN.CANCELED = 1;
    return 0;
  }
  QVR_readPortStrings();
  if (QVR_RUN.CANCELED) return spoolFailureExit();

  // A move of the tool head too is a job of one plot file, into the user's
  // folder or sent to the device like a plot: commands written outside a
  // plot file would reach neither.
  runOptimiser(plugin, folderSpec);
  closeProgress();
  beep();
  return 0;
}

ASInt32 QVR_output2plotter(SPPluginRef plugin) {
  QVR_RUN.CANCELED = 0;
  QVR_RUN.QVR_G_plotFileRef = 0;

  choosePort(plugin);
  if (QVR_RUN.CANCELED) {
    QVR_stopJob();
    g->QVR_G_tempFileOutput = 0;
    g->QVR_G_fileOutput = 0;
    return 0;
  }

  QVR_putPortStrings(true);
  QVR_readPortStrings();

  const bool usb = QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputUSB;
  if (usb) {
    QVR_OSX_initUSBCommunication(plugin);
    if (userCancelled() || QVR_RUN.CANCELED) {
      QVR_logUSBSetupStopped();
      QVR_stopJob();
    }
  } else {
    QVR_initCommunication(plugin);
    if (userCancelled() || QVR_RUN.CANCELED) {
      QVR_RUN.CANCELED = 1;
      return 0;
    }
  }

  const FSSpec noSpec = {};
  const QVRemitOut device = {plugin, nullptr, noSpec};
  switch (g->QVR_G_toolHeadAction) {
    case kQVR_HeadIdle:
      break;
    case kQVR_HeadToOrigin:
      QVR_resumePlotterSetup(plugin, nullptr, noSpec);
      writeMoveTwice(device, 0, 0);
      break;
    case kQVR_HeadZeroOffset:
      g->QVR_G_toolHeadDirection = 6;
      QVR_resumePlotterSetup(plugin, nullptr, noSpec);
      QVRemit_entry(device, kQVR_CmdClosing);
      QVR_OUT.QVR_G_originOffsetX = 0;
      QVR_OUT.QVR_G_originOffsetY = 0;
      break;
    case kQVR_HeadCommand59:
      QVR_resumePlotterSetup(plugin, nullptr, noSpec);
      QVRemit_entry(device, kQVR_CmdToolHeadSetup);
      break;
    default:
      break;
  }

  if (g->QVR_G_toolHeadAction != kQVR_HeadIdle) {
    g->QVR_G_toolHeadAction = kQVR_HeadIdle;
  } else if (userCancelled() || QVR_RUN.CANCELED) {
    QVR_RUN.CANCELED = 1;
  } else {
    runOptimiser(plugin, noSpec);
  }

  // Nothing written after the job may reach the device until the next job
  // clears the flag.
  QVR_RUN.CANCELED = 1;
  const QVR_KorvelixStruct& answer = g->QVR_Answer;
  if (!usb || answer.QVR_USB_InterfaceisOpen == 1 || answer.QVR_USB_DeviceisOpen == 1) {
    g->QVR_Answer.QVR_serviceID = usb ? kQVR_ServiceUSBClose : kQVR_ServiceSerialClose;
    QVR_pushKorvelix(plugin);
  }
  QVR_RUN.CANCELED = 1;
  return 0;
}
