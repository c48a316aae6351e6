// The bundle loader: where it finds the bundle, what it answers when the
// bundle or its entry is missing, and that the bundle's own state survives
// from one request to the next.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/corefoundation/CFBundle.h"
#include "plugin/devicelink/BundleLoader.h"
#include "plugin/devicelink/QVRbundleCopies.h"
#include "tests/devicelink/BundleFixture.h"
#include "tests/support/OtherUser.h"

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

// A copy that does not load hides no good copy after it: the first copy
// that loads is used, and each copy passed by is named with why.
TEST_F(Loader, ACopyThatDoesNotLoadIsPassedByForTheFirstThatDoes) {
  const std::string noCode = "it holds no code that can be read", noEntry = "its code has no entry QVR_getKorvelixCS2",
                    noLoad = "its code does not load";
  struct Case {
    const char* name;
    const char* user;   // what the user's folder holds: "", "empty", "no entry", "no load" or "good"
    const char* first;  // and the first and second system folders
    const char* second;
    const char* used;  // the folder whose copy is used: "user", "first" or "second"; "" none loads
    std::vector<std::string> passed;  // why each copy passed by was
  } cases[] = {
      {"an empty folder in the user's", "empty", "", "good", "second", {noCode}},
      {"a copy without the entry", "no entry", "good", "", "first", {noEntry}},
      {"code that does not load, then an empty folder", "no load", "empty", "good", "second", {noLoad, noCode}},
      {"a good copy first", "good", "empty", "", "user", {}},
      {"none that loads", "empty", "no entry", "", "", {noCode, noEntry}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KorvBundleFolders local;
    const std::string first = local.root + "/first", second = local.root + "/second";
    KorvScopedEnv dirs("XDG_DATA_DIRS", first + ":" + second);
    const std::string text = local.root + "/text.so";
    std::ofstream(text) << "no shared object\n";
    std::vector<std::string> holding;  // the folders that hold a copy, in the order searched
    for (const auto& [folder, what] : {std::pair<std::string, std::string>{local.userFolder, c.user},
                                       {first, c.first},
                                       {second, c.second}}) {
      std::filesystem::create_directories(folder);
      if (what.empty()) continue;
      holding.push_back(folder);
      if (what == "empty") std::filesystem::create_directories(folder + "/KorvelixCS3Foundation.bundle");
      else local.installFoundation(folder, what == "good" ? korvFakeBundleModule()
                                           : what == "no entry" ? korvNoEntryModule() : text);
    }
    korvfake::reset();
    QVR_KorvelixStruct answer = send();
    const std::string used = std::string(c.used) == "user" ? local.userFolder : std::string(c.used) == "first" ? first
                             : std::string(c.used) == "second" ? second : "";
    EXPECT_EQ(answer.QVR_errorID, used.empty() ? kQVR_ErrNoEntry : kQVR_Success);
    EXPECT_EQ(pathOf(answer.QVR_bundleFolderURL), used.empty() ? local.userFolder : used);
    std::vector<std::string> passed, passedWhy;
    for (const QVR_BundleCopyPassedBy& copy : QVR_bundleCopiesPassedBy()) {
      passed.push_back(copy.path);
      passedWhy.push_back(copy.why);
    }
    std::vector<std::string> expected;
    for (size_t k = 0; k < c.passed.size(); ++k) expected.push_back(holding[k] + "/KorvelixCS3Foundation.bundle");
    EXPECT_EQ(passed, expected);
    EXPECT_EQ(passedWhy, c.passed);
    // What the user is told names the copies passed by and the one used.
    const std::string told = QVR_bundleCopiesPassedByText(used.empty() ? nullptr : answer.QVR_bundleFolderURL);
    if (c.passed.empty()) EXPECT_EQ(told, "");
    else if (used.empty())
      EXPECT_NE(told.find("could not be loaded, and no other copy of them was found"), std::string::npos) << told;
    else
      EXPECT_EQ(told, "The device services in " + expected[0] + " (" + c.passed[0] + ")" +
                          (expected.size() > 1 ? " and in " + expected[1] + " (" + c.passed[1] + ")" : "") +
                          " could not be loaded, so those in " + used + "/KorvelixCS3Foundation.bundle are used.");
  }
}

// A copy in the first system folder that a user who is not root cannot read
// (a folder of root's, mode 0700) is passed by for the next folder's.
TEST_F(Loader, ACopyAUserWhoIsNotRootCannotReadIsPassedBy) {
  const std::unique_ptr<KorvTempFolder> place = korvFolderForAUserWhoIsNotRoot("korv-loader");
  if (!place) GTEST_SKIP() << "a user who is not root reaches none of $TMPDIR, /tmp, /var/tmp and /dev/shm";
  const std::string user = place->string() + "/user", first = place->string() + "/first",
                    second = place->string() + "/second", module = place->string() + "/fake_bundle.so";
  for (const std::string& f : {user, first, second}) std::filesystem::create_directories(f);
  // The module itself where that user reaches it, not in the build tree.
  std::filesystem::copy_file(korvFakeBundleModule(), module);
  const std::string locked = folders.installFoundation(first, module);
  folders.installFoundation(second, module);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  KorvScopedEnv userEnv("XDG_DATA_HOME", user), dirs("XDG_DATA_DIRS", first + ":" + second);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!korvBecomeAUserWhoIsNotRoot()) _exit(2);
    const QVR_KorvelixStruct answer = send();
    const auto& passed = QVR_bundleCopiesPassedBy();
    if (answer.QVR_errorID != kQVR_Success || pathOf(answer.QVR_bundleFolderURL) != second) _exit(3);
    _exit(passed.size() == 1 && passed[0].path == locked ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: not that user, 3: not the second folder's copy, 4: not the first passed by";
}

// make install PREFIX=DIR says which copy the loader uses, by the loader's
// own rule: an earlier copy that loads is found first, an empty one is
// passed by.
TEST_F(Loader, TheInstallersNoticeNamesTheCopyTheLoaderUses) {
  for (const bool goodUserCopy : {false, true}) {
    SCOPED_TRACE(goodUserCopy ? "a user's copy that loads" : "an empty user's copy");
    KorvBundleFolders local;
    const std::string share = local.root + "/prefix/share";
    KorvScopedEnv dirs("XDG_DATA_DIRS", share);
    std::filesystem::create_directories(share);
    if (goodUserCopy) local.installFoundation(local.userFolder);
    else std::filesystem::create_directories(local.userFolder + "/KorvelixCS3Foundation.bundle");
    const std::string built = local.installFoundation(local.root + "/built");
    const std::string log = local.root + "/install.log";
    ASSERT_EQ(std::system(("cmake -DBUNDLE_DIR='" + built + "' -DPREFIX='" + local.root + "/prefix' -P '" KORV_SOURCE_DIR
                           "/foundation/InstallBundle.cmake' > '" + log + "' 2>&1")
                              .c_str()),
              0);
    std::ifstream in(log);
    const std::string notice((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string userCopy = local.userFolder + "/KorvelixCS3Foundation.bundle";
    EXPECT_NE(notice.find(goodUserCopy ? "The loader finds " + userCopy + " first, not this copy"
                                       : "The loader passes by " + userCopy + " (no code there can be read)"),
              std::string::npos)
        << notice;

    korvfake::reset();
    EXPECT_EQ(pathOf(send().QVR_bundleFolderURL), goodUserCopy ? local.userFolder : share);
  }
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
