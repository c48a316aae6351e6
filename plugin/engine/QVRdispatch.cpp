// Job and panel driver: the job's containers and ticket, the panel loops
// (single panel with its copies, or tiles within the panel range), the plot
// files of every panel with their names, the frames, the end position of the
// head, the sending of the panels and the archive move.
#include "plugin/engine/QVRdispatch.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/carbon/CFURLFSRef.h"
#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "plugin/engine/QVR1tile.h"
#include "plugin/engine/QVRclosepanel.h"
#include "plugin/engine/QVRmanytiles.h"
#include "plugin/engine/QVRopenpanel.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCadre.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

namespace {

enum {
  kProgressPanel = 6,
  kMessageDialogID = 18001,
  kMessageDialogStyle = 7,
  kAnswerOK = 1,
  kAnswerCancel = 2,
  kMaxCandidates = 999,
  kEmulationGencia = 17038,
  kAlertDetailOpen = 11,
  kAlertDetailClose = 12,
};

const char* const kTextNoJobFolderName =
    "QVR Korvelix can't get an job folder name and must thus return before to plot this project !\n";
const char* const kTextJobFolderFull =
    "QVR Korvelix job folder in your document cache user space is full of jobs related to this document and must "
    "thus return before to plot this project !\n";
const char* const kTextCantCreateJobFile =
    "QVR Korvelix can't create a job file in your cache user space and must thus return before to plot this "
    "project !\n";
const char* const kTextJobFileFull =
    "QVR Korvelix job file in your document cache user space is full of jobs related to this document and must "
    "thus return before to plot this project !\n";
const char* const kTextCantWriteJobFile =
    "QVR Korvelix can't write the job file in your cache user space and must thus return before to plot this "
    "project !\n";
const char* const kTextNoTicketSpec = "QVR Korvelix can't get the specifications for a plot file\n";
const char* const kTextCantCreatePlotFile =
    "QVR Korvelix can't create a plot file in your cache user space and must thus return before to plot this "
    "project !\n";
const char* const kTextPlotFolderFull =
    "QVR Korvelix document folder in your cache user space is full of plot files of this document and must thus "
    "return before to plot this project !\n";
const char* const kTextNoPlotSpec = "QVR Korvelix can't get the specifications of a file for a plot\n";

// One file of the job, as the send loop needs it again.
struct WrittenFile {
  FSRef ref;
  HFSUniStr255 name;
};

// The state of one run of the driver.
struct Job {
  SPPluginRef plugin;
  FSSpec spec;  // the file being written; handed to every writer
  KorvelixOptiNode* first;
  QVR_TicketStruct ticket;
  double L, H, o;      // panel length and height, overlap, plotter units
  ASInt32 plotNumber;  // file-name number of the single-panel path
  ASInt32 copyNumber;  // file-name number of the tile path's panel copy
  std::vector<WrittenFile> written;
};

// ---- Small host helpers -----------------------------------------------------

void beep() { sADMBasic->Beep(); }
void alert(const char* text) { sADMBasic->MessageAlert(text); }
void closeProgress() {
  if (sAIUser->CloseProgress) sAIUser->CloseProgress();
}
bool userCancelled() { return sAIUser->Cancel && sAIUser->Cancel(); }

// A failure the user is told about in an alert; the job stops.
void fail(const char* text) {
  QVR_RUN.CANCELED = 1;
  beep();
  alert(text);
}

// The same through the message dialog, naming the failing file-system call.
void failFileCall(SPPluginRef plugin, ASInt32 detail) {
  QVR_RUN.CANCELED = 1;
  g->QVR_G_alertDetail = detail;
  QVR_ErrorAlert(plugin);
  beep();
}

bool isToolHeadMove() { return QVR_isToolHeadMove(g->QVR_G_toolHeadAction); }

// ---- File names ---------------------------------------------------------------

typedef std::vector<UniChar> UniName;

void appendAscii(UniName& name, const char* text) {
  for (; *text; ++text) name.push_back((UniChar)(unsigned char)*text);
}

// Whole numbers as the host's number-to-text conversion writes them.
void appendNumber(UniName& name, ASInt32 n) {
  unsigned char text[256] = {0};
  sAIUser->AIRealToString((AIReal)n, 0, text);
  for (int k = 1; k <= text[0]; ++k) name.push_back(text[k]);
}

bool baseName(CFStringRef s, UniName& name) {
  if (!s) return false;
  const CFIndex n = CFStringGetLength(s);
  if (n <= 0) return false;
  name.resize((size_t)n);
  CFStringGetCharacters(s, CFRange{0, n}, name.data());
  return true;
}

// Bytes of the name once in UTF-8, as the file system counts them.
size_t utf8Length(const UniName& name, size_t count) {
  size_t bytes = 0;
  for (size_t k = 0; k < count; ++k) {
    const UniChar c = name[k];
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (c >= 0xD800 && c < 0xDC00) bytes += 2;  // half of a 4-byte pair
    else if (c >= 0xDC00 && c < 0xE000) bytes += 2;
    else bytes += 3;
  }
  return bytes;
}

// base + tail, the base cut (never the tail) so that the whole stays a usable
// folder entry of at most 255 UTF-16 units and 255 UTF-8 bytes.
UniName fitName(const UniName& base, const UniName& tail) {
  const size_t maxUnits = 255;
  const size_t tailBytes = utf8Length(tail, tail.size());
  size_t keep = base.size();
  while (keep > 0 && (keep + tail.size() > maxUnits || utf8Length(base, keep) + tailBytes > maxUnits)) --keep;
  if (keep > 0 && base[keep - 1] >= 0xD800 && base[keep - 1] < 0xDC00) --keep;  // never split a pair
  UniName name(base.begin(), base.begin() + (long)keep);
  name.insert(name.end(), tail.begin(), tail.end());
  return name;
}

const char* plotExtension() { return QVR_PLT.KVL_PlEmul == kEmulationGencia ? ".PGM" : ".TXT"; }

// Tiles are named along the panel length first on axes 0 and 3 ("_X" i "_Y" j),
// along the panel height first on axes 1 and 2.
bool heightAxisFirst() { return QVR_PLT.KVL_Plotteraxis == 1 || QVR_PLT.KVL_Plotteraxis == 2; }

// ---- Creating, opening and closing the job's files --------------------------

// The name as a string of the record. The record does not own its references
// and its copies travel to the device link and the bundle, so the string is
// interned for the life of the module rather than released under them.
CFStringRef internedName(const UniName& name) {
  CFStringRef s = CFStringCreateWithCharacters(kCFAllocatorDefault, name.data(), (CFIndex)name.size());
  char utf8[256 * 4];
  const bool ok = s && CFStringGetCString(s, utf8, sizeof utf8, kCFStringEncodingUTF8);
  if (s) CFRelease(s);
  return ok ? __CFStringMakeConstantString(utf8) : nullptr;
}

// Fills container `entry` with the file just made: its names, reference,
// encoding and FSSpec (also into the driver's own). False after the
// alert.
bool takeNewFile(Job& job, int entry, const UniName& name, const FSRef& ref, const char* noSpecText) {
  QVR_TicketEntry& e = job.ticket.QVR_entries[entry];
  e.QVR_container.QVR_uniName.length = (UInt16)name.size();
  std::memcpy(e.QVR_container.QVR_uniName.unicode, name.data(), name.size() * sizeof(UniChar));
  e.QVR_container.QVR_cfName = internedName(name);
  e.QVR_container.QVR_encoding = CFStringGetSystemEncoding();
  e.QVR_container.QVR_itemRef = ref;
  if (FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &e.QVR_spec, nullptr) != noErr ||
      FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &job.spec, nullptr) != noErr) {
    fail(noSpecText);
    return false;
  }
  return true;
}

