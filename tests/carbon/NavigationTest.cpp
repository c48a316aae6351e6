// The put-file dialog of the Carbon stand-in, answered by the host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/carbon/Carbon.h"
#include "platform/carbon/CarbonHost.h"
#include "platform/corefoundation/CFString.h"
#include "tests/support/TempFolder.h"

namespace {

// Drives the put-file dialog from default options to disposed dialog and checks what comes back
// for different answers of the host. A test first installs a handler, a folder variable or failure
// codes in the host's shared state, and then runs the dialog, mostly through one helper. The
// helper hands back the reply code and the record together, so a test can look at both after the
// dialog itself is gone. A test that gets noErr releases the record with NavDisposeReply.
struct PutFileRun {
  OSStatus reply = 0;
  NavReplyRecord record{};
};

// Runs one put-file dialog the way the spool code does and keeps its reply.
PutFileRun runPutFile() {
  NavDialogCreationOptions options;
  PutFileRun run;
  // These are EXPECT checks because the function returns a value, and the ASSERT macros of
  // GoogleTest only work in functions returning void.
  EXPECT_EQ(NavGetDefaultDialogCreationOptions(&options), noErr);
  options.optionFlags = kNavNoTypePopup | kNavDontAutoTranslate;
  options.saveFileName = CFSTR("QVR_drawing.svg");
  options.windowTitle = CFSTR("Save the plot files");
  NavDialogRef dialog;
  EXPECT_EQ(NavCreatePutFileDialog(&options, 0x54455854u, 0x43504150u, nullptr, nullptr, &dialog), noErr);
  EXPECT_EQ(NavDialogRun(dialog), noErr);
  // The code is kept and not checked here, since cancelling and host errors are results that
  // callers expect.
  run.reply = NavDialogGetReply(dialog, &run.record);
  NavDialogDispose(dialog);
  return run;
}

class CarbonNavigation : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-nav"};
  // Members are initialised in the order of their declaration, so temp must stay above root.
  const std::filesystem::path root = temp.path();
  // Host settings outlive a test body, and the first check of CancelsAndFailures needs a start
  // without a handler.
  void TearDown() override { korvcarbon::reset(); }
};

TEST_F(CarbonNavigation, TheHostsAnswerBecomesTheReply) {
  korvcarbon::PutFileRequest seen;
  korvcarbon::setPutFileHandler([&](const korvcarbon::PutFileRequest& r) {
    seen = r;
    korvcarbon::PutFileAnswer a;
    a.error = noErr;
    a.folder = root.string();
    // The bytes c3 a9 are one accented letter in UTF-8, so this covers a name that is not plain
    // ASCII.
    a.name = "caf\xc3\xa9 job";
    a.replacing = true;
    return a;
  });
  PutFileRun run = runPutFile();
  ASSERT_EQ(run.reply, noErr);
  EXPECT_EQ(seen.proposedName, "QVR_drawing.svg");
  EXPECT_EQ(seen.windowTitle, "Save the plot files");
  EXPECT_EQ(seen.fileType, 0x54455854u);
  EXPECT_TRUE(run.record.validRecord);
  EXPECT_TRUE(run.record.replacing);
  char name[64];
  ASSERT_TRUE(CFStringGetCString(run.record.saveFileName, name, sizeof name, kCFStringEncodingUTF8));
  EXPECT_STREQ(name, "caf\xc3\xa9 job");

  AEDesc desc;
  ASSERT_EQ(AECoerceDesc(&run.record.selection, typeFSRef, &desc), noErr);
  // The size is checked before the copy, so that a whole FSRef is known to arrive in folder.
  ASSERT_EQ(AEGetDescDataSize(&desc), (Size)sizeof(FSRef));
  FSRef folder;
  ASSERT_EQ(AEGetDescData(&desc, &folder, sizeof folder), noErr);
  UInt8 path[4096];
  ASSERT_EQ(FSRefMakePath(&folder, path, sizeof path), noErr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(path)), root.string());
  AEDisposeDesc(&desc);
  NavDisposeReply(&run.record);
  EXPECT_EQ(run.record.saveFileName, nullptr);
}

TEST_F(CarbonNavigation, CancelsAndFailures) {
  EXPECT_EQ(runPutFile().reply, userCanceledErr);  // nobody answers: cancelled

  korvcarbon::setPutFileHandler([](const korvcarbon::PutFileRequest&) {
    korvcarbon::PutFileAnswer a;
    a.error = -5000;
    return a;
  });
  EXPECT_EQ(runPutFile().reply, -5000);

  korvcarbon::setNavFailures({-1, 0, 0});
  NavDialogCreationOptions options;
  EXPECT_EQ(NavGetDefaultDialogCreationOptions(&options), -1);
  korvcarbon::setNavFailures({0, -2, 0});
  NavDialogRef dialog;
  EXPECT_EQ(NavCreatePutFileDialog(&options, 0, 0, nullptr, nullptr, &dialog), -2);
  // The variable was declared without a value, so null here can only come from the failed call.
  EXPECT_EQ(dialog, nullptr);
}

// Without a handler, the folder the host names takes the proposed name
// where it is free, else the next free number: an item of that name, a
// link that leads nowhere too, keeps it.
TEST_F(CarbonNavigation, TheHostsFolderTakesTheFirstFreeName) {
  KorvScopedEnv folder(korvcarbon::kPutFileFolderVariable, root.c_str());
  const struct {
    const char* name;
    std::function<void()> before;
    const char* chosen;
  } cases[] = {
      {"free", [] {}, "QVR_drawing.svg"},
      {"a folder", [&] { std::filesystem::create_directory(root / "QVR_drawing.svg"); }, "QVR_drawing.svg-2"},
      {"a link to nothing", [&] { std::filesystem::create_symlink(root / "nowhere", root / "QVR_drawing.svg"); },
       "QVR_drawing.svg-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left behind; remove_all deletes a link itself, not its target,
    // and accepts a missing path.
    std::filesystem::remove_all(root / "QVR_drawing.svg");
    c.before();
    PutFileRun run = runPutFile();
    ASSERT_EQ(run.reply, noErr);
    char name[64];
    ASSERT_TRUE(CFStringGetCString(run.record.saveFileName, name, sizeof name, kCFStringEncodingUTF8));
    EXPECT_STREQ(name, c.chosen);
    NavDisposeReply(&run.record);
  }
}

TEST_F(CarbonNavigation, AReplyWithoutARecordHasNoSelection) {
  korvcarbon::setPutFileHandler([](const korvcarbon::PutFileRequest&) {
    korvcarbon::PutFileAnswer a;
    a.error = noErr;
    // A reply of noErr and a valid record are separate things, so callers must test both before
    // using the selection.
    a.validRecord = false;
    return a;
  });
  PutFileRun run = runPutFile();
  EXPECT_EQ(run.reply, noErr);
  EXPECT_FALSE(run.record.validRecord);
  AEDesc desc;
  EXPECT_EQ(AECoerceDesc(&run.record.selection, typeFSRef, &desc), errAECoercionFail);
  NavDisposeReply(&run.record);
}

}  // namespace
