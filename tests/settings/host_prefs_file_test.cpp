// korvelix-host keeps the plug-in's settings in the file named by --prefs:
// written at shutdown and read at the next start. A file named on the command
// line that cannot be used ends the run and stays as it is; the default file,
// when damaged, is kept aside while the defaults are used.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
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
  std::string defaultPrefs() const { return (dir / "config" / "korvelix" / "Preferences.plist").string(); }
  // Runs the host with --prefs `file` (none when empty); returns its exit
  // code and leaves its error output in *err.
  int runHost(std::string* err, const std::string& file) {
    std::string errFile = (dir / "stderr.txt").string();
    std::string cmd = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_DATA_DIRS='" + (dir / "sys").string() +
                      "' XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" KORV_BUILD_DIR
                      "/korvelix-host' --plugin '" KORV_BUILD_DIR "/KorvelixPlugin.so'" +
                      (file.empty() ? std::string() : " --prefs '" + file + "'") + " > /dev/null 2> '" + errFile + "'";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    err->assign((std::istreambuf_iterator<char>(in)), {});
    fs::remove(errFile);
    return WEXITSTATUS(status);
  }
  int runHost(std::string* err) { return runHost(err, prefs()); }
  static std::string content(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  ASInt32 savedDevice(const std::string& file = "") {
    std::string msg;
    korvhost::PrefValue v;
    if (!korvhost::prefsLoadFile(file.empty() ? prefs() : file, &msg) ||
        !korvhost::prefsGet("QVR Korvelix 3.0 Globals", "KVL_DeviceID", korvhost::PrefType::Integer, &v))
      return -1;
    return v.integer;
  }
};

TEST_F(HostPrefsFile, SettingsAreWrittenAtShutdownAndReadBack) {
  std::string err, msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(prefs(), &msg)) << msg;  // a file with no settings yet
  EXPECT_EQ(runHost(&err), 0) << err;
  EXPECT_EQ(savedDevice(), 20411);
  // A choice saved by an earlier session is the one started with.
  korvhost::PrefValue v;
  v.type = korvhost::PrefType::Integer;
  v.integer = 20706;
  korvhost::prefsPut("QVR Korvelix 3.0 Globals", "KVL_DeviceID", v);
  v.integer = 46;
  korvhost::prefsPut("QVR Korvelix 3.0 Globals", "KVL_DeviceSubGroupID", v);
  ASSERT_TRUE(korvhost::prefsSaveFile(prefs(), &msg)) << msg;
  EXPECT_EQ(runHost(&err), 0);
  EXPECT_EQ(savedDevice(), 20706);
}

// A preference file reached through a symbolic link (settings kept in a
// folder of their own) is written where the link points: the link stays,
// and the next start through it reads what was saved. The default file's
// link whose file is not there yet (a first start) gets it.
TEST_F(HostPrefsFile, AFileReachedThroughALinkIsWrittenWhereItPoints) {
  fs::create_directories(dir / "kept");
  fs::create_directories(fs::path(defaultPrefs()).parent_path());
  const fs::path kept = dir / "kept" / "Preferences.plist", first = dir / "kept" / "First.plist";
  std::string msg, err;
  ASSERT_TRUE(korvhost::prefsSaveFile(kept.string(), &msg)) << msg;
  fs::create_symlink("kept/Preferences.plist", prefs());  // relative to the link's folder
  fs::create_symlink(first, defaultPrefs());
  for (const std::string& link : {prefs(), std::string()}) {
    SCOPED_TRACE(link);
    EXPECT_EQ(runHost(&err, link), 0) << err;
    const std::string at = link.empty() ? defaultPrefs() : link;
    EXPECT_TRUE(fs::is_symlink(at));
    EXPECT_EQ(savedDevice((link.empty() ? first : kept).string()), 20411);
  }
}

TEST_F(HostPrefsFile, DamagedDefaultFileIsKeptAsideAndTheDefaultsUsed) {
  fs::create_directories(fs::path(defaultPrefs()).parent_path());
  std::ofstream(defaultPrefs()) << "<plist><dict><key>half";
  std::string err;
  EXPECT_EQ(runHost(&err, ""), 0);
  EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
  EXPECT_NE(err.find(defaultPrefs() + ".corrupt"), std::string::npos) << err;
  EXPECT_EQ(content(defaultPrefs() + ".corrupt"), "<plist><dict><key>half");
  EXPECT_EQ(savedDevice(defaultPrefs()), 20411);
}

