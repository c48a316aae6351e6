// Job and panel driver: sets up the job (panel size, frame and margin, the
// spool containers and the job ticket), then walks one of the two panel
// loops (a single panel with its copies, or the tiles within the panel
// range, for every panel copy): each panel is opened, filled, ended and
// closed, and on the single-panel path sent at once.
#include "plugin/engine/QVRdispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/corefoundation/CFConsole.h"
#include "plugin/engine/QVRclosepanel.h"
#include "plugin/engine/QVRjob.h"
#include "plugin/engine/QVRjobPanel.h"
#include "plugin/engine/QVRjobSize.h"
#include "plugin/engine/QVRmanytiles.h"
#include "plugin/engine/QVRopenpanel.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRplotFiles.h"
#include "plugin/engine/QVRsend.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRstopJob.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

void closeProgress() {
  if (sAIUser->CloseProgress) sAIUser->CloseProgress();
}

bool isToolHeadMove() { return QVR_isToolHeadMove(g->QVR_G_toolHeadAction); }

// Where a move of the tool head takes the raised head (points): the offset,
// the parking or the position point of the tool-head manager. False for a
// plot.
bool toolHeadTarget(QVRDoublePoint* at) {
  const customerOutputStruct& o = QVR_OUT;
  switch (g->QVR_G_toolHeadAction) {
    case kQVR_HeadToOffset: *at = {o.QVR_G_originOffsetX, o.QVR_G_originOffsetY}; return true;
    case kQVR_HeadToParking: *at = {o.QVR_G_toolHeadParkingX, o.QVR_G_toolHeadParkingY}; return true;
    case kQVR_HeadToPosition: *at = {o.QVR_G_toolHeadPositionX, o.QVR_G_toolHeadPositionY}; return true;
    default: return false;
  }
}

// ---- Exits ----------------------------------------------------------------------

// The job is over: the device link it held is let go, a job that failed
// moves its document folder into the archive and takes back the files it
// made there, or keeps them apart, the job lets go of its document folder,
// the strings the spool walk made for the job's ticket are released, and
// the record's copy of the ticket forgets them. (The names of the ticket
// and plot files are interned and stay.)
ASInt32 shortExit(QVRjob& job) {
  // The plotter was the job's from its first panel to its last, the
  // questions between them included; now another program may have it.
  QVR_closeDeviceLink(job.plugin);
  QVR_doubtPanelsSent(job);
  if (QVR_RUN.CANCELED) {
    QVR_tellPanelsSent(job);
    // Nothing of a job that is over stays in processing, where the next
    // job would find it.
    QVR_archiveDocumentFolder(job);
  }
  QVR_tellFolderNotArchived(job);
  // Only once the folder has left processing: a job starting meanwhile
  // would take it, free, for one left behind. Its lock file gone, a folder
  // left empty can be deleted.
  QVR_releaseDocumentFolder();
  if (QVR_RUN.CANCELED) QVR_removeUnsentJobFiles(job);
  QVR_noteJobFiles(job);
  QVR_releaseTicketStrings(&job.ticket);
  QVR_TicketStruct& sent = g->QVR_Answer.QVR_Ticket;
  sent.QVR_spoolerFolder.QVR_cfName = nullptr;
  for (QVR_TicketEntry& e : sent.QVR_entries) e.QVR_container.QVR_cfName = nullptr;
  sent.QVR_chosenJobName = nullptr;
  sent.QVR_chosenName = nullptr;
  sent.QVR_chosenFolderName = nullptr;
  if (QVR_RUN.CANCELED) {
    g->QVR_G_tempFileOutput = 0;
    g->QVR_G_fileOutput = 0;
    QVR_RUN.CANCELED = 1;
  }
  return 0;
}

ASInt32 fullExit(QVRjob& job) {
  QVR_closeJobFile(job);
  closeProgress();
  QVR_archiveDocumentFolder(job);
  return shortExit(job);
}

// ---- The two paths -----------------------------------------------------------------

