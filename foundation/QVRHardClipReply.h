// The hard-clip replies of the plotters' dialects: the four limits read
// out of the bytes a plotter answered, over a serial line or over USB. The
// bytes come from outside and may be anything; the parsers read no further
// than the length they are given and keep what they have not found.
#pragma once
#include <cstddef>
#include <cstdint>

// The parsers, by the dialect's family. Each reads `reply` (length bytes,
// from the first byte) and, when the values are all there, stores them and
// returns true. Numbers may carry a leading '-'; a number ends at a '.'
// (its fraction is not read).
enum QVR_HardClipParser {
  kQVR_ParseHPGL,       // x1,y1,x2,y2 and a line end
  kQVR_ParseMutoh,      // values separated by blanks, '%' starts them again
  kQVR_ParseDMPL,       // the values after the reply's fourth comma
  kQVR_ParseGPGLLower,  // x1,y1 and a line end (reply to "[")
  kQVR_ParseGPGLUpper,  // x2,y2 and a line end (reply to "U")
};
// values[4]: x1, y1, x2, y2; the GP-GL parsers fill only their two.
bool QVR_parseHardClipReply(QVR_HardClipParser parser, const char* reply, size_t length, double values[4]);

// The USB query's reading of a reply of emulation `emulation` (the
// emulation the reply is read as): the parser of its family, for DM/PL
// from the first "(0" of the reply on.
bool QVR_parseUSBHardClipReply(int32_t emulation, const char* reply, size_t length, double values[4]);
