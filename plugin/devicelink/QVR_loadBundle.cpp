// The dispatcher of the device services and the reaction tables that turn
// each service's answer code into alerts, the abort flag, a repeated request
// or a recovery.
#include "plugin/devicelink/QVR_loadBundle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/corefoundation/CFConsole.h"
#include "platform/corefoundation/CFString.h"
#include "plugin/devicelink/BundleLoader.h"
#include "plugin/core/QVRmacRoman.h"
#include "plugin/core/QVR_KorvelixLayout.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/devicelink/QVRserialinit.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRstatusCodes.h"
#include "plugin/core/QVRsuites.h"

QVR_ASSERT_KORVELIX_LAYOUT()

QVR_KorvelixStruct gQVR_Answer;

namespace {

// ---- Dispatch ----------------------------------------------------------------

struct QVR_WrapperRow {
  unsigned service;
  void (*wrapper)(SPPluginRef);
};

const QVR_WrapperRow kQVR_Wrappers[] = {
    {1, QVR_pushService1},   {2, QVR_pushService2},   {3, QVR_pushService3},   {4, QVR_pushService4},
    {5, QVR_pushService5},   {6, QVR_pushService6},   {7, QVR_pushService7},   {8, QVR_pushService8},
    {9, QVR_pushService9},   {10, QVR_pushService10}, {11, QVR_pushService11}, {12, QVR_pushService12},
    {14, QVR_pushService14}, {17, QVR_pushService17}, {18, QVR_pushService18}, {19, QVR_pushService19},
};

enum { kQVR_AlertUnknownService = 146, kQVR_AlertUSBInUse = 124 };

// ---- Reactions ---------------------------------------------------------------

enum QVR_ReactKind {
  kNothing,          // -
  kAlert,            // alert n, then CANCELED := 1
  kAlertOnly,        // alert n, CANCELED unchanged
  kAlertByCode,      // alert n + (code - first code of the row), then CANCELED := 1
  kAbort,            // CANCELED := 1
  kAbortBeep,        // CANCELED := 1 and the system beep
  kSetError,         // QVR_errorID := n
  kClearErrorAlertOnly,  // QVR_errorID := 0, then alert n only
  kAlertHolder,      // alert 124 when another program holds the USB plotter, else alert n; then CANCELED := 1
  kNameDevice,       // name the listed USB device, QVR_errorID := 22007
  kNoMatchingDevice, // a line in the log, then alert n only
  kNoDevice,         // slot 0 named "No device", QVR_USBPORT := 0, CANCELED := 1; then alert n, if any
  kChosenGone,       // as kNoDevice, the alert naming the chosen location (alert n when none is chosen)
  kClearCanceled,    // CANCELED := 0
  kAskAgain,         // ask again for the service n
  kRetryReset,       // a line in the log, then ask for service 12 again; when CANCELED: alert n only
  kRecover,          // recovery, then ask again for the service n; when CANCELED: the failure
};

enum QVR_Recovery { kR12, kR8, kR8Preset, kR2 };

// What ends a recovery that left CANCELED set; every failure sets it.
enum QVR_Failure { kFail131, kFail136, kF9, kF11a, kF11b, kF14, kF17 };

struct QVR_Reaction {
  QVR_ReactKind kind;
  int n;                  // alert, code or service, by kind
  QVR_Recovery recovery;  // kRecover only
  QVR_Failure failure;    // kRecover only
};

constexpr QVR_Reaction _{kNothing, 0, kR12, kFail131};
constexpr QVR_Reaction A(int n) { return {kAlert, n, kR12, kFail131}; }
constexpr QVR_Reaction O(int n) { return {kAlertOnly, n, kR12, kFail131}; }
constexpr QVR_Reaction AC(int n) { return {kAlertByCode, n, kR12, kFail131}; }
constexpr QVR_Reaction ABT{kAbort, 0, kR12, kFail131};
constexpr QVR_Reaction AB{kAbortBeep, 0, kR12, kFail131};
constexpr QVR_Reaction E(int code) { return {kSetError, code, kR12, kFail131}; }
constexpr QVR_Reaction S3{kClearErrorAlertOnly, 95, kR12, kFail131};
constexpr QVR_Reaction HELD(int n) { return {kAlertHolder, n, kR12, kFail131}; }
constexpr QVR_Reaction NAME{kNameDevice, 0, kR12, kFail131};
constexpr QVR_Reaction NOMATCH{kNoMatchingDevice, 169, kR12, kFail131};
constexpr QVR_Reaction NODEV{kNoDevice, 0, kR12, kFail131};
constexpr QVR_Reaction GONE{kChosenGone, 131, kR12, kFail131};  // the chosen plotter is not connected
constexpr QVR_Reaction GO{kClearCanceled, 0, kR12, kFail131};
constexpr QVR_Reaction ASK(int service) { return {kAskAgain, service, kR12, kFail131}; }
constexpr QVR_Reaction RETRY12{kRetryReset, 141, kR12, kFail131};
constexpr QVR_Reaction REC(QVR_Recovery r, int service, QVR_Failure f) { return {kRecover, service, r, f}; }

enum { kAnyOtherCode = -1 };

template <int Columns>
struct QVR_ReactionRow {
  int firstCode;  // kAnyOtherCode: the row "other", always last
  int lastCode;
  QVR_Reaction cells[Columns];
};

// Services 2 to 8. Service 3's "95 only" rows all clear the code, as its row
// "other" does.
const int kQVR_Table1Services[7] = {2, 3, 4, 5, 6, 7, 8};
const QVR_ReactionRow<7> kQVR_Table1[] = {
    // first code                  last code                      2          3       4        5        6        7        8
    {kQVR_ErrBundleStart,          kQVR_ErrBundleStart,          {A(89),    A(89),  ABT,     ABT,     A(111),  A(119),  A(130)}},
    {kQVR_ErrBundleStartOther,     kQVR_ErrBundleStartOther,     {A(90),    A(90),  ABT,     ABT,     A(111),  A(119),  A(130)}},
    {kQVR_ErrSystemList,           kQVR_ErrSystemList,           {A(86),    A(86),  ABT,     ABT,     A(111),  A(119),  A(86)}},
    {kQVR_ErrNoUSBSearch,          kQVR_ErrNoUSBSearch,          {A(87),    A(87),  ABT,     ABT,     A(111),  A(119),  A(87)}},
    {kQVR_ErrUSBNotPrepared,       kQVR_ErrUSBNotPrepared,       {A(88),    A(88),  ABT,     ABT,     A(111),  A(119),  A(88)}},
    {kQVR_ErrUSBListEmpty,         kQVR_ErrUSBListEmpty,         {NOMATCH,  S3,     ABT,     ABT,     A(111),  A(119),  A(130)}},
    {kQVR_ErrListNotPrepared,      kQVR_ErrListNotPrepared,      {O(170),   A(96),  ABT,     ABT,     A(111),  A(119),  A(130)}},
    {kQVR_Success,                 kQVR_Success,                 {NAME,     _,      _,       _,       E(0),    _,       _}},
    {kQVR_ErrNoSerialPort,         kQVR_ErrNoSerialPort,         {AB,       _,      ABT,     ABT,     A(111),  A(119),  A(130)}},
    {kQVR_ErrSerialList,           kQVR_ErrSerialList,           {AB,       A(97),  ABT,     ABT,     A(111),  A(119),  A(130)}},
    {kQVR_ErrPathNotConvertible,   kQVR_ErrPathNotConvertible,   {AB,       A(98),  ABT,     ABT,     A(111),  A(119),  A(130)}},
    {kQVR_ErrOpenFailed,           kQVR_ErrPortNotEmptied,       {AB,       S3,     AC(99),  ABT,     A(111),  A(119),  A(130)}},
    {kQVR_ErrPortNotGivenUp,       kQVR_ErrPortNotGivenUp,       {AB,       S3,     A(108),  A(109),  A(111),  A(119),  A(130)}},
    {kQVR_ErrLineStuck,            kQVR_ErrLineStuck,            {AB,       S3,     ABT,     A(110),  A(111),  A(110),  A(130)}},
    {kQVR_ErrWritingPort,          kQVR_ErrWritingPort,          {AB,       S3,     ABT,     A(109),  A(111),  A(109),  A(130)}},
    {kQVR_ErrPlotterGone,          kQVR_ErrPlotterGone,          {AB,       S3,     ABT,     A(181),  A(181),  A(181),  A(130)}},
    {kQVR_ErrStopped,              kQVR_ErrStopped,              {ABT,      ABT,    ABT,     ABT,     ABT,     ABT,     ABT}},
    {kQVR_ErrHardClipPartialWrite, kQVR_ErrHardClipPartialWrite, {AB,       S3,     ABT,     ABT,     A(111),  A(112),  A(130)}},
    {kQVR_ErrHardClipSilent,       kQVR_ErrHardClipSilent,       {AB,       S3,     ABT,     ABT,     A(111),  A(114),  A(130)}},
    {kQVR_ErrHardClipReply,        kQVR_ErrHardClipReply,        {AB,       S3,     ABT,     ABT,     A(111),  A(116),  A(130)}},
    {kQVR_ErrHardClipCut,          kQVR_ErrHardClipCut,          {AB,       S3,     ABT,     ABT,     A(111),  A(115),  A(130)}},
    {kQVR_ErrHardClipTimeout,      kQVR_ErrHardClipTimeout,      {AB,       S3,     ABT,     ABT,     A(111),  A(117),  A(130)}},
    {kQVR_ErrNoUSBInterface,       kQVR_ErrNoUSBInterface,       {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(120)}},
    {kQVR_ErrUSBConfigNotRead,     kQVR_ErrUSBConfigNotRead,     {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(121)}},
    {kQVR_ErrUSBNotOpened,         kQVR_ErrUSBNotOpened,         {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(173)}},
    {kQVR_ErrUSBConfigNotSet,      kQVR_ErrUSBConfigNotSet,      {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(122)}},
    {kQVR_ErrUSBNotAnswering,      kQVR_ErrUSBNotAnswering,      {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(123)}},
    {kQVR_ErrUSBNotConfigured,     kQVR_ErrUSBNotConfigured,     {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(172)}},
    {kQVR_ErrUSBSetupStopped,      kQVR_ErrUSBSetupStopped,      {AB,       S3,     ABT,     ABT,     A(111),  A(119),  ABT}},
    {kQVR_ErrNoUSBOutput,          kQVR_ErrNoUSBConnection,      {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(126)}},
    {kQVR_ErrNoUSBService,         kQVR_ErrNoUSBService,         {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(171)}},
    {kQVR_ErrNoUSBDevice,          kQVR_ErrNoUSBDevice,          {NODEV,    S3,     ABT,     ABT,     A(111),  A(119),  GONE}},
    {kQVR_ErrUSBPipeBusy,          kQVR_ErrUSBPipeBusy,          {AB,       S3,     ABT,     ABT,     A(111),  A(113),  _}},
    {kAnyOtherCode,                kAnyOtherCode,                {AB,       S3,     ABT,     ABT,     A(111),  A(119),  A(130)}},
};

// Services 9, 11, 12, 14, 17 and 19. A USB write that succeeds leaves the
// abort flag alone, so that the rest of the run is written. Every failure
// of a send (service 17) tells the user what stopped it: the serial line's
// and the USB plotter's alerts, the ticket's and the plot file's. Taking
// the link before the job's first question (service 19) tells a failure as
// the send would, in one alert and without asking the bundle again: an
// interface that did not open is held by another program, or else could
// not be opened. A USB plotter that did not answer the hard-clip query is
// told so, as the serial one is, not as a read that failed.
const int kQVR_Table2Services[6] = {9, 11, 12, 14, 17, kQVR_ServiceTakeLink};
const QVR_ReactionRow<6> kQVR_Table2[] = {
    // first code                   last code                       9                         11                          12                14                         17                          19
    {kQVR_ErrSystemList,            kQVR_ErrSystemList,            {A(134),                  A(139),                     A(86),            A(139),                    A(86),                      A(86)}},
    {kQVR_ErrNoUSBSearch,           kQVR_ErrNoUSBSearch,           {A(134),                  A(139),                     A(87),            A(139),                    A(87),                      A(87)}},
    {kQVR_ErrUSBListEmpty,          kQVR_ErrUSBListEmpty,          {A(134),                  A(139),                     A(145),           A(139),                    A(169),                     A(169)}},
    {kQVR_Success,                  kQVR_Success,                  {_,                       _,                          E(kQVR_Success),  _,                         _,                          _}},
    {kQVR_ErrPathNotConvertible,    kQVR_ErrPathNotConvertible,    {A(134),                  A(139),                     A(145),           A(139),                    A(180),                     A(180)}},
    {kQVR_ErrOpenFailed,            kQVR_ErrPortNotEmptied,        {A(134),                  A(139),                     A(145),           A(139),                    AC(99),                     AC(99)}},
    {kQVR_ErrPortNotGivenUp,        kQVR_ErrPortNotGivenUp,        {A(134),                  A(139),                     A(145),           A(139),                    A(109),                     A(109)}},
    {kQVR_ErrLineStuck,             kQVR_ErrLineStuck,             {A(134),                  A(139),                     A(145),           A(139),                    A(110),                     A(110)}},
    {kQVR_ErrWritingPort,           kQVR_ErrWritingPort,           {A(134),                  A(139),                     A(145),           A(139),                    A(109),                     A(109)}},
    {kQVR_ErrPlotterGone,           kQVR_ErrPlotterGone,           {A(134),                  A(139),                     A(145),           A(139),                    A(181),                     A(181)}},
    {kQVR_ErrStopped,               kQVR_ErrStopped,               {ABT,                     ABT,                        ABT,              ABT,                       ABT,                        ABT}},
    {kQVR_ErrHardClipSilent,        kQVR_ErrHardClipSilent,        {A(134),                  A(137),                     A(145),           A(137),                    A(174),                     A(174)}},
    {kQVR_ErrHardClipReply,         kQVR_ErrHardClipReply,         {A(134),                  A(140),                     A(145),           A(140),                    A(174),                     A(174)}},
    {kQVR_ErrHardClipTimeout,       kQVR_ErrHardClipTimeout,       {A(134),                  O(138),                     A(145),           O(138),                    A(174),                     A(174)}},
    {kQVR_ErrNoBSDIn,               kQVR_ErrNoBSDIn,               {A(134),                  A(139),                     A(145),           A(139),                    A(175),                     A(175)}},
    {kQVR_ErrNoUSBInterface,        kQVR_ErrNoUSBInterface,        {A(134),                  A(139),                     A(145),           A(139),                    A(131),                     A(131)}},
    {kQVR_ErrUSBNotOpened,          kQVR_ErrUSBNotOpened,          {A(134),                  A(139),                     A(145),           A(139),                    A(173),                     A(173)}},
    {kQVR_ErrUSBNotAnswering,       kQVR_ErrUSBNotAnswering,       {A(123),                  A(137),                     A(145),           A(137),                    A(123),                     A(123)}},
    {kQVR_ErrUSBNotWhereExpected,   kQVR_ErrUSBNotWhereExpected,   {A(134),                  A(139),                     RETRY12,          A(139),                    A(174),                     A(174)}},
    {kQVR_ErrNoUSBOutput,           kQVR_ErrNoUSBConnection,       {A(134),                  A(139),                     A(145),           A(139),                    A(126),                     A(126)}},
    {kQVR_ErrNoUSBService,          kQVR_ErrNoUSBService,          {A(134),                  A(139),                     A(142),           A(139),                    A(171),                     A(171)}},
    {kQVR_ErrUSBInterfaceNotFound,  kQVR_ErrUSBInterfaceNotFound,  {A(134),                  A(139),                     A(143),           A(139),                    A(143),                     A(143)}},
    {kQVR_ErrUSBInterfaceNotReset,  kQVR_ErrUSBInterfaceNotReset,  {A(134),                  A(139),                     A(144),           A(139),                    A(144),                     A(144)}},
    {kQVR_ErrUSBResetNotNeeded,     kQVR_ErrUSBResetNotNeeded,     {A(134),                  A(139),                     E(kQVR_Success),  A(139),                    A(174),                     A(174)}},
    {kQVR_ErrUSBNeedsReset,         kQVR_ErrUSBNeedsReset,         {REC(kR12, 9, kFail131),  REC(kR12, 11, kFail136),    A(145),           REC(kR12, 11, kFail136),   A(136),                     A(136)}},
    {kQVR_ErrNoUSBDevice,           kQVR_ErrNoUSBDevice,           {A(134),                  A(139),                     A(145),           A(139),                    A(131),                     A(131)}},
    {kQVR_ErrUSBInterfaceLost,      kQVR_ErrUSBInterfaceLost,      {REC(kR8, 9, kF9),        REC(kR8, 11, kF11a),        A(145),           REC(kR8, 11, kF14),        A(131),                     A(131)}},
    {kQVR_ErrUSBInterfaceNotOpened, kQVR_ErrUSBInterfaceNotOpened, {REC(kR8Preset, 9, kF9),  REC(kR8Preset, 11, kF11b),  A(145),           REC(kR8Preset, 11, kF14),  REC(kR8Preset, 17, kF17),   HELD(173)}},
    {kQVR_ErrUSBPipeBusy,           kQVR_ErrUSBPipeBusy,           {GO,                      O(113),                     A(145),           O(113),                    A(113),                     A(113)}},
    {kQVR_ErrUSBDeviceGone,         kQVR_ErrUSBDeviceGone,         {REC(kR2, 9, kFail131),   REC(kR2, 11, kFail131),     A(145),           A(139),                    A(131),                     A(131)}},
    {kQVR_ErrUSBTryAgain,           kQVR_ErrUSBTryAgain,           {ASK(9),                  ASK(11),                    A(145),           A(139),                    A(174),                     A(174)}},
    {kQVR_ErrUSBWrite,              kQVR_ErrUSBWrite,              {A(176),                  A(176),                     A(145),           A(139),                    A(176),                     A(176)}},
    {kQVR_ErrTicket,                kQVR_ErrTicket,                {A(134),                  A(139),                     A(145),           A(139),                    A(177),                     A(177)}},
    {kQVR_ErrTicketNoTerminator,    kQVR_ErrTicketNoTerminator,    {A(134),                  A(139),                     A(145),           A(139),                    A(177),                     A(177)}},
    {kQVR_ErrTicketNoTool,          kQVR_ErrTicketNoTool,          {A(134),                  A(139),                     A(145),           A(139),                    A(178),                     A(178)}},
    {kQVR_ErrPlotForkName,          kQVR_ErrPlotLast,              {A(134),                  A(139),                     A(145),           A(139),                    A(179),                     A(179)}},
    {kAnyOtherCode,                 kAnyOtherCode,                 {A(134),                  A(139),                     A(145),           A(139),                    A(174),                     A(174)}},
};

// What a failed recovery leaves in the log: the user is told its cause in
// one alert, and these words are for whoever reads the log.
#define kQVR_CanceledConsole                                                                                   \
  "[QVROutput2plotter] QVR_OSX_initUSBCommunication report an error or sAIUser->Cancel() or "                 \
  "(g->KVLQ_10).KVLR10_gStuff.CANCELED\n "

struct QVR_FailureRow {
  QVR_Failure failure;
  int alert;
  bool beep;
  bool console;
  const char* text;  // logged; null: none
};

const QVR_FailureRow kQVR_Failures[] = {
    // failure   alert  beep   console  text
    {kFail131,   131,   false, false,   nullptr},
    {kFail136,   136,   false, false,   nullptr},
    {kF9,        131,   true,  true,    kQVR_USBSetupStoppedLog},
    {kF11a,      135,   true,  false,   "QVR_OSX_initUSBCommunication is canceled here. Report an error to QVR !"},
    {kF11b,      135,   true,  false,   kQVR_USBSetupStoppedLog},
    {kF14,       135,   true,  true,    kQVR_USBSetupStoppedLog},
    {kF17,       135,   true,  false,   kQVR_USBSetupStoppedLog},
};

// Repeated requests and recoveries nest through the dispatcher; past this
// depth a recovery ends with its failure (which tells the user) and any
// other repeat with the wrapper's row "other", so a bundle that keeps giving
// the same code cannot keep the host thread asking.
enum { kQVR_MaxRetryDepth = 3 };
int gQVR_retryDepth = 0;

// Alerts the reactions have shown, so that a failure after a recovery
// that told its own cause does not tell another.
unsigned gQVR_alertsShown = 0;

void showAlert(SPPluginRef plugin, int alert) {
  ++gQVR_alertsShown;
  g->QVR_G_alertID = alert;
  QVR_ErrorAlert(plugin);
}

void beep() {
  if (sADMBasic) sADMBasic->Beep();
}

// The chosen USB plotter is not connected: named by its location, since
// another plotter of the model may be, at another socket, or by the saved
// text that named no location.
void tellChosenPlotterGone(SPPluginRef plugin, int alert) {
  const uint32_t location = g->QVR_Answer.QVR_USBDevices[0].locationID;
  if (location == 0) return showAlert(plugin, alert);
  ++gQVR_alertsShown;
  char text[512], saved[256];
  if (location == kQVR_USBLocationUnread && !QVR_savedUSBLocation(nullptr, saved, sizeof saved))
    std::snprintf(text, sizeof text,
                  "The USB plotter chosen for this model, saved as \"%s\", is not connected: that text names no USB "
                  "location, so choose the plotter again.",
                  QVR_macRomanOf(std::string(saved)).c_str());
  else
    std::snprintf(text, sizeof text,
                  "The USB plotter chosen for this model, at usb:0x%08x, is not connected: connect it there, or "
                  "choose another plotter.",
                  (unsigned)location);
  if (sADMBasic) sADMBasic->MessageAlert(text);
}

// Asks for `service` through the dispatcher, one level deeper.
void askFor(SPPluginRef plugin, int service, bool presetSuccess) {
  if (presetSuccess) g->QVR_Answer.QVR_errorID = kQVR_Success;
  g->QVR_Answer.QVR_serviceID = service;
  ++gQVR_retryDepth;
  QVR_pushKorvelix(plugin);
  --gQVR_retryDepth;
}

void recover(SPPluginRef plugin, QVR_Recovery recovery) {
  ++gQVR_retryDepth;
  switch (recovery) {
    case kR12:
      g->QVR_Answer.QVR_errorID = kQVR_Success;
      g->QVR_Answer.QVR_serviceID = kQVR_ServiceUSBReset;
      QVR_pushKorvelix(plugin);
      break;
    case kR8Preset:
      g->QVR_Answer.QVR_errorID = kQVR_Success;
      QVR_OSX_initUSBCommunication(plugin);
      break;
    case kR8:
      QVR_OSX_initUSBCommunication(plugin);
      break;
    case kR2:
      g->QVR_Answer.QVR_serviceID = kQVR_ServiceUSBList;
      QVR_pushKorvelix(plugin);
      g->QVR_Answer.QVR_errorID = kQVR_Success;
      break;
  }
  --gQVR_retryDepth;
}

// The IOKit code the bundle's status line names, or 0.
int32_t statusIOKitCode() {
  char status[512];
  QVR_getDeviceString(g->QVR_Answer.QVR_statusMessage, status, sizeof status);
  const char* lead = std::strstr(status, kQVR_IOKitStatusLead);
  return lead ? (int32_t)std::strtol(lead + sizeof kQVR_IOKitStatusLead - 1, nullptr, 10) : 0;
}

// A USB interface that could not be opened because another program holds
// the plotter.
bool heldByAnotherProgram() {
  return g->QVR_Answer.QVR_errorID == kQVR_ErrUSBInterfaceNotOpened && statusIOKitCode() == kQVR_IOKitExclusiveAccess;
}

// A failure is one alert: the recovery's own when it gave one, else who
// holds the plotter when another program does, else the row's.
void fail(SPPluginRef plugin, QVR_Failure failure, unsigned alertsBefore) {
  for (const QVR_FailureRow& row : kQVR_Failures) {
    if (row.failure != failure) continue;
    if (gQVR_alertsShown == alertsBefore) showAlert(plugin, heldByAnotherProgram() ? kQVR_AlertUSBInUse : row.alert);
    if (row.beep) beep();
    if (row.console) KorvConsolePrintf(kQVR_CanceledConsole);
    if (row.text) KorvConsolePrintf("%s\n", row.text);
  }
  QVR_RUN.CANCELED = 1;
}

bool repeats(const QVR_Reaction& r) {
  return r.kind == kAskAgain || r.kind == kRetryReset || r.kind == kRecover;
}

// Carries out one reaction to `code`, which fell in the row starting at
// `firstCode`; `other` is the same service's reaction in the row "other".
void apply(SPPluginRef plugin, const QVR_Reaction& r, int code, int firstCode, const QVR_Reaction& other) {
  if (repeats(r) && gQVR_retryDepth >= kQVR_MaxRetryDepth) {
    if (r.kind == kRecover) fail(plugin, r.failure, gQVR_alertsShown);
    else apply(plugin, other, code, kAnyOtherCode, other);
    return;
  }
  switch (r.kind) {
    case kNothing:
      break;
    case kAlert:
      showAlert(plugin, r.n);
      QVR_RUN.CANCELED = 1;
      break;
    case kAlertOnly:
      showAlert(plugin, r.n);
      break;
    case kAlertByCode:
      showAlert(plugin, r.n + (code - firstCode));
      QVR_RUN.CANCELED = 1;
      break;
    case kAbort:
      QVR_RUN.CANCELED = 1;
      break;
    case kAbortBeep:
      QVR_RUN.CANCELED = 1;
      beep();
      break;
    case kSetError:
      g->QVR_Answer.QVR_errorID = r.n;
      break;
    case kClearErrorAlertOnly:
      g->QVR_Answer.QVR_errorID = 0;
      showAlert(plugin, r.n);
      break;
    case kAlertHolder:
      showAlert(plugin, heldByAnotherProgram() ? kQVR_AlertUSBInUse : r.n);
      QVR_RUN.CANCELED = 1;
      break;
    case kNameDevice:
      QVR_nameListedUSBDevice(plugin);
      g->QVR_Answer.QVR_errorID = kQVR_Success;
      break;
    case kNoMatchingDevice:
      KorvConsolePrintf("QVR Service2 : No matching USB device\n");
      g->QVR_G_alertDetail = 0;
      showAlert(plugin, r.n);
      break;
    case kNoDevice:
      QVR_nameNoDevice();
      QVR_SER.QVR_USBPORT = 0;
      QVR_RUN.CANCELED = 1;
      if (r.n) showAlert(plugin, r.n);
      break;
    case kChosenGone:
      QVR_nameNoDevice();
      QVR_SER.QVR_USBPORT = 0;
      QVR_RUN.CANCELED = 1;
      tellChosenPlotterGone(plugin, r.n);
      break;
    case kClearCanceled:
      QVR_RUN.CANCELED = 0;
      break;
    case kAskAgain:
      askFor(plugin, r.n, true);
      break;
    case kRetryReset:
      KorvConsolePrintf("QVR_Service12 : plotter not found at the presumed place !\n");
      if (QVR_RUN.CANCELED) showAlert(plugin, r.n);
      else askFor(plugin, kQVR_ServiceUSBReset, false);
      break;
    case kRecover: {
      const unsigned alertsBefore = gQVR_alertsShown;
      recover(plugin, r.recovery);
      if (QVR_RUN.CANCELED) fail(plugin, r.failure, alertsBefore);
      else askFor(plugin, r.n, true);
      break;
    }
  }
}

// Finds the reaction of column `column` for `code` and carries it out.
template <int Columns, size_t Rows>
bool reactWith(SPPluginRef plugin, const int (&services)[Columns], const QVR_ReactionRow<Columns> (&table)[Rows],
               int service, int code) {
  int column = -1;
  for (int c = 0; c < Columns; ++c)
    if (services[c] == service) column = c;
  if (column < 0) return false;
  const QVR_Reaction& other = table[Rows - 1].cells[column];
  for (const QVR_ReactionRow<Columns>& row : table) {
    if (row.firstCode == kAnyOtherCode || (code >= row.firstCode && code <= row.lastCode)) {
      apply(plugin, row.cells[column], code, row.firstCode, other);
      break;
    }
  }
  return true;
}

}  // namespace