// Creates the first free name of base + the number's tail in `folder`,
// exclusively: a taken name moves *number on; any other creation error stops
// at once. False after the alert.
template <class Tail>
bool createNumbered(Job& job, int entry, const FSRef& folder, const UniName& base, ASInt32* number, Tail tail,
                    const char* fullText, const char* cantCreateText, const char* noSpecText) {
  for (;;) {
    const UniName name = fitName(base, tail(*number));
    FSRef ref = {};
    const OSErr err = FSCreateFileUnicode(&folder, name.size(), name.data(), kFSCatInfoNone, nullptr, &ref, nullptr);
    if (err == noErr) return takeNewFile(job, entry, name, ref, noSpecText);
    if (err != dupFNErr) {
      fail(cantCreateText);
      return false;
    }
    if (++*number >= kMaxCandidates) {
      fail(fullText);
      return false;
    }
  }
}

bool openFile(Job& job, int entry) {
  FSIORefNum ref = 0;
  if (FSOpenFork(&job.ticket.QVR_entries[entry].QVR_container.QVR_itemRef, 0, nullptr, fsRdWrPerm, &ref) != noErr) {
    failFileCall(job.plugin, kAlertDetailOpen);
    return false;
  }
  QVR_RUN.QVR_G_plotFileRef = ref;
  return true;
}

