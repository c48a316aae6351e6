// The job ticket: its keys, types and values for the model and job in g, and
// its write into the ticket file, read back as the device bundle reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/carbon/Carbon.h"
#include "platform/carbon/CarbonHost.h"
#include "platform/corefoundation/CoreFoundation.h"
#include "plugin/devicelink/QVRJobPreferences.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

// Gives a marker text for a missing key, a value of another type or a text that does not fit in
// 512 bytes, so a failed comparison shows what went wrong and a null value never reaches
// CFGetTypeID.
std::string text(CFTypeRef value) {
  if (!value || CFGetTypeID(value) != CFStringGetTypeID()) return "<not a string>";
  char buf[512];
  if (!CFStringGetCString((CFStringRef)value, buf, sizeof buf, kCFStringEncodingUTF8)) return "<unconvertible>";
  return buf;
}

// Each test changes fields of g or the ticket and then calls build(). The checks read the
// dictionary built last, so a change shows only after another build().
class JobTicket : public KorvTest {
 protected:
  QVR_TicketStruct ticket{};
  // Owned by the fixture: build() releases the former dictionary before making the next, and
  // TearDown() releases the last.
  CFMutableDictionaryRef dict = nullptr;

  void SetUp() override {
    ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_cfName = CFSTR("QVR_drawing.svg-3");
    QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
    // A plain starting case: this sub-group expects pipes 1 and 2, no vendor ID and no optical
    // mark keys.
    g->KVL_DeviceSubGroupID = 145;
    // The plotter's name is expected at entry 411 of list 19999, which is this ID less 20000.
    g->KVL_DeviceID = 20411;
    g->QVR_G_groupID = 9;
    QVR_PLT.KVL_Plotteraxis = 1;
    QVR_OUT.KVL_OUT_PANCOP = 2;
    QVR_OUT.QVR_G_tileCountX = 3;
    QVR_OUT.QVR_G_tileCountY = 2;
    QVR_OUT.KVL_OUT_FRPAN = 2;
    QVR_OUT.KVL_OUT_TOPAN = 5;
  }
  void TearDown() override {
    if (dict) CFRelease(dict);
    korvcarbon::reset();
  }
  void build() {
    if (dict) CFRelease(dict);
    dict = QVR_CreateProjectTicketDictionary(plugin(), ticket);
    ASSERT_NE(dict, nullptr);
  }
  // The result is borrowed from dict: callers must not release it, and it is valid only until the
  // next build(). Null means that the key is absent, which the tests tell apart from a stored 0.
  CFTypeRef value(const char* key) {
    CFStringRef k = CFStringCreateWithCString(kCFAllocatorDefault, key, kCFStringEncodingUTF8);
    CFTypeRef v = CFDictionaryGetValue(dict, k);
    CFRelease(k);
    return v;
  }
  // Checks the stored number type as well as the value, because a 2 stored as a double and a 2
  // stored as a char are different tickets. Reading everything as a double lets one helper serve
  // both kinds. It returns a value, so it cannot use ASSERT; -9999, which no test expects, makes
  // the caller's comparison fail too.
  double number(const char* key, CFNumberType expectedType) {
    CFTypeRef v = value(key);
    if (!v || CFGetTypeID(v) != CFNumberGetTypeID()) {
      ADD_FAILURE() << key << " is not a number";
      return -9999;
    }
    EXPECT_EQ(CFNumberGetType((CFNumberRef)v), expectedType) << key;
    double d = 0;
    CFNumberGetValue((CFNumberRef)v, kCFNumberDoubleType, &d);
    return d;
  }
  std::string listEntry(ASInt32 list, ASInt32 index) {
    // Zeroed, so that an entry the host does not fill in reads as an empty text.
    char buf[256] = {0};
    sADMBasic->GetIndexString(plugin(), list, index, buf, sizeof buf);
    return buf;
  }
};

