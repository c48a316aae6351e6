// The job ticket of a spooled job: its keys and values, and its write into
// the ticket file as an XML property list.
#include "plugin/devicelink/QVRJobPreferences.h"

#include <cstring>

#include "platform/carbon/Carbon.h"
#include "platform/corefoundation/CoreFoundation.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/stringUtils.h"
#include "plugin/core/QVRsuites.h"

namespace {

// Turns the settings of the current job into a dictionary of labelled values, and writes a
// property list as XML into a file. Small setters wrap each value in a Core Foundation object,
// store it under its key and release their own reference. The build reads shared global settings
// and also writes some back: the plotter name, the wanted USB vendor and, for certain sub-groups,
// the pipes in the answer record. A tool-head move is described as one copy of one tile, without
// mark strings.
enum { kTerminatorEntry = 40 };

// Whose USB vendor ID a sub-group's pipe row sets.
enum VendorTarget { kNoVendor, kModelDefault, kWantedDevice };

// USB pipes (out, in) and the wanted vendor by sub-group; sub-groups not
// listed use pipes 1 and 2 and set no vendor. The pipes are what the ticket
// records; the bundle sends through the pipes of its own table, keyed by the
// vendor of the device it opened (QVRUSBDevice.cpp), because only it knows
// that device. The hard-clip request's table (QVR_loadService.cpp) has this
// key but other pipes for some series, so the two are kept apart.
struct PipeRow {
  // Both ends of the range are included.
  ASInt32 firstSubGroup, lastSubGroup;
  UInt8 pipeOut, pipeIn;
  VendorTarget target;
  UInt16 vendor;
};
// The ranges do not overlap, so the order of the rows has no effect; a new row must keep it so,
// because the first match wins. Sub-group 65 falls in 63 to 67 and gets pipes 1 and 2 with vendor
// 2893.
const PipeRow kPipeRows[] = {
    {59, 60, 1, 2, kModelDefault, 2893},
    {63, 67, 1, 2, kModelDefault, 2893},
    {74, 74, 1, 2, kModelDefault, 2893},
    {78, 82, 1, 2, kModelDefault, 2893},
    {116, 116, 2, 1, kWantedDevice, 3120},
    {124, 124, 1, 130, kModelDefault, 2933},
    {126, 126, 1, 130, kModelDefault, 2933},
    {125, 125, 2, 129, kModelDefault, 2933},
    {139, 143, 2, 1, kModelDefault, 2463},
    {148, 155, 2, 1, kModelDefault, 2463},
    {28, 30, 2, 130, kWantedDevice, 3851},
    {34, 35, 2, 130, kWantedDevice, 3851},
    {44, 46, 1, 129, kWantedDevice, 3851},
    {50, 51, 1, 129, kWantedDevice, 3851},
};

// Null means no row matches, and the caller then keeps its default pipes.
const PipeRow* pipeRow(QVRSubGroupID subGroup) {
  for (const PipeRow& row : kPipeRows)
    if (subGroup >= row.firstSubGroup && subGroup <= row.lastSubGroup) return &row;
  return nullptr;
}


bool toolHeadMove() { return QVR_isToolHeadMove(g->QVR_G_toolHeadAction); }

void setString(CFMutableDictionaryRef d, CFStringRef key, const char* text, CFStringEncoding encoding) {
  CFStringRef s = CFStringCreateWithCString(kCFAllocatorDefault, text, encoding);
  // Text that is not valid in the given encoding yields no string; an empty one is stored instead,
  // so the key is present and the dictionary is not handed a null value.
  if (!s) s = CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingASCII);
  CFDictionarySetValue(d, key, s);
  CFRelease(s);
}

// The type must match what value points to, since the number is read through an untyped pointer.
// When no number can be made the key is left out.
void setNumber(CFMutableDictionaryRef d, CFStringRef key, CFNumberType type, const void* value) {
  CFNumberRef n = CFNumberCreate(kCFAllocatorDefault, type, value);
  if (!n) return;
  CFDictionarySetValue(d, key, n);
  CFRelease(n);
}

void setIndex(CFMutableDictionaryRef d, CFStringRef key, CFIndex value) { setNumber(d, key, kCFNumberCFIndexType, &value); }
void setDouble(CFMutableDictionaryRef d, CFStringRef key, double value) { setNumber(d, key, kCFNumberDoubleType, &value); }
// A pipe is stored as a signed 8-bit number (130 as -126): it reads back as
// the same byte.
void setPipe(CFMutableDictionaryRef d, CFStringRef key, UInt8 pipe) {
  SInt8 value = (SInt8)pipe;
  setNumber(d, key, kCFNumberCharType, &value);
}

