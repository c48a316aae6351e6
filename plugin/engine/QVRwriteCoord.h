// Coordinate text: a point in plotter units as the text of the current
// plotter language ("x,y", "Xx Yy" for the Aristomat line, "x,y,z", and the
// "SX..Y..Z.." letters of emulation 17031).
#pragma once
#include <cstdint>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"

// Room every converter may use in its output buffer, terminator included.
enum { kQVR_CoordTextSize = 64 };

// Each converter writes into `out` (at least kQVR_CoordTextSize bytes) and
// returns a pointer to the terminating zero it wrote. Values are cut toward
// zero at `decimals` places (0 to 9; others are clamped), saturate at
// 4294967295 units, and a non-finite value is written as 0 (the command writer
// refuses such lines before they get here).
inline char* QVRconvertCoord(SPPluginRef plugin, char* out, double x, double y, short decimals);
char* QVRconvertCoordText(SPPluginRef plugin, char* out, double x, double y, short decimals);
char* QVRconvertAristomatCoord(SPPluginRef plugin, char* out, double x, double y, short decimals);
char* QVRconvert3DCoord(SPPluginRef plugin, char* out, double x, double y, double z,
                        short decimals);

// Whether both values of a point are whole numbers of fewer than 33 bits
// (relative steps are whole), and their text "x,y": the digits after a minus
// when below 0, under every sign rule. Returns the terminator written.
inline bool QVRisWholeCoord(double x, double y) {
  return x > -4294967296.0 && x < 4294967296.0 && y > -4294967296.0 && y < 4294967296.0 &&
         (double)(int64_t)x == x && (double)(int64_t)y == y;
}
[[gnu::always_inline]] inline char* QVRwriteWholeCoord(char* out, double x, double y) {
  const int64_t wx = (int64_t)x, wy = (int64_t)y;
  char* p = QVRwriteWhole(out, (uint32_t)(wx < 0 ? -wx : wx), wx < 0);
  *p++ = ',';
  return QVRwriteWhole(p, (uint32_t)(wy < 0 ? -wy : wy), wy < 0);
}

// Only the DIN words and decimals need the general converter,
// QVRconvertCoordText. Inline: every coordinate of a plot comes through here.
inline char* QVRconvertCoord(SPPluginRef plugin, char* out, double x, double y, short decimals) {
  if (decimals <= 0 && QVR_PLT.KVL_PlEmul != kQVR_EmulDIN && QVRisWholeCoord(x, y))
    return QVRwriteWholeCoord(out, x, y);
  return QVRconvertCoordText(plugin, out, x, y, decimals);
}
