// The spool folder tree and the file-output folder of a plot job: the two
// walks that fill the folder entries of the job's QVR_TicketStruct. Every
// folder is looked up and made relative to its parent's reference; every
// failure tells the user, sets the abort flag and ends the walk with 'STOP'.
#include "plugin/devicelink/QVRtempplotfile.h"

#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/carbon/Carbon.h"
#include "platform/corefoundation/CoreFoundation.h"
#include "plugin/devicelink/QVRfolderLock.h"
#include "plugin/devicelink/QVRjobFiles.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRfileErrors.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRstopJob.h"
#include "plugin/core/QVRsuites.h"

namespace {

// The hold of the running job on its document folder, from the spool walk
// to the job's end.
QVR_FolderLock gDocumentLock;

// What the message dialog names as the failing call.
enum { kDetailDialogOptions = 1, kDetailReply = 2, kDetailDelete = 4, kDetailReplacedItem = 5 };
// Document and chosen names are cut to this many UTF-8 bytes, leaving room for
// the longest name made from them ("QVR_" + name + "_X.._Y..-C...TXT" and the
// job-ticket name) inside one 255-byte folder entry.
const size_t kMaxBaseBytes = 200;
const OSStatus kDialogStopped = KORV_FOURCC('s', 't', 'o', 'p');

const char* const kNoDocumentsText = "This user has no valide kDocumentsFolderType\n";
const char* const kDocumentSpecText = "GetDocumentFileSpecification returns an error\n";
const char* const kCantCreateThisFolderText =
    "QVR Korvelix can't create this folder and must thus return before to plot this project !\n";
const char* const kFolderSpecText =
    "QVR Korvelix can't get the specifications of a folder and must thus return before to plot this project !\n";

struct Walk {
  SPPluginRef plugin;
  QVR_TicketStruct* t;
  UInt32 encoding;
  std::vector<CFStringRef> made;  // names this walk put into the record
};

bool fileOutput() { return g->QVR_G_fileOutput != 0; }

QVR_FileContainer& entry(Walk& w, int k) { return w.t->QVR_entries[k].QVR_container; }

bool fail(const char* text) {
  QVR_stopJob(text);
  return false;
}

void showInDialog(SPPluginRef plugin, ASInt32 detail) {
  g->QVR_G_alertDetail = detail;
  QVR_ErrorAlert(plugin);
}

bool failInDialog(SPPluginRef plugin, ASInt32 detail) {
  QVR_stopJob();
  showInDialog(plugin, detail);
  return false;
}

// ---- Names -----------------------------------------------------------------

// One usable folder-entry name, cut to kMaxBaseBytes.
std::u16string safeName(const std::u16string& in) { return QVR_safeName(in, u"", kMaxBaseBytes); }

// The document's name as the host reports it, made safe; false when the host
// has no document file.
bool documentName(std::u16string* name) {
  FSSpec spec;
  std::memset(&spec, 0, sizeof spec);
  if (sAIDocument->GetDocumentFileSpecification(&spec) != kNoErr) return false;
  const size_t length = spec.name[0] < sizeof spec.name ? spec.name[0] : sizeof spec.name - 1;
  *name = safeName(QVR_nameFromBytes(spec.name + 1, length));
  return true;
}

// Sets the container's name, its string copy and the walk's text encoding.
bool nameContainer(Walk& w, QVR_FileContainer& c, const std::u16string& name) {
  if (name.empty() || name.size() > 255) return false;
  CFStringRef s = CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(name.data()),
                                               (CFIndex)name.size());
  if (!s) return false;
  std::memset(&c.QVR_uniName, 0, sizeof c.QVR_uniName);
  c.QVR_uniName.length = (UInt16)name.size();
  std::memcpy(c.QVR_uniName.unicode, name.data(), name.size() * sizeof(UniChar));
  // A name this walk made before (an earlier candidate) goes; names that came
  // in with the record belong to whoever put them there.
  CFStringRef old = c.QVR_cfName;  // a copy: the record is packed, its pointers unaligned
  auto mine = std::find(w.made.begin(), w.made.end(), old);
  if (old && mine != w.made.end()) {
    CFRelease(old);
    w.made.erase(mine);
  }
  c.QVR_cfName = s;
  w.made.push_back(s);
  c.QVR_encoding = w.encoding;
  return true;
}

