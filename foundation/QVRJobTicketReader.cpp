// The job ticket reader: the ticket file through its data fork, parsed as
// an XML property list, its keys checked by type and copied into the block
// of job values.
#include "foundation/QVRJobTicketReader.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationLog.h"
#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFPropertyList.h"
#include "plugin/core/QVRconstants.h"

namespace {

// Bounds the reads that bring nothing over a whole file; kToolStrings matches the numbered keys, 1
// to 8, that readKeys builds.
enum { kReadAttempts = 11, kToolStrings = 8 };
enum { kUseTools = 1 };

// Bytes per chunk of the plot-file stream, by emulation.
struct QVR_ReadSizeRow {
  int32_t emulation;
  uint64_t readSize;
};
// An emulation without a row here gets kDefaultReadSize, so a row is needed only for a size other
// than 64 or to state 64 outright.
const QVR_ReadSizeRow kQVR_ReadSizes[] = {
    {kQVR_EmulHPGL, 64}, {kQVR_EmulRolandHPGL, 64}, {kQVR_EmulGPGL, 64},  {kQVR_EmulGraphtecHPGL, 64},
    {kQVR_EmulDMPL, 255}, {kQVR_EmulSummaHPGL, 255}, {kQVR_EmulGCCHPGL, 16}, {kQVR_EmulGBCHPGL, 16},
};
constexpr uint64_t kDefaultReadSize = 64;

uint64_t readSizeOf(int32_t emulation) {
  for (const QVR_ReadSizeRow& row : kQVR_ReadSizes)
    if (row.emulation == emulation) return row.readSize;
  return kDefaultReadSize;
}

// The keys of one ticket, read by type. A value of another type than the
// key's makes the ticket invalid.
struct QVR_TicketReading {
  // Borrowed: QVR_readJobTicketXML owns the property list and releases it after readKeys returns.
  CFDictionaryRef dict;
  // Goes from true to false and never back. Reading continues after a bad key, so one pass logs
  // every key of the wrong type.
  bool valid = true;

  // kAbsent also covers a value of the wrong type; only `valid` tells the two apart.
  enum Got { kAbsent, kLossy, kExact };

  CFTypeRef value(const char* key, CFTypeID type) {
    CFTypeRef v = CFDictionaryGetValue(dict, __CFStringMakeConstantString(key));
    if (!v) return nullptr;
    // The casts in string() and number() rely on this check, since a property list may hold any
    // type under a key.
    if (CFGetTypeID(v) != type) {
      QVR_logError("[QVR_readJobFile] the job ticket's \"%s\" has the wrong type\n", key);
      valid = false;
      return nullptr;
    }
    return v;
  }
  // A copy the bundle keeps; *into is left alone when the key is missing.
  void string(const char* key, CFStringRef* into) {
    if (CFTypeRef v = value(key, CFStringGetTypeID())) {
      // The value belongs to the dictionary and may vanish with it, so the block must receive the
      // kept string. A null from the keeping makes the ticket invalid.
      CFStringRef kept = QVR_keepString(static_cast<CFStringRef>(v));
      if (kept) *into = kept;
      else valid = false;
    }
  }
  // The number converted to `type` (stored even when the conversion lost
  // something); *into is left alone when the key is missing.
  template <class T>
  Got number(const char* key, CFNumberType type, T* into) {
    CFTypeRef v = value(key, CFNumberGetTypeID());
    if (!v) return kAbsent;
    // CFNumberGetValue returns false for a lossy or out-of-range conversion but still stores an
    // approximation, so a lossy number does not make the ticket invalid.
    return CFNumberGetValue(static_cast<CFNumberRef>(v), type, into) ? kExact : kLossy;
  }
};

// Reads the whole fork into `data`, going on after short reads.
OSErr readWholeFork(FSIORefNum fork, int64_t size, std::vector<UInt8>* data) {
  data->assign((size_t)size, 0);
  int64_t got = 0;
  OSErr err = noErr;
  // Failures add up over the whole file; a read that brings bytes does not reset the count.
  for (int failures = 0; got < size && failures < kReadAttempts;) {
    ByteCount actual = 0;
    err = FSReadFork(fork, fsFromStart, got, (ByteCount)(size - got), data->data() + got, &actual);
    // Bytes are counted before the error is looked at, because FSReadFork can report eofErr
    // together with the last bytes it delivers.
    if (actual > 0) {
      got += (int64_t)actual;
      continue;
    }
    QVR_logError("FSReadFork() returned %d\n", (int)err);
    ++failures;
  }
  if (got == size) return noErr;
  // Empty reads that reported no error still become eofErr, so the caller cannot take a partly
  // filled buffer for a whole ticket.
  return err != noErr ? err : (OSErr)eofErr;
}

bool isASCIIText(CFStringRef s) {
  char buffer[256];
  // The buffer includes the closing NUL, so a terminator of 255 characters passes and one of 256
  // fails. openPlotJob converts it with a buffer of the same size.
  return s && CFStringGetLength(s) > 0 && CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingASCII);
}