// A user without a home folder (HOME unset) has no preference file: the run
// says so, uses the defaults and writes nothing into the folder it was
// started from, nor reads a file that lies there.
TEST_F(HostPrefsFile, NoHomeMeansNoFileInTheFolderStartedFrom) {
  const fs::path here = dir / "here";
  fs::create_directories(here / ".config" / "korvelix");
  std::ofstream(here / ".config" / "korvelix" / "Preferences.plist") << "<plist><dict><key>half";
  const std::string errFile = (dir / "stderr.txt").string();
  const std::string cmd = "cd '" + here.string() + "' && env -u HOME -u XDG_CONFIG_HOME XDG_DATA_HOME='" +
                          (dir / "data").string() + "' XDG_DATA_DIRS='" + (dir / "sys").string() + "' '" KORV_BUILD_DIR
                          "/korvelix-host' --plugin '" KORV_BUILD_DIR "/KorvelixPlugin.so' > /dev/null 2> '" +
                          errFile + "'";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string err = content(errFile);
  EXPECT_NE(err.find("No preference file: neither XDG_CONFIG_HOME nor HOME"), std::string::npos) << err;
  EXPECT_EQ(content(here / ".config" / "korvelix" / "Preferences.plist"), "<plist><dict><key>half");
  // .config, korvelix and the file: nothing added, nothing set aside.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(here), fs::recursive_directory_iterator()), 3);
}

// What the run could not write is a failure a script can see: the status is
// 1, not 0, when the preference file or a picture of --snapshot passes the
// file size limit (the file is some 8 KB, a picture more than 10 KB), or
// when the default file's folder cannot be made (a file stands where a
// folder of its path should be: there is no file to keep); the same run
// under no limit ends with 0, and so does one whose damaged default file
// (a folder in its place, which cannot be set aside) is kept in place, as it
// says at the start.
TEST_F(HostPrefsFile, AFileTheRunCouldNotWriteEndsItWithOne) {
  std::string msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(prefs(), &msg)) << msg;  // a file with no settings yet
  const fs::path blocked = dir / "blocked";  // no folder: the default file's cannot be made
  std::ofstream(blocked) << "a file, not a folder";
  const fs::path damaged = dir / "damaged";  // the default file is a folder
  fs::create_directories(damaged / "korvelix" / "Preferences.plist");
  const struct {
    const char* name;
    const char* limit;  // ulimit -f, in blocks of 512 bytes
    std::string prefs, config, snapshot;
    int status;
    const char* told;
  } cases[] = {
      {"no limit", "unlimited", prefs(), "", (dir / "pictures").string(), 0, ""},
      {"the preference file past the limit", "8", prefs(), "", "", 1, "The preferences could not be written"},
      {"pictures past the limit", "20", prefs(), "", (dir / "pictures").string(), 1, "cannot write"},
      {"no folder for the default file", "unlimited", "", blocked.string(), "", 1, "Cannot create the folder"},
      {"a damaged default file kept", "unlimited", "", damaged.string(), "", 0, "will not be replaced"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string errFile = (dir / "stderr.txt").string();
    const std::string cmd = std::string("ulimit -f ") + c.limit + " && XDG_DATA_HOME='" + (dir / "data").string() +
                            "' XDG_DATA_DIRS='" + (dir / "sys").string() + "' XDG_CONFIG_HOME='" +
                            (c.config.empty() ? (dir / "config").string() : c.config) + "' '" KORV_BUILD_DIR
                            "/korvelix-host' --plugin '" KORV_BUILD_DIR "/KorvelixPlugin.so'" +
                            (c.prefs.empty() ? "" : " --prefs '" + c.prefs + "'") +
                            (c.snapshot.empty() ? "" : " --snapshot '" + c.snapshot + "'") + " > /dev/null 2> '" +
                            errFile + "'";
    const int status = std::system(cmd.c_str());
    const std::string err = content(errFile);
    fs::remove(errFile);
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << err;
    EXPECT_NE(err.find(c.told), std::string::npos) << err;
  }
}

// What the user named is read and nothing else: the run ends with 2 before
// anything is saved, and the file (or folder) is as it was.
TEST_F(HostPrefsFile, ANamedFileThatCannotBeUsedEndsTheRunUntouched) {
  const fs::path drawing = dir / "drawing.svg";
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  std::ofstream(drawing) << svg;
  fs::create_directories(dir / "folder");
  const struct {
    fs::path file;
    const char* told;
  } cases[] = {
      {drawing, "(it is not a preference file); it was left as it is"},
      {dir / "missing.plist", "(it does not exist)"},
      {dir / "folder", "(it is a folder)"},
      {"/dev/zero", "(it is not a regular file)"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(runHost(&err, c.file.string()), 2) << c.file;
    EXPECT_NE(err.find(c.file.string()), std::string::npos) << err;
    EXPECT_NE(err.find(c.told), std::string::npos) << err;
  }
  EXPECT_EQ(content(drawing), svg);
  EXPECT_FALSE(fs::exists(dir / "missing.plist"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos) << e.path();
}

}  // namespace
