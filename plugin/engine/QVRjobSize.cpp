// The size of a plot job before its first write, the bounds it must keep,
// and the question before a job cut at the panel cap.
#include "plugin/engine/QVRjobSize.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"

namespace {

// The moves of one pass of a frame: on a tile, a travel before each side
// drawn after one that is not, and the lift at the end.
const double kMovesPerFrame = 6;

// A count as people read it: 9,999,800,001.
std::string grouped(double n) {
  char digits[64];
  const int length = std::snprintf(digits, sizeof digits, "%.0f", n);
  std::string s;
  for (int k = 0; k < length; ++k) {
    if (k > 0 && (length - k) % 3 == 0) s += ',';
    s += digits[k];
  }
  return s;
}

// Plot data in the unit that reads best, to `decimals` places.
std::string amount(double bytes, int decimals = 1) {
  static const char* const kUnits[] = {"bytes", "KB", "MB", "GB", "TB"};
  size_t unit = 0;
  while (bytes >= 1024 && unit + 1 < sizeof kUnits / sizeof *kUnits) bytes /= 1024, ++unit;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f %s", unit == 0 ? 0 : decimals, bytes, kUnits[unit]);
  return text;
}

// An amount above the bound and the bound, told so that the one reads as
// more than the other: to two places where one would show them alike,
// in bytes where two would.
std::pair<std::string, std::string> amountsAbove(double bytes, double bound) {
  for (int decimals = 1; decimals <= 2; ++decimals)
    if (amount(bytes, decimals) != amount(bound, decimals)) return {amount(bytes, decimals), amount(bound, 1)};
  return {grouped(bytes) + " bytes", grouped(bound) + " bytes"};
}

std::string plural(double n, const char* one, const char* many) { return grouped(n) + " " + (n == 1 ? one : many); }

// A field of the output dialog's job section, quoted, by the text its
// dialog's string list gives the icon before it.
std::string fieldName(SPPluginRef plugin, int32_t icon) {
  char text[64] = "";
  if (sADMBasic && sADMBasic->GetIndexString) sADMBasic->GetIndexString(plugin, kQVR_GoStrings, icon, text, sizeof text);
  return std::string("\"") + text + "\"";
}

}  // namespace

double QVR_mostBytesPerMove(SPPluginRef plugin, double passes) {
  // The writers keep the plotter's state (where the tool stands, which
  // velocity it holds) in the run record, and some settle their coordinate
  // mode in the plotter settings.
  const KVLR10_gStuffStruct run = QVR_RUN;
  const customerPlotterStruct plotter = QVR_PLT;
  const double far = std::max(QVR_PLT.KVL_PlXPAN, QVR_PLT.KVL_PlYPAN) * QVR_PLT.KVL_PlRes;
  const FSSpec nowhere = {};
  double most = 0;
  for (const int32_t pass : {0, (int32_t)std::max(0.0, passes - 1)}) {
    for (const bool travel : {true, false}) {
      // From each corner to the one across it: with the origin at the
      // panel's centre, a model that writes x the other way writes both
      // coordinates negative in a corner off the diagonal through the origin.
      for (const double fromX : {0.0, far}) {
        for (const double fromY : {0.0, far}) {
          QVR_RUN.QVR_G_lastX = fromX;
          QVR_RUN.QVR_G_lastY = fromY;
          QVR_RUN.QVR_G_upVelocityActive = QVR_RUN.QVR_G_downVelocityActive = 0;
          QVR_RUN.QVR_G_passIndex = pass;
          QVRbeginCountingPlotText();
          QVR_openpath(plugin, nullptr, nowhere);
          if (travel)
            QVRtoolUpTo(plugin, nullptr, nowhere, far - fromX, far - fromY);
          else
            QVRtoolDownTo(plugin, nullptr, nowhere, far - fromX, far - fromY);
          most = std::max(most, QVRendCountingPlotText());
        }
      }
    }
  }
  QVR_RUN = run;
  QVR_PLT = plotter;
  return most;
}