ASInt32 singlePanelLoop(QVRjob& job) {
  const int panelCopies = isToolHeadMove() ? 1 : (int)QVR_OUT.KVL_OUT_PANCOP;
  job.panelsAsked = panelCopies > 0 ? (size_t)panelCopies : 0;
  // The panel holds its art as a tile does (QVR_holdOnTile).
  QVR_get_PLU_XY_PanelWorkArea(job.plugin, nullptr, job.spec);
  for (int p = 0; p < panelCopies; ++p) {
    if (QVR_RUN.CANCELED) return shortExit(job);
    // A copy is written where the ones before it went: not into a folder
    // removed meanwhile.
    if (p > 0 && QVR_stopWhenFolderGone(job)) return shortExit(job);
    // A device job writes each copy after the one before it was sent: the
    // bar is the writing's again, not the sends' going on with paths.
    if (p > 0 && !g->QVR_G_fileOutput) QVR_showProgressEntry(job.plugin, kQVR_ProgressPanel);
    if (!QVR_openSinglePanelFile(job)) return fullExit(job);
    ASInt32 r = QVR_openPanel(job.plugin, nullptr, job.spec, p);
    QVR_zeroPlacement();
    QVR_startPanelFrame(job);
    if (r == 0) {
      QVRDoublePoint head;
      if (toolHeadTarget(&head)) {
        // The nearest whole unit: 10 mm at 40 units a millimetre is 400,
        // though the product of the point figures falls a hair short; on
        // the panel's edge, its last whole unit.
        const double res = QVR_PLT.KVL_PlRes;
        head = QVR_holdOnPanel({std::round(res * head.h), std::round(res * head.v)}, res * QVR_PLT.KVL_PlXPAN,
                               res * QVR_PLT.KVL_PlYPAN);
        r = QVRtoolUpTo(job.plugin, nullptr, job.spec, head.h, head.v);
        if (r == 0) r = QVR_closePanel(job.plugin, nullptr, job.spec, 0, 0);
      } else {
        if (!QVR_writePanelCopies(job, p, nullptr)) return fullExit(job);
        const QVRDoublePoint end = QVR_panelEndPosition(job, nullptr);
        r = QVR_closePanel(job.plugin, nullptr, job.spec, end.h, end.v);
      }
    }
    if (r != 0) {
      QVR_stopJob();
      return fullExit(job);
    }
    QVR_zeroPlacement();
    if (!QVR_closeJobFile(job) || QVR_RUN.CANCELED) return shortExit(job);
    QVR_showProgressEntry(job.plugin, kQVR_ProgressPanel);
    closeProgress();
    if (QVR_RUN.CANCELED) return shortExit(job);

    if (!g->QVR_G_fileOutput) {
      const ASInt32 answer = QVR_askBeforeSending(job);
      if (answer == kQVR_SendAnswerCancel) QVR_RUN.CANCELED = 1;
      if (answer == kQVR_SendAnswerOK) {
        if (QVR_readyToSend(job, (size_t)p, (size_t)panelCopies)) QVR_sendPanel(job, (size_t)p, (size_t)panelCopies);
        if (!QVR_RUN.CANCELED) job.written.back().sent = true;
        if (QVR_RUN.CANCELED && !QVR_OUT.KVL_OUT_PAUSECBX) return shortExit(job);
      }
    }
    QVR_archiveDocumentFolder(job);
    if (QVR_RUN.CANCELED) return shortExit(job);
  }
  return fullExit(job);
}

// A move of the head goes to the point shown in absolute coordinates,
// whatever the job's coordinate mode: a relative step would start from
// wherever the last move left the head, so a second send would move it on.
// Every language that plots and can write relative coordinates can write
// absolute ones.
ASInt32 singlePanelPath(QVRjob& job) {
  if (!isToolHeadMove()) return singlePanelLoop(job);
  const QVRFlag relative = QVR_PLT.KVL_PlRelMode;
  QVR_PLT.KVL_PlRelMode = 0;
  const ASInt32 r = singlePanelLoop(job);
  QVR_PLT.KVL_PlRelMode = relative;
  return r;
}

// The job's tiles: the panel as the work area gives it, in plotter units.
QVRTileGrid tileGrid(const QVRjob& job) {
  QVRTileGrid grid;
  grid.countX = (int)QVR_OUT.QVR_G_tileCountX;
  grid.countY = (int)QVR_OUT.QVR_G_tileCountY;
  grid.length = QVR_PLT.KVL_PlXPAN * QVR_PLT.KVL_PlRes;
  grid.height = QVR_PLT.KVL_PlYPAN * QVR_PLT.KVL_PlRes;
  grid.overlap = job.o;
  grid.from = (int)QVR_OUT.KVL_OUT_FRPAN;
  grid.to = (int)QVR_OUT.KVL_OUT_TOPAN;
  grid.heightFirst = QVR_heightAxisFirst();  // axes 1 and 2 loop over i outside
  return grid;
}

