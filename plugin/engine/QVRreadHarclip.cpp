// Reading the plotter's hard clip: the query commands, the request to the
// bundle, the new panel size; and the read button's whole action around it.
#include "plugin/engine/QVRreadHarclip.h"

#include <cstdio>
#include <cstring>

#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdmplResolution.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/devicelink/QVRserialinit.h"
#include "plugin/engine/QVRemit.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

enum { kProgressMax = 1000 };
// The limits assumed until the plotter answers: x1, y1, x2, y2.
const double kDefaultLimits[4] = {0, 0, 100, 300};

const char kNoPortAlert[] = "No serial port seams to be available at this moment";
// The message of a USB method with no plotter of the model to choose.
enum { kAlertNoUSBPlotter = 169 };

// Whether the last read took the plotter's area as the panel size.
bool gTaken = false;
// Whether the read under way holds the link for the job that follows it.
bool gHoldForJob = false;
// Whether the read under way asks the user before it reads, and how; null:
// it does not ask.
bool (*gAskUser)(SPPluginRef) = nullptr;

bool userCancelled() { return sAIUser && sAIUser->Cancel && sAIUser->Cancel(); }

void beep() {
  if (sADMBasic) sADMBasic->Beep();
}

void alert(const char* text) {
  if (sADMBasic) sADMBasic->MessageAlert(text);
}

void progress(long value) {
  if (sAIUser && sAIUser->UpdateProgress) sAIUser->UpdateProgress(value, kProgressMax);
}

void closeProgress() {
  if (sAIUser && sAIUser->CloseProgress) sAIUser->CloseProgress();
}

bool usb() { return QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputUSB; }
bool serial() { return QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputSerial; }

void setLimits(const double limits[4]) {
  QVR_KorvelixStruct& a = g->QVR_Answer;
  a.QVR_HARDC_1 = limits[0];
  a.QVR_HARDC_2 = limits[1];
  a.QVR_HARDC_3 = limits[2];
  a.QVR_HARDC_4 = limits[3];
}

void ask(SPPluginRef plugin, int service) {
  g->QVR_Answer.QVR_serviceID = service;
  QVR_pushKorvelix(plugin);
}

// The query itself, holding the link at its end when a job follows.
void askForTheHardClip(SPPluginRef plugin, int service) {
  g->QVR_Answer.QVR_holdLink = gHoldForJob ? 1 : 0;
  // A DM/PL answer is read in the unit of the query the bundle brings back
  // in the command text: nothing of an earlier write may stand there.
  QVR_KorvelixStruct& a = g->QVR_Answer;
  if (QVR_isDMPL(QVR_PLT.KVL_PlEmul)) std::memset(a.QVR_commandText, 0, sizeof a.QVR_commandText);
  ask(plugin, service);
  g->QVR_Answer.QVR_holdLink = 0;
}

// The query commands have a place only where the job's commands go: the
// open plot file, or (neither output mode set) the open device link.
bool queryHasAPlace() {
  if (g->QVR_G_fileOutput || g->QVR_G_tempFileOutput) return QVR_RUN.QVR_G_plotFileRef != 0;
  const QVR_KorvelixStruct& a = g->QVR_Answer;
  if (usb()) return a.QVR_USB_InterfaceisOpen == 1 || a.QVR_USB_DeviceisOpen == 1;
  return a.QVR_serialPort > 0;
}

ASInt32 writeQuery(const QVRemitOut& o) {
  const double resolution = QVR_PLT.KVL_PlResX;
  switch (QVR_PLT.KVL_PlEmul) {
    case kQVR_EmulAnagraph:
      return QVRemit_value(o, kQVR_CmdResolution, resolution);
    case kQVR_EmulWildHPGL: {
      ASInt32 err = QVRemit_entry(o, kQVR_CmdInitialise);
      if (err == 0) err = QVRemit_entry(o, kQVR_CmdStep49);
      if (err == 0) err = QVRemit_value(o, kQVR_CmdStep48, resolution);
      return err;
    }
    default:
      return 0;
  }
}

// The alerts that say the plotter's hard clip is not valid.
enum { kAlertSerialClipNotValid = 116, kAlertUSBClipNotValid = 140 };

// True when `points` can be a panel side: a finite number in the range the
// panel settings take.
bool panelSideAccepted(const char* key, double points) {
  const QVR_PrefKey* row = QVR_findPrefKey(key);
  return row && QVR_prefKeyAccepts(*row, points);
}

