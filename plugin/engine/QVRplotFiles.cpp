// The job-ticket file and the plot files of a job: names built on their
// folder's name, made under the first free number (never over an existing
// file), opened, and closed with the sink's last bytes written out.
#include "plugin/engine/QVRplotFiles.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/carbon/CFURLFSRef.h"
#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "plugin/engine/QVRdispatch.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/devicelink/QVRjobFiles.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRstopJob.h"

namespace {

enum {
  kAlertDetailOpen = 11,
  kAlertDetailClose = 12,
};

const char* const kTextNoJobFolderName =
    "QVR Korvelix can't get an job folder name and must thus return before to plot this project !\n";
const char* const kTextCantCreateJobFile =
    "QVR Korvelix can't create a job file in your cache user space and must thus return before to plot this "
    "project !\n";
const char* const kTextJobFileFull =
    "QVR Korvelix job file in your document cache user space is full of jobs related to this document and must "
    "thus return before to plot this project !\n";
const char* const kTextCantWriteJobFile =
    "QVR Korvelix can't write the job file in your cache user space and must thus return before to plot this "
    "project !\n";
const char* const kTextCantCreatePlotFile =
    "QVR Korvelix can't create a plot file in your cache user space and must thus return before to plot this "
    "project !\n";
const char* const kTextPlotFolderFull =
    "QVR Korvelix document folder in your cache user space is full of plot files of this document and must thus "
    "return before to plot this project !\n";

// What the alerts say when making a file of one kind fails.
struct FileTexts {
  const char* full;        // every number up to the last was taken
  const char* cantCreate;  // the file system refused
};
const FileTexts kTicketTexts = {kTextJobFileFull, kTextCantCreateJobFile};
const FileTexts kPlotTexts = {kTextPlotFolderFull, kTextCantCreatePlotFile};

// The message dialog names the failing file-system call; the job stops.
void failFileCall(SPPluginRef plugin, ASInt32 detail) {
  g->QVR_G_alertDetail = detail;
  QVR_RUN.CANCELED = 1;
  QVR_ErrorAlert(plugin);
  QVR_stopJob();
}

const char16_t* plotExtension() { return QVR_PLT.KVL_PlEmul == kQVR_EmulGencia ? u".PGM" : u".TXT"; }

// The name as a string of the record. The record does not own its references
// and its copies travel to the device link and the bundle, so the string is
// interned for the life of the module rather than released under them.
CFStringRef internedName(const std::u16string& name) {
  char utf8[256 * 4];
  // A name of ASCII characters is its own UTF-8.
  if (name.size() < sizeof utf8 &&
      std::all_of(name.begin(), name.end(), [](char16_t c) { return c != 0 && c < 0x80; })) {
    for (size_t i = 0; i < name.size(); ++i) utf8[i] = (char)name[i];
    utf8[name.size()] = 0;
    return __CFStringMakeConstantString(utf8);
  }
  CFStringRef s = CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(name.data()),
                                               (CFIndex)name.size());
  const bool ok = s && CFStringGetCString(s, utf8, sizeof utf8, kCFStringEncodingUTF8);
  if (s) CFRelease(s);
  return ok ? __CFStringMakeConstantString(utf8) : nullptr;
}

// Fills container `entry` with the file just made: its names, reference,
// encoding and FSSpec, which the creation gave (also into the driver's own).
void takeNewFile(QVRjob& job, int entry, const std::u16string& name, const FSRef& ref, const FSSpec& spec) {
  QVR_TicketEntry& e = job.ticket.QVR_entries[entry];
  e.QVR_container.QVR_uniName.length = (UInt16)name.size();
  std::memcpy(e.QVR_container.QVR_uniName.unicode, name.data(), name.size() * sizeof(UniChar));
  e.QVR_container.QVR_cfName = internedName(name);
  e.QVR_container.QVR_encoding = CFStringGetSystemEncoding();
  e.QVR_container.QVR_itemRef = ref;
  e.QVR_spec = spec;
  job.spec = spec;
}

