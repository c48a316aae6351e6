// The bundle loader: where it finds the bundle, what it answers when the
// bundle or its entry is missing, and that the bundle's own state survives
// from one request to the next.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/corefoundation/CFBundle.h"
#include "plugin/devicelink/BundleLoader.h"
#include "tests/devicelink/BundleFixture.h"

namespace {

std::string pathOf(CFURLRef url) {
  char path[4096];
  return CFURLGetFileSystemRepresentation(url, true, (UInt8*)path, sizeof path) ? path : "(none)";
}

class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    korvfake::reset();
    request = std::make_unique<QVR_KorvelixStruct>();
    request->QVR_serviceID = kQVR_ServiceFindBundle;
    request->QVR_errorID = 12345;
  }
  QVR_KorvelixStruct send() { return QVR_pushKorvelixLibraryPtr(*request); }

  KorvBundleFolders folders;
  std::unique_ptr<QVR_KorvelixStruct> request;
};

TEST_F(Loader, FindsTheBundleInTheUserFolderThenInTheSystemFolder) {
  struct Case {
    const char* name;
    bool inUser, inSystem, userFolderExists;
    bool expectSystem;
  } cases[] = {
      {"user only", true, false, true, false},
      {"both", true, true, true, false},
      {"system only", false, true, true, true},
      {"no user folder", false, true, false, true},
  };
  for (const Case& c : cases) {
    KorvBundleFolders local;
    if (c.inUser) local.installFoundation(local.userFolder);
    if (c.inSystem) local.installFoundation(local.systemFolder);
    if (!c.userFolderExists) std::filesystem::remove_all(local.userFolder);
    korvfake::reset();

    QVR_KorvelixStruct answer = send();
    EXPECT_EQ(answer.QVR_errorID, kQVR_Success) << c.name;
    EXPECT_EQ(answer.QVR_portNumber, 1) << c.name;
    EXPECT_EQ(pathOf(answer.QVR_bundleFolderURL), c.expectSystem ? local.systemFolder : local.userFolder) << c.name;
    EXPECT_EQ(korvfake::calls(), std::vector<int>{1}) << c.name;
  }
}

// Every folder of $XDG_DATA_DIRS is searched, in its order: a system
// install into the second folder is found although the first exists.
TEST_F(Loader, SearchesEachSystemFolderInOrder) {
  KorvBundleFolders local;
  const std::string root = local.root;
  for (const char* f : {"/first", "/second", "/third"}) std::filesystem::create_directories(root + f);
  local.installFoundation(root + "/second");
  local.installFoundation(root + "/third");
  KorvScopedEnv dirs("XDG_DATA_DIRS", root + "/missing:" + root + "/first:relative:" + root + "/second:" + root +
                                          "/third");
  korvfake::reset();
  QVR_KorvelixStruct answer = send();
  EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
  EXPECT_EQ(pathOf(answer.QVR_bundleFolderURL), root + "/second");

  // None holds it: the user's folder is named, and there is no entry.
  std::filesystem::remove_all(root + "/second");
  std::filesystem::remove_all(root + "/third");
  answer = send();
  EXPECT_EQ(answer.QVR_errorID, kQVR_ErrNoEntry);
}

TEST_F(Loader, LooksBesideTheExecutableOfALoadedSpooler) {
  folders.installFoundation(folders.userFolder);  // must not be used
  std::string spooler = korvMakeBundle(folders.root, "Spooler.bundle", kQVR_SpoolerBundleID, "");
  std::string beside = spooler + "/Contents/Linux";
  folders.installFoundation(beside);
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, (const UInt8*)spooler.c_str(),
                                                         (CFIndex)spooler.size() + 1, true);
  CFBundleRef known = CFBundleCreate(nullptr, url);
  ASSERT_NE(known, nullptr);

  QVR_KorvelixStruct answer = send();
  EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
  EXPECT_EQ(pathOf(answer.QVR_bundleFolderURL), std::filesystem::canonical(beside).string());
  CFRelease(known);
  CFRelease(url);
}

TEST_F(Loader, AnswersNoEntryWhenTheBundleOrItsEntryIsMissing) {
  // Neither folder holds a bundle: the folder is kept, nothing is called.
  QVR_KorvelixStruct answer = send();
  EXPECT_EQ(answer.QVR_errorID, kQVR_ErrNoEntry);
  EXPECT_EQ(answer.QVR_portNumber, 1);
  EXPECT_EQ(pathOf(answer.QVR_bundleFolderURL), folders.userFolder);

  // No Application Support folder at all.
  std::filesystem::remove_all(folders.userFolder);
  std::filesystem::remove_all(folders.systemFolder);
  answer = send();
  EXPECT_EQ(answer.QVR_errorID, kQVR_ErrNoEntry);
  EXPECT_EQ(answer.QVR_portNumber, 0);
  EXPECT_EQ(CFURLRef(answer.QVR_bundleFolderURL), nullptr);
  EXPECT_TRUE(korvfake::calls().empty());
}

TEST_F(Loader, ABundleWithoutTheEntryChangesOnlyTheCode) {
  folders.installFoundation(folders.userFolder, korvNoEntryModule());
  QVR_KorvelixStruct first = send();
  ASSERT_EQ(first.QVR_errorID, kQVR_ErrNoEntry);

  // With the folder known, the request comes back as sent but for the code.
  *request = first;
  request->QVR_errorID = 777;
  std::strcpy(request->QVR_commandText, "PU0,0;");
  QVR_KorvelixStruct answer = send();
  request->QVR_errorID = kQVR_ErrNoEntry;
  EXPECT_EQ(std::memcmp(&answer, request.get(), sizeof answer), 0);
}

TEST_F(Loader, AKnownFolderFlagWithoutAFolderReachesNothing) {
  request->QVR_portNumber = 3;
  request->QVR_bundleFolderURL = nullptr;
  QVR_KorvelixStruct answer = send();
  request->QVR_errorID = kQVR_ErrNoEntry;
  EXPECT_EQ(std::memcmp(&answer, request.get(), sizeof answer), 0);
}

TEST_F(Loader, ReturnsTheBundlesAnswerAndTheBundleKeepsItsState) {
  folders.installFoundation(folders.userFolder);
  *request = send();
  ASSERT_EQ(request->QVR_portNumber, 1);

  korvfake::answer(kQVR_ServiceUSBWrite, 29008);
  korvfake::answerSlot(5);
  request->QVR_serviceID = kQVR_ServiceUSBWrite;
  QVR_KorvelixStruct answer = send();
  EXPECT_EQ(answer.QVR_errorID, 29008);
  EXPECT_EQ(answer.QVR_portNumber, 5);
  EXPECT_EQ(answer.QVR_serviceDone, kQVR_ServiceUSBWrite);
  // The bundle object was released after each request; its code and the
  // calls it remembers were not.
  EXPECT_EQ(korvfake::calls(), (std::vector<int>{1, 9}));
}

}  // namespace