// Writes out what the sink buffers and closes the open file, on every way
// out: what was written before a failure belongs in the file.
bool closeFile(Job& job) {
  if (QVR_RUN.QVR_G_plotFileRef == 0) return true;
  QVRflushPlotFile(job.plugin);
  const OSErr err = FSCloseFork(QVR_RUN.QVR_G_plotFileRef);
  QVR_RUN.QVR_G_plotFileRef = 0;
  if (err != noErr) {
    failFileCall(job.plugin, kAlertDetailClose);
    return false;
  }
  return true;
}

// The job-ticket file in the job folder, with the ticket dictionary written
// into it. False when the job must stop.
bool writeJobTicket(Job& job) {
  UniName base;
  if (!baseName(job.ticket.QVR_entries[kQVR_ENTRY_JOB].QVR_container.QVR_cfName, base)) {
    job.ticket.QVR_ticketStatus = kCanceledErr;
    fail(kTextNoJobFolderName);
    return false;
  }
  ASInt32 number = 1;
  auto tail = [](ASInt32 n) {
    UniName t;
    if (n != 1) {
      appendAscii(t, "-");
      appendNumber(t, n);
    }
    return t;
  };
  if (!createNumbered(job, kQVR_ENTRY_TICKET_FILE, job.ticket.QVR_entries[kQVR_ENTRY_JOB].QVR_container.QVR_itemRef,
                      base, &number, tail, kTextJobFileFull, kTextCantCreateJobFile, kTextNoTicketSpec)) {
    job.ticket.QVR_ticketStatus = kCanceledErr;
    return false;
  }
  if (!openFile(job, kQVR_ENTRY_TICKET_FILE)) return false;
  if (!QVR_RUN.CANCELED) {
    CFMutableDictionaryRef dict = QVR_CreateProjectTicketDictionary(job.plugin, job.ticket);
    if (!dict || QVR_RUN.CANCELED) {
      if (dict) CFRelease(dict);
      closeFile(job);
      if (!dict) fail(kTextCantWriteJobFile);
      QVR_RUN.CANCELED = 1;
      return false;
    }
    const FSRef& ticketRef = job.ticket.QVR_entries[kQVR_ENTRY_TICKET_FILE].QVR_container.QVR_itemRef;
    CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorDefault, &ticketRef);
    // The bundle cannot send a job without its ticket: a failed write stops
    // the job before anything is sent.
    const OSStatus written = url ? WriteMyPropertyListToFile(dict, url) : (OSStatus)fnfErr;
    if (url) CFRelease(url);
    CFRelease(dict);
    if (written != noErr) {
      closeFile(job);
      fail(kTextCantWriteJobFile);
      return false;
    }
  }
  return closeFile(job) && !QVR_RUN.CANCELED;
}

// Creates and opens the plot file of the panel being written. `tail` gives
// the part behind the document-folder name for a number.
template <class Tail>
bool openPlotFile(Job& job, ASInt32* number, Tail tail) {
  UniName base;
  QVR_TicketEntry& doc = job.ticket.QVR_entries[kQVR_ENTRY_DOCUMENT];
  if (!baseName(doc.QVR_container.QVR_cfName, base)) {
    fail(kTextCantCreatePlotFile);
    return false;
  }
  job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_parentRef = doc.QVR_container.QVR_itemRef;
  if (!createNumbered(job, kQVR_ENTRY_PLOT_FILE, doc.QVR_container.QVR_itemRef, base, number, tail,
                      kTextPlotFolderFull, kTextCantCreatePlotFile, kTextNoPlotSpec)) {
    return false;
  }
  if (!openFile(job, kQVR_ENTRY_PLOT_FILE)) return false;
  const QVR_FileContainer& plot = job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container;
  job.written.push_back(WrittenFile{plot.QVR_itemRef, plot.QVR_uniName});
  return true;
}

void appendCopyNumber(UniName& t, ASInt32 n) {
  if (n != 1) {
    appendAscii(t, "-C");
    appendNumber(t, n);
  }
  appendAscii(t, plotExtension());
}

bool openSinglePanelFile(Job& job) {
  ++job.plotNumber;
  return openPlotFile(job, &job.plotNumber, [](ASInt32 n) {
    UniName t;
    appendCopyNumber(t, n);
    return t;
  });
}