// ---- Folders ---------------------------------------------------------------

enum class Found { Existing, Created, NotCreated, Other };

// Looks the container's name up in `parent`; a missing folder is made there.
// An item of that name that is not a folder counts as Other.
Found makeOrFind(const FSRef& parent, QVR_FileContainer& c) {
  const HFSUniStr255& n = c.QVR_uniName;
  FSRef ref;
  OSErr err = FSMakeFSRefUnicode(&parent, n.length, n.unicode, kTextEncodingUnicodeDefault, &ref);
  if (err == noErr) {
    FSCatalogInfo info;
    if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) != noErr ||
        !(info.nodeFlags & kFSNodeIsDirectoryMask))
      return Found::Other;
    c.QVR_itemRef = ref;
    return Found::Existing;
  }
  if (err != fnfErr && err != dirNFErr) return Found::Other;
  if (FSCreateDirectoryUnicode(&parent, n.length, n.unicode, kFSCatInfoNone, nullptr, &ref, nullptr, nullptr) != noErr)
    return Found::NotCreated;
  c.QVR_itemRef = ref;
  return Found::Created;
}

bool fetchSpec(const FSRef& item, FSSpec* spec) {
  return FSGetCatalogInfo(&item, kFSCatInfoNone, nullptr, nullptr, spec, nullptr) == noErr || fail(kFolderSpecText);
}

bool exists(const FSRef& parent, const std::u16string& name, FSRef* ref) {
  return FSMakeFSRefUnicode(&parent, name.size(), reinterpret_cast<const UniChar*>(name.data()),
                            kTextEncodingUnicodeDefault, ref) == noErr;
}

// Documents, the spool root and its three fixed folders.
bool fixedFolders(Walk& w) {
  QVR_TicketStruct& t = *w.t;
  if (FSFindFolder(kUserDomain, kDocumentsFolderType, kCreateFolder, &t.QVR_documentsRef) != noErr)
    return fail(kNoDocumentsText);
  t.QVR_spoolerFolder.QVR_parentRef = t.QVR_documentsRef;
  if (!nameContainer(w, t.QVR_spoolerFolder, u"QVR Korvelix Spooler"))
    return fail("QVR Korvelix can't create the name of the Korvelix spooler folder in your cache user space and must thus return before to plot this project !\n");
  Found f = makeOrFind(t.QVR_documentsRef, t.QVR_spoolerFolder);
  if (f == Found::NotCreated || f == Found::Other) return fail(kCantCreateThisFolderText);

  static const struct {
    int entry;
    const char16_t* name;
    const char* noNameText;
  } kFixed[] = {
      {kQVR_ENTRY_ARCHIVES, u"QVR_Archives",
       "QVR Korvelix can't create the name of the Korvelix Archive folder in your cache user space and must thus return before to plot this project !\n"},
      {kQVR_ENTRY_HOT, u"QVR_Processing",
       "QVR Korvelix can't create the name of the Korvelix Hot folder in your cache user space and must thus return before to plot this project !\n"},
      {kQVR_ENTRY_PENDING, u"QVR_Pending",
       "QVR Korvelix can't create the name of the Korvelix Pending folder in your cache user space and must thus return before to plot this project !\n"},
  };
  for (const auto& fixed : kFixed) {
    QVR_FileContainer& c = entry(w, fixed.entry);
    c.QVR_parentRef = t.QVR_spoolerFolder.QVR_itemRef;
    if (!nameContainer(w, c, fixed.name)) return fail(fixed.noNameText);
    f = makeOrFind(c.QVR_parentRef, c);
    if (f == Found::NotCreated)
      return fail("QVR Korvelix can't create this folder  and must thus return before to plot this project !\n");
    if (f == Found::Other)
      return fail("QVR Korvelix can't use this folder and must thus return before to plot this project !\n");
    if (f == Found::Existing && !fetchSpec(c.QVR_itemRef, &t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_spec)) return false;
  }
  return true;
}

