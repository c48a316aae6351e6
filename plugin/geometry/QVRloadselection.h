// The refresh entry of the selection, called on a selection change, by the
// menu item and by the palette.
#pragma once
#include "platform/sdk/SPTypes.h"

// When the document has a layer: clears CANCELED and the counts and, outside
// red-line mode, counts the selection (QVR_countVectorArtSelected, without a
// segment total); when nothing can be plotted, clears the bounds and
// recomputes the geometry. In red-line mode the count stays 0. Returns 0.
ASErr QVR_loadSelection(SPPluginRef plugin);
