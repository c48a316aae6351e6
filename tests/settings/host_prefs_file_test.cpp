// korvelix-host keeps the plug-in's settings in the file named by --prefs:
// written at shutdown, read at the next start, and a damaged file is kept
// aside while the defaults are used.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/prefs.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class HostPrefsFile : public ::testing::Test {
 protected:
  KorvTempFolder dir{"korv-hostprefs"};
  void TearDown() override { korvhost::prefsClear(); }
  std::string prefs() const { return (dir / "Preferences.plist").string(); }
  // Runs the host; returns its exit code and leaves its error output in *err.
  int runHost(std::string* err) {
    std::string errFile = (dir / "stderr.txt").string();
    std::string cmd = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_DATA_DIRS='" + (dir / "sys").string() +
                      "' '" KORV_BUILD_DIR "/korvelix-host' --plugin '" KORV_BUILD_DIR "/KorvelixPlugin.so' --prefs '" +
                      prefs() + "' > /dev/null 2> '" + errFile + "'";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    err->assign((std::istreambuf_iterator<char>(in)), {});
    return WEXITSTATUS(status);
  }
  ASInt32 savedDevice() {
    std::string msg;
    korvhost::PrefValue v;
    if (!korvhost::prefsLoadFile(prefs(), &msg) ||
        !korvhost::prefsGet("QVR Korvelix 3.0 Globals", "KVL_DeviceID", korvhost::PrefType::Integer, &v))
      return -1;
    return v.integer;
  }
};

TEST_F(HostPrefsFile, SettingsAreWrittenAtShutdownAndReadBack) {
  std::string err;
  EXPECT_EQ(runHost(&err), 0);
  EXPECT_EQ(savedDevice(), 20411);
  // A choice saved by an earlier session is the one started with.
  korvhost::PrefValue v;
  v.type = korvhost::PrefType::Integer;
  v.integer = 20706;
  korvhost::prefsPut("QVR Korvelix 3.0 Globals", "KVL_DeviceID", v);
  v.integer = 46;
  korvhost::prefsPut("QVR Korvelix 3.0 Globals", "KVL_DeviceSubGroupID", v);
  std::string msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(prefs(), &msg)) << msg;
  EXPECT_EQ(runHost(&err), 0);
  EXPECT_EQ(savedDevice(), 20706);
}

TEST_F(HostPrefsFile, DamagedFileIsKeptAsideAndTheDefaultsUsed) {
  std::ofstream(prefs()) << "<plist><dict><key>half";
  std::string err;
  EXPECT_EQ(runHost(&err), 0);
  EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
  EXPECT_NE(err.find(prefs() + ".corrupt"), std::string::npos) << err;
  std::ifstream kept(prefs() + ".corrupt");
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "<plist><dict><key>half");
  EXPECT_EQ(savedDevice(), 20411);
}

}  // namespace