// The three project folders of the document, one running counter for all.
struct ProjectStep {
  int entry;
  const char16_t* suffix;
  int parentEntry;
  const char* noChosenNameText;  // file output without a chosen name
  const char* nameNotMadeText;
  const char* notCreatedText;
  const char* fullText;  // the counter reached 999
};
const ProjectStep kProjectSteps[] = {
    {kQVR_ENTRY_ARCHIVE_PROJECT, u"_Archive", kQVR_ENTRY_ARCHIVES, kCantCreateThisFolderText,
     "Hot folder in your cache user space is full of project folder of this name and must thus return before to plot this project !\n",
     "QVR Korvelix can't create a document archive in your cache user space and must thus return before to plot this project !\n",
     "QVR Korvelix Archives folder in your document user space is full of archives of this name and must thus return before to plot this project !\n"},
    {kQVR_ENTRY_PENDING_PROJECT, u"_Pending", kQVR_ENTRY_PENDING, kCantCreateThisFolderText,
     kCantCreateThisFolderText,
     "QVR Korvelix can't create a document archive in your cache user space and must thus return before to plot this project !\n",
     "QVR Korvelix spooler folder 1 in your cache user space is full of archives of this name and must thus return before to plot this project !\n"},
    {kQVR_ENTRY_HOT_PROJECT, u"_Hot", kQVR_ENTRY_HOT, kCantCreateThisFolderText,
     "Hot folder in your cache user space is full of project folder of this name and must thus return before to plot this project !\n",
     "QVR Korvelix can't create a Hot archive in your cache user space and must thus return before to plot this project !\n",
     "QVR Korvelix Hot folder in your document user space is full of document of this name and must thus return before to plot this project !\n"},
};

bool projectFolders(Walk& w) {
  QVR_TicketStruct& t = *w.t;
  if (fileOutput()) {
    for (const ProjectStep& step : kProjectSteps)
      if (!t.QVR_chosenName || !nameContainer(w, entry(w, step.entry), QVR_charsOf(t.QVR_chosenName)))
        return fail(step.noChosenNameText);
    return true;
  }
  UInt32 counter = 1;
  for (const ProjectStep& step : kProjectSteps) {
    QVR_FileContainer& c = entry(w, step.entry);
    for (;;) {
      std::u16string doc;
      if (!documentName(&doc)) return fail(kDocumentSpecText);
      c.QVR_parentRef = entry(w, step.parentEntry).QVR_itemRef;
      if (!nameContainer(w, c, QVR_numberedName(u"QVR_" + doc + step.suffix, counter))) return fail(step.nameNotMadeText);
      Found f = makeOrFind(c.QVR_parentRef, c);
      if (f == Found::Existing || f == Found::Created) break;
      if (f == Found::NotCreated) return fail(step.notCreatedText);
      if (++counter >= kQVR_MaxNameNumber) return fail(step.fullText);
    }
    if (!fetchSpec(c.QVR_itemRef, &t.QVR_entries[step.entry].QVR_spec)) return false;
  }
  return true;
}

// Calls `take(ref, name, isFolder)` for each item of `folder`, in the order
// the listing gives; nothing for a folder that cannot be listed.
template <typename Take>
void eachItemOf(const FSRef& folder, Take take) {
  FSIterator it = nullptr;
  if (FSOpenIterator(&folder, kFSIterateFlat, &it) != noErr) return;
  for (;;) {
    ItemCount n = 0;
    FSCatalogInfo info;
    FSRef ref;
    HFSUniStr255 name;
    if (FSGetCatalogInfoBulk(it, 1, &n, nullptr, kFSCatInfoNodeFlags, &info, &ref, nullptr, &name) != noErr || n == 0)
      break;
    take(ref, name, (info.nodeFlags & kFSNodeIsDirectoryMask) != 0);
  }
  FSCloseIterator(it);
}