bool openTileFile(Job& job, int i, int j) {
  const bool heightFirst = heightAxisFirst();
  return openPlotFile(job, &job.copyNumber, [i, j, heightFirst](ASInt32 n) {
    UniName t;
    appendAscii(t, heightFirst ? "_Y" : "_X");
    appendNumber(t, i);
    appendAscii(t, heightFirst ? "_X" : "_Y");
    appendNumber(t, j);
    appendCopyNumber(t, n);
    return t;
  });
}

// ---- Sending --------------------------------------------------------------------

// Asks before a panel is sent when pausing between panels. 1 OK, 2 Cancel.
ASInt32 askBeforeSending(Job& job) {
  if (!QVR_OUT.KVL_OUT_PAUSECBX) return kAnswerOK;
  g->QVR_G_alertID = kQVR_SendPanelMessage;
  return sADMDialog->Modal(job.plugin, "QVR Welcome Dialog", kMessageDialogID, kMessageDialogStyle,
                           QVRWelcomeDlgInitProc, nullptr, 0);
}

// Service 17 streams the plot file of pair 9 with the job ticket of pair 7.
void sendPanel(Job& job) {
  g->QVR_Answer.QVR_errorID = kQVR_Success;
  g->QVR_Answer.QVR_Ticket = job.ticket;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceSendJob;
  QVR_pushKorvelix(job.plugin);
}

// The document folder goes into the document's archive; its references follow
// it, so a later panel is written (and the bundle reads) at the new place.
// File output has no archive.
void archiveDocumentFolder(Job& job) {
  if (g->QVR_G_fileOutput) return;
  FSMoveObject(&job.ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef,
               &job.ticket.QVR_entries[kQVR_ENTRY_ARCHIVE_PROJECT].QVR_container.QVR_itemRef, nullptr);
}

// The files this job wrote, in the order written; stops at the first failed
// send. Cancel at the pause question skips only that panel.
void sendTiles(Job& job) {
  closeProgress();
  g->QVR_G_alertID = kQVR_SendPanelMessage;
  if (g->QVR_G_fileOutput || !g->QVR_G_tempFileOutput || QVR_RUN.CANCELED) return;
  for (const WrittenFile& f : job.written) {
    QVR_FileContainer& plot = job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container;
    plot.QVR_itemRef = f.ref;
    plot.QVR_uniName = f.name;
    FSGetCatalogInfo(&f.ref, kFSCatInfoNone, nullptr, nullptr, &job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_spec,
                     nullptr);
    g->QVR_G_alertID = kQVR_SendPanelMessage;
    if (askBeforeSending(job) != kAnswerOK) continue;
    sendPanel(job);
    if (QVR_RUN.CANCELED) return;
  }
}

// ---- Exits ----------------------------------------------------------------------

