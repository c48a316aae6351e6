// The host's preference store: typed values through the suite, the file
// written atomically, and a damaged file kept aside while defaults are used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/host/prefs.h"
#include "plugin/core/QVRsuites.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

class PrefStore : public KorvTest {
 protected:
  KorvTempFolder dir{"korv-prefs"};
  std::string file() const { return (dir / "sub" / "Preferences.plist").string(); }
};

void write(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << text;
}

TEST_F(PrefStore, EveryTypeSurvivesTheFileAndKeepsItsType) {
  ASPoint p{-3, 700};
  ASRect r{1, -2, 300, 400};
  sAIPrefs->PutBooleanPreference("A", "b", 1);
  sAIPrefs->PutIntegerPreference("A", "i", -20411);
  sAIPrefs->PutRealPreference("A", "r", 8.503938);
  sAIPrefs->PutStringPreference("B C", "s", "QVR \"x\" <&>");
  sAIPrefs->PutPointPreference("B C", "p", &p);
  sAIPrefs->PutRectPreference("B C", "rect", &r);
  std::string msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(file(), &msg)) << msg;
  korvhost::prefsClear();
  ASSERT_TRUE(korvhost::prefsLoadFile(file(), &msg)) << msg;

  ASBoolean b = 0;
  ASInt32 i = 0;
  double d = 0;
  char s[64] = "";
  ASPoint p2{};
  ASRect r2{};
  EXPECT_EQ(sAIPrefs->GetBooleanPreference("A", "b", &b), kNoErr);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(sAIPrefs->GetIntegerPreference("A", "i", &i), kNoErr);
  EXPECT_EQ(i, -20411);
  EXPECT_EQ(sAIPrefs->GetRealPreference("A", "r", &d), kNoErr);
  EXPECT_EQ(d, 8.503938);  // exactly
  EXPECT_EQ(sAIPrefs->GetStringPreference("B C", "s", s, sizeof s), kNoErr);
  EXPECT_STREQ(s, "QVR \"x\" <&>");
  EXPECT_EQ(sAIPrefs->GetPointPreference("B C", "p", &p2), kNoErr);
  EXPECT_EQ(p2.h, -3);
  EXPECT_EQ(p2.v, 700);
  EXPECT_EQ(sAIPrefs->GetRectPreference("B C", "rect", &r2), kNoErr);
  EXPECT_EQ(r2.left, 1);
  EXPECT_EQ(r2.bottom, 400);
  EXPECT_EQ(korvhost::prefsKeys("B C").at("rect"), korvhost::PrefType::Rect);
  EXPECT_EQ(korvhost::prefsKeys("A").at("r"), korvhost::PrefType::Real);
}

TEST_F(PrefStore, MissingKeyOrOtherTypeLeavesTheValueAlone) {
  sAIPrefs->PutRealPreference("A", "r", 2.5);
  ASInt32 i = 77;
  EXPECT_NE(sAIPrefs->GetIntegerPreference("A", "r", &i), kNoErr);
  EXPECT_NE(sAIPrefs->GetIntegerPreference("A", "none", &i), kNoErr);
  EXPECT_NE(sAIPrefs->GetIntegerPreference("Z", "r", &i), kNoErr);
  EXPECT_EQ(i, 77);
}

TEST_F(PrefStore, LongTextIsCutToTheBuffer) {
  sAIPrefs->PutStringPreference("A", "s", std::string(300, 'x').c_str());
  char s[256];
  std::memset(s, '#', sizeof s);
  EXPECT_EQ(sAIPrefs->GetStringPreference("A", "s", s, sizeof s), kNoErr);
  EXPECT_EQ(std::string(s), std::string(255, 'x'));
}

TEST_F(PrefStore, MissingFileIsAFirstStart) {
  std::string msg = "untouched";
  EXPECT_TRUE(korvhost::prefsLoadFile(file(), &msg));
  EXPECT_EQ(msg, "untouched");
  EXPECT_TRUE(korvhost::prefsPrefixes().empty());
}

// A NUL byte is no character of XML: a file that holds one (in a string,
// say) is no preference file, and is kept aside as any damaged one is,
// never read in part.
TEST_F(PrefStore, AFileHoldingANulByteIsNoPreferenceFile) {
  const std::string nul(1, '\0');
  write(file(), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>QVR A</key><dict><key>KVL_x</key>"
                "<string>a" + nul + "b</string><key>KVL_y</key><string>ab</string></dict></dict></plist>");
  std::string msg;
  EXPECT_FALSE(korvhost::prefsLoadFile(file(), &msg));
  EXPECT_NE(msg.find(file() + ".corrupt"), std::string::npos) << msg;
  EXPECT_TRUE(korvhost::prefsPrefixes().empty());
}