void QVR_reactToAnswer(SPPluginRef plugin, int service) {
  int code = g->QVR_Answer.QVR_errorID;
  if (!reactWith(plugin, kQVR_Table1Services, kQVR_Table1, service, code))
    reactWith(plugin, kQVR_Table2Services, kQVR_Table2, service, code);
}

void QVR_exchangeWithBundle() {
  gQVR_Answer = g->QVR_Answer;
  QVR_KorvelixStruct answer = QVR_pushKorvelixLibraryPtr(gQVR_Answer);
  gQVR_Answer = answer;
  g->QVR_Answer = gQVR_Answer;
}

void QVR_pushKorvelix(SPPluginRef plugin) {
  if (!g) return;
  QVR_KorvelixStruct& request = g->QVR_Answer;
  if (request.QVR_serviceID == 0) return;  // the palette sets 0 while it is built

  request.QVR_emulationID = QVR_PLT.KVL_PlEmul;
  request.QVR_plotterID = g->KVL_DeviceID;
  request.QVR_subGroupID = g->KVL_DeviceSubGroupID;
  request.QVR_queryVariant = 0;
  if (QVR_SER.QVR_USBPORT == 0) QVR_SER.QVR_USBPORT = 1;
  request.QVR_portNumber = QVR_SER.QVR_USBPORT;
  int method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  request.QVR_OutputMethode = (method == kQVR_OutputUSB || method == kQVR_OutputCentronics || method == kQVR_OutputFile)
                                  ? method
                                  : kQVR_OutputSerial;

  for (const QVR_WrapperRow& row : kQVR_Wrappers) {
    if (row.service == (unsigned)request.QVR_serviceID) {
      row.wrapper(plugin);
      return;
    }
  }
  g->QVR_G_alertDetail = 0;
  showAlert(plugin, kQVR_AlertUnknownService);
}
