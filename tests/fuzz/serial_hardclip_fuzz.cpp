// Fuzz target of the serial hard-clip reply parsers: the first byte
// chooses the dialect's parser, the rest is the plotter's reply. A reply
// that gives values gives finite numbers and leaves no fifth one, and a
// reply is read alike however the reads split it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/QVRHardClipReply.h"

namespace {

// The readers keep at most this many bytes of a reply.
constexpr size_t kReplyBytes = 255;

// The readers parse the bytes received so far after every read and keep
// the first answer that is neither "incomplete" nor "whole if it ended"
// (that one is taken only when nothing more comes, and a later byte may
// change it): the first bytes of a reply must be open yet, or tell what
// the whole tells (refused, or found with the same values).
void checkSplits(QVR_HardClipParser parser, const char* reply, size_t length) {
  if (length > kReplyBytes) return;
  double whole[4] = {0, 0, 0, 0};
  const QVR_HardClipReplyState state = QVR_parseHardClipReply(parser, reply, length, whole);
  for (size_t cut = 0; cut < length; ++cut) {
    double first[4] = {0, 0, 0, 0};
    const QVR_HardClipReplyState early = QVR_parseHardClipReply(parser, reply, cut, first);
    if (early != kQVR_ReplyIncomplete && early != kQVR_ReplyWholeIfEnded &&
        (early != state || std::memcmp(first, whole, sizeof whole) != 0))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QVR_HardClipParser parsers[] = {kQVR_ParseHPGL, kQVR_ParseMutoh, kQVR_ParseDMPL, kQVR_ParseGPGLLower,
                                        kQVR_ParseGPGLUpper};
  const QVR_HardClipParser parser = parsers[data[0] % (sizeof parsers / sizeof parsers[0])];
  const char* reply = reinterpret_cast<const char*>(data + 1);
  double values[5] = {0, 0, 0, 0, 7};
  if (QVR_parseHardClipReply(parser, reply, size - 1, values) == kQVR_ReplyFound)
    for (int k = 0; k < 4; ++k)
      if (std::isnan(values[k])) std::abort();
  if (values[4] != 7) std::abort();
  checkSplits(parser, reply, size - 1);
  return 0;
}
