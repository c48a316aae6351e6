// The device-services bundle: its entry, its module state and the service
// dispatch. The services themselves live in their own units: the serial
// port list (QVRSerialPortList), the serial line (QVRSerialLine), the USB
// devices and interface (QVRUSBDevice, on libusb through the mapping unit
// QVRUSBLink), the job ticket reader (QVRJobTicketReader), the plot-file
// stream (QVRPlotStream), the serial and USB hard-clip queries
// (QVRSerialHardClip, QVRUSBHardClip) and the IOKit error texts
// (QVRIOKitErrors); every wait goes through the clock (QVRFoundationClock)
// and every console line through the log (QVRFoundationLog).
#pragma once
#include <cstddef>

#include "plugin/core/QVR_KorvelixStruct.h"
#include "plugin/core/QVRconstants.h"

#define QVR_FOUNDATION_EXPORT extern "C" __attribute__((visibility("default")))

// The bundle's working state: the record being served. The services keep
// their other state in their own units.
struct QVR_FoundationStruct {
  int32_t QVR_unusedWords[2];
  QVR_KorvelixStruct Answer;
};

// Module state; zero when the bundle is loaded, kept while it stays loaded.
extern "C" QVR_FoundationStruct gQVR_FoundationStruct;
extern "C" QVR_KorvelixStruct gQVR_FoundationAnswer;

// The entry: serves the one service named by QVR_serviceID on a copy of
// `record` and returns the answer whole. Never fails: a service without a
// row answers with QVR_serviceDone and QVR_errorID both 0.
QVR_FOUNDATION_EXPORT QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct record);

// What the entry does, callable inside the bundle's code (the entry is
// defined only in the loadable module).
QVR_KorvelixStruct QVR_serveKorvelixRequest(const QVR_KorvelixStruct& record);

// The command text of the record being served, as one 256-byte buffer
// (QVR_commandText and the byte after it): cleared, then the first `length`
// bytes of `text` (at most 255) put in, terminated.
void QVR_setCommandText(const char* text, size_t length);
// The length of the command text, up to its terminator (at most 255).
size_t QVR_commandTextLength();

// The bundle's own answer to service 1, which the dispatch never runs (it
// answers service 1 itself): records 1 as the service run and answers
// kQVR_ServiceOneAnswer. Returns 0.
extern "C" int QVR_KorvelixService1();
// Records 14 as the service run; nothing else. Returns 0.
extern "C" int QVR_KorvelixService14();

// Status codes the bundle's services set (besides those of
// QVR_KorvelixStruct.h).
enum {
  kQVR_ServiceOneAnswer = 21003,    // what QVR_KorvelixService1 answers
  kQVR_ErrSystemList = 22002,       // the system's port or device list could not be read
  kQVR_ErrUSBListEmpty = 22005,     // no device listed to choose from
  kQVR_ErrPathNotConvertible = 23009,
  kQVR_ErrOpenFailed = 24001,
  kQVR_ErrPortInUse = 24003,        // another program holds the serial port
  kQVR_ErrAttributesNotRead = 24005,
  kQVR_ErrAttributesNotSet = 24006,
  kQVR_ErrExclusiveNotGivenUp = 24012,  // the port's exclusive use could not be given up
  kQVR_ErrLineStuck = 25001,        // the line took no byte for too long (XOFF held, plotter gone quiet)
  kQVR_ErrWritingPort = 25002,      // a write failed, or no port is open
  kQVR_ErrHardClipSilent = 27004,   // the plotter did not answer the hard-clip query
  kQVR_ErrHardClipReply = 27005,    // a hard-clip answer that is not valid
  kQVR_ErrHardClipCut = 27006,      // a hard-clip answer that stopped part way
  kQVR_ErrNoBSDIn = 27010,          // no dial-in path for the serial port
  kQVR_ErrNoUSBInterface = 28002,   // no interface at the wanted location
  kQVR_ErrUSBNotOpened = 28004,     // the device was found but not opened
  kQVR_ErrNoUSBOutput = 28015,      // USB output is not available
  kQVR_ErrUSBPipeBusy = 29005,
  kQVR_ErrUSBDeviceGone = 29006,
  kQVR_ErrUSBWrite = 29008,         // a stall not cleared, a write that failed, no response
  kQVR_ErrTicket = 37001,
  kQVR_ErrTicketNoTerminator = 37003,
  kQVR_ErrTicketNoTool = 37004,
  kQVR_ErrPlotForkName = 38000,
  kQVR_ErrPlotOpen = 38001,
  kQVR_ErrPlotRead = 38004,
  kQVR_ErrLastPieceRead = 38007,
};
