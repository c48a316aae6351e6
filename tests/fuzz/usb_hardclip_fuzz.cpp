// Fuzz target of the USB hard-clip reply reading: the first byte chooses
// the emulation the reply is read as, the rest is the plotter's reply.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/QVRHardClipReply.h"
#include "plugin/core/QVRconstants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t emulations[] = {kQVR_EmulHPGL, kQVR_EmulMutoh, kQVR_EmulDMPL, kQVR_EmulGPGL,
                                kQVR_EmulSummaHPGL, kQVR_EmulIolineDMPL};
  const int32_t emulation = emulations[data[0] % (sizeof emulations / sizeof emulations[0])];
  double values[5] = {0, 0, 0, 0, 7};
  if (QVR_parseUSBHardClipReply(emulation, reinterpret_cast<const char*>(data + 1), size - 1, values) == kQVR_ReplyFound)
    for (int k = 0; k < 4; ++k)
      if (std::isnan(values[k])) std::abort();
  if (values[4] != 7) std::abort();
  return 0;
}
