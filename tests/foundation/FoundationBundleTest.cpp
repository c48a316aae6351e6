// The built device bundle, reached the way a host program outside the
// plug-in reaches it: through libBundleLoader.so and its plain C entry, with
// the bundle installed in a temporary user Application Support folder; and
// the names it exports.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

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

// The bundle exports its entry, the routines of its services, the
// operations of its layers and its module globals, under their plain names,
// and nothing else: nm -D lists exactly these.
TEST(FoundationExports, NmListsTheBundlesOperationsAndNothingElse) {
  const std::set<std::string> expected = {
      // The entry and the dispatch
      "QVR_getKorvelixCS2", "QVR_KorvelixService1", "QVR_KorvelixService14", "gQVR_FoundationStruct",
      "gQVR_FoundationAnswer",
      // Serial port list and serial line
      "QVR_KorvelixService3", "QVR_KorvelixService4", "QVR_KorvelixService5", "QVR_KorvelixService6",
      "QVR_SerialgetServices", "QVR_SerialopenPort", "QVR_Serialopen_Keyspan2Write", "QVR_Serialsetc_cflag",
      "QVR_SerialgetgOriginalTTYAttrs", "QVR_SerialsetBaudrate", "QVR_Serial_initPlotter", "QVR_SerialwritePlotter",
      "QVR_SerialclosePort", "QVR_Serialopen_std", "QVR_Serialopen_Keyspan2Read", "QVR_Serialset_OpenExclusive",
      "QVR_Serialset_OpenAuthorised", "QVR_SerialsetDTR", "QVR_SerialclearDTR", "QVR_SerialgetCurrentHandshake",
      "QVR_SerialgetDTR", "QVR_SerialgetDCD", "QVR_SerialgetCTS", "QVR_SerialsetDatabits", "QVR_SerialsetParity",
      "QVR_SerialsetStopbits", "QVR_SerialsetFlowControl", "QVR_Serial_forcePlotterHangUp", "gQVR_Termios",
      "gOriginalTTYAttrs", "gQVR_bsdPath",
      // USB device list, device set-up and interface
      "QVR_KorvelixService2", "QVR_KorvelixService8", "QVR_KorvelixService9", "QVR_KorvelixService10",
      "QVR_KorvelixService12", "QVR_USB_initPlotterList", "QVR_USB_getPlotterList", "QVR_loadUSBDEVICE_0_values",
      "QVR_USB_getCustomergQVR_deviceInterface", "QVR_USB_getCustomergQVR_interfaceInterface",
      "QVR_USBloadQVR_pipe_inANDout", "QVR_USBwritePlotter", "QVR_USBclose_Plotterinterface",
      "QVR_USB_initInterfaceList", "QVR_USB_moveToolHead", "QVR_USB_initPlotterDeviceInterface",
      "gQVR_interfaceInterface",
      // Job ticket, plot-file stream, hard-clip queries, IOKit error texts
      "QVR_readJobFile", "QVR_KorvelixService17", "QVR_KorvelixService19", "QVR_writePlotter", "QVR_show", "QVR_KorvelixService7",
      "QVR_SerialreadHardClip", "QVR_KorvelixService11", "QVR_USBreadHardClip", "QVR_logIOError",
  };
  const std::string bundle = KORV_BUILD_DIR "/KorvelixCS3Foundation.bundle/Contents/Linux/KorvelixCS3Foundation.so";
  FILE* nm = popen(("nm -D --defined-only '" + bundle + "' 2>&1").c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::string listing;
  char line[512];
  while (std::fgets(line, sizeof line, nm)) listing += line;
  ASSERT_EQ(pclose(nm), 0) << listing;
  // "address type name"; an upper-case type is a global symbol.
  std::set<std::string> exported;
  std::istringstream in(listing);
  std::string address, type, name;
  while (in >> address >> type >> name)
    if (type.size() == 1 && std::isupper((unsigned char)type[0])) exported.insert(name);
  EXPECT_EQ(exported, expected) << listing;
}

}  // namespace
