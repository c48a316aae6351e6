// The request/answer record against its published layout: the classic
// 32-bit transcription offset by offset, the native layout as every module
// asserts it, and copies that neither retain nor release the references.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVR_KorvelixLayout.h"

namespace {

// Instantiating the record templates with QVR_Refs32 gives references their 32-bit width, so a
// build with wider pointers can still measure the classic layout with sizeof and offsetof. These
// types serve for measuring; the native record is QVR_KorvelixStruct.
typedef QVR_KorvelixStructT<QVR_Refs32> Record32;
typedef QVR_TicketStructT<QVR_Refs32> Ticket32;
typedef QVR_FileContainerT<QVR_Refs32> Container32;
typedef QVR_jobValuesT<QVR_Refs32> JobValues32;

// One row of the comparison: a label for the failure message, the value the compiler computes, and
// the value it has to equal.
struct Place {
  const char* what;
  size_t actual;
  size_t published;
};

// Builds the label from the same words that offsetof measures, so the two cannot drift apart. The
// member may be a path: AT(Record32, QVR_USBDevices[1].locationID, 0xa4c) is labelled
// Record32.QVR_USBDevices[1].locationID.
#define AT(T, member, published) Place{#T "." #member, offsetof(T, member), published}

// Sizes are tested beside offsets because an offset says nothing about what follows the last
// member, and a wrong size would shift the later elements of an array.
TEST(RecordLayout, ClassicTranscriptionMatchesThePublishedOffsets) {
  // The numbers bear each other out, which helps when a member changes. Seven device records of
  // 2136 bytes from 0x1e0 (480) end at 15432, which is 0x3c48, where the ticket starts; with its
  // 8532 bytes the record comes to 23964. In the ticket, ten entries of 752 bytes from 768 end at
  // 8288, the place of QVR_reserved1. A device record is 36 bytes and three configurations of 700.
  const Place places[] = {
      {"record size", sizeof(Record32), 23964},
      AT(Record32, QVR_serviceDone, 0x000),       AT(Record32, QVR_serviceID, 0x004),
      AT(Record32, QVR_emulationID, 0x008),       AT(Record32, QVR_plotterID, 0x00c),
      AT(Record32, QVR_subGroupID, 0x010),        AT(Record32, QVR_queryVariant, 0x014),
      AT(Record32, QVR_errorID, 0x018),           AT(Record32, QVR_portCount, 0x01c),
      AT(Record32, QVR_portNumber, 0x020),        AT(Record32, QVR_OutputMethode, 0x024),
      AT(Record32, QVR_baudRate, 0x028),          AT(Record32, QVR_dataBits, 0x02c),
      AT(Record32, QVR_stopBits, 0x030),          AT(Record32, QVR_parity, 0x034),
      AT(Record32, QVR_handshake, 0x038),         AT(Record32, QVR_serialPort, 0x03c),
      AT(Record32, QVR_holdLink, 0x03e),         AT(Record32, QVR_commandLength, 0x040),
      AT(Record32, QVR_commandText, 0x044),       AT(Record32, QVR_HARDC_1, 0x144),
      AT(Record32, QVR_HARDC_2, 0x14c),           AT(Record32, QVR_HARDC_3, 0x154),
      AT(Record32, QVR_HARDC_4, 0x15c),           AT(Record32, QVR_bundleFolderURL, 0x164),
      AT(Record32, QVR_reserved2, 0x168),         AT(Record32, QVR_USB_DeviceisOpen, 0x178),
      AT(Record32, QVR_USB_InterfaceisOpen, 0x17c), AT(Record32, QVR_reserved3, 0x180),
      AT(Record32, QVR_portNames, 0x188),         AT(Record32, QVR_portOutPaths, 0x1a4),
      AT(Record32, QVR_portInPaths, 0x1c0),       AT(Record32, QVR_statusMessage, 0x1dc),
      AT(Record32, QVR_USBDevices[0], 0x1e0),     AT(Record32, QVR_USBDevices[1], 0xa38),
      AT(Record32, QVR_USBDevices[2], 0x1290),    AT(Record32, QVR_USBDevices[3], 0x1ae8),
      AT(Record32, QVR_USBDevices[4], 0x2340),    AT(Record32, QVR_USBDevices[5], 0x2b98),
      AT(Record32, QVR_USBDevices[6], 0x33f0),    AT(Record32, QVR_USBDevices[1].locationID, 0xa4c),
      AT(Record32, QVR_Ticket, 0x3c48),
      AT(Record32, QVR_Ticket.QVR_ticketDeviceID, 0x3c4c),
      AT(Record32, QVR_Ticket.QVR_entries[7].QVR_container.QVR_itemRef, 0x562c),
      AT(Record32, QVR_Ticket.QVR_entries[9].QVR_container.QVR_itemRef, 0x5c0c),
      AT(Record32, QVR_Ticket.QVR_jobValues, 0x5cb0),
      AT(Record32, QVR_Ticket.QVR_jobValues.QVR_usbPipeOut, 0x5d84),
      AT(Record32, QVR_Ticket.QVR_jobValues.QVR_usbPipeIn, 0x5d85),

      {"ticket size", sizeof(Ticket32), 8532},
      AT(Ticket32, QVR_ticketDeviceID, 4),        AT(Ticket32, QVR_documentsRef, 8),
      AT(Ticket32, QVR_spoolerFolder, 88),        AT(Ticket32, QVR_entries, 768),
      AT(Ticket32, QVR_entries[1], 768 + 752),    AT(Ticket32, QVR_entries[0].QVR_spec, 768 + 680),
      AT(Ticket32, QVR_reserved1, 8288),          AT(Ticket32, QVR_chosenJobName, 8292),
      AT(Ticket32, QVR_jobValues, 8296),          AT(Ticket32, QVR_reserved2, 8512),
      AT(Ticket32, QVR_chosenName, 8520),         AT(Ticket32, QVR_chosenFolderName, 8524),
      AT(Ticket32, QVR_ticketStatus, 8528),

      {"container size", sizeof(Container32), 680},
      AT(Container32, QVR_uniName, 80),           AT(Container32, QVR_cfName, 592),
      AT(Container32, QVR_itemRef, 596),          AT(Container32, QVR_encoding, 676),

      {"job values size", sizeof(JobValues32), 216},
      AT(JobValues32, QVR_projectName, 80),       AT(JobValues32, QVR_plotterName, 84),
      AT(JobValues32, QVR_plotFileTerminator, 88), AT(JobValues32, QVR_useTools, 92),
      AT(JobValues32, QVR_toolStrings, 96),       AT(JobValues32, QVR_plotterGroupID, 136),
      AT(JobValues32, QVR_subGroupID, 140),       AT(JobValues32, QVR_plotterID, 144),
      AT(JobValues32, QVR_emulationID, 148),      AT(JobValues32, QVR_tileCopies, 156),
      AT(JobValues32, QVR_tileAxis, 164),         AT(JobValues32, QVR_xTiles, 172),
      AT(JobValues32, QVR_yTiles, 180),           AT(JobValues32, QVR_firstTile, 188),
      AT(JobValues32, QVR_lastTile, 196),         AT(JobValues32, QVR_readSize, 204),
      AT(JobValues32, QVR_usbPipeOut, 212),       AT(JobValues32, QVR_usbPipeIn, 213),

      {"USB descriptor size", sizeof(QVR_IOUSBDeviceDescriptor), 2136},
      AT(QVR_IOUSBDeviceDescriptor, idVendor, 0x08), AT(QVR_IOUSBDeviceDescriptor, locationID, 0x14),
      AT(QVR_IOUSBDeviceDescriptor, strings, 0x18), AT(QVR_IOUSBDeviceDescriptor, bNumConfigurations, 0x21),
      AT(QVR_IOUSBDeviceDescriptor, configurations[0], 0x24),
      AT(QVR_IOUSBDeviceDescriptor, configurations[1], 0x2e0),
      AT(QVR_IOUSBDeviceDescriptor, configurations[2], 0x59c),
      {"configuration size", sizeof(QVR_IOUSBConfigurationDescriptor), 700},
      AT(QVR_IOUSBConfigurationDescriptor, interfaces[1], 10 + 138),
      {"interface size", sizeof(QVR_IOUSBInterfaceDescriptor), 138},
      AT(QVR_IOUSBInterfaceDescriptor, endpoints[1], 10 + 8),
      {"endpoint size", sizeof(QVR_IOUSBEndpointDescriptor), 8},
      AT(QVR_IOUSBEndpointDescriptor, wMaxPacketSize, 4),
  };
  // Expected rather than asserted, so one run lists all the members that moved, not just the
  // first.
  for (const Place& p : places) EXPECT_EQ(p.actual, p.published) << p.what;
  // Repeats the location check for each slot by arithmetic, to prove the spacing as well: the
  // first is at 0x1e0 + 0x14 = 0x1f4, and the next lies 0x858 (2136) bytes further, at 0xa4c.
  for (size_t k = 0; k < kQVR_PortSlots; ++k)
    EXPECT_EQ(offsetof(Record32, QVR_USBDevices) + k * sizeof(QVR_IOUSBDeviceDescriptor) +
                  offsetof(QVR_IOUSBDeviceDescriptor, locationID),
              0x1f4 + k * 0x858)
        << "locationID of slot " << k;
}

// The layout table that the plug-in, the bundle and the loader library
// assert: its 32-bit column is the transcription above, and the native
// build matches its own column (otherwise this file would not compile).
#define KORV_CHECK_32(member, o32, o64) QVR_KORVELIX_CHECK_OFFSET_(QVR_Refs32, member, o32, o64)
// Like the offset macro above, it fixes the reference type and passes on both columns of a table
// row, so one table serves the 32-bit and the native check.
#define KORV_CHECK_SIZE_32(record, s32, s64) QVR_KORVELIX_CHECK_SIZE_(QVR_Refs32, record, s32, s64)
// The table macros apply the macro they are given to their rows. The checks stand outside any
// function and work at compile time, so a wrong row stops the build before a test can run.
QVR_KORVELIX_OFFSETS(KORV_CHECK_32)
QVR_KORVELIX_SIZES(KORV_CHECK_SIZE_32)
QVR_ASSERT_KORVELIX_LAYOUT()

TEST(RecordLayout, CopiesShareReferencesWithoutRetainingThem) {
  // Created, not a CFSTR constant, because the test needs a string with a reference count of its
  // own. The test owns this one reference and must release it.
  CFStringRef name = CFStringCreateWithCString(nullptr, "usbmodem", kCFStringEncodingASCII);
  // Static storage starts zeroed, so the references not set here are null, and it keeps two
  // records of more than 20,000 bytes off the stack.
  static QVR_KorvelixStruct a, b;
  a.QVR_portNames[0] = name;
  // Later counts are compared with this one instead of a fixed number, so the test depends on
  // change alone.
  CFIndex before = CFGetRetainCount(name);
  // A plain assignment of the whole record must copy the bare reference. If the members were
  // counting wrappers, the count would rise here.
  b = a;
  EXPECT_EQ(CFStringRef(b.QVR_portNames[0]), name);
  EXPECT_EQ(CFGetRetainCount(name), before);
  // Overwriting a reference must not release the old one either, or the string would lose the
  // reference that the test still holds.
  b.QVR_portNames[0] = CFSTR("other");
  EXPECT_EQ(CFGetRetainCount(name), before);
  // Neither record ever took a reference, so this single release balances the creation above.
  CFRelease(name);
}

}  // namespace
