// The texts of the USB layer's failure codes.
#include <gtest/gtest.h>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRIOKitErrors.h"
#include "platform/corefoundation/CFString.h"
#include "tests/support/FastClock.h"

namespace {

// Reads the status text out of the global answer, where QVR_logIOError leaves it, so it shows the
// latest call only.
std::string status() {
  char buffer[512] = {};
  CFStringGetCString(gQVR_FoundationStruct.Answer.QVR_statusMessage, buffer, sizeof buffer, kCFStringEncodingUTF8);
  return buffer;
}

TEST(IOKitErrors, EveryCodeOfTheTableAnswersItselfWithItsText) {
  KorvFastClock quiet;
  int rows = 0;
  for (uint32_t low = 0x2bc; low <= 0x2f0; ++low) {
    const IOReturn code = (IOReturn)(0xE0000000u | low);
    // These three codes have no row, so they answer with kIOReturnNotResponding, the fallback for
    // an unknown code.
    const bool inTable = low != 0x2c6 && low != 0x2cb && low != 0x2dc;
    EXPECT_EQ(QVR_logIOError(code), inTable ? code : kIOReturnNotResponding) << std::hex << low;
    rows += inTable;
  }
  for (IOReturn code : {(IOReturn)kIOReturnInvalid, (IOReturn)22007}) {
    EXPECT_EQ(QVR_logIOError(code), code);
    ++rows;
  }
  // 0x2bc to 0x2f0 is 53 codes; less the three gaps leaves 50, and the two codes from outside the
  // range make 52.
  EXPECT_EQ(rows, 52);
}

TEST(IOKitErrors, StatusLines) {
  KorvFastClock quiet;
  EXPECT_EQ(QVR_logIOError(kIOReturnExclusiveAccess), kIOReturnExclusiveAccess);
  EXPECT_EQ(status(), "QVR Korvelix Foundation :iokit_common_err =-536870203\n (0x2c5) // exclusive access and device already open");
  EXPECT_EQ(QVR_logIOError(kIOReturnNoBandwidth), kIOReturnNoBandwidth);
  EXPECT_EQ(QVR_logIOError(kIOReturnSuccess), kIOReturnNotResponding) << "0 is no failure code";
  EXPECT_EQ(QVR_logIOError((IOReturn)0xE00002C6), kIOReturnNotResponding);
  // The line names the code answered, not the one passed in: -536870163 is 0xE00002ED,
  // kIOReturnNotResponding, though 0xE00002C6 went in.
  EXPECT_EQ(status(), "QVR Korvelix Foundation :iokit_common_err =-536870163\n : default unknownerror, thus device is not responding");
  QVR_logIOError(22007);
  EXPECT_EQ(status(), "QVR Korvelix Foundation :QVR error 22007");
}

}  // namespace
