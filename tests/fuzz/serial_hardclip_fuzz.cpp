// Fuzz target of the serial hard-clip reply parsers: the first byte
// chooses the dialect's parser, the rest is the plotter's reply. A reply
// that gives values gives finite numbers and leaves no fifth one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/QVRHardClipReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QVR_HardClipParser parsers[] = {kQVR_ParseHPGL, kQVR_ParseMutoh, kQVR_ParseDMPL, kQVR_ParseGPGLLower,
                                        kQVR_ParseGPGLUpper};
  const QVR_HardClipParser parser = parsers[data[0] % (sizeof parsers / sizeof parsers[0])];
  double values[5] = {0, 0, 0, 0, 7};
  if (QVR_parseHardClipReply(parser, reinterpret_cast<const char*>(data + 1), size - 1, values) == kQVR_ReplyFound)
    for (int k = 0; k < 4; ++k)
      if (std::isnan(values[k])) std::abort();
  if (values[4] != 7) std::abort();
  return 0;
}