TEST_F(JobTicket, KeysAndValuesOfAJob) {
  build();
  EXPECT_EQ(text(value("Project name :")), "QVR_drawing.svg-3");
  EXPECT_EQ(text(value("Plotfile terminator :")), ";");  // HP-GL's
  EXPECT_EQ(text(value("Plotter name :")), listEntry(19999, 411));
  // Building also has an effect outside the dictionary: the name looked up is left in g.
  EXPECT_STREQ(g->QVR_G_plotterName, listEntry(19999, 411).c_str());
  EXPECT_EQ(number("Plotter group ID :", kCFNumberCFIndexType), 9);
  EXPECT_EQ(number("Plotter Subgroup ID :", kCFNumberCFIndexType), 145);
  EXPECT_EQ(number("Plotter ID :", kCFNumberCFIndexType), 20411);
  EXPECT_EQ(number("Plotter emulation ID :", kCFNumberCFIndexType), kQVR_EmulHPGL);
  EXPECT_EQ(number("Copy of the tiles :", kCFNumberDoubleType), 2.0);
  EXPECT_EQ(number("QVR_USB_PIPEOUT :", kCFNumberCharType), 1);
  EXPECT_EQ(number("QVR_USB_PIPEIN :", kCFNumberCharType), 2);
  EXPECT_EQ(number("Axis of the tiles :", kCFNumberCFIndexType), 1);
  EXPECT_EQ(number("X Tile :", kCFNumberDoubleType), 3.0);
  EXPECT_EQ(number("Y Tile :", kCFNumberDoubleType), 2.0);
  EXPECT_EQ(number("From Tile :", kCFNumberDoubleType), 2.0);
  EXPECT_EQ(number("To Tile :", kCFNumberDoubleType), 5.0);
  // For this sub-group the tool keys are left out altogether, not stored as 0.
  EXPECT_EQ(value("QVR_UseTools :"), nullptr);
  EXPECT_EQ(value("QVR_CFSTR_Tool1 :"), nullptr);
  // The fifteen keys checked above and no others, so a key added to the ticket makes this fail
  // until it gets its own check.
  EXPECT_EQ(CFDictionaryGetCount(dict), 15);

  // Without a document name there is no ticket. The result is not put into dict, which still holds
  // the first ticket for TearDown() to release.
  ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_cfName = nullptr;
  EXPECT_EQ(QVR_CreateProjectTicketDictionary(plugin(), ticket), nullptr);
}

TEST_F(JobTicket, AxisOfTheTiles) {
  // Pairs of the axis set and the number the ticket carries. They are not simply shifted by one: 0
  // becomes 2 while 1 stays 1. A value outside 0 to 3, here -1, is written as 4, the same as axis
  // 3.
  const ASInt32 axes[][2] = {{0, 2}, {1, 1}, {2, 3}, {3, 4}, {-1, 4}};
  for (const auto& a : axes) {
    QVR_PLT.KVL_Plotteraxis = a[0];
    build();
    EXPECT_EQ(number("Axis of the tiles :", kCFNumberCFIndexType), a[1]) << "axis " << a[0];
  }
}

TEST_F(JobTicket, PipesAndVendorsBySubGroup) {
  // Pipe bytes above 127 are stored as signed 8-bit numbers (130 as -126).
  const struct {
    // The build also writes vendor IDs into g: modelVendor is expected in the default setup's
    // device, wantedVendor in the first device of the answer. No row expects both.
    ASInt32 subGroup;
    int out, in;
    UInt16 modelVendor, wantedVendor;
  } cases[] = {
      {145, 1, 2, 0, 0},        {60, 1, 2, 2893, 0},     {116, 2, 1, 0, 3120},   {124, 1, -126, 2933, 0},
      {125, 2, -127, 2933, 0},  {141, 2, 1, 2463, 0},    {28, 2, -126, 0, 3851}, {35, 2, -126, 0, 3851},
      {44, 1, -127, 0, 3851},   {51, 1, -127, 0, 3851},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subGroup);
    g->KVL_DeviceSubGroupID = c.subGroup;
    // Both IDs are cleared before each build, since g outlives the row: otherwise the 2893 of
    // sub-group 60 could still stand there when 116 expects 0.
    g->QVR_G_defaultSetup.QVR_DEF_USBDevice.idVendor = 0;
    g->QVR_Answer.QVR_USBDevices[0].idVendor = 0;
    build();
    EXPECT_EQ(number("QVR_USB_PIPEOUT :", kCFNumberCharType), c.out);
    EXPECT_EQ(number("QVR_USB_PIPEIN :", kCFNumberCharType), c.in);
    EXPECT_EQ(g->QVR_G_defaultSetup.QVR_DEF_USBDevice.idVendor, c.modelVendor);
    EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].idVendor, c.wantedVendor);
  }
}