// What XML cannot carry in a string (control codes, bytes that are no
// UTF-8) is written as U+FFFD, so that the file the store writes is always
// one it reads again; markup characters are escaped.
TEST_F(PrefStore, AStringXmlCannotCarryIsWrittenSoTheFileReadsAgain) {
  sAIPrefs->PutStringPreference("A", "control", "a\x01" "b\tc");
  sAIPrefs->PutStringPreference("A", "latin", "caf\xe9");
  sAIPrefs->PutStringPreference("A", "marks", "<&>\xc3\xa9");
  std::string msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(file(), &msg)) << msg;
  korvhost::prefsClear();
  ASSERT_TRUE(korvhost::prefsLoadFile(file(), &msg)) << msg;
  char s[64] = "";
  EXPECT_EQ(sAIPrefs->GetStringPreference("A", "control", s, sizeof s), kNoErr);
  EXPECT_STREQ(s, "a\xef\xbf\xbd" "b\tc");
  EXPECT_EQ(sAIPrefs->GetStringPreference("A", "latin", s, sizeof s), kNoErr);
  EXPECT_STREQ(s, "caf\xef\xbf\xbd");
  EXPECT_EQ(sAIPrefs->GetStringPreference("A", "marks", s, sizeof s), kNoErr);
  EXPECT_STREQ(s, "<&>\xc3\xa9");
}

TEST_F(PrefStore, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  write(file(), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Old</key><dict/></dict></plist>");
  sAIPrefs->PutIntegerPreference("New", "k", 1);
  std::string msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(file(), &msg)) << msg;
  int entries = 0;
  for (auto& e : fs::directory_iterator(fs::path(file()).parent_path())) entries += e.exists();
  EXPECT_EQ(entries, 1);
  korvhost::prefsClear();
  ASSERT_TRUE(korvhost::prefsLoadFile(file(), &msg));
  EXPECT_EQ(korvhost::prefsPrefixes(), std::vector<std::string>{"New"});
}

TEST_F(PrefStore, DamagedFileGivesDefaultsAMessageAndIsKeptAside) {
  const char* damaged[] = {"not a property list", "<plist version=\"1.0\"><array/></plist>",
                           "<plist version=\"1.0\"><dict><key>A</key><integer>3</integer></dict></plist>"};
  for (const char* text : damaged) {
    fs::remove_all(dir / "sub");
    write(file(), text);
    sAIPrefs->PutIntegerPreference("Stale", "k", 1);
    std::string msg;
    EXPECT_FALSE(korvhost::prefsLoadFile(file(), &msg)) << text;
    EXPECT_NE(msg.find(file() + ".corrupt"), std::string::npos) << msg;
    EXPECT_TRUE(korvhost::prefsPrefixes().empty());
    EXPECT_FALSE(fs::exists(file()));
    std::ifstream kept(file() + ".corrupt");
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, text);
  }
  // A second damaged file does not replace the first one kept aside.
  write(file(), "garbage 2");
  std::string msg;
  EXPECT_FALSE(korvhost::prefsLoadFile(file(), &msg));
  EXPECT_TRUE(fs::exists(file() + ".corrupt-1"));
}

// A folder standing where the file should be can be neither read nor moved.
TEST_F(PrefStore, UnreadableFileThatCannotBeMovedIsNeverReplaced) {
  write(file() + "/keep", "precious");
  std::string msg;
  EXPECT_FALSE(korvhost::prefsLoadFile(file(), &msg));
  EXPECT_NE(msg.find("left in place"), std::string::npos) << msg;
  sAIPrefs->PutIntegerPreference("A", "k", 1);
  EXPECT_FALSE(korvhost::prefsSaveFile(file(), &msg));
  EXPECT_NE(msg.find("not saved"), std::string::npos) << msg;
  std::ifstream kept(file() + "/keep");
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content, "precious");
}

// A file the user named is only read: one that is no preference file stays
// where and as it is, and no save replaces it.
TEST_F(PrefStore, ANamedFileThatIsNoPreferenceFileIsNeverMovedOrReplaced) {
  write(file(), "<svg/>");
  sAIPrefs->PutIntegerPreference("Stale", "k", 1);
  std::string msg;
  EXPECT_FALSE(korvhost::prefsLoadFile(file(), &msg, korvhost::PrefsFileRole::Named));
  EXPECT_NE(msg.find("it is not a preference file"), std::string::npos) << msg;
  EXPECT_TRUE(korvhost::prefsPrefixes().empty());
  EXPECT_FALSE(korvhost::prefsSaveFile(file(), &msg));
  std::ifstream kept(file());
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "<svg/>");
  EXPECT_FALSE(fs::exists(file() + ".corrupt"));
  // A named file that holds preferences is read and may be saved over.
  write(file(), "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>A</key><dict/></dict></plist>");
  EXPECT_TRUE(korvhost::prefsLoadFile(file(), &msg, korvhost::PrefsFileRole::Named)) << msg;
  EXPECT_TRUE(korvhost::prefsSaveFile(file(), &msg)) << msg;
}

TEST_F(PrefStore, DefaultFileFollowsTheConfigurationFolder) {
  KorvScopedEnv home("HOME", "/home/u");
  {
    KorvScopedEnv config("XDG_CONFIG_HOME", "/x/conf");
    EXPECT_EQ(korvhost::defaultPrefsPath(), "/x/conf/korvelix/Preferences.plist");
  }
  KorvScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(korvhost::defaultPrefsPath(), "/home/u/.config/korvelix/Preferences.plist");
}

}  // namespace