// The plot files an earlier job left in its document folder `left`, found
// in the hot project folder: that job did not end (it was killed, or the
// computer stopped), so none of them counts as sent. They are moved into
// the folder QVR_Not_Sent of its job folder (of `left` itself when it has
// none); a file that cannot be moved stays. Returns how many were moved.
const char kLeftFilesNotice[] = "An earlier job of a drawing of this name did not end and left";

size_t keepLeftFilesApart(const FSRef& left) {
  std::vector<FSRef> files;
  FSRef jobFolder = left;
  bool jobFolderFound = false;
  eachItemOf(left, [&](const FSRef& ref, const HFSUniStr255& name, bool isFolder) {
    if (QVR_isFolderLockName(name)) return;
    if (!isFolder) {
      files.push_back(ref);
    } else if (!jobFolderFound) {
      jobFolder = ref;
      jobFolderFound = true;
    }
  });
  FSRef apart;
  if (files.empty() || !QVR_notSentFolder(jobFolder, &apart)) return 0;
  size_t moved = 0;
  for (const FSRef& f : files) moved += FSMoveObject(&f, &apart, nullptr) == noErr ? 1 : 0;
  return moved;
}

// Tells the user of the `moved` plot files kept apart, and where their
// folder now is: in the archive, or, when the archive could not take it
// (`archiveErr`), still in processing at `stays`; `archive` is as
// QVR_archivePlace names it.
void tellLeftFilesApart(size_t moved, OSErr archiveErr, const std::string& stays, const std::string& archive) {
  if (moved == 0 || !sADMBasic) return;
  std::string text = std::string(kLeftFilesNotice) + " " + std::to_string(moved) + " plot file" +
                     (moved == 1 ? "" : "s") + " in processing: none counts as sent, and " +
                     (moved == 1 ? "it is" : "they are") + " kept apart in the folder QVR_Not_Sent of ";
  if (archiveErr == noErr)
    text += "its archive.";
  else
    text += "its folder, which stays in processing, at " + QVR_macRomanOf(stays) + ": its archive, " + archive +
            ", could not take it (" + QVR_fileErrorText(archiveErr) + ").";
  sADMBasic->MessageAlert(text.c_str());
}

// An earlier job's document folder `old`, found in the hot project folder:
// when no job runs in it any more, what that job left unsent is kept apart
// and the folder is moved into the archive of the job `t`. A folder in use
// by a job that runs now (in another process) is left as it is.
void takeLeftFolder(const FSRef& old, const QVR_TicketStruct& t) {
  QVR_FolderLock left;
  if (QVR_claimFolder(old, &left) != QVR_FolderClaim::kHeld) return;
  const size_t moved = keepLeftFilesApart(old);
  const std::string where = QVR_pathOf(old);
  const OSErr archiveErr = QVR_moveIntoArchive(old, t.QVR_entries[kQVR_ENTRY_ARCHIVE_PROJECT].QVR_container.QVR_itemRef);
  tellLeftFilesApart(moved, archiveErr, where, QVR_archivePlace(t));
  QVR_unclaimFolder(&left);
}

