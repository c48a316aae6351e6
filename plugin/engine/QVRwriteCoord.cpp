// Coordinate text of the plotter languages. Every value of a point is cut
// toward zero at the requested decimals (never rounded) and saturates at the
// 32-bit unit count, so the text never overflows its buffer. Only the sign of
// small negative values differs from the shared number writers.
#include "plugin/engine/QVRwriteCoord.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"

namespace {

// How a small negative value is signed.
enum SignRule {
  kSignDialog,    // (-0.5, 0] is 0, (-1, -0.5] is -1: like the dialog numbers
  kSignStrict,    // negative exactly when below 0 (relative coordinates)
  kSignCutSmall,  // (-1, 0) is 0, -1 or less keeps its sign
};

constexpr short kMaxDecimals = 9;

SignRule modelRule() { return QVR_PLT.KVL_PlRelMode ? kSignStrict : kSignDialog; }

// Writes one value and returns the end of its text. The digits are those of
// the shared number writers; only the sign rule is the coordinates' own.
char* valueText(SPPluginRef plugin, char* out, double value, short decimals, SignRule rule) {
  short d = decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals);
  switch (rule) {
    case kSignStrict:
      if (value < 0) {
        *out++ = '-';
        value = -value;
      }
      return QVRconvertDouble(out, value, d);
    case kSignCutSmall:  // the plot-file rule outside relative mode
      return QVRconvertDouble4Write(plugin, out, value, d);
    default:
      return QVRconvertDouble(out, value, d);
  }
}

char* literal(char* out, const char* text) {
  while (*text) *out++ = *text++;
  *out = 0;
  return out;
}

}  // namespace

char* QVRconvertCoordText(SPPluginRef plugin, char* out, double x, double y, short decimals) {
  char* p = out;
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulDIN) {
    // DIN 66025 words, always with hundredths of a unit.
    p = literal(p, "SX");
    p = valueText(plugin, p, x, 2, kSignStrict);
    p = literal(p, "Y");
    return valueText(plugin, p, y, 2, QVR_PLT.KVL_PlRelMode ? kSignStrict : kSignCutSmall);
  }
  const SignRule rule = modelRule();
  p = valueText(plugin, p, x, decimals, rule);
  *p++ = ',';
  return valueText(plugin, p, y, decimals, rule);
}

char* QVRconvertAristomatCoord(SPPluginRef plugin, char* out, double x, double y,
                               short decimals) {
  char* p = literal(out, "X");
  p = valueText(plugin, p, x, decimals, modelRule());
  p = literal(p, "Y");
  return valueText(plugin, p, y, decimals, modelRule());
}

char* QVRconvert3DCoord(SPPluginRef plugin, char* out, double x, double y, double z,
                        short decimals) {
  bool din = QVR_PLT.KVL_PlEmul == kQVR_EmulDIN;
  char* p = din ? literal(out, "SX") : out;
  p = valueText(plugin, p, x, decimals, modelRule());
  p = literal(p, din ? "Y" : ",");
  p = valueText(plugin, p, y, decimals, modelRule());
  p = literal(p, din ? "Z" : ",");
  return valueText(plugin, p, z, decimals, modelRule());
}