// "<text><value, whole part>." built in a 255-byte buffer.
void setMarkerString(CFMutableDictionaryRef d, CFStringRef key, const char* text, double value) {
  char line[255] = {0};
  char number[64] = {0};
  QVRconvertDouble(number, value, 0);
  SUsafestrncat(line, text, sizeof line);
  SUsafestrncat(line, number, sizeof line);
  SUsafestrncat(line, ".", sizeof line);
  setString(d, key, line, kCFStringEncodingASCII);
}

// A dictionary keeps no order, so the sequence of the strings lies in the key numbers 1 to 8.
// Sizes are scaled by 4 and distances by 40, while the count goes in as it is: an X size of 5
// gives "SET MARKER_X_SIZE=20.", an X distance of 5 gives 200.
void setToolStrings(CFMutableDictionaryRef d) {
  const customerPlotterStruct& p = QVR_PLT;
  const char escape[] = {0x1B, 0x3B, 0x40, 0x3A, 0};
  setString(d, CFSTR("QVR_CFSTR_Tool1 :"), escape, kCFStringEncodingASCII);
  setMarkerString(d, CFSTR("QVR_CFSTR_Tool2 :"), "SET MARKER_X_SIZE=", p.KVL_PlOPOSXSize * 4);
  setMarkerString(d, CFSTR("QVR_CFSTR_Tool3 :"), "SET MARKER_Y_SIZE=", p.KVL_PlOPOSYSize * 4);
  setMarkerString(d, CFSTR("QVR_CFSTR_Tool4 :"), "SET MARKER_X_DIS=", p.KVL_PlOPOSXDis * 40);
  setMarkerString(d, CFSTR("QVR_CFSTR_Tool5 :"), "SET MARKER_Y_DIS=", p.KVL_PlOPOSYDis * 40);
  setMarkerString(d, CFSTR("QVR_CFSTR_Tool6 :"), "SET MARKER_X_N=", p.KVL_PlOPOSXN);
  setString(d, CFSTR("QVR_CFSTR_Tool7 :"), "LOAD_MARKERS.", kCFStringEncodingASCII);
  setString(d, CFSTR("QVR_CFSTR_Tool8 :"), "END.", kCFStringEncodingASCII);
}

// Not a plain shift by one: 0 and 1 become 2 and 1, 2 becomes 3, and every other value becomes 4.
CFIndex tileAxis(ASInt32 plotterAxis) {
  switch (plotterAxis) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 3;
    default: return 4;
  }
}

}  // namespace

