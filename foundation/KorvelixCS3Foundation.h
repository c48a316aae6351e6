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
#include "plugin/core/QVRstatusCodes.h"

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