// The answered limits as the panel size, in points. An area that cannot be
// a panel (not positive, not finite, beyond the panel settings' range: a
// garbled, reversed or empty answer) is refused, and the user is told.
void takeLimits(SPPluginRef plugin) {
  // The plotter answers in the step a job started now would write in,
  // settled as the job settles it, whatever step the last job or the model's
  // load left: the one the output dialog shows chosen, though the dialog was
  // never opened, the Anagraph's resolution from it, GP-GL's own. A DM/PL
  // plotter answers in the unit its query named, whatever the job's step
  // (the record brings back the query it was asked).
  const QVR_KorvelixStruct& a = g->QVR_Answer;
  const double named =
      QVR_isDMPL(QVR_PLT.KVL_PlEmul) ? QVR_dmplUnitsNamed(a.QVR_commandText, sizeof a.QVR_commandText) : 0;
  const double resolution = named > 0 ? named : QVR_settledJobUnitsPerMm();
  if (!(resolution > 0)) return;
  const double x = (a.QVR_HARDC_3 - a.QVR_HARDC_1) / resolution * kQVR_PointsPerMillimetre;
  const double y = (a.QVR_HARDC_4 - a.QVR_HARDC_2) / resolution * kQVR_PointsPerMillimetre;
  if (!panelSideAccepted("KVL_PlXPAN", x) || !panelSideAccepted("KVL_PlYPAN", y)) {
    g->QVR_G_alertID = usb() ? kAlertUSBClipNotValid : kAlertSerialClipNotValid;
    QVR_ErrorAlert(plugin);
    return;
  }
  const customerPlotterStruct& p = QVR_PLT;
  if (!QVR_overlapFitsPanel(QVR_OUT.KVL_OUT_OVERLCBX != 0, p.KVL_PLT_OVERL, x, y)) {
    char why[kQVR_OverlapTextSize];
    QVR_describeOverlapMisfit(p.KVL_PLT_OVERL, x, y, why, sizeof why);
    char text[kQVR_OverlapTextSize + 100];
    std::snprintf(text, sizeof text,
                  "The plotter's area was not taken as the panel: %s. Lower the overlap, then read the hard clip "
                  "again.",
                  why);
    alert(text);
    return;
  }
  QVR_PLT.KVL_PlXPAN = x;
  QVR_PLT.KVL_PlYPAN = y;
  gTaken = true;
  QVR_compute_DBL_1TILEAREA_AND_TILING(plugin);
}

// Serial needs a port name, the other methods a USB location.
bool portChosen() {
  return serial() ? QVR_SER.KVL_SOX_bsdName[0] != 0 : g->QVR_Answer.QVR_USBDevices[0].locationID != 0;
}

// The run words the action starts and ends with.
void resetRunWords() {
  QVR_RUN.jobEntryWord = 0;
  QVR_RUN.QVR_G_plotFileRef = 0;
  QVR_RUN.QVR_G_jobState = 0;
}

}  // namespace

bool QVR_hardClipTaken(void) { return gTaken; }

ASInt32 QVR_readHarclipResult(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  gTaken = false;
  const double none[4] = {0, 0, 0, 0};
  setLimits(none);
  if (queryHasAPlace()) {
    const ASInt32 err = writeQuery(QVRemitOut{plugin, file, fileSpec});
    if (err != 0) return err;
  }
  setLimits(kDefaultLimits);
  if (usb()) {
    if (userCancelled() || QVR_RUN.CANCELED) {
      beep();
      ask(plugin, kQVR_ServiceUSBClose);
      return 0;
    }
    askForTheHardClip(plugin, kQVR_ServiceUSBHardClip);
    // Cancelled while the answer came: nothing of it is taken, as over a
    // serial line.
    if (userCancelled()) {
      beep();
      return 0;
    }
  } else {
    QVR_RUN.CANCELED = 0;
    askForTheHardClip(plugin, kQVR_ServiceSerialHardClip);
    if (userCancelled() || QVR_RUN.CANCELED) {
      beep();
      return 0;
    }
  }
  if (g->QVR_Answer.QVR_errorID == kQVR_Success) takeLimits(plugin);
  return 0;
}