// The strings depend on sub-group, drawing mode, the marks' switch and the tool-head action
// together. The test starts with all of them favourable, then spoils one at a time.
TEST_F(JobTicket, OpticalMarkStringsOfTheCuttersThatTakeThem) {
  QVR_PLT.KVL_PlEmul = kQVR_EmulDMPL;
  g->KVL_DeviceSubGroupID = 141;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  QVR_PLT.KVL_PlUseOPOS = 1;
  QVR_PLT.KVL_PlOPOSXSize = 2.5;
  QVR_PLT.KVL_PlOPOSYSize = 2.5;
  QVR_PLT.KVL_PlOPOSXDis = 10;
  // Distances are written in fortieths and cut, not rounded: 10 gives 400, and 12.34 gives 493.6,
  // written as 493.
  QVR_PLT.KVL_PlOPOSYDis = 12.34;
  QVR_PLT.KVL_PlOPOSXN = 3;
  build();
  EXPECT_EQ(number("QVR_UseTools :", kCFNumberCFIndexType), 1);
  EXPECT_EQ(text(value("QVR_CFSTR_Tool1 :")), "\x1b;@:");
  EXPECT_EQ(text(value("QVR_CFSTR_Tool2 :")), "SET MARKER_X_SIZE=10.");
  EXPECT_EQ(text(value("QVR_CFSTR_Tool3 :")), "SET MARKER_Y_SIZE=10.");
  EXPECT_EQ(text(value("QVR_CFSTR_Tool4 :")), "SET MARKER_X_DIS=400.");
  EXPECT_EQ(text(value("QVR_CFSTR_Tool5 :")), "SET MARKER_Y_DIS=493.");
  EXPECT_EQ(text(value("QVR_CFSTR_Tool6 :")), "SET MARKER_X_N=3.");
  EXPECT_EQ(text(value("QVR_CFSTR_Tool7 :")), "LOAD_MARKERS.");
  EXPECT_EQ(text(value("QVR_CFSTR_Tool8 :")), "END.");

  // During a tool-head move: no strings, and one copy of one tile.
  g->QVR_G_toolHeadAction = 15;
  build();
  // The key stays, with 0, for a sub-group that could take the strings; it disappears only for one
  // that takes none, as the last case shows.
  EXPECT_EQ(number("QVR_UseTools :", kCFNumberCFIndexType), 0);
  EXPECT_EQ(value("QVR_CFSTR_Tool1 :"), nullptr);
  // The job set up has 2 copies, 3 by 2 tiles and the range 2 to 5, so each 1 here must come from
  // the tool-head move.
  for (const char* key : {"Copy of the tiles :", "X Tile :", "Y Tile :", "From Tile :", "To Tile :"})
    EXPECT_EQ(number(key, kCFNumberDoubleType), 1.0) << key;

  // The plotter's own settings, which grey the marks in the output
  // dialog, send none either.
  g->QVR_G_toolHeadAction = 0;
  QVR_PLT.KVL_PlDrMode = kQVR_DrModePlotter;
  build();
  EXPECT_EQ(number("QVR_UseTools :", kCFNumberCFIndexType), 0);
  EXPECT_EQ(value("QVR_CFSTR_Tool1 :"), nullptr);

  // Other sub-groups of the same language take none.
  QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
  // The custom mode is back and the language unchanged, so the sub-group alone decides here.
  g->KVL_DeviceSubGroupID = 145;
  build();
  EXPECT_EQ(value("QVR_UseTools :"), nullptr);
}