CFMutableDictionaryRef QVR_CreateProjectTicketDictionary(SPPluginRef plugin, QVR_TicketStruct ticket) {
  // Checked before anything is created, so this early return has nothing to release.
  CFStringRef projectName = ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_cfName;
  if (!projectName) return nullptr;
  // The type callbacks make the dictionary retain its keys and values, which is why the setters
  // can release theirs at once and why the borrowed project name outlives the ticket.
  CFMutableDictionaryRef d =
      CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  if (!d) return nullptr;
  const CFStringEncoding system = CFStringGetSystemEncoding();
  const ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  const ASInt32 subGroup = g->KVL_DeviceSubGroupID;
  const bool move = toolHeadMove();

  CFDictionarySetValue(d, CFSTR("Project name :"), projectName);
  char text[256] = {0};
  // After a failed lookup the terminator is stored as an empty string, so the key is still there.
  if (sADMBasic->GetIndexString(plugin, QVR_commandList(emulation), kTerminatorEntry, text, 256) != kNoErr)
    text[0] = 0;
  setString(d, CFSTR("Plotfile terminator :"), text, system);
  // The model list is indexed from the first device ID, which reads entry 0. The name goes
  // straight into the shared field, and a failed lookup empties it rather than leaving the
  // previous model's name.
  if (sADMBasic->GetIndexString(plugin, kQVR_ModelNames, g->KVL_DeviceID - kQVR_FirstDeviceID, g->QVR_G_plotterName,
                                sizeof g->QVR_G_plotterName) != kNoErr)
    g->QVR_G_plotterName[0] = 0;
  setString(d, CFSTR("Plotter name :"), g->QVR_G_plotterName, system);

  // A job that carries no marks gets no "QVR_UseTools :" key at all, which differs from a stored
  // 0.
  if (QVR_jobCarriesMarks()) {
    // The marks are a custom setting, as the output dialog shows them.
    const bool custom = QVR_PLT.KVL_PlDrMode == kQVR_DrModeCustom;
    // The conditional binds last: the result is 1 only when this is no tool-head move, the mode is
    // custom and the marks are switched on.
    CFIndex useTools = !move && custom && QVR_PLT.KVL_PlUseOPOS ? 1 : 0;
    setIndex(d, CFSTR("QVR_UseTools :"), useTools);
    if (useTools) setToolStrings(d);
  }

  setIndex(d, CFSTR("Plotter group ID :"), g->QVR_G_groupID);
  setIndex(d, CFSTR("Plotter Subgroup ID :"), subGroup);
  setIndex(d, CFSTR("Plotter ID :"), g->KVL_DeviceID);
  setIndex(d, CFSTR("Plotter emulation ID :"), emulation);
  setDouble(d, CFSTR("Copy of the tiles :"), move ? 1.0 : QVR_OUT.KVL_OUT_PANCOP);

  // These stand for every sub-group without a row; such a sub-group also leaves the vendor fields
  // as they were.
  UInt8 pipeOut = 1, pipeIn = 2;
  if (const PipeRow* row = pipeRow(subGroup)) {
    pipeOut = row->pipeOut;
    pipeIn = row->pipeIn;
    if (row->target == kModelDefault) g->QVR_G_defaultSetup.QVR_DEF_USBDevice.idVendor = row->vendor;
    // These rows name the vendor in slot 0 of the answer record, not in the default set-up, and
    // copy the pipes into that record's ticket as well. Sub-group 29 sets vendor 3851 with pipes 2
    // and 130.
    if (row->target == kWantedDevice) {
      g->QVR_Answer.QVR_USBDevices[0].idVendor = row->vendor;
      g->QVR_Answer.QVR_Ticket.QVR_jobValues.QVR_usbPipeOut = pipeOut;
      g->QVR_Answer.QVR_Ticket.QVR_jobValues.QVR_usbPipeIn = pipeIn;
    }
  }
  setPipe(d, CFSTR("QVR_USB_PIPEOUT :"), pipeOut);
  setPipe(d, CFSTR("QVR_USB_PIPEIN :"), pipeIn);

  setIndex(d, CFSTR("Axis of the tiles :"), tileAxis(QVR_PLT.KVL_Plotteraxis));
  // For a tool-head move the four values describe a 1 by 1 grid, from tile 1 to tile 1, whatever
  // the output settings hold.
  setDouble(d, CFSTR("X Tile :"), move ? 1.0 : QVR_OUT.QVR_G_tileCountX);
  setDouble(d, CFSTR("Y Tile :"), move ? 1.0 : QVR_OUT.QVR_G_tileCountY);
  setDouble(d, CFSTR("From Tile :"), move ? 1.0 : QVR_OUT.KVL_OUT_FRPAN);
  setDouble(d, CFSTR("To Tile :"), move ? 1.0 : QVR_OUT.KVL_OUT_TOPAN);
  return d;
}

OSStatus WriteMyPropertyListToFile(CFPropertyListRef propertyList, CFURLRef url) {
  if (!propertyList || !url) return paramErr;
  CFDataRef xml = CFPropertyListCreateXMLData(kCFAllocatorDefault, propertyList);
  if (!xml) return paramErr;
  FSRef file;
  FSIORefNum fork = 0;
  // From here each step runs only while err is noErr, so the first failure is the one returned. An
  // FSRef can only name an existing file, hence the file must be there beforehand.
  OSStatus err = CFURLGetFSRef(url, &file) ? noErr : (OSStatus)fnfErr;
  if (err == noErr) err = FSOpenFork(&file, 0, nullptr, fsWrPerm, &fork);
  if (err == noErr) {
    ByteCount length = (ByteCount)CFDataGetLength(xml);
    ByteCount written = 0;
    // Writing starts at offset 0 and does not shorten the fork: the tail of longer old contents
    // would remain after the XML.
    err = FSWriteFork(fork, fsFromStart, 0, length, CFDataGetBytePtr(xml), &written);
    // A short write without an error code still counts as a failure, as the ticket would be cut
    // off.
    if (err == noErr && written != length) err = ioErr;
    // The fork is closed even after a failed write, and a close error is reported only when
    // nothing failed earlier.
    OSErr closed = FSCloseFork(fork);
    if (err == noErr) err = closed;
  }
  CFRelease(xml);
  return err;
}