// Makes the first free name of base + the number's tail in `folder` into
// container `entry`. False after the alert.
bool createNumbered(QVRjob& job, int entry, const FSRef& folder, const std::u16string& base, UInt32* number,
                    const std::function<std::u16string(UInt32)>& tail, const FileTexts& texts) {
  FSRef ref = {};
  FSSpec spec = {};
  std::u16string name;
  auto nameFor = [&base, &tail](UInt32 n) { return QVR_safeName(base, tail(n)); };
  switch (QVR_makeFirstFreeItem(folder, false, number, nameFor, &ref, &name, &spec)) {
    case QVR_NewItem::kMade:
      takeNewFile(job, entry, name, ref, spec);
      return true;
    case QVR_NewItem::kNamesUsedUp:
      QVR_stopJob(texts.full);
      return false;
    case QVR_NewItem::kUnnamed:
    case QVR_NewItem::kFailed:
      break;
  }
  QVR_stopJob(texts.cantCreate);
  return false;
}

bool openFile(QVRjob& job, int entry) {
  FSIORefNum ref = 0;
  if (FSOpenFork(&job.ticket.QVR_entries[entry].QVR_container.QVR_itemRef, 0, nullptr, fsRdWrPerm, &ref) != noErr) {
    failFileCall(job.plugin, kAlertDetailOpen);
    return false;
  }
  QVR_RUN.QVR_G_plotFileRef = ref;
  QVRnamePlotFile(ref, QVR_utf8Of(QVR_charsOf(job.ticket.QVR_entries[entry].QVR_container.QVR_cfName)));
  return true;
}

// Creates and opens the plot file of the panel being written. `tail` gives
// the part behind the document-folder name for a number.
bool openPlotFile(QVRjob& job, UInt32* number, const std::function<std::u16string(UInt32)>& tail) {
  QVR_TicketEntry& doc = job.ticket.QVR_entries[kQVR_ENTRY_DOCUMENT];
  const std::u16string base = QVR_charsOf(doc.QVR_container.QVR_cfName);
  if (base.empty()) {
    QVR_stopJob(kTextCantCreatePlotFile);
    return false;
  }
  job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_parentRef = doc.QVR_container.QVR_itemRef;
  if (!createNumbered(job, kQVR_ENTRY_PLOT_FILE, doc.QVR_container.QVR_itemRef, base, number, tail, kPlotTexts))
    return false;
  const QVR_FileContainer& plot = job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container;
  job.written.push_back(QVRwrittenFile{plot.QVR_itemRef, plot.QVR_cfName, false});
  return openFile(job, kQVR_ENTRY_PLOT_FILE);
}

// "-C" and the number from the second copy on, then the extension, put
// behind `tail`.
std::u16string& withCopyTail(std::u16string& tail, UInt32 n) {
  if (n != 1) tail.append(u"-C").append(QVR_numberText(n));
  return tail.append(plotExtension());
}

std::u16string copyTail(UInt32 n) {
  std::u16string tail;
  return withCopyTail(tail, n);
}

}  // namespace

bool QVR_closeJobFile(QVRjob& job) {
  if (QVR_RUN.QVR_G_plotFileRef == 0) return true;
  // A failed write-out has told the user and stopped the job already.
  const bool flushed = QVRflushPlotFile(job.plugin) == noErr;
  const OSErr err = FSCloseFork(QVR_RUN.QVR_G_plotFileRef);
  QVR_RUN.QVR_G_plotFileRef = 0;
  if (err != noErr) {
    failFileCall(job.plugin, kAlertDetailClose);
    return false;
  }
  return flushed;
}

namespace {

// Every plot file not handed to the plotter, moved into a folder of its own
// in the job folder. False when that folder cannot be had.
bool moveUnsentApart(QVRjob& job) {
  FSRef apart = {};
  if (!QVR_notSentFolder(job.ticket.QVR_entries[kQVR_ENTRY_JOB].QVR_container.QVR_itemRef, &apart)) return false;
  for (const QVRwrittenFile& f : job.written)
    if (!f.sent) FSMoveObject(&f.ref, &apart, nullptr);
  return true;
}

std::vector<QVR_JobFile> gQVR_lastJobFiles;  // what the last job left, by QVR_noteJobFiles
size_t gQVR_lastJobFilesGone = 0;             // and how many it sent were removed meanwhile

}  // namespace

