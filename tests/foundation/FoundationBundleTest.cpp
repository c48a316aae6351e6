// The built device bundle, reached the way a host program outside the
// plug-in reaches it: through libBundleLoader.so and its plain C entry, with
// the bundle installed in a temporary user Application Support folder.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "plugin/core/QVR_KorvelixLayout.h"
#include "tests/support/FakeBundle.h"

namespace fs = std::filesystem;

namespace {

typedef QVR_KorvelixStruct (*PushProc)(QVR_KorvelixStruct);

class FoundationBundle : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory_symlink(KORV_BUILD_DIR "/KorvelixCS3Foundation.bundle",
                                 folders_.userFolder + "/KorvelixCS3Foundation.bundle");
    void* library = dlopen(KORV_BUILD_DIR "/libBundleLoader.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    push_ = reinterpret_cast<PushProc>(dlsym(library, "QVR_pushKorvelixLibraryPtr"));
    ASSERT_NE(push_, nullptr);
    request_ = std::make_unique<QVR_KorvelixStruct>();
  }
  // Finds the bundle (service 1) and keeps the answer as the next request.
  void findBundle() {
    request_->QVR_serviceID = kQVR_ServiceFindBundle;
    *request_ = push_(*request_);
    ASSERT_EQ(request_->QVR_errorID, kQVR_Success);
    ASSERT_EQ(request_->QVR_portNumber, 1);
  }

  PushProc push_ = nullptr;
  std::unique_ptr<QVR_KorvelixStruct> request_;

 private:
  // The built bundle is linked into a user Application Support folder of its own.
  KorvBundleFolders folders_;
};

TEST_F(FoundationBundle, AnswersServiceOneThroughTheLoaderLibrary) {
  request_->QVR_serviceID = kQVR_ServiceFindBundle;
  request_->QVR_errorID = 0;
  std::strcpy(request_->QVR_commandText, "IN;");
  QVR_KorvelixStruct answer = push_(*request_);
  EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
  EXPECT_EQ(answer.QVR_portNumber, 1);
  EXPECT_NE(CFURLRef(answer.QVR_bundleFolderURL), nullptr);
  EXPECT_STREQ(answer.QVR_commandText, "IN;");
  EXPECT_EQ(answer.QVR_serviceDone, 0);
}

TEST_F(FoundationBundle, ServicesWithoutDeviceWork) {
  findBundle();
  struct Case {
    int service;
    int errorSent;
    int serviceDone;  // -1: as sent
    int errorID;
  } cases[] = {
      {0, 22007, 0, 0},        {1, 5, -1, 22007},  {4, 123, -1, 22007},  {6, 123, 6, 22007},
      {12, 123, -1, 22007},    {14, 22007, 14, 0}, {18, 123, -1, 22007}, {13, 22007, 0, 0},
      {15, 22007, 0, 0},       {99, 22007, 0, 0},
  };
  for (const Case& c : cases) {
    request_->QVR_serviceID = c.service;
    request_->QVR_serviceDone = 77;
    request_->QVR_HARDC_2 = 3.5;
    QVR_KorvelixStruct expected = *request_;
    expected.QVR_serviceDone = c.serviceDone < 0 ? 77 : c.serviceDone;
    expected.QVR_errorID = c.errorID;
    // The loader presets 22007 whenever it reaches the entry.
    request_->QVR_errorID = c.errorSent;
    QVR_KorvelixStruct answer = push_(*request_);
    EXPECT_EQ(std::memcmp(&answer, &expected, sizeof answer), 0) << "service " << c.service;
    EXPECT_EQ(answer.QVR_serviceDone, expected.QVR_serviceDone) << "service " << c.service;
    EXPECT_EQ(answer.QVR_errorID, expected.QVR_errorID) << "service " << c.service;
  }
}

TEST_F(FoundationBundle, EachAnswerComesFromItsOwnRequestOnly) {
  findBundle();
  request_->QVR_serviceID = kQVR_ServiceNoWork;
  std::strcpy(request_->QVR_commandText, "first");
  push_(*request_);
  request_->QVR_serviceID = kQVR_ServiceNothing;
  std::memset(request_->QVR_commandText, 0, sizeof request_->QVR_commandText);
  request_->QVR_serviceDone = 5;
  QVR_KorvelixStruct answer = push_(*request_);
  EXPECT_STREQ(answer.QVR_commandText, "");
  EXPECT_EQ(answer.QVR_serviceDone, 5);
}

}  // namespace
