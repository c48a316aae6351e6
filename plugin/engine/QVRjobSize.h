// The size of a plot job, known before anything of it is written: its plot
// files, how often the art is written, and the bytes that implies. Settings
// that are each within range multiply without limit (copies x passes x
// copies of each panel x panels); a job above the bounds stops before its
// first write, with a message that names the count and the settings that
// made it.
#pragma once
#include <cstddef>

#include "platform/sdk/SPTypes.h"

// The bounds: plot files of one job, and its plot data (counted from the
// moves the art writes, curves flattened, on a tiled job what crosses each
// tile with the travel into and out of it, each move at the most bytes a
// move of the job can take, and the set-up and end of every plot file).
constexpr double kQVR_MostPlotFiles = 10000;
constexpr double kQVR_MostJobBytes = 1024.0 * 1024 * 1024;
// What a plot file's set-up and end take at most, the moves of the art and
// the frame aside (the longest, of any language, take some 150 bytes).
constexpr double kQVR_PlotFileSetUpBytes = 1024;

struct QVR_JobSize {
  bool tiles;          // cut into tiles
  double panels;       // panels written per panel copy: the tiles of the range, or 1
  double panelCopies;  // KVL_OUT_PANCOP
  double copies;       // KVL_OUT_COP, the copies on each panel
  double passes;       // KVL_OUT_STPS, passes over every copy
  double files;        // plot files: panels x panel copies
  double artWrites;    // the art written: copies x passes x panel copies
  double moveBytes;    // the most bytes one move writes
  double bytes;        // at most this much plot data
};

// The job the driver is about to write from the settings in g: one panel,
// whose art writes `moves` moves a pass for each copy (QVR_passMoves), or
// the tile road (`tiles`: the tiles from KVL_OUT_FRPAN to KVL_OUT_TOPAN),
// whose tiles write `moves` moves a pass for all copies together
// (QVR_tileJobMoves); and the frame when it is on. A move's bytes are those
// the current language writes for a move to the panel's farthest coordinate
// (QVR_mostBytesPerMove).
QVR_JobSize QVR_measureJob(SPPluginRef plugin, bool tiles, double moves);

// The copies written on each panel, as the job counts them.
double QVR_jobCopies();

// The most bytes one move of the art or the frame writes in the current
// language and settings, counted as the tool writers write it (nothing is
// written): a travel and a cut from each corner of a square of the largest
// coordinate a panel holds (KVL_PlXPAN, KVL_PlYPAN at KVL_PlRes) to the
// corner across it (one of them writes both coordinates, or both steps,
// negative, whichever way the model turns x), each with the velocity
// command that a change between travel and cut sends first, the tool lift
// of a raised tool, and the depth step a path starts with at
// the first and the last of `passes` passes (each pass cuts deeper). No
// coordinate of a panel, nor a relative step between two, is written
// longer, so no move of the job takes more. Leaves the run state and the
// plotter settings as they were.
double QVR_mostBytesPerMove(SPPluginRef plugin, double passes);

// True when the job lies within the bounds; otherwise false with the message
// (`size` bytes, always terminated; kQVR_JobSizeTextSize holds it whole),
// which names the settings as the output dialog's job section names them.
enum { kQVR_JobSizeTextSize = 512 };
bool QVR_jobSizeAccepted(SPPluginRef plugin, const QVR_JobSize& job, char* message, size_t size);
// The first of those bounds alone, the plot files: it needs only the
// settings (a job measured with no moves), so a job refused for it is
// refused before the art is measured, with the same message.
bool QVR_jobFilesAccepted(SPPluginRef plugin, const QVR_JobSize& job, char* message, size_t size);

// The question asked before a job whose tile grid was cut to the panel cap:
// the art beyond the last panel of a side would be dropped. True when the
// user accepts that (the host's yes/no alert).
bool QVR_userAcceptsTileCap(const QVR_JobSize& job);