// True for the name of a document folder of the document `doc`:
// "QVR_<doc>", or that with "-" and a number the walk gives.
bool isDocumentFolderName(const HFSUniStr255& name, const std::u16string& doc) {
  const std::u16string base = u"QVR_" + doc;
  const std::u16string s(reinterpret_cast<const char16_t*>(name.unicode), name.length);
  if (s == base) return true;
  if (s.size() <= base.size() + 1 || s.compare(0, base.size() + 1, base + u"-") != 0) return false;
  UInt32 n = 0;
  for (size_t k = base.size() + 1; k < s.size(); ++k) {
    if (s[k] < u'0' || s[k] > u'9' || n >= kQVR_MaxNameNumber) return false;
    n = n * 10 + (UInt32)(s[k] - u'0');
  }
  return n >= 2 && n < kQVR_MaxNameNumber && QVR_numberedName(base, n) == s;
}

// Every other document folder of the document that an earlier job left in
// the hot project folder, whatever its number, taken as takeLeftFolder
// takes one: the walk itself comes across the numbers up to the new one's
// only.
void takeOtherLeftFolders(const FSRef& hot, const QVR_TicketStruct& t, const std::u16string& doc) {
  std::vector<FSRef> left;
  eachItemOf(hot, [&](const FSRef& ref, const HFSUniStr255& name, bool isFolder) {
    if (isFolder && isDocumentFolderName(name, doc)) left.push_back(ref);
  });
  // The new document folder is among them, held by this job.
  for (const FSRef& old : left) takeLeftFolder(old, t);
}

// A fresh document folder in the hot project folder, held by the job from
// here to its end; the one of an earlier job of the same name is moved into
// the archive project folder first, what it left unsent kept apart, unless
// a job runs in it now. Then every other document folder of the document
// that a job left is taken too.
bool documentFolder(Walk& w) {
  QVR_TicketStruct& t = *w.t;
  // A process runs one job at a time: a hold still kept is of a job that
  // is over.
  QVR_releaseDocumentFolder();
  std::u16string doc;
  if (!documentName(&doc))
    return fail("QVR Korvelix can't get this document name and must thus return before to plot this project !\n");
  QVR_FileContainer& d = entry(w, kQVR_ENTRY_DOCUMENT);
  const FSRef& hot = entry(w, kQVR_ENTRY_HOT_PROJECT).QVR_itemRef;
  const FSRef& archive = entry(w, kQVR_ENTRY_ARCHIVE_PROJECT).QVR_itemRef;
  UInt32 counter = 1;
  for (;;) {
    d.QVR_parentRef = hot;
    std::u16string name = QVR_numberedName(u"QVR_" + doc, counter);
    if (!nameContainer(w, d, name) || !nameContainer(w, entry(w, kQVR_ENTRY_JOB), name))
      return fail("Hot folder in your cache user space is full of project folder of this name and must thus return before to plot this project !\n");
    FSRef old;
    if (exists(hot, name, &old)) {
      takeLeftFolder(old, t);
      // Still there: in use, or the move failed. Moved, its name is now the
      // archive's, which the lookup below passes by.
      if (exists(hot, name, &old)) {
        if (++counter >= kQVR_MaxNameNumber)
          return fail("Spoolder step 8 :  Project archives folder is full of project folder of this name and must thus return before to plot this project !\n");
        continue;
      }
    }
    FSRef ref;
    if (exists(archive, name, &ref)) {
      if (++counter >= kQVR_MaxNameNumber)
        return fail("QVR Korvelix spooler folder 4 in your cache user space is full of document of this name and must thus return before to plot this project !\n");
      continue;
    }
    OSErr err = FSCreateDirectoryUnicode(&hot, name.size(), reinterpret_cast<const UniChar*>(name.data()),
                                         kFSCatInfoNone, nullptr, &ref, nullptr, nullptr);
    const char* const notCreated =
        "QVR Korvelix can't create a document spooler in your cache user space and must thus return before to plot this project !\n";
    if (err == noErr) {
      const QVR_FolderClaim claim = QVR_claimFolder(ref, &gDocumentLock);
      if (claim == QVR_FolderClaim::kHeld) {
        d.QVR_itemRef = ref;
        break;
      }
      // kInUse: a job starting at the same moment took the folder, just
      // made, for one left behind, and moves it into the archive.
      if (claim == QVR_FolderClaim::kFailed) return fail(notCreated);
    } else if (err != dupFNErr) {
      return fail(notCreated);
    }
    if (++counter >= kQVR_MaxNameNumber)  // still in the hot project folder: in use, or the move failed
      return fail("QVR Korvelix spooler folder 3 in your cache user space is full of document of this name and must thus return before to plot this project !\n");
  }
  takeOtherLeftFolders(hot, t, doc);
  return fetchSpec(d.QVR_itemRef, &t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_spec);
}

