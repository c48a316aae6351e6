// Sending the panels of a device job: the question before each panel when
// the job pauses, the send request to the device-services bundle, and the
// move of the document folder into its archive.
#include "plugin/engine/QVRsend.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/carbon/Files.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRfileErrors.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRstopJob.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/devicelink/QVRjobFiles.h"

namespace {

// The head of what a job that sent panels tells when its folder stays in
// processing; the job is done all the same.
const char kQVR_FolderNotArchivedNotice[] = "The job's folder could not be moved into its archive";
// ... and when its folder was removed meanwhile (with the archive it had
// been moved into, say): the job is done, but nothing of it is kept. A job
// that did not send every panel says it after their count.
const char kQVR_FolderGoneNotice[] = "The job's folder was removed while the job ran";

void closeProgress() {
  if (sAIUser->CloseProgress) sAIUser->CloseProgress();
}

bool userCancelled() { return sAIUser->Cancel && sAIUser->Cancel(); }

// The job's port or interface, taken for the job without a byte sent
// (service 19); false, the user told why and CANCELED set, when the job
// cannot have it.
bool takeDeviceLink(QVRjob& job) {
  g->QVR_Answer.QVR_Ticket = job.ticket;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceTakeLink;
  QVR_pushKorvelix(job.plugin);
  job.linkTaken = !QVR_RUN.CANCELED;
  return job.linkTaken;
}

// The job's document folder was removed while the job ran (with the archive
// it had been moved into, say): its plot files went with it.
bool documentFolderGone(const QVRjob& job) {
  const FSRef& folder = job.ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef;
  UInt8 at[4096];
  return FSRefMakePath(&folder, at, sizeof at) != noErr;
}

}  // namespace

bool QVR_stopWhenFolderGone(QVRjob& job) {
  if (g->QVR_G_fileOutput || !documentFolderGone(job)) return false;
  // The plot files and the ticket of the panels not sent went with it: the
  // job ends, and tells what reached the plotter as it does.
  job.sendingBegan = true;
  QVR_stopJob();
  return true;
}

ASInt32 QVR_askBeforeSending(QVRjob& job) {
  // A move of the tool head is no panel: there is no media to load for it.
  if (!QVR_OUT.KVL_OUT_PAUSECBX || QVR_isToolHeadJob(g->QVR_G_toolHeadAction)) return kQVR_SendAnswerOK;
  // The user is asked to load the media only once the plotter is the job's.
  if (!job.linkTaken && !takeDeviceLink(job)) return kQVR_SendAnswerCancel;
  job.sendingBegan = true;
  g->QVR_G_alertID = kQVR_AskBeforePanel;
  return sADMDialog->Modal(job.plugin, kQVR_MessageDialogName, kQVR_MessageDialogID, kADMModalDialogStyle,
                           QVRWelcomeDlgInitProc, nullptr, 0);
}

bool QVR_readyToSend(QVRjob& job, size_t index, size_t panels) {
  QVR_showProgressEntry(job.plugin, kQVR_ProgressSending);
  if (sAIUser->UpdateProgress) sAIUser->UpdateProgress((long)index, (long)panels);
  if (!userCancelled()) return !QVR_stopWhenFolderGone(job);
  // The job had begun to send: it tells what reached the plotter.
  job.sendingBegan = true;
  QVR_stopJob();
  return false;
}

void QVR_sendPanel(QVRjob& job, size_t index, size_t panels) {
  job.sendingBegan = true;
  g->QVR_Answer.QVR_errorID = kQVR_Success;
  g->QVR_Answer.QVR_Ticket = job.ticket;
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceSendJob;
  QVR_pushKorvelix(job.plugin);
  // Stopped at once, held by the plotter's XOFF for good, or the line hung
  // up under it: the line took part of the panel, or all of it, and cannot
  // tell how much the plotter read (a plotter sends XOFF once data came).
  // A USB plotter that stopped taking data, stalled or went away inside the
  // panel took the transfers before it: one code tells all three, whichever
  // transfer of the panel failed.
  const int32_t outcome = g->QVR_Answer.QVR_errorID;
  if (outcome == kQVR_ErrStopped || outcome == kQVR_ErrLineStuck || outcome == kQVR_ErrPlotterGone ||
      outcome == kQVR_ErrUSBWrite)
    job.panelCut = true;
  if (!QVR_RUN.CANCELED && sAIUser->UpdateProgress) sAIUser->UpdateProgress((long)index + 1, (long)panels);
}

void QVR_doubtPanelsSent(QVRjob& job) {
  if (!job.sendingBegan || g->QVR_Answer.QVR_errorID != kQVR_ErrPlotterGone) return;
  for (QVRwrittenFile& f : job.written) {
    if (f.sent) ++job.panelsInDoubt;
    f.sent = false;
  }
}

