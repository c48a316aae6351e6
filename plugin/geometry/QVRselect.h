// Reading the selection: which selected paths can be plotted, how many, and
// their common bounds with and without half their stroke width.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRGlobals.h"

// Counts the selected paths (no guides, no lone anchor points) and computes
// their bounds into g, then recomputes the project geometry. Returns 0 when
// paths were counted, and also when the palette or the current layer does
// not exist (then *count is 0 and *matches null); 'STOP' when nothing can be
// plotted: nothing selected, a selected text, placed, raster, mesh, symbol,
// foreign or plug-in art, or no usable path (count 0, bounds cleared).
// On 0 with paths, *matches is a host memory handle holding exactly the
// *count counted paths in selection order; the caller releases it with AI
// MdMemory. The segment total is computed only when noSegmentTotal is 0.
// `matches` and `count` may be null when the caller wants neither.
ASErr QVR_countVectorArtSelected(SPPluginRef plugin, AIArtHandle*** matches, long* count, long* unused,
                                 unsigned char noSegmentTotal, unsigned char unused2);

// What blocked the last count of the selection (QVR_countVectorArtSelected
// answering 'STOP' for selected art that cannot be plotted): one line per
// kind, "the selection holds 6 text objects: convert text to outlines or
// leave it out of the selection", into `out` (`size` bytes, always
// terminated). False with an empty text when no such art was selected.
bool QVR_describeRefusedSelection(char* out, size_t size);

// Why the last reading of the selection (a count, or the lone-point test
// when it found one) left nothing to plot, for the user: the refused art as
// above, else the lone anchor points and guides it left out, one line per
// kind ("the selection holds 1 lone anchor point: a path needs two points or
// more to be plotted"), else "nothing is selected: select the paths to
// plot", or "no document is open" when the host has none. Into `out` (`size`
// bytes, always terminated). False with an empty text when that reading
// found paths to plot.
bool QVR_describeUnplottableSelection(char* out, size_t size);

// The bounds (points) of all the art the last count of the selection found
// selected, the art it refused included, so that a selection that cannot be
// plotted still shows its size; zero when nothing was selected.
QVRDoubleRect QVR_selectedArtBounds(void);

// The kinds of selected art (AIArt kinds) that make a selection
// unplottable, by index from 0; -1 past the end.
int QVR_refusedArtKindCount(void);
short QVR_refusedArtKind(int index);

// A count that finds paths keeps what it read (the paths, each one's bounds
// less half the stroke, the state its path loop ends with). A later count
// with the document unchanged since (by the host's change count) hands back
// a copy of the same array and leaves the same state without asking the
// host about every path again. While a plot job holds the reading it is
// taken as it is (the selection and the document do not change while a job
// runs); holding keeps a reading that still holds, letting go forgets it.
void QVR_holdSelectionReading(bool hold);
// Forgets the kept reading (the plug-in shuts down).
void QVR_forgetSelectionReading();
// The paths of the held reading and their count, valid until the reading is
// let go; null (count 0) when no reading is held.
AIArtHandle* QVR_heldSelection(long* count);
// Per held path, in the order of QVR_heldSelection: its bounds less half the
// stroke width, as the count read them; *failed lists (ascending, *failures
// of them) the paths whose bounds the host did not give. Null when no
// reading is held, or its bounds were let go.
const AIRealRect* QVR_heldPathBounds(const uint32_t** failed, size_t* failures);
// Lets go of the held paths' bounds for the rest of the job (a job of one
// panel has no use for them once the optimiser has read them).
void QVR_releaseHeldPathBounds();
// A number that changes whenever the held paths may have changed: an array
// from QVR_heldSelection taken under the same number still holds the same
// paths.
unsigned long QVR_heldSelectionGeneration();

// Counts one path: adds one to the selected-path count and stores its host
// bounds and its bounds less half its stroke width. Returns the bounds
// query's error.
ASErr QVR_Count_Art_Bounds(SPPluginRef plugin, AIArtHandle art);

// The lone-point test run first on a selection change: when the selection is
// one path of a single anchor, sets QVR_G_singlePointSelected and resets the
// selection state. Releases what it asks for; *matches and *count (when
// given) come back null and 0. Returns 0.
ASErr QVRcheckisArtsorOpenArts(SPPluginRef plugin, AIArtHandle*** matches, long* count, long* unused,
                               unsigned char unused2, unsigned char unused3);

// Clears the selected-path count, the segment total and every selection
// bound, then recomputes the geometry (which clears the copies).
void QVR_Init_Pathnum(SPPluginRef plugin, unsigned char unused);

// The three watched notifiers (selection, document changed, properties) off
// while the plug-in works on the document; the value read from the selection
// notifier is handed back to QVR_restoreWatchedNotifiers.
ASBoolean QVR_watchedNotifiersOff(void);
void QVR_restoreWatchedNotifiers(ASBoolean active);
