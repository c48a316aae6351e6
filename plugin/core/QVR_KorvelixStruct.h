// The request/answer record exchanged by value between the plug-in, the
// loader library and the device-services bundle, with the USB descriptor
// mirror and the job-ticket records it embeds and the service numbers (the
// status codes it carries are named in QVRstatusCodes.h).
//
// The three modules are built apart, so the layout is a binary contract:
// members keep their order and are aligned to at most 4 bytes (doubles
// included). The width of the references (strings, URLs) is a template
// parameter: the native records use the process's pointers, and the 32-bit
// transcription (QVR_Refs32) reproduces the classic 23964-byte layout, the
// offset of every member included. Every module checks the native layout
// with QVR_KorvelixLayout.h.
//
// Because of the packing, references and doubles may sit on addresses their
// type would not choose: read and write them as members (or copy them out),
// never through a pointer or a C++ reference bound to the member.
#pragma once
#include <cstdint>

#include "platform/carbon/CarbonTypes.h"
#include "platform/corefoundation/CFBase.h"
#include "plugin/core/QVRstatusCodes.h"
#include "plugin/core/QVRusbDescriptors.h"

#pragma pack(push, 4)

// ---- Reference widths ------------------------------------------------------

// The process's own references: what every module uses at run time.
struct QVR_NativeRefs {
  typedef CFStringRef StringRef;
  typedef CFMutableStringRef MutableStringRef;
  typedef CFURLRef URLRef;
};

// 32-bit references: the classic layout, for checking the transcription.
struct QVR_Refs32 {
  typedef uint32_t StringRef;
  typedef uint32_t MutableStringRef;
  typedef uint32_t URLRef;
};

// ---- Job ticket records ----------------------------------------------------

// One item of the spool tree: where it lives, its name three ways, and the
// item itself once it exists.
template <class R>
struct QVR_FileContainerT {
  FSRef QVR_parentRef;
  HFSUniStr255 QVR_uniName;
  typename R::StringRef QVR_cfName;
  FSRef QVR_itemRef;
  UInt32 QVR_encoding;  // system text encoding when the walk began
};

template <class R>
struct QVR_TicketEntryT {
  QVR_FileContainerT<R> QVR_container;
  FSSpec QVR_spec;  // followed by 2 bytes of padding
};

// What the bundle reads back from the job-ticket file; the plug-in writes
// only the two pipe bytes.
template <class R>
struct QVR_jobValuesT {
  FSRef QVR_plotFileRef;
  typename R::StringRef QVR_projectName;
  typename R::StringRef QVR_plotterName;
  typename R::StringRef QVR_plotFileTerminator;
  SInt32 QVR_useTools;
  typename R::StringRef QVR_toolStrings[8];
  UInt8 QVR_unusedBytes[8];
  SInt32 QVR_plotterGroupID;  // only the first byte is read from the ticket
  SInt32 QVR_subGroupID;
  SInt32 QVR_plotterID;
  SInt32 QVR_emulationID;
  SInt32 QVR_unusedWord;
  double QVR_tileCopies;
  double QVR_tileAxis;
  double QVR_xTiles;
  double QVR_yTiles;
  double QVR_firstTile;
  double QVR_lastTile;
  UInt64 QVR_readSize;  // bytes per chunk of the plot-file stream
  UInt8 QVR_usbPipeOut;
  UInt8 QVR_usbPipeIn;
  UInt8 QVR_padding[2];
};

// Indexes of QVR_entries.
enum {
  kQVR_ENTRY_HOT = 0,
  kQVR_ENTRY_HOT_PROJECT = 1,
  kQVR_ENTRY_PENDING = 2,
  kQVR_ENTRY_PENDING_PROJECT = 3,
  kQVR_ENTRY_ARCHIVES = 4,
  kQVR_ENTRY_ARCHIVE_PROJECT = 5,
  kQVR_ENTRY_JOB = 6,
  kQVR_ENTRY_TICKET_FILE = 7,
  kQVR_ENTRY_DOCUMENT = 8,
  kQVR_ENTRY_PLOT_FILE = 9,
  kQVR_ENTRY_COUNT = 10,
};

// The spool containers of one job and the values read from its ticket.
template <class R>
struct QVR_TicketStructT {
  SInt32 QVR_ticketEmulationID;  // for the USB hard-clip query
  SInt32 QVR_ticketDeviceID;
  FSRef QVR_documentsRef;
  QVR_FileContainerT<R> QVR_spoolerFolder;
  QVR_TicketEntryT<R> QVR_entries[kQVR_ENTRY_COUNT];
  UInt32 QVR_reserved1;
  typename R::MutableStringRef QVR_chosenJobName;
  QVR_jobValuesT<R> QVR_jobValues;
  UInt32 QVR_reserved2[2];
  typename R::MutableStringRef QVR_chosenName;
  typename R::MutableStringRef QVR_chosenFolderName;
  SInt32 QVR_ticketStatus;  // 0 or 'STOP'
};