namespace {

const char* isOrAre(size_t n) { return n == 1 ? "is" : "are"; }

__attribute__((format(printf, 3, 4))) void append(char* text, size_t size, const char* format, ...) {
  const size_t used = std::strlen(text);
  va_list args;
  va_start(args, format);
  std::vsnprintf(text + used, size - used, format, args);
  va_end(args);
}

// What the job says of its folder removed while it ran (moved into the
// archive after a panel, it went with the archive): the notice's words, or
// the same within a sentence.
std::string folderGoneText(const QVRjob& job, bool withinSentence) {
  std::string text = std::string(kQVR_FolderGoneNotice) +
                     (job.archived ? " (it was in its archive, " + QVR_archivePlace(job.ticket) + ")" : "") +
                     ", with its plot files and ticket";
  if (withinSentence) text[0] = 't';
  return text;
}

// The panels of the job that reached the plotter, and those it was asked
// for: on the single-panel path a copy is written only when the one before
// it was sent.
void countPanels(const QVRjob& job, size_t* sent, size_t* asked) {
  *sent = 0;
  for (const QVRwrittenFile& f : job.written) *sent += f.sent ? 1 : 0;
  *asked = std::max(job.panelsAsked, job.written.size());
}

// Where the plot files of the panels not sent are: `apart` of them kept
// apart, of `notSent` panels (the others were never written); `inDoubt`:
// none counts as sent, though they were handed to the line.
void appendKeptApart(char* text, size_t size, size_t apart, size_t notSent, bool inDoubt) {
  if (inDoubt && apart == notSent && apart == 1)
    append(text, size, "; it is kept apart");
  else if (inDoubt && apart == notSent)
    append(text, size, "; all %zu are kept apart", apart);
  else if (inDoubt)
    append(text, size, "; the %zu written %s kept apart", apart, isOrAre(apart));
  else if (apart == notSent)
    append(text, size, "; the %zu not sent %s kept apart", apart, isOrAre(apart));
  else
    append(text, size, "; of the %zu not sent, the %zu written %s kept apart", notSent, apart, isOrAre(apart));
  append(text, size, " in the folder QVR_Not_Sent of the job's archive");
}

}  // namespace

void QVR_tellPanelsSent(const QVRjob& job) {
  if (!job.sendingBegan || g->QVR_G_fileOutput) return;
  size_t sent = 0, asked = 0;
  countPanels(job, &sent, &asked);
  const size_t written = job.written.size();
  const size_t doubted = job.panelsInDoubt;
  const bool cut = job.panelCut && doubted == 0;
  // A job whose folder was removed while it ran cannot send the panels
  // whose files went with it, and says so here, once.
  const bool gone = documentFolderGone(job);
  if (doubted == 0 && !cut && ((asked < 2 && sent == 0 && !gone) || sent == asked)) return;
  char text[1024 + 4096];  // with room for the archive's path
  // A move of the tool head is a job of one plot file, but no panel.
  const char* const one = QVR_isToolHeadJob(g->QVR_G_toolHeadAction) ? "The head's move" : "The job's panel";
  if (cut && asked == 1)
    std::snprintf(text, sizeof text, "%s was stopped on its way to the plotter, and part of it may have reached it",
                  one);
  else if (cut && sent == 0)
    std::snprintf(text, sizeof text,
                  "None of the job's %zu panels reached the plotter whole: the first was stopped on its way, and "
                  "part of it may have reached it",
                  asked);
  else if (cut)
    std::snprintf(text, sizeof text,
                  "%zu of the job's %zu panels reached the plotter, and the next was stopped on its way: part of it "
                  "may have reached it",
                  sent, asked);
  else if (doubted > 0 && asked == 1)
    std::snprintf(text, sizeof text,
                  "%s was handed to the serial line, but the line cannot tell whether the plotter received it, so "
                  "it does not count as sent",
                  one);
  else if (doubted > 0)
    std::snprintf(text, sizeof text,
                  "%zu of the job's %zu panels %s handed to the serial line%s, but the line cannot tell how much of "
                  "%s the plotter received, so none counts as sent",
                  doubted, asked, doubted == 1 ? "was" : "were",
                  job.panelCut ? ", and the next was stopped on its way" : "",
                  doubted == 1 && !job.panelCut ? "it" : "them");
  else if (sent == 0 && asked == 1)
    std::snprintf(text, sizeof text, "%s did not reach the plotter", one);
  else if (sent == 0)
    std::snprintf(text, sizeof text, "None of the job's %zu panels reached the plotter", asked);
  else if (gone && asked - sent == 1)
    std::snprintf(text, sizeof text, "%zu of the job's %zu panels reached the plotter, and the other was not sent", sent,
                  asked);
  else if (gone)
    std::snprintf(text, sizeof text, "%zu of the job's %zu panels reached the plotter, and the other %zu were not sent",
                  sent, asked, asked - sent);
  else
    std::snprintf(text, sizeof text, "%zu of the job's %zu panels reached the plotter", sent, asked);
  // A job that sent nothing for certain has taken its files back, unless
  // they may be on the plotter; none is kept where its folder went.
  if (gone)
    append(text, sizeof text, "; %s, so none of its files is kept", folderGoneText(job, true).c_str());
  else if (sent > 0 || doubted > 0 || cut)
    appendKeptApart(text, sizeof text, written - sent, asked - sent, doubted > 0 || (cut && sent == 0));
  append(text, sizeof text, ".");
  // Relative moves carry the head on from where it stands: what reached the
  // plotter has left it elsewhere than where the job began, and a job that
  // starts from the head would start there.
  if ((sent > 0 || doubted > 0 || cut) && QVR_coordinatesAreRelative())
    append(text, sizeof text, " The job's moves are relative, and the head now stands where the send stopped.");
  if (sADMBasic) sADMBasic->MessageAlert(text);
}