ASInt32 tilePath(QVRjob& job) {
  QVR_OUT.QVR_G_maxCopies = 1;
  QVR_PANEL.QVR_G_panelWorkArea = QVRDoubleRect{0, 0, 0, 0};
  QVR_get_PLU_XY_PanelWorkArea(job.plugin, nullptr, job.spec);
  const QVRTileGrid grid = tileGrid(job);
  const int nx = grid.countX;
  const int ny = grid.countY;
  const int fromPanel = grid.from;
  const int toPanel = grid.to;
  const bool outerI = grid.heightFirst;
  const int outerCount = outerI ? nx : ny;
  const int innerCount = outerI ? ny : nx;
  job.copyNumber = 1;
  const int panelCopies = (int)QVR_OUT.KVL_OUT_PANCOP;
  // Room for every file the loops make, taken at once: a list grown by
  // doubling would touch twice its memory on the way.
  const long rangePanels = (long)std::min(toPanel, nx * ny) - std::max(fromPanel, 1) + 1;
  if (rangePanels > 0 && panelCopies > 0) {
    const double files = std::min((double)rangePanels * panelCopies, kQVR_MostPlotFiles);
    job.written.reserve(job.written.size() + (size_t)files);
  }
  for (int p = 0; p < panelCopies; ++p) {
    if (p > 0) ++job.copyNumber;
    QVR_RUN.QVR_G_tileNumber = 0;
    for (int a = 0; a < outerCount; ++a) {
      for (int b = 0; b < innerCount; ++b) {
        QVR_RUN.QVR_G_tileStartFlag = 1;
        QVR_RUN.QVR_G_tileNumber += 1;
        if (QVR_RUN.QVR_G_tileNumber > toPanel) break;
        if (QVR_RUN.QVR_G_tileNumber < fromPanel) continue;
        const QVRtileAt t = {outerI ? a : b, outerI ? b : a, (outerI ? a : b) == nx - 1, (outerI ? b : a) == ny - 1};
        // Both indexes every tile: the origin is zeroed after each one, and a
        // tile that kept only the inner index would lie in the first row.
        QVR_PANEL.QVR_G_tileOrigin = QVR_tileOrigin(grid, t.i, t.j);
        QVR_PANEL.QVR_G_tileRect = QVR_tileRect(grid, t.i, t.j);
        QVR_PANEL.QVR_G_tileShift = {0, 0};
        QVR_startPanelFrame(job);
        if (!QVR_openTileFile(job, t.i, t.j)) return fullExit(job);
        if (QVR_openPanel(job.plugin, nullptr, job.spec, QVR_RUN.QVR_G_tileNumber - fromPanel) != 0) {
          QVR_stopJob();
          return fullExit(job);
        }
        if (!QVR_writePanelCopies(job, p, &t)) return fullExit(job);
        const QVRDoublePoint end = QVR_panelEndPosition(job, &t);
        if (QVR_closePanel(job.plugin, nullptr, job.spec, end.h, end.v) != 0) {
          QVR_stopJob();
          return fullExit(job);
        }
        QVR_zeroPlacement();
        if (!QVR_closeJobFile(job) || QVR_RUN.CANCELED) return fullExit(job);
      }
    }
  }
  // A panel range that holds no panel of the job has written nothing; that
  // is no job done.
  if (job.written.empty() && nx * ny > 0 && !QVR_RUN.CANCELED) {
    char text[200];
    if (fromPanel == toPanel)
      std::snprintf(text, sizeof text,
                    "QVR Korvelix: panel %d was asked for, but this job has %d; nothing was plotted !\n", fromPanel,
                    nx * ny);
    else
      std::snprintf(text, sizeof text,
                    "QVR Korvelix: the panels %d to %d were asked for, but this job has %d; nothing was plotted !\n",
                    fromPanel, toPanel, nx * ny);
    QVR_stopJob(text);
    return fullExit(job);
  }
  QVR_sendTiles(job);
  return fullExit(job);
}

}  // namespace

bool QVR_jobHasTiles() {
  return !isToolHeadMove() && (QVR_OUT.KVL_OUT_COP > QVR_OUT.QVR_G_copiesFit || QVR_OUT.KVL_OUT_MAXTOP != 1 ||
                               QVR_OUT.KVL_OUT_REDLINE);
}