// The job is over: the strings the spool walk made for the job's ticket are
// released, and the record's copy of the ticket forgets them. Several members
// may hold the same string; each is released once.
void releaseTicketStrings(Job& job) {
  QVR_TicketStruct& t = job.ticket;
  std::vector<CFTypeRef> seen;
  auto drop = [&seen](CFTypeRef s) {
    if (s && std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
  };
  drop(t.QVR_spoolerFolder.QVR_cfName);
  for (QVR_TicketEntry& e : t.QVR_entries) drop(e.QVR_container.QVR_cfName);
  drop(t.QVR_chosenJobName);
  drop(t.QVR_chosenName);
  drop(t.QVR_chosenFolderName);
  for (CFTypeRef s : seen) CFRelease(s);
  for (QVR_TicketStruct* r : {&t, &g->QVR_Answer.QVR_Ticket}) {
    r->QVR_spoolerFolder.QVR_cfName = nullptr;
    for (QVR_TicketEntry& e : r->QVR_entries) e.QVR_container.QVR_cfName = nullptr;
    r->QVR_chosenJobName = nullptr;
    r->QVR_chosenName = nullptr;
    r->QVR_chosenFolderName = nullptr;
  }
}

ASInt32 shortExit(Job& job) {
  releaseTicketStrings(job);
  if (QVR_RUN.CANCELED) {
    g->QVR_G_tempFileOutput = 0;
    g->QVR_G_fileOutput = 0;
    QVR_RUN.CANCELED = 1;
  }
  return 0;
}

ASInt32 fullExit(Job& job) {
  closeFile(job);
  closeProgress();
  archiveDocumentFolder(job);
  return shortExit(job);
}

// ---- Copies, frames and the end position ------------------------------------------

double copyStepX() { return QVR_OUT.QVR_PLU_PROJET_ROT_CAD_MARGE.right; }
double copyStepY() { return QVR_OUT.QVR_PLU_PROJET_ROT_CAD_MARGE.top; }
double marginStepX() { return QVR_OUT.KVL_USE_HL4MARCBX ? QVR_OUT.QVR_PLU_MARGE.top : 0.0; }
double marginStepY() { return QVR_OUT.KVL_USE_HL4MARCBX ? QVR_OUT.QVR_PLU_MARGE.right : 0.0; }

// How copies are laid out on a panel, by plotter axis and orientation.
struct CopyRow {
  bool rowAlongY;     // copies of a row step along y (rows then step along x)
  bool rowOfCopiesY;  // row length QVR_G_copiesY, else QVR_G_copiesX
  bool addMargin;     // the margin step is added inside a row
};

// Single-panel path; the tile path uses axis 0 for axes 0 and 3, axis 2 for 1 and 2.
//                                 axis  portrait  row along y  row of copiesY  + margin
const struct { ASInt32 axis; bool portrait; CopyRow row; } kCopyRows[] = {
    {0, true, {true, true, false}},
    {0, false, {true, false, true}},
    {1, true, {false, true, true}},
    {1, false, {false, false, false}},
    {2, true, {false, false, false}},
    {2, false, {false, true, true}},
    {3, true, {true, false, true}},
    {3, false, {true, true, false}},
};

CopyRow copyRow(bool tilePath) {
  ASInt32 axis = QVR_PLT.KVL_Plotteraxis;
  if (axis < 0 || axis > 3) axis = 3;
  if (tilePath) axis = (axis == 1 || axis == 2) ? 2 : 0;
  const bool portrait = QVR_OUT.KVL_OUTPORTR != 0;
  for (const auto& r : kCopyRows)
    if (r.axis == axis && r.portrait == portrait) return r.row;
  return kCopyRows[0].row;
}

// Moves the copy shift to the next copy; *column counts copies in the row.
void advanceCopy(bool tilePath, int* column) {
  const CopyRow row = copyRow(tilePath);
  const double rowLength = row.rowOfCopiesY ? QVR_OUT.QVR_G_copiesY : QVR_OUT.QVR_G_copiesX;
  QVRDoublePoint& shift = QVR_PANEL.QVR_G_tileShift;
  ++*column;
  if (*column > rowLength) {
    *column = 1;
    if (row.rowAlongY) {
      shift.v = 0;
      shift.h += copyStepX();
    } else {
      shift.h = 0;
      shift.v += copyStepY();
    }
  } else if (row.rowAlongY) {
    shift.v += copyStepY() + (row.addMargin ? marginStepY() : 0.0);
  } else {
    shift.h += copyStepX() + (row.addMargin ? marginStepX() : 0.0);
  }
}

struct TileAt {
  int i, j;        // tile index along the panel length and height
  bool lastI, lastJ;
};

// The part of the frame that falls on the tile, and which sides are drawn.
void tileFrame(const Job& job, const TileAt& t, unsigned char sides[4]) {
  const QVRDoubleRect& frame = QVR_PANEL.QVR_G_frameOnPanel;
  const QVRDoublePoint& origin = QVR_PANEL.QVR_G_tileOrigin;
  QVRDoubleRect& r = QVR_PANEL.QVR_G_tileFrameRect;
  const unsigned char inner = QVR_OUT.KVL_OUT_FRTILECBX ? 1 : 0;
  r = frame;
  r.left = t.i == 0 ? frame.left : 0;
  sides[0] = t.i == 0 ? 1 : inner;
  r.right = t.lastI ? frame.right - origin.h : job.L;
  sides[2] = t.lastI ? 1 : inner;
  r.bottom = t.j == 0 ? frame.bottom : 0;
  sides[3] = t.j == 0 ? 1 : inner;
  r.top = t.lastJ ? frame.top - origin.v : job.H;
  sides[1] = t.lastJ ? 1 : inner;
}

// Writes every copy of the panel (copy p of the panel copies). False when the
// job must stop.
bool writeCopies(Job& job, int p, const TileAt* tile) {
  const int copies = (int)QVR_OUT.KVL_OUT_COP;
  const int passes = (int)QVR_OUT.KVL_OUT_STPS;
  int column = 1;
  for (int k = 0; k < copies; ++k) {
    QVR_RUN.QVR_G_copyIndex = p * copies + k;
    const ASInt32 r = tile ? QVRprocessManyTilesProject(job.plugin, nullptr, job.spec, job.first)
                           : QVR_processSingleTileProject(job.plugin, nullptr, job.spec, job.first);
    if (r != 0) {
      QVR_RUN.CANCELED = 1;
      if (tile) beep();
    }
    if (userCancelled()) {
      QVR_RUN.CANCELED = 1;
      beep();
    }
    if (QVR_RUN.CANCELED) return false;
    unsigned char sides[4] = {0, 0, 0, 0};
    if (QVR_OUT.KVL_OUT_CADRECBX) {
      for (int q = 0; q < passes; ++q) {
        QVR_RUN.QVR_G_passIndex = q;
        ASInt32 fr;
        if (tile) {
          tileFrame(job, *tile, sides);
          fr = QVR_writeCadrewithinTiles(job.plugin, nullptr, job.spec, sides[0], sides[1], sides[2], sides[3]);
        } else {
          fr = QVR_writeCadre(job.plugin, nullptr, job.spec);
        }
        if (fr != 0) {
          QVR_RUN.CANCELED = 1;
          beep();
          return false;
        }
      }
    }
    if (k + 1 == copies) break;
    advanceCopy(tile != nullptr, &column);
    QVR_get_PLU_XY_Cadre(job.plugin, nullptr, job.spec);
  }
  return !QVR_RUN.CANCELED;
}

// Along which axis the head leaves the panel, by plotter axis:
//                                axis  feed 120 single  feed 120 tiles  feed 119
const struct { ASInt32 axis; bool singleX; bool tileX; bool feed119X; } kEndAxis[] = {
    {0, true, true, true},
    {1, false, false, false},
    {2, true, false, false},
    {3, false, true, true},
};

QVRDoublePoint endPosition(const Job& job, const TileAt* tile) {
  QVRDoublePoint end = {0, 0};
  if (!g->QVR_G_expertSetupFlag) return end;
  ASInt32 axis = QVR_PLT.KVL_Plotteraxis;
  if (axis < 0 || axis > 3) axis = 3;
  const auto& row = kEndAxis[axis];
  const double res = QVR_PLT.KVL_PlRes;
  if (QVR_PLT.KVL_PlFeeID == kQVR_FeedOneInFromAxis) {
    if (row.feed119X) end = {job.L, res};
    else end = {res, job.H};
  } else if (QVR_PLT.KVL_PlFeeID == kQVR_FeedPastCopies) {
    const bool alongX = tile ? row.tileX : row.singleX;
    const KVLR10_panelRectsStruct& pr = QVR_PANEL;
    auto clamp = [](double v, double max) { return v < 0 ? 0 : v > max ? max : v; };
    if (alongX) {
      const double x = copyStepX() + pr.QVR_G_tileShift.h + pr.QVR_G_offsetShift.h - pr.QVR_G_tileOrigin.h;
      end = {(tile && !tile->lastI) ? job.L : clamp(x, job.L), 0};
    } else {
      const double y = copyStepY() + pr.QVR_G_tileShift.v + pr.QVR_G_offsetShift.v - pr.QVR_G_tileOrigin.v;
      end = {0, (tile && !tile->lastJ) ? job.H : clamp(y, job.H)};
    }
  }
  return end;
}

void zeroPlacement() {
  QVR_PANEL.QVR_G_tileOrigin = {0, 0};
  QVR_PANEL.QVR_G_tileShift = {0, 0};
}

// A new panel starts at the first copy: its frame comes from its own rectangles.
void startPanelFrame(Job& job) {
  if (g->QVR_G_toolHeadAction != kQVR_HeadToOffset) QVR_get_PLU_XY_Cadre(job.plugin, nullptr, job.spec);
}

// ---- The two paths -----------------------------------------------------------------

ASInt32 singlePanelPath(Job& job) {
  const int panelCopies = isToolHeadMove() ? 1 : (int)QVR_OUT.KVL_OUT_PANCOP;
  for (int p = 0; p < panelCopies; ++p) {
    if (QVR_RUN.CANCELED) return shortExit(job);
    if (!openSinglePanelFile(job)) return fullExit(job);
    ASInt32 r = QVR_openPanel(job.plugin, nullptr, job.spec, p);
    zeroPlacement();
    startPanelFrame(job);
    if (r == 0) {
      const ASInt32 action = g->QVR_G_toolHeadAction;
      if (action == kQVR_HeadToOffset) {
        r = QVRtoolUpTo(job.plugin, nullptr, job.spec, QVR_PLT.KVL_PlRes * QVR_OUT.QVR_G_originOffsetX,
                        QVR_PLT.KVL_PlRes * QVR_OUT.QVR_G_originOffsetY);
        if (r == 0) r = QVR_closePanel(job.plugin, nullptr, job.spec, 0, 0);
      } else if (action == kQVR_HeadToParking || action == kQVR_HeadToPosition) {
        r = QVR_closePanel(job.plugin, nullptr, job.spec, 0, 0);
      } else {
        if (!writeCopies(job, p, nullptr)) return fullExit(job);
        const QVRDoublePoint end = endPosition(job, nullptr);
        r = QVR_closePanel(job.plugin, nullptr, job.spec, end.h, end.v);
      }
    }
    if (r != 0) {
      QVR_RUN.CANCELED = 1;
      beep();
      return fullExit(job);
    }
    zeroPlacement();
    if (!closeFile(job) || QVR_RUN.CANCELED) return shortExit(job);
    QVR_showProgressEntry(job.plugin, kProgressPanel);
    closeProgress();
    if (QVR_RUN.CANCELED) return shortExit(job);

    if (!g->QVR_G_fileOutput) {
      const ASInt32 answer = askBeforeSending(job);
      if (answer == kAnswerCancel) QVR_RUN.CANCELED = 1;
      if (answer == kAnswerOK) {
        sendPanel(job);
        if (QVR_RUN.CANCELED && !QVR_OUT.KVL_OUT_PAUSECBX) return shortExit(job);
      }
    }
    archiveDocumentFolder(job);
    if (QVR_RUN.CANCELED) return shortExit(job);
  }
  return fullExit(job);
}

ASInt32 tilePath(Job& job) {
  QVR_OUT.QVR_G_maxCopies = 1;
  QVR_PANEL.QVR_G_panelWorkArea = QVRDoubleRect{0, 0, 0, 0};
  QVR_get_PLU_XY_PanelWorkArea(job.plugin, nullptr, job.spec);
  const int nx = (int)QVR_OUT.QVR_G_tileCountX;
  const int ny = (int)QVR_OUT.QVR_G_tileCountY;
  const int fromPanel = (int)QVR_OUT.KVL_OUT_FRPAN;
  const int toPanel = (int)QVR_OUT.KVL_OUT_TOPAN;
  const bool outerI = heightAxisFirst();  // axes 1 and 2 loop over i outside
  const int outerCount = outerI ? nx : ny;
  const int innerCount = outerI ? ny : nx;
  auto origin = [&job](int index, double side) {
    const double v = index * side - index * job.o;
    return v < 0 ? 0.0 : v;
  };
  job.copyNumber = 1;
  const int panelCopies = (int)QVR_OUT.KVL_OUT_PANCOP;
  for (int p = 0; p < panelCopies; ++p) {
    if (p > 0) ++job.copyNumber;
    QVR_RUN.QVR_G_tileNumber = 0;
    for (int a = 0; a < outerCount; ++a) {
      if (outerI) QVR_PANEL.QVR_G_tileOrigin.h = origin(a, job.L);
      else QVR_PANEL.QVR_G_tileOrigin.v = origin(a, job.H);
      for (int b = 0; b < innerCount; ++b) {
        QVR_RUN.QVR_G_tileStartFlag = 1;
        QVR_RUN.QVR_G_tileNumber += 1;
        if (QVR_RUN.QVR_G_tileNumber > toPanel) break;
        if (QVR_RUN.QVR_G_tileNumber < fromPanel) continue;
        const TileAt t = {outerI ? a : b, outerI ? b : a, (outerI ? a : b) == nx - 1, (outerI ? b : a) == ny - 1};
        if (outerI) QVR_PANEL.QVR_G_tileOrigin.v = origin(b, job.H);
        else QVR_PANEL.QVR_G_tileOrigin.h = origin(b, job.L);
        const QVRDoublePoint& o = QVR_PANEL.QVR_G_tileOrigin;
        const QVRDoubleRect& work = QVR_PANEL.QVR_G_panelWorkArea;
        QVR_PANEL.QVR_G_tileRect = QVRDoubleRect{o.v + work.top, o.v, o.h + work.right, o.h};
        QVR_PANEL.QVR_G_tileShift = {0, 0};
        startPanelFrame(job);
        if (!openTileFile(job, t.i, t.j)) return fullExit(job);
        if (QVR_openPanel(job.plugin, nullptr, job.spec, QVR_RUN.QVR_G_tileNumber - fromPanel) != 0) {
          QVR_RUN.CANCELED = 1;
          beep();
          return fullExit(job);
        }
        if (!writeCopies(job, p, &t)) return fullExit(job);
        const QVRDoublePoint end = endPosition(job, &t);
        if (QVR_closePanel(job.plugin, nullptr, job.spec, end.h, end.v) != 0) {
          QVR_RUN.CANCELED = 1;
          beep();
          return fullExit(job);
        }
        zeroPlacement();
        if (!closeFile(job)) return fullExit(job);
      }
    }
  }
  sendTiles(job);
  return fullExit(job);
}

}  // namespace