// A job folder of its own inside the document folder: "<base>_Job", then
// "<base>_Job-2" and so on; an existing folder is never reused.
bool jobFolder(Walk& w) {
  QVR_TicketStruct& t = *w.t;
  std::u16string base = fileOutput() ? QVR_charsOf(t.QVR_chosenJobName) : QVR_charsOf(entry(w, kQVR_ENTRY_DOCUMENT).QVR_cfName);
  if (base.empty())
    return fail(fileOutput()
                    ? "QVR Korvelix can't use the name you have selected and must thus return before to plot this project !\n"
                    : "QVR Korvelix can't get an job name and must thus return before to plot this project !\n");
  const char* const noJobName = "QVR Korvelix can't get an job name and must thus return before to plot this project !\n";
  QVR_FileContainer& j = entry(w, kQVR_ENTRY_JOB);
  const FSRef& parent = entry(w, kQVR_ENTRY_DOCUMENT).QVR_itemRef;
  j.QVR_parentRef = parent;
  UInt32 counter = 1;
  std::u16string name;
  FSRef ref;
  FSSpec spec;
  switch (QVR_makeFirstFreeItem(parent, true, &counter,
                                [&base](UInt32 n) { return QVR_numberedName(base + u"_Job", n); }, &ref, &name,
                                &spec)) {
    case QVR_NewItem::kMade:
      break;
    case QVR_NewItem::kUnnamed:
      return fail(noJobName);
    case QVR_NewItem::kFailed:
      return fail("QVR Korvelix can't create a job folder in your document cache user space and must thus return before to plot this project !\n");
    case QVR_NewItem::kNamesUsedUp:
      return fail("QVR Korvelix spooler folder 6 in your cache user space is full of job folders of this name and must thus return before to plot this project !\n");
  }
  if (!nameContainer(w, j, name)) return fail(noJobName);
  j.QVR_itemRef = ref;
  t.QVR_entries[kQVR_ENTRY_JOB].QVR_spec = spec;
  return true;
}

// ---- File output: the put-file dialog --------------------------------------