ASInt32 QVR_dispatch(SPPluginRef plugin, FILE* /*file*/, FSSpec fileSpec, KorvelixOptiNode* first) {
  QVRjob job = {};
  job.plugin = plugin;
  job.spec = fileSpec;
  job.first = first;

  QVR_showProgressEntry(plugin, kQVR_ProgressPanel);
  // A cancel or failure before the driver (the optimiser's reading) ends
  // the job here: nothing of it is written or sent.
  if (QVR_RUN.CANCELED) return shortExit(job);

  const ASInt32 action = g->QVR_G_toolHeadAction;
  const bool tiles = QVR_jobHasTiles();
  // Tiles that overlap by a whole panel never move on: whatever road the
  // overlap and the panel came by, such a job writes nothing.
  if (!isToolHeadMove() && !QVR_tileOverlapFits()) {
    const customerPlotterStruct& p = QVR_PLT;
    char why[kQVR_OverlapTextSize];
    QVR_describeOverlapMisfit(p.KVL_PLT_OVERL, p.KVL_PlXPAN, p.KVL_PlYPAN, why, sizeof why);
    char text[kQVR_OverlapTextSize + 100];
    std::snprintf(text, sizeof text,
                  "This job cannot be cut into panels: %s. Lower the overlap or make the panel larger.", why);
    QVR_stopJob(text);
    return shortExit(job);
  }
  // Where the job's art lies on its panels.
  KVLR10_panelRectsStruct& pr = QVR_PANEL;
  QVR_zeroPlacement();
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
  // A range that runs on past the job's last panel ends there, as the
  // output dialog's last-panel field holds it, so that the ticket names the
  // panels plotted. (One that holds no panel of the job is told once the
  // tiles are gone through.)
  if (tiles) {
    const double panels = QVR_OUT.QVR_G_tileCountX * QVR_OUT.QVR_G_tileCountY;
    if (QVR_OUT.KVL_OUT_FRPAN <= panels && QVR_OUT.KVL_OUT_TOPAN > panels) QVR_OUT.KVL_OUT_TOPAN = panels;
  }

  // The job's size is settled before its first write: one too large, or one
  // cut at the panel cap that the user does not accept, writes nothing. A
  // tile writes again what of the art crosses it.
  if (!isToolHeadMove() && !QVR_OUT.KVL_OUT_REDLINE) {
    char refusal[kQVR_JobSizeTextSize];
    // The plot files follow from the settings alone; measuring the art
    // first would walk every tile of a grid that cannot be written, which
    // for art lying far apart takes minutes.
    if (!QVR_jobFilesAccepted(plugin, QVR_measureJob(plugin, tiles, 0), refusal, sizeof refusal)) {
      QVR_stopJob(refusal);
      return shortExit(job);
    }
    long held = 0;
    const AIArtHandle* arts = QVR_heldSelection(&held);
    const double artMoves = tiles ? QVR_tileJobMoves(plugin, first, tileGrid(job), QVR_jobCopies())
                                  : QVR_passMoves(arts, held);
    // Cancelled while the tiles were measured: nothing is written.
    if (QVR_RUN.CANCELED) return shortExit(job);
    if (tiles) QVR_showProgressEntry(plugin, kQVR_ProgressPanel);
    const QVR_JobSize size = QVR_measureJob(plugin, tiles, artMoves);
    KorvConsolePrintf("[QVR Korvelix : QVRdispatch] the job writes %.0f plot file%s, at most %.0f bytes\n", size.files,
                      size.files == 1 ? "" : "s", size.bytes);
    if (!QVR_jobSizeAccepted(plugin, size, refusal, sizeof refusal)) {
      QVR_stopJob(refusal);
      return shortExit(job);
    }
    if (tiles && QVR_tileGridCapped() && !QVR_userAcceptsTileCap(size)) {
      QVR_stopJob();
      return shortExit(job);
    }
  }
  if (!g->QVR_G_fileOutput) g->QVR_G_tempFileOutput = 1;

  QVR_RUN.QVR_G_tileStartFlag = 0;
  QVR_RUN.QVR_G_pathSerial = 1;
  QVR_RUN.QVR_G_tileNumber = 1;

  const QVR_TicketStruct blank = {};
  job.ticket = QVR_PLT.KVL_PlEmul == kQVR_EmulGencia ? QVR_justlocateTemporaryFileContainers(plugin, blank)
                                                      : QVR_createTemporaryFileContainers(plugin, blank);
  if (job.ticket.QVR_ticketStatus != 0) QVR_RUN.CANCELED = 1;
  if (QVR_RUN.CANCELED) return fullExit(job);

  const ASInt32 method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  if (method != kQVR_OutputCentronics && method != kQVR_OutputFile && QVR_PLT.KVL_PlEmul != kQVR_EmulGencia) {
    if (!QVR_writeJobTicket(job)) return fullExit(job);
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
