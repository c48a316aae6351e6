// The binary layout of the request/answer record as a table: for each member
// that a module reads at a fixed place, its offset with 32-bit references
// (the classic layout) and with 64-bit references (this platform's native
// build). The plug-in, the device bundle and the loader library each expand
// QVR_ASSERT_KORVELIX_LAYOUT() once, so that modules built apart cannot
// disagree about the record they pass by value.
#pragma once
#include <cstddef>

#include "plugin/core/QVR_KorvelixStruct.h"

// ROW(member designator, offset with 32-bit references, offset with 64-bit references)
#define QVR_KORVELIX_OFFSETS(ROW)                                                 \
  ROW(QVR_serviceID,                                        0x0004, 0x0004)      \
  ROW(QVR_errorID,                                          0x0018, 0x0018)      \
  ROW(QVR_portNumber,                                       0x0020, 0x0020)      \
  ROW(QVR_serialPort,                                       0x003c, 0x003c)      \
  ROW(QVR_commandLength,                                    0x0040, 0x0040)      \
  ROW(QVR_commandText,                                      0x0044, 0x0044)      \
  ROW(QVR_HARDC_1,                                          0x0144, 0x0144)      \
  ROW(QVR_HARDC_4,                                          0x015c, 0x015c)      \
  ROW(QVR_bundleFolderURL,                                  0x0164, 0x0164)      \
  ROW(QVR_reserved2,                                        0x0168, 0x016c)      \
  ROW(QVR_USB_DeviceisOpen,                                 0x0178, 0x017c)      \
  ROW(QVR_USB_InterfaceisOpen,                              0x017c, 0x0180)      \
  ROW(QVR_portNames,                                        0x0188, 0x018c)      \
  ROW(QVR_portOutPaths,                                     0x01a4, 0x01c4)      \
  ROW(QVR_portInPaths,                                      0x01c0, 0x01fc)      \
  ROW(QVR_statusMessage,                                    0x01dc, 0x0234)      \
  ROW(QVR_USBDevices,                                       0x01e0, 0x023c)      \
  ROW(QVR_USBDevices[1].locationID,                         0x0a4c, 0x0aa8)      \
  ROW(QVR_USBDevices[6],                                    0x33f0, 0x344c)      \
  ROW(QVR_Ticket,                                           0x3c48, 0x3ca4)      \
  ROW(QVR_Ticket.QVR_ticketDeviceID,                        0x3c4c, 0x3ca8)      \
  ROW(QVR_Ticket.QVR_entries[7].QVR_container.QVR_itemRef,  0x562c, 0x56ac)      \
  ROW(QVR_Ticket.QVR_entries[9].QVR_container.QVR_itemRef,  0x5c0c, 0x5c94)      \
  ROW(QVR_Ticket.QVR_jobValues,                             0x5cb0, 0x5d3c)      \
  ROW(QVR_Ticket.QVR_jobValues.QVR_usbPipeOut,              0x5d84, 0x5e3c)      \
  ROW(QVR_Ticket.QVR_jobValues.QVR_usbPipeIn,               0x5d85, 0x5e3d)      \
  ROW(QVR_Ticket.QVR_ticketStatus,                          0x5d98, 0x5e58)

// ROW(record, size with 32-bit references, size with 64-bit references)
#define QVR_KORVELIX_SIZES(ROW)                                                   \
  ROW(QVR_KorvelixStructT, 23964, 24156)                                          \
  ROW(QVR_TicketStructT,    8532,  8632)                                          \
  ROW(QVR_FileContainerT,    680,   684)                                          \
  ROW(QVR_TicketEntryT,      752,   756)                                          \
  ROW(QVR_jobValuesT,        216,   260)

// Offsets expected of the record built with references of `refBytes` bytes.
#define QVR_KORVELIX_EXPECT(refBytes, o32, o64) ((refBytes) == 4 ? (o32) : (o64))

#define QVR_KORVELIX_CHECK_OFFSET_(R, member, o32, o64)                                    \
  static_assert(offsetof(QVR_KorvelixStructT<R>, member) ==                                \
                    QVR_KORVELIX_EXPECT(sizeof(typename R::StringRef), o32, o64),          \
                "request/answer record: offset of " #member);
#define QVR_KORVELIX_CHECK_SIZE_(R, record, s32, s64)                                      \
  static_assert(sizeof(record<R>) == QVR_KORVELIX_EXPECT(sizeof(typename R::StringRef), s32, s64), \
                "request/answer record: size of " #record);

#define QVR_KORVELIX_NATIVE_OFFSET_(member, o32, o64) \
  QVR_KORVELIX_CHECK_OFFSET_(QVR_NativeRefs, member, o32, o64)
#define QVR_KORVELIX_NATIVE_SIZE_(record, s32, s64) \
  QVR_KORVELIX_CHECK_SIZE_(QVR_NativeRefs, record, s32, s64)

// Expanded once per module at namespace scope.
#define QVR_ASSERT_KORVELIX_LAYOUT()                             \
  static_assert(sizeof(QVR_IOUSBDeviceDescriptor) == 2136,       \
                "USB descriptor mirror is 2136 bytes");          \
  QVR_KORVELIX_SIZES(QVR_KORVELIX_NATIVE_SIZE_)                  \
  QVR_KORVELIX_OFFSETS(QVR_KORVELIX_NATIVE_OFFSET_)