CFStringRef progressString(SPPluginRef plugin, ASInt32 index) {
  char text[65] = {0};
  QVR_progressText(plugin, index, text, sizeof text);
  return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

CFMutableStringRef mutableCopy(const std::u16string& s) {
  CFMutableStringRef m = CFStringCreateMutable(kCFAllocatorDefault, 0);
  if (m) CFStringAppendCharacters(m, reinterpret_cast<const UniChar*>(s.data()), (CFIndex)s.size());
  return m;
}

// The answer of the dialog: the chosen place and name. False when the walk
// must end here (the user was told, or cancelled).
bool askForPlace(Walk& w, FSRef* parent, std::u16string* chosen, bool* replacing) {
  std::u16string doc;
  if (!documentName(&doc)) return fail(kDocumentSpecText);
  std::u16string proposedName = u"QVR_" + doc;
  CFStringRef proposed = CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(proposedName.data()),
                                                      (CFIndex)proposedName.size());
  if (!proposed) return fail("Korvelix can't create the name for one of the container !");

  NavDialogCreationOptions options;
  if (NavGetDefaultDialogCreationOptions(&options) != noErr) {
    CFRelease(proposed);
    return failInDialog(w.plugin, kDetailDialogOptions);
  }
  options.optionFlags = kNavNoTypePopup | kNavDontAutoTranslate;
  options.location = NavPoint{-1, -1};
  options.saveFileName = proposed;
  options.windowTitle = progressString(w.plugin, kQVR_ProgressPutFileTitle);
  options.message = progressString(w.plugin, kQVR_ProgressPutFileMessage);
  options.actionButtonLabel = progressString(w.plugin, kQVR_ProgressPutFileAction);
  options.preferenceKey = 1027;

  bool ok = false;
  NavDialogRef dialog = nullptr;
  NavReplyRecord reply;
  std::memset(&reply, 0, sizeof reply);
  OSStatus err = NavCreatePutFileDialog(&options, 0x54455854u /* 'TEXT' */, 0x43504150u /* 'CPAP' */, nullptr,
                                        nullptr, &dialog);
  if (err == noErr) err = NavDialogRun(dialog);
  if (err != noErr) {
    fail(kCantCreateThisFolderText);  // no name could be chosen
  } else if ((err = NavDialogGetReply(dialog, &reply)) != noErr) {
    QVR_RUN.CANCELED = 1;
    if (err != userCanceledErr && err != kDialogStopped) failInDialog(w.plugin, kDetailReply);
  } else if (!reply.validRecord) {
    fail(kCantCreateThisFolderText);
  } else {
    AEDesc desc;
    if (AECoerceDesc(&reply.selection, typeFSRef, &desc) != noErr || AEGetDescDataSize(&desc) < (Size)sizeof(FSRef) ||
        AEGetDescData(&desc, parent, sizeof(FSRef)) != noErr) {
      fail("QVR Korvelix can't create the name of the parent folder and returns before to plot this project !\n");
    } else {
      *chosen = safeName(QVR_charsOf(reply.saveFileName));
      *replacing = reply.replacing != 0;
      ok = true;
    }
    AEDisposeDesc(&desc);
    NavDisposeReply(&reply);
  }
  if (dialog) NavDialogDispose(dialog);
  for (CFStringRef s : {options.windowTitle, options.message, options.actionButtonLabel, proposed})
    if (s) CFRelease(s);
  return ok;
}

// The folder of the chosen name at the chosen place (entry 8).
bool fileOutputFolder(Walk& w) {
  QVR_TicketStruct& t = *w.t;
  FSRef parent;
  std::u16string chosen;
  bool replacing = false;
  if (!askForPlace(w, &parent, &chosen, &replacing)) return false;
  if (chosen.empty())
    return fail("QVR Korvelix can't use the name you have selected and must thus return before to plot this project !\n");
  t.QVR_chosenName = mutableCopy(chosen);
  t.QVR_chosenFolderName = mutableCopy(chosen);
  t.QVR_chosenJobName = mutableCopy(chosen);
  QVR_FileContainer& d = entry(w, kQVR_ENTRY_DOCUMENT);
  if (!nameContainer(w, d, chosen) || !nameContainer(w, entry(w, kQVR_ENTRY_JOB), chosen))
    return fail("QVR Korvelix can't use the name you have selected and must thus return before to plot this project !\n");
  const UniChar* name = reinterpret_cast<const UniChar*>(chosen.data());
  if (replacing) {
    // Only a file or an empty folder is ever deleted (the File Manager refuses
    // anything else as busy). Whatever happens here, the folder is made next;
    // its creation fails when the old item is still there.
    FSRef old;
    OSErr err = FSMakeFSRefUnicode(&parent, chosen.size(), name, kTextEncodingUnicodeDefault, &old);
    if (err != noErr) showInDialog(w.plugin, kDetailReplacedItem);
    else if ((err = FSDeleteObject(&old)) == fBsyErr) failInDialog(w.plugin, kDetailDelete);
    else if (err != noErr) showInDialog(w.plugin, kDetailDelete);
  }
  FSRef made;
  const OSErr err = FSCreateDirectoryUnicode(&parent, chosen.size(), name, kFSCatInfoNone, nullptr, &made, nullptr, nullptr);
  if (err != noErr) {
    const std::string text = "QVR Korvelix can't create the folder \"" +
                             QVR_macRomanOf(QVR_pathOf(parent) + "/" + QVR_utf8Of(chosen)) +
                             "\" (" + QVR_fileErrorText(err) + ") and must thus return before to plot this project !\n";
    return fail(text.c_str());
  }
  d.QVR_parentRef = parent;
  d.QVR_itemRef = made;
  return !QVR_RUN.CANCELED;
}