// Copies the keys into the block; the code that the ticket earns. The
// block is packed: its references and doubles are read and written as
// whole members only.
int32_t readKeys(CFDictionaryRef dict, QVR_jobValues& v) {
  QVR_TicketReading t{dict};
  // Project and plotter start from the block's values, so a missing key writes back what was
  // there. The terminator starts null, so that a missing key is noticed even when the block still
  // holds an earlier one.
  CFStringRef project = v.QVR_projectName, plotter = v.QVR_plotterName, terminator = nullptr;
  t.string("Project name :", &project);
  t.string("Plotter name :", &plotter);
  t.string("Plotfile terminator :", &terminator);
  v.QVR_projectName = project;
  v.QVR_plotterName = plotter;
  if (terminator) v.QVR_plotFileTerminator = terminator;

  if (t.number("QVR_UseTools :", kCFNumberSInt32Type, &v.QVR_useTools) == QVR_TicketReading::kExact)
    QVR_log("\nkQVR_USETOOLS (= QVR_UseTools) read : %d\n", (int)(uint8_t)v.QVR_useTools);
  t.number("QVR_USB_PIPEOUT :", kCFNumberSInt8Type, &v.QVR_usbPipeOut);
  t.number("QVR_USB_PIPEIN :", kCFNumberSInt8Type, &v.QVR_usbPipeIn);
  SInt8 group = 0;
  if (t.number("Plotter group ID :", kCFNumberSInt8Type, &group) != QVR_TicketReading::kAbsent)
    reinterpret_cast<UInt8*>(&v.QVR_plotterGroupID)[0] = (UInt8)group;
  t.number("Plotter Subgroup ID :", kCFNumberSInt32Type, &v.QVR_subGroupID);
  t.number("Plotter ID :", kCFNumberSInt32Type, &v.QVR_plotterID);
  // A missing or lossy emulation leaves the preset read size. With kQVR_EmulDMPL given exactly,
  // the size becomes 255.
  if (t.number("Plotter emulation ID :", kCFNumberSInt32Type, &v.QVR_emulationID) == QVR_TicketReading::kExact)
    v.QVR_readSize = readSizeOf(v.QVR_emulationID);

  // The doubles pass through this array because number() needs a pointer to an ordinary double.
  // The order of the rows must match the indices copied back below.
  struct {
    const char* key;
    double value;
  } tiles[] = {
      {"Copy of the tiles :", v.QVR_tileCopies}, {"Axis of the tiles :", v.QVR_tileAxis},
      {"X Tile :", v.QVR_xTiles},                {"Y Tile :", v.QVR_yTiles},
      {"From Tile :", v.QVR_firstTile},          {"To Tile :", v.QVR_lastTile},
  };
  for (auto& tile : tiles) t.number(tile.key, kCFNumberFloat64Type, &tile.value);
  v.QVR_tileCopies = tiles[0].value;
  v.QVR_tileAxis = tiles[1].value;
  v.QVR_xTiles = tiles[2].value;
  v.QVR_yTiles = tiles[3].value;
  v.QVR_firstTile = tiles[4].value;
  v.QVR_lastTile = tiles[5].value;

  bool toolMissing = false;
  // The same condition sets sendTools in openPlotJob, which then needs all eight strings.
  // Emulation and tool use must therefore be read before this point.
  if (v.QVR_emulationID == kQVR_EmulDMPL && v.QVR_useTools == kUseTools) {
    for (int n = 1; n <= kToolStrings; ++n) {
      char key[32];
      std::snprintf(key, sizeof key, "QVR_CFSTR_Tool%d :", n);
      CFStringRef tool = nullptr;
      t.string(key, &tool);
      if (tool) v.QVR_toolStrings[n - 1] = tool;
      else toolMissing = true;
    }
  }

  // The order decides the code: a terminator stored as a number clears `valid` and also leaves
  // `terminator` null, and gives 37001 rather than 37003. The block has already been changed by
  // then.
  if (!t.valid) return kQVR_ErrTicket;
  if (!isASCIIText(terminator)) {
    QVR_logError("[QVR_readJobFile] the job ticket names no plot-file terminator\n");
    return kQVR_ErrTicketNoTerminator;
  }
  if (toolMissing) {
    QVR_logError("[QVR_readJobFile] the job ticket lacks a tool string\n");
    return kQVR_ErrTicketNoTool;
  }
  return kQVR_Success;
}

}  // namespace