void QVR_removeUnsentJobFiles(QVRjob& job) {
  bool sent = job.panelsInDoubt > 0 || job.panelCut;
  for (const QVRwrittenFile& f : job.written) sent = sent || f.sent;
  // Part of the job reached the plotter (or may have): what it got stays
  // with its ticket, and what it did not get (or may not have) is kept
  // apart, to be told from it.
  if (sent && moveUnsentApart(job)) return;
  for (const QVRwrittenFile& f : job.written)
    if (!f.sent) FSDeleteObject(&f.ref);
  if (job.ticketMade && !sent) FSDeleteObject(&job.ticketRef);
  // Both folders are always new to this run; a folder that still holds
  // something is refused by the delete and stays.
  FSDeleteObject(&job.ticket.QVR_entries[kQVR_ENTRY_JOB].QVR_container.QVR_itemRef);
  FSDeleteObject(&job.ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef);
}

void QVR_noteJobFiles(const QVRjob& job) {
  gQVR_lastJobFiles.clear();
  gQVR_lastJobFilesGone = 0;
  gQVR_lastJobFiles.reserve(job.written.size());
  for (const QVRwrittenFile& f : job.written) {
    UInt8 path[4096];
    // A file taken back has no path any more; nor has one sent whose
    // folder was removed while the job ran.
    if (FSRefMakePath(&f.ref, path, sizeof path) != noErr) {
      if (f.sent) ++gQVR_lastJobFilesGone;
      continue;
    }
    gQVR_lastJobFiles.push_back(QVR_JobFile{reinterpret_cast<const char*>(path), f.sent});
  }
}

const std::vector<QVR_JobFile>& QVR_lastJobFiles() { return gQVR_lastJobFiles; }
size_t QVR_lastJobFilesGone() { return gQVR_lastJobFilesGone; }
void QVR_forgetJobFiles() {
  gQVR_lastJobFiles.clear();
  gQVR_lastJobFilesGone = 0;
}

bool QVR_writeJobTicket(QVRjob& job) {
  const QVR_FileContainer& jobFolder = job.ticket.QVR_entries[kQVR_ENTRY_JOB].QVR_container;
  const std::u16string base = QVR_charsOf(jobFolder.QVR_cfName);
  if (base.empty()) {
    job.ticket.QVR_ticketStatus = kCanceledErr;
    QVR_stopJob(kTextNoJobFolderName);
    return false;
  }
  UInt32 number = 1;
  auto tail = [](UInt32 n) { return n != 1 ? u"-" + QVR_numberText(n) : std::u16string(); };
  if (!createNumbered(job, kQVR_ENTRY_TICKET_FILE, jobFolder.QVR_itemRef, base, &number, tail, kTicketTexts)) {
    job.ticket.QVR_ticketStatus = kCanceledErr;
    return false;
  }
  job.ticketMade = true;
  job.ticketRef = job.ticket.QVR_entries[kQVR_ENTRY_TICKET_FILE].QVR_container.QVR_itemRef;
  if (!openFile(job, kQVR_ENTRY_TICKET_FILE)) return false;
  if (!QVR_RUN.CANCELED) {
    CFMutableDictionaryRef dict = QVR_CreateProjectTicketDictionary(job.plugin, job.ticket);
    if (!dict || QVR_RUN.CANCELED) {
      if (dict) CFRelease(dict);
      QVR_closeJobFile(job);
      if (!dict) QVR_stopJob(kTextCantWriteJobFile);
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
      QVR_closeJobFile(job);
      QVR_stopJob(kTextCantWriteJobFile);
      return false;
    }
  }
  return QVR_closeJobFile(job) && !QVR_RUN.CANCELED;
}

bool QVR_openSinglePanelFile(QVRjob& job) {
  ++job.plotNumber;
  return openPlotFile(job, &job.plotNumber, copyTail);
}

bool QVR_openTileFile(QVRjob& job, int i, int j) {
  const bool heightFirst = QVR_heightAxisFirst();
  return openPlotFile(job, &job.copyNumber, [i, j, heightFirst](UInt32 n) {
    std::u16string tail;
    tail.reserve(32);
    tail.append(heightFirst ? u"_Y" : u"_X").append(QVR_numberText((UInt32)i));
    tail.append(heightFirst ? u"_X" : u"_Y").append(QVR_numberText((UInt32)j));
    return withCopyTail(tail, n);
  });
}