ASInt32 QVR_dispatch(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first) {
  (void)file;
  Job job = {};
  job.plugin = plugin;
  job.spec = fileSpec;
  job.first = first;

  QVR_showProgressEntry(plugin, kProgressPanel);
  // A cancel or failure before the driver (the optimiser's reading) ends
  // the job here: nothing of it is written or sent.
  if (QVR_RUN.CANCELED) return shortExit(job);

  const ASInt32 action = g->QVR_G_toolHeadAction;
  const bool tiles = !isToolHeadMove() && (QVR_OUT.KVL_OUT_COP > QVR_OUT.QVR_G_copiesFit ||
                                            QVR_OUT.KVL_OUT_MAXTOP != 1 || QVR_OUT.KVL_OUT_REDLINE);
  if (!g->QVR_G_fileOutput) g->QVR_G_tempFileOutput = 1;

  KVLR10_panelRectsStruct& pr = QVR_PANEL;
  zeroPlacement();
  const double res = QVR_PLT.KVL_PlRes;
  job.L = res * QVR_PLT.KVL_PlXPAN;
  job.H = res * QVR_PLT.KVL_PlYPAN;
  pr.QVR_G_frameRotatedRect = QVRDoubleRect{0, 0, 0, 0};
  if (action != kQVR_HeadToOffset) QVR_get_PLU_CadreRotatedRect(plugin, nullptr, job.spec);
  pr.QVR_G_marginRotatedRect = QVRDoubleRect{0, 0, 0, 0};
  if (action != kQVR_HeadToOffset) QVR_get_PLU_MargeRotatedRect(plugin, nullptr, job.spec);
  pr.QVR_G_panelWorkArea = QVRDoubleRect{0, 0, 0, 0};
  pr.QVR_G_offsetShift = {res * QVR_OUT.QVR_G_originOffsetX, res * QVR_OUT.QVR_G_originOffsetY};
  if (action != kQVR_HeadToOffset) QVR_get_PLU_XY_Cadre(plugin, nullptr, job.spec);
  job.o = QVR_OUT.KVL_OUT_OVERLCBX ? res * QVR_PLT.KVL_PLT_OVERL : 0.0;

  QVR_RUN.QVR_G_tileStartFlag = 0;
  QVR_RUN.QVR_G_pathSerial = 1;
  QVR_RUN.QVR_G_tileNumber = 1;

  const QVR_TicketStruct blank = {};
  job.ticket = QVR_PLT.KVL_PlEmul == kEmulationGencia ? QVR_justlocateTemporaryFileContainers(plugin, blank)
                                                      : QVR_createTemporaryFileContainers(plugin, blank);
  if (job.ticket.QVR_ticketStatus != 0) QVR_RUN.CANCELED = 1;
  if (QVR_RUN.CANCELED) return fullExit(job);

  const ASInt32 method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  if (method != kQVR_OutputCentronics && method != kQVR_OutputFile && QVR_PLT.KVL_PlEmul != kEmulationGencia) {
    if (!writeJobTicket(job)) return fullExit(job);
  }
  QVR_RUN.QVR_G_plotStartFlag = 1;

  if (QVR_OUT.KVL_OUT_KPCOPIES) {
    QVR_OUT.QVR_G_copiesX = QVR_OUT.QVR_G_copiesFitX;
    QVR_OUT.QVR_G_copiesY = QVR_OUT.QVR_G_copiesFitY;
    QVR_OUT.QVR_G_maxCopies = QVR_OUT.QVR_G_userCopies;
  } else {
    QVR_OUT.QVR_G_copiesX = QVR_OUT.QVR_G_userCopiesX;
    QVR_OUT.QVR_G_copiesY = QVR_OUT.QVR_G_userCopiesY;
    QVR_OUT.QVR_G_maxCopies = QVR_OUT.QVR_G_copiesX * QVR_OUT.QVR_G_copiesY;
  }
  if (QVR_OUT.KVL_OUT_REDLINE) return fullExit(job);

  return tiles ? tilePath(job) : singlePanelPath(job);
}
