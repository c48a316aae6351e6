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

// Every text XML can hold comes back as it was put, as a value, a key and a
// prefix: a carriage return too, which a parser reads as a line feed unless
// it is written as a reference.
TEST_F(PrefStore, ATextComesBackAsItWasPut) {
  const std::string texts[] = {"a\rb", "a\r\nb", "\r", "\n", "\t", "  both ends  ", "", "caf\xc3\xa9",
                               "cafe\xcc\x81", "<&>\"']]>", "a\x7f" "b", "\xef\xbf\xbd", "\xf0\x9f\x98\x80",
                               std::string(300, 'y')};
  for (size_t n = 0; n < std::size(texts); ++n) {
    sAIPrefs->PutStringPreference("P", ("s" + std::to_string(n)).c_str(), texts[n].c_str());
    sAIPrefs->PutIntegerPreference(("P" + texts[n]).c_str(), ("k" + texts[n]).c_str(), (ASInt32)n);
  }
  std::string msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(file(), &msg)) << msg;
  korvhost::prefsClear();
  ASSERT_TRUE(korvhost::prefsLoadFile(file(), &msg)) << msg;
  for (size_t n = 0; n < std::size(texts); ++n) {
    SCOPED_TRACE(::testing::PrintToString(texts[n]));
    char s[512] = "#";
    EXPECT_EQ(sAIPrefs->GetStringPreference("P", ("s" + std::to_string(n)).c_str(), s, sizeof s), kNoErr);
    EXPECT_EQ(std::string(s), texts[n]);
    ASInt32 i = -1;
    EXPECT_EQ(sAIPrefs->GetIntegerPreference(("P" + texts[n]).c_str(), ("k" + texts[n]).c_str(), &i), kNoErr);
    EXPECT_EQ(i, (ASInt32)n);
  }
}

// What XML cannot carry in a string (control codes, bytes that are no
// UTF-8, and UTF-8 of what is no XML character: a surrogate, U+FFFE, an
// overlong form, a code past U+10FFFF) is written as U+FFFD, so that the
// file the store writes is always one it reads again; markup characters
// are escaped.
TEST_F(PrefStore, AStringXmlCannotCarryIsWrittenSoTheFileReadsAgain) {
  const struct {
    const char* put;
    const char* read;
  } cases[] = {
      {"a\x01" "b\tc", "a\xef\xbf\xbd" "b\tc"},
      {"caf\xe9", "caf\xef\xbf\xbd"},
      {"<&>\xc3\xa9", "<&>\xc3\xa9"},
      {"s\xed\xa0\x80", "s\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"n\xef\xbf\xbe", "n\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"o\xc0\x80", "o\xef\xbf\xbd\xef\xbf\xbd"},
      {"p\xf4\x90\x80\x80", "p\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (size_t n = 0; n < std::size(cases); ++n)
    sAIPrefs->PutStringPreference("A", ("s" + std::to_string(n)).c_str(), cases[n].put);
  sAIPrefs->PutIntegerPreference("B", "kept", 7);
  std::string msg;
  ASSERT_TRUE(korvhost::prefsSaveFile(file(), &msg)) << msg;
  korvhost::prefsClear();
  ASSERT_TRUE(korvhost::prefsLoadFile(file(), &msg)) << msg;
  for (size_t n = 0; n < std::size(cases); ++n) {
    char s[64] = "";
    EXPECT_EQ(sAIPrefs->GetStringPreference("A", ("s" + std::to_string(n)).c_str(), s, sizeof s), kNoErr) << n;
    EXPECT_STREQ(s, cases[n].read) << n;
  }
  ASInt32 kept = 0;
  EXPECT_EQ(sAIPrefs->GetIntegerPreference("B", "kept", &kept), kNoErr);
  EXPECT_EQ(kept, 7);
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
  // No absolute folder to put it in: no file at all, rather than one in
  // whatever folder the program was started from.
  const struct {
    const char* home;
    const char* config;
    const char* path;
  } cases[] = {
      {nullptr, nullptr, ""},
      {"", nullptr, ""},
      {"home/u", nullptr, ""},
      {nullptr, "conf", ""},
      {"/home/u", "conf", "/home/u/.config/korvelix/Preferences.plist"},
      {nullptr, "/x/conf", "/x/conf/korvelix/Preferences.plist"},
  };
  for (const auto& c : cases) {
    KorvScopedEnv h("HOME", c.home), x("XDG_CONFIG_HOME", c.config);
    EXPECT_EQ(korvhost::defaultPrefsPath(), c.path) << (c.home ? c.home : "(unset)") << " "
                                                    << (c.config ? c.config : "(unset)");
  }
}

}  // namespace