// Adds a real, empty file in a temporary folder and its URL, so that the ticket can be written and
// read back from disk.
class TicketFile : public JobTicket {
 protected:
  KorvTempFolder dir{"korv-ticket"};
  FSRef file{};
  CFURLRef url = nullptr;
  void SetUp() override {
    JobTicket::SetUp();
    FSRef folder;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.path().c_str()), &folder, nullptr), noErr);
    const UniChar name[] = {'t', 'i', 'c', 'k', 'e', 't'};
    // The file must exist before the URL is made, because an FSRef can only stand for an existing
    // item. The name is counted, 6 characters, and has no terminator.
    ASSERT_EQ(FSCreateFileUnicode(&folder, 6, name, kFSCatInfoNone, nullptr, &file, nullptr), noErr);
    url = CFURLCreateFromFSRef(kCFAllocatorDefault, &file);
    ASSERT_NE(url, nullptr);
  }
  void TearDown() override {
    // TearDown() also runs when an ASSERT in SetUp() has failed, and url is then still null.
    if (url) CFRelease(url);
    JobTicket::TearDown();
  }
  // The file read back through its reference and parsed.
  CFDictionaryRef readBack() {
    FSIORefNum fork;
    EXPECT_EQ(FSOpenFork(&file, 0, nullptr, fsRdPerm, &fork), noErr);
    SInt64 size = 0;
    FSGetForkSize(fork, &size);
    std::string bytes((size_t)size, '\0');
    FSReadFork(fork, fsFromStart, 0, (ByteCount)size, &bytes[0], nullptr);
    FSCloseFork(fork);
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bytes.data()), (CFIndex)size);
    // The caller owns the parsed list and releases it; it is null when the bytes are no property
    // list.
    CFPropertyListRef list = CFPropertyListCreateFromXMLData(kCFAllocatorDefault, data, kCFPropertyListImmutable, nullptr);
    CFRelease(data);
    return (CFDictionaryRef)list;
  }
};

TEST_F(TicketFile, TheWrittenTicketReadsBackWithItsTypes) {
  g->KVL_DeviceSubGroupID = 125;
  build();
  ASSERT_EQ(WriteMyPropertyListToFile(dict, url), noErr);
  CFDictionaryRef back = readBack();
  ASSERT_NE(back, nullptr);
  // Equal counts show that no key was lost on the way through the file.
  EXPECT_EQ(CFDictionaryGetCount(back), CFDictionaryGetCount(dict));
  EXPECT_EQ(text(CFDictionaryGetValue(back, CFSTR("Project name :"))), "QVR_drawing.svg-3");
  SInt8 pipeIn = 0;
  ASSERT_TRUE(CFNumberGetValue((CFNumberRef)CFDictionaryGetValue(back, CFSTR("QVR_USB_PIPEIN :")), kCFNumberCharType, &pipeIn));
  // Sub-group 125 has the pipe byte 129, held as the signed number 129 - 256 = -127. The cast back
  // to unsigned must give 129 again after the trip through XML.
  EXPECT_EQ((UInt8)pipeIn, 129);
  double copies = 0;
  CFNumberGetValue((CFNumberRef)CFDictionaryGetValue(back, CFSTR("Copy of the tiles :")), kCFNumberDoubleType, &copies);
  EXPECT_EQ(copies, 2.0);
  CFRelease(back);
}

TEST_F(TicketFile, AFailedWriteIsReported) {
  build();
  korvcarbon::failNthWrite(1, dskFulErr);
  EXPECT_EQ(WriteMyPropertyListToFile(dict, url), dskFulErr);
  // The fork must be closed on the failing path too, not only after a complete write.
  EXPECT_EQ(korvcarbon::openForkCount(), 0);
  std::filesystem::remove(dir / "ticket");
  EXPECT_NE(WriteMyPropertyListToFile(dict, url), noErr);  // the file is gone
  // The file is still missing here, yet the null dictionary must be what is reported.
  EXPECT_EQ(WriteMyPropertyListToFile(nullptr, url), paramErr);
}

}  // namespace