int QVR_readJobFile() {
  QVR_KorvelixStruct& a = gQVR_FoundationStruct.Answer;
  QVR_TicketStruct& ticket = a.QVR_Ticket;
  QVR_jobValues& v = ticket.QVR_jobValues;
  v.QVR_plotFileRef = ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_itemRef;
  // Clears what an earlier ticket left, since readKeys leaves a value alone when its key is
  // missing.
  v.QVR_plotterGroupID = v.QVR_subGroupID = v.QVR_plotterID = v.QVR_emulationID = v.QVR_unusedWord = 0;
  v.QVR_tileCopies = v.QVR_tileAxis = 0.0;
  v.QVR_xTiles = v.QVR_yTiles = v.QVR_firstTile = v.QVR_lastTile = 1.0;
  v.QVR_readSize = kDefaultReadSize;
  const FSRef ticketRef = ticket.QVR_entries[kQVR_ENTRY_TICKET_FILE].QVR_container.QVR_itemRef;
  // Set in advance so that every early return below reports 37001; only a ticket read to its end
  // replaces it.
  a.QVR_errorID = kQVR_ErrTicket;

  HFSUniStr255 forkName = {};
  OSErr err = FSGetDataForkName(&forkName);
  if (err != noErr) {
    QVR_logError("FSGetDataForkName() returned %d\n", (int)err);
    return err;
  }
  FSIORefNum fork = 0;
  err = FSOpenFork(&ticketRef, forkName.length, forkName.unicode, fsRdPerm, &fork);
  if (err != noErr) {
    QVR_logError("FSOpenFork() returned %d\n", (int)err);
    return err;
  }
  SInt64 size = 0;
  err = FSGetForkSize(fork, &size);
  std::vector<UInt8> data;
  if (err != noErr) {
    QVR_logError("FSGetForkSize() returned %d\n", (int)err);
  } else if (size <= 0 || size > kQVR_MaxTicketBytes) {
    QVR_logError("[QVR_readJobFile] a job ticket of %lld bytes is not read\n", (long long)size);
  } else {
    err = readWholeFork(fork, size, &data);
  }
  // Reached by all three branches above, so the fork is closed once; its result is dropped to keep
  // the earlier `err`.
  FSCloseFork(fork);
  if (err != noErr || data.empty()) return err;
  a.QVR_errorID = QVR_readJobTicketXML(data.data(), data.size(), v);
  // Zero means only that the file system did its part. Callers must check QVR_errorID too, as
  // openPlotJob does.
  return 0;
}

int32_t QVR_readJobTicketXML(const UInt8* bytes, size_t size, QVR_jobValues& v) {
  if (size == 0 || size > (size_t)kQVR_MaxTicketBytes) return kQVR_ErrTicket;
  CFDataRef xml = CFDataCreate(kCFAllocatorDefault, bytes, (CFIndex)size);
  if (!xml) return kQVR_ErrTicket;
  CFStringRef parseError = nullptr;
  CFPropertyListRef list = CFPropertyListCreateFromXMLData(kCFAllocatorDefault, xml, kCFPropertyListImmutable, &parseError);
  CFRelease(xml);
  if (parseError) {
    char text[256];
    if (CFStringGetCString(parseError, text, sizeof text, kCFStringEncodingUTF8))
      QVR_logError("[QVR_readJobFile] %s\n", text);
    // The error string is the caller's to release, even when it was too long for the buffer and
    // went unlogged.
    CFRelease(parseError);
  }
  if (!list) return kQVR_ErrTicket;
  int32_t code = kQVR_ErrTicket;
  // A valid property list may have an array or a string at its root, which must not reach the
  // dictionary calls.
  if (CFGetTypeID(list) == CFDictionaryGetTypeID()) code = readKeys(static_cast<CFDictionaryRef>(list), v);
  CFRelease(list);
  return code;
}