// ---- The request/answer record ---------------------------------------------

enum { kQVR_PortSlots = 7, kQVR_CommandTextSize = 255 };

template <class R>
struct QVR_KorvelixStructT {
  int32_t QVR_serviceDone;   // service routine the bundle ran last
  int32_t QVR_serviceID;     // requested service; nothing is sent while 0
  int32_t QVR_emulationID;
  int32_t QVR_plotterID;
  int32_t QVR_subGroupID;
  int32_t QVR_queryVariant;
  int32_t QVR_errorID;       // outcome; kQVR_Success on success
  int32_t QVR_portCount;     // ports or devices found by the last list (0..6)
  int32_t QVR_portNumber;    // USB slot 1..6; 0 = bundle folder still to be found
  int32_t QVR_OutputMethode; // 1 USB, 2 serial, 3 Centronics, 4 file
  int32_t QVR_baudRate;      // bits per second
  int32_t QVR_dataBits;      // Mac flag values: 0, 256, 512, 768
  int32_t QVR_stopBits;      // 1024 two, 0 one
  int32_t QVR_parity;        // 4096 even, 8192 odd, 0 none
  int32_t QVR_handshake;     // 1 hardware, 2 XON/XOFF
  int16_t QVR_serialPort;    // descriptor held open by the bundle; 0 or -1 closed
  // Requests for the hard-clip query (services 7 and 11): non-zero asks the
  // bundle to leave the port or interface held at the end, for the job the
  // caller sends next, which lets go of it. 0 (the query lets go) otherwise.
  int16_t QVR_holdLink;
  int32_t QVR_commandLength;
  // After a hard-clip query (services 7 and 11): the last query the plotter
  // was asked, whose unit its answer is in.
  char QVR_commandText[kQVR_CommandTextSize];
  char QVR_commandTextPad;   // the bundle uses text + pad as one 256-byte buffer
  double QVR_HARDC_1;        // hard clip x1, y1, x2, y2 in plotter units
  double QVR_HARDC_2;
  double QVR_HARDC_3;
  double QVR_HARDC_4;
  typename R::URLRef QVR_bundleFolderURL;
  int32_t QVR_reserved2[4];
  int32_t QVR_USB_DeviceisOpen;
  int32_t QVR_USB_InterfaceisOpen;
  int32_t QVR_reserved3[2];
  typename R::StringRef QVR_portNames[kQVR_PortSlots];
  typename R::StringRef QVR_portOutPaths[kQVR_PortSlots];
  typename R::StringRef QVR_portInPaths[kQVR_PortSlots];
  typename R::StringRef QVR_statusMessage;
  QVR_IOUSBDeviceDescriptor QVR_USBDevices[kQVR_PortSlots];
  QVR_TicketStructT<R> QVR_Ticket;
};

#pragma pack(pop)

typedef QVR_FileContainerT<QVR_NativeRefs> QVR_FileContainer;
typedef QVR_TicketEntryT<QVR_NativeRefs> QVR_TicketEntry;
typedef QVR_jobValuesT<QVR_NativeRefs> QVR_jobValues;
typedef QVR_TicketStructT<QVR_NativeRefs> QVR_TicketStruct;
typedef QVR_KorvelixStructT<QVR_NativeRefs> QVR_KorvelixStruct;

// ---- Service numbers (QVR_serviceID) ---------------------------------------

enum {
  kQVR_ServiceFindBundle = 1,
  kQVR_ServiceUSBList = 2,
  kQVR_ServiceSerialList = 3,
  kQVR_ServiceSerialOpen = 4,
  kQVR_ServiceSerialWrite = 5,
  kQVR_ServiceSerialClose = 6,
  kQVR_ServiceSerialHardClip = 7,
  kQVR_ServiceUSBSetup = 8,
  kQVR_ServiceUSBWrite = 9,
  kQVR_ServiceUSBClose = 10,
  kQVR_ServiceUSBHardClip = 11,
  kQVR_ServiceUSBReset = 12,
  kQVR_ServiceNoWork = 14,
  kQVR_ServiceSendJob = 17,
  kQVR_ServiceNothing = 18,
  kQVR_ServiceTakeLink = 19,  // take the device job's port or interface, writing nothing
};

// ---- The status line of a USB failure --------------------------------------

// The status line the bundle leaves after a USB failure begins with this
// lead and the failure's IOKit code as a signed decimal number: the plug-in
// reads the code back to name the cause.
#define kQVR_IOKitStatusLead "QVR Korvelix Foundation :iokit_common_err ="
// The IOKit code of a device or interface another program holds.
constexpr int32_t kQVR_IOKitExclusiveAccess = (int32_t)0xE00002C5;
