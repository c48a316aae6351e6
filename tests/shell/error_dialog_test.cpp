// The error dialog finds the message paired with a code in the error list.
#include <gtest/gtest.h>

#include "platform/host/uilog.h"
#include "plugin/shell/reportError.h"
#include "tests/support/TestEnv.h"

namespace {

using ErrorDialog = KorvTest;

// Reads the log from its newest event back, so a test that reports several codes in a row sees the
// dialog of the latest one; with no dialog logged the empty text matches no expected case.
std::string lastDialog() {
  for (auto it = korvhost::uiEvents().rbegin(); it != korvhost::uiEvents().rend(); ++it)
    if (it->kind == korvhost::UiEvent::Dialog) return it->text;
  return "";
}

// A code with no message of its own still gets the general one, and item 3 shows the code either
// way: ABCD as its four characters, 42 as a decimal number.
TEST_F(ErrorDialog, CodesAreLookedUpAsNumbersOrFourCharacterCodes) {
  SPMessageData message{0, plugin(), nullptr, korvhost::basicSuite()};
  struct Case {
    ASErr code;
    const char* shown;
  } cases[] = {
      {-108, "Error Dialog: 2=There is not enough memory to start Korvelix. | 3=-108 | 1=OK"},
      {KORV_FOURCC('P', 'A', 'R', 'M'), "Error Dialog: 2=An internal call received a bad parameter. | 3=PARM | 1=OK"},
      {KORV_FOURCC('A', 'B', 'C', 'D'), "Error Dialog: 2=An unexpected error occurred. | 3=ABCD | 1=OK"},
      {42, "Error Dialog: 2=An unexpected error occurred. | 3=42 | 1=OK"},
  };
  for (const auto& c : cases) {
    report_error(&message, c.code);
    EXPECT_EQ(lastDialog(), c.shown) << c.code;
  }
}

TEST_F(ErrorDialog, NoErrorAndStopAreNeverShown) {
  SPMessageData message{0, plugin(), nullptr, korvhost::basicSuite()};
  report_error(&message, 0);
  report_error(&message, kCanceledErr);
  EXPECT_TRUE(korvhost::uiEvents().empty());
}

TEST_F(ErrorDialog, CodeConversions) {
  char text[256] = "-108";
  ASErr code = 0;
  CStringToAIErr(text, &code);
  EXPECT_EQ(code, -108);
  EXPECT_STREQ(text, "-108");
  unsigned char p[256];
  AIErr2PString(KORV_FOURCC('S', '!', 'F', 'd'), p);
  EXPECT_EQ(p[0], 4);
  EXPECT_EQ(PString2AIErr(p), KORV_FOURCC('S', '!', 'F', 'd'));
  // The buffer still holds "-108", so this also checks the terminator: without it the text would
  // read "-438".
  AIErrToCString(-43, text);
  EXPECT_STREQ(text, "-43");
}

}  // namespace
