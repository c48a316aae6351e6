// Fuzz target of the device bundle's job-ticket reader: any bytes are read
// as a ticket's property list into a block of job values. Whatever it
// holds, the reader answers one of its codes and its read size stays one
// the stream can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRFoundationLog.h"
#include "foundation/QVRJobTicketReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QVR_silenceLog(true);
  QVR_jobValues v = {};
  v.QVR_readSize = 64;
  const int32_t code = QVR_readJobTicketXML(data, size, v);
  if (code != kQVR_Success && code != kQVR_ErrTicket && code != kQVR_ErrTicketNoTerminator &&
      code != kQVR_ErrTicketNoTool)
    std::abort();
  if (v.QVR_readSize == 0 || v.QVR_readSize > 255) std::abort();
  return 0;
}