void QVR_archiveDocumentFolder(QVRjob& job) {
  if (g->QVR_G_fileOutput) return;
  job.archiveErr = QVR_moveIntoArchive(job.ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef,
                                       job.ticket.QVR_entries[kQVR_ENTRY_ARCHIVE_PROJECT].QVR_container.QVR_itemRef);
  if (job.archiveErr == noErr) job.archived = true;
}

void QVR_tellFolderNotArchived(const QVRjob& job) {
  if (g->QVR_G_fileOutput || !sADMBasic) return;
  if (std::none_of(job.written.begin(), job.written.end(), [](const QVRwrittenFile& f) { return f.sent; })) return;
  const bool gone = documentFolderGone(job);
  if (job.archiveErr == noErr && !gone) return;
  if (gone) {
    // A job that did not send every panel told it with the panels sent.
    size_t sent = 0, asked = 0;
    countPanels(job, &sent, &asked);
    if (sent < asked) return;
    const std::string text =
        folderGoneText(job, false) + ": the panels it sent reached the plotter, but none of its files is kept.";
    sADMBasic->MessageAlert(text.c_str());
    return;
  }
  const std::string text =
      std::string(kQVR_FolderNotArchivedNotice) + " (" + QVR_fileErrorText(job.archiveErr) +
      "), so it stays in processing, at " +
      QVR_macRomanOf(QVR_pathOf(job.ticket.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef)) +
      ": move it into " +
      QVR_archivePlace(job.ticket) + ", or the next job of this drawing will keep the panels it sent apart as not sent.";
  sADMBasic->MessageAlert(text.c_str());
}

void QVR_sendTiles(QVRjob& job) {
  closeProgress();
  g->QVR_G_alertID = kQVR_AskBeforePanel;
  if (g->QVR_G_fileOutput || !g->QVR_G_tempFileOutput || QVR_RUN.CANCELED) return;
  const size_t panels = job.written.size();
  job.panelsAsked = panels;
  bool skipped = false;
  for (size_t k = 0; k < panels; ++k) {
    QVRwrittenFile& f = job.written[k];
    QVR_FileContainer& plot = job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container;
    plot.QVR_itemRef = f.ref;
    const std::u16string name = QVR_charsOf(f.name);
    const size_t units = std::min(name.size(), sizeof plot.QVR_uniName.unicode / sizeof(UniChar));
    plot.QVR_uniName.length = (UInt16)units;
    std::memcpy(plot.QVR_uniName.unicode, name.data(), units * sizeof(UniChar));
    FSGetCatalogInfo(&f.ref, kFSCatInfoNone, nullptr, nullptr, &job.ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_spec,
                     nullptr);
    g->QVR_G_alertID = kQVR_AskBeforePanel;
    const ASInt32 answer = QVR_askBeforeSending(job);
    if (QVR_RUN.CANCELED) return;  // the job could not have its plotter
    if (answer != kQVR_SendAnswerOK) {
      skipped = true;
      continue;
    }
    if (!QVR_readyToSend(job, k, panels)) return;
    QVR_sendPanel(job, k, panels);
    if (QVR_RUN.CANCELED) return;
    f.sent = true;
  }
  // The panels the user skipped were not plotted: the job is not done.
  if (skipped) QVR_RUN.CANCELED = 1;
}
