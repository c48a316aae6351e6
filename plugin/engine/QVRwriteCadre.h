// Frames: the outline of the framed project on one panel, and the part of
// the frame that falls on one tile.
#pragma once
#include "plugin/engine/QVRplotWriter.h"

// The rectangle QVR_G_frameOnPanel as one tool-down run from its bottom left
// corner, up, right, down and back. Nothing for a tool-head move. Returns 0
// or the first non-zero result of a writer.
ASInt32 QVR_writeCadre(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
// The chosen sides of QVR_G_tileFrameRect (flags 0 leave a side out), in the
// order left, top, right, bottom, raising the tool over the sides left out.
// Returns 0 or the first non-zero result of a writer.
ASInt32 QVR_writeCadrewithinTiles(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
                                  unsigned char left, unsigned char top, unsigned char right,
                                  unsigned char bottom);