namespace {

void letGoOfTheLink(SPPluginRef plugin) {
  if (usb()) {
    ask(plugin, kQVR_ServiceUSBClose);
  } else {
    g->QVR_Answer.QVR_errorID = 0;
    ask(plugin, kQVR_ServiceSerialClose);
  }
}

// The plotter taken for the read (service 19) before the user is asked, so
// that a read that cannot start asks nothing: the take's one alert names
// the cause. False when the plotter could not be had or the user did not
// say to read.
bool takeThePlotterThenAsk(SPPluginRef plugin) {
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceTakeLink;
  QVR_pushKorvelix(plugin);
  if (QVR_RUN.CANCELED) return false;
  return gAskUser(plugin);
}

ASInt32 readHardClip(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  QVR_RUN.CANCELED = 0;
  QVR_showProgressEntry(plugin, kQVR_ProgressJobStart);
  progress(1);
  resetRunWords();
  progress(2);

  if (!portChosen()) {
    // Told by the method the read was asked with: the dialog may leave
    // another.
    const bool askedSerial = serial();
    QVR_PRT_runPortDialog(plugin);
    QVR_OUT.QVR_G_paletteEditItem = 0;
    if (!portChosen()) {
      QVR_RUN.CANCELED = 1;
      if (askedSerial) {
        alert(kNoPortAlert);
      } else {
        g->QVR_G_alertID = kAlertNoUSBPlotter;
        QVR_ErrorAlert(plugin);
      }
    }
  }
  if (QVR_RUN.CANCELED) {
    beep();
    closeProgress();
    g->QVR_G_tempFileOutput = 0;
    QVR_RUN.CANCELED = 1;
    return 0;
  }
  QVR_putPortStrings(serial());
  QVR_readPortStrings();
  g->QVR_G_fileOutput = 0;

  if (usb()) {
    QVR_showProgressEntry(plugin, kQVR_ProgressUSBSetup);
    QVR_OSX_initUSBCommunication(plugin);
    if (userCancelled() || QVR_RUN.CANCELED) {
      QVR_RUN.CANCELED = 1;
      beep();
      QVR_showProgressEntry(plugin, kQVR_ProgressUSBCancelled);
      progress(2);
      QVR_logUSBSetupStopped();
      // Nothing is asked of a device that was not set up; whatever of the
      // interface is open is closed.
      ask(plugin, kQVR_ServiceUSBClose);
      closeProgress();
      return 0;
    }
  } else {
    QVR_showProgressEntry(plugin, kQVR_ProgressSerialSetup);
    QVR_initCommunication(plugin);
    progress(2);
    if (userCancelled() || QVR_RUN.CANCELED) {
      QVR_RUN.CANCELED = 1;
      closeProgress();
      return 0;
    }
  }

  QVR_readPortStrings();
  if (gAskUser && !takeThePlotterThenAsk(plugin)) {
    letGoOfTheLink(plugin);
    QVR_RUN.CANCELED = 1;
    closeProgress();
    return 0;
  }
  const ASInt32 result = QVR_readHarclipResult(plugin, file, fileSpec);
  if (result != 0 || userCancelled() || QVR_RUN.CANCELED) QVR_RUN.CANCELED = 1;

  // A job that follows a read it can use finds the link held; any other
  // read lets go of it.
  if (!gHoldForJob || !gTaken || QVR_RUN.CANCELED) letGoOfTheLink(plugin);
  QVR_RUN.CANCELED = 0;
  QVR_RUN.QVR_G_plotFileRef = 0;
  QVR_RUN.QVR_G_jobState = 0;
  closeProgress();
  return 0;
}

ASInt32 readHardClipHolding(SPPluginRef plugin, FILE* file, FSSpec fileSpec, bool holdForJob) {
  gHoldForJob = holdForJob;
  const ASInt32 result = readHardClip(plugin, file, fileSpec);
  gHoldForJob = false;
  return result;
}

}  // namespace

ASInt32 QVR_readHardClip(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  return readHardClipHolding(plugin, file, fileSpec, false);
}

ASInt32 QVR_readHardClipForJob(SPPluginRef plugin) { return readHardClipHolding(plugin, nullptr, FSSpec{}, true); }

ASInt32 QVR_readHardClipAsking(SPPluginRef plugin, bool (*askUser)(SPPluginRef)) {
  gAskUser = askUser;
  const ASInt32 result = QVR_readHardClip(plugin, nullptr, FSSpec{});
  gAskUser = nullptr;
  return result;
}