QVR_JobSize QVR_measureJob(SPPluginRef plugin, bool tiles, double moves) {
  const customerOutputStruct& o = QVR_OUT;
  QVR_JobSize job = {};
  job.panels = 1;
  job.tiles = tiles;
  if (tiles) {
    const double all = o.QVR_G_tileCountX * o.QVR_G_tileCountY;
    const double from = std::max(1.0, std::floor(o.KVL_OUT_FRPAN)), to = std::min(all, std::floor(o.KVL_OUT_TOPAN));
    job.panels = to >= from ? to - from + 1 : 0;
  }
  job.panelCopies = std::max(1.0, std::floor(o.KVL_OUT_PANCOP));
  job.copies = QVR_jobCopies();
  job.passes = std::max(1.0, std::floor(o.KVL_OUT_STPS));
  job.files = job.panels * job.panelCopies;
  job.artWrites = job.copies * job.passes * job.panelCopies;
  // A pass writes each copy of the art on one panel, or what of all copies
  // crosses each tile; and a frame round every copy on every panel.
  const double artMoves = tiles ? moves : job.copies * moves;
  const double frameMoves = o.KVL_OUT_CADRECBX ? kMovesPerFrame * job.copies * job.panels : 0;
  job.moveBytes = QVR_mostBytesPerMove(plugin, job.passes);
  job.bytes = job.passes * job.panelCopies * (artMoves + frameMoves) * job.moveBytes +
              job.files * kQVR_PlotFileSetUpBytes;
  return job;
}

double QVR_jobCopies() { return std::max(1.0, std::floor(QVR_OUT.KVL_OUT_COP)); }

namespace {

// Why the job's plot files are too many, or "".
std::string filesRefusal(SPPluginRef plugin, const QVR_JobSize& job) {
  if (!(job.files > kQVR_MostPlotFiles)) return "";
  return "This job would write " + plural(job.files, "plot file", "plot files") + " (" +
         plural(job.panels, "panel", "panels") + " x " + fieldName(plugin, kQVR_GoPanelCopiesIcon) + " " +
         grouped(job.panelCopies) + "), more than the " + grouped(kQVR_MostPlotFiles) +
         " a job may have. Check the scale, the panel size and any point lying far from the art, or plot a "
         "range of panels.";
}

bool told(const std::string& why, char* message, size_t size) {
  if (message && size) std::snprintf(message, size, "%s", why.c_str());
  return why.empty();
}

}  // namespace

bool QVR_jobFilesAccepted(SPPluginRef plugin, const QVR_JobSize& job, char* message, size_t size) {
  return told(filesRefusal(plugin, job), message, size);
}

bool QVR_jobSizeAccepted(SPPluginRef plugin, const QVR_JobSize& job, char* message, size_t size) {
  // The settings as the output dialog names them, with the count each holds.
  const std::string copies = fieldName(plugin, kQVR_GoCopiesIcon), repeats = fieldName(plugin, kQVR_GoRepeatsIcon),
                    panelCopies = fieldName(plugin, kQVR_GoPanelCopiesIcon);
  std::string why = filesRefusal(plugin, job);
  if (why.empty() && job.bytes > kQVR_MostJobBytes) {
    const auto [bytes, bound] = amountsAbove(job.bytes, kQVR_MostJobBytes);
    why = "This job would write the art " + plural(job.artWrites, "time", "times") + " (" + copies + " " +
          grouped(job.copies) + " x " + repeats + " " + grouped(job.passes) + " x " + panelCopies + " " +
          grouped(job.panelCopies) + ")" + (job.tiles ? " over " + plural(job.panels, "panel", "panels") : "") +
          ", up to " + bytes + " of plot data, more than the " + bound + " a job may have. Lower " + copies + ", " +
          repeats + " or " + panelCopies + (job.tiles ? ", or make the panels larger." : ".");
  }
  return told(why, message, size);
}

bool QVR_userAcceptsTileCap(const QVR_JobSize& job) {
  if (!sADMBasic || !sADMBasic->YesNoAlert) return false;
  const std::string question =
      "The art needs more than " + grouped(kQVR_MaxTilesPerAxis) +
      " panels along one side: only " + grouped(QVR_OUT.QVR_G_tileCountX) + " x " +
      grouped(QVR_OUT.QVR_G_tileCountY) + " panels are plotted (" + plural(job.panels, "panel", "panels") +
      " of this job) and the art beyond them is dropped. Check the scale, the panel size and any point lying far "
      "from the art. Plot these panels anyway?";
  return sADMBasic->YesNoAlert(question.c_str()) == kADMYesAnswer;
}