// ---- The walks ---------------------------------------------------------------

QVR_TicketStruct runWalk(SPPluginRef plugin, QVR_TicketStruct ticket, bool makeJobFolder) {
  Walk w{plugin, &ticket, (UInt32)CFStringGetSystemEncoding(), {}};
  ticket.QVR_chosenName = nullptr;
  ticket.QVR_ticketStatus = 0;
  bool ok;
  if (fileOutput()) {
    ok = fileOutputFolder(w) && (!makeJobFolder || (projectFolders(w) && jobFolder(w)));
  } else {
    ok = fixedFolders(w) && projectFolders(w) && documentFolder(w) && (!makeJobFolder || jobFolder(w));
  }
  if (!ok) QVR_RUN.CANCELED = 1;
  ticket.QVR_ticketStatus = QVR_RUN.CANCELED ? (SInt32)kCanceledErr : 0;
  return ticket;
}

}  // namespace

QVR_TicketStruct QVR_createTemporaryFileContainers(SPPluginRef plugin, QVR_TicketStruct ticket) {
  return runWalk(plugin, ticket, true);
}

QVR_TicketStruct QVR_justlocateTemporaryFileContainers(SPPluginRef plugin, QVR_TicketStruct ticket) {
  return runWalk(plugin, ticket, false);
}

void QVR_releaseDocumentFolder() { QVR_unclaimFolder(&gDocumentLock); }

std::string QVR_archivePlace(const QVR_TicketStruct& ticket) {
  const auto nameOf = [](const QVR_FileContainer& c) {
    return QVR_utf8Of(std::u16string(reinterpret_cast<const char16_t*>(c.QVR_uniName.unicode), c.QVR_uniName.length));
  };
  const QVR_FileContainer& archive = ticket.QVR_entries[kQVR_ENTRY_ARCHIVE_PROJECT].QVR_container;
  const QVR_FileContainer& archives = ticket.QVR_entries[kQVR_ENTRY_ARCHIVES].QVR_container;
  std::string above = QVR_pathOf(archive.QVR_parentRef);
  if (above == "?") above = QVR_pathOf(archives.QVR_parentRef) + "/" + nameOf(archives);
  return QVR_macRomanOf(above + "/" + nameOf(archive));
}

void QVR_releaseTicketStrings(QVR_TicketStruct* ticket) {
  // Members of the packed record are read and written by value only. A string
  // held by several members is released once.
  std::vector<CFTypeRef> seen;
  auto drop = [&seen](CFTypeRef s) {
    if (s && std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
  };
  drop(ticket->QVR_spoolerFolder.QVR_cfName);
  ticket->QVR_spoolerFolder.QVR_cfName = nullptr;
  for (int k = 0; k < kQVR_ENTRY_COUNT; ++k) {
    if (k == kQVR_ENTRY_TICKET_FILE || k == kQVR_ENTRY_PLOT_FILE) continue;
    drop(ticket->QVR_entries[k].QVR_container.QVR_cfName);
    ticket->QVR_entries[k].QVR_container.QVR_cfName = nullptr;
  }
  drop(ticket->QVR_chosenName);
  drop(ticket->QVR_chosenFolderName);
  drop(ticket->QVR_chosenJobName);
  ticket->QVR_chosenName = ticket->QVR_chosenFolderName = ticket->QVR_chosenJobName = nullptr;
  for (CFTypeRef s : seen) CFRelease(s);
}
